#pragma once
#include "scenes/SceneNodeRecord.h"

#include <string>

namespace testsupport {

// A scene-file node of the type and name, centred at (x, y) with the size and layer; everything
// else as a fresh record has it.
inline Tide::SceneNodeRecord placedNode(const std::string& type, const std::string& name, float x, float y,
                                        float width, float height, int layer) {
    Tide::SceneNodeRecord node;
    node.nodeType = type;
    node.objectName = name;
    node.x = x;
    node.y = y;
    node.width = width;
    node.height = height;
    node.layer = layer;
    return node;
}

} // namespace testsupport
