#pragma once
#include "content/chapter1/CH1_CityEmbankmentJukeBox_MG.h"
#include "framework/Sprite.h"

#include <vector>

namespace Tide {

// The ball of the juke-box's table. It flies five one-pixel steps a tick in a straight line and
// bounces off the first wall each step crosses (when that wall is enabled). In the pocket at the top
// right it glides into the hole and wins; a second bounce off a wall it hit before, or the end of
// its lifetime, loses it.
class CH1_CityEmbankmentJukeBox_MG::Ball : public Sprite {
public:
    static constexpr float kWidth = 26.0f;
    static constexpr float kHeight = 32.0f;
    static constexpr int kLayer = 10;
    static constexpr const char* kImage = "IMAGE_CH1-CityEmbankment-JukeBoxMG_ball_f";
    static constexpr int kStepsPerTick = 5;
    // The pocket (edges included) and the hole the ball glides into.
    static constexpr float kPocketLeft = 875.29f;
    static constexpr float kPocketRight = 1005.18f;
    static constexpr float kPocketTop = 3.0f;
    static constexpr float kPocketBottom = 154.0f;
    static constexpr float kHoleX = 935.53f;
    static constexpr float kHoleY = 80.0f;
    static constexpr float kGlideSeconds = 0.5f;
    static constexpr int kTimerLifetime = 0;
    static constexpr int kTimerWin = 1;

    // The flight of a ball, apart from any scene: where it is, its unit velocity and the walls it
    // bounced off, in order.
    struct Flight {
        FPoint position;
        FPoint velocity;
        std::vector<int> hits;
    };
    enum Outcome { kFlying = 0, kInPocket = 1, kLost = 2 };

    // Queued in the scene's world; tells the scene it was fired.
    Ball(CH1_CityEmbankmentJukeBox_MG* scene, FPoint direction, FPoint start, float lifetime);

    void Update(float now) override;
    void OnTimer(int id) override;

    // Lost: the scene hears of the mistake and the ball goes (nothing once it is in the pocket).
    void Lose();
    // In the pocket: the glide, and the win half a second later.
    void Finish();
    bool IsFinished() const { return m_finished; }
    const Flight& GetFlight() const { return m_flight; }

    // ---- The rules, without a scene ----

    // One step: the first wall the move crosses may bounce it; a bounce off a wall hit before loses
    // the ball (kLost). `bounced` tells whether it bounced.
    static Outcome Step(const WallList& walls, Flight& flight, bool& bounced);
    // One tick: five steps (none after a loss), then the pocket test. `bounces` counts the bounces.
    static Outcome Advance(const WallList& walls, Flight& flight, int& bounces);
    static bool InPocket(FPoint position);

private:
    CH1_CityEmbankmentJukeBox_MG* m_scene;
    Flight m_flight;
    bool m_finished = false;
    bool m_lost = false;
};

} // namespace Tide
