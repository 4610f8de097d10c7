#pragma once
#include "engine/KTextFace.h"

#include <cstdint>
#include <vector>

class KGraphic;

// One glyph of a bitmap font, as the font's owner hands the table over (ten 4-byte values; the
// table ends with a record whose code point is 0).
struct KTextGlyphRecord {
    int32_t codePoint;
    float left, top, right, bottom; // source rectangle in the page picture, drawn up to right + 1, bottom + 1
    float advance;
    float lineHeight; // read from the first record only
    int32_t page;     // page picture 0..7
    float kerning;    // added to the pen before the glyph, except at the start of a string
    float yOffset;    // added to the glyph's top
};

// The text face of a pre-rendered bitmap font. It owns no font file: the framework font hands it
// the glyph table and up to eight page pictures, which stay the owner's (the face deletes a table
// or picture only when told it owns it), and sets the per-page spacing and the line spacing.
class KText : public KTextFace {
public:
    static constexpr int kMaxPages = 8;

    KText();
    ~KText() override;
    KText(const KText&) = delete;
    KText& operator=(const KText&) = delete;

    // The table must outlive the face (or until the next call); null leaves the face without glyphs.
    // The face's drawing keeps the records it read: records changed in place reach it with the
    // next call.
    void setCharacterTable(const KTextGlyphRecord* table);
    // Index above 7 is ignored. The picture stays the caller's.
    void setTexture(int index, KGraphic* picture);
    void setPageYOffset(int index, float offset);
    void setPageSpacing(int index, float spacing);

    // Class-wide: the default encoding of all bitmap faces (single byte at start) and the kerning
    // switch (off at start; while off, page indexes, kerning and vertical offsets are not read).
    static void setDefaultEncoding(int encoding);
    static void setKerning(bool enabled);

    int getDefaultEncoding() override;
    int getHeight() override;
    void setColor(float r, float g, float b, float a) override;
    void setBlend(float blend) override;
    void setAlphaMode(int mode) override;
    bool hasCharacter(int32_t codePoint) override;
    float getLineSpacing() override;
    void setLineSpacing(float spacing) override;
    void setSpaceWidth(float extra) override;

protected:
    bool findGlyph(int32_t codePoint, Glyph& glyph) override;
    bool prepareGlyphs() override;
    float blendFactor() override { return m_blend; }
    float spaceExtra() override { return m_spaceExtra; }
    bool zoomsScaledGlyphs() override { return true; }

private:
    const KTextGlyphRecord* record(int32_t codePoint) const;

    const KTextGlyphRecord* m_table = nullptr;
    // Per 2048-code page in use: its number (code point >> 11) and 1 + record index per code.
    std::vector<int32_t> m_pageNumbers;
    std::vector<std::vector<int32_t>> m_pageLookup;
    // The lookup of the first 2048 codes when the table has any, else null.
    const int32_t* m_firstPage = nullptr;
    float m_blend = 1.0f;
    int m_alphaMode = 1;
    float m_red = 1.0f, m_green = 1.0f, m_blue = 1.0f, m_alpha = 1.0f;
    float m_spaceExtra = 0;
    float m_lineSpacing = 0;
    KGraphic* m_pictures[kMaxPages] = {};
    float m_pageYOffset[kMaxPages] = {};
    float m_pageSpacing[kMaxPages] = {};
};
