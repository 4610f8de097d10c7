// Feeds outside bytes to the reader of the pre-end characters file and checks that the text
// layout's table never grows past its room and only ever holds 16-bit units.
#include "app/QuenApp.h"
#include "engine/KTextFace.h"
#include "fuzz/FuzzTempFile.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The reader opens its file relative to the game folder: the run's folder stands in for it.
    static const bool inFolder = [] {
        std::filesystem::create_directories(fuzzsupport::folder() + "/Res/resdb");
        return chdir(fuzzsupport::folder().c_str()) == 0;
    }();
    if (!inFolder) std::abort();
    fuzzsupport::writeInput("Res/resdb/preEndSymbols.xml", data, size);
    setTextPreEndSymbols(nullptr, 0);
    Tide::LoadPreEndSymbols();

    int32_t table[512];
    const int count = getTextPreEndSymbols(table, 512);
    if (count < 0 || count > 256) std::abort();
    for (int i = 0; i < count; ++i)
        if (table[i] < 0 || table[i] > 0xFFFF) std::abort();
    return 0;
}
