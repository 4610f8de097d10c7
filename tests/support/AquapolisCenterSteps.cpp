#include "tests/support/AquapolisCenterSteps.h"

#include "tests/support/AchievementPopUp.h"
#include "tests/support/AquapolisGamesPlay.h"
#include "tests/support/FinalGemPlay.h"
#include "tests/support/PanelStrip.h"

#include "core/NamedValueStore.h"
#include "content/chapter3/CH3_AquapolisCenter.h"
#include "hud/AchievementThresholds.h"
#include "hud/InventoryPanel.h"
#include "scenes/KeySceneBase.h"
#include "scenes/VaoDoors.h"

namespace testsupport {

namespace {

using Center = Tide::CH3_AquapolisCenter;
using Final = Tide::CH3_AquapolisCenterMGFinal;

constexpr const char* kCenterCapCatcher = "shelf:CATHCER_USE_SOURCE_CAP";

} // namespace

bool AquapolisCenterSteps::CenterFlag(const wchar_t* key) {
    return Tide::GetProfileBool(std::wstring(L"CH3-AquapolisCenter_") + key, false);
}

void AquapolisCenterSteps::ClickNextMonologAway(const char* what) {
    ASSERT_TRUE(m_player->WaitUntil([&] { return OpenMonolog() != nullptr; }, 900, what))
        << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(ClickMonologAway());
}

// ---- The first visit ----

void AquapolisCenterSteps::CenterBaltazarTablet() {
    ASSERT_NE(Here<Center>(), nullptr) << "the centre's own class plays it";
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Center::kHintSpeech, "CATCHER_BaltazarCU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_BaltazarCU", Center::kBaltazarCloseUp));
    EXPECT_TRUE(CenterFlag(Center::kSpeech1Key));
    EXPECT_TRUE(Done(Center::kHintSpeech));
    ASSERT_TRUE(m_player->WaitUntil([&] { return OpenMonolog() != nullptr; }, 900, "Baltazar's first speech"))
        << m_player->LastError();
    if (m_interrupted) {
        // Ended in the speech: the talk is counted once, and its pop-up greets the player at the
        // next start; Baltazar's close-up is opened again.
        ASSERT_NO_FATAL_FAILURE(Interrupt("in Baltazar's first speech"));
        ASSERT_TRUE(m_player->WaitTicks(30));
        ASSERT_NO_FATAL_FAILURE(DismissCongratulation(Center::kSpeechAchievement));
        ASSERT_EQ(OpenMonolog(), nullptr) << "the speech is not given twice";
        ASSERT_NO_FATAL_FAILURE(Open("CATCHER_BaltazarCU", Center::kBaltazarCloseUp));
    } else {
        ASSERT_NO_FATAL_FAILURE(ClickMonologAway());
        // Meeting Baltazar is an achievement of its own.
        ASSERT_NO_FATAL_FAILURE(DismissCongratulation(Center::kSpeechAchievement));
    }
    ExpectNotes({Center::kSpeechNote});
    EXPECT_FALSE(CloseUpAnswers("CATHCER_SPEECH1")) << "he holds out the tablet";

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Center::kHintTablet, "shelf:inv_CH3-TABLET2_o"));
    EXPECT_EQ(Alpha("shelf:inv_CH3-TABLET2_o"), 0) << "Baltazar's hand shows it";
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("inv_CH3-TABLET2_o", Center::kTablet));
    EXPECT_TRUE(Done(Center::kHintTablet));
    EXPECT_TRUE(CenterFlag(Center::kTabletTakenKey));
    ASSERT_TRUE(CloseUpAnswers("CATHCER_SPEECH1"));
    EXPECT_FALSE(CloseUpAnswers("CATHCER_SPEECH2"));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_SPEECH1")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(ClickNextMonologAway("Baltazar's short word"));
    EXPECT_FALSE(CenterFlag(Center::kSpeech2Key));
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
}

void AquapolisCenterSteps::CenterCubeGame() {
    EXPECT_EQ(Alpha("CH3-AquapolisCenter_cube_f"), 0) << "a locked machine shows neither cube nor frame";
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward(Center::kCubeGameId, "CATHCER_MGCube"));
    // The machine's lock takes the cube from the panel's strip, which keeps its place into the game.
    ASSERT_NO_FATAL_FAILURE(ShowInPanel(m_game->app(), *m_scene, *m_player, *m_panel, {L"CH3-CUBE"}));
    const Tide::QuenScene* cube = LeaveThrough("CATHCER_MGCube", Center::kCubeGameId);
    ASSERT_NE(cube, nullptr);
    if (m_interrupted) {
        // Ended after the cube went into the lock and in the movie after the last move; the win's
        // pause cut by the back catcher, the machine entered again while it answers, and the game
        // ended in the centre.
        m_player.reset();
        ASSERT_NO_FATAL_FAILURE(PlayCubeToItsWin(*m_game, CubeStop::kAfterCube));
        ASSERT_NO_FATAL_FAILURE(Interrupt("after the cube in the machine's lock", Center::kCubeGameId));
        m_player.reset();
        ASSERT_NO_FATAL_FAILURE(PlayCubeToItsWin(*m_game, CubeStop::kInMovie));
        ASSERT_NO_FATAL_FAILURE(Interrupt("in the cube machine's movie", Center::kCubeGameId));
        m_player.reset();
        cube = m_game->CurrentScene();
        ASSERT_NO_FATAL_FAILURE(PlayCubeToItsWin(*m_game, CubeStop::kBackInWinPause));
        ASSERT_NO_FATAL_FAILURE(Attach(cube));
        ASSERT_EQ(m_sceneId, Center::kSceneId);
        if (Answers("CATHCER_MGCube")) {
            const Tide::QuenScene* again = LeaveThrough("CATHCER_MGCube", Center::kCubeGameId);
            ASSERT_NE(again, nullptr);
            ASSERT_NO_FATAL_FAILURE(Attach(again));
        }
        ASSERT_NO_FATAL_FAILURE(Interrupt("the centre after the cube machine's win"));
    } else {
        ASSERT_NO_FATAL_FAILURE(PlayCubeToItsWin(*m_game));
        ASSERT_NO_FATAL_FAILURE(Attach(cube));
    }
    ASSERT_EQ(m_sceneId, Center::kSceneId);
    EXPECT_TRUE(Tide::GetProfileBool(Center::kDecoderTakenKey, false));
    EXPECT_EQ(Alpha("CH3-AquapolisCenter_decoder_f"), 0);
    EXPECT_EQ(Alpha("CH3-AquapolisCenter_cube_f"), 0);
    EXPECT_EQ(Alpha("CH3-AquapolisCenter_cube-frame_f"), 0);
    EXPECT_FALSE(Answers("CATHCER_MGCube"));
}

// ---- With the three tablets ----

void AquapolisCenterSteps::CenterTabletsGame() {
    EXPECT_FALSE(Answers("CATHCER_HOLE")) << "the way to the hall is behind the tablet doors";
    EXPECT_EQ(Alpha("CH3-AquapolisCenter_MG-patch_f"), 255);
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward(Center::kTabletsGameId, "CATHCER_MGTablets"));
    ASSERT_NO_FATAL_FAILURE(ShowInPanel(m_game->app(), *m_scene, *m_player, *m_panel,
                                        {L"CH3-TABLET1", L"CH3-TABLET2", L"CH3-TABLET3"}));
    const Tide::QuenScene* tablets = LeaveThrough("CATHCER_MGTablets", Center::kTabletsGameId);
    ASSERT_NE(tablets, nullptr);
    if (m_interrupted) {
        // Ended after each tablet went into the lock, and in the doors' win pause.
        for (int tablet = 1; tablet <= 3; ++tablet) {
            m_player.reset();
            ASSERT_NO_FATAL_FAILURE(PlayTabletsToTheirWin(*m_game, TabletsStop::kAfterTablet));
            ASSERT_NO_FATAL_FAILURE(Interrupt(
                "after tablet " + std::to_string(tablet) + " in the doors' lock", Center::kTabletsGameId));
        }
        m_player.reset();
        ASSERT_NO_FATAL_FAILURE(PlayTabletsToTheirWin(*m_game, TabletsStop::kInWinPause));
        ASSERT_NO_FATAL_FAILURE(Interrupt("in the tablet doors' win pause", Center::kTabletsGameId));
        // Continued in the won doors, which send the player back at once.
        m_player.reset();
        tablets = m_game->CurrentScene();
        if (dynamic_cast<Tide::CH3_AquapolisCenterMGTablets*>(m_game->CurrentScene()) != nullptr) {
            ASSERT_NO_FATAL_FAILURE(PlayTabletsToTheirWin(*m_game));
        }
    } else {
        ASSERT_NO_FATAL_FAILURE(PlayTabletsToTheirWin(*m_game));
    }
    ASSERT_NO_FATAL_FAILURE(Attach(tablets));
    ASSERT_EQ(m_sceneId, Center::kSceneId);
    EXPECT_EQ(Alpha("CH3-AquapolisCenter_MG-patch_f"), 0);
    EXPECT_FALSE(Answers("CATHCER_MGTablets"));
    EXPECT_TRUE(Answers("CATHCER_HOLE"));
    EXPECT_TRUE(CenterFlag(Center::kRightDoorOpenedKey)) << "the right door opened by itself";
    ASSERT_NE(Here<Center>()->GetRightDoor(), nullptr);
    EXPECT_TRUE(Here<Center>()->GetRightDoor()->IsScripted());
}

void AquapolisCenterSteps::CenterToTheAncestorsHall() {
    ASSERT_NO_FATAL_FAILURE(WalkThrough("CATHCER_HOLE", "CH3-AncestorsHall"));
}

// ---- With the source cap ----

void AquapolisCenterSteps::CenterSourceCapAndTheft() {
    EXPECT_FALSE(Answers("CATHCER_MGSkipetr")) << "the sceptre's place waits for the theft";
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Center::kHintCap, "CATCHER_SourceCU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_SourceCU", Center::kSourceCloseUp));
    EXPECT_EQ(MessageKey(), L"CH3_AquapolisCenter_SourceCU_OPENED");
    EXPECT_EQ(Alpha("shelf:CH3-AquapolisCenter-SourceCU_SOURCE-CAP2_f"), 255);
    EXPECT_EQ(Alpha("shelf:CH3-AquapolisCenter-SourceCU_CH3-SOURCE-CAP_f"), 0);
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Center::kHintCap, kCenterCapCatcher));

    // The new cap while the broken one is on.
    ASSERT_NO_FATAL_FAILURE(HoldInView(Center::kSourceCap));
    ASSERT_TRUE(m_player->Click(kCenterCapCatcher)) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH3_AquapolisCenter_NEED_REMOVE_BROKEN_CAP");
    ASSERT_NO_FATAL_FAILURE(PutBack(kCenterCapCatcher));
    EXPECT_FALSE(CenterFlag(Center::kCapUsedKey));

    // The broken cap comes off with an empty hand; a second click only talks.
    ASSERT_TRUE(m_player->Click(kCenterCapCatcher)) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"CH3_AquapolisCenter_NEED_USE_SOURCE_CAP_BB");
    EXPECT_TRUE(CenterFlag(Center::kCapClickedKey));
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return Alpha("shelf:CH3-AquapolisCenter-SourceCU_SOURCE-CAP2_f") == 0; },
                            120, "the broken cap is gone"))
        << m_player->LastError();
    ASSERT_TRUE(m_player->Click(kCenterCapCatcher)) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"CH3_AquapolisCenter_NEED_USE_SOURCE_CAP_BB");

    ASSERT_NO_FATAL_FAILURE(HoldInView(Center::kSourceCap));
    ASSERT_TRUE(m_player->Click(kCenterCapCatcher)) << m_player->LastError();
    EXPECT_TRUE(CenterFlag(Center::kCapUsedKey));
    EXPECT_TRUE(Done(Center::kHintCap));
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the theft holds the input";
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_FALSE(m_panel->HasItem(Center::kSourceCap));
    EXPECT_EQ(Alpha("shelf:CH3-AquapolisCenter-SourceCU_CH3-SOURCE-CAP_f"), 255);
    // Interrupted: ended with the cap on, before the theft (which happens again), and in the
    // theft's monologue; the pop-up of the theft's achievement then greets the player at the start,
    // who opens Baltazar's close-up.
    bool theftPopUpSeen = false;
    ASSERT_NO_FATAL_FAILURE(Interrupt("after the source cap on the source"));

    // The theft: the close-up goes, the source is stolen under the movie and the monologue.
    ASSERT_TRUE(m_player->WaitUntil([&] { return Tide::GetProfileBool(Center::kSourceStolenKey, false); },
                                    900, "the source is stolen"))
        << m_player->LastError();
    EXPECT_TRUE(m_scene->GetCurrentCloseUpName().empty() || m_scene->GetCurrentCloseUp() == nullptr);
    ASSERT_TRUE(m_player->WaitUntil([&] { return OpenMonolog() != nullptr; }, 900, "the theft"))
        << m_player->LastError();
    if (m_interrupted) {
        ASSERT_NO_FATAL_FAILURE(Interrupt("in the theft"));
        ASSERT_TRUE(m_player->WaitTicks(30));
        ASSERT_EQ(OpenMonolog(), nullptr) << "the stolen source is not stolen twice";
        ASSERT_NO_FATAL_FAILURE(DismissCongratulation(Center::kTheftAchievement));
        theftPopUpSeen = true;
        ExpectNotes({Center::kTheftNote});
        ASSERT_NO_FATAL_FAILURE(Open("CATCHER_BaltazarCU", Center::kBaltazarCloseUp));
    } else {
        ASSERT_NO_FATAL_FAILURE(ClickMonologAway());
        ExpectNotes({Center::kTheftNote});
    }

    // Baltazar's close-up opens by itself, and he gives the oil after his second speech.
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return m_scene->GetCurrentCloseUpName() == Center::kBaltazarCloseUp; }, 300,
                            "Baltazar's close-up"))
        << m_player->LastError();
    EXPECT_TRUE(CenterFlag(Center::kSpeech2Key));
    if (m_interrupted) {
        // Ended in his second speech: the oil is offered when his close-up is opened again.
        ASSERT_TRUE(m_player->WaitUntil([&] { return OpenMonolog() != nullptr; }, 300, "his second speech"))
            << m_player->LastError();
        ASSERT_NO_FATAL_FAILURE(Interrupt("in Baltazar's second speech"));
        ASSERT_TRUE(m_player->WaitTicks(30));
        ASSERT_NO_FATAL_FAILURE(Open("CATCHER_BaltazarCU", Center::kBaltazarCloseUp));
    }
    // The theft's lines and Baltazar's second speech follow each other: whatever is still talking is
    // clicked away.
    if (OpenMonolog() != nullptr) {
        ASSERT_NO_FATAL_FAILURE(ClickMonologAway());
    }
    // The theft is an achievement of its own; its pop-up waits under Baltazar's speech.
    if (!theftPopUpSeen) {
        ASSERT_NO_FATAL_FAILURE(DismissCongratulation(Center::kTheftAchievement));
    }
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Center::kHintOil, "shelf:inv_CH3-COD-LIVER-OIL_o"));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("inv_CH3-COD-LIVER-OIL_o", Center::kOil));
    EXPECT_TRUE(Done(Center::kHintOil));
    EXPECT_TRUE(CenterFlag(Center::kOilTakenKey));
    EXPECT_TRUE(CloseUpAnswers("CATHCER_SPEECH2"));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_SPEECH2")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(ClickNextMonologAway("Baltazar's second short word"));
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());

    // The second look.
    EXPECT_EQ(Alpha("CH3-AquapolisCenter_background_2_f"), 255);
    EXPECT_EQ(Alpha("CH3-AquapolisCenter_background_f"), 0);
    EXPECT_EQ(Alpha("CH3-AquapolisCenter_3d_f"), 255);
    EXPECT_FALSE(Answers("CATCHER_SourceCU"));
    EXPECT_TRUE(Answers("CATHCER_MGSkipetr"));
    EXPECT_EQ(m_scene->GetGuiLevel(), 0);
}

// ---- With the sceptre ----

void AquapolisCenterSteps::CenterFinalPuzzleToTheCredits() {
    const int wonBefore = Tide::AchievementThresholds::GetAchievementCounter(Final::kGameWonCounter);
    EXPECT_EQ(Tide::GetProfileInt(Final::kGameWonKey, 0), 0);
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward(Center::kFinalGameId, "CATHCER_MGSkipetr"));
    const Tide::QuenScene* final = LeaveThrough("CATHCER_MGSkipetr", Center::kFinalGameId);
    ASSERT_NE(final, nullptr);
    if (m_interrupted) {
        // Ended after the sceptre went onto the seal; the boards are then cleared to the credits.
        m_player.reset();
        {
            FinalGemPlayer puzzle(*m_game);
            ASSERT_NO_FATAL_FAILURE(puzzle.Attach());
            ASSERT_EQ(puzzle.Scene().GetGameState(), Final::kLocked);
            ASSERT_NO_FATAL_FAILURE(puzzle.PutInScepter());
        }
        ASSERT_NO_FATAL_FAILURE(Interrupt("after the sceptre on the final seal", Center::kFinalGameId));
        m_player.reset();
        FinalGemPlayer puzzle(*m_game);
        ASSERT_NO_FATAL_FAILURE(puzzle.Attach());
        for (int level = 0; level < Final::kLevels; ++level)
            ASSERT_NO_FATAL_FAILURE(puzzle.ClearBoard());
        ASSERT_NO_FATAL_FAILURE(puzzle.WaitForTheCredits());
    } else {
        ASSERT_NO_FATAL_FAILURE(PlayFinalGemsToTheCredits(*m_game));
    }
    EXPECT_TRUE(FinalGemCreditsShown(*m_game));
    EXPECT_EQ(Tide::GetProfileInt(Final::kGameWonKey, 0), 1);
    EXPECT_EQ(Tide::AchievementThresholds::GetAchievementCounter(Final::kGameWonCounter), wonBefore + 1)
        << "the game is won once";
}

} // namespace testsupport
