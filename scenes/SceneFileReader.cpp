/*
 * Turns the bytes of node files into lists of records. The file functions load a whole file and
 * pass it to the data functions, which choose the alphabet and the filler for one shared loop,
 * ReadNodes. There the parser calls the filler's setters, which write into a single working record
 * that is copied out and reset after each node. False means that the file could not be read or its
 * data not opened; damage further on is only logged, and the nodes before it are kept.
 */
#include "scenes/SceneFileReader.h"

#include "core/BTLParser.h"
#include "engine/KLog.h"
#include "platform/FileSystem.h"
#include "scenes/SceneFileAlphabet.h"

namespace Tide {

namespace {

// Fills a scene node through the alphabet's member pointers.
class SceneNodeFiller : public BTLRecord {
public:
    // Keeps a reference, so the record must outlive the filler; ReadNodes declares the record
    // first for that reason.
    explicit SceneNodeFiller(SceneNodeRecord& record) : m_record(record) {}
    void SetFlag(uint8_t code) override {
        // Find gives null for codes 57 to 255, and the value is then dropped.
        if (const SceneFileAttribute* a = SceneFileAlphabet::Find(code))
            SceneFileAlphabet::SetFlag(*a, m_record);
    }
    void SetInt(uint8_t code, int32_t value) override {
        if (const SceneFileAttribute* a = SceneFileAlphabet::Find(code))
            SceneFileAlphabet::SetInt(*a, m_record, value);
    }
    void SetFloat(uint8_t code, float value) override {
        if (const SceneFileAttribute* a = SceneFileAlphabet::Find(code))
            SceneFileAlphabet::SetFloat(*a, m_record, value);
    }
    void SetString(uint8_t code, const std::string& value) override {
        if (const SceneFileAttribute* a = SceneFileAlphabet::Find(code))
            SceneFileAlphabet::SetString(*a, m_record, value);
    }
    void SetFloatPair(uint8_t code, float first, float second) override {
        if (const SceneFileAttribute* a = SceneFileAlphabet::Find(code))
            SceneFileAlphabet::SetPair(*a, m_record, first, second);
    }
    void SetByteQuad(uint8_t code, int32_t b0, int32_t b1, int32_t b2, int32_t b3) override {
        const int32_t values[4] = {b0, b1, b2, b3};
        if (const SceneFileAttribute* a = SceneFileAlphabet::Find(code))
            SceneFileAlphabet::SetQuad(*a, m_record, values);
    }

private:
    SceneNodeRecord& m_record;
};

// Overrides just the string and pair setters, because the frame alphabet declares no other payload
// types.
class AnimationFrameFiller : public BTLRecord {
public:
    explicit AnimationFrameFiller(SceneAnimationFrame& frame) : m_frame(frame) {}
    void SetString(uint8_t code, const std::string& value) override {
        if (code == SceneFileReader::kFrameName) m_frame.name = value;
    }
    void SetFloatPair(uint8_t code, float first, float second) override {
        // Code 1 selects `first` and code 2 `second`; with any other code the pointer is null and
        // the frame stays as it was.
        float* pair = code == SceneFileReader::kFirstPair    ? m_frame.first
                      : code == SceneFileReader::kSecondPair ? m_frame.second
                                                             : nullptr;
        if (pair == nullptr) return;
        pair[0] = first;
        pair[1] = second;
    }

private:
    SceneAnimationFrame& m_frame;
};

// The types listed here must match the setters AnimationFrameFiller overrides and the types
// AnimationFileBytes writes.
const BTLParser::Alphabet& AnimationAlphabet() {
    static const BTLParser::Alphabet alphabet = {{SceneFileReader::kFrameName, {kBTLString}},
                                                 {SceneFileReader::kFirstPair, {kBTLFloatPair}},
                                                 {SceneFileReader::kSecondPair, {kBTLFloatPair}}};
    return alphabet;
}

// Reads every node into `out`, each from a fresh record; stops at the end or at damage.
template <class Record, class Filler>
bool ReadNodes(const unsigned char* bytes, size_t count, const std::string& name,
               const BTLParser::Alphabet& alphabet, std::vector<Record>& out) {
    BTLParser parser;
    if (!parser.OpenData(bytes, count, name)) return false;
    parser.SetAlphabet(alphabet);
    // One record and one filler serve the whole loop. The reset below assigns to the same object,
    // so the filler's reference stays good.
    Record record;
    Filler filler(record);
    while (parser.ReadNextNode(&filler)) {
        out.push_back(record);
        // Without this reset, an attribute missing from the next node would keep the previous
        // value: after a node with layer 5, a node without code 7 would also get layer 5.
        record = Record();
    }
    // The loop ends in the same way at the end of the data and at a stop before it, so the
    // parser's position has to tell the two apart.
    if (!parser.IsAtEnd()) {
        // A type byte that disagrees with the alphabet: what follows cannot be trusted.
        logMessage(
            "Tide::SceneFileReader::ReadNodes : ERROR : Reading stopped at a damaged attribute after %d "
            "nodes, %s",
            int(out.size()), name.c_str());
    } else if (parser.WasDamaged()) {
        // Attributes skipped or a node cut short: the nodes read are kept, and the file says so.
        logMessage("Tide::SceneFileReader::ReadNodes : ERROR : Damaged data skipped, %d nodes read, %s",
                   int(out.size()), name.c_str());
    }
    parser.CloseFile();
    // Damage still counts as success; a caller learns of it only from the log.
    return true;
}

bool ReadWholeFile(const std::string& path, std::vector<unsigned char>& bytes) {
    if (platform::FileSystem::readFile(path, bytes)) return true;
    logMessage("Can't open file, %s", path.c_str());
    return false;
}

} // namespace

// Ids go into the path unchanged: scene "a" with close-up "b" gives
// "Res/Scenes/a/closeups/b/scene_base.btl".
std::string SceneFileReader::SceneFilePath(const std::string& sceneId, const std::string& closeUpId) {
    if (closeUpId.empty()) return "Res/Scenes/" + sceneId + "/scene_base.btl";
    return "Res/Scenes/" + sceneId + "/closeups/" + closeUpId + "/scene_base.btl";
}

std::string SceneFileReader::AnimationFilePath(const std::string& location, const std::string& animation) {
    return "Res/Scenes/" + location + "/Animations/" + animation + ".btl";
}

bool SceneFileReader::ReadSceneData(const unsigned char* bytes, size_t count, const std::string& name,
                                    std::vector<SceneNodeRecord>& nodes) {
    // The temporary alphabet lives until ReadNodes returns, and so outlasts the parser that uses
    // it.
    return ReadNodes<SceneNodeRecord, SceneNodeFiller>(bytes, count, name, SceneFileAlphabet::ForParser(),
                                                       nodes);
}

bool SceneFileReader::ReadAnimationData(const unsigned char* bytes, size_t count, const std::string& name,
                                        std::vector<SceneAnimationFrame>& frames) {
    return ReadNodes<SceneAnimationFrame, AnimationFrameFiller>(bytes, count, name, AnimationAlphabet(),
                                                                frames);
}

// Nodes are added behind whatever the vector already holds, and a file that cannot be read leaves
// it untouched.
bool SceneFileReader::ReadSceneFile(const std::string& path, std::vector<SceneNodeRecord>& nodes) {
    std::vector<unsigned char> bytes;
    if (!ReadWholeFile(path, bytes)) return false;
    return ReadSceneData(bytes.data(), bytes.size(), path, nodes);
}

bool SceneFileReader::ReadAnimationFile(const std::string& path, std::vector<SceneAnimationFrame>& frames) {
    std::vector<unsigned char> bytes;
    if (!ReadWholeFile(path, bytes)) return false;
    return ReadAnimationData(bytes.data(), bytes.size(), path, frames);
}

} // namespace Tide
