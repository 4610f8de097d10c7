#pragma once
#include <string>

namespace Tide {

class ResourceManager;
class StringManager;

// Registers the inventory item images of `folder` with the resource manager; false when the folder
// does not exist.
// This is the least form until the player HUD is built: it only checks the folder.
bool LoadInventoryItemImages(ResourceManager* resources, std::wstring folder, StringManager* strings);

} // namespace Tide
