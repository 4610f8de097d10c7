#pragma once
#include "app/QuenApp.h"
#include "core/FPoint.h"
#include "tests/support/ScriptedGame.h"

#include <functional>
#include <string>

namespace Tide {
class BaseGameObj;
class QuenScene;
} // namespace Tide

namespace testsupport {

// Plays a scene the way a player would: it finds named objects through a lookup function, picks a
// point inside the object's hit shape, maps it through the scene's camera or GUI view and the
// window's mouse transform to window pixels, and pushes real SDL mouse and key events, which the
// application's frames then take along the whole road (window, engine event, application queue,
// widget manager, scene routing, listener). Every step runs the frames it needs; hit points use
// the rectangles of the last drawn frame, so the player draws a frame before it picks one.
class ScriptedPlayer {
public:
    using Lookup = std::function<Tide::BaseGameObj*(const std::string& name)>;

    // The scene must already be in the application's widget manager.
    ScriptedPlayer(Tide::QuenApp& app, Tide::QuenScene& scene, Lookup lookup);

    // Runs one frame: 10 ms of a manual clock, else whatever time really passed.
    void Frame();
    // Runs frames until the scene has ticked `ticks` more times; false when that never happened
    // within a generous number of frames (the scene is gone or no longer ticks).
    bool WaitTicks(int ticks);
    // Waits for the scene's entry fade (game clock 0.35 s) and draws a frame.
    bool WaitForEntry();
    // The expect step: runs ticks until `condition` holds, at most `maxTicks`; false (with
    // LastError naming `what`) when it never did.
    bool WaitUntil(const std::function<bool()>& condition, int maxTicks, const std::string& what);

    // The window pixel at which a click hits the named object: inside its shape, on the last
    // drawn frame, and not under a HUD object that would take the click first. False (with
    // LastError) when the object is missing, hidden or nowhere hit.
    bool FindPoint(const std::string& name, int& windowX, int& windowY);
    // Window pixels of a scene point (world or GUI coordinates), through the window transform.
    bool SceneToWindow(float x, float y, bool gui, int& windowX, int& windowY) const;

    // Steps. Buttons are 0 left, 1 right, 2 middle. Each returns false when its target was not
    // found; the events of a step are taken by the frames it runs.
    bool MoveTo(const std::string& name);
    void MoveToWindow(int windowX, int windowY);
    bool Click(const std::string& name, int button = 0);
    void ClickAtWindow(int windowX, int windowY, int button = 0, int clicks = 1);
    // A quick player's left click: the pointer darts onto the pixel in a single move and presses and
    // releases there at once. The scene routes only every second move, so whether the object under
    // the pixel heard of the pointer before the press depends on the moves before.
    void QuickClickAtWindow(int windowX, int windowY);
    // Presses on `from`, moves in `steps` moves to `to` (both named objects) and releases there.
    bool Drag(const std::string& from, const std::string& to, int steps = 8);
    void DragWindow(int fromX, int fromY, int toX, int toY, int steps = 8, int button = 0);
    // The two halves of a drag, for a test that looks at the scene while the button is held: a press
    // at the window pixel (the pointer is moved there first) and a release there. Moves in between
    // (MoveToWindow) reach the scene as drags.
    void PressAtWindow(int windowX, int windowY, int button = 0);
    void ReleaseAtWindow(int windowX, int windowY, int button = 0);
    void Wheel(int amount);
    // A key by SDL key code (and its scan code), pressed and released.
    void Key(int sdlKeyCode, int sdlScanCode);
    // Typed text (UTF-8, at most 31 bytes), as the system's text input delivers it.
    void Type(const std::string& utf8);

    const std::string& LastError() const { return m_error; }
    int FramesRun() const { return m_frames; }

private:
    void PushMotion(int x, int y);
    void PushButton(bool down, int button, int clicks, int x, int y);

    Tide::QuenApp& m_app;
    Tide::QuenScene& m_scene;
    Lookup m_lookup;
    int m_pointerX = 0, m_pointerY = 0;
    int m_frames = 0;
    std::string m_error;
};

} // namespace testsupport
