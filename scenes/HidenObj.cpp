/*
 * Plays out the find of one object and reports it back to the scene. PlayFoundEffect starts the
 * fade, the growth, the smoke, the strike line and the sparkle, then sets two timers; OnTimer does
 * the bookkeeping when they fire. The scene has to take the object off its remaining list and call
 * SetSlot first, since the effect measures the slot's text and the second timer edits that slot.
 */
#include "scenes/HidenObj.h"

#include "core/CommonHelpers.h"
#include "core/NamedValueStore.h"
#include "framework/EaseType.h"
#include "framework/Text.h"
#include "scenes/HidenPanelSlot.h"
#include "scenes/HidenSceneBase.h"
#include "scenes/HidenSceneBaseFireLine.h"
#include "scenes/HidenSceneBaseSmokePaw.h"
#include "scenes/MagicParticleEffect_ext.h"

namespace Tide {

namespace {

constexpr int kHidenObjHudLevel = 4;
// The sparkle that runs along the slot's words.
constexpr const wchar_t* kTextSparkle = L"hint_text";
constexpr float kSparkleRunSeconds = 1.0f;
constexpr float kSparkleLifeSeconds = 3.0f;
constexpr int kHidenObjLoopOn = 1;

} // namespace

HidenObj::HidenObj(HidenSceneBase* scene, bool inContainerFlag)
    : AnimSprite(scene), m_scene(scene), m_inContainerFlag(inContainerFlag ? 1 : 0) {
    mDebugColor = Color{0, 255, 0, 255};
}

void HidenObj::UpdateActions(float step) {
    BaseGameObj::UpdateActions(step);
}

std::string HidenObj::ObjectName() const {
    return m_scene->GetObjectName(const_cast<HidenObj*>(this));
}

bool HidenObj::IsInContainer() const {
    // A missing saved value counts as true, so a flagged object stays shut in until
    // SetInContainer(false); without the node flag the saved value is not even read.
    return m_inContainerFlag != 0 && GetSceneBool(StringToWString(ObjectName()) + L"_inContainer", true);
}

void HidenObj::SetInContainer(bool inContainer) {
    SetSceneBool(StringToWString(ObjectName()) + L"_inContainer", inContainer);
}

void HidenObj::PlayFoundEffect(float x, float y) {
    // No second click may land on the object while it fades.
    SetMouseEnabled(false);
    m_targetX = x;
    m_targetY = y;
    m_scene->KeepWithScene(new HidenSceneBase::SmokePaw(m_scene, GetX(), GetY()));
    FadeTo(0, kFadeSeconds, EaseType::Linear);
    SizeTo(kFadeSeconds, EaseType::Linear, GetWidth() * kGrowFactor, GetHeight() * kGrowFactor);
    SetTimer(0.0f, kTimerFound);
    SetTimer(kSlotDelay, kTimerSlot);
    m_scene->KeepWithScene(new HidenSceneBase::FireLine(m_scene, x, y));

    // From the left end of the words to their right end.
    const Text* text = m_slot != nullptr ? m_slot->GetText() : nullptr;
    float half = text != nullptr ? text->GetTextWidth() / 2.0f : 0.0f;
    // Without a slot text, or with one of no width, the strike line's width sets the run. A text
    // 80 wide centred at 410 gives a run from 370 to 450.
    if (half <= 0.0f) half = HidenSceneBase::FireLine::kWidth / 2.0f;
    MagicParticleEffect_ext* sparkle =
        m_scene->CreateParticleEffectExt(kTextSparkle, x - half, y, 0, kHidenObjLoopOn, kHidenObjHudLevel);
    m_scene->KeepWithScene(sparkle);
    sparkle->Start();
    sparkle->MoveToEased(EaseType::Linear, kSparkleRunSeconds, x + half, y);
    sparkle->StopAfter(kSparkleRunSeconds);
    // Removal comes two seconds after the stop, which leaves the last particles time to die out.
    sparkle->SetTimer(kSparkleLifeSeconds, MagicParticleEffect::kRemoveTimer);
}

void HidenObj::OnTimer(int id) {
    if (id == kTimerFound) {
        m_scene->CheckAllFound();
        // In deal state 1 this turns the pending 3 into 2, which RestoreDeal reads as found.
        m_scene->SetDealValue(ObjectName(), 2 * m_scene->GetDealState());
    } else if (id == kTimerSlot) {
        if (m_slot != nullptr) {
            m_slot->RemoveName(ObjectName());
            m_slot->Refresh();
        }
    }
}

} // namespace Tide
