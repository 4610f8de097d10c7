/*
 * Runs a panel of five sliding stars whose summed values must reach 9. CreateObject collects the
 * stars and buttons, and InitScene then rebuilds the panel from the saved game state. While the
 * panel is locked, gloves, horseshoe and wire cutter are handled first, and the cut switches the
 * state to playing. From there a button press moves stars, UpdateDisplay caches their sum, and the
 * per-frame check compares that cached sum with the winning one. Delays and endings arrive through
 * OnEvent and the animation callbacks, which also lift the GUI level raised during the two lock
 * animations.
 */
#include "content/chapter2/CH2_RazorMG.h"

#include "core/CommonHelpers.h"
#include "core/NamedValueStore.h"
#include "content/chapter2/CH2_RazorMGApplyObj.h"
#include "content/chapter2/CH2_RazorMGButtonObj.h"
#include "content/chapter2/CH2_RazorMGStarObject.h"
#include "content/shared/LocationState.h"
#include "engine/KLog.h"
#include "framework/AnimSprite.h"
#include "framework/EaseType.h"
#include "framework/SoundEffectTable.h"
#include "framework/TextML.h"
#include "hud/InventoryPanel.h"
#include "scenes/InventoryPanelBase.h"
#include "scenes/MagicParticleEffect.h"
#include "scenes/MotionCatcherTeleport.h"
#include "scenes/SceneAmbient.h"
#include "scenes/SceneNodeRecord.h"
#include "scenes/VertexAnimObj.h"

#include <cstdlib>

namespace Tide {

namespace razor {

// Screen y of positions 1 to 9. The y grows with the position, so a down press (+1) lowers the
// star on screen and also lowers its value: position 1 at y -20 is worth 5, position 6 at y 205 is
// worth 0, position 9 at y 342 is worth -3.
constexpr float kTrack[CH2_RazorMG::kPositions] = {-20.0f, 24.0f,  68.0f,  113.0f, 159.0f,
                                                   205.0f, 251.0f, 297.0f, 342.0f};
constexpr float kStarSpeed = 3.0f;
constexpr float kWireSpeed = 8.0f;
constexpr float kWireDropY = 1500.0f;
constexpr float kWireTurnSeconds = 0.5f;
constexpr float kWireTurnDegrees = 25.0f;
constexpr float kWireShadowFade = 0.25f;
constexpr float kHandFade = 0.25f;
constexpr float kLoopFadeSpeed = 5.0f;
constexpr float kHorseShoeFade = 0.5f;
constexpr float kFinalLightFade = 0.5f;
constexpr float kWinAwayY = -80.0f;
constexpr float kButtonsBackDelay = 0.2f;
constexpr float kWinDelay = 1.0f;
constexpr float kLeaveAfterWin = 4.0f;
constexpr float kLeaveAtOnce = 0.2f;
constexpr float kSkipWinDelay = 2.0f;
constexpr float kCutEndDelay = 1.0f;
// Wire-drop events of the cutter's animation and the wire each drops (also the spark each stops).
constexpr int kWireEvents[4][2] = {{-210, 3}, {-220, 4}, {-230, 2}, {-240, 1}};
// The index picks the spark, as PTC_ELECTRICITY_WIRE(index + 1). This order differs from the wire
// numbers above: event -230 stops spark 3 on the converter's animation, while the same id on the
// cutter's animation drops wire 2.
constexpr int kSparkEvents[4] = {-210, -220, -230, -240};

bool RazorNameHas(const std::string& name, const std::string& part) {
    return name.find(part) != std::string::npos;
}

} // namespace razor

// ---- Keys and names ----

std::wstring CH2_RazorMG::StarKey(int slot) {
    // The slot is the star's index in m_stars, counted from 0 in creation order, and not its
    // number 1 to 5. Saved positions therefore fit only as long as the stars are created in the
    // same order.
    return StringToWString(StrFormat("CH2_SHORE_STAR%d", slot));
}

std::string CH2_RazorMG::DigitImage(int digit) {
    return StrFormat("IMAGE_CH2-RazorMG_number-%d_f", digit);
}

// ---- The rules ----

float CH2_RazorMG::TrackY(int position) {
    // An invalid position gets the height of the start position, 205, so the table is not read out
    // of bounds.
    if (position < 1 || position > kPositions) return razor::kTrack[kStartPosition - 1];
    return razor::kTrack[position - 1];
}

int CH2_RazorMG::ValueOf(int position) {
    return position >= 1 && position <= kPositions ? kStartPosition - position : 0;
}

int CH2_RazorMG::Sum(const Positions& positions) {
    int sum = 0;
    for (int p : positions)
        sum += ValueOf(p);
    return sum;
}

// Lists the pressed star first, then the stars coupled to it, some of which go the opposite way.
// Targets are not limited to the track here; whoever applies them has to drop those outside 1 to
// 9. With all stars at 6, pressing star 3 down gives (3, 7), (1, 7), (5, 5), which changes the sum
// by -1 - 1 + 1 = -1.
std::vector<std::pair<int, int>> CH2_RazorMG::PressMoves(const Positions& positions, int star, bool down) {
    const int d = down ? 1 : -1;
    std::vector<std::pair<int, int>> moves;
    auto move = [&](int s, int delta) { moves.emplace_back(s, positions[size_t(s - 1)] + delta); };
    // This must come before the first move, because the lambda indexes the array with the star
    // number minus 1.
    if (star < 1 || star > kStars) return moves;
    move(star, d);
    switch (star) {
    case 1:
        move(4, d);
        break;
    case 2:
        move(3, -d);
        break;
    case 3:
        move(1, d);
        move(5, -d);
        break;
    case 4:
        move(5, -d);
        break;
    case 5:
        move(2, d);
        break;
    default:
        break;
    }
    return moves;
}

void CH2_RazorMG::Press(Positions& positions, int star, bool down) {
    // All targets are worked out before the first one is applied. A star stopped at an end of its
    // track does not hold back the others in the same press.
    for (const auto& [s, target] : PressMoves(positions, star, down))
        if (target >= 1 && target <= kPositions) positions[size_t(s - 1)] = target;
}

// ---- Flags ----

bool CH2_RazorMG::IsGlovesUsed() {
    return GetSceneBool(kGlovesUsedKey, false);
}
void CH2_RazorMG::SetGlovesUsed() {
    SetSceneBool(kGlovesUsedKey, true);
}
// Set in the same callback as the gloves flag, but read for something else: InitScene uses this
// one to hide the energy effect and the gloves animation, and the gloves flag to decide whether
// the electricity loop plays.
bool CH2_RazorMG::IsVaoConverterEnd() {
    return GetSceneBool(kConverterEndKey, false);
}
void CH2_RazorMG::SetVaoConverterEnd() {
    SetSceneBool(kConverterEndKey, true);
}
bool CH2_RazorMG::IsHorseShoeTaken() {
    return GetSceneBool(kHorseShoeTakenKey, false);
}
void CH2_RazorMG::SetHorseShoeTaken() {
    SetSceneBool(kHorseShoeTakenKey, true);
}

// ---- Construction ----

CH2_RazorMG::CH2_RazorMG(TideAppBase* app) : MiniGameSceneBase(app, kBackSceneId, false) {
    // The members are raw pointers and the destructor deletes none of them. A new member that
    // points to a scene object needs the same registration.
    ForgetOnDelete(m_applyObj);
    ForgetOnDelete(m_tens);
    ForgetOnDelete(m_units);
    ForgetOnDelete(m_lastButton);
    DropOnDelete(m_stars);
    DropOnDelete(m_buttons);
}

CH2_RazorMG::~CH2_RazorMG() = default;

QuenScene* CH2_RazorMG::Create(TideAppBase* app) {
    return new CH2_RazorMG(app);
}

// Objects are recognised by a part of their name: one holding "button-down-3" becomes the down
// button of star 3. Names that match nothing go to the base class.
BaseGameObj* CH2_RazorMG::CreateObject(const std::string& name, const SceneNodeRecord& node) {
    for (int i = 1; i <= kStars; ++i) {
        if (razor::RazorNameHas(name, StrFormat("star-%d", i))) {
            auto* star = new StarObject(this, node, i);
            m_stars.push_back(star);
            return star;
        }
        if (razor::RazorNameHas(name, StrFormat("button-down-%d", i))) {
            auto* button = new ButtonObj(this, node, i, true);
            m_buttons.push_back(button);
            return button;
        }
        if (razor::RazorNameHas(name, StrFormat("button-top-%d", i))) {
            auto* button = new ButtonObj(this, node, i, false);
            m_buttons.push_back(button);
            return button;
        }
    }
    return MiniGameSceneBase::CreateObject(name, node);
}

// ---- Set-up ----

void CH2_RazorMG::InitScene() {
    MiniGameSceneBase::InitScene();
    PlayAmbientLoop(kAmbient, true);
    if (TextML* caption = GetPanelCaption()) caption->SetTextId(kRulesText);
    m_lastButton = nullptr;
    for (const char* name : {kFinalLight, kStarFinalLight, kShutter, kVaoPatch})
        HideObject(name, 0.0f, 0.0f);
    // The gloves flag is saved when their animation ends, so leaving earlier brings the hum back
    // on the next entry.
    if (!IsGlovesUsed()) LoopSound(kElectricityLoop, razor::kLoopFadeSpeed);
    if (IsVaoConverterEnd()) {
        HideObject(kEnergy, 0.0f, 0.0f);
        HideObject(kGlovesVao, 0.0f, 0.0f);
    }
    if (IsHorseShoeTaken()) {
        HideObject(kPatch, 0.0f, 0.0f);
        HideObject(kHorseShoe, 0.0f, 0.0f);
    }
    // The buttons stay dead while the panel is locked. They are enabled below when the state is
    // already playing, or by the delayed event after the wires are cut.
    for (ButtonObj* button : m_buttons)
        button->SetMouseEnabled(false);
    PlaceStars();
    CreateDigits();
    UpdateDisplay();

    switch (GetGameState()) {
    case kLocked:
        m_applyObj = new ApplyObj(this);
        // Stores the starting positions, so that a later entry in the playing state finds valid
        // values even if no button was pressed.
        SaveStars();
        break;
    case kPlaying:
        // A win on its way when the game was quit is told again: the stars still make the sum, and
        // the next frame's check posts it anew.
        SetSceneBool(kWinRunKey, false);
        LoadStars();
        PlaceStars();
        HideWires();
        HideObject(kPatch, 0.0f, 0.0f);
        HideObject(kHorseShoe, 0.0f, 0.0f);
        // LoadStars restores positions but not values. The display adds up the values, so they
        // have to be refreshed before UpdateDisplay or the sum would be stale.
        for (StarObject* star : m_stars)
            star->SetValue(ValueOf(star->GetTrackPosition()));
        for (ButtonObj* button : m_buttons)
            button->SetMouseEnabled(true);
        UpdateDisplay();
        break;
    case kSolved:
        // The won panel shows the stars where the player left them.
        LoadStars();
        for (StarObject* star : m_stars)
            star->SetValue(ValueOf(star->GetTrackPosition()));
        HideWires();
        PlaceStars();
        UpdateDisplay();
        HideObject(kPatch, 0.0f, 0.0f);
        HideObject(kHorseShoe, 0.0f, 0.0f);
        // A skip quit before its win was told has not marked the panel's action yet.
        MarkHintDone(kHintWon);
        SetGuiLevel(1);
        PostSceneEvent(kEventLeave, razor::kLeaveAtOnce);
        break;
    default:
        break;
    }
}

void CH2_RazorMG::CreateDigits() {
    m_tens = new AnimSprite(this);
    AddToRender(m_tens, 0);
    m_tens->SetPosition(kTensX, kTensY);
    m_tens->SetLayer(kDigitLayer);
    m_units = new AnimSprite(this);
    AddToRender(m_units, 0);
    m_units->SetPosition(kUnitsX, kUnitsY);
    m_units->SetLayer(kDigitLayer);
}

// ---- The stars ----

CH2_RazorMG::StarObject* CH2_RazorMG::FindStar(int number) const {
    // If two stars carried the same number, the one created last would be returned.
    StarObject* found = nullptr;
    for (StarObject* star : m_stars)
        if (star->GetNumber() == number) found = star;
    return found;
}

CH2_RazorMG::Positions CH2_RazorMG::GetPositions() const {
    Positions positions{};
    for (int i = 1; i <= kStars; ++i) {
        const StarObject* star = FindStar(i);
        // A missing star is reported as 0, a position off the track that ValueOf counts as
        // nothing.
        positions[size_t(i - 1)] = star != nullptr ? star->GetTrackPosition() : 0;
    }
    return positions;
}

void CH2_RazorMG::MoveStar(StarObject* star, int target) {
    if (star == nullptr) return;
    // A target off the track leaves the position alone. The star is still sent to the height of
    // its current position, and its value is set again from it.
    if (target >= 1 && target <= kPositions) star->SetTrackPosition(target);
    star->MoveTo(razor::kStarSpeed, false, star->GetX(), TrackY(star->GetTrackPosition()));
    star->SetValue(ValueOf(star->GetTrackPosition()));
}

void CH2_RazorMG::PlaceStars() {
    for (StarObject* star : m_stars) {
        // Dropping any path still running keeps a half-finished slide from pulling the star away
        // from its place.
        star->ClearPath();
        star->SetPosition(star->GetX(), TrackY(star->GetTrackPosition()));
    }
}

int CH2_RazorMG::SumStars() const {
    int sum = 0;
    for (StarObject* star : m_stars)
        sum += star->GetValue();
    return sum;
}

void CH2_RazorMG::UpdateDisplay() {
    for (int d = 0; d <= 9; ++d)
        HideObject(StrFormat("CH2-RazorMG_number-%d_f", d), 0.0f, 0.0f);
    HideObject(kMinus, 0.0f, 0.0f);
    // CheckWin reads this cached sum, so every change of the stars must be followed by a call of
    // this method. Division truncates towards zero, so a sum of -13 gives -1 and -3, shown as
    // digits 1 and 3 with the minus sign.
    m_sum = SumStars();
    if (m_tens != nullptr) m_tens->SetImage(DigitImage(std::abs(m_sum / 10)));
    if (m_units != nullptr) m_units->SetImage(DigitImage(std::abs(m_sum % 10)));
    if (m_sum < 0) ShowObject(kMinus, 0.0f, 0.0f);
}

void CH2_RazorMG::SaveStars() {
    for (size_t i = 0; i < m_stars.size(); ++i)
        SetSceneInt(StarKey(int(i)), m_stars[i]->GetTrackPosition());
}

void CH2_RazorMG::LoadStars() {
    std::vector<int> saved;
    // One bad position rejects the whole set, since a mix of saved and default positions would be
    // a state the player did not leave. The replacement is written back, so the next load reads
    // valid values.
    bool damaged = false;
    for (size_t i = 0; i < m_stars.size(); ++i) {
        const int position = GetSceneInt(StarKey(int(i)), kStartPosition);
        damaged = damaged || position < 1 || position > kPositions;
        saved.push_back(position);
    }
    if (damaged) {
        logMessage(
            "CH2_RazorMG::LoadStars : WARNING : a saved star lies off its track of %d positions; every "
            "star starts at %d.",
            kPositions, kStartPosition);
        saved.assign(m_stars.size(), kStartPosition);
    }
    for (size_t i = 0; i < m_stars.size(); ++i)
        m_stars[i]->SetTrackPosition(saved[i]);
    if (damaged) SaveStars();
}

void CH2_RazorMG::SetButtonsActive(bool on, int alpha) {
    // Only the button pressed last changes its alpha. It is still null when the event after the
    // wire cut arrives, and then just the mouse is switched.
    if (m_lastButton != nullptr) m_lastButton->SetAlpha(alpha);
    for (ButtonObj* button : m_buttons)
        button->SetMouseEnabled(on);
}

void CH2_RazorMG::OnButton(ButtonObj* button, int number, bool down) {
    StarObject* star = FindStar(number);
    if (star == nullptr) return;
    m_lastButton = button;
    const Positions before = GetPositions();
    PlaySound(kButtonSound);
    for (const auto& [s, target] : PressMoves(before, number, down)) {
        // Each coupled move starts from where that star is now.
        StarObject* moved = FindStar(s);
        if (moved == nullptr) continue;
        // Turns the target back into its step of +1 or -1, which MoveStar applies or refuses for
        // each star separately. Input then stays off for 0.2 seconds, until the buttons-back
        // event.
        const int delta = target - before[size_t(s - 1)];
        MoveStar(moved, moved->GetTrackPosition() + delta);
    }
    SetButtonsActive(false, 0);
    PostSceneEvent(kEventButtonsBack, razor::kButtonsBackDelay);
    UpdateDisplay();
    SaveStars();
}

void CH2_RazorMG::CheckWin() {
    // Called in every frame of play while the sum stays at 9 until the win event one second later.
    // The flag makes sure that the event is posted once.
    if (m_sum != kWinningSum || GetSceneBool(kWinRunKey, false)) return;
    SetSceneBool(kWinRunKey, true);
    PostSceneEvent(kEventWin, razor::kWinDelay);
    SetGuiLevel(1);
}

void CH2_RazorMG::UpdateScene(double gameClock) {
    MiniGameSceneBase::UpdateScene(gameClock);
    if (GetGameState() == kPlaying) CheckWin();
}

void CH2_RazorMG::PlayWinAnimation() {
    ShowObject(kFinalLight, razor::kFinalLightFade, 0.0f);
    for (StarObject* star : m_stars)
        star->MoveTo(razor::kStarSpeed, true, star->GetX(), razor::kWinAwayY);
}

// ---- The lock ----

void CH2_RazorMG::UseGloves() {
    MarkHintDone(kHintGloves);
    if (auto* panel = dynamic_cast<InventoryPanel*>(GetInventoryPanel()))
        panel->HideHandItem(razor::kHandFade);
    PlaySound(kGlovesSound);
    SetGuiLevel(1);
    for (const char* vao : {kGlovesVao, kGloves1Vao, kGloves2Vao})
        PlayVao(vao, 0.0f);
    HideObject(kEnergy, 0.0f, 0.0f);
}

void CH2_RazorMG::TakeHorseShoe() {
    MarkHintDone(kHintHorseShoe);
    // Saves the flag without touching the game state; the panel stays locked until the wires are
    // cut.
    SetHorseShoeTaken();
    if (InventoryPanelBase* panel = GetInventoryPanel())
        panel->AddItem(kHorseShoeItem, 0.0f, 0.0f, 0.0f, 0.0f, false);
    HideObject(kPatch, razor::kHorseShoeFade, 0.0f);
    HideObject(kHorseShoe, razor::kHorseShoeFade, 0.0f);
}

void CH2_RazorMG::CutWires() {
    MarkHintDone(kHintWires);
    if (InventoryPanelBase* panel = GetInventoryPanel()) panel->ConsumeHandItem();
    PlaySound(kCutSound);
    SetGuiLevel(1);
    // The markers go in before the animation starts, so that each drop reaches OnVaoEventBegin at
    // its moment.
    if (VertexAnimObj* cutter = FindObjectAs<VertexAnimObj>(kCutter2Vao))
        for (const auto& event : razor::kWireEvents)
            cutter->AddMarker(event[0], nullptr);
    PlayVao(kCutter1Vao, 0.0f);
    PlayVao(kCutter2Vao, 0.0f);
    // The state changes at once, not at the end of the animation. If the player leaves in between,
    // the next entry takes the playing branch, which hides the wires.
    SetGameState(kPlaying);
    PostSceneEvent(kEventButtonsBack, razor::kCutEndDelay);
    if (m_applyObj != nullptr) m_applyObj->Remove();
    m_applyObj = nullptr;
}

void CH2_RazorMG::HideWires() {
    for (int n = 1; n <= 4; ++n) {
        HideObject(StrFormat("CH2-RazorMG_wire-left-%d_f", n), 0.0f, 0.0f);
        HideObject(StrFormat("CH2-RazorMG_wire-right-%d_f", n), 0.0f, 0.0f);
        HideObject(StrFormat("CH2-RazorMG_wire-shadow-%d_f", n), 0.0f, 0.0f);
    }
}

void CH2_RazorMG::DropWire(int wire) {
    HideObject(StrFormat("CH2-RazorMG_wire-shadow-%d_f", wire), razor::kWireShadowFade, 0.0f);
    // Both halves keep their x and fall to y 1500 while turning 25 degrees in opposite directions.
    if (BaseGameObj* left = FindObject(StrFormat("CH2-RazorMG_wire-left-%d_f", wire))) {
        left->MoveTo(razor::kWireSpeed, false, left->GetX(), razor::kWireDropY);
        left->RotateTo(razor::kWireTurnDegrees, razor::kWireTurnSeconds, 0);
    }
    if (BaseGameObj* right = FindObject(StrFormat("CH2-RazorMG_wire-right-%d_f", wire))) {
        right->MoveTo(razor::kWireSpeed, false, right->GetX(), razor::kWireDropY);
        right->RotateTo(-razor::kWireTurnDegrees, razor::kWireTurnSeconds, 1);
    }
}

void CH2_RazorMG::OnVaoFinished(VertexAnimObj* obj) {
    // A null object yields an empty name, which matches neither animation and falls through to the
    // base class.
    const std::wstring name = obj != nullptr ? obj->GetName() : std::wstring();
    if (name == StringToWString(kGlovesVao)) {
        FadeOutLoopingSound(kElectricityLoop, razor::kLoopFadeSpeed);
        SetGlovesUsed();
        HideObject(kGlovesVao, 0.0f, 0.0f);
        if (InventoryPanelBase* panel = GetInventoryPanel()) {
            if (auto* view = dynamic_cast<InventoryPanel*>(panel)) view->ShowHandItem(razor::kHandFade);
            // The item is shown again before it is consumed, which undoes the hiding done in
            // UseGloves.
            panel->ConsumeHandItem();
        }
        SetVaoConverterEnd();
        SetGuiLevel(0);
    } else if (name == StringToWString(kCutter2Vao)) {
        HideWires();
        HideObject(kCutter2Vao, 0.0f, 0.0f);
        SetGuiLevel(0);
    } else {
        MiniGameSceneBase::OnVaoFinished(obj);
    }
}

void CH2_RazorMG::OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) {
    const std::wstring name = obj != nullptr ? obj->GetName() : std::wstring();
    if (name == StringToWString(kCutter2Vao)) {
        for (const auto& event : razor::kWireEvents)
            if (event[0] == eventId) DropWire(event[1]);
        return;
    }
    if (name == StringToWString(kConverterVao)) {
        if (MagicParticleEffect* smoke = FindObjectAs<MagicParticleEffect>(kSmoke)) {
            // Attaching takes coordinates relative to the animation, so the smoke's scene position
            // is converted first to keep it in place.
            const FPoint local = obj->WorldToLocal(smoke->GetX(), smoke->GetY());
            smoke->AttachTo(obj, false, false, false, false, local.x, local.y);
            smoke->Start();
        }
        for (int i = 0; i < 4; ++i)
            if (razor::kSparkEvents[i] == eventId)
                if (MagicParticleEffect* spark =
                        FindObjectAs<MagicParticleEffect>(StrFormat("PTC_ELECTRICITY_WIRE%d", i + 1)))
                    spark->Stop(true);
        return;
    }
    MiniGameSceneBase::OnVaoEventBegin(obj, marker, eventId, frame);
}

// ---- Events, reset and skip ----

void CH2_RazorMG::OnEvent(int id) {
    switch (id) {
    case kEventWin:
        // Leaving the playing state also ends the per-frame win check.
        SetGameState(kSolved);
        PlayWinAnimation();
        MarkHintDone(kHintWon);
        PostSceneEvent(kEventLeave, razor::kLeaveAfterWin);
        break;
    case kEventLeave:
        // Leaves by acting out a click on the back catcher. If that is disabled at this moment,
        // nothing happens and the event is not posted again.
        if (MotionCatcherTeleport* back = GetBackCatcher(); back != nullptr && back->IsMouseEnabled())
            back->OnMouseDown(back, back->GetX(), back->GetY(), 0, 1);
        break;
    case kEventButtonsBack:
        SetButtonsActive(true, 255);
        break;
    default:
        MiniGameSceneBase::OnEvent(id);
        break;
    }
}

void CH2_RazorMG::Skip() {
    MiniGameSceneBase::Skip();
    PlaceStars();
    const Positions solution = SkipPositions();
    // The solution 3, 6, 3, 6, 3 is worth 3 + 0 + 3 + 0 + 3 = 9, the winning sum.
    for (int i = 1; i <= kStars; ++i)
        MoveStar(FindStar(i), solution[size_t(i - 1)]);
    UpdateDisplay();
    SetGuiLevel(1);
    PostSceneEvent(kEventWin, razor::kSkipWinDelay);
}

void CH2_RazorMG::Reset() {
    PlaceStars();
    // Every star returns to position 6, so the display shows 0, and the saved positions are
    // overwritten as well.
    for (int i = 1; i <= kStars; ++i)
        MoveStar(FindStar(i), kStartPosition);
    UpdateDisplay();
    SaveStars();
}

} // namespace Tide
