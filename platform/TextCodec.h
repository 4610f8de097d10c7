#pragma once
#include <string>

namespace platform {

// Conversions between the game's wide text (one code point per wchar_t) and the encodings the
// system speaks: UTF-8 for paths and SDL, UTF-16 where a file format counts in 16-bit units.
class TextCodec {
public:
    // Invalid sequences become U+FFFD.
    static std::wstring fromUtf8(const std::string& text);
    static std::string toUtf8(const std::wstring& text);
    // Characters above U+FFFF become surrogate pairs; unpaired surrogates pass through unchanged.
    static std::u16string toUtf16(const std::wstring& text);
    static std::wstring fromUtf16(const std::u16string& text);
};

} // namespace platform
