#pragma once
#include "engine/KText.h"
#include "framework/SharedItemRef.h"
#include "framework/TideImage.h"

#include <cstddef>
#include <string>
#include <vector>

class KTextFace;

namespace Tide {

class XMLParser;

// The framework's font: either a bitmap font described by a "ZevezFont" XML file (metrics, up to
// eight glyph page images, a character table) or a TrueType file. It owns one engine text face
// (KText or KTrueText) and hands the bitmap face its pages and table on first use. Fonts are
// shared through the font cache; the drawing context draws text through the face.
class TideFont {
public:
    static constexpr int kMaxPages = 8;
    // A glyph record has the layout the bitmap face reads: code, source rectangle, advance, 0,
    // page, x offset, y offset.
    using Glyph = KTextGlyphRecord;

    TideFont();
    // Opens the font at `path`; whether that worked shows in GetTextFace.
    explicit TideFont(const std::wstring& path);
    virtual ~TideFont();
    TideFont(const TideFont&) = delete;
    TideFont& operator=(const TideFont&) = delete;

    virtual void Reset();
    virtual bool ParseXMLFile(const std::wstring& path);
    virtual bool Open(const std::string& path);
    virtual bool Open(const std::wstring& path);
    virtual bool OpenPair(const std::string&, const std::string&) { return false; }
    virtual bool SetPointSize(int size);
    virtual int GetAscent() const { return m_ascent; }
    virtual int GetLeading() const { return m_leading; }
    virtual int GetDescent() const { return m_descent; }
    virtual int GetHeight() const;
    virtual int GetKerning() const { return m_kerning; }
    virtual void SetKerning(int kerning);
    virtual int GetLineSpacingOffset() const;
    virtual int GetLineSpacing() const;
    virtual int StringWidth(const std::wstring& text);
    virtual int CharWidth(wchar_t c);
    virtual int GetCharKerning(wchar_t, wchar_t) const { return m_kerning; }
    virtual std::wstring GetName() const { return m_name; }
    virtual std::wstring GetStyle() const { return m_style; }
    virtual int GetSize() const { return m_size; }
    virtual void SetSize(int size) { m_size = size; }
    virtual TideFont* Duplicate() const;
    // The face, given its pages and character table on first use; null when the font is not open.
    virtual KTextFace* GetTextFace();

    // Reads a description already in memory; page paths are looked up beside `folder` too.
    bool ParseXMLData(const unsigned char* bytes, size_t count, const std::wstring& folder);

    const std::wstring& GetPath() const { return m_path; }
    const std::vector<Glyph>& GetGlyphs() const { return m_glyphs; }
    TideImage* GetPage(int index) const;
    void SetLineSpacingOffset(int offset) { m_lineSpacingOffset = offset; }

private:
    bool ParseElements(XMLParser& parser, const std::wstring& folder);
    void ReleasePages();

    KTextFace* m_face = nullptr;
    SharedItemRef<TideImage> m_pages[kMaxPages];
    bool m_prepared = false;
    int m_kerning = 0;
    std::wstring m_path;
    std::wstring m_name;
    std::wstring m_style;
    int m_size = 12;
    std::vector<Glyph> m_glyphs;
    std::vector<Glyph> m_glyphTableCopy;
    int m_ascent = 0;
    int m_descent = 0;
    int m_leading = 0;
    int m_height = 0;
    int m_lineSpacingOffset = 0;
};

} // namespace Tide
