#pragma once
#include "content/hidden_object/CH3_UnderwaterPlateauHo.h"
#include "framework/ObjMouseListener.h"
#include "framework/Sprite.h"

namespace Tide {

// A button of the box puzzle: the close light (kind 0), which lights while the pointer is over it,
// or the invisible solve spot on the box's lid (kind 1). Any press acts.
class CH3_UnderwaterPlateauHo::Button : public Sprite, public ObjMouseListener {
public:
    static constexpr int kClose = 0;
    static constexpr int kSolve = 1;

    Button(CH3_UnderwaterPlateauHo* scene, int kind);

    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;

    int GetKind() const { return m_kind; }

private:
    CH3_UnderwaterPlateauHo* m_owner;
    int m_kind;
};

} // namespace Tide
