#pragma once
#include "content/chapter3/CH3_AncestorsHall.h"
#include "framework/AnimSprite.h"
#include "framework/ObjMouseListener.h"

#include <string>

namespace Tide {

struct SceneNodeRecord;

// One symbol of the column: its number (from its node name) and whether it is pressed in the
// current attempt. It takes a single left click.
class CH3_AncestorsHall::Chip : public AnimSprite, public ObjMouseListener {
public:
    Chip(CH3_AncestorsHall* owner, const SceneNodeRecord& node);

    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;

    // The chip number of a node name: the digit third from its end, minus one (-1 when there is no
    // digit there).
    static int NumberOf(const std::string& nodeName);

    int GetNumber() const { return m_number; }
    bool IsClicked() const { return m_clicked; }
    void SetClicked(bool clicked) { m_clicked = clicked; }

private:
    CH3_AncestorsHall* m_owner;
    int m_number;
    bool m_clicked = false;
};

} // namespace Tide
