// The content libraries' registration calls: each registers only the scenes of its own library, and
// the program makes every call once for each scene manager it makes.
#include "content/bonus/BonusScenes.h"
#include "content/chapter1/Chapter1Scenes.h"
#include "content/chapter2/Chapter2Scenes.h"
#include "content/chapter3/Chapter3Scenes.h"
#include "content/hidden_object/HiddenObjectScenes.h"
#include "content/sample/SampleScenes.h"
#include "content/sample/SampleWorkshop.h"
#include "app/AppScreenState.h"
#include "scenes/SceneManager.h"
#include "scenes/SceneRegistryTable.h"
#include "tests/support/GameTestApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

using testsupport::GameTestApp;
using testsupport::GameTree;

namespace {

// Every scene of the game's scene table, by the library its class belongs to.
const std::set<std::string> kChapter1Ids = {
    "CH1-DamMG",
    "CH1-CityEmbankment-DoloresDoorMG",
    "CH1-FishingVillage-DolphinCageMG",
    "CH1-CityEmbankment-JukeBoxMG",
    "CH1-CityOutscirts-MermaidMG",
    "CH1-VascoResidence-CrystalMG",
    "CH1-VaskoRoomMGBilliards",
    "CH1-VaskoRoom-FarvaterMG",
    "CH1-SmallIsland",
    "CH1-Shore",
    "CH1-HouseShip",
    "CH1-Dam",
    "CH1-FishingVillage",
    "CH1-CityEmbankment",
    "CH1-CityOutskirts",
    "CH1-Museum",
    "CH1-EntranceVasco",
    "CH1-DoloresHouse",
    "CH1-VascoResidence",
    "CH1-FishermanRoom",
    "CH1-VascoRoom",
};
const std::set<std::string> kHiddenObjectIds = {
    "CH1-SmallIsland-HO",
    "CH1-HouseShip-HO",
    "CH1-CityOutskirts-HO",
    "CH1-Museum-HO",
    "CH1-DoloresHouse-HO",
    "CH1-FishermanRoomHO",
    "CH2-PeakHO",
    "CH2-Shore2HO",
    "CH2-ForestHO",
    "CH2-AbandonedCampHO",
    "CH2-Shore-NestHO",
    "CH3-WharfHO",
    "CH3-Sea-Hall-HO",
    "CH3-UnderwaterPlateauHO",
    "CH3-AncestorsHall-TableHO",
    "CE-AncestralHall-Pillar-HO",
    "CE-AquapolisHouse-ClosetHO",
    "CE-TempleRuins-Cage-HO",
    "CE-AncientCity-AncientCityHO",
    "CE-VascoRoom-BasementHO",
    "CE-VascoPrison-MachineryHO",
};
const std::set<std::string> kChapter2Ids = {
    "CH2-ElevatorMG", "CH2-CryptBoxMG",  "CH2-ForcesofNatureMG", "CH2-RazorMG",      "CH2-CrimsonFlowerMG",
    "CH2-WhistleMG",  "CH2-CrystalCave", "CH2-Forest",           "CH2-MountainPath", "CH2-Shore2",
    "CH2-Shore",      "CH2-Canyon",      "CH2-CrystalIsland",    "CH2-Peak",         "CH2-Slope",
    "CH2-ShipHouse",
};
const std::set<std::string> kChapter3Ids = {
    "CH3-Wharf-MG-Harpoon",
    "CH3-AquapolisEntranceMG",
    "CH3-AquapolisCenterMGFinal",
    "CH3-AquapolisCenterMGCube",
    "CH3-AquapolisCenterMGTablets",
    "CH3-Underwater-plateau",
    "CH3-AquapolisEntrance",
    "CH3-AncestorsHall",
    "CH3-VascosSchooner",
    "CH3-AquapolisCenter",
    "CH3-Velkor-Room",
    "CH3-SeaHall",
    "CH3-Vascos-prison",
    "CH3-Wharf",
    "CH3-UnderwaterJungle",
};
const std::set<std::string> kBonusIds = {
    "CE-AquapolisCenter-AtlantisMG",
    "CE-Cleft-PortableRadioMG",
    "CE-VascoRoom-SafeMG",
    "CE-AncestralHall-DeviceMG",
    "CE-TempleRuinsMG",
    "CE-AncestralHall",
    "CE-VascoRoom",
    "CE-AquapolisHouse",
    "CE-VascoFortress",
    "CE-CitySquare",
    "CE-UnderwaterPlateau",
    "CE-AquapolisCenter",
    "CE-TempleRuins",
    "CE-Cleft",
    "CE-AncientCity",
    "CE-Submarine",
    "CE-VascoPrison",
};

struct LibraryCase {
    const char* name;
    void (*registration)(Tide::SceneManager& scenes);
    const std::set<std::string>* ids;
};

void PrintTo(const LibraryCase& c, std::ostream* os) {
    *os << c.name;
}

// In the order the program makes the calls.
const LibraryCase kLibraries[] = {
    {"Chapter1", &Tide::RegisterChapter1Scenes, &kChapter1Ids},
    {"HiddenObject", &Tide::RegisterHiddenObjectScenes, &kHiddenObjectIds},
    {"Chapter2", &Tide::RegisterChapter2Scenes, &kChapter2Ids},
    {"Chapter3", &Tide::RegisterChapter3Scenes, &kChapter3Ids},
    {"Bonus", &Tide::RegisterBonusScenes, &kBonusIds},
};

// What a manager holds for one scene id.
struct Entry {
    Tide::SceneCreator creator;
    int kind;
    std::wstring parent;
    bool operator==(const Entry&) const = default;
};

std::map<std::string, Entry> Snapshot(const Tide::SceneManager& scenes) {
    std::map<std::string, Entry> entries;
    for (const std::string& id : scenes.GetRegisteredSceneIds())
        entries[id] = {scenes.GetSceneCreator(id), scenes.GetSceneKind(id), scenes.GetSceneParent(id)};
    return entries;
}

// A game folder with a scene folder for every id of the game's scene table.
class SceneTree {
public:
    SceneTree() {
        for (const Tide::SceneRegistryTable::Row& row : Tide::SceneRegistryTable::Rows())
            m_tree.write(std::string("Res/Scenes/") + row.id + "/scene_base.btl", std::string(4, '\0'));
    }

private:
    GameTree m_tree;
};

Tide::QuenScene* MarkerCreator(Tide::TideAppBase*) {
    return nullptr;
}

class ContentLibrary : public ::testing::TestWithParam<LibraryCase> {};

TEST_P(ContentLibrary, RegistersOnlyItsOwnScenesAsTheTableHasThem) {
    const LibraryCase& c = GetParam();
    SceneTree tree;
    Tide::SceneManager scenes;
    const auto before = Snapshot(scenes);
    ASSERT_EQ(before.size(), 90u);
    c.registration(scenes);
    const auto after = Snapshot(scenes);
    ASSERT_EQ(after.size(), before.size()) << "registering adds no scene";
    for (const auto& [id, entry] : after) {
        SCOPED_TRACE(id);
        if (entry == before.at(id)) continue;
        EXPECT_TRUE(c.ids->count(id) != 0) << "a scene of another library";
        // Kind and parent as the scene table has them.
        EXPECT_EQ(entry.kind, before.at(id).kind);
        EXPECT_EQ(entry.parent, before.at(id).parent);
    }
    // Registering creates no scene and asks for none.
    EXPECT_EQ(scenes.GetCurrentScene(), nullptr);
    EXPECT_TRUE(scenes.GetPendingSceneId().empty());

    // A second call registers the same again.
    c.registration(scenes);
    EXPECT_EQ(Snapshot(scenes), after);
}

INSTANTIATE_TEST_SUITE_P(Libraries, ContentLibrary, ::testing::ValuesIn(kLibraries),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ContentRegistration, EveryLibraryLeavesTheOthersScenesAlone) {
    // Each library's registrations on a manager that already holds every scene of the others as
    // something it could not be (kind 2 with a parent and a creator of no library) must leave those
    // entries as they were.
    SceneTree tree;
    for (const LibraryCase& c : kLibraries) {
        SCOPED_TRACE(c.name);
        Tide::SceneManager scenes;
        for (const LibraryCase& other : kLibraries)
            if (&other != &c)
                for (const std::string& id : *other.ids)
                    scenes.RegisterScene(id, &MarkerCreator, Tide::SceneManager::kHiddenObjectScene,
                                         "marker");
        c.registration(scenes);
        for (const LibraryCase& other : kLibraries) {
            if (&other == &c) continue;
            for (const std::string& id : *other.ids) {
                EXPECT_EQ(scenes.GetSceneCreator(id), &MarkerCreator) << id;
                EXPECT_EQ(scenes.GetSceneKind(id), Tide::SceneManager::kHiddenObjectScene) << id;
                EXPECT_EQ(scenes.GetSceneParent(id), L"marker") << id;
            }
        }
    }
}

TEST(ContentRegistration, TheLibrariesShareTheSceneTableWithoutOverlap) {
    std::set<std::string> all;
    size_t total = 0;
    for (const LibraryCase& c : kLibraries) {
        total += c.ids->size();
        all.insert(c.ids->begin(), c.ids->end());
    }
    EXPECT_EQ(total, 90u);
    EXPECT_EQ(all.size(), total);
    std::set<std::string> table;
    for (const Tide::SceneRegistryTable::Row& row : Tide::SceneRegistryTable::Rows())
        table.insert(row.id);
    EXPECT_EQ(all, table);
}

TEST(ContentRegistration, TheProgramMakesTheCallsInTheTablesOrder) {
    // The chapters in the table's order, then the sample location of the placeholder data.
    const auto calls = Tide::VelkorApp::GetSceneRegistrations();
    ASSERT_EQ(calls.size(), std::size(kLibraries) + 1);
    for (size_t i = 0; i < std::size(kLibraries); ++i) {
        SCOPED_TRACE(kLibraries[i].name);
        EXPECT_EQ(calls[i], kLibraries[i].registration);
    }
    EXPECT_EQ(calls.back(), &Tide::RegisterSampleScenes);
}

TEST(ContentRegistration, TheSampleLocationIsRegisteredOnlyWhereItsFolderIs) {
    // The real data has no folder of it: the call registers nothing there. The sample tree's
    // folder gets the workshop's class as a location.
    {
        SceneTree tree;
        Tide::SceneManager scenes;
        const auto before = Snapshot(scenes);
        Tide::RegisterSampleScenes(scenes);
        EXPECT_EQ(Snapshot(scenes), before);
    }
    GameTree tree;
    tree.write("Res/Scenes/SAMPLE-Workshop/scene_base.btl", std::string(4, '\0'));
    Tide::SceneManager scenes;
    ASSERT_TRUE(scenes.HasScene("SAMPLE-Workshop"));
    Tide::RegisterSampleScenes(scenes);
    EXPECT_EQ(scenes.GetSceneCreator("SAMPLE-Workshop"), &Tide::SampleWorkshop::Create);
    EXPECT_EQ(scenes.GetSceneKind("SAMPLE-Workshop"), Tide::SceneManager::kLocation);
}

// Counts how often the game has its content register scenes, and with which manager.
class CountingGameApp : public GameTestApp {
public:
    std::vector<Tide::SceneManager*> registeredWith;

protected:
    void RegisterContentScenes(Tide::SceneManager& scenes) override {
        registeredWith.push_back(&scenes);
        GameTestApp::RegisterContentScenes(scenes);
    }
};

TEST(ContentRegistration, TheProgramRegistersOnceForEachSceneManager) {
    GameTree tree;
    CountingGameApp app;
    EXPECT_TRUE(app.registeredWith.empty());

    // Every way into the game world, one after another, on the one manager.
    app.EnterCurrentScene(nullptr);
    app.SetNextScreen(Tide::kScreenContinue, false);
    app.ChangeScreen(nullptr);
    app.SetNextScreen(Tide::kScreenGame, false);
    app.ChangeScreen(nullptr);
    app.RunFrames(3);
    ASSERT_NE(app.GetSceneManager(), nullptr);
    EXPECT_EQ(app.registeredWith, std::vector<Tide::SceneManager*>{app.GetSceneManager()});

    // After the shutdown's release a new manager registers afresh.
    app.SaveAndRelease();
    app.DeleteQueuedWidgets();
    app.EnterCurrentScene(nullptr);
    ASSERT_EQ(app.registeredWith.size(), 2u);
    EXPECT_EQ(app.registeredWith.back(), app.GetSceneManager());
}

} // namespace
