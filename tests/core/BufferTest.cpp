/*
 * Tests Buffer, a byte store with separate read and write positions counted in bits, and the UTF-8
 * decoding its strings depend on. Bytes may start at any bit, while strings first move to the next
 * byte boundary and carry a 16-bit character count in front. Reading past the end or into a bad
 * sequence stops without passing it, and a failed load leaves the contents alone. Loading and
 * saving are checked against real files in a temporary folder.
 */
#include "core/Buffer.h"
#include "platform/TextCodec.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

using namespace Tide;
using testsupport::TempDir;

namespace {
// The length is passed explicitly so that zero bytes survive. A partly filled last byte counts as
// a whole one: 12 bits give 2 bytes.
std::string bytesOf(const Buffer& buffer) {
    return std::string(reinterpret_cast<const char*>(buffer.GetData()), buffer.GetByteCount());
}
} // namespace

TEST(Buffer, BytesRoundTripAlignedAndUnaligned) {
    Buffer buffer;
    buffer.WriteByte(0x12);
    buffer.WriteByte(0xAB);
    EXPECT_EQ(bytesOf(buffer), "\x12\xAB");
    EXPECT_EQ(buffer.GetDataSizeBits(), 16u);
    EXPECT_EQ(buffer.ReadByte(), 0x12);
    EXPECT_EQ(buffer.ReadByte(), 0xAB);
    // At the end: 0 and the position stays.
    EXPECT_EQ(buffer.ReadByte(), 0);
    EXPECT_EQ(buffer.GetReadPosBits(), 16u);

    // Four bits in: the low bits complete the byte, the high bits start the next one.
    Buffer packed;
    packed.SetData(reinterpret_cast<const unsigned char*>("\x05"), 1);
    packed.SetWritePosBits(4);
    packed.WriteByte(0xC3);
    // The low half of 0xC3, 3, lands above the 5 already there and gives 0x35; the high half, C,
    // becomes the low half of the next byte, 0x0C.
    EXPECT_EQ(bytesOf(packed), "\x35\x0C");
    EXPECT_EQ(packed.GetDataSizeBits(), 12u);
    packed.SetReadPosBits(4);
    EXPECT_EQ(packed.ReadByte(), 0xC3);
}

TEST(Buffer, Utf8StringsCarryTheirCountAndEncoding) {
    struct Case {
        std::wstring text;
        std::string bytes;
    };
    // The count is little-endian and counts characters, not bytes: 300 is 0x012C and is stored as
    // 2C 01, while U+07FF and U+0800 count as 2 but take five bytes. Some literals are split
    // because a hex escape would swallow a following "a" or "b" as further digits.
    const Case cases[] = {
        {L"", std::string("\x00\x00", 2)},
        {L"ab", std::string("\x02\x00"
                            "ab",
                            4)},
        {L"\u00e9", std::string("\x01\x00\xC3\xA9", 4)},
        {L"\u07ff\u0800", std::string("\x02\x00\xDF\xBF\xE0\xA0\x80", 7)},
        {L"\u20ac", std::string("\x01\x00\xE2\x82\xAC", 5)},
        {std::wstring(300, L'z'), std::string("\x2C\x01", 2) + std::string(300, 'z')},
        // Beyond U+FFFF: one character, one four-byte sequence.
        {L"a\U0001D11E", std::string("\x02\x00"
                                     "a\xF0\x9D\x84\x9E",
                                     7)},
    };
    for (const Case& c : cases) {
        Buffer buffer;
        buffer.WriteUtf8String(c.text);
        EXPECT_EQ(bytesOf(buffer), c.bytes) << platform::TextCodec::toUtf8(c.text);
        EXPECT_EQ(buffer.ReadUtf8String(), c.text);
        // Reading must use up exactly what was written, or the next string in a stream would start
        // in the wrong place.
        EXPECT_EQ(buffer.GetReadPosBits(), buffer.GetWritePosBits());
    }
    // The longest text the count can carry, and one character more, which is refused whole so
    // that the next string of the stream still reads.
    Buffer stream;
    EXPECT_TRUE(stream.WriteUtf8String(std::wstring(65535, L'm')));
    EXPECT_FALSE(stream.WriteUtf8String(std::wstring(65536, L'n')));
    EXPECT_TRUE(stream.WriteUtf8String(L"next"));
    EXPECT_EQ(stream.ReadUtf8String(), std::wstring(65535, L'm'));
    EXPECT_EQ(stream.ReadUtf8String(), L"next");

    // Strings start on a byte boundary.
    Buffer buffer;
    buffer.SetWritePosBits(3);
    buffer.WriteUtf8String(L"x");
    // Position 3 is rounded up to 8, then two count bytes and one letter add 24 bits. The read
    // position 1 below is rounded up to 8 in the same way.
    EXPECT_EQ(buffer.GetWritePosBits(), 8u + 24u);
    buffer.SetReadPosBits(1);
    EXPECT_EQ(buffer.ReadUtf8String(), L"x");
}

TEST(Buffer, ReadUtf8StringStopsAtTheEndOrAtABadSequence) {
    struct Case {
        const char* what;
        std::string bytes;
        std::wstring text;
        uint32_t readBits;
    };
    // The read position stays in front of what could not be decoded: in the malformed case two
    // count bytes and "a" make 24 bits and C0 80 is not consumed. With a single byte there is no
    // full count, and the position ends at 8.
    const Case cases[] = {
        {"count beyond the data",
         std::string("\x05\x00"
                     "ab",
                     4),
         L"ab", 32},
        {"malformed in the middle",
         std::string("\x03\x00"
                     "a\xC0\x80z",
                     6),
         L"a", 24},
        {"cut sequence", std::string("\x01\x00\xE2\x82", 4), L"", 16},
        {"no count at all", std::string("\x01", 1), L"", 8},
    };
    for (const Case& c : cases) {
        Buffer buffer;
        buffer.SetData(reinterpret_cast<const unsigned char*>(c.bytes.data()), uint32_t(c.bytes.size()));
        EXPECT_EQ(buffer.ReadUtf8String(), c.text) << c.what;
        EXPECT_EQ(buffer.GetReadPosBits(), c.readBits) << c.what;
    }
}

TEST(Buffer, DecodeUtf8CharAcceptsCharactersAndRefusesEverythingElse) {
    struct Case {
        std::string bytes;
        int used;
        uint32_t value;
    };
    // Overlong means that a shorter form exists: E0 9F BF would decode to 0x7FF, which DF BF
    // already encodes in two bytes. The 0x10FFFF entry needs a wchar_t wider than 16 bits.
    const Case cases[] = {
        {"A", 1, 0x41},
        {"\xC2\x80", 2, 0x80},
        {"\xDF\xBF", 2, 0x7FF},
        {"\xE0\xA0\x80", 3, 0x800},
        {"\xEF\xBF\xBD", 3, 0xFFFD},
        {"\xF0\x90\x80\x80", 4, 0x10000},
        {"\xF4\x8F\xBF\xBF", 4, 0x10FFFF},
        {"\x80", 0, 0},                     // continuation byte as lead
        {"\xFE", 0, 0},                     // never a lead
        {"\xFF", 0, 0},                     // never a lead
        {"\xFC\x80\x80\x80\x80\x80", 0, 0}, // six-byte form
        {"\xC0\x80", 0, 0},                 // overlong
        {"\xC1\xBF", 0, 0},                 // overlong
        {"\xE0\x9F\xBF", 0, 0},             // overlong
        {"\xF0\x8F\xBF\xBF", 0, 0},         // overlong
        {"\xF8\x87\xBF\xBF\xBF", 0, 0},     // overlong
        {"\xED\xA0\x80", 0, 0},             // surrogate
        {"\xEF\xBF\xBE", 0, 0},             // U+FFFE
        {"\xEF\xBF\xBF", 0, 0},             // U+FFFF
        {"\xF8\x88\x80\x80\x80", 0, 0},     // beyond the last code point
        {"\xE2\x82", 0, 0},                 // cut short
        {"\xC3"
         "A",
         0, 0}, // not a continuation byte
    };
    for (const Case& c : cases) {
        const unsigned char* start = reinterpret_cast<const unsigned char*>(c.bytes.data());
        const unsigned char* cursor = start;
        // A marker value: a refused sequence must return 0, leave the cursor where it was and
        // leave this character untouched.
        wchar_t out = L'?';
        EXPECT_EQ(DecodeUtf8Char(cursor, c.bytes.size(), out), c.used) << c.bytes;
        EXPECT_EQ(cursor - start, c.used) << c.bytes;
        if (c.used)
            EXPECT_EQ(uint32_t(out), c.value) << c.bytes;
        else
            EXPECT_EQ(out, L'?') << c.bytes;
    }
}

TEST(Buffer, FilesRoundTrip) {
    TempDir dir;
    const std::wstring path = platform::TextCodec::fromUtf8(dir.file("deep/er/data.bin"));
    Buffer out;
    // Writes all 256 byte values, so a text-mode translation of line ends or a stop at zero would
    // be noticed.
    for (int i = 0; i < 256; ++i)
        out.WriteByte(uint8_t(i));
    ASSERT_TRUE(out.SaveToFile(path)); // creates the folders
    Buffer in;
    in.WriteByte(0x77); // replaced by the load
    ASSERT_TRUE(in.LoadFromFile(path));
    EXPECT_EQ(bytesOf(in), bytesOf(out));
    EXPECT_EQ(in.GetReadPosBits(), 0u);
    // Loading leaves the write position at the start, so a write straight after it would land on
    // the first loaded byte.
    EXPECT_EQ(in.GetWritePosBits(), 0u);

    // Saving truncates what was there.
    Buffer shorter;
    shorter.WriteByte(1);
    ASSERT_TRUE(shorter.SaveToFile(path));
    EXPECT_EQ(TempDir::read(dir.file("deep/er/data.bin")), "\x01");

    Buffer missing;
    missing.WriteByte(9);
    EXPECT_FALSE(missing.LoadFromFile(platform::TextCodec::fromUtf8(dir.file("nope.bin"))));
    EXPECT_EQ(bytesOf(missing), "\x09");
    // A plain file takes the place where the folder would have to be created, so saving beneath it
    // must fail.
    dir.write("blocker", "x");
    EXPECT_FALSE(out.SaveToFile(platform::TextCodec::fromUtf8(dir.file("blocker/data.bin"))));
}
