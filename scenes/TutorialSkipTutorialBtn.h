#pragma once
#include "framework/ObjMouseListener.h"
#include "framework/Sprite.h"
#include "scenes/Tutorial.h"

namespace Tide {

class QuenScene;

// One of the two buttons of a tutorial window: with skip-all on it skips the whole tutorial, with
// it off it ends and switches off its own step. A light behind it glows while the pointer is over
// it; one press is all it takes, after which it takes no more clicks.
class Tutorial::SkipTutorialBtn : public Sprite, public ObjMouseListener {
public:
    static constexpr const char* kImage = "IMAGE_TutorialWindow_skip_button";
    static constexpr const char* kLightImage = "IMAGE_cutscene_skip_light_lm2";
    static constexpr float kWidth = 222.0f, kHeight = 110.0f;
    static constexpr float kLightWidth = 150.0f, kLightHeight = 78.0f;
    static constexpr float kHoverFade = 0.2f, kPressFade = 0.1f;

    // Queued in `renderGroup` of `scene` at (x, y) with its light; skip-all on.
    SkipTutorialBtn(QuenScene* scene, int step, float x, float y, int renderGroup);

    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;
    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    // Takes the light along.
    void Remove() override;

    void SetSkipAll(bool skipAll) { m_skipAll = skipAll; }
    bool IsSkipAll() const { return m_skipAll; }
    int GetStep() const { return m_step; }
    Sprite* GetLight() const { return m_light; }

private:
    int m_step;
    Sprite* m_light = nullptr;
    bool m_skipAll = true;
};

} // namespace Tide
