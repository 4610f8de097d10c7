// Feeds outside bytes to the vertex-animation reader. What it accepts must be whole: every count
// matches its arrays, and the model builder either takes the mesh or refuses it with its log line.
#include "FuzzSilence.h"
#include "engine/KModel_ext.h"
#include "scenes/VaoAnimation.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace Tide;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::SilenceMessageBoxes();
    VaoAnimation record;
    if (!ReadVaoBytes(record, data, size, "fuzz.vao")) return 0;
    if (record.faces.size() != size_t(record.faceCount)) std::abort();
    if (record.frames.size() != size_t(record.frameCount)) std::abort();
    if (record.frameAlpha.size() != size_t(record.frameCount)) std::abort();
    for (const std::vector<float>& frame : record.frames)
        if (frame.size() != size_t(record.vertexCount) * 3) std::abort();
    if (record.eventTracks.size() != size_t(record.frameCount) * size_t(record.eventTrackCount)) std::abort();
    if (record.textureName.size() > VaoAnimation::kTextureNameBytes) std::abort();
    if (record.frameCount == 0 || record.vertexCount == 0 || record.faceCount == 0) return 0;

    // The manager's model build: faces pointing outside the mesh must be refused, not followed.
    KModel_ext model;
    BuildVaoModel(record, model);
    return 0;
}
