/*
 * Lets callers use narrow resource ids with sprite and scene calls that take wide strings, and
 * works out how long a vertex animation runs.
 */
#include "menus/SceneObjectHelpers.h"

#include "framework/AnimSprite.h"
#include "scenes/QuenScene.h"
#include "scenes/VertexAnimObj.h"
#include "scenes/VertexAnimationManager.h"

namespace Tide {

namespace {

std::wstring Widen(const std::string& id) {
    // Byte by byte, as every narrow resource id of the game is plain ASCII.
    return std::wstring(id.begin(), id.end());
}

} // namespace

void SetSpriteImage(AnimSprite* sprite, const std::string& imageId) {
    if (sprite == nullptr) return;
    // Read before SetImage and written back after it, so a picture of other dimensions can't
    // change the sprite's size.
    const float width = sprite->GetWidth(), height = sprite->GetHeight();
    sprite->SetImage(Widen(imageId), 0);
    sprite->SetSize(width, height);
}

AnimSprite* CreateAnimObject(QuenScene* scene, const std::string& animationId, float x, float y, float width,
                             float height, int layer) {
    if (scene == nullptr) return nullptr;
    return scene->CreateAnimObject(
        QuenScene::AnimObjectRecord{Widen(animationId), x, y, width, height, layer});
}

float GetVaoDuration(const VertexAnimObj* obj) {
    if (obj == nullptr) return 0.0f;
    const VaoEntry* animation = obj->GetAnimation();
    // Guards the division below against a zero or negative rate; 45 frames at 30 fps give 1.5
    // seconds.
    if (animation == nullptr || animation->fps <= 0) return 0.0f;
    return static_cast<float>(animation->frameCount) / static_cast<float>(animation->fps);
}

} // namespace Tide
