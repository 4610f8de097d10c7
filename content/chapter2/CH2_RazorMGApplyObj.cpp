/*
 * Turns clicks on the panel into puzzle steps, reading progress from the owning game and keeping
 * none itself. Each step is gated by the ones before it: gloves, then horseshoe, then wire cutter.
 * The same two progress tests also choose the pointer and the message for a failed try.
 */
#include "content/chapter2/CH2_RazorMGApplyObj.h"

#include "framework/SoundEffectTable.h"
#include "hud/HoMsg.h"

namespace Tide {

namespace razor_lock {

constexpr float kCursorHotspotX = 28.0f;
constexpr float kCursorHotspotY = 29.0f;
constexpr float kCursorSize = 64.0f;

} // namespace razor_lock

CH2_RazorMG::ApplyObj::ApplyObj(CH2_RazorMG* owner) : Tide::ApplyObj(owner), m_game(owner) {
    mTypeTag = L"CH2_RazorMG::ApplyObj";
}

void CH2_RazorMG::ApplyObj::OnMouseEnter(BaseGameObj* obj) {
    if (!IsGlovesUsed() || IsHorseShoeTaken()) {
        Tide::ApplyObj::OnMouseEnter(obj);
        return;
    }
    m_game->SetCursor(L"ANIM_CURSOR_TAKE", razor_lock::kCursorHotspotX, razor_lock::kCursorHotspotY,
                      razor_lock::kCursorSize, razor_lock::kCursorSize);
}

bool CH2_RazorMG::ApplyObj::IsPart(const std::wstring& item) const {
    return item == kGlove || item == kWireCutter;
}

void CH2_RazorMG::ApplyObj::OnPartApplied(const std::wstring& item) {
    if (item == kGlove) {
        m_game->UseGloves();
    } else if (IsGlovesUsed() && IsHorseShoeTaken()) {
        m_game->CutWires();
    } else {
        // The cutter too early stays in the hand: the click is not one that sends it back.
        m_game->SuppressNextInventoryClick();
        HoMsg::ShowWrongItem(kTakeHorseShoeText, 0.0f);
    }
}

void CH2_RazorMG::ApplyObj::OnEmptyHand() {
    if (IsGlovesUsed() && !IsHorseShoeTaken()) {
        m_game->TakeHorseShoe();
        return;
    }
    PlaySound(kShockSound);
    // Bare hands get kWhatsWrong2Text; gloved hands reach this line only after the horseshoe has
    // been taken, and get kWhatsWrongText.
    HoMsg::ShowWrongItem(IsGlovesUsed() ? kWhatsWrongText : kWhatsWrong2Text, 0.0f);
}

} // namespace Tide
