#pragma once
#include "scenes/SceneNodeRecord.h"

namespace Tide {

class ObjScene;

// A picture object given the look its scene-file node describes. Templates, so that a sprite kind
// that brings its own SetImage (an animated sprite forgets its animation) gets its own.
class NodeSprite {
public:
    // The node's place, size and layer, then its picture.
    template <class S>
    static S* Dress(S* sprite, const SceneNodeRecord& node) {
        sprite->Place(node.layer, node.x, node.y, node.width, node.height);
        sprite->SetImage(node.imageId);
        return sprite;
    }
    // A new sprite of the scene at the node's place and size, with its picture and layer, at
    // `alpha`. The caller hands it to the scene's render lists.
    template <class S>
    static S* Make(ObjScene* scene, const SceneNodeRecord& node, int alpha) {
        auto* sprite = new S(scene);
        sprite->SetPosition(node.x, node.y);
        sprite->SetSize(node.width, node.height);
        sprite->SetImage(node.imageId);
        sprite->SetLayer(node.layer);
        sprite->SetAlpha(alpha);
        return sprite;
    }
};

} // namespace Tide
