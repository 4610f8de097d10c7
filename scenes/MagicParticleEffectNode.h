#pragma once

namespace Tide {

class MagicParticleEffect_ext;
class ObjScene;
struct SceneNodeRecord;

// The particle effect of a scene-file node of type "MagicParticleObj": the effect named by the
// node's image, stopped, with the node's loop mode and scale ("scaling" above -1), moved to the
// node's position with "changeDefaultPos", started and pre-run by "timeJump" seconds with
// "playAlways", on the node's layer and queued in the world.
MagicParticleEffect_ext* CreateMagicParticleObj(ObjScene* scene, const SceneNodeRecord& node);

} // namespace Tide
