// The desktop questions the start-up asks before its window exists.
#include "platform/SdlWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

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
