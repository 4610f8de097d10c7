#pragma once
#include "framework/AnimSprite.h"

#include <string>

namespace Tide {

class AnimSpriteExtListener;

// An animated sprite with a listener told of the end of its animation and of its crop tweens, edge
// crop tweens that reveal or hide the picture from one side, and a set of actions that timers with
// reserved ids perform when they fall due (the timer's name carries the action's parameters):
//   -8000 "%d"        show cel n
//   -7999 / -7998     show / hide
//   -7997 "%d %f"     fade to alpha over seconds (linear)
//   -7996 "%f %f"     move to x, y
//   -7995 "%f %f %f"  size to width, height over seconds (sigmoid)
//   -7994             blink: flip visibility and run again after the blink period
//   -7993             toggle between cels A and B and run again after the toggle period
class AnimSpriteExt : public AnimSprite {
public:
    static constexpr int kTimerSetCel = -8000;
    static constexpr int kTimerShow = -7999;
    static constexpr int kTimerHide = -7998;
    static constexpr int kTimerFade = -7997;
    static constexpr int kTimerMove = -7996;
    static constexpr int kTimerSize = -7995;
    static constexpr int kTimerBlink = -7994;
    static constexpr int kTimerCelToggle = -7993;
    // Blinking and cel toggling run at this period until told otherwise.
    static constexpr float kDefaultPeriod = 0.5f;
    // A tween never runs shorter than this, so its progress never divides by zero.
    static constexpr float kMinTweenDuration = 0.01f;

    // The four edges a crop tween can work on, in the order they are advanced.
    enum Edge { kRight = 0, kLeft = 1, kBottom = 2, kTop = 3, kEdgeCount = 4 };

    explicit AnimSpriteExt(ObjScene* scene);

    void UpdateActions(float step) override;
    void OnNamedTimer(int id, const std::string& name) override;
    void OnAnimationFinished() override;

    void SetListener(AnimSpriteExtListener* listener) { m_listener = listener; }
    AnimSpriteExtListener* GetListener() const { return m_listener; }

    // Crop tweens: the visible fraction from that edge runs from its current value to `target`
    // over `duration` seconds of the object's clock (at least kMinTweenDuration). Restarting a
    // running tween starts it over from the value it has reached.
    void StartCropLeftTween(float duration, float target) { StartCropTween(kLeft, duration, target); }
    void StartCropRightTween(float duration, float target) { StartCropTween(kRight, duration, target); }
    void StartCropBottomTween(float duration, float target) { StartCropTween(kBottom, duration, target); }
    void StartCropTopTween(float duration, float target) { StartCropTween(kTop, duration, target); }
    void StartCropTween(Edge edge, float duration, float target);
    bool IsTweenRunning(Edge edge) const { return m_tweens[edge].running; }
    // The fraction of the picture visible from `edge` as the crop stands now (1 when uncropped).
    float GetCropFraction(Edge edge) const;

    // A timer that carries its action's parameters in its name (see the table above).
    using BaseGameObj::SetTimer;
    void SetTimer(float delay, int id, const std::string& name);

    // Blinking and cel toggling: the settings, and starters that set the first timer.
    void SetBlinkPeriod(float seconds) { m_blinkPeriod = seconds; }
    float GetBlinkPeriod() const { return m_blinkPeriod; }
    void SetCelToggle(int celA, int celB, float seconds);
    float GetTogglePeriod() const { return m_togglePeriod; }
    void StartBlink(float period);
    void StartCelToggle(int celA, int celB, float period);

protected:
    struct CropTween {
        bool running = false;
        float elapsed = 0.0f;
        float duration = 0.0f;
        float from = 0.0f;
        float to = 0.0f;
    };
    void ApplyCrop(Edge edge, float fraction);
    // A repeating action's period; a period that is not a positive number falls back to the default.
    static float SafePeriod(float seconds);

    float m_blinkPeriod = kDefaultPeriod;
    float m_togglePeriod = kDefaultPeriod;
    int m_celA = 0;
    int m_celB = 0;
    bool m_togglePhase = true;
    AnimSpriteExtListener* m_listener = nullptr;
    CropTween m_tweens[kEdgeCount];
};

} // namespace Tide
