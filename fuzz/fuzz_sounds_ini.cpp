// Feeds outside bytes to the sound-table reader as a "sounds.ini" file and checks what it keeps:
// upper-case names without blanks, finite values and ids below the line count.
#include "framework/SoundEffectTable.h"
#include "platform/MessageBoxSink.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

struct QuietSink : platform::MessageBoxSink {
    bool show(const std::string&, const std::string&) override { return true; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietSink sink;
    platform::MessageBoxSink::install(&sink);
    Tide::SoundEffectTable table;
    int lineCounter = 0;
    Tide::ReadSoundTable(std::string(reinterpret_cast<const char*>(data), size), table, lineCounter);
    if (table.size() > size_t(lineCounter)) std::abort();
    for (const auto& [name, entry] : table) {
        for (char c : name)
            if ((c >= 'a' && c <= 'z') || c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\0')
                std::abort();
        if (!std::isfinite(entry.volume) || !std::isfinite(entry.pan) || !std::isfinite(entry.musicPercent) ||
            !std::isfinite(entry.musicTime))
            std::abort();
        if (entry.sampleId < 0 || entry.sampleId >= lineCounter || entry.loaded) std::abort();
    }
    return 0;
}
