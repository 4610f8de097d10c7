// Feeds outside bytes to the sample-scene description reader and checks what it keeps: every scene
// has an id and every object a name and a size above 0, its layer and walk direction in range, and
// a description that was refused says where.
#include "tools/SampleSceneDescription.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sampledata::SampleSceneDescription description;
    const bool ok = description.parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.txt");
    if (!ok && description.errorText().rfind("fuzz.txt:", 0) != 0) std::abort();
    for (const auto& scene : description.scenes()) {
        if (scene.id.empty() || scene.id.find('/') != std::string::npos) std::abort();
        for (const auto& object : scene.objects) {
            if (object.name.empty() || !(object.width > 0) || !(object.height > 0)) std::abort();
            if (object.layer < 0 || object.layer > 31 || object.direction < 1 || object.direction > 9)
                std::abort();
            if (object.kind == sampledata::SampleSceneDescription::Object::kTeleport && object.target.empty())
                std::abort();
        }
    }
    return 0;
}
