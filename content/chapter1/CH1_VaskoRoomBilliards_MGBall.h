#pragma once
#include "content/chapter1/CH1_VaskoRoomBilliards_MG.h"
#include "content/chapter1/CH1_VaskoRoomBilliards_MGPhysics.h"
#include "content/shared/UniversalDraggerLst.h"
#include "framework/ObjMouseListener.h"
#include "framework/Sprite.h"

namespace Tide {

// One ball on the table: a world sprite drawn a little below and right of its physical centre, and
// the body the table's rules move. A red ball that is still on the table and not falling is the
// player's to pull (press, drag, release); yellow, gone and falling balls take no mouse.
class CH1_VaskoRoomBilliards_MG::Ball : public Sprite, public ObjMouseListener, public UniversalDraggerLst {
public:
    static constexpr int kLayer = 15;

    // Placed at (x, y) in the scene's world and appended to its ball list.
    Ball(float x, float y, CH1_VaskoRoomBilliards_MG* scene, int type);

    Physics::Body& GetBody() { return m_body; }
    const Physics::Body& GetBody() const { return m_body; }
    int GetType() const { return m_body.type; }
    bool IsRed() const { return m_body.type == Physics::kRed; }
    // Whether a press may start a drag on it.
    bool IsPlayable() const { return IsRed() && !m_body.gone && !m_body.falling; }
    // One step of the rules, and the sprite follows. (The frame's own Update(now), which runs the
    // sprite's fades and moves, is left as it is.)
    void UpdatePhysics(float dt);
    // The sprite to the body's position.
    void PlaceSprite();

    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;
    // The drag's shot and whether it fires.
    void OnDrag(FPoint& value, bool armed) override;
    void OnDrop() override;

private:
    CH1_VaskoRoomBilliards_MG* m_scene;
    Physics::Body m_body;
};

} // namespace Tide
