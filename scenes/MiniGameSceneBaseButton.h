#pragma once
#include "framework/AnimSprite.h"
#include "framework/ObjMouseListener.h"
#include "scenes/MiniGameSceneBase.h"

#include <string>

namespace Tide {

// A button of the mini-game panel (reset, info): a HUD-level picture that takes the clicks it gets,
// with a light that fades in while the pointer is over it. A single left click puts the light out
// and tells the scene.
class MiniGameSceneBase::Button : public AnimSprite, public ObjMouseListener {
public:
    static constexpr float kLightSeconds = 0.2f;

    // Where a picture goes: its resource, centre and size.
    struct Place {
        const char* image;
        float x, y, width, height;
    };

    // Queued in the scene's HUD level at `button`, with its light (alpha 0) at `light`.
    Button(MiniGameSceneBase* scene, const Place& button, const Place& light);

    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;

    AnimSprite* GetLight() const { return m_light; }

private:
    MiniGameSceneBase* m_owner;
    AnimSprite* m_light = nullptr;
};

} // namespace Tide
