#include "content/bonus/CE_TempleRuinsMGCircle.h"

#include "framework/EaseType.h"
#include "scenes/SceneNodeRecord.h"

namespace Tide {

CE_TempleRuinsMG::Circle::Circle(CE_TempleRuinsMG* owner, const SceneNodeRecord& node, int id)
    : Sprite(owner), m_id(id) {
    mTypeTag = L"CE_TempleRuinsMG::Circle";
    SetPosition(node.x, node.y);
    SetSize(node.width, node.height);
    SetImage(node.imageId);
    SetLayer(node.layer);
}

void CE_TempleRuinsMG::Circle::SetLit(bool lit, float seconds) {
    m_lit = lit;
    FadeTo(lit ? 0 : 255, seconds, Linear);
}

void CE_TempleRuinsMG::Circle::Show(float seconds) {
    m_shown = true;
    FadeTo(255, seconds, Linear);
}

void CE_TempleRuinsMG::Circle::Hide(float seconds) {
    m_shown = false;
    FadeTo(0, seconds, Linear);
}

} // namespace Tide
