/*
 * Makes a scene node's object, trying the collectibles before the HUD.
 */
#include "game/GameSceneHooks.h"

#include "extras/Lily.h"

namespace Tide {

BaseGameObj* GameSceneHooks::CreateNodeObject(HoGameScene& scene, const std::wstring& context,
                                              const SceneNodeRecord& node) {
    // Null falls through to the HUD; a node taken here never reaches it.
    if (BaseGameObj* collectible = Lily::CreateFromNode(scene, node)) return collectible;
    return PlayerHud::CreateNodeObject(scene, context, node);
}

} // namespace Tide
