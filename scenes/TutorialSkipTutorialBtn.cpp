#include "scenes/TutorialSkipTutorialBtn.h"

#include "framework/EaseType.h"
#include "scenes/QuenScene.h"

namespace Tide {

Tutorial::SkipTutorialBtn::SkipTutorialBtn(QuenScene* scene, int step, float x, float y, int renderGroup)
    : Sprite(scene), m_step(step) {
    mTypeTag = L"SkipTutorialBtn";
    mRenderGroup = renderGroup;
    SetImage(kImage);
    Place(0, x, y, kWidth, kHeight);
    SetMouseListener(this);
    SetClickable(true);

    m_light = new Sprite(scene);
    m_light->mRenderGroup = renderGroup;
    m_light->SetImage(kLightImage);
    m_light->Place(0, x, y, kLightWidth, kLightHeight);
    m_light->mAdditive = true;
    m_light->SetAlpha(0);
    if (scene != nullptr) {
        scene->AddToRender(m_light, renderGroup);
        scene->AddToRender(this, renderGroup);
    }
}

void Tutorial::SkipTutorialBtn::OnMouseEnter(BaseGameObj*) {
    SetHighlight(true);
    if (m_light != nullptr) m_light->FadeTo(255, kHoverFade, Linear);
}

void Tutorial::SkipTutorialBtn::OnMouseLeave(BaseGameObj*) {
    SetHighlight(false);
    if (m_light != nullptr) m_light->FadeTo(0, kHoverFade, Linear);
}

void Tutorial::SkipTutorialBtn::OnMouseDown(BaseGameObj*, float, float, int button, int clicks) {
    if (button != 0 || clicks != 1) return;
    if (m_light != nullptr) m_light->FadeTo(0, kPressFade, Linear);
    SetMouseEnabled(false);
    if (m_skipAll) {
        Tutorial::SkipTutorial();
        return;
    }
    Tutorial::EndStep(m_step);
    Tutorial::DisableStep(m_step);
}

void Tutorial::SkipTutorialBtn::Remove() {
    if (IsRemoved()) return;
    if (m_light != nullptr) m_light->Remove();
    m_light = nullptr;
    Sprite::Remove();
}

} // namespace Tide
