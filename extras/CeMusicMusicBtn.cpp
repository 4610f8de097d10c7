/*
 * Turns left clicks on the jukebox's buttons into calls on the screen that owns them. A button is
 * a sprite that is its own mouse listener; it joins the scene in a GUI level and is then attached
 * to the screen. A press hides the button before the screen is called, and the kinds differ in how
 * they return: a player button by a timer, the save button when the mouse leaves it, the close
 * button not at all, because its press closes the screen.
 */
#include "extras/CeMusicMusicBtn.h"

#include "framework/SoundEffectTable.h"
#include "scenes/QuenScene.h"

namespace Tide {

namespace {

// Builds one of the screen's buttons in its GUI level and attaches it where it stands.
void PlaceButton(AnimSprite* button, ObjMouseListener* listener, CeMusic* owner, const std::string& imageId,
                 float x, float y, float width, float height) {
    button->SetImage(imageId);
    button->Place(0, x, y, width, height);
    owner->GetQuenScene()->AddToRender(button, owner->GetGuiLevel());
    button->SetMouseListener(listener);
    button->mMouseBlocker = true;
    // x and y are scene coordinates, while the attachment needs an offset in the owner's own
    // space.
    const FPoint at = owner->WorldToLocal(x, y);
    button->AttachTo(owner, true, true, true, true, at.x, at.y);
}

} // namespace

// ---- Player buttons ----

CeMusic::MusicBtn::MusicBtn(const std::string& imageId, QuenScene* scene, int guiLevel, CeMusic* owner,
                            float x, float y, float width, float height)
    : AnimSprite(scene), m_owner(owner) {
    mTypeTag = L"CeMusic::MusicBtn";
    SetImage(imageId);
    Place(0, x, y, width, height);
    scene->AddToRender(this, guiLevel);
    SetMouseListener(this);
    mMouseBlocker = true;
    const FPoint at = owner->WorldToLocal(x, y);
    AttachTo(owner, true, true, true, true, at.x, at.y);
}

void CeMusic::MusicBtn::OnMouseDown(BaseGameObj*, float, float, int button, int clicks) {
    if (button != 0 || clicks != 1) return;
    SetVisible(false);
    // With the mouse off, a second press can't reach the owner until the rest timer fires.
    SetMouseEnabled(false);
    SetTimer(kRestSeconds, kRestTimer);
    m_owner->OnButton(this);
}

void CeMusic::MusicBtn::OnTimer(int id) {
    if (id != kRestTimer) return;
    SetMouseEnabled(true);
    SetVisible(true);
}

void CeMusic::MusicBtn::OnMouseEnter(BaseGameObj*) {
    SetHighlight(true);
}

void CeMusic::MusicBtn::OnMouseLeave(BaseGameObj*) {
    // During the rest the mouse is disabled, so leaving doesn't bring the button back early;
    // OnTimer does that.
    if (IsMouseEnabled()) SetVisible(true);
    SetHighlight(false);
}

// ---- Save button ----

CeMusic::SaveTrackBtn::SaveTrackBtn(CeMusic* owner) : AnimSprite(owner->GetQuenScene()), m_owner(owner) {
    mTypeTag = L"CeMusic::SaveTrackBtn";
    PlaceButton(this, this, owner, "IMAGE_MenuMusic_button-savetrack-base_f", 313.0f, 336.0f, 262.0f, 120.0f);
}

void CeMusic::SaveTrackBtn::OnMouseDown(BaseGameObj*, float, float, int button, int clicks) {
    if (button != 0 || clicks != 1) return;
    // Mouse input stays on here and no timer is set, so it is OnMouseLeave that shows the button
    // again.
    SetVisible(false);
    m_owner->SaveSelectedTrack();
}

void CeMusic::SaveTrackBtn::OnMouseEnter(BaseGameObj*) {
    SetHighlight(true);
}

void CeMusic::SaveTrackBtn::OnMouseLeave(BaseGameObj*) {
    if (IsMouseEnabled()) SetVisible(true);
    SetHighlight(false);
}

// ---- Close button ----

CeMusic::MusicExitBtn::MusicExitBtn(CeMusic* owner) : AnimSprite(owner->GetQuenScene()), m_owner(owner) {
    mTypeTag = L"CeMusic::MusicExitBtn";
    PlaceButton(this, this, owner, "IMAGE_MenuMusic_button-close-not-push_f", 926.0f, 648.0f, 132.0f, 108.0f);
}

void CeMusic::MusicExitBtn::OnMouseDown(BaseGameObj*, float, float, int button, int clicks) {
    if (button != 0 || clicks != 1) return;
    SetVisible(false);
    SetMouseEnabled(false);
    PlaySound("misc/click");
    m_owner->Close();
}

void CeMusic::MusicExitBtn::OnMouseEnter(BaseGameObj*) {
    SetHighlight(true);
}

void CeMusic::MusicExitBtn::OnMouseLeave(BaseGameObj*) {
    SetHighlight(false);
}

} // namespace Tide
