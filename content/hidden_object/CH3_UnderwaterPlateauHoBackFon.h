#pragma once
#include "content/hidden_object/CH3_UnderwaterPlateauHo.h"
#include "framework/AnimSprite.h"
#include "framework/ObjMouseListener.h"

#include <string>

namespace Tide {

// A plate of the box puzzle: the dark backdrop over the whole picture, whose press closes the
// puzzle, or the puzzle's own picture, which takes presses and does nothing with them. Making one
// puts the scene on its GUI level, so the picture below is locked.
class CH3_UnderwaterPlateauHo::BackFon : public AnimSprite, public ObjMouseListener {
public:
    BackFon(CH3_UnderwaterPlateauHo* scene, int guiLevel, const std::string& imageId, bool ownListener,
            float x, float y, float width, float height);

    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;

private:
    CH3_UnderwaterPlateauHo* m_owner;
};

} // namespace Tide
