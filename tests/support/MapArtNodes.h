#pragma once
#include "scenes/SceneNodeRecord.h"

#include <string>
#include <vector>

namespace testsupport {

// The map's art for one location as the "map" scene file names it: its base (120 x 70 centred on
// (x, y)), caption box below it, picture, locked picture and light over the base, and marker point
// above its right corner. Each node's image is "IMAGE_" followed by the node name.
inline std::vector<Tide::SceneNodeRecord> mapLocationNodes(const std::string& location, float x, float y) {
    struct Part {
        const char* suffix;
        float dx, dy, width, height;
    };
    const Part parts[] = {
        {"-base_f", 0, 0, 120, 70},   {"-textbox_f", 0, 48, 130, 22}, {"-picture_f", 0, 0, 120, 70},
        {"-locked_f", 0, 0, 120, 70}, {"-light_f", 0, 0, 130, 80},    {"-point_f", 45, -30, 10, 10},
    };
    std::vector<Tide::SceneNodeRecord> nodes;
    for (const Part& part : parts) {
        Tide::SceneNodeRecord node;
        node.nodeType = "Sprite";
        node.objectName = location + part.suffix;
        node.imageId = "IMAGE_" + node.objectName;
        node.x = x + part.dx;
        node.y = y + part.dy;
        node.width = part.width;
        node.height = part.height;
        nodes.push_back(node);
    }
    return nodes;
}

// The road drawn between two locations, named after them in the given order.
inline Tide::SceneNodeRecord mapRoadNode(const std::string& first, const std::string& second, float x,
                                         float y) {
    Tide::SceneNodeRecord node;
    node.nodeType = "Sprite";
    node.objectName = first + "-" + second + "_f";
    node.imageId = "IMAGE_" + node.objectName;
    node.x = x;
    node.y = y;
    node.width = 100;
    node.height = 20;
    return node;
}

} // namespace testsupport
