#pragma once
#include "framework/ObjMouseListener.h"
#include "scenes/AnimSpriteExt.h"

namespace Tide {

// The base of the playable scenes' HUD buttons: an extended sprite that is its own mouse listener
// and lights up with the additive highlight while the pointer is over it. A button that should not
// light up turns the highlight off for good with DisableHighlight.
class GhostItem : public AnimSpriteExt, public ObjMouseListener {
public:
    explicit GhostItem(ObjScene* scene);

    void SetMouseEnabled(bool enabled) override;
    void UpdateActions(float step) override;

    void OnMouseMove(BaseGameObj* obj, float x, float y) override;
    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;

    void DisableHighlight() { m_highlightEnabled = false; }
    bool IsHighlightEnabled() const { return m_highlightEnabled; }
    bool IsHovered() const { return m_hover; }

protected:
    bool m_hover = false;
    bool m_highlightEnabled = true;
};

} // namespace Tide
