/*
 * Splits a text into lines that fit a width, measuring every candidate line with a caller's Text
 * object. WrapTextLines picks the breaking rule by language, and both rules fill the caller's
 * vector from scratch. The Text object serves as the measuring tool, so its text is overwritten
 * during the work, and its font and size must be set before the call.
 */
#include "scenes/AnimSpriteExtTextWrap.h"

#include "framework/Text.h"
#include "framework/TideFont.h"

namespace Tide {

float MeasuredTextWidth(const Text& text) {
    const TideFont* font = text.GetFont();
    const float native = font != nullptr ? static_cast<float>(font->GetSize()) : 0.0f;
    // Without a font, or with a font size that is not positive, the width is returned unscaled and
    // the division is avoided.
    if (!(native > 0.0f)) return text.GetTextWidth();
    // A raw width of 100 in a font of size 20 shown at size 30 gives 100 * 30 / 20 = 150.
    return text.GetTextWidth() * text.GetFontSize() / native;
}

float MeasureSpacedTextWidth(Text& text, float letterSpacing) {
    // The copy is needed because the loop below replaces the object's text with one character at a
    // time.
    const std::wstring saved = text.GetText();
    float width = 0.0f;
    for (wchar_t c : saved) {
        text.SetText(std::wstring(1, c));
        width += MeasuredTextWidth(text);
    }
    // Spacing lies between characters only: four characters at a spacing of 2 add 6. The size
    // check also keeps size() - 1 from wrapping round on an empty text.
    if (saved.size() > 1) width += letterSpacing * static_cast<float>(saved.size() - 1);
    text.SetText(saved);
    return width;
}

namespace {
// Marks that may not begin a line, nor leave the character before them alone at a line's end.
bool KeepsToPrevious(wchar_t c) {
    return c == L'.' || c == L'\x3002' || c == L'\xFF01';
}

float LineWidth(Text& text, const std::wstring& line, float letterSpacing) {
    text.SetText(line);
    return MeasureSpacedTextWidth(text, letterSpacing);
}

void TrimTrailingSpaces(std::wstring& line) {
    while (!line.empty() && line.back() == L' ')
        line.pop_back();
}
} // namespace

void WrapTextByCharacter(Text& text, const std::wstring& source, float maxWidth,
                         std::vector<std::wstring>& lines, float letterSpacing) {
    lines.clear();
    std::wstring line;
    for (size_t i = 0; i < source.size(); ++i) {
        const wchar_t c = source[i];
        // Past the end a space stands in, so the last character is not held back by a mark.
        const wchar_t next = i + 1 < source.size() ? source[i + 1] : L' ';
        if (c == L'\n') {
            // Pushed even when empty, so a blank line in the source stays a blank line.
            lines.push_back(line);
            line.clear();
            continue;
        }
        // The line is measured before c joins it. With characters 10 wide, no spacing and a limit
        // of 25, "abc" measures 30 when the fourth character arrives, so "abc" is pushed and the
        // fourth begins the next line.
        if (LineWidth(text, line, letterSpacing) > maxWidth && !KeepsToPrevious(c) &&
            !KeepsToPrevious(next)) {
            lines.push_back(line);
            line.assign(1, c);
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
}

void WrapTextByWord(const std::wstring& source, Text& text, float maxWidth, std::vector<std::wstring>& lines,
                    bool spacingAware, float letterSpacing) {
    lines.clear();
    std::wstring line, word;
    // The added space ends the last word, so the loop needs no separate step for it.
    const std::wstring padded = source + L" ";
    for (wchar_t c : padded) {
        if (c != L' ') {
            word += c;
            continue;
        }
        text.SetText(line + word);
        const float width =
            spacingAware ? MeasureSpacedTextWidth(text, letterSpacing) : MeasuredTextWidth(text);
        // Measured without a space after the new word, so a trailing space never causes a break.
        if (!(width > maxWidth)) {
            line += word + L" ";
        } else {
            TrimTrailingSpaces(line);
            // The line is empty when the first word alone is too wide; no blank line is put in
            // front of it.
            if (!line.empty()) lines.push_back(line);
            line = word + L" ";
        }
        word.clear();
    }
    TrimTrailingSpaces(line);
    if (!line.empty()) lines.push_back(line);
    text.SetText(std::wstring());
}

void WrapTextLines(std::vector<std::wstring>& lines, Text& text, const std::string& language,
                   const std::wstring& source, float maxWidth, bool spacingAware, float letterSpacing) {
    if (language == "jp")
        WrapTextByCharacter(text, source, maxWidth, lines, letterSpacing);
    else
        WrapTextByWord(source, text, maxWidth, lines, spacingAware, letterSpacing);
}

} // namespace Tide
