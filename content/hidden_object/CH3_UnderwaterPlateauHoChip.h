#pragma once
#include "content/hidden_object/CH3_UnderwaterPlateauHo.h"
#include "framework/AnimSprite.h"
#include "framework/ObjMouseListener.h"

#include <string>

namespace Tide {

// A tile of the box puzzle on the puzzle's GUI level. Its value stays with it for its life: moves
// change the board and where the tile stands, not the tile.
class CH3_UnderwaterPlateauHo::Chip : public AnimSprite, public ObjMouseListener {
public:
    Chip(CH3_UnderwaterPlateauHo* scene, const std::string& imageId, int value, float x, float y, float width,
         float height);

    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;

    int GetValue() const { return m_value; }

private:
    CH3_UnderwaterPlateauHo* m_owner;
    int m_value;
};

} // namespace Tide
