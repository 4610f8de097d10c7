/*
 * Keeps loaded pictures in a map from cleaned path to image and holder count. GetImage adds a
 * holder and ReleaseImage takes one away, so each successful get needs one release with a path
 * that cleans to the same key. The cache owns the images; holders must not delete them.
 */
#include "scenes/DreamImageManager.h"

#include "engine/KMiscTools.h"
#include "framework/ImageManager.h"
#include "framework/TideImage.h"

#include <map>
#include <utility>

namespace Tide {

namespace {

struct Entry {
    int count = 0;
    TideImage* image = nullptr;
};

std::map<std::string, Entry>& Cache() {
    // Built on first use, so it exists whenever a caller first asks for an image.
    static std::map<std::string, Entry> cache;
    return cache;
}

void RemoveFirst(std::string& text, const std::string& what) {
    const size_t at = text.find(what);
    if (at != std::string::npos) text.erase(at, what.size());
}

} // namespace

std::string DreamImageManager::CleanPath(const std::string& path) {
    std::string clean = path;
    RemoveFirst(clean, "($lg)");
    RemoveFirst(clean, "($l)");
    return clean;
}

TideImage* DreamImageManager::GetImage(TideAppBase*, const std::string& path) {
    const std::string key = CleanPath(path);
    auto& cache = Cache();
    const auto known = cache.find(key);
    if (known != cache.end()) {
        ++known->second.count;
        return known->second.image;
    }
    // The file is loaded by the cleaned path, so spellings with and without a placeholder share
    // one image.
    TideImage* image = ImageManager::CreateImageFromNarrowPath(key);
    if (image == nullptr) {
        KMiscTools::messageBox("DreamImageManager Error", ("Image: " + key + " not found!").c_str());
        image = ImageManager::CreateImageFromNarrowPath(kDefaultPicture);
    }
    if (image == nullptr) return nullptr;
    // A default picture is stored under the requested path too, so asking again finds it and shows
    // no second message box. When even the default fails nothing is stored, and the next request
    // tries to load again.
    cache[key] = Entry{1, image};
    return image;
}

bool DreamImageManager::ReleaseImage(const std::string& path) {
    auto& cache = Cache();
    const auto it = cache.find(CleanPath(path));
    if (it == cache.end()) return false;
    if (--it->second.count <= 0) {
        delete it->second.image;
        cache.erase(it);
    }
    return true;
}

int DreamImageManager::GetRefCount(const std::string& path) {
    const auto it = Cache().find(CleanPath(path));
    return it != Cache().end() ? it->second.count : 0;
}

size_t DreamImageManager::GetImageCount() {
    return Cache().size();
}

void DreamImageManager::Clear() {
    // The counts are ignored here: pointers that holders still keep are dangling afterwards.
    for (auto& [path, entry] : Cache())
        delete entry.image;
    Cache().clear();
}

} // namespace Tide
