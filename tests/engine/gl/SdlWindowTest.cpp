#include "platform/SdlWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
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

} // namespace
