// The map as a player meets it, with real mouse events through the started application: the
// compass ignores clicks until the map is unlocked, then opens the map over the paused scene; a
// locked location and the player's own do nothing; the exit closes the map and gives the scene back;
// a click on an open location leaves for that location's scene, which opens on the map in turn.
#include "hud/MapBtn.h"

#include "core/NamedValueStore.h"
#include "engine/KInput.h"
#include "hud/Journal.h"
#include "hud/JournalAndMapBtn.h"
#include "hud/JournalSystem.h"
#include "hud/LoadMapObjects.h"
#include "hud/MapLocationTable.h"
#include "hud/MapScene.h"
#include "hud/PlayerHud.h"
#include "platform/FileSystem.h"
#include "scenes/HoGameScene.h"
#include "scenes/SceneFileWriter.h"
#include "scenes/SceneManager.h"
#include "tests/support/MapArtNodes.h"
#include "tests/support/SceneNodes.h"
#include "tests/support/SceneWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using testsupport::placedNode;
using Tide::MapScene;

namespace {

// For these three places the map name and the scene id are the same, so one constant serves for
// the scene folder, the map state and the button lookup.
const char* const kRoom = "CH1-VascoRoom";
const char* const kPlayerResidence = "CH1-VascoResidence";
const char* const kEntrance = "CH1-EntranceVasco";

// Paths are relative, so the world must have set the current folder before this is called. Parent
// folders are made first. A failed ASSERT leaves this helper alone; the caller carries on with the
// test marked as failed.
void WriteScene(const std::string& id, const std::vector<Tide::SceneNodeRecord>& nodes) {
    platform::FileSystem::makeFolder("Res");
    platform::FileSystem::makeFolder("Res/Scenes");
    platform::FileSystem::makeFolder("Res/Scenes/" + id);
    ASSERT_TRUE(Tide::SceneFileWriter::WriteSceneFile("Res/Scenes/" + id + "/scene_base.btl", nodes)) << id;
}

// The journal window over `scene`, or null.
Tide::Journal* JournalOf(Tide::QuenScene& scene) {
    // Looks through three levels, since the journal is not tied to one here. A window marked as
    // removed can still be listed, so it is skipped.
    for (int level = 1; level <= 3; ++level)
        for (Tide::BaseGameObj* obj : scene.GetGuiLevelObjects(level))
            if (auto* journal = dynamic_cast<Tide::Journal*>(obj);
                journal != nullptr && !journal->IsRemoved())
                return journal;
    return nullptr;
}

// The map window over `scene`, or null.
MapScene* MapOf(Tide::QuenScene& scene) {
    // The map is looked for on its own level alone. As with the journal, one that is marked as
    // removed counts as gone.
    for (Tide::BaseGameObj* obj : scene.GetGuiLevelObjects(MapScene::kGuiLevel))
        if (auto* map = dynamic_cast<MapScene*>(obj); map != nullptr && !map->IsRemoved()) return map;
    return nullptr;
}

// Each test enters a scene through Enter, which makes the player that sends the mouse events, then
// clicks by name and waits in ticks for the result. Scenes and windows are found anew through the
// helpers, because clicks open, close and replace them.
class MapPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before any file is written: without a started world the scenes would land in
        // whatever folder is current.
        ASSERT_TRUE(m_world.ok()) << m_world.error();
        // The current folder is the started game's own: three locations and the map's art.
        for (const char* id : {kRoom, kPlayerResidence, kEntrance, "SCENE_DEFAULT"})
            WriteScene(id, {placedNode("Sprite", "ground", 640, 384, 1280, 768, 30)});
        std::vector<Tide::SceneNodeRecord> art;
        // The locations stand in one row at x = 300, 550 and 800, far enough apart for each button
        // to be hit by itself.
        float x = 300.0f;
        for (const char* location : {kRoom, kPlayerResidence, kEntrance}) {
            for (const Tide::SceneNodeRecord& node : testsupport::mapLocationNodes(location, x, 300.0f))
                art.push_back(node);
            x += 250.0f;
        }
        // The art is written before LoadMapObjects is called, and the tables and states are in
        // place before the manager starts, so the first scene entered finds all of them.
        WriteScene("map", art);
        Tide::LoadMapObjects();
        Tide::BuildMapLocationTables();
        // One open and one locked location. The room gets no state here, which lets the first test
        // see that entering it opens it.
        Tide::SetMapState(kPlayerResidence, Tide::kMapOpen);
        Tide::SetMapState(kEntrance, Tide::kMapLocked);
        m_world.StartManager();
    }
    void TearDown() override {
        // The map objects and the mouse transform are held outside the fixture and would otherwise
        // carry over into the next test.
        Tide::MapObjects().clear();
        KInput::setMouseTransform(0, 0, 1.0f);
    }

    // Enters `id` and waits for its entry fade; the scene and a player for it that knows the
    // compass, the map's exit and its location buttons by the location names.
    Tide::HoGameScene* Enter(const std::string& id) {
        // Gives null when the scene is not a HoGameScene, so callers check the result before using
        // it.
        auto* scene = dynamic_cast<Tide::HoGameScene*>(m_world.Enter(id));
        if (scene == nullptr) return nullptr;
        // The lookup keeps a plain pointer to this scene. After a switch to another scene the
        // player must not look up names until Enter has made a new one.
        m_player = std::make_unique<testsupport::ScriptedPlayer>(
            m_world.app(), *scene, [scene](const std::string& name) -> Tide::BaseGameObj* {
                // Names are resolved when they are asked for, so a window opened after Enter is
                // found too. "journal map" is answered before the map is looked for, because no
                // map is open while the journal shows.
                if (name == "compass") return scene->GetHud().mapButton;
                if (name == "journal map") {
                    Tide::Journal* journal = JournalOf(*scene);
                    return journal != nullptr ? journal->GetMapButton() : nullptr;
                }
                MapScene* map = MapOf(*scene);
                if (map == nullptr) return nullptr;
                if (name == "exit") return map->GetExitLight();
                if (name == "journal") return map->GetJournalLight();
                // Any name not handled above is taken for a location name.
                return map->FindLocationButton(name);
            });
        // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
        // function that returns a pointer.
        EXPECT_TRUE(m_player->WaitForEntry()) << m_player->LastError();
        return scene;
    }
    // A click where the compass stands, whether or not it shows.
    void ClickCompassSpot() {
        // Goes by the compass's fixed coordinates and not through the name lookup, so the click is
        // sent even while the compass is fully transparent.
        int x = 0, y = 0;
        ASSERT_TRUE(m_player->SceneToWindow(Tide::MapBtn::kX, Tide::MapBtn::kY, true, x, y));
        m_player->ClickAtWindow(x, y);
    }

    // Declared before the player and so destroyed after it; the player refers to the world's
    // application.
    testsupport::SceneWorld m_world{"map-player"};
    Tide::PlayerHud m_hud;
    std::unique_ptr<testsupport::ScriptedPlayer> m_player;
};

} // namespace

TEST_F(MapPlayerTest, TheCompassIgnoresClicksUntilTheMapIsUnlockedThenOpensTheMapOverThePausedScene) {
    // Set before Enter, so that the scene and its compass start out with the map locked.
    Tide::SetProfileInt(L"IS_MAP_BTN_INIT", 0);
    Tide::HoGameScene* room = Enter(kRoom);
    ASSERT_NE(room, nullptr);
    // The location opened itself on the map and is the current one.
    EXPECT_EQ(Tide::GetMapState(kRoom), Tide::kMapOpen);
    auto* compass = dynamic_cast<Tide::MapBtn*>(room->GetHud().mapButton);
    ASSERT_NE(compass, nullptr);
    EXPECT_EQ(compass->GetColor().a, 0);
    EXPECT_EQ(compass->GetGlass()->GetColor().a, 0);

    ClickCompassSpot();
    // Ten ticks leave time for a window to open, so the checks below do not pass merely because
    // they came too early.
    ASSERT_TRUE(m_player->WaitTicks(10));
    EXPECT_EQ(MapOf(*room), nullptr);
    EXPECT_EQ(room->GetGuiLevel(), 0);

    // The unlocked flag is in the profile at once, while the picture takes some ticks to reach
    // full alpha. Hence one direct check and one wait.
    compass->Activate();
    EXPECT_EQ(Tide::GetProfileInt(L"IS_MAP_BTN_INIT", 0), 1);
    ASSERT_TRUE(m_player->WaitUntil([&] { return compass->GetColor().a == 255; }, 60, "the compass shows"))
        << m_player->LastError();
    EXPECT_EQ(compass->GetGlass()->GetColor().a, 255);
    ASSERT_TRUE(m_player->Click("compass")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(2));
    MapScene* map = MapOf(*room);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(room->GetGuiLevel(), MapScene::kGuiLevel);
    EXPECT_TRUE(room->IsPaused());
    // Three buttons, because the art written in SetUp has three locations, although the table for
    // the main game lists 33.
    ASSERT_EQ(map->GetLocationButtons().size(), 3u);
    EXPECT_TRUE(map->FindLocationButton(kRoom)->IsCurrent());
}

TEST_F(MapPlayerTest, ALockedLocationAndThePlayersOwnIgnoreClicksAndTheExitGivesTheSceneBack) {
    // With the flag already set the compass can be clicked as soon as the scene is entered,
    // without Activate.
    Tide::SetProfileInt(L"IS_MAP_BTN_INIT", 1);
    Tide::HoGameScene* room = Enter(kRoom);
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(m_player->Click("compass")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(2));
    MapScene* map = MapOf(*room);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->FindLocationButton(kEntrance)->GetLockedPicture()->GetColor().a, 255);

    for (const char* location : {kEntrance, kRoom}) {
        SCOPED_TRACE(location);
        int x = 0, y = 0;
        // The point comes from the button itself, so the click does land on it, and what is tested
        // is that the button does nothing with it.
        ASSERT_TRUE(m_player->SceneToWindow(map->FindLocationButton(location)->GetX(),
                                            map->FindLocationButton(location)->GetY(), true, x, y));
        m_player->ClickAtWindow(x, y);
        // Sixty ticks is also the limit given to the map for closing further down, so a close or a
        // departure set off by the click would have time to show.
        ASSERT_TRUE(m_player->WaitTicks(60));
        EXPECT_FALSE(m_world.SwitchPending());
        EXPECT_EQ(m_world.Current(), room);
        // Compares pointers: a map that closed and opened again would not pass for one that
        // stayed.
        EXPECT_EQ(MapOf(*room), map) << "the map stays open";
        EXPECT_EQ(room->GetGuiLevel(), MapScene::kGuiLevel);
    }

    ASSERT_TRUE(m_player->Click("exit")) << m_player->LastError();
    // Closing goes in steps. The level jumps to 3 with the click, drops to 0 within 60 ticks, and
    // the window itself goes within another 10. The waits are separate because the level can be
    // back while the window is still there.
    EXPECT_EQ(room->GetGuiLevel(), 3) << "nothing takes the mouse while the map closes";
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return room->GetGuiLevel() == 0; }, 60, "the scene's level is back"))
        << m_player->LastError();
    // From here on `map` may point to a destroyed object, so the rest of the test asks MapOf
    // again.
    ASSERT_TRUE(m_player->WaitUntil([&] { return MapOf(*room) == nullptr; }, 10, "the map is gone"))
        << m_player->LastError();
    EXPECT_FALSE(room->IsPaused());
    EXPECT_FALSE(m_world.SwitchPending());
    EXPECT_EQ(m_world.Current(), room);

    // Opened again, the map is there once, fresh.
    ASSERT_TRUE(m_player->Click("compass")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(2));
    int maps = 0;
    // Counts every map on the level, removed ones included, which MapOf would skip. A closed map
    // left behind would make this 2.
    for (Tide::BaseGameObj* obj : room->GetGuiLevelObjects(MapScene::kGuiLevel))
        if (dynamic_cast<MapScene*>(obj) != nullptr) ++maps;
    EXPECT_EQ(maps, 1);
    ASSERT_NE(MapOf(*room), nullptr);
    // Full alpha shows a newly made window and not one left faded by the closing.
    EXPECT_EQ(MapOf(*room)->GetColor().a, 255);
}

TEST_F(MapPlayerTest, AClickOnAnOpenLocationTravelsToItsSceneWhichBecomesTheCurrentLocation) {
    Tide::SetProfileInt(L"IS_MAP_BTN_INIT", 1);
    Tide::HoGameScene* room = Enter(kRoom);
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(m_player->Click("compass")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(2));
    ASSERT_NE(MapOf(*room), nullptr);

    ASSERT_TRUE(m_player->Click(kPlayerResidence)) << m_player->LastError();
    EXPECT_EQ(room->GetGuiLevel(), 3) << "nothing takes the mouse while the scene is left";
    // Leaving takes time, so the new scene is waited for. `room` is the scene being left and is
    // not used after this line.
    auto* residence = dynamic_cast<Tide::HoGameScene*>(m_world.WaitForSwitch(room));
    ASSERT_NE(residence, nullptr);
    EXPECT_EQ(residence->GetLocationName(), kPlayerResidence);
    // Arriving makes the location current in the profile. The click and the journey leave the
    // locked entrance as it was.
    EXPECT_EQ(Tide::GetCurrentKeySceneName(), kPlayerResidence);
    EXPECT_EQ(Tide::GetMapState(kPlayerResidence), Tide::kMapOpen);
    EXPECT_EQ(Tide::GetMapState(kEntrance), Tide::kMapLocked);
}

TEST_F(MapPlayerTest, TheMapLeadsToTheJournalOnceANoteExistsAndTheJournalLeadsBackToTheMap) {
    Tide::SetProfileInt(L"IS_MAP_BTN_INIT", 1);
    Tide::HoGameScene* room = Enter(kRoom);
    ASSERT_NE(room, nullptr);
    // No note yet: no way to the journal.
    ASSERT_TRUE(m_player->Click("compass")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(2));
    ASSERT_NE(MapOf(*room), nullptr);
    // The light is missing altogether, not just hidden, so code that uses it has to allow for
    // null.
    EXPECT_EQ(MapOf(*room)->GetJournalLight(), nullptr);
    ASSERT_TRUE(m_player->Click("exit")) << m_player->LastError();
    // The compass belongs to the scene, so its level must be back at 0 before it can be clicked
    // again.
    ASSERT_TRUE(m_player->WaitUntil([&] { return room->GetGuiLevel() == 0; }, 60, "the map closes"))
        << m_player->LastError();

    // Added while no map is open. The next map is a new window, and that one has the journal
    // light.
    Tide::JournalSystem::AddNote(false, 3, room);
    ASSERT_TRUE(m_player->Click("compass")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(2));
    ASSERT_NE(MapOf(*room), nullptr);
    ASSERT_NE(MapOf(*room)->GetJournalLight(), nullptr);
    ASSERT_TRUE(m_player->Click("journal")) << m_player->LastError();
    // Both halves are needed: the journal has to be there and the map gone, and the two need not
    // happen in the same tick.
    ASSERT_TRUE(m_player->WaitUntil([&] { return JournalOf(*room) != nullptr && MapOf(*room) == nullptr; },
                                    30, "the journal replaces the map"))
        << m_player->LastError();
    // The exchange of windows and the hand-over of the mouse are waited for separately, since the
    // level may lag behind the windows.
    ASSERT_TRUE(m_player->WaitUntil([&] { return room->GetGuiLevel() == MapScene::kGuiLevel; }, 30,
                                    "the journal takes the mouse"))
        << m_player->LastError();
    EXPECT_TRUE(room->IsPaused());

    // And from the journal back to the map.
    ASSERT_TRUE(m_player->WaitTicks(50));
    ASSERT_TRUE(m_player->Click("journal map")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return MapOf(*room) != nullptr && JournalOf(*room) == nullptr; },
                                    60, "the map replaces the journal"))
        << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return room->GetGuiLevel() == MapScene::kGuiLevel; }, 30,
                                    "the map takes the mouse"))
        << m_player->LastError();
    // The scene has to be paused after the change of windows in either direction; if the closing
    // window resumed it, the game would run on beneath the one that opened.
    EXPECT_TRUE(room->IsPaused());
}
