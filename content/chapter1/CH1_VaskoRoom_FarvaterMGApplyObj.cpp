/*
 * Turns mouse events over the board into calls on the game, in two modes chosen by ArePaintsSet.
 * Before the paint set is in, the events go to the base class, which reports back through the item
 * hooks; OnPartApplied then calls PutPaints, and that sets the flag which changes the mode.
 */
#include "content/chapter1/CH1_VaskoRoom_FarvaterMGApplyObj.h"

#include "content/chapter1/CH1_VaskoRoom_FarvaterMGBrush.h"
#include "hud/HoMsg.h"

namespace Tide {

namespace {

constexpr float kFairwayCursorHotspotX = 28.0f;
constexpr float kFairwayCursorHotspotY = 29.0f;
constexpr float kFairwayCursorSize = 64.0f;

} // namespace

CH1_VaskoRoom_FarvaterMG::ApplyObj::ApplyObj(CH1_VaskoRoom_FarvaterMG* owner)
    : Tide::ApplyObj(owner), m_game(owner) {
    mTypeTag = L"CH1_VaskoRoom_FarvaterMG::ApplyObj";
}

bool CH1_VaskoRoom_FarvaterMG::ApplyObj::IsPart(const std::wstring& item) const {
    return item == kPaintSet;
}

void CH1_VaskoRoom_FarvaterMG::ApplyObj::OnPartApplied(const std::wstring& /*item*/) {
    m_game->PutPaints();
}

void CH1_VaskoRoom_FarvaterMG::ApplyObj::OnEmptyHand() {
    HoMsg::ShowWrongItem(kNeedPaintsText, 0.0f);
}

void CH1_VaskoRoom_FarvaterMG::ApplyObj::OnOtherItem(const std::wstring& /*item*/) {
    m_game->SayWrongItem();
}

void CH1_VaskoRoom_FarvaterMG::ApplyObj::OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) {
    if (ArePaintsSet()) return;
    Tide::ApplyObj::OnMouseDown(obj, x, y, button, clicks);
}

void CH1_VaskoRoom_FarvaterMG::ApplyObj::OnMouseEnter(BaseGameObj* obj) {
    if (ArePaintsSet())
        m_game->SetToolsActive(true);
    else
        Tide::ApplyObj::OnMouseEnter(obj);
}

void CH1_VaskoRoom_FarvaterMG::ApplyObj::OnMouseLeave(BaseGameObj* obj) {
    // During a dip the tools stay on, since SetToolsActive(false) would fade out the tassel while
    // it plays.
    if (!ArePaintsSet())
        Tide::ApplyObj::OnMouseLeave(obj);
    else if (!m_game->IsDipRunning())
        m_game->SetToolsActive(false);
}

void CH1_VaskoRoom_FarvaterMG::ApplyObj::OnMouseMove(BaseGameObj* /*obj*/, float x, float y) {
    if (!ArePaintsSet()) return;
    m_game->SetCursor(L"ANIM_CURSOR_ARROW", kFairwayCursorHotspotX, kFairwayCursorHotspotY,
                      kFairwayCursorSize, kFairwayCursorSize);
    // From now on the clicks go through to the fields and the pots below.
    SetClickable(false);
    Brush* brush = m_game->GetBrush();
    // Only a loaded brush follows the mouse. A clean one must be left alone, or the move would
    // disturb the way back to rest that Clean has started.
    if (brush != nullptr && brush->GetColor() != kClean) brush->GetPointer()->SetPosition(x, y);
}

} // namespace Tide
