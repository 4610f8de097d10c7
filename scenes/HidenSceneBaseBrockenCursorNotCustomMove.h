#pragma once
#include "framework/BaseGameObj.h"
#include "scenes/HidenSceneBase.h"

namespace Tide {

// The wanderer of the misclick penalty while the system pointer is in use: an invisible world object
// that starts where the pointer stands, moves at speed 3 to a random point at most 75 pixels away
// along each axis, then to the next, and puts the system pointer on itself every frame, so that the
// player cannot aim. Its targets stay on the visible picture. It goes when the penalty ends.
class HidenSceneBase::BrockenCursorNotCustomMove : public BaseGameObj {
public:
    static constexpr float kSpeed = 3.0f;
    static constexpr float kStep = 75.0f;

    explicit BrockenCursorNotCustomMove(HidenSceneBase* scene);

    // Follows its path and drags the pointer along; removes itself once the penalty is over.
    void UpdateActions(float step) override;
    // A move ended: the next one starts.
    void OnMoveFinished() override;
    // Sets off for a random point near where it stands.
    void RandomMove();

    // The move under way.
    FPoint GetTarget() const { return m_target; }

private:
    HidenSceneBase* m_scene;
    FPoint m_target;
};

} // namespace Tide
