#pragma once
#include <cstdint>

namespace Tide {

// Start value of the profile checksum: our own tamper-check constant. Saved profiles carry
// checksums made with it, so it must never change.
constexpr uint32_t kCrcStartValue = 0x5EA7D1CEu;

// Builds the MSB-first table of the polynomial 0x04C11DB7 (done by the first CalcCrc32 too).
void InitCrcTable();

// MSB-first CRC-32 of the bytes from kCrcStartValue, no final inversion. A count of 0 or less
// returns the start value.
uint32_t CalcCrc32(int count, const unsigned char* bytes);

// The same from any start value (the catalogue's CRC-32/MPEG-2 starts from 0xFFFFFFFF).
uint32_t CalcCrc32From(uint32_t start, int count, const unsigned char* bytes);

} // namespace Tide
