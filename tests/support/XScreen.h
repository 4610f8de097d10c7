#pragma once
#include <ostream>
#include <string>

namespace testsupport {

// A rectangle of an X screen, in pixels.
struct XRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const XRect&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const XRect& r) {
    return out << r.width << "x" << r.height << "+" << r.x << "+" << r.y;
}

struct XRgb {
    int r = 0, g = 0, b = 0;
};

inline bool near(XRgb a, XRgb b, int tolerance = 16) {
    const auto within = [tolerance](int p, int q) { return p - q <= tolerance && q - p <= tolerance; };
    return within(a.r, b.r) && within(a.g, b.g) && within(a.b, b.b);
}

// The screen and the top-level windows of an X server, read through Xlib, and the X server's own
// pointer and button (xdotool) for clicks.
class XScreen {
public:
    explicit XScreen(const std::string& name);
    ~XScreen();
    XScreen(const XScreen&) = delete;
    XScreen& operator=(const XScreen&) = delete;

    bool open() const { return m_display != nullptr; }

    // The window whose title holds `titlePart` where the X server has it now (not where the
    // program believes it is); false while it is not shown.
    bool window(const std::string& titlePart, XRect& rect);
    // The colour the screen shows at (x, y).
    XRgb pixel(int x, int y);
    // A left click at (x, y) of the screen; false when xdotool failed.
    bool click(int x, int y);
    // Takes the keyboard focus from whichever window has it, as another program taking it would,
    // without a window of its own; false when the server could not be reached.
    bool takeFocusAway();

private:
    std::string m_name;
    void* m_display;
};

} // namespace testsupport
