/*
 * Checks that SDL's events come out as the Windows-style messages the program expects. The
 * fixture's helpers push hand-made events into SDL's own queue, one pump turns them into a list of
 * messages, and the tests compare numbers, parameters and order. Held keys, the pointer position
 * and its scale live in static state behind the pump and outlast a test, so the fixture resets
 * what could leak into the next one. The cursor test at the end needs neither queue nor fixture:
 * it converts bit planes directly.
 */
#include "platform/SdlEvents.h"
#include "platform/SdlCursor.h"
#include "platform/SdlWindow.h"
#include "platform/WinMessages.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using platform::WindowMessage;
namespace msg = platform::msg;
namespace vk = platform::vk;

namespace {

class SdlEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(platform::SdlWindow::startVideo()) << SDL_GetError();
        SDL_EventState(SDL_TEXTINPUT, SDL_ENABLE);
        // Starting the video can queue events of its own. They are pumped away first and the input
        // state is reset after that, because the pump may itself have changed that state.
        std::vector<WindowMessage> drain;
        platform::SdlEvents::pump(drain);
        platform::SdlEvents::resetInputState();
        // The scale is static too, and the mouse test leaves it at 2 by 0.5; without this line a
        // later test would read scaled positions.
        platform::SdlEvents::setPointerScale(1, 1);
    }
    // GoogleTest runs this even when SetUp failed, so it can follow a start that did not succeed.
    void TearDown() override { platform::SdlWindow::stopVideo(); }

    // The scan code names the key's position and the key code what the layout puts there, so a
    // test can set them apart. The modifiers are only what the event claims: no modifier key is
    // pressed by passing them.
    static void key(bool down, SDL_Scancode code, SDL_Keycode sym, Uint16 mod = KMOD_NONE,
                    bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat;
        e.key.keysym.scancode = code;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    }
    static void text(const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // Copies at most one byte less than the array holds; the event starts zeroed, so the text
        // is terminated even when it is cut.
        std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
        SDL_PushEvent(&e);
    }
    // SDL normally counts the clicks itself by time and distance. Here the test states the count,
    // so double clicks need no waiting.
    static void button(bool down, Uint8 which, int clicks, int x, int y) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = which;
        e.button.clicks = Uint8(clicks);
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    static std::vector<WindowMessage> pump() {
        std::vector<WindowMessage> out;
        platform::SdlEvents::pump(out);
        return out;
    }
    // The messages without the cursor-shape queries that precede moves.
    static std::vector<uint32_t> numbers(const std::vector<WindowMessage>& messages) {
        std::vector<uint32_t> out;
        for (const WindowMessage& m : messages)
            if (m.message != msg::kSetCursor) out.push_back(m.message);
        return out;
    }
};

// The virtual key has to follow the layout and the scan code the position. Each case releases its
// key again, so the next press is a first press too.
TEST_F(SdlEventsTest, KeysBecomeKeyMessagesWithVirtualKeyAndScanCode) {
    struct Case {
        SDL_Scancode code;
        SDL_Keycode sym;
        int vk;
        int scan;
    };
    const Case cases[] = {
        {SDL_SCANCODE_A, SDLK_a, vk::kA, 0x1E},
        {SDL_SCANCODE_Z, SDLK_z, vk::kA + 25, 0x2C},
        // An AZERTY keyboard: the key in the Q position types 'a' and is VK 'A'.
        {SDL_SCANCODE_Q, SDLK_a, vk::kA, 0x10},
        {SDL_SCANCODE_1, SDLK_1, vk::k0 + 1, 0x02},
        {SDL_SCANCODE_LEFT, SDLK_LEFT, vk::kLeft, 0x4B},
        {SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, vk::kShift, 0x2A},
        {SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, vk::kShift, 0x36},
        {SDL_SCANCODE_F1, SDLK_F1, vk::kF1, 0x3B},
        {SDL_SCANCODE_KP_5, SDLK_KP_5, vk::kNumpad0 + 5, 0x4C},
        {SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON, vk::kOem1, 0x27},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(c.code));
        key(true, c.code, c.sym);
        key(false, c.code, c.sym);
        const std::vector<WindowMessage> got = pump();
        ASSERT_EQ(got.size(), 2u);
        EXPECT_EQ(got[0].message, msg::kKeyDown);
        EXPECT_EQ(got[0].wParam, uint32_t(c.vk));
        // Bits 16 to 23 of lParam hold the scan code.
        EXPECT_EQ((uint32_t(got[0].lParam) >> 16) & 0xFF, uint32_t(c.scan));
        // Bit 30 says the key was down before and bit 31 that it is going up: a first press has
        // neither (0), a release both (3).
        EXPECT_EQ(uint32_t(got[0].lParam) >> 30, 0u); // first press
        EXPECT_EQ(got[1].message, msg::kKeyUp);
        EXPECT_EQ(uint32_t(got[1].lParam) >> 30, 3u); // was down, going up
    }
}

TEST_F(SdlEventsTest, KeyStateFollowsPressesAndFocusLoss) {
    key(true, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT);
    pump();
    EXPECT_TRUE(platform::SdlEvents::isVirtualKeyDown(vk::kShift));
    EXPECT_FALSE(platform::SdlEvents::isVirtualKeyDown(vk::kControl));
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
    const std::vector<WindowMessage> got = pump();
    // Losing the focus gives the activation message alone. The held Shift is forgotten without a
    // key-up message, since its real release would go to another window.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].message, msg::kActivate);
    EXPECT_EQ(got[0].wParam, platform::kActivateInactive);
    EXPECT_FALSE(platform::SdlEvents::isVirtualKeyDown(vk::kShift));
    // Virtual keys fit in one byte, so 300 is outside the range and must read as not held.
    EXPECT_FALSE(platform::SdlEvents::isVirtualKeyDown(300));
}

// What Windows' message translation adds or turns into system keys.
TEST_F(SdlEventsTest, ControlCharactersAreMadeAndAltKeysBecomeSystemKeys) {
    struct Case {
        const char* name;
        SDL_Scancode code;
        SDL_Keycode sym;
        Uint16 mod;
        std::vector<uint32_t> messages;
        // Ctrl with a letter gives the letter's place in the alphabet: c is 3 and z is 26. A plain
        // letter expects no character here because that comes with SDL's separate text event,
        // which this test does not send.
        uint32_t character; // of the WM_CHAR, when there is one
    };
    const Case cases[] = {
        {"backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE, {msg::kKeyDown, msg::kChar}, 8},
        {"tab", SDL_SCANCODE_TAB, SDLK_TAB, KMOD_NONE, {msg::kKeyDown, msg::kChar}, 9},
        {"enter", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, {msg::kKeyDown, msg::kChar}, 13},
        {"pad enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NONE, {msg::kKeyDown, msg::kChar}, 13},
        {"escape", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE, {msg::kKeyDown, msg::kChar}, 27},
        {"ctrl+c", SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL, {msg::kKeyDown, msg::kChar}, 3},
        {"ctrl+z", SDL_SCANCODE_Z, SDLK_z, KMOD_RCTRL, {msg::kKeyDown, msg::kChar}, 26},
        {"plain letter", SDL_SCANCODE_C, SDLK_c, KMOD_NONE, {msg::kKeyDown}, 0},
        {"alt+x", SDL_SCANCODE_X, SDLK_x, KMOD_LALT, {msg::kSysKeyDown}, 0},
        {"alt+enter", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT, {msg::kSysKeyDown}, 0},
        {"f10", SDL_SCANCODE_F10, SDLK_F10, KMOD_NONE, {msg::kSysKeyDown}, 0},
        {"alt", SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT, {msg::kSysKeyDown}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        key(true, c.code, c.sym, c.mod);
        const std::vector<WindowMessage> got = pump();
        EXPECT_EQ(numbers(got), c.messages);
        if (c.messages.size() == 2 && got.size() == 2) {
            // The character follows its key-down in the same pump, so it is the second message.
            EXPECT_EQ(got[1].wParam, c.character);
        }
        // F10 is a system key without Alt, so the held bit is asked only of the cases that carry
        // the modifier.
        if (c.mod & KMOD_ALT) {
            ASSERT_FALSE(got.empty());
            EXPECT_NE(got[0].lParam & platform::kKeyAltHeldBit, 0);
        }
        key(false, c.code, c.sym, c.mod);
        pump();
        // Alt or another key left as held would change how the next case is translated.
        platform::SdlEvents::resetInputState();
    }
}

TEST_F(SdlEventsTest, TextBecomesCharacterMessagesInUtf16Units) {
    text("a\xC3\xA9\xF0\x9F\x90\xAC"); // 'a', U+00E9, U+1F42C
    std::vector<WindowMessage> got = pump();
    // Three characters make four messages, as the last one lies beyond 16 bits. 0x1F42C less
    // 0x10000 is 0xF42C; its upper ten bits, 0x3D, give 0xD83D and its lower ten, 0x2C, give
    // 0xDC2C.
    ASSERT_EQ(got.size(), 4u);
    for (const WindowMessage& m : got)
        EXPECT_EQ(m.message, msg::kChar);
    EXPECT_EQ(got[0].wParam, uint32_t('a'));
    EXPECT_EQ(got[1].wParam, 0xE9u);
    EXPECT_EQ(got[2].wParam, 0xD83Du);
    EXPECT_EQ(got[3].wParam, 0xDC2Cu);

    // Malformed bytes are skipped, not turned into characters.
    text("\xFF\x80z");
    got = pump();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].wParam, uint32_t('z'));

    // Alt held: a system key on Windows, so no character.
    key(true, SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT);
    // A text event has no modifier field, so the Alt press queued just before it is what must
    // suppress the character.
    text("x");
    got = pump();
    EXPECT_EQ(numbers(got), (std::vector<uint32_t>{msg::kSysKeyDown}));
}

// One pump takes every event queued before it, in order, however many batches that makes, and
// leaves nothing behind for the next pump; events queued after it wait for the next one.
TEST_F(SdlEventsTest, OnePumpTakesEveryQueuedEventInOrder) {
    // The counts cover an empty queue, both sides of 32, and larger queues, where an event could
    // be lost or left over at the edge of a batch.
    for (int count : {0, 1, 31, 32, 33, 64, 100}) {
        std::u16string sent;
        for (int i = 0; i < count; ++i) {
            // The letters run through the alphabet and start again, so a lost, doubled or swapped
            // neighbour changes the received string.
            const char letter[2] = {char('a' + i % 26), 0};
            text(letter);
            sent += char16_t(letter[0]);
        }
        std::u16string received;
        for (const WindowMessage& m : pump()) {
            EXPECT_EQ(m.message, msg::kChar);
            received += char16_t(m.wParam);
        }
        EXPECT_EQ(received, sent) << count << " events";
        EXPECT_TRUE(pump().empty()) << count << " events";
    }
    // The empty pumps above must not stop later ones from taking new events.
    text("q");
    ASSERT_EQ(pump().size(), 1u);
}

TEST_F(SdlEventsTest, MouseButtonsWheelAndDoubleClicks) {
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 40;
    move.motion.y = 30;
    SDL_PushEvent(&move);
    button(true, SDL_BUTTON_LEFT, 1, 40, 30);
    button(false, SDL_BUTTON_LEFT, 1, 40, 30);
    button(true, SDL_BUTTON_LEFT, 2, 41, 30);
    button(false, SDL_BUTTON_LEFT, 2, 41, 30);
    // Counts 1, 2 and 3 become down, double click and down again.
    button(true, SDL_BUTTON_LEFT, 3, 41, 30); // a third quick click starts a new pair
    button(true, SDL_BUTTON_RIGHT, 1, 41, 30);
    button(false, SDL_BUTTON_RIGHT, 1, 41, 30);
    button(true, SDL_BUTTON_MIDDLE, 2, 41, 30);
    button(true, SDL_BUTTON_X1, 1, 41, 30); // no Windows message of ours
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -2;
    // SDL copies the event into its queue, so the same variable can be changed and pushed again.
    SDL_PushEvent(&wheel);
    wheel.wheel.y = 1;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    SDL_PushEvent(&wheel);

    const std::vector<WindowMessage> got = pump();
    // The right button's release brings a context-menu message after it. The X1 press leaves no
    // trace between the middle button and the wheel.
    EXPECT_EQ(numbers(got), (std::vector<uint32_t>{msg::kMouseMove, msg::kLButtonDown, msg::kLButtonUp,
                                                   msg::kLButtonDblClk, msg::kLButtonUp, msg::kLButtonDown,
                                                   msg::kRButtonDown, msg::kRButtonUp, msg::kContextMenu,
                                                   msg::kMButtonDblClk, msg::kMouseWheel, msg::kMouseWheel}));
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got[0].message, msg::kSetCursor); // Windows asks for the shape before each move
    EXPECT_EQ(got[1].lParam, platform::makeLParam(40, 30));
    EXPECT_EQ(got[2].wParam & platform::kMkLButton, platform::kMkLButton);
    // The upper half of wParam is the signed wheel distance, 120 for a notch: two notches down
    // give -240. The second event says 1, but its flipped direction reverses the sign, giving
    // -120.
    EXPECT_EQ(int16_t(got[got.size() - 2].wParam >> 16), -240);
    EXPECT_EQ(int16_t(got.back().wParam >> 16), -120);
    // The last button events were at x 41 while the only motion was at 40, so button events move
    // the known pointer position as well.
    EXPECT_EQ(platform::SdlEvents::pointerX(), 41);

    // Pointer positions follow the scale between window units and the engine's pixels.
    platform::SdlEvents::setPointerScale(2.0f, 0.5f);
    // No event comes in between, so the scale applies to the position already held: 41 times 2 is
    // 82, and 30 times 0.5 is 15.
    EXPECT_EQ(platform::SdlEvents::pointerX(), 82);
    EXPECT_EQ(platform::SdlEvents::pointerY(), 15);
}

// The window's close and SDL's quit both ask for a close, so two such messages are expected.
// Leaving the window becomes a mouse move outside the client area, and a moved window gives no
// message.
TEST_F(SdlEventsTest, WindowEventsBecomeActivationCloseAndLeave) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    for (Uint8 kind : {SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_CLOSE, SDL_WINDOWEVENT_LEAVE,
                       SDL_WINDOWEVENT_MOVED}) {
        e.window.event = kind;
        SDL_PushEvent(&e);
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    const std::vector<WindowMessage> got = pump();
    EXPECT_EQ(numbers(got),
              (std::vector<uint32_t>{msg::kActivate, msg::kClose, msg::kNcMouseMove, msg::kClose}));
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got[0].wParam, platform::kActivateActive);
}

// In Windows' planes an AND bit of 1 keeps the screen, inverted where XOR is 1 too; an AND bit of
// 0 paints black or white by the XOR bit. A row is padded to 16 bits, hence the second byte, while
// SDL's row of 8 pixels takes one.
TEST(SdlCursor, WindowsPlanesBecomeSdlPlanes) {
    // One row of 8 pixels: transparent, black, white, inverted, then the same again.
    const uint8_t andPlane[2] = {0b10011001, 0};
    const uint8_t xorPlane[2] = {0b00110011, 0};
    std::vector<uint8_t> data, mask;
    ASSERT_TRUE(platform::SdlCursor::convertPlanes(andPlane, xorPlane, 2, 2, 8, 1, data, mask));
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(mask[0], 0b01100110); // opaque where AND is 0
    // The second pixel has 0 in both planes and the fourth 1 in both: equal bits give a data bit.
    // The first pixel, 1 and 0, and the third, 0 and 1, give none.
    EXPECT_EQ(data[0], 0b01010101); // black and inverted pixels carry a data bit

    // Planes shorter than the size say, or widths SDL cannot take, are refused.
    EXPECT_FALSE(platform::SdlCursor::convertPlanes(andPlane, xorPlane, 2, 2, 8, 2, data, mask));
    // Twelve pixels would still fit the two bytes of a row, so it is the width itself that is
    // refused: SDL takes only multiples of 8.
    EXPECT_FALSE(platform::SdlCursor::convertPlanes(andPlane, xorPlane, 2, 2, 12, 1, data, mask));
    EXPECT_FALSE(platform::SdlCursor::convertPlanes(nullptr, xorPlane, 2, 2, 8, 1, data, mask));
    // The same short planes as above must give no cursor at all.
    EXPECT_EQ(platform::SdlCursor::fromPlanes(andPlane, xorPlane, 2, 2, 8, 2, 0, 0), nullptr);
}

} // namespace
