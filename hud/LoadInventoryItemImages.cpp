#include "hud/LoadInventoryItemImages.h"

#include "engine/KLog.h"
#include "engine/KMiscTools.h"
#include "framework/ResourceManager.h"
#include "framework/StringManager.h"
#include "hud/InventoryItemKeys.h"
#include "platform/FileSystem.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <cwctype>

namespace Tide {

namespace {

// What the scan found; process-wide, filled once.
struct ItemImageScan {
    ResourceManager* resources = nullptr;
    std::wstring folder;
    StringManager* strings = nullptr;
    std::vector<std::wstring> ids;
    int smallest = 0;
    int largest = 0;
};

ItemImageScan& Scan() {
    static ItemImageScan scan;
    return scan;
}

constexpr const wchar_t* kSizeSuffixes[] = {L"64", L"128"};

std::wstring Upper(std::wstring text) {
    for (wchar_t& c : text)
        c = wchar_t(std::towupper(wint_t(c)));
    return text;
}

bool EndsWith(const std::wstring& text, const std::wstring& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// One entry of the folder: registered when it is a PNG file, its name telling the item and size.
bool RegisterInventoryItemImage(const wchar_t* name, bool isFolder, void* /*userData*/) {
    const std::wstring file = name == nullptr ? std::wstring() : std::wstring(name);
    if (isFolder || file == L"." || file == L"..") return true;
    std::wstring image, id;
    int size = 0;
    if (!ReadItemImageName(file, image, id, size)) return true;

    ItemImageScan& scan = Scan();
    scan.resources->AddImageResInfoToCurrentResGroup(image, scan.folder + file);
    // A name with neither suffix still adds its (empty) id once.
    if (std::find(scan.ids.begin(), scan.ids.end(), id) == scan.ids.end()) scan.ids.push_back(id);
    if (scan.smallest == 0) scan.smallest = size;
    if (scan.largest == 0) scan.largest = size;
    scan.smallest = std::min(scan.smallest, size);
    scan.largest = std::max(scan.largest, size);
    return true;
}

} // namespace

// ---- File names ----

bool ReadItemImageName(const std::wstring& file, std::wstring& image, std::wstring& id, int& size) {
    image.clear();
    id.clear();
    size = 0;
    const size_t dot = file.rfind(L'.');
    if (dot == std::wstring::npos || Upper(file.substr(dot + 1)) != L"PNG") return false;
    const std::wstring stem = Upper(file.substr(0, dot));
    image = L"IMAGE_" + stem;
    for (const wchar_t* suffix : kSizeSuffixes) {
        if (!EndsWith(stem, suffix)) continue;
        size = int(std::wcstol(suffix, nullptr, 10));
        id = stem.substr(0, stem.size() - std::wcslen(suffix));
        break;
    }
    return true;
}

// ---- The scan ----

bool LoadInventoryItemImages(ResourceManager* resources, std::wstring folder, StringManager* strings) {
    ItemImageScan& scan = Scan();
    scan.resources = resources;
    scan.folder = folder;
    scan.strings = strings;

    platform::FileSystem::Info info;
    if (!platform::FileSystem::stat(platform::TextCodec::toUtf8(folder), info) || !info.isFolder)
        return false;

    scan.smallest = 0;
    scan.largest = 0;
    scan.ids.clear();
    if (resources != nullptr) {
        resources->SetCurrentGroup(L"InvItems");
        KMiscTools::enumerateFolderW(folder.c_str(), &RegisterInventoryItemImage, nullptr);
    }
    SetItemImageSuffixes(scan.smallest != 0 ? std::to_wstring(scan.smallest) : std::wstring(L"64"),
                         scan.largest != 0 ? std::to_wstring(scan.largest) : std::wstring(L"128"));
    return true;
}

// ---- Lookups ----

bool HasItemImages(const std::wstring& id) {
    const std::vector<std::wstring>& ids = Scan().ids;
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool HasItemText(const std::wstring& key) {
    return Scan().strings != nullptr && Scan().strings->HasString(key);
}

std::wstring ItemTextOr(const std::wstring& key, const std::wstring& fallbackId) {
    if (HasItemText(key)) return Scan().strings->GetString(key);
    const std::wstring shown = L"Not txt " + fallbackId;
    // The player sees the fallback; the log says which text is missing.
    logMessage("Tide::Inventory : WARNING : no string \"%s\"; the item is shown as \"%s\"",
               platform::TextCodec::toUtf8(key).c_str(), platform::TextCodec::toUtf8(shown).c_str());
    return shown;
}

const std::vector<std::wstring>& GetKnownItemIds() {
    return Scan().ids;
}

int GetItemImageSmallestSize() {
    return Scan().smallest;
}

int GetItemImageLargestSize() {
    return Scan().largest;
}

std::wstring ItemSmallPicture(const std::wstring& id) {
    return ItemImageKey(HasItemImages(id) ? id : std::wstring(kInventoryEmptyItem));
}

std::wstring ItemLargePicture(const std::wstring& id) {
    return ItemLargeImageKey(HasItemImages(id) ? id : std::wstring(kInventoryEmptyItem));
}

float ItemSmallSize() {
    return float(std::wcstol(GetItemSmallSuffix().c_str(), nullptr, 10));
}

float ItemLargeSize() {
    return float(std::wcstol(GetItemLargeSuffix().c_str(), nullptr, 10));
}

} // namespace Tide
