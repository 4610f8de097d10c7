/*
 * Holds the program as a queue of step icons and plays it through timed scene events. Run posts
 * the events in advance; ExecuteNextAction works on the front step and posts its removal, so the
 * front of m_actions is the step that is due. What is on the wall is decided by the stones'
 * presence flags: the cells' free flags are derived from them, and UpdateCells has to follow a
 * change of presence because the claw tests its steps against the cells.
 */
#include "content/bonus/CE_Cleft_PortableRadioMGBoard.h"

#include "core/CommonHelpers.h"
#include "core/MTRand.h"
#include "core/NamedValueStore.h"
#include "content/bonus/CE_Cleft_PortableRadioMGAction.h"
#include "content/bonus/CE_Cleft_PortableRadioMGCell.h"
#include "content/bonus/CE_Cleft_PortableRadioMGElevator.h"
#include "content/bonus/CE_Cleft_PortableRadioMGStone.h"
#include "engine/KLog.h"
#include "framework/EaseType.h"
#include "hud/HoMsg.h"

#include <algorithm>
#include <utility>

namespace Tide {

using RadioBoard = CE_Cleft_PortableRadioMG::Board;

RadioBoard::Board(CE_Cleft_PortableRadioMG* scene) : BaseGameObj(scene), m_owner(scene) {
    mTypeTag = L"CE_Cleft_PortableRadioMG::Board";
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kColumns; ++col)
            m_cells.push_back(std::make_unique<Cell>(scene, col, row));
    m_claw = new Elevator(scene);
    for (const StoneInfo& info : StoneTable())
        m_stones.push_back(new Stone(scene, info));
    // Needs both lists filled: cells start out free, and this marks the ones the stones cover.
    UpdateCells();
}

RadioBoard::~Board() = default;

// Drops the board's plain pointers to an object that is going away. The claw may be null from then
// on, which is why ExecuteNextAction and SolveAll test it.
void RadioBoard::Forget(BaseGameObj* obj) {
    if (obj == nullptr) return;
    if (obj == static_cast<BaseGameObj*>(m_claw)) m_claw = nullptr;
    std::erase_if(m_stones, [obj](Stone* s) { return obj == static_cast<BaseGameObj*>(s); });
    std::erase_if(m_actions, [obj](Action* a) { return obj == static_cast<BaseGameObj*>(a); });
}

// ---- The program ----

void RadioBoard::LineUpActions(float seconds) {
    const int count = int(m_actions.size());
    for (int i = 0; i < count; ++i) {
        Action* action = m_actions[size_t(i)];
        // With three steps the oldest goes to 170 + 107 * 3 = 491 and the newest to 170 + 107 =
        // 277, so a new icon, built at 170, slides in from the left while the older ones shift
        // right.
        const float x = Action::kBuildX + kStepSpacing * float(count - i);
        action->MoveToEased(Linear, seconds, x, Action::kBuildY);
    }
}

bool RadioBoard::HasGrab() const {
    return std::any_of(m_actions.begin(), m_actions.end(),
                       [](const Action* a) { return a->GetType() == kGrab; });
}

void RadioBoard::AddAction(int type) {
    std::vector<int> program;
    for (const Action* action : m_actions)
        program.push_back(action->GetType());
    // A refusal returns before the lock and the new icon, so the program and the input stay as
    // they were.
    if (const wchar_t* refusal = RefusalOf(program)) {
        HoMsg::ShowText(refusal, 0.0f);
        return;
    }
    m_owner->SetGuiLevel(1);
    // Input comes back when the icons' glide ends, as both take kEditLock.
    m_owner->SetGuiLevelDelayed(0, kEditLock);
    m_actions.push_back(new Action(m_owner, type));
    LineUpActions(kEditLock);
}

void RadioBoard::RemoveLastAction() {
    m_owner->SetGuiLevel(1);
    m_owner->SetGuiLevelDelayed(0, kEditLock);
    if (m_actions.empty()) return;
    Action* newest = m_actions.back();
    m_actions.pop_back();
    newest->Remove();
    LineUpActions(kEditLock);
}

// Lays out the whole run in advance. For left, down, grab the steps start at 0, 0.5 and 1.0 s and
// the program ends at 3.5 s, when input returns as well. Without a grab the lock lasts
// kEmptyRunLock longer: left, down ends at 1.0 s and unlocks at 2.0 s.
void RadioBoard::Run() {
    m_owner->SetGuiLevel(1);
    float t = 0.0f;
    for (const Action* action : m_actions) {
        m_owner->PostSceneEvent(kEventNextStep, t);
        t += action->GetDuration();
    }
    m_owner->PostSceneEvent(kEventProgramEnd, t);
    if (!HasGrab()) t += kEmptyRunLock;
    m_owner->SetGuiLevelDelayed(0, t);
}

void RadioBoard::ExecuteNextAction() {
    if (m_actions.empty() || m_claw == nullptr) return;
    const int type = m_actions.front()->GetType();
    // A step is tested when its turn comes, from the cell the steps before it have led to.
    if (m_claw->CanExecute(type)) {
        switch (type) {
        case kLeft:
            m_claw->MoveLeft();
            break;
        case kRight:
            m_claw->MoveRight();
            break;
        case kDown:
            m_claw->MoveDown();
            break;
        default:
            m_claw->Grab();
            break;
        }
        // The delay of 0.3 s is shorter than the shortest step, 0.5 s, so this step has left the
        // front before the next one is due.
        m_owner->PostSceneEvent(kEventDropStep, kDropDelay);
        return;
    }
    // The program stops at the step the claw cannot take.
    m_owner->CancelEvent(kEventProgramEnd);
    // Steps still waiting must not run: ReturnUp sets the claw's cell back to the start at once,
    // and they would be carried out from there.
    m_owner->CancelEvent(kEventNextStep);
    m_claw->ReturnUp();
    m_owner->PostSceneEvent(kEventClearSteps, kClearDelay);
    // Steps already done have been dropped from the list, so the crosses fall on the failed step
    // and those after it. They show until the clearing event posted above.
    ShowActionErrors();
    m_owner->SetGuiLevelDelayed(0, kAbortLock);
}

void RadioBoard::DropFirstAction() {
    if (m_actions.empty()) return;
    Action* oldest = m_actions.front();
    m_actions.erase(m_actions.begin());
    oldest->Remove();
}

void RadioBoard::ClearActions() {
    // The steps are moved to a local list first, so the loop does not depend on m_actions, which
    // Forget edits when an object is deleted.
    const std::vector<Action*> steps = std::move(m_actions);
    m_actions.clear();
    for (Action* action : steps) {
        action->Remove();
        m_owner->CancelEvent(kEventNextStep);
    }
}

void RadioBoard::ShowActionErrors() {
    for (Action* action : m_actions)
        action->ShowCross();
}

// ---- The wall ----

CE_Cleft_PortableRadioMG::Cell* RadioBoard::GetCell(int col, int row) const {
    if (col < 0 || col >= kColumns || row < 0 || row >= kRows) return nullptr;
    // Same row by row order as the constructor fills: column 4 of row 2 is index 2 * 9 + 4 = 22.
    return m_cells[size_t(row * kColumns + col)].get();
}

CE_Cleft_PortableRadioMG::Presence RadioBoard::GetPresence() const {
    // Starts with every entry false, so a stone that Forget has removed counts as gone.
    Presence present{};
    for (const Stone* stone : m_stones)
        if (stone->GetId() >= 1 && stone->GetId() <= kStones)
            present[size_t(stone->GetId() - 1)] = stone->IsPresent();
    return present;
}

CE_Cleft_PortableRadioMG::FreeGrid RadioBoard::GetFreeGrid() const {
    FreeGrid free{};
    for (const auto& cell : m_cells)
        free[size_t(cell->GetRow())][size_t(cell->GetCol())] = cell->IsFree();
    return free;
}

void RadioBoard::UpdateCells() {
    const FreeGrid free = FreeCells(GetPresence());
    for (const auto& cell : m_cells)
        cell->SetFree(free[size_t(cell->GetRow())][size_t(cell->GetCol())]);
}

CE_Cleft_PortableRadioMG::Stone* RadioBoard::GetStoneAt(int col, int row) const {
    // StoneAt gives 0 for an empty cell; stone ids start at 1, so the search then finds nothing
    // and the result is null.
    const int id = StoneAt(GetPresence(), col, row);
    for (Stone* stone : m_stones)
        if (stone->GetId() == id) return stone;
    return nullptr;
}

bool RadioBoard::IsStoneFree(const Stone* stone) const {
    return stone != nullptr && IsUnblocked(GetPresence(), stone->GetId());
}

void RadioBoard::CheckWin() {
    if (std::none_of(m_stones.begin(), m_stones.end(), [](const Stone* s) { return s->IsPresent(); }))
        m_owner->Win();
}

// Writes the present stones too, so that a save after Reset overwrites the values of stones lifted
// earlier.
void RadioBoard::SaveStones() {
    for (const Stone* stone : m_stones)
        SetSceneBool(StoneKey(stone->GetId() - 1), stone->IsPresent());
}

// Only clears presence flags and never sets one, so it expects freshly built stones, which are all
// present. Lifted stones are parked kLiftHeight above their home, where LiftStone would have left
// them, and Reset can glide them back from there.
void RadioBoard::LoadStones() {
    for (Stone* stone : m_stones) {
        // A missing value reads as true: a stone never saved is still on the wall.
        if (GetSceneBool(StoneKey(stone->GetId() - 1), true)) continue;
        stone->MoveToEased(Linear, 0.0f, stone->GetHomeX(), stone->GetHomeY() - Elevator::kLiftHeight);
        stone->SetPosition(stone->GetHomeX(), stone->GetHomeY() - Elevator::kLiftHeight);
        stone->SetPresent(false);
    }
    UpdateCells();
    // The rules never take a stone while one that lies over it is there; such a wall is played as it
    // was saved (every stone left can still be lifted), but it says the saved values were damaged.
    const Presence present = GetPresence();
    for (const Stone* stone : m_stones) {
        if (stone->IsPresent()) continue;
        for (int blocker : stone->GetBlockers())
            if (blocker >= 1 && blocker <= kStones && present[size_t(blocker - 1)])
                logMessage("CE_Cleft_PortableRadioMG::RadioBoard::LoadStones : WARNING : stone %d is saved "
                           "as lifted "
                           "while stone %d over it is still there; the wall is played as saved.",
                           stone->GetId(), blocker);
    }
}

// The flags, cells and saved values change at once while the pictures take kResetSeconds to come
// down; the input lock covers that glide.
void RadioBoard::Reset() {
    m_owner->SetGuiLevel(1);
    m_owner->SetGuiLevelDelayed(0, kResetSeconds);
    for (Stone* stone : m_stones) {
        if (stone->IsPresent()) continue;
        stone->MoveToEased(Linear, kResetSeconds, stone->GetHomeX(), stone->GetHomeY());
        stone->SetPresent(true);
    }
    UpdateCells();
    SaveStones();
    const std::vector<Action*> steps = std::move(m_actions);
    m_actions.clear();
    for (Action* action : steps)
        action->Remove();
}

// Sends the remaining stones up at random speeds of 1 to 4 seconds and the claw with the last time
// drawn. It calls Win directly and leaves the presence flags alone, so CheckWin plays no part
// here.
void RadioBoard::SolveAll() {
    m_owner->SetGuiLevel(1);
    float seconds = 1.0f;
    for (Stone* stone : m_stones) {
        seconds = float(MTRand::Next() % 4 + 1);
        if (stone->IsPresent())
            stone->MoveToEased(Linear, seconds, stone->GetX(), stone->GetY() - Elevator::kLiftHeight);
    }
    if (m_claw != nullptr)
        m_claw->MoveToEased(Linear, seconds, m_claw->GetX(), m_claw->GetY() - Elevator::kLiftHeight);
    m_owner->Win();
}

} // namespace Tide
