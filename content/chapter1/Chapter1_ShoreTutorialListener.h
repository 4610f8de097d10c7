#pragma once
#include "content/chapter1/Chapter1_Shore.h"
#include "scenes/TutorialArrow.h"
#include "scenes/TutorialInfoDlg.h"
#include "scenes/TutorialListenerObj.h"
#include "scenes/TutorialReCover.h"

#include <string>

namespace Tide {

// Builds tutorial step 6 on the shore: a blocker that lets only the way to the house ship through,
// an arrow at the gangway and the step's window; takes them down when the step ends.
class Chapter1_Shore::TutorialListener : public Tutorial::TutorialListenerObj {
public:
    static constexpr const char* kText = "TT_TUTORIAL_GO_TO_ANOTHER_LOCATION";
    static constexpr const char* kCaption = "TT_TUTORIAL_DLG_CAPTION";

    explicit TutorialListener(Chapter1_Shore* scene);

    void OnStepStart(int step, const std::string& text) override;
    void OnStepEnd(int step) override;

    Tutorial::TutorialReCover* GetBlocker() const { return m_blocker; }
    Tutorial::TutorialInfoDlg* GetWindow() const { return m_window; }
    Tutorial::TutorialArrow* GetArrow() const { return m_arrow; }

private:
    void SetHintButtonMouse(bool enabled);

    Chapter1_Shore* m_scene;
    Tutorial::TutorialReCover* m_blocker = nullptr;
    Tutorial::TutorialInfoDlg* m_window = nullptr;
    Tutorial::TutorialArrow* m_arrow = nullptr;
};

} // namespace Tide
