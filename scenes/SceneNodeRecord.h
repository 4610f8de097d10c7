#pragma once
#include <cstdint>
#include <string>

namespace Tide {

// One node of a scene or close-up file ("scene_base.btl"): which object the factory builds and every
// parameter of its kind. A plain value, copied freely (the scene keeps one copy per object name).
// Attributes a node does not carry keep the defaults below, so a fresh record is exactly "nothing
// said". Strings hold the file's 8-bit characters unchanged. The scene-file codes that fill each
// field are listed in SceneFileAlphabet.
struct SceneNodeRecord {
    std::string textId = "TEXT_DEFAULT";
    std::string fontId = "FONT_DEFAULT";
    std::string nodeType;
    std::string objectName = "UNKNOWN_ID";
    // Image or animation; also the movie, vertex-animation and particle-effect name.
    std::string imageId = "UNKNOWN";
    // Centre and size in design pixels.
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    int32_t layer = 0;
    bool blocksMouse = false;
    // Catcher outline: x and y values separated by commas.
    std::string hitPolygon;
    // Catcher hint point in the catcher's normalized box coordinates.
    float glintX = 0.0f;
    float glintY = 0.0f;
    bool zoom = false;
    bool take = false;
    bool goTo = false;
    bool hidden = false;
    bool noFrame = false;
    // 1 .. 9, the digit of the walk cursor.
    int32_t walkDirection = 2;
    std::string targetSceneId = "UNKNOWN_SCENE_ID";
    std::string closeUpId = "UNKNOWN_CLOSEUP_ID";
    bool opensHintPassage = false;
    bool additive = false;
    // Light maps: "lm2" flickers regularly, anything else picks random levels.
    std::string lightMapType = "lm2";
    int32_t baseAlpha = 250;
    int32_t flickedAlpha = 20;
    float flickerTime = 1.3f;
    float tickTime = 0.5f;
    bool lightMapPaused = false;
    // Carried and written back; the game does not use them.
    bool locked = false;
    bool closeUpNoBlockMouse = false;
    std::string frameType = "square";
    bool inContainer = false;
    bool indoor = false;
    bool playAtOnce = false;
    // "always", "firstframe", "lastframe" or anything else (nothing).
    std::string playType = "none";
    bool looped = false;
    bool ownPosition = false;
    // Cross-fade ranges. The stored time defaults are a minimum above the maximum; saved scenes rely
    // on them as they are.
    float minAlpha1 = 20.0f;
    float maxAlpha1 = 250.0f;
    float minAlpha2 = 20.0f;
    float maxAlpha2 = 250.0f;
    float minTime = 1.3f;
    float maxTime = 0.5f;
    bool instantMode = false;
    // Degrees.
    float rotation = 0.0f;
    float fontSize = 16.0f;
    float letterSpacing = 1.0f;
    // Carried and written back; the factory does not apply it.
    float lineSpacing = 1.0f;
    // Text colour, 0 .. 255 each; opaque black.
    int32_t colorR = 0;
    int32_t colorG = 0;
    int32_t colorB = 0;
    int32_t colorA = 255;
    // 0 left, 1 centre, anything else right.
    int32_t alignment = 1;
    // -1 and below keep the effect's own scale.
    float particleScale = -1.0f;
    float particleTimeJump = 0.0f;
    // Scene animation file of an "ImageAnim" node.
    std::string frameAnimationName = "UNKNOWN_IMAGE_PARAM_XML";
    std::string animationName = "UNKNOWN_ANIMATION";
    // "ImageAnim" speed; the money value of a "LilyM" node.
    int32_t fps = 15;
    // "FgBranch" offset in steps of 25 pixels.
    float rotateCenterX = 0.0f;
    float rotateCenterY = 0.0f;

    // Field by field; floats compare by their bits, so a record read back from its own file equals
    // the one written.
    bool operator==(const SceneNodeRecord& other) const;
    bool operator!=(const SceneNodeRecord& other) const { return !(*this == other); }
};

} // namespace Tide
