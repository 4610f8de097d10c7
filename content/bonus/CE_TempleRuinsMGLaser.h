#pragma once
#include "core/FPoint.h"
#include "content/bonus/CE_TempleRuinsMG.h"
#include "framework/Sprite.h"

#include <array>

namespace Tide {

// One light beam between two buttons: a long additive picture, cropped to the distance of its ends
// (at most its own width) and turned from its start towards its end, flickering between its two
// frames ten times a second while it is active. The trace uses its true ends, so a beam drawn cut
// still reaches as far as its end button.
class CE_TempleRuinsMG::Laser : public Sprite {
public:
    static constexpr float kWidth = 1057.0f;
    static constexpr float kHeight = 32.0f;
    static constexpr float kFramePeriod = 0.1f;
    static constexpr float kTick = 0.01f;
    static constexpr const char* kFrames[2] = {"IMAGE_CE-TempleRuins_wave0", "IMAGE_CE-TempleRuins_wave1"};

    // Where the picture of a beam from `start` to `end` goes: its centre, the left part of the
    // picture shown, its turn in degrees (0 .. 360, clockwise on screen) and its drawn end.
    struct Look {
        FPoint centre;
        float shown = 1.0f;
        float rotation = 0.0f;
        FPoint drawnEnd;
    };
    static Look Placement(const FPoint& start, const FPoint& end, float width);

    // Queued in the owner's world on `layer`, its start button's layer plus one: the buttons are
    // drawn over it.
    Laser(CE_TempleRuinsMG* owner, int layer);

    void Update(float now) override;

    void SetEnds(const FPoint& start, const FPoint& end);
    void NextFrame();
    const FPoint& GetStart() const { return m_start; }
    const FPoint& GetEnd() const { return m_end; }
    bool IsActive() const { return m_active; }
    void SetActive(bool active) { m_active = active; }
    int GetFrameIndex() const { return m_frame; }

private:
    FPoint m_start{0.0f, 0.0f};
    FPoint m_end{0.0f, 0.0f};
    bool m_active = true;
    int m_frame = 0;
    float m_frameTimer = 0.0f;
};

} // namespace Tide
