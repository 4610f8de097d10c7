/*
 * Builds a star's picture from its scene node and hangs an unlit light on it, made from a changed
 * copy of the same node.
 */
#include "content/chapter2/CH2_RazorMGStarObject.h"

#include "content/shared/MiniGamePieces.h"
#include "scenes/NodeSprite.h"
#include "scenes/SceneLightMap.h"
#include "scenes/SceneNodeRecord.h"

namespace Tide {

namespace razor_star {

constexpr float kLightWidth = 88.0f;
constexpr float kLightHeight = 456.0f;

} // namespace razor_star

CH2_RazorMG::StarObject::StarObject(CH2_RazorMG* owner, const SceneNodeRecord& node, int number)
    : AnimSprite(owner), m_number(number) {
    mTypeTag = L"CH2_RazorMG::StarObject";
    // A copy, so the light's image and size do not alter the node that dresses the star below.
    SceneNodeRecord light = node;
    light.imageId = std::string("IMAGE_") + kStarFinalLight;
    light.width = razor_star::kLightWidth;
    light.height = razor_star::kLightHeight;
    m_light = CreateSceneLightMap(owner, light);
    NodeSprite::Dress(this, node);
    if (m_light != nullptr) {
        m_light->AttachTo(this, false, false, false, false, 0.0f, 0.0f);
        m_light->SetHighlight(true);
        // Highlighted but at alpha 0, the light stays unseen until its alpha is raised.
        m_light->SetAlpha(0);
    }
}

} // namespace Tide
