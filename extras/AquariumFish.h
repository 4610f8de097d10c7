#pragma once
#include "core/FPoint.h"
#include "extras/Aquarium.h"
#include "framework/BaseGameObj.h"

#include <string>

namespace Tide {

class VertexAnimObj;

// A fish of the aquarium: it swims between turning points on the left and the right of the tank,
// showing its idle animation forwards and its back-idle backwards, and turns at each point, passing
// in front of or behind the decorations from the middle of the turn on. Draws nothing itself.
class Aquarium::Fish : public BaseGameObj {
public:
    static constexpr int kPointCount = 7;
    static constexpr int kToBackTimer = 1;
    static constexpr int kToForwardTimer = 0;
    static constexpr int kDepthTimer = 2;
    static constexpr float kTurnSeconds = 1.5f;
    static constexpr float kDepthSeconds = 0.75f;
    static constexpr float kFeedSpeed = 2.0f;
    static const FPoint kRightPoints[kPointCount];
    static const FPoint kLeftPoints[kPointCount];

    Fish(Aquarium* aquarium, const std::string& name, bool forward, float speed, FPoint start, FPoint target);

    void OnMoveFinished() override;
    void OnTimer(int id) override;

    // Swims at the feeding speed to one of the two points before the feeder.
    void SwimToFeeder();

    bool IsForward() const { return m_forward; }
    int GetDepth() const { return m_depth; }
    FPoint GetTarget() const { return m_target; }
    VertexAnimObj* GetIdle() const { return m_idle; }

private:
    void MoveToTarget();

    Aquarium* m_aquarium;
    FPoint m_start, m_target;
    bool m_forward;
    float m_speed;
    int m_depth = 19;
    VertexAnimObj* m_idle = nullptr;
    VertexAnimObj* m_turn = nullptr;
    VertexAnimObj* m_backIdle = nullptr;
    VertexAnimObj* m_turnBack = nullptr;
};

} // namespace Tide
