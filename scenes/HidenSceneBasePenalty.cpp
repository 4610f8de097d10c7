// The misclick penalty of the hidden-object scenes: counting the misses, starting and ending the lock.
#include "scenes/HidenSceneBase.h"

#include "scenes/DifficultyMode.h"
#include "scenes/HidenSceneBaseBrockenCursor.h"
#include "scenes/HidenSceneBaseBrockenCursorNotCustomMove.h"
#include "scenes/HidenSceneBaseMissClickReCover.h"

#include <algorithm>

namespace Tide {

void HidenSceneBase::CreateMissCatcher() {
    m_missCatcher = new MissClickReCover(this);
}

// A press on the picture that no catcher took in the same tick is a miss; a find has set the count
// to 0 during its own press, which then counts as the first. In the harder difficulties the eighth
// miss locks the scene for a while; in the casual one the count only grows, so that a switch to a
// harder one lets the next miss start the lock.
void HidenSceneBase::UpdateMissCounting() {
    // A scene that clears its timed events during the lock would take its end with them and keep
    // the player locked out for good: the end is posted again for the time that was left.
    if (m_penaltyCursor != nullptr && !m_penaltyCursor->IsFinishing() &&
        std::none_of(m_events.begin(), m_events.end(),
                     [](const SceneEvent& e) { return e.id == kPenaltyEndEvent; })) {
        const double left = m_penaltyCursor->GetStartTime() + double(kPenaltySeconds) - GetGuiClock();
        PostSceneEvent(kPenaltyEndEvent, float(std::max(0.0, left)));
    }
    if (m_missFlag && !m_catcherClickFlag && m_inputLock != 1) {
        ++m_misclickCount;
        if (m_misclickCount >= kPenaltyMissCount && GetHardMode() != kHardModeCasual &&
            m_penaltyCursor == nullptr) {
            m_penaltyCursor = new BrockenCursor(this);
            if (!BrockenCursor::CustomCursorsOn()) {
                m_penaltyCursor->SetVisible(false);
                new BrockenCursorNotCustomMove(this);
            }
            PostSceneEvent(kPenaltyEndEvent, kPenaltySeconds);
        }
    }
    m_missFlag = false;
    m_catcherClickFlag = false;
}

void HidenSceneBase::EndPenalty() {
    if (m_penaltyCursor != nullptr) m_penaltyCursor->Finish();
    m_misclickCount = 0;
}

} // namespace Tide
