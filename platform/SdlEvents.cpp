#include "platform/SdlEvents.h"

#include "platform/TextCodec.h"
#include "platform/WinMessages.h"
#include "platform/EndRequest.h"
#include "platform/XConnectionWatch.h"

#include <SDL.h>

#include <array>
#include <cstring>

namespace platform {
namespace {

// Windows' view of one physical key: virtual key, set-1 scan code and the "extended key" bit.
struct KeyInfo {
    int vk = 0;
    int scan = 0;
    bool extended = false;
};

struct KeyRow {
    SDL_Scancode code;
    KeyInfo info;
};

// Keys whose virtual key does not depend on the keyboard layout. Letters and digits are handled
// from the layout's key symbol below, as Windows maps them by layout too.
constexpr KeyRow kKeyRows[] = {
    {SDL_SCANCODE_RETURN, {vk::kReturn, 0x1C, false}},
    {SDL_SCANCODE_ESCAPE, {vk::kEscape, 0x01, false}},
    {SDL_SCANCODE_BACKSPACE, {vk::kBack, 0x0E, false}},
    {SDL_SCANCODE_TAB, {vk::kTab, 0x0F, false}},
    {SDL_SCANCODE_SPACE, {vk::kSpace, 0x39, false}},
    {SDL_SCANCODE_MINUS, {vk::kOemMinus, 0x0C, false}},
    {SDL_SCANCODE_EQUALS, {vk::kOemPlus, 0x0D, false}},
    {SDL_SCANCODE_LEFTBRACKET, {vk::kOem4, 0x1A, false}},
    {SDL_SCANCODE_RIGHTBRACKET, {vk::kOem6, 0x1B, false}},
    {SDL_SCANCODE_BACKSLASH, {vk::kOem5, 0x2B, false}},
    {SDL_SCANCODE_SEMICOLON, {vk::kOem1, 0x27, false}},
    {SDL_SCANCODE_APOSTROPHE, {vk::kOem7, 0x28, false}},
    {SDL_SCANCODE_GRAVE, {vk::kOem3, 0x29, false}},
    {SDL_SCANCODE_COMMA, {vk::kOemComma, 0x33, false}},
    {SDL_SCANCODE_PERIOD, {vk::kOemPeriod, 0x34, false}},
    {SDL_SCANCODE_SLASH, {vk::kOem2, 0x35, false}},
    {SDL_SCANCODE_CAPSLOCK, {vk::kCapital, 0x3A, false}},
    {SDL_SCANCODE_F1, {vk::kF1 + 0, 0x3B, false}},
    {SDL_SCANCODE_F2, {vk::kF1 + 1, 0x3C, false}},
    {SDL_SCANCODE_F3, {vk::kF1 + 2, 0x3D, false}},
    {SDL_SCANCODE_F4, {vk::kF1 + 3, 0x3E, false}},
    {SDL_SCANCODE_F5, {vk::kF1 + 4, 0x3F, false}},
    {SDL_SCANCODE_F6, {vk::kF1 + 5, 0x40, false}},
    {SDL_SCANCODE_F7, {vk::kF1 + 6, 0x41, false}},
    {SDL_SCANCODE_F8, {vk::kF1 + 7, 0x42, false}},
    {SDL_SCANCODE_F9, {vk::kF1 + 8, 0x43, false}},
    {SDL_SCANCODE_F10, {vk::kF1 + 9, 0x44, false}},
    {SDL_SCANCODE_F11, {vk::kF1 + 10, 0x57, false}},
    {SDL_SCANCODE_F12, {vk::kF1 + 11, 0x58, false}},
    {SDL_SCANCODE_PRINTSCREEN, {vk::kSnapshot, 0x37, true}},
    {SDL_SCANCODE_SCROLLLOCK, {vk::kScroll, 0x46, false}},
    {SDL_SCANCODE_PAUSE, {vk::kPause, 0x45, false}},
    {SDL_SCANCODE_INSERT, {vk::kInsert, 0x52, true}},
    {SDL_SCANCODE_HOME, {vk::kHome, 0x47, true}},
    {SDL_SCANCODE_PAGEUP, {vk::kPrior, 0x49, true}},
    {SDL_SCANCODE_DELETE, {vk::kDelete, 0x53, true}},
    {SDL_SCANCODE_END, {vk::kEnd, 0x4F, true}},
    {SDL_SCANCODE_PAGEDOWN, {vk::kNext, 0x51, true}},
    {SDL_SCANCODE_RIGHT, {vk::kRight, 0x4D, true}},
    {SDL_SCANCODE_LEFT, {vk::kLeft, 0x4B, true}},
    {SDL_SCANCODE_DOWN, {vk::kDown, 0x50, true}},
    {SDL_SCANCODE_UP, {vk::kUp, 0x48, true}},
    {SDL_SCANCODE_NUMLOCKCLEAR, {vk::kNumLock, 0x45, true}},
    {SDL_SCANCODE_KP_DIVIDE, {vk::kDivide, 0x35, true}},
    {SDL_SCANCODE_KP_MULTIPLY, {vk::kMultiply, 0x37, false}},
    {SDL_SCANCODE_KP_MINUS, {vk::kSubtract, 0x4A, false}},
    {SDL_SCANCODE_KP_PLUS, {vk::kAdd, 0x4E, false}},
    {SDL_SCANCODE_KP_ENTER, {vk::kReturn, 0x1C, true}},
    {SDL_SCANCODE_KP_1, {vk::kNumpad0 + 1, 0x4F, false}},
    {SDL_SCANCODE_KP_2, {vk::kNumpad0 + 2, 0x50, false}},
    {SDL_SCANCODE_KP_3, {vk::kNumpad0 + 3, 0x51, false}},
    {SDL_SCANCODE_KP_4, {vk::kNumpad0 + 4, 0x4B, false}},
    {SDL_SCANCODE_KP_5, {vk::kNumpad0 + 5, 0x4C, false}},
    {SDL_SCANCODE_KP_6, {vk::kNumpad0 + 6, 0x4D, false}},
    {SDL_SCANCODE_KP_7, {vk::kNumpad0 + 7, 0x47, false}},
    {SDL_SCANCODE_KP_8, {vk::kNumpad0 + 8, 0x48, false}},
    {SDL_SCANCODE_KP_9, {vk::kNumpad0 + 9, 0x49, false}},
    {SDL_SCANCODE_KP_0, {vk::kNumpad0, 0x52, false}},
    {SDL_SCANCODE_KP_PERIOD, {vk::kDecimal, 0x53, false}},
    {SDL_SCANCODE_CLEAR, {vk::kClear, 0x4C, false}},
    {SDL_SCANCODE_NONUSBACKSLASH, {vk::kOem102, 0x56, false}},
    {SDL_SCANCODE_APPLICATION, {vk::kApps, 0x5D, true}},
    {SDL_SCANCODE_LCTRL, {vk::kControl, 0x1D, false}},
    {SDL_SCANCODE_LSHIFT, {vk::kShift, 0x2A, false}},
    {SDL_SCANCODE_LALT, {vk::kMenu, 0x38, false}},
    {SDL_SCANCODE_LGUI, {vk::kLWin, 0x5B, true}},
    {SDL_SCANCODE_RCTRL, {vk::kControl, 0x1D, true}},
    {SDL_SCANCODE_RSHIFT, {vk::kShift, 0x36, false}},
    {SDL_SCANCODE_RALT, {vk::kMenu, 0x38, true}},
    {SDL_SCANCODE_RGUI, {vk::kRWin, 0x5C, true}},
};

// Set-1 scan codes of the letters A..Z and the digits 1..9, 0 by their physical position.
constexpr int kLetterScan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                 0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

KeyInfo keyInfo(SDL_Scancode code, SDL_Keycode sym) {
    KeyInfo info;
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) info.scan = kLetterScan[code - SDL_SCANCODE_A];
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_0) info.scan = 0x02 + (code - SDL_SCANCODE_1);
    if (sym >= SDLK_a && sym <= SDLK_z) {
        info.vk = vk::kA + (sym - SDLK_a);
        return info;
    }
    if (sym >= SDLK_0 && sym <= SDLK_9) {
        info.vk = vk::k0 + (sym - SDLK_0);
        return info;
    }
    // A layout whose key gives no Latin letter or digit keeps the US meaning of the position.
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
        info.vk = vk::kA + (code - SDL_SCANCODE_A);
        return info;
    }
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) {
        info.vk = vk::k0 + 1 + (code - SDL_SCANCODE_1);
        return info;
    }
    if (code == SDL_SCANCODE_0) {
        info.vk = vk::k0;
        return info;
    }
    for (const KeyRow& row : kKeyRows)
        if (row.code == code) return row.info;
    return info;
}

struct State {
    int pointerX = 0; // window units
    int pointerY = 0;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    uint32_t buttons = 0; // kMk*Button flags
    std::array<bool, 256> keys{};
    // The left Alt alone: the right one is AltGr on many layouts and does type characters.
    bool leftAlt = false;
};

State& state() {
    static State s;
    return s;
}

uint32_t mouseKeyFlags() {
    const State& s = state();
    uint32_t flags = s.buttons;
    if (s.keys[vk::kShift]) flags |= kMkShift;
    if (s.keys[vk::kControl]) flags |= kMkControl;
    return flags;
}

void push(std::vector<WindowMessage>& out, uint32_t windowId, uint32_t message, uint32_t wParam,
          int32_t lParam) {
    WindowMessage m;
    m.windowId = windowId;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    out.push_back(m);
}

int32_t pointerLParam() {
    return makeLParam(SdlEvents::pointerX(), SdlEvents::pointerY());
}

void translateKey(const SDL_KeyboardEvent& e, std::vector<WindowMessage>& out) {
    const bool down = e.type == SDL_KEYDOWN;
    const KeyInfo info = keyInfo(e.keysym.scancode, e.keysym.sym);
    if (info.vk == 0) return;
    State& s = state();
    const bool wasDown = s.keys[info.vk];
    s.keys[info.vk] = down;
    if (e.keysym.scancode == SDL_SCANCODE_LALT) s.leftAlt = down;
    // Windows sends keys pressed with Alt held, Alt itself and F10 as system keys: they open the
    // window menu there and reach the game as no event.
    const bool altHeld = (e.keysym.mod & KMOD_ALT) != 0;
    const bool system = altHeld || info.vk == vk::kMenu || info.vk == vk::kF10;
    uint32_t message =
        down ? (system ? msg::kSysKeyDown : msg::kKeyDown) : (system ? msg::kSysKeyUp : msg::kKeyUp);
    int32_t lParam = 1 | (info.scan << 16) | (info.extended ? 1 << 24 : 0);
    if (altHeld) lParam |= kKeyAltHeldBit;
    if (!down || wasDown || e.repeat) lParam |= 1 << 30;
    if (!down) lParam = int32_t(uint32_t(lParam) | 0x80000000u);
    push(out, e.windowID, message, uint32_t(info.vk), lParam);
    if (!down || system) return;

    // Characters that Windows' message translation makes from keys and SDL's text input does not.
    const bool ctrl = (e.keysym.mod & KMOD_CTRL) != 0;
    int character = 0;
    switch (info.vk) {
    case vk::kBack:
        character = ctrl ? 0x7F : 0x08;
        break;
    case vk::kTab:
        character = ctrl ? 0 : 0x09;
        break;
    case vk::kReturn:
        character = ctrl ? 0x0A : 0x0D;
        break;
    case vk::kEscape:
        character = 0x1B;
        break;
    default:
        if (ctrl && info.vk >= vk::kA && info.vk <= vk::kA + 25) character = info.vk - vk::kA + 1;
        break;
    }
    if (character != 0) push(out, e.windowID, msg::kChar, uint32_t(character), lParam);
}

// Decodes one UTF-8 sequence of typed text; a malformed one is skipped and answers 0.
uint32_t nextCodePoint(const unsigned char*& p, const unsigned char* end) {
    const Utf8Char c = TextCodec::decodeUtf8(p, size_t(end - p), Utf8Policy::Skip);
    p += c.length ? c.length : 1;
    return c.kind == Utf8Char::Kind::Character ? uint32_t(c.codePoint) : 0;
}

void translateText(const SDL_TextInputEvent& e, std::vector<WindowMessage>& out) {
    // Alt with a letter is a system key on Windows and yields no character.
    if (state().leftAlt) return;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(e.text);
    const unsigned char* end = p + strnlen(e.text, sizeof e.text);
    while (p < end) {
        uint32_t cp = nextCodePoint(p, end);
        if (cp == 0) continue;
        // A Windows window receives UTF-16 units, one message each.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            push(out, e.windowID, msg::kChar, 0xD800 + (cp >> 10), 1);
            push(out, e.windowID, msg::kChar, 0xDC00 + (cp & 0x3FF), 1);
        } else {
            push(out, e.windowID, msg::kChar, cp, 1);
        }
    }
}

void translateButton(const SDL_MouseButtonEvent& e, std::vector<WindowMessage>& out) {
    State& s = state();
    s.pointerX = e.x;
    s.pointerY = e.y;
    uint32_t down = 0, up = 0, dbl = 0, flag = 0;
    switch (e.button) {
    case SDL_BUTTON_LEFT:
        down = msg::kLButtonDown, up = msg::kLButtonUp, dbl = msg::kLButtonDblClk, flag = kMkLButton;
        break;
    case SDL_BUTTON_RIGHT:
        down = msg::kRButtonDown, up = msg::kRButtonUp, dbl = msg::kRButtonDblClk, flag = kMkRButton;
        break;
    case SDL_BUTTON_MIDDLE:
        down = msg::kMButtonDown, up = msg::kMButtonUp, dbl = msg::kMButtonDblClk, flag = kMkMButton;
        break;
    default:
        return;
    }
    if (e.type == SDL_MOUSEBUTTONDOWN) {
        s.buttons |= flag;
        // Windows reports every second click of a quick series as a double click; the third
        // starts a new pair.
        const bool second = e.clicks >= 2 && e.clicks % 2 == 0;
        push(out, e.windowID, second ? dbl : down, mouseKeyFlags(), pointerLParam());
    } else {
        s.buttons &= ~flag;
        push(out, e.windowID, up, mouseKeyFlags(), pointerLParam());
        if (up == msg::kRButtonUp) push(out, e.windowID, msg::kContextMenu, 0, pointerLParam());
    }
}

void translateWindowEvent(const SDL_WindowEvent& e, std::vector<WindowMessage>& out) {
    switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: {
        SDL_Window* window = SDL_GetWindowFromID(e.windowID);
        const bool minimized = window && (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED);
        push(out, e.windowID, msg::kActivate, kActivateActive | (minimized ? 1u << 16 : 0u), 0);
        break;
    }
    case SDL_WINDOWEVENT_FOCUS_LOST:
        SdlEvents::resetInputState();
        push(out, e.windowID, msg::kActivate, kActivateInactive, 0);
        break;
    case SDL_WINDOWEVENT_CLOSE:
        push(out, e.windowID, msg::kClose, 0, 0);
        break;
    case SDL_WINDOWEVENT_LEAVE:
        push(out, e.windowID, msg::kNcMouseMove, 0, pointerLParam());
        break;
    default:
        break;
    }
}

void translate(const SDL_Event& e, std::vector<WindowMessage>& out) {
    State& s = state();
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        translateKey(e.key, out);
        break;
    case SDL_TEXTINPUT:
        translateText(e.text, out);
        break;
    case SDL_MOUSEMOTION:
        s.pointerX = e.motion.x;
        s.pointerY = e.motion.y;
        // Windows asks for the cursor shape before every move inside the client area.
        push(out, e.motion.windowID, msg::kSetCursor, 0, makeLParam(1, int(msg::kMouseMove)));
        push(out, e.motion.windowID, msg::kMouseMove, mouseKeyFlags(), pointerLParam());
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        translateButton(e.button, out);
        break;
    case SDL_MOUSEWHEEL: {
        int notches = e.wheel.y;
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
        if (notches == 0) break;
        const int delta = notches * 120;
        push(out, e.wheel.windowID, msg::kMouseWheel,
             (uint32_t(uint16_t(int16_t(delta))) << 16) | mouseKeyFlags(), pointerLParam());
        break;
    }
    case SDL_WINDOWEVENT:
        translateWindowEvent(e.window, out);
        break;
    case SDL_QUIT:
        push(out, 0, msg::kClose, 0, 0);
        break;
    default:
        break;
    }
}

} // namespace

void SdlEvents::pump(std::vector<WindowMessage>& out) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    // The platform's queue is pumped once, then the events it holds are taken in batches. Polling
    // an event at a time marks the end of each pass with an event of SDL's own, queued and taken
    // back again, which costs more than the pump itself. Events queued while these are translated
    // wait for the next pump, as they did behind that mark.
    SDL_PumpEvents();
    // The window destroyed from outside, and the system's request to end (heard by our own
    // handler, whatever the game was doing), ask as a close does for the game to save and end.
    if (XConnectionWatch::takeCloseRequest()) push(out, 0, msg::kClose, 0, 0);
    if (EndRequest::takeSystemRequest()) push(out, 0, msg::kClose, 0, 0);
    int pending = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
    constexpr int kBatch = 32;
    SDL_Event batch[kBatch];
    while (pending > 0) {
        const int count =
            SDL_PeepEvents(batch, pending < kBatch ? pending : kBatch, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
        if (count <= 0) break;
        for (int i = 0; i < count; ++i)
            translate(batch[i], out);
        pending -= count;
    }
}

bool SdlEvents::waitOne(std::vector<WindowMessage>& out, int timeoutMs) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    SDL_Event e;
    if (XConnectionWatch::takeCloseRequest() || EndRequest::takeSystemRequest()) {
        push(out, 0, msg::kClose, 0, 0);
        return true;
    }
    if (!SDL_WaitEventTimeout(&e, timeoutMs)) return false;
    translate(e, out);
    return true;
}

void SdlEvents::postQuit() {
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

void SdlEvents::setPointerScale(float scaleX, float scaleY) {
    State& s = state();
    s.scaleX = scaleX > 0.0f ? scaleX : 1.0f;
    s.scaleY = scaleY > 0.0f ? scaleY : 1.0f;
}

int SdlEvents::pointerX() {
    return int(float(state().pointerX) * state().scaleX);
}
int SdlEvents::pointerY() {
    return int(float(state().pointerY) * state().scaleY);
}

void SdlEvents::warpPointer(void* windowHandle, int x, int y) {
    State& s = state();
    x = int(float(x) / s.scaleX);
    y = int(float(y) / s.scaleY);
    s.pointerX = x;
    s.pointerY = y;
    if (windowHandle && SDL_WasInit(SDL_INIT_VIDEO))
        SDL_WarpMouseInWindow(static_cast<SDL_Window*>(windowHandle), x, y);
}

bool SdlEvents::isVirtualKeyDown(int vk) {
    return vk >= 0 && vk < 256 && state().keys[size_t(vk)];
}

void SdlEvents::resetInputState() {
    State& s = state();
    s.keys.fill(false);
    s.buttons = 0;
    s.leftAlt = false;
}

} // namespace platform
