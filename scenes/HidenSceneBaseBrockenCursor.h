#pragma once
#include "core/FPoint.h"
#include "framework/AnimSprite.h"
#include "scenes/HidenSceneBase.h"

namespace Tide {

// The penalty sprite of the misclick penalty, in the HUD level where the pointer stood. While it
// exists the scene takes input only in GUI level 1 (where nothing is), ignores finds, miss counting
// and mouse moves, and shows no cursor of its own. With the game's own cursor on, a second sprite in
// the scene's after-cursor list plays the broken-cursor animation over it and the system pointer is
// held where it stood; with the system pointer in use the sprite is hidden and a wanderer drags the
// pointer about instead. Finish plays the animation out and then gives the scene back.
class HidenSceneBase::BrockenCursor : public AnimSprite {
public:
    static constexpr int kHudLevel = 4;
    static constexpr float kWidth = 110.0f, kHeight = 173.0f;
    // The sprite's centre from the pointer, and back.
    static constexpr float kOffsetX = 28.0f, kOffsetY = -12.0f;
    // The scene cursor's hotspot.
    static constexpr float kHotspotX = 28.0f, kHotspotY = 29.0f;
    // Without the animation the end comes this long after Finish.
    static constexpr float kPlainFinishSeconds = 0.1f;
    static constexpr int kTimerDone = 0;
    static constexpr const wchar_t* kOnAnimation = L"ANIM_CURSOR_DISABLE_HIDEN_ON";
    static constexpr const wchar_t* kOffAnimation = L"ANIM_CURSOR_DISABLE_HIDEN_OFF";

    explicit BrockenCursor(HidenSceneBase* scene);
    ~BrockenCursor() override;

    // Holds the system pointer in place while the game's own cursor is on.
    void UpdateActions(float step) override;
    // Timer 0: the scene is given back and the sprite goes.
    void OnTimer(int id) override;
    // The end of the penalty: the off animation (or a short moment), then timer 0. Once only.
    void Finish();

    AnimSprite* GetOverlay() const { return m_overlay; }
    bool IsFinishing() const { return m_finishing; }
    // The scene's GUI clock when the penalty began.
    double GetStartTime() const { return m_startTime; }
    // Where the pointer stood when the penalty began, in GUI coordinates.
    FPoint GetHeldPointer() const { return FPoint{GetX() - kOffsetX, GetY() - kOffsetY}; }

    // Whether the game draws its own cursor (so without a game).
    static bool CustomCursorsOn();
    // The scene's pointer, in the scene's world (`gui` false) or GUI coordinates.
    static FPoint PointerInScene(const HidenSceneBase& scene, bool gui);
    // Puts the system pointer on a scene point.
    static void WarpPointerTo(HidenSceneBase& scene, float x, float y, bool gui);

private:
    // Out of the after-cursor list and deleted.
    void DropOverlay();

    HidenSceneBase* m_scene;
    AnimSprite* m_overlay = nullptr;
    bool m_finishing = false;
    double m_startTime = 0.0;
};

} // namespace Tide
