#pragma once
#include "content/chapter1/CH1_VascoResidence_CrystalMGGameObj.h"
#include "framework/AnimSprite.h"
#include "framework/ObjMouseListener.h"

namespace Tide {

// One ring of a light source. A single left click turns it by 30 degrees (and the ring linked to it
// with it); the angle lives in the lock's rules, the picture turns to it.
class CH1_VascoResidence_CrystalMG::GameObj::DiskObj : public AnimSprite, public ObjMouseListener {
public:
    // Queued in the owner's world at its start angle, taking clicks.
    DiskObj(CH1_VascoResidence_CrystalMG* owner, GameObj* source, int index);

    // Centre, size, layer and image from the ring's node.
    void TakeNode(const SceneNodeRecord& node);
    // The angle becomes `angle` at once; the picture turns to it over `seconds` (at once for 0).
    void SetAngle(float angle, float seconds);
    void Turn(float seconds);
    void GoToTarget(float seconds);
    void GoToStart(float seconds);
    bool IsAtTarget() const;
    bool IsAtPassAngle() const;
    float GetAngle() const;
    void Save() const;
    void Load();

    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;

    int GetIndex() const { return m_index; }
    GameObj* GetSource() const { return m_source; }

private:
    CH1_VascoResidence_CrystalMG* m_owner;
    GameObj* m_source;
    int m_index;
};

} // namespace Tide
