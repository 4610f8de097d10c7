/*
 * Turns a glyph table into glyphs the base face can measure and draw. setCharacterTable builds a
 * two-level index by code point, record reads it, and findGlyph joins the record with its page's
 * picture, spacing and offset. The base may keep findGlyph's answers, so a setter that changes
 * them also calls glyphsChanged. Colour and alpha mode go straight to the pictures instead. The
 * default encoding and the kerning switch are shared by all faces of the class.
 */
#include "engine/KText.h"

#include "engine/KGraphic.h"

#include <algorithm>

namespace {
constexpr int kTextCodesPerPage = 2048;
int g_textDefaultEncoding = K_TEXT_SINGLEBYTE;
bool g_kerning = false;
} // namespace

KText::KText() {
    keepGlyphs();
}

// The table and the pictures are the owner's (the framework font keeps and shares them).
KText::~KText() = default;

void KText::setDefaultEncoding(int encoding) {
    g_textDefaultEncoding = encoding;
}
void KText::setKerning(bool enabled) {
    g_kerning = enabled;
    // This only raises a counter; a face compares it when next asked for its kept glyphs and then
    // drops answers made under the old switch.
    allGlyphsChanged();
}

void KText::setCharacterTable(const KTextGlyphRecord* table) {
    glyphsChanged();
    // The old index goes before the null test, so a face left without a table keeps no entries for
    // the old records.
    m_pageNumbers.clear();
    m_pageLookup.clear();
    m_firstPage = nullptr;
    m_table = table;
    if (!table) return;

    long count = 0;
    while (table[count].codePoint != 0)
        ++count;
    // A page number is the code point divided by 2048: 0x4E2D (20013) gives page 9 and slot 1581.
    // Negative code points get no page but do not end the table.
    for (long i = 0; i < count; ++i)
        if (table[i].codePoint > 0) m_pageNumbers.push_back(table[i].codePoint >> 11);
    std::sort(m_pageNumbers.begin(), m_pageNumbers.end());
    m_pageNumbers.erase(std::unique(m_pageNumbers.begin(), m_pageNumbers.end()), m_pageNumbers.end());
    m_pageLookup.assign(m_pageNumbers.size(), std::vector<int32_t>(kTextCodesPerPage, 0));
    // From the last record to the first, so that of two records with one code point the earlier wins.
    for (long i = count - 1; i >= 0; --i) {
        int32_t cp = table[i].codePoint;
        if (cp <= 0) continue;
        auto page = std::lower_bound(m_pageNumbers.begin(), m_pageNumbers.end(), cp >> 11);
        m_pageLookup[size_t(page - m_pageNumbers.begin())][size_t(cp & (kTextCodesPerPage - 1))] =
            int32_t(i + 1);
    }
    // Points into the index's own storage, so it is taken after the pages are built and reset
    // before they are rebuilt.
    if (!m_pageNumbers.empty() && m_pageNumbers.front() == 0) m_firstPage = m_pageLookup.front().data();
}

inline const KTextGlyphRecord* KText::record(int32_t codePoint) const {
    if (!m_table || codePoint <= 0) return nullptr;
    if (codePoint < kTextCodesPerPage) {
        int32_t entry = m_firstPage ? m_firstPage[codePoint] : 0;
        return entry ? &m_table[entry - 1] : nullptr;
    }
    auto page = std::lower_bound(m_pageNumbers.begin(), m_pageNumbers.end(), codePoint >> 11);
    // lower_bound gives the next page in use when the wanted one is missing: with pages 0 and 9, a
    // code of page 4 lands on 9 and has to be refused.
    if (page == m_pageNumbers.end() || *page != (codePoint >> 11)) return nullptr;
    int32_t entry =
        m_pageLookup[size_t(page - m_pageNumbers.begin())][size_t(codePoint & (kTextCodesPerPage - 1))];
    return entry ? &m_table[entry - 1] : nullptr;
}

void KText::setTexture(int index, KGraphic* picture) {
    if (index < 0 || index >= kMaxPages) return;
    m_pictures[index] = picture;
    glyphsChanged();
    // setColor and setAlphaMode reach only the pictures set at the time, so a new one gets the
    // current values here.
    if (picture) {
        picture->setBlitColor(m_red, m_green, m_blue, m_alpha);
        picture->setAlphaMode(m_alphaMode);
    }
    prepareTextBatch();
}

void KText::setPageYOffset(int index, float offset) {
    if (index < 0 || index >= kMaxPages) return;
    m_pageYOffset[index] = offset;
    glyphsChanged();
}

void KText::setPageSpacing(int index, float spacing) {
    if (index < 0 || index >= kMaxPages) return;
    m_pageSpacing[index] = spacing;
    glyphsChanged();
}

int KText::getDefaultEncoding() {
    return g_textDefaultEncoding;
}

int KText::getHeight() {
    return m_table ? int(m_table[0].lineHeight) : 0;
}

void KText::setColor(float r, float g, float b, float a) {
    m_red = r;
    m_green = g;
    m_blue = b;
    m_alpha = a;
    for (KGraphic* picture : m_pictures)
        if (picture) picture->setBlitColor(r, g, b, a);
}

void KText::setBlend(float blend) {
    m_blend = blend;
}

void KText::setAlphaMode(int mode) {
    m_alphaMode = mode;
    for (KGraphic* picture : m_pictures)
        if (picture) picture->setAlphaMode(mode);
}

bool KText::hasCharacter(int32_t codePoint) {
    return record(codePoint) != nullptr;
}
float KText::getLineSpacing() {
    return m_lineSpacing;
}
void KText::setLineSpacing(float spacing) {
    m_lineSpacing = spacing;
}
void KText::setSpaceWidth(float extra) {
    m_spaceExtra = extra;
}

bool KText::prepareGlyphs() {
    return m_table != nullptr;
}

bool KText::findGlyph(int32_t codePoint, Glyph& glyph) {
    const KTextGlyphRecord* r = record(codePoint);
    if (!r) return false;
    // Without the kerning switch the records' page, kerning and vertical offset are not read.
    int page = g_kerning ? r->page : 0;
    // A page outside 0..7 gives no picture: the glyph is not drawn but still takes up its width.
    // With kerning off, every record uses page 0's picture, spacing and offset.
    bool validPage = page >= 0 && page < kMaxPages;
    glyph.page = validPage ? m_pictures[page] : nullptr;
    glyph.pageIndex = page;
    glyph.srcLeft = r->left;
    glyph.srcTop = r->top;
    glyph.srcRight = r->right;
    glyph.srcBottom = r->bottom;
    glyph.advance = r->advance + (validPage ? m_pageSpacing[page] : 0);
    glyph.kerning = g_kerning ? r->kerning : 0;
    glyph.leftOffset = 0;
    glyph.topOffset = (validPage ? m_pageYOffset[page] : 0) + (g_kerning ? r->yOffset : 0);
    return true;
}
