/*
 * Implements an invisible mouse area that recognises clicks or dragged gestures and reports them
 * to a listener, with separate calls for catchers in a close-up. The constructor fixes the
 * gesture's tables, and joining the render tree creates the hint and the arrow, which need the
 * layer and render group. After that, mouse events drive arrow, cursor and reports, while Enable
 * and Disable switch the hints, the hint graph edge and the disabled flag together. The scene is
 * reached through casts that may give null, so calls on it are guarded.
 */
#include "scenes/MotionCatcher.h"

#include "engine/KLog.h"
#include "framework/AnimSprite.h"
#include "framework/EaseType.h"
#include "framework/ObjScene.h"
#include "scenes/DifficultyMode.h"
#include "scenes/MotionCatcherEventListener.h"
#include "scenes/MotionCatcherHost.h"
#include "scenes/MotionCatcherInternal.h"
#include "scenes/QuenScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Tide {

using namespace motioncatcher;

// Expects a unit vector: the angle comes from x alone, and y only picks the half of the circle.
// The clamp keeps rounding such as 1.0000001 from making acos return NaN. For (0, -1), acos gives
// 90 degrees and the negative y turns it into 360 - 90 = 270.
float VectorAngleDegrees(float x, float y) {
    float a = std::acos(std::clamp(x, -1.0f, 1.0f));
    if (y < 0.0f) a = 2.0f * kPi - a;
    return a * 180.0f / kPi;
}

// ---- Construction ----

MotionCatcher::MotionCatcher(ObjScene* scene, const std::wstring& contextName,
                             MotionCatcherEventListener* listener, const std::string& eventName,
                             int gestureKind, float arrowAngle, bool hint)
    : BaseGameObj(scene), m_contextName(contextName), m_hint(hint), m_arrowAngle(arrowAngle),
      m_listener(listener), m_eventName(eventName), m_gestureKind(gestureKind) {
    mTypeTag = L"MotionCatcher";
    switch (gestureKind) {
    case kGestureDrag:
        m_pointCount = 10;
        m_arrowAnimation = "ANIM_ARROW_LINEAR";
        break;
    case kGestureClick:
        m_pointCount = 1;
        break;
    case kGestureBackForth:
        m_pointCount = 100;
        m_arrowAnimation = "ANIM_ARROW_LINEAR";
        break;
    case kGestureCircle:
    case kGestureCircleLong:
        // The long circle has three times the points of the plain one, 225 against 75.
        m_pointCount = gestureKind == kGestureCircle ? 75 : 225;
        m_arrowAnimation = "ANIM_ARROW_ROTATE";
        m_arrowAlpha = 180;
        break;
    default:
        // A kind no gesture has (a damaged scene file) is taken as a plain click.
        logMessage(
            "Tide::MotionCatcher : ERROR : Catcher \"%s\" has the unknown gesture kind %d; it takes plain "
            "clicks.",
            eventName.c_str(), gestureKind);
        m_gestureKind = kGestureClick;
        m_pointCount = 1;
        break;
    }
    // Reads the member, not the parameter, because an unknown kind has just been turned into a
    // click there.
    m_cursorKind = m_gestureKind == kGestureClick ? kCursorWork : kCursorArrowWork;
    // Both tables have one entry per gesture point. The angles start at -1, which
    // VectorAngleDegrees never returns, as its results run from 0 to 360.
    m_covered.assign(static_cast<size_t>(m_pointCount), false);
    m_angles.assign(static_cast<size_t>(m_pointCount), -1.0f);
    SetMouseListener(this);
}

MotionCatcher::~MotionCatcher() = default;

MotionCatcherHost* MotionCatcher::Host() const {
    return dynamic_cast<MotionCatcherHost*>(mScene);
}

QuenScene* MotionCatcher::Scene() const {
    return dynamic_cast<QuenScene*>(mScene);
}

// ---- Placement ----

void MotionCatcher::OnAddedToRender() {
    MotionCatcherHost* host = Host();
    // A catcher hints either by particle or by glint, not both. The null checks here and on the
    // arrow keep a second call from making duplicates.
    if (m_hint && m_hintParticle == nullptr) {
        if (m_particleHint) {
            m_hardModeSnapshot = GetHardMode();
            if (host != nullptr)
                m_hintParticle = host->CreateHintParticle(m_indoor ? "HO" : "HO2", mLayer, mRenderGroup);
            if (m_hintParticle != nullptr) {
                // Expresses the drop as a fraction of the half height, the unit used for the
                // attachment offset; a catcher without height gets 0 instead of a division by
                // zero.
                const float drop = mHalfHeight > 0.0f ? kParticleDrop / mHalfHeight : 0.0f;
                m_hintParticle->AttachTo(this, true, true, false, true, m_hintOffsetX, m_hintOffsetY + drop);
                m_hintParticle->SetSize(mWidth, mHeight);
                host->SetHintParticleRunning(m_hintParticle, m_hardModeSnapshot == kHardModeCasual);
            }
        } else if (host != nullptr && m_glint) {
            const FPoint p = LocalToWorld(m_hintOffsetX, m_hintOffsetY);
            host->AddGlintPoint(mName, p.x, p.y, m_contextName);
        }
    }
    if (m_gestureKind != kGestureClick && m_arrow == nullptr) {
        m_arrow = new AnimSprite(mScene);
        m_arrow->SetLayer(mLayer);
        mScene->AddToRender(m_arrow, mRenderGroup);
        m_arrow->PlayAnimation(m_arrowAnimation, true);
        m_arrow->SetSize(kArrowSize, kArrowSize);
        m_arrow->AttachTo(this, false, true, false, true, 0.0f, 0.0f);
        m_arrow->SetRotation(m_arrowAngle);
        m_arrow->SetAlpha(0);
        if (m_gestureKind == kGestureCircle || m_gestureKind == kGestureCircleLong) m_arrow->mSpin = -1.0f;
    }
}

void MotionCatcher::Remove() {
    if (IsRemoved()) return;
    // A gesture under way ends with the catcher: its capture object listens to it.
    RemoveCapture();
    BaseGameObj::Remove();
    // Dropping the pointers makes later calls such as HideArrow return early instead of touching
    // objects that may be gone.
    m_arrow = nullptr;
    m_hintParticle = nullptr;
    MotionCatcherHost* host = Host();
    if (host != nullptr && m_glint) host->RemoveGlintPoint(mName);
}

void MotionCatcher::Draw(Graphics&) {}

// ---- Updates and timers ----

void MotionCatcher::UpdateActions(float step) {
    BaseGameObj::UpdateActions(step);
    const int mode = GetHardMode();
    // The difficulty is polled each step, but the particle is touched only when it changed. A
    // disabled catcher stays dark on a change to casual; Enable starts its particle later.
    if (mode == m_hardModeSnapshot) return;
    m_hardModeSnapshot = mode;
    MotionCatcherHost* host = Host();
    if (m_hintParticle == nullptr || host == nullptr) return;
    if (mode != kHardModeCasual)
        host->SetHintParticleRunning(m_hintParticle, false);
    else if (!m_disabled)
        host->SetHintParticleRunning(m_hintParticle, true);
}

void MotionCatcher::OnTimer(int id) {
    switch (id) {
    case kTimerCoolDown:
        mHovered = false;
        SetMouseEnabled(true);
        break;
    // Ends the pause of a gesture and brings the arrow to its hover size.
    case kTimerTurnPause:
        m_paused = false;
        if (m_arrow != nullptr) m_arrow->SizeTo(0.25f, EaseType::SineIn, kArrowHoverSize, kArrowHoverSize);
        break;
    case kTimerEnable:
        Enable();
        break;
    default:
        break;
    }
}

// ---- Enabling ----

void MotionCatcher::Enable() {
    MotionCatcherHost* host = Host();
    // The edge is named by both ends; with either one empty the catcher has no part in the hint
    // graph.
    if (host != nullptr && !m_edgeFrom.empty() && !m_edgeTo.empty())
        host->OpenHintGraphEdge(m_edgeFrom, m_edgeTo);
    if (!IsMouseEnabled()) SetMouseEnabled(true);
    m_disabled = false;
    // A particle hint never falls back to a glint, even if no particle was created, and it runs in
    // casual mode only.
    if (m_particleHint) {
        if (m_hintParticle != nullptr && host != nullptr && GetHardMode() == kHardModeCasual)
            host->SetHintParticleRunning(m_hintParticle, true);
    } else if (m_hint && m_glint && host != nullptr) {
        const FPoint p = LocalToWorld(m_hintOffsetX, m_hintOffsetY);
        host->AddGlintPoint(mName, p.x, p.y, m_contextName);
    }
}

void MotionCatcher::Disable(bool hide) {
    MotionCatcherHost* host = Host();
    if (host != nullptr) {
        if (!m_edgeFrom.empty() && !m_edgeTo.empty()) host->CloseHintGraphEdge(m_edgeFrom, m_edgeTo);
        if (m_hintParticle != nullptr) host->SetHintParticleRunning(m_hintParticle, false);
        if (m_glint) host->RemoveGlintPoint(mName);
    }
    // A cool-down still running would switch the mouse back on when it fires, undoing a hide.
    KillTimer(kTimerCoolDown);
    HideArrow(EaseType::SineIn);
    // Without `hide` the mouse stays enabled, but the enter and leave handlers return at once
    // because of the disabled flag.
    if (hide) {
        SetMouseEnabled(false);
        mHovered = false;
    }
    m_disabled = true;
}

// ---- Cursor and reports ----

std::string MotionCatcher::GetCursorName() {
    // Besides naming the cursor, this sets the hotspot that SetSceneCursor passes on, so it must
    // run before it; as that call's argument it does. Walk in a direction and back use (0, 0), the
    // rest (28, 29).
    m_hotspotX = 28.0f;
    m_hotspotY = 29.0f;
    switch (m_cursorKind) {
    case kCursorZoom:
        return "ANIM_CURSOR_ZOOM";
    case kCursorWalk: {
        m_hotspotX = m_hotspotY = 0.0f;
        char name[40];
        // Direction 3 gives "ANIM_CURSOR_WALK_3". The prefix has 17 characters and an int at most
        // 11, so 40 bytes hold any value.
        std::snprintf(name, sizeof name, "ANIM_CURSOR_WALK_%d", m_walkDirection);
        return name;
    }
    case kCursorArrowWork:
        return "ANIM_CURSOR_ARROW_WORK";
    case kCursorWork:
        return "ANIM_CURSOR_WORK";
    case kCursorTake:
        return "ANIM_CURSOR_TAKE";
    case kCursorBack:
        m_hotspotX = m_hotspotY = 0.0f;
        return "ANIM_CURSOR_BACK";
    default:
        return "ANIM_CURSOR_WALK";
    }
}

void MotionCatcher::SetSceneCursor(const std::string& name) {
    if (QuenScene* scene = Scene()) scene->SetCursorName(Widen(name), m_hotspotX, m_hotspotY);
}

void MotionCatcher::RestoreDefaultCursor() {
    if (QuenScene* scene = Scene()) scene->SetCursorName(m_defaultCursor, 28.0f, 29.0f);
}

void MotionCatcher::TellHover(bool on) {
    if (m_listener == nullptr) return;
    if (m_closeUp)
        m_listener->OnCloseUpCatcherHover(m_eventName, on);
    else
        m_listener->OnCatcherHover(m_eventName, on);
}

void MotionCatcher::TellProgress(float progress) {
    // Without a listener the progress goes to the catcher's own OnProgress, so a subclass can
    // handle it.
    if (m_listener == nullptr)
        OnProgress(progress);
    else if (m_closeUp)
        m_listener->OnCloseUpCatcherDrag(m_eventName, progress);
    else
        m_listener->OnCatcherDrag(m_eventName, progress);
}

// ---- Hover ----

void MotionCatcher::OnMouseEnter(BaseGameObj* obj) {
    if (m_disabled) return;
    if (m_listener != nullptr) {
        if (m_closeUp)
            m_listener->OnCloseUpCatcherMouseEnter(m_eventName);
        else
            m_listener->OnCatcherMouseEnter(m_eventName);
    }
    // Click catchers have no arrow and send no hover report; they only change the cursor, and only
    // if asked to.
    if (m_gestureKind == kGestureClick) {
        if (m_setCursor) SetSceneCursor(GetCursorName());
        return;
    }
    // Events of the capture object arrive here too; only entering the catcher itself shows the
    // arrow.
    if (obj != this || m_arrow == nullptr) return;
    // Resets the tint to white but keeps the present alpha, so the fade goes on from where it
    // stands without a jump.
    m_arrow->SetColor(255, 255, 255, m_arrow->GetColor().a);
    m_arrow->FadeTo(m_arrowAlpha, 1.0f, EaseType::SineOut);
    m_arrow->SizeTo(0.5f, EaseType::SineOut, kArrowHoverSize, kArrowHoverSize);
    SetSceneCursor(GetCursorName());
    TellHover(true);
}

void MotionCatcher::OnMouseLeave(BaseGameObj* obj) {
    if (m_disabled) return;
    // The listener hears of the leave before the cases are sorted out below, so it is also told
    // when the pointer merely passes to the capture object.
    if (m_listener != nullptr) {
        if (m_closeUp)
            m_listener->OnCloseUpCatcherMouseLeave(m_eventName);
        else
            m_listener->OnCatcherMouseLeave(m_eventName);
    }
    if (m_gestureKind == kGestureClick) {
        RestoreDefaultCursor();
        return;
    }
    // Leaving the capture object means the gesture was given up: the capture goes and the samples
    // start from none. Leaving the catcher counts only while no capture exists.
    const bool abandoned = m_capture != nullptr && obj == m_capture;
    // Leaving the catcher for its own capture object changes nothing.
    if (!abandoned && !(obj == this && m_capture == nullptr)) return;
    if (abandoned) {
        RemoveCapture();
        m_sampleCount = 0;
    }
    HideArrow(EaseType::SineIn);
    RestoreDefaultCursor();
    TellHover(false);
}

void MotionCatcher::HideArrow(int sizeEase) {
    // Click catchers have no arrow, and a removed catcher has dropped its own, so Disable may call
    // this for either. The ease given applies to the size alone.
    if (m_arrow == nullptr) return;
    m_arrow->FadeTo(0, 0.5f, EaseType::SineIn);
    m_arrow->SizeTo(0.5f, sizeEase, kArrowSize, kArrowSize);
}

} // namespace Tide
