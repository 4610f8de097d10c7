// Chapter 2's mountain path played with real mouse events on the sample tree, visit by visit as the
// chapter brings the player back: first from the shore (the rock fall, the stone blockage, the camp's
// search for a flint piece), then with the machete from the canyon (the tent cut open and emptied),
// then with the cylinder from the second shore (the crypt box in the tent played to its win), then
// with the bush and the second flint piece (the fire, the bees gone, the honeycomb). The hint
// button is asked before every step. A second test quits the game in the middle of the machete's
// cut: the cut plays again at the next opening and still uses the machete up on its third use.
#include "content/chapter2/CH2_MountainPath.h"

#include "core/NamedValueStore.h"
#include "content/shared/MacheteUse.h"
#include "hud/InventoryItemKeys.h"
#include "hud/InventoryPanel.h"
#include "scenes/CloseUpLoaderBase.h"
#include "tests/support/MountainPathSteps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Tide::CH2_MountainPath;

namespace {

using Path = CH2_MountainPath;

constexpr int kFirstBoxAction = 140;
constexpr int kFirstPathAction = 158;
constexpr int kLastPathAction = 172;

class MountainPathPlay : public testsupport::MountainPathSteps {
protected:
    // The player comes back with what the chapter's other places gave: the items are added to the
    // saved inventory (another piece of an item held raises its count) and the path entered again.
    void ComeBackWith(const std::vector<std::wstring>& items) {
        for (const std::wstring& item : items) {
            if (SavedHolds(item))
                Tide::SetProfileInt(Tide::ItemCountKey(item),
                                    Tide::GetProfileInt(Tide::ItemCountKey(item), 1) + 1);
            else
                AddToInventory(item);
        }
        ASSERT_NO_FATAL_FAILURE(Recharge());
        ASSERT_NE(Here<Path>(), nullptr);
    }
    // Enters the path past its rock fall and its stone blockage, with `items` and the machete used
    // `uses` times before; the tent's actions are still open.
    void ArriveForTheTent(const std::string& tag, const std::vector<std::wstring>& items, int uses) {
        ASSERT_NO_FATAL_FAILURE(
            ArriveAt(tag, Path::kSceneId, items, {Path::kHintMachete, Path::kHintLetter}, [uses] {
                Tide::SetProfileBool(L"CH2-MountainPath_isFirstVisit", true);
                Tide::SetProfileBool(L"CH2-MountainPath_MOV_ROCKFALL_END", true);
                if (uses > 0) Tide::SetProfileInt(Tide::kMacheteCountKey, uses);
            }));
        ASSERT_NE(Here<Path>(), nullptr);
    }
};

} // namespace

TEST_F(MountainPathPlay, FromTheRockFallToTheHoneycomb) {
    // From the shore with the cylinder of the second shore stand-in; one piece of the flint is still
    // to find here (the other lies on the peak). The path's actions and the crypt box's are open.
    ASSERT_NO_FATAL_FAILURE(
        ArriveAt("mountain-path-play", Path::kSceneId, {L"CH2-CYLINDER"}, {kFirstBoxAction, kLastPathAction},
                 [] { MarkHintsDone(testsupport::HintRange(142, kFirstPathAction - 1)); }));
    ASSERT_NO_FATAL_FAILURE(MountainPathArrival());
    ASSERT_NO_FATAL_FAILURE(MountainPathStones());
    ASSERT_NO_FATAL_FAILURE(MountainPathCamp());
    ExpectDone({158, 159, 160, 161, 162, 172}, true);
    ExpectDone({140, 141, 163, 164, 165, 166, 167, 168, 169, 170, 171}, false);
    ExpectNotes({Path::kNoteRockFall, Path::kNoteStones});

    // With the machete from the canyon: its first use returns it.
    ASSERT_NO_FATAL_FAILURE(ComeBackWith({L"CH2-MACHETE"}));
    ASSERT_NO_FATAL_FAILURE(MountainPathTentCut());
    ASSERT_NO_FATAL_FAILURE(MountainPathTentFinds());
    EXPECT_EQ(Tide::MacheteUseCount(), 1);
    EXPECT_TRUE(SavedHolds(L"CH2-MACHETE"));
    ExpectDone({166, 167, 168, 170, 171}, true);
    ExpectNotes({Path::kNoteLetter});

    // The cylinder brought from the second shore opens the crypt box; its win finishes the tent.
    ASSERT_NO_FATAL_FAILURE(MountainPathCryptBox());
    ExpectDone({140, 141, 169}, true);

    // With the bush from the slope and the second flint piece from the peak.
    ASSERT_NO_FATAL_FAILURE(ComeBackWith({L"CH2-BUSH", L"CH2-FLINT"}));
    ASSERT_NO_FATAL_FAILURE(MountainPathFire());
    ASSERT_NO_FATAL_FAILURE(MountainPathHoneycomb());
    ExpectDone({163, 164, 165}, true);
    for (const wchar_t* item : {L"CH2-BOREAN-RUNE-3", L"CH2-CSOOP-PART", L"CH2-SAW", L"CH2-SILVER-MAN",
                                L"CH2-RESISTOR", L"CH2-HONEYCOMB", L"CH2-MACHETE"})
        EXPECT_TRUE(SavedHolds(item)) << "an item is missing";
    for (const wchar_t* item : {L"CH2-BUSH", L"CH2-FLINT", L"CH2-CYLINDER"})
        EXPECT_FALSE(SavedHolds(item)) << "used up";
    ExpectNoDataGaps();
}

TEST_F(MountainPathPlay, TheMacheteIsUsedUpOnItsThirdUseAlsoWhenTheGameIsQuitDuringTheCut) {
    // The peak and the slope have had the machete already: this cut is its third use.
    m_savedPlayer = true;
    ASSERT_NO_FATAL_FAILURE(ArriveForTheTent("mountain-path-cut", {L"CH2-MACHETE", L"CH2-CYLINDER"}, 2));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_CU_CLOSED_TENT", Path::kTentCloseUp));
    ASSERT_NO_FATAL_FAILURE(HoldInView(L"CH2-MACHETE"));
    ASSERT_TRUE(m_player->Click("shelf:CU2_CATCHER_TENT_PATCH")) << m_player->LastError();
    ASSERT_TRUE(Saved(Path::kMacheteUsedKey));
    ASSERT_FALSE(Saved(Path::kMacheteEndKey)) << "the cut is still running";
    ASSERT_NO_FATAL_FAILURE(QuitAndKeep("mountain-path-cut"));

    // The next opening: the machete is back in the panel and the hand is empty when the cut plays
    // again and ends.
    ASSERT_NO_FATAL_FAILURE(ContinueKept("mountain-path-cut", "mountain-path-cut-again"));
    ASSERT_NE(Here<Path>(), nullptr);
    EXPECT_TRUE(SavedHolds(L"CH2-MACHETE"));
    EXPECT_EQ(Tide::MacheteUseCount(), 2) << "the quit cut was not counted";
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_CU_CLOSED_TENT", Path::kTentCloseUp));
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    EXPECT_TRUE(Saved(Path::kMacheteEndKey));
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_panel->IsIdle(); }, 300, "the panel settles"))
        << m_player->LastError();
    EXPECT_EQ(Tide::MacheteUseCount(), 3);
    EXPECT_FALSE(m_panel->HasItem(L"CH2-MACHETE")) << "the machete is used up";
    EXPECT_FALSE(SavedHolds(L"CH2-MACHETE"));
    EXPECT_TRUE(SavedHolds(L"CH2-CYLINDER")) << "nothing else is taken";
    EXPECT_FALSE(CloseUpAnswers("CU2_CATCHER_TENT_PATCH"));
}

TEST_F(MountainPathPlay, TheMacheteComesBackFromItsSecondUse) {
    ASSERT_NO_FATAL_FAILURE(ArriveForTheTent("mountain-path-second", {L"CH2-MACHETE"}, 1));
    ASSERT_NO_FATAL_FAILURE(MountainPathTentCut());
    EXPECT_EQ(Tide::MacheteUseCount(), 2);
    EXPECT_TRUE(SavedHolds(L"CH2-MACHETE"));
}
