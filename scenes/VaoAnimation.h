#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class KModel_ext;

namespace Tide {

// One triangle of a vertex animation, 44 bytes in the file and copied as it stands: the three
// corners (indexes into a frame's positions), two values handed unchanged to the model builder
// (its smoothing group and material) and the texture coordinates u, v of each corner.
struct VaoFace {
    int32_t vertex[3] = {0, 0, 0};
    int32_t attributes[2] = {0, 0};
    float uv[6] = {0, 0, 0, 0, 0, 0};
};
static_assert(sizeof(VaoFace) == 44, "a face is 44 bytes in the file");

// One record of an event track in one frame: the offset of a tracked point of the mesh from the
// object's position (design pixels, y up), the event code in z and, in "VERSION:1.2" files, the
// angle given to bound markers.
struct VaoTrackRecord {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float rotation = 0.0f;
};

// A vertex animation as read from its ".vao" file: a textured triangle mesh whose positions are
// stored once per frame, the alpha of every frame and the event tracks. The manager copies what
// playback needs into its own entry and drops the record.
struct VaoAnimation {
    // Sizes of the parts of a file, in bytes.
    static constexpr size_t kVersionBytes = 11;
    static constexpr size_t kHeaderBytes = 82;
    static constexpr size_t kFaceBytes = 44;
    static constexpr size_t kTextureNameBytes = 50;
    // Counts above these are refused whatever the file size, so that a damaged header cannot make
    // the reader or the manager allocate without end for frames or tracks that hold no bytes.
    static constexpr int32_t kMaxFrames = 100000;
    static constexpr int32_t kMaxTracks = 4096;

    int32_t fps = 0;
    int32_t faceCount = 0;
    int32_t frameCount = 0;
    int32_t vertexCount = 0;
    std::vector<VaoFace> faces;
    // Per frame, vertexCount positions of three floats.
    std::vector<std::vector<float>> frames;
    std::vector<float> frameAlpha;
    float worldCentreX = 0.0f;
    float worldCentreY = 0.0f;
    float worldWidth = 0.0f;
    float worldHeight = 0.0f;
    std::wstring textureName;
    // "1.1", "1.2" or empty.
    std::wstring version;
    int32_t eventTrackCount = 0;
    bool hasRotation = false;
    // Frame-major: the record of track t in frame f is at f x eventTrackCount + t.
    std::vector<VaoTrackRecord> eventTracks;

    const VaoTrackRecord& TrackRecord(int frame, int track) const {
        return eventTracks[size_t(frame) * size_t(eventTrackCount) + size_t(track)];
    }
};

// Reads the ".vao" file at `path` into `record`. False, with the box "Cant open vertex animation: "
// + path + ".bin", when the file cannot be read; false with a log line when its counts ask for
// more bytes than it holds. True for every file read whole, also an empty "VERSION:2.0" one.
bool ReadVaoBinary(VaoAnimation& record, const std::wstring& path);

// The parse of ReadVaoBinary over bytes in memory; `name` goes into the log line of a refused
// file. `record` is only changed when the answer is true.
bool ReadVaoBytes(VaoAnimation& record, const unsigned char* data, size_t size, const std::string& name);

// Gives the model the record's mesh (its key frames and faces, one plain material) and its frame
// alphas. An empty record leaves the mesh empty; a face that points outside the mesh leaves the
// model empty, with the model's log line.
void BuildVaoModel(const VaoAnimation& record, KModel_ext& model);

} // namespace Tide
