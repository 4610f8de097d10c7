#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace sampledata {

// The bytes of a ".vao" vertex-animation file: the sample tree's animations are written with it, and
// tests that need a file (or a damaged one) make theirs the same way. The counts written are those
// of the vectors unless one of the overrides is set to lie about them.
struct VaoFile {
    // "" (unversioned), "VERSION:1.1", "VERSION:1.2" or any other 11-byte prefix such as "VERSION:2.0".
    std::string prefix;
    int32_t fps = 25;
    float centreX = 0, centreY = 0, width = 0, height = 0;
    // Written into the 50-byte name field; longer names are cut to 50 bytes without a terminator.
    std::string texture = "tex.png";
    struct Face {
        int32_t vertex[3] = {0, 1, 2};
        int32_t attributes[2] = {0, 0};
        float uv[6] = {0, 0, 1, 0, 1, 1};
    };
    std::vector<Face> faces;
    // One vector of x, y, z triples per frame; every frame has the same number of vertices.
    std::vector<std::vector<float>> frames;
    // Versioned files only: one alpha per frame (missing ones are written as 1).
    std::vector<float> alphas;
    // Versioned files only: per frame, per track, x, y, z (and the rotation in "VERSION:1.2").
    int32_t trackCount = 0;
    struct Track {
        float x = 0, y = 0, z = 0, rotation = 0;
    };
    std::vector<Track> tracks; // frame-major, frames x trackCount records
    // When not negative, written in place of the count taken from the vectors.
    int32_t faceCountOverride = -1;
    int32_t frameCountOverride = -1;
    int32_t vertexCountOverride = -1;

    std::string bytes() const;
};

// An animation of `frames` frames of one triangle whose three vertices move right by `step` design
// pixels per frame; `tracks` holds per frame one z code per track (frame-major, x = frame, y = 0).
VaoFile triangleAnimation(int frames, float step, const std::string& prefix, int trackCount = 0,
                          const std::vector<float>& codes = {});

} // namespace sampledata
