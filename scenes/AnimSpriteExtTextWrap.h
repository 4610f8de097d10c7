#pragma once
#include <string>
#include <vector>

namespace Tide {

class Text;

// Line breaking for the boxes built on AnimSpriteExt_mount: texts are measured with a Text object
// as it stands (its font, size and letter spacing), in the object's units.

// The width of the object's current text in object units (the font's own size scaled to the
// object's size).
float MeasuredTextWidth(const Text& text);
// The width of the object's text measured one character at a time, plus `letterSpacing` between
// characters. The object's text is restored afterwards.
float MeasureSpacedTextWidth(Text& text, float letterSpacing);
// Breaks between any two characters, for languages that write no spaces between words. A full
// stop, an ideographic full stop or a fullwidth exclamation mark never begins a line, nor does the
// character before one, so a line may pass `maxWidth` by one character. A line feed always ends a
// line.
void WrapTextByCharacter(Text& text, const std::wstring& source, float maxWidth,
                         std::vector<std::wstring>& lines, float letterSpacing);
// Breaks at spaces; a word wider than `maxWidth` gets a line of its own and is never split. With
// `spacingAware` the lines are measured with MeasureSpacedTextWidth. Leaves the object's text empty.
void WrapTextByWord(const std::wstring& source, Text& text, float maxWidth, std::vector<std::wstring>& lines,
                    bool spacingAware, float letterSpacing);
// Language "jp" breaks by character, every other language by word.
void WrapTextLines(std::vector<std::wstring>& lines, Text& text, const std::string& language,
                   const std::wstring& source, float maxWidth, bool spacingAware, float letterSpacing);

} // namespace Tide
