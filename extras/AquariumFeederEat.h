#pragma once
#include "extras/Aquarium.h"
#include "framework/ObjMouseListener.h"
#include "framework/Sprite.h"

namespace Tide {

// The bought feeder in the tank: a click feeds the fish, after which it rests for 10 s.
class Aquarium::FeederEat : public Sprite, public ObjMouseListener {
public:
    static constexpr float kRestSeconds = 10.0f;
    static constexpr int kRestTimer = 0;

    explicit FeederEat(Aquarium* aquarium);

    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;
    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseUp(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnTimer(int id) override;

    // Alpha 255 or 0 at once; takes the mouse or not.
    void SetActive(bool visible, bool clickable);
    // Shown, not clickable, clickable again after the rest.
    void Rest();

    Sprite* GetFeeder() const { return m_feeder; }
    bool IsClickable() const { return m_clickable; }

private:
    Aquarium* m_aquarium;
    Sprite* m_feeder = nullptr;
    bool m_pressed = false;
    bool m_clickable = false;
};

} // namespace Tide
