/*
 * Loads a font from an XML glyph description or a TrueType file and answers questions about its
 * metrics and text widths. Open picks the kind of face by the file extension; for XML,
 * ParseElements first fills the metrics, the page images and the glyph list. A bitmap face
 * receives its pages and table only at the first GetTextFace, which the width methods also go
 * through. The m_prepared flag records that this hand-over is done, and Open and Reset clear it.
 */
#include "framework/TideFont.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/CommonHelpers.h"
#include "core/XMLElement.h"
#include "core/XMLParser.h"
#include "engine/KLog.h"
#include "engine/KTextEncoding.h"
#include "engine/KTrueText.h"
#include "framework/AppServices.h"
#include "framework/ImageManager.h"
#include "platform/GamePath.h"
#include "platform/TextCodec.h"

#include <cmath>
#include <cwctype>

namespace Tide {

namespace {

// An integer read the way "%d" reads one: leading blanks, a sign, digits; anything after them is
// ignored. False (and `out` untouched) when no digit comes.
bool scanInt(const std::wstring& text, int& out) {
    size_t i = 0;
    while (i < text.size() && std::iswspace(wint_t(text[i])))
        ++i;
    bool negative = false;
    // One sign at most is taken, so "+-5" has no digit where one is expected and fails.
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) negative = text[i++] == L'-';
    long long value = 0;
    size_t digits = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i, ++digits) {
        // Further digits are still counted but no longer added, which keeps a long run from
        // overflowing. The value is already far outside the int range by then, so the clamp
        // decides: "-99999999999999" gives -2147483648.
        if (value < 100000000000LL) value = value * 10 + (text[i] - L'0');
    }
    if (digits == 0) return false;
    if (negative) value = -value;
    // Out-of-range values saturate rather than wrap.
    if (value > 2147483647LL) value = 2147483647LL;
    if (value < -2147483648LL) value = -2147483648LL;
    out = int(value);
    return true;
}

// A missing attribute or one without digits reads as 0, and "12px" reads as 12.
int intAttribute(const XMLElement& e, const wchar_t* name) {
    int value = 0;
    const auto it = e.attributes.find(name);
    if (it != e.attributes.end()) scanInt(it->second, value);
    return value;
}

float floatAttribute(const XMLElement& e, const wchar_t* name) {
    float value = 0;
    const auto it = e.attributes.find(name);
    if (it != e.attributes.end() && !StringToFloatW(it->second, value)) value = 0;
    return value;
}

std::u16string utf16(const std::wstring& text) {
    return platform::TextCodec::toUtf16(text);
}

} // namespace

TideFont::TideFont() = default;

TideFont::TideFont(const std::wstring& path) {
    Open(path);
}

TideFont::~TideFont() {
    // The face goes before the pages, because a bitmap face was given pictures that belong to the
    // page images.
    delete m_face;
    ReleasePages();
}

void TideFont::ReleasePages() {
    for (auto& page : m_pages)
        page.Release();
}

TideImage* TideFont::GetPage(int index) const {
    return index >= 0 && index < kMaxPages ? m_pages[index].Get() : nullptr;
}

void TideFont::Reset() {
    m_ascent = m_descent = m_leading = m_height = m_lineSpacingOffset = 0;
    m_kerning = 0;
    m_prepared = false;
    m_size = 12;
    delete m_face;
    m_face = nullptr;
    m_glyphTableCopy.clear();
}

bool TideFont::Open(const std::string& path) {
    return Open(platform::GamePath::fromFileSystem(path));
}

bool TideFont::Open(const std::wstring& path) {
    // The old face is dropped before the new file is read, so after a failed parse the font has no
    // face and GetTextFace returns null.
    delete m_face;
    m_face = nullptr;
    ReleasePages();
    m_path = path;
    // The hi-res "@2x.xml" description is looked for only in the hi-res mode, which this game
    // never turns on.
    if (LowerCaseCopyW(GetFileExtensionW(path)) == L"xml") {
        if (!ParseXMLFile(path)) return false;
        m_face = new KText;
    } else {
        m_face = new KTrueText(platform::GamePath::toFileSystem(path).c_str());
    }
    // Makes the next GetTextFace hand the pages and the table to the new face.
    m_prepared = false;
    return true;
}

bool TideFont::ParseXMLFile(const std::wstring& path) {
    XMLParser parser;
    if (!parser.OpenFile(path)) return false;
    return ParseElements(parser, GetFileDirW(path, true));
}

// Fills metrics, pages and glyphs but creates no face; that happens in Open, or in Duplicate when
// the source has one.
bool TideFont::ParseXMLData(const unsigned char* bytes, size_t count, const std::wstring& folder) {
    XMLParser parser;
    if (!parser.OpenData(bytes, count)) return false;
    return ParseElements(parser, folder);
}

bool TideFont::ParseElements(XMLParser& parser, const std::wstring& folder) {
    // A font opened again starts its table afresh rather than appending a second copy.
    m_glyphs.clear();
    XMLElement e;
    while (parser.NextElement(&e)) {
        if (e.type != XMLElement::kStartTag) continue;
        if (e.value == L"ZevezFont") {
            // The metrics are the file's: add them in 64 bits and clamp, so that no value a
            // damaged file holds can overflow.
            const auto clampToInt = [](int64_t v) {
                return int(
                    std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
            };
            m_ascent = clampToInt(int64_t(intAttribute(e, L"ascent")) + 2);
            m_descent = intAttribute(e, L"descent");
            m_kerning = intAttribute(e, L"kerning");
            m_size = intAttribute(e, L"size");
            m_height = intAttribute(e, L"height");
            m_name = e.GetAttribute(L"name", L"");
            m_style = e.GetAttribute(L"style", L"");
            // Leading is what the height leaves over, counted with the ascent already raised by 2:
            // height 30, ascent 20 and descent 5 in the file give an ascent of 22 and a leading of
            // 3.
            m_leading = clampToInt(int64_t(m_height) - m_ascent - m_descent);
        } else if (e.value == L"ImagePlanes") {
            while (parser.NextElement(&e)) {
                if (e.type == XMLElement::kEndTag && e.value == L"ImagePlanes") break;
                if (e.type != XMLElement::kStartTag || e.value != L"Plane") continue;
                const int id = intAttribute(e, L"id");
                // Only pages 0..7 exist; a negative index would write outside them.
                if (id < 0 || id >= kMaxPages) continue;
                ImageManager* cache = AppServices::GetImageCache();
                // Without an image cache the plane is passed over and the metrics and glyphs still
                // load, whereas a page that cannot be found ends the parse with false.
                if (!cache) continue;
                const std::wstring page = e.GetAttribute(L"path", L"");
                // The last four characters are cut off as the extension and the rest is
                // lowercased: "Font_0.PNG" becomes "font_0". A path of four characters or fewer
                // gives an empty name.
                const std::wstring candidate =
                    LowerCaseCopyW(page.size() > 4 ? page.substr(0, page.size() - 4) : L"");
                cache->GetImage(candidate, L"", true, m_pages[id]);
                // The name is tried as written first, and beside the description only when that
                // left the slot empty.
                if (!m_pages[id].Get()) cache->GetImage(folder + candidate, L"", true, m_pages[id]);
                if (!m_pages[id].Get()) {
                    logMessage(
                        "Tide::TideFont::ParseXMLFile :XML Font Loading Error:Could not load Glyph Page: %s",
                        WStringToString(page).c_str());
                    return false;
                }
            }
        } else if (e.value == L"FontTable") {
            while (parser.NextElement(&e)) {
                if (e.type == XMLElement::kEndTag && e.value == L"FontTable") break;
                if (e.type != XMLElement::kStartTag || e.value != L"Char") continue;
                Glyph g{};
                const std::wstring code = e.GetAttribute(L"code", L"");
                if (!code.empty()) {
                    // Where wchar_t has 32 bits, U+1F600 is stored as 0xD83D; where it has 16, the
                    // string already begins with that unit.
                    const uint32_t c = uint32_t(code[0]);
                    // One UTF-16 unit: a character beyond the first plane keeps its lead unit.
                    g.codePoint = int32_t(c > 0xFFFF ? 0xD800 + ((c - 0x10000) >> 10) : c);
                }
                g.page = intAttribute(e, L"graphic_id");
                g.left = floatAttribute(e, L"sx1");
                g.top = floatAttribute(e, L"sy1");
                g.right = floatAttribute(e, L"sx2");
                g.bottom = floatAttribute(e, L"sy2");
                g.advance = floatAttribute(e, L"advance");
                g.kerning = floatAttribute(e, L"x_offset");
                g.yOffset = floatAttribute(e, L"y_offset");
                m_glyphs.push_back(g);
            }
        }
    }
    // The loop can also stop because the parser gave up, so the result depends on its error state
    // and not on reaching this point.
    return !parser.HasFailed();
}

bool TideFont::SetPointSize(int size) {
    auto* trueText = dynamic_cast<KTrueText*>(m_face);
    if (!trueText) return false;
    // Stored before the face answers, so GetSize reports the requested size even when this returns
    // false. A bitmap font has returned above with its size unchanged.
    m_size = size;
    // A face whose file could not be read takes no size, and says so.
    return trueText->setHeightPix(size);
}

int TideFont::GetHeight() const {
    if (!m_face) return m_height;
    return std::max(m_height, m_face->getHeight());
}

void TideFont::SetKerning(int kerning) {
    m_kerning = kerning;
    // Before the hand-over the value only needs storing, since GetTextFace passes it on.
    // Afterwards a bitmap face holds its own copy for each page, and all of them must be updated.
    if (!m_prepared) return;
    if (auto* text = dynamic_cast<KText*>(m_face)) {
        for (int i = 0; i < kMaxPages; ++i)
            text->setPageSpacing(i, float(kerning));
    }
}

int TideFont::GetLineSpacingOffset() const {
    if (dynamic_cast<KTrueText*>(m_face)) return std::max(m_lineSpacingOffset, int(m_face->getLineSpacing()));
    return m_lineSpacingOffset;
}

int TideFont::GetLineSpacing() const {
    if (!m_face) return GetHeight() + m_lineSpacingOffset;
    // Takes the larger of the font's own figure and the face's. With m_height 20, offset 2, face
    // height 21 and face spacing 3.5, the two are 23 and 24 (24.5 cut to an int), so the answer is
    // 24.
    return std::max(GetHeight() + m_lineSpacingOffset,
                    int(float(m_face->getHeight()) + m_face->getLineSpacing()));
}

int TideFont::StringWidth(const std::wstring& text) {
    KTextFace* face = GetTextFace();
    if (!face) return -1;
    const std::u16string units = utf16(text);
    // The face takes a char pointer, and K_TEXT_UTF16 tells it that the bytes are 16-bit units.
    // The string must stay in `units` until the call returns.
    return int(face->getStringWidth(reinterpret_cast<const char*>(units.c_str()), 0, 1.0f, K_TEXT_UTF16));
}

int TideFont::CharWidth(wchar_t c) {
    KTextFace* face = GetTextFace();
    if (!face) return -1;
    if (dynamic_cast<KText*>(face)) {
        // For a bitmap font the first table entry with this code decides, and its advance is cut
        // to an int. A character that is not in the table falls through to the face, whose width
        // is rounded up.
        for (const Glyph& g : m_glyphs) {
            if (g.codePoint == int32_t(c)) return int(g.advance);
        }
    }
    return int(std::ceil(face->getCharWidth(int32_t(c), 0)));
}

// The caller owns the returned font. Page images are shared by reference while the glyph list is
// copied, and the copy starts unprepared, so its own first GetTextFace sets up its new face.
TideFont* TideFont::Duplicate() const {
    auto* copy = new TideFont;
    copy->m_kerning = m_kerning;
    copy->m_path = m_path;
    copy->m_name = m_name;
    copy->m_style = m_style;
    copy->m_size = m_size;
    copy->m_ascent = m_ascent;
    copy->m_descent = m_descent;
    copy->m_leading = m_leading;
    copy->m_height = m_height;
    copy->m_lineSpacingOffset = m_lineSpacingOffset;
    if (dynamic_cast<KText*>(m_face)) {
        for (int i = 0; i < kMaxPages; ++i)
            copy->m_pages[i] = m_pages[i];
        copy->m_glyphs = m_glyphs;
        copy->m_face = new KText;
    } else if (m_face) {
        copy->m_face = new KTrueText(platform::GamePath::toFileSystem(m_path).c_str());
    }
    return copy;
}

KTextFace* TideFont::GetTextFace() {
    if (m_prepared) return m_face;
    // Set even when there is no face, so later calls return at once until Open or Reset clears the
    // flag.
    m_prepared = true;
    if (auto* text = dynamic_cast<KText*>(m_face)) {
        for (int i = 0; i < kMaxPages; ++i) {
            if (TideImage* page = m_pages[i].Get()) text->setTexture(i, page->GetPicture());
        }
        m_glyphTableCopy = m_glyphs;
        // The table is passed as a bare pointer without a count, so a zeroed record closes it. It
        // goes into a separate copy so that CharWidth and Duplicate see m_glyphs without that
        // record; the copy must not be resized while the face uses it.
        m_glyphTableCopy.push_back(Glyph{});
        text->setCharacterTable(m_glyphTableCopy.data());
        for (int i = 0; i < kMaxPages; ++i)
            text->setPageSpacing(i, float(m_kerning));
        text->setLineSpacing(float(m_lineSpacingOffset));
    }
    return m_face;
}

} // namespace Tide
