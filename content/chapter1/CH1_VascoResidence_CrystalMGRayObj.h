#pragma once
#include "content/chapter1/CH1_VascoResidence_CrystalMGGameObj.h"
#include "framework/AnimSprite.h"

namespace Tide {

// A beam: its node's picture placed between two points and cropped to their distance, with a cap
// at each end.
class CH1_VascoResidence_CrystalMG::GameObj::RayObj : public AnimSprite {
public:
    // Queued in the owner's world with the node's centre, size, layer and image.
    RayObj(CH1_VascoResidence_CrystalMG* owner, const SceneNodeRecord& node);

    void TakeNode(const SceneNodeRecord& node);
    // Two copies of the cap template.
    void MakeCaps();
    void SetEnds(float x1, float y1, float x2, float y2);
    // The beam and its caps fade in or out over `seconds`.
    void Show(bool visible, float seconds);

    AnimSprite* GetCap(int end) const { return end == 0 ? m_cap1 : m_cap2; }
    void Forget(BaseGameObj* obj);

private:
    CH1_VascoResidence_CrystalMG* m_owner;
    AnimSprite* m_cap1 = nullptr;
    AnimSprite* m_cap2 = nullptr;
};

} // namespace Tide
