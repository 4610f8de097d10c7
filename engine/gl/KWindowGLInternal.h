#pragma once
#include "engine/gl/KGLRenderState.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

class KWindowGL;

// What the files of the OpenGL window (KWindowGL.cpp and the KWindowGL*.cpp beside it) share
// besides the class itself. Private to those files: nothing else includes it.
namespace KWindowGLInternal {

constexpr size_t kMaxTitle = 255;
constexpr float kNear = -100.0f;
constexpr float kFar = 100.0f;

inline KWindowGL* g_currentGLWindow = nullptr;
// One render height for the window and the pictures: the renderer's state cache holds it.
inline float& g_currentRenderHeight = KGLRenderState::currentRenderHeight;
// Open windows by platform window id, so that each message reaches its window.
inline std::map<uint32_t, KWindowGL*> g_windows;

// Narrow engine text widens one unit per byte; SDL wants UTF-8.
inline std::string latin1ToUtf8(const std::wstring& wide) {
    std::string out;
    for (wchar_t c : wide) {
        const unsigned u = unsigned(c) & 0xFF;
        if (u < 0x80) {
            out.push_back(char(u));
        } else {
            out.push_back(char(0xC0 | (u >> 6)));
            out.push_back(char(0x80 | (u & 0x3F)));
        }
    }
    return out;
}

inline std::wstring widenTitle(const char* title) {
    std::wstring wide;
    for (const char* p = title ? title : ""; *p && wide.size() < kMaxTitle; ++p)
        wide.push_back(wchar_t(static_cast<unsigned char>(*p)));
    return wide;
}

} // namespace KWindowGLInternal
