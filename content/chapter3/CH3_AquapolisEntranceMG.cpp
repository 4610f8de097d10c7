/*
 * Runs a puzzle in which two colours of fish swap sides across five channels joined by gates. The
 * rules are functions on a Board, which holds the fish places and a table of occupied cells, and
 * they touch no sprites; the scene methods change m_board through them and then bring sprites,
 * covers and saved values into line. A feeder moves the selected fish up or down, and a fish
 * standing at an open gate crosses through a delayed kEventCross. Winning, by play or by Skip,
 * goes through kEventWin and then kEventLeave.
 */
#include "content/chapter3/CH3_AquapolisEntranceMG.h"

#include "core/CommonHelpers.h"
#include "core/NamedValueStore.h"
#include "core/Profile.h"
#include "content/chapter3/CH3_AquapolisEntranceMGApplyObj.h"
#include "content/chapter3/CH3_AquapolisEntranceMGButton.h"
#include "content/chapter3/CH3_AquapolisEntranceMGFish.h"
#include "content/shared/LocationState.h"
#include "engine/KLog.h"
#include "framework/SoundEffectTable.h"
#include "framework/TextML.h"
#include "hud/HoMsg.h"
#include "scenes/InventoryPanelBase.h"
#include "scenes/SceneAmbient.h"
#include "scenes/SceneNodeRecord.h"

#include <algorithm>

namespace Tide {

namespace fish_gate {

constexpr float kColumnX[CH3_AquapolisEntranceMG::kColumns] = {252.0f, 448.0f, 641.0f, 840.0f, 1033.0f};
constexpr float kRowY[CH3_AquapolisEntranceMG::kRows] = {114.0f, 164.0f, 213.0f, 261.0f, 310.0f,
                                                         359.0f, 408.0f, 456.0f, 505.0f, 554.0f};
// The gate rows between channels 0-1, 1-2, 2-3 and 3-4.
constexpr int kGateRows[CH3_AquapolisEntranceMG::kColumns - 1] = {5, 7, 3, 4};
constexpr float kFishSpeed = 15.0f;
constexpr float kSelectFade = 0.25f;
constexpr float kDeselectFade = 0.5f;
// The hold of 0.75 outlasts the crossing delay of 0.25, so input is still held when the fish sets
// off.
constexpr float kSelectLock = 0.75f;
constexpr float kSelectCrossDelay = 0.25f;
constexpr float kFeederLock = 0.5f;
constexpr float kFeederCrossDelay = 0.5f;
constexpr float kBallPatchFade = 0.25f;
constexpr float kCoverFade = 0.5f;
constexpr float kCoverDelay = 0.75f;
constexpr float kParkFade = 0.5f;
constexpr float kParkDelay = 0.75f;
constexpr float kShellFade = 0.5f;
constexpr float kLeaveAfterWin = 3.0f;
constexpr float kLeaveAtOnce = 0.2f;
constexpr float kSkipCoverDelay = 1.5f;
constexpr float kSkipShellDelay = 1.0f;
constexpr float kSkipWinDelay = 2.0f;
constexpr float kCursorHotspotX = 28.0f;
constexpr float kCursorHotspotY = 29.0f;
constexpr float kCursorSize = 64.0f;

bool FishGateNameHas(const std::string& name, const std::string& part) {
    return name.find(part) != std::string::npos;
}

} // namespace fish_gate

// ---- Keys and names ----

std::wstring CH3_AquapolisEntranceMG::FishColumnKey(int slot) {
    // slot is a position in m_fishes, that is the order in which CreateObject met the fish, not a
    // fish id. Saving and loading both go through that order, so changing it would hand one fish's
    // saved place to another.
    return StringToWString(StrFormat("CH2_AQUAPOLIS_FISH%d_POS_IN_CELL_A", slot));
}
std::wstring CH3_AquapolisEntranceMG::FishRowKey(int slot) {
    return StringToWString(StrFormat("CH2_AQUAPOLIS_FISH%d_POS_IN_CELL_B", slot));
}
std::wstring CH3_AquapolisEntranceMG::FishParkedKey(int slot) {
    return StringToWString(StrFormat("CH2_AQUAPOLIS_FISH%d_LOCKED", slot));
}
std::wstring CH3_AquapolisEntranceMG::CellKey(int cell) {
    // Numbered by CellIndex; LoadBoard compares these flags with the fish places.
    return StringToWString(StrFormat("CH2_AQUAPOLIS_TABLE_CELL%d_ACTIVE", cell));
}
std::string CH3_AquapolisEntranceMG::RedCover(int n) {
    return StrFormat("CH3-AquapolisEntranceMG_red-cover%d_a", n);
}
std::string CH3_AquapolisEntranceMG::BlueCover(int n) {
    return StrFormat("CH3-AquapolisEntranceMG_blue-cover%d_a", n);
}

// ---- The rules ----

float CH3_AquapolisEntranceMG::PlaceX(int column) {
    return column >= 0 && column < kColumns ? fish_gate::kColumnX[column] : 0.0f;
}

float CH3_AquapolisEntranceMG::PlaceY(int row) {
    return row >= 0 && row < kRows ? fish_gate::kRowY[row] : 0.0f;
}

int CH3_AquapolisEntranceMG::GateRow(int column) {
    // Gate 0 joins columns 0 and 1. The -1 for a column without a gate on its right matches no row
    // of the board.
    return column >= 0 && column < kColumns - 1 ? fish_gate::kGateRows[column] : -1;
}

// Reds start in column 0 from row 0 down, so id 1 is on row 0. Blues start in the last column from
// row 5 down: the first blue id, kFishPerColour + 1, gives 1 + 4 = 5.
CH3_AquapolisEntranceMG::Place CH3_AquapolisEntranceMG::StartPlace(int id) {
    if (IsRed(id)) return Place{0, id - 1, false};
    return Place{kColumns - 1, id - kFishPerColour + 4, false};
}

CH3_AquapolisEntranceMG::Board CH3_AquapolisEntranceMG::StartBoard() {
    Board board;
    for (int id = 1; id <= kFish; ++id) {
        const Place p = StartPlace(id);
        board.fish[size_t(id - 1)] = p;
        // The table must agree with the places, because the move tests look for free cells in the
        // table and not among the fish.
        board.occupied[size_t(CellIndex(p.column, p.row))] = true;
    }
    return board;
}

bool CH3_AquapolisEntranceMG::IsFree(const Board& board, int column, int row) {
    // Cells off the board count as free, so callers need their own edge test, as CanMove and
    // CanCross have.
    if (column < 0 || column >= kColumns || row < 0 || row >= kRows) return true;
    return !board.occupied[size_t(CellIndex(column, row))];
}

int CH3_AquapolisEntranceMG::ParkedCount(const Board& board, bool red) {
    int count = 0;
    for (int id = 1; id <= kFish; ++id)
        if (IsRed(id) == red && board.fish[size_t(id - 1)].parked) ++count;
    return count;
}

// A feeder move is three rows down or two rows up, and the cells passed over must be free as well
// as the last one. A fish on row 4 goes down to 7 if 5, 6 and 7 are free, and from there up to 5,
// which is how it shifts by a single row. The limits 6 and 2 keep the landing within rows 0 to 9.
// A direction other than kDown is taken as up.
bool CH3_AquapolisEntranceMG::CanMove(const Board& board, int id, int direction) {
    if (id < 1 || id > kFish) return false;
    const Place& p = board.fish[size_t(id - 1)];
    if (p.parked) return false;
    if (direction == kDown)
        return p.row <= 6 && IsFree(board, p.column, p.row + 1) && IsFree(board, p.column, p.row + 2) &&
               IsFree(board, p.column, p.row + 3);
    return p.row >= 2 && IsFree(board, p.column, p.row - 1) && IsFree(board, p.column, p.row - 2);
}

// Reds cross to the right and blues to the left, on the row of the gate between the two columns. A
// gate carries the number of its left column, so a blue in column 4 uses gate 3 and has to stand
// on row 4, with the same row of column 3 free.
bool CH3_AquapolisEntranceMG::CanCross(const Board& board, int id) {
    if (id < 1 || id > kFish) return false;
    const Place& p = board.fish[size_t(id - 1)];
    if (p.parked) return false;
    if (IsRed(id))
        return p.column < kColumns - 1 && GateRow(p.column) == p.row && IsFree(board, p.column + 1, p.row);
    return p.column > 0 && GateRow(p.column - 1) == p.row && IsFree(board, p.column - 1, p.row);
}

// Puts a fish on a cell without testing the move rules; Move and Cross test them first. It keeps
// table and place in step, then parks the fish if it has reached its colour's next parking cell.
// The result tells whether the fish is parked, and is false for arguments out of range.
bool CH3_AquapolisEntranceMG::MoveFish(Board& board, int id, int column, int row) {
    if (id < 1 || id > kFish || column < 0 || column >= kColumns || row < 0 || row >= kRows) return false;
    Place& p = board.fish[size_t(id - 1)];
    board.occupied[size_t(CellIndex(p.column, p.row))] = false;
    board.occupied[size_t(CellIndex(column, row))] = true;
    p.column = column;
    p.row = row;
    const bool red = IsRed(id);
    // Counted before this fish is marked, so the count gives the next parking row. With two reds
    // parked, the third parks on row 2 of the last column; with two blues parked, the third parks
    // on row 9 - 2 = 7 of column 0.
    const int parked = ParkedCount(board, red);
    if (red ? (column == kColumns - 1 && row == parked) : (column == 0 && row == kRows - 1 - parked))
        p.parked = true;
    return p.parked;
}

bool CH3_AquapolisEntranceMG::Move(Board& board, int id, int direction) {
    if (!CanMove(board, id, direction)) return false;
    const Place& p = board.fish[size_t(id - 1)];
    // p refers to the fish's live entry, so the target row is worked out before MoveFish
    // overwrites it.
    MoveFish(board, id, p.column, direction == kDown ? p.row + 3 : p.row - 2);
    return true;
}

bool CH3_AquapolisEntranceMG::Cross(Board& board, int id) {
    if (!CanCross(board, id)) return false;
    const Place& p = board.fish[size_t(id - 1)];
    // A crossing can park a fish at once: the last gate is on row 4, so a red arriving when four
    // are parked already stands on its parking row.
    MoveFish(board, id, IsRed(id) ? p.column + 1 : p.column - 1, p.row);
    return true;
}

bool CH3_AquapolisEntranceMG::IsWon(const Board& board) {
    return std::all_of(board.fish.begin(), board.fish.end(), [](const Place& p) { return p.parked; });
}

// Counts both colours in the two end columns, parked fish included. Four reds and three blues in
// column 0 fill seven of its ten cells and count as lost. The start board does not, having no
// blues in column 0 and no reds in the last column.
bool CH3_AquapolisEntranceMG::IsLost(const Board& board) {
    int red0 = 0, blue0 = 0, red4 = 0, blue4 = 0;
    for (int id = 1; id <= kFish; ++id) {
        const Place& p = board.fish[size_t(id - 1)];
        if (p.column == 0) (IsRed(id) ? red0 : blue0)++;
        if (p.column == kColumns - 1) (IsRed(id) ? red4 : blue4)++;
    }
    return (red0 >= 4 && blue0 == 3) || (red4 == 4 && (blue4 == 3 || blue4 == 4));
}

bool CH3_AquapolisEntranceMG::IsConsistent(const Board& board) {
    std::array<bool, kColumns * kRows> taken{};
    std::array<bool, kRows> redParkedRows{}, blueParkedRows{};
    int redParked = 0, blueParked = 0;
    for (int id = 1; id <= kFish; ++id) {
        const Place& p = board.fish[size_t(id - 1)];
        // The range test comes first because the place is turned into an array index right after
        // it.
        if (p.column < 0 || p.column >= kColumns || p.row < 0 || p.row >= kRows) return false;
        bool& cell = taken[size_t(CellIndex(p.column, p.row))];
        // Rejects two fish on one cell. This also makes the parked rows of a colour distinct,
        // which the counting loops at the end rely on.
        if (cell) return false;
        cell = true;
        if (!p.parked) continue;
        if (IsRed(id)) {
            if (p.column != kColumns - 1) return false;
            redParkedRows[size_t(p.row)] = true;
            ++redParked;
        } else {
            if (p.column != 0) return false;
            blueParkedRows[size_t(p.row)] = true;
            ++blueParked;
        }
    }
    // The table rebuilt from the fish must equal the saved one cell for cell, so a stray or
    // missing flag is caught too.
    if (taken != board.occupied) return false;
    // Parked fish stand where parking puts them, one after the other: red from row 0 down, blue from
    // row 9 up.
    for (int k = 0; k < redParked; ++k)
        if (!redParkedRows[size_t(k)]) return false;
    // Two blues parked on rows 9 and 7 fail here at k = 1, since row 8 holds no parked blue.
    for (int k = 0; k < blueParked; ++k)
        if (!blueParkedRows[size_t(kRows - 1 - k)]) return false;
    return true;
}

// ---- Flags ----

bool CH3_AquapolisEntranceMG::IsGlassBallUsed() {
    return GetSceneBool(kBallUsedKey, false);
}
bool CH3_AquapolisEntranceMG::IsSeaGrassUsed() {
    return GetSceneBool(kGrassUsedKey, false);
}

// ---- Construction ----

CH3_AquapolisEntranceMG::CH3_AquapolisEntranceMG(TideAppBase* app)
    : MiniGameSceneBase(app, kBackSceneId, false) {
    ForgetOnDelete(m_applyObj);
    ForgetOnDelete(m_selected);
    DropOnDelete(m_fishes);
    DropOnDelete(m_feeders);
}

CH3_AquapolisEntranceMG::~CH3_AquapolisEntranceMG() = default;

QuenScene* CH3_AquapolisEntranceMG::Create(TideAppBase* app) {
    return new CH3_AquapolisEntranceMG(app);
}

BaseGameObj* CH3_AquapolisEntranceMG::CreateObject(const std::string& name, const SceneNodeRecord& node) {
    // Matches on a part of the node name. A picture such as red-fish-active-1_a does not contain
    // red-fish-1_a, so it is not taken for a fish. Blue ids follow the red ones, and the order of
    // the pushes becomes the order of the save slots.
    for (int i = 1; i <= kFishPerColour; ++i) {
        if (fish_gate::FishGateNameHas(name, StrFormat("red-fish-%d_a", i))) {
            auto* fish = new Fish(this, node, i);
            m_fishes.push_back(fish);
            return fish;
        }
        if (fish_gate::FishGateNameHas(name, StrFormat("blue-fish-%d_a", i))) {
            auto* fish = new Fish(this, node, i + kFishPerColour);
            m_fishes.push_back(fish);
            return fish;
        }
    }
    if (fish_gate::FishGateNameHas(name, kFeederDown)) {
        auto* feeder = new Button(this, node, 1, kDown);
        m_feeders.push_back(feeder);
        return feeder;
    }
    if (fish_gate::FishGateNameHas(name, kFeederUp)) {
        auto* feeder = new Button(this, node, 2, kUp);
        m_feeders.push_back(feeder);
        return feeder;
    }
    return MiniGameSceneBase::CreateObject(name, node);
}

void CH3_AquapolisEntranceMG::DeleteObject(BaseGameObj* obj) {
    if (obj != nullptr) {
        // A feeder keeps a pointer to its hit area, so it has to let go of it before the base
        // class deletes that object.
        for (Button* feeder : m_feeders)
            if (obj == feeder->GetHitArea()) feeder->ForgetHitArea();
    }
    MiniGameSceneBase::DeleteObject(obj);
}

// ---- Set-up ----

void CH3_AquapolisEntranceMG::InitScene() {
    MiniGameSceneBase::InitScene();
    PlayAmbientLoop(kAmbient, true);
    if (TextML* caption = GetPanelCaption()) caption->SetTextId(kRulesText);
    HideObject(kShellUnlock, 0.0f, 0.0f);
    SetFeederAlpha(IsSeaGrassUsed());
    // Each entry begins with the start board in memory and on screen; for a board in play or
    // solved, LoadBoard then replaces it.
    BuildTable();
    PlaceFish();
    m_selected = nullptr;
    m_redParked = 0;
    m_blueParked = 0;
    HideObject(kBallPatch, 0.0f, 0.0f);
    // The extras' replay starts from a fresh board at every entry.
    if (Profile* profile = Profile::GetInstance();
        profile != nullptr && profile->GetSaveSlot() == kReplaySlot)
        SaveBoard();

    switch (GetGameState()) {
    case kLocked:
        m_applyObj = new ApplyObj(this);
        // Unlocking does not save the board, so the start board is stored now. Without it, a later
        // entry in kPlaying would read the defaults, with all fish on column 0, row 0, and take
        // the save as damaged.
        SaveBoard();
        HideObject(kFeed1, 0.0f, 0.0f);
        if (IsGlassBallUsed())
            HideObject(kBallPatch, 0.0f, 0.0f);
        else
            ShowObject(kBallPatch, 0.0f, 0.0f);
        SetFeederAlpha(IsSeaGrassUsed());
        break;
    case kPlaying:
        // Comes before LoadBoard, because it hides the covers that LoadBoard shows again for
        // parked fish.
        HideDecor();
        HideObject(kCover, 0.0f, 0.0f);
        LoadBoard();
        break;
    case kSolved:
        HideDecor();
        // A solved board is just shown: input is held and kEventLeave follows shortly.
        SetGuiLevel(1);
        LoadBoard();
        ShowObject(kShellUnlock, 0.0f, 0.0f);
        HideObject(kCover, 0.0f, 0.0f);
        PostSceneEvent(kEventLeave, fish_gate::kLeaveAtOnce);
        break;
    default:
        break;
    }
}

void CH3_AquapolisEntranceMG::SetFeederAlpha(bool on) {
    // Index 1 is the feeder that moves fish down; the other one keeps its alpha.
    for (Button* feeder : m_feeders)
        if (feeder->GetIndex() == 1) feeder->SetAlpha(on ? 255 : 0);
}

// ---- The board ----

void CH3_AquapolisEntranceMG::BuildTable() {
    // Changes the board in memory alone; PlaceFish and SaveBoard carry it to the sprites and the
    // saved values.
    m_board = StartBoard();
}

void CH3_AquapolisEntranceMG::PlaceFish() {
    for (Fish* fish : m_fishes) {
        const Place& p = m_board.fish[size_t(fish->GetId() - 1)];
        // Drops a swim still under way, so that it does not carry the fish off the place set next.
        fish->ClearPath();
        fish->SetPosition(PlaceX(p.column), PlaceY(p.row));
    }
}

void CH3_AquapolisEntranceMG::SaveBoard() {
    // The occupied table could be rebuilt from the places; it is stored as well so that LoadBoard
    // can check one against the other.
    for (size_t slot = 0; slot < m_fishes.size(); ++slot) {
        const Place& p = m_board.fish[size_t(m_fishes[slot]->GetId() - 1)];
        SetSceneInt(FishColumnKey(int(slot)), p.column);
        SetSceneInt(FishRowKey(int(slot)), p.row);
        SetSceneBool(FishParkedKey(int(slot)), p.parked);
    }
    for (int cell = 0; cell < kColumns * kRows; ++cell)
        SetSceneBool(CellKey(cell), m_board.occupied[size_t(cell)]);
}

void CH3_AquapolisEntranceMG::LoadBoard() {
    Board saved = StartBoard();
    for (size_t slot = 0; slot < m_fishes.size(); ++slot) {
        Place& p = saved.fish[size_t(m_fishes[slot]->GetId() - 1)];
        p.column = GetSceneInt(FishColumnKey(int(slot)), 0);
        p.row = GetSceneInt(FishRowKey(int(slot)), 0);
        p.parked = GetSceneBool(FishParkedKey(int(slot)), false);
    }
    for (int cell = 0; cell < kColumns * kRows; ++cell)
        saved.occupied[size_t(cell)] = GetSceneBool(CellKey(cell), false);
    // A fish without a sprite has no save slot and would keep its start place, so the number of
    // sprites is checked along with the board.
    const bool damaged = m_fishes.size() != size_t(kFish) || !IsConsistent(saved);
    if (damaged) {
        logMessage(
            "CH3_AquapolisEntranceMG::LoadBoard : WARNING : the saved board is damaged (%d fish of %d, "
            "places off the board, shared or not matching the table); the board starts afresh.",
            int(m_fishes.size()), kFish);
        saved = StartBoard();
    }
    m_board = saved;
    PlaceFish();
    // UpdateCovers reads these counts, so they have to be taken first.
    CountParked();
    UpdateCovers(0.0f, 0.0f);
    // Writes the fresh board back, so that the next entry does not meet the damaged values again.
    if (damaged) SaveBoard();
}

void CH3_AquapolisEntranceMG::CountParked() {
    m_redParked = ParkedCount(m_board, true);
    m_blueParked = ParkedCount(m_board, false);
}

// Shows covers but hides none; HideDecor and Reset do that. Red covers fill from the highest
// number down and blue ones from 1 up: two parked reds show kFishPerColour and kFishPerColour - 1,
// two parked blues show 1 and 2. Parked fish also stop taking the mouse.
void CH3_AquapolisEntranceMG::UpdateCovers(float fade, float delay) {
    for (int n = kFishPerColour; n >= kFishPerColour + 1 - m_redParked && n >= 1; --n)
        ShowObject(RedCover(n), fade, delay);
    for (int n = 1; n <= m_blueParked && n <= kFishPerColour; ++n)
        ShowObject(BlueCover(n), fade, delay);
    for (Fish* fish : m_fishes)
        if (m_board.fish[size_t(fish->GetId() - 1)].parked) fish->SetMouseEnabled(false);
}

void CH3_AquapolisEntranceMG::HideDecor() {
    if (!IsGlassBallUsed()) HideObject(kShellUnlock, 0.0f, 0.0f);
    HideObject(kFeed1, 0.0f, 0.0f);
    for (int n = 1; n <= kFishPerColour; ++n) {
        HideObject(StrFormat("CH3-AquapolisEntranceMG_red-fish-active-%d_a", n), 0.0f, 0.0f);
        HideObject(StrFormat("CH3-AquapolisEntranceMG_blue-fish-active-%d_a", n), 0.0f, 0.0f);
        HideObject(RedCover(n), 0.0f, 0.0f);
        HideObject(BlueCover(n), 0.0f, 0.0f);
    }
}

CH3_AquapolisEntranceMG::Fish* CH3_AquapolisEntranceMG::FindFish(int id) const {
    for (Fish* fish : m_fishes)
        if (fish->GetId() == id) return fish;
    return nullptr;
}

CH3_AquapolisEntranceMG::Fish* CH3_AquapolisEntranceMG::FishAt(int column, int row) const {
    for (Fish* fish : m_fishes) {
        // Asks the board and not the sprite, so a fish still swimming is found at its destination.
        const Place& p = m_board.fish[size_t(fish->GetId() - 1)];
        if (p.column == column && p.row == row) return fish;
    }
    return nullptr;
}

CH3_AquapolisEntranceMG::Button* CH3_AquapolisEntranceMG::GetFeeder(int direction) const {
    for (Button* feeder : m_feeders)
        if (feeder->GetDirection() == direction) return feeder;
    return nullptr;
}

// ---- Play ----

void CH3_AquapolisEntranceMG::ToggleSelection(Fish* fish) {
    if (fish == nullptr) return;
    if (fish->IsSelected()) {
        fish->SetSelected(false);
        if (AnimSprite* glow = fish->GetGlow()) glow->FadeTo(0, fish_gate::kDeselectFade, 0);
        if (m_selected == fish) m_selected = nullptr;
    } else {
        // Clears the whole shoal first, so that no more than one fish is left selected.
        for (Fish* other : m_fishes) {
            other->SetSelected(false);
            if (AnimSprite* glow = other->GetGlow()) glow->SetAlpha(0);
        }
        fish->SetSelected(true);
        if (AnimSprite* glow = fish->GetGlow()) glow->FadeTo(255, fish_gate::kSelectFade, 0);
        m_selected = fish;
        // A fish picked while it stands at an open gate crosses without the help of a feeder.
        if (CanCross(m_board, fish->GetId())) {
            SetGuiLevel(1);
            SetGuiLevelDelayed(0, fish_gate::kSelectLock);
            PostSceneEvent(kEventCross, fish_gate::kSelectCrossDelay);
        }
    }
    CheckLose();
}

void CH3_AquapolisEntranceMG::OnFishReleased(Fish* fish) {
    // Only a board in play takes its fish (a locked one lies under its lock area, a won one leaves).
    if (GetGameState() != kPlaying || fish == nullptr) return;
    if (m_board.fish[size_t(fish->GetId() - 1)].parked) return;
    ToggleSelection(fish);
}

// Expects m_board to hold the move already and brings the rest after it: the sprite, then for a
// parked fish the counts, covers and selection, then the win and loss tests and the save.
void CH3_AquapolisEntranceMG::MoveFishObject(Fish* fish, bool parked) {
    const Place& p = m_board.fish[size_t(fish->GetId() - 1)];
    fish->MoveTo(fish_gate::kFishSpeed, false, PlaceX(p.column), PlaceY(p.row));
    if (parked) {
        CountParked();
        UpdateCovers(fish_gate::kParkFade, fish_gate::kParkDelay);
        // The test matters because ToggleSelection would select a fish that was not selected.
        // Letting go also clears m_selected, so the feeders no longer act on the parked fish.
        if (fish->IsSelected()) ToggleSelection(fish);
    }
    CheckWin();
    CheckLose();
    SaveBoard();
}

// Moves the selected fish if the way is clear; a blocked one still brings the short input hold and
// the feeder sound. A red in column 0 on row 2 goes down to row 5, the row of gate 0, so a
// crossing to column 1 follows if the cell there is free.
void CH3_AquapolisEntranceMG::OnFeederReleased(int direction) {
    if (GetGameState() != kPlaying || m_selected == nullptr) return;
    SetGuiLevel(1);
    SetGuiLevelDelayed(0, fish_gate::kFeederLock);
    Fish* fish = m_selected;
    const int id = fish->GetId();
    if (CanMove(m_board, id, direction)) {
        PlaySound(kMoveSound);
        Move(m_board, id, direction);
        MoveFishObject(fish, m_board.fish[size_t(id - 1)].parked);
    }
    PlaySound(kFeederSound);
    // m_selected is read again because parking in MoveFishObject clears it.
    if (m_selected != nullptr && CanCross(m_board, m_selected->GetId()))
        PostSceneEvent(kEventCross, fish_gate::kFeederCrossDelay);
}

void CH3_AquapolisEntranceMG::CheckWin() {
    if (!IsWon(m_board)) return;
    PlaySound(kGateSound);
    ShowObject(kShellUnlock, fish_gate::kShellFade, 0.0f);
    // The change to kSolved is left to OnEvent, which Skip reaches through the same event.
    PostSceneEvent(kEventWin, 0.0f);
}

void CH3_AquapolisEntranceMG::CheckLose() {
    // Shows a message and leaves the state alone, so the board stays in play until it is reset.
    if (IsLost(m_board)) HoMsg::ShowText(kLostText, 0.0f);
}

// ---- The lock ----

void CH3_AquapolisEntranceMG::UseGlassBall() {
    MarkHintDone(kHintBall);
    if (InventoryPanelBase* panel = GetInventoryPanel()) panel->ConsumeHandItem();
    // InitScene reads this flag to keep the patch hidden at later entries.
    SetSceneBool(kBallUsedKey, true);
    PlaySound(kBallSound);
    HideObject(kBallPatch, fish_gate::kBallPatchFade, 0.0f);
}

void CH3_AquapolisEntranceMG::UseSeaGrass() {
    MarkHintDone(kHintGrass);
    if (InventoryPanelBase* panel = GetInventoryPanel()) panel->ConsumeHandItem();
    SetSceneBool(kGrassUsedKey, true);
    PlaySound(kGrassSound);
    SetFeederAlpha(true);
    HideObject(kCover, fish_gate::kCoverFade, fish_gate::kCoverDelay);
    PostSceneEvent(kEventHideDecor, 0.0f);
    PlaySound(kOpenSound);
    // From here on OnFishReleased and OnFeederReleased accept input.
    SetGameState(kPlaying);
    if (m_applyObj != nullptr) m_applyObj->Remove();
    m_applyObj = nullptr;
    SetCursor(L"ANIM_CURSOR_ARROW", fish_gate::kCursorHotspotX, fish_gate::kCursorHotspotY,
              fish_gate::kCursorSize, fish_gate::kCursorSize);
}

// ---- Events, reset and skip ----

void CH3_AquapolisEntranceMG::OnEvent(int id) {
    switch (id) {
    case kEventCross:
        // The selection or the state may have changed since the event was posted, and Cross tests
        // the gate once more. No further crossing is posted from here: neighbouring gates lie on
        // different rows (5, 7, 3, 4), so a fish that has just crossed is not yet level with its
        // next gate.
        if (m_selected != nullptr && GetGameState() == kPlaying) {
            Fish* fish = m_selected;
            if (Cross(m_board, fish->GetId()))
                MoveFishObject(fish, m_board.fish[size_t(fish->GetId() - 1)].parked);
        }
        break;
    case kEventHideDecor:
        HideDecor();
        break;
    case kEventWin:
        PlaySound(kGateSound);
        SetGuiLevel(1);
        SetGameState(kSolved);
        MarkHintDone(kHintWon);
        PostSceneEvent(kEventLeave, fish_gate::kLeaveAfterWin);
        break;
    case kEventLeave:
        ClickBackCatcher();
        break;
    default:
        MiniGameSceneBase::OnEvent(id);
        break;
    }
}

void CH3_AquapolisEntranceMG::Reset() {
    // With no fish selected, a crossing still pending does nothing when its event comes.
    m_selected = nullptr;
    for (Fish* fish : m_fishes) {
        // Undoes what UpdateCovers did to parked fish.
        fish->SetMouseEnabled(true);
        fish->SetSelected(false);
        if (AnimSprite* glow = fish->GetGlow()) glow->SetAlpha(0);
    }
    for (int n = 1; n <= kFishPerColour; ++n) {
        HideObject(RedCover(n), 0.0f, 0.0f);
        HideObject(BlueCover(n), 0.0f, 0.0f);
    }
    BuildTable();
    CountParked();
    PlaceFish();
    SaveBoard();
}

void CH3_AquapolisEntranceMG::Skip() {
    MiniGameSceneBase::Skip();
    SetGuiLevel(1);
    // Puts the sprites back on their start rows, so the swims below run level and need just a new
    // x.
    Reset();
    // Every fish swims straight across to its parking place in its own row; the solved board is kept,
    // so that a later visit shows it.
    Board solved;
    for (int id = 1; id <= kFish; ++id) {
        const Place start = StartPlace(id);
        // The first red goes from column 0 to the last column on row 0, the first blue from the
        // last column to column 0 on row 5. The places are written directly, since these straight
        // paths ignore the gates that Cross would ask for.
        const Place p{IsRed(id) ? kColumns - 1 : 0, start.row, true};
        solved.fish[size_t(id - 1)] = p;
        solved.occupied[size_t(CellIndex(p.column, p.row))] = true;
    }
    m_board = solved;
    for (Fish* fish : m_fishes) {
        fish->MoveTo(fish_gate::kFishSpeed, false, PlaceX(m_board.fish[size_t(fish->GetId() - 1)].column),
                     fish->GetY());
        fish->SetMouseEnabled(false);
    }
    CountParked();
    for (int n = 1; n <= kFishPerColour; ++n) {
        ShowObject(RedCover(n), fish_gate::kParkFade, fish_gate::kSkipCoverDelay);
        ShowObject(BlueCover(n), fish_gate::kParkFade, fish_gate::kSkipCoverDelay);
    }
    ShowObject(kShellUnlock, fish_gate::kShellFade, fish_gate::kSkipShellDelay);
    SaveBoard();
    // The covers wait 1.5 and fade for 0.5, so they are complete when the win event comes at 2.0.
    PostSceneEvent(kEventWin, fish_gate::kSkipWinDelay);
}

} // namespace Tide
