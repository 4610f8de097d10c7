#pragma once
#include "content/chapter3/CH3_AquapolisCenterMGTablets.h"
#include "framework/AnimSprite.h"
#include "framework/ObjMouseListener.h"

namespace Tide {

// One medal: its kind, its index (its home slot, the creation number minus one), whether it is
// picked and the cell it stands on. It takes a single left click; hovering it shows nothing.
class CH3_AquapolisCenterMGTablets::Chip : public AnimSprite, public ObjMouseListener {
public:
    Chip(CH3_AquapolisCenterMGTablets* owner, const SceneNodeRecord& node, int kind, int number);

    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;

    int GetKind() const { return m_kind; }
    int GetIndex() const { return m_index; }
    bool IsSelected() const { return m_selected; }
    void SetSelected(bool selected) { m_selected = selected; }
    int GetCell() const { return m_cell; }
    void SetCell(int cell) { m_cell = cell; }
    bool IsEmptyPlace() const { return m_kind == kEmpty; }

private:
    CH3_AquapolisCenterMGTablets* m_owner;
    int m_kind;
    int m_index;
    bool m_selected = false;
    int m_cell;
};

} // namespace Tide
