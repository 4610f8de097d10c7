#include "scenes/VaoAnimation.h"

#include "core/CommonHelpers.h"
#include "engine/KLog.h"
#include "engine/KMiscTools.h"
#include "engine/KModel_ext.h"
#include "engine/KResource.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace Tide {

namespace {

// Little-endian reads from a buffer the caller has checked to be long enough.
int32_t ReadInt(const unsigned char* p) {
    const uint32_t v = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    int32_t out;
    std::memcpy(&out, &v, sizeof out);
    return out;
}

float ReadFloat(const unsigned char* p) {
    const uint32_t v = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    float out;
    std::memcpy(&out, &v, sizeof out);
    return out;
}

// Walks the buffer and refuses, with one log line naming the file, any part that would end past
// its last byte.
class VaoCursor {
public:
    VaoCursor(const unsigned char* data, size_t size, const std::string& name)
        : m_data(data), m_size(size), m_name(name) {}

    // True when `count` items of `itemBytes` each follow; otherwise logs what was missing.
    bool Has(uint64_t count, uint64_t itemBytes, const char* what) {
        const uint64_t left = m_size - m_offset;
        // count <= kMaxFrames x kMaxTracks or the file size, item bytes <= 12 x a vertex count
        // below 2^31: the product stays far below 2^64.
        if (count * itemBytes <= left) return true;
        logMessage(
            "Tide::ReadVaoBinary: ERROR : %s: %s needs %llu bytes after offset %llu, the file has %llu",
            m_name.c_str(), what, static_cast<unsigned long long>(count * itemBytes),
            static_cast<unsigned long long>(m_offset), static_cast<unsigned long long>(m_size));
        return false;
    }
    const unsigned char* Take(size_t bytes) {
        const unsigned char* p = m_data + m_offset;
        m_offset += bytes;
        return p;
    }
    int32_t Int() { return ReadInt(Take(4)); }
    float Float() { return ReadFloat(Take(4)); }
    size_t Offset() const { return m_offset; }
    void Refuse(const char* what, int32_t value) const {
        logMessage("Tide::ReadVaoBinary: ERROR : %s: %s %d is not a count the file can hold", m_name.c_str(),
                   what, value);
    }

private:
    const unsigned char* m_data;
    size_t m_size;
    size_t m_offset = 0;
    const std::string& m_name;
};

} // namespace

bool ReadVaoBytes(VaoAnimation& record, const unsigned char* data, size_t size, const std::string& name) {
    if (data == nullptr) size = 0;

    // ---- Version prefix ----

    std::string prefix;
    for (size_t i = 0; i < VaoAnimation::kVersionBytes && i < size && data[i] != 0; ++i)
        prefix.push_back(char(data[i]));
    if (prefix == "VERSION:2.0") {
        // An animation whose content is gone: empty, and no complaint.
        record = VaoAnimation();
        return true;
    }
    const bool versioned = prefix == "VERSION:1.1" || prefix == "VERSION:1.2";
    const bool rotation = prefix == "VERSION:1.2";

    VaoCursor in(data, size, name);
    VaoAnimation out;
    if (versioned) {
        in.Take(VaoAnimation::kVersionBytes);
        out.version = StringToWString(prefix.substr(8));
    }

    // ---- Header ----

    if (!in.Has(1, VaoAnimation::kHeaderBytes, "the header")) return false;
    out.fps = in.Int();
    out.faceCount = in.Int();
    out.frameCount = in.Int();
    out.vertexCount = in.Int();
    out.worldCentreX = in.Float();
    out.worldCentreY = in.Float();
    out.worldWidth = in.Float();
    out.worldHeight = in.Float();
    const unsigned char* textureName = in.Take(VaoAnimation::kTextureNameBytes);
    for (size_t i = 0; i < VaoAnimation::kTextureNameBytes && textureName[i] != 0; ++i)
        out.textureName.push_back(wchar_t(textureName[i]));
    if (out.faceCount < 0) return in.Refuse("face count", out.faceCount), false;
    if (out.frameCount < 0 || out.frameCount > VaoAnimation::kMaxFrames)
        return in.Refuse("frame count", out.frameCount), false;
    if (out.vertexCount < 0) return in.Refuse("vertex count", out.vertexCount), false;

    // ---- Faces and vertices ----

    if (!in.Has(uint64_t(out.faceCount), VaoAnimation::kFaceBytes, "the faces")) return false;
    out.faces.resize(size_t(out.faceCount));
    for (VaoFace& face : out.faces)
        std::memcpy(&face, in.Take(VaoAnimation::kFaceBytes), VaoAnimation::kFaceBytes);
    const uint64_t frameFloats = uint64_t(out.vertexCount) * 3;
    if (!in.Has(uint64_t(out.frameCount), frameFloats * 4, "the vertices")) return false;
    out.frames.resize(size_t(out.frameCount));
    for (std::vector<float>& frame : out.frames) {
        frame.resize(size_t(frameFloats));
        for (float& value : frame)
            value = in.Float();
    }

    // ---- Frame alphas and event tracks ----

    if (!versioned) {
        out.frameAlpha.assign(size_t(out.frameCount), 1.0f);
        record = std::move(out);
        return true;
    }
    if (!in.Has(uint64_t(out.frameCount), 4, "the frame alphas")) return false;
    out.frameAlpha.resize(size_t(out.frameCount));
    for (float& alpha : out.frameAlpha)
        alpha = in.Float();
    if (!in.Has(1, 4, "the event-track count")) return false;
    out.eventTrackCount = in.Int();
    if (out.eventTrackCount < 0 || out.eventTrackCount > VaoAnimation::kMaxTracks)
        return in.Refuse("event-track count", out.eventTrackCount), false;
    // Without frames there is no record to keep, whatever the count says.
    if (out.frameCount == 0) out.eventTrackCount = 0;
    const uint64_t recordBytes = rotation ? 16 : 12;
    const uint64_t records = uint64_t(out.frameCount) * uint64_t(out.eventTrackCount);
    if (!in.Has(records, recordBytes, "the event tracks")) return false;
    out.hasRotation = rotation;
    out.eventTracks.resize(size_t(records));
    for (VaoTrackRecord& track : out.eventTracks) {
        track.x = in.Float();
        track.y = in.Float();
        track.z = in.Float();
        if (rotation) track.rotation = in.Float();
    }
    record = std::move(out);
    return true;
}

bool ReadVaoBinary(VaoAnimation& record, const std::wstring& path) {
    unsigned char* bytes = nullptr;
    size_t size = 0;
    if (!KResource::loadResourceW(path.c_str(), bytes, size)) {
        const std::string text = "Cant open vertex animation: " + platform::TextCodec::toUtf8(path) + ".bin";
        KMiscTools::messageBox("Error", text.c_str());
        return false;
    }
    const std::unique_ptr<unsigned char[]> owned(bytes);
    return ReadVaoBytes(record, bytes, size, platform::TextCodec::toUtf8(path));
}

void BuildVaoModel(const VaoAnimation& record, KModel_ext& model) {
    if (record.frameCount > 0 && record.vertexCount > 0 && record.faceCount > 0) {
        std::vector<const float*> positions;
        for (const std::vector<float>& frame : record.frames)
            positions.push_back(frame.data());
        std::vector<KModelFace> faces(record.faces.size());
        for (size_t i = 0; i < faces.size(); ++i) {
            const VaoFace& from = record.faces[i];
            KModelFace& to = faces[i];
            std::copy(from.vertex, from.vertex + 3, to.vertex);
            to.smoothingGroup = from.attributes[0];
            to.material = from.attributes[1];
            std::copy(from.uv, from.uv + 6, to.uv);
        }
        const KModelMaterial material;
        model.buildFromFrames(record.frameCount, record.vertexCount, positions.data(), record.faceCount,
                              faces.data(), &material);
    }
    model.setFrameAlphas(record.frameAlpha.data(), record.frameCount);
}

} // namespace Tide
