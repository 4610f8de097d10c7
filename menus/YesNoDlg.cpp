/*
 * Asks a two-button question over a dark cover and reports the answer to a listener together with
 * the caller's id. The constructor builds everything but leaves the text hidden; LayoutText then
 * fits the text box to its content and shows it. The first click on either button starts the
 * fade-out and delivers the answer, and the earlier GUI level comes back after a delay.
 */
#include "menus/YesNoDlg.h"

#include "framework/Sprite.h"
#include "framework/TextML.h"
#include "menus/ButtonWithText.h"
#include "menus/DialogHelpers.h"
#include "menus/YesNoDlgListener.h"
#include "scenes/QuenScene.h"

namespace Tide {

YesNoDlg::YesNoDlg(QuenScene* scene, int guiLevel, int id, YesNoDlgListener* listener,
                   const std::wstring& captionKey, const std::wstring& textKey, const std::wstring& yesKey,
                   const std::wstring& noKey)
    : AnimSpriteExt_mount(scene), m_quenScene(scene), m_listener(listener), m_id(id) {
    mTypeTag = L"YesNoDlg";
    // Has to be saved before the next line overwrites it, since StartClose restores it.
    m_previousGuiLevel = scene->GetGuiLevel();
    scene->SetGuiLevel(guiLevel);

    m_cover = new Sprite(scene);
    scene->AddToRender(m_cover, guiLevel);
    m_cover->SetImage(std::string("IMAGE_FG_BLACK"), 0);
    m_cover->Place(0, 512.0f, 384.0f, 10240.0f, 7680.0f);
    m_cover->SetAlpha(0);
    m_cover->FadeTo(128, kCoverFadeIn, 5);

    SetImage(std::string("IMAGE_options_confirmback"), 0);
    SetPosition(640.0f, 370.0f);
    SetSize(316.0f, 360.0f);
    SetAlpha(0);
    scene->AddToRender(this, guiLevel);
    FadeTo(255, kFadeIn, 0);

    m_caption = AddDialogText(scene, guiLevel, this, 641.0f, 290.0f, captionKey);

    m_textBox = new TextML(scene);
    m_textBox->SetSize(224.282f, 265.0f);
    scene->AddToRender(m_textBox, guiLevel);
    m_textBox->SetFont(std::string("FONT_Georgia32"), 24.0f);
    m_textBox->SetAlignment(1);
    if (!textKey.empty()) m_textBox->SetTextId(textKey);
    m_textBox->SetColor(56, 36, 10, 255);
    m_textBox->SetInheritAlphaOnly(true);
    // The box is attached to the dialog, so its scene position is converted to the dialog's own
    // coordinates first.
    const FPoint textAt = WorldToLocal(642.0f, 370.0f);
    m_textBox->AttachToPixelAligned(this, false, true, true, textAt.x, textAt.y);
    // Stays hidden until LayoutText has given it its real height.
    m_textBox->SetVisible(false);
    m_textBox->SetLineSpacingFactor(1.2f);

    // The dialog is its own button listener, so clicks come back to OnButtonClick.
    auto* self = static_cast<ListenerStandartButtonNew*>(this);
    m_yesButton = AddDialogButton(this, 584.0f, 497.0f, self, yesKey, kYesTag, kButtonYes, guiLevel);
    m_noButton = AddDialogButton(this, 694.0f, 498.0f, self, noKey, kNoTag, kButtonNo, guiLevel);
    PrepareDialogButton(m_yesButton, this);
    PrepareDialogButton(m_noButton, this);
}

// Keeps the width and takes the height from the laid-out text. The position is saved first and set
// again after the resize, so the box ends up where it was.
void YesNoDlg::LayoutText() {
    if (m_textBox == nullptr) return;
    const float x = m_textBox->GetX(), y = m_textBox->GetY();
    m_textBox->SetSize(m_textBox->GetWidth(), m_textBox->GetBlockHeight());
    m_textBox->SetPosition(x, y);
    m_textBox->SetVisible(true);
}

void YesNoDlg::StartClose() {
    m_cover->FadeTo(0, kFadeOut, 4);
    FadeTo(0, kFadeOut, 0);
    m_cover->RemoveAfter(kFadeOut);
    RemoveAfter(kFadeOut);
    m_quenScene->SetGuiLevelDelayed(m_previousGuiLevel, kLevelDelay);
}

// The tag decides the answer: kYesTag reports true, kNoTag false. Closing starts before the
// listener is called, so a listener runs with the fade and the level change already under way. A
// null listener just closes the dialog.
void YesNoDlg::OnButtonClick(BaseGameObj* obj) {
    const int tag = GetButtonTag(obj);
    if (!ignoreClicks && (tag == kYesTag || tag == kNoTag)) {
        StartClose();
        if (m_listener != nullptr) m_listener->OnYesNo(m_id, tag == kYesTag);
    }
    ignoreClicks = true;
}

} // namespace Tide
