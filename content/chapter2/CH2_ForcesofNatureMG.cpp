/*
 * Runs a tile-matching game in a locked box: three figures open the latch, pairs of equal free
 * tiles are taken off, and the last pair uncovers a crystal to pick up. CreateObject turns scene
 * nodes into tiles, and m_tiles, m_board and m_original share one index per tile, which also names
 * its saved values. The rule functions work on plain Tile lists, and the scene's methods carry the
 * results to the pictures. The state leads from kLocked through kPlaying and kHandedBack to
 * kSolved, and InitScene sets the scene up for the one it finds.
 */
#include "content/chapter2/CH2_ForcesofNatureMG.h"

#include "core/CommonHelpers.h"
#include "core/NamedValueStore.h"
#include "core/Profile.h"
#include "content/chapter2/CH2_ForcesofNatureMGApplyObj.h"
#include "content/chapter2/CH2_ForcesofNatureMGFishka.h"
#include "content/shared/LocationState.h"
#include "engine/KLog.h"
#include "framework/EaseType.h"
#include "framework/SoundEffectTable.h"
#include "framework/TextML.h"
#include "scenes/InventoryPanelBase.h"
#include "scenes/MotionCatcherTeleport.h"
#include "scenes/PickUpObject.h"
#include "scenes/SceneNodeRecord.h"
#include "scenes/VertexAnimObj.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <utility>

namespace Tide {

namespace forces_of_nature {

// Counts the characters from the start of kTilePrefix to the level digit, so it has to change
// together with the prefix.
constexpr size_t kPrefixLength = 25;
constexpr int kMaxLevel = 3;
constexpr int kMaxRow = 6;
constexpr int kMaxColumn = 14;
constexpr int kMaxLayer = 31;
constexpr float kDesignWidth = 1280.0f;
constexpr float kDesignHeight = 768.0f;
constexpr float kPairFade = 0.3f;
constexpr float kCoverFade = 0.5f;
constexpr float kRestoreFade = 0.4f;
constexpr float kLatchHideFade = 0.3f;
constexpr float kLeaveAfterCrystal = 2.0f;
constexpr float kLeaveAtOnce = 0.2f;

bool Digit(char c, int& value) {
    if (c < '0' || c > '9') return false;
    value = c - '0';
    return true;
}

float Truncated(float v) {
    return std::trunc(v);
}

} // namespace forces_of_nature

namespace fon = forces_of_nature;

// ---- Keys and names ----

std::wstring CH2_ForcesofNatureMG::TileKey(const char* value, int index) {
    return StringToWString(StrFormat("%s %d", value, index));
}

std::string CH2_ForcesofNatureMG::KindImage(int kind) {
    return StrFormat("IMAGE_CH2-CrimsonFlowerMG_game-fishk-%d_f", kind);
}

// ---- The rules ----

bool CH2_ForcesofNatureMG::ParseTileName(const std::string& name, int& level, int& row, int& column) {
    // Reads by fixed positions after the prefix. A rest of 2_3_14_f gives level 2, row 3 and
    // column 1 * 10 + 4 = 14; in 1_6_2_f the sixth character is a separator, so the column stays
    // 2. The out values may be changed even when the answer is false.
    const size_t at = name.find(kTilePrefix);
    if (at == std::string::npos) return false;
    const std::string rest = name.substr(at + fon::kPrefixLength);
    // level, separator, row, separator, one or two column digits
    if (rest.size() < 5) return false;
    int c1 = 0;
    if (!fon::Digit(rest[0], level) || !fon::Digit(rest[2], row) || !fon::Digit(rest[4], c1)) return false;
    column = c1;
    int c2 = 0;
    if (rest.size() > 5 && rest[5] != '_' && fon::Digit(rest[5], c2)) column = c1 * 10 + c2;
    return level >= 1 && level <= fon::kMaxLevel && row >= 1 && row <= fon::kMaxRow && column >= 1 &&
           column <= fon::kMaxColumn;
}

// Takes the column as the node's name gives it and leaves x and y to the caller. The kind is set
// before the two exceptions at the end move a tile, so a moved tile keeps it: level 2, row 3,
// column 1 ends in column 3 with kind 1.
CH2_ForcesofNatureMG::Tile CH2_ForcesofNatureMG::MakeTile(int level, int row, int column) {
    Tile tile;
    tile.level = level;
    tile.row = row;
    // The bottom row is shifted by one column.
    tile.column = row == 6 && column != 1 ? column - 1 : column;
    tile.kind = tile.column <= 11 ? tile.column : kKinds;
    // The column is already shifted here, so this is the tile named column 3 in row 6. The general
    // rule uses the unshifted column: level 2, row 3, column 5 gives 5 + 2 + 7 = 14.
    if (level == 1 && row == 6 && tile.column == 2)
        tile.layer = 19;
    else
        tile.layer = column + (4 - level) + (10 - row);
    // Two tiles stand apart from their rows' neighbours.
    if (level == 2 && row == 3 && tile.column == 1)
        tile.column = 3;
    else if (level == 1 && row == 6 && tile.column == 2)
        tile.column = 11;
    return tile;
}

// Covering goes by grid place, not by screen position: a tile is held down by one still on the
// board at a higher level with the same row and column.
bool CH2_ForcesofNatureMG::IsUncovered(const std::vector<Tile>& tiles, size_t i) {
    const Tile& t = tiles[i];
    for (const Tile& other : tiles)
        if (!other.removed && other.row == t.row && other.column == t.column && other.level > t.level)
            return false;
    return true;
}

// One open side is enough. With just columns 4, 5 and 6 filled in a row of one level, 4 and 6 are
// free, and 5 is not until a neighbour is removed.
bool CH2_ForcesofNatureMG::IsSideFree(const std::vector<Tile>& tiles, size_t i) {
    const Tile& t = tiles[i];
    bool leftFree = true;
    bool rightFree = true;
    for (const Tile& other : tiles) {
        if (other.removed || other.row != t.row || other.level != t.level) continue;
        if (other.column == t.column - 1) leftFree = false;
        if (other.column == t.column + 1) rightFree = false;
    }
    return leftFree || rightFree;
}

bool CH2_ForcesofNatureMG::AllRemoved(const std::vector<Tile>& tiles) {
    for (const Tile& t : tiles)
        if (!t.removed) return false;
    return true;
}

// Exchanges places between tiles of one level; kind, removed and selected stay with the index.
// Each index therefore keeps its level, which IsPlausible relies on. The seed is fixed, so the
// same list going in gives the same board.
void CH2_ForcesofNatureMG::Shuffle(std::vector<Tile>& tiles) {
    if (tiles.empty()) return;
    uint32_t s = kShuffleSeed;
    auto draw = [&s] {
        // Unsigned overflow wraps, which the generator depends on. The remainder is at most 32767
        // and a 512th of it at most 63, so draws run from 0 to 63 and tiles from index 64 on keep
        // their places.
        s = s * 1664525u + 1013904223u;
        return int(((s % 32768u) / 512u) % 100u);
    };
    int exchanges = 0;
    while (exchanges < kShuffleExchanges) {
        const int i = draw();
        const int j = draw();
        // A short board has no tile at every position the draws give.
        if (size_t(i) >= tiles.size() || size_t(j) >= tiles.size()) {
            // Counted all the same, so that a board of very few tiles still gets to the end of the
            // loop.
            ++exchanges;
            continue;
        }
        Tile& a = tiles[size_t(i)];
        Tile& b = tiles[size_t(j)];
        // Tiles of different levels are drawn again without counting, while i equal to j counts
        // and moves nothing.
        if (a.level != b.level) continue;
        std::swap(a.row, b.row);
        std::swap(a.column, b.column);
        std::swap(a.x, b.x);
        std::swap(a.y, b.y);
        std::swap(a.layer, b.layer);
        // Places are saved as whole numbers, so the fraction goes now: 412.7 becomes 412 here just
        // as it would after a reload.
        a.x = fon::Truncated(a.x);
        a.y = fon::Truncated(a.y);
        b.x = fon::Truncated(b.x);
        b.y = fon::Truncated(b.y);
        ++exchanges;
    }
}

// Accepts a saved board only if it rearranges the original within each level. The caller must fill
// in the kind, which is not a saved value; LoadTiles gets it from m_board.
bool CH2_ForcesofNatureMG::IsPlausible(const std::vector<Tile>& original, const std::vector<Tile>& saved,
                                       std::string& why) {
    if (original.size() != saved.size()) {
        why = "the board has another number of tiles";
        return false;
    }
    std::multiset<std::pair<int, std::pair<int, int>>> places;
    for (const Tile& t : original)
        places.insert({t.level, {t.row, t.column}});
    std::map<int, int> removedByKind;
    for (size_t i = 0; i < saved.size(); ++i) {
        const Tile& t = saved[i];
        if (t.level != original[i].level) {
            why = StrFormat("tile %d is saved on level %d instead of %d", int(i), t.level, original[i].level);
            return false;
        }
        // Each saved tile uses up one place, so a second tile on the same place finds none left.
        // Erasing by iterator takes a single copy, where erasing by value would take all equal
        // ones.
        auto it = places.find({t.level, {t.row, t.column}});
        if (it == places.end()) {
            why = StrFormat("tile %d is saved at row %d, column %d, which level %d has no free place at",
                            int(i), t.row, t.column, t.level);
            return false;
        }
        places.erase(it);
        if (t.removed) ++removedByKind[t.kind];
    }
    // Tiles leave in pairs of one kind, so three removed tiles of kind 4 cannot come from play.
    for (const auto& [kind, count] : removedByKind)
        if (count % 2 != 0) {
            why = StrFormat("an odd number of tiles of kind %d is off the board", kind);
            return false;
        }
    return true;
}

// ---- Construction ----

CH2_ForcesofNatureMG::CH2_ForcesofNatureMG(TideAppBase* app) : MiniGameSceneBase(app, kBackSceneId, true) {
    ForgetOnDelete(m_applyObj);
    ForgetOnDelete(m_tiles);
}

CH2_ForcesofNatureMG::~CH2_ForcesofNatureMG() = default;

QuenScene* CH2_ForcesofNatureMG::Create(TideAppBase* app) {
    return new CH2_ForcesofNatureMG(app);
}

BaseGameObj* CH2_ForcesofNatureMG::CreateObject(const std::string& name, const SceneNodeRecord& node) {
    if (name.find(kTilePrefix) == std::string::npos) return MiniGameSceneBase::CreateObject(name, node);
    int level = 0, row = 0, column = 0;
    if (!ParseTileName(name, level, row, column)) {
        logMessage("CH2_ForcesofNatureMG::CreateObject : WARNING : %s names no level 1-3, row 1-6 and column "
                   "1-14; it is no tile.",
                   name.c_str());
        return MiniGameSceneBase::CreateObject(name, node);
    }
    Tile tile = MakeTile(level, row, column);
    tile.x = node.x;
    tile.y = node.y;
    // The index is taken before the push_backs and so equals the tile's position in all three
    // lists. It follows the order in which the nodes are created; a changed order would match old
    // saved values with other tiles.
    auto* fishka = new Fishka(this, node, int(m_tiles.size()));
    fishka->SetImage(KindImage(tile.kind));
    fishka->SetLayer(tile.layer);
    m_tiles.push_back(fishka);
    m_board.push_back(tile);
    m_original.push_back(tile);
    return fishka;
}

// ---- Set-up ----

void CH2_ForcesofNatureMG::InitScene() {
    MiniGameSceneBase::InitScene();
    if (BaseGameObj* crystal = FindObject(kCrystal)) crystal->SetMouseEnabled(false);
    m_selectedCount = 0;
    if (TextML* caption = GetPanelCaption()) caption->SetTextId(kRulesText);
    if (int(m_tiles.size()) < kMinTiles)
        logMessage(
            "CH2_ForcesofNatureMG::InitScene : WARNING : the box has %d tiles of %d; the shuffle leaves "
            "the missing places out.",
            int(m_tiles.size()), kMinTiles);
    // The extras' replay starts from a fresh board at every entry.
    if (Profile::GetInstance() != nullptr &&
        Profile::GetInstance()->GetSaveSlot() == HoGameScene::kReplaySaveSlot)
        ShuffleTiles();

    // The replay's shuffle above has saved its board, so LoadTiles below reads that one and not
    // the last visit's.
    switch (GetGameState()) {
    case kPlaying:
        for (const char* name : {kBoxCover, kCopperManSocket, kSilverManSocket, kGoldManSocket, kLatchVao})
            HideObject(name, 0.0f, 0.0f);
        LoadTiles();
        break;
    case kSolved:
        SetGuiLevel(1);
        PostSceneEvent(kEventLeave, fon::kLeaveAtOnce);
        break;
    case kLocked:
        m_applyObj = new ApplyObj(this);
        HideInsertedFigures();
        break;
    case kHandedBack:
        for (const char* name : {kBoxCover, kCopperManSocket, kSilverManSocket, kGoldManSocket, kLatchVao})
            HideObject(name, 0.0f, 0.0f);
        // The tiles are gone but the crystal is still to be taken, so the box is shown open and no
        // saved tiles are read.
        if (BaseGameObj* cover = FindObject(kInnerCover)) cover->SetAlpha(0);
        if (BaseGameObj* crystal = FindObject(kCrystal)) crystal->SetMouseEnabled(true);
        for (Fishka* tile : m_tiles)
            if (tile != nullptr) tile->Remove();
        break;
    default:
        break;
    }
}

void CH2_ForcesofNatureMG::HideInsertedFigures() {
    if (GetProfileInt(kGoldManKey, 0) != 0) HideObject(kGoldManSocket, 0.0f, 0.0f);
    if (GetProfileInt(kSilverManKey, 0) != 0) HideObject(kSilverManSocket, 0.0f, 0.0f);
    if (GetProfileInt(kCopperManKey, 0) != 0) HideObject(kCopperManSocket, 0.0f, 0.0f);
}

// ---- The lock ----

void CH2_ForcesofNatureMG::PutIn(const std::wstring& item) {
    // Starts from the gold figure's values and replaces them for the other two. An unknown item
    // returns before anything is hidden, consumed or stored. The profile value lets
    // HideInsertedFigures hide the socket again on a later visit. The latch is not opened here,
    // even for the last figure: that takes AllFiguresIn and OpenLatch.
    const char* socket = kGoldManSocket;
    const wchar_t* key = kGoldManKey;
    int hint = kHintGoldMan;
    if (item == kSilverMan) {
        socket = kSilverManSocket;
        key = kSilverManKey;
        hint = kHintSilverMan;
    } else if (item == kCopperMan) {
        socket = kCopperManSocket;
        key = kCopperManKey;
        hint = kHintCopperMan;
    } else if (item != kGoldMan) {
        return;
    }
    HideObject(socket, 0.0f, 0.0f);
    if (InventoryPanelBase* panel = GetInventoryPanel()) panel->ConsumeHandItem();
    SetProfileInt(key, 1);
    MarkHintDone(hint);
    PlaySound(kInsertSound);
}

bool CH2_ForcesofNatureMG::AllFiguresIn() const {
    return GetProfileInt(kGoldManKey, 0) == 1 && GetProfileInt(kSilverManKey, 0) == 1 &&
           GetProfileInt(kCopperManKey, 0) == 1;
}

void CH2_ForcesofNatureMG::OpenLatch() {
    // Only starts the opening. The state is kPlaying from here on, but the shuffle waits until
    // OnVaoFinished hears that the latch's animation has ended, and the GUI level returns to 0
    // there.
    SetGuiLevel(1);
    PlayVao(kLatchVao, 0.0f);
    PlaySound(kLatchSound);
    SetGameState(kPlaying);
    if (m_applyObj != nullptr) m_applyObj->Remove();
    m_applyObj = nullptr;
}

void CH2_ForcesofNatureMG::OnVaoFinished(VertexAnimObj* obj) {
    if (obj == nullptr || obj->GetName() != StringToWString(kLatchVao)) {
        MiniGameSceneBase::OnVaoFinished(obj);
        return;
    }
    SetGuiLevel(0);
    HideObject(kBoxCover, fon::kLatchHideFade, 0.0f);
    HideObject(kLatchVao, fon::kLatchHideFade, 0.0f);
    // Has to save before the event runs, because LoadTiles reads the board back from the saved
    // values and then sets each tile's alpha and mouse state.
    ShuffleTiles();
    PostSceneEvent(kEventLoadTiles, 0.0f);
}

// ---- The board ----

void CH2_ForcesofNatureMG::SaveTiles() {
    // Kind and selected are not stored: the kind comes from the node's name, and a selection ends
    // with the visit. BUFF_SORT_LAYER holds the level, BUFF_LAYER the drawing layer.
    for (size_t i = 0; i < m_board.size(); ++i) {
        const Tile& t = m_board[i];
        const int index = int(i);
        SetSceneInt(TileKey("BUFF_X", index), int(t.x));
        SetSceneInt(TileKey("BUFF_Y", index), int(t.y));
        SetSceneInt(TileKey("BUFF_LAYER", index), t.layer);
        SetSceneInt(TileKey("BUFF_SORT_LAYER", index), t.level);
        SetSceneInt(TileKey("BUFF_ROW", index), t.row);
        SetSceneInt(TileKey("BUFF_COL", index), t.column);
        SetSceneInt(TileKey("DATA_ID_USE", index), t.removed ? 1 : 0);
    }
}

void CH2_ForcesofNatureMG::LoadTiles() {
    // Works on a copy and keeps it only if IsPlausible agrees. The copy starts from m_board, so a
    // missing value falls back to the tile's present one.
    std::vector<Tile> saved = m_board;
    for (size_t i = 0; i < saved.size(); ++i) {
        Tile& t = saved[i];
        const int index = int(i);
        t.x = float(GetSceneInt(TileKey("BUFF_X", index), int(t.x)));
        t.y = float(GetSceneInt(TileKey("BUFF_Y", index), int(t.y)));
        t.layer = GetSceneInt(TileKey("BUFF_LAYER", index), t.layer);
        t.level = GetSceneInt(TileKey("BUFF_SORT_LAYER", index), t.level);
        t.row = GetSceneInt(TileKey("BUFF_ROW", index), t.row);
        t.column = GetSceneInt(TileKey("BUFF_COL", index), t.column);
        t.removed = GetSceneInt(TileKey("DATA_ID_USE", index), t.removed ? 1 : 0) != 0;
        // Places outside the design area and layers outside the world's are pulled back in.
        t.x = std::clamp(t.x, 0.0f, fon::kDesignWidth);
        t.y = std::clamp(t.y, 0.0f, fon::kDesignHeight);
        t.layer = std::clamp(t.layer, 0, fon::kMaxLayer);
    }
    std::string why;
    if (!IsPlausible(m_original, saved, why)) {
        logMessage(
            "CH2_ForcesofNatureMG::LoadTiles : WARNING : the saved board is damaged (%s); the box starts "
            "a fresh board.",
            why.c_str());
        // Goes back to the unshuffled board first; ShuffleTiles then saves its result, which
        // overwrites the damaged values.
        m_board = m_original;
        ShuffleTiles();
        saved = m_board;
    }
    for (size_t i = 0; i < saved.size(); ++i) {
        // Kind and selection stay with the tile.
        saved[i].kind = m_board[i].kind;
        saved[i].selected = m_board[i].selected;
    }
    m_board = saved;
    ShowBoard();
    for (size_t i = 0; i < m_tiles.size(); ++i) {
        Fishka* tile = m_tiles[i];
        if (tile == nullptr) continue;
        tile->SetAlpha(m_board[i].removed ? 0 : 255);
        tile->SetMouseEnabled(!m_board[i].removed);
    }
}

void CH2_ForcesofNatureMG::ShowBoard() {
    for (size_t i = 0; i < m_tiles.size(); ++i) {
        Fishka* tile = m_tiles[i];
        if (tile == nullptr) continue;
        tile->SetPosition(m_board[i].x, m_board[i].y);
        tile->SetLayer(m_board[i].layer);
    }
}

void CH2_ForcesofNatureMG::ShuffleTiles() {
    Shuffle(m_board);
    ShowBoard();
    SaveTiles();
}

void CH2_ForcesofNatureMG::OnTileClicked(int index) {
    if (index < 0 || size_t(index) >= m_board.size() || GetGameState() != kPlaying) return;
    Fishka* picture = m_tiles[size_t(index)];
    Tile& tile = m_board[size_t(index)];
    // Freeness is judged with the first pick still on the board: with columns 4, 5 and 6 filled,
    // picking 4 does not open 5 for the second click.
    if (tile.removed || !IsUncovered(m_board, size_t(index)) || !IsSideFree(m_board, size_t(index))) return;
    if (tile.selected) {
        tile.selected = false;
        if (picture != nullptr) picture->SetHighlight(false);
        // Between clicks one tile at most is selected, as a second pick is settled at once, so
        // taking it back leaves none.
        m_selectedCount = 0;
        PlaySound(kSelectSound);
        return;
    }
    tile.selected = true;
    if (picture != nullptr) picture->SetHighlight(true);
    ++m_selectedCount;
    if (m_selectedCount != 2) {
        PlaySound(kSelectSound);
        return;
    }
    std::vector<size_t> picked;
    for (size_t i = 0; i < m_board.size() && picked.size() < 2; ++i)
        if (m_board[i].selected) picked.push_back(i);
    m_selectedCount = 0;
    if (picked.size() < 2) return;
    const bool same = m_board[picked[0]].kind == m_board[picked[1]].kind;
    // Both picks lose their selection and highlight whatever the outcome; a pair of unequal kinds
    // otherwise stays as it is.
    for (size_t i : picked) {
        m_board[i].selected = false;
        Fishka* p = m_tiles[i];
        if (p != nullptr) p->SetHighlight(false);
        if (!same) continue;
        m_board[i].removed = true;
        if (p != nullptr) {
            p->FadeTo(0, fon::kPairFade, Linear);
            p->SetMouseEnabled(false);
        }
    }
    if (!same) return;
    if (AllTilesRemoved()) {
        PlaySound(kLastPairSound);
        SetGameState(kHandedBack);
        RevealCrystal();
    } else {
        PlaySound(kRemoveSound);
    }
    SaveTiles();
}

void CH2_ForcesofNatureMG::RevealCrystal() {
    if (BaseGameObj* cover = FindObject(kInnerCover)) cover->FadeTo(0, fon::kCoverFade, Linear);
    if (BaseGameObj* crystal = FindObject(kCrystal)) crystal->SetMouseEnabled(true);
}

void CH2_ForcesofNatureMG::RestoreTiles() {
    // Tiles come back where the shuffle put them, so Reset gives the same board again and not a
    // new one.
    for (size_t i = 0; i < m_board.size(); ++i) {
        if (!m_board[i].removed) continue;
        m_board[i].removed = false;
        if (Fishka* p = m_tiles[i]) {
            p->FadeTo(255, fon::kRestoreFade, Linear);
            p->SetMouseEnabled(true);
        }
    }
}

void CH2_ForcesofNatureMG::Reset() {
    RestoreTiles();
}

void CH2_ForcesofNatureMG::Skip() {
    MiniGameSceneBase::Skip();
    for (size_t i = 0; i < m_board.size(); ++i) {
        m_board[i].removed = true;
        m_board[i].selected = false;
        if (Fishka* p = m_tiles[i]) {
            p->SetAlpha(0);
            p->SetHighlight(false);
            p->SetMouseEnabled(false);
        }
    }
    m_selectedCount = 0;
    RevealCrystal();
    // A skip clears the tiles but the crystal still has to be taken, hence kHandedBack and not
    // kSolved. The tiles need no saving, as InitScene does not load them in that state.
    SetGameState(kHandedBack);
}

void CH2_ForcesofNatureMG::OnItemPickedUp(PickUpObject* object, std::wstring itemId) {
    MiniGameSceneBase::OnItemPickedUp(object, itemId);
    if (object == nullptr || object->GetName() != StringToWString(kCrystal)) return;
    // Taking the crystal is what solves the game. The leave is posted 2 seconds later, against 0.2
    // when an already solved box is entered.
    SetGameState(kSolved);
    AdvanceAchievement(kCrystalAchievement, kCrystalAchievementMode);
    MarkHintDone(kHintCrystal);
    PostSceneEvent(kEventLeave, fon::kLeaveAfterCrystal);
}

void CH2_ForcesofNatureMG::OnEvent(int id) {
    switch (id) {
    case kEventLeave:
        if (MotionCatcherTeleport* back = GetBackCatcher(); back != nullptr && back->IsMouseEnabled())
            back->OnMouseDown(back, back->GetX(), back->GetY(), 0, 1);
        break;
    case kEventLoadTiles:
        LoadTiles();
        break;
    default:
        MiniGameSceneBase::OnEvent(id);
        break;
    }
}

} // namespace Tide
