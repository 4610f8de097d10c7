/*
 * Converts between code points and zero-terminated strings in single-byte, UTF-8, UTF-16 and
 * UTF-32 form. Callers walk a string by passing the same index back to decodeNextChar until it
 * answers 0, or write one by passing it back to encodeChar; both move it by whole units. The unit
 * helpers below hide byte order and alignment, so the functions above them deal only in unit
 * values. Nothing is stored between calls.
 */
#include "engine/KTextEncoding.h"

#include "platform/TextCodec.h"

#include <cstring>

namespace {

constexpr int32_t kReplacement = '?';

bool isBigEndianMachine() {
    const uint16_t probe = 1;
    unsigned char first;
    // The lowest address holds the 1 on a little-endian machine and 0 on a big-endian one.
    std::memcpy(&first, &probe, 1);
    return first == 0;
}

// Strings handed over as bytes need not be aligned for their unit, so units are copied out.
uint16_t readUnit16(const void* text, long index, int encoding) {
    const unsigned char* b = static_cast<const unsigned char*>(text) + index * 2;
    switch (encoding) {
    case K_TEXT_UTF16LE:
        return uint16_t(b[0] | b[1] << 8);
    case K_TEXT_UTF16BE:
        return uint16_t(b[0] << 8 | b[1]);
    // Machine order: the two bytes are copied as they lie, without swapping.
    default: {
        uint16_t unit;
        std::memcpy(&unit, b, 2);
        return unit;
    }
    }
}

void writeUnit16(void* buffer, long index, uint16_t unit, int encoding) {
    unsigned char* b = static_cast<unsigned char*>(buffer) + index * 2;
    // Plain UTF-16 follows the machine, so that readUnit16 gets the same unit back through its
    // plain copy.
    bool bigEndian = encoding == K_TEXT_UTF16BE || (encoding == K_TEXT_UTF16 && isBigEndianMachine());
    b[0] = bigEndian ? uint8_t(unit >> 8) : uint8_t(unit);
    b[1] = bigEndian ? uint8_t(unit) : uint8_t(unit >> 8);
}

int32_t readUnit32(const void* text, long index) {
    int32_t unit;
    std::memcpy(&unit, static_cast<const unsigned char*>(text) + index * 4, 4);
    return unit;
}

bool isHighSurrogate(uint32_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool isLowSurrogate(uint32_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}
// Each half carries ten bits above an offset of 0x10000: D83D DE00 gives (0x3D << 10 | 0x200) +
// 0x10000 = 0x1F600. Both arguments must already have passed the surrogate tests, or the
// subtractions wrap.
int32_t combineSurrogates(uint32_t high, uint32_t low) {
    return int32_t(((high - 0xD800) << 10 | (low - 0xDC00)) + 0x10000);
}

// The text faces read UTF-8 forgivingly: a stray continuation byte or an invalid lead stands for
// itself, and a sequence cut short by the terminating zero answers 0, the end, with the index left
// on that zero. No sequence is longer than 4 bytes, and the decoder stops at a zero byte, so it
// never reads past the end of the string.
int32_t decodeUtf8Forward(const unsigned char* s, long& index) {
    const platform::Utf8Char c = platform::TextCodec::decodeUtf8(s + index, 4, platform::Utf8Policy::Latin1);
    index += long(c.length);
    return c.kind == platform::Utf8Char::Kind::Character ? int32_t(c.codePoint) : 0;
}

} // namespace

bool detectTextEncoding(const unsigned char* bytes, long length, int& encoding) {
    if (!bytes || length < 1) return false;
    if (length >= 3 && bytes[0] == 0xFF && bytes[1] == 0xFE)
        encoding = K_TEXT_UTF16LE;
    else if (length >= 3 && bytes[0] == 0xFE && bytes[1] == 0xFF)
        encoding = K_TEXT_UTF16BE;
    else if (length >= 4 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
        encoding = K_TEXT_UTF8;
    else
        encoding = K_TEXT_SINGLEBYTE;
    return true;
}

int32_t decodeNextChar(int encoding, const void* text, long& index, bool forward) {
    if (!text || index < 0) return 0;
    switch (encoding) {
    case K_TEXT_UTF8: {
        const unsigned char* s = static_cast<const unsigned char*>(text);
        if (forward) {
            // The index stays on the terminating zero, so asking again at the end answers 0 again.
            if (s[index] == 0) return 0;
            return decodeUtf8Forward(s, index);
        }
        if (index == 0) return 0;
        --index;
        // Walks back over continuation bytes to the start of the character. For E2 82 AC with the
        // index at 3, it stops at 0.
        while (index > 0 && s[index] >= 0x80 && s[index] <= 0xBF)
            --index;
        // Decoding moves its index forward, so it works on a copy; the caller's index must stay at
        // the character's start for the next backward step.
        long at = index;
        return decodeUtf8Forward(s, at);
    }
    case K_TEXT_UTF16:
    case K_TEXT_UTF16LE:
    case K_TEXT_UTF16BE: {
        if (forward) {
            uint32_t unit = readUnit16(text, index, encoding);
            if (unit == 0) return 0;
            ++index;
            if (isHighSurrogate(unit)) {
                // Reading one unit further is within the string even for a high surrogate at its
                // end, since the zero unit follows. That zero is no low surrogate, so the index
                // stays on it and the lone half is returned as itself.
                uint32_t low = readUnit16(text, index, encoding);
                if (isLowSurrogate(low)) {
                    ++index;
                    return combineSurrogates(unit, low);
                }
            }
            return int32_t(unit);
        }
        if (index == 0) return 0;
        --index;
        uint32_t unit = readUnit16(text, index, encoding);
        // The test for index > 0 keeps a lone low surrogate at the start from reading before the
        // string.
        if (isLowSurrogate(unit) && index > 0) {
            uint32_t high = readUnit16(text, index - 1, encoding);
            if (isHighSurrogate(high)) {
                --index;
                return combineSurrogates(high, unit);
            }
        }
        return int32_t(unit);
    }
    case K_TEXT_UTF32: {
        if (forward) {
            int32_t unit = readUnit32(text, index);
            if (unit == 0) return 0;
            ++index;
            return unit;
        }
        if (index == 0) return 0;
        --index;
        return readUnit32(text, index);
    }
    // Any value without a case of its own, K_TEXT_DEFAULT included, is read as single bytes, each
    // byte being its code point from 0 to 255.
    default: {
        const unsigned char* s = static_cast<const unsigned char*>(text);
        if (forward) {
            if (s[index] == 0) return 0;
            return int32_t(s[index++]);
        }
        if (index == 0) return 0;
        --index;
        return int32_t(s[index]);
    }
    }
}

// Writes no terminating zero: the caller adds one or, like NumberText, starts with a zeroed
// buffer.
void encodeChar(void* buffer, long& index, int32_t codePoint, int encoding) {
    if (!buffer) return;
    // As unsigned, a negative code point becomes larger than 0x10FFFF and so takes the replacement
    // branch; only UTF-32 stores the value unchecked.
    uint32_t cp = uint32_t(codePoint);
    switch (encoding) {
    case K_TEXT_UTF8: {
        unsigned char* b = static_cast<unsigned char*>(buffer) + index;
        if (cp < 0x80) {
            b[0] = uint8_t(cp);
            index += 1;
        } else if (cp <= 0x7FF) {
            b[0] = uint8_t(0xC0 | cp >> 6);
            b[1] = uint8_t(0x80 | (cp & 0x3F));
            index += 2;
        } else if (cp <= 0xFFFF) {
            // The lead byte takes the top four bits and the others six each: 0x20AC becomes E2 82
            // AC.
            b[0] = uint8_t(0xE0 | cp >> 12);
            b[1] = uint8_t(0x80 | (cp >> 6 & 0x3F));
            b[2] = uint8_t(0x80 | (cp & 0x3F));
            index += 3;
        } else if (cp <= 0x10FFFF) {
            b[0] = uint8_t(0xF0 | cp >> 18);
            b[1] = uint8_t(0x80 | (cp >> 12 & 0x3F));
            b[2] = uint8_t(0x80 | (cp >> 6 & 0x3F));
            b[3] = uint8_t(0x80 | (cp & 0x3F));
            index += 4;
        } else {
            b[0] = kReplacement;
            index += 1;
        }
        break;
    }
    case K_TEXT_UTF16:
    case K_TEXT_UTF16LE:
    case K_TEXT_UTF16BE:
        if (cp < 0x10000) {
            writeUnit16(buffer, index++, uint16_t(cp), encoding);
        } else if (cp <= 0x10FFFF) {
            // 0x1F600 less 0x10000 is 0xF600, whose upper bits 0x3D give D83D. The low half needs
            // no subtraction, as 0x10000 leaves the lowest ten bits unchanged: 0x200 gives DE00.
            writeUnit16(buffer, index++, uint16_t(0xD800 + ((cp - 0x10000) >> 10)), encoding);
            writeUnit16(buffer, index++, uint16_t(0xDC00 + (cp & 0x3FF)), encoding);
        } else {
            writeUnit16(buffer, index++, kReplacement, encoding);
        }
        break;
    case K_TEXT_UTF32:
        // Copied by bytes because the buffer need not be aligned for 32-bit words.
        std::memcpy(static_cast<unsigned char*>(buffer) + index * 4, &codePoint, 4);
        index += 1;
        break;
    default:
        static_cast<unsigned char*>(buffer)[index++] = cp > 255 ? uint8_t(kReplacement) : uint8_t(cp);
        break;
    }
}

long countUnits(int encoding, const void* text) {
    if (!text) return 0;
    long n = 0;
    switch (encoding) {
    case K_TEXT_UTF16:
    case K_TEXT_UTF16LE:
    case K_TEXT_UTF16BE:
        // A zero unit is zero in either byte order, so one reading serves all three encodings.
        while (readUnit16(text, n, K_TEXT_UTF16) != 0)
            ++n;
        break;
    case K_TEXT_UTF32:
        while (readUnit32(text, n) != 0)
            ++n;
        break;
    default:
        while (static_cast<const unsigned char*>(text)[n] != 0)
            ++n;
        break;
    }
    return n;
}

long countChars(int encoding, const void* text) {
    if (!text) return 0;
    long count = 0;
    long units = countUnits(encoding, text);
    switch (encoding) {
    case K_TEXT_UTF8: {
        const unsigned char* s = static_cast<const unsigned char*>(text);
        // Counts the bytes that are not continuation bytes, so E2 82 AC 41 is two characters. This
        // matches the number of decoding steps for well-formed text.
        for (long i = 0; i < units; ++i)
            if (s[i] < 0x80 || s[i] > 0xBF) ++count;
        break;
    }
    case K_TEXT_UTF16:
    case K_TEXT_UTF16LE:
    case K_TEXT_UTF16BE:
        // Leaving out high surrogates makes a pair count once, by its low half: D83D DE00 is one
        // character.
        for (long i = 0; i < units; ++i)
            if (!isHighSurrogate(readUnit16(text, i, encoding))) ++count;
        break;
    default:
        // Here a unit is a whole character.
        count = units;
        break;
    }
    return count;
}
