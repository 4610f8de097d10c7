/*
 * Plays the mountain path step by step as a player would and checks after each action what the
 * game shows and saves. A typical step asks where the hint points, does the action there, then
 * checks the hint action, the saved flags, the panel and which catchers still answer. The steps
 * share the attached scene, panel and player, and they build on each other's results: the camp
 * gives the flint that the fire uses, the silver figure opens the way to the crypt box, and the
 * fire opens the way to the bee hive. When a step leaves for another scene, it must attach again
 * on return before using the shared state.
 */
#include "tests/support/MountainPathSteps.h"

#include "core/NamedValueStore.h"
#include "content/chapter2/CH2_MountainPath.h"
#include "content/hidden_object/CH2_AbandonedCampHO.h"
#include "content/shared/MacheteUse.h"
#include "hud/InventoryPanel.h"
#include "menus/CutSceneMonolog.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/KeySceneBase.h"
#include "tests/support/ClassicSearchPlay.h"
#include "tests/support/CryptBoxPlay.h"
#include "tests/support/SearchAchievement.h"

using Tide::CH2_MountainPath;

namespace testsupport {

namespace {

using Path = CH2_MountainPath;
using Camp = Tide::CH2_AbandonedCampHO;

constexpr const wchar_t* kMachete = L"CH2-MACHETE";
constexpr const wchar_t* kFlint = L"CH2-FLINT";

// The camp's search on screen, its three hiding places opened by clicks and everything found.
void PlayCampToItsEnd(ScriptedVelkorGame& game) {
    // Failed assertions here leave only this helper, so the caller wraps the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    auto* camp = dynamic_cast<Camp*>(game.CurrentScene());
    ASSERT_NE(camp, nullptr) << "the camp's search is on screen";
    ClassicSearchPlay play(game, *camp, [](const std::string&) -> Tide::BaseGameObj* { return nullptr; });
    ASSERT_NO_FATAL_FAILURE(play.WaitForEntry());
    // The knife's place is listed twice, so the three places take four clicks, each followed by 60
    // ticks before the next one.
    for (const char* place :
         {Camp::kBagCatcher, Camp::kKnifeCatcher, Camp::kKnifeCatcher, Camp::kMothCatcher}) {
        ASSERT_TRUE(play.Player().Click(place)) << play.Player().LastError();
        ASSERT_TRUE(play.Player().WaitTicks(60));
    }
    ASSERT_NO_FATAL_FAILURE(play.FindEverythingAndLeave());
}

} // namespace

// ---- The first visit ----

void MountainPathSteps::MountainPathArrival() {
    // The arrival must find the monologue already open, as nothing is clicked before it. The
    // interruption comes while it is still up, and the end flags are checked only after it has
    // been clicked away.
    ASSERT_NE(Here<Path>(), nullptr) << "the mountain path's own class plays it";
    ASSERT_NE(OpenMonolog(), nullptr) << "the rock fall";
    EXPECT_EQ(OpenMonolog()->GetId(), Path::kRockFallMonolog);
    EXPECT_TRUE(Tide::GetProfileBool(Path::kMapUnlockKey, false));
    ASSERT_NO_FATAL_FAILURE(InterruptInMonolog("the rock fall"));
    ASSERT_NO_FATAL_FAILURE(ClickMonologAway());
    EXPECT_TRUE(Saved(Path::kRockFallEndKey));
    // The end of the rock fall is kept under two keys, one read through Saved and one directly
    // from the profile, and both must be set.
    EXPECT_TRUE(Tide::GetProfileBool(Path::kRockFallEndProfileKey, false));
    EXPECT_TRUE(NoteAdded(Path::kNoteRockFall));
    EXPECT_EQ(MessageKey(), L"BB_CH2_MOUNTAIN_PATH_AFTER_ROCKFALL");
    ASSERT_TRUE(m_player->Click("CATCHER_EXIT_BB")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH2_CANYON_CANT_GO_BACK");
    // The rune of the blockage is never offered: its action is done from the first entry.
    EXPECT_TRUE(Done(Path::kHintRune));
}

void MountainPathSteps::MountainPathStones() {
    // The same hint action has two targets in turn: from the location it points at the catcher
    // that opens the close-up, and once that is open, at the stone inside it. Later steps check
    // their hints in this way too.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Path::kHintFirstStone, "CATCHER_CU_STONE_BLOCKAGE"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_CU_STONE_BLOCKAGE", Path::kStoneBlockageCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CH2_MOUNTAIN_PATH_CU_STONE_BLOCKAGE");
    // The second stone and the board wait for the first; the note and the scoop part for both.
    EXPECT_FALSE(CloseUpAnswers("CU1_STONE2"));
    EXPECT_FALSE(CloseUpAnswers("CU1_BOARD"));
    EXPECT_FALSE(CloseUpAnswers("CU1_CATCHER_NOTE"));
    EXPECT_FALSE(Find("shelf:inv_CH2-CSOOP-PART_o")->IsMouseEnabled());

    // An item held only talks; the stone stays.
    const std::vector<std::wstring> carried = SavedInventory();
    // With an empty inventory there is nothing to hold, so this check is skipped. Otherwise the
    // item has to go back to the panel before the real click, because the stone yields only to an
    // empty hand.
    if (!carried.empty()) {
        ASSERT_NO_FATAL_FAILURE(HoldInView(carried.front()));
        ASSERT_TRUE(m_player->Click("shelf:CU1_STONE1")) << m_player->LastError();
        EXPECT_EQ(MessageKey(), L"bb_you_must_try_something_else");
        ASSERT_NO_FATAL_FAILURE(PutBack("shelf:CU1_STONE1"));
        EXPECT_FALSE(Saved(Path::kFirstStoneKey));
    }

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Path::kHintFirstStone, "shelf:CU1_STONE1"));
    ASSERT_TRUE(m_player->Click("shelf:CU1_STONE1")) << m_player->LastError();
    EXPECT_TRUE(Done(Path::kHintFirstStone));
    EXPECT_FALSE(CloseUpAnswers("CU1_STONE1"));
    // One stone is not enough for the board; it still has to refuse here, between the two stones.
    EXPECT_FALSE(CloseUpAnswers("CU1_BOARD"));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Path::kHintSecondStone, "shelf:CU1_STONE2"));
    ASSERT_TRUE(m_player->Click("shelf:CU1_STONE2")) << m_player->LastError();
    EXPECT_TRUE(Done(Path::kHintSecondStone));
    EXPECT_TRUE(Find("shelf:inv_CH2-CSOOP-PART_o")->IsMouseEnabled());

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Path::kHintNote, "shelf:CU1_CATCHER_NOTE"));
    // The note opens as a close-up of its own on top of the stones. Closing it leads back to the
    // stones' close-up and not to the location, which the wait below checks by name.
    ASSERT_NO_FATAL_FAILURE(Open("shelf:CU1_CATCHER_NOTE", Path::kPaperCloseUp));
    ASSERT_TRUE(m_player->Click("shelf:CU2_NOTE_CLOSE")) << m_player->LastError();
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return m_scene->GetCurrentCloseUpName() == Path::kStoneBlockageCloseUp; },
                            150, "the note closes"))
        << m_player->LastError();
    EXPECT_TRUE(Done(Path::kHintNote));
    EXPECT_TRUE(NoteAdded(Path::kNoteStones));
    EXPECT_FALSE(CloseUpAnswers("CU1_CATCHER_NOTE"));

    // The money shell and the board; the scoop part is the last thing there, and the close-up
    // closes behind it and goes off.
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    EXPECT_TRUE(Saved(Path::kLilyShellKey));
    ASSERT_TRUE(m_player->Click("shelf:CU1_BOARD")) << m_player->LastError();
    EXPECT_TRUE(Saved(Path::kBoardKey));
    // The close-up has to stay open after the board, because the scoop part is still in it.
    EXPECT_EQ(m_scene->GetCurrentCloseUpName(), Path::kStoneBlockageCloseUp);
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Path::kHintScoopPart, "shelf:inv_CH2-CSOOP-PART_o"));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("inv_CH2-CSOOP-PART_o", L"CH2-CSOOP-PART"));
    EXPECT_TRUE(Done(Path::kHintScoopPart));
    // Nothing is clicked to close it: taking the last item does that, and the wait covers the time
    // it needs.
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_FALSE(Answers("CATCHER_CU_STONE_BLOCKAGE"));
    EXPECT_FALSE(Shows("CH2-MountainPath_abatis_f"));
}

void MountainPathSteps::MountainPathCamp() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Path::kHintCampSearch, "CATHCER_TELEPORT_HO"));
    // Both counts are read before leaving, because the checks after the return compare against
    // them.
    const int searches = StepSearchesWithoutHint();
    const int flints = m_panel->GetItemCount(kFlint);
    const Tide::QuenScene* search = LeaveThrough("CATHCER_TELEPORT_HO", Path::kCampSearchId);
    ASSERT_NE(search, nullptr);
    ASSERT_NO_FATAL_FAILURE(PlayCampToItsEnd(*m_game));
    // The search scene is handed over as the one being left, so that the shared state is taken
    // from the scene that follows it. The id check then makes sure that this is the path.
    ASSERT_NO_FATAL_FAILURE(Attach(search));
    ASSERT_EQ(m_sceneId, Path::kSceneId);
    // The piece reaches the panel some time after the return, so the count is awaited. Comparing
    // with the old count plus one also works when the panel already held pieces: with 2 before, it
    // waits for 3.
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_panel->GetItemCount(kFlint) == flints + 1; }, 300,
                                    "the flint piece lands in the panel"))
        << m_player->LastError();
    // The popup comes only when this search raised the count and the new count is one that has a
    // popup. If it is expected, it must be dismissed before the location can be played on.
    if (StepSearchesWithoutHint() != searches && StepSearchPopupAt(StepSearchesWithoutHint())) {
        ASSERT_NO_FATAL_FAILURE(DismissCongratulation(Tide::DynamicHidenScene::kAchievementCounter));
    }
    EXPECT_TRUE(Done(Path::kHintCampSearch));
    EXPECT_FALSE(Answers("CATHCER_TELEPORT_HO"));
}

// ---- With the machete ----

void MountainPathSteps::MountainPathTentCut() {
    // The count is taken before the cut because the machete is used in other places too, so its
    // value on entry depends on what was played earlier.
    const int uses = Tide::MacheteUseCount();
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Path::kHintMachete, "CATCHER_CU_CLOSED_TENT"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_CU_CLOSED_TENT", Path::kTentCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CH2_MOUNTAIN_PATH_CU_CLOSE_TENT");
    // The first click is made with an empty hand: it brings up only the message and must not save
    // the cut.
    ASSERT_TRUE(m_player->Click("shelf:CU2_CATCHER_TENT_PATCH")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH2_MOUNTAIN_PATH_USE_MACHETE");
    EXPECT_FALSE(Saved(Path::kMacheteUsedKey));

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Path::kHintMachete, "shelf:CU2_CATCHER_TENT_PATCH"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(kMachete));
    ASSERT_TRUE(m_player->Click("shelf:CU2_CATCHER_TENT_PATCH")) << m_player->LastError();
    // The use is saved at the click itself, while the end key is checked only after input has come
    // back. The two keys mark the start and the end of the cut.
    EXPECT_TRUE(Saved(Path::kMacheteUsedKey));
    EXPECT_TRUE(Done(Path::kHintMachete));
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    EXPECT_TRUE(Saved(Path::kMacheteEndKey));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_EQ(Tide::MacheteUseCount(), uses + 1);
    // The panel may still be moving the machete back or away, so its content is read only once it
    // is idle.
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_panel->IsIdle(); }, 300, "the panel settles"))
        << m_player->LastError();
    // Whether the machete stays depends on the total after this cut. With the limit of three that
    // the message names, a count of 1 on entry becomes 2 and the machete stays, while 2 becomes 3
    // and it is gone.
    EXPECT_EQ(m_panel->HasItem(kMachete), uses + 1 != Tide::kMacheteUses)
        << "the machete is used up on its third use only";
    EXPECT_FALSE(CloseUpAnswers("CU2_CATCHER_TENT_PATCH"));
    // The tent's close-up is left open on purpose of the check: the step that takes the finds
    // accepts it open and goes on from there.
    EXPECT_EQ(m_scene->GetCurrentCloseUpName(), Path::kTentCloseUp);
}

void MountainPathSteps::MountainPathTentFinds() {
    // The step can follow the cut directly, with the tent still open, or come later from the
    // location. Only in the second case does the hint lead to the tent's catcher first.
    if (m_scene->GetCurrentCloseUpName() != Path::kTentCloseUp) {
        ASSERT_NO_FATAL_FAILURE(ExpectHint(Path::kHintSaw, "CATCHER_CU_CLOSED_TENT"));
        ASSERT_NO_FATAL_FAILURE(Open("CATCHER_CU_CLOSED_TENT", Path::kTentCloseUp));
    }
    // The letter waits for the resistor, the crypt box for the silver figure.
    EXPECT_FALSE(CloseUpAnswers("CU2_CATCHER_LETTER"));
    EXPECT_FALSE(CloseUpAnswers("CU2_CATHCER_TELEPORT_MG"));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Path::kHintSaw, "shelf:inv_CH2-SAW_o"));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("inv_CH2-SAW_o", L"CH2-SAW"));
    EXPECT_TRUE(Done(Path::kHintSaw));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Path::kHintSilverMan, "shelf:inv_CH2-SILVER-MAN_o"));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("inv_CH2-SILVER-MAN_o", L"CH2-SILVER-MAN"));
    EXPECT_TRUE(Done(Path::kHintSilverMan));
    EXPECT_TRUE(CloseUpAnswers("CU2_CATHCER_TELEPORT_MG")) << "the way into the crypt box opens";
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Path::kHintResistor, "shelf:inv_CH2-RESISTOR_o"));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("inv_CH2-RESISTOR_o", L"CH2-RESISTOR"));
    EXPECT_TRUE(Done(Path::kHintResistor));

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Path::kHintLetter, "shelf:CU2_CATCHER_LETTER"));
    ASSERT_NO_FATAL_FAILURE(Open("shelf:CU2_CATCHER_LETTER", Path::kLetterCloseUp));
    // The letter is read in two stages. Opening it already completes the hint action and sets the
    // opened state; the read state and the note are checked after the second click.
    EXPECT_EQ(Path::GetLetterClickState(), Path::kLetterOpened);
    EXPECT_TRUE(Done(Path::kHintLetter));
    EXPECT_EQ(Alpha("shelf:TEXT_2"), 255) << "the second page is shown";
    // The page turned: the letter is read and closes, and the tent's close-up with it.
    ASSERT_TRUE(m_player->Click("shelf:CU2_CATCHER")) << m_player->LastError();
    // One click closes both levels, the letter and the tent below it, so the wait is for no
    // close-up at all.
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_EQ(Path::GetLetterClickState(), Path::kLetterRead);
    EXPECT_TRUE(NoteAdded(Path::kNoteLetter));
    // The crypt box is still to win: the tent still answers.
    EXPECT_TRUE(Answers("CATCHER_CU_CLOSED_TENT"));
    EXPECT_FALSE(Shows("CH2-MountainPath1_letter_f"));
}

// ---- With the cylinder ----

void MountainPathSteps::MountainPathCryptBox() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Path::kHintCryptBox, "CATCHER_CU_CLOSED_TENT"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_CU_CLOSED_TENT", Path::kTentCloseUp));
    // The box is shut: its lid and its sphere are on.
    for (const char* patch : {"shelf:CH2-MountainPath-ClosedTentCU_mg-close-patch_f",
                              "shelf:CH2-MountainPath-ClosedTentCU_panel-for-spher-patch_f",
                              "shelf:CH2-MountainPath-ClosedTentCU_spher-patch_f"})
        EXPECT_EQ(Alpha(patch), 255) << patch;
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Path::kHintCryptBox, "shelf:CU2_CATHCER_TELEPORT_MG"));
    // The returned scene is kept so that the later attach can tell the box from the path that
    // follows it.
    const Tide::QuenScene* box = LeaveThrough("shelf:CU2_CATHCER_TELEPORT_MG", Path::kCryptBoxId);
    ASSERT_NE(box, nullptr);
    // An interrupted run plays the box through its own longer route, which ends with the path on
    // screen again; the plain run plays it in one go. Both must arrive at the same state, so the
    // checks below are shared.
    if (m_interrupted) {
        ASSERT_NO_FATAL_FAILURE(MountainPathCryptBoxInterrupted());
        box = nullptr; // the path is on screen again
    } else {
        ASSERT_NO_FATAL_FAILURE(PlayCryptBoxToItsWin(*m_game));
    }
    ASSERT_NO_FATAL_FAILURE(Attach(box));
    ASSERT_EQ(m_sceneId, Path::kSceneId);
    EXPECT_EQ(m_scene->GetCurrentCloseUp(), nullptr) << "the path comes back without a close-up";

    // Winning the box completes three actions, not only the one its hint belongs to, and all three
    // must be in the save.
    for (int id : {140, 141, Path::kHintCryptBox})
        EXPECT_TRUE(DoneSaved(id)) << id;
    EXPECT_FALSE(SavedHolds(L"CH2-CYLINDER")) << "the lock keeps the cylinder";
    EXPECT_TRUE(SavedHolds(L"CH2-BOREAN-RUNE-3"));
    EXPECT_FALSE(Shows("CH2-MountainPath_close-mg-patch_f"));
    EXPECT_FALSE(Shows("CH2-MountainPath_no-win-mg_f"));
    // The tent is finished when the letter is read and its three items are taken, the box itself
    // being won by now. If only the saw is missing, for example, tentDone is false and the catcher
    // must still answer.
    const bool tentDone = Path::GetLetterClickState() == Path::kLetterRead &&
                          Saved(Path::kResistorTakenKey) && Saved(Path::kSilverManTakenKey) &&
                          Saved(Path::kSawTakenKey);
    EXPECT_EQ(Answers("CATCHER_CU_CLOSED_TENT"), !tentDone) << "the finished tent goes off";
    if (tentDone) return;
    // With finds still there the tent opens on the open box, and its way in is shut.
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_CU_CLOSED_TENT", Path::kTentCloseUp));
    // The way in is shut now that the rune is taken. The three patches that were at full alpha
    // before the box was played must be at 0.
    EXPECT_FALSE(CloseUpAnswers("CU2_CATHCER_TELEPORT_MG"));
    for (const char* patch : {"shelf:CH2-MountainPath-ClosedTentCU_mg-close-patch_f",
                              "shelf:CH2-MountainPath-ClosedTentCU_panel-for-spher-patch_f",
                              "shelf:CH2-MountainPath-ClosedTentCU_spher-patch_f"})
        EXPECT_EQ(Alpha(patch), 0) << patch;
    // Leaves the location without an open close-up, as the early return above does.
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
}

// ---- With the bush and the flint ----

void MountainPathSteps::MountainPathCryptBoxInterrupted() {
    // The cylinder goes into the lock, and the game is ended there.
    ASSERT_NO_FATAL_FAILURE(PutTheCylinderIntoTheCryptBox(*m_game));
    // The cylinder must already be gone from the saved inventory before the game is ended;
    // otherwise the restart would not test a lock that holds it.
    ASSERT_FALSE(SavedHolds(L"CH2-CYLINDER"));
    ASSERT_NO_FATAL_FAILURE(Interrupt("the cylinder in the crypt box", Path::kCryptBoxId));
    // The player is let go here, and again below, before a crypt box helper plays on or another
    // scene is attached.
    m_player.reset();
    ASSERT_NO_FATAL_FAILURE(PlayTheCryptBoxToTheRisenAltar(*m_game));
    // The win's pause, the rune waiting on the risen altar: the box is left by its back catcher.
    const Tide::QuenScene* box = m_game->CurrentScene();
    // The box is already on screen, so there is no earlier scene to wait for and null is passed.
    ASSERT_NO_FATAL_FAILURE(Attach(nullptr));
    ASSERT_TRUE(m_player->Click("back")) << m_player->LastError();
    m_player.reset();
    // Now the box is the scene being left, so its pointer was fetched before the click on its back
    // catcher.
    ASSERT_NO_FATAL_FAILURE(Attach(box));
    ASSERT_EQ(m_sceneId, Path::kSceneId);
    // Entered again through the tent, the game is ended in it, and the rune taken.
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_CU_CLOSED_TENT", Path::kTentCloseUp));
    // The box is won but its rune is not taken, so the way in must still answer. It shuts only
    // after the rune, which the caller checks.
    ASSERT_TRUE(CloseUpAnswers("CU2_CATHCER_TELEPORT_MG")) << "the rune is still to be taken";
    ASSERT_NE(LeaveThrough("shelf:CU2_CATHCER_TELEPORT_MG", Path::kCryptBoxId), nullptr);
    ASSERT_NO_FATAL_FAILURE(Interrupt("the risen altar entered again", Path::kCryptBoxId));
    m_player.reset();
    // Taking the rune ends this route; the caller attaches to the path afterwards.
    ASSERT_NO_FATAL_FAILURE(TakeTheCryptBoxRune(*m_game));
}

void MountainPathSteps::MountainPathFire() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Path::kHintBush, "CATCHER_CU_FIRE_PLACE"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_CU_FIRE_PLACE", Path::kFireplaceCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CH2_MOUNTAIN_PATH_CU_FIREPLACE");
    // An empty hand gets only the message about using the bush, and the hint action stays open, as
    // the next hint check shows.
    ASSERT_TRUE(m_player->Click("shelf:CU3_CATCHER_BUSH")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH2_MOUNTAIN_PATH_USE_BUSH");
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Path::kHintBush, "shelf:CU3_CATCHER_BUSH"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(L"CH2-BUSH"));
    ASSERT_TRUE(m_player->Click("shelf:CU3_CATCHER_BUSH")) << m_player->LastError();
    // The interruption falls right after the use, so the flags and the empty hand checked below
    // must hold across it.
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(L"CH2-BUSH", "shelf:CU3_CATCHER_BUSH"));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_TRUE(Saved(Path::kBushUsedKey));
    EXPECT_TRUE(Done(Path::kHintBush));
    EXPECT_FALSE(m_panel->HasItem(L"CH2-BUSH"));

    // The flint is used in the same close-up, which has stayed open after the bush.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Path::kHintFlint, "shelf:CU3_CATCHER_FLINT"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(kFlint));
    ASSERT_TRUE(m_player->Click("shelf:CU3_CATCHER_FLINT")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(kFlint, "shelf:CU3_CATCHER_FLINT"));
    EXPECT_TRUE(Saved(Path::kFlintUsedKey));
    EXPECT_TRUE(Done(Path::kHintFlint));
    // The ignition, then the fire scene; its end closes the close-up and sends the bees away.
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_TRUE(Saved(Path::kFireBurnsKey));
    // No piece of flint may be left in the panel, however many it held before.
    EXPECT_FALSE(m_panel->HasItem(kFlint));
    EXPECT_FALSE(Answers("CATCHER_CU_FIRE_PLACE"));
    EXPECT_FALSE(Answers("CATCHER_BEES_BB"));
    // The bee hive answers once the fire has sent the bees away, and the honeycomb step starts
    // from this catcher.
    EXPECT_TRUE(Answers("CATCHER_CU_BEE_HIVE"));
    EXPECT_TRUE(Shows("CH2-MountainPath_burning-coals_f"));
}

// Needs the fire to be burning, since the bee hive's catcher is opened by it. The honeycomb is the
// last thing to take there, so the close-up closes without a click and its catcher goes off.
void MountainPathSteps::MountainPathHoneycomb() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Path::kHintHoneycomb, "CATCHER_CU_BEE_HIVE"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_CU_BEE_HIVE", Path::kBeeHiveCloseUp));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Path::kHintHoneycomb, "shelf:inv_CH2-HONEYCOMB_o"));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("inv_CH2-HONEYCOMB_o", L"CH2-HONEYCOMB"));
    EXPECT_TRUE(Done(Path::kHintHoneycomb));
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_FALSE(Answers("CATCHER_CU_BEE_HIVE"));
}

} // namespace testsupport
