#pragma once
#include "content/chapter1/Chapter1_HouseShip.h"
#include "scenes/TutorialArrow.h"
#include "scenes/TutorialInfoDlg.h"
#include "scenes/TutorialListenerObj.h"
#include "scenes/TutorialReCover.h"

#include <string>

namespace Tide {

// Builds tutorial step 10, the map: the world is locked and covered, an arrow and the step's window
// point at the map button, and a relay over the button lets the one click through that ends the step
// and opens the map. Takes them down when the step ends.
class Chapter1_HouseShip::TutorialListener : public Tutorial::TutorialListenerObj {
public:
    static constexpr const char* kText = "TT_TUTORIAL_MAP_MAP";
    static constexpr const char* kCaption = "TT_TUTORIAL_DLG_CAPTION";
    static constexpr int kGuiLevel = 1;
    static constexpr float kWindowX = 656.0f, kWindowY = 303.0f;
    static constexpr float kArrowToX = 292.71f, kArrowToY = 558.0f;

    explicit TutorialListener(Chapter1_HouseShip* scene);

    void OnStepStart(int step, const std::string& text) override;
    void OnStepEnd(int step) override;

    Tutorial::TutorialReCover* GetBlocker() const { return m_blocker; }
    Tutorial::TutorialInfoDlg* GetWindow() const { return m_window; }
    Tutorial::TutorialArrow* GetArrow() const { return m_arrow; }
    TDelegater* GetRelay() const { return m_relay; }

private:
    Chapter1_HouseShip* m_scene;
    Tutorial::TutorialReCover* m_blocker = nullptr;
    Tutorial::TutorialInfoDlg* m_window = nullptr;
    Tutorial::TutorialArrow* m_arrow = nullptr;
    TDelegater* m_relay = nullptr;
};

} // namespace Tide
