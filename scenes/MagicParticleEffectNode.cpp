/*
 * Turns a scene-file record into a particle effect: it silences the emitter the constructor
 * started, applies the node's settings, and starts it again only if the node asks for that.
 */
#include "scenes/MagicParticleEffectNode.h"

#include "platform/TextCodec.h"
#include "scenes/MagicParticleEffect_ext.h"
#include "scenes/SceneNodeRecord.h"

namespace Tide {

MagicParticleEffect_ext* CreateMagicParticleObj(ObjScene* scene, const SceneNodeRecord& node) {
    auto* effect = new MagicParticleEffect_ext(scene, platform::TextCodec::fromUtf8(node.imageId));
    effect->Stop(true);
    effect->SetLoopMode(node.looped ? 1 : 0);
    if (node.particleScale > -1.0f) effect->SetScale(node.particleScale);
    if (node.ownPosition) effect->SetPosition(node.x, node.y);
    if (node.playAtOnce) {
        effect->Start();
        effect->SetTimeJump(node.particleTimeJump);
        // A node that plays at once loops, whatever its own `looped` flag set above.
        effect->SetLoopMode(1);
    }
    effect->SetLayer(node.layer);
    effect->AddToRender(0);
    return effect;
}

} // namespace Tide
