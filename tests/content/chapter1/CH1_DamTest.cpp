// The dam entered at every saved step of its three puzzles, on the real scene of the sample tree: the
// lodge (rope, door, stick and shaft), the dolphin (far, near with the control panel, panel taken) and
// the control box's game (not started, in play, won on the first and on a later return). The look
// (which catchers answer, which pictures show, whether the bridge lowers) is rebuilt from the saved
// steps alone, and no entry holds the input.
#include "content/chapter1/CH1_Dam.h"

#include "core/NamedValueStore.h"
#include "framework/AnimSprite.h"
#include "scenes/MotionCatcher.h"
#include "scenes/SceneManager.h"
#include "tests/support/SceneRevisit.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

using Tide::CH1_Dam;

namespace {

// A picture's expected look: shown, hidden, or left as the scene file has it (not checked).
enum DamPictureLook { kHidden = 0, kShown = 1, kAny = 2 };

struct DamLookCase {
    const char* name;
    int lodgeState;
    bool stickTaken;
    bool shaftTaken;
    int dolphinState;
    int miniGame; // -1: never visited (nothing saved)
    bool panelPlaced;
    bool bridgePlayed;
    // Expected catchers.
    bool rope, lodge, dolphinFar, dolphinCloseUp, miniGameWay, journey;
    // Expected pictures.
    DamPictureLook openDoor, shaftPatch, stickPatch, ropes, lid, panelPatch, light, bridgeFirst;
    bool farDolphinSeen, nearDolphinSeen;
    // The bridge animation lowers now.
    bool bridgeLowers;
};

class DamEntry : public testsupport::SceneRevisit<CH1_Dam> {
protected:
    // Lets `prepare` write the saved steps and enters the dam: the test's first entry starts the game,
    // a later one plays on in it from a new player's state.
    void Enter(const std::function<void()>& prepare) {
        ASSERT_NO_FATAL_FAILURE(Revisit("dam", "CH1-Dam", prepare));
    }
    void ExpectLook(const char* name, DamPictureLook look) {
        if (look == kAny) return;
        // A light map flickers: shown means seen at all.
        if (look == kShown)
            EXPECT_GT(Alpha(name), 0) << name;
        else
            EXPECT_EQ(Alpha(name), 0) << name;
    }
};

class DamLook : public DamEntry {
protected:
    // Enters at the row's saved step, in the game the first row started, and checks what the
    // row expects; a fatal failure ends only this row.
    void ExpectRow(const DamLookCase& c) {
        ASSERT_NO_FATAL_FAILURE(Enter([&] {
            Tide::SetProfileInt(L"CH1-Dam_lodgeState", c.lodgeState);
            Tide::SetProfileBool(L"CH1-Dam_stickTaken", c.stickTaken);
            Tide::SetProfileBool(L"CH1-Dam_shaftTaken", c.shaftTaken);
            Tide::SetProfileInt(L"CH1-Dam_dolphinState", c.dolphinState);
            if (c.miniGame >= 0) Tide::SetProfileInt(L"CH1-DamMG_GAME_STATE", c.miniGame);
            Tide::SetProfileBool(L"IS_POWERUNIT_IN_DAM_MG_PLACED", c.panelPlaced);
            Tide::SetProfileBool(L"CH1-Dam_isPlayOpenDoorAnim", c.bridgePlayed);
        }));
        EXPECT_EQ(Answers("CATCHER_ROPE"), c.rope);
        EXPECT_EQ(Answers("CATCHER_LOCKEDLODGECU"), c.lodge);
        EXPECT_EQ(Answers("CATCHER_DOLPHINFAR"), c.dolphinFar);
        EXPECT_EQ(Answers("CATCHER_DOLPHINCU"), c.dolphinCloseUp);
        EXPECT_EQ(Answers("CATCHER_MG"), c.miniGameWay);
        EXPECT_EQ(Answers("CATHCER_TELEPORT_CITYEMBANKMENT"), c.journey);
        // Until the bridge is down the city and the raised bridge only talk.
        EXPECT_EQ(Answers("CATCHER_CITY"), !c.journey);
        EXPECT_EQ(Answers("CATCHER_BRIDGE_CLOSED"), !c.journey);

        ExpectLook("CH1-Dam_open-door_f", c.openDoor);
        ExpectLook("CH1-Dam_shaft-patch_f", c.shaftPatch);
        ExpectLook("CH1-Dam_stick-patch_f", c.stickPatch);
        ExpectLook("CH1-Dam_ropes-patch_f", c.ropes);
        ExpectLook("CH1-Dam_mini-game-close-patch_f", c.lid);
        ExpectLook("CH1-Dam_control-panel-patch_f", c.panelPatch);
        ExpectLook("CH1-Dam_mehanical-machine-light_lm2", c.light);
        ExpectLook("CH1-Dam_most-first-frame_f", c.bridgeFirst);
        EXPECT_EQ(Alpha("DOLPHINFAR_VAO") > 0, c.farDolphinSeen);
        EXPECT_EQ(Alpha("DOLPHINNEARBY_VAO") > 0, c.nearDolphinSeen);

        // The bridge sprite is seen only while it lowers, on the first return from the won game; the
        // step flag then says it has been played.
        ASSERT_NE(m_scene->GetBridge(), nullptr);
        EXPECT_EQ(m_scene->GetBridge()->GetColor().a > 0, c.bridgeLowers);
        if (c.miniGame == CH1_Dam::kMiniGameWon) {
            EXPECT_TRUE(Tide::GetProfileBool(L"CH1-Dam_isPlayOpenDoorAnim", false));
            EXPECT_EQ(Alpha("CH1-Dam_most-last-frame_f"), 0);
        }
        // The rope animations never take clicks.
        EXPECT_FALSE(m_scene->FindObject("CUTROPE_VAO")->IsMouseEnabled());
        EXPECT_FALSE(m_scene->FindObject("CUTROPE1_VAO")->IsMouseEnabled());
        // The journey's way shows the walk cursor ahead.
        Tide::MotionCatcher* journey = m_scene->FindCatcher("CATHCER_TELEPORT_CITYEMBANKMENT");
        ASSERT_NE(journey, nullptr);
        EXPECT_EQ(journey->GetCursorName(), "ANIM_CURSOR_WALK_8");

        // No input lock, and nothing here starts a scene change.
        EXPECT_EQ(m_scene->GetGuiLevel(), 0);
        ASSERT_TRUE(m_player->WaitTicks(60));
        EXPECT_EQ(m_game->app().GetSceneManager()->GetCurrentScene(), m_scene);
    }
};

const DamLookCase kDamSteps[] = {
    // name, lodge, stick, shaft, dolphin, game, panel placed, bridge played |
    //   rope, lodge, far dolphin, dolphin close-up, game way, journey |
    //   door, shaft, stick, ropes, lid, panel, light, first frame | far seen, near seen | lowers
    DamLookCase{"FirstVisit", 0,       false,   false,   0,     -1,      false,   false,   true,
                false,        true,    false,   true,    false, kHidden, kHidden, kHidden, kShown,
                kShown,       kHidden, kHidden, kHidden, true,  false,   false},
    DamLookCase{"RopeCut", 1,       false,   false,   0,     2,       false,   false,   true,
                false,     true,    false,   true,    false, kHidden, kHidden, kHidden, kHidden,
                kShown,    kHidden, kHidden, kHidden, true,  false,   false},
    DamLookCase{"DoorOpen", 2,       false,   false,   1,     2,      false,  false,  false,
                true,       false,   true,    true,    false, kShown, kShown, kShown, kHidden,
                kShown,     kHidden, kHidden, kHidden, false, true,   false},
    DamLookCase{"StickTakenOnly",
                2,
                true,
                false,
                1,
                2,
                false,
                false,
                false,
                true,
                false,
                true,
                true,
                false,
                kShown,
                kShown,
                kHidden,
                kHidden,
                kShown,
                kHidden,
                kHidden,
                kHidden,
                false,
                true,
                false},
    DamLookCase{"ShaftTakenOnly",
                2,
                false,
                true,
                2,
                2,
                false,
                false,
                false,
                true,
                false,
                false,
                true,
                false,
                kShown,
                kHidden,
                kShown,
                kHidden,
                kShown,
                kHidden,
                kHidden,
                kHidden,
                false,
                false,
                false},
    DamLookCase{"LodgeEmptyPanelInTheBox",
                3,
                true,
                true,
                2,
                2,
                true,
                false,
                false,
                false,
                false,
                false,
                true,
                false,
                kAny,
                kHidden,
                kHidden,
                kHidden,
                kShown,
                kShown,
                kHidden,
                kHidden,
                false,
                false,
                false},
    DamLookCase{"GameInPlay", 3,       true,   true,    2,     0,     true,    false,   false,
                false,        false,   false,  true,    false, kAny,  kHidden, kHidden, kHidden,
                kHidden,      kHidden, kShown, kHidden, false, false, false},
    DamLookCase{"GameWonFirstReturn",
                3,
                true,
                true,
                2,
                1,
                true,
                false,
                false,
                false,
                false,
                false,
                false,
                true,
                kAny,
                kHidden,
                kHidden,
                kHidden,
                kHidden,
                kHidden,
                kShown,
                kHidden,
                false,
                false,
                true},
    DamLookCase{"GameWonLaterReturn",
                3,
                true,
                true,
                2,
                1,
                true,
                true,
                false,
                false,
                false,
                false,
                false,
                true,
                kAny,
                kHidden,
                kHidden,
                kHidden,
                kHidden,
                kHidden,
                kShown,
                kShown,
                false,
                false,
                false}};

TEST_F(DamLook, EverySavedStepRebuildsTheSameLook) {
    for (const DamLookCase& c : kDamSteps) {
        SCOPED_TRACE(c.name);
        ExpectRow(c);
    }
}

TEST_F(DamEntry, AGameWonButNotCompleteLeavesTheBoxAndTheBridgeAsTheSceneFileHasThem) {
    // States 3 and 4: no reaction, the bridge stays up, and the once-flag stays unset.
    ASSERT_NO_FATAL_FAILURE(Enter([] { Tide::SetProfileInt(L"CH1-DamMG_GAME_STATE", 3); }));
    EXPECT_FALSE(Tide::GetProfileBool(L"CH1-Dam_isPlayOpenDoorAnim", false));
    EXPECT_EQ(Alpha("CH1-Dam_mini-game-close-patch_f"), 255);
    // The way over the bridge stays shut while the bridge is up.
    EXPECT_FALSE(Answers("CATHCER_TELEPORT_CITYEMBANKMENT"));
    EXPECT_EQ(m_scene->GetBridge()->GetColor().a, 0);
}

} // namespace
