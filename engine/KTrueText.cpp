#include "engine/KTrueText.h"

#include "engine/KFactories.h"
#include "engine/KGraphic.h"
#include "engine/KLog.h"
#include "engine/KResource.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kTrueTextCodesPerPage = 2048;
constexpr int32_t kReplacementChar = 0xFFFD;
constexpr int32_t kByteOrderMark = 0xFEFF;
constexpr int kDefaultPixels = 12;
constexpr int kDpi = 96;
constexpr size_t kTrueTextMaxPath = 259;
constexpr int kGap = 2;
// Height added to a row's tallest glyph before the next row starts.
constexpr int kRowSlack = 5;
// Glyphs are placed on pages of this size, or of the small size for fonts below kSmallPageBelow.
constexpr int kPlacementPage = 512;
constexpr int kSmallPlacementPage = 256;
constexpr int kSmallPageBelow = 20;
// A glyph must fit an empty page with the gaps around it and its row's slack; one that does not
// is skipped, which keeps every page picture within twice the placement page (kMaxPageSize).
constexpr int kPageMargin = 2 * kGap + kRowSlack;
static_assert(KTrueText::kMaxPageSize == 2 * kPlacementPage);

FT_Library g_library = nullptr;
int g_liveFaces = 0;

// FreeType's memory, for every face. A broken font can make FreeType ask for gigabytes: a table
// that claims to unpack to 2 GB, a glyph tens of thousands of pixels wide. No game font needs
// more than a few megabytes, so requests past these caps are refused and the font, or the glyph,
// fails to load as any broken one does.
constexpr long kMaxFontBlock = 32L << 20;   // one allocation
constexpr long kMaxFontMemory = 256L << 20; // everything FreeType holds at once
// Each block starts with its size, so that frees and resizes keep the total right.
constexpr size_t kBlockHeader = alignof(std::max_align_t);

std::atomic<long> g_fontMemoryInUse{0};
std::atomic<unsigned long> g_fontMemoryRefusals{0};

bool reserveFontMemory(long bytes) {
    long used = g_fontMemoryInUse.load();
    do {
        if (used + bytes > kMaxFontMemory) return false;
    } while (!g_fontMemoryInUse.compare_exchange_weak(used, used + bytes));
    return true;
}

void* allocateFontMemory(FT_Memory, long size) {
    if (size <= 0) return nullptr;
    if (size > kMaxFontBlock || !reserveFontMemory(size)) {
        ++g_fontMemoryRefusals;
        return nullptr;
    }
    auto* raw = static_cast<unsigned char*>(std::malloc(kBlockHeader + size_t(size)));
    if (!raw) {
        g_fontMemoryInUse -= size;
        return nullptr;
    }
    std::memcpy(raw, &size, sizeof size);
    return raw + kBlockHeader;
}

void freeFontMemory(FT_Memory, void* block) {
    if (!block) return;
    unsigned char* raw = static_cast<unsigned char*>(block) - kBlockHeader;
    long size;
    std::memcpy(&size, raw, sizeof size);
    g_fontMemoryInUse -= size;
    std::free(raw);
}

// On failure FreeType keeps the old block.
void* resizeFontMemory(FT_Memory memory, long, long newSize, void* block) {
    if (!block) return allocateFontMemory(memory, newSize);
    if (newSize <= 0) {
        freeFontMemory(memory, block);
        return nullptr;
    }
    unsigned char* raw = static_cast<unsigned char*>(block) - kBlockHeader;
    long oldSize;
    std::memcpy(&oldSize, raw, sizeof oldSize);
    const long growth = newSize - oldSize;
    if (newSize > kMaxFontBlock || (growth > 0 && !reserveFontMemory(growth))) {
        ++g_fontMemoryRefusals;
        return nullptr;
    }
    auto* moved = static_cast<unsigned char*>(std::realloc(raw, kBlockHeader + size_t(newSize)));
    if (!moved) {
        if (growth > 0) g_fontMemoryInUse -= growth;
        return nullptr;
    }
    if (growth < 0) g_fontMemoryInUse += growth;
    std::memcpy(moved, &newSize, sizeof newSize);
    return moved + kBlockHeader;
}

FT_MemoryRec_ g_fontMemory{nullptr, &allocateFontMemory, &freeFontMemory, &resizeFontMemory};

bool startFreeType() {
    if (g_library) return true;
    if (FT_New_Library(&g_fontMemory, &g_library) != 0) {
        g_library = nullptr;
        return false;
    }
    FT_Add_Default_Modules(g_library);
    FT_Set_Default_Properties(g_library);
    return true;
}

enum class GlyphRender { Done, Failed, TooLarge };

// Loads and renders one character (light hinting), the same way when glyphs are placed and when
// they are copied, so that every bitmap fits the place it got. The outline's box is checked
// before rendering, so a glyph larger than `limit` pixels either way is never rendered at all.
GlyphRender renderGlyph(FT_Face face, int32_t codePoint, int limit) {
    if (FT_Load_Glyph(face, FT_Get_Char_Index(face, FT_ULong(codePoint)), FT_LOAD_TARGET_LIGHT) != 0)
        return GlyphRender::Failed;
    const FT_GlyphSlot slot = face->glyph;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        FT_BBox box;
        FT_Outline_Get_CBox(&slot->outline, &box);
        // The rendered bitmap is at least this many whole pixels either way.
        if ((box.xMax - box.xMin) / 64 > limit || (box.yMax - box.yMin) / 64 > limit)
            return GlyphRender::TooLarge;
    }
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_LIGHT) != 0) return GlyphRender::Failed;
    if (int(slot->bitmap.width) > limit || int(slot->bitmap.rows) > limit) return GlyphRender::TooLarge;
    return GlyphRender::Done;
}

// "U+0057 U+004D ...": the first few characters of a list, for a log line.
std::string listCharacters(const std::vector<int32_t>& characters) {
    constexpr size_t kListed = 8;
    std::string list;
    for (size_t i = 0; i < characters.size() && i < kListed; ++i) {
        char code[16];
        std::snprintf(code, sizeof code, "%sU+%04X", i ? " " : "", unsigned(characters[i]));
        list += code;
    }
    if (characters.size() > kListed) list += " ...";
    return list;
}

// The characters every face renders, ascending; shared so that all faces measure alike.
std::vector<int32_t> g_charset;
bool g_charsetChosen = false;
int g_trueTextDefaultEncoding = K_TEXT_SINGLEBYTE;

void installDefaultCharset() {
    g_charset.clear();
    g_charset.push_back(kReplacementChar);
    for (int32_t c = 32; c <= 255; ++c)
        g_charset.push_back(c);
    std::sort(g_charset.begin(), g_charset.end());
    g_charsetChosen = true;
    g_trueTextDefaultEncoding = K_TEXT_SINGLEBYTE;
}

int32_t powerOfTwoAtLeast(int32_t n) {
    int32_t size = 4;
    while (size < n)
        size *= 2;
    return size;
}

// Pixels of the engine's decoded pictures: bytes red, green, blue, alpha in memory.
uint32_t whiteWithAlpha(unsigned alpha) {
    const unsigned char bytes[4] = {255, 255, 255, static_cast<unsigned char>(alpha)};
    uint32_t pixel;
    std::memcpy(&pixel, bytes, 4);
    return pixel;
}

} // namespace

// FreeType reads the font through the resource layer, so fonts inside archives open like any file.
struct KTrueText::FontState {
    FT_StreamRec stream{};
    FT_Face face = nullptr;
    KResource* file = nullptr;

    static unsigned long read(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                              unsigned long count) {
        FontState* state = static_cast<FontState*>(stream->descriptor.pointer);
        bool seeked = state->file && state->file->seek(0, long(offset)) == 0;
        // A count of 0 is a seek: FreeType wants 0 for success there, and 0 for failure otherwise.
        if (count == 0) return seeked ? 0 : 1;
        if (!seeked || state->file->read(buffer, count) != 0) return 0;
        return count;
    }

    static void close(FT_Stream stream) {
        FontState* state = static_cast<FontState*>(stream->descriptor.pointer);
        delete state->file;
        state->file = nullptr;
    }
};

bool KTrueText::setCharacterSet(const uint16_t* text) {
    std::vector<int32_t> set;
    set.push_back(kReplacementChar);
    for (int32_t c = 32; c <= 127; ++c)
        set.push_back(c);
    bool complete = true;
    if (text) {
        long index = 0;
        for (int32_t c; (c = decodeNextChar(K_TEXT_UTF16, text, index)) != 0;) {
            if (c < 32 || c > 0x10FFFF || c == kByteOrderMark || c == kReplacementChar) continue;
            if (std::find(set.begin(), set.end(), c) != set.end()) continue;
            if (int(set.size()) >= kMaxCharacters) {
                complete = false;
                continue;
            }
            set.push_back(c);
        }
    }
    std::sort(set.begin(), set.end());
    g_charset = std::move(set);
    g_charsetChosen = true;
    g_trueTextDefaultEncoding = K_TEXT_UTF16;
    return complete;
}

void KTrueText::shutdown() {
    // Faces still alive at exit keep the library; FreeType would free their faces under them.
    if (g_library && g_liveFaces == 0) {
        FT_Done_Library(g_library);
        g_library = nullptr;
    }
}

KTrueText::KTrueText(const char* path) : m_font(std::make_unique<FontState>()) {
    keepGlyphs();
    ++g_liveFaces;
    prepareTextBatch();
    startFreeType();
    if (!g_charsetChosen) installDefaultCharset();
    m_glyphs.reserve(g_charset.size() + 1);
    if (path) loadFont(path);
}

KTrueText::~KTrueText() {
    freePages();
    closeFont();
    --g_liveFaces;
}

void KTrueText::closeFont() {
    if (m_font->face) FT_Done_Face(m_font->face); // closes the stream, which deletes the file
    m_font->face = nullptr;
    delete m_font->file;
    m_font->file = nullptr;
}

bool KTrueText::loadFont(const char* path) {
    closeFont();
    if (!path || !g_library) return false;
    FontState& f = *m_font;
    f.file = new KResource;
    long size = 0;
    if (f.file->open(path) != 0 || f.file->seek(2, 0) != 0 || f.file->tell(size) != 0 ||
        f.file->seek(0, 0) != 0 || size <= 0) {
        closeFont();
        return false;
    }
    f.stream = FT_StreamRec{};
    f.stream.size = static_cast<unsigned long>(size);
    f.stream.descriptor.pointer = &f;
    f.stream.read = &FontState::read;
    f.stream.close = &FontState::close;
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = &f.stream;
    const unsigned long refusals = g_fontMemoryRefusals;
    if (FT_Open_Face(g_library, &args, 0, &f.face) != 0) {
        if (g_fontMemoryRefusals != refusals)
            logMessage(
                "KTrueText: %s: the font asks for more memory than a game font needs, not loaded, ERROR.",
                path);
        f.face = nullptr;
        closeFont();
        return false;
    }
    m_path.assign(path, std::min(std::strlen(path), kTrueTextMaxPath));
    m_rebuild = true;
    return true;
}

bool KTrueText::setHeightPix(int pixels) {
    if (!m_font->face) return false;
    int previous = m_height;
    m_height = pixels;
    FT_Set_Char_Size(m_font->face, 0, FT_F26Dot6(pixels < 1 ? 1 : pixels) * 64, kDpi, kDpi);
    m_sizeSet = true;
    if (pixels != previous) {
        m_rebuild = true;
        rebuildPages();
    }
    return true;
}

void KTrueText::freePages() {
    for (int i = 0; i < kMaxPages; ++i) {
        delete m_pages[i];
        m_pages[i] = nullptr;
        // Freed only with the picture that may be rebuilt from them.
        std::vector<uint32_t>().swap(m_pagePixels[i]);
    }
    m_pageCount = 0;
}

void KTrueText::rebuildPages() {
    m_rebuild = false;
    glyphsChanged();
    freePages();
    m_glyphs.clear();
    m_pageNumbers.clear();
    m_pageLookup.clear();
    m_fallbackGlyph = -1;
    m_glyphCount = 0;
    m_pageSize = 0;
    FT_Face face = m_font->face;
    if (!face) return;
    if (!m_sizeSet) FT_Set_Char_Size(face, 0, kDefaultPixels * 64, kDpi, kDpi);

    const int placementPage =
        (face->size->metrics.height >> 6) < kSmallPageBelow ? kSmallPlacementPage : kPlacementPage;
    const float pageSize = float(placementPage);
    const int glyphLimit = placementPage - kPageMargin;
    const int ascender = int(face->size->metrics.ascender >> 6);
    const unsigned long refusals = g_fontMemoryRefusals;
    std::vector<int32_t> tooLarge;
    float x = kGap, y = kGap, rowHeight = 0, widestRow = 0;
    // The height the open row reaches after the last glyph placed (not a row opened only to find
    // the last page full).
    float usedHeight = 0;
    int page = 0;
    m_extraHeight = 0;
    for (int32_t cp : g_charset) {
        const GlyphRender rendered = renderGlyph(face, cp, glyphLimit);
        if (rendered == GlyphRender::TooLarge) tooLarge.push_back(cp);
        if (rendered != GlyphRender::Done) continue;
        const FT_GlyphSlot slot = face->glyph;
        const float w = float(slot->bitmap.width), h = float(slot->bitmap.rows);
        if (x + w + kGap > pageSize) {
            widestRow = std::max(widestRow, std::trunc(x));
            x = kGap;
            y += rowHeight + kGap;
        }
        if (y + rowHeight > pageSize) {
            if (page == kMaxPages - 1) {
                logMessage(
                    "KTrueText: %s: maximum graphics per font reached, some characters will be missing, "
                    "WARNING.",
                    m_path.c_str());
                break;
            }
            ++page;
            x = y = kGap;
            rowHeight = 0;
        }
        m_glyphs.push_back(GlyphRecord{cp, x, y, x + w, y + h, float(slot->advance.x >> 6), page,
                                       float(slot->bitmap_left), float(ascender - slot->bitmap_top)});
        x += w + kGap;
        if (rowHeight < h) rowHeight = h + kRowSlack;
        usedHeight = y + rowHeight;
        m_extraHeight = std::max(m_extraHeight, slot->bitmap_top - ascender);
    }
    widestRow = std::max(widestRow, std::trunc(x));
    if (!tooLarge.empty())
        logMessage("KTrueText: %s: %d characters larger than a %d-pixel glyph page skipped (%s), WARNING.",
                   m_path.c_str(), int(tooLarge.size()), placementPage, listCharacters(tooLarge).c_str());
    if (g_fontMemoryRefusals != refusals)
        logMessage(
            "KTrueText: %s: characters asking for more memory than a game font needs skipped, WARNING.",
            m_path.c_str());
    m_glyphCount = int(m_glyphs.size());
    if (m_extraHeight > 0)
        for (GlyphRecord& g : m_glyphs)
            g.topOffset += float(m_extraHeight);

    // Square pages of one size, large enough for every placed glyph as it is drawn (one pixel wider
    // and taller than its bitmap); as no glyph exceeds the page margin, at most kMaxPageSize.
    float extent = std::max(widestRow, usedHeight);
    for (const GlyphRecord& g : m_glyphs)
        extent = std::max({extent, g.right + 1, g.bottom + 1});
    const int size = powerOfTwoAtLeast(int32_t(std::ceil(extent)));
    m_pageSize = size;
    m_pageCount = m_glyphs.empty() ? 0 : m_glyphs.back().page + 1;

    for (int p = 0; p < m_pageCount; ++p)
        m_pagePixels[p].assign(size_t(size) * size_t(size), 0);
    for (const GlyphRecord& g : m_glyphs) {
        if (renderGlyph(face, g.codePoint, glyphLimit) != GlyphRender::Done) continue;
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        const int left = int(g.left), top = int(g.top);
        const int w = std::min(int(bitmap.width), size - left), h = std::min(int(bitmap.rows), size - top);
        uint32_t* pixels = m_pagePixels[g.page].data();
        for (int row = 0; row < h; ++row) {
            const unsigned char* src = bitmap.buffer + std::ptrdiff_t(row) * bitmap.pitch;
            uint32_t* dst = pixels + size_t(top + row) * size_t(size) + size_t(left);
            for (int col = 0; col < w; ++col) {
                unsigned alpha;
                if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
                    alpha = (src[col >> 3] >> (7 - (col & 7))) & 1 ? 255 : 0;
                else
                    alpha = src[col];
                dst[col] = whiteWithAlpha(alpha);
            }
        }
    }
    for (int p = 0; p < m_pageCount; ++p) {
        KGraphic* picture = createKGraphic();
        if (!picture) continue;
        // The picture keeps this array for rebuilding its texture; it lives as long as the picture.
        picture->makePictureFromArray(m_pagePixels[p].data(), size, size, true, true, false, nullptr);
        picture->setTextureQuality(true);
        picture->setBlitColor(m_red, m_green, m_blue, m_alpha);
        picture->setAlphaMode(m_alphaMode);
        m_pages[p] = picture;
    }

    std::vector<int32_t> pages;
    for (const GlyphRecord& g : m_glyphs)
        pages.push_back(g.codePoint >> 11);
    std::sort(pages.begin(), pages.end());
    pages.erase(std::unique(pages.begin(), pages.end()), pages.end());
    m_pageNumbers = pages;
    m_pageLookup.assign(pages.size(), std::vector<int32_t>(kTrueTextCodesPerPage, 0));
    for (size_t i = 0; i < m_glyphs.size(); ++i) {
        int32_t cp = m_glyphs[i].codePoint;
        auto it = std::lower_bound(m_pageNumbers.begin(), m_pageNumbers.end(), cp >> 11);
        m_pageLookup[size_t(it - m_pageNumbers.begin())][size_t(cp & (kTrueTextCodesPerPage - 1))] =
            int32_t(i + 1);
        if (cp == kReplacementChar) m_fallbackGlyph = int(i);
    }
}

bool KTrueText::prepareGlyphs() {
    if (!m_font->face) return false;
    if (m_rebuild) rebuildPages();
    return true;
}

bool KTrueText::findGlyph(int32_t codePoint, Glyph& glyph) {
    if (codePoint == kByteOrderMark) return false;
    int index = m_fallbackGlyph;
    if (codePoint > 0) {
        auto it = std::lower_bound(m_pageNumbers.begin(), m_pageNumbers.end(), codePoint >> 11);
        if (it != m_pageNumbers.end() && *it == (codePoint >> 11)) {
            int32_t entry = m_pageLookup[size_t(it - m_pageNumbers.begin())]
                                        [size_t(codePoint & (kTrueTextCodesPerPage - 1))];
            if (entry) index = entry - 1;
        }
    }
    if (index < 0) return false;
    const GlyphRecord& r = m_glyphs[size_t(index)];
    glyph.page = m_pages[r.page];
    glyph.pageIndex = r.page;
    glyph.srcLeft = r.left;
    glyph.srcTop = r.top;
    glyph.srcRight = r.right;
    glyph.srcBottom = r.bottom;
    glyph.advance = r.advance;
    glyph.kerning = 0;
    glyph.leftOffset = r.bearing;
    glyph.topOffset = r.topOffset;
    return true;
}

int KTrueText::getDefaultEncoding() {
    return g_trueTextDefaultEncoding;
}

int KTrueText::getHeight() {
    if (!m_font->face || !m_font->face->size) return 0;
    return int(m_font->face->size->metrics.height >> 6) + m_extraHeight;
}

void KTrueText::setColor(float r, float g, float b, float a) {
    m_red = r;
    m_green = g;
    m_blue = b;
    m_alpha = a;
    for (KGraphic* picture : m_pages)
        if (picture) picture->setBlitColor(r, g, b, a);
}

void KTrueText::setBlend(float blend) {
    m_blend = blend;
}

void KTrueText::setAlphaMode(int mode) {
    m_alphaMode = mode;
    for (KGraphic* picture : m_pages)
        if (picture) picture->setAlphaMode(mode);
}

bool KTrueText::hasCharacter(int32_t codePoint) {
    return codePoint != kByteOrderMark;
}
float KTrueText::getLineSpacing() {
    return m_lineSpacing;
}
void KTrueText::setLineSpacing(float spacing) {
    m_lineSpacing = spacing;
}
void KTrueText::setSpaceWidth(float extra) {
    m_spaceExtra = extra;
}
