#pragma once
#include "content/chapter3/CH3_WharfMG_Harpoon.h"
#include "framework/AnimSprite.h"
#include "framework/ObjMouseListener.h"

namespace Tide {

// The gun's dart: it rides on the gun until it is fired, and tells the game when its flight ends.
class CH3_WharfMG_Harpoon::Dart : public AnimSprite, public ObjMouseListener {
public:
    Dart(CH3_WharfMG_Harpoon* owner, const SceneNodeRecord& node);

    void OnMoveFinished() override;

private:
    CH3_WharfMG_Harpoon* m_owner;
};

} // namespace Tide
