/*
 * Shows a message box with one OK button and takes it away again. The constructor saves the
 * scene's GUI level, claims its own and builds the parts, with the box acting as its own button
 * listener. The text stays hidden until OnLayoutReady leads to LayoutText, which sizes it. A click
 * runs StartClose, whose timer ends in OnTimer, where box and cover are removed and the saved
 * level returns.
 */
#include "menus/InfoDlg.h"

#include "framework/Sprite.h"
#include "framework/TextML.h"
#include "menus/ButtonWithText.h"
#include "menus/DialogHelpers.h"
#include "menus/InfoDlgListener.h"
#include "scenes/QuenScene.h"

namespace Tide {

namespace {

constexpr int kCloseTimer = 0;

} // namespace

InfoDlg::InfoDlg(QuenScene* scene, int guiLevel, int id, InfoDlgListener* listener,
                 const std::wstring& captionKey, const std::wstring& textKey, const std::wstring& buttonKey,
                 bool withCover)
    : AnimSpriteExt_mount(scene), m_quenScene(scene), m_listener(listener), m_id(id) {
    mTypeTag = L"InfoDlg";
    // Only this level takes the mouse from now on.
    m_previousGuiLevel = scene->GetGuiLevel();
    scene->SetGuiLevel(guiLevel);

    if (withCover) {
        m_cover = new Sprite(scene);
        scene->AddToRender(m_cover, guiLevel);
        m_cover->SetImage(std::string("IMAGE_FG_BLACK"), 0);
        m_cover->Place(0, 640.0f, 384.0f, 10240.0f, 7680.0f);
        m_cover->SetAlpha(0);
        m_cover->FadeTo(128, kFadeIn, 5);
    }

    SetImage(std::string("IMAGE_options_infoback"), 0);
    SetPosition(639.0f, 393.0f);
    SetSize(298.0f, 320.0f);
    SetAlpha(0);
    scene->AddToRender(this, guiLevel);
    FadeTo(255, kFadeIn, 0);

    if (!captionKey.empty()) {
        m_caption = AddDialogText(scene, guiLevel, this, 639.0f, 333.0f, captionKey);
        // Replaces the letter spacing of 3 that AddDialogText sets.
        m_caption->SetSpacing(1.0f);
    }

    m_textBox = new TextML(scene);
    m_textBox->SetSize(224.622f, 170.003f);
    scene->AddToRender(m_textBox, guiLevel);
    m_textBox->SetFont(std::string("FONT_Georgia32"), 24.0f);
    m_textBox->SetAlignment(1);
    if (!textKey.empty()) m_textBox->SetTextId(textKey);
    m_textBox->SetColor(56, 36, 10, 255);
    m_textBox->SetInheritAlphaOnly(true);
    const FPoint textAt = WorldToLocal(640.0f, 410.0f);
    m_textBox->AttachToPixelAligned(this, false, true, true, textAt.x, textAt.y);
    // The height given above is provisional, so nothing is shown before LayoutText has fitted it
    // to the wrapped text.
    m_textBox->SetVisible(false);
    m_textBox->SetLineSpacingFactor(1.2f);

    m_okButton = AddDialogButton(this, 639.0f, 500.0f, static_cast<ListenerStandartButtonNew*>(this),
                                 buttonKey, -1, kButtonOptions, guiLevel);
    // Must follow AddDialogButton, since it moves a caption that is already attached to the
    // button.
    PrepareDialogButton(m_okButton, this);
}

void InfoDlg::LayoutText() {
    if (m_textBox == nullptr) return;
    // The position is read before the resize and set again after it, so the new height cannot
    // shift the text.
    const float x = m_textBox->GetX(), y = m_textBox->GetY();
    m_textBox->SetSize(m_textBox->GetWidth(), m_textBox->GetBlockHeight());
    m_textBox->SetPosition(x, y);
    m_textBox->SetVisible(true);
}

void InfoDlg::StartClose() {
    if (m_cover != nullptr) m_cover->FadeTo(0, kFadeOut, 4);
    FadeTo(0, kFadeOut, 0);
    // The fade takes 0.22 s and the timer 0.25 s, so the box is already invisible when it is
    // removed.
    SetTimer(kCloseDelay, kCloseTimer);
}

void InfoDlg::OnButtonClick(BaseGameObj*) {
    StartClose();
    if (m_listener != nullptr) m_listener->OnInfoDlgOk(m_id);
    // Further presses no longer reach this method, so the timer is not restarted and the listener
    // hears of OK once.
    ignoreClicks = true;
}

void InfoDlg::OnTimer(int id) {
    if (id != kCloseTimer) return;
    if (m_cover != nullptr) m_cover->Remove();
    Remove();
    // The level is back before the listener is told, so a box opened from OnInfoDlgClosed saves
    // the restored level and not this one's.
    m_quenScene->SetGuiLevel(m_previousGuiLevel);
    if (m_listener != nullptr) m_listener->OnInfoDlgClosed(m_id);
}

} // namespace Tide
