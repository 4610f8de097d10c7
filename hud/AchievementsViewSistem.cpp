/*
 * Queues congratulations as counters advance and opens them one at a time. The queue is not held
 * in the viewer but in pending values per counter (state, scene, tier), so a pop-up earned in one
 * scene can be opened by another scene's viewer. Each pop-up gets this viewer as its listener, and
 * its closing starts the next search.
 */
#include "hud/AchievementsViewSistem.h"

#include "core/CommonHelpers.h"
#include "hud/AchievementPending.h"
#include "hud/AchievementsCongratulation.h"
#include "scenes/HoGameScene.h"

namespace Tide {

namespace {

// The location a scene belongs to; `otherwise` for a scene that is not playable.
std::wstring LocationOf(XmlScene* scene, const std::wstring& otherwise) {
    auto* playable = dynamic_cast<HoGameScene*>(scene);
    return playable != nullptr ? StringToWString(playable->GetLocationName()) : otherwise;
}

} // namespace

ScenePopupViewer* AchievementsViewSistem::Make(XmlScene* scene) {
    return new AchievementsViewSistem(scene);
}

void AchievementsViewSistem::AdvanceAchievement(int counter, int showMode) {
    const std::wstring location = LocationOf(m_scene, L"");
    if (m_scene != nullptr) m_scene->ResetPopupTick();
    // Nothing is queued unless Advance reports true.
    if (!m_thresholds.Advance(counter)) return;
    SetPendingCongratulationState(counter, showMode);
    if (showMode == kCongratulationThisScene) SetPendingCongratulationScene(counter, location);
}

bool AchievementsViewSistem::ShowPendingCongratulation(int state) {
    m_lastState = state;
    if (m_scene == nullptr) return false;
    const std::wstring current = LocationOf(m_scene, kNoScene);
    // The lowest matching counter wins, and one call opens one pop-up at most.
    for (int counter = 0; counter < AchievementThresholds::kCounterCount; ++counter) {
        if (GetPendingCongratulationState(counter) != state) continue;
        if (state == kCongratulationThisScene && GetPendingCongratulationScene(counter) != current) continue;
        // Read before it is raised: a stored tier of 0 goes to the pop-up as 0, and 1 is kept for
        // the next one.
        const int tier = GetPendingCongratulationTier(counter);
        new AchievementsCongratulation(m_scene, counter, tier, this);
        // Cleared now, so the search made when this pop-up closes does not find the same entry
        // again.
        SetPendingCongratulationState(counter, kNoCongratulation);
        SetPendingCongratulationTier(counter, tier + 1);
        SetPendingCongratulationScene(counter, L"");
        return true;
    }
    return false;
}

void AchievementsViewSistem::OnCongratulationClosed(int /*counter*/) {
    ShowPendingCongratulation(m_lastState);
}

} // namespace Tide
