#pragma once
#include "content/hidden_object/CH1_SmallIsland_DHO.h"
#include "scenes/TutorialArrow.h"
#include "scenes/TutorialInfoDlg.h"
#include "scenes/TutorialListenerObj.h"
#include "scenes/TutorialReCover.h"

#include <string>

namespace Tide {

// Builds the search's two tutorial steps: taking an object from the picture (8) and using an object
// of the panel on the picture (9). A step gets a click blocker that lets its objects through, its
// arrows and its window; all of it is taken down, and the step switched off, when the step ends.
class CH1_SmallIsland_DHO::TutorialListener : public Tutorial::TutorialListenerObj {
public:
    static constexpr const char* kCaption = "TT_TUTORIAL_DLG_CAPTION";
    static constexpr const char* kTakeText = "TT_TUTORIAL_HIDDEN_INTERACTOVE_HO_TAKE_OBJECT";
    static constexpr const char* kUseText = "TT_TUTORIAL_HIDDEN_INTERACTOVE_HO_APP_OBJECT";

    explicit TutorialListener(CH1_SmallIsland_DHO* scene);

    void Update(float now) override;
    void OnStepStart(int step, const std::string& text) override;
    void OnStepEnd(int step) override;

    Tutorial::TutorialReCover* GetBlocker() const { return m_blocker; }
    Tutorial::TutorialInfoDlg* GetWindow() const { return m_window; }
    Tutorial::TutorialArrow* GetFirstArrow() const { return m_firstArrow; }
    Tutorial::TutorialArrow* GetSecondArrow() const { return m_secondArrow; }

private:
    CH1_SmallIsland_DHO* m_owner;
    Tutorial::TutorialReCover* m_blocker = nullptr;
    Tutorial::TutorialInfoDlg* m_window = nullptr;
    Tutorial::TutorialArrow* m_firstArrow = nullptr;
    Tutorial::TutorialArrow* m_secondArrow = nullptr;
};

} // namespace Tide
