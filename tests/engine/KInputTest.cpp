/*
 * Drives keyboard, mouse, wheel, activation and touch emulation through KInput and compares the
 * events that come out. The helpers key(), button() and move() only queue SDL events; nothing
 * reaches KInput until deliver() pumps them into window messages and dispatches each one. The
 * callback record() appends every event to g_events, which the tests read by order and by field.
 * KInput and the SDL layer are used through static calls, so the fixture puts their state back
 * before each test.
 */
#include "engine/KInput.h"
#include "engine/gl/KWindowGL.h"
#include "platform/SdlEvents.h"
#include "platform/SdlWindow.h"
#include "platform/WinMessages.h"
#include "tests/support/FakeClock.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace msg = platform::msg;

namespace {

std::vector<KEvent> g_events;
// What record() answers; a test sets it to false to see whether the refusal reaches the caller of
// dispatchMessage().
bool g_answer = true;

bool record(KEvent* e) {
    // Stores a copy, so the event can be examined after its dispatch has ended.
    g_events.push_back(*e);
    return g_answer;
}

std::vector<int> types() {
    std::vector<int> out;
    for (const KEvent& e : g_events)
        out.push_back(e.type);
    return out;
}

// Events from SDL's queue through our message layer and the window procedure's event building,
// without a window on screen: the input state is bound to a closed window object.
class KInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(platform::SdlWindow::startVideo()) << SDL_GetError();
        std::vector<platform::WindowMessage> drain;
        // Empties the queue of whatever starting video or an earlier test left there, so the first
        // deliver() sees only events its own test pushed.
        platform::SdlEvents::pump(drain);
        platform::SdlEvents::resetInputState();
        platform::SdlEvents::setPointerScale(1, 1);
        KInput::attachWindow(&m_window);
        KInput::setTouchEmulation(false);
        resetTouchEmulation();
        g_events.clear();
        g_answer = true;
    }
    void TearDown() override {
        // m_window dies with the fixture, so the input state must let go of it first.
        KInput::detachWindow();
        platform::SdlWindow::stopVideo();
    }

    // Pumps SDL and hands every message to the event building; answers whether all went through.
    static bool deliver() {
        std::vector<platform::WindowMessage> messages;
        platform::SdlEvents::pump(messages);
        bool all = true;
        // The dispatch stands to the left of &&, so a refused message does not keep the later ones
        // from being dispatched.
        for (const platform::WindowMessage& m : messages)
            all = KInput::dispatchMessage(m, record) && all;
        return all;
    }
    static void key(bool down, SDL_Scancode code, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = code;
        e.key.keysym.sym = sym;
        // Pushing an event does not change SDL's own modifier state, so each key event has to
        // carry the modifiers it is meant to have.
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    }
    static void button(bool down, Uint8 which, int clicks, int x, int y) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = which;
        e.button.clicks = Uint8(clicks);
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    static void move(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        SDL_PushEvent(&e);
    }

    KWindowGL m_window{false};
};

// Left and right shift share one virtual key, as do the control keys, and the lookup answers with
// the right-hand code. Keys without an engine code and numbers outside 0 to 255 give K_VK_ERROR.
TEST_F(KInputTest, KeyTableMapsBothWaysAndLaterCodesWin) {
    struct Case {
        int vk;
        int engineKey;
    };
    const Case cases[] = {
        {platform::vk::kLeft, K_VK_LEFT},
        {platform::vk::kShift, K_VK_R_SHIFT},
        {platform::vk::kControl, K_VK_R_CONTROL},
        {platform::vk::kA + 2, K_VK_C},
        {platform::vk::k0 + 7, K_VK_7},
        {platform::vk::kNumpad0 + 3, K_VK_NUM3},
        {platform::vk::kF1 + 11, K_VK_F12},
        {platform::vk::kOem7, K_VK_OEM_7},
        {platform::vk::kNext, K_VK_NEXT},
        {platform::vk::kCapital, K_VK_ERROR},
        {0, K_VK_ERROR},
        {255, K_VK_ERROR},
        {256, K_VK_ERROR},
        {-1, K_VK_ERROR},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KInput::virtualKeyToEngineKey(c.vk), c.engineKey) << c.vk;
    // K_VK_ERROR also marks the end of the engine codes, so this loop covers every valid one.
    for (int code = 0; code < K_VK_ERROR; ++code) {
        const int vk = KInput::engineKeyToVirtualKey(code);
        ASSERT_GT(vk, 0) << code;
        // Every code maps to a key that maps back to it, or to its later twin (shift, control).
        const int back = KInput::virtualKeyToEngineKey(vk);
        EXPECT_TRUE(back == code || (back == code + 1 && (code == K_VK_L_SHIFT || code == K_VK_L_CONTROL)))
            << code;
    }
}

TEST_F(KInputTest, ShiftGivesEngineKeySixBothWaysAndBothShiftCodesTestIt) {
    key(true, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT);
    ASSERT_TRUE(deliver());
    EXPECT_TRUE(KInput::isKeyDown(K_VK_L_SHIFT));
    // Only the left key was pressed, but both codes lead to the same virtual key and cannot be
    // told apart.
    EXPECT_TRUE(KInput::isKeyDown(K_VK_R_SHIFT));
    EXPECT_FALSE(KInput::isKeyDown(K_VK_L_CONTROL));
    EXPECT_FALSE(KInput::isKeyDown(K_VK_ERROR));
    key(false, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT);
    ASSERT_TRUE(deliver());
    EXPECT_FALSE(KInput::isKeyDown(K_VK_L_SHIFT));

    ASSERT_EQ(types(), (std::vector<int>{K_EVENT_KEYDOWN, K_EVENT_KEYUP}));
    for (const KEvent& e : g_events) {
        EXPECT_EQ(e.engineKey, K_VK_R_SHIFT);
        EXPECT_EQ(e.virtualKey, platform::vk::kShift);
    }
    EXPECT_EQ(g_events[0].keyByte, 0x2A); // the scan code
    // On a key up the same field holds the virtual key, so keyByte means nothing until the event
    // type is known.
    EXPECT_EQ(g_events[1].keyByte, platform::vk::kShift);
    EXPECT_EQ(g_events[0].message, msg::kKeyDown);
}

TEST_F(KInputTest, CharactersComeAsSingleByteThenWideEvents) {
    key(true, SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE);
    key(true, SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_EventState(SDL_TEXTINPUT, SDL_ENABLE);
    std::strcpy(text.text.text, "\xE2\x82\xAC"); // U+20AC: no single-byte form
    SDL_PushEvent(&text);
    ASSERT_TRUE(deliver());
    // Backspace fills indexes 0 to 2 and Ctrl+A indexes 3 to 5, each as key down, narrow, wide.
    // The text was pushed without a key and has no narrow form, so it adds only index 6.
    ASSERT_EQ(types(), (std::vector<int>{K_EVENT_KEYDOWN, K_EVENT_CHAR, K_EVENT_UNICHAR, K_EVENT_KEYDOWN,
                                         K_EVENT_CHAR, K_EVENT_UNICHAR, K_EVENT_UNICHAR}));
    // The single-byte form carries the character and nothing else.
    const KEvent& narrow = g_events[1];
    EXPECT_EQ(narrow.keyByte, 8);
    EXPECT_EQ(narrow.engineKey, K_VK_ERROR);
    EXPECT_EQ(narrow.message, 0u);
    EXPECT_EQ(narrow.lParam, 0);
    EXPECT_EQ(g_events[2].character, 8u);
    EXPECT_EQ(g_events[2].message, msg::kChar);
    EXPECT_EQ(g_events[4].keyByte, 1); // Ctrl+A
    EXPECT_EQ(g_events[6].character, 0x20ACu);
}

// Windows reports these as system key messages, apart from ordinary keys. They make no event, yet
// deliver() must still answer true: a message without an event counts as passed.
TEST_F(KInputTest, AltHeldKeysAndF10MakeNoEvent) {
    key(true, SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT);
    key(true, SDL_SCANCODE_F, SDLK_f, KMOD_LALT);
    key(false, SDL_SCANCODE_F, SDLK_f, KMOD_LALT);
    key(false, SDL_SCANCODE_LALT, SDLK_LALT);
    key(true, SDL_SCANCODE_F10, SDLK_F10);
    key(false, SDL_SCANCODE_F10, SDLK_F10);
    ASSERT_TRUE(deliver());
    // The streamed text is evaluated only when the check fails, and then element 0 exists.
    EXPECT_TRUE(g_events.empty()) << g_events.size() << " events, first type " << g_events[0].type;
}

TEST_F(KInputTest, DoubleClickIsAPressThenADoubleClick) {
    for (Uint8 which : {Uint8(SDL_BUTTON_LEFT), Uint8(SDL_BUTTON_RIGHT)}) {
        g_events.clear();
        button(true, which, 1, 10, 10);
        button(false, which, 1, 10, 10);
        button(true, which, 2, 10, 10);
        button(false, which, 2, 10, 10);
        ASSERT_TRUE(deliver());
        // The engine counts the right button as 2, while SDL's constant for it is 3.
        const int b = which == SDL_BUTTON_LEFT ? 1 : 2;
        std::vector<int> expected{K_EVENT_MOUSEDOWN, K_EVENT_MOUSEUP, K_EVENT_MOUSEDOWN, K_EVENT_DBLCLICK,
                                  K_EVENT_MOUSEUP};
        if (b == 2) {
            // A right release also opens the context menu.
            expected = {K_EVENT_MOUSEDOWN, K_EVENT_MOUSEUP, K_EVENT_CONTEXTMENU, K_EVENT_MOUSEDOWN,
                        K_EVENT_DBLCLICK,  K_EVENT_MOUSEUP, K_EVENT_CONTEXTMENU};
        }
        EXPECT_EQ(types(), expected);
        for (const KEvent& e : g_events) {
            if (e.type != K_EVENT_CONTEXTMENU) {
                EXPECT_EQ(e.buttonIndex, b);
            }
        }
    }
}

TEST_F(KInputTest, WheelNotchesAreMultiplesOf120) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    SDL_PushEvent(&wheel);
    // SDL_PushEvent copies the event, so the same struct can be altered and pushed again.
    wheel.wheel.y = -1; // towards the user
    SDL_PushEvent(&wheel);
    ASSERT_TRUE(deliver());
    ASSERT_EQ(types(), (std::vector<int>{K_EVENT_WHEEL, K_EVENT_WHEEL}));
    EXPECT_EQ(g_events[0].wheelDelta, 120);
    EXPECT_EQ(g_events[1].wheelDelta, -120);
    EXPECT_EQ(g_events[1].engineKey, K_VK_ERROR);
}

TEST_F(KInputTest, ActivationEventsAndTheCallbacksAnswer) {
    platform::WindowMessage m;
    m.message = msg::kActivate;
    m.wParam = platform::kActivateClickActive;
    EXPECT_TRUE(KInput::dispatchMessage(m, record));
    // The low word holds the activation state and the high word is nonzero for a minimised window.
    m.wParam = platform::kActivateActive | (1u << 16); // activated while minimised: no event
    EXPECT_TRUE(KInput::dispatchMessage(m, record));
    m.wParam = platform::kActivateInactive;
    g_answer = false;
    EXPECT_FALSE(KInput::dispatchMessage(m, record));
    EXPECT_EQ(types(), (std::vector<int>{K_EVENT_ACTIVATED, K_EVENT_DEACTIVATED}));
    // Messages outside the table make no event, and nothing happens without a callback.
    g_events.clear();
    m.message = msg::kClose;
    EXPECT_TRUE(KInput::dispatchMessage(m, record));
    m.message = msg::kMouseMove;
    EXPECT_TRUE(KInput::dispatchMessage(m, nullptr));
    EXPECT_TRUE(g_events.empty());
}

TEST_F(KInputTest, LetterboxedPointerMapsToGameCoordinates) {
    // The move arrives before the transform is set, so the getters below must apply the transform
    // when read and not when the move is stored.
    move(100, 132);
    ASSERT_TRUE(deliver());
    // Answers whether anything changed, so repeating the same values gives false.
    EXPECT_TRUE(KInput::setMouseTransform(0, 32, 0.8f));
    EXPECT_FALSE(KInput::setMouseTransform(0, 32, 0.8f));
    EXPECT_EQ(KInput::getMouseX(), 80);
    EXPECT_EQ(KInput::getMouseY(), 80);
    EXPECT_EQ(KInput::getPointerX(), 80); // (100.5 - 0) x 0.8 = 80.4
    // The offset comes off before scaling: (132.5 - 32) x 0.8 = 80.4, cut to 80.
    EXPECT_EQ(KInput::getPointerY(), 80);
    // Events carry the pointer in game coordinates.
    move(100, 132);
    ASSERT_TRUE(deliver());
    ASSERT_FALSE(g_events.empty());
    EXPECT_EQ(g_events.back().mouseX, 80);
    EXPECT_EQ(g_events.back().mouseY, 80);
    // Unbound, every getter reads 0.
    KInput::detachWindow();
    EXPECT_EQ(KInput::getPointerX(), 0);
    EXPECT_EQ(KInput::getMouseY(), 0);
    KInput::attachWindow(&m_window);
    EXPECT_EQ(KInput::getMouseX(), 100); // attaching resets the transform
}

TEST_F(KInputTest, TouchEmulationMakesDoubleTapsFromQuickPresses) {
    // Taps are told apart by time, so the test moves the clock itself and does not depend on how
    // fast it runs.
    testsupport::FakeClock clock(10000);
    KInput::setTouchEmulation(true);
    button(true, SDL_BUTTON_LEFT, 1, 50, 60);
    button(false, SDL_BUTTON_LEFT, 1, 50, 60);
    ASSERT_TRUE(deliver());
    EXPECT_EQ(types(),
              (std::vector<int>{K_EVENT_TOUCH, K_EVENT_MOUSEDOWN, K_EVENT_MOUSEMOVE, K_EVENT_TOUCH}));
    EXPECT_EQ(g_events[0].touchPhase, K_TOUCH_BEGIN);
    EXPECT_EQ(g_events[0].touchX, 50);
    // With no earlier touch to report, the previous position is -1.
    EXPECT_EQ(g_events[0].previousTouchX, -1);
    EXPECT_EQ(g_events[3].touchPhase, K_TOUCH_END);
    EXPECT_EQ(KInput::getMouseX(), 50);

    // The release's mouse up waits for the release timer.
    g_events.clear();
    advanceTouchReleaseTimer(10, record);
    EXPECT_TRUE(g_events.empty());
    clock.advance(100);
    button(true, SDL_BUTTON_LEFT, 1, 52, 60); // within 499 ms: a double tap
    ASSERT_TRUE(deliver());
    // One press makes all seven events. The first tap's mouse up, still waiting for its timer, is
    // sent first so that it precedes the new mouse down; a move to -1000 then takes the pointer
    // off the picture before the double tap is reported.
    EXPECT_EQ(types(), (std::vector<int>{K_EVENT_MOUSEUP, K_EVENT_MOUSEMOVE, K_EVENT_DOUBLETAP, K_EVENT_TOUCH,
                                         K_EVENT_MOUSEDOWN, K_EVENT_MOUSEMOVE, K_EVENT_DBLCLICK}));
    EXPECT_EQ(g_events[1].mouseX, -1000);
    EXPECT_EQ(g_events[2].touchX, 52);
    EXPECT_EQ(g_events[6].buttonIndex, 1);

    // The press time was forgotten: a third quick press starts a new pair.
    g_events.clear();
    button(false, SDL_BUTTON_LEFT, 1, 52, 60);
    clock.advance(100);
    // Only 100 ms after the second press, so this would be another double tap if that press had
    // been remembered.
    button(true, SDL_BUTTON_LEFT, 1, 52, 60);
    ASSERT_TRUE(deliver());
    for (int t : types())
        EXPECT_NE(t, K_EVENT_DOUBLETAP);

    // A right press is dropped; its release stays a mouse up with button 2.
    g_events.clear();
    clock.advance(1000);
    button(true, SDL_BUTTON_RIGHT, 1, 52, 60);
    button(false, SDL_BUTTON_RIGHT, 1, 52, 60);
    ASSERT_TRUE(deliver());
    ASSERT_FALSE(g_events.empty());
    EXPECT_EQ(g_events[0].type, K_EVENT_MOUSEUP);
    EXPECT_EQ(g_events[0].buttonIndex, 2);
    KInput::setTouchEmulation(false);
}

} // namespace
