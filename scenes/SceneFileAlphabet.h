#pragma once
#include "core/BTLParser.h"
#include "scenes/SceneNodeRecord.h"

#include <cstdint>
#include <vector>

namespace Tide {

// One attribute code of a scene file: its payload type, the attribute's name in the XML form of a
// node (empty for the node type, which names the element), and the record fields it fills. Exactly
// the member pointers of its type are set: `text` for strings, `flag` for flags, `integer[0]` for an
// int, `real[0]` for a float, `real[0..1]` for a pair, `integer[0..3]` for four bytes.
struct SceneFileAttribute {
    uint8_t code = 0;
    BTLAttributeType type = kBTLFlag;
    const char* name = "";
    std::string SceneNodeRecord::*text = nullptr;
    bool SceneNodeRecord::*flag = nullptr;
    int32_t SceneNodeRecord::*integer[4] = {nullptr, nullptr, nullptr, nullptr};
    float SceneNodeRecord::*real[2] = {nullptr, nullptr};
};

// The alphabet of scene and close-up files: codes 0 .. 56, each filling fields of SceneNodeRecord.
// The reader, the writer and the record's comparison all walk this one table, so they cannot
// disagree about a code.
class SceneFileAlphabet {
public:
    static constexpr int kCodeCount = 57;

    // Every attribute, in code order (the entry of code c is at index c).
    static const std::vector<SceneFileAttribute>& Attributes();
    // The attribute of `code`, or null for a code the alphabet does not have.
    static const SceneFileAttribute* Find(int code);
    // The table as the node-file reader takes it.
    static BTLParser::Alphabet ForParser();

    // Stores one value into the fields of `attribute`. Values of the wrong kind for the attribute
    // are ignored.
    static void SetFlag(const SceneFileAttribute& attribute, SceneNodeRecord& record);
    static void SetInt(const SceneFileAttribute& attribute, SceneNodeRecord& record, int32_t value);
    static void SetFloat(const SceneFileAttribute& attribute, SceneNodeRecord& record, float value);
    static void SetString(const SceneFileAttribute& attribute, SceneNodeRecord& record,
                          const std::string& value);
    static void SetPair(const SceneFileAttribute& attribute, SceneNodeRecord& record, float first,
                        float second);
    static void SetQuad(const SceneFileAttribute& attribute, SceneNodeRecord& record,
                        const int32_t values[4]);

    // Whether the fields of `attribute` hold the same values (floats by their bits) in both records.
    static bool SameValue(const SceneFileAttribute& attribute, const SceneNodeRecord& a,
                          const SceneNodeRecord& b);
};

} // namespace Tide
