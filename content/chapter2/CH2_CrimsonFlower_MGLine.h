#pragma once
#include "content/chapter2/CH2_CrimsonFlower_MG.h"
#include "framework/Sprite.h"

namespace Tide {

// A root line between two roots of the flower's net: a thin picture stretched and turned from one
// end to the other, white while no other line crosses it and red otherwise. The inner ring's lines
// are not drawn but count in the crossing check all the same.
class CH2_CrimsonFlower_MG::Line : public Sprite {
public:
    static constexpr float kWidth = 1270.0f;
    static constexpr float kHeight = 10.0f;

    // Queued in the scene's world list, one layer behind the farther of its two ends.
    Line(CH2_CrimsonFlower_MG* scene, Root* a, Root* b, bool visible);

    using Sprite::Update;
    // Follows its ends: placed at their midpoint, turned along them and cut to their box.
    void Update();
    bool Crosses(const Line& other) const;
    void SetClear(bool clear);
    bool IsClear() const { return m_clear; }
    Root* GetA() const { return m_a; }
    Root* GetB() const { return m_b; }
    Segment GetSegment() const;
    // An end was deleted with the scene.
    void ForgetRoot(const Root* root);

private:
    Root* m_a;
    Root* m_b;
    bool m_clear = true;
};

} // namespace Tide
