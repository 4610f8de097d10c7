/*
 * Lays an invisible clickable rectangle over a mini-game and turns a single left click on it into
 * one of three virtual calls, chosen by the item in hand. The derived class decides what fits and
 * what happens then; for an empty hand or another item there is a default message line. Hovering
 * changes the scene's cursor, and leaving sets the arrow again.
 */
#include "content/shared/ApplyObj.h"

#include "hud/HoMsg.h"
#include "scenes/InventoryPanelBase.h"
#include "scenes/MiniGameSceneBase.h"
#include "scenes/MotionCatcherTeleport.h"

namespace Tide {

namespace {

constexpr float kApplyObjCursorHotspotX = 28.0f;
constexpr float kApplyObjCursorHotspotY = 29.0f;
constexpr float kApplyObjCursorSize = 64.0f;

} // namespace

ApplyObj::ApplyObj(MiniGameSceneBase* owner) : BaseGameObj(owner), m_owner(owner) {
    mTypeTag = L"ApplyObj";
    SetLayer(0);
    // Queued before the back catcher is moved further down, because the catcher's new place is
    // given relative to this object.
    owner->AddToRender(this, 0);
    SetPosition(kX, kY);
    SetSize(kWidth, kHeight);
    SetMouseListener(this);
    SetClickable(true);
    // The back catcher goes above the area, so that it still leads back where they overlap.
    if (MotionCatcherTeleport* back = owner->GetBackCatcher()) {
        // Taken out of the render list first, so that the catcher isn't queued twice.
        owner->RemoveFromRender(back);
        owner->AddToRenderRelative(back, this, true);
    }
}

void ApplyObj::Draw(Graphics& /*g*/) {}

void ApplyObj::OnMouseEnter(BaseGameObj* /*obj*/) {
    m_owner->SetCursor(L"ANIM_CURSOR_WORK", kApplyObjCursorHotspotX, kApplyObjCursorHotspotY,
                       kApplyObjCursorSize, kApplyObjCursorSize);
}

void ApplyObj::OnMouseLeave(BaseGameObj* /*obj*/) {
    m_owner->SetCursor(L"ANIM_CURSOR_ARROW", kApplyObjCursorHotspotX, kApplyObjCursorHotspotY,
                       kApplyObjCursorSize, kApplyObjCursorSize);
}

void ApplyObj::OnMouseDown(BaseGameObj* /*obj*/, float /*x*/, float /*y*/, int button, int clicks) {
    // A click on an area already removed is dropped, so a part can't be applied again after a
    // derived class has called Remove.
    if (button != 0 || clicks != 1 || IsRemoved()) return;
    InventoryPanelBase* panel = m_owner->GetInventoryPanel();
    const std::wstring held = panel != nullptr ? panel->GetHandItem() : std::wstring(kNothing);
    if (held == kNothing)
        OnEmptyHand();
    else if (IsPart(held))
        OnPartApplied(held);
    else
        OnOtherItem(held);
}

void ApplyObj::OnEmptyHand() {
    HoMsg::ShowWrongItem(kMissingPartText, 0.0f);
}

void ApplyObj::OnOtherItem(const std::wstring& /*item*/) {
    HoMsg::ShowText(kOtherItemText, 0.0f);
}

} // namespace Tide
