/*
 * Builds the item-received window and carries it through three timer steps: ready, click and
 * close. The constructor lays out the picture, the texts and a mouse catcher, then sets the
 * timers, or runs the first two steps on the spot for a silent add. Ready swaps the picture for
 * the panel's arriving sprite, the click hands control to the operation processing and starts the
 * fade-out, and close removes the window, gives the mouse back to the scene and reports the item
 * as received.
 */
#include "hud/InventoryPanelCongratulationWindow.h"

#include "framework/EaseType.h"
#include "framework/Text.h"
#include "hud/CompleteWindowText.h"
#include "hud/InventoryItemKeys.h"
#include "hud/InventoryPanelItemInInventory.h"
#include "hud/LoadInventoryItemImages.h"
#include "scenes/QuenScene.h"

namespace Tide {

namespace {

constexpr int kCongratsHudLevel = 4;
constexpr int kWindowLevel = 3;
constexpr float kCongratsWindowX = 639.0f, kCongratsWindowY = 363.0f, kCongratsWindowWidth = 330.0f,
                kCongratsWindowHeight = 534.0f;
constexpr float kCongratsPictureX = 640.0f, kCongratsPictureY = 370.0f, kCongratsPictureSize = 128.0f;
constexpr float kCatcherX = 643.0f, kCatcherY = 384.0f, kCatcherWidth = 1280.0f, kCatcherHeight = 7680.0f;
constexpr float kFadeIn = 0.3f;
constexpr float kFadeOut = 0.25f;
// Longer than kFadeIn, so the window has finished appearing before it accepts a click.
constexpr float kReadyDelay = 0.51f;
constexpr float kAutoClickDelay = 3.0f;
// Runs 0.04 s past kFadeOut, so the fade is over before the window is removed.
constexpr float kCloseAfter = 0.29f;
// These two are step numbers of the operation processing, not of this window's own timers.
constexpr int kNewItemStep = 6;
constexpr int kPieceStep = 8;

constexpr CompleteWindowText kCongratsTitle{637.0f, 269.0f, 28.0f, 2.0f};
constexpr CompleteWindowText kCongratsSubtitle{636.0f, 456.0f, 22.0f, 1.0f};
constexpr CompleteWindowText kCongratsDescription{635.0f, 480.0f, 24.0f, 1.0f};
constexpr float kCongratsDescriptionWidth = 200.0f, kCongratsDescriptionHeight = 2.0f;

} // namespace

InventoryPanel::CongratulationWindow::CongratulationWindow(QuenScene* scene, InventoryPanel* panel,
                                                           const std::wstring& id, bool silent)
    : AnimSprite(scene), m_quenScene(scene), m_panel(panel), m_id(id) {
    mTypeTag = L"CongratulationWindow";
    SetImage(L"IMAGE_HIDEN_WINDOW_COMPLETE");
    SetPosition(kCongratsWindowX, kCongratsWindowY);
    SetSize(kCongratsWindowWidth, kCongratsWindowHeight);
    SetLayer(0);
    scene->AddToRender(this, kCongratsHudLevel);
    SetAlpha(0);
    // Only the window's level takes the mouse while it is open.
    scene->SetGuiLevel(kWindowLevel);

    m_picture = new AnimSprite(scene);
    m_picture->SetImage(ItemLargePicture(id));
    m_picture->SetSize(kCongratsPictureSize, kCongratsPictureSize);
    m_picture->SetPosition(kCongratsPictureX, kCongratsPictureY);
    m_picture->SetLayer(0);
    scene->AddToRender(m_picture, kCongratsHudLevel);
    m_picture->SetInheritAlphaOnly(true);
    // Needs the window's position and size set above: the picture is attached where it already
    // stands, 1 px right of the window's centre and 7 px below it.
    const FPoint local = WorldToLocal(kCongratsPictureX, kCongratsPictureY);
    m_picture->AttachTo(this, false, false, true, true, local.x, local.y);

    Text* title = AddCompleteWindowText(scene, kCongratsHudLevel, this, kCongratsTitle);
    title->SetTextId(L"HIDEN_COMPLETE_WINDOW_TEXT1");
    Text* subtitle = AddCompleteWindowText(scene, kCongratsHudLevel, this, kCongratsSubtitle);
    subtitle->SetTextId(L"HIDEN_COMPLETE_WINDOW_TEXT2");
    m_description = AddCompleteWindowText(scene, kCongratsHudLevel, this, kCongratsDescription);
    m_description->SetSize(kCongratsDescriptionWidth, kCongratsDescriptionHeight);
    m_description->SetAutoFit(true);
    m_description->SetText(ItemTextOr(ItemHintTextKey(id), id));

    // The catcher sits in kWindowLevel, the GUI level just set, while the window is drawn in the
    // HUD level; clicks therefore reach OnMouseDown through it. Centred at 643 and 1280 wide, it
    // spans x from 3 to 1283.
    m_catcher = new BaseGameObj(scene);
    m_catcher->SetPosition(kCatcherX, kCatcherY);
    m_catcher->SetSize(kCatcherWidth, kCatcherHeight);
    m_catcher->SetLayer(0);
    scene->AddToRender(m_catcher, kWindowLevel);
    m_catcher->SetMouseListener(this);
    m_catcher->SetClickable(true);

    FadeTo(255, kFadeIn, Linear);
    // Ready has to run before the click, which is refused until m_ready is set. Both run inside
    // the constructor, so they stay after everything they use has been made, and the processor is
    // called before the creator has the window's pointer.
    if (silent) {
        OnTimer(kReadyStep);
        OnTimer(kAutoClickStep);
    } else {
        SetTimer(kReadyDelay, kReadyStep);
        SetTimer(kAutoClickDelay, kAutoClickStep);
    }
}

void InventoryPanel::CongratulationWindow::OnTimer(int id) {
    if (id == kReadyStep) {
        m_picture->SetVisible(false);
        m_ready = true;
        // The arriving sprite takes over the picture's exact place and size, so the exchange does
        // not show and its flight starts from there.
        if (ItemInInventory* arriving = m_panel->GetArrivingSprite()) {
            arriving->SetVisible(true);
            arriving->SetPosition(m_picture->GetX(), m_picture->GetY());
            arriving->SetSize(m_picture->GetWidth(), m_picture->GetHeight());
            m_quenScene->BringToFront(arriving);
        }
    } else if (id == kAutoClickStep) {
        // Passes as a single click of button 0. If the player clicked earlier, m_ready is already
        // false and this does nothing.
        OnMouseDown(this, 0.0f, 0.0f, 0, 1);
    } else if (id == kCloseStep) {
        // The catcher is cleared here so that OnRemovedFromScene does not remove it again.
        // Listeners are told last, when the scene's GUI level is back to 0.
        if (m_catcher != nullptr) {
            m_catcher->SetMouseEnabled(false);
            m_catcher->Remove();
            m_catcher = nullptr;
        }
        Remove();
        m_quenScene->SetGuiLevel(0);
        m_panel->GetProcessor().NotifyItemReceived(m_id);
    }
    AnimSprite::OnTimer(id);
}

void InventoryPanel::CongratulationWindow::OnRemovedFromScene() {
    // The catcher is not attached: it goes with the window.
    if (m_catcher != nullptr && !m_catcher->IsRemoved()) m_catcher->Remove();
    m_catcher = nullptr;
    // Done here and not in the close step, so a removal that skips that step also clears the
    // panel's pointer.
    m_panel->ForgetWindow(this);
    AnimSprite::OnRemovedFromScene();
}

void InventoryPanel::CongratulationWindow::OnMouseDown(BaseGameObj* /*obj*/, float /*x*/, float /*y*/,
                                                       int button, int clicks) {
    if (button != 0 || clicks != 1 || !m_ready) return;
    // Cleared first, so a second click during the fade-out cannot start the processor's step
    // twice.
    m_ready = false;
    // An item the panel already has takes the piece step, any other the new-item step; the check
    // is made before the step can change the content.
    m_panel->GetProcessor().OnTimer(m_panel->HasItem(m_id) ? kPieceStep : kNewItemStep);
    FadeTo(0, kFadeOut, Linear);
    SetTimer(kCloseAfter, kCloseStep);
}

} // namespace Tide
