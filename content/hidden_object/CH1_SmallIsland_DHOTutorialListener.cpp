/*
 * Puts up and takes down the props of two tutorial steps over the owner scene. OnStepStart fills
 * the member pointers, and OnStepEnd removes what they hold and sets them back to null. One step
 * has to end before the other starts, because a start overwrites the shared pointers. Both methods
 * ignore other step numbers.
 */
#include "content/hidden_object/CH1_SmallIsland_DHOTutorialListener.h"

#include "scenes/Tutorial.h"

namespace Tide {

namespace {

constexpr int kWorldLevel = 0;
constexpr int kArrowLayer = 1;
constexpr int kWindowLayer = 0;

// Step 8 points from the window at the knife in the picture.
constexpr float kTakeFromX = 599.53f, kTakeFromY = 302.0f;
constexpr float kTakeToX = 964.71f, kTakeToY = 444.0f;
// Step 9 points from the window at the knife in the panel and at the rope.
constexpr float kUseFromX = 741.65f, kUseFromY = 312.0f;
// Both arrows start at kUseFrom, which is also the position given to the window, so moving that
// point shifts all three.
constexpr float kUsePanelX = 440.47f, kUsePanelY = 659.0f;
constexpr float kUseRopeX = 388.71f, kUseRopeY = 408.0f;

} // namespace

CH1_SmallIsland_DHO::TutorialListener::TutorialListener(CH1_SmallIsland_DHO* scene)
    : TutorialListenerObj(scene), m_owner(scene) {}

void CH1_SmallIsland_DHO::TutorialListener::Update(float now) {
    BaseGameObj::Update(now);
}

void CH1_SmallIsland_DHO::TutorialListener::OnStepStart(int step, const std::string& text) {
    (void)text;
    if (step != kTakeStep && step != kUseStep) return;
    m_blocker = new Tutorial::TutorialReCover(m_owner, kWorldLevel);
    if (step == kTakeStep) {
        // One base name serves both steps: kKnife plus "_hi" here, and kKnife plus "_i" in the use
        // step.
        m_blocker->LetThrough(m_owner->FindObject(std::string(kKnife) + "_hi"));
        m_firstArrow = new Tutorial::TutorialArrow(m_owner, kTakeFromX, kTakeFromY, kTakeToX, kTakeToY, 0.0f,
                                                   kWorldLevel, kArrowLayer);
        m_window = new Tutorial::TutorialInfoDlg(kWindowLayer, m_owner, step, kTakeFromX, kTakeFromY, kTakeText,
                                                 kCaption, kWorldLevel);
        return;
    }
    m_blocker->LetThrough(m_owner->FindObject(std::string(kKnife) + "_i"));
    m_blocker->LetThrough(m_owner->FindObject(kCutRopeCatcher));
    m_firstArrow = new Tutorial::TutorialArrow(m_owner, kUseFromX, kUseFromY, kUsePanelX, kUsePanelY, 1.0f,
                                               kWorldLevel, kArrowLayer);
    m_secondArrow = new Tutorial::TutorialArrow(m_owner, kUseFromX, kUseFromY, kUseRopeX, kUseRopeY, 1.0f,
                                                kWorldLevel, kArrowLayer);
    m_window = new Tutorial::TutorialInfoDlg(kWindowLayer, m_owner, step, kUseFromX, kUseFromY, kUseText, kCaption,
                                             kWorldLevel);
}

void CH1_SmallIsland_DHO::TutorialListener::OnStepEnd(int step) {
    if (step != kTakeStep && step != kUseStep) return;
    // Runs before the null checks, so the step is switched off even if it never put anything up.
    Tutorial::DisableStep(step);
    if (m_firstArrow != nullptr) m_firstArrow->Remove();
    m_firstArrow = nullptr;
    // Only the use step creates a second arrow, so the take step leaves this pointer alone.
    if (step == kUseStep && m_secondArrow != nullptr) m_secondArrow->Remove();
    if (step == kUseStep) m_secondArrow = nullptr;
    if (m_blocker != nullptr) m_blocker->Remove();
    m_blocker = nullptr;
    if (m_window != nullptr) m_window->Close();
    m_window = nullptr;
}

} // namespace Tide
