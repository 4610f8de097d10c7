// The bonus chapter's cleft and submarine played with real clicks in the started game on the sample
// tree, in the bonus chapter's save slot: the cleft's begin video, the seaweed, the crown sludge, the
// dark cave (the luminaire refused while a piece is missing) and the submarine's door; the submarine's
// first talk, photo, papers, luggage and radio; the radio refused in the cleft before Vasco's conversation;
// the engine started and the conversation; the radio placed, its game's win (played by the game's own
// play test) changing the cleft, which stays changed on the next entry; and the walk into the town. The hint
// button is asked before every step and must point where the next action is.
#include "tests/support/CleftSteps.h"
#include "tests/support/SubmarineSteps.h"

#include "core/NamedValueStore.h"
#include "core/UserAccounts.h"
#include "content/bonus/CE_Cleft.h"
#include "content/bonus/CE_Submarine.h"
#include "hints/HintObj.h"
#include "hud/InventoryItemKeys.h"
#include "hud/InventoryPanel.h"

#include <gtest/gtest.h>

namespace {

using Cleft = Tide::CE_Cleft;
using Submarine = Tide::CE_Submarine;

class CleftAndSubmarinePlay : public testsupport::CleftSteps, public testsupport::SubmarineSteps {};

// The radio's place and the way to the town lie apart: while the radio is not placed both answer,
// and an empty-handed click on the one does only its own thing.
TEST_F(CleftAndSubmarinePlay, AnEmptyHandAtTheRadiosPlaceOnlyAsksForTheRadioAndTheWayWalksToTheTown) {
    ASSERT_NO_FATAL_FAILURE(
        ArriveInBonusCleft("cleft-places", Cleft::kSceneId, {}, {Cleft::kHintRadio, Cleft::kHintButton}, {}));
    ASSERT_NO_FATAL_FAILURE(CleftArrival());
    ASSERT_NO_FATAL_FAILURE(WaitPanelSettled());
    ASSERT_TRUE(Answers("CATHCER_PUT_RACIA"));
    ASSERT_TRUE(Answers("CATHCER_TOWN"));

    Tide::QuenScene* cleft = m_scene;
    ASSERT_TRUE(m_player->Click("CATHCER_PUT_RACIA")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"CE_Cleft_NEED_USE_PORTABLE_RADIO_BB");
    // Long enough for a walk's fade to have carried the player away.
    ASSERT_TRUE(m_player->WaitTicks(150));
    EXPECT_EQ(m_game->CurrentScene(), cleft) << "the click walked nowhere";
    EXPECT_FALSE(Saved(Cleft::kRadioUsedKey));

    ASSERT_NO_FATAL_FAILURE(CleftToTheTown());
}

TEST_F(CleftAndSubmarinePlay, FromTheBeginVideoThroughTheSubmarineAndTheRadioToTheTown) {
    const std::vector<std::wstring> items = {Cleft::kRazor,      Cleft::kShovel, Cleft::kLuminaire,
                                             Cleft::kWeldingGun, Cleft::kHammer, Submarine::kBatteries};
    ASSERT_NO_FATAL_FAILURE(
        ArriveInBonusCleft("cleft-play", Cleft::kSceneId, items, {Cleft::kHintRadio, Cleft::kHintButton}, [] {
            for (int id = Submarine::kHintPhoto; id <= Submarine::kHintRadio; ++id)
                Tide::SetProfileInt(Tide::HintObj::DoneKey(id), 0);
            // Two of the luminaire's three pieces.
            Tide::SetProfileInt(Tide::ItemCountKey(Cleft::kLuminaire), 2);
        }));
    ASSERT_NO_FATAL_FAILURE(CleftArrival());
    ASSERT_NO_FATAL_FAILURE(WaitPanelSettled());
    // A second entry plays the video no more.
    ASSERT_NO_FATAL_FAILURE(ReturnTo(Cleft::kSceneId));
    EXPECT_EQ(OpenMonolog(), nullptr);
    EXPECT_FALSE(m_scene->hideWorld);

    ASSERT_NO_FATAL_FAILURE(CleftSeaweed());
    ASSERT_NO_FATAL_FAILURE(CleftSludge());

    // The luminaire with a piece missing counts as a wrong item and stays in the panel.
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_DarkCaveCU", Cleft::kDarkCaveCloseUp));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Cleft::kLuminaire));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_USE_LUMINAIRE")) << m_player->LastError();
    EXPECT_NE(MessageKey(), L"");
    EXPECT_FALSE(Saved(Cleft::kLuminaireUsedKey));
    EXPECT_EQ(Alpha("CE-Cleft_light-cave_f"), 0);
    ASSERT_NO_FATAL_FAILURE(PutBack("shelf:CATHCER_USE_LUMINAIRE"));
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
    ASSERT_NO_FATAL_FAILURE(WaitPanelSettled());
    // Its third piece found elsewhere.
    Tide::SetProfileInt(Tide::ItemCountKey(Cleft::kLuminaire), 3);
    ASSERT_NO_FATAL_FAILURE(ReturnTo(Cleft::kSceneId));
    ASSERT_TRUE(m_panel->HasFullItem(Cleft::kLuminaire));

    ASSERT_NO_FATAL_FAILURE(CleftCave());
    ASSERT_NO_FATAL_FAILURE(CleftWelding());
    ASSERT_NO_FATAL_FAILURE(CleftHatch());
    ASSERT_NO_FATAL_FAILURE(CleftToTheSubmarine());

    ASSERT_NO_FATAL_FAILURE(SubmarineArrival());
    ASSERT_NO_FATAL_FAILURE(SubmarinePhoto());
    ASSERT_NO_FATAL_FAILURE(SubmarinePapers());
    ASSERT_NO_FATAL_FAILURE(SubmarineLuggage());
    ASSERT_NO_FATAL_FAILURE(SubmarineRadio());
    ASSERT_NO_FATAL_FAILURE(SubmarineBackToTheCleft());

    ASSERT_NO_FATAL_FAILURE(CleftRadioRefused());
    // The lever and the accumulator found elsewhere meanwhile.
    ASSERT_NO_FATAL_FAILURE(WaitPanelSettled());
    AddToInventory(Submarine::kLever);
    AddToInventory(Submarine::kAccumulator);
    ASSERT_NO_FATAL_FAILURE(CleftToTheSubmarine());
    EXPECT_EQ(m_scene->GetCurrentCloseUp(), nullptr) << "his first talk is over";
    ASSERT_NO_FATAL_FAILURE(SubmarineEngine());
    ASSERT_NO_FATAL_FAILURE(ExpectNothingLeftIn(Submarine::kSceneId));
    ASSERT_NO_FATAL_FAILURE(SubmarineBackToTheCleft());

    // The radio game itself is played to its win by its own play test and by the chapter's playthrough.
    ASSERT_NO_FATAL_FAILURE(CleftRadio(false));
    // Entering again: the hatch's steps are saved, but the way into the submarine stays shut.
    ASSERT_NO_FATAL_FAILURE(ReturnTo(Cleft::kSceneId));
    EXPECT_TRUE(Saved(Cleft::kButtonKey));
    EXPECT_FALSE(Answers("CATHCER_SUBMARINE"));
    EXPECT_TRUE(Answers("CATHCER_TOWN"));
    EXPECT_EQ(Alpha("CE-Cleft_bathyscaph_f"), 0);
    ASSERT_NO_FATAL_FAILURE(CleftToTheTown());

    for (int id = Cleft::kHintRadio; id <= Cleft::kHintButton; ++id)
        EXPECT_TRUE(DoneSaved(id)) << id;
    for (int id = Submarine::kHintPhoto; id <= Submarine::kHintRadio; ++id)
        EXPECT_TRUE(DoneSaved(id)) << id;
    ASSERT_NO_FATAL_FAILURE(
        ExpectInventory({Cleft::kRazor, Cleft::kAlgae, Cleft::kHook, Cleft::kCrownPiece, Cleft::kCageKey,
                         Submarine::kBlueprint, Submarine::kRadio, Submarine::kAgent, Submarine::kPhoto}));
    ExpectNoDataGaps();
}

// The lever pulled and the game quit while it goes down (before the conversation it begins): the
// continued game begins Vasco's conversation at once, so that the cleft will take the radio.
TEST_F(CleftAndSubmarinePlay, TheGameQuitWhileTheLeverGoesDownBeginsVascosConversationWhenContinued) {
    m_savedPlayer = true;
    ASSERT_NO_FATAL_FAILURE(ArriveInBonusCleft(
        "submarine-lever", Submarine::kSceneId, {}, {Submarine::kHintPullLever, Submarine::kHintPullLever}, [] {
            for (const wchar_t* key : {Submarine::kVascoSpokeKey, Submarine::kPhotoTakenKey,
                                       Submarine::kLeverPutKey, Submarine::kAccumulatorPutKey})
                Tide::SetProfileBool(std::wstring(L"CE-Submarine_") + key, true);
            Tide::SetProfileBool(Submarine::kConversationKey, false);
        }));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_ControlPanelCU", Submarine::kControlPanelCloseUp));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_CLICK_ON_LEVER")) << m_player->LastError();
    EXPECT_TRUE(Saved(Submarine::kLeverPulledKey));
    ASSERT_FALSE(Tide::GetProfileBool(Submarine::kConversationKey, false)) << "the lever is still going down";
    ASSERT_NO_FATAL_FAILURE(QuitAndKeep("submarine-lever"));

    // Continued as the extras menu's Play continues the bonus chapter: in its own slot.
    ASSERT_NO_FATAL_FAILURE(CopyKept("submarine-lever"));
    ASSERT_NO_FATAL_FAILURE(StartGame("submarine-lever-continued"));
    Tide::SetSaveSlot(1);
    ASSERT_NO_FATAL_FAILURE(EnterSaved());
    ASSERT_EQ(m_sceneId, Submarine::kSceneId);
    ASSERT_TRUE(m_player->WaitUntil([&] { return OpenMonolog() != nullptr; }, 600, "the conversation begins"))
        << m_player->LastError();
    EXPECT_EQ(OpenMonolog()->GetId(), Submarine::kConversationMonolog);
    EXPECT_EQ(m_scene->GetCurrentCloseUpName(), Submarine::kVascoCloseUp);
    EXPECT_TRUE(Tide::GetProfileBool(Submarine::kConversationKey, false));
    ASSERT_NO_FATAL_FAILURE(ClickMonologAway());
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    EXPECT_FALSE(Answers(Submarine::kVascoCatcher)) << "Vasco has nothing more to say";
}

} // namespace
