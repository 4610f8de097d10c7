/*
 * Turns a press followed by a release on the light into one call of the pool's Leave, with
 * m_pressed linking the two events. The button listens to the light rather than to itself, so the
 * light's polygon decides where the pointer counts.
 */
#include "extras/DolphinExitButton.h"

#include <vector>

namespace Tide {

namespace {

constexpr float kPoolExitLightSeconds = 0.25f;

// The painted button's outline, in the light's normalised coordinates.
const std::vector<FPoint> kPoolExitShape = {{-0.957f, 0.575f}, {-0.640f, 0.300f}, {-0.016f, 0.192f},
                                            {0.640f, 0.349f},  {0.930f, 0.599f},  {0.753f, 0.800f},
                                            {0.000f, 0.958f},  {-0.769f, 0.850f}};

} // namespace

Dolphin::ExitButton::ExitButton(Dolphin* pool, Sprite* light) : Sprite(pool), m_pool(pool), m_light(light) {
    // The button itself shows nothing; the scene owns it with its light.
    Place(light->GetLayer(), light->GetX(), light->GetY(), 1, 1);
    pool->AddToRender(this, 0);
    m_light->SetPolygon(kPoolExitShape);
    m_light->SetMouseListener(this);
}

void Dolphin::ExitButton::OnMouseEnter(BaseGameObj*) {
    if (m_pool->IsCarrying()) return;
    m_light->FadeTo(255, kPoolExitLightSeconds, 0);
}

void Dolphin::ExitButton::OnMouseLeave(BaseGameObj*) {
    if (m_pool->IsCarrying()) return;
    m_light->FadeTo(0, kPoolExitLightSeconds, 0);
    // Leaving the outline disarms the button: press, drag off, come back and release does nothing.
    m_pressed = false;
}

void Dolphin::ExitButton::OnMouseDown(BaseGameObj*, float, float, int, int) {
    if (m_pool->IsCarrying()) return;
    m_pressed = true;
}

void Dolphin::ExitButton::OnMouseUp(BaseGameObj*, float, float, int, int) {
    if (m_pool->IsCarrying() || !m_pressed) return;
    // Disarmed before Leave, so another release without a new press cannot leave again.
    m_pressed = false;
    m_pool->Leave();
}

} // namespace Tide
