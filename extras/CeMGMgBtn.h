#pragma once
#include "extras/CeMG.h"
#include "framework/AnimSprite.h"
#include "framework/ObjMouseListener.h"

#include <string>

namespace Tide {

class Text;

// One game of the replay list: an additive glow over the game's picture (the picture itself is
// part of the screen's background), shown while the pointer is on it, and the game's name below.
// A left click starts the replay. A locked game shows a lock picture instead and takes no input.
class CeMG::MgBtn : public AnimSprite, public ObjMouseListener {
public:
    // The label's centre lies this far below the button's.
    static constexpr float kLabelDrop = 60.0f;

    MgBtn(QuenScene* scene, CeMG* owner, int number, const std::string& glowImageId,
          const std::string& labelKey, float x, float y, float width, float height);

    // Turns the button into the lock picture at that place: drawn normally, visible, no input.
    void MakeLock(float x, float y, float width, float height);

    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;

    int GetNumber() const { return m_number; }
    Text* GetLabel() const { return m_label; }
    bool IsLock() const { return m_lock; }

private:
    CeMG* m_owner;
    int m_number;
    Text* m_label = nullptr;
    bool m_lock = false;
};

} // namespace Tide
