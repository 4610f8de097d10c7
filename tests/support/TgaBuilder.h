#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// Writes Targa files byte by byte for the codec tests, including the malformed ones a writer
// would never produce. Pixels are given as stored values (B, G, R[, A] bytes, 16-bit words or
// colour indexes); run-length packets are written exactly as given, so a test can make a packet
// that crosses a scanline.
class TgaBuilder {
public:
    TgaBuilder(int width, int height, int depth) : m_width(width), m_height(height), m_depth(depth) {}

    TgaBuilder& identifier(const std::string& id) {
        m_identifier = id;
        return *this;
    }
    TgaBuilder& runLength(bool on = true) {
        m_runLength = on;
        return *this;
    }
    TgaBuilder& topDown(bool on = true) {
        m_descriptor = (m_descriptor & ~0x20) | (on ? 0x20 : 0);
        return *this;
    }
    TgaBuilder& rightToLeft(bool on = true) {
        m_descriptor = (m_descriptor & ~0x10) | (on ? 0x10 : 0);
        return *this;
    }
    // A colour map of B, G, R entries (24 bits each unless `entryBits` says otherwise).
    TgaBuilder& colourMap(const std::vector<uint8_t>& bgrEntries, int entryBits = 24) {
        m_colourMap = bgrEntries;
        m_colourMapEntryBits = entryBits;
        m_colourMapLength = int(bgrEntries.size() / 3);
        return *this;
    }
    // Overrides the colour-map length the header claims.
    TgaBuilder& claimColourMapLength(int length) {
        m_colourMapLength = length;
        return *this;
    }

    // Raw stored pixel bytes, appended after the header and colour map.
    TgaBuilder& data(const std::vector<uint8_t>& bytes) {
        m_data.insert(m_data.end(), bytes.begin(), bytes.end());
        return *this;
    }
    // A run-length packet repeating one stored pixel `count` times.
    TgaBuilder& repeat(int count, const std::vector<uint8_t>& pixel) {
        m_data.push_back(uint8_t(0x80 | (count - 1)));
        return data(pixel);
    }
    // A raw run-length packet of `count` stored pixels.
    TgaBuilder& literal(int count, const std::vector<uint8_t>& pixels) {
        m_data.push_back(uint8_t(count - 1));
        return data(pixels);
    }

    std::string bytes() const {
        std::string out(18, '\0');
        out[0] = char(m_identifier.size());
        out[1] = char(m_colourMapEntryBits && !m_colourMap.empty() ? 1 : 0);
        out[2] = char((m_colourMap.empty() ? 2 : 1) | (m_runLength ? 8 : 0));
        put16(out, 5, m_colourMapLength);
        out[7] = char(m_colourMap.empty() ? 0 : m_colourMapEntryBits);
        put16(out, 12, m_width);
        put16(out, 14, m_height);
        out[16] = char(m_depth);
        out[17] = char(m_descriptor | (m_depth == 32 ? 8 : 0));
        out += m_identifier;
        out.append(m_colourMap.begin(), m_colourMap.end());
        out.append(m_data.begin(), m_data.end());
        return out;
    }

private:
    static void put16(std::string& s, size_t at, int value) {
        s[at] = char(value & 0xFF);
        s[at + 1] = char((value >> 8) & 0xFF);
    }

    int m_width, m_height, m_depth;
    std::string m_identifier;
    bool m_runLength = false;
    int m_descriptor = 0;
    std::vector<uint8_t> m_colourMap;
    int m_colourMapEntryBits = 0;
    int m_colourMapLength = 0;
    std::vector<uint8_t> m_data;
};

} // namespace testsupport
