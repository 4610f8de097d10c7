#pragma once
#include "framework/AnimSprite.h"
#include "menus/MainMenuScene.h"

namespace Tide {

// A picture of the main menu that floats up and down between two heights, taking 5 to 8 s for
// each way with a smooth ease.
class MainMenuScene::RockObj : public AnimSprite {
public:
    // Timer ids: float down to yB, float up to yA.
    static constexpr int kToB = 0;
    static constexpr int kToA = 1;

    explicit RockObj(ObjScene* scene);

    // Stores the heights, picks an end at random and starts from the other one.
    void StartRocking(float yA, float yB);
    void OnTimer(int id) override;

    float GetYA() const { return m_yA; }
    float GetYB() const { return m_yB; }

private:
    float m_yA = 0.0f;
    float m_yB = 0.0f;
};

} // namespace Tide
