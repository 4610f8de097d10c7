/*
 * Looks at an X server from outside the game: finds a window by title, reads single screen pixels,
 * clicks, and drops the keyboard focus. One Xlib connection, opened in the constructor and closed
 * in the destructor, serves all but the clicks, which a separate xdotool process makes on the
 * display of the same name. The calls on the connection need open() to be true, since they do not
 * test it themselves.
 */
#include "tests/support/XScreen.h"

#include "tests/support/OwnXServer.h"
#include "tests/support/ProgramProcess.h"
#include "tests/support/XWindowTitle.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace testsupport {

namespace {

// A bound on xdotool's run: generous, no measure of speed.
constexpr int kClickMs = 30000;

Display* display(void* d) {
    return static_cast<Display*>(d);
}

} // namespace

XScreen::XScreen(const std::string& name) : m_name(name), m_display(XOpenDisplay(name.c_str())) {
    // A window may go between listing it and asking after it: Xlib's default handler would end
    // the test program for that.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
}

XScreen::~XScreen() {
    if (m_display) XCloseDisplay(display(m_display));
}

bool XScreen::window(const std::string& titlePart, XRect& rect) {
    Display* d = display(m_display);
    Window root = DefaultRootWindow(d), parent = 0, *children = nullptr;
    unsigned count = 0;
    XSync(d, False);
    if (!XQueryTree(d, root, &root, &parent, &children, &count)) return false;
    bool found = false;
    for (unsigned i = 0; i < count && !found; ++i) {
        const bool wanted = XWindowTitle(d, children[i]).find(titlePart) != std::string::npos;
        XWindowAttributes a;
        if (!wanted || !XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable) continue;
        int x = 0, y = 0;
        Window child = 0;
        // The attributes give a position relative to the parent and outside the border;
        // translating the window's own (0, 0) to the root gives where its contents start on the
        // screen.
        XTranslateCoordinates(d, children[i], root, 0, 0, &x, &y, &child);
        rect = {x, y, a.width, a.height};
        found = true;
    }
    if (children) XFree(children);
    return found;
}

XRgb XScreen::pixel(int x, int y) {
    Display* d = display(m_display);
    // A point off the screen makes this request fail; the handler set in the constructor ignores
    // the error, and the null image becomes -1 in each channel.
    XImage* image = XGetImage(d, DefaultRootWindow(d), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return {-1, -1, -1};
    const unsigned long p = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    // Takes the pixel as 0xRRGGBB: 0xF0E2BC gives 240, 226, 188.
    return {int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
}

bool XScreen::click(int x, int y) {
    ProgramProcess xdotool;
    if (!xdotool.start(OwnXServer::findProgram("xdotool"),
                       {"mousemove", std::to_string(x), std::to_string(y), "click", "1"},
                       {{"DISPLAY", m_name}}, "."))
        return false;
    return xdotool.wait(kClickMs) == 0;
}

bool XScreen::takeFocusAway() {
    Display* d = display(m_display);
    // With the focus at None the server discards key presses until a focus is set again.
    XSetInputFocus(d, None, RevertToNone, CurrentTime);
    return XSync(d, False) != 0;
}

} // namespace testsupport
