/*
 * Fades two images against each other through a chain of one-shot timers: each phase starts both
 * fades, then sets the timer of the other phase, so the light swings until the timers are killed.
 * Start enters the chain by calling OnTimer directly, and Link is the usual way in once the images
 * exist. Ranges and times are read at the start of each phase, so a setter called in mid-phase
 * takes effect at the next one.
 */
#include "scenes/CrossFadeLightMap.h"

#include "core/MTRand.h"
#include "scenes/SceneNodeRecord.h"

#include <cmath>

namespace Tide {

namespace {

// A scene file's float alpha, cut toward zero to its low byte; what is no number gives 0.
uint8_t AlphaByte(float value) {
    // Written as a negated comparison so that NaN, which fails every comparison, also lands here;
    // the bound keeps the cast to int32_t defined. Inside it the value wraps and is not clamped:
    // 300.7 is cut to 300 and gives 44, and -1 gives 255.
    if (!(std::fabs(value) < 2147483520.0f)) return 0;
    return static_cast<uint8_t>(static_cast<int32_t>(value) & 0xFF);
}

} // namespace

CrossFadeLightMap::CrossFadeLightMap(ObjScene* scene) : BaseGameObj(scene) {
    mUsesGuiClock = true;
}

CrossFadeLightMap::CrossFadeLightMap(ObjScene* scene, BaseGameObj* imageA, BaseGameObj* imageB, float minTime,
                                     float maxTime)
    : CrossFadeLightMap(scene) {
    SetImageA(imageA);
    SetImageB(imageB);
    SetRangeA(kImagesRangeMin, kImagesRangeMax);
    SetRangeB(kImagesRangeMin, kImagesRangeMax);
    SetTimes(minTime, maxTime);
}

CrossFadeLightMap* CrossFadeLightMap::CreateFromNode(ObjScene* scene, const SceneNodeRecord& node) {
    auto* crossFade = new CrossFadeLightMap(scene);
    crossFade->SetParams(AlphaByte(node.minAlpha1), AlphaByte(node.maxAlpha1), AlphaByte(node.minAlpha2),
                         AlphaByte(node.maxAlpha2), node.minTime, node.maxTime);
    crossFade->SetInstant(node.instantMode);
    return crossFade;
}

// ---- Images and parameters ----

void CrossFadeLightMap::SetImageA(BaseGameObj* image) {
    m_imageA = image;
    if (image != nullptr) image->mUsesGuiClock = true;
}

void CrossFadeLightMap::SetImageB(BaseGameObj* image) {
    m_imageB = image;
    if (image != nullptr) image->mUsesGuiClock = true;
}

void CrossFadeLightMap::Link(BaseGameObj* imageA, BaseGameObj* imageB) {
    SetImageA(imageA);
    SetImageB(imageB);
    Start(false);
}

void CrossFadeLightMap::SetParams(uint8_t minA, uint8_t maxA, uint8_t minB, uint8_t maxB, float minTime,
                                  float maxTime) {
    SetRangeA(minA, maxA);
    SetRangeB(minB, maxB);
    SetTimes(minTime, maxTime);
}

void CrossFadeLightMap::SetRangeA(uint8_t min, uint8_t max) {
    m_minA = min;
    m_maxA = max;
}

void CrossFadeLightMap::SetRangeB(uint8_t min, uint8_t max) {
    m_minB = min;
    m_maxB = max;
}

void CrossFadeLightMap::SetTimes(float min, float max) {
    m_minTime = min;
    m_maxTime = max;
}

// ---- Phases ----

void CrossFadeLightMap::ApplyStartAlpha() {
    if (m_imageA != nullptr) m_imageA->SetAlpha(m_minA);
    if (m_imageB != nullptr) m_imageB->SetAlpha(m_maxB);
}

void CrossFadeLightMap::Start(bool applyStartAlpha) {
    // With an image still unset nothing is started, so a later Start or Link is needed once both
    // are there.
    if (!HasImages()) return;
    // Started again, it runs one cycle still.
    StopTimers();
    if (applyStartAlpha) ApplyStartAlpha();
    OnTimer(kTimerPhaseA);
}

void CrossFadeLightMap::StopTimers() {
    KillTimer(kTimerPhaseA);
    KillTimer(kTimerPhaseB);
}

void CrossFadeLightMap::FadeOut(float seconds) {
    if (!HasImages()) return;
    m_imageA->FadeTo(0, seconds, 0);
    m_imageB->FadeTo(0, seconds, 0);
    // A phase still pending would otherwise fade the images up again after they went dark.
    StopTimers();
}

void CrossFadeLightMap::OnTimer(int id) {
    // Returning here sets no new timer, so the chain ends by itself if an image has been set to
    // null since the last phase.
    if (!HasImages() || (id != kTimerPhaseA && id != kTimerPhaseB)) return;
    const float r = static_cast<float>(MTRand::Next()) / 2147483647.0f;
    // With times 2 and 4 and r = 0.5 the phase lasts 3 seconds.
    const float t = m_minTime + (m_maxTime - m_minTime) * r;
    // In instant mode just the fade is cut to 0; the timers below still wait t, so the jumped
    // alphas are held for the whole phase.
    const float fade = m_instant ? 0.0f : t;
    if (id == kTimerPhaseA) {
        m_imageA->FadeTo(m_maxA, fade, m_ease);
        m_imageB->FadeTo(m_minB, fade, m_ease);
        SetTimer(t, kTimerPhaseB);
    } else {
        m_imageB->FadeTo(m_maxB, fade, m_ease);
        m_imageA->FadeTo(m_minA, fade, m_ease);
        SetTimer(t, kTimerPhaseA);
    }
}

} // namespace Tide
