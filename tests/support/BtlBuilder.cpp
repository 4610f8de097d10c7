/*
 * Appends tagged attributes to one byte string, each as a code byte, a type byte and a payload
 * whose shape the type fixes. Calls chain by returning the builder, and the bytes come out in call
 * order, since nothing already written is changed later.
 */
#include "tests/support/BtlBuilder.h"

#include <cstring>

namespace testsupport {

BtlBuilder::BtlBuilder(uint32_t header) {
    PutU32(header);
}

void BtlBuilder::PutU32(uint32_t value) {
    // Lowest byte first, whatever the host's order: 0x01020304 is stored as 04 03 02 01.
    for (int i = 0; i < 4; ++i)
        m_bytes.push_back(char((value >> (8 * i)) & 0xFF));
}

BtlBuilder& BtlBuilder::Flag(uint8_t code) {
    return Typed(code, 0);
}

BtlBuilder& BtlBuilder::Int(uint8_t code, int32_t value) {
    Typed(code, 1);
    PutU32(uint32_t(value));
    return *this;
}

BtlBuilder& BtlBuilder::Float(uint8_t code, float value) {
    uint32_t bits;
    // Copies the bit pattern instead of converting the value, so 1.0f goes out as 0x3F800000 and
    // not as 1.
    std::memcpy(&bits, &value, 4);
    Typed(code, 2);
    PutU32(bits);
    return *this;
}

BtlBuilder& BtlBuilder::String(uint8_t code, const std::string& value) {
    Typed(code, 3);
    m_bytes += value;
    m_bytes.push_back('\0');
    return *this;
}

BtlBuilder& BtlBuilder::FloatPair(uint8_t code, float first, float second) {
    uint32_t a, b;
    std::memcpy(&a, &first, 4);
    std::memcpy(&b, &second, 4);
    Typed(code, 4);
    PutU32(a);
    PutU32(b);
    return *this;
}

BtlBuilder& BtlBuilder::ByteQuad(uint8_t code, uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3) {
    Typed(code, 5);
    m_bytes.push_back(char(b0));
    m_bytes.push_back(char(b1));
    m_bytes.push_back(char(b2));
    m_bytes.push_back(char(b3));
    return *this;
}

BtlBuilder& BtlBuilder::Typed(uint8_t code, uint8_t type) {
    m_bytes.push_back(char(code));
    m_bytes.push_back(char(type));
    return *this;
}

BtlBuilder& BtlBuilder::EndNode() {
    m_bytes.push_back(char(0xFF));
    return *this;
}

BtlBuilder& BtlBuilder::Raw(const std::string& bytes) {
    m_bytes += bytes;
    return *this;
}

} // namespace testsupport
