/*
 * Handles the exit of the aquarium through a light sprite that receives the mouse and passes its
 * events to the button. A press and release on the light call Aquarium::Leave.
 */
#include "extras/AquariumExitButton.h"

namespace Tide {

namespace {

constexpr float kLightSeconds = 0.25f;

} // namespace

Aquarium::ExitButton::ExitButton(Aquarium* aquarium) : Sprite(aquarium), m_aquarium(aquarium) {
    // The button itself shows nothing; the scene owns it with its light.
    Place(7, 1023, 650, 1, 1);
    aquarium->AddToRender(this, 0);
    m_light = AddSceneSprite(aquarium, "IMAGE_CE-AQUARIUM_lightexit_lm2", 1023, 650, 174, 78, 7);
    m_light->mAdditive = true;
    m_light->SetAlpha(0);
    m_light->SetMouseListener(this);
}

void Aquarium::ExitButton::OnMouseEnter(BaseGameObj*) {
    m_light->FadeTo(255, kLightSeconds, 0);
}

void Aquarium::ExitButton::OnMouseLeave(BaseGameObj*) {
    m_light->FadeTo(0, kLightSeconds, 0);
    // Leaving the light cancels the press, so releasing after dragging off and back does not exit.
    m_pressed = false;
}

void Aquarium::ExitButton::OnMouseDown(BaseGameObj*, float, float, int, int) {
    m_pressed = true;
}

void Aquarium::ExitButton::OnMouseUp(BaseGameObj*, float, float, int, int) {
    if (!m_pressed) return;
    m_pressed = false;
    m_aquarium->Leave();
}

} // namespace Tide
