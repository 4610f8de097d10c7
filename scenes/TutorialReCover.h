#pragma once
#include "framework/BaseGameObj.h"
#include "framework/ObjMouseListener.h"
#include "scenes/Tutorial.h"

namespace Tide {

class QuenScene;

// An invisible blocker far larger than the screen that swallows every press, so that during a
// tutorial step only what stands in front of it can be used. One world object can be lifted in
// front of it; it gets its layer back when the blocker goes.
class Tutorial::TutorialReCover : public BaseGameObj, public ObjMouseListener {
public:
    static constexpr int kLayer = 1;
    static constexpr float kX = 512.0f, kY = 384.0f;
    static constexpr float kWidth = 10240.0f, kHeight = 7680.0f;

    TutorialReCover(QuenScene* scene, int renderGroup);

    void Draw(Graphics& g) override;
    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;

    // Moves a world object to layer 0, in front of the blocker, remembering its layer.
    void LetThrough(BaseGameObj* object);
    // Gives the lifted object its layer back and takes the blocker out of the scene.
    void Remove() override;

    BaseGameObj* GetLifted() const { return m_lifted; }
    int GetPresses() const { return m_presses; }

private:
    BaseGameObj* m_lifted = nullptr;
    int m_liftedLayer = 0;
    int m_presses = 0;
};

} // namespace Tide
