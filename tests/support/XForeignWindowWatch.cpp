#include "tests/support/XForeignWindowWatch.h"

#include "tests/support/XWindowTitle.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>

namespace testsupport {

namespace {

constexpr int kLookMs = 20;

Display* display(void* d) {
    return static_cast<Display*>(d);
}

} // namespace

XForeignWindowWatch::XForeignWindowWatch(const std::string& name, const std::string& gameTitlePart)
    : m_display(XOpenDisplay(name.c_str())), m_gameTitlePart(gameTitlePart) {
    if (!m_display) return;
    // A window may go between listing it and asking after it: Xlib's default handler would end
    // the test program for that.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    // The root's children going: a destroyed window's id may come back as another client's window.
    XSelectInput(display(m_display), DefaultRootWindow(display(m_display)), SubstructureNotifyMask);
    m_thread = std::thread([this] { run(); });
}

XForeignWindowWatch::~XForeignWindowWatch() {
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
    if (m_display) XCloseDisplay(display(m_display));
}

void XForeignWindowWatch::during(const std::string& what) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_during = what;
}

std::vector<XForeignWindowWatch::Sighting> XForeignWindowWatch::sightings() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_foreign;
}

std::vector<std::string> XForeignWindowWatch::foreign() const {
    std::vector<std::string> titles;
    for (const Sighting& s : sightings())
        titles.push_back(s.title);
    return titles;
}

void XForeignWindowWatch::look() {
    std::lock_guard<std::mutex> guard(m_lock);
    lookLocked();
}

void XForeignWindowWatch::run() {
    while (!m_stop) {
        look();
        std::this_thread::sleep_for(std::chrono::milliseconds(kLookMs));
    }
}

void XForeignWindowWatch::lookLocked() {
    Display* d = display(m_display);
    Window root = DefaultRootWindow(d), parent = 0, *children = nullptr;
    unsigned count = 0;
    XSync(d, False);
    // Windows destroyed since the last look are forgotten first, so that a window that took the id
    // of one of them is seen as the new window it is.
    while (XPending(d) > 0) {
        XEvent event;
        XNextEvent(d, &event);
        if (event.type == DestroyNotify) m_seen.erase(event.xdestroywindow.window);
    }
    if (!XQueryTree(d, root, &root, &parent, &children, &count)) return;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable) continue;
        const std::string title = XWindowTitle(d, children[i]);
        if (!title.empty() && title.find(m_gameTitlePart) != std::string::npos) continue;
        // A window destroyed between its attributes and its title (the game's own, as the game ends)
        // reads as one without a title: only a window still there counts.
        if (title.empty() && (!XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable))
            continue;
        if (m_seen.insert(children[i]).second)
            m_foreign.push_back({title.empty() ? "(no title)" : title, m_during});
        // The close request a window manager sends.
        XEvent close{};
        close.xclient.type = ClientMessage;
        close.xclient.window = children[i];
        close.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
        close.xclient.format = 32;
        close.xclient.data.l[0] = long(XInternAtom(d, "WM_DELETE_WINDOW", False));
        close.xclient.data.l[1] = CurrentTime;
        XSendEvent(d, children[i], False, NoEventMask, &close);
    }
    if (children) XFree(children);
    XFlush(d);
}

} // namespace testsupport
