/*
 * Draws the full bar picture and, in each update, cuts it at the slider's centre.
 */
#include "menus/LoadingSceneProgress.h"

#include "framework/Sprite.h"

namespace Tide {

LoadingScene::Progress::Progress(LoadingScene* scene) : AnimSprite(scene), m_scene(scene) {
    SetImage(std::string("IMAGE_LoadingMenu_loading-full_f"));
    mAdditive = true;
    Place(24, kBarX, kBarY, kBarWidth, kBarHeight);
    AddToRender(0);
}

void LoadingScene::Progress::UpdateActions(float step) {
    AnimSprite::UpdateActions(step);
    Sprite* slider = m_scene->GetSlider();
    if (slider == nullptr || !slider->IsVisible()) {
        mClipOn = false;
        return;
    }
    // The clip takes a centre and a size. With the left edge at 389 and the slider at 671, the
    // centre is 530 and the width 282.
    const float left = mX - mWidth / 2.0f;
    const float sliderX = slider->GetX();
    SetClipRect((left + sliderX) / 2.0f, mY, sliderX - left, mHeight);
}

} // namespace Tide
