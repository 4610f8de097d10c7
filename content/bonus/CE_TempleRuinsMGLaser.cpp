/*
 * Places and flickers the picture of one beam. Placement is pure arithmetic on two ends and a
 * width; SetEnds keeps the true ends and applies the result as crop, position and rotation. Update
 * hides an inactive beam, and otherwise counts ticks until NextFrame swaps the picture.
 */
#include "content/bonus/CE_TempleRuinsMGLaser.h"

#include "core/GeometryHelpers.h"

#include <cmath>
#include <numbers>

namespace Tide {

using Laser = CE_TempleRuinsMG::Laser;

Laser::Look Laser::Placement(const FPoint& start, const FPoint& end, float width) {
    Look look;
    const FPoint d = NormalizeVector2(end.x - start.x, end.y - start.y);
    float length = std::sqrt((start.x - end.x) * (start.x - end.x) + (start.y - end.y) * (start.y - end.y));
    look.drawnEnd = end;
    if (width < length) {
        length = width;
        look.drawnEnd = FPoint{start.x + d.x * width, start.y + d.y * width};
    }
    look.shown = width > 0.0f ? length / width : 0.0f;
    // The centre is that of the whole picture, hidden part included, so it moves on by half of
    // what is cropped. With width 1000 and ends (0,0) and (300,0), shown is 0.3, the midpoint 150
    // and the push 350: centre 500 puts the left edge on the start.
    const float pushed = (1.0f - look.shown) * width / 2.0f;
    look.centre = FPoint{(start.x + look.drawnEnd.x) / 2.0f + d.x * pushed,
                         (start.y + look.drawnEnd.y) / 2.0f + d.y * pushed};
    // Two buttons on one spot make a beam of no length, which keeps the turn of none.
    const float dx = look.drawnEnd.x - start.x, dy = look.drawnEnd.y - start.y;
    const float squared = dx * dx + dy * dy;
    if (!(squared > 0.0f)) return look;
    const float root = FastSqrt(squared);
    const float ux = dx / root, uy = dy / root;
    const float pi = std::numbers::pi_v<float>;
    float a = ux <= -1.0f ? pi : ux >= 1.0f ? 0.0f : std::acos(ux);
    // acos gives 0 to pi only, so a direction with negative y is mirrored: (0,-1) gives 90
    // degrees, then 270.
    if (uy < 0.0f) a = 2.0f * pi - a;
    look.rotation = a * 180.0f / pi;
    return look;
}

Laser::Laser(CE_TempleRuinsMG* owner, int layer) : Sprite(owner) {
    mTypeTag = L"CE_TempleRuinsMG::Laser";
    SetSize(kWidth, kHeight);
    mAdditive = true;
    SetLayer(layer);
    owner->AddToRender(this, 0);
}

void Laser::SetEnds(const FPoint& start, const FPoint& end) {
    m_start = start;
    m_end = end;
    const Look look = Placement(start, end, GetWidth());
    CropToLeft(look.shown);
    SetPosition(look.centre.x, look.centre.y);
    SetRotation(look.rotation);
}

void Laser::NextFrame() {
    m_frame = (m_frame + 1) % int(std::size(kFrames));
    SetImage(std::string(kFrames[m_frame]));
}

void Laser::Update(float now) {
    Sprite::Update(now);
    if (!m_active) {
        SetVisible(false);
        return;
    }
    SetVisible(true);
    m_frameTimer += kTick;
    if (m_frameTimer >= kFramePeriod) {
        m_frameTimer -= kFramePeriod;
        NextFrame();
    }
}

} // namespace Tide
