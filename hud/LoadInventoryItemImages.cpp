#include "hud/LoadInventoryItemImages.h"

#include "platform/FileSystem.h"
#include "platform/TextCodec.h"

namespace Tide {

bool LoadInventoryItemImages(ResourceManager* /*resources*/, std::wstring folder,
                             StringManager* /*strings*/) {
    platform::FileSystem::Info info;
    return platform::FileSystem::stat(platform::TextCodec::toUtf8(folder), info) && info.isFolder;
}

} // namespace Tide
