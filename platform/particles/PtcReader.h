#pragma once
#include "platform/particles/PtcEffect.h"

#include <cstddef>
#include <string>

namespace particles {

// Reads the text of a ".ptc" effect file (format in README-format.md). Every value is checked
// against its range and every line against the grammar; the first fault stops the read with a
// message "line N: what is wrong". Never reads past the bytes it is given.
class PtcReader {
public:
    static constexpr int kVersion = 1;
    static constexpr size_t kMaxFileBytes = 1u << 20;
    static constexpr size_t kMaxLineBytes = 4096;
    static constexpr size_t kMaxEmitters = 64;
    static constexpr size_t kMaxKeys = 16;
    static constexpr size_t kMaxFrames = 16;
    static constexpr size_t kMaxNameBytes = 255;

    // True with `out` filled, or false with `error` set and `out` left empty.
    static bool Read(const char* bytes, size_t size, EffectFile& out, std::string& error);
};

} // namespace particles
