/*
 * Runs a snake puzzle that moves one cell per click and keeps its board across visits. Board holds
 * the rules and knows nothing of the screen; the scene mirrors it in pictures that match it by
 * index. A button's release reaches MoveSnake, which changes the record first, then the pictures,
 * then saves and looks for a snake with no way out. Wins, start-overs, the end of the flash and
 * leaving go through timed events that OnEvent handles. BuildBoard appends to the picture lists,
 * so a rebuild must go through ClearBoard first, as Reset does.
 */
#include "content/chapter2/CH2_ElevatorMG.h"

#include "core/CommonHelpers.h"
#include "core/NamedValueStore.h"
#include "content/chapter2/CH2_ElevatorMGApplyObj.h"
#include "content/chapter2/CH2_ElevatorMGButton.h"
#include "content/shared/LocationState.h"
#include "engine/KLog.h"
#include "framework/AnimSprite.h"
#include "framework/EaseType.h"
#include "framework/SoundEffectTable.h"
#include "framework/TextML.h"
#include "hud/HoMsg.h"
#include "scenes/InventoryPanelBase.h"
#include "scenes/MotionCatcherTeleport.h"
#include "scenes/SceneAmbient.h"
#include "scenes/VertexAnimObj.h"

namespace Tide {

namespace {

// The starting board: # wall, o token, . empty, H the head and S the body (empty cells under the
// snake).
const char* const kElevatorLayout[CH2_ElevatorMG::kRows] = {
    "ooo##oooooooo..ooo", "o#o##.######.##o#o", "o#o.#...#....##o#o", "ooo.###.#.##.##ooo",
    "##o..##.#.##...o##", "#oo..##.#.##...oo#", "#oo..HSSS.##.oooo#", "##o#....#.....#o##",
    "ooo#.#..#.....#ooo", "o#o#.##.#######o#o", "o#o#..##......#o#o", "ooo.oooooooooo.ooo",
};

constexpr float kElevatorCellWidth = 50.0f;
constexpr float kElevatorCellHeight = 48.0f;
constexpr int kElevatorCellLayer = 17;
constexpr int kElevatorSegmentLayer = 16;
constexpr float kElevatorSegmentSize = 62.0f;
constexpr float kElevatorTokenFade = 0.25f;
constexpr float kElevatorCoverFade = 0.25f;
constexpr float kElevatorFlashSeconds = 0.5f;
constexpr float kElevatorWonSeconds = 1.0f;
constexpr float kElevatorLeaveSeconds = 1.0f;
constexpr float kElevatorLeaveAgainSeconds = 0.2f;
constexpr float kElevatorStartOverSeconds = 0.75f;
// 12 rows by 18 columns make 216, the ceiling for saved lengths and counts and so for the loops
// that read by them.
constexpr int kElevatorCellCount = CH2_ElevatorMG::kRows * CH2_ElevatorMG::kColumns;

// True just for cells that share an edge. Cells (6, 5) and (6, 6) give dc = -1 and pass; the
// diagonal pair (6, 5) and (7, 6) changes both values and fails, and so does a cell compared with
// itself.
bool ElevatorNeighbour(const CH2_ElevatorMG::Spot& a, const CH2_ElevatorMG::Spot& b) {
    const int dr = a.row - b.row, dc = a.column - b.column;
    return (dr == 0 && (dc == 1 || dc == -1)) || (dc == 0 && (dr == 1 || dr == -1));
}

// Does not check the edge: from row 0, kUp gives row -1, so callers must test the result. An
// unknown direction gives (-1, -1), which is off the board, and Move answers it with kNoMove.
CH2_ElevatorMG::Spot ElevatorTarget(const CH2_ElevatorMG::Spot& head, int direction) {
    switch (direction) {
    case CH2_ElevatorMG::kUp:
        return {head.row - 1, head.column};
    case CH2_ElevatorMG::kDown:
        return {head.row + 1, head.column};
    case CH2_ElevatorMG::kLeft:
        return {head.row, head.column - 1};
    case CH2_ElevatorMG::kRight:
        return {head.row, head.column + 1};
    default:
        return {-1, -1};
    }
}

} // namespace

// ---- Keys ----

std::wstring CH2_ElevatorMG::SegmentRowKey(int k) {
    // k counts from the head, so the head's row is under SNAKE_POLE_I_0. The string is a name in
    // saved games; changing it would leave existing saves unread.
    return StringToWString(StrFormat("SNAKE_POLE_I_%d", k));
}

std::wstring CH2_ElevatorMG::SegmentColumnKey(int k) {
    return StringToWString(StrFormat("SNAKE_POLE_J_%d", k));
}

std::wstring CH2_ElevatorMG::TokenRowKey(int n) {
    return StringToWString(StrFormat("FISHKA_POLE_I_%d", n));
}

std::wstring CH2_ElevatorMG::TokenColumnKey(int n) {
    return StringToWString(StrFormat("FISHKA_POLE_J_%d", n));
}

// ---- The rules ----

CH2_ElevatorMG::Board CH2_ElevatorMG::Board::Start() {
    Board board;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            const char cell = kElevatorLayout[r][c];
            board.cells[size_t(r)][size_t(c)] = cell == 'H' || cell == 'S' ? char(kSnake) : cell;
        }
    // The start row, column and length must name the very cells marked H and S in the layout,
    // because cells and snake are two records of the same body.
    for (int k = 0; k < kStartLength; ++k)
        board.snake.push_back({kStartHeadRow, kStartHeadColumn + k});
    return board;
}

char CH2_ElevatorMG::Board::At(int row, int column) const {
    return Inside(row, column) ? cells[size_t(row)][size_t(column)] : char(kWall);
}

// The target is judged before the tail's cell is freed, so the head can't step into its own tail,
// even though that cell would be empty a moment later. A refused move leaves cells and snake
// untouched.
CH2_ElevatorMG::MoveResult CH2_ElevatorMG::Board::Move(int direction) {
    if (snake.empty()) return kNoMove;
    const Spot target = ElevatorTarget(snake.front(), direction);
    const char cell = At(target.row, target.column);
    if (!Inside(target.row, target.column) || (cell != kEmpty && cell != kToken)) return kNoMove;
    // Eating leaves the tail where it is: with the head at column 5 and the body at 6 to 8, a
    // token at column 4 would become the fifth segment while the other four keep their cells.
    if (cell == kToken) {
        cells[size_t(target.row)][size_t(target.column)] = kSnake;
        snake.insert(snake.begin(), target);
        return kAte;
    }
    const Spot tail = snake.back();
    cells[size_t(tail.row)][size_t(tail.column)] = kEmpty;
    snake.pop_back();
    snake.insert(snake.begin(), target);
    cells[size_t(target.row)][size_t(target.column)] = kSnake;
    return kStepped;
}

int CH2_ElevatorMG::Board::TokenCount() const {
    int count = 0;
    for (const auto& row : cells)
        for (char cell : row)
            count += cell == kToken;
    return count;
}

// Uses the same target rule as Move and relies on kUp to kRight being 0 to 3 without gaps. It
// looks one step ahead, so a snake shut in a pocket with one free cell left is not stuck yet.
bool CH2_ElevatorMG::Board::IsStuck() const {
    const Spot head = Head();
    for (int direction = kUp; direction <= kRight; ++direction) {
        const Spot next = ElevatorTarget(head, direction);
        if (!Inside(next.row, next.column)) continue;
        const char cell = At(next.row, next.column);
        if (cell == kEmpty || cell == kToken) return false;
    }
    return true;
}

// The head is stored twice, as its own pair and as segment 0, and Rebuild insists that the two
// agree. Walls and empty cells are left out, since the layout and the pieces give them back.
CH2_ElevatorMG::Saved CH2_ElevatorMG::Describe(const Board& board) {
    Saved saved;
    saved.length = int(board.snake.size());
    saved.headRow = board.Head().row;
    saved.headColumn = board.Head().column;
    saved.segments = board.snake;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            if (board.At(r, c) == kToken) saved.tokens.push_back({r, c});
    return saved;
}

// Builds a candidate aside and assigns board only at the end, so a refusal leaves the caller's
// board as it was. The walls come from the layout, the tokens and the snake from the saved values.
bool CH2_ElevatorMG::Rebuild(const Saved& saved, Board& board, std::string& why) {
    // The list's size must match the length as well, which guarantees at least one segment for the
    // front() calls below.
    if (saved.length < 1 || saved.length > kElevatorCellCount || int(saved.segments.size()) != saved.length) {
        why = StrFormat("a snake of %d segments", saved.length);
        return false;
    }
    if (saved.tokens.size() > size_t(kElevatorCellCount)) {
        why = StrFormat("%d tokens", int(saved.tokens.size()));
        return false;
    }
    Board out = Board::Start();
    out.snake.clear();
    for (auto& row : out.cells)
        for (char& cell : row)
            if (cell != kWall) cell = kEmpty;
    for (const Spot& token : saved.tokens) {
        // One comparison covers three refusals: a place off the board reads as wall, a wall is
        // still a wall, and a cell already taken is no longer empty. The segments are tested the
        // same way below.
        if (out.At(token.row, token.column) != kEmpty) {
            why = StrFormat("a token on cell %d, %d", token.row, token.column);
            return false;
        }
        out.cells[size_t(token.row)][size_t(token.column)] = kToken;
    }
    for (size_t k = 0; k < saved.segments.size(); ++k) {
        const Spot& segment = saved.segments[k];
        if (out.At(segment.row, segment.column) != kEmpty) {
            why = StrFormat("segment %d on cell %d, %d", int(k), segment.row, segment.column);
            return false;
        }
        if (k > 0 && !ElevatorNeighbour(segment, saved.segments[k - 1])) {
            why = StrFormat("segment %d apart from the one before it", int(k));
            return false;
        }
        out.cells[size_t(segment.row)][size_t(segment.column)] = kSnake;
        out.snake.push_back(segment);
    }
    if (saved.headRow != saved.segments.front().row || saved.headColumn != saved.segments.front().column) {
        why = StrFormat("the head on cell %d, %d apart from the first segment", saved.headRow,
                        saved.headColumn);
        return false;
    }
    board = out;
    return true;
}

// Checks just the two counts; whether the pieces fit the board is left to Rebuild. With readable
// false the result is cut short and must not be used. A missing coordinate reads as 0: four
// missing segments with no tokens would all land on cell (0, 0), and Rebuild would refuse the
// second because the first already holds it.
CH2_ElevatorMG::Saved CH2_ElevatorMG::ReadSaved(std::string& why, bool& readable) {
    Saved saved;
    readable = true;
    saved.length = GetSceneInt(kLengthKey, kStartLength);
    saved.headRow = GetSceneInt(kHeadRowKey, kStartHeadRow);
    saved.headColumn = GetSceneInt(kHeadColumnKey, kStartHeadColumn);
    const int tokens = GetSceneInt(kTokenCountKey, 0);
    // Counts are checked before anything is read by them.
    if (saved.length < 1 || saved.length > kElevatorCellCount) {
        why = StrFormat("a snake of %d segments", saved.length);
        readable = false;
        return saved;
    }
    if (tokens < 0 || tokens > kElevatorCellCount) {
        why = StrFormat("%d tokens", tokens);
        readable = false;
        return saved;
    }
    for (int k = 0; k < saved.length; ++k)
        saved.segments.push_back({GetSceneInt(SegmentRowKey(k), 0), GetSceneInt(SegmentColumnKey(k), 0)});
    for (int n = 0; n < tokens; ++n)
        saved.tokens.push_back({GetSceneInt(TokenRowKey(n), 0), GetSceneInt(TokenColumnKey(n), 0)});
    return saved;
}

// Keys past the current counts stay in the store. When the tokens drop from 60 to 59,
// FISHKA_POLE_I_59 keeps its old row, but ReadSaved stops at the count and never reaches it.
void CH2_ElevatorMG::WriteSaved(const Saved& saved) {
    SetSceneBool(kSavedKey, true);
    SetSceneInt(kLengthKey, saved.length);
    SetSceneInt(kHeadRowKey, saved.headRow);
    SetSceneInt(kHeadColumnKey, saved.headColumn);
    for (size_t k = 0; k < saved.segments.size(); ++k) {
        SetSceneInt(SegmentRowKey(int(k)), saved.segments[k].row);
        SetSceneInt(SegmentColumnKey(int(k)), saved.segments[k].column);
    }
    for (size_t n = 0; n < saved.tokens.size(); ++n) {
        SetSceneInt(TokenRowKey(int(n)), saved.tokens[n].row);
        SetSceneInt(TokenColumnKey(int(n)), saved.tokens[n].column);
    }
    SetSceneInt(kTokenCountKey, int(saved.tokens.size()));
}

// ---- Construction ----

CH2_ElevatorMG::CH2_ElevatorMG(TideAppBase* app) : MiniGameSceneBase(app, kBackSceneId, false) {
    ForgetOnDelete(m_applyObj);
}

CH2_ElevatorMG::~CH2_ElevatorMG() = default;

QuenScene* CH2_ElevatorMG::Create(TideAppBase* app) {
    return new CH2_ElevatorMG(app);
}

// Columns lie 42.5 apart from 298, so column 5 is at 298 + 212.5 = 510.5. Cell pictures are 50
// wide and segments 62, so neighbours overlap.
float CH2_ElevatorMG::CellX(int column) {
    return 298.0f + 42.5f * float(column);
}

float CH2_ElevatorMG::CellY(int row) {
    return 70.0f + 42.5f * float(row);
}

AnimSprite* CH2_ElevatorMG::GetCell(int row, int column) const {
    if (!Board::Inside(row, column) || size_t(row) >= m_cells.size()) return nullptr;
    return m_cells[size_t(row)][size_t(column)];
}

CH2_ElevatorMG::Button* CH2_ElevatorMG::GetButton(int direction) const {
    for (Button* button : m_buttons)
        if (button->GetDirection() == direction) return button;
    return nullptr;
}

// ---- The board on screen ----

void CH2_ElevatorMG::ShowCell(int row, int column, float fade) {
    // Draws what the record says, so m_board must be changed before the call. Tokens alone are
    // visible here: walls, empty cells and cells under the snake get alpha 0, and the snake is
    // drawn by its segment pictures.
    AnimSprite* cell = GetCell(row, column);
    if (cell == nullptr) return;
    const char state = m_board.At(row, column);
    cell->SetName(state == kToken ? kTokenName : state == kEmpty ? kEmptyName : kBlockName);
    if (state == kToken) cell->SetImage(kTokenImage);
    const int alpha = state == kToken ? 255 : 0;
    if (fade <= 0.0f)
        cell->SetAlpha(alpha);
    else if (cell->GetColor().a != alpha)
        cell->FadeTo(alpha, fade, Linear);
}

AnimSprite* CH2_ElevatorMG::MakeSegment(const Spot& spot, int layer) {
    auto* segment = new AnimSprite(this);
    AddToRender(segment, 0);
    segment->SetName("snake");
    segment->Place(layer, CellX(spot.column), CellY(spot.row), kElevatorSegmentSize, kElevatorSegmentSize);
    segment->SetImage(kSegmentImage);
    return segment;
}

void CH2_ElevatorMG::ClearBoard() {
    for (auto& row : m_cells)
        for (AnimSprite* cell : row)
            cell->Remove();
    m_cells.clear();
    for (AnimSprite* segment : m_segments)
        segment->Remove();
    m_segments.clear();
    for (Button* button : m_buttons)
        button->Remove();
    m_buttons.clear();
}

// Expects m_segments and m_buttons to be empty. The saved flag is read near the start because
// SaveBoard below sets it to true.
void CH2_ElevatorMG::BuildBoard() {
    HideObject(kWrongLamp, 0.0f, 0.0f);
    const bool saved = GetSceneBool(kSavedKey, false);
    m_board = Board::Start();
    if (saved) {
        std::string why;
        bool readable = false;
        const Saved values = ReadSaved(why, readable);
        if (!readable || !Rebuild(values, m_board, why)) {
            logMessage(
                "CH2_ElevatorMG::BuildBoard : WARNING : the saved board is damaged (%s); a fresh board is "
                "laid out.",
                why.c_str());
            m_board = Board::Start();
        }
    }
    m_cells.assign(size_t(kRows), std::vector<AnimSprite*>(size_t(kColumns), nullptr));
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            auto* cell = new AnimSprite(this);
            AddToRender(cell, 0);
            cell->Place(kElevatorCellLayer, CellX(c), CellY(r), kElevatorCellWidth, kElevatorCellHeight);
            m_cells[size_t(r)][size_t(c)] = cell;
            cell->SetAlpha(0);
            ShowCell(r, c, saved ? kElevatorTokenFade : 0.0f);
        }
    for (const Spot& place : m_board.snake)
        m_segments.push_back(MakeSegment(place, kElevatorSegmentLayer));
    if (!m_segments.empty()) m_segments.front()->SetImage(kHeadImage);
    for (int direction = kUp; direction <= kRight; ++direction)
        m_buttons.push_back(new Button(this, direction));
    // Saving at once replaces a damaged save with the fresh board, and stores a start-over even if
    // the player leaves before the next move.
    SaveBoard();
    // In the solved state the board is just for show. After a skip it may still hold tokens or a
    // stuck snake, and neither may set off a start-over.
    if (GetGameState() != kPlaying) return;
    if (!AllTokensEaten())
        CheckStuck();
    else
        // A board saved with its last token eaten, left before the win was told.
        OnEvent(kEventWon);
}

void CH2_ElevatorMG::SaveBoard() {
    WriteSaved(Describe(m_board));
}

void CH2_ElevatorMG::MoveSnake(int direction) {
    // The tail's spot must be copied before Move drops it from the snake; it is the cell to be
    // shown as freed.
    const Spot tail = m_board.snake.empty() ? Spot{} : m_board.snake.back();
    switch (m_board.Move(direction)) {
    case kStepped: {
        HideObject(kEatFlash, 0.0f, 0.0f);
        ShowCell(tail.row, tail.column, 0.0f);
        StepInto();
        break;
    }
    case kAte:
        EatToken(m_board.Head());
        break;
    default:
        break;
    }
    SaveBoard();
    // With the last token gone EatToken has already posted the win, so a snake that finished in a
    // dead end must not start the board over.
    if (!AllTokensEaten()) CheckStuck();
}

void CH2_ElevatorMG::StepInto() {
    // Picture k belongs to segment k. The other body cells were under the snake before the step
    // too, so the head's cell is the one that needs its name and alpha set.
    for (size_t k = 0; k < m_segments.size() && k < m_board.snake.size(); ++k)
        m_segments[k]->SetPosition(CellX(m_board.snake[k].column), CellY(m_board.snake[k].row));
    ShowCell(m_board.Head().row, m_board.Head().column, 0.0f);
}

void CH2_ElevatorMG::EatToken(const Spot& target) {
    // The new picture goes in at the front, as Move did with its spot, which keeps pictures and
    // segments in step. The others stay put, and the old head takes the plain segment image.
    AnimSprite* head = MakeSegment(target, 0);
    if (!m_segments.empty()) m_segments.front()->SetImage(kSegmentImage);
    m_segments.insert(m_segments.begin(), head);
    head->SetImage(kHeadImage);
    if (BaseGameObj* flash = FindObject(kEatFlash))
        flash->SetPosition(CellX(target.column), CellY(target.row));
    ShowObject(kEatFlash, 0.0f, 0.0f);
    // A second token eaten 0.3 seconds after the first would otherwise lose its flash after 0.2
    // seconds, when the first token's event comes due.
    CancelEvent(kEventFlashOff);
    PostSceneEvent(kEventFlashOff, kElevatorFlashSeconds);
    ShowCell(target.row, target.column, kElevatorTokenFade);
    if (AllTokensEaten()) {
        SetGuiLevel(1);
        PostSceneEvent(kEventWon, kElevatorWonSeconds);
    }
}

void CH2_ElevatorMG::CheckStuck() {
    // The reset is posted and not called here: MoveSnake runs inside a button's OnMouseUp, and
    // Reset removes that very button.
    if (!m_board.IsStuck()) return;
    ShowObject(kWrongLamp, 0.0f, 0.0f);
    HoMsg::ShowText(kStuckText, 0.0f);
    SetGuiLevel(1);
    PostSceneEvent(kEventStartOver, kElevatorStartOverSeconds);
}

void CH2_ElevatorMG::ShowPanelState() {
    HideObject(kEatFlash, 0.0f, 0.0f);
    HideObject(kWinLamp, 0.0f, 0.0f);
    HideObject(kWrongLamp, 0.0f, 0.0f);
    const int state = GetGameState();
    if (state == kLocked) {
        HideObject(kCoverOpen, 0.0f, 0.0f);
        return;
    }
    if (state != kPlaying && state != kSolved) return;
    if (state == kSolved) ShowObject(kWinLamp, 0.0f, 0.0f);
    HideObject(kCoverClosed, 0.0f, 0.0f);
    HideObject(kSocket, 0.0f, 0.0f);
    HideObject(kPanelVao, 0.0f, 0.0f);
    BuildBoard();
}

// ---- The lock ----

void CH2_ElevatorMG::OnResistorApplied() {
    PlaySound(kResistorSound);
    MarkHintDone(kHintResistor);
    if (InventoryPanelBase* panel = GetInventoryPanel()) panel->ConsumeHandItem();
    SetGameState(kPlaying);
    HideObject(kSocket, 0.0f, 0.0f);
    auto* vao = FindObjectAs<VertexAnimObj>(kPanelVao);
    if (vao != nullptr) PlayVao(kPanelVao, 0.0f);
    // The level stays at 1 until OnVaoFinished sets it back to 0, so the direct call for a missing
    // animation has to come after this line.
    SetGuiLevel(1);
    BuildBoard();
    if (m_applyObj != nullptr) m_applyObj->Remove();
    // Without the panel's animation the cover opens at once.
    if (vao == nullptr) OnVaoFinished(nullptr);
}

// ---- Scene hooks ----

void CH2_ElevatorMG::OnVaoFinished(VertexAnimObj* obj) {
    // A null object stands for the panel's animation. The resistor's animation leads on to the
    // panel's, and the cover changes only after the latter.
    const std::string name = obj != nullptr ? GetObjectName(obj) : std::string(kPanelVao);
    if (name == kResistorVao) {
        PlayVao(kPanelVao, 0.0f);
    } else if (name == kPanelVao) {
        for (const auto& [objectName, alpha] :
             {std::pair{kCoverOpen, 255}, std::pair{kCoverClosed, 0}, std::pair{kSocket, 0}})
            if (BaseGameObj* cover = FindObject(objectName)) cover->FadeTo(alpha, kElevatorCoverFade, Linear);
        SetGuiLevel(0);
    }
}

void CH2_ElevatorMG::InitScene() {
    MiniGameSceneBase::InitScene();
    PlayAmbientLoop(kAmbient, true);
    if (TextML* caption = GetPanelCaption()) caption->SetTextId(kRulesText);
    switch (GetGameState()) {
    case kLocked:
        m_applyObj = new ApplyObj(this);
        ShowPanelState();
        break;
    case kPlaying:
        HideObject(kSocket, 0.0f, 0.0f);
        ShowPanelState();
        break;
    case kSolved:
        HideObject(kSocket, 0.0f, 0.0f);
        SetGuiLevel(1);
        ShowPanelState();
        PostSceneEvent(kEventLeave, kElevatorLeaveAgainSeconds);
        break;
    default:
        break;
    }
}

void CH2_ElevatorMG::OnEvent(int id) {
    switch (id) {
    case kEventWon:
        ShowObject(kWinLamp, 0.0f, 0.0f);
        SetGameState(kSolved);
        PlaySound(kWinSound);
        MarkHintDone(kHintWon);
        PostSceneEvent(kEventLeave, kElevatorLeaveSeconds);
        break;
    case kEventLeave:
        // Leaves through the back catcher's own click handler, and stays if the catcher is hidden
        // or disabled.
        if (MotionCatcherTeleport* back = GetBackCatcher();
            back != nullptr && back->IsVisible() && back->IsMouseEnabled())
            back->OnMouseDown(back, back->GetX(), back->GetY(), 0, 1);
        break;
    case kEventFlashOff:
        HideObject(kEatFlash, 0.0f, 0.0f);
        break;
    case kEventStartOver:
        SetGuiLevel(0);
        Reset();
        break;
    default:
        break;
    }
}

void CH2_ElevatorMG::Reset() {
    // Without clearing the flag first, BuildBoard would read back the stuck board and lay it out
    // again.
    SetSceneBool(kSavedKey, false);
    ClearBoard();
    BuildBoard();
}

void CH2_ElevatorMG::Skip() {
    MiniGameSceneBase::Skip();
    SetGuiLevel(1);
    // A start-over or a win already on its way gives way to the skip's win.
    CancelEvent(kEventStartOver);
    // A win already posted would otherwise come on top of this one, playing the sound and posting
    // the leave twice.
    CancelEvent(kEventWon);
    PostSceneEvent(kEventWon, kElevatorWonSeconds);
}

} // namespace Tide
