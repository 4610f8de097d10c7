// Feeds outside bytes to the sample-scene description reader and checks what it keeps: every scene
// and close-up has an id and every object a name and a size above 0, its layer and walk direction in
// range, a pick-up names an item, a close-up catcher a known frame, the items are ids each once, and
// a description that was refused says where.
#include "tools/SampleSceneDescription.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

using Description = sampledata::SampleSceneDescription;

void checkObjects(const std::vector<Description::Object>& objects) {
    std::set<std::string> names;
    for (const auto& object : objects) {
        if (object.name.empty() || !(object.width > 0) || !(object.height > 0)) std::abort();
        if (!names.insert(object.name).second) std::abort();
        if (object.layer < 0 || object.layer > 31 || object.direction < 1 || object.direction > 9)
            std::abort();
        if (object.kind == Description::Object::kTeleport && object.target.empty()) std::abort();
        if (object.kind == Description::Object::kPickUp &&
            !Description::isItemId(Description::itemOfPickUp(object.name)))
            std::abort();
        if (object.kind == Description::Object::kCloseUpCatcher &&
            std::find(std::begin(Description::kFrameTypes), std::end(Description::kFrameTypes),
                      object.frameType) == std::end(Description::kFrameTypes))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sampledata::SampleSceneDescription description;
    const bool ok = description.parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.txt");
    if (!ok && description.errorText().rfind("fuzz.txt:", 0) != 0) std::abort();
    for (const auto& scene : description.scenes()) {
        if (scene.id.empty() || scene.id.find('/') != std::string::npos) std::abort();
        checkObjects(scene.objects);
        std::set<std::string> closeUps;
        for (const auto& closeUp : scene.closeUps) {
            if (closeUp.id.empty() || closeUp.id.find('/') != std::string::npos ||
                !closeUps.insert(closeUp.id).second)
                std::abort();
            if (!(closeUp.width > 0) || !(closeUp.height > 0) || closeUp.width > 1280 || closeUp.height > 768)
                std::abort();
            checkObjects(closeUp.objects);
        }
    }
    std::set<std::string> items;
    for (const std::string& item : description.items())
        if (!Description::isItemId(item) || !items.insert(item).second) std::abort();
    return 0;
}
