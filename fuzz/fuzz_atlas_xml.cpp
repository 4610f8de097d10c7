// Feeds outside bytes to the atlas reader as an XML description, then as a node file. Cells come
// out with their defaults where the input says nothing; neither form may read past its data.
#include "FuzzSilence.h"
#include "FuzzTempFile.h"
#include "framework/AtlasParser.h"

#include <cstddef>
#include <cstdint>
#include <vector>

using namespace Tide;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::SilenceMessageBoxes();
    const std::string xml = fuzzsupport::writeInput("atlas.xml", data, size);
    fuzzsupport::writeInput("atlas.btl", data, size);
    std::vector<AtlasCell> cells;
    AtlasParser::ParseFile(fuzzsupport::wide(xml), cells, false);
    AtlasParser::ParseFile(fuzzsupport::wide(xml), cells, true);
    volatile double sink = 0;
    for (const AtlasCell& cell : cells) {
        sink = sink + double(cell.x) + double(cell.y) + double(cell.width) + double(cell.height) +
               double(cell.id.size() + cell.polygon.size() + cell.collisionImage.size());
    }
    return 0;
}
