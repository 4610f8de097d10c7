/*
 * Runs the feeder in the tank: a separate sprite shows it and takes the mouse, while the owner
 * object holds the timer. A click posts the aquarium's feed event and starts a rest, after which
 * the timer allows clicking again.
 */
#include "extras/AquariumFeederEat.h"

namespace Tide {

namespace {

constexpr float kFeederFeedingDelay = 0.01f;

} // namespace

Aquarium::FeederEat::FeederEat(Aquarium* aquarium) : Sprite(aquarium), m_aquarium(aquarium) {
    // The owner object itself shows nothing; it keeps the timer of the feeder's rest.
    Place(20, 912, 144, 1, 1);
    aquarium->AddToRender(this, 0);
    m_feeder = AddSceneSprite(aquarium, "IMAGE_CE-AQUARIUM_feeder_f", 912, 144, 90, 248, 20);
    m_feeder->SetMouseListener(this);
}

void Aquarium::FeederEat::SetActive(bool visible, bool clickable) {
    m_feeder->FadeTo(visible ? 255 : 0, 0.0f, 0);
    m_feeder->SetMouseEnabled(clickable);
    m_clickable = clickable;
}

void Aquarium::FeederEat::Rest() {
    SetActive(true, false);
    // Any earlier rest timer is dropped, so a new rest lasts its full 10 s.
    KillTimer(kRestTimer);
    SetTimer(kRestSeconds, kRestTimer);
}

void Aquarium::FeederEat::OnMouseEnter(BaseGameObj*) {
    m_feeder->SetHighlight(true);
}

void Aquarium::FeederEat::OnMouseLeave(BaseGameObj*) {
    m_feeder->SetHighlight(false);
    m_pressed = false;
}

void Aquarium::FeederEat::OnMouseDown(BaseGameObj*, float, float, int, int) {
    m_pressed = true;
}

void Aquarium::FeederEat::OnMouseUp(BaseGameObj*, float, float, int, int) {
    if (!m_pressed || !m_clickable) return;
    m_pressed = false;
    m_aquarium->PostSceneEvent(kFeedEvent, kFeederFeedingDelay);
    Rest();
}

void Aquarium::FeederEat::OnTimer(int id) {
    // The alpha check keeps a feeder that was hidden in the meantime from being shown and enabled
    // by the timer.
    if (id == kRestTimer && m_feeder->GetColor().a == 255) SetActive(true, true);
}

} // namespace Tide
