#pragma once
#include "extras/SeaCreatures.h"
#include "framework/AnimSprite.h"
#include "framework/ObjMouseListener.h"

namespace Tide {

// A button of the album, lit over the button painted on the book while the pointer is on it: back
// (kind 0), previous spread (1), next spread (2).
class SeaCreatures::ButtonInSeaCreatures : public AnimSprite, public ObjMouseListener {
public:
    enum Kind { kBack = 0, kPrevious = 1, kNext = 2 };

    ButtonInSeaCreatures(QuenScene* scene, SeaCreatures* album, int kind);
    ~ButtonInSeaCreatures() override;

    void OnMouseUp(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;

    int GetKind() const { return m_kind; }

private:
    int m_kind;
    SeaCreatures* m_album;
};

} // namespace Tide
