/*
 * Links a field's picture and route piece to its colour. Presses on the picture go to the scene's
 * Paint, which calls SetColor back on this field and its partner.
 */
#include "content/chapter1/CH1_VaskoRoom_FarvaterMGFrame.h"

#include "framework/EaseType.h"

namespace Tide {

CH1_VaskoRoom_FarvaterMG::Frame::Frame(CH1_VaskoRoom_FarvaterMG* scene, int number, int targetColor,
                                       int savedColor, bool hasRoute)
    : AnimSprite(scene), m_owner(scene), m_hasRoute(hasRoute), m_targetColor(targetColor), m_number(number) {
    mTypeTag = L"CH1_VaskoRoom_FarvaterMG::Frame";
    m_picture = scene->FindObject(FramePicture(number));
    if (m_picture != nullptr) m_picture->SetMouseListener(this);
    if (hasRoute) m_route = scene->FindObject(RoutePicture(number));
    // Comes last, because it tints the picture and fades the route piece found above.
    SetColor(savedColor);
}

void CH1_VaskoRoom_FarvaterMG::Frame::SetColor(int code) {
    m_color = code;
    const std::array<int, 4> tint = Tint(code);
    if (m_picture != nullptr) m_picture->BaseGameObj::SetColor(tint[0], tint[1], tint[2], tint[3]);
    // Frame 1 needs blue (1): painting it 1 fades its route piece in, and painting it 3 afterwards
    // fades it out again.
    if (m_hasRoute && m_route != nullptr) m_route->FadeTo(IsRight() ? 255 : 0, kRouteFade, Linear);
}

void CH1_VaskoRoom_FarvaterMG::Frame::SetMouseEnabled(bool enabled) {
    if (m_picture != nullptr) m_picture->SetMouseEnabled(enabled);
}

void CH1_VaskoRoom_FarvaterMG::Frame::OnMouseDown(BaseGameObj* /*obj*/, float /*x*/, float /*y*/, int /*button*/,
                                                  int /*clicks*/) {
    m_owner->Paint(this);
}

} // namespace Tide
