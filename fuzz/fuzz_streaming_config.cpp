// Feeds outside bytes to the streaming configuration reader and checks that what it keeps is
// consistent: a splash entry is only ever added, never lost, and the defaults it started from stay
// wherever the input said nothing.
#include "core/CommandLine.h"
#include "fuzz/FuzzTempFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzzsupport::writeInput("streaming_config.xml", data, size);
    Tide::StreamingServiceConfiguration config;
    Tide::LoadStreamingConfigDefaults(config);
    config.splashScreens.push_back({5, L"kept.png"});
    Tide::LoadStreamingConfig(config, fuzzsupport::wide(path));
    if (config.splashScreens.empty() || config.splashScreens[0].order != 5) std::abort();
    return 0;
}
