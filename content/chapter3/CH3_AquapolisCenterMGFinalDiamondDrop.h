#pragma once
#include "content/chapter3/CH3_AquapolisCenterMGFinalDiamond.h"

namespace Tide {

// A drop sent by a burst gem towards its neighbour in one direction. When its move ends the scene
// hears of the arrival.
class CH3_AquapolisCenterMGFinal::Diamond::Drop : public AnimSprite {
public:
    static constexpr float kWidth = 16.0f;
    static constexpr float kHeight = 21.0f;

    Drop(CH3_AquapolisCenterMGFinal* scene, const Diamond* sender, int direction);

    void OnMoveFinished() override;

    int GetSender() const { return m_sender; }
    int GetDirection() const { return m_direction; }

private:
    CH3_AquapolisCenterMGFinal* m_game;
    int m_sender;
    int m_direction;
};

} // namespace Tide
