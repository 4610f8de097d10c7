#pragma once
#include "extras/SeaCreatures.h"
#include "framework/AnimSprite.h"

#include <string>

namespace Tide {

// A picture of the album on its left (side 0) or right (side 1) page, or an arrow's cover. Made
// without an image, it shows nothing until a page is set.
class SeaCreatures::ImageObj : public AnimSprite {
public:
    ImageObj(QuenScene* scene, int side, const std::wstring& imageId, float x, float y, float width,
             float height);

    // The page's picture, fading in, centred at (x, y) on the left page or 410 right of it on the
    // right page.
    void ShowPage(const std::wstring& imageId, float x, float y, float width, float height);

    int GetSide() const { return m_side; }

private:
    int m_side;
    std::wstring m_imageId;
    float m_x, m_y, m_width, m_height;
};

} // namespace Tide
