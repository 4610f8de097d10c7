#pragma once
#include "extras/SeaCreatures.h"
#include "framework/TextML.h"

#include <string>

namespace Tide {

// A caption or description of the album on its left (side 0) or right (side 1) page.
class SeaCreatures::TextObj : public TextML {
public:
    TextObj(QuenScene* scene, int side, const std::wstring& text, float x, float y, float width,
            float height);

    void ShowDescription(const std::wstring& key, float x, float y, float width, float height);
    // A description in the caption's larger size.
    void ShowCaption(const std::wstring& key, float x, float y, float width, float height);

    int GetSide() const { return m_side; }

private:
    int m_side;
    std::wstring m_text;
    float m_x, m_y, m_width, m_height;
};

} // namespace Tide
