// The map window as it is built over a scene: a button for every known location with the looks of
// its state (open, locked, the player's own), markers for where the player is and where a hint
// waits, roads between known neighbours, the legend of the interactive mode, the way to the journal
// only when a note exists, and the art read from the "map" scene file.
#include "hud/MapScene.h"

#include "core/NamedValueStore.h"
#include "framework/Text.h"
#include "hud/LoadMapObjects.h"
#include "hud/MapBtn.h"
#include "hud/MapHintSource.h"
#include "hud/MapLocationTable.h"
#include "hud/PlayerHud.h"
#include "platform/FileSystem.h"
#include "scenes/DifficultyMode.h"
#include "scenes/HidenSceneBase.h"
#include "scenes/HoGameScene.h"
#include "scenes/KeySceneBase.h"
#include "scenes/SceneFileWriter.h"
#include "tests/support/MapArtNodes.h"
#include "tests/support/MapPictures.h"
#include "tests/support/ProfileSandbox.h"
#include "tests/support/RecordingMessageBoxSink.h"
#include "tests/support/ScopedCurrentDir.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using testsupport::mapLocationNodes;
using testsupport::mapRoadNode;
using Tide::MapScene;

namespace {

// Hands out the locations the test names and records who asked.
class FakeHintSource : public Tide::MapHintSource {
public:
    FakeHintSource() { Register(this); }
    ~FakeHintSource() override { Unregister(this); }
    void CollectMapHintLocations(const std::wstring& currentLocation, Tide::InventoryPanelBase* panel,
                                 std::vector<std::wstring>& locations) override {
        ++calls;
        askedFrom = currentLocation;
        askedPanel = panel;
        locations.insert(locations.end(), answer.begin(), answer.end());
    }
    std::vector<std::wstring> answer;
    int calls = 0;
    std::wstring askedFrom;
    Tide::InventoryPanelBase* askedPanel = nullptr;
};

// The boxes shown, one a line, for a failure message.
std::string Shown(const testsupport::RecordingMessageBoxSink& boxes) {
    std::string text;
    for (const auto& shown : boxes.boxes)
        text += shown.caption + ": " + shown.text + "\n";
    return text;
}

int gNotes = 0;
int gJournalsOpened = 0;
int NotesCount() {
    return gNotes;
}
void OpenJournal(Tide::HoGameScene& /*scene*/, int /*guiLevel*/) {
    ++gJournalsOpened;
}

// The map over a scene, placed; handed back to the scene when it goes out of scope (before the
// scene does), since the scene does not delete its interface levels' objects by itself. The boxes
// the scene's own HUD showed before (pictures these tests do not make) are forgotten first.
class MapOver {
public:
    MapOver(Tide::HoGameScene& scene, testsupport::RecordingMessageBoxSink& boxes) {
        boxes.boxes.clear();
        map = new MapScene(&scene);
        scene.FlushPendingObjects();
    }
    ~MapOver() {
        if (!map->IsRemoved()) map->Remove();
    }
    MapOver(const MapOver&) = delete;
    MapOver& operator=(const MapOver&) = delete;
    MapScene* operator->() const { return map; }
    MapScene* map = nullptr;
};

const char* const kMapRoom = "CH1-VascoRoom";
const char* const kResidence = "CH1-VascoResidence";
const char* const kMapEntrance = "CH1-EntranceVasco";
const char* const kVillage = "CH1-FishingVillage";
const char* const kFisherman = "CH1-FishermanRoom";

// The art of the five locations the tests use, in a row, and their roads.
std::vector<Tide::SceneNodeRecord> TestArt() {
    std::vector<Tide::SceneNodeRecord> art;
    float x = 200.0f;
    for (const char* location : {kMapRoom, kResidence, kMapEntrance, kVillage, kFisherman}) {
        for (const Tide::SceneNodeRecord& node : mapLocationNodes(location, x, 300.0f))
            art.push_back(node);
        x += 180.0f;
    }
    // Roads: one named in table order, one the other way round, one to a locked location, one to a
    // hidden one.
    for (const Tide::SceneNodeRecord& node :
         {mapRoadNode(kResidence, kMapRoom, 290, 300), mapRoadNode(kResidence, kMapEntrance, 470, 300),
          mapRoadNode(kVillage, kMapEntrance, 650, 300), mapRoadNode(kFisherman, kVillage, 830, 300)})
        art.push_back(node);
    return art;
}

std::vector<std::string> ImagesOf(const std::vector<Tide::SceneNodeRecord>& nodes) {
    std::vector<std::string> images;
    for (const Tide::SceneNodeRecord& node : nodes)
        images.push_back(node.imageId);
    return images;
}

class MapSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pictures.parsed);
        gNotes = 0;
        gJournalsOpened = 0;
        Tide::MapObjects().clear();
        for (const Tide::SceneNodeRecord& node : TestArt())
            Tide::MapObjects()[node.objectName] = node;
        Tide::SetMapState(kMapRoom, Tide::kMapOpen);
        Tide::SetMapState(kResidence, Tide::kMapOpen);
        Tide::SetMapState(kMapEntrance, Tide::kMapLocked);
        Tide::SetMapState(kVillage, Tide::kMapOpen);
        Tide::SetProfileString(L"CURRENT_KEY_SCENE_LOCATION_NAME", testsupport::wide(kMapRoom));
    }
    void TearDown() override {
        Tide::MapObjects().clear();
        MapScene::SetJournalLink(MapScene::JournalLink());
    }

    static std::vector<std::wstring> ImagesAtLevel(Tide::QuenScene& scene, int level) {
        std::vector<std::wstring> images;
        for (Tide::BaseGameObj* obj : scene.GetGuiLevelObjects(level))
            if (auto* sprite = dynamic_cast<Tide::Sprite*>(obj)) images.push_back(sprite->GetImageId());
        return images;
    }
    static bool Has(const std::vector<std::wstring>& images, const std::string& image) {
        for (const std::wstring& id : images)
            if (id == testsupport::wide(image)) return true;
        return false;
    }

    testsupport::ProfileSandbox box;
    testsupport::MapPictures pictures{ImagesOf(TestArt())};
    // Installed after the pictures' own recorder, so this one hears every box.
    testsupport::RecordingMessageBoxSink boxes;
    Tide::PlayerHud hud;
    FakeHintSource hints;
};

} // namespace

TEST_F(MapSceneTest, EachLocationLooksAsItsStateAndThePlayersPlaceSay) {
    hints.answer = {L"CH1-FishingVillage"};
    Tide::SetInteractiveModeEnabled(true);
    Tide::KeySceneBase scene(nullptr, "SCENE_NONE", false);
    MapOver map(scene, boxes);
    EXPECT_EQ(map->mRenderGroup, MapScene::kGuiLevel);
    EXPECT_EQ(map->GetImageId(), L"IMAGE_Velkor-MAP_background_f");
    EXPECT_TRUE(boxes.boxes.empty()) << Shown(boxes);

    struct Case {
        const char* location;
        bool hasButton;
        bool clickable;
        int grey;            // the button's red channel
        int picture, locked; // alpha
        int caption, marker; // alpha
        const char* markerImage;
    };
    const Case cases[] = {
        // where the player is: grey, its picture shown, a cross, not clickable
        {kMapRoom, true, false, 120, 255, 0, 255, 255, "IMAGE_Velkor-MAP_cross_f"},
        // open: clickable, a blue cog
        {kResidence, true, true, 255, 0, 0, 255, 255, "IMAGE_Velkor-MAP_blue-cog_f"},
        // locked: its locked picture, no caption, no marker, not clickable
        {kMapEntrance, true, false, 255, 0, 255, 0, 0, "IMAGE_Velkor-MAP_blue-cog_f"},
        // open with a hint waiting: a yellow cog
        {kVillage, true, true, 255, 0, 0, 255, 255, "IMAGE_Velkor-MAP_yellow-cog_f"},
        // hidden: no button at all
        {kFisherman, false, false, 0, 0, 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        MapScene::LocationBtn* button = map->FindLocationButton(c.location);
        ASSERT_EQ(button != nullptr, c.hasButton);
        if (button == nullptr) continue;
        EXPECT_EQ(button->mRenderGroup, MapScene::kGuiLevel);
        EXPECT_EQ(button->GetImageId(), testsupport::wide(std::string("IMAGE_") + c.location + "-base_f"));
        EXPECT_EQ(button->IsMouseEnabled(), c.clickable);
        EXPECT_EQ(button->GetColor().r, c.grey);
        EXPECT_EQ(button->GetPicture()->GetColor().a, c.picture);
        EXPECT_EQ(button->GetLockedPicture()->GetColor().a, c.locked);
        EXPECT_EQ(button->GetLight()->GetColor().a, 0);
        EXPECT_TRUE(button->GetLight()->mAdditive);
        EXPECT_EQ(button->GetCaption()->GetColor().a, c.caption);
        EXPECT_EQ(button->GetCaption()->GetTextId(), testsupport::wide(std::string("MAP_") + c.location));
        EXPECT_EQ(button->GetMarker()->GetColor().a, c.marker);
        EXPECT_EQ(button->GetMarker()->GetImageId(), testsupport::wide(c.markerImage));
        // The marker stands on the location's point.
        EXPECT_FLOAT_EQ(button->GetMarker()->GetX(),
                        Tide::MapObjects()[std::string(c.location) + "-point_f"].x);
        EXPECT_EQ(button->GetParent(), map.map);
    }
    // Buttons come in the map's order.
    ASSERT_EQ(map->GetLocationButtons().size(), 4u);
    EXPECT_EQ(map->GetLocationButtons()[0]->GetLocationName(), kMapRoom);
    EXPECT_EQ(map->GetLocationButtons()[3]->GetLocationName(), kVillage);
    // The hint source was asked from the last location with the location's panel.
    EXPECT_EQ(hints.calls, 1);
    EXPECT_EQ(hints.askedFrom, L"CH1-VascoRoom");
    EXPECT_EQ(hints.askedPanel, scene.GetInventoryPanel());
}

TEST_F(MapSceneTest, WithoutInteractiveModeNoYellowCogIsShownAndTheLegendIsTheUsualOne) {
    hints.answer = {L"CH1-FishingVillage", L"CH1-VascoResidence"};
    struct Case {
        bool interactive;
        const char* villageMarker;
        const char* paper;
        size_t legendTexts;
    };
    const Case cases[] = {
        {true, "IMAGE_Velkor-MAP_yellow-cog_f", "IMAGE_Velkor-MAP_paper-interactive-map_f", 3},
        {false, "IMAGE_Velkor-MAP_blue-cog_f", "IMAGE_Velkor-MAP_paper-usual-map_f", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interactive ? "interactive" : "usual");
        Tide::SetInteractiveModeEnabled(c.interactive);
        Tide::KeySceneBase scene(nullptr, "SCENE_NONE", false);
        MapOver map(scene, boxes);
        EXPECT_EQ(map->FindLocationButton(kVillage)->GetMarker()->GetImageId(),
                  testsupport::wide(c.villageMarker));
        EXPECT_TRUE(Has(ImagesAtLevel(scene, MapScene::kGuiLevel), c.paper));
        size_t legend = 0;
        for (Tide::BaseGameObj* obj : scene.GetGuiLevelObjects(MapScene::kGuiLevel))
            if (auto* text = dynamic_cast<Tide::Text*>(obj))
                if (text->GetTextId().rfind(L"TT_MAP_LEGEND", 0) == 0) ++legend;
        EXPECT_EQ(legend, c.legendTexts);
    }
}

TEST_F(MapSceneTest, RoadsAreDrawnOnlyBetweenTwoKnownLocationsByEitherName) {
    Tide::KeySceneBase scene(nullptr, "SCENE_NONE", false);
    MapOver map(scene, boxes);
    const std::vector<std::wstring> images = ImagesAtLevel(scene, MapScene::kGuiLevel);
    // named in table order (residence -> room), named the other way round (entrance -> residence),
    // to a locked one (village -> entrance), to a hidden one (fisherman -> village)
    EXPECT_TRUE(Has(images, "IMAGE_CH1-VascoResidence-CH1-VascoRoom_f"));
    EXPECT_TRUE(Has(images, "IMAGE_CH1-VascoResidence-CH1-EntranceVasco_f"));
    EXPECT_TRUE(Has(images, "IMAGE_CH1-FishingVillage-CH1-EntranceVasco_f"));
    EXPECT_FALSE(Has(images, "IMAGE_CH1-FishermanRoom-CH1-FishingVillage_f"));
    // Missing road art is skipped without a box.
    EXPECT_TRUE(boxes.boxes.empty()) << Shown(boxes);
}

TEST_F(MapSceneTest, TheWayToTheJournalIsOfferedOnlyWhenANoteExists) {
    MapScene::SetJournalLink({&NotesCount, &OpenJournal});
    for (int notes : {0, 2}) {
        SCOPED_TRACE(notes);
        gNotes = notes;
        Tide::KeySceneBase scene(nullptr, "SCENE_NONE", false);
        MapOver map(scene, boxes);
        EXPECT_EQ(map->GetJournalLight() != nullptr, notes > 0);
        ASSERT_NE(map->GetExitLight(), nullptr);
        EXPECT_EQ(map->GetExitLight()->GetColor().a, 0);
        EXPECT_TRUE(map->GetExitLight()->IsMouseEnabled());
    }
    // Without a journal there is no way to it, whatever the notes.
    MapScene::SetJournalLink(MapScene::JournalLink());
    Tide::KeySceneBase scene(nullptr, "SCENE_NONE", false);
    MapOver map(scene, boxes);
    EXPECT_EQ(map->GetJournalLight(), nullptr);
}

TEST_F(MapSceneTest, TheChapterThreePatchCoversTheMapOnlyInChapterThree) {
    for (int chapter3 : {0, 1}) {
        SCOPED_TRACE(chapter3);
        Tide::SetProfileInt(L"IS_WE_IN_CH3", chapter3);
        Tide::KeySceneBase scene(nullptr, "SCENE_NONE", false);
        MapOver map(scene, boxes);
        EXPECT_EQ(Has(ImagesAtLevel(scene, MapScene::kGuiLevel), "IMAGE_Velkor-MAP_locked-in-3CH-patch_f"),
                  chapter3 != 0);
    }
}

TEST_F(MapSceneTest, HintsAreAskedWithThePanelInALocationWithoutOneInAHiddenObjectSceneAndNotElsewhere) {
    {
        Tide::HidenSceneBase scene(nullptr, "SCENE_NONE");
        MapOver map(scene, boxes);
        EXPECT_EQ(hints.calls, 1);
        EXPECT_EQ(hints.askedPanel, nullptr);
        EXPECT_EQ(hints.askedFrom, L"CH1-VascoRoom");
    }
    {
        Tide::HoGameScene scene(nullptr, "SCENE_NONE");
        MapOver map(scene, boxes);
        EXPECT_EQ(hints.calls, 1);
    }
    // With no source registered the map still opens, without yellow cogs.
    hints.answer = {L"CH1-FishingVillage"};
    Tide::MapHintSource::Unregister(&hints);
    Tide::KeySceneBase scene(nullptr, "SCENE_NONE", false);
    MapOver map(scene, boxes);
    EXPECT_EQ(hints.calls, 1);
    EXPECT_EQ(map->FindLocationButton(kVillage)->GetMarker()->GetImageId(), L"IMAGE_Velkor-MAP_blue-cog_f");
}

TEST_F(MapSceneTest, AKnownLocationWithoutArtSaysSoForEachPartAndTheMapStillOpens) {
    Tide::SetMapState("CH1-Museum", Tide::kMapOpen);
    Tide::KeySceneBase scene(nullptr, "SCENE_NONE", false);
    MapOver map(scene, boxes);
    // base, caption box, picture, locked picture, light, point
    ASSERT_EQ(boxes.boxes.size(), 6u) << Shown(boxes);
    for (const auto& shown : boxes.boxes) {
        EXPECT_EQ(shown.caption, "Error");
        EXPECT_EQ(shown.text, "Unknown parsed map obj");
    }
    MapScene::LocationBtn* museum = map->FindLocationButton("CH1-Museum");
    ASSERT_NE(museum, nullptr);
    EXPECT_EQ(museum->GetImageId(), L"") << "no picture for missing art";
    EXPECT_FLOAT_EQ(museum->GetWidth(), 0.0f);
    EXPECT_EQ(Tide::GetMapObject("CH1-Museum-base_f", false).objectName, "wrong");
    EXPECT_EQ(boxes.boxes.size(), 6u) << "asked without the box";
}

TEST_F(MapSceneTest, TheArtIsReadFromTheMapSceneFileAndATreeWithoutOneLeavesTheMapBare) {
    testsupport::TempDir folder;
    testsupport::ScopedCurrentDir here(folder.path());
    // No file: an empty table and no box.
    Tide::LoadMapObjects();
    EXPECT_TRUE(Tide::MapObjects().empty());
    EXPECT_TRUE(boxes.boxes.empty()) << Shown(boxes);

    std::vector<Tide::SceneNodeRecord> nodes = mapLocationNodes(kResidence, 400, 250);
    nodes.push_back(mapRoadNode(kResidence, kMapRoom, 300, 250));
    platform::FileSystem::makeFolder("Res");
    platform::FileSystem::makeFolder("Res/Scenes");
    platform::FileSystem::makeFolder("Res/Scenes/map");
    ASSERT_TRUE(Tide::SceneFileWriter::WriteSceneFile("Res/Scenes/map/scene_base.btl", nodes));
    Tide::LoadMapObjects();
    EXPECT_EQ(Tide::MapObjects().size(), nodes.size());
    const Tide::SceneNodeRecord base = Tide::GetMapObject("CH1-VascoResidence-base_f", true);
    EXPECT_EQ(base.imageId, "IMAGE_CH1-VascoResidence-base_f");
    EXPECT_FLOAT_EQ(base.x, 400.0f);
    EXPECT_FLOAT_EQ(base.width, 120.0f);
    EXPECT_TRUE(boxes.boxes.empty()) << Shown(boxes);
}

TEST_F(MapSceneTest, TheCompassAndItsPartsSlideOutOfViewAndBackAndAreInertUntilTheMapIsUnlocked) {
    struct Case {
        int unlocked;
        int alpha;
        bool mouse;
    };
    for (const Case& c : {Case{0, 0, false}, Case{1, 255, true}}) {
        SCOPED_TRACE(c.unlocked);
        Tide::SetProfileInt(L"IS_MAP_BTN_INIT", c.unlocked);
        Tide::KeySceneBase scene(nullptr, "SCENE_NONE", false);
        scene.FlushPendingObjects();
        auto* compass = dynamic_cast<Tide::MapBtn*>(scene.GetHud().mapButton);
        ASSERT_NE(compass, nullptr);
        EXPECT_EQ(compass->mRenderGroup, 4);
        EXPECT_EQ(compass->GetColor().a, c.alpha);
        EXPECT_EQ(compass->GetGlass()->GetColor().a, c.alpha);
        EXPECT_EQ(compass->GetLight()->GetColor().a, 0);
        EXPECT_TRUE(compass->GetLight()->mHighlight);
        EXPECT_EQ(compass->IsMouseEnabled(), c.mouse);
        EXPECT_FLOAT_EQ(compass->GetGlass()->GetX(), 173.0f);

        compass->SlideOut();
        for (int i = 0; i < 45; ++i) {
            scene.Update();
            scene.UpdateF(1.0f);
        }
        EXPECT_FLOAT_EQ(compass->GetY(), 756.0f);
        EXPECT_NEAR(compass->GetGlass()->GetY(), 739.0f, 0.01f) << "the glass goes along";
        compass->SlideIn();
        for (int i = 0; i < 45; ++i) {
            scene.Update();
            scene.UpdateF(1.0f);
        }
        EXPECT_FLOAT_EQ(compass->GetY(), 656.0f);
        EXPECT_NEAR(compass->GetGlass()->GetY(), 639.0f, 0.01f);
    }
}
