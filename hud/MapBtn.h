#pragma once
#include "scenes/GhostItem.h"

namespace Tide {

class AnimSprite;
class QuenScene;
class VertexAnimObj;

// The compass at the bottom left of every playable scene: a click opens the map window over the
// scene. Until the map is unlocked (profile int "IS_MAP_BTN_INIT" 0) it is transparent and ignores
// the mouse; Activate unlocks it for good. The needle, the glass and the light are parts attached
// to the button; monologues slide it out of view and back.
class MapBtn : public GhostItem {
public:
    static constexpr float kX = 182.0f;
    static constexpr float kY = 656.0f;
    static constexpr float kSlideDistance = 100.0f;
    static constexpr float kSlideTime = 0.4f;

    explicit MapBtn(QuenScene* scene);
    ~MapBtn() override;

    void OnRemovedFromScene() override;
    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;

    // Unlocks the map: writes "IS_MAP_BTN_INIT" 1, fades the compass in and lets it take clicks.
    void Activate();
    void SlideOut();
    void SlideIn();
    // The button and its parts to the front of their level.
    void BringToFront();

    // Opens the map window over the scene, as a click on the compass does (the scene is paused and
    // its GUI level becomes the map's).
    void OpenMap();

    VertexAnimObj* GetNeedle() const { return m_needle; }
    AnimSprite* GetGlass() const { return m_glass; }
    AnimSprite* GetLight() const { return m_light; }

private:
    void ReleaseParts();

    QuenScene* m_quenScene;
    VertexAnimObj* m_needle = nullptr;
    AnimSprite* m_glass = nullptr;
    AnimSprite* m_light = nullptr;
};

} // namespace Tide
