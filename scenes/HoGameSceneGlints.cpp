// The glint sparkles of playable scenes.
#include "scenes/HoGameScene.h"

#include "core/CommonHelpers.h"
#include "core/MTRand.h"
#include "framework/PartEffect.h"
#include "framework/SetupGlintEffect.h"
#include "scenes/DifficultyMode.h"

namespace Tide {

namespace {

// The pause between two sparkles: 0.5 s and up to one second more.
constexpr float kPauseSeconds = 0.5f;
// The sparkle moves on just past the point it showed.
constexpr float kThresholdStep = 0.1f;

// Drops a pending show or hide. Each runs at most once at a time: a second one would start a
// second cycle beside the first, whose sparkles the first would lose track of.
void CancelCycle(BaseGameObj& glints) {
    glints.KillTimer(HoGameScene::GlintsDistribute::kTimerShow);
    glints.KillTimer(HoGameScene::GlintsDistribute::kTimerHide);
}

} // namespace

HoGameScene::GlintsDistribute::GlintsDistribute(HoGameScene* scene) : BaseGameObj(scene) {
    AddToRender(0);
    SetTimer(kFirstDelay, kTimerShow);
    m_hardMode = GetHardMode();
}

void HoGameScene::GlintsDistribute::UpdateActions(float step) {
    BaseGameObj::UpdateActions(step);
    const int mode = GetHardMode();
    if (mode == m_hardMode) return;
    m_hardMode = mode;
    // A show or hide still pending from before would run beside the new cycle.
    CancelCycle(*this);
    if (mode == kHardModeCasual)
        SetTimer(kPauseSeconds + float(MTRand::Next()) / 2147483647.0f, kTimerShow);
    else
        RemoveSparkle();
}

void HoGameScene::GlintsDistribute::OnTimer(int id) {
    if (GetHardMode() != kHardModeCasual) return;
    if (id == kTimerShow) {
        if (m_enabled && HasPointInContext()) ShowNext();
        SetTimer(kShowSeconds, kTimerHide);
    } else if (id == kTimerHide) {
        RemoveSparkle();
        SetTimer(kPauseSeconds + RandFloat(1.0f), kTimerShow);
    }
}

const std::pair<const std::wstring, HoGameScene::GlintsDistribute::Point>*
HoGameScene::GlintsDistribute::NextPoint() const {
    const std::wstring context = GetCurrentContext();
    const std::pair<const std::wstring, Point>* best = nullptr;
    for (const auto& entry : m_points) {
        if (entry.second.context != context || !(entry.second.x > m_threshold)) continue;
        if (best == nullptr || entry.second.x < best->second.x) best = &entry;
    }
    return best;
}

void HoGameScene::GlintsDistribute::ShowNext() {
    const auto* next = NextPoint();
    if (next == nullptr) {
        // Past the rightmost point: the sweep starts again from the left.
        m_threshold = kNoThreshold;
        next = NextPoint();
    }
    if (next == nullptr) return;
    // One sparkle at a time: a new one never leaves an old one behind unowned.
    RemoveSparkle();
    m_threshold = next->second.x + kThresholdStep;
    auto* sparkle = new PartEffect(mScene);
    SetupGlintEffect(sparkle);
    sparkle->SetPosition(next->second.x, next->second.y);
    sparkle->SetLayer(0);
    sparkle->AddToRender(0);
    sparkle->Play(false);
    sparkle->Prewarm(kPrewarmSeconds);
    m_sparkle = sparkle;
    m_sparkleOwner = next->first;
}

void HoGameScene::GlintsDistribute::RemoveSparkle() {
    if (m_sparkle == nullptr) return;
    static_cast<PartEffect*>(m_sparkle)->Stop(false, true);
    m_sparkle = nullptr;
    m_sparkleOwner.clear();
}

void HoGameScene::GlintsDistribute::AddPoint(const std::wstring& owner, const std::wstring& context, float x,
                                             float y) {
    if (GetHardMode() != kHardModeCasual) return;
    Point& point = m_points[owner];
    point.context = context;
    point.x = x;
    point.y = y;
}

void HoGameScene::GlintsDistribute::RemovePoint(const std::wstring& owner) {
    if (GetHardMode() != kHardModeCasual) return;
    auto it = m_points.find(owner);
    if (it == m_points.end()) return;
    if (m_sparkle != nullptr && m_sparkleOwner == owner) {
        KillTimer(kTimerHide);
        OnTimer(kTimerHide);
    }
    m_points.erase(it);
}

void HoGameScene::GlintsDistribute::PushContext(const std::wstring& name) {
    m_contexts.push_back(name);
    Restart();
}

void HoGameScene::GlintsDistribute::PopContext() {
    if (!m_contexts.empty()) m_contexts.pop_back();
    Restart();
}

void HoGameScene::GlintsDistribute::SetEnabled(bool enabled) {
    m_enabled = enabled;
    if (enabled) return;
    CancelCycle(*this);
    OnTimer(kTimerHide);
}

void HoGameScene::GlintsDistribute::Restart() {
    SetEnabled(false);
    SetEnabled(true);
}

std::wstring HoGameScene::GlintsDistribute::GetCurrentContext() const {
    return m_contexts.empty() ? std::wstring() : m_contexts.back();
}

bool HoGameScene::GlintsDistribute::HasPointInContext() const {
    const std::wstring context = GetCurrentContext();
    for (const auto& entry : m_points)
        if (entry.second.context == context) return true;
    return false;
}

} // namespace Tide
