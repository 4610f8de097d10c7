#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace particles {

// A value that changes over a particle's life: keys of (life fraction 0..1, value), sorted by
// time; between keys it is interpolated linearly, before the first and after the last it holds.
struct LifeCurve {
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
    };
    std::vector<Key> keys;

    float At(float t) const;
};

struct TextureFrame {
    std::string file; // relative to the texture folder
    int width = 0;    // size of the frame in the atlas, pixels
    int height = 0;
};

enum class EmitterShape { Point, Rect, Circle, Line };
enum class FrameChoice { Life, Random };

// One emitter as an effect file describes it. Times in milliseconds, distances in scene pixels,
// angles in degrees (0 to the right, 90 down the screen).
struct EmitterDesc {
    std::string name;
    float x = 0.0f, y = 0.0f;
    uint32_t seed = 1;
    float duration = 1000.0f;
    int loop = 1;
    float interval1 = 0.0f;
    float rate = 50.0f;
    int maxParticles = 1000;
    float life = 1000.0f, lifeSpread = 0.0f;
    float speed = 50.0f, speedSpread = 0.0f;
    float direction = -90.0f, directionSpread = 0.0f;
    float size = 16.0f, sizeSpread = 0.0f;
    float grow = 1.0f;
    float rotation = 0.0f, rotationSpread = 0.0f;
    float spin = 0.0f, spinSpread = 0.0f;
    float gravityX = 0.0f, gravityY = 0.0f;
    EmitterShape shape = EmitterShape::Point;
    float shapeWidth = 0.0f, shapeHeight = 0.0f; // rect: width and height; circle: radius; line: length
    bool additive = false;
    LifeCurve red, green, blue, alpha;
    std::vector<TextureFrame> frames;
    FrameChoice frameChoice = FrameChoice::Life;
};

// A whole effect file: its emitters in file order.
struct EffectFile {
    int version = 1;
    std::vector<std::shared_ptr<const EmitterDesc>> emitters;
};

} // namespace particles
