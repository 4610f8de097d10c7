#pragma once
#include "scenes/XmlScene.h"

namespace Tide {

class Sprite;

// The loading screen shown once per run between the intro movie and the main menu. It parses the
// second resource manifest and the strategy guide 0.8 s after it opens, fills its bar in three
// seconds (the fill is timed, it measures no work), then blinks its continue text and waits for a
// left click, after which the application opens the main menu with a fade-in. Clicks before the bar
// is full reach nothing: the screen keeps interface level 1 active, where none of its objects live.
class LoadingScene : public XmlScene {
public:
    class Progress;
    class ReCover;

    // The timed events: parse the manifest and the guide, the bar is full, leave.
    static constexpr int kParseEvent = 0;
    static constexpr int kReadyEvent = 1;
    static constexpr int kLeaveEvent = 2;
    static constexpr float kParseDelay = 0.8f;
    static constexpr float kFillSeconds = 3.0f;
    // Where the bar lies and how large it is.
    static constexpr float kBarX = 671.0f;
    static constexpr float kBarY = 711.0f;
    static constexpr float kBarWidth = 564.0f;
    static constexpr float kBarHeight = 40.0f;

    explicit LoadingScene(TideAppBase* app);
    ~LoadingScene() override;

    void OnEvent(int id) override;

    Sprite* GetSlider() const { return m_slider; }
    Sprite* GetLoadingText() const { return m_loadingText; }
    Sprite* GetContinueText() const { return m_continueText; }
    Progress* GetProgress() const { return m_progress; }
    ReCover* GetClickCatcher() const { return m_reCover; }
    // The bar is full and a click leads on.
    bool IsReady() const { return m_ready; }
    // The click was taken: the screen is leaving for the main menu.
    bool IsLeaving() const { return m_leaving; }

private:
    Sprite* m_slider = nullptr;
    Sprite* m_loadingText = nullptr;
    Sprite* m_continueText = nullptr;
    Progress* m_progress = nullptr;
    ReCover* m_reCover = nullptr;
    bool m_ready = false;
    bool m_leaving = false;
};

} // namespace Tide
