#pragma once
#include <string>

namespace testsupport {

// Text conversions for tests, with no decoding: each byte becomes the character of the same value
// (U+0000..U+00FF), and back each character keeps its low byte. Meant for ASCII paths, names and
// messages; a test whose text is UTF-8 decodes it with the codec instead.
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

} // namespace testsupport
