#pragma once
#include "framework/AnimSprite.h"
#include "framework/ObjMouseListener.h"

namespace Tide {

class BaseGameObj;
class LilyCongratulationCounter;
class QuenScene;
class Text;
class TextML;

// The first-time explanation of a collectible kind: a modal window in GUI level 2 over a full-screen
// blocker that swallows every click. For its first 0.5 s clicks do nothing; from then on a single
// left click anywhere closes it (fading out over 0.3 s, the blocker going with it). Closing gives
// the input back 0.4 s later: to the scene for turtle symbols and money, sliding their counter out
// as well, and to the sea inhabitant's reveal window below it for the first inhabitant.
class LilyCounterTutorial : public AnimSprite, public ObjMouseListener {
public:
    static constexpr int kGuiLevel = 2;
    static constexpr float kFadeInSeconds = 0.2f;
    static constexpr float kUnlockSeconds = 0.5f;
    static constexpr float kFadeOutSeconds = 0.3f;
    static constexpr float kInputBackSeconds = 0.4f;
    enum Timer { kTimerUnlock = 0 };

    // `counter` is required for kinds 0 and 2, none for kind 1.
    LilyCounterTutorial(QuenScene* scene, LilyCongratulationCounter* counter, int kind);
    ~LilyCounterTutorial() override;

    void OnTimer(int id) override;
    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;

    BaseGameObj* GetBlocker() const { return m_blocker; }
    Text* GetCaption() const { return m_caption; }
    TextML* GetBody() const { return m_body; }
    int GetKind() const { return m_kind; }
    bool IsClosing() const { return m_closing; }

private:
    QuenScene* m_quenScene;
    BaseGameObj* m_blocker = nullptr;
    LilyCongratulationCounter* m_counter;
    int m_kind;
    Text* m_caption = nullptr;
    TextML* m_body = nullptr;
    bool m_closing = false;
};

} // namespace Tide
