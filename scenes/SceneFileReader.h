#pragma once
#include "scenes/SceneAnimationFrame.h"
#include "scenes/SceneNodeRecord.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Tide {

// Reads the node files of the scene framework into records: scene and close-up files
// ("scene_base.btl") into SceneNodeRecord values through SceneFileAlphabet, and scene animation
// files into frame lists through the three-code frame alphabet. Nodes come out in file order, each
// starting from the record defaults.
//
// Damage never crashes and never reads beyond the data: an attribute whose code the alphabet lacks
// is skipped whole (the node-file reader names it in a message box); an attribute whose type byte
// disagrees with the alphabet ends the reading, keeping the nodes before it, with a log line naming
// the file; a last node cut short is not delivered.
class SceneFileReader {
public:
    // Codes of the scene animation file.
    enum AnimationCode : uint8_t { kFrameName = 0, kFirstPair = 1, kSecondPair = 2 };

    // "Res/Scenes/" + scene id + "/scene_base.btl", or, for a non-empty close-up id, the close-up's
    // file in the scene's "closeups" folder.
    static std::string SceneFilePath(const std::string& sceneId, const std::string& closeUpId);
    // "Res/Scenes/" + location + "/Animations/" + animation + ".btl".
    static std::string AnimationFilePath(const std::string& location, const std::string& animation);

    // False (with the log line "Can't open file, <path>") when the file cannot be read; the caller
    // shows its own message. True otherwise, with the nodes that were read, possibly none.
    static bool ReadSceneFile(const std::string& path, std::vector<SceneNodeRecord>& nodes);
    static bool ReadAnimationFile(const std::string& path, std::vector<SceneAnimationFrame>& frames);

    // The same over bytes in memory; `name` stands for the path in messages. False only when the
    // bytes are shorter than the file header.
    static bool ReadSceneData(const unsigned char* bytes, size_t count, const std::string& name,
                              std::vector<SceneNodeRecord>& nodes);
    static bool ReadAnimationData(const unsigned char* bytes, size_t count, const std::string& name,
                                  std::vector<SceneAnimationFrame>& frames);
};

} // namespace Tide
