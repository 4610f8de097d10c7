/*
 * Runs the drum puzzle from the closed box to the taking of the rune. A press steps a drum and its
 * coupled one and saves them; UpdateScene looks for the solution while the game is in play and
 * posts a delayed event, OnEvent then hands the game back, and a later update raises the altar.
 * Progress is held both as the game state and as scene values, and InitScene rebuilds the scene
 * from the two. A drum's place in m_drums is its save slot, so the creation order must stay the
 * same between visits.
 */
#include "content/chapter2/CH2_CryptBoxMG.h"

#include "core/CommonHelpers.h"
#include "core/NamedValueStore.h"
#include "content/chapter2/CH2_CryptBoxMGApplyObj.h"
#include "content/chapter2/CH2_CryptBoxMGButtonObj.h"
#include "content/chapter2/CH2_CryptBoxMGRollObject.h"
#include "content/shared/LocationState.h"
#include "engine/KLog.h"
#include "framework/SoundEffectTable.h"
#include "framework/TextML.h"
#include "scenes/InventoryPanelBase.h"
#include "scenes/MotionCatcherTeleport.h"
#include "scenes/SceneAmbient.h"
#include "scenes/SceneNodeRecord.h"

namespace Tide {

namespace {

constexpr float kCryptButtonsBackSeconds = 0.2f;
constexpr float kCryptSolvedSeconds = 1.0f;
constexpr float kCryptLeaveSeconds = 3.0f;
constexpr float kCryptLeaveAgainSeconds = 0.2f;
constexpr float kCryptBoxFade = 0.5f;
constexpr float kCryptAltarSpeed = 5.0f;
constexpr float kCryptLightFade = 0.5f;

// Where the altar's pieces stand once it has risen, and their layers.
struct CryptAltarPiece {
    const char* name;
    float x, y;
    int layer;
};
const CryptAltarPiece kCryptAltarPieces[] = {
    {CH2_CryptBoxMG::kAltarPatch, 640.0f, 515.0f, 20},
    {CH2_CryptBoxMG::kRuneNode, 638.0f, 507.0f, 22},
    {CH2_CryptBoxMG::kAltar, 626.0f, 498.0f, 24},
};

bool CryptNameHas(const std::string& name, const std::string& part) {
    return name.find(part) != std::string::npos;
}

} // namespace

// ---- Keys and rules ----

std::wstring CH2_CryptBoxMG::DrumKey(int slot) {
    return StringToWString(StrFormat("CH2_CRYPT_ROLL%d", slot));
}

// The coupling runs one way and goes no further: button 2 also turns drum 3, but drum 3 does not
// then turn drum 1. Drums 1 and 6 turn no other; their 0 matches no drum, since numbering starts
// at 1.
int CH2_CryptBoxMG::CoupledDrum(int number) {
    switch (number) {
    case 2:
        return 3;
    case 3:
        return 1;
    case 4:
        return 6;
    case 5:
        return 4;
    default:
        return 0;
    }
}

int CH2_CryptBoxMG::Step(int p, int direction) {
    if (!IsValidPosition(p)) return p;
    if (direction > 0) return p == 5 ? 1 : p + 1;
    if (direction < 0) return p == 1 ? 5 : p - 1;
    return p;
}

bool CH2_CryptBoxMG::IsSolved(const Drums& drums) {
    for (int p : drums)
        if (p != kSolvedPosition) return false;
    return true;
}

// ---- Construction ----

CH2_CryptBoxMG::CH2_CryptBoxMG(TideAppBase* app) : MiniGameSceneBase(app, kBackSceneId, true) {
    ForgetOnDelete(m_applyObj);
}

CH2_CryptBoxMG::~CH2_CryptBoxMG() = default;

QuenScene* CH2_CryptBoxMG::Create(TideAppBase* app) {
    return new CH2_CryptBoxMG(app);
}

BaseGameObj* CH2_CryptBoxMG::CreateObject(const std::string& name, const SceneNodeRecord& node) {
    for (int n = 1; n <= kDrumCount; ++n) {
        // The number is matched as part of the node's name, so the name may carry a prefix and a
        // suffix around it.
        if (CryptNameHas(name, StrFormat("baraban-%d", n))) {
            auto* drum = new RollObject(this, n, node);
            m_drums.push_back(drum);
            return drum;
        }
        const bool down = CryptNameHas(name, StrFormat("button-down-%d", n));
        if (down || CryptNameHas(name, StrFormat("button-top-%d", n))) {
            auto* button = new ButtonObj(this, n, down, node);
            m_buttons.push_back(button);
            return button;
        }
    }
    return MiniGameSceneBase::CreateObject(name, node);
}

// ---- The drums ----

CH2_CryptBoxMG::RollObject* CH2_CryptBoxMG::FindDrum(int number) const {
    // The search runs to the end, so the last of two drums with one number wins, while FindButton
    // returns the first match.
    RollObject* found = nullptr;
    for (RollObject* drum : m_drums)
        if (drum->GetNumber() == number) found = drum;
    return found;
}

CH2_CryptBoxMG::ButtonObj* CH2_CryptBoxMG::FindButton(int number, bool down) const {
    for (ButtonObj* button : m_buttons)
        if (button->GetNumber() == number && button->IsDown() == down) return button;
    return nullptr;
}

CH2_CryptBoxMG::Drums CH2_CryptBoxMG::GetDrums() const {
    // A drum that is not found leaves 0, which is outside 1 .. 5 and so can never count as solved.
    Drums drums{};
    for (int n = 1; n <= kDrumCount; ++n)
        if (RollObject* drum = FindDrum(n)) drums[size_t(n - 1)] = drum->GetPosition();
    return drums;
}

void CH2_CryptBoxMG::OnButtonPressed(ButtonObj* button) {
    RollObject* drum = FindDrum(button->GetNumber());
    m_lastPressed = button;
    PlaySound(kButtonSound);
    // Down adds one and up takes one away. With drums 2 and 3 both at 3, the down button of drum 2
    // leaves them at 4 and 2. The target may be 0 or 6 here; StepTo wraps it.
    const int d = button->IsDown() ? 1 : -1;
    if (drum != nullptr) drum->StepTo(drum->GetPosition() + d, false);
    if (RollObject* coupled = FindDrum(CoupledDrum(button->GetNumber())))
        coupled->StepTo(coupled->GetPosition() - d, false);
    // The pressed button is hidden and all buttons are shut until the event 0.2 seconds later, so
    // presses cannot overlap. m_lastPressed must already be set, as SetButtons changes the alpha
    // of that button alone.
    SetButtons(0, false);
    PostSceneEvent(kEventButtonsBack, kCryptButtonsBackSeconds);
    // StepTo changes the stored position at once, so this saves the new positions even while the
    // pictures still move.
    SaveDrums();
}

void CH2_CryptBoxMG::SetButtons(int alpha, bool enabled) {
    if (m_lastPressed != nullptr) m_lastPressed->SetAlpha(alpha);
    for (ButtonObj* button : m_buttons)
        button->SetMouseEnabled(enabled);
}

void CH2_CryptBoxMG::SaveDrums() {
    for (size_t slot = 0; slot < m_drums.size(); ++slot)
        SetSceneInt(DrumKey(int(slot)), m_drums[slot]->GetPosition());
}

void CH2_CryptBoxMG::LoadDrums() {
    // All slots are read before any drum is touched, so one bad value resets the whole row rather
    // than leaving a mix. A slot without a saved value reads as 4, which is valid and does not
    // count as damage.
    std::vector<int> loaded;
    bool damaged = false;
    for (size_t slot = 0; slot < m_drums.size(); ++slot) {
        const int p = GetSceneInt(DrumKey(int(slot)), kUnsavedPosition);
        damaged = damaged || !IsValidPosition(p);
        loaded.push_back(p);
    }
    if (damaged) {
        // A solved box shows its drums solved; a box in play starts again.
        const int fresh = GetSceneBool(kRunWinKey, false) ? kSolvedPosition : kStartPosition;
        logMessage(
            "CH2_CryptBoxMG::LoadDrums : WARNING : a saved drum position lies outside 1 .. 5; the drums "
            "stand at %d.",
            fresh);
        for (RollObject* drum : m_drums)
            drum->SetDrumPosition(fresh);
        SaveDrums();
        return;
    }
    for (size_t slot = 0; slot < m_drums.size(); ++slot)
        m_drums[slot]->SetDrumPosition(loaded[slot]);
}

void CH2_CryptBoxMG::PlaceDrums() {
    for (RollObject* drum : m_drums)
        drum->PlaceAtPosition();
}

void CH2_CryptBoxMG::CheckSolved() {
    for (int n = 1; n <= kDrumCount; ++n) {
        const RollObject* drum = FindDrum(n);
        if (drum == nullptr || drum->GetPosition() != kSolvedPosition) return;
    }
    // The key is set together with the event, so the updates during the one-second wait do not
    // post it again.
    if (GetSceneBool(kRunWinKey, false)) return;
    SetSceneBool(kRunWinKey, true);
    PostSceneEvent(kEventSolved, kCryptSolvedSeconds);
}

// ---- The box and the altar ----

void CH2_CryptBoxMG::OpenBox(float fade) {
    // With a fade of 0.5 the last arguments come to 0, 0.625 and 1.25; with 0, as InitScene passes
    // for a box already open, they are all 0.
    HideObject(kKeyPatch, fade, 0.0f);
    HideObject(kKey, fade, 1.25f * fade);
    HideObject(kCover, fade, 2.5f * fade);
}

void CH2_CryptBoxMG::OnCylinderApplied() {
    MarkHintDone(kHintCylinder);
    if (InventoryPanelBase* panel = GetInventoryPanel()) panel->ConsumeHandItem();
    PlaySound(kOpenSound);
    OpenBox(kCryptBoxFade);
    // From this state on UpdateScene checks for the solution, and the next InitScene opens the box
    // and loads the drums.
    SetGameState(kPlaying);
    if (m_applyObj != nullptr) m_applyObj->Remove();
}

void CH2_CryptBoxMG::ShowAltar() {
    // Callers may ask at any time; nothing happens until the solved key is set.
    if (!GetSceneBool(kSolvedKey, false)) return;
    for (const CryptAltarPiece& piece : kCryptAltarPieces)
        if (BaseGameObj* obj = FindObject(piece.name)) obj->SetLayer(piece.layer);
    if (BaseGameObj* rune = FindObject(kRuneNode)) rune->SetMouseEnabled(true);
    // The rise is shown once. The key is saved as it begins, so a later visit puts the pieces
    // straight at their final places.
    const bool animate = !GetSceneBool(kAltarMovedKey, false);
    if (animate) SetSceneBool(kAltarMovedKey, true);
    for (const CryptAltarPiece& piece : kCryptAltarPieces) {
        BaseGameObj* obj = FindObject(piece.name);
        if (obj == nullptr) continue;
        if (animate)
            obj->MoveTo(kCryptAltarSpeed, false, piece.x, piece.y);
        else
            obj->SetPosition(piece.x, piece.y);
    }
    ShowObject(kLight, animate ? kCryptLightFade : 0.0f, 0.0f);
}

// ---- Scene hooks ----

void CH2_CryptBoxMG::InitScene() {
    MiniGameSceneBase::InitScene();
    PlayAmbientLoop(kAmbient, true);
    if (TextML* caption = GetPanelCaption()) caption->SetTextId(kRulesText);
    m_solved = GetSceneBool(kSolvedKey, false);
    PlaceDrums();
    HideObject(kLight, 0.0f, 0.0f);
    // Until the solution is told the rune takes no mouse, so it cannot be picked up early;
    // ShowAltar turns it on.
    if (!m_solved)
        if (BaseGameObj* rune = FindObject(kRuneNode)) rune->SetMouseEnabled(false);
    ShowAltar();
    switch (GetGameState()) {
    case kLocked:
        m_applyObj = new ApplyObj(this);
        // Writes a first full set of positions while the box is shut, for LoadDrums to find once
        // it is open.
        SaveDrums();
        break;
    case kPlaying:
    case kSkipped:
    case kHandedBack:
        OpenBox(0.0f);
        LoadDrums();
        if (GetSceneBool(kRunWinKey, false) && !m_solved) {
            // Left or quit in the second between the solution (or the skip) and its telling: the
            // box is told solved now, with its drums where the solution put them.
            for (RollObject* drum : m_drums)
                drum->SetDrumPosition(kSolvedPosition);
            OnEvent(kEventSolved);
            // An earlier build marked the altar shown ("one_time") before it had told the solution,
            // and so never raised it: the telling raises it now, as the next update would have.
            if (GetSceneBool(kOneTimeKey, false)) ShowAltar();
        }
        PlaceDrums();
        break;
    case kSolved:
        SetGuiLevel(1);
        OpenBox(0.0f);
        LoadDrums();
        PlaceDrums();
        // The rune is already taken, so the player is sent back after 0.2 seconds instead of the 3
        // given at the pick-up.
        PostSceneEvent(kEventLeave, kCryptLeaveAgainSeconds);
        break;
    default:
        break;
    }
}

void CH2_CryptBoxMG::UpdateScene(double gameClock) {
    MiniGameSceneBase::UpdateScene(gameClock);
    const int state = GetGameState();
    if (state == kPlaying) CheckSolved();
    // The one_time key lets this run once after the solution; later visits get the altar from
    // InitScene.
    if (state == kHandedBack && !GetSceneBool(kOneTimeKey, false)) {
        SetSceneBool(kOneTimeKey, true);
        ShowAltar();
    }
    // Repeated on every update because kEventButtonsBack, due 0.2 seconds after the winning press,
    // turns the buttons on again.
    if (state != kLocked && GetSceneBool(kRunWinKey, false))
        for (ButtonObj* button : m_buttons)
            button->SetMouseEnabled(false);
}

void CH2_CryptBoxMG::OnEvent(int id) {
    switch (id) {
    case kEventSolved:
        PlaySound(kSolvedSound);
        SetGameState(kHandedBack);
        // ShowAltar tests this key, so it must be set before the update that raises the altar.
        SetSceneBool(kSolvedKey, true);
        m_solved = true;
        SaveDrums();
        break;
    case kEventLeave:
        // Leaving is done as a click on the back area; if that is hidden or disabled at this
        // moment, the event passes without effect.
        if (MotionCatcherTeleport* back = GetBackCatcher();
            back != nullptr && back->IsVisible() && back->IsMouseEnabled())
            back->OnMouseDown(back, back->GetX(), back->GetY(), 0, 1);
        break;
    case kEventButtonsBack:
        SetButtons(255, true);
        break;
    default:
        break;
    }
}

void CH2_CryptBoxMG::OnItemPickedUp(PickUpObject* /*object*/, std::wstring itemId) {
    if (itemId != kRune) return;
    SetGuiLevel(1);
    // The state is saved ahead of the three-second wait, so a return to the scene takes the
    // kSolved branch of InitScene.
    SetGameState(kSolved);
    PostSceneEvent(kEventLeave, kCryptLeaveSeconds);
    MarkHintDone(kHintRune);
}

void CH2_CryptBoxMG::Skip() {
    MiniGameSceneBase::Skip();
    for (int n = 1; n <= kDrumCount; ++n)
        if (RollObject* drum = FindDrum(n)) drum->SetDrumPosition(kSolvedPosition);
    PlaceDrums();
    SaveDrums();
    // Stops CheckSolved from posting its own event, and lets InitScene finish the telling if the
    // player leaves during the wait.
    SetSceneBool(kRunWinKey, true);
    // A solution already on its way is not reported twice.
    CancelEvent(kEventSolved);
    PostSceneEvent(kEventSolved, kCryptSolvedSeconds);
}

void CH2_CryptBoxMG::Reset() {
    if (GetGameState() != kPlaying) return;
    // The direct form of StepTo is needed here, as the other moves a drum by one step only: from 5
    // it would stop at 4, not 3.
    for (int n = 1; n <= kDrumCount; ++n)
        if (RollObject* drum = FindDrum(n)) drum->StepTo(kStartPosition, true);
    SaveDrums();
}

} // namespace Tide
