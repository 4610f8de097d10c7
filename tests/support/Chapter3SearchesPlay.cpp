/*
 * Plays three of the chapter's object searches from their saved progress to the end, using
 * scripted mouse input and gtest assertions. Each player function takes the search from the game's
 * current scene and skips the steps already recorded as done. It then performs the rest in order
 * and leaves the search. The sea hall and the wharf share one pattern: two tools carried to their
 * places, then the remaining objects. The ancestors' table is instead a chain driven by a table of
 * objects and places, with the book and the wheel puzzle handled just before the rows that depend
 * on them.
 */
#include "tests/support/Chapter3SearchesPlay.h"

#include "core/NamedValueStore.h"
#include "content/hidden_object/CH3_AncestorsHall_TableHO.h"
#include "content/hidden_object/CH3_Sea_Hall_HO.h"
#include "content/hidden_object/CH3_WharfHO.h"
#include "content/hidden_object/CloseUpMiniGame.h"
#include "scenes/DreamInteractiveObjExt.h"
#include "scenes/DynamicHidenPanel.h"
#include "scenes/DynamicObject.h"
#include "scenes/MotionCatcherTeleport.h"
#include "tests/support/ClassicSearchPlay.h"
#include "tests/support/DynamicSearchPlay.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

namespace {

using Tide::CH3_AncestorsHall_TableHO;
using Tide::CH3_Sea_Hall_HO;
using Tide::CH3_WharfHO;
using Tide::CloseUpMiniGame;
using Tide::DynamicObject;

// Upper limit, in ticks, on the wait for one object of the table's chain to become used.
constexpr int kChapter3StepTicks = 500;

// The key is the scene's id, an underscore and the step's key, so two searches with an equally
// named step read separate flags. A flag that was never written reads as false, meaning the step
// is still to do.
template <class Search> bool Chapter3SearchSaved(const wchar_t* key) {
    const std::string id = Search::kSceneId;
    return Tide::GetProfileBool(std::wstring(id.begin(), id.end()) + L"_" + key, false);
}

// Each object of the table's chain and where it is used; the sheet is found last and used nowhere.
struct TableUse {
    const char* step;
    const char* catcher;
};

// The order matters: the play walks the rows from top to bottom and finishes one before starting
// the next. The button's and the scissors' rows also mark where the book and the wheels are dealt
// with.
const TableUse kTableUses[] = {
    {CH3_AncestorsHall_TableHO::kHandle, CH3_AncestorsHall_TableHO::kCoverCatcher},
    {CH3_AncestorsHall_TableHO::kOiler, CH3_AncestorsHall_TableHO::kRustCatcher},
    {CH3_AncestorsHall_TableHO::kButton, CH3_AncestorsHall_TableHO::kTypewriterCatcher},
    {CH3_AncestorsHall_TableHO::kScissors, CH3_AncestorsHall_TableHO::kCuckooCatcher},
    {CH3_AncestorsHall_TableHO::kCuckoo, CH3_AncestorsHall_TableHO::kClockCatcher},
    {CH3_AncestorsHall_TableHO::kEgg, CH3_AncestorsHall_TableHO::kCasketCatcher},
    {CH3_AncestorsHall_TableHO::kConstellation, CH3_AncestorsHall_TableHO::kMapCatcher},
    {CH3_AncestorsHall_TableHO::kBull, CH3_AncestorsHall_TableHO::kWallCatcher},
    {CH3_AncestorsHall_TableHO::kScrewdriver, CH3_AncestorsHall_TableHO::kSheetCatcher},
};

// The close-up's pieces by the names their sprites carry ("CodeCloseUp_up_2", "CodeCloseUp_close",
// "CodeCloseUp_backdrop"), and the table scene's own objects otherwise.
Tide::BaseGameObj* TablePiece(CH3_AncestorsHall_TableHO& scene, const std::string& name) {
    // Answered before the close-up is looked at, so this name works whether or not the close-up is
    // open.
    if (name == "back") return scene.GetBackCatcher();
    CloseUpMiniGame* closeUp = scene.GetCodeCloseUp();
    if (closeUp != nullptr) {
        if (name == "CodeCloseUp_backdrop") return closeUp;
        if (name == "CodeCloseUp_close") {
            CloseUpMiniGame::Buttons* button = closeUp->FindButton(0, CloseUpMiniGame::kClose);
            return button != nullptr ? button->GetSprite() : nullptr;
        }
        // Builds each arrow's name and compares it with the one asked for: "CodeCloseUp_down_3"
        // matches at column 3 with kArrowDown. A name that matches none falls through to the
        // scene's own objects.
        for (int column = 1; column <= CloseUpMiniGame::kWheels; ++column)
            for (int kind : {CloseUpMiniGame::kArrowUp, CloseUpMiniGame::kArrowDown}) {
                const std::string piece = std::string("CodeCloseUp_") +
                                          (kind == CloseUpMiniGame::kArrowUp ? "up_" : "down_") +
                                          std::to_string(column);
                if (name != piece) continue;
                CloseUpMiniGame::Buttons* button = closeUp->FindButton(column, kind);
                return button != nullptr ? button->GetSprite() : nullptr;
            }
    }
    return scene.FindObject(name);
}

} // namespace

// ---- The sea hall ----

void PlaySeaHallHoToItsEnd(ScriptedVelkorGame& game) {
    auto* search = dynamic_cast<CH3_Sea_Hall_HO*>(game.CurrentScene());
    ASSERT_NE(search, nullptr) << "the sea hall's search is on screen";
    // Only the two tools are resolved here; every other name gets null.
    ClassicSearchPlay play(game, *search, [search](const std::string& name) -> Tide::BaseGameObj* {
        if (name == CH3_Sea_Hall_HO::kBrushTool) return search->GetBrushTool();
        if (name == CH3_Sea_Hall_HO::kScissorsTool) return search->GetScissorsTool();
        return nullptr;
    });
    ASSERT_NO_FATAL_FAILURE(play.WaitForEntry());
    // The flag that decides whether to carry the brush is also the condition handed to Carry, so
    // the step counts as done by what the game has saved, not by where the mouse went.
    if (!Chapter3SearchSaved<CH3_Sea_Hall_HO>(CH3_Sea_Hall_HO::kBrushUsedKey)) {
        ASSERT_NO_FATAL_FAILURE(play.Carry(CH3_Sea_Hall_HO::kBrushTool, CH3_Sea_Hall_HO::kGlassCatcher, [] {
            return Chapter3SearchSaved<CH3_Sea_Hall_HO>(CH3_Sea_Hall_HO::kBrushUsedKey);
        }));
    }
    if (!Chapter3SearchSaved<CH3_Sea_Hall_HO>(CH3_Sea_Hall_HO::kScissorsUsedKey)) {
        ASSERT_NO_FATAL_FAILURE(
            play.Carry(CH3_Sea_Hall_HO::kScissorsTool, CH3_Sea_Hall_HO::kPaperCatcher, [] {
                return Chapter3SearchSaved<CH3_Sea_Hall_HO>(CH3_Sea_Hall_HO::kScissorsUsedKey);
            }));
    }
    // Comes last, after both tool steps are saved as done.
    ASSERT_NO_FATAL_FAILURE(play.FindEverythingAndLeave());
}

// ---- The wharf ----

void PlayWharfHoToItsEnd(ScriptedVelkorGame& game) {
    auto* search = dynamic_cast<CH3_WharfHO*>(game.CurrentScene());
    ASSERT_NE(search, nullptr) << "the wharf's search is on screen";
    // The wharf has its own tools, a brush and a cake, so it needs its own lookup.
    ClassicSearchPlay play(game, *search, [search](const std::string& name) -> Tide::BaseGameObj* {
        if (name == CH3_WharfHO::kBrushTool) return search->GetBrushTool();
        if (name == CH3_WharfHO::kCakeTool) return search->GetCakeTool();
        return nullptr;
    });
    ASSERT_NO_FATAL_FAILURE(play.WaitForEntry());
    // A wharf resumed after the brush step goes straight on to the cake; with both flags set, only
    // the finding is left.
    if (!Chapter3SearchSaved<CH3_WharfHO>(CH3_WharfHO::kBrushUsedKey)) {
        ASSERT_NO_FATAL_FAILURE(play.Carry(CH3_WharfHO::kBrushTool, CH3_WharfHO::kMaskCatcher, [] {
            return Chapter3SearchSaved<CH3_WharfHO>(CH3_WharfHO::kBrushUsedKey);
        }));
    }
    if (!Chapter3SearchSaved<CH3_WharfHO>(CH3_WharfHO::kCakeUsedKey)) {
        ASSERT_NO_FATAL_FAILURE(play.Carry(CH3_WharfHO::kCakeTool, CH3_WharfHO::kCrowCatcher, [] {
            return Chapter3SearchSaved<CH3_WharfHO>(CH3_WharfHO::kCakeUsedKey);
        }));
    }
    ASSERT_NO_FATAL_FAILURE(play.FindEverythingAndLeave());
}

// ---- The ancestors' table ----

void SolveAncestorsTableWheels(ScriptedVelkorGame& game) {
    auto* scene = dynamic_cast<CH3_AncestorsHall_TableHO*>(game.CurrentScene());
    ASSERT_NE(scene, nullptr) << "the table's search is on screen";
    // The lookup asks the scene for its close-up at every call, so the arrows' names resolve once
    // the click below has opened it.
    ScriptedPlayer player(game.app(), *scene,
                          [scene](const std::string& name) { return TablePiece(*scene, name); });
    ASSERT_TRUE(player.Click(CH3_AncestorsHall_TableHO::kCodeCatcher)) << player.LastError();
    ASSERT_NE(scene->GetCodeCloseUp(), nullptr) << "the box's close-up opens";
    ASSERT_TRUE(player.WaitTicks(25)) << player.LastError();
    for (int wheel = 1; wheel <= CloseUpMiniGame::kWheels; ++wheel) {
        // Wheels are numbered from 1, while the solution array starts at 0.
        const int target = CloseUpMiniGame::kSolution[wheel - 1];
        // Upward presses needed on a wheel of nine values. Adding 9 keeps the remainder from going
        // negative: from 8 to a target of 6 it is (6 - 8 + 9) % 9 = 7.
        const int ups = (target - scene->GetSlotValue(wheel) + 9) % 9;
        // Takes the shorter way round: 7 ups against 9 - 7 = 2 downs gives two presses down. Nine
        // is odd, so the two ways never tie, and a wheel already on its target gets 0 presses.
        const bool up = ups <= 9 - ups;
        const int presses = up ? ups : 9 - ups;
        const std::string arrow =
            std::string("CodeCloseUp_") + (up ? "up_" : "down_") + std::to_string(wheel);
        for (int i = 0; i < presses; ++i) {
            ASSERT_TRUE(player.Click(arrow)) << player.LastError();
            ASSERT_TRUE(player.WaitTicks(2));
        }
        // A wrong wheel is reported without stopping, so the others are still turned.
        EXPECT_EQ(scene->GetSlotValue(wheel), target) << "wheel " << wheel;
    }
    // Both conditions are needed: the close-up must be gone and the GUI level back at 0 before the
    // caller clicks in the scene again.
    ASSERT_TRUE(
        player.WaitUntil([scene] { return scene->GetCodeCloseUp() == nullptr && scene->GetGuiLevel() == 0; },
                         400, "the close-up closes after the win"))
        << player.LastError();
}

// Can start in the middle of the chain, because each row checks the object's present state before
// acting.
void PlayAncestorsTableHoToItsEnd(ScriptedVelkorGame& game) {
    auto* scene = dynamic_cast<CH3_AncestorsHall_TableHO*>(game.CurrentScene());
    ASSERT_NE(scene, nullptr) << "the table's search is on screen";
    DynamicSearchPlay play(game, *scene);
    ASSERT_NO_FATAL_FAILURE(play.WaitForEntry());
    for (const TableUse& use : kTableUses) {
        SCOPED_TRACE(use.step);
        // Converting to std::string compares the text rather than the pointers.
        if (use.step == std::string(CH3_AncestorsHall_TableHO::kButton) &&
            !CH3_AncestorsHall_TableHO::Flag(CH3_AncestorsHall_TableHO::kBookOpenedKey)) {
            // The cleaned book opens with a click and gives the button.
            ASSERT_TRUE(play.Player().Click(CH3_AncestorsHall_TableHO::kBookCatcher))
                << play.Player().LastError();
            ASSERT_NO_FATAL_FAILURE(play.WaitFor(
                [&] { return play.State(use.step) == DynamicObject::kFindable; }, 100, "the button shows"));
        }
        // The wheels must be solved before the scissors are sought. The button's row has ended by
        // now, with the button used on the typewriter.
        if (use.step == std::string(CH3_AncestorsHall_TableHO::kScissors) &&
            !CH3_AncestorsHall_TableHO::Flag(CH3_AncestorsHall_TableHO::kCodeSolvedKey)) {
            ASSERT_NO_FATAL_FAILURE(SolveAncestorsTableWheels(game));
        }
        // Rows finished in an earlier session are passed over here.
        if (play.State(use.step) == DynamicObject::kUsed) continue;
        // A findable object is still to be picked up; in any other state it is taken as already
        // found, and only its landing is awaited.
        if (play.State(use.step) == DynamicObject::kFindable)
            ASSERT_NO_FATAL_FAILURE(play.Find(use.step));
        else
            ASSERT_NO_FATAL_FAILURE(play.WaitLanded(use.step));
        ASSERT_NO_FATAL_FAILURE(play.Use(use.step, use.catcher));
        // The next row starts only once this object counts as used.
        ASSERT_NO_FATAL_FAILURE(play.WaitUsed(use.step, kChapter3StepTicks));
    }
    // The sheet has no row of its own; it must have become findable by the time the last row, the
    // screwdriver's, is done.
    ASSERT_EQ(play.State(CH3_AncestorsHall_TableHO::kSheet), DynamicObject::kFindable);
    ASSERT_TRUE(play.Player().Click(std::string(CH3_AncestorsHall_TableHO::kSheet) + "_hi"))
        << play.Player().LastError();
    // Checked right after the click with no wait between, so the state has to change by the time
    // Click returns.
    EXPECT_EQ(play.State(CH3_AncestorsHall_TableHO::kSheet), DynamicObject::kFound);
    ASSERT_NO_FATAL_FAILURE(play.LeaveThroughCompletion(CH3_AncestorsHall_TableHO::kBackSceneId));
}

} // namespace testsupport
