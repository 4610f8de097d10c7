/*
 * Computes an MSB-first CRC-32 a byte at a time from a shared table, which call_once builds a
 * single time even when threads race to it.
 */
#include "core/Crc32.h"

#include <mutex>

namespace Tide {
namespace {
uint32_t g_table[256];
std::once_flag g_built;

// Entry i is byte i pushed through eight shift steps; entry 1 comes out as the polynomial itself.
void buildTable() {
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i << 24;
        for (int bit = 0; bit < 8; ++bit) c = (c & 0x80000000u) ? (c << 1) ^ 0x04C11DB7u : (c << 1);
        g_table[i] = c;
    }
}
} // namespace

void InitCrcTable() { std::call_once(g_built, buildTable); }

uint32_t CalcCrc32From(uint32_t start, int count, const unsigned char* bytes) {
    InitCrcTable();
    uint32_t crc = start;
    for (int i = 0; i < count; ++i) crc = (crc << 8) ^ g_table[((crc >> 24) ^ bytes[i]) & 0xFFu];
    return crc;
}

uint32_t CalcCrc32(int count, const unsigned char* bytes) { return CalcCrc32From(kCrcStartValue, count, bytes); }

} // namespace Tide
