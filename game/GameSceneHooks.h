#pragma once
#include "hud/PlayerHud.h"

namespace Tide {

// What the game's playable scenes get from above the scene framework: the player HUD, and the
// collectibles of the extras made from their scene-file nodes.
class GameSceneHooks : public PlayerHud {
public:
    GameSceneHooks() = default;

    BaseGameObj* CreateNodeObject(HoGameScene& scene, const std::wstring& context,
                                  const SceneNodeRecord& node) override;
};

} // namespace Tide
