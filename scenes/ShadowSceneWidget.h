#pragma once
#include "framework/Widget.h"

namespace Tide {

class QuenScene;

// The full-window black overlay of screen changes: mode 0 fades in from black, mode 1 fades out to
// black, mode 2 is the pause veil over the picture while the window is in the background (a grey
// pause sign at first; once time runs the veil clears and a white play triangle grows and fades).
// It adds itself to the widget manager above every screen, counts its delay and then its duration
// (ms), and when the fade ends removes itself and is deleted after the frame; a fade-out then marks
// its scene as closing (the scene tears itself down at its next tick), and the callback runs. The
// creator keeps no reference.
class ShadowSceneWidget : public Widget {
public:
    enum Mode { kFadeIn = 0, kFadeOut = 1, kDim = 2 };
    using Callback = void (*)();

    // Pause sign and play triangle of the veil.
    static constexpr int kVeilAlpha = 200;
    static constexpr int kPauseBarWidth = 50;
    static constexpr int kPauseBarHeight = 150;
    static constexpr int kPauseBarGap = 10;

    ShadowSceneWidget(int mode, QuenScene* scene, Callback callback, float durationMs, float delayMs);
    ~ShadowSceneWidget() override;

    // The variable update: `step` is the elapsed time in 10 ms units.
    void UpdateF(float step) override;
    void Draw(Graphics& g) override;

    int GetMode() const { return mMode; }
    bool IsDone() const { return mDone; }
    float GetElapsed() const { return mElapsed; }
    float GetDelay() const { return mDelay; }
    QuenScene* GetScene() const { return mScene; }
    // The black's alpha the next draw uses.
    int GetAlpha() const;

private:
    void DrawVeilSymbol(Graphics& g, int alpha);

    int mWindowWidth = 0;
    int mWindowHeight = 0;
    int mMode;
    float mDuration;
    float mDelay;
    float mElapsed = 0;
    QuenScene* mScene;
    bool mDone = false;
    Callback mCallback;
};

} // namespace Tide
