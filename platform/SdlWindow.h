#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace platform {

// One display mode: size, bits per pixel, refresh rate in Hz.
struct DisplayMode {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    int refreshRate = 0;
};

// An SDL window with its OpenGL compatibility context, owned by the engine's OpenGL window. Full
// screen is SDL's desktop full screen: the display mode never changes, and the engine draws its
// own viewport and bars inside it.
class SdlWindow {
public:
    // Where creation stopped, so that the caller can log the matching line.
    enum class Failure { None, Video, Window, Context, MakeCurrent };

    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Starts SDL's video subsystem (counted; each successful call is matched by the destructor of
    // a window or by stopVideo). A headless driver (offscreen, dummy) is used only where
    // SDL_VIDEODRIVER names it; otherwise the display DISPLAY or WAYLAND_DISPLAY names, asked again
    // for a few seconds while it refuses, and waited for within the start's one budget (about
    // half a minute, shared by every ask until the video runs) while its server has taken the
    // connection and not answered yet; the notice handler hears of that wait after a few seconds,
    // and of the driver the video started on. False when no video driver can start; videoFailure
    // then says why, naming the display that was tried and what it did.
    static bool startVideo();
    static void stopVideo();
    // Why the last startVideo failed, as a sentence for the log; empty after one that succeeded.
    static std::string videoFailure();

    // Where the video start's notices go: `text` for the log, `terminalToo` when the player at the
    // terminal must see it as well (standard error). Null: standard error only, those lines alone.
    using NoticeHandler = void (*)(const std::string& text, bool terminalToo);
    static void setNoticeHandler(NoticeHandler handler);
    // What is left of the start's budget once the video runs on a display, in milliseconds (0 when
    // spent); -1 while it does not, or on a headless driver, where no display is waited for.
    static int startTimeLeftMs();

    // The primary display's current mode; 32 bits and 60 Hz stand in where the driver has no figure.
    static DisplayMode desktopMode();
    // The modes of the first display, largest first.
    static std::vector<DisplayMode> displayModes();
    // Whether a captioned window with this client size fits in the desktop's usable area; true when
    // the desktop cannot be read (video not started), so that only a desktop known to be too small
    // forces full screen.
    static bool fitsOnDesktop(int width, int height);

    // Opens a window of the client size (centred, or covering the desktop in full screen) with an
    // OpenGL context made current. `failure` says which step failed when null is returned.
    static std::unique_ptr<SdlWindow> create(const std::string& titleUtf8, int width, int height,
                                             bool fullScreen, bool depthBuffer, bool hidden,
                                             Failure* failure);
    // SDL's text for the last failure.
    static std::string lastError();

    uint32_t id() const;
    void* handle() const { return m_window; }

    bool makeCurrent();
    void swap();
    // False when the driver cannot change the swap interval.
    bool setSwapInterval(int interval);

    // Switches between desktop full screen and a window; false when SDL refused.
    bool setFullScreen(bool fullScreen);
    void setClientSize(int width, int height);
    void centerOnDesktop();
    void setTitle(const std::string& titleUtf8);
    void show();
    void raise();
    void minimize();
    void restore();
    // Raises the window and asks for the keyboard focus, which a window manager otherwise hands
    // out; nothing on a headless driver. False, with lastError, when the system refused.
    bool takeInputFocus();
    bool isMinimized() const;
    // The window has the keyboard. A driver without other windows (offscreen, dummy) counts a
    // visible, not minimised window as focused: nothing can be in front of it.
    bool hasFocus() const;

    // The client area in window units (what pointer positions count) and in pixels (what OpenGL
    // draws into); they differ on high-density displays.
    void windowSize(int* width, int* height) const;
    void drawableSize(int* width, int* height) const;

    // Confines the pointer to the rectangle of the client area (while the window has focus);
    // width 0 releases it.
    void clipPointer(int x, int y, int width, int height);

private:
    SdlWindow() = default;
    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    // Whether the video driver shows no real window (offscreen or dummy): such a window never has
    // the input focus, and counts as in front while it is shown and not minimised.
    bool m_headless = false;
    // The pointer's confinement last given to the platform (width 0: none), so that the same one
    // asked every frame is not given again.
    struct PointerClip {
        int x, y, width, height;
        bool operator==(const PointerClip&) const = default;
    };
    PointerClip m_pointerClip = {0, 0, 0, 0};
};

} // namespace platform
