/*
 * Builds node files in memory and hands the finished bytes to AtomicFile in one piece. The Put
 * helpers append to a string buffer: an attribute is a code byte, a type byte and a payload that
 * depends on the type. Scene nodes follow the alphabet's table and leave out default values, while
 * animation frames write their three attributes every time.
 */
#include "scenes/SceneFileWriter.h"

#include "platform/AtomicFile.h"
#include "scenes/SceneFileAlphabet.h"
#include "scenes/SceneFileReader.h"

#include <algorithm>
#include <cstring>

namespace Tide {

namespace {

// Stands where a code byte would, and cannot be mistaken for one because the codes end at 56.
constexpr char kEndOfNode = char(0xFF);

// Lowest byte first on every machine, thanks to the shifts: 0x01020304 goes out as 04 03 02 01.
void PutU32(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(char((value >> (8 * i)) & 0xFF));
}

// Copies the bits unrounded, so 1.0f, which is 0x3F800000, becomes 00 00 80 3F.
void PutFloat(std::string& out, float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    PutU32(out, bits);
}

void PutHead(std::string& out, uint8_t code, BTLAttributeType type) {
    out.push_back(char(code));
    out.push_back(char(type));
}

void PutString(std::string& out, const std::string& value) {
    // The format ends a string at its first zero byte.
    out.append(value.c_str());
    out.push_back('\0');
}

void PutAttribute(std::string& out, const SceneFileAttribute& a, const SceneNodeRecord& record) {
    PutHead(out, a.code, a.type);
    switch (a.type) {
    case kBTLFlag:
        // No payload: the code and type bytes alone mean true.
        break;
    case kBTLInt:
        PutU32(out, uint32_t(record.*a.integer[0]));
        break;
    case kBTLFloat:
        PutFloat(out, record.*a.real[0]);
        break;
    case kBTLString:
        PutString(out, record.*a.text);
        break;
    case kBTLFloatPair:
        PutFloat(out, record.*a.real[0]);
        PutFloat(out, record.*a.real[1]);
        break;
    case kBTLByteQuad:
        // Without the clamp the cast would wrap, turning 300 into 44 instead of 255.
        for (int i = 0; i < 4; ++i)
            out.push_back(char(std::clamp<int32_t>(record.*a.integer[i], 0, 255)));
        break;
    }
}

bool WriteBytes(const std::string& path, const std::string& bytes) {
    return platform::AtomicFile::write(path, bytes.data(), bytes.size());
}

} // namespace

std::string SceneFileWriter::SceneFileBytes(const std::vector<SceneNodeRecord>& nodes) {
    static const SceneNodeRecord defaults;
    std::string out;
    PutU32(out, 0);
    for (const SceneNodeRecord& node : nodes) {
        for (const SceneFileAttribute& a : SceneFileAlphabet::Attributes()) {
            // A flag can only be set by its presence; a cleared flag is the default.
            if (SceneFileAlphabet::SameValue(a, node, defaults)) continue;
            PutAttribute(out, a, node);
        }
        // Written even when every attribute was skipped, so a node of pure defaults still takes
        // one byte.
        out.push_back(kEndOfNode);
    }
    return out;
}

// A frame named "a" takes 25 bytes: 4 for the name, 10 for each pair and 1 for the end.
std::string SceneFileWriter::AnimationFileBytes(const std::vector<SceneAnimationFrame>& frames) {
    std::string out;
    PutU32(out, 0);
    for (const SceneAnimationFrame& frame : frames) {
        PutHead(out, SceneFileReader::kFrameName, kBTLString);
        PutString(out, frame.name);
        PutHead(out, SceneFileReader::kFirstPair, kBTLFloatPair);
        PutFloat(out, frame.first[0]);
        PutFloat(out, frame.first[1]);
        PutHead(out, SceneFileReader::kSecondPair, kBTLFloatPair);
        PutFloat(out, frame.second[0]);
        PutFloat(out, frame.second[1]);
        out.push_back(kEndOfNode);
    }
    return out;
}

bool SceneFileWriter::WriteSceneFile(const std::string& path, const std::vector<SceneNodeRecord>& nodes) {
    return WriteBytes(path, SceneFileBytes(nodes));
}

bool SceneFileWriter::WriteAnimationFile(const std::string& path,
                                         const std::vector<SceneAnimationFrame>& frames) {
    return WriteBytes(path, AnimationFileBytes(frames));
}

} // namespace Tide
