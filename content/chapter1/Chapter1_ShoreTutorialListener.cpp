/*
 * Drives the travel tutorial on the shore as its step starts and ends. Every step start takes the
 * mouse from the hint button and every step end gives it back; the guiding objects are built and
 * removed for kTravelStep alone. A start must be paired with an end, or the button stays without
 * the mouse.
 */
#include "content/chapter1/Chapter1_ShoreTutorialListener.h"

#include "scenes/Tutorial.h"

namespace Tide {

Chapter1_Shore::TutorialListener::TutorialListener(Chapter1_Shore* scene)
    : TutorialListenerObj(scene), m_scene(scene) {}

void Chapter1_Shore::TutorialListener::SetHintButtonMouse(bool enabled) {
    if (BaseGameObj* button = m_scene->GetHintButton()) button->SetMouseEnabled(enabled);
}

void Chapter1_Shore::TutorialListener::OnStepStart(int step, const std::string& text) {
    (void)text;
    SetHintButtonMouse(false);
    // The objects of an earlier step belong to the scene; they are only forgotten here.
    m_blocker = nullptr;
    m_window = nullptr;
    m_arrow = nullptr;
    if (step != kTravelStep) return;
    m_blocker = new Tutorial::TutorialReCover(m_scene, 0);
    if (BaseGameObj* way = m_scene->FindObject(kShipWay)) m_blocker->LetThrough(way);
    m_arrow = new Tutorial::TutorialArrow(m_scene, 500.41f, 276.0f, 548.82f, 276.0f, 0.0f, 0, 1);
    m_window = new Tutorial::TutorialInfoDlg(0, m_scene, step, 244.12f, 286.0f, kText, kCaption, 0);
}

void Chapter1_Shore::TutorialListener::OnStepEnd(int step) {
    SetHintButtonMouse(true);
    if (step != kTravelStep) return;
    Tutorial::DisableStep(step);
    // Each pointer is tested because the start of another step sets it to null, and nulled so that
    // a repeated end removes nothing twice.
    if (m_arrow != nullptr) m_arrow->Remove();
    m_arrow = nullptr;
    if (m_blocker != nullptr) m_blocker->Remove();
    m_blocker = nullptr;
    if (m_window != nullptr) m_window->Close();
    m_window = nullptr;
}

} // namespace Tide
