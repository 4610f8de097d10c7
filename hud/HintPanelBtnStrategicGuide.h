#pragma once
#include "framework/ObjMouseListener.h"
#include "hud/HintPanelBtn.h"

namespace Tide {

class QuenScene;

// The strategy-guide button beside the hint button: hovering lights it, a single left click opens
// the strategy guide over the scene, unless an item is held on the cursor (the click then sends the
// item back to the panel). It takes the clicks it gets from what lies below it.
class HintPanelBtn::StrategicGuide : public AnimSprite, public ObjMouseListener {
public:
    // Opens the strategy guide over a scene; the menus register theirs.
    using GuideOpener = void (*)(QuenScene& scene);
    static void SetGuideOpener(GuideOpener opener);
    static GuideOpener GetGuideOpener();

    static constexpr const char* kImage = "IMAGE_GameSceneGui_guide_f";
    static constexpr float kX = 978.0f;
    static constexpr float kY = 740.0f;
    static constexpr float kWidth = 176.0f;
    static constexpr float kHeight = 56.0f;

    // Queued in the scene's HUD level at its place.
    explicit StrategicGuide(QuenScene* scene);

    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;

private:
    QuenScene* m_quenScene;
};

} // namespace Tide
