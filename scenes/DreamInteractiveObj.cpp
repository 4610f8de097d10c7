/*
 * Lets the player carry a copy of a sprite with the mouse, going from idle to held on a click,
 * then to returning on a miss and back to idle on arrival. The object listens to its own mouse
 * events and to those of a huge cover that is switched on while it is carried, so both arrive in
 * the same handlers. The way home is a chain of timers, each step setting the next. Own hooks run
 * before the matching listener calls for picking, dropping and arriving.
 */
#include "scenes/DreamInteractiveObj.h"

#include "framework/EaseType.h"
#include "framework/ObjScene.h"
#include "scenes/DreamInteractiveObjListener.h"
#include "scenes/QuenScene.h"

namespace Tide {

namespace {

constexpr const wchar_t* kDreamCursorWork = L"ANIM_CURSOR_WORK";
constexpr const wchar_t* kDreamCursorArrow = L"ANIM_CURSOR_ARROW";

} // namespace

// ---- The catch-all ----

DreamInteractiveObj::ReCover::ReCover(ObjScene* scene, ObjMouseListener* listener) : BaseGameObj(scene) {
    mTypeTag = L"ReCover";
    SetPosition(kX, kY);
    SetSize(kWidth, kHeight);
    SetLayer(0);
    mOrderKey = kOrderKey;
    mMouseBlocker = true;
    scene->AddToRender(this, 0);
    SetMouseListener(listener);
    // Off until something is picked up; a listening cover of this size would take clicks meant for
    // other objects.
    SetMouseEnabled(false);
}

// ---- Construction ----

DreamInteractiveObj::DreamInteractiveObj(ObjScene* scene, AnimSprite* source, BaseGameObj* target,
                                         DreamInteractiveObjListener* listener)
    : AnimSprite(scene), m_source(source), m_listener(listener) {
    mTypeTag = L"DreamInteractiveObj";
    if (source != nullptr) {
        // The stand-in takes the sprite's place; the sprite itself stays the scene's, out of sight.
        source->SetVisible(false);
        source->SetMouseEnabled(false);
        SetImage(source->GetImageId(), source->GetCel());
        SetPosition(source->GetX(), source->GetY());
        SetSize(source->GetWidth(), source->GetHeight());
        SetLayer(source->GetLayer());
        mOrderKey = source->mOrderKey;
        // Home is taken once, here; moving the source later does not change where the object
        // returns to, while its layer and order key are read again on arrival.
        m_homeX = source->GetX();
        m_homeY = source->GetY();
    }
    SetMouseListener(this);
    mMouseBlocker = true;
    m_reCover = new ReCover(scene, this);
    scene->AddToRender(this, 0);
    if (target != nullptr) m_targets.push_back(target);
    // A companion that draws nothing until the scene gives a shadow.
    m_companion = new BaseGameObj(scene);
    scene->AddToRender(m_companion, 0);
    m_state = kIdle;
    if (source != nullptr) {
        // Scene-file names are 8-bit; each character comes back as it was.
        const std::wstring name = source->GetName();
        SetName(std::string(name.begin(), name.end()));
    }
}

DreamInteractiveObj::~DreamInteractiveObj() = default;

void DreamInteractiveObj::Remove() {
    // A second call must not reach the base class again. The two helpers are set to null below
    // because other methods test these pointers before using them.
    if (IsRemoved()) return;
    if (m_reCover != nullptr) m_reCover->Remove();
    if (m_companion != nullptr) m_companion->Remove();
    m_reCover = nullptr;
    m_companion = nullptr;
    AnimSprite::Remove();
}

// ---- Settings ----

void DreamInteractiveObj::SetShadow(BaseGameObj* shadow) {
    // Giving the current companion again must not remove it, since it would then be kept as a
    // removed object. Null is accepted and leaves no companion.
    if (shadow == m_companion) return;
    if (m_companion != nullptr) m_companion->Remove();
    m_companion = shadow;
}

void DreamInteractiveObj::AddTarget(BaseGameObj* target) {
    if (target != nullptr) m_targets.push_back(target);
}

// ---- Fades and resets ----

void DreamInteractiveObj::FadeIn(float time) {
    FadeTo(255, time, EaseType::Linear);
    SetMouseEnabled(true);
    if (m_companion != nullptr) m_companion->FadeTo(255, time, EaseType::Linear);
}

void DreamInteractiveObj::FadeOut(float time) {
    FadeTo(0, time, EaseType::Linear);
    SetMouseEnabled(false);
    if (m_companion != nullptr) m_companion->FadeTo(0, time, EaseType::Linear);
}

void DreamInteractiveObj::ResetState() {
    StartReturn(kTimerWiggleLeft);
}

void DreamInteractiveObj::Finish() {
    StartReturn(kTimerFlyHome);
    // The listener is told here because this way home skips the wiggle step that otherwise reports
    // the rejection.
    if (m_listener != nullptr) m_listener->OnRejected(this);
}

void DreamInteractiveObj::StartReturn(int firstTimer) {
    SetSceneCursor(kDreamCursorArrow);
    // The state changes at once, before the first timer runs, so further clicks can neither pick
    // the object up nor drop it on the way.
    m_state = kReturning;
    SetTimer(0.0f, firstTimer);
}

void DreamInteractiveObj::ShowSourceImage() {
    if (m_source != nullptr) SetImage(m_source->GetImageId(), m_source->GetCel());
}

void DreamInteractiveObj::SetSceneCursor(const wchar_t* name) {
    if (auto* scene = dynamic_cast<QuenScene*>(mScene))
        scene->SetCursorName(name, kCursorHotspotX, kCursorHotspotY);
}

// ---- The way home ----

void DreamInteractiveObj::OnTimer(int id) {
    switch (id) {
    case kTimerWiggleLeft:
        ShowSourceImage();
        RotateTo(-kWiggleDegrees, kWiggleSeconds, EaseType::SineInOut);
        // The pause is longer than the turn, 0.15 against 0.1 seconds, so each turn ends before
        // the next begins; the flight home starts 0.3 seconds after this step.
        SetTimer(kWigglePause, kTimerWiggleRight);
        if (m_listener != nullptr) {
            m_listener->OnRejected(this);
            m_listener->OnDropMissed(this);
        }
        break;
    case kTimerWiggleRight:
        RotateTo(kWiggleDegrees, kWiggleSeconds, EaseType::SineInOut);
        SetTimer(kWigglePause, kTimerFlyHome);
        if (m_listener != nullptr) m_listener->OnDropMissed(this);
        break;
    case kTimerFlyHome: {
        // A return without the wiggle (Finish) also puts the carried look away.
        ShowSourceImage();
        RotateTo(0.0f, kWiggleSeconds, EaseType::SineInOut);
        // MoveTo gives the travel time back, and the arrival timer waits just that long, so the
        // arrival step follows the end of the flight whatever the distance.
        const float travel = MoveTo(kHomeSpeed, true, m_homeX, m_homeY);
        SetTimer(travel, kTimerArrived);
        break;
    }
    case kTimerArrived:
        if (m_source != nullptr) {
            // Picking raised the object to layer 0 with the held order key; this puts it back at
            // the depth of its source.
            SetLayer(m_source->GetLayer());
            mOrderKey = m_source->mOrderKey;
        }
        if (m_companion != nullptr) m_companion->SetVisible(true);
        // After a miss or a right click the cover stays on during the whole return, catching
        // clicks that OnMouseDown then ignores, so the scene below gets none until now.
        if (m_reCover != nullptr) m_reCover->SetMouseEnabled(false);
        // Set before the hook and the listener run, so they already see an idle object that can be
        // picked again.
        m_state = kIdle;
        OnReturned();
        if (m_listener != nullptr) {
            m_listener->OnReturned(this);
            m_listener->OnReturnedHome(this);
        }
        break;
    default:
        break;
    }
}

// ---- Mouse ----

void DreamInteractiveObj::OnMouseEnter(BaseGameObj*) {
    SetSceneCursor(kDreamCursorWork);
    if (m_state == kIdle && m_listener != nullptr) {
        m_listener->OnHover(this);
        m_listener->OnHoverStarted(this);
    }
}

void DreamInteractiveObj::OnMouseLeave(BaseGameObj*) {
    // While the object is carried the pointer may pass from it to the cover; that is no real
    // leaving, so the work cursor stays.
    if (m_reCover == nullptr || !m_reCover->IsMouseEnabled()) SetSceneCursor(kDreamCursorArrow);
    if (m_listener != nullptr) m_listener->OnTouched(this);
}

void DreamInteractiveObj::OnMouseDown(BaseGameObj*, float x, float y, int button, int clicks) {
    // The second press of a double click is dropped here; otherwise one double click could pick
    // the object up and put it down at once.
    if (clicks != 1 || IsLocked()) return;
    if (m_listener != nullptr) m_listener->OnTouched(this);
    if (button == 1) {
        // A right click matters just while carrying; in the other states it has reported the touch
        // and does nothing more.
        if (m_state == kHeld) StartReturn(kTimerWiggleLeft);
        return;
    }
    if (button != 0) return;
    if (m_state == kIdle)
        Pick(x, y);
    else if (m_state == kHeld)
        Drop(x, y);
}

void DreamInteractiveObj::Pick(float x, float y) {
    // The hook and the listener run while the state is still idle and the old image, layer and
    // position are in place; the held look is applied after them.
    OnPicked();
    if (m_listener != nullptr) {
        m_listener->OnPicked(this);
        m_listener->OnDragStarted(this);
    }
    if (m_heldLook != nullptr) SetImage(m_heldLook->GetImageId(), m_heldLook->GetCel());
    SetLayer(0);
    mOrderKey = kHeldOrderKey;
    if (m_companion != nullptr) m_companion->SetVisible(false);
    // The state and the cover go together: OnMouseMove follows the pointer just when the object is
    // held and the cover listens.
    m_state = kHeld;
    if (m_reCover != nullptr) m_reCover->SetMouseEnabled(true);
    // Placed at once, without waiting for a mouse move: a click at (300, 200) with an offset of
    // (10, -5) puts it at (310, 195).
    SetPosition(x + m_carryOffsetX, y + m_carryOffsetY);
}

void DreamInteractiveObj::Drop(float x, float y) {
    SetSceneCursor(kDreamCursorArrow);
    // Targets are tested at the pointer, not at the carried picture, which may be offset from it.
    // The hits are gathered before anyone is told, so a callback that adds targets does not
    // disturb the loop over them.
    std::vector<BaseGameObj*> hit;
    for (BaseGameObj* target : m_targets)
        if (target != nullptr && target->HitTestShape(x, y)) hit.push_back(target);
    if (hit.empty()) {
        StartReturn(kTimerWiggleLeft);
        return;
    }
    OnDropped();
    if (m_listener != nullptr) {
        // The number of targets known, not the number hit, chooses the callbacks. With three
        // targets and two overlapping under the pointer, OnDroppedOn comes twice and OnDropped not
        // at all; with a single target its two plain callbacks come instead.
        if (m_targets.size() > 1) {
            for (BaseGameObj* target : hit)
                m_listener->OnDroppedOn(this, target);
        } else {
            m_listener->OnDropped(this);
            m_listener->OnDroppedOnTarget(this);
        }
    }
    // It stays where it was dropped, still held, until the scene acts.
    if (m_reCover != nullptr) m_reCover->SetMouseEnabled(false);
}

void DreamInteractiveObj::OnMouseMove(BaseGameObj*, float x, float y) {
    // The catch-all covers the whole scene: while it listens, the object follows the pointer.
    if (m_state != kHeld || m_reCover == nullptr || !m_reCover->IsMouseEnabled()) return;
    SetPosition(x + m_carryOffsetX, y + m_carryOffsetY);
}

void DreamInteractiveObj::OnMouseDrag(BaseGameObj* obj, float x, float y) {
    OnMouseMove(obj, x, y);
}

} // namespace Tide
