#pragma once
#include <cstdint>

// The Windows message and virtual-key numbers that the engine's event records carry. The game's
// code and its saved input handling were written against them, so our SDL layer speaks them too.
namespace platform {

namespace msg {
constexpr uint32_t kActivate = 0x0006;
constexpr uint32_t kClose = 0x0010;
constexpr uint32_t kSetCursor = 0x0020;
constexpr uint32_t kContextMenu = 0x007B;
constexpr uint32_t kNcMouseMove = 0x00A0;
constexpr uint32_t kKeyDown = 0x0100;
constexpr uint32_t kKeyUp = 0x0101;
constexpr uint32_t kChar = 0x0102;
constexpr uint32_t kSysKeyDown = 0x0104;
constexpr uint32_t kSysKeyUp = 0x0105;
constexpr uint32_t kCommand = 0x0111;
constexpr uint32_t kMouseMove = 0x0200;
constexpr uint32_t kLButtonDown = 0x0201;
constexpr uint32_t kLButtonUp = 0x0202;
constexpr uint32_t kLButtonDblClk = 0x0203;
constexpr uint32_t kRButtonDown = 0x0204;
constexpr uint32_t kRButtonUp = 0x0205;
constexpr uint32_t kRButtonDblClk = 0x0206;
constexpr uint32_t kMButtonDown = 0x0207;
constexpr uint32_t kMButtonUp = 0x0208;
constexpr uint32_t kMButtonDblClk = 0x0209;
constexpr uint32_t kMouseWheel = 0x020A;
} // namespace msg

// WM_ACTIVATE's low word.
constexpr uint32_t kActivateInactive = 0;
constexpr uint32_t kActivateActive = 1;
constexpr uint32_t kActivateClickActive = 2;

// lParam bit of key messages: the Alt key was held (the "context code").
constexpr int32_t kKeyAltHeldBit = 1 << 29;

// The command that the Alt+Enter accelerator sends; the application's pre-filter toggles full
// screen on it.
constexpr uint32_t kToggleFullScreenCommand = 1024;

// Mouse-key flags of mouse messages' wParam.
constexpr uint32_t kMkLButton = 0x0001;
constexpr uint32_t kMkRButton = 0x0002;
constexpr uint32_t kMkShift = 0x0004;
constexpr uint32_t kMkControl = 0x0008;
constexpr uint32_t kMkMButton = 0x0010;

namespace vk {
constexpr int kBack = 0x08;
constexpr int kTab = 0x09;
constexpr int kClear = 0x0C;
constexpr int kReturn = 0x0D;
constexpr int kShift = 0x10;
constexpr int kControl = 0x11;
constexpr int kMenu = 0x12;
constexpr int kPause = 0x13;
constexpr int kCapital = 0x14;
constexpr int kEscape = 0x1B;
constexpr int kSpace = 0x20;
constexpr int kPrior = 0x21;
constexpr int kNext = 0x22;
constexpr int kEnd = 0x23;
constexpr int kHome = 0x24;
constexpr int kLeft = 0x25;
constexpr int kUp = 0x26;
constexpr int kRight = 0x27;
constexpr int kDown = 0x28;
constexpr int kSnapshot = 0x2C;
constexpr int kInsert = 0x2D;
constexpr int kDelete = 0x2E;
constexpr int k0 = 0x30; // '0'..'9' follow
constexpr int kA = 0x41; // 'A'..'Z' follow
constexpr int kLWin = 0x5B;
constexpr int kRWin = 0x5C;
constexpr int kApps = 0x5D;
constexpr int kNumpad0 = 0x60; // numeric pad 0..9 follow
constexpr int kMultiply = 0x6A;
constexpr int kAdd = 0x6B;
constexpr int kSubtract = 0x6D;
constexpr int kDecimal = 0x6E;
constexpr int kDivide = 0x6F;
constexpr int kF1 = 0x70; // F1..F24 follow
constexpr int kF10 = 0x79;
constexpr int kNumLock = 0x90;
constexpr int kScroll = 0x91;
constexpr int kOem1 = 0xBA;
constexpr int kOemPlus = 0xBB;
constexpr int kOemComma = 0xBC;
constexpr int kOemMinus = 0xBD;
constexpr int kOemPeriod = 0xBE;
constexpr int kOem2 = 0xBF;
constexpr int kOem3 = 0xC0;
constexpr int kOem4 = 0xDB;
constexpr int kOem5 = 0xDC;
constexpr int kOem6 = 0xDD;
constexpr int kOem7 = 0xDE;
constexpr int kOem102 = 0xE2;
} // namespace vk

inline int32_t makeLParam(int low, int high) {
    return int32_t(uint32_t(uint16_t(low)) | (uint32_t(uint16_t(high)) << 16));
}

} // namespace platform
