/*
 * Gives one mini-game its hot area and its name label, both attached to the list screen so that
 * they move with it. The glow is the button itself: entering and leaving only switch its
 * visibility, and a left press passes the row number to the owner's StartMiniGame. MakeLock reuses
 * the same sprite for the lock picture and leaves the label as it is.
 */
#include "extras/CeMGMgBtn.h"

#include "framework/Text.h"
#include "scenes/QuenScene.h"

namespace Tide {

namespace {

constexpr float kLabelBoxWidth = 100.0f;
constexpr float kLabelFontSize = 18.0f;
constexpr int kCentred = 1;

} // namespace

CeMG::MgBtn::MgBtn(QuenScene* scene, CeMG* owner, int number, const std::string& glowImageId,
                   const std::string& labelKey, float x, float y, float width, float height)
    : AnimSprite(scene), m_owner(owner), m_number(number) {
    scene->AddToRender(this, owner->GetGuiLevel());
    SetImage(glowImageId);
    Place(0, x, y, width, height);
    // The place is given in scene coordinates, while the attachment takes an offset in the owner's
    // own.
    const FPoint offset = owner->WorldToLocal(x, y);
    AttachTo(owner, true, true, true, true, offset.x, offset.y);
    mAdditive = true;
    SetMouseListener(this);
    SetClickable(true);
    // OnMouseEnter shows the glow, so mouse notices must reach the sprite while it is invisible.
    SetVisible(false);

    m_label = new Text(scene);
    scene->AddToRender(m_label, owner->GetGuiLevel());
    m_label->SetFont(std::string("FONT_GEORGIA18"), kLabelFontSize);
    m_label->Place(0, x, y + kLabelDrop, kLabelBoxWidth, kLabelFontSize);
    m_label->SetColor(255, 228, 133, 255);
    m_label->SetInheritAlphaOnly(true);
    const FPoint labelOffset = owner->WorldToLocal(x, y + kLabelDrop);
    m_label->AttachToPixelAligned(owner, true, true, true, labelOffset.x, labelOffset.y);
    // Widens the key character by character, which is right only for plain ASCII keys.
    m_label->SetTextId(std::wstring(labelKey.begin(), labelKey.end()));
    m_label->SetAlignment(kCentred);
}

void CeMG::MgBtn::MakeLock(float x, float y, float width, float height) {
    m_lock = true;
    // The sprite is released first, placed in scene coordinates, and attached again with an offset
    // for its new centre.
    Detach();
    SetImage(std::string("IMAGE_CE-GUI-Menu-MiniGames_lock_f"));
    Place(0, x, y, width, height);
    const FPoint offset = m_owner->WorldToLocal(x, y);
    AttachTo(m_owner, true, true, true, true, offset.x, offset.y);
    SetMouseEnabled(false);
    SetVisible(true);
    mAdditive = false;
}

void CeMG::MgBtn::OnMouseEnter(BaseGameObj*) {
    if (!m_lock) SetVisible(true);
}

void CeMG::MgBtn::OnMouseLeave(BaseGameObj*) {
    if (!m_lock) SetVisible(false);
}

void CeMG::MgBtn::OnMouseDown(BaseGameObj*, float, float, int button, int clicks) {
    // The second press of a double click arrives with clicks at 2 and is ignored.
    if (m_lock || button != 0 || clicks != 1) return;
    SetVisible(false);
    m_owner->StartMiniGame(m_number);
}

} // namespace Tide
