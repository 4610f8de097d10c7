#pragma once
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace testsupport {

// Writes small TrueType fonts byte by byte for the text-face tests: every character is a plain
// rectangle of the size given in font units, so a test chooses exactly how large each glyph
// renders. The tables are the few FreeType needs (head, hhea, maxp, hmtx, cmap, loca, glyf, name,
// post); glyph 0 is an empty .notdef. `woff` wraps a font in the WOFF container (tables stored
// unpacked), and `woffAskingFor` makes a WOFF file whose only table claims to unpack to `bytes`.
class TrueTypeBuilder {
public:
    explicit TrueTypeBuilder(int unitsPerEm)
        : m_unitsPerEm(unitsPerEm), m_ascender(unitsPerEm * 3 / 4), m_descender(-unitsPerEm / 4) {}

    // Line metrics in font units (hhea ascender and descender, the descender below zero).
    TrueTypeBuilder& lineMetrics(int ascender, int descender) {
        m_ascender = ascender;
        m_descender = descender;
        return *this;
    }
    // A character drawn as a width x height rectangle standing on the baseline; a rectangle of
    // zero size gives an empty glyph (a space).
    TrueTypeBuilder& glyph(uint32_t codePoint, int width, int height, int advance) {
        m_glyphs[codePoint] = Glyph{width, height, advance};
        return *this;
    }
    // The same rectangle for every character of first..last.
    TrueTypeBuilder& glyphs(uint32_t first, uint32_t last, int width, int height, int advance) {
        for (uint32_t c = first; c <= last; ++c)
            glyph(c, width, height, advance);
        return *this;
    }

    std::string build() const {
        std::vector<Glyph> order;
        for (const auto& entry : m_glyphs)
            order.push_back(entry.second);
        const size_t count = order.size() + 1; // .notdef first

        std::string glyf, loca;
        put32(loca, 0);
        put32(loca, 0); // .notdef has no outline
        int maxWidth = 0, maxHeight = 0, maxAdvance = 0;
        for (const Glyph& g : order) {
            if (g.width > 0 && g.height > 0) {
                // One clockwise contour of four points on the curve, coordinates as 16-bit deltas.
                put16(glyf, 1);
                put16(glyf, 0);
                put16(glyf, 0);
                put16(glyf, g.width);
                put16(glyf, g.height);
                put16(glyf, 3); // last point of the contour
                put16(glyf, 0); // no instructions
                glyf.append(4, '\x01');
                for (int dx : {0, 0, g.width, 0})
                    put16(glyf, dx);
                for (int dy : {0, g.height, 0, -g.height})
                    put16(glyf, dy);
                while (glyf.size() % 4)
                    glyf.push_back('\0');
            }
            put32(loca, uint32_t(glyf.size()));
            maxWidth = std::max(maxWidth, g.width);
            maxHeight = std::max(maxHeight, g.height);
            maxAdvance = std::max(maxAdvance, g.advance);
        }

        std::string head;
        put32(head, 0x00010000);
        put32(head, 0x00010000); // font revision
        put32(head, 0);          // checksum adjustment
        put32(head, 0x5F0F3CF5);
        put16(head, 0x000B); // baseline at y = 0, integer scaling
        put16(head, m_unitsPerEm);
        head.append(16, '\0'); // created, modified
        put16(head, 0);
        put16(head, 0);
        put16(head, maxWidth);
        put16(head, maxHeight);
        put16(head, 0); // style
        put16(head, 8); // smallest readable size
        put16(head, 2);
        put16(head, 1); // long glyph offsets
        put16(head, 0);

        std::string hhea;
        put32(hhea, 0x00010000);
        put16(hhea, m_ascender);
        put16(hhea, m_descender);
        put16(hhea, 0); // line gap
        put16(hhea, maxAdvance);
        put16(hhea, 0);
        put16(hhea, 0);
        put16(hhea, maxWidth);
        put16(hhea, 1); // upright caret
        put16(hhea, 0);
        hhea.append(12, '\0'); // caret offset, reserved, metric data format
        put16(hhea, int(count));

        std::string maxp;
        put32(maxp, 0x00010000);
        put16(maxp, int(count));
        put16(maxp, 4); // points
        put16(maxp, 1); // contours
        put16(maxp, 0);
        put16(maxp, 0);
        put16(maxp, 2); // zones
        maxp.append(16, '\0');

        std::string hmtx;
        put16(hmtx, 0);
        put16(hmtx, 0);
        for (const Glyph& g : order) {
            put16(hmtx, g.advance);
            put16(hmtx, 0);
        }

        // One Unicode map of full code points (platform 3, encoding 10, format 12), a group per
        // character.
        std::string cmap;
        put16(cmap, 0);
        put16(cmap, 1);
        put16(cmap, 3);
        put16(cmap, 10);
        put32(cmap, 12);
        put16(cmap, 12);
        put16(cmap, 0);
        put32(cmap, uint32_t(16 + 12 * order.size()));
        put32(cmap, 0);
        put32(cmap, uint32_t(order.size()));
        uint32_t glyphIndex = 1;
        for (const auto& entry : m_glyphs) {
            put32(cmap, entry.first);
            put32(cmap, entry.first);
            put32(cmap, glyphIndex++);
        }

        std::string name;
        put16(name, 0);
        put16(name, 0);
        put16(name, 6);
        std::string post;
        put32(post, 0x00030000);
        post.append(28, '\0');

        return sfnt({{"cmap", cmap},
                     {"glyf", glyf},
                     {"head", head},
                     {"hhea", hhea},
                     {"hmtx", hmtx},
                     {"loca", loca},
                     {"maxp", maxp},
                     {"name", name},
                     {"post", post}});
    }

    // The font wrapped in a WOFF container with every table stored unpacked.
    static std::string woff(const std::string& font) {
        const size_t tables = get16(font, 4);
        std::vector<Table> entries;
        for (size_t i = 0; i < tables; ++i) {
            const size_t at = 12 + 16 * i;
            entries.push_back(
                Table{font.substr(at, 4), font.substr(get32(font, at + 8), get32(font, at + 12))});
        }
        return woffOf(entries, font.size());
    }

    // A WOFF file whose only table says it unpacks to `bytes` bytes, its packed data being a
    // few bytes of zlib data, so a reader that trusts the table allocates all of it first.
    static std::string woffAskingFor(uint32_t bytes) {
        // A zlib stream holding four zero bytes in one stored block, with its Adler-32.
        const std::string packed("\x78\x01\x01\x04\x00\xfb\xff\x00\x00\x00\x00\x00\x04\x00\x01", 15);
        std::string header, directory;
        const uint32_t total = 12 + 16 + ((bytes + 3) & ~3u);
        const uint32_t length = 44 + 20 + 16;
        put32(header, 0x774F4646); // "wOFF"
        put32(header, 0x00010000);
        put32(header, length);
        put16(header, 1);
        put16(header, 0);
        put32(header, total);
        put16(header, 1);
        put16(header, 0);
        header.append(20, '\0'); // no metadata, no private data
        directory += "head";
        put32(directory, 44 + 20);
        put32(directory, uint32_t(packed.size()));
        put32(directory, bytes);
        put32(directory, 0);
        std::string body = packed;
        body.resize(16, '\0');
        return header + directory + body;
    }

private:
    struct Glyph {
        int width, height, advance;
    };
    struct Table {
        std::string tag, data;
    };

    static void put16(std::string& out, int value) {
        out.push_back(char((value >> 8) & 0xFF));
        out.push_back(char(value & 0xFF));
    }
    static void put32(std::string& out, uint32_t value) {
        put16(out, int(value >> 16));
        put16(out, int(value & 0xFFFF));
    }
    static uint32_t get16(const std::string& in, size_t at) {
        return uint32_t(uint8_t(in[at])) << 8 | uint8_t(in[at + 1]);
    }
    static uint32_t get32(const std::string& in, size_t at) {
        return get16(in, at) << 16 | get16(in, at + 2);
    }
    static uint32_t checksum(const std::string& data) {
        uint32_t sum = 0;
        std::string padded = data;
        padded.resize((data.size() + 3) & ~size_t(3), '\0');
        for (size_t i = 0; i < padded.size(); i += 4)
            sum += get32(padded, i);
        return sum;
    }

    // The tables, sorted by tag, behind the offset table and the table directory.
    static std::string sfnt(const std::vector<Table>& tables) {
        const int count = int(tables.size());
        int power = 1, log2 = 0;
        while (power * 2 <= count) {
            power *= 2;
            ++log2;
        }
        std::string out;
        put32(out, 0x00010000);
        put16(out, count);
        put16(out, power * 16);
        put16(out, log2);
        put16(out, count * 16 - power * 16);
        uint32_t offset = uint32_t(12 + 16 * count);
        std::string body;
        for (const Table& t : tables) {
            out += t.tag;
            put32(out, checksum(t.data));
            put32(out, offset + uint32_t(body.size()));
            put32(out, uint32_t(t.data.size()));
            body += t.data;
            while (body.size() % 4)
                body.push_back('\0');
        }
        return out + body;
    }

    static std::string woffOf(const std::vector<Table>& tables, size_t sfntSize) {
        std::string header, directory, body;
        const uint32_t start = uint32_t(44 + 20 * tables.size());
        for (const Table& t : tables) {
            directory += t.tag;
            put32(directory, start + uint32_t(body.size()));
            put32(directory, uint32_t(t.data.size())); // stored as it is
            put32(directory, uint32_t(t.data.size()));
            put32(directory, checksum(t.data));
            body += t.data;
            while (body.size() % 4)
                body.push_back('\0');
        }
        put32(header, 0x774F4646);
        put32(header, 0x00010000);
        put32(header, start + uint32_t(body.size()));
        put16(header, int(tables.size()));
        put16(header, 0);
        put32(header, uint32_t(sfntSize));
        put16(header, 1);
        put16(header, 0);
        header.append(20, '\0');
        return header + directory + body;
    }

    int m_unitsPerEm;
    int m_ascender;
    int m_descender;
    std::map<uint32_t, Glyph> m_glyphs;
};

} // namespace testsupport
