#pragma once
#include "framework/AnimSprite.h"
#include "hud/AchievementsScene.h"

#include <string>

namespace Tide {

class TextML;

// The hint panel of the achievements screen: always shown; its text fades in with the hovered
// achievement's words and out again.
class AchievementsScene::AchieveHint : public AnimSprite {
public:
    explicit AchieveHint(AchievementsScene* screen);

    void Show(const std::wstring& text, float duration);
    void Hide(float duration);

    AchievementsScene* GetScreen() const { return m_screen; }
    TextML* GetText() const { return m_text; }
    // The height of the text's centre for a wrapped text of that height.
    static float TextCentreY(float blockHeight);

private:
    AchievementsScene* m_screen;
    TextML* m_text = nullptr;
};

} // namespace Tide
