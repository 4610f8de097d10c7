#include "content/sample/SampleMiniGameApplyObj.h"

#include "hud/HoMsg.h"
#include "scenes/InventoryPanelBase.h"
#include "scenes/MotionCatcherTeleport.h"

namespace Tide {

namespace {

constexpr float kCursorHotspotX = 28.0f;
constexpr float kCursorHotspotY = 29.0f;
constexpr float kCursorSize = 64.0f;

} // namespace

SampleMiniGame::ApplyObj::ApplyObj(SampleMiniGame* owner) : BaseGameObj(owner), m_owner(owner) {
    mTypeTag = L"SampleMiniGame::ApplyObj";
    SetLayer(0);
    owner->AddToRender(this, 0);
    SetPosition(kX, kY);
    SetSize(kWidth, kHeight);
    SetMouseListener(this);
    SetClickable(true);
    // The back catcher goes above the area, so that it still leads back where they overlap.
    if (MotionCatcherTeleport* back = owner->GetBackCatcher()) {
        owner->RemoveFromRender(back);
        owner->AddToRenderRelative(back, this, true);
    }
}

void SampleMiniGame::ApplyObj::OnMouseEnter(BaseGameObj* /*obj*/) {
    m_owner->SetCursor(L"ANIM_CURSOR_WORK", kCursorHotspotX, kCursorHotspotY, kCursorSize, kCursorSize);
}

void SampleMiniGame::ApplyObj::OnMouseLeave(BaseGameObj* /*obj*/) {
    m_owner->SetCursor(L"ANIM_CURSOR_ARROW", kCursorHotspotX, kCursorHotspotY, kCursorSize, kCursorSize);
}

void SampleMiniGame::ApplyObj::OnMouseDown(BaseGameObj* /*obj*/, float /*x*/, float /*y*/, int button,
                                           int clicks) {
    if (button != 0 || clicks != 1 || IsRemoved()) return;
    InventoryPanelBase* panel = m_owner->GetInventoryPanel();
    const std::wstring held = panel != nullptr ? panel->GetHandItem() : std::wstring(L"NOTHING");
    if (held == kGearItem) {
        panel->ConsumeHandItem();
        m_owner->OnGearFitted();
        Remove();
    } else if (held == L"NOTHING") {
        HoMsg::ShowWrongItem(kMissingPartText, 0.0f);
    } else {
        // The click is not taken: the panel sends the item back.
        HoMsg::ShowText(kWrongItemText, 0.0f);
    }
}

} // namespace Tide
