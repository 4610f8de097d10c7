// UTF-8 arrives from everywhere: paths and folder listings, the clipboard, typed text, our own
// saved strings and the data files. Whatever the bytes, each policy of the one decoder must step
// forward within the bytes it was given, keep its promises about what it hands out, and agree
// with the other policies wherever the text is well-formed.
#include "platform/GamePath.h"
#include "platform/TextCodec.h"

#include <cstddef>
#include <cstdint>
#include <string>

using platform::TextCodec;
using platform::Utf8Char;
using platform::Utf8Policy;

namespace {

bool isScalar(char32_t c) {
    return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    for (Utf8Policy policy : {Utf8Policy::Replace, Utf8Policy::Skip, Utf8Policy::Stop, Utf8Policy::Latin1}) {
        for (size_t i = 0; i < size;) {
            const Utf8Char c = TextCodec::decodeUtf8(data + i, size - i, policy);
            if (c.length > size - i || c.length > 4) __builtin_trap();
            if (c.kind == Utf8Char::Kind::End) {
                // Only the forgiving policy ends before the bytes do.
                if (policy != Utf8Policy::Latin1) __builtin_trap();
                break;
            }
            if (c.length == 0) __builtin_trap();
            if (c.kind == Utf8Char::Kind::Malformed &&
                (policy == Utf8Policy::Latin1 || c.codePoint != 0xFFFD))
                __builtin_trap();
            if (c.kind == Utf8Char::Kind::Character && policy != Utf8Policy::Latin1 && !isScalar(c.codePoint))
                __builtin_trap();
            i += c.length;
        }
    }

    // Well-formed text decodes to the same characters under every policy that reaches its end,
    // and what Replace makes of any text is well-formed and survives a round trip.
    const std::wstring replaced = TextCodec::fromUtf8(text, Utf8Policy::Replace);
    const std::string again = TextCodec::toUtf8(replaced);
    if (TextCodec::fromUtf8(again, Utf8Policy::Replace) != replaced) __builtin_trap();
    if (TextCodec::fromUtf8(again, Utf8Policy::Skip) != replaced) __builtin_trap();
    if (again == text) {
        if (TextCodec::fromUtf8(text, Utf8Policy::Skip) != replaced) __builtin_trap();
        if (text.find('\0') == std::string::npos && TextCodec::fromUtf8(text, Utf8Policy::Latin1) != replaced)
            __builtin_trap();
    }
    // Stop gives a prefix of what Replace gives.
    const std::wstring stopped = TextCodec::fromUtf8(text, Utf8Policy::Stop);
    if (replaced.compare(0, stopped.size(), stopped) != 0) __builtin_trap();

    // A game path made of the decoded text opens as UTF-8 with no '\' left.
    const std::string path = platform::GamePath::toFileSystem(replaced);
    if (path.find('\\') != std::string::npos) __builtin_trap();
    if (platform::GamePath::fromFileSystem(path).size() != replaced.size()) __builtin_trap();
    return 0;
}
