#include "engine/KTextFace.h"

#include "engine/KBatch.h"
#include "engine/KFactories.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kTextBatchQuads = 200;
constexpr int kParagraphRoom = 4094;
constexpr int kMaxPreEnd = 256;

int32_t g_preEnd[kMaxPreEnd];
int g_preEndCount = 0;
bool g_preEndOn = false;
// Changes whenever the pre-end table is set, so that remembered line breaks know it changed.
unsigned g_preEndGeneration = 0;

// Layout works on one paragraph at a time; text layout runs on the main thread only.
int32_t g_paragraph[kParagraphRoom + 1];
int32_t g_line[kParagraphRoom + 1];
// The widths of the paragraph's characters, when the layout may ask them all ahead.
float g_widths[kParagraphRoom];

int roundHalfUp(float x) {
    float whole = std::trunc(x);
    return int(whole) + (x - whole >= 0.5f ? 1 : 0);
}

bool isSpaceOrTab(int32_t c) {
    return c == ' ' || c == '\t';
}
// Ideographic and other scripts written without spaces: lines may break between any two.
bool startsBreakAnywhere(int32_t c) {
    return c >= 0x1000 && c <= 0xFFFF && c != 0xFEFF;
}

bool isPreEnd(int32_t c) {
    for (int i = 0; i < g_preEndCount; ++i)
        if (g_preEnd[i] == c) return true;
    return false;
}

// Digits of a number in the given encoding (room for 16 characters of 4 bytes each).
struct NumberText {
    unsigned char bytes[16 * 4 + 4] = {};
    NumberText(long number, int encoding) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%ld", number);
        long index = 0;
        for (const char* p = digits; *p; ++p)
            encodeChar(bytes, index, int32_t(*p), encoding);
    }
    const char* text() const { return reinterpret_cast<const char*>(bytes); }
};

} // namespace

void setTextPreEndSymbols(const int32_t* codePoints, int count) {
    ++g_preEndGeneration;
    if (!codePoints || count <= 0) {
        g_preEndCount = 0;
        g_preEndOn = false;
        return;
    }
    g_preEndCount = std::min(count, kMaxPreEnd);
    std::copy(codePoints, codePoints + g_preEndCount, g_preEnd);
    g_preEndOn = true;
}

int getTextPreEndSymbols(int32_t* out, int capacity) {
    if (!g_preEndOn) return 0;
    if (out != nullptr && capacity > 0)
        std::copy(g_preEnd, g_preEnd + std::min(capacity, g_preEndCount), out);
    return g_preEndCount;
}

namespace {
// Counts the changes that may touch every face's glyphs.
unsigned g_allGlyphChanges = 0;
} // namespace

KTextFace::~KTextFace() = default;

void KTextFace::glyphsChanged() {
    if (m_keptGlyphs) std::memset(m_keptGlyphs->state, KeptGlyphs::kNotAsked, sizeof m_keptGlyphs->state);
}

void KTextFace::allGlyphsChanged() {
    ++g_allGlyphChanges;
}

KTextFace::KeptGlyphs* KTextFace::keptGlyphs() {
    if (!m_keepsGlyphs) return nullptr;
    if (!m_keptGlyphs) {
        m_keptGlyphs = std::make_unique<KeptGlyphs>();
        m_keptGlyphs->changes = g_allGlyphChanges;
    } else if (m_keptGlyphs->changes != g_allGlyphChanges) {
        glyphsChanged();
        m_keptGlyphs->changes = g_allGlyphChanges;
    }
    return m_keptGlyphs.get();
}

const KTextFace::Glyph* KTextFace::keptGlyph(int32_t codePoint, Glyph& scratch) {
    KeptGlyphs* kept = keptGlyphs();
    if (kept && uint32_t(codePoint) < KeptGlyphs::kCodes) {
        uint8_t& state = kept->state[codePoint];
        if (state == KeptGlyphs::kNotAsked) {
            Glyph& glyph = kept->glyphs[codePoint];
            glyph = Glyph();
            state = findGlyph(codePoint, glyph) ? KeptGlyphs::kHas : KeptGlyphs::kNone;
        }
        return state == KeptGlyphs::kHas ? &kept->glyphs[codePoint] : nullptr;
    }
    scratch = Glyph();
    return findGlyph(codePoint, scratch) ? &scratch : nullptr;
}

namespace {
KBatch*& textBatch() {
    static KBatch* batch = nullptr;
    return batch;
}
// The renderer the shared batch was made for.
int& textBatchRenderer() {
    static int renderer = K_RENDERER_NONE;
    return renderer;
}
} // namespace

KBatch* KTextFace::sharedTextBatch() {
    return textBatch();
}

void KTextFace::prepareTextBatch() {
    KBatch*& batch = textBatch();
    // A batch of another renderer's window (one that closed before a window of this renderer
    // opened) would queue its glyphs where nothing shows them: it makes way for one of this
    // renderer.
    if (batch && textBatchRenderer() != getRendererType()) {
        delete batch;
        batch = nullptr;
    }
    if (!batch) {
        batch = createKBatch();
        textBatchRenderer() = getRendererType();
    }
    // A window that closes releases every batch's arrays, so a face made for a later window
    // allocates them again; the batch object itself stays while the renderer does.
    if (batch && !batch->allocateQuads(kTextBatchQuads)) {
        delete batch;
        batch = nullptr;
    }
}

// ---- measuring ----

float KTextFace::getStringWidth(const char* text, float spacing, float scale, int encoding) {
    if (!text || !prepareGlyphs()) return 0;
    if (encoding < 0) encoding = getDefaultEncoding();
    float width = 0;
    long index = 0;
    bool first = true;
    for (int32_t c; (c = decodeNextChar(encoding, text, index)) != 0; first = false) {
        Glyph g;
        if (!findGlyph(c, g)) continue;
        width += spacing + g.advance + (first ? 0 : g.kerning);
    }
    return width * scale;
}

float KTextFace::getNStringWidth(const char* text, long count, float spacing, float scale) {
    if (!text || !prepareGlyphs()) return 0;
    int encoding = getDefaultEncoding();
    float width = 0;
    long index = 0;
    int32_t c;
    for (long k = 0; k < count && (c = decodeNextChar(encoding, text, index)) != 0; ++k) {
        Glyph g;
        if (!findGlyph(c, g)) continue;
        width += spacing + g.advance + (k == 0 ? 0 : g.kerning);
    }
    return width * scale;
}

float KTextFace::getCharWidth(int32_t codePoint, float spacing) {
    if (codePoint == 0 || !prepareGlyphs()) return 0;
    Glyph g;
    if (!findGlyph(codePoint, g)) return 0;
    return g.advance + spacing + g.kerning;
}

float KTextFace::getCharKerning(int32_t codePoint) {
    if (!prepareGlyphs()) return 0;
    Glyph g;
    if (!findGlyph(codePoint, g)) return 0;
    return g.kerning;
}

// ---- single lines ----

namespace {
// Queues glyphs into the shared batch, switching its picture when the page changes.
class GlyphQueue {
public:
    explicit GlyphQueue(KBatch* batch) : m_batch(batch) {}
    ~GlyphQueue() { flush(); }
    // Whether a glyph of this page reaches the batch (there is one, and the glyph has a picture).
    bool takes(const KGraphic* page) const { return m_batch && page; }
    void blit(KGraphic* page, float sx1, float sy1, float sx2, float sy2, float dx, float dy, float zoom,
              float blend, float cx = 0, float cy = 0) {
        if (!m_batch || !page) return;
        if (page != m_page) {
            flush();
            m_batch->beginBatch(page);
            m_page = page;
        }
        m_batch->blitAlphaRectZoom(sx1, sy1, sx2, sy2, dx, dy, zoom, blend, cx, cy);
    }
    void flush() {
        if (m_batch && m_page) m_batch->endBatch();
        m_page = nullptr;
    }

private:
    KBatch* m_batch;
    KGraphic* m_page = nullptr;
};
} // namespace

void KTextFace::drawStringFromLeft(const char* text, int x, int y, float spacing, int encoding) {
    if (!text || !prepareGlyphs()) return;
    if (encoding < 0) encoding = getDefaultEncoding();
    GlyphQueue queue(sharedTextBatch());
    // The kept glyphs, asked after prepareGlyphs, which may rebuild the face's glyphs.
    KeptGlyphs* kept = keptGlyphs();
    // Neither changes while a string is drawn.
    const float blend = blendFactor();
    const float extra = spaceExtra();
    const float top = float(y);
    float pen = float(x);
    bool first = true;
    Glyph scratch;
    auto drawChar = [&](int32_t c) {
        // A kept glyph is read in place; keptGlyph asks the face for the rest.
        const Glyph* g = kept && uint32_t(c) < KeptGlyphs::kCodes && kept->state[c] == KeptGlyphs::kHas
                             ? &kept->glyphs[c]
                             : keptGlyph(c, scratch);
        if (!g) return;
        // Adding a zero leaves the pen as it is, so it is not waited for.
        if (!first && g->kerning != 0) pen += g->kerning;
        if (queue.takes(g->page))
            queue.blit(g->page, g->srcLeft, g->srcTop, g->srcRight + 1, g->srcBottom + 1,
                       float(roundHalfUp(pen)) + g->leftOffset, top + g->topOffset, 1.0f, blend);
        pen += g->advance + spacing;
        if (c == ' ' && extra != 0) pen += extra;
    };
    if (encoding == K_TEXT_UTF32) {
        // The block layout's lines: whole code points, read as they are.
        for (const char* p = text;; p += 4, first = false) {
            int32_t c;
            std::memcpy(&c, p, 4);
            if (c == 0) return;
            drawChar(c);
        }
    }
    long index = 0;
    for (int32_t c; (c = decodeNextChar(encoding, text, index)) != 0; first = false)
        drawChar(c);
}

void KTextFace::drawStringFromLeftF(const char* text, float x, float y, float spacing, float scale,
                                    int encoding) {
    if (!text || !prepareGlyphs()) return;
    if (encoding < 0) encoding = getDefaultEncoding();
    GlyphQueue queue(sharedTextBatch());
    bool zoom = zoomsScaledGlyphs();
    float pen = x;
    long index = 0;
    bool first = true;
    for (int32_t c; (c = decodeNextChar(encoding, text, index)) != 0; first = false) {
        Glyph g;
        if (!findGlyph(c, g)) continue;
        if (!first) pen += g.kerning * scale;
        float w = g.srcRight + 1 - g.srcLeft;
        float h = g.srcBottom + 1 - g.srcTop;
        if (zoom)
            // Pivot at the glyph's top left corner, so a scaled glyph grows right and down from the pen.
            queue.blit(g.page, g.srcLeft, g.srcTop, g.srcRight + 1, g.srcBottom + 1,
                       pen + g.leftOffset * scale, y + g.topOffset * scale, scale, blendFactor(), -w * 0.5f,
                       -h * 0.5f);
        else
            queue.blit(g.page, g.srcLeft, g.srcTop, g.srcRight + 1, g.srcBottom + 1, pen + g.leftOffset,
                       y + g.topOffset, 1.0f, blendFactor());
        pen += (g.advance + spacing) * scale;
        if (c == ' ') pen += spaceExtra() * scale;
    }
}

void KTextFace::drawStringFromRight(const char* text, int x, int y, float spacing) {
    drawStringFromRightF(text, float(x), float(y), spacing);
}

void KTextFace::drawStringFromRightF(const char* text, float x, float y, float spacing) {
    if (!text || !prepareGlyphs()) return;
    int encoding = getDefaultEncoding();
    GlyphQueue queue(sharedTextBatch());
    float pen = x;
    long index = countUnits(encoding, text);
    while (index > 0) {
        int32_t c = decodeNextChar(encoding, text, index, false);
        Glyph g;
        if (!findGlyph(c, g)) continue;
        pen -= g.advance + spacing;
        queue.blit(g.page, g.srcLeft, g.srcTop, g.srcRight + 1, g.srcBottom + 1,
                   std::floor(pen) + g.leftOffset, y + g.topOffset, 1.0f, blendFactor());
        // The first character of the string takes no kerning, as when drawn from the left.
        if (index > 0) pen -= g.kerning;
    }
}

void KTextFace::drawStringCentered(const char* text, int x1, int x2, int y, float spacing) {
    int width = int(getStringWidth(text, spacing, 1.0f, -1));
    drawStringFromLeft(text, x1 + (x2 - width - x1) / 2, y, spacing, -1);
}

void KTextFace::drawStringCenteredF(const char* text, float x1, float x2, float y, float spacing) {
    float width = getStringWidth(text, spacing, 1.0f, -1);
    drawStringFromLeftF(text, x1 + (x2 - x1 - width) * 0.5f, y, spacing, 1.0f, -1);
}

void KTextFace::drawNumberFromLeft(long number, int x, int y, float spacing) {
    NumberText n(number, getDefaultEncoding());
    drawStringFromLeft(n.text(), x, y, spacing, -1);
}
void KTextFace::drawNumberFromRight(long number, int x, int y, float spacing) {
    NumberText n(number, getDefaultEncoding());
    drawStringFromRight(n.text(), x, y, spacing);
}
void KTextFace::drawNumberCentered(long number, int x1, int x2, int y, float spacing) {
    NumberText n(number, getDefaultEncoding());
    drawStringCentered(n.text(), x1, x2, y, spacing);
}
void KTextFace::drawNumberFromLeftF(long number, float x, float y, float spacing, float scale) {
    NumberText n(number, getDefaultEncoding());
    drawStringFromLeftF(n.text(), x, y, spacing, scale, -1);
}
void KTextFace::drawNumberFromRightF(long number, float x, float y, float spacing) {
    NumberText n(number, getDefaultEncoding());
    drawStringFromRightF(n.text(), x, y, spacing);
}
void KTextFace::drawNumberCenteredF(long number, float x1, float x2, float y, float spacing) {
    NumberText n(number, getDefaultEncoding());
    drawStringCenteredF(n.text(), x1, x2, y, spacing);
}

bool KTextFace::getCharXPosition(const char* text, int x1, int x2, int xOffset, float spacing, long index,
                                 int* left, int* right, int encoding) {
    float l = 0, r = 0;
    bool ok = getCharXPositionF(text, float(x1), float(x2), float(xOffset), spacing, index, &l, &r, encoding);
    // The integer form rounds the left edge; the right edge keeps the glyph's advance from it.
    int li = ok ? roundHalfUp(l) : x1;
    int ri = ok ? int(float(li) + (r - l)) : x1;
    if (left) *left = li;
    if (right) *right = ri;
    return ok;
}

bool KTextFace::getCharXPositionF(const char* text, float x1, float, float xOffset, float spacing, long index,
                                  float* left, float* right, int encoding) {
    if (left) *left = x1;
    if (right) *right = x1;
    if (!text || index < 0 || !prepareGlyphs()) return false;
    if (encoding < 0) encoding = getDefaultEncoding();
    float pen = x1 + xOffset;
    long unit = 0;
    for (long k = 0;; ++k) {
        int32_t c = decodeNextChar(encoding, text, unit);
        Glyph g;
        bool has;
        if (c == 0) {
            if (k != index) return false;
            has = findGlyph(' ', g);
        } else {
            has = findGlyph(c, g);
        }
        if (has && k > 0 && c != 0) pen += g.kerning;
        if (k == index) {
            if (left) *left = pen;
            if (right) *right = pen + (has ? g.advance : 0);
            return true;
        }
        if (!has) continue;
        pen += g.advance + spacing;
        if (c == ' ') pen += spaceExtra();
    }
}

long KTextFace::getCharIndexAtX(const char* text, int x1, int x2, int xOffset, float spacing, int x,
                                bool clamp, int encoding) {
    return getCharIndexAtXF(text, float(x1), float(x2), float(xOffset), spacing, float(x), clamp, encoding);
}

long KTextFace::getCharIndexAtXF(const char* text, float x1, float, float xOffset, float spacing, float x,
                                 bool clamp, int encoding) {
    if (!text || !prepareGlyphs()) return -1;
    if (encoding < 0) encoding = getDefaultEncoding();
    float pen = x1 + xOffset;
    if (clamp && x < pen) return 0;
    long unit = 0;
    long k = 0;
    for (int32_t c; (c = decodeNextChar(encoding, text, unit)) != 0; ++k) {
        Glyph g;
        if (!findGlyph(c, g)) continue;
        if (k > 0) pen += g.kerning;
        float cell = g.advance + std::max(spacing, 0.0f);
        if (c == ' ') cell += std::max(spaceExtra(), 0.0f);
        if (x >= pen && x < pen + cell) return k;
        pen += g.advance + spacing;
        if (c == ' ') pen += spaceExtra();
    }
    Glyph space;
    if (findGlyph(' ', space) && x >= pen && x < pen + space.advance) return k;
    return clamp ? k : -1;
}

void KTextFace::drawStringClipped(const char* text, int x1, int y1, int x2, int y2, int xOffset, int yOffset,
                                  float spacing, long caretIndex, KTextCaretCallback caret, void* userData,
                                  int encoding) {
    drawStringClippedF(text, float(x1), float(y1), float(x2), float(y2), float(xOffset), float(yOffset),
                       spacing, caretIndex, caret, userData, encoding);
}

void KTextFace::drawStringClippedF(const char* text, float x1, float y1, float x2, float y2, float xOffset,
                                   float yOffset, float spacing, long caretIndex, KTextCaretCallback caret,
                                   void* userData, int encoding) {
    if (!text || !prepareGlyphs()) return;
    if (encoding < 0) encoding = getDefaultEncoding();
    if (x2 < x1) x2 = x1;
    if (y2 < y1) y2 = y1;
    GlyphQueue queue(sharedTextBatch());
    float pen = x1 + xOffset;
    float top = y1 + yOffset;
    float height = float(getHeight());
    bool caretShown = false;
    float cl = 0, ct = 0, cr = 0, cb = 0;
    long unit = 0;
    for (long k = 0;; ++k) {
        int32_t c = decodeNextChar(encoding, text, unit);
        bool atEnd = c == 0;
        Glyph g;
        bool has = findGlyph(atEnd ? ' ' : c, g);
        if (!has && !atEnd) {
            if (k != caretIndex) continue;
            g = Glyph();
        }
        if (has && k > 0 && !atEnd) pen += g.kerning;
        float gx = pen + g.leftOffset;
        if (gx >= x2) break;
        float gy = top + g.topOffset;
        float sx1 = g.srcLeft, sy1 = g.srcTop, sx2 = g.srcRight + 1, sy2 = g.srcBottom + 1;
        float width = sx2 - sx1;
        // Narrow the source so that the glyph stays inside the box.
        if (gx + (sx2 - sx1) > x2) sx2 -= gx + (sx2 - sx1) - x2;
        if (gy + (sy2 - sy1) > y2) sy2 -= gy + (sy2 - sy1) - y2;
        float dx = gx, dy = gy;
        if (dx < x1) {
            sx1 += x1 - dx;
            dx = x1;
        }
        if (dy < y1) {
            sy1 += y1 - dy;
            dy = y1;
        }
        bool visible = has && !atEnd && sx2 > sx1 && sy2 > sy1;
        if (k == caretIndex && caret) {
            cl = std::clamp(gx, x1, x2);
            cr = std::clamp(gx + std::max(g.advance, width), x1, x2);
            ct = std::clamp(top, y1, y2);
            cb = std::clamp(top + height, y1, y2);
            queue.flush();
            caret(this, userData, 0, cl, ct, cr, cb);
            if (visible) queue.blit(g.page, sx1, sy1, sx2, sy2, dx, dy, 1.0f, blendFactor());
            queue.flush();
            caret(this, userData, 1, cl, ct, cr, cb);
            caretShown = true;
        } else if (visible) {
            queue.blit(g.page, sx1, sy1, sx2, sy2, dx, dy, 1.0f, blendFactor());
        }
        if (atEnd) break;
        if (!has) continue;
        pen += g.advance + spacing;
        if (c == ' ') pen += spaceExtra();
    }
    queue.flush();
    if (caretShown) caret(this, userData, 2, cl, ct, cr, cb);
}

// ---- blocks ----

float KTextFace::layoutBlock(const char* text, float x1, float y1, float x2, float y2, int style, int xOffset,
                             int yOffset, float spacing, float lineHeight, int mode, long* caretIndex,
                             KTextCaretCallback caret, void* userData, float queryX, float queryY,
                             float* left, float* top, float* right, float* bottom, bool* found) {
    if (lineHeight < 0) lineHeight = float(getHeight());
    return layoutTextBlock(this, getDefaultEncoding(), text, x1, y1, x2, y2, style, xOffset, yOffset, spacing,
                           lineHeight, getLineSpacing(), mode, caretIndex, caret, userData, queryX, queryY,
                           left, top, right, bottom, found);
}

void KTextFace::drawTextBlock(const char* text, int x1, int x2, int y, int style, float spacing,
                              float lineHeight) {
    if (!prepareGlyphs()) return;
    layoutBlock(text, float(x1), float(y), float(x2), 0, style, 0, 0, spacing, lineHeight, K_LAYOUT_DRAW,
                nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr);
}

int KTextFace::getTextBlockWidth(const char* text, int x1, int x2, int y, int style, float spacing,
                                 float lineHeight) {
    if (!prepareGlyphs()) return 0;
    return int(layoutBlock(text, float(x1), float(y), float(x2), 0, style, 0, 0, spacing, lineHeight,
                           K_LAYOUT_WIDEST_LINE, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr,
                           nullptr, nullptr));
}

int KTextFace::getTextBlockHeight(const char* text, int x1, int x2, int y, int style, float spacing,
                                  float lineHeight) {
    if (!prepareGlyphs()) return 0;
    return int(layoutBlock(text, float(x1), float(y), float(x2), 0, style, 0, 0, spacing, lineHeight,
                           K_LAYOUT_HEIGHT, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr,
                           nullptr, nullptr)) -
           y;
}

void KTextFace::drawTextBlockWithCaret(const char* text, int x1, int y1, int x2, int y2, int style,
                                       int xOffset, int yOffset, float spacing, long caretIndex,
                                       KTextCaretCallback caret, void* userData, float lineHeight) {
    if (!prepareGlyphs()) return;
    layoutBlock(text, float(x1), float(y1), float(x2), float(y2), style, xOffset, yOffset, spacing,
                lineHeight, K_LAYOUT_DRAW_CARET, &caretIndex, caret, userData, 0, 0, nullptr, nullptr,
                nullptr, nullptr, nullptr);
}

bool KTextFace::getTextBlockCaretPosition(const char* text, int x1, int y1, int x2, int y2, int style,
                                          int xOffset, int yOffset, float spacing, long caretIndex, int* left,
                                          int* top, int* right, int* bottom, float lineHeight) {
    if (!prepareGlyphs()) return false;
    float l = 0, t = 0, r = 0, b = 0;
    bool found = false;
    layoutBlock(text, float(x1), float(y1), float(x2), float(y2), style, xOffset, yOffset, spacing,
                lineHeight, K_LAYOUT_CARET_POSITION, &caretIndex, nullptr, nullptr, 0, 0, &l, &t, &r, &b,
                &found);
    if (found) {
        if (left) *left = int(l);
        if (top) *top = int(t);
        if (right) *right = int(r);
        if (bottom) *bottom = int(b);
    }
    return found;
}

long KTextFace::getTextBlockIndexAt(const char* text, int x1, int y1, int x2, int y2, int style, int xOffset,
                                    int yOffset, float spacing, int x, int y, float lineHeight) {
    if (!prepareGlyphs()) return -1;
    long index = -1;
    layoutBlock(text, float(x1), float(y1), float(x2), float(y2), style, xOffset, yOffset, spacing,
                lineHeight, K_LAYOUT_HIT_TEST, &index, nullptr, nullptr, float(x), float(y), nullptr, nullptr,
                nullptr, nullptr, nullptr);
    return index;
}

// ---- the layout ----

namespace {
// The face's widths (at the layout's spacing) and kernings of the characters below 256, each
// asked of the face once per layout; other characters are asked every time.
class CharMetrics {
public:
    CharMetrics(KTextFace* face, float spacing, bool remember)
        : m_face(face), m_spacing(spacing), m_remember(remember) {}

    bool remembers() const { return m_remember; }
    float width(int32_t c) {
        if (!m_remember || uint32_t(c) >= kChars) return m_face->getCharWidth(c, m_spacing);
        if (!m_hasWidth[c]) {
            m_width[c] = m_face->getCharWidth(c, m_spacing);
            m_hasWidth[c] = true;
        }
        return m_width[c];
    }
    float kerning(int32_t c) {
        if (!m_remember || uint32_t(c) >= kChars) return m_face->getCharKerning(c);
        if (!m_hasKerning[c]) {
            m_kerning[c] = m_face->getCharKerning(c);
            m_hasKerning[c] = true;
        }
        return m_kerning[c];
    }

    // Whether the face still answers every remembered width and kerning as it did.
    bool sameAs(const CharMetrics& other) const {
        for (uint32_t c = 0; c < kChars; ++c) {
            if (m_hasWidth[c] && std::memcmp(&m_width[c], &other.m_width[c], sizeof(float)) != 0) return false;
            if (m_hasKerning[c] && std::memcmp(&m_kerning[c], &other.m_kerning[c], sizeof(float)) != 0)
                return false;
        }
        return true;
    }
    // Asks the face again for every width and kerning `other` remembers.
    void askAgain(const CharMetrics& other) {
        for (uint32_t c = 0; c < kChars; ++c) {
            if (other.m_hasWidth[c]) width(int32_t(c));
            if (other.m_hasKerning[c]) kerning(int32_t(c));
        }
    }
    static constexpr uint32_t kChars = 256;

private:
    KTextFace* m_face;
    float m_spacing;
    bool m_remember;
    bool m_hasWidth[kChars] = {};
    bool m_hasKerning[kChars] = {};
    float m_width[kChars] = {};
    float m_kerning[kChars] = {};
};

// One line of a laid-out text.
struct LaidLine {
    long base;  // characters decoded before the line's paragraph
    long first; // the line's first and end (after its last drawn) index in the paragraph
    long end;
    bool lastLine; // the paragraph's last
    bool breakAnywhere;
    size_t chars; // where its characters start in the remembered characters
};

// The line breaks of the last text laid out without a caret callback, with what they came from:
// the text's units, the box width, style, spacing, pre-end table and every width and kerning the
// face gave. A layout of the same text with the same answers from the face finds the same lines.
struct LineBreakMemory {
    bool valid = false;
    std::vector<char> units;
    int encoding = 0;
    float width = 0;
    float spacing = 0;
    int style = 0;
    unsigned preEndGeneration = 0;
    std::unique_ptr<CharMetrics> metrics;
    std::vector<LaidLine> lines;
    std::vector<int32_t> chars;
};

LineBreakMemory& lineBreakMemory() {
    static LineBreakMemory memory;
    return memory;
}

long unitBytes(int encoding) {
    switch (encoding) {
    case K_TEXT_UTF16:
    case K_TEXT_UTF16LE:
    case K_TEXT_UTF16BE:
        return 2;
    case K_TEXT_UTF32:
        return 4;
    default:
        return 1;
    }
}

} // namespace

float layoutTextBlock(KTextFace* face, int encoding, const char* text, float x1, float y1, float x2, float y2,
                      int style, int xOffset, int yOffset, float spacing, float lineHeight, float lineSpacing,
                      int mode, long* caretIndex, KTextCaretCallback caret, void* userData, float queryX,
                      float queryY, float* caretLeft, float* caretTop, float* caretRight, float* caretBottom,
                      bool* found) {
    if (!face) return y1;
    if (encoding < 0) encoding = face->getDefaultEncoding();
    const float W = x2 - x1;
    float y = y1;
    float widest = 0;
    if (found) *found = false;
    if (mode == K_LAYOUT_HIT_TEST && caretIndex) *caretIndex = -1;
    const char* line = reinterpret_cast<const char*>(g_line);
    // A caret callback runs in the middle of the layout and may change the face, so its widths
    // are then asked for every character as it comes, and no line breaks are remembered.
    const bool remember = caret == nullptr;
    CharMetrics metrics(face, spacing, remember);

    // The work of one line, its characters in g_line; false ends the layout at once.
    auto layLine = [&](long count, long base, long L, long end, bool lastLine, bool breakAnywhere) {
        float extraSpace = 0, extraChar = 0;
        if (style >= K_TEXT_JUSTIFIED && style <= K_TEXT_JUSTIFIED_CHARS_RAW && !lastLine) {
            float lineWidth = face->getStringWidth(line, spacing, 1.0f, K_TEXT_UTF32);
            if (!breakAnywhere) {
                long spaces = std::count(g_line, g_line + count, int32_t(' '));
                if (spaces > 0) extraSpace = (W - lineWidth) / float(spaces);
            } else if (count > 1) {
                extraChar = (W - lineWidth) / float(count - 1);
            }
        }

        if (mode != K_LAYOUT_HEIGHT) {
            face->setSpaceWidth(extraSpace);
            const float lineSpacingChar = spacing + extraChar;
            float x = x1;
            if (style == K_TEXT_RIGHT || style == K_TEXT_CENTERED) {
                float width = face->getStringWidth(line, lineSpacingChar, 1.0f, K_TEXT_UTF32);
                widest = std::max(widest, width);
                x = style == K_TEXT_RIGHT ? x2 - width : x1 + (W - width) * 0.5f;
            }
            const int ix = roundHalfUp(x);
            const float lineX = float(ix) - std::trunc(x1) + float(xOffset);

            if (mode == K_LAYOUT_WIDEST_LINE) {
                widest =
                    std::max(widest, face->getStringWidth(line, lineSpacingChar, 1.0f, K_TEXT_UTF32));
            } else if (mode == K_LAYOUT_DRAW) {
                face->drawStringFromLeft(line, ix, int(std::trunc(y)), lineSpacingChar, K_TEXT_UTF32);
            } else if (mode == K_LAYOUT_DRAW_CARET || mode == K_LAYOUT_CARET_POSITION) {
                long local = -1;
                if (caretIndex) {
                    long first = base + L;
                    // Only the paragraph's last line owns the position after its last character.
                    long lastCovered = lastLine ? base + end : base + end - 1;
                    if (*caretIndex >= first && *caretIndex <= lastCovered) local = *caretIndex - first;
                }
                if (mode == K_LAYOUT_CARET_POSITION) {
                    float l, r;
                    if (local != -1 &&
                        face->getCharXPositionF(line, std::floor(x1), std::floor(x2), lineX,
                                                lineSpacingChar, local, &l, &r, K_TEXT_UTF32)) {
                        if (found) *found = true;
                        float t = std::trunc(y) - std::trunc(y1) + float(yOffset);
                        if (caretLeft) *caretLeft = l;
                        if (caretRight) *caretRight = r;
                        if (caretTop) *caretTop = t;
                        if (caretBottom) *caretBottom = t + lineHeight;
                    }
                } else {
                    float lineTop = std::trunc(y) + float(yOffset);
                    float lineBottom = lineTop + std::trunc(lineHeight);
                    if (y1 <= lineBottom && y2 > lineTop)
                        face->drawStringClipped(line, int(std::trunc(x1)), int(std::trunc(y1)),
                                                int(std::trunc(x2)), int(std::trunc(y2)), int(lineX),
                                                int(std::trunc(y) + float(yOffset) - std::trunc(y1)),
                                                lineSpacingChar, local, caret, userData, K_TEXT_UTF32);
                }
            } else if (mode == K_LAYOUT_HIT_TEST) {
                float r = std::trunc(y) - std::trunc(y1) + float(yOffset);
                if (queryY >= r && queryY < r + lineHeight + lineSpacing) {
                    long i = face->getCharIndexAtXF(line, std::floor(x1), std::floor(x2), lineX,
                                                    lineSpacingChar, queryX, true, K_TEXT_UTF32);
                    if (caretIndex) *caretIndex = i == -1 ? -1 : i + base + L;
                    face->setSpaceWidth(0);
                    return false;
                }
            }
        }
        y += lineHeight + lineSpacing;
        return true;
    };

    LineBreakMemory& memory = lineBreakMemory();
    const long textBytes = text && remember ? countUnits(encoding, text) * unitBytes(encoding) : 0;
    if (text && remember && memory.valid && memory.encoding == encoding &&
        std::memcmp(&memory.width, &W, sizeof W) == 0 && memory.style == style &&
        memory.preEndGeneration == g_preEndGeneration && long(memory.units.size()) == textBytes &&
        std::memcmp(&memory.spacing, &spacing, sizeof spacing) == 0 &&
        (textBytes == 0 || std::memcmp(memory.units.data(), text, size_t(textBytes)) == 0)) {
        metrics.askAgain(*memory.metrics);
        if (metrics.sameAs(*memory.metrics)) {
            for (const LaidLine& l : memory.lines) {
                const long count = l.end - l.first;
                std::copy(memory.chars.begin() + long(l.chars), memory.chars.begin() + long(l.chars) + count,
                          g_line);
                g_line[count] = 0;
                if (!layLine(count, l.base, l.first, l.end, l.lastLine, l.breakAnywhere)) return y;
            }
            face->setSpaceWidth(0);
            return mode == K_LAYOUT_WIDEST_LINE ? widest : y - lineSpacing;
        }
    }
    // Remembered only when every character is below 256 (their answers are all kept).
    bool rememberBreaks = text != nullptr && remember;
    memory.valid = false;
    memory.lines.clear();
    memory.chars.clear();

    long unit = 0;
    long decodedBefore = 0;
    bool more = text != nullptr;
    do {
        // One paragraph: up to a line feed or the end.
        int n = 0;
        long decoded = 0;
        while (more) {
            // Single bytes are the code points themselves.
            int32_t c = encoding == K_TEXT_SINGLEBYTE ? int32_t(static_cast<unsigned char>(text[unit]))
                                                      : decodeNextChar(encoding, text, unit);
            if (encoding == K_TEXT_SINGLEBYTE && c != 0) ++unit;
            if (c == 0) {
                more = false;
                break;
            }
            ++decoded;
            if (c == 10) break;
            if (c < 32 || c == 0xFEFF) continue;
            if (n < kParagraphRoom) g_paragraph[n++] = c;
            if (uint32_t(c) >= CharMetrics::kChars) rememberBreaks = false;
        }
        if (metrics.remembers())
            for (int i = 0; i < n; ++i)
                g_widths[i] = metrics.width(g_paragraph[i]);
        g_paragraph[n] = 0;
        const long base = decodedBefore;
        decodedBefore += decoded;

        bool breakAnywhere = style == K_TEXT_JUSTIFIED_CHARS || style == K_TEXT_JUSTIFIED_CHARS_RAW;
        long L = 0;
        do {
            float sum = L < n ? -metrics.kerning(g_paragraph[L]) : 0;
            long M = -1;
            float P = 0;
            long j = L;
            while (j < n && sum <= W) {
                int32_t c = g_paragraph[j];
                if (isSpaceOrTab(c) || breakAnywhere) M = j;
                if (startsBreakAnywhere(c)) breakAnywhere = true;
                float w = metrics.remembers() ? g_widths[j] : metrics.width(c);
                P = std::max(P, w);
                sum += w;
                // A character that may not begin a line takes the one before it along. In text
                // wrapped by words that is only for a word alone on its line: a line with a space
                // to end at moves the whole word down rather than split it before its last letter.
                if (g_preEndOn && sum > W && 2 * P < W && isPreEnd(c) && (breakAnywhere || M < 0)) M = j - 1;
                ++j;
            }
            if (sum <= W) {
                M = n;
            } else if (M < 0) {
                // A word longer than the box overflows it on a line of its own: the line ends at the
                // word's end (after the overflowing character once breaking anywhere), not at the end of
                // the paragraph, which would pull every later word onto the same overflowing line.
                M = j;
                if (!breakAnywhere)
                    while (M < n && !isSpaceOrTab(g_paragraph[M]))
                        ++M;
            }

            long end = M, next = M;
            auto trim = [&] {
                end = std::max(M, L);
                next = M;
                if (style != K_TEXT_JUSTIFIED_CHARS_RAW) {
                    while (end > L && isSpaceOrTab(g_paragraph[end - 1]))
                        --end;
                    while (next < n && isSpaceOrTab(g_paragraph[next]))
                        ++next;
                }
            };
            trim();
            // A break before the line's first character (a pre-end character, or one character wider
            // than the box) would give the same line again forever: the line takes what it measured,
            // one character at least, and overflows.
            if (next <= L && L < n) {
                M = std::min<long>(n, std::max(j, L + 1));
                trim();
            }
            const long count = end - L;
            std::copy(g_paragraph + L, g_paragraph + end, g_line);
            g_line[count] = 0;
            const bool lastLine = next >= n;

            if (rememberBreaks) {
                memory.lines.push_back({base, L, end, lastLine, breakAnywhere, memory.chars.size()});
                memory.chars.insert(memory.chars.end(), g_line, g_line + count);
            }
            if (!layLine(count, base, L, end, lastLine, breakAnywhere)) return y;
            L = next;
        } while (L < n);
    } while (more);

    if (rememberBreaks) {
        memory.units.assign(text, text + textBytes);
        memory.encoding = encoding;
        memory.width = W;
        memory.spacing = spacing;
        memory.style = style;
        memory.preEndGeneration = g_preEndGeneration;
        memory.metrics = std::make_unique<CharMetrics>(metrics);
        memory.valid = true;
    }
    face->setSpaceWidth(0);
    return mode == K_LAYOUT_WIDEST_LINE ? widest : y - lineSpacing;
}
