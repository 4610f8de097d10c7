/*
 * Shows one picture in the album, either an arrow cover fixed at construction or a page picture
 * that ShowPage replaces at each turn.
 */
#include "extras/SeaCreaturesImageObj.h"

#include "scenes/QuenScene.h"

#include <cmath>

namespace Tide {

SeaCreatures::ImageObj::ImageObj(QuenScene* scene, int side, const std::wstring& imageId, float x, float y,
                                 float width, float height)
    : AnimSprite(scene), m_side(side), m_imageId(imageId), m_x(x), m_y(y), m_width(width), m_height(height) {
    if (!imageId.empty()) SetImage(imageId);
    Place(0, x, y, width, height);
    scene->AddToRender(this, kGuiLevel);
    // An object made without an image stays transparent until ShowPage fades it in.
    if (imageId.empty()) SetAlpha(0);
}

void SeaCreatures::ImageObj::ShowPage(const std::wstring& imageId, float x, float y, float width,
                                      float height) {
    m_imageId = imageId;
    SetImage(imageId);
    SetSize(width, height);
    FadeTo(255, 0.3f, 0);
    // The blue marlin's x of 451 stays 451 on the left page and becomes 451 + 410 = 861 on the
    // right. Truncation drops any fraction, so the picture stands on whole coordinates.
    m_x = std::trunc(m_side == 0 ? x : x + kRightPageShift);
    m_y = std::trunc(y);
    m_width = width;
    m_height = height;
    SetPosition(m_x, m_y);
}

} // namespace Tide
