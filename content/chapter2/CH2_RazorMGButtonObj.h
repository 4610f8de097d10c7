#pragma once
#include "content/chapter2/CH2_RazorMG.h"
#include "framework/AnimSprite.h"
#include "framework/ObjMouseListener.h"

namespace Tide {

// An up or down button of one star. Every press counts, whatever the button or click count; the
// pointer over it lights it.
class CH2_RazorMG::ButtonObj : public AnimSprite, public ObjMouseListener {
public:
    ButtonObj(CH2_RazorMG* owner, const SceneNodeRecord& node, int number, bool down);

    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;

    int GetNumber() const { return m_number; }
    bool IsDown() const { return m_down; }

private:
    CH2_RazorMG* m_owner;
    int m_number;
    bool m_down;
};

} // namespace Tide
