/*
 * Puts up the map tutorial step's objects on one GUI level when the step starts, and removes them
 * when it ends. Both handlers ignore other step numbers.
 */
#include "content/chapter1/Chapter1_HouseShipTutorialListener.h"

#include "content/chapter1/Chapter1_HouseShipTDelegater.h"

namespace Tide {

Chapter1_HouseShip::TutorialListener::TutorialListener(Chapter1_HouseShip* scene)
    : TutorialListenerObj(scene), m_scene(scene) {}

void Chapter1_HouseShip::TutorialListener::OnStepStart(int step, const std::string& text) {
    (void)text;
    if (step != kMapTutorialStep) return;
    m_scene->SetGuiLevel(kGuiLevel);
    m_blocker = new Tutorial::TutorialReCover(m_scene, kGuiLevel);
    m_relay = new TDelegater(m_scene);
    m_scene->AddToRender(m_relay, kGuiLevel);
    m_relay->Attach(m_scene->GetHud().mapButton);
    m_arrow =
        new Tutorial::TutorialArrow(m_scene, kWindowX, kWindowY, kArrowToX, kArrowToY, 0.0f, kGuiLevel, 1);
    m_window =
        new Tutorial::TutorialInfoDlg(0, m_scene, step, kWindowX, kWindowY, kText, kCaption, kGuiLevel);
}

void Chapter1_HouseShip::TutorialListener::OnStepEnd(int step) {
    if (step != kMapTutorialStep) return;
    m_scene->SetGuiLevel(0);
    Tutorial::DisableStep(kMapTutorialStep);
    // Each pointer is cleared once its object is gone, so a repeated end finds nothing left to
    // remove.
    if (m_arrow != nullptr) m_arrow->Remove();
    m_arrow = nullptr;
    if (m_blocker != nullptr) m_blocker->Remove();
    m_blocker = nullptr;
    if (m_window != nullptr) m_window->Close();
    m_window = nullptr;
    // A press on the relay ends the step, so this can run while the relay's own OnMouseDown is
    // still in progress.
    if (m_relay != nullptr) m_relay->Remove();
    m_relay = nullptr;
}

} // namespace Tide
