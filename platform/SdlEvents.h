#pragma once
#include <cstdint>
#include <vector>

namespace platform {

// One window message as the engine's window procedure receives it: the Windows message number
// with its wParam and lParam (see WinMessages.h), addressed to an SDL window id (0 = every window).
struct WindowMessage {
    uint32_t windowId = 0;
    uint32_t message = 0;
    uint32_t wParam = 0;
    int32_t lParam = 0;
};

// Turns SDL's event queue into the message stream a Windows game window would have received, so
// that the engine builds its events by one set of rules. What Windows derives from key presses is
// derived here too: control characters (Backspace, Tab, Enter, Esc, Ctrl+letter) become character
// messages, keys pressed with Alt held and F10 become system-key messages (which make no engine
// event), a right-button release is followed by a context-menu message, and the second click of a
// double click arrives as a double-click message instead of a button press.
class SdlEvents {
public:
    // Takes every pending SDL event and appends the messages it stands for.
    static void pump(std::vector<WindowMessage>& out);
    // Waits at most `timeoutMs` for one SDL event and appends its messages; false on timeout.
    static bool waitOne(std::vector<WindowMessage>& out, int timeoutMs);
    // Puts the program's quit message into the queue (what Windows' PostQuitMessage does): the
    // next pump delivers it as a close of every window.
    static void postQuit();

    // Scales pointer positions from window units into the pixels the engine counts (a desktop
    // full screen stands for a display mode of another size); 1, 1 by default.
    static void setPointerScale(float scaleX, float scaleY);

    // The pointer in client pixels of the window under it, as the events so far placed it.
    static int pointerX();
    static int pointerY();
    // Moves the OS pointer inside the window (SdlWindow::handle; client pixels).
    static void warpPointer(void* windowHandle, int x, int y);

    // Whether the key with Windows virtual-key code `vk` is held, as the key events so far say.
    static bool isVirtualKeyDown(int vk);
    // Forgets held keys and buttons (the window lost the keyboard, so their releases go elsewhere).
    static void resetInputState();
};

} // namespace platform
