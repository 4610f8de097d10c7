#pragma once
#include "content/bonus/CE_TempleRuinsMG.h"
#include "framework/Sprite.h"

namespace Tide {

struct SceneNodeRecord;

// One round target of the temple floor, made from its scene node (place, size, picture, layer).
// A lit target fades out, an unlit one back in; hidden ones are still traced.
class CE_TempleRuinsMG::Circle : public Sprite {
public:
    // `id` comes from the node's name (CircleIdOfNode).
    Circle(CE_TempleRuinsMG* owner, const SceneNodeRecord& node, int id);

    int GetId() const { return m_id; }
    float GetRadius() const { return m_radius; }
    bool IsShown() const { return m_shown; }
    bool IsLit() const { return m_lit; }

    void SetLit(bool lit, float seconds);
    void Show(float seconds);
    void Hide(float seconds);

private:
    int m_id;
    float m_radius = kCircleRadius;
    bool m_shown = true;
    bool m_lit = false;
};

} // namespace Tide
