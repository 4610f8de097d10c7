/*
 * Runs a puzzle in which pieces with a polarity at each end are set into chains of slots, and a
 * chain is complete when neighbouring ends match and the chains it needs are complete. The box
 * starts locked; PutIn takes three items in any order, then a chain of timed events opens the lid
 * and LoadBoard fills the slots. Placing or taking back a piece updates the lamps of that circuit
 * and of those depending on it, and saves the board. Once all circuits are complete, a saved flag
 * arms the start button, whose press leads to the win and then out of the scene. Circuits point at
 * one another inside m_circuits, so that vector must keep its size once built.
 */
#include "content/chapter1/CH1_Dam_MiniGame.h"

#include "core/CommonHelpers.h"
#include "core/NamedValueStore.h"
#include "content/chapter1/CH1_Dam_MiniGameApplyObj.h"
#include "content/chapter1/CH1_Dam_MiniGameGamePartDragger.h"
#include "content/chapter1/CH1_Dam_MiniGameWayPoint.h"
#include "content/shared/LocationState.h"
#include "content/shared/MiniGamePieces.h"
#include "framework/AnimSprite.h"
#include "framework/EaseType.h"
#include "framework/SoundEffectTable.h"
#include "framework/TextML.h"
#include "hud/HoMsg.h"
#include "scenes/InventoryPanelBase.h"
#include "scenes/MgToolButtonExt.h"
#include "scenes/MotionCatcherTeleport.h"
#include "scenes/SceneAmbient.h"
#include "scenes/SceneLightMap.h"
#include "scenes/SceneNodeRecord.h"

namespace Tide {

namespace {

// ---- The box as it is built ----

struct CircuitLayout {
    float lampX, lampY;
    // Chooses which light lends the lamp its image, size and layer: the green one or the master
    // lamp.
    bool greenLamp;
    // The polarities the chain has to begin and finish with. MakeCircuits reads 1 as 1 and
    // anything else as -1.
    int start, end;
    // Row numbers of the circuits that have to be complete before this one can be. In the table
    // they point to earlier rows, which keeps the recursion in IsComplete and UpdateLamp finite.
    std::vector<int> needs;
    std::vector<CH1_Dam_MiniGame::SlotSpec> slots;
};

constexpr bool V = true;  // vertical
constexpr bool H = false; // horizontal

// Built on first use and then shared. A row's position is its circuit number, used both in the
// needs lists and in the saved slot keys, so reordering rows or slots would give old saves another
// meaning.
const std::vector<CircuitLayout>& Layout() {
    static const std::vector<CircuitLayout> layout = {
        {523.0f, 204.0f, false, -1, 1, {}, {{3, V, 348.24f, 363.0f, false, true}, {1, H, 450.82f, 75.0f, false, true}}},
        {484.0f, 348.0f, false, 1, -1, {}, {{2, V, 416.94f, 319.0f, false, true}, {4, V, 413.18f, 182.0f, false, true}}},
        {808.0f,
         152.0f,
         false,
         1,
         -1,
         {0},
         {{2, H, 634.35f, 65.0f, false, true},
          {2, V, 766.12f, 127.0f, true, true},
          {3, V, 571.29f, 277.0f, true, true},
          {4, V, 712.47f, 345.0f, false, false}}},
        {724.0f,
         430.0f,
         false,
         -1,
         1,
         {1},
         {{3, V, 656.0f, 407.0f, false, true},
          {1, V, 707.76f, 205.0f, false, true},
          {3, V, 558.12f, 205.0f, true, false},
          {3, H, 640.0f, 302.0f, false, true}}},
        {1057.0f,
         450.0f,
         true,
         -1,
         -1,
         {2, 0},
         {{3, H, 858.35f, 189.0f, false, true},
          {1, V, 952.47f, 204.0f, false, true},
          {3, V, 1011.76f, 208.0f, true, false},
          {2, V, 978.82f, 312.0f, true, true},
          {3, V, 897.88f, 397.0f, true, true},
          {4, H, 966.59f, 449.0f, false, true}}},
        {1121.0f,
         117.0f,
         true,
         1,
         1,
         {3, 1},
         {{2, H, 797.18f, 422.0f, false, true},
          {3, V, 1027.76f, 315.0f, false, true},
          {3, H, 894.12f, 292.0f, true, false},
          {4, V, 956.24f, 91.0f, false, true},
          {2, V, 1024.94f, 93.0f, true, true},
          {1, V, 1067.29f, 175.0f, false, true}}},
    };
    return layout;
}

constexpr float kClampLightCopyX = 300.0f;
constexpr float kClampLightCopyY = 196.0f;
// The master lamp is parked here, outside the view, because it serves as the source of the flicker
// for lit lamps and not as a lamp of the board.
constexpr float kDamGameOutOfView = -100.0f;
constexpr float kPartFade = 0.5f;
constexpr float kLightOffFade = 0.4f;
// Used both for the button's press and for the delay before its action, so the action comes when
// the press is done.
constexpr float kPressSeconds = 0.5f;
constexpr float kFlyBackLayer = 6;

bool NameHas(const std::string& name, const char* part) {
    return name.find(part) != std::string::npos;
}

} // namespace

// ---- Keys and names ----

std::wstring CH1_Dam_MiniGame::StockKey(int stock) {
    // Stock 0 gives gamePart-0. The number is the stock's index, one less than the kind it holds.
    return StringToWString(StrFormat("gamePart-%01d", stock));
}

std::wstring CH1_Dam_MiniGame::SlotKey(int circuit, int slot) {
    // Circuit 4, slot 2 gives obj-4-wayPoint-02. SaveBoard and LoadBoard both build their keys
    // here, so a new format would lose saved boards.
    return StringToWString(StrFormat("obj-%01d-wayPoint-%02d", circuit, slot));
}

std::string CH1_Dam_MiniGame::PiecePicture(int kind, bool vertical) {
    // Kind 3, upright, gives CH1-DamMG_vertical-feature-03_f. Kinds count from 1.
    return StrFormat(vertical ? "CH1-DamMG_vertical-feature-%02d_f" : "CH1-DamMG_horizontal-feature-%02d_f", kind);
}

// ---- The rules ----

int CH1_Dam_MiniGame::EndValue(int kind, bool reversed, bool rightEnd) {
    int value = kEmptyEnd;
    switch (kind) {
    case 1:
        // Kinds 1 and 4 have the same polarity at both ends, so they return before the turn is
        // applied.
        return 1;
    case 2:
        // Kind 2 reads 1 on the left and -1 on the right; in a turned slot that becomes -1 and 1,
        // the same as kind 3 in a slot that is not turned.
        value = rightEnd ? -1 : 1;
        break;
    case 3:
        value = rightEnd ? 1 : -1;
        break;
    case 4:
        return -1;
    default:
        break;
    }
    // A turned slot swaps the polarity of the mixed pieces, and an empty turned slot gives -1.
    if (reversed) value = value == -1 ? 1 : -1;
    return value;
}

// Entry i belongs to kind i + 1: two pieces of kind 1, three each of kinds 2 and 3, and one of
// kind 4.
const std::array<int, CH1_Dam_MiniGame::kStockCount>& CH1_Dam_MiniGame::InitialStock() {
    static const std::array<int, kStockCount> stock = {2, 3, 3, 1};
    return stock;
}

void CH1_Dam_MiniGame::MakeCircuits(std::vector<Circuit>& circuits, CH1_Dam_MiniGame* scene) {
    const std::vector<CircuitLayout>& layout = Layout();
    circuits.clear();
    // Sized once, before pointers to the elements are handed out in the second loop. Growing the
    // vector afterwards would move the circuits and leave needs and feeds pointing at freed
    // memory.
    circuits.resize(layout.size());
    for (size_t c = 0; c < layout.size(); ++c) {
        Circuit& circuit = circuits[c];
        circuit.number = int(c);
        circuit.scene = scene;
        circuit.specs = layout[c].slots;
        circuit.start = layout[c].start == 1 ? 1 : -1;
        circuit.end = layout[c].end == 1 ? 1 : -1;
        const size_t n = circuit.specs.size();
        circuit.pieces.assign(n, 0);
        // A chain of n slots has n + 1 joints, so two slots give three. The outer sides of the
        // first and last joint hold the circuit's own start and end; SetPiece fills the other
        // sides.
        circuit.junctions.resize(n + 1);
        for (size_t j = 0; j <= n; ++j)
            circuit.junctions[j].number = int(j);
        circuit.junctions[0].left = circuit.start;
        circuit.junctions[n].right = circuit.end;
        // Open slots go through SetPiece with 0 as well, so that their joints get the values of an
        // empty slot.
        for (size_t s = 0; s < n; ++s)
            circuit.SetPiece(int(s), circuit.specs[s].fixed ? circuit.specs[s].piece : 0);
    }
    // A second pass, since the links need all circuits to exist. Row 4 needs 2 and 0, so circuit 4
    // is entered in the feeds of both.
    for (size_t c = 0; c < layout.size(); ++c)
        for (int need : layout[c].needs) {
            circuits[c].needs.push_back(&circuits[size_t(need)]);
            circuits[size_t(need)].feeds.push_back(&circuits[c]);
        }
}

// Works on the list it is given, without a scene. An empty list counts as complete.
bool CH1_Dam_MiniGame::AllComplete(const std::vector<Circuit>& circuits) {
    for (const Circuit& circuit : circuits)
        if (!circuit.IsComplete()) return false;
    return true;
}

// Slot i lies between joints i and i + 1, so its left end is the right side of the first and its
// right end the left side of the second. An index out of range is ignored. The lamp is not
// touched; callers run UpdateLamp when the board is ready.
void CH1_Dam_MiniGame::Circuit::SetPiece(int index, int kind) {
    if (index < 0 || size_t(index) >= pieces.size()) return;
    const bool reversed = specs[size_t(index)].reversed;
    pieces[size_t(index)] = kind;
    junctions[size_t(index)].right = EndValue(kind, reversed, false);
    junctions[size_t(index) + 1].left = EndValue(kind, reversed, true);
}

bool CH1_Dam_MiniGame::Circuit::IsComplete() const {
    // Completeness reaches back through needs, so a perfect chain still counts as incomplete while
    // one before it is broken.
    for (const Circuit* need : needs)
        if (!need->IsComplete()) return false;
    for (int piece : pieces)
        if (piece == 0) return false;
    // Row 0 as an example: start -1 meets kind 3 with -1 on its left, its right end 1 meets kind
    // 1, and that piece's right end 1 meets the circuit's end 1. All three joints agree.
    for (const Junction& junction : junctions)
        if (junction.left != junction.right) return false;
    return true;
}

void CH1_Dam_MiniGame::Circuit::UpdateLamp(float fade) {
    lit = IsComplete();
    if (lamp != nullptr) {
        AnimSprite* master = scene != nullptr ? scene->GetMasterLamp() : nullptr;
        if (lit && master != nullptr) {
            // A lamp that already has a parent is lit and following the master, so a repeated
            // update leaves it alone.
            if (lamp->GetParent() == nullptr) {
                // It keeps its place and flickers with the master lamp.
                const FPoint offset = master->WorldToLocal(lamp->GetX(), lamp->GetY());
                // It takes the master's present alpha at once, so the lamp joins the flicker at
                // the same level.
                lamp->FadeTo(master->GetColor().a, 0.0f, Linear);
                lamp->AttachTo(master, false, true, true, false, offset.x, offset.y);
            }
        } else {
            // Freed from the master first, so that the lamp can fade out on its own.
            lamp->Detach();
            lamp->FadeTo(0, fade, Linear);
        }
    }
    // A change here can complete or break the circuits that depend on this one. From circuit 0 the
    // update reaches circuit 4 twice, directly and through circuit 2; the second visit gives the
    // same result.
    for (Circuit* fed : feeds)
        fed->UpdateLamp(fade);
}

// ---- Construction ----

CH1_Dam_MiniGame::CH1_Dam_MiniGame(TideAppBase* app) : MiniGameSceneBase(app, kBackSceneId, false) {
    ForgetOnDelete(m_applyObj);
    // One sprite is reused for each piece that returns to its stock. It stays invisible until
    // OnPieceTakenBack gives it a picture and a place.
    m_flyBack = new AnimSprite(this);
    AddToRender(m_flyBack, 0);
    m_flyBack->SetLayer(int(kFlyBackLayer));
    m_flyBack->SetAlpha(0);
}

CH1_Dam_MiniGame::~CH1_Dam_MiniGame() = default;

QuenScene* CH1_Dam_MiniGame::Create(TideAppBase* app) {
    return new CH1_Dam_MiniGame(app);
}

// Catches the scene's objects as they are created. The start button is built here as its own
// class; the others come from the base and are then sorted into members by a part of their name,
// where the first match wins.
BaseGameObj* CH1_Dam_MiniGame::CreateObject(const std::string& name, const SceneNodeRecord& node) {
    if (NameHas(name, "_not-push-button-start_f")) {
        auto* button = new MgToolButtonExt(name, this, this, MgToolButtonExt::kFade, node, 2);
        m_startButton = button;
        return button;
    }
    BaseGameObj* obj = MiniGameSceneBase::CreateObject(name, node);
    // One or both casts may give null for an object of another type. The member then stays null,
    // which is why later code tests these pointers before use.
    auto* sprite = dynamic_cast<AnimSprite*>(obj);
    auto* light = dynamic_cast<SceneLightMap*>(obj);
    if (NameHas(name, "_cover-01")) m_covers[0] = sprite;
    else if (NameHas(name, "_cover-02")) m_covers[1] = sprite;
    else if (NameHas(name, "_cover-03")) m_covers[2] = sprite;
    else if (NameHas(name, "power-unit-01")) m_powerUnitIn = sprite;
    else if (NameHas(name, "power-unit-02")) m_powerUnitDone = sprite;
    else if (NameHas(name, "clem-02_f")) m_clampPlaced = sprite;
    else if (NameHas(name, "clem-01_f")) m_clampHolder = sprite;
    else if (NameHas(name, "_svet-power-unit02_lm2")) m_powerLight = light;
    else if (NameHas(name, "-feature-")) {
        // The piece pictures start invisible and serve as patterns: BuildBoard finds them by name
        // and takes the looks of stocks and slots from them.
        if (obj != nullptr) obj->SetAlpha(0);
        if (name == kHorizontalShadow) m_horizontalShadow = sprite;
        if (name == kVerticalShadow) m_verticalShadow = sprite;
    } else if (NameHas(name, "_battery_f")) m_battery = sprite;
    else if (NameHas(name, "green-clem-light_lm2")) m_clampLight = light;
    else if (NameHas(name, "yellow-buttom-light1_lm2")) m_masterLamp = light;
    else if (NameHas(name, "green-buttom-light1_lm2")) m_greenLamp = light;
    else if (NameHas(name, "_right-lamp_lm2")) m_winLamp = light;
    else if (NameHas(name, "svetfixir_lm")) m_fixLight = light;
    else if (NameHas(name, "blue-buttom-light_lm2")) m_blueLight = light;
    else if (NameHas(name, "_number-") && name.size() >= 3) {
        // The digit stands third from the end, before the two-character ending, so a name ending
        // in 7_f gives 7. The length test keeps the index from going below zero.
        const char digit = name[name.size() - 3];
        if (digit >= '0' && digit <= '9') m_digits[size_t(digit - '0')] = sprite;
    }
    return obj;
}

// ---- Helpers ----

void CH1_Dam_MiniGame::SwitchLight(SceneLightMap* light, bool on, float fade) {
    if (light == nullptr) return;
    // Switching on starts from the light's own high level, whatever alpha an earlier fade has
    // left.
    if (on) light->SetAlpha(light->GetHighLevel());
    SwitchLightMap(light, on, fade);
}

void CH1_Dam_MiniGame::FadeTo(BaseGameObj* obj, int alpha, float fade) {
    if (obj != nullptr) obj->FadeTo(alpha, fade, Linear);
}

AnimSprite* CH1_Dam_MiniGame::GetDigit(int digit) const {
    return digit >= 0 && digit <= 9 ? m_digits[size_t(digit)] : nullptr;
}

AnimSprite* CH1_Dam_MiniGame::GetMasterLamp() const {
    return m_masterLamp;
}

CH1_Dam_MiniGame::GamePartDragger* CH1_Dam_MiniGame::StockOfKind(int kind) const {
    // Searched by kind instead of indexed, because BuildBoard leaves out a kind whose pictures are
    // missing and the positions then shift.
    for (GamePartDragger* stock : m_stocks)
        if (stock->GetKind() == kind) return stock;
    return nullptr;
}

CH1_Dam_MiniGame::WayPoint* CH1_Dam_MiniGame::EmptySlotAt(float x, float y) const {
    // A filled slot is passed over, so a piece has to be taken back before another can go in its
    // place. Null means that no empty slot holds the point.
    for (const Circuit& circuit : m_circuits)
        for (WayPoint* slot : circuit.slots)
            if (slot->GetPiece() == 0 && slot->Holds(x, y)) return slot;
    return nullptr;
}

void CH1_Dam_MiniGame::SetOtherStocksEnabled(GamePartDragger* except, bool enabled, float fade) {
    for (GamePartDragger* stock : m_stocks) {
        if (stock == except) continue;
        // Coming back goes through UpdateStock instead of simply turning the mouse on, while
        // switching off is direct. The stock passed as except is left untouched.
        if (enabled)
            stock->UpdateStock(fade);
        else
            stock->SetMouseEnabled(false);
    }
}

// Reaches every slot, the fixed ones included, whereas LoadBoard and Reset keep the mouse off
// fixed slots. Keep that in mind before passing true.
void CH1_Dam_MiniGame::SetBoardMouse(bool enabled) {
    for (GamePartDragger* stock : m_stocks)
        stock->SetMouseEnabled(enabled);
    for (Circuit& circuit : m_circuits)
        for (WayPoint* slot : circuit.slots)
            slot->SetMouseEnabled(enabled);
}

// ---- Building and restoring ----

void CH1_Dam_MiniGame::BuildBoard() {
    // The stocks, from the pictures of their kinds.
    for (int i = 0; i < kStockCount; ++i) {
        // Each stock needs both an upright and a flat picture, since slots come in both
        // directions. A kind that lacks one gets no stock, and StockOfKind then returns null for
        // it.
        auto* horizontal = FindAnimSprite(PiecePicture(i + 1, false));
        auto* vertical = FindAnimSprite(PiecePicture(i + 1, true));
        if (horizontal == nullptr || vertical == nullptr) continue;
        m_stocks.push_back(new GamePartDragger(this, i, i + 1, InitialStock()[size_t(i)], horizontal, vertical));
    }
    // The circuits, their slots and lamps.
    MakeCircuits(m_circuits, this);
    // The pictures of kind 3 give all slots their starting image, one for each direction;
    // PlacePiece sets the actual piece later.
    AnimSprite* vertical = FindAnimSprite(PiecePicture(3, true));
    AnimSprite* horizontal = FindAnimSprite(PiecePicture(3, false));
    const std::vector<CircuitLayout>& layout = Layout();
    for (Circuit& circuit : m_circuits) {
        const CircuitLayout& row = layout[size_t(circuit.number)];
        for (size_t s = 0; s < circuit.specs.size(); ++s) {
            AnimSprite* look = circuit.specs[s].vertical ? vertical : horizontal;
            const std::wstring image = look != nullptr ? look->GetImageId() : std::wstring();
            // Pushed in the order of the specs, so a slot's place in the list equals its index and
            // its saved key. The slot keeps a pointer to its circuit inside m_circuits.
            circuit.slots.push_back(new WayPoint(this, &circuit, int(s), image));
        }
        SceneLightMap* templ = row.greenLamp ? m_greenLamp : m_masterLamp;
        // Without a template the circuit simply has no lamp, so its lamp pointer can be null later
        // on.
        if (templ != nullptr) {
            auto* lamp = new AnimSprite(this);
            AddToRender(lamp, 0);
            lamp->Place(templ->GetLayer(), row.lampX, row.lampY, templ->GetWidth(), templ->GetHeight());
            lamp->SetImage(templ->GetImageId());
            lamp->mAdditive = templ->mAdditive;
            lamp->SetClickable(true);
            // Starts dark; UpdateLamp lights it once the board has been loaded.
            lamp->SetAlpha(0);
            circuit.lamp = lamp;
        }
    }
}

void CH1_Dam_MiniGame::InitScene() {
    MiniGameSceneBase::InitScene();
    PlayAmbientLoop(kAmbient, true);
    if (TextML* caption = GetPanelCaption()) caption->SetTextId(kRulesText);
    if (m_startButton != nullptr) {
        BaseGameObj* pressed = FindObject(kPressedButton);
        m_startButton->SetPartner(pressed);
        // The button stays off while the box is closed; kEventBoxOpen turns it on.
        m_startButton->SetMouseEnabled(false);
        m_startButton->SetDuration(kPressSeconds);
        m_startButton->SetActionDelay(kPressSeconds);
        if (pressed != nullptr) pressed->SetAlpha(0);
    }
    if (m_masterLamp != nullptr) m_masterLamp->SetPosition(kDamGameOutOfView, kDamGameOutOfView);
    // The master stays lit out of view, because the lamps attached to it follow its alpha.
    SwitchLight(m_masterLamp, true, 0.0f);
    SwitchLight(m_greenLamp, false, 0.0f);
    SwitchLight(m_winLamp, false, 0.0f);
    if (m_clampLight != nullptr) {
        bool found = false;
        // The copy takes the whole scene record of the clamp's light and changes only the
        // position. If no record is found, there is no copy.
        SceneNodeRecord node = FindNode(GetObjectName(m_clampLight), found);
        node.x = kClampLightCopyX;
        node.y = kClampLightCopyY;
        if (found) m_clampLightCopy = CreateSceneLightMap(this, node);
    }
    BuildBoard();
    // The copy is lit from the start, while the original light waits until the clamp is in place.
    SwitchLight(m_clampLightCopy, true, 0.0f);
    if (m_clampHolder != nullptr) m_clampHolder->SetAlpha(255);
    for (AnimSprite* digit : m_digits)
        if (digit != nullptr) digit->SetAlpha(0);

    switch (GetGameState()) {
    case kLocked:
        RestoreLocked();
        break;
    case kPlaying:
        SwitchLight(m_fixLight, false, 0.0f);
        // Runs the last step of the lid's opening directly, so a returning player finds the box
        // open without the animation.
        OnEvent(kEventBoxOpen);
        LoadBoard();
        // The board is finished but the button was not pressed before leaving. The pieces stay
        // locked while the start button keeps working.
        if (AllComplete() || GetSceneBool(kWaitButtonKey, false)) SetBoardMouse(false);
        break;
    default:
        SwitchLight(m_fixLight, false, 0.0f);
        // A solved game only shows its finished board for a moment: the GUI level is raised and
        // the leave event follows after 0.2.
        SetGuiLevel(1);
        LoadBoard();
        PostSceneEvent(kEventLeave, 0.2f);
        break;
    }
}

void CH1_Dam_MiniGame::RestoreLocked() {
    FadeTo(m_covers[0], 255, 0.0f);
    FadeTo(m_covers[1], 0, 0.0f);
    FadeTo(m_covers[2], 0, 0.0f);
    FadeTo(m_battery, GetSceneBool(kBatteryPlacedKey, false) ? 255 : 0, 0.0f);
    const bool powerUnit = GetSceneBool(kPowerUnitPlacedKey, false);
    // On a return visit a placed unit shows its settled picture at once; the other picture is only
    // used just after it is put in.
    FadeTo(m_powerUnitDone, powerUnit ? 255 : 0, 0.0f);
    FadeTo(m_powerUnitIn, 0, 0.0f);
    SwitchLight(m_blueLight, powerUnit, 0.0f);
    SwitchLight(m_powerLight, powerUnit, 0.0f);
    const bool clamp = GetSceneBool(kClampPlacedKey, false);
    SwitchLight(m_clampLight, clamp, 0.0f);
    FadeTo(m_clampPlaced, clamp ? 255 : 0, 0.0f);
    m_applyObj = new ApplyObj(this);
    // Writes the untouched board, so that LoadBoard finds a full set of values when the lid opens.
    SaveBoard();
}

void CH1_Dam_MiniGame::SaveBoard() {
    for (const Circuit& circuit : m_circuits)
        for (size_t s = 0; s < circuit.pieces.size(); ++s)
            SetSceneInt(SlotKey(circuit.number, int(s)), circuit.pieces[s]);
    for (GamePartDragger* stock : m_stocks)
        SetSceneInt(StockKey(stock->GetIndex()), stock->GetStock());
}

void CH1_Dam_MiniGame::LoadBoard() {
    for (Circuit& circuit : m_circuits)
        for (WayPoint* slot : circuit.slots) {
            // Fixed pieces come from the layout and not from the save, and they cannot be clicked.
            if (slot->IsFixed()) {
                slot->PlacePiece(slot->GetFixedPiece(), 0.0f);
                slot->SetMouseEnabled(false);
            } else {
                int kind = GetSceneInt(SlotKey(circuit.number, slot->GetIndex()), 0);
                // A saved value that names no piece leaves the slot empty.
                if (kind < 0 || kind > kKindCount) kind = 0;
                slot->PlacePiece(kind, 0.0f);
            }
        }
    // Lamps wait until all slots are filled, because one circuit's state depends on the pieces of
    // others.
    for (Circuit& circuit : m_circuits)
        circuit.UpdateLamp(0.0f);
    for (GamePartDragger* stock : m_stocks) {
        // With nothing saved, the stock starts with its full count.
        stock->SetStock(GetSceneInt(StockKey(stock->GetIndex()), stock->GetInitialStock()));
        stock->UpdateStock(0.0f);
    }
}

// ---- Putting the items in ----

void CH1_Dam_MiniGame::PutIn(const std::wstring& item) {
    InventoryPanelBase* panel = GetInventoryPanel();
    if (item == kBattery) {
        PlaySound(kInsertSound);
        MarkHintDone(kHintBattery);
        FadeTo(m_battery, 255, kPartFade);
        SetSceneBool(kBatteryPlacedKey, true);
    } else if (item == kClamp) {
        PlaySound(kInsertSound);
        MarkHintDone(kHintClamp);
        FadeTo(m_clampPlaced, 255, kPartFade);
        SwitchLight(m_clampLight, true, kPartFade);
        SetSceneBool(kClampPlacedKey, true);
    } else if (item == kPowerUnit) {
        PlaySound(kMetalPlateSound);
        MarkHintDone(kHintPowerUnit);
        FadeTo(m_powerUnitIn, 255, kPartFade);
        // The scene value serves RestoreLocked and the test for all three items; the copy in the
        // profile is not read here.
        SetSceneBool(kPowerUnitPlacedKey, true);
        SetProfileBool(kPowerUnitPlacedKey, true);
    } else {
        // An item the box does not take leaves before the hand is touched, so the player keeps it.
        return;
    }
    if (panel != nullptr) panel->ConsumeHandItem();
    if (item == kPowerUnit) {
        SwitchLight(m_blueLight, true, 0.0f);
        SwitchLight(m_powerLight, true, 0.0f);
    }
    // Read back from the saved flags, so the items may go in in any order and over several visits.
    const bool all = GetSceneBool(kBatteryPlacedKey, false) && GetSceneBool(kClampPlacedKey, false) &&
                     GetSceneBool(kPowerUnitPlacedKey, false);
    if (!all) {
        // The settling change is only needed while the box stays closed. If the unit is the last
        // item, OpenLid fades both of its pictures instead.
        if (item == kPowerUnit) PostSceneEvent(kEventPowerUnitSettles, 0.4f);
        return;
    }
    // Saved before the lid moves, so leaving during the animation leads to an open box on return.
    SetGameState(kPlaying);
    OpenLid(1.0f);
    if (m_applyObj != nullptr) m_applyObj->Remove();
}

void CH1_Dam_MiniGame::OpenLid(float duration) {
    // A duration near zero skips the animation and goes straight to the open box.
    if (duration <= 0.01f) {
        OnEvent(kEventBoxOpen);
        return;
    }
    PlaySound(kLidSound);
    SwitchLight(m_fixLight, false, kLightOffFade);
    FadeTo(m_powerUnitDone, 0, kLightOffFade);
    FadeTo(m_powerUnitIn, 0, kLightOffFade);
    // Has to be set before the events run, because OnEvent takes the length of each step from it.
    m_lidDuration = duration;
    SwitchLight(m_blueLight, false, kLightOffFade);
    SwitchLight(m_powerLight, false, 0.0f);
    PostSceneEvent(kEventLid1, 0.4f);
}

// ---- Events ----

void CH1_Dam_MiniGame::OnEvent(int id) {
    // The lid opens in three equal steps. A duration of 1.0 gives about 0.33 each, so after the
    // first wait of 0.4 the box is open at about 1.4.
    const float step = m_lidDuration / 3.0f;
    switch (id) {
    case kEventWin:
        SetGameState(kSolved);
        MarkHintDone(kHintWon);
        PostSceneEvent(kEventLeave, 2.0f);
        break;
    case kEventLeave:
        // Leaves by pressing the scene's own back area, so the exit takes the usual way. If that
        // area is missing or its mouse is off, nothing happens.
        if (MotionCatcherTeleport* back = GetBackCatcher(); back != nullptr && back->IsMouseEnabled())
            back->OnMouseDown(back, back->GetX(), back->GetY(), 0, 1);
        break;
    case kEventLid1:
        FadeTo(m_powerUnitDone, 0, step);
        FadeTo(m_covers[0], 0, step);
        FadeTo(m_covers[1], 255, step);
        PostSceneEvent(kEventLid2, step);
        break;
    case kEventLid2:
        FadeTo(m_covers[1], 0, step);
        FadeTo(m_covers[2], 255, step);
        PostSceneEvent(kEventLid3, step);
        break;
    case kEventLid3:
        FadeTo(m_covers[2], 0, step);
        PostSceneEvent(kEventBoxOpen, step);
        break;
    // Reached from the lid's last step, from OpenLid without animation and from InitScene. It
    // therefore sets the whole open look outright instead of counting on earlier fades.
    case kEventBoxOpen:
        SwitchLight(m_fixLight, false, 0.0f);
        if (m_startButton != nullptr) m_startButton->SetMouseEnabled(true);
        for (AnimSprite* obj : {m_covers[0], m_covers[1], m_covers[2], m_powerUnitIn, m_powerUnitDone})
            FadeTo(obj, 0, 0.0f);
        SwitchLight(m_blueLight, false, 0.0f);
        SwitchLight(m_powerLight, false, 0.0f);
        for (GamePartDragger* stock : m_stocks)
            stock->UpdateStock(0.4f);
        LoadBoard();
        break;
    case kEventPiecePlaced:
        // Saved first, so the finishing piece is stored before the board is locked.
        SaveBoard();
        if (AllComplete()) {
            // From here on the start button goes by this flag. It is saved, so it also holds on a
            // later visit.
            SetSceneBool(kWaitButtonKey, true);
            SetBoardMouse(false);
        }
        SetGuiLevel(0);
        break;
    case kEventSkipEnd:
        FillSolution(0.7f);
        for (Circuit& circuit : m_circuits)
            for (WayPoint* slot : circuit.slots)
                slot->SetMouseEnabled(false);
        if (m_startButton != nullptr) {
            m_startButton->SetMouseEnabled(true);
            // The press comes before kWaitButtonKey is set below. The button's action is delayed
            // by kPressSeconds, so the flag is in place when OnToolButtonAction tests it.
            m_startButton->OnMouseDown(m_startButton, m_startButton->GetX(), m_startButton->GetY(), 0, 1);
        }
        for (GamePartDragger* stock : m_stocks)
            stock->SetMouseEnabled(false);
        SetGuiLevel(0);
        SaveBoard();
        SetSceneBool(kWaitButtonKey, true);
        break;
    // Fades from the picture of the unit being put in to the settled one that RestoreLocked shows.
    case kEventPowerUnitSettles:
        FadeTo(m_powerUnitIn, 0, kPartFade);
        FadeTo(m_powerUnitDone, 255, kPartFade);
        break;
    default:
        break;
    }
}

void CH1_Dam_MiniGame::FillSolution(float fade) {
    for (Circuit& circuit : m_circuits)
        for (WayPoint* slot : circuit.slots) {
            // Only empty slots are filled; a wrong piece already in place would stay. Skip
            // therefore clears the open slots first.
            if (slot->IsFixed() || slot->GetPiece() != 0) continue;
            // GetFixedPiece gives the solution for an open slot as well. Each piece is taken from
            // its stock, so the counts agree with the finished board.
            if (GamePartDragger* stock = StockOfKind(slot->GetFixedPiece())) {
                stock->SetStock(stock->GetStock() - 1);
                stock->UpdateStock(0.4f);
            }
            slot->PlacePiece(slot->GetFixedPiece(), fade);
        }
    for (Circuit& circuit : m_circuits)
        circuit.UpdateLamp(fade);
}

// ---- The start button ----

void CH1_Dam_MiniGame::OnToolButtonAction(int /*id*/, MgToolButtonExt* button) {
    if (button == nullptr || button != m_startButton) return;
    // The saved flag decides, not a fresh look at the board. The win goes through kEventWin, then
    // kEventLeave 2.0 later.
    if (GetSceneBool(kWaitButtonKey, false)) {
        PlaySound(kButtonSound);
        SetGuiLevel(1);
        MarkHintDone(kHintStartPressed);
        SwitchLight(m_winLamp, true, 0.4f);
        PostSceneEvent(kEventWin, 0.5f);
        return;
    }
    bool empty = false;
    for (const Circuit& circuit : m_circuits)
        for (int piece : circuit.pieces)
            empty = empty || piece == 0;
    // Two different hints: one for a board with gaps, the other for a full board whose polarities
    // do not match.
    HoMsg::ShowText(empty ? kNotInsertedText : kNotCompleteText, 0.0f);
}

// ---- Reset and skip ----

void CH1_Dam_MiniGame::Reset() {
    // Cleared first, because the board is about to stop being complete and the button must not win
    // with it.
    SetSceneBool(kWaitButtonKey, false);
    SetGuiLevel(1);
    for (Circuit& circuit : m_circuits) {
        for (WayPoint* slot : circuit.slots) {
            if (slot->IsFixed()) {
                slot->PlacePiece(slot->GetFixedPiece(), 0.0f);
                slot->SetMouseEnabled(false);
            } else {
                slot->PlacePiece(0, 0.5f);
            }
        }
        // Lamps are put out directly, without asking UpdateLamp, so they all fade together with
        // the pieces.
        circuit.lit = false;
        if (circuit.lamp != nullptr) {
            circuit.lamp->Detach();
            circuit.lamp->FadeTo(0, 0.5f, Linear);
        }
    }
    for (GamePartDragger* stock : m_stocks) {
        stock->SetStock(stock->GetInitialStock());
        stock->UpdateStock(0.5f);
    }
    // Saving has to come first: LoadBoard reads the saved values and would otherwise bring the old
    // board back.
    SaveBoard();
    LoadBoard();
    SetGuiLevelDelayed(0, 0.5f);
}

void CH1_Dam_MiniGame::Skip() {
    // The base stores the game solved; the box still shows its board finished and the start button
    // pressed, whose win path then sends the player back.
    MiniGameSceneBase::Skip();
    SetGuiLevel(1);
    for (Circuit& circuit : m_circuits) {
        for (WayPoint* slot : circuit.slots) {
            // Emptied so that FillSolution, which passes over filled slots, puts the right piece
            // in each of them.
            if (!slot->IsFixed()) slot->PlacePiece(0, 0.0f);
            slot->SetMouseEnabled(false);
        }
        // The lamps are lit ahead of the pieces; the pieces follow at kEventSkipEnd, where
        // FillSolution updates the lamps again.
        circuit.lit = true;
        if (circuit.lamp != nullptr && GetMasterLamp() != nullptr && circuit.lamp->GetParent() == nullptr) {
            const FPoint offset = GetMasterLamp()->WorldToLocal(circuit.lamp->GetX(), circuit.lamp->GetY());
            circuit.lamp->FadeTo(GetMasterLamp()->GetColor().a, 0.0f, Linear);
            circuit.lamp->AttachTo(GetMasterLamp(), false, true, true, false, offset.x, offset.y);
        }
    }
    for (GamePartDragger* stock : m_stocks) {
        // Full counts give FillSolution the right starting point for taking out the pieces it
        // places.
        stock->SetStock(stock->GetInitialStock());
        stock->UpdateStock(0.7f);
    }
    PostSceneEvent(kEventSkipEnd, 0.7f);
    m_skipped = true;
}

// ---- Pieces ----

void CH1_Dam_MiniGame::OnPiecePlaced(WayPoint* slot) {
    PlaySound(kInsertSound);
    SetGuiLevel(1);
    if (slot->GetCircuit() != nullptr) slot->GetCircuit()->UpdateLamp(0.3f);
    // Waits slightly longer than the lamp's fade of 0.3. The event then saves the board, checks
    // for completion and lowers the GUI level.
    PostSceneEvent(kEventPiecePlaced, 0.35f);
}

void CH1_Dam_MiniGame::OnPieceTakenBack(WayPoint* slot) {
    // The kind has to be read before the slot is emptied below. Without a stock for it the piece
    // stays where it is.
    GamePartDragger* stock = StockOfKind(slot->GetPiece());
    if (stock == nullptr) return;
    PlaySound(kInsertSound);
    SetGuiLevel(1);
    stock->SetStock(stock->GetStock() + 1);
    stock->UpdateStock(0.4f);
    if (m_flyBack != nullptr) {
        // The flying sprite copies the slot's picture, place and size while the piece is still
        // there, then moves to the stock's picture as it fades.
        m_flyBack->SetImage(slot->GetImageId());
        m_flyBack->SetPosition(slot->GetX(), slot->GetY());
        m_flyBack->SetSize(slot->GetWidth(), slot->GetHeight());
        m_flyBack->SetAlpha(255);
        AnimSprite* picture = stock->GetStockPicture();
        m_flyBack->MoveToEased(0, 0.5f, picture->GetX(), picture->GetY());
        m_flyBack->FadeTo(0, 0.7f, Linear);
    }
    slot->PlacePiece(0, 0.0f);
    // Just longer than the flight of 0.5, so input returns after the piece has arrived.
    SetGuiLevelDelayed(0, 0.51f);
    SaveBoard();
    // Called after the slot is emptied, so this circuit's lamp goes out together with those of the
    // circuits that need it.
    if (slot->GetCircuit() != nullptr) slot->GetCircuit()->UpdateLamp(0.5f);
}

} // namespace Tide
