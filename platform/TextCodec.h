#pragma once
#include <cstddef>
#include <string>

namespace platform {

// What a UTF-8 decoder does with bytes that are not well-formed UTF-8. Every reader of UTF-8 in
// the program decodes through `TextCodec::decodeUtf8` and names the policy its data calls for.
enum class Utf8Policy {
    // Well-formed UTF-8 only: no overlong forms, no encoded surrogates, nothing past U+10FFFF.
    // Each malformed sequence becomes one U+FFFD. Text the system hands over: paths, folder
    // listings, the clipboard.
    Replace,
    // As Replace, but a malformed sequence is dropped. Typed text, where a stray byte is noise.
    Skip,
    // As Replace, and U+FFFE and U+FFFF are refused too; decoding ends at the first sequence that
    // fails. Strings in the game's own binary files, which were written well-formed: anything else
    // means the rest of the stream cannot be trusted.
    Stop,
    // Forgiving, as the data files and the text faces' strings were always read: only the lead
    // byte is checked. Continuation bytes are taken without looking at their top bits, overlong
    // forms and surrogates pass, a byte that cannot lead a sequence is the character of the same
    // value, and a sequence cut by the end of the bytes or by a zero byte ends the text.
    Latin1,
};

// One step of UTF-8 decoding.
struct Utf8Char {
    enum class Kind {
        Character, // `codePoint` is the character
        Malformed, // the bytes are not well-formed under the policy; `codePoint` is U+FFFD
        End,       // no bytes, or (Latin1) a sequence cut short: the text ends here
    };
    Kind kind = Kind::End;
    char32_t codePoint = 0;
    // Bytes the step covers: the character, the malformed bytes (a lead byte and the continuation
    // bytes that follow it, as far as they go), or for End the bytes before the cut.
    size_t length = 0;
};

// Conversions between the game's wide text (one code point per wchar_t) and the encodings the
// system speaks: UTF-8 for paths and SDL, UTF-16 where a file format counts in 16-bit units.
class TextCodec {
public:
    // Decodes the character at the start of `bytes`, reading no more than `count` bytes.
    static Utf8Char decodeUtf8(const unsigned char* bytes, size_t count, Utf8Policy policy);
    // The whole text decoded under `policy` (Stop and a cut Latin1 sequence end it early).
    static std::wstring fromUtf8(const std::string& text, Utf8Policy policy);
    // Text the system hands over, under Replace. The program's own code names its policy (or goes
    // through `GamePath` for paths); this shorthand serves tests and tools.
    static std::wstring fromUtf8(const std::string& text) { return fromUtf8(text, Utf8Policy::Replace); }
    // Code points past U+10FFFF become U+FFFD.
    static std::string toUtf8(const std::wstring& text);
    // Characters above U+FFFF become surrogate pairs; unpaired surrogates pass through unchanged.
    static std::u16string toUtf16(const std::wstring& text);
    static std::wstring fromUtf16(const std::u16string& text);
};

} // namespace platform
