/*
 * Plays the plateau from the first arrival to the walk into the jungle, each step leaning on what
 * the one before left behind. The coral from PlateauCoral frees the rasp, the rasp cuts the
 * shackles in PlateauShackles, and only then do the search and the skeleton answer. PlateauSword
 * needs both the rasp kept from the shackles and the picture won in PlateauSearch. The steps share
 * the scene, the item panel and the saved profile, so they must run in this order on one game.
 */
#include "tests/support/UnderwaterPlateauSteps.h"

#include "core/NamedValueStore.h"
#include "content/chapter3/CH3_Underwater_Plateau.h"
#include "hud/InventoryPanel.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/KeySceneBase.h"
#include "scenes/MotionCatcher.h"
#include "tests/support/PlateauHoPlay.h"

namespace testsupport {

namespace {

using Plateau = Tide::CH3_Underwater_Plateau;

} // namespace

// Checks the first moment of chapter 3 without moving the game on. It reads what the entry itself
// has written to the profile, the journal and the message box, then proves that the chained hero
// can get nowhere. PlateauCoral and PlateauShackles later check the same catchers the other way
// round, which shows that those steps opened them.
void UnderwaterPlateauSteps::PlateauArrival() {
    ASSERT_NE(Here<Plateau>(), nullptr) << "the plateau's own class plays it";
    // The fallbacks, 0 and false, are the opposite of what is expected, so a key that was never
    // written fails here instead of passing by default.
    EXPECT_EQ(Tide::GetProfileInt(Plateau::kInChapter3Key, 0), 1);
    EXPECT_TRUE(Tide::GetProfileBool(Plateau::kChapter3Key, false));
    EXPECT_FALSE(m_panel->HasItem(Plateau::kCaveCrystal)) << "the crystal stays behind in chapter 2";
    // The panel and the save are asked separately: an item gone from the panel but still saved
    // would come back on the next load.
    EXPECT_FALSE(SavedHolds(Plateau::kCaveCrystal));
    EXPECT_TRUE(NoteAdded(Plateau::kNoteArrival));
    EXPECT_EQ(MessageKey(), L"BB_CH3_UNDERWATER_PLATEAU_CU_CHAIN");
    EXPECT_TRUE(Saved(Plateau::kArrivalKey));
    // The first two of these must answer after PlateauCoral, the last four after PlateauShackles.
    // The names are spelled just as the later steps click them.
    for (const char* catcher : {"CATCHER_CU_CHAIN", "CATCHER_CU_RASP", "CATCHER_CU_SCELETON",
                                "CATHCER_TELEPORT_HO", "CATCHER_TP_LEFT", "CATCHER_TP_RIGHT"})
        EXPECT_FALSE(Answers(catcher)) << catcher << " is out of reach";
    EXPECT_TRUE(Answers("BB_CANT_REACH"));
    // A click at the rasp lands on the chain.
    ASSERT_TRUE(m_player->Click("CH3-Underwater-plateau_rasp1_f")) << m_player->LastError();
    // The arrival has already put up another line, so this key proves that the click itself was
    // answered.
    EXPECT_EQ(MessageKey(), L"BB_CH3_UNDERWATER_PLATEAU_CANT_REACH_ANYTHING");
}

// Takes the one thing within reach. Its success is seen in two ways: the blocking BB_CANT_REACH
// stops answering, and the rasp and the chain begin to, while the side ways stay shut until the
// shackles are cut.
void UnderwaterPlateauSteps::PlateauCoral() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Plateau::kHintTakeCoral, "CATCHER_CORALL"));
    ASSERT_TRUE(m_player->Click("CATCHER_CORALL")) << m_player->LastError();
    // The item has to arrive before the hint action and the saved key are read.
    ASSERT_NO_FATAL_FAILURE(Receive(Plateau::kCoral));
    EXPECT_TRUE(Done(Plateau::kHintTakeCoral));
    EXPECT_TRUE(Saved(Plateau::kCoralTakenKey));
    EXPECT_FALSE(Answers("BB_CANT_REACH"));
    EXPECT_FALSE(Answers("CATCHER_CORALL"));
    EXPECT_EQ(Alpha("CH3-CORAL-BRANCH"), 0);
    EXPECT_TRUE(Answers("CATCHER_CU_RASP"));
    EXPECT_TRUE(Answers("CATCHER_CU_CHAIN"));
    EXPECT_FALSE(Answers("CATCHER_TP_LEFT")) << "still chained";
}

// Works through the rasp's close-up in three clicks: empty-handed for the line, with the coral to
// pry, then on the freed rasp. It needs the coral in the panel and leaves the rasp there for
// PlateauShackles.
void UnderwaterPlateauSteps::PlateauRasp() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Plateau::kHintUseCoral, "CATCHER_CU_RASP"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_CU_RASP", Plateau::kRaspCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CH3_UNDERWATER_PLATEAU_CU_RASP");
    EXPECT_EQ(Alpha("shelf:inv_CH3-RASP_o"), 0) << "the rasp is still stuck";
    ASSERT_TRUE(m_player->Click("shelf:CU2_CATCHER_CORALL")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH3_UNDERWATER_PLATEAU_CU_RASP_USE_CORALL");

    // The same hint action is asked twice with different targets. From the plateau it points at
    // the way into the close-up, and inside it points at the spot to use the item on, where the
    // "shelf:" prefix names an object of the open close-up.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Plateau::kHintUseCoral, "shelf:CU2_CATCHER_CORALL"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Plateau::kCoral));
    ASSERT_TRUE(m_player->Click("shelf:CU2_CATCHER_CORALL")) << m_player->LastError();
    // This and the next check are only true while the animation runs, so they stand directly after
    // the click and before any wait.
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the coral at work holds the input";
    EXPECT_FALSE(Done(Plateau::kHintUseCoral)) << "the rasp counts as free once the coral is done";
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(Plateau::kCoral, "shelf:CU2_CATCHER_CORALL"));
    // The coral is used up at the end of its animation, so the panel, the saved key and the
    // catcher are read only after the input is back and the hand is empty.
    ASSERT_NO_FATAL_FAILURE(WaitInputBack(600));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_TRUE(Done(Plateau::kHintUseCoral));
    EXPECT_TRUE(Saved(Plateau::kCoralUsedKey));
    EXPECT_FALSE(m_panel->HasItem(Plateau::kCoral)) << "the coral is used up";
    EXPECT_FALSE(CloseUpAnswers("CU2_CATCHER_CORALL"));
    // Above 0 is enough here, so a picture still fading in passes; the checks for 0 need it wholly
    // gone.
    EXPECT_GT(Alpha("CH3-Underwater-plateau_rasp_f"), 0) << "the free rasp is seen from the plateau";

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Plateau::kHintTakeRasp, "shelf:inv_CH3-RASP_o"));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("inv_CH3-RASP_o", Plateau::kRasp));
    EXPECT_TRUE(Done(Plateau::kHintTakeRasp));
    EXPECT_TRUE(Saved(Plateau::kRaspTakenKey));
    // The close-up closes by itself after the take, and the plateau behind it is checked only once
    // that has finished.
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_FALSE(Answers("CATCHER_CU_RASP"));
    EXPECT_EQ(Alpha("CH3-Underwater-plateau_rasp_f"), 0);
    EXPECT_EQ(Alpha("CH3-Underwater-plateau_rasp1_f"), 0);
}

// One catcher, CU1_CATCHER_CHAIN, plays three parts in turn: it talks to an empty hand, takes the
// rasp, and at last gives the chain. The cursor kind is checked in between, to see that it has
// changed from a place of use to a thing to take.
void UnderwaterPlateauSteps::PlateauShackles() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Plateau::kHintRaspOnChain, "CATCHER_CU_CHAIN"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_CU_CHAIN", Plateau::kChainCloseUp));
    ASSERT_TRUE(m_player->Click("shelf:CU1_CATCHER_CHAIN")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH3_UNDERWATER_PLATEAU_CU_CHAIN_USE_RASP");
    EXPECT_FALSE(Saved(Plateau::kChainTakenKey)) << "the chain holds while the shackles do";

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Plateau::kHintRaspOnChain, "shelf:CU1_CATCHER_CHAIN"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Plateau::kRasp));
    ASSERT_TRUE(m_player->Click("shelf:CU1_CATCHER_CHAIN")) << m_player->LastError();
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the rasp at work holds the input";
    ASSERT_NO_FATAL_FAILURE(WaitInputBack(600));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_TRUE(Done(Plateau::kHintRaspOnChain));
    EXPECT_TRUE(Saved(Plateau::kRaspUsedKey));
    EXPECT_TRUE(m_panel->HasItem(Plateau::kRasp)) << "the rasp goes back to the panel for the sawfish";
    EXPECT_EQ(Alpha("shelf:CH3-Underwater-plateau-CUchain_shackles-normal_f"), 0);
    Tide::MotionCatcher* chain = m_scene->GetCurrentCloseUp()->FindCatcher("CU1_CATCHER_CHAIN");
    // Stops the step on null, as the next line reads through the pointer; an EXPECT would carry on
    // into it.
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(chain->GetCursorKind(), Tide::MotionCatcher::kCursorTake);
    // The side ways open at once, the skeleton and the search with them.
    for (const char* catcher :
         {"CATCHER_TP_LEFT", "CATCHER_TP_RIGHT", "CATCHER_CU_SCELETON", "CATHCER_TELEPORT_HO"})
        EXPECT_TRUE(Answers(catcher)) << catcher;

    // The money shell first: the chain still lies there, so the close-up stays open.
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    EXPECT_TRUE(Saved(Plateau::kShellTakenKey));
    // Only one of the two things is gone, so the close-up and its way in must both still be there.
    EXPECT_EQ(m_scene->GetCurrentCloseUpName(), Plateau::kChainCloseUp);
    EXPECT_TRUE(Answers("CATCHER_CU_CHAIN"));
    // The chain, the second of the two, closes it.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Plateau::kHintTakeChain, "shelf:CU1_CATCHER_CHAIN"));
    ASSERT_TRUE(m_player->Click("shelf:CU1_CATCHER_CHAIN")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(Plateau::kChain));
    EXPECT_TRUE(Done(Plateau::kHintTakeChain));
    EXPECT_TRUE(Saved(Plateau::kChainTakenKey));
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_EQ(Alpha("CH3-Underwater-plateau_chain_f"), 0);
    EXPECT_FALSE(Answers("CATCHER_CU_CHAIN"));
    EXPECT_TRUE(Answers("CATCHER_TP_LEFT"));
    EXPECT_TRUE(Answers("CATCHER_TP_RIGHT"));
}

// Attach is given the search that is being left, not the plateau that is entered. The scene id is
// then asserted, because every later check names objects of the plateau.
void UnderwaterPlateauSteps::PlateauSearch() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Plateau::kHintSearch, "CATHCER_TELEPORT_HO"));
    Tide::QuenScene* search = LeaveThrough("CATHCER_TELEPORT_HO", Plateau::kSearchId);
    ASSERT_NE(search, nullptr);
    ASSERT_NO_FATAL_FAILURE(PlayUnderwaterPlateauHoToItsReward(m_game->app()));
    ASSERT_NO_FATAL_FAILURE(Attach(search));
    ASSERT_EQ(m_sceneId, Plateau::kSceneId);
    ASSERT_NO_FATAL_FAILURE(Receive(L"CH1-IMAGE-OYSTERS"));
    EXPECT_TRUE(Done(Plateau::kHintSearch));
    EXPECT_FALSE(Answers("CATHCER_TELEPORT_HO"));
    EXPECT_GT(Alpha("CH3-Underwater-plateau_fish-llight_f"), 0) << "the lamp fish shines";
    EXPECT_GT(Alpha("CH3-Underwater-plateau_lamp-light_f"), 0);
    EXPECT_EQ(Alpha("CH3-Underwater-plateau_sculpture-patch_f"), 0) << "the scepter stands in the sculpture";
    EXPECT_TRUE(Answers("CATCHER_TP_LEFT")) << "the chain taken, the ways stay open";
}

// Needs the rasp and the oysters' picture in the panel, so it comes after PlateauShackles and
// PlateauSearch. The picture serves as the wrong item, to show that the skull refuses anything but
// the rasp.
void UnderwaterPlateauSteps::PlateauSword() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Plateau::kHintRaspOnFish, "CATCHER_CU_SCELETON"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_CU_SCELETON", Plateau::kSkeletonCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CH3_UNDERWATER_PLATEAU_CU_SCELETON");
    EXPECT_EQ(Alpha("shelf:inv_CH3-BONE-SWORD_o"), 0) << "the sword is still on the skull";
    ASSERT_TRUE(m_player->Click("shelf:CU3_CATCHER_SKULL_CLICK")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH3_UNDERWATER_PLATEAU_CU_SCELETON_USE_RASP_ON_FISH");
    ASSERT_NO_FATAL_FAILURE(HoldInView(L"CH1-IMAGE-OYSTERS"));
    ASSERT_TRUE(m_player->Click("shelf:CU3_CATCHER_SKULL_CLICK")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"bb_you_must_try_something_else");
    // The hand must be free again before the rasp can be held, and the refused picture is still in
    // it.
    ASSERT_NO_FATAL_FAILURE(PutBack("shelf:CU3_CATCHER_SKULL_CLICK"));

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Plateau::kHintRaspOnFish, "shelf:CU3_CATCHER_SKULL_CLICK"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Plateau::kRasp));
    ASSERT_TRUE(m_player->Click("shelf:CU3_CATCHER_SKULL_CLICK")) << m_player->LastError();
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the sawing holds the input";
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(Plateau::kRasp, "shelf:CU3_CATCHER_SKULL_CLICK"));
    ASSERT_NO_FATAL_FAILURE(WaitInputBack(600));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_TRUE(Done(Plateau::kHintRaspOnFish));
    EXPECT_TRUE(Saved(Plateau::kRaspOnFishKey));
    EXPECT_FALSE(m_panel->HasItem(Plateau::kRasp)) << "the rasp is used up after its second use";
    EXPECT_FALSE(SavedHolds(Plateau::kRasp));
    EXPECT_FALSE(CloseUpAnswers("CU3_CATCHER_SKULL_CLICK"));
    // The two pictures change places: the third one shows the sword cut free, until taking it
    // clears that one too.
    EXPECT_GT(Alpha("CH3-Underwater-plateau_saw3_f"), 0);
    EXPECT_EQ(Alpha("CH3-Underwater-plateau_saw_f"), 0);

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Plateau::kHintTakeSword, "shelf:inv_CH3-BONE-SWORD_o"));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("inv_CH3-BONE-SWORD_o", Plateau::kBoneSword));
    EXPECT_TRUE(Done(Plateau::kHintTakeSword));
    EXPECT_TRUE(Saved(Plateau::kSwordTakenKey));
    EXPECT_EQ(Alpha("CH3-Underwater-plateau_saw3_f"), 0);
    // Nothing closes the skeleton's close-up by itself: the player leaves it.
    EXPECT_EQ(m_scene->GetCurrentCloseUpName(), Plateau::kSkeletonCloseUp);
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
    EXPECT_TRUE(Answers("CATCHER_CU_SCELETON")) << "until the plateau is entered again";
    ASSERT_NO_FATAL_FAILURE(ExpectNothingLeftIn(Plateau::kSceneId));
}

// Relies on the left way that PlateauShackles opened.
void UnderwaterPlateauSteps::PlateauToTheJungle() {
    ASSERT_NO_FATAL_FAILURE(WalkThrough("CATCHER_TP_LEFT", "CH3-UnderwaterJungle"));
}

} // namespace testsupport
