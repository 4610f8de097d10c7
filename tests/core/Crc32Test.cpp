/*
 * Checks the CRC functions against a catalogue value, against empty and negative counts, and
 * against a plain bitwise CRC written here.
 */
#include "core/Crc32.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Tide;

namespace {
// Bit-by-bit MSB-first CRC over the polynomial 0x04C11DB7, the definition the table must match.
uint32_t slowCrc(uint32_t crc, const char* text) {
    for (const char* p = text; *p; ++p) {
        crc ^= uint32_t(uint8_t(*p)) << 24;
        // The bit about to be shifted out decides the step: 0x80000000 becomes 0x04C11DB7, while
        // 0x40000000 just becomes 0x80000000.
        for (int i = 0; i < 8; ++i) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}
const unsigned char* bytes(const char* s) { return reinterpret_cast<const unsigned char*>(s); }
} // namespace

TEST(Crc32, CatalogueCheckValueFromAllOnes) {
    // CRC-32/MPEG-2 of "123456789".
    EXPECT_EQ(CalcCrc32From(0xFFFFFFFFu, 9, bytes("123456789")), 0x0376E6E7u);
}

TEST(Crc32, EmptyOrNegativeCountReturnsStartValue) {
    EXPECT_EQ(CalcCrc32(0, bytes("abc")), kCrcStartValue);
    EXPECT_EQ(CalcCrc32(-5, bytes("abc")), kCrcStartValue);
}

TEST(Crc32, MatchesBitwiseDefinitionFromOwnStartValue) {
    // The last text counts as one byte, 0xFF, because both strlen and slowCrc stop at the zero
    // after it.
    for (const char* text : {"abc", "a", "The quick brown fox", "\xff\x00"}) {
        EXPECT_EQ(CalcCrc32(int(std::strlen(text)), bytes(text)), slowCrc(kCrcStartValue, text)) << text;
    }
}
