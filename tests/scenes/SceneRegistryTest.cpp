// The scene registry: the folder scan under "Res/Scenes/", the game's scene table, registration and
// the queries the hint system and the switch make.
#include "scenes/QuenScene.h"
#include "scenes/SceneManager.h"
#include "scenes/SceneRegistryTable.h"
#include "tests/support/RecordingMessageBoxSink.h"
#include "tests/support/ScopedCurrentDir.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

using testsupport::RecordingMessageBoxSink;
using testsupport::ScopedCurrentDir;
using testsupport::TempDir;

namespace {

// A game folder, current for the test's life, with one scene folder per id (each holding a scene
// file) under "Res/Scenes/".
class SceneFolders {
public:
    // Relies on m_dir being declared before m_current: members are built in that order, and the
    // path must exist before it can become current. The scene files are then written by the body.
    // With an empty list nothing is written, so no "Res/Scenes/" folder appears.
    explicit SceneFolders(const std::vector<std::string>& ids) : m_current(m_dir.path()) {
        for (const std::string& id : ids)
            m_dir.write("Res/Scenes/" + id + "/scene_base.btl", std::string(4, '\0'));
    }
    void file(const std::string& relative) const { m_dir.write(relative, "x"); }

private:
    // Members are destroyed in reverse, so m_current goes while the folder is still there.
    // Swapping the two declarations would break both ends.
    TempDir m_dir;
    ScopedCurrentDir m_current;
};

// One id per row, repeats included: 92 entries for 90 different scenes.
std::vector<std::string> TableIds() {
    std::vector<std::string> ids;
    for (const Tide::SceneRegistryTable::Row& row : Tide::SceneRegistryTable::Rows())
        ids.push_back(row.id);
    return ids;
}

// The tests compare the addresses of this function and the next one to see which creator is
// registered; two functions are needed to tell one registration from another.
Tide::QuenScene* CreateNothing(Tide::TideAppBase*) {
    return nullptr;
}

Tide::QuenScene* CreateOther(Tide::TideAppBase*) {
    return nullptr;
}

// ---- The scene table ----

TEST(SceneRegistryTable, Holds92RegistrationsOf90ScenesOfThreeKinds) {
    const auto rows = Tide::SceneRegistryTable::Rows();
    EXPECT_EQ(rows.size(), 92u);
    std::map<std::string, int> kinds;
    for (const auto& row : rows) {
        // emplace keeps the first row's kind when the id is already there, so a repeated row is
        // compared with the first. 92 rows with 90 different ids leave two repeats.
        const auto [it, fresh] = kinds.emplace(row.id, row.kind);
        // A row given twice repeats the same values.
        if (!fresh) {
            EXPECT_EQ(it->second, row.kind) << row.id;
        }
    }
    EXPECT_EQ(kinds.size(), 90u);
    int count[3] = {0, 0, 0};
    for (const auto& [id, kind] : kinds) {
        // Fatal, because a kind outside 0 to 2 would index past the array on the next line.
        ASSERT_TRUE(kind >= 0 && kind <= 2) << id;
        ++count[kind];
    }
    // Counted over distinct ids, so the three numbers add up to the 90 above: 45 + 24 + 21.
    EXPECT_EQ(count[Tide::SceneManager::kLocation], 45);
    EXPECT_EQ(count[Tide::SceneManager::kMiniGame], 24);
    EXPECT_EQ(count[Tide::SceneManager::kHiddenObjectScene], 21);
}

TEST(SceneRegistryTable, MiniGamesAloneHaveAParentAndItIsALocation) {
    for (const auto& row : Tide::SceneRegistryTable::Rows()) {
        SCOPED_TRACE(row.id);
        const std::string parent = row.parent;
        // Compares two truth values, so it fails both for a mini-game without a parent and for
        // another kind that has one.
        EXPECT_EQ(!parent.empty(), row.kind == Tide::SceneManager::kMiniGame);
        if (parent.empty()) continue;
        const auto* location = Tide::SceneRegistryTable::Find(parent);
        // Stops the test before the pointer is used; a parent has to be a row of the table itself.
        ASSERT_NE(location, nullptr);
        EXPECT_EQ(location->kind, Tide::SceneManager::kLocation);
        // A mini-game's back catcher leads to its parent.
        EXPECT_EQ(std::string(row.backScene), parent);
    }
}

TEST(SceneRegistryTable, EveryBackSceneIsASceneOrNone) {
    for (const auto& row : Tide::SceneRegistryTable::Rows()) {
        const std::string back = row.backScene;
        // An empty entry and "SCENE_NONE" both mean there is no row to look for; anything else has
        // to name one exactly.
        if (back.empty() || back == "SCENE_NONE") continue;
        EXPECT_NE(Tide::SceneRegistryTable::Find(back), nullptr) << row.id << " -> " << back;
    }
}

TEST(SceneRegistryTable, EveryHiddenObjectSceneHasItsObjectsOrItsSteps) {
    int classic = 0, dynamic = 0;
    for (const auto& row : Tide::SceneRegistryTable::Rows()) {
        SCOPED_TRACE(row.id);
        const auto objects = Tide::SceneRegistryTable::HidenObjectList(row.id);
        const auto steps = Tide::SceneRegistryTable::DynamicHidenSteps(row.id);
        const std::string reward = Tide::SceneRegistryTable::DynamicHidenRewardItem(row.id);
        if (row.kind != Tide::SceneManager::kHiddenObjectScene) {
            // For the other kinds all three lookups have to answer with something empty.
            EXPECT_TRUE(objects.empty() && steps.empty() && reward.empty());
            continue;
        }
        // The two flags must differ, so a scene has either objects or steps, not both and not
        // neither.
        EXPECT_NE(objects.empty(), steps.empty());
        if (!objects.empty()) {
            ++classic;
            // Fatal, since front() below needs a list that is not empty.
            ASSERT_EQ(objects.size(), 12u);
            // The reward item's object first: "inv_" + item id + "_o".
            EXPECT_EQ(objects.front().rfind("inv_", 0), 0u);
            EXPECT_EQ(objects.front().substr(objects.front().size() - 2), "_o");
            // A set drops repeats, so a size of 12 means that no object is listed twice.
            EXPECT_EQ(std::set<std::string>(objects.begin(), objects.end()).size(), 12u);
        } else {
            ++dynamic;
            EXPECT_FALSE(reward.empty());
            EXPECT_GE(steps.size(), 6u);
        }
    }
    // Counted per row, unlike the kinds above, yet 15 + 6 gives the same 21 hidden-object scenes;
    // the repeated rows are therefore of other kinds.
    EXPECT_EQ(classic, 15);
    EXPECT_EQ(dynamic, 6);
}

TEST(SceneRegistryTable, ListsAreKeptExactlyAsStored) {
    const auto peak = Tide::SceneRegistryTable::HidenObjectList("CH2-PeakHO");
    ASSERT_EQ(peak.size(), 12u);
    // Checks the first and the last entry, so a list that was reordered or cut short would show.
    // The spelling in the last one is part of the stored id and has to stay.
    EXPECT_EQ(peak[0], "inv_CH2-BOOT_o");
    EXPECT_EQ(peak[11], "CH2-PeakHO_perl_o");
    const auto houseShip = Tide::SceneRegistryTable::DynamicHidenSteps("CH1-HouseShip-HO");
    // Vector equality covers the order of the steps as well as their names.
    EXPECT_EQ(houseShip,
              (std::vector<std::string>{"CH1-HouseShip-HO_TakeKnife", "CH1-HouseShip-HO_TakeBrush",
                                        "CH1-HouseShip-HO_TakePouch", "CH1-HouseShip-HO_TakeCoin",
                                        "CH1-HouseShip-HO_TakeWater", "CH1-HouseShip-HO_TakeClamp"}));
    EXPECT_EQ(Tide::SceneRegistryTable::DynamicHidenRewardItem("CH1-HouseShip-HO"), "CE-VALVE");
    EXPECT_EQ(Tide::SceneRegistryTable::DynamicHidenSteps("CH3-AncestorsHall-TableHO").size(), 10u);
    // Ids are compared exactly.
    EXPECT_TRUE(Tide::SceneRegistryTable::HidenObjectList("ch2-peakho").empty());
    EXPECT_EQ(Tide::SceneRegistryTable::Find("ch1-dam"), nullptr);
    ASSERT_NE(Tide::SceneRegistryTable::Find("CH1-Dam"), nullptr);
    // Compares the text, not the pointers. The class name has an underscore where the id has a
    // hyphen.
    EXPECT_STREQ(Tide::SceneRegistryTable::Find("CH1-Dam")->className, "CH1_Dam");
}

// ---- Folder scan and registration ----

TEST(SceneRegistry, WithoutAScenesFolderEverythingIsUnknown) {
    SceneFolders tree({});
    Tide::SceneManager manager;
    EXPECT_TRUE(manager.GetRegisteredSceneIds().empty());
    EXPECT_TRUE(manager.GetAllSceneIds().empty());
    EXPECT_TRUE(Tide::GetScannedSceneIds().empty());
    for (const std::string& id : TableIds()) {
        // kLocation is also the answer for an unknown id, so the kind alone does not tell whether
        // a scene is registered; the null creator does.
        EXPECT_EQ(manager.GetSceneKind(id), Tide::SceneManager::kLocation) << id;
        EXPECT_EQ(manager.GetSceneCreator(id), nullptr) << id;
    }
}

TEST(SceneRegistry, ATreeOfThreeFoldersRegistersThreeScenesWithTheDefaultCreator) {
    SceneFolders tree({"SCENE_DEFAULT", "A", "B"});
    Tide::SceneManager manager;
    EXPECT_EQ(manager.GetRegisteredSceneIds(), (std::vector<std::string>{"A", "B", "SCENE_DEFAULT"}));
    EXPECT_EQ(manager.GetAllSceneIds(), (std::vector<std::wstring>{L"A", L"B", L"SCENE_DEFAULT"}));
    for (const char* id : {"A", "B", "SCENE_DEFAULT"}) {
        EXPECT_EQ(manager.GetSceneCreator(id), &Tide::CreateSceneDefault) << id;
        EXPECT_EQ(manager.GetSceneKind(id), Tide::SceneManager::kLocation) << id;
        // A scene without a parent of its own answers with its own id, widened here character by
        // character.
        EXPECT_EQ(manager.GetSceneParent(id), std::wstring(id, id + std::char_traits<char>::length(id)));
    }
    EXPECT_FALSE(manager.HasScene("C"));
}

TEST(SceneRegistry, OnlyFoldersOtherThanVersionControlOnesAreScenes) {
    // Where the file system ignores case, the three ".svn" spellings are one folder; the expected
    // lists hold none of them either way.
    SceneFolders tree({".svn", ".SVN", ".Svn", "Extra", "CH2-RazorMG", "CH2-Shore"});
    tree.file("Res/Scenes/readme.txt");
    // The table knows this id, but a plain file does not count as a scene folder, so it must be
    // missing from both lists. Both files are written before the manager is made.
    tree.file("Res/Scenes/CH1-Dam"); // a file named like a scene
    Tide::SceneManager manager;
    EXPECT_EQ(manager.GetRegisteredSceneIds(),
              (std::vector<std::string>{"CH2-RazorMG", "CH2-Shore", "Extra"}));
    EXPECT_EQ(
        Tide::GetSceneFolderPaths(),
        (std::vector<std::wstring>{L"Res/Scenes/CH2-RazorMG", L"Res/Scenes/CH2-Shore", L"Res/Scenes/Extra"}));
}

TEST(SceneRegistry, KindsAndParentsComeFromTheTableForTheFoldersFound) {
    SceneFolders tree({"CH2-RazorMG", "CH2-PeakHO", "CH2-Shore", "Extra", "CH1-SmallIsland-HO"});
    Tide::SceneManager manager;
    struct Answer {
        const char* id;
        int kind;
        const wchar_t* parent;
    };
    // The hidden-object scenes have no parent in the table and so answer with their own id, while
    // CH2-RazorMG gets the table's CH2-Shore.
    const Answer answers[] = {
        {"CH2-RazorMG", Tide::SceneManager::kMiniGame, L"CH2-Shore"},
        {"CH2-PeakHO", Tide::SceneManager::kHiddenObjectScene, L"CH2-PeakHO"},
        {"CH1-SmallIsland-HO", Tide::SceneManager::kHiddenObjectScene, L"CH1-SmallIsland-HO"},
        {"CH2-Shore", Tide::SceneManager::kLocation, L"CH2-Shore"},
        // A folder no row names is a location of its own.
        {"Extra", Tide::SceneManager::kLocation, L"Extra"},
        // A table id without a folder stays unregistered.
        {"CH1-DamMG", Tide::SceneManager::kLocation, L"CH1-DamMG"},
        {"CH2-WhistleMG", Tide::SceneManager::kLocation, L"CH2-WhistleMG"},
    };
    for (const Answer& a : answers) {
        SCOPED_TRACE(a.id);
        EXPECT_EQ(manager.GetSceneKind(a.id), a.kind);
        EXPECT_EQ(manager.GetSceneParent(a.id), a.parent);
    }
    EXPECT_FALSE(manager.HasScene("CH1-DamMG"));
}

TEST(SceneRegistry, EverySceneOfTheTableRegistersWhenItsFolderExists) {
    // The two repeated ids write the same folder again, so the 92 names give 90 folders and the
    // manager must report 90 ids.
    SceneFolders tree(TableIds());
    Tide::SceneManager manager;
    EXPECT_EQ(manager.GetAllSceneIds().size(), 90u);
    for (const auto& row : Tide::SceneRegistryTable::Rows()) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(manager.GetSceneKind(row.id), row.kind);
        EXPECT_EQ(manager.GetSceneCreator(row.id), &Tide::CreateSceneDefault);
    }
}

TEST(SceneRegistry, AllSceneIdsAreInByteOrderWhateverTheListingOrder) {
    // Given out of order on purpose, with one lower-case name, as that is where the two orders
    // differ.
    SceneFolders tree({"CH1-DamMG", "CH1-Dam", "CE-Cleft", "aaa-lower", "CH2-Forest"});
    Tide::SceneManager manager;
    // The listing sorts without regard to case; the registry by bytes.
    EXPECT_EQ(Tide::GetScannedSceneIds(),
              (std::vector<std::string>{"aaa-lower", "CE-Cleft", "CH1-Dam", "CH1-DamMG", "CH2-Forest"}));
    // Upper-case letters come before lower-case ones in byte order, so "aaa-lower" moves from
    // first to last. "CH1-Dam" stays ahead of "CH1-DamMG" because a prefix sorts first.
    EXPECT_EQ(manager.GetAllSceneIds(), (std::vector<std::wstring>{L"CE-Cleft", L"CH1-Dam", L"CH1-DamMG",
                                                                   L"CH2-Forest", L"aaa-lower"}));
}

TEST(SceneRegistry, RegisteringReplacesTheCreatorOfAFolderOnly) {
    SceneFolders tree({"A", "CE-TempleRuinsMG"});
    Tide::SceneManager manager;
    // No folder: nothing at all.
    manager.RegisterScene("C", &CreateNothing, Tide::SceneManager::kMiniGame, "A");
    // The call is ignored as a whole: neither the mini-game kind nor the parent "A" is remembered,
    // and the answers are those of an unknown id.
    EXPECT_FALSE(manager.HasScene("C"));
    EXPECT_EQ(manager.GetSceneKind("C"), Tide::SceneManager::kLocation);
    EXPECT_EQ(manager.GetSceneParent("C"), L"C");
    EXPECT_EQ(manager.GetAllSceneIds().size(), 2u);

    // "Parent" has no folder and is still stored, so a parent's existence is not checked on
    // registration.
    manager.RegisterScene("A", &CreateNothing, Tide::SceneManager::kMiniGame, "Parent");
    EXPECT_EQ(manager.GetSceneCreator("A"), &CreateNothing);
    EXPECT_EQ(manager.GetSceneKind("A"), Tide::SceneManager::kMiniGame);
    EXPECT_EQ(manager.GetSceneParent("A"), L"Parent");
    // Again without a parent and without a creator: both stay, the kind changes.
    manager.RegisterScene("A", nullptr, Tide::SceneManager::kHiddenObjectScene, "");
    EXPECT_EQ(manager.GetSceneCreator("A"), &CreateNothing);
    EXPECT_EQ(manager.GetSceneParent("A"), L"Parent");
    EXPECT_EQ(manager.GetSceneKind("A"), Tide::SceneManager::kHiddenObjectScene);
    // A content class's creator over the table's row: kind and parent as the table has them.
    manager.RegisterScene("CE-TempleRuinsMG", &CreateOther, Tide::SceneManager::kMiniGame, "CE-TempleRuins");
    EXPECT_EQ(manager.GetSceneCreator("CE-TempleRuinsMG"), &CreateOther);
    EXPECT_EQ(manager.GetSceneParent("CE-TempleRuinsMG"), L"CE-TempleRuins");
    // Registering changes what is known about a folder's scene but adds no id, so the list still
    // matches the two folders.
    EXPECT_EQ(manager.GetRegisteredSceneIds(), (std::vector<std::string>{"A", "CE-TempleRuinsMG"}));
}

// ---- The one instance ----

TEST(SceneRegistry, TheFirstManagerIsTheInstanceAndASecondOneSaysSo) {
    SceneFolders tree({"A"});
    // Set up before the managers, so that the box raised by the second one is recorded.
    RecordingMessageBoxSink boxes;
    // Needs a process in which no other manager is alive, so a test that leaks one would fail
    // here.
    EXPECT_EQ(Tide::SceneManager::GetInstance(), nullptr);
    {
        Tide::SceneManager first;
        EXPECT_EQ(Tide::SceneManager::GetInstance(), &first);
        EXPECT_TRUE(boxes.boxes.empty());
        Tide::SceneManager second;
        // The second manager reports itself but does not take over the pointer. At the end of the
        // block it is destroyed before the first.
        EXPECT_EQ(Tide::SceneManager::GetInstance(), &first);
        // Fatal, as the lines below read the first box.
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].caption, "Err");
        EXPECT_EQ(boxes.boxes[0].text, "second instance of SceneManager not work!!!");
        // Still fully built.
        EXPECT_TRUE(second.HasScene("A"));
    }
    // A manager that is gone is no longer reachable; the next one takes its place without a box.
    EXPECT_EQ(Tide::SceneManager::GetInstance(), nullptr);
    Tide::SceneManager next;
    EXPECT_EQ(Tide::SceneManager::GetInstance(), &next);
    // The list keeps the earlier box, so a count still at one shows that this manager raised none.
    EXPECT_EQ(boxes.boxes.size(), 1u);
}

} // namespace
