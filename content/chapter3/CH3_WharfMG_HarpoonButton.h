#pragma once
#include "content/chapter3/CH3_WharfMG_Harpoon.h"
#include "framework/AnimSprite.h"
#include "framework/ObjMouseListener.h"

namespace Tide {

// A lever of the harpoon gun: 0 fires, 1 to 3 aim. It turns with the gun; only a single left click
// moves it; the pointer over it lights it. An aiming lever remembers whether its step is in.
class CH3_WharfMG_Harpoon::Button : public AnimSprite, public ObjMouseListener {
public:
    Button(CH3_WharfMG_Harpoon* owner, const SceneNodeRecord& node, int index);

    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;

    int GetIndex() const { return m_index; }
    bool IsOn() const { return m_on; }
    bool& Toggle() { return m_on; }
    void SetOn(bool on) { m_on = on; }

private:
    CH3_WharfMG_Harpoon* m_owner;
    int m_index;
    bool m_on = false;
};

} // namespace Tide
