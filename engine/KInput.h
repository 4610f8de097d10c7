#pragma once
#include "engine/KEvent.h"

#include <cstdint>

class KWindow;
class KGraphic;
namespace platform {
struct WindowMessage;
}

// The process-wide input state: the mapping from window pixels to game coordinates, the OS
// pointer's visibility, the table between Windows virtual keys and engine key codes, the engine's
// own cursor picture and the optional touch emulation. Every window binds it when it opens or
// changes mode and unbinds it when it goes; the window procedure builds its KEvents through it.
class KInput {
public:
    // Rebuilds the key table, binds `window`, resets the mouse transform and remakes the cursor
    // picture with the current renderer.
    static void attachWindow(KWindow* window);
    // Deletes the cursor picture and unbinds the window.
    static void detachWindow();
    static KWindow* getWindow();

    // True when any of the three values changed.
    static bool setMouseTransform(int offsetX, int offsetY, float scale);
    // The transform in force: game = (client - offset) x scale.
    static void getMouseTransform(int* offsetX, int* offsetY, float* scale);
    // The OS pointer in game coordinates: (client + 0.5 - offset) x scale, truncated; 0 unbound.
    static int16_t getPointerX();
    static int16_t getPointerY();
    // With touch emulation the last touch position; else (client - offset) x scale, truncated.
    static int getMouseX();
    static int getMouseY();
    // Moves the OS pointer to a game position.
    static void setMousePosition(int x, int y);

    static void showPointer();
    static void hidePointer();
    static bool isPointerHidden();

    static bool isKeyDown(int engineKey);
    static int virtualKeyToEngineKey(int virtualKey);
    static int engineKeyToVirtualKey(int engineKey);

    // Draws the engine's arrow at the pointer (the window calls it while presenting).
    static void drawBuiltinCursor();

    // Kept equal to the bound window's setting.
    static void setTouchEmulation(bool enable);
    static bool getTouchEmulation();

    // The window procedure's event building for one message: builds the record, sends it (and the
    // extra records some messages make) to `callback`. False when the callback answered false, so
    // that the window skips its own handling.
    static bool dispatchMessage(const platform::WindowMessage& message, KEventCallback callback);
};

// Touch emulation steps (left-button mouse input becomes touch input while it is on).
void convertMouseEventToTouch(KEvent* event, KEventCallback callback);
void emitMouseEventsForTouch(KEvent* event, KEventCallback callback);
void advanceTouchReleaseTimer(int elapsedMilliseconds, KEventCallback callback);
// Forgets any touch in progress (tests and window changes start from a clean state).
void resetTouchEmulation();
