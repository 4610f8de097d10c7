// Feeds outside bytes to the sample-scene description reader and checks what it keeps: every scene
// and close-up has an id and every object a name and a size above 0 (vertex animations and particle
// effects take theirs from the medium), its layer and walk direction in range, a pick-up names an
// item, a close-up catcher a known frame, the media their play type, alphas and frame order in range
// (light maps, movies and cross-fades only in scenes), node attributes only on pictures and pick-ups
// and each one the scene file takes, the items are ids each once, and a description that was refused
// says where.
#include "tools/SampleSceneDescription.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

using Description = sampledata::SampleSceneDescription;

void checkMedium(const Description::Object& object) {
    using Object = Description::Object;
    if ((object.kind == Object::kVertexAnimation || object.kind == Object::kParticles ||
         object.kind == Object::kMovie) &&
        (object.media.empty() || object.media.find('/') != std::string::npos || object.media == ".."))
        std::abort();
    if (std::find(std::begin(Description::kPlayTypes), std::end(Description::kPlayTypes), object.playType) ==
        std::end(Description::kPlayTypes))
        std::abort();
    if (object.highAlpha < 0 || object.highAlpha > 255 || object.lowAlpha < 0 || object.lowAlpha > 255 ||
        !(object.time > 0) || !(object.extraTime >= 0))
        std::abort();
    if (object.kind == Object::kParticles && !(object.scale == -1.0f || object.scale > 0)) std::abort();
    if (object.kind == Object::kCrossFade &&
        (object.range1[0] < 0 || object.range1[0] > object.range1[1] || object.range1[1] > 255 ||
         object.range2[0] < 0 || object.range2[0] > object.range2[1] || object.range2[1] > 255 ||
         object.extraTime < object.time))
        std::abort();
    if (object.kind == Object::kFramePlayer &&
        (object.frameCount < 1 || object.frameCount > 32 || object.fps < 1 || object.fps > 100 ||
         !Description::isFrameOrder(object.order, object.frameCount)))
        std::abort();
}

void checkObjects(const std::vector<Description::Object>& objects, bool closeUp) {
    std::set<std::string> names;
    for (const auto& object : objects) {
        const bool sized = object.kind != Description::Object::kVertexAnimation &&
                           object.kind != Description::Object::kParticles;
        if (object.name.empty() || (sized && (!(object.width > 0) || !(object.height > 0)))) std::abort();
        // A close-up holds vertex animations, particle effects and frame players, no other media.
        if (closeUp &&
            (object.kind == Description::Object::kLightMap || object.kind == Description::Object::kMovie ||
             object.kind == Description::Object::kCrossFade))
            std::abort();
        if (object.isMedia()) checkMedium(object);
        if (!names.insert(object.name).second) std::abort();
        if (object.layer < 0 || object.layer > 31 || object.direction < 1 || object.direction > 9)
            std::abort();
        if (object.kind == Description::Object::kTeleport && object.target.empty()) std::abort();
        // Node attributes only on pictures and pick-ups, each one the scene file can take.
        if (!object.attributes.empty() && object.kind != Description::Object::kPicture &&
            object.kind != Description::Object::kPickUp)
            std::abort();
        for (const auto& [key, value] : object.attributes)
            if (!Description::checkAttribute(key, value).empty()) std::abort();
        Tide::SceneNodeRecord node;
        Description::applyAttributes(object, node);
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
        checkObjects(scene.objects, false);
        std::set<std::string> closeUps;
        for (const auto& closeUp : scene.closeUps) {
            if (closeUp.id.empty() || closeUp.id.find('/') != std::string::npos ||
                !closeUps.insert(closeUp.id).second)
                std::abort();
            if (!(closeUp.width > 0) || !(closeUp.height > 0) || closeUp.width > 1280 || closeUp.height > 768)
                std::abort();
            checkObjects(closeUp.objects, true);
        }
    }
    std::set<std::string> items;
    for (const std::string& item : description.items())
        if (!Description::isItemId(item) || !items.insert(item).second) std::abort();
    return 0;
}
