#pragma once
#include "framework/ObjMouseListener.h"
#include "framework/Sprite.h"

namespace Tide {

class BaseGameObj;
class QuenScene;
class Text;
class TextML;

// The reveal window of a sea inhabitant found: over a dimmed screen (this sprite) the frame, the
// inhabitant's picture, two fixed lines and its description, modal in GUI level 1. It fades in over
// 0.5 s, during which clicks do nothing; then any button press closes it (a 0.5 s fade), and the
// scene takes input again. An index without a picture or text closes it at once.
class SeaInhabitantCongratulation : public Sprite, public ObjMouseListener {
public:
    static constexpr int kGuiLevel = 1;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr int kBackdropAlpha = 100;
    enum Timer { kTimerOpened = 0, kTimerClosed = 1 };

    SeaInhabitantCongratulation(QuenScene* scene, int index);
    ~SeaInhabitantCongratulation() override;

    void OnTimer(int id) override;
    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;

    bool IsBusy() const { return m_busy; }
    int GetIndex() const { return m_index; }
    Sprite* GetCreature() const { return m_creature; }
    BaseGameObj* GetBlocker() const { return m_blocker; }
    TextML* GetDescription() const { return m_description; }

private:
    QuenScene* m_quenScene;
    Sprite* m_frame = nullptr;
    Sprite* m_creature = nullptr;
    Text* m_caption = nullptr;
    Text* m_secondLine = nullptr;
    TextML* m_description = nullptr;
    BaseGameObj* m_blocker = nullptr;
    bool m_busy = true;
    int m_index;
};

} // namespace Tide
