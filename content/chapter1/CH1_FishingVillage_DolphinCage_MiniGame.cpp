/*
 * Runs a sliding puzzle in which 24 pistons push chips along the lanes of a board of 7 columns and
 * 5 rows. The dolphin chip must first stop on the key's cell and then, with the key, on the
 * door's. PushStep holds the rule and works on a bare grid; PushLane applies it to m_grid and
 * moves the sprites in m_chips, which must match the grid cell for cell. Each finished movement
 * comes back through OnPistonMoved, which pushes on, withdraws or ends the turn, and a GUI level
 * of 1 keeps buttons out meanwhile.
 */
#include "content/chapter1/CH1_FishingVillage_DolphinCage_MiniGame.h"

#include "core/CommonHelpers.h"
#include "core/NamedValueStore.h"
#include "content/shared/LocationState.h"
#include "content/shared/MiniGamePieces.h"
#include "framework/SoundEffectTable.h"
#include "framework/TextML.h"
#include "hud/HoMsg.h"
#include "scenes/InventoryPanelBase.h"
#include "scenes/MgToolButtonExt.h"
#include "scenes/MotionCatcherTeleport.h"
#include "scenes/SceneAmbient.h"
#include "scenes/SceneNodeRecord.h"
#include "scenes/VertexAnimObj.h"

namespace Tide {

namespace {

constexpr const char* kButtonPrefix = "CH1-FishingVillage-DolphinCageMG_button_";
constexpr const char* kOwnPictures = "CH1-FishingVillage-DolphinCageMG_";
constexpr const char* kCageKey = "CH1-FishingVillage-DolphinCageMG_key_f";
constexpr const char* kKeyLight = "CH1-FishingVillage-DolphinCageMG_key-green-light_lm2";
constexpr const char* kStonePatch = "CH1-FishingVillage-DolphinCageMG_stone-patch_f";
constexpr const wchar_t* kChainVao = L"ChainIdle";
constexpr const wchar_t* kCoverVao = L"CageCover";
constexpr const char* kChipImage = "IMAGE_CH1-FishingVillage-DolphinCageMG_chip-01_f";
constexpr const char* kDolphinImage = "IMAGE_CH1-FishingVillage-DolphinCageMG_dolphin-chip_f";

constexpr const char* kSoundStone = "CH1-FishingVillage/insert_metal_start_mg";
constexpr const char* kSoundButton = "CH1-FishingVillage/mg_button";
constexpr const char* kSoundKey = "CH1-FishingVillage/take_key";
constexpr const wchar_t* kCageAmbient = L"Res/Sounds/Music/ambients/ambient_city.ogg";
constexpr const wchar_t* kCageRulesText = L"CH1_FishingVillage_DolphinCage_MiniGame";
constexpr const wchar_t* kCageTrySomethingElse = L"bb_you_must_try_something_else";
constexpr const wchar_t* kWithKeyKey = L"isWithKey";

constexpr int kHintStone = 126;
constexpr int kHintOpen = 127;
constexpr float kPushSpeed = 4.0f;
constexpr float kWithdrawSpeed = 5.0f;
constexpr int kVaoLayer = 3;
constexpr int kPistonLayer = 20;

enum CageEvent { kCageEventLeave = 0, kCageEventNewBoard = 1, kCageEventSkipped = 2 };

// Column 3, row 5 gives "DATA 35". The two numbers are joined without a separator, so the keys
// stay distinct as long as both have one digit. Saved boards depend on this format.
std::wstring CellKey(int column, int row) {
    return StringToWString(StrFormat("DATA %d%d", column, row));
}

// The 24 pistons in the order of their buttons.
const std::array<CH1_FishingVillage_DolphinCage_MiniGame::PistonPlace, 24>& Pistons() {
    using Game = CH1_FishingVillage_DolphinCage_MiniGame;
    // Built once, on the first call, and shared from then on.
    static const std::array<Game::PistonPlace, 24> pistons = [] {
        std::array<Game::PistonPlace, 24> all{};
        const char* top = "IMAGE_CH1-FishingVillage-DolphinCageMG_piston-01_f";
        const char* right = "IMAGE_CH1-FishingVillage-DolphinCageMG_piston-08_f";
        const char* bottom = "IMAGE_CH1-FishingVillage-DolphinCageMG_piston-13_f";
        const char* left = "IMAGE_CH1-FishingVillage-DolphinCageMG_piston-20_f";
        const float topX[] = {413, 489, 568, 644, 721, 798, 875};
        const float rightY[] = {150, 225, 302, 380, 457};
        const float bottomX[] = {874, 798, 722, 645, 567, 490, 413};
        const float leftY[] = {459, 382, 304, 227, 150};
        // Ids run clockwise from the top left: 0 to 6 push down, 7 to 11 left, 12 to 18 up and 19
        // to 23 right. The bottom and left sides therefore count their lanes backwards. Id 14 is i
        // = 2 on the bottom: column 7 - 2 = 5, entered at row 5.
        for (int i = 0; i < 7; ++i) {
            all[size_t(i)] = {Game::kPushDown, i + 1, 1, top, 44, 444, topX[i], -110};
            all[size_t(12 + i)] = {Game::kPushUp, 7 - i, 5, bottom, 44, 444, bottomX[i], 713};
        }
        for (int i = 0; i < 5; ++i) {
            // Here the lane is a row. Id 20 is i = 1 on the left side: row 5 - 1 = 4, entered at
            // column 1, resting at y 382.
            all[size_t(7 + i)] = {Game::kPushLeft, i + 1, 7, right, 596, 48, 1208, rightY[i]};
            all[size_t(19 + i)] = {Game::kPushRight, 5 - i, 1, left, 596, 48, 74, leftY[i]};
        }
        return all;
    }();
    return pistons;
}

bool IsVertical(int direction) {
    using Game = CH1_FishingVillage_DolphinCage_MiniGame;
    return direction == Game::kPushDown || direction == Game::kPushUp;
}

bool IsChip(int value) {
    using Game = CH1_FishingVillage_DolphinCage_MiniGame;
    return value == Game::kChip || value == Game::kDolphin;
}

} // namespace

// ---- Rules ----

CH1_FishingVillage_DolphinCage_MiniGame::Grid CH1_FishingVillage_DolphinCage_MiniGame::StartGrid() {
    // Written row by row as the board is seen, while the grid is indexed by column first. The loop
    // below swaps the indices and takes off the frame: the 3 at kStart[3][4] lands in column 5,
    // row 4.
    static const int kStart[5][7] = {
        {0, 0, 0, 2, 0, 0, 0}, {2, 2, 2, 2, 2, 2, 0}, {0, 0, 2, 2, 2, 2, 2},
        {2, 2, 2, 2, 3, 2, 2}, {0, 2, 0, 0, 2, 0, 0},
    };
    Grid grid{};
    for (int column = 0; column < kColumns; ++column)
        for (int row = 0; row < kRows; ++row)
            grid[size_t(column)][size_t(row)] =
                IsPlayCell(column, row) ? kStart[row - 1][column - 1] : kFrame;
    return grid;
}

// The playing field starts at 1 in both directions. The cells around it are frame, which lets the
// lane walks stop at a border without special cases.
bool CH1_FishingVillage_DolphinCage_MiniGame::IsPlayCell(int column, int row) {
    return column >= 1 && column <= 7 && row >= 1 && row <= 5;
}

// The cells are 77 apart, so column 3, row 2 lies at 412 + 154 = 566 and 147 + 77 = 224. The last
// column is fixed at 875, one more than the formula would give. The range is not checked.
FPoint CH1_FishingVillage_DolphinCage_MiniGame::CellPosition(int column, int row) {
    const float x = column >= 7 ? 875.0f : 412.0f + 77.0f * float(column - 1);
    return FPoint{x, 147.0f + 77.0f * float(row - 1)};
}

// An id outside the range gives piston 0, not a failure. Callers that must tell the two apart
// check first, as GetPiston does.
CH1_FishingVillage_DolphinCage_MiniGame::PistonPlace
CH1_FishingVillage_DolphinCage_MiniGame::PistonAt(int id) {
    return Pistons()[size_t(id < 0 || id >= kPistonCount ? 0 : id)];
}

int CH1_FishingVillage_DolphinCage_MiniGame::AheadStep(int direction) {
    return direction == kPushDown || direction == kPushRight ? 1 : -1;
}

// Turns a position along the lane into a grid cell. For a vertical piston the lane is the column
// and entry counts rows; for a horizontal one it is the other way round. This lets the push rule
// be written once for all four directions.
void CH1_FishingVillage_DolphinCage_MiniGame::LaneCell(const PistonPlace& piston, int entry, int& column,
                                                       int& row) {
    if (IsVertical(piston.direction)) {
        column = piston.lane;
        row = entry;
    } else {
        column = entry;
        row = piston.lane;
    }
}

// Moves the piston's head into the cell at entry and reports how: 0 when it cannot, with the grid
// unchanged, 1 when the cell was empty, 2 when chips had to be shoved on. The head is written into
// the grid as kHead, and the caller has to clear it when the piston withdraws.
int CH1_FishingVillage_DolphinCage_MiniGame::PushStep(Grid& grid, const PistonPlace& piston, int entry) {
    int column = 0, row = 0;
    LaneCell(piston, entry, column, row);
    if (!IsPlayCell(column, row)) return 0;
    int& cell = grid[size_t(column)][size_t(row)];
    if (cell == kEmpty) {
        cell = kHead;
        return 1;
    }
    if (!IsChip(cell)) return 0;
    const int ahead = AheadStep(piston.direction);
    // Looks for the first empty cell beyond the entry. Reaching the frame first means the chips
    // have no room, and nothing has been changed by then.
    int free = entry + ahead;
    for (;; free += ahead) {
        int c = 0, r = 0;
        LaneCell(piston, free, c, r);
        if (!IsPlayCell(c, r)) return 0;
        if (grid[size_t(c)][size_t(r)] == kEmpty) break;
    }
    // Copies from the far end back, so no chip is overwritten before it has moved. With chips A
    // and B in cells 1 and 2 and cell 3 empty, B goes to 3, then A to 2, and the head takes 1.
    for (int at = free; at != entry; at -= ahead) {
        int c = 0, r = 0, pc = 0, pr = 0;
        LaneCell(piston, at, c, r);
        LaneCell(piston, at - ahead, pc, pr);
        grid[size_t(c)][size_t(r)] = grid[size_t(pc)][size_t(pr)];
    }
    cell = kHead;
    return 2;
}

// Plays a whole push on a grid alone, without sprites. Pushing down a column of empty, chip,
// empty, chip, empty takes three steps and leaves three empty cells with both chips packed at the
// far end. The result is false when no chip changed its place, even if the head travelled through
// empty cells.
bool CH1_FishingVillage_DolphinCage_MiniGame::Push(Grid& grid, int id) {
    const PistonPlace piston = PistonAt(id);
    const Grid before = grid;
    for (int entry = piston.firstEntry; PushStep(grid, piston, entry) != 0;
         entry += AheadStep(piston.direction)) {
    }
    for (auto& column : grid)
        for (int& cell : column)
            if (cell == kHead) cell = kEmpty;
    return grid != before;
}

// The two outputs are written only when the dolphin is found, so on false they keep what the
// caller put in.
bool CH1_FishingVillage_DolphinCage_MiniGame::FindDolphin(const Grid& grid, int& column, int& row) {
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r)
            if (grid[size_t(c)][size_t(r)] == kDolphin) {
                column = c;
                row = r;
                return true;
            }
    return false;
}

// Checks a loaded value. A cell outside the field is frame whatever was saved, and an unknown
// value falls back to the starting layout. kHead is accepted, since the board is also saved in the
// middle of a push; InitScene clears it after loading.
int CH1_FishingVillage_DolphinCage_MiniGame::SaneCell(int column, int row, int value) {
    if (!IsPlayCell(column, row)) return kFrame;
    if (value == kEmpty || value == kChip || value == kDolphin || value == kHead) return value;
    return StartGrid()[size_t(column)][size_t(row)];
}

// ---- The scene ----

CH1_FishingVillage_DolphinCage_MiniGame::CH1_FishingVillage_DolphinCage_MiniGame(TideAppBase* app)
    : MiniGameSceneBase(app, kParentId, false) {
    // The single members and the two flat arrays are registered here. The chips are not, so
    // DeleteObject looks after those.
    ForgetOnDelete(m_applyObj);
    ForgetOnDelete(m_buttons);
    ForgetOnDelete(m_pistons);
    ForgetOnDelete(m_chainVao);
    ForgetOnDelete(m_coverVao);
}

CH1_FishingVillage_DolphinCage_MiniGame::~CH1_FishingVillage_DolphinCage_MiniGame() = default;

QuenScene* CH1_FishingVillage_DolphinCage_MiniGame::Create(TideAppBase* app) {
    return new CH1_FishingVillage_DolphinCage_MiniGame(app);
}

// Scene objects whose name contains the button prefix become tool buttons; the rest go to the base
// class. A button with an id outside the range is still created, but GetButton does not find it.
BaseGameObj* CH1_FishingVillage_DolphinCage_MiniGame::CreateObject(const std::string& objectName,
                                                                   const SceneNodeRecord& node) {
    if (objectName.find(kButtonPrefix) == std::string::npos)
        return MiniGameSceneBase::CreateObject(objectName, node);
    auto* button = new MgToolButtonExt(objectName, this, this, MgToolButtonExt::kFade, node, 2);
    // The piston answers once the press has run its course.
    button->SetActionDelay(button->GetDuration());
    if (button->GetId() >= 0 && button->GetId() < kPistonCount) m_buttons[size_t(button->GetId())] = button;
    return button;
}

// Empties the slot of a chip that is being deleted, so that m_chips does not keep a dangling
// pointer. This must happen before the base class deletes the object.
void CH1_FishingVillage_DolphinCage_MiniGame::DeleteObject(BaseGameObj* obj) {
    if (obj != nullptr) {
        for (auto& column : m_chips)
            for (Fishka*& chip : column)
                if (obj == static_cast<BaseGameObj*>(chip)) chip = nullptr;
    }
    MiniGameSceneBase::DeleteObject(obj);
}

CH1_FishingVillage_DolphinCage_MiniGame::Piston*
CH1_FishingVillage_DolphinCage_MiniGame::GetPiston(int id) const {
    return id >= 0 && id < kPistonCount ? m_pistons[size_t(id)] : nullptr;
}

CH1_FishingVillage_DolphinCage_MiniGame::Fishka*
CH1_FishingVillage_DolphinCage_MiniGame::GetChip(int column, int row) const {
    if (column < 0 || column >= kColumns || row < 0 || row >= kRows) return nullptr;
    return m_chips[size_t(column)][size_t(row)];
}

MgToolButtonExt* CH1_FishingVillage_DolphinCage_MiniGame::GetButton(int id) const {
    return id >= 0 && id < kPistonCount ? m_buttons[size_t(id)] : nullptr;
}

// Order matters here. The grid needs its starting values before LoadBoard, which uses them as
// defaults, and the chips need the loaded grid before the key can be attached to the dolphin.
void CH1_FishingVillage_DolphinCage_MiniGame::InitScene() {
    MiniGameSceneBase::InitScene();
    PlayAmbientLoop(kCageAmbient, true);
    if (TextML* caption = GetPanelCaption()) caption->SetTextId(kCageRulesText);

    m_grid = StartGrid();
    for (int column = 1; column <= 7; ++column)
        for (int row = 1; row <= 5; ++row)
            m_layout[size_t(column)][size_t(row)] = CellPosition(column, row);
    // The scene file's own pistons and chips stand in for the game's.
    for (const char* kind : {"piston-", "chip-"})
        for (int i = 1; i <= kPistonCount; ++i)
            HideObject(StrFormat("%s%s%02d_f", kOwnPictures, kind, i), 0.0f, 0.0f);
    HideObject(std::string(kOwnPictures) + "dolphin-chip_f", 0.0f, 0.0f);
    LoadBoard();
    for (int id = 0; id < kPistonCount; ++id)
        m_pistons[size_t(id)] = new Piston(this, PistonAt(id));
    BuildChips();
    // A game ended during a push may have left heads in the saved board. No piston is out after
    // loading, so those cells become empty again.
    ClearHeads();
    m_chainVao = CreateSceneVao(this, kChainVao);
    m_coverVao = CreateSceneVao(this, kCoverVao);
    for (VertexAnimObj* vao : {m_chainVao, m_coverVao}) {
        vao->SetLayer(kVaoLayer);
        vao->SetLoop(false);
    }
    SetGuiLevel(0);

    // A solved game shares the look of one in play, only with the buttons locked, and leaves again
    // after a moment. A locked one gets the click area that waits for the stone.
    switch (GetGameState()) {
    case kSolved:
        SetGuiLevel(1);
        [[fallthrough]];
    case kPlaying:
        HideObject(kStonePatch, 0.0f, 0.0f);
        m_coverVao->FadeInAndShow(0.0f, VertexAnimObj::ShowMode::kLastFrame);
        // The key's place is not saved as such, only the fact that it is held. It is put back onto
        // the dolphin chip, wherever the loaded board has it.
        m_keyHeld = GetSceneBool(kWithKeyKey, false);
        if (m_keyHeld) {
            PlaySound(kSoundKey);
            if (BaseGameObj* light = FindObject(kKeyLight)) light->SetAlpha(0);
            AttachKeyToDolphin();
        }
        if (GetGameState() == kSolved) PostSceneEvent(kCageEventLeave, 0.2f);
        break;
    case kLocked:
        m_applyObj = new ApplyObj(this);
        break;
    default:
        break;
    }
}

// The value already in each cell is the default for a missing key, so m_grid has to hold a full
// board before the call. This also sets the GUI level back to 0.
void CH1_FishingVillage_DolphinCage_MiniGame::LoadBoard() {
    for (int column = 0; column < kColumns; ++column)
        for (int row = 0; row < kRows; ++row) {
            int& cell = m_grid[size_t(column)][size_t(row)];
            cell = SaneCell(column, row, GetSceneInt(CellKey(column, row), cell));
        }
    SetGuiLevel(0);
}

void CH1_FishingVillage_DolphinCage_MiniGame::SaveBoard() {
    for (int column = 0; column < kColumns; ++column)
        for (int row = 0; row < kRows; ++row)
            SetSceneInt(CellKey(column, row), m_grid[size_t(column)][size_t(row)]);
}

// Fills slots without looking at what they hold, so on a board already in use RemoveChips has to
// come first, as in RebuildBoard.
void CH1_FishingVillage_DolphinCage_MiniGame::BuildChips() {
    for (int column = 1; column <= 7; ++column)
        for (int row = 1; row <= 5; ++row) {
            const int cell = m_grid[size_t(column)][size_t(row)];
            if (IsChip(cell))
                m_chips[size_t(column)][size_t(row)] = new Fishka(this, column, row, cell == kDolphin);
        }
}

void CH1_FishingVillage_DolphinCage_MiniGame::RemoveChips() {
    for (auto& column : m_chips)
        for (Fishka*& chip : column) {
            if (chip != nullptr) chip->Remove();
            chip = nullptr;
        }
}

void CH1_FishingVillage_DolphinCage_MiniGame::ClearHeads() {
    for (auto& column : m_grid)
        for (int& cell : column)
            if (cell == kHead) cell = kEmpty;
}

// Ties the key to the dolphin's sprite so that it travels with each push. Grid and sprites must
// agree at this point, because the cell comes from m_grid and the sprite from m_chips. If the key,
// the dolphin or its sprite is missing, nothing happens.
void CH1_FishingVillage_DolphinCage_MiniGame::AttachKeyToDolphin() {
    BaseGameObj* key = FindObject(kCageKey);
    int column = 0, row = 0;
    if (key == nullptr || !FindDolphin(m_grid, column, row)) return;
    Fishka* chip = GetChip(column, row);
    if (chip == nullptr) return;
    key->Detach();
    key->SetPosition(chip->GetX(), chip->GetY());
    key->AttachTo(chip, false, false, false, false, 0.0f, 0.0f);
}

// Opens the game once the stone is in place. Until the state becomes kPlaying, OnToolButton
// ignores the buttons.
void CH1_FishingVillage_DolphinCage_MiniGame::OnStonePut() {
    PlaySound(kSoundStone);
    MarkHintDone(kHintStone);
    if (InventoryPanelBase* panel = GetInventoryPanel()) panel->ConsumeHandItem();
    HideObject(kStonePatch, 0.5f, 0.0f);
    for (VertexAnimObj* vao : {m_chainVao, m_coverVao})
        if (vao != nullptr) vao->PlayAnimation(0.0f);
    SetGameState(kPlaying);
}

void CH1_FishingVillage_DolphinCage_MiniGame::OnToolButtonAction(int id, MgToolButtonExt* /*button*/) {
    OnToolButton(id);
}

// Starts a turn. The GUI level test lets one piston move at a time, which the grid relies on,
// since OnPistonMoved clears only the heads in its own lane.
void CH1_FishingVillage_DolphinCage_MiniGame::OnToolButton(int id) {
    Piston* piston = GetPiston(id);
    if (piston == nullptr || GetGameState() != kPlaying || GetGuiLevel() != 0) return;
    PlaySound(kSoundButton);
    piston->buttonId = id;
    // Set before the first step, because OnPistonMoved uses it to tell a finished push step from a
    // finished withdrawal.
    piston->pushing = true;
    PushLane(piston, piston->lane, id, kPushSpeed);
    // A chip at the entry with no room behind it: nothing moves and the turn is over.
    if (!piston->IsPathRunning()) piston->pushing = false;
}

// Performs one step: the rule changes m_grid, then the sprites and the piston follow. When the
// step is impossible it returns without any movement or lock, which OnToolButton notices by the
// path that is not running.
void CH1_FishingVillage_DolphinCage_MiniGame::PushLane(Piston* piston, int /*lane*/, int /*buttonId*/,
                                                       float speed) {
    const PistonPlace& place = piston->GetPlace();
    const int ahead = AheadStep(place.direction);
    int column = 0, row = 0;
    LaneCell(place, piston->entry, column, row);
    // Kept because PushStep has shifted the grid by the time the sprites are handled, and the cell
    // that was free can be found only in the old state.
    const Grid before = m_grid;
    const int result = PushStep(m_grid, place, piston->entry);
    if (result == 0) return;
    if (result == 2) {
        // The chips between the entry and the first free cell move one cell on, sprites with them.
        int last = piston->entry + ahead;
        // Needs no border test: a result of 2 means that an empty cell was found ahead in this
        // lane.
        for (;; last += ahead) {
            int c = 0, r = 0;
            LaneCell(place, last, c, r);
            if (before[size_t(c)][size_t(r)] == kEmpty) break;
        }
        // The sprites go from the far end back, in the same order as the cells in PushStep, so no
        // pointer is overwritten.
        for (int at = last; at != piston->entry; at -= ahead) {
            int c = 0, r = 0, pc = 0, pr = 0;
            LaneCell(place, at, c, r);
            LaneCell(place, at - ahead, pc, pr);
            Fishka* chip = m_chips[size_t(pc)][size_t(pr)];
            m_chips[size_t(c)][size_t(r)] = chip;
            m_chips[size_t(pc)][size_t(pr)] = nullptr;
            if (chip != nullptr) {
                const FPoint to = m_layout[size_t(c)][size_t(r)];
                chip->MoveTo(speed, true, to.x, to.y);
            }
        }
    }
    // The head into the entry cell.
    const FPoint cell = m_layout[size_t(column)][size_t(row)];
    const bool shoving = result == 2;
    float x = cell.x, y = cell.y;
    // Sets the piston back from the cell along its line of travel, so that its end and not its
    // corner reaches the cell. Piston 0 entering row 1 goes to y 147 - 185 = -38, from its rest at
    // -110. Pushing up or right stops slightly shorter when chips are shoved, by 5 and by 2.
    switch (place.direction) {
    case kPushDown:
        y -= 185.0f;
        break;
    case kPushUp:
        y += shoving ? 190.0f : 185.0f;
        break;
    case kPushRight:
        x -= shoving ? 257.0f : 255.0f;
        break;
    default:
        x += 255.0f;
        break;
    }
    // Across its travel the piston keeps its resting coordinate, which can differ slightly from
    // the cell's: 413 against 412 for column 1.
    if (IsVertical(place.direction))
        x = place.restX;
    else
        y = place.restY;
    piston->MoveTo(speed, true, x, y);
    // Locks the buttons until the withdrawal is over and OnPistonMoved sets the level back to 0.
    SetGuiLevel(1);
}

// Called after each finished movement of a piston. While pushing, it tries the next cell and
// either steps on or withdraws; after the withdrawal it ends the turn. The board is saved on both
// paths, so a game ended in between resumes from the last step.
void CH1_FishingVillage_DolphinCage_MiniGame::OnPistonMoved(Piston* piston) {
    const PistonPlace& place = piston->GetPlace();
    if (piston->pushing) {
        piston->entry += AheadStep(place.direction);
        // The next step is tried on a copy, since PushStep changes the grid it is given. PushLane
        // then makes the real one.
        Grid probe = m_grid;
        if (PushStep(probe, place, piston->entry) == 0) {
            // No room left: the piston withdraws and its lane is free of its head.
            piston->MoveTo(kWithdrawSpeed, true, place.restX, place.restY);
            piston->pushing = false;
            piston->retracting = true;
            // The bounds 1 to 7 suit the longer, horizontal lanes. In a vertical lane, entries 6
            // and 7 are turned away by IsPlayCell.
            for (int entry = place.firstEntry; entry >= 1 && entry <= 7;
                 entry += AheadStep(place.direction)) {
                int c = 0, r = 0;
                LaneCell(place, entry, c, r);
                if (IsPlayCell(c, r) && m_grid[size_t(c)][size_t(r)] == kHead)
                    m_grid[size_t(c)][size_t(r)] = kEmpty;
            }
            piston->entry = place.firstEntry;
        } else {
            PushLane(piston, piston->lane, piston->buttonId, kPushSpeed);
        }
        SaveBoard();
        return;
    }
    SaveBoard();
    // The piston is back at rest: its turn is over.
    if (piston->retracting) piston->retracting = false;
    // Key and door are looked at only now, with all chips at rest. A dolphin that is merely pushed
    // across one of those cells in passing does not count.
    if (!piston->pushing && !piston->retracting) {
        SetGuiLevel(0);
        CheckKeyAndDoor();
    }
}

// Key first, then door: without the key, a stop on the door's cell does nothing. The key is saved
// as soon as it is taken, so it survives leaving the scene.
void CH1_FishingVillage_DolphinCage_MiniGame::CheckKeyAndDoor() {
    int column = 0, row = 0;
    const bool dolphin = FindDolphin(m_grid, column, row);
    // The key is taken once; a later stop on its cell plays nothing again.
    bool taken = false;
    if (!m_keyHeld && dolphin && column == kKeyColumn && row == kKeyRow) {
        taken = true;
        SetSceneBool(kWithKeyKey, true);
        PlaySound(kSoundKey);
        m_keyHeld = true;
        AttachKeyToDolphin();
        if (BaseGameObj* light = FindObject(kKeyLight)) light->FadeTo(0, 2.0f, 0);
    }
    if (!m_keyHeld) return;
    // On the turn that takes the key the light is fading over 2.0, and setting it to 0 here would
    // cut that short. On later turns it is simply kept dark.
    if (BaseGameObj* light = FindObject(kKeyLight); light != nullptr && !taken) light->SetAlpha(0);
    if (dolphin && column == kDoorColumn && row == kDoorRow) Win();
}

// The GUI level stays at 1, so no piston can move while the scene waits 1.5 before it leaves.
void CH1_FishingVillage_DolphinCage_MiniGame::Win() {
    SetGuiLevel(1);
    SetGameState(kSolved);
    MarkHintDone(kHintOpen);
    PostSceneEvent(kCageEventLeave, 1.5f);
}

// Goes back to the starting layout, with sprites to match. The saved cells do not change until the
// caller runs SaveBoard.
void CH1_FishingVillage_DolphinCage_MiniGame::RebuildBoard() {
    RemoveChips();
    m_grid = StartGrid();
    BuildChips();
}

void CH1_FishingVillage_DolphinCage_MiniGame::OnEvent(int id) {
    switch (id) {
    case kCageEventLeave:
        // Leaves by acting as a press on the back catcher, so the exit takes the same path as a
        // player's click. If that catcher is missing or switched off, nothing happens.
        if (MotionCatcherTeleport* back = GetBackCatcher();
            back != nullptr && back->IsMouseEnabled() && !back->IsDisabled())
            back->GetMouseListener()->OnMouseDown(back, back->GetX(), back->GetY(), 0, 1);
        break;
    // Second half of Reset, run when the old chips have faded. The key returns to its own cell,
    // its saved flag is cleared and its light comes back.
    case kCageEventNewBoard: {
        SetGuiLevel(1);
        SetGuiLevelDelayed(0, 1.0f);
        RebuildBoard();
        if (BaseGameObj* key = FindObject(kCageKey)) {
            key->Detach();
            const FPoint at = CellPosition(kKeyColumn, kKeyRow);
            key->SetPosition(at.x, at.y);
        }
        SetSceneBool(kWithKeyKey, false);
        SaveBoard();
        LoadBoard();
        ClearHeads();
        if (BaseGameObj* light = FindObject(kKeyLight)) light->FadeTo(255, 0.2f, 0);
        m_keyHeld = false;
        break;
    }
    case kCageEventSkipped: {
        BaseGameObj* key = FindObject(kCageKey);
        if (key != nullptr) {
            key->Detach();
            key->FadeTo(0, 1.0f, 0);
        }
        RebuildBoard();
        SaveBoard();
        ClearHeads();
        // Only the dolphin's sprite and the key are placed at the door. m_grid and the saved cells
        // keep the starting layout.
        const FPoint door = CellPosition(kDoorColumn, kDoorRow);
        int column = 0, row = 0;
        if (FindDolphin(m_grid, column, row))
            if (Fishka* chip = GetChip(column, row)) chip->SetPosition(door.x, door.y);
        if (key != nullptr) {
            key->SetPosition(door.x, door.y);
            key->FadeTo(255, 2.0f, 0);
        }
        Win();
        break;
    }
    default:
        MiniGameSceneBase::OnEvent(id);
        break;
    }
}

// Only begins the reset: the chips fade for 1.0 and the new board is built by the event posted for
// the same moment. The key is detached first so that it is no longer tied to a chip that will be
// removed.
void CH1_FishingVillage_DolphinCage_MiniGame::Reset() {
    SetGuiLevel(1);
    if (BaseGameObj* key = FindObject(kCageKey)) key->Detach();
    for (auto& column : m_chips)
        for (Fishka* chip : column)
            if (chip != nullptr) chip->FadeTo(0, 1.0f, 0);
    PostSceneEvent(kCageEventNewBoard, 1.0f);
}

// Works like Reset in two halves. The chips fade for 1.0, then the posted event shows the dolphin
// with the key at the door and wins the game.
void CH1_FishingVillage_DolphinCage_MiniGame::Skip() {
    MiniGameSceneBase::Skip();
    for (auto& column : m_chips)
        for (Fishka* chip : column)
            if (chip != nullptr) chip->FadeTo(0, 1.0f, 0);
    PostSceneEvent(kCageEventSkipped, 1.0f);
}

// ---- The click area ----

CH1_FishingVillage_DolphinCage_MiniGame::ApplyObj::ApplyObj(CH1_FishingVillage_DolphinCage_MiniGame* owner)
    : Tide::ApplyObj(owner), m_game(owner) {}

bool CH1_FishingVillage_DolphinCage_MiniGame::ApplyObj::IsPart(const std::wstring& item) const {
    return item == kStoneItem;
}

// The area removes itself before the game is told, and InitScene makes one only in the locked
// state, so the stone goes in once.
void CH1_FishingVillage_DolphinCage_MiniGame::ApplyObj::OnPartApplied(const std::wstring& /*item*/) {
    Remove();
    m_game->OnStonePut();
}

void CH1_FishingVillage_DolphinCage_MiniGame::ApplyObj::OnEmptyHand() {
    HoMsg::ShowText(kCageTrySomethingElse, 0.0f);
}

// ---- Piston ----

CH1_FishingVillage_DolphinCage_MiniGame::Piston::Piston(CH1_FishingVillage_DolphinCage_MiniGame* owner,
                                                        const PistonPlace& place)
    : AnimSprite(owner), direction(place.direction), lane(place.lane), entry(place.firstEntry),
      m_owner(owner), m_place(place) {
    // The piston starts at its resting place, with entry at the first cell of its lane.
    // OnPistonMoved sets entry back to that cell after each push.
    owner->AddToRender(this, 0);
    SetImage(place.image);
    Place(kPistonLayer, place.restX, place.restY, place.width, place.height);
}

// This is what keeps a push going: each finished path reports to the game, which may start the
// next one on the same piston.
void CH1_FishingVillage_DolphinCage_MiniGame::Piston::OnMoveFinished() {
    AnimSprite::OnMoveFinished();
    m_owner->OnPistonMoved(this);
}

// ---- Chip ----

CH1_FishingVillage_DolphinCage_MiniGame::Fishka::Fishka(CH1_FishingVillage_DolphinCage_MiniGame* owner,
                                                        int column, int row, bool dolphin)
    : AnimSprite(owner), m_dolphin(dolphin) {
    // A chip does not store its cell. Its place in m_chips is the only record, which is why
    // PushLane moves the pointers along with the sprites.
    owner->AddToRender(this, 0);
    SetImage(dolphin ? kDolphinImage : kChipImage);
    const FPoint at = CellPosition(column, row);
    // The picture is larger than the distance of 77 between cells, so neighbouring chips overlap
    // by 13 across and 15 down.
    Place(10, at.x, at.y, 90.0f, 92.0f);
}

} // namespace Tide
