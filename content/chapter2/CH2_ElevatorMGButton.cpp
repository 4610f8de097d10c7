/*
 * Turns a full press and release on a direction button into one MoveSnake call on the owning
 * scene, with m_pressed carrying the state between the mouse handlers.
 */
#include "content/chapter2/CH2_ElevatorMGButton.h"

#include "framework/SoundEffectTable.h"

namespace Tide {

namespace {

struct ElevatorButtonLook {
    const char* image;
    float x, y, width, height;
};
// Indexed by Direction, so the rows must stay in the order kUp, kDown, kLeft, kRight.
const ElevatorButtonLook kElevatorButtons[] = {
    {"IMAGE_CH2-ElevatorMG_button-top_f", 240.0f, 262.0f, 62.0f, 66.0f},
    {"IMAGE_CH2-ElevatorMG_button-down_f", 240.0f, 345.0f, 62.0f, 66.0f},
    {"IMAGE_CH2-ElevatorMG_button-left_f", 201.0f, 303.0f, 62.0f, 64.0f},
    {"IMAGE_CH2-ElevatorMG_button-right_f", 278.0f, 304.0f, 62.0f, 66.0f},
};
constexpr int kElevatorButtonLayer = 10;

} // namespace

CH2_ElevatorMG::Button::Button(CH2_ElevatorMG* owner, int direction)
    : AnimSprite(owner), m_owner(owner), m_direction(direction) {
    mTypeTag = L"CH2_ElevatorMG::Button";
    owner->AddToRender(this, 0);
    // A direction outside 0 to 3 borrows the first look to keep the index in bounds, but
    // m_direction keeps the odd value and Board::Move refuses it.
    const ElevatorButtonLook& look = kElevatorButtons[direction >= 0 && direction < 4 ? direction : 0];
    Place(kElevatorButtonLayer, look.x, look.y, look.width, look.height);
    SetImage(look.image);
    SetMouseListener(this);
    SetClickable(true);
}

void CH2_ElevatorMG::Button::OnMouseDown(BaseGameObj* /*obj*/, float /*x*/, float /*y*/, int /*button*/,
                                         int /*clicks*/) {
    m_pressed = true;
    PlaySound(kButtonSound);
}

void CH2_ElevatorMG::Button::OnMouseUp(BaseGameObj* /*obj*/, float /*x*/, float /*y*/, int /*button*/,
                                       int /*clicks*/) {
    // A release whose press began elsewhere, or that slid off the button on the way, is ignored.
    if (!m_pressed) return;
    m_pressed = false;
    m_owner->MoveSnake(m_direction);
}

void CH2_ElevatorMG::Button::OnMouseEnter(BaseGameObj* /*obj*/) {
    SetHighlight(true);
}

void CH2_ElevatorMG::Button::OnMouseLeave(BaseGameObj* /*obj*/) {
    SetHighlight(false);
    m_pressed = false;
}

} // namespace Tide
