// The real program on a real X server without a window manager: the window mode each start opens
// in, and full screen showing the whole picture with clicks landing where it is drawn. The suite
// runs only where the test command provides an X server (TIDE_TEST_X_DISPLAY); it starts X servers
// of its own beside it, one per desktop size it needs (a small 1024x768 desktop that cannot hold
// the game's window, a large 1920x1080 one), clicks through xdotool, and reads the screen and the
// windows through Xlib.
#include "app/core/Profile.h"
#include "app/core/TideProperties.h"
#include "tests/support/GameProgram.h"
#include "tests/support/ProgramProcess.h"
#include "tests/support/SampleTreeTest.h"
#include "tests/support/SettingsFiles.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

// Last: Xlib's macros (None, Status, Bool ...) would clash with the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

using testsupport::ProgramProcess;
using testsupport::TempDir;
using testsupport::wide;

namespace {

namespace fs = std::filesystem;

constexpr const char* kDataFolderName = "HollowRunes_VelkorLegacy_ce";
constexpr const char* kTitlePart = "Hollow Runes";
// Bounds on waiting for what the program does; generous, because the sanitizers and the software
// renderer make it slow. They are no measure of speed.
constexpr int kStartMs = 120000;
constexpr int kStepMs = 30000;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The path of a program found on PATH; empty when none is there.
std::string findProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const fs::path candidate = fs::path(folder.empty() ? "." : folder) / name;
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
}

// Polls `done` until it holds or `ms` pass; whether it held.
bool waitUntil(const std::function<bool()>& done, int ms) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << r.width << "x" << r.height << "+" << r.x << "+" << r.y;
}

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// An X server of the suite's own with one screen of the given size and no window manager. It
// picks a free display number itself and says which.
class OwnXServer {
public:
    OwnXServer(int width, int height) {
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        if (!m_server.start(findProgram("Xvfb"), {"-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp"}, {},
                            m_dir.path(), m_dir.file("xvfb.txt")))
            return;
        waitUntil(
            [this] {
                const std::string text = readFile(m_dir.file("xvfb.txt"));
                const size_t end = text.find('\n');
                if (end == std::string::npos || end == 0) return !m_server.running();
                m_name = ":" + text.substr(0, end);
                return true;
            },
            kStepMs);
    }
    ~OwnXServer() {
        if (m_server.running()) {
            ::kill(m_server.pid(), SIGTERM);
            if (m_server.wait(kStepMs) == -2) m_server.kill();
        }
    }

    bool ready() const { return !m_name.empty(); }
    const std::string& name() const { return m_name; }
    std::string output() const { return readFile(m_dir.file("xvfb.txt")); }

private:
    TempDir m_dir;
    ProgramProcess m_server;
    std::string m_name;
};

// The screen and the top-level windows of an X server, read through Xlib.
class XScreen {
public:
    explicit XScreen(const std::string& name) : m_display(XOpenDisplay(name.c_str())) {
        // A window may go between listing it and asking after it: Xlib's default handler would
        // end the test program for that.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }
    ~XScreen() {
        if (m_display) XCloseDisplay(m_display);
    }
    XScreen(const XScreen&) = delete;
    XScreen& operator=(const XScreen&) = delete;

    bool open() const { return m_display != nullptr; }

    // The game's window where the X server has it now (not where the program believes it is);
    // false while it is not shown.
    bool gameWindow(Rect& rect) {
        Window root = DefaultRootWindow(m_display), parent = 0, *children = nullptr;
        unsigned count = 0;
        XSync(m_display, False);
        if (!XQueryTree(m_display, root, &root, &parent, &children, &count)) return false;
        bool found = false;
        for (unsigned i = 0; i < count && !found; ++i) {
            char* name = nullptr;
            if (!XFetchName(m_display, children[i], &name) || name == nullptr) continue;
            const bool game = std::string(name).find(kTitlePart) != std::string::npos;
            XFree(name);
            XWindowAttributes a;
            if (!game || !XGetWindowAttributes(m_display, children[i], &a) || a.map_state != IsViewable) continue;
            int x = 0, y = 0;
            Window child = 0;
            XTranslateCoordinates(m_display, children[i], root, 0, 0, &x, &y, &child);
            rect = {x, y, a.width, a.height};
            found = true;
        }
        if (children) XFree(children);
        return found;
    }

    // The colour the screen shows at (x, y).
    Rgb pixel(int x, int y) {
        XImage* image = XGetImage(m_display, DefaultRootWindow(m_display), x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image) return {-1, -1, -1};
        const unsigned long p = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        return {int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
    }

private:
    Display* m_display;
};

bool near(Rgb a, Rgb b, int tolerance = 16) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// A left click at (x, y) of the screen, given as the X server's own pointer and button.
bool click(const std::string& display, int x, int y) {
    ProgramProcess xdotool;
    if (!xdotool.start(findProgram("xdotool"), {"mousemove", std::to_string(x), std::to_string(y), "click", "1"},
                       {{"DISPLAY", display}}, "."))
        return false;
    return xdotool.wait(kStepMs) == 0;
}

bool xdotoolInstalled() {
    return !findProgram("xdotool").empty();
}

// The sample tree with the game beside it, and a home folder of its own holding one player (so
// that the main menu asks for no name) and the window mode of the player's settings.
class XGameTree {
public:
    explicit XGameTree(bool windowed) {
        std::string tree;
        m_written = testsupport::SharedSampleTree("default", {}, m_ownTree, tree, m_error);
        std::error_code ec;
        fs::create_directories(m_dir.file("game"), ec);
        for (const auto& entry : fs::directory_iterator(tree, ec)) {
            if (entry.path().filename().string().front() == '.') continue;
            fs::create_symlink(entry.path(), fs::path(m_dir.file("game")) / entry.path().filename(), ec);
            if (ec) m_written = false, m_error = "could not link the tree: " + ec.message();
        }
        fs::create_hard_link(testsupport::GameProgram(), program(), ec);
        if (ec) fs::copy_file(testsupport::GameProgram(), program(), fs::copy_options::overwrite_existing, ec);
        if (ec) m_written = false, m_error = "could not place the program: " + ec.message();
        fs::create_directories(appData() + "users", ec);

        class AccountFile : public Tide::Profile {
        public:
            AccountFile() = default;
        } account;
        account.SetString(L"UserName", L"Ann");
        account.UpdateChecksum();
        if (!account.WriteXML(wide(appData() + "users/User_0.xml")))
            m_written = false, m_error = "could not write the player";
        testsupport::writeSettingsFile(wide(appData() + "settings.xml"),
                                       [windowed](Tide::TideProperties& p) { p.SetBoolean(L"IsWindowed", windowed); });
    }

    bool ready() const { return m_written; }
    const std::string& error() const { return m_error; }
    std::string program() const { return m_dir.file("game/HollowRunes"); }
    std::string appData() const { return m_dir.file("home") + "/.local/share/QuenGames/" + kDataFolderName + "/"; }
    std::string log() const { return readFile(appData() + "log.txt"); }
    std::string output() const { return readFile(m_dir.file("output.txt")); }
    // The window mode the player's settings hold; -1 when the file holds none.
    int savedWindowed() const {
        const Tide::TideProperties p = testsupport::readSettingsFile(wide(appData() + "settings.xml"));
        if (!p.HasBoolean(L"IsWindowed")) return -1;
        return p.GetBoolean(L"IsWindowed", false) ? 1 : 0;
    }

    bool start(ProgramProcess& game, const std::string& display) const {
        return game.start(program(), {},
                          {{"HOME", m_dir.file("home")},
                           {"XDG_DATA_HOME", ""},
                           {"XDG_CONFIG_HOME", ""},
                           {"XDG_CACHE_HOME", ""},
                           {"DISPLAY", display},
                           {"SDL_VIDEODRIVER", "x11"},
                           {"SDL_AUDIODRIVER", "dummy"},
                           {"ASAN_OPTIONS", "detect_leaks=0"},
                           {"TIDE_TEST_FRAMES", ""},
                           {"TIDE_TEST_SCREENSHOT", ""}},
                          m_dir.file("game"), m_dir.file("output.txt"));
    }

    // Ends the game as the system's quit request does (it saves its settings); its exit status.
    static int quit(ProgramProcess& game) {
        ::kill(game.pid(), SIGTERM);
        return game.wait(kStartMs);
    }

private:
    std::unique_ptr<TempDir> m_ownTree;
    TempDir m_dir;
    bool m_written = false;
    std::string m_error;
};

class XServerFullScreen : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("TIDE_TEST_X_DISPLAY");
        if (display == nullptr || *display == '\0') GTEST_SKIP() << "no X server for this stage";
        ASSERT_TRUE(xdotoolInstalled()) << "the X server stage needs xdotool";
        ASSERT_FALSE(findProgram("Xvfb").empty()) << "the X server stage needs Xvfb";
    }
};

// The game's size on each desktop (the widest size that fits the desktop's shape) and the window
// the X server must show for each mode.
struct StartCase {
    const char* name;
    int desktopWidth, desktopHeight;
    bool settingsWindowed;
    Rect window;
    const char* logMode;
};

TEST_F(XServerFullScreen, EveryStartOpensInTheModeOfTheSettingsAndTheDesktopAlone) {
    const StartCase cases[] = {
        {"large desktop, windowed", 1920, 1080, true, {280, 156, 1360, 768}, "(windowed mode)"},
        {"large desktop, full screen", 1920, 1080, false, {0, 0, 1920, 1080}, "(fullscreen mode)"},
        // A desktop that cannot hold a window of the game's size forces full screen, and the
        // player's window mode stays in the settings for a larger desktop.
        {"small desktop, windowed", 1024, 768, true, {0, 0, 1024, 768}, "(fullscreen mode)"},
        {"small desktop, full screen", 1024, 768, false, {0, 0, 1024, 768}, "(fullscreen mode)"},
    };
    // Each case starts the game several times over the settings the previous start left: a start
    // that once opened in another mode and saved it would show here.
    constexpr int kStarts = 3;
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        OwnXServer server(c.desktopWidth, c.desktopHeight);
        ASSERT_TRUE(server.ready()) << server.output();
        XScreen screen(server.name());
        ASSERT_TRUE(screen.open());
        XGameTree tree(c.settingsWindowed);
        ASSERT_TRUE(tree.ready()) << tree.error();
        for (int start = 0; start < kStarts; ++start) {
            SCOPED_TRACE("start " + std::to_string(start + 1));
            ProgramProcess game;
            ASSERT_TRUE(tree.start(game, server.name()));
            Rect shown;
            waitUntil([&] { return (screen.gameWindow(shown) && shown == c.window) || !game.running(); }, kStartMs);
            EXPECT_EQ(shown, c.window) << tree.log() << tree.output();
            EXPECT_NE(tree.log().find(c.logMode), std::string::npos) << tree.log();
            EXPECT_EQ(0, XGameTree::quit(game)) << tree.output();
            EXPECT_EQ(c.settingsWindowed ? 1 : 0, tree.savedWindowed());
        }
    }
}

// Game coordinates of the options window of the 1360x768 game: a spot of its plain panel, and the
// full-screen box (20 x 20) with the main menu's Options button, which opens it.
constexpr int kPanelX = 500, kPanelY = 100;
constexpr int kBoxX = 770, kBoxY = 488;
// The Options button: a spot of its face, and one on its word, where a click takes. The faces of
// Play and Quit and a spot of the sky above tell the main menu from the pictures before it.
constexpr int kOptionsFaceX = 680, kOptionsY = 458;
constexpr int kOptionsX = 702;
constexpr int kPlayFaceX = 320, kQuitFaceX = 1010, kFacesY = 444;
constexpr int kSkyX = 500, kSkyY = 100;
constexpr Rgb kSky = {20, 30, 59};
// A spot of the loading screen's "Click to continue" bar, which is plain ground in the main menu.
constexpr int kContinueX = 450, kContinueY = 711;
constexpr Rgb kPanel = {214, 196, 160};
constexpr Rgb kButtonFace = {240, 226, 188};
constexpr Rgb kClearedBox = {90, 70, 50};

// Where a game coordinate shows on the screen: in a window at its place, in full screen scaled to
// the desktop's height and centred between the bars.
struct Mapping {
    double offsetX = 0, offsetY = 0, scale = 1;
    int x(int gameX) const { return int(offsetX + (gameX + 0.5) * scale); }
    int y(int gameY) const { return int(offsetY + (gameY + 0.5) * scale); }
};

TEST_F(XServerFullScreen, AClickInFullScreenLandsOnTheBoxWhereItIsDrawn) {
    OwnXServer server(1920, 1080);
    ASSERT_TRUE(server.ready()) << server.output();
    XScreen screen(server.name());
    ASSERT_TRUE(screen.open());
    XGameTree tree(true);
    ASSERT_TRUE(tree.ready()) << tree.error();
    ProgramProcess game;
    ASSERT_TRUE(tree.start(game, server.name()));
    const Rect windowed{280, 156, 1360, 768};
    Rect shown;
    ASSERT_TRUE(waitUntil([&] { return screen.gameWindow(shown) && shown == windowed; }, kStartMs))
        << shown << "\n" << tree.log() << tree.output();
    const Mapping inWindow{double(windowed.x), double(windowed.y), 1.0};

    // Through the loading screen's click (repeated until the main menu shows: a click before the
    // loading ends goes unheard) to the main menu, and its Options button.
    const auto menuShown = [&] {
        return near(screen.pixel(inWindow.x(kOptionsFaceX), inWindow.y(kOptionsY)), kButtonFace) &&
               near(screen.pixel(inWindow.x(kPlayFaceX), inWindow.y(kFacesY)), kButtonFace) &&
               near(screen.pixel(inWindow.x(kQuitFaceX), inWindow.y(kFacesY)), kButtonFace) &&
               near(screen.pixel(inWindow.x(kSkyX), inWindow.y(kSkyY)), kSky);
    };
    bool menu = false;
    for (int attempt = 0; attempt < 40 && !menu && game.running(); ++attempt) {
        ASSERT_TRUE(click(server.name(), inWindow.x(kContinueX), inWindow.y(kContinueY)));
        menu = waitUntil(menuShown, 3000);
    }
    ASSERT_TRUE(menu) << tree.log();
    // The button is clicked again while the menu still shows it: a click while the menu fades in
    // goes unheard. Once the options window covers it, nothing is clicked there any more.
    const auto optionsShown = [&] {
        return near(screen.pixel(inWindow.x(kPanelX), inWindow.y(kPanelY)), kPanel);
    };
    bool opened = false;
    for (int attempt = 0; attempt < 20 && !opened && game.running(); ++attempt) {
        if (menuShown()) ASSERT_TRUE(click(server.name(), inWindow.x(kOptionsX), inWindow.y(kOptionsY)));
        opened = waitUntil(optionsShown, 8000);
    }
    ASSERT_TRUE(opened) << tree.log();
    ASSERT_TRUE(near(screen.pixel(inWindow.x(kBoxX), inWindow.y(kBoxY)), kClearedBox));

    // The box switches to full screen: the window covers the desktop, and the picture fills its
    // height with the game's width centred.
    ASSERT_TRUE(click(server.name(), inWindow.x(kBoxX), inWindow.y(kBoxY)));
    const Rect desktop{0, 0, 1920, 1080};
    EXPECT_TRUE(waitUntil([&] { return screen.gameWindow(shown) && shown == desktop; }, kStepMs))
        << "the full-screen window shows as " << shown << "\n"
        << tree.log();
    const double scale = 1080.0 / 768.0;
    const Mapping inFullScreen{(1920 - int(1360 * scale)) / 2.0, 0.0, scale};
    EXPECT_TRUE(waitUntil([&] { return near(screen.pixel(inFullScreen.x(kPanelX), inFullScreen.y(kPanelY)), kPanel); },
                          kStepMs))
        << "the options window is not drawn where full screen puts it";
    // The box is drawn at its place (ticked now: no longer the cleared box's colour, nor the panel's).
    const Rgb box = screen.pixel(inFullScreen.x(kBoxX), inFullScreen.y(kBoxY));
    EXPECT_FALSE(near(box, kPanel));
    EXPECT_FALSE(near(box, kClearedBox));
    // The pillars beside the picture are black (once the frames after the switch have covered
    // what the X server showed there before).
    for (int x : {0, 3, 1916, 1919}) {
        Rgb pillar;
        EXPECT_TRUE(waitUntil([&] { return near(pillar = screen.pixel(x, 540), {0, 0, 0}, 4); }, kStepMs))
            << x << ": " << pillar.r << "," << pillar.g << "," << pillar.b;
    }

    // A click where the box is drawn reaches it: the game goes back to its window.
    ASSERT_TRUE(click(server.name(), inFullScreen.x(kBoxX), inFullScreen.y(kBoxY)));
    EXPECT_TRUE(waitUntil([&] { return screen.gameWindow(shown) && shown == windowed; }, kStepMs))
        << "the click in full screen did not reach the box: the window shows as " << shown << "\n"
        << tree.log();
    EXPECT_EQ(0, XGameTree::quit(game)) << tree.output();
    EXPECT_EQ(1, tree.savedWindowed());
}

} // namespace
