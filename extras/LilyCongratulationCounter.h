#pragma once
#include "framework/AnimSprite.h"

namespace Tide {

class QuenScene;
class Text;

// The counter that slides in from above the screen after a turtle symbol or a money shell was
// taken: "found/35" for turtle symbols, the money total for shells. A self-closing counter slides
// out by itself 4 s after it has arrived; the other one waits for SlideOut (the first-time
// explanation closes it).
class LilyCongratulationCounter : public AnimSprite {
public:
    static constexpr float kSlideSeconds = 0.4f;
    static constexpr float kShownSeconds = 4.0f;
    enum Timer { kTimerArrived = 0, kTimerLeave = 1 };

    LilyCongratulationCounter(QuenScene* scene, int count, bool selfClosing, int kind);
    ~LilyCongratulationCounter() override;

    void OnTimer(int id) override;
    // Slides the counter out and removes it; a self-closing counter ignores it.
    void SlideOut();

    bool IsSelfClosing() const { return m_selfClosing; }
    Text* GetText() const { return m_text; }

private:
    void Leave();

    bool m_selfClosing;
    bool m_leaving = false;
    Text* m_text = nullptr;
};

} // namespace Tide
