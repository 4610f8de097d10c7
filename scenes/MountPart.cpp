/*
 * Builds a text part; textIsKey stays false, so the text is shown literally, and the picture and
 * gap fields keep their defaults.
 */
#include "scenes/MountPart.h"

namespace Tide {

MountPart::MountPart(const std::wstring& text, const std::wstring& font, float fontSize, float y,
                     float textHeight, float letterSpacing, const std::string& name)
    : type(kText), y(y), text(text), font(font), fontSize(fontSize), textHeight(textHeight),
      letterSpacing(letterSpacing), name(name) {}

} // namespace Tide
