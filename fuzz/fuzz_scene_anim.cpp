// Feeds outside bytes to the scene-animation reader. The frames it reads must survive a trip
// through the writer unchanged, frame for frame.
#include "FuzzSilence.h"
#include "scenes/SceneFileReader.h"
#include "scenes/SceneFileWriter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace Tide;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::SilenceMessageBoxes();
    std::vector<SceneAnimationFrame> frames;
    if (!SceneFileReader::ReadAnimationData(data, size, "fuzz.btl", frames)) {
        if (size >= 4) std::abort(); // only a file shorter than its header is refused
        return 0;
    }
    const std::string written = SceneFileWriter::AnimationFileBytes(frames);
    std::vector<SceneAnimationFrame> again;
    if (!SceneFileReader::ReadAnimationData(reinterpret_cast<const unsigned char*>(written.data()),
                                            written.size(), "written.btl", again))
        std::abort();
    if (again != frames) std::abort();
    return 0;
}
