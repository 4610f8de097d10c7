// Feeds outside bytes to the node-file reader: sequential reading through an alphabet that knows
// some codes with each type (so that known, unknown and disagreeing attributes all occur), then
// the index and the random-access getters on every node.
#include "core/BTLParser.h"
#include "platform/MessageBoxSink.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace Tide;

namespace {

// Content errors show message boxes; a fuzz run has nobody to click them.
class SilentSink : public platform::MessageBoxSink {
public:
    bool show(const std::string&, const std::string&) override { return true; }
};

class Sink : public BTLRecord {
public:
    void SetString(uint8_t, const std::string& value) override { total += value.size(); }
    void SetFloatPair(uint8_t, float a, float b) override { total += size_t(a == b); }
    size_t total = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static SilentSink sink;
    platform::MessageBoxSink::install(&sink);

    BTLParser::Alphabet alphabet;
    for (uint8_t code = 0; code < 24; ++code)
        alphabet[code] = {int32_t(code % 8)};

    BTLParser parser;
    parser.SetAlphabet(alphabet);
    if (!parser.OpenData(data, size, "fuzz.btl")) return 0;
    Sink record;
    // Each node read consumes at least its end mark, so the loop ends.
    while (parser.ReadNextNode(&record)) {
    }
    parser.ParseFile();
    const int nodes = parser.GetNodesCount();
    for (int node = 0; node < nodes; ++node) {
        for (uint8_t code = 0; code < 8; ++code) {
            record.total += parser.GetAtributeS(node, code, "").size();
            (void)parser.GetAtributeSV2(node, code, {0.0f, 0.0f});
        }
    }
    parser.CloseFile();
    return 0;
}
