#pragma once
#include <string>
#include <vector>

namespace Tide {

class ResourceManager;
class StringManager;

// ---- Item pictures ----
// Item pictures are not in the resource manifest: at start-up every PNG file of the item folder is
// registered as the image "IMAGE_" + its upper-cased name, and the names tell which items have
// pictures and in which sizes ("CH1-LADDER64.png" and "CH1-LADDER128.png": the item "CH1-LADDER",
// the small size 64 and the large size 128). Items without pictures show those of "EMPTY".

// Scans `folder` once (the application's start-up) into the resource group "InvItems" and sets the
// item keys' size suffixes; false when the folder does not exist, and then nothing changes.
bool LoadInventoryItemImages(ResourceManager* resources, std::wstring folder, StringManager* strings);

// What one entry name of the folder says: false for names that are not PNG files; else the image
// resource ("IMAGE_" + the name without its extension, in capitals), the item id and the size (the
// name ends in "64" or "128"; otherwise an empty id and size 0).
bool ReadItemImageName(const std::wstring& file, std::wstring& image, std::wstring& id, int& size);

// The id has pictures in the scanned folder.
bool HasItemImages(const std::wstring& id);
// The string table given to the scan holds the key (false before the scan or without a table).
bool HasItemText(const std::wstring& key);
// The text of the key when the table holds it, else "Not txt " followed by `fallbackId`, with a
// warning in the log naming the missing key.
std::wstring ItemTextOr(const std::wstring& key, const std::wstring& fallbackId);

// The item ids found, in the order the folder listed them, and the smallest and largest size found
// (0 before a scan or when no file had a size suffix).
const std::vector<std::wstring>& GetKnownItemIds();
int GetItemImageSmallestSize();
int GetItemImageLargestSize();

// The image resource of the item's small or large picture, the placeholder's when it has none.
std::wstring ItemSmallPicture(const std::wstring& id);
std::wstring ItemLargePicture(const std::wstring& id);
// The side of the small and of the large item square (64 and 128 until a scan finds others).
float ItemSmallSize();
float ItemLargeSize();

} // namespace Tide
