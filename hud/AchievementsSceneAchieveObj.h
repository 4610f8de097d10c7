#pragma once
#include "framework/BaseGameObj.h"
#include "framework/ObjMouseListener.h"
#include "hud/AchievementsScene.h"

#include <string>

namespace Tide {

class Sprite;

// One place of the achievements screen: an invisible hit area over the achievement's two pictures
// that blocks what lies below it. Earned means the counter has reached the threshold; the earned
// picture then shows. Hovering lights the hover picture and shows the text in the hint panel.
class AchievementsScene::AchieveObj : public BaseGameObj, public ObjMouseListener {
public:
    static constexpr int kTimerShowHint = 0;
    static constexpr float kHintFade = 0.3f;
    static constexpr float kHintHide = 0.2f;
    static constexpr float kLookFade = 0.2f;

    AchieveObj(AchievementsScene* screen, int counter, int threshold, const std::wstring& textKey);

    // Places the area over the hover picture (position, size and layer).
    void SetImages(Sprite* earned, Sprite* hover);
    // Both pictures fade over `duration` to the look of the hovered or plain place.
    void UpdateLook(bool hovered, float duration);
    bool IsEarned() const;

    void OnTimer(int id) override;
    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;

    int GetCounter() const { return m_counter; }
    int GetThreshold() const { return m_threshold; }
    const std::wstring& GetText() const { return m_text; }
    bool IsHintShown() const { return m_hintShown; }
    Sprite* GetHoverPicture() const { return m_hoverPicture; }
    Sprite* GetEarnedPicture() const { return m_earnedPicture; }

private:
    AchievementsScene* m_screen;
    int m_counter;
    std::wstring m_text;
    bool m_hintShown = false;
    Sprite* m_hoverPicture = nullptr;
    Sprite* m_earnedPicture = nullptr;
    int m_threshold;
};

} // namespace Tide
