#pragma once
#include <string>

namespace Tide {

class AnimSprite;
class QuenScene;
class VertexAnimObj;

// Small helpers that screens and scenes use with narrow (8-bit) resource ids. Placing a picture by a
// narrow id is AddSceneSprite (framework/Sprite.h); the narrow forms of AnimSprite::PlayAnimation and
// Sprite::SetImage are overloads of those operations.

// Shows the still image `imageId` on the sprite; its size stays as it is. A missing id is reported by
// the image lookup. Nothing for a null sprite.
void SetSpriteImage(AnimSprite* sprite, const std::string& imageId);

// A sprite playing the animation `animationId` centred at (x, y) with that size in a world layer,
// queued in the scene's world group; the scene owns it.
AnimSprite* CreateAnimObject(QuenScene* scene, const std::string& animationId, float x, float y, float width,
                             float height, int layer);

// The length of the object's animation in seconds (frames over frames per second); 0 for an object
// without an animation or null.
float GetVaoDuration(const VertexAnimObj* obj);

} // namespace Tide
