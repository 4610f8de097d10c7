#pragma once
#include "framework/AnimSprite.h"
#include "menus/LoadingScene.h"

namespace Tide {

// The loading bar: drawn additively and, while the slider moves along it, clipped to the part left
// of the slider; once the slider is hidden the whole bar shows.
class LoadingScene::Progress : public AnimSprite {
public:
    explicit Progress(LoadingScene* scene);

    void UpdateActions(float step) override;

    // Whether the bar is clipped now, and the clip's width.
    bool IsClipped() const { return mClipOn; }
    float GetClipWidth() const { return mClipWidth; }

private:
    LoadingScene* m_scene;
};

} // namespace Tide
