/*
 * Builds a mini-game panel button as two pictures in the HUD level: the button itself, which
 * listens to its own mouse events, and a light over which only the alpha changes. Entering and
 * leaving fade the light, and a click is handed to the owning scene, which tells its buttons apart
 * by the pointer passed.
 */
#include "scenes/MiniGameSceneBaseButton.h"

#include "framework/EaseType.h"

namespace Tide {

MiniGameSceneBase::Button::Button(MiniGameSceneBase* scene, const Place& button, const Place& light)
    : AnimSprite(scene), m_owner(scene) {
    mTypeTag = L"MiniGameSceneBase::Button";
    SetImage(std::string(button.image));
    SetPosition(button.x, button.y);
    SetSize(button.width, button.height);
    SetLayer(0);
    scene->AddToRender(this, kHudLevel);
    SetMouseListener(this);
    SetClickable(true);

    m_light = new AnimSprite(scene);
    m_light->SetImage(std::string(light.image));
    m_light->SetPosition(light.x, light.y);
    m_light->SetSize(light.width, light.height);
    m_light->SetLayer(0);
    m_light->SetAlpha(0);
    scene->AddToRender(m_light, kHudLevel);
}

void MiniGameSceneBase::Button::OnMouseEnter(BaseGameObj* /*obj*/) {
    m_light->FadeTo(255, kLightSeconds, Linear);
}

void MiniGameSceneBase::Button::OnMouseLeave(BaseGameObj* /*obj*/) {
    m_light->FadeTo(0, kLightSeconds, Linear);
}

void MiniGameSceneBase::Button::OnMouseDown(BaseGameObj* /*obj*/, float /*x*/, float /*y*/, int button,
                                            int clicks) {
    // Button 0 with a click count of 1 passes, so the second press of a double click is not
    // reported again.
    if (button != 0 || clicks != 1) return;
    m_light->FadeTo(0, kLightSeconds, Linear);
    m_owner->OnPanelButton(this);
}

} // namespace Tide
