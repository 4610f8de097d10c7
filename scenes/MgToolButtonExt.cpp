/*
 * Carries a tool button through one press and reports to a listener, which may be null. The
 * constructor records the node's place, size and angle as the rest values. A click marks the
 * button busy, starts the effects towards the pressed values and sets three timers; OnTimer then
 * runs the way back, frees the button and reports the action. The busy flag holds off further
 * clicks and hover reports until the free timer fires.
 */
#include "scenes/MgToolButtonExt.h"

#include "framework/EaseType.h"
#include "scenes/MgToolButtonListener.h"
#include "scenes/QuenScene.h"
#include "scenes/SceneNodeRecord.h"

#include <algorithm>
#include <cctype>

namespace Tide {

namespace {

// The hotspot lies near the middle of the 64 x 64 cursor, not at its corner.
constexpr float kToolCursorHotspotX = 28.0f;
constexpr float kToolCursorHotspotY = 29.0f;
constexpr float kCursorSize = 64.0f;

} // namespace

// ---- Construction ----

MgToolButtonExt::MgToolButtonExt(const std::string& name, ObjScene* scene, MgToolButtonListener* listener,
                                 int effects, const SceneNodeRecord& node, int idDigits)
    : Sprite(scene), m_listener(listener), m_effects(effects), m_restX(node.x), m_restY(node.y),
      m_restWidth(node.width), m_restHeight(node.height), m_restAngle(node.rotation),
      m_id(TrailingId(name, idDigits)) {
    mTypeTag = L"MgToolButtonExt";
    SetName(name);
    SetLayer(node.layer);
    SetImage(node.imageId);
    SetPosition(node.x, node.y);
    SetSize(node.width, node.height);
    if (node.rotation != 0.0f) SetRotation(node.rotation);
    SetMouseListener(this);
}

int MgToolButtonExt::TrailingId(const std::string& name, int digits) {
    if (digits < 1 || name.empty()) return -1;
    // A name shorter than `digits` is taken whole, which keeps the substr start from wrapping
    // below zero. With two digits "tool12" gives 12, "tool7" gives -1 because its tail "l7" starts
    // with a letter, and "tool1a" gives 1.
    const size_t count = std::min(name.size(), size_t(digits));
    const std::string tail = name.substr(name.size() - count);
    // Read as a number is read from text: digits from the start, none giving no id.
    int value = 0;
    bool any = false;
    for (const char c : tail) {
        if (!std::isdigit(static_cast<unsigned char>(c))) break;
        value = value * 10 + (c - '0');
        any = true;
    }
    return any ? value : -1;
}

void MgToolButtonExt::SetPressedPosition(float x, float y) {
    m_pressedX = x;
    m_pressedY = y;
    m_pressedPositionSet = true;
}

void MgToolButtonExt::SetPressedSize(float width, float height) {
    m_pressedWidth = width;
    m_pressedHeight = height;
    m_pressedSizeSet = true;
}

void MgToolButtonExt::SetPressedAngle(float degrees) {
    m_pressedAngle = degrees;
    m_pressedAngleSet = true;
}

// ---- Mouse ----

void MgToolButtonExt::SetCursor(const wchar_t* name) {
    // In a scene that is not a QuenScene the button still works but leaves the cursor alone.
    if (auto* scene = dynamic_cast<QuenScene*>(mScene))
        scene->SetCursor(name, kToolCursorHotspotX, kToolCursorHotspotY, kCursorSize, kCursorSize);
}

void MgToolButtonExt::OnMouseEnter(BaseGameObj* /*obj*/) {
    if (m_busy) return;
    if (m_listener != nullptr) m_listener->OnToolButtonEnter(m_id, this);
    SetCursor(kWorkCursor);
}

void MgToolButtonExt::OnMouseLeave(BaseGameObj* /*obj*/) {
    if (m_busy) return;
    if (m_listener != nullptr) m_listener->OnToolButtonLeave(m_id, this);
    SetCursor(kArrowCursor);
}

void MgToolButtonExt::OnMouseDown(BaseGameObj* /*obj*/, float /*x*/, float /*y*/, int button, int clicks) {
    // A click count of 2 is turned away, so a double click runs the press once.
    if (button != 0 || clicks != 1 || m_busy) return;
    SetCursor(kArrowCursor);
    m_busy = true;
    RunEffects(true);
    // With the default duration of 1 second the way back starts at 0.5 and the button is free at
    // 1. The action has its own delay, so it can arrive before or after the button is free.
    SetTimer(m_duration / 2.0f, kTimerTurnBack);
    SetTimer(m_duration, kTimerFree);
    SetTimer(m_actionDelay, kTimerAction);
}

// ---- The press ----

void MgToolButtonExt::RunEffects(bool pressed) {
    const float half = m_duration / 2.0f;
    if ((m_effects & kRotate) != 0 && m_pressedAngleSet)
        RotateTo(pressed ? m_pressedAngle : m_restAngle, half, Linear);
    if ((m_effects & kMove) != 0 && m_pressedPositionSet)
        MoveToEased(Linear, half, pressed ? m_pressedX : m_restX, pressed ? m_pressedY : m_restY);
    if ((m_effects & kResize) != 0 && m_pressedSizeSet)
        SizeTo(half, Linear, pressed ? m_pressedWidth : m_restWidth,
               pressed ? m_pressedHeight : m_restHeight);
    // Fading needs no pressed value, as its ends are fixed. The partner fades the opposite way
    // over the same time; after the way back the button is at 255 and the partner at 0.
    if ((m_effects & kFade) != 0) {
        FadeTo(pressed ? 0 : 255, half, Linear);
        if (m_partner != nullptr) m_partner->FadeTo(pressed ? 255 : 0, half, Linear);
    }
}

void MgToolButtonExt::OnTimer(int id) {
    Sprite::OnTimer(id);
    switch (id) {
    case kTimerTurnBack:
        RunEffects(false);
        break;
    case kTimerFree:
        m_busy = false;
        break;
    case kTimerAction:
        if (m_listener != nullptr) m_listener->OnToolButtonAction(m_id, this);
        break;
    default:
        break;
    }
}

} // namespace Tide
