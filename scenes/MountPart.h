#pragma once
#include <string>

namespace Tide {

// One part of a mounted row (AnimSpriteExt_mount::BuildParts): a line of text, a picture or an
// empty gap. The caller fills a vector of them; fields a kind does not use stay empty.
struct MountPart {
    enum Type { kText = 0, kPicture = 1, kGap = 2 };

    MountPart() = default;
    // A text part showing `text` as it stands (not a string-table key).
    MountPart(const std::wstring& text, const std::wstring& font, float fontSize, float y, float textHeight,
              float letterSpacing, const std::string& name);

    int type = kText;
    // Vertical place in the mount's normalized coordinates (-1 .. 1 across its height).
    float y = 0.0f;
    // Picture: image or animation resource id, size, whether the id names an animation, and the
    // cel of a still image.
    std::string image;
    float width = 0.0f;
    float height = 0.0f;
    bool animated = false;
    int cel = 0;
    // Text: a string-table key or literal text, its font, size (0 or less keeps the font's own),
    // the part's height and the extra space between letters.
    bool textIsKey = false;
    std::wstring text;
    std::wstring font;
    float fontSize = 0.0f;
    float textHeight = 0.0f;
    float letterSpacing = 0.0f;
    // Gap: its width.
    float gapWidth = 0.0f;
    // Handed to the creation callback.
    std::string name;
};

} // namespace Tide
