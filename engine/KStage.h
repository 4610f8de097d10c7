#pragma once
#include "engine/KObjectBase.h"
#include "engine/KWindow.h"

// The 3D state around drawing models for one frame: projection and view matrices, an ambient
// light and up to eight lights, set on the window between begin and end. The fields are the
// caller's to fill before begin.
class KStage : public KObjectBase {
public:
    static constexpr int kLights = 8;

    explicit KStage(KWindow* window);

    // Sends the ambient colour (alpha 0) to the window and marks it enabled.
    void applyAmbientLight();
    // Ambient colour back to black; with an external begin the window hears of it at once.
    void clearAmbientLight();
    // Opens the 3D state (clear depth, depth writes, cull mode 2) with the stage's lights and
    // matrices; nothing when the caller began it elsewhere.
    void begin();
    // Closes the 3D state and puts the 2D world view back.
    void end();

    KWindow* window;
    float projection[16];
    float view[16];
    bool externalBegin = false;
    bool ambientEnabled = false;
    float ambient[3] = {0, 0, 0};
    bool lightEnabled[kLights] = {};
    KLight lights[kLights];
};
