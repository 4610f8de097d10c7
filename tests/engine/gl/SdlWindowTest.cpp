#include "platform/SdlWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace {

// The rectangle SDL holds for the window's pointer confinement; width 0 when there is none.
SDL_Rect confinement(const platform::SdlWindow& window) {
    const SDL_Rect* rect = SDL_GetWindowMouseRect(static_cast<SDL_Window*>(window.handle()));
    return rect ? *rect : SDL_Rect{0, 0, 0, 0};
}

TEST(SdlWindow, ThePointerConfinementFollowsEveryChangeAndIsGivenOnceForTheSameRectangle) {
    platform::SdlWindow::Failure failure{};
    auto window = platform::SdlWindow::create("pointer clip", 64, 48, false, false, true, &failure);
    if (!window) {
        std::fprintf(stderr, "*** SKIPPED: no OpenGL window could be created ***\n");
        GTEST_SKIP() << "no OpenGL window could be created";
    }
    SDL_Window* sdl = static_cast<SDL_Window*>(window->handle());
    struct Step {
        const char* what;
        int x, y, width, height;
        SDL_Rect held;
    };
    const Step steps[] = {
        {"a rectangle", 4, 5, 30, 20, {4, 5, 30, 20}},
        {"another one", 0, 0, 64, 48, {0, 0, 64, 48}},
        {"released", 0, 0, 0, 0, {0, 0, 0, 0}},
        {"the first one again", 4, 5, 30, 20, {4, 5, 30, 20}},
        {"a zero height releases it", 4, 5, 30, 0, {0, 0, 0, 0}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        window->clipPointer(s.x, s.y, s.width, s.height);
        const SDL_Rect held = confinement(*window);
        EXPECT_EQ(held.x, s.held.x);
        EXPECT_EQ(held.y, s.held.y);
        EXPECT_EQ(held.w, s.held.w);
        EXPECT_EQ(held.h, s.held.h);
    }
    // The same rectangle asked again (as every frame in full screen asks it) is not given again:
    // what SDL holds is left as it is.
    window->clipPointer(1, 2, 10, 10);
    const SDL_Rect other{7, 7, 3, 3};
    SDL_SetWindowMouseRect(sdl, &other);
    window->clipPointer(1, 2, 10, 10);
    EXPECT_EQ(confinement(*window).x, 7);
}

// Whether the game's window fits is decided by a desktop the platform has read. One it could not
// read (no video connection: a display that refused it) is not taken for a small one, which would
// force full screen on a start that the settings and the desktop open in a window.
TEST(SdlWindow, OnlyADesktopThatWasReadCanBeTooSmallForTheWindow) {
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "another test left the video subsystem running";
    struct Case {
        int width, height;
        bool fitsOnTheDesktopRead;
    };
    const Case cases[] = {{320, 240, true}, {100000, 240, false}, {320, 100000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_TRUE(platform::SdlWindow::fitsOnDesktop(c.width, c.height)) << "without a desktop read";
        ASSERT_TRUE(platform::SdlWindow::startVideo()) << SDL_GetError();
        EXPECT_EQ(platform::SdlWindow::fitsOnDesktop(c.width, c.height), c.fitsOnTheDesktopRead);
        platform::SdlWindow::stopVideo();
    }
}

// The environment variables a case sets (no value: unset), given back as they were when it goes.
class ScopedEnvironment {
public:
    explicit ScopedEnvironment(const std::map<std::string, std::optional<std::string>>& values) {
        for (const auto& [name, value] : values) {
            const char* old = std::getenv(name.c_str());
            m_old[name] = old ? std::optional<std::string>(old) : std::nullopt;
            set(name, value);
        }
    }
    ~ScopedEnvironment() {
        for (const auto& [name, value] : m_old)
            set(name, value);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    static void set(const std::string& name, const std::optional<std::string>& value) {
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
    std::map<std::string, std::optional<std::string>> m_old;
};

// A display number no X server here has: neither its socket nor its lock file is there.
std::string deadDisplay() {
    for (int number = 6000;; ++number) {
        const std::string n = std::to_string(number);
        if (!std::filesystem::exists("/tmp/.X11-unix/X" + n) && !std::filesystem::exists("/tmp/.X" + n + "-lock"))
            return ":" + n;
    }
}

// SDL falls back on its offscreen driver when no display answers, and the game would then run with
// no window anyone sees: a headless driver is used only where SDL_VIDEODRIVER names it. A start
// that cannot have a display fails at once, saying why; one whose desktop does not answer fails
// after its wait, on the desktop's driver, not on a headless one.
TEST(SdlWindow, AHeadlessDriverRunsOnlyWhereItIsNamed) {
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "another test left the video subsystem running";
    const std::string dead = deadDisplay();
    struct Case {
        const char* name;
        std::optional<std::string> driver;
        std::optional<std::string> display;
        bool starts;
        // The failure's text; where `failureEnd` is given, its start, and `failureEnd` its end (SDL's
        // own reason stands between them).
        std::string failure;
        const char* failureEnd;
    };
    const Case cases[] = {
        {"nothing named", std::nullopt, std::nullopt, false,
         "no display is named (DISPLAY and WAYLAND_DISPLAY are not set); the game needs a desktop to show "
         "its window",
         nullptr},
        {"a desktop that does not answer", std::nullopt, dead, false,
         "the display \"" + dead + "\" (DISPLAY) could not be opened: no X server is there",
         "; the game needs a desktop to show its window"},
        {"a driver this build lacks", "no-such-driver", std::nullopt, false,
         "the video driver \"no-such-driver\" that SDL_VIDEODRIVER names is not available", nullptr},
        {"the offscreen driver", "offscreen", std::nullopt, true, "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScopedEnvironment environment(
            {{"SDL_VIDEODRIVER", c.driver}, {"DISPLAY", c.display}, {"WAYLAND_DISPLAY", std::nullopt}});
        EXPECT_EQ(c.starts, platform::SdlWindow::startVideo());
        const std::string failure = platform::SdlWindow::videoFailure();
        if (c.failureEnd == nullptr) {
            EXPECT_EQ(c.failure, failure);
        } else {
            const std::string end = c.failureEnd;
            EXPECT_EQ(failure.rfind(c.failure, 0), 0u) << failure;
            EXPECT_TRUE(failure.size() >= c.failure.size() + end.size() &&
                        failure.compare(failure.size() - end.size(), end.size(), end) == 0)
                << failure;
        }
        if (SDL_WasInit(SDL_INIT_VIDEO)) {
            EXPECT_STREQ("offscreen", SDL_GetCurrentVideoDriver());
            platform::SdlWindow::stopVideo();
        }
        EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    }
}

} // namespace
