/*
 * Fades a target's sprite, whose single opacity carries both its lit and its shown state.
 */
#include "content/bonus/CE_TempleRuinsMGCircle.h"

#include "framework/EaseType.h"
#include "scenes/NodeSprite.h"
#include "scenes/SceneNodeRecord.h"

namespace Tide {

CE_TempleRuinsMG::Circle::Circle(CE_TempleRuinsMG* owner, const SceneNodeRecord& node, int id)
    : Sprite(owner), m_id(id) {
    mTypeTag = L"CE_TempleRuinsMG::Circle";
    NodeSprite::Dress(this, node);
}

void CE_TempleRuinsMG::Circle::SetLit(bool lit, float seconds) {
    m_lit = lit;
    // Lit means transparent: the sprite goes to 0 when lit and 255 when dark.
    FadeTo(lit ? 0 : 255, seconds, Linear);
}

void CE_TempleRuinsMG::Circle::Show(float seconds) {
    m_shown = true;
    // m_lit is untouched, so a lit target turns opaque too until the next SetLit.
    FadeTo(255, seconds, Linear);
}

void CE_TempleRuinsMG::Circle::Hide(float seconds) {
    m_shown = false;
    FadeTo(0, seconds, Linear);
}

} // namespace Tide
