/*
 * Checks the decoding, encoding, detection and counting functions of the text encoding module
 * against hand-written byte strings. Positions are counted in units of 1, 2 or 4 bytes depending
 * on the encoding, and the functions move an index passed by reference, so the tests look at both
 * the character returned and where the index ends up. A returned 0 means the end of the text going
 * forward and the start going backward. Fixed cases cover well-formed and malformed input, and a
 * seeded random run covers the limits of reading.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "engine/KTextEncoding.h"

namespace {

// A string's units as bytes, exactly as long as the string with its terminating zero, so that
// AddressSanitizer catches any read past the end.
std::vector<unsigned char> bytesOf(std::initializer_list<int> bytes) {
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

std::vector<int32_t> decodeAll(int encoding, const std::vector<unsigned char>& text) {
    std::vector<int32_t> out;
    long index = 0;
    // The index is moved by the call itself. For the UTF-16 text 'A', U+1F600, U+20AC it goes 0,
    // 1, 3, 4, and the call at 4 meets the zero unit and ends the loop.
    for (int32_t c; (c = decodeNextChar(encoding, text.data(), index)) != 0;)
        out.push_back(c);
    return out;
}

std::vector<int32_t> decodeAllBackwards(int encoding, const std::vector<unsigned char>& text, long units) {
    std::vector<int32_t> out;
    // Starts on the terminating zero, so the first step back yields the last character. Inserting
    // at the front keeps the result in reading order, comparable with decodeAll. The loop ends
    // only if each step lowers the index.
    long index = units;
    while (index > 0)
        out.insert(out.begin(), decodeNextChar(encoding, text.data(), index, false));
    return out;
}

} // namespace

TEST(KTextEncoding, DetectsByteOrderMarksOnlyWithEnoughBytes) {
    struct Case {
        std::vector<unsigned char> bytes;
        int expected;
    } cases[] = {
        {{0xFF, 0xFE, 0x41}, K_TEXT_UTF16LE},
        {{0xFE, 0xFF, 0x00}, K_TEXT_UTF16BE},
        {{0xEF, 0xBB, 0xBF, 0x41}, K_TEXT_UTF8},
        {{0xFF, 0xFE}, K_TEXT_SINGLEBYTE},       // the mark alone is too short
        {{0xEF, 0xBB, 0xBF}, K_TEXT_SINGLEBYTE}, // likewise
        {{'a', 'b', 'c'}, K_TEXT_SINGLEBYTE},
    };
    for (const Case& c : cases) {
        // -7 is none of the encoding numbers, so an output the call failed to write would show up.
        int encoding = -7;
        EXPECT_TRUE(detectTextEncoding(c.bytes.data(), long(c.bytes.size()), encoding));
        EXPECT_EQ(encoding, c.expected) << int(c.bytes[0]) << " length " << c.bytes.size();
    }
    int encoding = -7;
    const unsigned char one = 'a';
    // With no bytes or no buffer the call answers false and must leave the caller's value as it
    // was, which the -7 below proves.
    EXPECT_FALSE(detectTextEncoding(&one, 0, encoding));
    EXPECT_FALSE(detectTextEncoding(nullptr, 4, encoding));
    EXPECT_EQ(encoding, -7);
}

TEST(KTextEncoding, DecodesEachEncodingForwardAndBackward) {
    // The first byte in memory of the 16-bit value 1 is 0 only on a big-endian machine.
    // K_TEXT_UTF16 and K_TEXT_UTF32 follow the machine's order, so their test bytes must be chosen
    // at run time.
    const bool bigEndian = [] {
        uint16_t probe = 1;
        unsigned char b;
        std::memcpy(&b, &probe, 1);
        return b == 0;
    }();
    struct Case {
        const char* name;
        int encoding;
        std::vector<unsigned char> bytes; // terminating zero included
        // Length in units without the terminating zero, the starting index for decoding backwards.
        // The UTF-8 case has 1 + 2 + 3 + 4 = 10, the surrogate pair cases 1 + 2 + 1 = 4.
        long units;
        std::vector<int32_t> expected;
    } cases[] = {
        {"single byte", K_TEXT_SINGLEBYTE, bytesOf({'A', 0xE9, 0xFF, 0}), 3, {'A', 0xE9, 0xFF}},
        {"utf8 euro and more",
         K_TEXT_UTF8,
         bytesOf({'a', 0xC3, 0xA9, 0xE2, 0x82, 0xAC, 0xF0, 0x9F, 0x98, 0x80, 0}),
         10,
         {'a', 0xE9, 0x20AC, 0x1F600}},
        {"utf16le pair",
         K_TEXT_UTF16LE,
         bytesOf({'A', 0, 0x3D, 0xD8, 0x00, 0xDE, 0xAC, 0x20, 0, 0}),
         4,
         {'A', 0x1F600, 0x20AC}},
        {"utf16be pair",
         K_TEXT_UTF16BE,
         bytesOf({0, 'A', 0xD8, 0x3D, 0xDE, 0x00, 0x20, 0xAC, 0, 0}),
         4,
         {'A', 0x1F600, 0x20AC}},
        {"utf16 machine order",
         K_TEXT_UTF16,
         bigEndian ? bytesOf({0, 'A', 0x20, 0xAC, 0, 0}) : bytesOf({'A', 0, 0xAC, 0x20, 0, 0}),
         2,
         {'A', 0x20AC}},
        {"utf32",
         K_TEXT_UTF32,
         bigEndian ? bytesOf({0, 0, 0, 'A', 0, 1, 0xF6, 0, 0, 0, 0, 0})
                   : bytesOf({'A', 0, 0, 0, 0, 0xF6, 1, 0, 0, 0, 0, 0}),
         2,
         {'A', 0x1F600}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decodeAll(c.encoding, c.bytes), c.expected) << c.name;
        EXPECT_EQ(decodeAllBackwards(c.encoding, c.bytes, c.units), c.expected) << c.name;
        EXPECT_EQ(countChars(c.encoding, c.bytes.data()), long(c.expected.size())) << c.name;
    }
}

TEST(KTextEncoding, Utf8BackwardStepLeavesTheIndexOnTheLeadByte) {
    auto euro = bytesOf({0xE2, 0x82, 0xAC, 0});
    long index = 3;
    // The call steps back over AC and 82 to E2, three units for one character.
    EXPECT_EQ(decodeNextChar(K_TEXT_UTF8, euro.data(), index, false), 0x20AC);
    EXPECT_EQ(index, 0);
    // Nothing lies before the start.
    EXPECT_EQ(decodeNextChar(K_TEXT_UTF8, euro.data(), index, false), 0);
    EXPECT_EQ(index, 0);
}

TEST(KTextEncoding, MalformedInputStopsAtTheEnd) {
    struct Case {
        const char* name;
        int encoding;
        std::vector<unsigned char> bytes;
        // A multi-byte sequence broken off by the zero yields nothing, while a stray byte or lone
        // surrogate comes out as its own value and decoding goes on behind it.
        std::vector<int32_t> expected;
    } cases[] = {
        {"utf8 cut short", K_TEXT_UTF8, bytesOf({'a', 0xE2, 0x82, 0}), {'a'}},
        {"utf8 lead at the end", K_TEXT_UTF8, bytesOf({0xF0, 0}), {}},
        {"utf8 stray continuation", K_TEXT_UTF8, bytesOf({0x80, 'b', 0}), {0x80, 'b'}},
        {"utf8 invalid lead", K_TEXT_UTF8, bytesOf({0xF8, 0xFF, 0}), {0xF8, 0xFF}},
        {"utf16 lone high surrogate at the end", K_TEXT_UTF16LE, bytesOf({0x3D, 0xD8, 0, 0}), {0xD83D}},
        {"utf16 lone low surrogate", K_TEXT_UTF16LE, bytesOf({0x00, 0xDE, 'x', 0, 0, 0}), {0xDE00, 'x'}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decodeAll(c.encoding, c.bytes), c.expected) << c.name;

    // A sequence cut short answers the end and stays on the terminating zero, however often asked.
    auto cut = bytesOf({0xE2, 0x82, 0});
    long index = 0;
    EXPECT_EQ(decodeNextChar(K_TEXT_UTF8, cut.data(), index), 0);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(decodeNextChar(K_TEXT_UTF8, cut.data(), index), 0);
    EXPECT_EQ(index, 2);
}

TEST(KTextEncoding, RandomBytesNeverReadPastTheTerminatingZero) {
    // The fixed seed gives the same sequence in each run, so a failing round can be repeated.
    std::mt19937 random(12345);
    for (int round = 0; round < 2000; ++round) {
        int encoding = round % 6;
        // Relies on the numbering of the encodings: the one-byte ones lie below K_TEXT_UTF16, and
        // the 32-bit one is picked out first.
        int unit = encoding == K_TEXT_UTF32 ? 4 : (encoding >= K_TEXT_UTF16 ? 2 : 1);
        std::vector<unsigned char> bytes(size_t(random() % 12) * unit);
        // One draw in four forces the high bit, so lead and continuation bytes turn up more often
        // than in evenly spread bytes.
        for (auto& b : bytes)
            b = static_cast<unsigned char>(random() % 4 == 0 ? 0x80 | random() : random());
        // Only the last unit is zero: the exact-size buffer ends right after it.
        for (size_t i = 0; i + unit <= bytes.size(); i += unit) {
            bool zero = true;
            for (int k = 0; k < unit; ++k)
                zero = zero && bytes[i + k] == 0;
            // Changing one byte is enough to make the unit non-zero, whatever its byte order.
            if (zero) bytes[i] = 1;
        }
        bytes.insert(bytes.end(), size_t(unit), 0);
        // Leaves out the terminating unit: 8 bytes of UTF-16 give 8 / 2 - 1 = 3, which is also the
        // index of the zero.
        long units = long(bytes.size()) / unit - 1;
        long index = 0;
        int steps = 0;
        while (decodeNextChar(encoding, bytes.data(), index) != 0) {
            ASSERT_LE(index, units);
            // There are at most 11 units before the zero, so 100 steps mean that the index is
            // stuck; the assertion ends the test instead of looping forever.
            ASSERT_LT(++steps, 100);
        }
        index = units;
        while (index > 0) {
            long before = index;
            decodeNextChar(encoding, bytes.data(), index, false);
            // A step that did not lower the index would keep this loop running for good.
            ASSERT_LT(index, before);
            ASSERT_GE(index, 0);
        }
        // The count is not compared with anything; the call is made for the reads it performs.
        countChars(encoding, bytes.data());
    }
}

TEST(KTextEncoding, EncodesAndRoundTrips) {
    struct Case {
        int encoding;
        int32_t codePoint;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {K_TEXT_UTF8, 0x41, {0x41}},
        {K_TEXT_UTF8, 0x7FF, {0xDF, 0xBF}},
        {K_TEXT_UTF8, 0x20AC, {0xE2, 0x82, 0xAC}},
        {K_TEXT_UTF8, 0x10FFFF, {0xF4, 0x8F, 0xBF, 0xBF}},
        {K_TEXT_UTF8, 0x110000, {'?'}},
        {K_TEXT_SINGLEBYTE, 0xFF, {0xFF}},
        {K_TEXT_SINGLEBYTE, 0x100, {'?'}},
        {K_TEXT_UTF16LE, 0x1F600, {0x3D, 0xD8, 0x00, 0xDE}},
        {K_TEXT_UTF16BE, 0x1F600, {0xD8, 0x3D, 0xDE, 0x00}},
        {K_TEXT_UTF16BE, 0x110000, {0x00, '?'}},
        {K_TEXT_UTF16LE, 0x110000, {'?', 0x00}},
    };
    for (const Case& c : cases) {
        unsigned char buffer[16] = {};
        long index = 0;
        encodeChar(buffer, index, c.codePoint, c.encoding);
        // Bytes per unit for the cases above, none of which is UTF-32. U+1F600 in UTF-16 moves the
        // index by 2, and 2 * 2 matches its 4 expected bytes.
        long unit = c.encoding >= K_TEXT_UTF16 ? 2 : 1;
        ASSERT_EQ(index * unit, long(c.bytes.size())) << std::hex << c.codePoint;
        EXPECT_EQ(std::vector<unsigned char>(buffer, buffer + c.bytes.size()), c.bytes)
            << std::hex << c.codePoint;
    }
    // Every encoding reads back what it wrote, for characters it can hold.
    for (int encoding = 0; encoding <= K_TEXT_UTF32; ++encoding) {
        // The values cover UTF-8 lengths from one byte (0x20, 0x7F) to four (0x1F600, 0x10FFFF),
        // and the last two need a surrogate pair in UTF-16.
        for (int32_t cp : {0x20, 0x7F, 0xE9, 0x3002, 0xFFFD, 0x1F600, 0x10FFFF}) {
            if (encoding == K_TEXT_SINGLEBYTE && cp > 0xFF) continue;
            unsigned char buffer[16] = {};
            long index = 0;
            encodeChar(buffer, index, cp, encoding);
            long read = 0;
            EXPECT_EQ(decodeNextChar(encoding, buffer, read), cp) << encoding << " " << std::hex << cp;
            // Reading must use up exactly the units that were written, not just return the right
            // character.
            EXPECT_EQ(read, index);
        }
    }
}

TEST(KTextEncoding, CountsCharactersNotUnits) {
    // One, three and four bytes: 8 units but 3 characters.
    auto utf8 = bytesOf({'a', 0xE2, 0x82, 0xAC, 0xF0, 0x9F, 0x98, 0x80, 0});
    EXPECT_EQ(countChars(K_TEXT_UTF8, utf8.data()), 3);
    EXPECT_EQ(countUnits(K_TEXT_UTF8, utf8.data()), 8);
    auto utf16be = bytesOf({0xD8, 0x3D, 0xDE, 0x00, 0, 'b', 0, 0});
    EXPECT_EQ(countChars(K_TEXT_UTF16BE, utf16be.data()), 2);
    EXPECT_EQ(countUnits(K_TEXT_UTF16BE, utf16be.data()), 3);
    EXPECT_EQ(countChars(K_TEXT_UTF8, nullptr), 0);
}
