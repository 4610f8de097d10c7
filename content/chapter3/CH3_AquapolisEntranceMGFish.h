#pragma once
#include "content/chapter3/CH3_AquapolisEntranceMG.h"
#include "framework/AnimSprite.h"
#include "framework/ObjMouseListener.h"

namespace Tide {

// One fish of the gate: id 1..5 red, 6..10 blue. A release on it (whatever the button) selects or
// deselects it; the pointer over it lights it. Its selection glow rides on it, clear while it is not
// selected.
class CH3_AquapolisEntranceMG::Fish : public AnimSprite, public ObjMouseListener {
public:
    Fish(CH3_AquapolisEntranceMG* owner, const SceneNodeRecord& node, int id);

    void OnMouseUp(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;

    int GetId() const { return m_id; }
    bool IsRed() const { return CH3_AquapolisEntranceMG::IsRed(m_id); }
    bool IsSelected() const { return m_selected; }
    void SetSelected(bool selected) { m_selected = selected; }
    AnimSprite* GetGlow() const { return m_glow; }

private:
    CH3_AquapolisEntranceMG* m_owner;
    int m_id;
    bool m_selected = false;
    AnimSprite* m_glow = nullptr;
};

} // namespace Tide
