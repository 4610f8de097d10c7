#pragma once
#include <cstring>
#include <string>

namespace Tide {

// One frame of a scene animation file (the frame animations that "ImageAnim" nodes play): the
// frame's name and two pairs of values that go on unchanged to the image player.
struct SceneAnimationFrame {
    std::string name;
    float first[2] = {0.0f, 0.0f};
    float second[2] = {0.0f, 0.0f};

    // Values compare by their bits, so a frame read back from its own file equals the one written.
    bool operator==(const SceneAnimationFrame& other) const {
        return name == other.name && std::memcmp(first, other.first, sizeof first) == 0 &&
               std::memcmp(second, other.second, sizeof second) == 0;
    }
    bool operator!=(const SceneAnimationFrame& other) const { return !(*this == other); }
};

} // namespace Tide
