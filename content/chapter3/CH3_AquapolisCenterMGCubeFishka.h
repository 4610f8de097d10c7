#pragma once
#include "content/chapter3/CH3_AquapolisCenterMGCube.h"
#include "framework/AnimSprite.h"
#include "framework/ObjMouseListener.h"

namespace Tide {

// One figure of the cube's face: its kind, its id (the cell it belongs to, its creation number) and
// whether it is picked. It takes a single left click; hovering it shows nothing.
class CH3_AquapolisCenterMGCube::Fishka : public AnimSprite, public ObjMouseListener {
public:
    static constexpr int kLayer = 6;

    Fishka(CH3_AquapolisCenterMGCube* owner, const SceneNodeRecord& node, int kind, int id);

    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;

    int GetKind() const { return m_kind; }
    int GetId() const { return m_id; }
    bool IsSelected() const { return m_selected; }
    void SetSelected(bool selected) { m_selected = selected; }

private:
    CH3_AquapolisCenterMGCube* m_owner;
    int m_kind;
    int m_id;
    bool m_selected = false;
};

} // namespace Tide
