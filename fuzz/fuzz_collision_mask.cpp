// Feeds outside bytes to the collision-mask reader. A mask that is accepted holds exactly width x
// height bytes; a refused one holds nothing. Huge sizes in a small file must be refused before any
// memory is asked for.
#include "FuzzTempFile.h"
#include "framework/ResourceManager.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace Tide;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzzsupport::writeInput("mask.msk", data, size);
    ResourceManager::CollisionMask mask;
    const bool ok = ResourceManager::LoadCollisionMask(path, mask);
    if (ok && mask.width > 0 && mask.height > 0) {
        if (mask.bytes.size() != size_t(mask.width) * size_t(mask.height)) std::abort();
    } else if (!mask.bytes.empty()) {
        std::abort();
    }
    return 0;
}
