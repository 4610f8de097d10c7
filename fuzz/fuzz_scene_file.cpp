// Feeds outside bytes to the scene-file reader. Whatever it reads must survive a trip through the
// writer: the records read back from the written file equal the records first read, node for node.
#include "FuzzSilence.h"
#include "scenes/SceneFileReader.h"
#include "scenes/SceneFileWriter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace Tide;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::SilenceMessageBoxes();
    std::vector<SceneNodeRecord> nodes;
    if (!SceneFileReader::ReadSceneData(data, size, "fuzz.btl", nodes)) {
        if (size >= 4) std::abort(); // only a file shorter than its header is refused
        return 0;
    }
    const std::string written = SceneFileWriter::SceneFileBytes(nodes);
    std::vector<SceneNodeRecord> again;
    if (!SceneFileReader::ReadSceneData(reinterpret_cast<const unsigned char*>(written.data()),
                                        written.size(), "written.btl", again))
        std::abort();
    if (again != nodes) std::abort();
    return 0;
}
