#pragma once
#include <cstdint>
#include <string>

namespace testsupport {

// Builds the bytes of a ".btl" node file for tests: a 32-bit header, then nodes of tagged
// attributes, each node closed by 0xFF. Raw bytes can be appended to make damaged files.
class BtlBuilder {
public:
    explicit BtlBuilder(uint32_t header = 0);

    BtlBuilder& Flag(uint8_t code);
    BtlBuilder& Int(uint8_t code, int32_t value);
    BtlBuilder& Float(uint8_t code, float value);
    // The bytes and their closing zero.
    BtlBuilder& String(uint8_t code, const std::string& value);
    BtlBuilder& FloatPair(uint8_t code, float first, float second);
    BtlBuilder& ByteQuad(uint8_t code, uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3);
    // A code and type byte with no payload (types above 5 carry none).
    BtlBuilder& Typed(uint8_t code, uint8_t type);
    BtlBuilder& EndNode();
    BtlBuilder& Raw(const std::string& bytes);

    const std::string& bytes() const { return m_bytes; }

private:
    void PutU32(uint32_t value);
    std::string m_bytes;
};

} // namespace testsupport
