/*
 * Runs a puzzle in which the player queues steps for a claw and starts it to pull stones out of a
 * wall, at most one stone per program. The static functions are the rules: they work on a presence
 * array, a table of stones and a grid of free cells, and touch no scene object. The other methods
 * pass button presses and posted events on to the board and its claw, which exist only once
 * InitScene has built the board. The stored game state decides what an entry shows, and a win
 * stores the solved state before the scene leaves.
 */
#include "content/bonus/CE_Cleft_PortableRadioMG.h"

#include "core/CommonHelpers.h"
#include "core/NamedValueStore.h"
#include "content/bonus/CE_Cleft_PortableRadioMGAction.h"
#include "content/bonus/CE_Cleft_PortableRadioMGBoard.h"
#include "content/bonus/CE_Cleft_PortableRadioMGButton.h"
#include "content/bonus/CE_Cleft_PortableRadioMGCell.h"
#include "content/bonus/CE_Cleft_PortableRadioMGElevator.h"
#include "content/bonus/CE_Cleft_PortableRadioMGStone.h"
#include "content/shared/LocationState.h"
#include "engine/KLog.h"
#include "framework/SoundEffectTable.h"
#include "framework/TextML.h"
#include "scenes/SceneAmbient.h"
#include "scenes/SceneNodeRecord.h"

#include <algorithm>

namespace Tide {

using Radio = CE_Cleft_PortableRadioMG;

namespace portable_radio {

// Delay used when an already solved game is entered again; a fresh win waits for
// Board::kLeaveAfterWin instead.
constexpr float kLeaveAtOnce = 0.2f;

// The scene-file pictures that the objects made in code stand for, and a few the game never shows.
constexpr const char* kDesignObjects[] = {
    "CE-Cleft-PortableRadioMG_left-button-light_f",
    "CE-Cleft-PortableRadioMG_bottom-button-light_f",
    "CE-Cleft-PortableRadioMG_right-button-light_f",
    "CE-Cleft-PortableRadioMG_start-button-light_f",
    "CE-Cleft-PortableRadioMG_tongs-button-light_f",
    "CE-Cleft-PortableRadioMG_backspace-button-light_f",
    "CE-Cleft-PortableRadioMG_position-icon-01_f",
    "CE-Cleft-PortableRadioMG_position-icon-02_f",
    "CE-Cleft-PortableRadioMG_position-icon-03_f",
    "CE-Cleft-PortableRadioMG_position-icon-04_f",
    "CE-Cleft-PortableRadioMG_position-icon-05_f",
    "CE-Cleft-PortableRadioMG_position-icon-06_f",
    "CE-Cleft-PortableRadioMG_position-icon-07_f",
    "CE-Cleft-PortableRadioMG_position-icon-08_f",
    "CE-Cleft-PortableRadioMG_red-tongs-right_f",
    "CE-Cleft-PortableRadioMG_orange-tongs-right_f",
    "CE-Cleft-PortableRadioMG_black-tongs-right_f",
    "CE-Cleft-PortableRadioMG_red-tongs-left_f",
    "CE-Cleft-PortableRadioMG_orange-tongs-left_f",
    "CE-Cleft-PortableRadioMG_black-tongs-left_f",
    "CE-Cleft-PortableRadioMG_red-tongs-center_f",
    "CE-Cleft-PortableRadioMG_orange-tongs-center_f",
    "CE-Cleft-PortableRadioMG_black-tongs-center_f",
    "CE-Cleft-PortableRadioMG_01-stone_f",
    "CE-Cleft-PortableRadioMG_02-stone-01_f",
    "CE-Cleft-PortableRadioMG_03-stone-02_f",
    "CE-Cleft-PortableRadioMG_04-stone-02_f",
    "CE-Cleft-PortableRadioMG_05-stone-03_f",
    "CE-Cleft-PortableRadioMG_06-stone-03-04_f",
    "CE-Cleft-PortableRadioMG_07-stone-06_f",
    "CE-Cleft-PortableRadioMG_08-stone-05_f",
    "CE-Cleft-PortableRadioMG_09-stone-08_f",
    "CE-Cleft-PortableRadioMG_10-stone-09_f",
    "CE-Cleft-PortableRadioMG_11-stone-06-08_f",
    "CE-Cleft-PortableRadioMG_tongs-icon_f",
    "CE-Cleft-PortableRadioMG_question-icon_f",
    "CE-Cleft-PortableRadioMG_right-icon_f",
    "CE-Cleft-PortableRadioMG_bottom-icon_f",
    "CE-Cleft-PortableRadioMG_left-icon_f",
    "CE-Cleft-PortableRadioMG_not-right-symbol_f",
    "CE-Cleft-PortableRadioMG_mesh_f",
};

} // namespace portable_radio

// ---- The wall's rules ----

FPoint Radio::CellToPos(int col, int row) {
    // Columns grow to the right and rows downwards from cell (0, 0), which lands at (296, 68);
    // each further column adds kCellWidth and each further row kCellHeight.
    return FPoint{float(col) * kCellWidth + 296.0f, float(row) * kCellHeight + 68.0f};
}

std::wstring Radio::StoneKey(int index) {
    return StringToWString(StrFormat("Stone_%d", index));
}

// Stone n must stay at index n - 1, because the rule functions index both this table and the
// presence array by id - 1. Cells are {column, row} pairs and no two stones share one. The last
// list names the stones that must be gone before this one can be lifted: stone 11 needs both 6 and
// 8 out. Each blocker has a lower id than the stone it holds, so taking the stones in id order is
// one way to clear the wall; a cycle here would make it unsolvable.
const std::array<Radio::StoneInfo, Radio::kStones>& Radio::StoneTable() {
    static const std::array<StoneInfo, kStones> table = {{
        {1,
         "IMAGE_CE-Cleft-PortableRadioMG_01-stone_f",
         892,
         156,
         270,
         142,
         {{6, 1}, {7, 1}, {8, 1}, {8, 2}},
         {}},
        {2,
         "IMAGE_CE-Cleft-PortableRadioMG_02-stone-01_f",
         714,
         224,
         278,
         148,
         {{4, 2}, {5, 2}, {6, 2}, {6, 3}},
         {1}},
        {3,
         "IMAGE_CE-Cleft-PortableRadioMG_03-stone-02_f",
         527,
         201,
         216,
         208,
         {{2, 1}, {3, 1}, {3, 2}, {3, 3}},
         {2}},
        {4,
         "IMAGE_CE-Cleft-PortableRadioMG_04-stone-02_f",
         914,
         265,
         214,
         216,
         {{7, 2}, {7, 3}, {8, 3}, {8, 4}},
         {2}},
        {5,
         "IMAGE_CE-Cleft-PortableRadioMG_05-stone-03_f",
         384,
         202,
         272,
         212,
         {{0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 3}},
         {3}},
        {6,
         "IMAGE_CE-Cleft-PortableRadioMG_06-stone-03-04_f",
         724,
         306,
         290,
         176,
         {{5, 3}, {4, 4}, {5, 4}, {6, 4}},
         {3, 4}},
        {7,
         "IMAGE_CE-Cleft-PortableRadioMG_07-stone-06_f",
         907,
         365,
         258,
         132,
         {{7, 4}, {6, 5}, {7, 5}, {8, 5}},
         {6}},
        {8,
         "IMAGE_CE-Cleft-PortableRadioMG_08-stone-05_f",
         469,
         330,
         258,
         200,
         {{1, 3}, {1, 4}, {2, 4}, {3, 4}, {3, 5}},
         {5}},
        {9, "IMAGE_CE-Cleft-PortableRadioMG_09-stone-08_f", 328, 306, 142, 148, {{0, 3}, {0, 4}}, {8}},
        {10,
         "IMAGE_CE-Cleft-PortableRadioMG_10-stone-09_f",
         386,
         395,
         232,
         78,
         {{0, 5}, {1, 5}, {2, 5}},
         {9}},
        {11, "IMAGE_CE-Cleft-PortableRadioMG_11-stone-06-08_f", 619, 392, 128, 72, {{4, 5}}, {6, 8}},
    }};
    return table;
}

// The full wall: slot 0 stands for stone 1, slot kStones - 1 for the last stone.
Radio::Presence Radio::AllPresent() {
    Presence present{};
    present.fill(true);
    return present;
}

// Starts with the whole grid free and marks off the cells of the stones still present. The result
// is indexed row first, the reverse of the {column, row} order in the table. On the full wall (4,
// 3) stays free, with stone 3 to its left and stone 6 to its right.
Radio::FreeGrid Radio::FreeCells(const Presence& present) {
    FreeGrid free{};
    for (auto& row : free)
        row.fill(true);
    for (const StoneInfo& info : StoneTable()) {
        if (!present[size_t(info.id - 1)]) continue;
        for (const auto& [col, row] : info.cells)
            free[size_t(row)][size_t(col)] = false;
    }
    return free;
}

// Returns the id of the present stone covering the cell, or 0 when there is none. Ids therefore
// have to start at 1, and a cell outside the grid also gives 0.
int Radio::StoneAt(const Presence& present, int col, int row) {
    for (const StoneInfo& info : StoneTable()) {
        if (!present[size_t(info.id - 1)]) continue;
        for (const auto& cell : info.cells)
            if (cell.first == col && cell.second == row) return info.id;
    }
    return 0;
}

// Only direct blockers are looked at; longer chains follow from them. Stone 4 lists just stone 2,
// yet it also waits for stone 1, since 2 cannot be lifted before 1. An id outside 1 to kStones
// counts as not liftable, which keeps the index below in range.
bool Radio::IsUnblocked(const Presence& present, int id) {
    if (id < 1 || id > kStones) return false;
    for (int blocker : StoneTable()[size_t(id - 1)].blockers)
        if (present[size_t(blocker - 1)]) return false;
    return true;
}

// A move needs its target cell to be inside the grid and free; the claw's own cell is not checked.
// On the full wall at (4, 1), left fails on stone 3 at (3, 1), down fails on stone 2 at (4, 2),
// and right to (5, 1) is allowed.
bool Radio::CanStep(int type, int col, int row, const FreeGrid& free) {
    auto isFree = [&free](int c, int r) {
        // The bounds are tested before the lookup, so the short circuit keeps the array index
        // valid.
        return c >= 0 && c < kColumns && r >= 0 && r < kRows && free[size_t(r)][size_t(c)];
    };
    switch (type) {
    case kLeft:
        return col > 0 && isFree(col - 1, row);
    case kRight:
        return col < kColumns - 1 && isFree(col + 1, row);
    case kDown:
        return row < kRows - 1 && isFree(col, row + 1);
    case kGrab:
        // A grab needs a row below the claw, not a stone in it: grabbing at an empty cell is a
        // legal step that brings nothing up.
        return row < kRows - 1;
    default:
        return false;
    }
}

// Gives the text id explaining why no further step may be added, or nullptr when one may. A
// program that is both full and already holds a grab reports the full text, as that test comes
// first.
const wchar_t* Radio::RefusalOf(const std::vector<int>& program) {
    if (int(program.size()) >= kMaxSteps) return kFullText;
    if (std::find(program.begin(), program.end(), int(kGrab)) != program.end()) return kGrabUsedText;
    return nullptr;
}

// Plays a program on the given wall and changes present when a stone comes out, so pass a copy to
// try one without effect. The first illegal step sets aborted and is not counted in stepsDone; the
// steps before it stand, and col and row report where the claw stopped.
Radio::Outcome Radio::RunRules(const std::vector<int>& program, Presence& present) {
    Outcome outcome;
    int col = kStartColumn, row = kStartRow;
    for (int type : program) {
        if (!CanStep(type, col, row, FreeCells(present))) {
            outcome.aborted = true;
            break;
        }
        ++outcome.stepsDone;
        if (type == kLeft) --col;
        if (type == kRight) ++col;
        if (type == kDown) ++row;
        if (type == kGrab) {
            // The claw grabs the cell below itself. On the full wall, a grab from (7, 0) reaches
            // (7, 1) and lifts stone 1, while one from (4, 1) reaches stone 2 and is blocked
            // because stone 1 is still there. With no stone below, grabbed is 0 and lifted and
            // blocked are both left unset by this step.
            outcome.grabbed = StoneAt(present, col, row + 1);
            if (outcome.grabbed != 0) {
                outcome.lifted = IsUnblocked(present, outcome.grabbed);
                outcome.blocked = !outcome.lifted;
                if (outcome.lifted) present[size_t(outcome.grabbed - 1)] = false;
            }
            // A grab ends the program, so later steps are neither run nor counted.
            break;
        }
    }
    outcome.col = col;
    outcome.row = row;
    return outcome;
}

// ---- Construction ----

Radio::CE_Cleft_PortableRadioMG(TideAppBase* app) : MiniGameSceneBase(app, kBackSceneId, false) {
    ForgetOnDelete(m_grabbed);
    DropOnDelete(m_buttons);
}

// Defined here, where the Board header is included, because a unique_ptr member needs the complete
// type when it is destroyed.
Radio::~CE_Cleft_PortableRadioMG() = default;

QuenScene* Radio::Create(TideAppBase* app) {
    return new CE_Cleft_PortableRadioMG(app);
}

BaseGameObj* Radio::CreateObject(const std::string& objectName, const SceneNodeRecord& node) {
    for (const auto& [name, light] : kButtons) {
        // The button name may sit anywhere in the object name, and the first entry of kButtons
        // that matches wins. If one name ever contained another, their order in the table would
        // matter.
        if (objectName.find(name) == std::string::npos) continue;
        auto* button = new Button(objectName, this, node, light);
        m_buttons.push_back(button);
        return button;
    }
    return MiniGameSceneBase::CreateObject(objectName, node);
}

// The board drops its references first, while the object still exists; after the base call the
// pointer may no longer be valid.
void Radio::DeleteObject(BaseGameObj* obj) {
    if (obj != nullptr && m_board != nullptr) m_board->Forget(obj);
    MiniGameSceneBase::DeleteObject(obj);
}

// Null until InitScene has built the board, so callers have to check the result.
Radio::Elevator* Radio::GetClaw() const {
    return m_board != nullptr ? m_board->GetClaw() : nullptr;
}

// Unlike the substring match in CreateObject, this compares the whole node name; it returns null
// when no button has it.
Radio::Button* Radio::FindButton(const std::string& nodeName) const {
    for (Button* button : m_buttons)
        if (button->GetNodeName() == nodeName) return button;
    return nullptr;
}

// ---- Set-up ----

void Radio::HideDesignObjects() {
    for (const char* name : portable_radio::kDesignObjects)
        HideObject(name, 0.0f, 0.0f);
}

void Radio::InitScene() {
    MiniGameSceneBase::InitScene();
    PlayAmbientLoop(kAmbient, true);
    if (TextML* caption = GetPanelCaption()) caption->SetTextId(kRulesText);
    HideDesignObjects();
    m_board = std::make_unique<Board>(this);

    // Only the playing and solved states load the stones. A first visit, stored as locked, is
    // turned into playing and keeps the wall as the board built it.
    switch (GetGameState()) {
    case kPlaying:
        m_board->LoadStones();
        break;
    case kSolved:
        // Level 1 makes Skip and Reset return early during the short wait before the scene leaves.
        SetGuiLevel(1);
        m_board->LoadStones();
        PostSceneEvent(kEventLeave, portable_radio::kLeaveAtOnce);
        break;
    case kLocked:
        // Nothing is missing here: the first visit plays at once.
        SetGameState(kPlaying);
        SetGuiLevel(1);
        SetGuiLevel(0);
        break;
    default:
        logMessage("CE_Cleft_PortableRadioMG::InitScene : WARNING : GAME_STATE %d is none this game stores; "
                   "the wall is shown as built.",
                   GetGameState());
        break;
    }
}

// ---- The buttons ----

void Radio::OnToolButtonAction(int /*id*/, MgToolButtonExt* button) {
    PlaySound(kClickSound);
    auto* pressed = dynamic_cast<Button*>(button);
    if (pressed == nullptr || m_board == nullptr) return;
    const std::string& name = pressed->GetNodeName();
    if (name == kLeftButton)
        m_board->AddAction(kLeft);
    else if (name == kRightButton)
        m_board->AddAction(kRight);
    else if (name == kDownButton)
        m_board->AddAction(kDown);
    else if (name == kGrabButton)
        m_board->AddAction(kGrab);
    else if (name == kBackspaceButton)
        m_board->RemoveLastAction();
    else if (name == kStartButton)
        m_board->Run();
}

// ---- Events, win, skip and reset ----

void Radio::OnEvent(int id) {
    Elevator* claw = GetClaw();
    switch (id) {
    case kEventLeave:
        ClickBackCatcher();
        break;
    case kEventLift:
        if (claw != nullptr) claw->LiftStone();
        break;
    case kEventJiggle:
        if (claw != nullptr) claw->Jiggle();
        break;
    case kEventReturnToStart:
        if (claw != nullptr) claw->ReturnToStart();
        break;
    case kEventProgramEnd:
        if (claw != nullptr) claw->ReturnUp();
        if (m_board != nullptr) {
            // Saved before the win check, so the stored stones already match this program's result
            // whatever the check sets off.
            m_board->SaveStones();
            m_board->CheckWin();
        }
        break;
    case kEventClawHome:
        if (claw != nullptr) claw->GoHome();
        break;
    case kEventNextStep:
        if (m_board != nullptr) m_board->ExecuteNextAction();
        break;
    case kEventDropStep:
        if (m_board != nullptr) m_board->DropFirstAction();
        break;
    case kEventClearSteps:
        if (m_board != nullptr) m_board->ClearActions();
        break;
    case kEventLiftSound:
        PlaySound(kLiftSound);
        break;
    default:
        MiniGameSceneBase::OnEvent(id);
        break;
    }
}

void Radio::Win() {
    // Has to come before the leave event is posted, or it would clear that event too; it also
    // drops any claw or step events still waiting.
    ClearEvents();
    MarkHintDone(kHintWon);
    SetGuiLevel(1);
    SetGameState(kSolved);
    PostSceneEvent(kEventLeave, Board::kLeaveAfterWin);
}

void Radio::Skip() {
    // Level 1 is set by a win, so a solved game can no longer be skipped, and the base class does
    // not hear of the request either.
    if (GetGuiLevel() != 0 || m_board == nullptr) return;
    MiniGameSceneBase::Skip();
    m_board->SolveAll();
}

void Radio::Reset() {
    if (GetGuiLevel() != 0 || m_board == nullptr) return;
    m_board->Reset();
}

} // namespace Tide
