#pragma once
#include "hud/AchievementThresholds.h"
#include "hud/AchievementsCongratulationLst.h"
#include "scenes/ScenePopupViewer.h"

namespace Tide {

class XmlScene;

// The achievements as one scene meets them: advancing a counter (which may queue a congratulation
// pop-up) and opening the queued pop-ups the scene polls for. Every scene made while the HUD runs
// owns one, bound to it. Pop-ups of state 2 belong to the location they were earned in and wait
// there; those of state 1 open in any scene that shows pop-ups. When a pop-up closes, the next one
// pending in the same state opens at once.
//
// The threshold table is the game's one fixed table; the viewer, which each scene owns, holds it.
class AchievementsViewSistem : public ScenePopupViewer, public AchievementsCongratulationLst {
public:
    // The location name that matches no location: scenes that are not playable.
    static constexpr const wchar_t* kNoScene = L"scene_nothing";

    AchievementsViewSistem() = default;
    explicit AchievementsViewSistem(XmlScene* scene) : m_scene(scene) {}

    // The maker the HUD registers with the scene framework.
    static ScenePopupViewer* Make(XmlScene* scene);

    void SetScene(XmlScene* scene) { m_scene = scene; }
    XmlScene* GetScene() const { return m_scene; }

    void AdvanceAchievement(int counter, int showMode) override;
    bool ShowPendingCongratulation(int state) override;
    void OnCongratulationClosed(int counter) override;

    int GetLastState() const { return m_lastState; }
    const AchievementThresholds& GetThresholds() const { return m_thresholds; }

private:
    int m_lastState = 0;
    XmlScene* m_scene = nullptr;
    AchievementThresholds m_thresholds;
};

} // namespace Tide
