#pragma once
#include "content/bonus/CE_AquapolisCenter_AtlantisMG.h"
#include "framework/BaseGameObj.h"
#include "framework/ObjMouseListener.h"

namespace Tide {

// The invisible screen-wide object that carries a piece picked up at home: while it holds one it takes
// the mouse, moves the piece with the pointer, shows on every fourth move which bubbles the piece would
// light from the nearest free cell, and on the release drops it there (inside the drop area) or sends
// it home (outside).
class CE_AquapolisCenter_AtlantisMG::FakeDraggerObj : public BaseGameObj, public ObjMouseListener {
public:
    static constexpr float kX = 640.0f;
    static constexpr float kY = 384.0f;
    static constexpr float kWidth = 1280.0f;
    static constexpr float kHeight = 768.0f;
    static constexpr int kLayer = 1;
    // The piece stays above the bottom of the screen.
    static constexpr float kLowestY = 660.0f;
    // The preview follows every this many drag events plus one.
    static constexpr int kPreviewEvery = 3;

    // Queued in the scene's world level, mouse input off.
    explicit FakeDraggerObj(CE_AquapolisCenter_AtlantisMG* scene);

    void Draw(Graphics& g) override;

    // Holds `piece` (mouse input on) or lets go (off).
    void SetDragged(bool enable, GameObj* piece);

    void OnMouseDrag(BaseGameObj* obj, float x, float y) override;
    void OnMouseUp(BaseGameObj* obj, float x, float y, int button, int clicks) override;

    GameObj* GetHeld() const { return m_held; }
    int GetDragCount() const { return m_dragCount; }
    // The scene has deleted `obj`.
    void Forget(BaseGameObj* obj);

private:
    CE_AquapolisCenter_AtlantisMG* m_scene;
    GameObj* m_held = nullptr;
    int m_dragCount = 0;
};

} // namespace Tide
