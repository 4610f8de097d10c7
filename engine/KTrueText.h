#pragma once
#include "engine/KTextFace.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class KGraphic;
class KResource;

// The text face of a scalable font. The font file is read through the resource layer; every
// character of the process-wide character set is rendered once per size with FreeType into up to
// eight page pictures, and text is then measured and drawn from those pages like a bitmap font.
// Characters outside the set draw as U+FFFD.
class KTrueText : public KTextFace {
public:
    static constexpr int kMaxPages = 8;
    static constexpr int kMaxCharacters = 2048;
    // The largest side of a page picture. Glyphs too large for a page are skipped (they draw as
    // U+FFFD), which keeps a font's pages within 8 x 1024 x 1024 pixels whatever its metrics.
    static constexpr int kMaxPageSize = 1024;

    // Loads the font when a path is given.
    explicit KTrueText(const char* path = nullptr);
    ~KTrueText() override;
    KTrueText(const KTrueText&) = delete;
    KTrueText& operator=(const KTrueText&) = delete;

    bool loadFont(const char* path);
    // Nominal size in pixels at 96 dpi; a new height rebuilds the glyph pages. False without a font.
    bool setHeightPix(int pixels);

    // Chooses the characters every face renders: U+FFFD, 32..127 and the distinct characters of
    // `text` (UTF-16, zero-terminated), 2048 at most (false when some were dropped). Call it before
    // the first face is made; the default encoding of TrueType faces becomes UTF-16.
    static bool setCharacterSet(const uint16_t* text);
    // Releases the FreeType library at process exit.
    static void shutdown();

    int getDefaultEncoding() override;
    int getHeight() override;
    void setColor(float r, float g, float b, float a) override;
    void setBlend(float blend) override;
    void setAlphaMode(int mode) override;
    bool hasCharacter(int32_t codePoint) override;
    float getLineSpacing() override;
    void setLineSpacing(float spacing) override;
    void setSpaceWidth(float extra) override;

    // For tests and diagnostics: page pictures made and glyphs placed by the last rebuild.
    int getPageCount() const { return m_pageCount; }
    int getGlyphCount() const { return m_glyphCount; }
    // The side of the square page pictures, 0 before the first rebuild.
    int getPageSize() const { return m_pageSize; }

protected:
    bool findGlyph(int32_t codePoint, Glyph& glyph) override;
    bool prepareGlyphs() override;
    float blendFactor() override { return m_blend; }
    float spaceExtra() override { return m_spaceExtra; }
    bool zoomsScaledGlyphs() override { return false; }

private:
    struct GlyphRecord {
        int32_t codePoint;
        float left, top, right, bottom;
        float advance;
        int32_t page;
        float bearing;
        float topOffset;
    };
    struct FontState; // FreeType objects, kept out of this header

    void closeFont();
    void rebuildPages();
    void freePages();

    std::unique_ptr<FontState> m_font;
    float m_blend = 1.0f;
    int m_alphaMode = 1;
    float m_red = 1.0f, m_green = 1.0f, m_blue = 1.0f, m_alpha = 1.0f;
    float m_spaceExtra = 0;
    float m_lineSpacing = 0;
    bool m_sizeSet = false;
    bool m_rebuild = true;
    int m_height = 0;
    int m_extraHeight = 0;
    int m_pageCount = 0;
    int m_pageSize = 0;
    KGraphic* m_pages[kMaxPages] = {};
    // Each page picture's pixels, kept as long as the picture, which may be rebuilt from them
    // when its texture has to be made again.
    std::vector<uint32_t> m_pagePixels[kMaxPages];
    int m_glyphCount = 0;
    std::vector<GlyphRecord> m_glyphs;
    int m_fallbackGlyph = -1;
    std::vector<int32_t> m_pageNumbers;
    std::vector<std::vector<int32_t>> m_pageLookup;
    std::string m_path;
};
