/*
 * Plays one location step by step with scripted clicks and checks the hints, messages, items,
 * saved keys and picture alphas that follow. A typical step asks for the hint, clicks with an
 * empty hand to get the refusal message, then holds the item and clicks again. The steps share the
 * scene, panel and player kept by the base class and build on the state left by earlier ones: the
 * hatch needs the weld, and the submarine needs the hatch. Checks made straight after a click see
 * the animation still running, so moving them behind a wait changes what they test.
 */
#include "tests/support/CleftSteps.h"

#include "core/NamedValueStore.h"
#include "core/UserAccounts.h"
#include "content/bonus/CE_Cleft.h"
#include "hud/HintPanelBtn.h"
#include "hud/InventoryPanel.h"
#include "hud/MapLocationTable.h"
#include "menus/CutSceneMonolog.h"
#include "scenes/KeySceneBase.h"
#include "tests/support/PortableRadioPlay.h"

namespace testsupport {

namespace {

using Cleft = Tide::CE_Cleft;

} // namespace

// The preparation is handed to ArriveAt as a callback. Inside it the slot is switched first,
// because the profile writes that follow are meant for the bonus slot. `prepare` runs last and can
// therefore override any value written before it.
void CleftSteps::ArriveInBonusCleft(const std::string& tag, const std::string& sceneId,
                                    const std::vector<std::wstring>& items, OpenHints open,
                                    const std::function<void()>& prepare) {
    ASSERT_NO_FATAL_FAILURE(ArriveAt(tag, sceneId, items, open, [&] {
        // The bonus chapter keeps its own slot: what the start wrote is written there again.
        Tide::SetSaveSlot(1);
        Tide::SetProfileInt(L"HINT_PANEL_BTN_STATE", Tide::HintPanelBtn::kReady);
        Tide::SetProfileFloat(L"HINT_PANEL_BTN_FILL", 360.0f);
        SetInventory(items);
        MarkHintsDoneOutside(open);
        if (prepare) prepare();
    }));
}

// Needs a first visit: the video key, the two-line monolog and the journal note belong to that
// visit alone. The checks before the interruption see the video running, and those after the click
// see the world shown.
void CleftSteps::CleftArrival() {
    ASSERT_NE(Here<Cleft>(), nullptr) << "the cleft's own class plays it";
    Tide::CutSceneMonolog* monolog = OpenMonolog();
    ASSERT_NE(monolog, nullptr) << "the begin video's lines";
    EXPECT_EQ(monolog->GetId(), Cleft::kBeginMonolog);
    EXPECT_TRUE(monolog->IsSkippable());
    EXPECT_TRUE(m_scene->hideWorld) << "the world waits under the video";
    EXPECT_TRUE(Saved(Cleft::kVideoPlayedKey)) << "written as the video starts";
    ASSERT_NO_FATAL_FAILURE(InterruptInMonolog("the cleft's begin video"));
    // Continued past the video, the cleft never starts its movie (a movie not started draws nothing).
    const bool videoPlays = OpenMonolog() != nullptr;
    // `videoPlays` is read before this click because the click closes the monolog. If no monolog
    // was open after the interruption, the movie's alpha is not checked below.
    ASSERT_NO_FATAL_FAILURE(ClickMonologAway());
    EXPECT_FALSE(m_scene->hideWorld);
    if (videoPlays) {
        EXPECT_EQ(Alpha("video_scene_begin"), 0);
    }
    EXPECT_TRUE(NoteAdded(Cleft::kNoteBegin));
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    for (const char* catcher : {"CATHCER_MINIGAME", "CATHCER_SUBMARINE"})
        EXPECT_FALSE(Answers(catcher)) << catcher;
    EXPECT_TRUE(Answers("CATHCER_TOWN")) << "the way to the town is open until the radio is placed";
    EXPECT_TRUE(Answers("CATHCER_PUT_RACIA"));
    // An empty hand at the radio's place only talks.
    ASSERT_TRUE(m_player->Click("CATHCER_PUT_RACIA")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"CE_Cleft_NEED_USE_PORTABLE_RADIO_BB");
}

// The same catcher is clicked twice, first with an empty hand for the message and then with the
// razor for the cut. It must stop answering afterwards, so a second cut is impossible.
void CleftSteps::CleftSeaweed() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Cleft::kHintRazor, "CATHCER_USE_RAZOR"));
    ASSERT_TRUE(m_player->Click("CATHCER_USE_RAZOR")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"CE_Cleft_NEED_USE_RAZOR_BB");
    ASSERT_NO_FATAL_FAILURE(HoldInView(Cleft::kRazor));
    ASSERT_TRUE(m_player->Click("CATHCER_USE_RAZOR")) << m_player->LastError();
    // The hint must still be open here and done after the waits below. Nothing may wait between
    // the click and these two checks, or the animation could end and both would fail.
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the cut holds the input";
    EXPECT_FALSE(Done(Cleft::kHintRazor)) << "the seaweed counts as cut at the end of the cut";
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    ASSERT_NO_FATAL_FAILURE(Receive(Cleft::kAlgae));
    EXPECT_TRUE(Done(Cleft::kHintRazor));
    EXPECT_TRUE(Saved(Cleft::kRazorUsedKey));
    // Checked after the algae have arrived, so the panel must hold the razor and have taken the
    // new item as well.
    EXPECT_TRUE(m_panel->HasItem(Cleft::kRazor)) << "the razor is not used up";
    EXPECT_FALSE(Answers("CATHCER_USE_RAZOR"));
    EXPECT_GT(Alpha("CE-Cleft_cut-grass2_f"), 0);
    EXPECT_EQ(Alpha("vao_AlgaesCleftIdle"), 0);
}

// Digging and picking up share one close-up, which stays open from the Open call until the third
// find is taken. The shovel has to be used first, since the sand covers the finds.
void CleftSteps::CleftSludge() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Cleft::kHintShovel, "CATCHER_CrownSludgeCU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_CrownSludgeCU", Cleft::kCrownSludgeCloseUp));
    EXPECT_EQ(MessageKey(), L"CE_Cleft_CrownSludgeCU_OPENED_BB") << "the greeting, in every difficulty";
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_USE_SHOVEL")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"CE_Cleft_NEED_USE_SHOVEL_BB");
    EXPECT_FALSE(Saved(Cleft::kHookTakenKey)) << "the sand still covers the finds";

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Cleft::kHintShovel, "shelf:CATHCER_USE_SHOVEL"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Cleft::kShovel));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_USE_SHOVEL")) << m_player->LastError();
    // Unlike the razor's, this hint is done at the click itself, while the digging still holds the
    // input.
    EXPECT_TRUE(Done(Cleft::kHintShovel));
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the digging holds the input";
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    // The input and the hand are both settled before this call. The checks below come after it, so
    // they cover the state the scene has once a possible interruption is over.
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(Cleft::kShovel, "shelf:CATHCER_USE_SHOVEL"));
    EXPECT_FALSE(m_panel->HasItem(Cleft::kShovel)) << "the shovel is used up";
    // Click, Alpha and ExpectHint reach into the close-up with the "shelf:" prefix, while
    // CloseUpAnswers and TakeFromCloseUp take the bare name. The catcher clicked above as
    // "shelf:CATHCER_USE_SHOVEL" is therefore asked for here without the prefix.
    EXPECT_FALSE(CloseUpAnswers("CATHCER_USE_SHOVEL"));
    for (const char* sand : {"shelf:CE-Cleft-CrownSludgeCU_sand-patch-00_f",
                             "shelf:CE-Cleft-CrownSludgeCU_sand-patch-01_f",
                             "shelf:CE-Cleft-CrownSludgeCU_sand-patch-02_f"})
        EXPECT_EQ(Alpha(sand), 0) << sand;
    EXPECT_GT(Alpha("CE-Cleft_hole2_f"), 0);

    // Two of the three leave the close-up open; the third closes it.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Cleft::kHintHook, "shelf:inv_CE-HOOK_o"));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("inv_CE-HOOK_o", Cleft::kHook));
    EXPECT_TRUE(Done(Cleft::kHintHook));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Cleft::kHintOpener, "shelf:inv_CE-LUGGAGE-OPENER_o"));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("inv_CE-LUGGAGE-OPENER_o", Cleft::kOpener));
    EXPECT_TRUE(Done(Cleft::kHintOpener));
    // With two of three finds taken, the close-up must still be the current one and its catcher in
    // the picture must still answer. The two taken finds have already vanished from the picture
    // outside.
    EXPECT_EQ(m_scene->GetCurrentCloseUpName(), Cleft::kCrownSludgeCloseUp);
    EXPECT_TRUE(Answers("CATCHER_CrownSludgeCU"));
    EXPECT_EQ(Alpha("CE-Cleft_anchor_f"), 0);
    EXPECT_EQ(Alpha("CE-Cleft_CE-LUGGAGE-OPENER_f"), 0);
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Cleft::kHintCrownPiece, "shelf:inv_CE-PIECE-OF-CROWN_o"));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("inv_CE-PIECE-OF-CROWN_o", Cleft::kCrownPiece));
    EXPECT_TRUE(Done(Cleft::kHintCrownPiece));
    // Only the third find triggers the closing. The catcher is checked after the wait, because it
    // has to stay dead once the close-up is gone.
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_FALSE(Answers("CATCHER_CrownSludgeCU"));
    EXPECT_EQ(Alpha("CE-Cleft_crown_f"), 0);
}

// Lighting the cave and taking the key happen in one close-up. The key is the only find here, so a
// single pick-up closes it, where the sludge needs three.
void CleftSteps::CleftCave() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Cleft::kHintLuminaire, "CATCHER_DarkCaveCU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_DarkCaveCU", Cleft::kDarkCaveCloseUp));
    EXPECT_EQ(MessageKey(), L"CE_Cleft_DarkCaveCU_OPENED_BB");
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_USE_LUMINAIRE")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"CE_Cleft_NEED_USE_FISHES_LUMINAIRE_BB");
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Cleft::kHintLuminaire, "shelf:CATHCER_USE_LUMINAIRE"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Cleft::kLuminaire));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_USE_LUMINAIRE")) << m_player->LastError();
    // Level 0 right after the click means that no animation holds the input, so this step waits
    // only for the hand to empty and has no WaitInputBack.
    EXPECT_EQ(m_scene->GetGuiLevel(), 0) << "the light needs no animation";
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(Cleft::kLuminaire, "shelf:CATHCER_USE_LUMINAIRE"));
    EXPECT_TRUE(Done(Cleft::kHintLuminaire));
    EXPECT_TRUE(Saved(Cleft::kLuminaireUsedKey));
    EXPECT_FALSE(m_panel->HasItem(Cleft::kLuminaire)) << "the luminaire is used up";
    EXPECT_FALSE(CloseUpAnswers("CATHCER_USE_LUMINAIRE"));
    EXPECT_GT(Alpha("CE-Cleft_light-cave_f"), 0);

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Cleft::kHintCageKey, "shelf:inv_CE-CAGE-KEY_o"));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("inv_CE-CAGE-KEY_o", Cleft::kCageKey));
    EXPECT_TRUE(Done(Cleft::kHintCageKey));
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_FALSE(Answers("CATCHER_DarkCaveCU"));
    EXPECT_GT(Alpha("CE-Cleft_kay-patch_f"), 0);
}

// Works on the door's close-up, which the hatch step opens again later. The hole must be sealed
// here first, because the glass does not answer before the seam is done.
void CleftSteps::CleftWelding() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Cleft::kHintWelding, "CATCHER_SubmarineDoorCU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_SubmarineDoorCU", Cleft::kSubmarineDoorCloseUp));
    EXPECT_EQ(MessageKey(), L"CE_Cleft_SubmarineDoorCU_OPENED_BB");
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_HATCH")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CE_Cleft_CLICK_ON_HATCH");
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_USE_WELDING")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"CE_Cleft_NEED_USE_WELDING_BB");
    EXPECT_FALSE(CloseUpAnswers("CATHCER_USE_NAMMER")) << "the glass waits for the seam";

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Cleft::kHintWelding, "shelf:CATHCER_USE_WELDING"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Cleft::kWeldingGun));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_USE_WELDING")) << m_player->LastError();
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the welding holds the input";
    // The key is read once during the welding and again after it. An early write would let a game
    // ended in mid-animation come back with the seam already made.
    EXPECT_FALSE(Saved(Cleft::kWeldingUsedKey)) << "the seam counts once the welding is over";
    EXPECT_EQ(Alpha("shelf:CE-Cleft-SubmarineDoorCU_hose_f"), 0);
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(Cleft::kWeldingGun, "shelf:CATHCER_USE_WELDING"));
    EXPECT_TRUE(Done(Cleft::kHintWelding));
    EXPECT_TRUE(Saved(Cleft::kWeldingUsedKey));
    EXPECT_FALSE(m_panel->HasItem(Cleft::kWeldingGun)) << "the gun is used up";
    EXPECT_GT(Alpha("shelf:CE-Cleft-SubmarineDoorCU_seam_f"), 0);
    EXPECT_EQ(Alpha("shelf:CE-Cleft-SubmarineDoorCU_hole-patch_f"), 0);
    EXPECT_FALSE(CloseUpAnswers("CATHCER_USE_WELDING"));
    // One catcher takes over from the other: the weld's stops answering and the glass's starts,
    // which is the state CleftHatch begins from.
    EXPECT_TRUE(CloseUpAnswers("CATHCER_USE_NAMMER"));
    EXPECT_GT(Alpha("CE-Cleft_hole_f"), 0);
    // Finishing the weld does not close this close-up, unlike the last pick-up in the sludge or
    // the cave. It is closed by hand so that the next step can start from the picture.
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
}

// Follows CleftWelding and chains two actions in one close-up. The hammer uncovers the button, and
// the button's catcher answers only once the glass is broken.
void CleftSteps::CleftHatch() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Cleft::kHintHammer, "CATCHER_SubmarineDoorCU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_SubmarineDoorCU", Cleft::kSubmarineDoorCloseUp));
    EXPECT_FALSE(CloseUpAnswers("CATHCER_CLICK_ON_BUTTON")) << "the glass still covers the button";
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_USE_NAMMER")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"CE_Cleft_NEED_USE_HAMMER_BB");
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Cleft::kHintHammer, "shelf:CATHCER_USE_NAMMER"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Cleft::kHammer));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_USE_NAMMER")) << m_player->LastError();
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the blow holds the input";
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(Cleft::kHammer, "shelf:CATHCER_USE_NAMMER"));
    EXPECT_TRUE(Done(Cleft::kHintHammer));
    EXPECT_TRUE(Saved(Cleft::kHammerUsedKey));
    EXPECT_FALSE(m_panel->HasItem(Cleft::kHammer)) << "the hammer is used up";
    EXPECT_FALSE(CloseUpAnswers("CATHCER_USE_NAMMER"));
    EXPECT_TRUE(CloseUpAnswers("CATHCER_CLICK_ON_BUTTON"));

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Cleft::kHintButton, "shelf:CATHCER_CLICK_ON_BUTTON"));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_CLICK_ON_BUTTON")) << m_player->LastError();
    // The button counts at the click, with its hint done and its key saved, although the hatch has
    // yet to open.
    EXPECT_TRUE(Done(Cleft::kHintButton));
    EXPECT_TRUE(Saved(Cleft::kButtonKey));
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the hatch's opening holds the input";
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    // This check sits between two waits on purpose: the close-up is already closed, but the hatch
    // is still opening and holds the input. Placed after WaitInputBack it would fail, as the way
    // is open by then.
    EXPECT_FALSE(Answers("CATHCER_SUBMARINE")) << "the way opens once the hatch is up";
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    EXPECT_TRUE(Answers("CATHCER_SUBMARINE"));
    EXPECT_FALSE(Answers("CATCHER_SubmarineDoorCU"));
    EXPECT_GT(Alpha("CE-Cleft_opened-door_f"), 0);
    EXPECT_EQ(Alpha("CE-Cleft_valve_f"), 0);
    // The stage pictures must be gone at the end, leaving just the final open door visible.
    for (const char* stage : {"CE-Cleft_opened-door1_f", "CE-Cleft_opened-door2_f", "CE-Cleft_opened-door3_f"})
        EXPECT_EQ(Alpha(stage), 0) << stage;
}

void CleftSteps::CleftToTheSubmarine() {
    ASSERT_NO_FATAL_FAILURE(GoOn("CATHCER_SUBMARINE", "CE-Submarine"));
}

void CleftSteps::CleftRadioRefused() {
    // The refusal depends on this key being unset. If it were already set, the click below would
    // test a different case, so the step stops here.
    ASSERT_FALSE(Tide::GetProfileBool(Cleft::kConversationKey, false));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Cleft::kRadio));
    ASSERT_TRUE(m_player->Click("CATHCER_PUT_RACIA")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CE_CLEFT_NEED_RADIO");
    EXPECT_FALSE(Saved(Cleft::kRadioUsedKey));
    EXPECT_FALSE(Answers("CATHCER_MINIGAME"));
    // The refused radio is still in the hand, so it is put back before the panel is asked for it.
    ASSERT_NO_FATAL_FAILURE(PutBack("CATHCER_PUT_RACIA"));
    EXPECT_TRUE(m_panel->HasItem(Cleft::kRadio));
}

// Three routes lead through the radio game: played with interruptions, played straight through, or
// skipped by saving the win. They join at the scene check below, and the state after it must be
// the same whichever route was taken.
void CleftSteps::CleftRadio(bool playTheGame) {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Cleft::kHintRadio, "CATHCER_PUT_RACIA"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Cleft::kRadio));
    Tide::QuenScene* radio = LeaveThrough("CATHCER_PUT_RACIA", Cleft::kRadioGameId);
    ASSERT_NE(radio, nullptr);
    // Checked after the scene has changed, so the hint must have been saved on the way out of the
    // cleft.
    EXPECT_TRUE(DoneSaved(Cleft::kHintRadio));
    if (playTheGame && m_interrupted) {
        // The game is ended right after the radio is placed and its game entered (the radio is not
        // used up: it stays in the inventory), and goes on in the game with what it kept.
        EXPECT_TRUE(SavedHolds(Cleft::kRadio));
        ASSERT_NO_FATAL_FAILURE(Interrupt("after the radio in its game", Cleft::kRadioGameId));
        EXPECT_TRUE(SavedHolds(Cleft::kRadio)) << "the radio is kept";
        // m_player is null after this, so the calls that follow work through the game and not
        // through the player.
        m_player.reset();
        // Won, and the game ended in the win's pause.
        ASSERT_NO_FATAL_FAILURE(PlayRadioToItsWin(*m_game, false));
        ASSERT_NO_FATAL_FAILURE(InterruptInWinPause("the radio's win pause"));
    } else if (playTheGame) {
        ASSERT_NO_FATAL_FAILURE(PlayRadioToItsWin(*m_game));
        // `radio` is the game's scene as LeaveThrough returned it, and only this route needs it
        // again.
        ASSERT_NO_FATAL_FAILURE(Attach(radio));
    } else {
        // The win is written before the return, so that the cleft is entered with the game already
        // won.
        WriteGameWon(Cleft::kRadioGameId);
        ASSERT_NO_FATAL_FAILURE(ReturnTo(Cleft::kSceneId));
    }
    ASSERT_EQ(m_sceneId, Cleft::kSceneId);
    EXPECT_TRUE(Saved(Cleft::kRadioUsedKey));
    EXPECT_TRUE(m_panel->HasItem(Cleft::kRadio)) << "the radio goes back to the panel";
    // The default of 2 makes a missing entry fail: without a saved value the call gives 2, which
    // is not the expected 1.
    EXPECT_EQ(Tide::GetProfileInt(Cleft::kRadioGameStateKey, 2), 1);
    EXPECT_FALSE(Answers("CATHCER_PUT_RACIA"));
    EXPECT_FALSE(Answers("CATHCER_MINIGAME"));
    // The catcher had to answer after CleftHatch. It must be shut now even if the hatch was opened
    // before.
    EXPECT_FALSE(Answers("CATHCER_SUBMARINE")) << "the hatch is gone with the bathyscaph";
    EXPECT_TRUE(Answers("CATHCER_TOWN"));
    EXPECT_EQ(Alpha("CE-Cleft_avalanche_f"), 0);
    EXPECT_GT(Alpha("CE-Cleft_avalanche2_f"), 0);
    EXPECT_EQ(Alpha("CE-Cleft_bathyscaph_f"), 0);
    EXPECT_EQ(Alpha("CE-Cleft_opened-door_f"), 0);
    EXPECT_EQ(Tide::GetMapState("CE-Submarine"), Tide::kMapLocked) << "the map marks the submarine new";
}

void CleftSteps::CleftToTheTown() {
    ASSERT_NO_FATAL_FAILURE(WalkThrough("CATHCER_TOWN", "CE-AncientCity"));
}

} // namespace testsupport
