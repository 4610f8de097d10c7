/*
 * Serialises a vertex animation into one byte string: optional prefix, counts, box, texture name,
 * faces, then frame positions. Two prefixes add alphas and tracks at the end. Nothing is
 * validated, so a reader depends on this exact field order, and the count overrides change only
 * the header, not the data that follows.
 */
#include "tools/SampleVaoWriter.h"

#include <cstring>

namespace sampledata {

namespace {

// Shifting an unsigned copy puts the low byte first on any host: 25 becomes 19 00 00 00 in hex.
void putInt(std::string& out, int32_t v) {
    const uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

// Copies the float's bits unchanged, so no numeric conversion takes place.
void putFloat(std::string& out, float f) {
    int32_t v;
    std::memcpy(&v, &f, sizeof v);
    putInt(out, v);
}

} // namespace

std::string VaoFile::bytes() const {
    std::string out;
    if (!prefix.empty()) {
        std::string field = prefix.substr(0, 11);
        field.resize(11, '\0');
        out += field;
    }
    // Only the first frame sets the count: nine floats give 3 vertices.
    const int32_t vertices = frames.empty() ? 0 : static_cast<int32_t>(frames[0].size() / 3);
    putInt(out, fps);
    putInt(out, faceCountOverride >= 0 ? faceCountOverride : static_cast<int32_t>(faces.size()));
    putInt(out, frameCountOverride >= 0 ? frameCountOverride : static_cast<int32_t>(frames.size()));
    putInt(out, vertexCountOverride >= 0 ? vertexCountOverride : vertices);
    putFloat(out, centreX);
    putFloat(out, centreY);
    putFloat(out, width);
    putFloat(out, height);
    std::string name = texture.substr(0, 50);
    name.resize(50, '\0');
    out += name;
    for (const Face& face : faces) {
        for (int32_t v : face.vertex)
            putInt(out, v);
        for (int32_t a : face.attributes)
            putInt(out, a);
        for (float uv : face.uv)
            putFloat(out, uv);
    }
    for (const std::vector<float>& frame : frames)
        for (float v : frame)
            putFloat(out, v);
    // Another prefix, such as "VERSION:2.0", is still written at the front but gets no alphas or
    // tracks.
    const bool versioned = prefix == "VERSION:1.1" || prefix == "VERSION:1.2";
    if (!versioned) return out;
    for (size_t f = 0; f < frames.size(); ++f)
        putFloat(out, f < alphas.size() ? alphas[f] : 1.0f);
    putInt(out, trackCount);
    for (const Track& t : tracks) {
        putFloat(out, t.x);
        putFloat(out, t.y);
        putFloat(out, t.z);
        if (prefix == "VERSION:1.2") putFloat(out, t.rotation);
    }
    return out;
}

VaoFile triangleAnimation(int frames, float step, const std::string& prefix, int trackCount,
                          const std::vector<float>& codes) {
    VaoFile file;
    file.prefix = prefix;
    file.centreX = 50;
    file.centreY = 40;
    file.width = 100;
    file.height = 80;
    file.faces.resize(1);
    for (int f = 0; f < frames; ++f) {
        const float dx = step * static_cast<float>(f);
        file.frames.push_back({-50 + dx, -40, 0, 50 + dx, -40, 0, dx, 40, 0});
    }
    file.trackCount = trackCount;
    for (int f = 0; f < frames; ++f)
        for (int t = 0; t < trackCount; ++t) {
            // Codes run frame by frame: with two tracks, frame 1 track 0 reads codes[2]. Missing
            // codes become -2000.
            const size_t i = static_cast<size_t>(f * trackCount + t);
            file.tracks.push_back({static_cast<float>(f), 0, i < codes.size() ? codes[i] : -2000.0f, 0});
        }
    return file;
}

} // namespace sampledata
