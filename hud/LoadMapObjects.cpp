#include "hud/LoadMapObjects.h"

#include "engine/KLog.h"
#include "engine/KMiscTools.h"
#include "platform/FileSystem.h"
#include "scenes/XmlScene.h"

#include <vector>

namespace Tide {

namespace {

constexpr const char* kMapSceneFile = "Res/Scenes/map/scene_base.btl";

} // namespace

std::map<std::string, SceneNodeRecord>& MapObjects() {
    static std::map<std::string, SceneNodeRecord> objects;
    return objects;
}

void LoadMapObjects() {
    MapObjects().clear();
    if (!platform::FileSystem::exists(kMapSceneFile)) {
        logMessage("Tide::LoadMapObjects : WARNING : no map scene file \"%s\"; the map has no art.",
                   kMapSceneFile);
        return;
    }
    std::vector<SceneNodeRecord> nodes;
    XmlScene::ReadSceneNodes(kMapSceneId, "", nodes);
    for (const SceneNodeRecord& node : nodes)
        MapObjects()[node.objectName] = node;
}

SceneNodeRecord GetMapObject(const std::string& name, bool showError) {
    const auto found = MapObjects().find(name);
    if (found != MapObjects().end()) return found->second;
    if (showError) KMiscTools::messageBox("Error", "Unknown parsed map obj");
    SceneNodeRecord wrong;
    wrong.objectName = "wrong";
    return wrong;
}

} // namespace Tide
