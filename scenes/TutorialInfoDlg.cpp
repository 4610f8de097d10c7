#include "scenes/TutorialInfoDlg.h"

#include "framework/TextML.h"
#include "scenes/QuenScene.h"
#include "scenes/TutorialSkipTutorialBtn.h"

namespace Tide {

Tutorial::TutorialInfoDlg::TutorialInfoDlg(int layer, QuenScene* scene, int step, float x, float y,
                                           const std::string& textKey, const std::string& captionKey,
                                           int renderGroup)
    : AnimSpriteExt_mount(scene), m_step(step), m_captionKey(captionKey) {
    mTypeTag = L"TutorialInfoDlg";
    mRenderGroup = renderGroup;
    SetImage(kImage);
    Place(layer, x, y, kWidth, kHeight);
    if (scene != nullptr) scene->AddToRender(this, renderGroup);

    m_text = new TextML(scene);
    m_text->mRenderGroup = renderGroup;
    m_text->Place(layer, x, y, kTextWidth, kTextHeight);
    // A text takes its font once it is queued.
    if (scene != nullptr) scene->AddToRender(m_text, renderGroup);
    m_text->SetFont(kFont, kFontSize);
    m_text->SetAlignment(1);
    m_text->SetLineSpacingFactor(kLineSpacing);
    m_text->SetTextId(std::wstring(textKey.begin(), textKey.end()));
    m_text->SetAutoFit(true);
    m_text->AttachToPixelAligned(this, false, false, false, 0.0f, 0.0f);
    m_text->SetVisible(false);

    m_skipButton = new SkipTutorialBtn(scene, step, x, y + kButtonOffset, renderGroup);
    m_skipButton->SetSkipAll(true);
    m_closeButton = new SkipTutorialBtn(scene, step, x, y - kButtonOffset, renderGroup);
    m_closeButton->SetSkipAll(false);
    m_closeButton->SetImage(kCloseImage);
}

void Tutorial::TutorialInfoDlg::OnLayoutReady() {
    if (m_text == nullptr) return;
    m_text->SetSize(m_text->GetWidth(), m_text->GetBlockHeight());
    m_text->SetVisible(true);
}

void Tutorial::TutorialInfoDlg::Close() {
    if (m_skipButton != nullptr) m_skipButton->Remove();
    if (m_closeButton != nullptr) m_closeButton->Remove();
    m_skipButton = nullptr;
    m_closeButton = nullptr;
    m_text = nullptr;
    Remove();
}

void Tutorial::TutorialInfoDlg::OnButtonClick() {
    Tutorial::SkipTutorial();
}

} // namespace Tide
