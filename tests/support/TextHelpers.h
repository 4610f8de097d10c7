#pragma once
#include "platform/TextCodec.h"

#include <sstream>
#include <string>
#include <vector>

namespace testsupport {

// Text conversions for tests. `wide` and `narrow` do no decoding: each byte becomes the character
// of the same value (U+0000..U+00FF), and back each character keeps its low byte; they are meant
// for ASCII paths, names and messages. Text that is UTF-8 goes through `wideFromUtf8`.
inline std::wstring wide(const std::string& bytes) {
    std::wstring out;
    out.reserve(bytes.size());
    for (char c : bytes)
        out.push_back(wchar_t(static_cast<unsigned char>(c)));
    return out;
}

inline std::string narrow(const std::wstring& text) {
    std::string out;
    out.reserve(text.size());
    for (wchar_t c : text)
        out.push_back(char(c));
    return out;
}

// UTF-8 decoded as the program decodes file-system text: a malformed sequence becomes U+FFFD.
inline std::wstring wideFromUtf8(const std::string& utf8) {
    return platform::TextCodec::fromUtf8(utf8);
}

// The lines of a text, without their ends.
inline std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

} // namespace testsupport
