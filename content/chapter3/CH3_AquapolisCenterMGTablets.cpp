/*
 * Runs a puzzle behind doors: three placed tablets open them, then medals move along fixed paths
 * until the marked cells hold the kinds asked for. CreateObject collects the medals and their
 * homes, InitScene chooses the set-up by game state, and clicks lead to PlaceTablet, OpenDoors and
 * OnChipClicked. Slot i must hold the medal whose cell is i + 1, so code that reorders the list
 * also keeps or rewrites the cells. Reset, skip, door opening and leaving are finished later in
 * OnEvent, through posted events.
 */
#include "content/chapter3/CH3_AquapolisCenterMGTablets.h"

#include "core/CommonHelpers.h"
#include "core/NamedValueStore.h"
#include "core/Profile.h"
#include "content/chapter3/CH3_AquapolisCenterMGTabletsApplyObj.h"
#include "content/chapter3/CH3_AquapolisCenterMGTabletsChip.h"
#include "content/shared/LocationState.h"
#include "engine/KLog.h"
#include "framework/AnimSprite.h"
#include "framework/EaseType.h"
#include "framework/SoundEffectTable.h"
#include "framework/TextML.h"
#include "scenes/InventoryPanelBase.h"
#include "scenes/NodeSprite.h"
#include "scenes/SceneAmbient.h"
#include "scenes/SceneNodeRecord.h"

#include <algorithm>

namespace Tide {

namespace aquapolis_tablets {

constexpr float kDesignWidth = 1280.0f;
constexpr float kDesignHeight = 768.0f;
constexpr float kTabletFade = 0.3f;
constexpr float kDoorsSeconds = 1.0f;
constexpr float kChipFade = 0.3f;
constexpr float kSymbolFade = 0.3f;
constexpr float kLeaveAfterWin = 1.5f;
constexpr float kLeaveAtOnce = 0.2f;
// On the scale where 255 is opaque, so the empty place is almost invisible without being at zero
// alpha.
constexpr int kEmptyAlpha = 1;

// The medal names, in the order they are tested, and their kinds.
struct MedalName {
    const char* suffix;
    int kind;
};
constexpr MedalName kMedalNames[] = {
    {"_fishka-shell", CH3_AquapolisCenterMGTablets::kShell},
    {"_fishka-conch", CH3_AquapolisCenterMGTablets::kConch},
    {"_fishka-horse", CH3_AquapolisCenterMGTablets::kHorse},
    {"_fishka-fish", CH3_AquapolisCenterMGTablets::kFish},
    {"_fishka-turtle", CH3_AquapolisCenterMGTablets::kTurtle},
    {"_fishka-ship", CH3_AquapolisCenterMGTablets::kShip},
    {"_fishka-star", CH3_AquapolisCenterMGTablets::kStar},
    {"_fishka-empty", CH3_AquapolisCenterMGTablets::kEmpty},
};

// The paths between the cells, each once.
constexpr int kPaths[][2] = {{1, 9},   {1, 10},  {2, 3},   {2, 9},   {3, 4},   {3, 5},   {3, 7},
                             {3, 9},   {4, 5},   {5, 6},   {5, 7},   {6, 7},   {7, 8},   {7, 10},
                             {8, 10},  {9, 11},  {9, 12},  {10, 13}, {10, 14}, {11, 12}, {12, 13},
                             {12, 15}, {12, 16}, {13, 14}, {13, 16}, {13, 17}, {15, 16}, {16, 17}};

// The kind each cell must hold; -1 where none is asked for.
constexpr int kRequired[CH3_AquapolisCenterMGTablets::kCells + 1] = {
    -1, // no cell 0
    -1, // 1
    CH3_AquapolisCenterMGTablets::kStar,
    CH3_AquapolisCenterMGTablets::kStar, // 2, 3
    CH3_AquapolisCenterMGTablets::kShip,
    CH3_AquapolisCenterMGTablets::kShip, // 4, 5
    -1,                                  // 6
    CH3_AquapolisCenterMGTablets::kTurtle,
    CH3_AquapolisCenterMGTablets::kTurtle, // 7, 8
    CH3_AquapolisCenterMGTablets::kFish,
    CH3_AquapolisCenterMGTablets::kFish, // 9, 10
    -1,
    -1, // 11, 12
    CH3_AquapolisCenterMGTablets::kConch,
    CH3_AquapolisCenterMGTablets::kConch, // 13, 14
    CH3_AquapolisCenterMGTablets::kShell,
    CH3_AquapolisCenterMGTablets::kShell,
    CH3_AquapolisCenterMGTablets::kShell, // 15, 16, 17
};

} // namespace aquapolis_tablets

namespace atab = aquapolis_tablets;

// ---- Keys ----

std::wstring CH3_AquapolisCenterMGTablets::ChipKey(const char* value, int slot) {
    // ChipKey("FISHKA_ID", 3) gives "FISHKA_ID 3". The text is a key of the saved board, so
    // another format would no longer find boards already stored.
    return StringToWString(StrFormat("%s %d", value, slot));
}

bool CH3_AquapolisCenterMGTablets::IsTabletUsed(int tablet) {
    // Tablets count from 1 and the keys from 0, so tablet 3 reads kTabletKeys[2]. The range test
    // comes first and keeps other numbers away from the array.
    return tablet >= 1 && tablet <= 3 && GetSceneBool(kTabletKeys[tablet - 1], false);
}

// ---- The rules ----

bool CH3_AquapolisCenterMGTablets::IsAdjacent(int cellA, int cellB) {
    // Each path is listed in one direction, so both orders are compared: the entry {9, 12} joins 9
    // to 12 and also 12 to 9.
    for (const auto& path : atab::kPaths)
        if ((path[0] == cellA && path[1] == cellB) || (path[0] == cellB && path[1] == cellA)) return true;
    return false;
}

int CH3_AquapolisCenterMGTablets::RequiredKind(int cell) {
    // A cell outside 1..17 gets the same -1 as a cell without a requirement, and the table is not
    // read for it.
    return cell >= 1 && cell <= kCells ? atab::kRequired[cell] : -1;
}

bool CH3_AquapolisCenterMGTablets::IsSolvedBoard(const std::vector<int>& kinds) {
    for (size_t i = 0; i < kinds.size(); ++i) {
        const int required = RequiredKind(int(i) + 1);
        // Zero is a real kind (kTurtle), so only negative values mean that anything may stand
        // here. Slot 6 is cell 7 and asks for kind 0; slot 5 is cell 6 and is passed over.
        if (required >= 0 && kinds[i] != required) return false;
    }
    return true;
}

bool CH3_AquapolisCenterMGTablets::MoveToEmpty(std::vector<int>& kinds, int picked, int empty) {
    if (picked < 0 || empty < 0 || size_t(picked) >= kinds.size() || size_t(empty) >= kinds.size())
        return false;
    // The target must be the empty place and the picked slot must not be, so two medals can't
    // trade places.
    if (kinds[size_t(empty)] != kEmpty || kinds[size_t(picked)] == kEmpty) return false;
    // Slots become cells by adding one: picked 8 and empty 11 are cells 9 and 12, which a path
    // joins, so the two kinds are swapped.
    if (!IsAdjacent(picked + 1, empty + 1)) return false;
    std::swap(kinds[size_t(picked)], kinds[size_t(empty)]);
    return true;
}

bool CH3_AquapolisCenterMGTablets::IsPlausible(const std::vector<int>& indices, const std::vector<int>& cells,
                                               int medals, std::string& why) {
    // With both counts equal to the number of medals, and the loop refusing indices out of range
    // or repeated, each medal must occur exactly once. LoadChips relies on that when it reorders
    // the list.
    if (int(indices.size()) != medals || int(cells.size()) != medals) {
        why = StrFormat("%d medals are saved for a board of %d", int(indices.size()), medals);
        return false;
    }
    std::vector<bool> seen(size_t(medals), false);
    for (size_t i = 0; i < indices.size(); ++i) {
        const int index = indices[i];
        // This has to come before the lookup in seen, which the index would otherwise overrun.
        if (index < 0 || index >= medals) {
            why = StrFormat("slot %d holds medal %d, which the board does not have", int(i), index);
            return false;
        }
        if (seen[size_t(index)]) {
            why = StrFormat("medal %d is saved in two slots", index);
            return false;
        }
        seen[size_t(index)] = true;
        // The cell is fully determined by the slot: slot 4 must be saved with cell 5. A different
        // number means the two saved lists don't belong together.
        if (cells[i] != int(i) + 1) {
            why = StrFormat("slot %d is saved on cell %d instead of %d", int(i), cells[i], int(i) + 1);
            return false;
        }
    }
    return true;
}

// ---- Construction ----

CH3_AquapolisCenterMGTablets::CH3_AquapolisCenterMGTablets(TideAppBase* app)
    : MiniGameSceneBase(app, kBackSceneId, false) {
    // These members can lose their objects while the scene lives, so the loops over the medals and
    // symbols allow for null entries.
    ForgetOnDelete(m_applyObj);
    ForgetOnDelete(m_picked);
    ForgetOnDelete(m_chips);
    ForgetOnDelete(m_symbols);
}

CH3_AquapolisCenterMGTablets::~CH3_AquapolisCenterMGTablets() = default;

QuenScene* CH3_AquapolisCenterMGTablets::Create(TideAppBase* app) {
    return new CH3_AquapolisCenterMGTablets(app);
}

BaseGameObj* CH3_AquapolisCenterMGTablets::CreateObject(const std::string& name,
                                                        const SceneNodeRecord& node) {
    for (const atab::MedalName& medal : atab::kMedalNames) {
        // The suffix may stand anywhere in the node name, and the first kind that matches takes
        // the node. Names matching neither a medal nor a symbol go on to the base class.
        if (name.find(std::string(kPrefix) + medal.suffix) == std::string::npos) continue;
        ++m_counter;
        auto* chip = new Chip(this, node, medal.kind, m_counter);
        m_chips.push_back(chip);
        if (medal.kind == kEmpty) {
            // The fixed place is set before the home is recorded below, so the home also holds
            // this place and not the node's own.
            chip->SetPosition(kEmptyX, kEmptyY);
            chip->SetAlpha(atab::kEmptyAlpha);
        }
        // Homes are added in creation order together with the medals, and PutChipsHome looks them
        // up by medal index. The two must stay in step, so the entry index is the counter less
        // one.
        m_homes.push_back(Home{medal.kind, chip->GetX(), chip->GetY(), m_counter - 1});
        return chip;
    }
    if (name.find(kSymbolName) != std::string::npos) {
        auto* symbol = NodeSprite::Make<AnimSprite>(this, node, 0);
        m_symbols.push_back(symbol);
        return symbol;
    }
    return MiniGameSceneBase::CreateObject(name, node);
}

// ---- Set-up ----

void CH3_AquapolisCenterMGTablets::InitScene() {
    MiniGameSceneBase::InitScene();
    PlayAmbientLoop(kAmbient, true);
    if (TextML* caption = GetPanelCaption()) caption->SetTextId(kRulesText);
    m_pickCount = 0;
    m_picked = nullptr;
    if (int(m_chips.size()) != kCells)
        logMessage("CH3_AquapolisCenterMGTablets::InitScene : WARNING : the board has %d medals of %d; the "
                   "exchanges past its end are left out.",
                   int(m_chips.size()), kCells);
    // The extras' replay starts from the starting board at every entry.
    if (Profile::GetInstance() != nullptr && Profile::GetInstance()->GetSaveSlot() == kReplaySaveSlot) {
        ScrambleChips();
        // Saved at once, so that LoadChips below reads this board and not one left from an earlier
        // entry.
        SaveChips();
    }
    // The saved state decides what is live on entry: an open board is loaded, a solved one is left
    // again after a short delay, and a locked one gets the click area over the doors. The zero
    // fades put the doors and tablets in their state without an animation.
    switch (GetGameState()) {
    case kPlaying:
        UpdateTablets(0.0f);
        LoadChips();
        break;
    case kSolved:
        SetGuiLevel(1);
        PostSceneEvent(kEventLeave, atab::kLeaveAtOnce);
        break;
    case kLocked:
        m_applyObj = new ApplyObj(this);
        UpdateTablets(0.0f);
        break;
    default:
        break;
    }
}

// ---- The doors ----

void CH3_AquapolisCenterMGTablets::PlaceTablet(const std::wstring& item) {
    int tablet = 0;
    if (item == kTablet1)
        tablet = 1;
    else if (item == kTablet2)
        tablet = 2;
    else if (item == kTablet3)
        tablet = 3;
    else
        return;
    // Only one of the three tablets gets this far, so any other item stays in the hand.
    if (InventoryPanelBase* panel = GetInventoryPanel()) panel->ConsumeHandItem();
    SetSceneBool(kTabletKeys[tablet - 1], true);
    UpdateTablets(atab::kTabletFade);
    // The three hint numbers are consecutive: tablet 2 gives 311 + 2 - 1 = 312.
    MarkHintDone(kHintTablet1 + tablet - 1);
    PlaySound(kTabletSound);
}

void CH3_AquapolisCenterMGTablets::OpenDoors() {
    PlaySound(kOpenSound);
    SetGuiLevel(1);
    // Must be set before the posted event arrives, because UpdateTablets hides the doors only when
    // it finds this key set. The same event puts the GUI level back to 0.
    SetSceneBool(kOpenKey, true);
    PostSceneEvent(kEventDoorsOpen, atab::kDoorsSeconds);
    SetGameState(kPlaying);
    ScrambleChips();
    SaveChips();
    // The call comes from this object's own mouse handler. Once the doors are open the area has no
    // further use, and clearing the pointer keeps GetApplyObj from returning a removed object.
    if (m_applyObj != nullptr) m_applyObj->Remove();
    m_applyObj = nullptr;
}

void CH3_AquapolisCenterMGTablets::UpdateTablets(float fade) {
    for (int t = 0; t < 3; ++t) {
        if (!GetSceneBool(kTabletKeys[t], false)) {
            HideObject(kTabletNodes[t], fade, 0.0f);
            HideObject(kTabletSecondNodes[t], fade, 0.0f);
        } else {
            ShowObject(kTabletNodes[t], fade, 0.0f);
        }
    }
    // Runs after the loop on purpose: with the doors open all the tablets are used and the loop
    // has just shown them, so these calls must have the last word.
    if (!GetSceneBool(kOpenKey, false)) return;
    for (const char* name : kTabletSecondNodes)
        HideObject(name, fade, 0.0f);
    for (const char* name : kDoorNodes)
        HideObject(name, fade, 0.0f);
    for (const char* name : kTabletNodes)
        HideObject(name, fade, 0.0f);
}

// ---- The board ----

std::vector<int> CH3_AquapolisCenterMGTablets::GetKinds() const {
    std::vector<int> kinds;
    for (const Chip* chip : m_chips)
        kinds.push_back(chip != nullptr ? chip->GetKind() : -1);
    return kinds;
}

std::vector<int> CH3_AquapolisCenterMGTablets::GetIndices() const {
    std::vector<int> indices;
    for (const Chip* chip : m_chips)
        indices.push_back(chip != nullptr ? chip->GetIndex() : -1);
    return indices;
}

CH3_AquapolisCenterMGTablets::Chip* CH3_AquapolisCenterMGTablets::FindChip(int index) const {
    for (Chip* chip : m_chips)
        if (chip != nullptr && chip->GetIndex() == index) return chip;
    return nullptr;
}

int CH3_AquapolisCenterMGTablets::EmptySlot() const {
    for (size_t i = 0; i < m_chips.size(); ++i)
        if (m_chips[i] != nullptr && m_chips[i]->IsEmptyPlace()) return int(i);
    return -1;
}

void CH3_AquapolisCenterMGTablets::ExchangeSlots(int a, int b) {
    // References to the list entries, so the swap at the end changes the list itself. Both slots
    // must be in range, which the callers check.
    Chip*& ca = m_chips[size_t(a)];
    Chip*& cb = m_chips[size_t(b)];
    if (ca != nullptr && cb != nullptr) {
        // Place and cell stay with the slot while the medals change over. Exchanging slots 2 and
        // 13 puts the medal from cell 3 on cell 14, at the coordinates of cell 14, and the other
        // one on cell 3.
        const float ax = ca->GetX(), ay = ca->GetY();
        ca->SetPosition(cb->GetX(), cb->GetY());
        cb->SetPosition(ax, ay);
        const int cell = ca->GetCell();
        ca->SetCell(cb->GetCell());
        cb->SetCell(cell);
    }
    std::swap(ca, cb);
}

void CH3_AquapolisCenterMGTablets::SetCellsFromSlots() {
    for (size_t i = 0; i < m_chips.size(); ++i)
        if (m_chips[i] != nullptr) m_chips[i]->SetCell(int(i) + 1);
}

void CH3_AquapolisCenterMGTablets::ScrambleChips() {
    // No slot occurs in two pairs, so a second run would undo the first. The starting board
    // therefore comes out only when the medals stand in home order beforehand.
    for (const auto& pair : kScramble)
        if (size_t(pair[0]) < m_chips.size() && size_t(pair[1]) < m_chips.size())
            ExchangeSlots(pair[0], pair[1]);
    SetCellsFromSlots();
}

void CH3_AquapolisCenterMGTablets::PutChipsHome() {
    // Null entries sort as -1 and gather at the front. With none present, slot i ends up holding
    // medal i, the order in which the medals were created.
    std::sort(m_chips.begin(), m_chips.end(), [](const Chip* a, const Chip* b) {
        return (a != nullptr ? a->GetIndex() : -1) < (b != nullptr ? b->GetIndex() : -1);
    });
    for (Chip* chip : m_chips) {
        // The cast turns a negative index into a huge number, so this one comparison refuses
        // indices below zero as well as those past the end.
        if (chip == nullptr || size_t(chip->GetIndex()) >= m_homes.size()) continue;
        const Home& home = m_homes[size_t(chip->GetIndex())];
        chip->SetPosition(home.x, home.y);
    }
    SetCellsFromSlots();
}

void CH3_AquapolisCenterMGTablets::PlaceChipsHome() {
    PutChipsHome();
    for (Chip* chip : m_chips)
        if (chip != nullptr) chip->FadeTo(0, atab::kChipFade, Linear);
}

void CH3_AquapolisCenterMGTablets::FadeChipsIn() {
    for (Chip* chip : m_chips) {
        if (chip == nullptr) continue;
        // The empty place goes straight back to its faint alpha; fading it to 255 like the others
        // would make it visible.
        if (chip->IsEmptyPlace())
            chip->SetAlpha(atab::kEmptyAlpha);
        else
            chip->FadeTo(255, atab::kChipFade, Linear);
    }
}

bool CH3_AquapolisCenterMGTablets::IsSolved() {
    // More than a query: a solved board also starts fading in the symbols, so call it only when
    // the win may be shown.
    if (!IsSolvedBoard(GetKinds())) return false;
    for (AnimSprite* symbol : m_symbols)
        if (symbol != nullptr) symbol->FadeTo(255, atab::kSymbolFade, Linear);
    return true;
}

void CH3_AquapolisCenterMGTablets::OnWin() {
    SetGuiLevel(1);
    SetGameState(kSolved);
    MarkHintDone(kHintWon);
    PostSceneEvent(kEventLeave, atab::kLeaveAfterWin);
}

void CH3_AquapolisCenterMGTablets::SaveChips() {
    for (size_t i = 0; i < m_chips.size(); ++i) {
        const Chip* chip = m_chips[i];
        if (chip == nullptr) continue;
        const int slot = int(i);
        // The medal's identity and its place are stored per slot. Coordinates lose their fraction
        // here, so the empty place at x 643.53 is stored as 643.
        SetSceneInt(ChipKey("FISHKA_ID", slot), chip->GetIndex());
        SetSceneInt(ChipKey("FISHKA_POS_ID", slot), chip->GetCell());
        SetSceneInt(ChipKey("FISHKA_POS_X", slot), int(chip->GetX()));
        SetSceneInt(ChipKey("FISHKA_POS_Y", slot), int(chip->GetY()));
    }
}

void CH3_AquapolisCenterMGTablets::LoadChips() {
    const std::vector<int> current = GetIndices();
    std::vector<int> indices(current.size()), cells(current.size());
    for (size_t i = 0; i < current.size(); ++i) {
        const int slot = int(i);
        // The defaults describe the list as it stands, so slots without saved values pass the
        // check below and keep their medals.
        indices[i] = GetSceneInt(ChipKey("FISHKA_ID", slot), current[i]);
        cells[i] = GetSceneInt(ChipKey("FISHKA_POS_ID", slot), slot + 1);
    }
    std::string why;
    if (!IsPlausible(indices, cells, int(m_chips.size()), why)) {
        logMessage("CH3_AquapolisCenterMGTablets::LoadChips : WARNING : the saved board is damaged (%s); the "
                   "medals start from the starting board.",
                   why.c_str());
        // Home order first, since the exchanges lead to the starting board only from there. Saving
        // then replaces the damaged values, so the next entry finds a good board.
        PutChipsHome();
        ScrambleChips();
        SaveChips();
        return;
    }
    for (size_t i = 0; i < indices.size(); ++i) {
        // Slots before i are settled, so the search begins at i. If slot 2 is saved with medal 13,
        // that medal is swapped in from further on and the medal it displaces waits there for its
        // own turn.
        for (size_t j = i; j < m_chips.size(); ++j)
            if (m_chips[j] != nullptr && m_chips[j]->GetIndex() == indices[i]) {
                std::swap(m_chips[i], m_chips[j]);
                break;
            }
        Chip* chip = m_chips[i];
        if (chip == nullptr) continue;
        const int slot = int(i);
        const float x = float(GetSceneInt(ChipKey("FISHKA_POS_X", slot), int(chip->GetX())));
        const float y = float(GetSceneInt(ChipKey("FISHKA_POS_Y", slot), int(chip->GetY())));
        chip->SetCell(cells[i]);
        // The check above covers indices and cells but not coordinates, so these are held within
        // the 1280 by 768 design area.
        chip->SetPosition(std::clamp(x, 0.0f, atab::kDesignWidth), std::clamp(y, 0.0f, atab::kDesignHeight));
    }
}

void CH3_AquapolisCenterMGTablets::OnChipClicked(Chip* chip) {
    if (chip == nullptr || GetGameState() != kPlaying) return;
    // A first pick has to be a medal; the empty place only counts as the target of a second click.
    if (chip->IsEmptyPlace() && m_pickCount == 0) return;
    ++m_pickCount;
    if (m_pickCount == 1) {
        PlaySound(kClickSound);
        if (!chip->IsSelected()) {
            chip->SetSelected(true);
            chip->SetHighlight(true);
            m_picked = chip;
        } else {
            chip->SetSelected(false);
            chip->SetHighlight(false);
            m_pickCount = 0;
        }
        return;
    }
    // The second click ends the pick whatever it hits. The same medal again just drops it, the
    // empty place on a joined cell takes the medal, and anything else drops the pick without a
    // sound.
    if (chip->IsSelected()) {
        PlaySound(kClickSound);
    } else if (chip->IsEmptyPlace() && m_picked != nullptr &&
               IsAdjacent(m_picked->GetCell(), chip->GetCell())) {
        // ExchangeSlots works on slots, so both pointers are first looked up in the list, and
        // nothing moves if either is absent.
        const auto picked = std::find(m_chips.begin(), m_chips.end(), m_picked);
        const auto empty = std::find(m_chips.begin(), m_chips.end(), chip);
        if (picked != m_chips.end() && empty != m_chips.end())
            ExchangeSlots(int(picked - m_chips.begin()), int(empty - m_chips.begin()));
        PlaySound(kMoveSound);
    }
    for (Chip* c : m_chips) {
        if (c == nullptr) continue;
        c->SetSelected(false);
        c->SetHighlight(false);
    }
    m_pickCount = 0;
    m_picked = nullptr;
    // Tested once the marks are cleared, so a winning board shows no selected medal. The board is
    // saved after every completed pair of clicks, won or not.
    if (IsSolved()) OnWin();
    SaveChips();
}

// ---- Panel buttons and events ----

void CH3_AquapolisCenterMGTablets::Reset() {
    SetGuiLevel(1);
    for (Chip* chip : m_chips)
        if (chip != nullptr) chip->FadeTo(0, atab::kChipFade, Linear);
    // The delay equals the fade time, so the medals are rearranged only when they have faded out.
    // The GUI level stays at 1 until that event.
    PostSceneEvent(kEventAfterReset, atab::kChipFade);
}

void CH3_AquapolisCenterMGTablets::Skip() {
    MiniGameSceneBase::Skip();
    SetGuiLevel(1);
    for (Chip* chip : m_chips)
        if (chip != nullptr) chip->FadeTo(0, atab::kChipFade, Linear);
    for (AnimSprite* symbol : m_symbols)
        if (symbol != nullptr) symbol->FadeTo(255, atab::kSymbolFade, Linear);
    // As in Reset, the rearranging waits for the fade; here the event ends in OnWin rather than in
    // a new starting board.
    PostSceneEvent(kEventAfterSkip, atab::kChipFade);
}

void CH3_AquapolisCenterMGTablets::OnEvent(int id) {
    switch (id) {
    case kEventLeave:
        ClickBackCatcher();
        break;
    case kEventAfterReset:
        // Going home first gives the exchanges the order they need, however far the player had
        // moved the medals.
        PlaceChipsHome();
        ScrambleChips();
        FadeChipsIn();
        SetGuiLevel(0);
        break;
    case kEventAfterSkip:
        // Without the exchanges the medals stay in home order, the solved one. OnWin then records
        // the win and posts the leave event, and the GUI level is not lowered again.
        PlaceChipsHome();
        for (AnimSprite* symbol : m_symbols)
            if (symbol != nullptr) symbol->FadeTo(255, atab::kSymbolFade, Linear);
        FadeChipsIn();
        OnWin();
        break;
    case kEventDoorsOpen:
        SetGuiLevel(0);
        UpdateTablets(atab::kTabletFade);
        break;
    default:
        MiniGameSceneBase::OnEvent(id);
        break;
    }
}

} // namespace Tide
