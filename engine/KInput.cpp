/*
 * Turns window messages into engine events and keeps the pointer mapping, key table and touch
 * state for the one window bound at a time. dispatchMessage fills an event, stamps it with the
 * pointer in picture coordinates and hands it to the callback. With touch emulation on, the event
 * is first rewritten as a touch where it applies, and mouse events made from that touch follow it.
 * A touch ends in two steps: the touch end goes out at once, while the mouse release waits until
 * advanceTouchReleaseTimer has counted down a short delay.
 */
#include "engine/KInput.h"

#include "engine/KFactories.h"
#include "engine/KGraphic.h"
#include "engine/KWindow.h"
#include "platform/Clock.h"
#include "platform/SdlCursor.h"
#include "platform/SdlEvents.h"
#include "platform/WinMessages.h"

#include <array>
#include <cstring>

namespace {

// Doubles as the last index of kVirtualKeys, so this code can be looked up like the others.
constexpr int kNoKey = K_VK_ERROR;
// Longest gap between two presses that still makes a double tap, itself included.
constexpr int kDoubleTapMilliseconds = 499;
// How long the mouse release is held back after a touch has ended.
constexpr int kReleaseDelayMilliseconds = 20;
constexpr int kOffscreen = -1000;

// Engine key code -> Windows virtual key, in code order; K_VK_ERROR has none.
constexpr std::array<int, K_VK_ERROR + 1> kVirtualKeys = [] {
    namespace vk = platform::vk;
    // Starts zeroed, so a code without an assignment below maps to 0, which rebuildKeyTable leaves
    // out.
    std::array<int, K_VK_ERROR + 1> t{};
    t[K_VK_LEFT] = vk::kLeft;
    t[K_VK_UP] = vk::kUp;
    t[K_VK_DOWN] = vk::kDown;
    t[K_VK_RIGHT] = vk::kRight;
    t[K_VK_SPACE] = vk::kSpace;
    // Left and right share one Windows key here, so the reverse table can name only one of them.
    t[K_VK_L_SHIFT] = vk::kShift;
    t[K_VK_R_SHIFT] = vk::kShift;
    t[K_VK_RETURN] = vk::kReturn;
    t[K_VK_L_CONTROL] = vk::kControl;
    t[K_VK_R_CONTROL] = vk::kControl;
    // The loops in this table rely on both sides numbering such a run of keys without gaps.
    for (int i = 0; i < 12; ++i)
        t[K_VK_F1 + i] = vk::kF1 + i;
    t[K_VK_BACK] = vk::kBack;
    t[K_VK_TAB] = vk::kTab;
    t[K_VK_ESCAPE] = vk::kEscape;
    for (int i = 0; i < 26; ++i)
        t[K_VK_A + i] = vk::kA + i;
    for (int i = 0; i < 10; ++i)
        t[K_VK_0 + i] = vk::k0 + i;
    for (int i = 0; i < 10; ++i)
        t[K_VK_NUM0 + i] = vk::kNumpad0 + i;
    t[K_VK_MULTIPLY] = vk::kMultiply;
    t[K_VK_ADD] = vk::kAdd;
    t[K_VK_SUBTRACT] = vk::kSubtract;
    t[K_VK_DECIMAL] = vk::kDecimal;
    t[K_VK_DIVIDE] = vk::kDivide;
    t[K_VK_CLEAR] = vk::kClear;
    t[K_VK_MENU] = vk::kMenu;
    t[K_VK_LWIN] = vk::kLWin;
    t[K_VK_RWIN] = vk::kRWin;
    t[K_VK_NUMLOCK] = vk::kNumLock;
    t[K_VK_SCROLL] = vk::kScroll;
    t[K_VK_OEM_1] = vk::kOem1;
    t[K_VK_OEM_PLUS] = vk::kOemPlus;
    t[K_VK_OEM_COMMA] = vk::kOemComma;
    t[K_VK_OEM_MINUS] = vk::kOemMinus;
    t[K_VK_OEM_PERIOD] = vk::kOemPeriod;
    t[K_VK_OEM_2] = vk::kOem2;
    t[K_VK_OEM_3] = vk::kOem3;
    t[K_VK_OEM_4] = vk::kOem4;
    t[K_VK_OEM_5] = vk::kOem5;
    t[K_VK_OEM_6] = vk::kOem6;
    t[K_VK_OEM_7] = vk::kOem7;
    t[K_VK_END] = vk::kEnd;
    t[K_VK_HOME] = vk::kHome;
    t[K_VK_DEL] = vk::kDelete;
    t[K_VK_INSERT] = vk::kInsert;
    t[K_VK_SNAPSHOT] = vk::kSnapshot;
    t[K_VK_PRIOR] = vk::kPrior;
    t[K_VK_NEXT] = vk::kNext;
    t[K_VK_ERROR] = 0;
    return t;
}();

// The offsets and the scale map window positions to picture positions. The last touch stands in
// for the mouse while emulation is on. cursorPicture is owned here and deleted on both attach and
// detach.
struct InputState {
    KWindow* window = nullptr;
    int offsetX = 0;
    int offsetY = 0;
    float scale = 1.0f;
    bool pointerHidden = false;
    bool touchEmulation = false;
    int lastTouchX = 0;
    int lastTouchY = 0;
    // Indexed by Windows virtual key; kNoKey marks a key with no engine code.
    std::array<int, 256> engineKeys{};
    KGraphic* cursorPicture = nullptr;
};

// The table is filled with kNoKey on first use because a zeroed slot would read as engine code 0,
// and because virtualKeyToEngineKey takes kNoKey in the shift slot as the sign of an unbuilt
// table.
InputState& input() {
    static InputState s = [] {
        InputState init;
        init.engineKeys.fill(kNoKey);
        return init;
    }();
    return s;
}

// The single emulated touch. active lasts from press to release; releaseTimer then holds the
// milliseconds until the mouse release, or -1 when none is due. pressTime is -1 when no earlier
// press can pair up as a double tap. pendingDoubleClicks counts double taps whose mouse double
// click is still to be sent.
struct TouchState {
    bool active = false;
    int lastX = -1;
    int lastY = -1;
    int64_t pressTime = -1;
    int releaseX = 0;
    int releaseY = 0;
    int releaseTimer = -1;
    int pendingDoubleClicks = 0;
};

TouchState& touch() {
    static TouchState s;
    return s;
}

void rebuildKeyTable() {
    InputState& s = input();
    s.engineKeys.fill(kNoKey);
    // Walking the codes in order lets the later of two codes for one key win (shift 6, control 9).
    for (int code = 0; code <= K_VK_ERROR; ++code) {
        const int vk = kVirtualKeys[size_t(code)];
        if (vk > 0 && vk < 256) s.engineKeys[size_t(vk)] = code;
    }
}

KEvent mouseEvent(int type, int button, int x, int y) {
    KEvent e;
    e.type = type;
    e.buttonIndex = button;
    e.mouseX = x;
    e.mouseY = y;
    return e;
}

// Ends a touch for the application: the mouse is released where the touch ended and leaves.
void sendTouchRelease(KEventCallback callback) {
    TouchState& t = touch();
    if (!callback) return;
    // The timer gets here some time after the touch ended, so the position is the one
    // emitMouseEventsForTouch stored and not the current pointer.
    KEvent up = mouseEvent(K_EVENT_MOUSEUP, 1, t.releaseX, t.releaseY);
    callback(&up);
    KEvent away = mouseEvent(K_EVENT_MOUSEMOVE, 1, kOffscreen, kOffscreen);
    callback(&away);
}

// The arrow of the built-in cursor: 16x23, tip at the top-left pixel, white with a black outline.
constexpr int kArrowWidth = 16;
constexpr int kArrowHeight = 23;
// X is black, a dot white and a space fully transparent. Each row must have kArrowWidth
// characters, since arrowPixels indexes them without looking for the end.
constexpr const char* kArrowRows[kArrowHeight] = {
    "X               ", "XX              ", "X.X             ", "X..X            ", "X...X           ",
    "X....X          ", "X.....X         ", "X......X        ", "X.......X       ", "X........X      ",
    "X.........X     ", "X..........X    ", "X...........X   ", "X......XXXXXX   ", "X...X..X        ",
    "X..XX..X        ", "X.X  X..X       ", "XX   X..X       ", "X     X..X      ", "      X..X      ",
    "       X..X     ", "       X..X     ", "        XX      ",
};

// The arrow's pixel words, made once; the picture keeps pointing at them for reloading.
const uint32_t* arrowPixels() {
    static const std::array<uint32_t, kArrowWidth* kArrowHeight> pixels = [] {
        std::array<uint32_t, kArrowWidth * kArrowHeight> p{};
        for (int y = 0; y < kArrowHeight; ++y) {
            for (int x = 0; x < kArrowWidth; ++x) {
                const char c = kArrowRows[y][x];
                const uint32_t opaque = 0xFF000000u;
                p[size_t(y * kArrowWidth + x)] = c == 'X' ? opaque : c == '.' ? opaque | 0x00FFFFFFu : 0u;
            }
        }
        return p;
    }();
    return pixels.data();
}

} // namespace

// Puts the mapping back to offset 0 and scale 1, so setMouseTransform has to come after this call.
// Pointer visibility and touch emulation carry over to the new window.
void KInput::attachWindow(KWindow* window) {
    InputState& s = input();
    rebuildKeyTable();
    s.window = window;
    s.offsetX = 0;
    s.offsetY = 0;
    s.scale = 1.0f;
    // The picture belongs to the renderer of the window now bound; it is made again, at the first
    // draw, when the context that holds its texture is certainly current.
    delete s.cursorPicture;
    s.cursorPicture = nullptr;
}

// With no window bound, the pointer getters answer 0, and setMousePosition and drawBuiltinCursor
// do nothing. The mapping and the key table stay as they are.
void KInput::detachWindow() {
    InputState& s = input();
    delete s.cursorPicture;
    s.cursorPicture = nullptr;
    s.window = nullptr;
}

KWindow* KInput::getWindow() {
    return input().window;
}

// Stores the mapping picture = (window - offset) * scale and answers whether it differs from the
// one before. Offset 100 and scale 0.5 put window x 300 at picture x 100.
bool KInput::setMouseTransform(int offsetX, int offsetY, float scale) {
    InputState& s = input();
    const bool changed = s.offsetX != offsetX || s.offsetY != offsetY || s.scale != scale;
    s.offsetX = offsetX;
    s.offsetY = offsetY;
    s.scale = scale;
    return changed;
}

// A null pointer skips that value.
void KInput::getMouseTransform(int* offsetX, int* offsetY, float* scale) {
    const InputState& s = input();
    if (offsetX != nullptr) *offsetX = s.offsetX;
    if (offsetY != nullptr) *offsetY = s.offsetY;
    if (scale != nullptr) *scale = s.scale;
}

// Maps the centre of the window pixel, where getMouseX maps its edge: pixel 3 at offset 0 and
// scale 2 gives 7 here and 6 there. Touch emulation has no effect on this value, which is the one
// events carry.
int16_t KInput::getPointerX() {
    const InputState& s = input();
    if (!s.window) return 0;
    return int16_t(int((float(platform::SdlEvents::pointerX()) + 0.5f - float(s.offsetX)) * s.scale));
}

int16_t KInput::getPointerY() {
    const InputState& s = input();
    if (!s.window) return 0;
    return int16_t(int((float(platform::SdlEvents::pointerY()) + 0.5f - float(s.offsetY)) * s.scale));
}

// Under touch emulation this is the place of the last touch event, so it stands still while the
// pointer moves with no button held.
int KInput::getMouseX() {
    const InputState& s = input();
    if (!s.window) return 0;
    if (s.touchEmulation) return s.lastTouchX;
    return int(float(platform::SdlEvents::pointerX() - s.offsetX) * s.scale);
}

int KInput::getMouseY() {
    const InputState& s = input();
    if (!s.window) return 0;
    if (s.touchEmulation) return s.lastTouchY;
    return int(float(platform::SdlEvents::pointerY() - s.offsetY) * s.scale);
}

// Inverts the mapping of getMouseX: picture x 100 at scale 0.5 and offset 100 goes to 100 / 0.5 +
// 100 = 300. A scale of 0 has no inverse, hence the early return.
void KInput::setMousePosition(int x, int y) {
    const InputState& s = input();
    if (!s.window || s.scale == 0.0f) return;
    const int clientX = int(float(x) / s.scale + float(s.offsetX));
    const int clientY = int(float(y) / s.scale + float(s.offsetY));
    platform::SdlEvents::warpPointer(s.window->getWindowHandle(), clientX, clientY);
}

void KInput::showPointer() {
    input().pointerHidden = false;
    platform::SdlCursor::setVisible(true);
}

void KInput::hidePointer() {
    input().pointerHidden = true;
    platform::SdlCursor::setVisible(false);
}

bool KInput::isPointerHidden() {
    return input().pointerHidden;
}

// Refuses K_VK_ERROR although the table has a slot for it. The left and right shift codes give the
// same answer, as both are looked up as one virtual key; so do the two control codes.
bool KInput::isKeyDown(int engineKey) {
    if (engineKey < 0 || engineKey >= K_VK_ERROR) return false;
    return platform::SdlEvents::isVirtualKeyDown(kVirtualKeys[size_t(engineKey)]);
}

int KInput::virtualKeyToEngineKey(int virtualKey) {
    if (virtualKey < 0 || virtualKey > 255) return kNoKey;
    InputState& s = input();
    // A built table always has a code for shift, so an empty slot means that no window has been
    // attached yet and the table must be made now.
    if (s.engineKeys[size_t(platform::vk::kShift)] == kNoKey) rebuildKeyTable();
    return s.engineKeys[size_t(virtualKey)];
}

// Unlike isKeyDown this accepts K_VK_ERROR, which yields 0 just as a code out of range does.
int KInput::engineKeyToVirtualKey(int engineKey) {
    if (engineKey < 0 || engineKey > K_VK_ERROR) return 0;
    return kVirtualKeys[size_t(engineKey)];
}

void KInput::drawBuiltinCursor() {
    InputState& s = input();
    if (!s.window) return;
    if (!s.cursorPicture) {
        s.cursorPicture = createKGraphic();
        if (!s.cursorPicture) return;
        s.cursorPicture->setTextureQuality(true);
        if (!s.cursorPicture->makePictureFromArray(arrowPixels(), kArrowWidth, kArrowHeight, true, true,
                                                   false)) {
            // Dropping the unfinished picture makes the next draw start again from nothing.
            delete s.cursorPicture;
            s.cursorPicture = nullptr;
            return;
        }
    }
    s.window->resetWorldView();
    s.cursorPicture->blitAlphaRect(0, 0, float(kArrowWidth), float(kArrowHeight), short(getPointerX() - 1),
                                   short(getPointerY() - 1));
}

// Only switches the flag; a touch under way stays recorded until it ends or resetTouchEmulation
// clears it.
void KInput::setTouchEmulation(bool enable) {
    input().touchEmulation = enable;
}

bool KInput::getTouchEmulation() {
    return input().touchEmulation;
}

// Answers false only when the callback answers false to the main event, and then the mouse events
// made from a touch are not sent. Answers to the extra events, such as the narrow character or the
// press before a double click, are ignored. A null callback gives true.
bool KInput::dispatchMessage(const platform::WindowMessage& m, KEventCallback callback) {
    namespace msg = platform::msg;
    KEvent e;
    e.engineKey = kNoKey;
    switch (m.message) {
    case msg::kActivate:
        // The low word says whether the window gains or loses activation; a nonzero high word
        // means it is minimised, and activating it then sets no event type.
        if ((m.wParam & 0xFFFF) == platform::kActivateInactive)
            e.type = K_EVENT_DEACTIVATED;
        else if ((m.wParam >> 16) == 0)
            e.type = K_EVENT_ACTIVATED;
        break;
    case msg::kContextMenu:
        e.type = K_EVENT_CONTEXTMENU;
        break;
    case msg::kKeyDown:
        e.type = K_EVENT_KEYDOWN;
        e.virtualKey = int32_t(m.wParam);
        e.engineKey = virtualKeyToEngineKey(int(m.wParam));
        // Bits 16 to 23 of lParam, the scan code in a Windows key message. A key release stores
        // the low byte of the virtual key here instead.
        e.keyByte = uint8_t(uint32_t(m.lParam) >> 16);
        break;
    case msg::kKeyUp:
        e.type = K_EVENT_KEYUP;
        e.virtualKey = int32_t(m.wParam);
        e.engineKey = virtualKeyToEngineKey(int(m.wParam));
        e.keyByte = uint8_t(m.wParam);
        break;
    case msg::kChar:
        // The letter A goes out twice, as a byte and as K_EVENT_UNICHAR; the euro sign, 0x20AC,
        // does not fit a byte and goes out once.
        if (m.wParam < 256 && callback) {
            // The single-byte form goes first and bare: only the character is set.
            KEvent narrow = e;
            narrow.type = K_EVENT_CHAR;
            narrow.keyByte = uint8_t(m.wParam);
            callback(&narrow);
        }
        e.type = K_EVENT_UNICHAR;
        e.character = m.wParam;
        break;
    case msg::kMouseMove:
        e.type = K_EVENT_MOUSEMOVE;
        break;
    case msg::kLButtonUp:
        e.type = K_EVENT_MOUSEUP, e.buttonIndex = 1;
        break;
    case msg::kRButtonUp:
        e.type = K_EVENT_MOUSEUP, e.buttonIndex = 2;
        break;
    case msg::kMButtonUp:
        e.type = K_EVENT_MOUSEUP, e.buttonIndex = 3;
        break;
    case msg::kLButtonDown:
        e.type = K_EVENT_MOUSEDOWN, e.buttonIndex = 1;
        break;
    case msg::kRButtonDown:
        e.type = K_EVENT_MOUSEDOWN, e.buttonIndex = 2;
        break;
    case msg::kMButtonDown:
        e.type = K_EVENT_MOUSEDOWN, e.buttonIndex = 3;
        break;
    case msg::kLButtonDblClk:
        e.type = K_EVENT_DBLCLICK, e.buttonIndex = 1;
        break;
    case msg::kRButtonDblClk:
        e.type = K_EVENT_DBLCLICK, e.buttonIndex = 2;
        break;
    case msg::kMButtonDblClk:
        e.type = K_EVENT_DBLCLICK, e.buttonIndex = 3;
        break;
    case msg::kMouseWheel:
        e.type = K_EVENT_WHEEL;
        // The high word is signed: 0xFF88 has to become -120, not 65416.
        e.wheelDelta = int16_t(uint16_t(m.wParam >> 16));
        break;
    default:
        break;
    }
    // Read from the pointer for every message, key messages included, rather than unpacked from
    // lParam.
    e.mouseX = getPointerX();
    e.mouseY = getPointerY();
    e.message = m.message;
    e.lParam = m.lParam;
    if (!callback) return true;

    const bool emulate = input().touchEmulation;
    if (emulate) convertMouseEventToTouch(&e, callback);
    if (e.type == K_EVENT_TOUCH) {
        // Stored before the callback runs, so that getMouseX and getMouseY called inside it
        // already give this touch.
        input().lastTouchX = e.touchX;
        input().lastTouchY = e.touchY;
        if (!callback(&e)) return false;
        emitMouseEventsForTouch(&e, callback);
        return true;
    }
    if (e.type == K_EVENT_DBLCLICK) {
        // A double click is a press too; handlers that only count presses still see it.
        KEvent press = e;
        press.type = K_EVENT_MOUSEDOWN;
        callback(&press);
    }
    if (e.type != K_EVENT_NONE) {
        if (!callback(&e)) return false;
        if (emulate) emitMouseEventsForTouch(&e, callback);
    }
    return true;
}

// Rewrites the event in place and may send others through the callback before it. Only the left
// button makes a touch: a press of another button becomes K_EVENT_NONE, and a move with no touch
// active stays a mouse move.
void convertMouseEventToTouch(KEvent* e, KEventCallback callback) {
    TouchState& t = touch();
    if (e->type == K_EVENT_MOUSEDOWN || e->type == K_EVENT_DBLCLICK) {
        if (e->buttonIndex != 1) {
            e->type = K_EVENT_NONE;
            return;
        }
        const int64_t now = platform::Clock::milliseconds();
        // The previous touch still owes its mouse release, either because the delay is running or
        // because no button-up arrived. Sending it now lets the application see that release
        // before the next press.
        if (t.active || t.releaseTimer >= 0) {
            t.releaseTimer = -1;
            t.active = false;
            sendTouchRelease(callback);
        }
        const int x = e->mouseX, y = e->mouseY;
        e->type = K_EVENT_TOUCH;
        e->touchPhase = K_TOUCH_BEGIN;
        e->touchCount = 1;
        e->touchIndex = 0;
        e->touchValid = 1;
        e->touchX = x;
        e->touchY = y;
        e->previousTouchX = -1;
        e->previousTouchY = -1;
        e->mouseX = 0;
        e->mouseY = 0;
        t.active = true;
        t.lastX = x;
        t.lastY = y;
        // Presses at 1000 and 1499 ms pair up, at 1000 and 1500 they do not. Setting pressTime to
        // -1 after a pair makes a third quick press begin a new one.
        if (t.pressTime >= 0 && now - t.pressTime <= kDoubleTapMilliseconds) {
            KEvent tap;
            tap.type = K_EVENT_DOUBLETAP;
            tap.touchX = x;
            tap.touchY = y;
            if (callback) callback(&tap);
            // Counted rather than sent, so that the mouse double click comes after the touch and
            // the mouse press made from it.
            ++t.pendingDoubleClicks;
            t.pressTime = -1;
        } else {
            t.pressTime = now;
        }
        return;
    }
    if (e->type == K_EVENT_MOUSEMOVE && t.active) {
        const int x = e->mouseX, y = e->mouseY;
        e->type = K_EVENT_TOUCH;
        e->touchPhase = K_TOUCH_MOVE;
        e->touchCount = 1;
        e->touchIndex = 0;
        e->touchValid = 1;
        e->touchX = x;
        e->touchY = y;
        // Taken before lastX and lastY move on: a drag from 10 to 14 reports 10 as previous and 14
        // as current.
        e->previousTouchX = t.lastX;
        e->previousTouchY = t.lastY;
        e->mouseX = 0;
        e->mouseY = 0;
        t.lastX = x;
        t.lastY = y;
        return;
    }
    // Deactivation ends an active touch as well, and the touch end then takes the place of the
    // deactivation event.
    if (((e->type == K_EVENT_MOUSEUP && e->buttonIndex == 1) || e->type == K_EVENT_DEACTIVATED) && t.active) {
        const int x = e->mouseX, y = e->mouseY;
        e->type = K_EVENT_TOUCH;
        e->touchPhase = K_TOUCH_END;
        e->touchCount = 1;
        e->touchIndex = 0;
        e->touchValid = 1;
        e->touchX = x;
        e->touchY = y;
        e->previousTouchX = t.lastX;
        e->previousTouchY = t.lastY;
        e->mouseX = 0;
        e->mouseY = 0;
        t.active = false;
        t.lastX = -1;
        t.lastY = -1;
    }
}

// Sends the mouse side of a touch: a press and a move for its begin, a move for each move. An end
// sends nothing yet; it stores the position and starts the release delay.
void emitMouseEventsForTouch(KEvent* e, KEventCallback callback) {
    TouchState& t = touch();
    if (!callback) return;
    if (e->type == K_EVENT_TOUCH) {
        if (e->touchPhase == K_TOUCH_BEGIN) {
            KEvent down = mouseEvent(K_EVENT_MOUSEDOWN, 1, e->touchX, e->touchY);
            callback(&down);
            KEvent move = mouseEvent(K_EVENT_MOUSEMOVE, 0, e->touchX, e->touchY);
            callback(&move);
        } else if (e->touchPhase == K_TOUCH_MOVE) {
            KEvent move = mouseEvent(K_EVENT_MOUSEMOVE, 0, e->touchX, e->touchY);
            callback(&move);
        } else if (e->touchPhase == K_TOUCH_END) {
            t.releaseX = e->touchX;
            t.releaseY = e->touchY;
            t.releaseTimer = kReleaseDelayMilliseconds;
        }
    }
    for (; t.pendingDoubleClicks > 0; --t.pendingDoubleClicks) {
        KEvent dbl = mouseEvent(K_EVENT_DBLCLICK, 1, e->touchX, e->touchY);
        callback(&dbl);
    }
}

// Takes the milliseconds passed since the last call. With 20 to wait, steps of 8 leave 12, then 4,
// and the third step sends the release.
void advanceTouchReleaseTimer(int elapsed, KEventCallback callback) {
    TouchState& t = touch();
    if (t.releaseTimer < 0) return;
    if (elapsed < t.releaseTimer) {
        t.releaseTimer -= elapsed;
        return;
    }
    // Cleared before the callback runs, so a call made from inside it cannot send the same release
    // again.
    t.releaseTimer = -1;
    sendTouchRelease(callback);
}

// Forgets the touch without telling the application: a waiting release is dropped, and the next
// press cannot pair with an earlier one. The emulation flag is kept elsewhere and does not change.
void resetTouchEmulation() {
    touch() = TouchState();
}
