/*
 * Runs a puzzle in which two picked figures of one kind trade cells until each slot holds the
 * figure whose id equals the slot number. CreateObject numbers the figures and fills m_figures,
 * m_kinds and m_homes together; later m_figures is reordered by slot, while the other two stay
 * indexed by id, which is also the cell number. The rule functions decide on plain id lists, and
 * ExchangeSlots carries the result over to the sprites. InitScene resumes from the stored state:
 * locked, playing, handed back with the cage waiting, or solved.
 */
#include "content/chapter3/CH3_AquapolisCenterMGCube.h"

#include "core/CommonHelpers.h"
#include "core/MTRand.h"
#include "core/NamedValueStore.h"
#include "content/chapter3/CH3_AquapolisCenterMGCubeApplyObj.h"
#include "content/chapter3/CH3_AquapolisCenterMGCubeFishka.h"
#include "content/shared/LocationState.h"
#include "engine/KLog.h"
#include "framework/EaseType.h"
#include "framework/SoundEffectTable.h"
#include "framework/TextML.h"
#include "scenes/InventoryPanelBase.h"
#include "scenes/MovieObj.h"
#include "scenes/PickUpObject.h"
#include "scenes/SceneAmbient.h"
#include "scenes/SceneNodeRecord.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Tide {

namespace aquapolis_cube {

// Places read from a save are clamped to this area, so a wrong coordinate can't put a figure out
// of reach.
constexpr float kDesignWidth = 1280.0f;
constexpr float kDesignHeight = 768.0f;
constexpr float kCubeFade = 0.5f;
constexpr float kCageFade = 0.3f;
constexpr float kMovieFade = 0.2f;
constexpr float kMovieStopDelay = 1.0f;
// Longer than kCageFade, so the grid and the cage have their 0.3 s to fade out before the scene is
// left.
constexpr float kLeaveAfterCage = 1.0f;
constexpr float kLeaveAtOnce = 0.2f;

// Gives -1 for an id outside the table, including the -1 that GetSlots reports for a null figure.
// Test for a negative kind before comparing two results, since two unknown ids would otherwise
// look alike.
int KindOf(const std::vector<int>& kinds, int id) {
    return id >= 0 && size_t(id) < kinds.size() ? kinds[size_t(id)] : -1;
}

// A figure that can take part in an exchange: known, and not one of the fixed three.
bool Moves(const std::vector<int>& kinds, int id) {
    return KindOf(kinds, id) >= 0 && !CH3_AquapolisCenterMGCube::IsFixed(id);
}

} // namespace aquapolis_cube

namespace acube = aquapolis_cube;

bool CH3_AquapolisCenterMGCube::s_seedFixed = false;
uint32_t CH3_AquapolisCenterMGCube::s_seed = 0;

// ---- Keys ----

std::wstring CH3_AquapolisCenterMGCube::FigureKey(const char* value, int slot) {
    // The text is part of the save format: "FISHKA_POS_ID" with slot 4 gives "FISHKA_POS_ID 4". A
    // changed spelling would make LoadFigures miss the stored values and use its defaults.
    return StringToWString(StrFormat("%s %d", value, slot));
}

// ---- The rules ----

bool CH3_AquapolisCenterMGCube::IsSolvedBoard(const std::vector<int>& slots) {
    // {0, 1, 2} is solved and {1, 0, 2} is not. A null figure, listed as -1, keeps the board
    // unsolved, while an empty list passes.
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i] != int(i)) return false;
    return true;
}

// Changes the id list alone; OnFigureClicked repeats a successful exchange on the sprites. Fixed
// figures aren't tested here, because OnFigureClicked turns them away before they can be selected.
bool CH3_AquapolisCenterMGCube::ExchangeIfSameKind(std::vector<int>& slots, const std::vector<int>& kinds,
                                                   int a, int b) {
    if (a < 0 || b < 0 || size_t(a) >= slots.size() || size_t(b) >= slots.size() || a == b) return false;
    // With kinds {0, 1, 0} and slots {0, 1, 2}, slots 0 and 2 trade and give {2, 1, 0}, while
    // slots 0 and 1 are refused.
    const int ka = acube::KindOf(kinds, slots[size_t(a)]);
    if (ka < 0 || ka != acube::KindOf(kinds, slots[size_t(b)])) return false;
    std::swap(slots[size_t(a)], slots[size_t(b)]);
    return true;
}

std::vector<std::pair<int, int>> CH3_AquapolisCenterMGCube::ShuffleBoard(std::vector<int>& slots,
                                                                         const std::vector<int>& kinds,
                                                                         std::mt19937& random) {
    std::vector<std::pair<int, int>> made;
    // Without a movable figure no draw below could succeed and the loop would not end. The test
    // also catches an empty board, for which the modulo would divide by zero.
    const bool anyMoves =
        std::any_of(slots.begin(), slots.end(), [&](int id) { return acube::Moves(kinds, id); });
    if (!anyMoves) return made;
    const uint32_t n = uint32_t(slots.size());
    while (int(made.size()) < kShuffleExchanges) {
        const int a = int(random() % n);
        const int b = int(random() % n);
        const int idA = slots[size_t(a)];
        const int idB = slots[size_t(b)];
        // A rejected draw isn't counted, so the loop runs until 30 pairs are accepted. Trading
        // within one kind leaves each cell with a figure of its own kind, which IsPlausible
        // demands of a saved board.
        if (!acube::Moves(kinds, idA) || !acube::Moves(kinds, idB)) continue;
        if (acube::KindOf(kinds, idA) != acube::KindOf(kinds, idB)) continue;
        std::swap(slots[size_t(a)], slots[size_t(b)]);
        made.emplace_back(a, b);
    }
    return made;
}

bool CH3_AquapolisCenterMGCube::IsPlausible(const std::vector<int>& slots, const std::vector<int>& kinds,
                                            std::string& why) {
    // The size test comes first because the loop uses both slot numbers and ids as indexes into
    // kinds and seen.
    if (slots.size() != kinds.size()) {
        why = StrFormat("%d figures are saved for a board of %d", int(slots.size()), int(kinds.size()));
        return false;
    }
    std::vector<bool> seen(slots.size(), false);
    for (size_t i = 0; i < slots.size(); ++i) {
        const int id = slots[i];
        if (id < 0 || size_t(id) >= slots.size()) {
            why = StrFormat("slot %d holds figure %d, which the board does not have", int(i), id);
            return false;
        }
        // With as many slots as ids, none out of range and none twice, no id can be missing, so
        // lost figures need no separate search.
        if (seen[size_t(id)]) {
            why = StrFormat("figure %d is saved in two slots", id);
            return false;
        }
        seen[size_t(id)] = true;
        // kinds[i] is also the kind of cell i, since the figure with id i has its home there.
        if (kinds[size_t(id)] != kinds[i]) {
            why = StrFormat("figure %d stands on cell %d, which belongs to another kind", id, int(i));
            return false;
        }
        // Both sides are tested so that the message names the fixed figure: if the kinds match,
        // figure 5 in slot 2 reports 2, and figure 12 in slot 5 reports 12.
        if ((IsFixed(int(i)) || IsFixed(id)) && id != int(i)) {
            why = StrFormat("fixed figure %d is saved away from its cell", IsFixed(id) ? id : int(i));
            return false;
        }
    }
    return true;
}

// Affects scenes constructed after the call; an existing scene keeps the generator it was seeded
// with.
void CH3_AquapolisCenterMGCube::SetShuffleSeed(uint32_t seed) {
    s_seedFixed = true;
    s_seed = seed;
}

void CH3_AquapolisCenterMGCube::ClearShuffleSeed() {
    s_seedFixed = false;
}

// ---- Construction ----

CH3_AquapolisCenterMGCube::CH3_AquapolisCenterMGCube(TideAppBase* app)
    : MiniGameSceneBase(app, kBackSceneId, true) {
    ForgetOnDelete(m_applyObj);
    ForgetOnDelete(m_figures);
    ForgetOnDelete(m_extras);
    SeedRandom();
}

CH3_AquapolisCenterMGCube::~CH3_AquapolisCenterMGCube() = default;

QuenScene* CH3_AquapolisCenterMGCube::Create(TideAppBase* app) {
    return new CH3_AquapolisCenterMGCube(app);
}

void CH3_AquapolisCenterMGCube::SeedRandom() {
    // Seeding happens once per scene, so a Reset goes on in the same sequence of numbers instead
    // of repeating the first shuffle.
    m_random.seed(s_seedFixed ? s_seed : uint32_t(MTRand::Next()));
}

BaseGameObj* CH3_AquapolisCenterMGCube::CreateObject(const std::string& name, const SceneNodeRecord& node) {
    int kind = -1;
    if (name.find(kFishName) != std::string::npos)
        kind = kFish;
    else if (name.find(kMermaidName) != std::string::npos)
        kind = kMermaid;
    else if (name.find(kOctopusName) != std::string::npos)
        kind = kOctopus;
    if (kind >= 0) {
        // Ids follow the order in which the scene's records arrive. That order settles which
        // figures are the fixed 2, 12 and 13 and what the saved ids mean, so moving records about
        // would upset stored boards.
        auto* figure = new Fishka(this, node, kind, m_nextId++);
        m_figures.push_back(figure);
        m_kinds.push_back(kind);
        m_homes.push_back(FPoint{node.x, node.y});
        return figure;
    }
    BaseGameObj* obj = MiniGameSceneBase::CreateObject(name, node);
    if (obj == nullptr) return obj;
    // The dark, grid and cage objects are kept so that they appear and vanish together with the
    // figures. Other objects start transparent, except the background.
    if (name.find(kDark) != std::string::npos || name.find(kGrid) != std::string::npos ||
        name.find(kCageNode) != std::string::npos)
        m_extras.push_back(obj);
    else if (name.find(kBackground) == std::string::npos)
        obj->SetAlpha(0);
    return obj;
}

// ---- Set-up ----

void CH3_AquapolisCenterMGCube::InitScene() {
    MiniGameSceneBase::InitScene();
    PlayAmbientLoop(kAmbient, true);
    if (TextML* caption = GetPanelCaption()) caption->SetTextId(kRulesText);
    ShowObject(kDecoderPickUp, 0.0f, 0.0f);
    m_pickCount = 0;
    if (int(m_figures.size()) != kFigures)
        logMessage(
            "CH3_AquapolisCenterMGCube::InitScene : WARNING : the cube has %d figures of %d; the board "
            "is played with those it has.",
            int(m_figures.size()), kFigures);

    switch (GetGameState()) {
    case kLocked:
        // The shuffle is made while the board is invisible and isn't stored yet; ApplyCube saves
        // it when the game begins.
        SetBoardAlpha(0);
        ShuffleFigures();
        if (GetProfileBool(kDecoderKey, false)) MakeApplyObj();
        break;
    case kPlaying:
        HideObject(kDecoderPickUp, 0.0f, 0.0f);
        SetBoardAlpha(255);
        LoadFigures();
        break;
    case kHandedBack:
        // Won: a game ended during the movie (or kept by an earlier build so) has its win counted.
        MarkHintDone(kHintWon);
        // This hides the grid and the cage too, so it has to come before they are shown below.
        SetBoardAlpha(0);
        MakeApplyObj();
        SetGameState(kHandedBack);
        ShowObject(kGrid, 0.0f, 0.0f);
        ShowObject(kCageNode, 0.0f, 0.0f);
        break;
    case kSolved:
        SetGuiLevel(1);
        PostSceneEvent(kEventLeave, acube::kLeaveAtOnce);
        SetBoardAlpha(0);
        HideObject(kGrid, 0.0f, 0.0f);
        HideObject(kCageNode, 0.0f, 0.0f);
        break;
    default:
        break;
    }
}

void CH3_AquapolisCenterMGCube::SetBoardAlpha(int alpha) {
    for (Fishka* figure : m_figures)
        if (figure != nullptr) figure->SetAlpha(alpha);
    for (BaseGameObj* extra : m_extras)
        if (extra != nullptr) extra->SetAlpha(alpha);
}

void CH3_AquapolisCenterMGCube::FadeBoardIn(float seconds) {
    for (Fishka* figure : m_figures)
        if (figure != nullptr) figure->FadeTo(255, seconds, Linear);
    for (BaseGameObj* extra : m_extras)
        if (extra != nullptr) extra->FadeTo(255, seconds, Linear);
}

void CH3_AquapolisCenterMGCube::MakeApplyObj() {
    // An area left over from before the win goes on working after it, because it asks for the game
    // state at each click.
    if (m_applyObj != nullptr) return;
    m_applyObj = new ApplyObj(this);
}

// ---- The lock and the cage ----

void CH3_AquapolisCenterMGCube::OnItemPickedUp(PickUpObject* /*object*/, std::wstring itemId) {
    if (itemId != kDecoder) return;
    SetProfileBool(kDecoderKey, true);
    HideObject(kDecoderPickUp, 0.0f, 0.0f);
    MakeApplyObj();
    MarkHintDone(kHintDecoder);
}

void CH3_AquapolisCenterMGCube::ApplyCube() {
    if (InventoryPanelBase* panel = GetInventoryPanel()) panel->ConsumeHandItem();
    PlaySound(kCubeSound);
    FadeBoardIn(acube::kCubeFade);
    // Stored before the state becomes kPlaying, because InitScene loads the saved board in that
    // state.
    SaveFigures();
    MarkHintDone(kHintCube);
    SetGameState(kPlaying);
    // The call comes from OnPartApplied of the very object being removed. Clearing the pointer
    // lets MakeApplyObj create a new area for the cage.
    if (m_applyObj != nullptr) m_applyObj->Remove();
    m_applyObj = nullptr;
}

void CH3_AquapolisCenterMGCube::TakeCage() {
    MarkHintDone(kHintCage);
    if (InventoryPanelBase* panel = GetInventoryPanel()) panel->AddItem(kCage, 0.0f, 0.0f, 0.0f, 0.0f, false);
    HideObject(kGrid, acube::kCageFade, 0.0f);
    HideObject(kCageNode, acube::kCageFade, 0.0f);
    // Leaving kHandedBack at once keeps a second click during the fade from adding another cage,
    // since OnEmptyHand tests that state. If the player leaves before the event fires, InitScene
    // finds kSolved and posts it again.
    SetGameState(kSolved);
    PostSceneEvent(kEventLeave, acube::kLeaveAfterCage);
}

void CH3_AquapolisCenterMGCube::OnMovieFinished(MovieObj* movie) {
    MiniGameSceneBase::OnMovieFinished(movie);
    // The GUI level drops whichever movie ended; the steps after the name test belong to the win
    // movie.
    SetGuiLevel(0);
    if (movie == nullptr || movie->GetName() != StringToWString(kMovie)) return;
    SetBoardAlpha(0);
    movie->FadeTo(0, acube::kMovieFade, Linear);
    movie->StopMovie(acube::kMovieStopDelay);
    movie->SetMouseEnabled(false);
    movie->SetClickable(false);
    SetGameState(kHandedBack);
    ShowObject(kGrid, 0.0f, 0.0f);
    ShowObject(kCageNode, 0.0f, 0.0f);
    MakeApplyObj();
    MarkHintDone(kHintWon);
}

// ---- The board ----

std::vector<int> CH3_AquapolisCenterMGCube::GetSlots() const {
    std::vector<int> slots;
    slots.reserve(m_figures.size());
    // A null figure still takes up its slot, so the entries after it keep their slot numbers.
    for (const Fishka* figure : m_figures)
        slots.push_back(figure != nullptr ? figure->GetId() : -1);
    return slots;
}

CH3_AquapolisCenterMGCube::Fishka* CH3_AquapolisCenterMGCube::FindFigure(int id) const {
    for (Fishka* figure : m_figures)
        if (figure != nullptr && figure->GetId() == id) return figure;
    return nullptr;
}

void CH3_AquapolisCenterMGCube::ExchangeSlots(int a, int b) {
    // References to the vector's entries, so the final swap changes the slots themselves. Trading
    // places as well as entries keeps the figure in slot i standing on cell i. With a equal to b,
    // which a shuffle may ask for, nothing changes.
    Fishka*& fa = m_figures[size_t(a)];
    Fishka*& fb = m_figures[size_t(b)];
    if (fa != nullptr && fb != nullptr) {
        const float ax = fa->GetX(), ay = fa->GetY();
        fa->SetPosition(fb->GetX(), fb->GetY());
        fb->SetPosition(ax, ay);
    }
    std::swap(fa, fb);
}

void CH3_AquapolisCenterMGCube::ShuffleFigures() {
    std::vector<int> slots = GetSlots();
    // ShuffleBoard works on a copy of the ids; replaying its pairs in order brings the sprites to
    // the same arrangement.
    for (const auto& [a, b] : ShuffleBoard(slots, m_kinds, m_random))
        ExchangeSlots(a, b);
}

bool CH3_AquapolisCenterMGCube::IsSolved() const {
    return IsSolvedBoard(GetSlots());
}

void CH3_AquapolisCenterMGCube::SaveFigures() {
    for (size_t i = 0; i < m_figures.size(); ++i) {
        const Fishka* figure = m_figures[i];
        if (figure == nullptr) continue;
        const int slot = int(i);
        SetSceneInt(FigureKey("FISHKA_POS_ID", slot), figure->GetId());
        // Places are stored as whole numbers, so 412.7 comes back as 412.
        SetSceneInt(FigureKey("FISHKA_POS_X", slot), int(figure->GetX()));
        SetSceneInt(FigureKey("FISHKA_POS_Y", slot), int(figure->GetY()));
    }
}

void CH3_AquapolisCenterMGCube::LoadFigures() {
    const std::vector<int> current = GetSlots();
    std::vector<int> saved = current;
    // A slot without a saved id falls back to the figure standing there now, so an empty save
    // means the current order.
    for (size_t i = 0; i < saved.size(); ++i)
        saved[i] = GetSceneInt(FigureKey("FISHKA_POS_ID", int(i)), current[i]);
    std::string why;
    if (!IsPlausible(saved, m_kinds, why)) {
        logMessage("CH3_AquapolisCenterMGCube::LoadFigures : WARNING : the saved board is damaged (%s); the "
                   "cube starts a fresh board.",
                   why.c_str());
        // Reset also saves, which overwrites the damaged values.
        Reset();
        return;
    }
    // Each slot gets the figure of its saved id, then its saved place, kept inside the design area.
    for (size_t i = 0; i < saved.size(); ++i) {
        // Slots before i are settled, so the search starts at i. From order 0, 1, 2 to saved 2, 0,
        // 1: slot 0 trades with slot 2, giving 2, 1, 0, then slot 1 trades with slot 2, giving 2,
        // 0, 1.
        for (size_t j = i; j < m_figures.size(); ++j)
            if (m_figures[j] != nullptr && m_figures[j]->GetId() == saved[i]) {
                std::swap(m_figures[i], m_figures[j]);
                break;
            }
        Fishka* figure = m_figures[i];
        if (figure == nullptr) continue;
        const int slot = int(i);
        const FPoint home = m_homes[i];
        // The default is the home of cell i, not the home of the figure now in that slot.
        const float x = float(GetSceneInt(FigureKey("FISHKA_POS_X", slot), int(home.x)));
        const float y = float(GetSceneInt(FigureKey("FISHKA_POS_Y", slot), int(home.y)));
        figure->SetPosition(std::clamp(x, 0.0f, acube::kDesignWidth),
                            std::clamp(y, 0.0f, acube::kDesignHeight));
    }
}

void CH3_AquapolisCenterMGCube::OnFigureClicked(Fishka* figure) {
    // The board only takes picks while the game is played with an empty hand.
    if (figure == nullptr || GetGameState() != kPlaying) return;
    if (InventoryPanelBase* panel = GetInventoryPanel();
        panel != nullptr && panel->GetHandItem() != L"NOTHING")
        return;
    // Tested before the pick is counted, so a click on a fixed figure leaves an earlier pick
    // standing.
    if (IsFixed(figure->GetId())) return;
    // The count tells a first pick from a second. The first marks the figure; the second releases
    // the same figure or tries the exchange, and both ways return the count to 0.
    ++m_pickCount;
    if (m_pickCount == 1) {
        figure->SetHighlight(true);
        figure->SetSelected(true);
        PlaySound(kSelectSound);
        return;
    }
    if (figure->IsSelected()) {
        figure->SetHighlight(false);
        figure->SetSelected(false);
        m_pickCount = 0;
        PlaySound(kSelectSound);
        return;
    }
    figure->SetSelected(true);
    int first = -1, second = -1;
    for (size_t i = 0; i < m_figures.size(); ++i) {
        // The two marked figures are found in slot order, not click order, which makes no
        // difference to an exchange.
        if (m_figures[i] == nullptr || !m_figures[i]->IsSelected()) continue;
        (first < 0 ? first : second) = int(i);
    }
    std::vector<int> slots = GetSlots();
    if (first >= 0 && second >= 0 && ExchangeIfSameKind(slots, m_kinds, first, second))
        ExchangeSlots(first, second);
    PlaySound(kMoveSound);
    for (Fishka* f : m_figures) {
        if (f == nullptr) continue;
        f->SetSelected(false);
        f->SetHighlight(false);
    }
    m_pickCount = 0;
    if (IsSolved()) {
        PlaySound(kWinBlockSound);
        // The win is counted with the state that keeps it, not at the end of the movie.
        SetGameState(kHandedBack);
        MarkHintDone(kHintWon);
        PlayMovie(kMovie, 0.0f);
    }
    SaveFigures();
}

// ---- Panel buttons ----

void CH3_AquapolisCenterMGCube::Reset() {
    // Sorting by id restores the order of creation. The places must go home as well before the
    // shuffle, because ExchangeSlots trades the places the figures have at that moment.
    std::sort(m_figures.begin(), m_figures.end(), [](const Fishka* a, const Fishka* b) {
        return (a != nullptr ? a->GetId() : -1) < (b != nullptr ? b->GetId() : -1);
    });
    for (Fishka* figure : m_figures)
        if (figure != nullptr && size_t(figure->GetId()) < m_homes.size())
            figure->SetPosition(m_homes[size_t(figure->GetId())].x, m_homes[size_t(figure->GetId())].y);
    ShuffleFigures();
    SaveFigures();
}

void CH3_AquapolisCenterMGCube::Skip() {
    // The base stores the skip as solved with the cage still to take; the movie's end shows the cage.
    MiniGameSceneBase::Skip();
    // Just the places go home here; m_figures keeps its slot order.
    for (Fishka* figure : m_figures)
        if (figure != nullptr && size_t(figure->GetId()) < m_homes.size())
            figure->SetPosition(m_homes[size_t(figure->GetId())].x, m_homes[size_t(figure->GetId())].y);
    SetGuiLevel(1);
    MarkHintDone(kHintWon);
    PlayMovie(kMovie, 0.0f);
    PlaySound(kWinBlockSound);
}

void CH3_AquapolisCenterMGCube::OnEvent(int id) {
    if (id != kEventLeave) {
        MiniGameSceneBase::OnEvent(id);
        return;
    }
    ClickBackCatcher();
}

} // namespace Tide
