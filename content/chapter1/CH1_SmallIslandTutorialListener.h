#pragma once
#include "content/chapter1/CH1_SmallIsland.h"
#include "scenes/TutorialArrow.h"
#include "scenes/TutorialInfoDlg.h"
#include "scenes/TutorialListenerObj.h"
#include "scenes/TutorialReCover.h"

#include <string>

namespace Tide {

// Builds tutorial steps 0 to 5 on the island: a blocker that lets one object through, the arrows
// and the step's window; takes them down when the step ends.
class CH1_SmallIsland::TutorialListener : public Tutorial::TutorialListenerObj {
public:
    static constexpr const char* kCaption = "TT_TUTORIAL_DLG_CAPTION";

    explicit TutorialListener(CH1_SmallIsland* scene);

    void OnStepStart(int step, const std::string& text) override;
    void OnStepEnd(int step) override;

    Tutorial::TutorialReCover* GetBlocker() const { return m_blocker; }
    Tutorial::TutorialInfoDlg* GetWindow() const { return m_window; }
    Tutorial::TutorialArrow* GetFirstArrow() const { return m_firstArrow; }
    Tutorial::TutorialArrow* GetSecondArrow() const { return m_secondArrow; }

private:
    void TakeDown(bool secondArrowToo);
    void SetHintButtonMouse(bool enabled);

    CH1_SmallIsland* m_scene;
    Tutorial::TutorialReCover* m_blocker = nullptr;
    Tutorial::TutorialInfoDlg* m_window = nullptr;
    Tutorial::TutorialArrow* m_firstArrow = nullptr;
    Tutorial::TutorialArrow* m_secondArrow = nullptr;
};

} // namespace Tide
