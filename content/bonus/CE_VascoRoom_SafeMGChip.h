#pragma once
#include "content/bonus/CE_VascoRoom_SafeMG.h"
#include "framework/AnimSprite.h"
#include "framework/ObjMouseListener.h"

namespace Tide {

// One chip of the board: its cell (its creation index, the place it belongs in), whether it is
// picked, and its home place (its node's position). It takes a single left click and blocks the
// mouse.
class CE_VascoRoom_SafeMG::Chip : public AnimSprite, public ObjMouseListener {
public:
    Chip(CE_VascoRoom_SafeMG* owner, const SceneNodeRecord& node, int cell);

    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;

    int GetCell() const { return m_cell; }
    bool IsSelected() const { return m_selected; }
    void SetSelected(bool selected) { m_selected = selected; }
    float GetHomeX() const { return m_homeX; }
    float GetHomeY() const { return m_homeY; }

private:
    CE_VascoRoom_SafeMG* m_owner;
    int m_cell;
    bool m_selected = false;
    float m_homeX;
    float m_homeY;
};

} // namespace Tide
