#include "extras/SeaLifePictures.h"

#include "framework/AppServices.h"
#include "framework/ResourceManager.h"

namespace Tide {

void LoadSeaLifePictures() {
    constexpr const wchar_t* kGroup = L"sealife";
    ResourceManager* resources = AppServices::GetResourceManager();
    if (resources != nullptr && !resources->IsGroupLoaded(kGroup)) resources->LoadResources(kGroup);
}

} // namespace Tide
