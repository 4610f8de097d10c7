#pragma once
#include "framework/Widget.h"

namespace Tide {

class QuenScene;

// The full-window black overlay of screen changes: mode 0 fades in from black, mode 1 fades out to
// black, mode 2 is the veil over the picture while the window is in the background. It adds itself
// to the widget manager, counts its delay and then its duration (ms), calls its callback when it
// ends, and removes and deletes itself: the creator keeps no reference.
// This is the least form until the scene framework is built: no pause sign, and the scene passed
// in mode 1 is not marked closing since no scene class exists yet.
class ShadowSceneWidget : public Widget {
public:
    enum Mode { kFadeIn = 0, kFadeOut = 1, kDim = 2 };
    using Callback = void (*)();

    ShadowSceneWidget(int mode, QuenScene* scene, Callback callback, float durationMs, float delayMs);
    ~ShadowSceneWidget() override;

    // The variable update: `step` is the elapsed time in 10 ms units.
    void UpdateF(float step) override;
    void Draw(Graphics& g) override;

    int GetMode() const { return mMode; }
    bool IsDone() const { return mDone; }
    // The black's alpha the next draw uses.
    int GetAlpha() const;

private:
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
