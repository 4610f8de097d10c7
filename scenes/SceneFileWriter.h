#pragma once
#include "scenes/SceneAnimationFrame.h"
#include "scenes/SceneNodeRecord.h"

#include <string>
#include <vector>

namespace Tide {

// Writes scene files and scene animation files in exactly the form SceneFileReader reads: a 32-bit
// header (0), then one node per record, each closed by 0xFF. A node carries only the attributes
// whose fields differ from the record defaults (floats compared by their bits), in code order, so a
// file read back gives records equal to the ones written. What the format cannot hold is written
// the nearest way: a string stops at its first zero byte, a colour value is clamped to 0 .. 255.
// Used by the tests and by the sample-data generator.
class SceneFileWriter {
public:
    static std::string SceneFileBytes(const std::vector<SceneNodeRecord>& nodes);
    static std::string AnimationFileBytes(const std::vector<SceneAnimationFrame>& frames);

    // Replace the file (its folder must exist) with the bytes above; false when it cannot be written.
    static bool WriteSceneFile(const std::string& path, const std::vector<SceneNodeRecord>& nodes);
    static bool WriteAnimationFile(const std::string& path, const std::vector<SceneAnimationFrame>& frames);
};

} // namespace Tide
