#pragma once
#include <cstdint>
#include <cstring>
#include <string>

namespace testsupport {

// Builds binary property files byte by byte, independently of the writer under test: the magic,
// block headers, strings as a 16-bit unit count followed by UTF-8, little-endian numbers.
class PropertiesBytes {
public:
    PropertiesBytes& magic() { return raw("skbp"); }
    PropertiesBytes& raw(const std::string& bytes) {
        m_bytes += bytes;
        return *this;
    }
    PropertiesBytes& u8(uint8_t v) {
        m_bytes.push_back(char(v));
        return *this;
    }
    PropertiesBytes& u32(uint32_t v) {
        for (int i = 0; i < 4; ++i)
            u8(uint8_t(v >> (8 * i)));
        return *this;
    }
    PropertiesBytes& i32(int32_t v) { return u32(uint32_t(v)); }
    PropertiesBytes& f64(double v) {
        uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        for (int i = 0; i < 8; ++i)
            u8(uint8_t(bits >> (8 * i)));
        return *this;
    }
    PropertiesBytes& block(uint32_t type, int32_t count) { return u32(type).i32(count); }
    // ASCII text only, which is all the fixtures need; the count is in characters.
    PropertiesBytes& str(const std::string& ascii) {
        u8(uint8_t(ascii.size() & 0xFF)).u8(uint8_t(ascii.size() >> 8));
        return raw(ascii);
    }
    const std::string& bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

} // namespace testsupport
