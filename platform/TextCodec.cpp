/*
 * Converts between wide strings, UTF-8 and UTF-16 without keeping any state between calls.
 * Decoding UTF-8 goes one sequence at a time: `decodeUtf8` reports what it found and how many
 * bytes that covers, and `fromUtf8` advances by that length and decides from the policy whether a
 * malformed step is replaced, dropped or ends the text. The other conversions walk their input
 * once and replace or pass through odd values instead of failing.
 */
#include "platform/TextCodec.h"

namespace platform {

Utf8Char TextCodec::decodeUtf8(const unsigned char* bytes, size_t count, Utf8Policy policy) {
    Utf8Char out;
    if (bytes == nullptr || count == 0) return out;
    const unsigned lead = bytes[0];
    if (lead < 0x80) return {Utf8Char::Kind::Character, char32_t(lead), 1};
    size_t need = 0;
    char32_t value = 0, min = 0;
    // The lead's high bits give the number of continuation bytes and its low bits start the value;
    // `min` is the smallest code point that needs this length.
    if ((lead & 0xE0) == 0xC0) {
        need = 1, value = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        need = 2, value = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        need = 3, value = lead & 0x07, min = 0x10000;
    } else if (policy == Utf8Policy::Latin1) {
        // A stray continuation byte or 0xF8..0xFF stands for itself.
        return {Utf8Char::Kind::Character, char32_t(lead), 1};
    } else {
        return {Utf8Char::Kind::Malformed, 0xFFFD, 1};
    }

    if (policy == Utf8Policy::Latin1) {
        for (size_t k = 1; k <= need; ++k) {
            // With E2 82 at the end of the bytes, k reaches 2 and the answer is End with length 2.
            if (k >= count || bytes[k] == 0) return {Utf8Char::Kind::End, 0, k};
            value = value << 6 | (bytes[k] & 0x3F);
        }
        return {Utf8Char::Kind::Character, value, need + 1};
    }

    size_t k = 1;
    // Stops before the first byte that does not fit, so that byte starts the next step: E2 82 41
    // gives a malformed step of length 2, and then 'A' is decoded.
    for (; k <= need && k < count && (bytes[k] & 0xC0) == 0x80; ++k)
        value = value << 6 | (bytes[k] & 0x3F);
    // A missing or wrong continuation byte: the bad sequence is the lead and what was valid of it.
    if (k <= need) return {Utf8Char::Kind::Malformed, 0xFFFD, k};
    // C0 80 decodes to 0, below its minimum of 0x80, and is refused as overlong.
    bool bad = value < min || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF);
    if (policy == Utf8Policy::Stop && (value == 0xFFFE || value == 0xFFFF)) bad = true;
    if (bad) return {Utf8Char::Kind::Malformed, 0xFFFD, need + 1};
    return {Utf8Char::Kind::Character, value, need + 1};
}

std::wstring TextCodec::fromUtf8(const std::string& text, Utf8Policy policy) {
    std::wstring out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const Utf8Char c = decodeUtf8(s + i, n - i, policy);
        if (c.kind == Utf8Char::Kind::End) break;
        if (c.kind == Utf8Char::Kind::Malformed) {
            if (policy == Utf8Policy::Stop) break;
            if (policy == Utf8Policy::Replace) out.push_back(wchar_t(c.codePoint));
        } else {
            out.push_back(wchar_t(c.codePoint));
        }
        // Every step that gets here covers at least one byte, so the loop always ends.
        i += c.length;
    }
    return out;
}

std::string TextCodec::toUtf8(const std::wstring& text) {
    std::string out;
    out.reserve(text.size());
    for (wchar_t wc : text) {
        auto cp = static_cast<unsigned long>(static_cast<unsigned int>(wc));
        // A negative wchar_t has become a large unsigned value above and is caught here too.
        if (cp > 0x10FFFF) cp = 0xFFFD;
        if (cp < 0x80) {
            out.push_back(char(cp));
        } else if (cp < 0x800) {
            out.push_back(char(0xC0 | (cp >> 6)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(char(0xE0 | (cp >> 12)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (cp >> 18)));
            out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

std::u16string TextCodec::toUtf16(const std::wstring& text) {
    std::u16string out;
    out.reserve(text.size());
    for (wchar_t wc : text) {
        auto cp = static_cast<unsigned long>(static_cast<unsigned int>(wc));
        if (cp >= 0x10000 && cp <= 0x10FFFF) {
            // U+1F600 leaves 0xF600: the upper ten bits, 0x3D, give D83D and the lower ten, 0x200,
            // give DE00.
            cp -= 0x10000;
            out.push_back(char16_t(0xD800 + (cp >> 10)));
            out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(char16_t(cp > 0x10FFFF ? 0xFFFD : cp));
        }
    }
    return out;
}

std::wstring TextCodec::fromUtf16(const std::u16string& text) {
    std::wstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char16_t u = text[i];
        // The length test must come before text[i + 1] is read; a high surrogate without its
        // partner falls to the else branch.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            out.push_back(wchar_t(0x10000 + ((u - 0xD800) << 10) + (text[i + 1] - 0xDC00)));
            ++i;
        } else {
            out.push_back(wchar_t(u));
        }
    }
    return out;
}

} // namespace platform
