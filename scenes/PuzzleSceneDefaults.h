#pragma once
#include <string>

namespace Tide {

class QuenScene;
class TideAppBase;

// The scene a registered puzzle id gets while the content class its table row names does not exist
// yet: the base of its kind, filled from the scene table. A classic hidden-object scene with its
// object list becomes a plain hidden-object scene with that list and its back scene, so it can be
// played as the base makes it. Null for a location, for an id the table does not know and for a
// puzzle without a base here; the scene manager then builds the default scene.
QuenScene* CreatePuzzleBaseScene(TideAppBase* app, const std::string& sceneId);

} // namespace Tide
