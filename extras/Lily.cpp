/*
 * Carries a collectible from its scene node to its stored find. The constructor reads the taken
 * flag, the load event applies it to the picture, and a click stores the flag, runs the collecting
 * step of the kind and applies the state again with a fade. Flags and counters are read and
 * written only inside a SaveSlotWindow scope, which is kept short so that the rest of the code
 * runs in the game's own slot.
 */
#include "extras/Lily.h"

#include "core/MTRand.h"
#include "core/NamedValueStore.h"
#include "core/SaveSlotWindow.h"
#include "engine/KLog.h"
#include "extras/LilyCongratulationCounter.h"
#include "extras/LilyCongratulationWindow.h"
#include "extras/LilyCounterTutorial.h"
#include "extras/SeaInhabitantCongratulation.h"
#include "extras/SeaInhabitants.h"
#include "framework/EaseType.h"
#include "framework/SoundEffectTable.h"
#include "scenes/HoGameScene.h"
#include "scenes/SceneNodeRecord.h"

#include <cstring>

namespace Tide {

namespace {

constexpr int kBlinkTimer = 0;
constexpr float kBlinkMinSeconds = 6.0f;
constexpr float kBlinkExtraSeconds = 12.0f;
constexpr float kBlinkFadeSeconds = 0.5f;
constexpr float kBlinkPauseSeconds = 0.5f;
constexpr float kTakeFadeSeconds = 0.3f;

constexpr const wchar_t* kTurtleCountKey = L"lily_count";
constexpr const wchar_t* kSeaInhabitantCountKey = L"SeaInhabitant_count";
constexpr const wchar_t* kMoneyCountKey = L"Money_count";

constexpr const char* kCreatureSound = "misc/Bonus/get_creature";
constexpr const char* kShellSound = "misc/Bonus/get_rakushka";

// Maps the random number onto the delay range: 0 gives 6 s, 2147483647 gives 6 + 12 = 18 s, and a
// value halfway gives about 12 s.
float BlinkDelay() {
    const float r = static_cast<float>(MTRand::Next()) / 2147483647.0f;
    return kBlinkMinSeconds + kBlinkExtraSeconds * r;
}

// Reads the counter and writes it raised by `step`; the old value.
int RaiseCounter(const wchar_t* key, int step) {
    // A counter never stored reads as 0. Callers must hold a SaveSlotWindow, since this function
    // does not choose the slot itself.
    const int old = GetProfileInt(key, 0);
    SetProfileInt(key, old + step);
    return old;
}

} // namespace

Lily::Lily(HoGameScene* scene, const std::string& nodeName, int kind)
    : AnimSprite(scene), m_name(nodeName), m_kind(kind), m_gameScene(scene) {
    mTypeTag = L"Lily";
    {
        // The braces end the shared slot's scope right after the read.
        SaveSlotWindow shared;
        m_state = GetProfileInt(TakenKey(m_name), kNotTaken);
    }
    m_value = 1;
    SetMouseListener(this);
    SetClickable(true);
}

Lily::~Lily() = default;

int Lily::KindOfNodeType(const std::string& nodeType) {
    if (nodeType == "LilyX") return kLilyTurtleSymbol;
    if (nodeType == "Lily") return kLilySeaInhabitant;
    if (nodeType == "LilyM") return kLilyMoneyShell;
    return -1;
}

std::wstring Lily::TakenKey(const std::string& nodeName) {
    // A node named "shell1" gets the key "shell1lily". The key holds nothing but the node name, so
    // nodes with equal names share one taken flag. Letters are widened one by one, which suits
    // plain ASCII names only.
    const std::string key = nodeName + "lily";
    return std::wstring(key.begin(), key.end());
}

Lily* Lily::CreateFromNode(HoGameScene& scene, const SceneNodeRecord& node) {
    const int kind = KindOfNodeType(node.nodeType);
    if (kind < 0) return nullptr;
    auto* lily = new Lily(&scene, node.objectName, kind);
    lily->Place(node.layer, node.x, node.y, node.width, node.height);
    lily->SetImage(node.imageId, 0);
    lily->mAdditive = node.additive;
    lily->SetRotation(node.rotation);
    // The other kinds keep the value 1 set by the constructor.
    if (kind == kLilyMoneyShell) lily->SetValue(node.fps);
    return lily;
}

// ---- Showing the state ----

void Lily::ApplyState(float fadeSeconds) {
    if (m_state == kTaken) {
        KillTimer(kBlinkTimer);
        // A blink under way has a fade back to 255 queued. Left in place, it would bring the taken
        // symbol back into view.
        CancelDelayedFades();
        FadeTo(0, fadeSeconds, Linear);
        SetMouseEnabled(false);
    } else if (m_kind == kLilyTurtleSymbol) {
        ArmBlink();
    }
}

void Lily::ArmBlink() {
    // The load is announced more than once in a close-up: one blink timer runs at a time.
    KillTimer(kBlinkTimer);
    SetTimer(BlinkDelay(), kBlinkTimer);
}

void Lily::OnTimer(int id) {
    if (id == kBlinkTimer && m_kind == kLilyTurtleSymbol && m_state != kTaken) {
        FadeTo(0, kBlinkFadeSeconds, Linear);
        // The delay counts from now: 0.5 s fading out plus 0.5 s hidden, then 0.5 s fading in. A
        // blink lasts 1.5 s, well under the shortest delay of 6 s, so two blinks do not overlap.
        FadeToDelayed(kBlinkFadeSeconds + kBlinkPauseSeconds, 255, kBlinkFadeSeconds);
        SetTimer(BlinkDelay(), kBlinkTimer);
        return;
    }
    AnimSprite::OnTimer(id);
}

void Lily::HandleEvent(std::string name) {
    if (name == kLoadedEvent) ApplyState(0.0f);
    AnimSprite::HandleEvent(name);
}

void Lily::OnEventName(const char* name) {
    // A close-up tells its objects of its load through this hook as well.
    if (name != nullptr && std::strcmp(name, kLoadedEvent) == 0) ApplyState(0.0f);
    AnimSprite::OnEventName(name);
}

// ---- Taking ----

void Lily::OnMouseDown(BaseGameObj* obj, float, float, int button, int clicks) {
    if (button != 0 || clicks != 1 || obj != this || m_state == kTaken) return;
    CancelAllTimers();
    // The taken state is set before anything is counted, so a further click during the fade is
    // turned away by the check above and cannot count twice.
    MarkTaken();
    Collect();
    CancelDelayedFades();
    ApplyState(kTakeFadeSeconds);
}

void Lily::MarkTaken() {
    {
        SaveSlotWindow shared;
        SetProfileInt(TakenKey(m_name), kTaken);
    }
    m_state = kTaken;
}

void Lily::Collect() {
    switch (m_kind) {
    case kLilyTurtleSymbol:
        CollectTurtleSymbol();
        break;
    case kLilySeaInhabitant:
        CollectSeaInhabitant();
        break;
    case kLilyMoneyShell:
        CollectMoneyShell();
        break;
    default:
        // The taken flag is already stored at this point, so such an object still disappears for
        // good.
        logMessage("Tide::Lily::Collect : WARNING : \"%s\" is of no collectible kind (%d)", m_name.c_str(),
                   m_kind);
        break;
    }
}

void Lily::CollectTurtleSymbol() {
    int count = 0;
    {
        SaveSlotWindow shared;
        count = RaiseCounter(kTurtleCountKey, 1) + 1;
    }
    PlaySound(kCreatureSound);
    // The test holds for the 35th symbol and for any later one.
    if (count >= kTurtleGoal && m_gameScene != nullptr)
        m_gameScene->AdvanceAchievement(kTurtleAchievement, 1);
    if (count == 1)
        new LilyCongratulationWindow(m_gameScene, count, kLilyTurtleSymbol);
    else
        new LilyCongratulationCounter(m_gameScene, count, true, kLilyTurtleSymbol);
}

void Lily::CollectSeaInhabitant() {
    // A node no inhabitant belongs to finds nothing: the collectible is gone, but no inhabitant is
    // counted, marked or shown (the table has logged the name).
    const int index = GetSeaInhabitantIndex(m_name);
    if (index < 0) {
        logMessage("Tide::Lily::Collect : WARNING : \"%s\" is taken without a sea inhabitant to count",
                   m_name.c_str());
        return;
    }
    int old = 0;
    {
        SaveSlotWindow shared;
        old = RaiseCounter(kSeaInhabitantCountKey, 1);
        PlaySound(kCreatureSound);
        SetSeaInhabitantTaken(index);
        // The serial is the count before this find, so it starts at 0: the third inhabitant found
        // gets 2.
        SetSeaInhabitantSerial(index, old);
    }
    new SeaInhabitantCongratulation(m_gameScene, index);
    // The explanation gets no counter because this kind opens none.
    if (old == 0) new LilyCounterTutorial(m_gameScene, nullptr, kLilySeaInhabitant);
}

void Lily::CollectMoneyShell() {
    // Runs before the money is added, so a total read during this call is still the old one.
    if (m_gameScene != nullptr) m_gameScene->OnCollectibleTaken(this);
    int old = 0;
    {
        SaveSlotWindow shared;
        old = RaiseCounter(kMoneyCountKey, m_value);
    }
    PlaySound(kShellSound);
    // With 0 stored, a shell worth 5 opens the explaining window with 5; with 20 stored it shows a
    // plain counter with 25. Money that has dropped back to 0 brings the explanation again.
    if (old == 0)
        new LilyCongratulationWindow(m_gameScene, old + m_value, kLilyMoneyShell);
    else
        new LilyCongratulationCounter(m_gameScene, old + m_value, true, kLilyMoneyShell);
}

} // namespace Tide
