#pragma once
#include "content/chapter2/CH2_ForcesofNatureMG.h"
#include "framework/AnimSprite.h"
#include "framework/ObjMouseListener.h"

namespace Tide {

// One tile's picture: its record lives in the scene's board at the tile's list position. It takes a
// single left click; hovering it shows nothing.
class CH2_ForcesofNatureMG::Fishka : public AnimSprite, public ObjMouseListener {
public:
    Fishka(CH2_ForcesofNatureMG* owner, const SceneNodeRecord& node, int index);

    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;

    int GetIndex() const { return m_index; }
    const Tile& GetTile() const { return m_owner->GetBoard()[size_t(m_index)]; }
    bool IsUncovered() const {
        return CH2_ForcesofNatureMG::IsUncovered(m_owner->GetBoard(), size_t(m_index));
    }
    bool IsSideFree() const { return CH2_ForcesofNatureMG::IsSideFree(m_owner->GetBoard(), size_t(m_index)); }

private:
    CH2_ForcesofNatureMG* m_owner;
    int m_index;
};

} // namespace Tide
