#pragma once
#include "framework/ObjMouseListener.h"
#include "framework/Sprite.h"

namespace Tide {

class AchievementsCongratulationLst;
class QuenScene;
class Text;
class TextML;

// The pop-up of an earned achievement, in GUI level 1 of its scene, which it holds the input of
// while it is open: it is itself the full-window dimmer, with the window, the achievement's
// picture, a title, a subtitle and the achievement's name. It fades in over 0.5 s, during which
// clicks are ignored; a click then fades it out over 0.5 s (clicks ignored again), after which it
// removes itself, gives the scene GUI level 0 back and tells its listener. An achievement without
// a picture or a name closes at once.
class AchievementsCongratulation : public Sprite, public ObjMouseListener {
public:
    enum Timer { kTimerUnlock = 0, kTimerClose = 1 };
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr int kDimmerAlpha = 100;
    static constexpr int kPopupLevel = 1;

    AchievementsCongratulation(QuenScene* scene, int counter, int tier,
                               AchievementsCongratulationLst* listener);

    void OnTimer(int id) override;
    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;

    int GetCounter() const { return m_counter; }
    bool IsLocked() const { return m_closingLock; }
    Sprite* GetWindow() const { return m_window; }
    Sprite* GetPicture() const { return m_picture; }
    Text* GetTitle() const { return m_title; }
    Text* GetSubtitle() const { return m_subtitle; }
    TextML* GetNameText() const { return m_name; }
    BaseGameObj* GetCatcher() const { return m_catcher; }

private:
    QuenScene* m_quenScene;
    Sprite* m_window = nullptr;
    Sprite* m_picture = nullptr;
    Text* m_title = nullptr;
    Text* m_subtitle = nullptr;
    TextML* m_name = nullptr;
    BaseGameObj* m_catcher = nullptr;
    bool m_closingLock = true;
    int m_previousGuiLevel = 0;
    AchievementsCongratulationLst* m_listener;
    int m_counter;
};

} // namespace Tide
