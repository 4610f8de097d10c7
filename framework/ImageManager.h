#pragma once
#include "core/Color.h"
#include "engine/KSysLock.h"
#include "framework/SharedItem.h"
#include "framework/SharedItemRef.h"
#include "framework/TideImage.h"

#include <map>
#include <string>
#include <utility>

namespace Tide {

// The application's image cache: one loaded image per (path, variant), shared through counted
// handles and deleted by the end-of-frame purge once no handle points at it. Also carries the
// pixel helpers the resource loader applies to freshly loaded images.
class ImageManager {
public:
    using Key = std::pair<std::wstring, std::wstring>;

    ImageManager();
    ~ImageManager();
    ImageManager(const ImageManager&) = delete;
    ImageManager& operator=(const ImageManager&) = delete;

    // Points `handle` at the entry of (path, variant), loading the image when the entry is new.
    // A path beginning with "!" gives an empty image that its owner fills. A failed load leaves
    // the entry empty, and later requests for the key share that empty entry.
    void GetImage(const std::wstring& path, const std::wstring& variant, bool withAlphaFile,
                  SharedItemRef<TideImage>& handle, bool* isNew = nullptr);
    // A new image loaded from `path`, or null when it cannot be loaded.
    static TideImage* CreateImageFromFile(const std::wstring& path, bool withAlphaFile);
    static TideImage* CreateImageFromNarrowPath(const std::string& path);
    // Deletes the objects of unreferenced entries, or of every entry with `all`.
    void PurgeUnused(bool all);
    size_t GetEntryCount();

    static void ColorizeImage(const Color& factor, TideImage* image);
    static void MirrorImageX(TideImage* image);
    static void MirrorImageY(TideImage* image);
    static void ShiftImageHue(TideImage* image, int shift);
    static bool RotateImage(TideImage* image, int degrees);
    static bool ScaleImage(TideImage* image, float scaleX, float scaleY);

    // One pixel word (red in the low byte) with its hue moved by `shift` on a 0..255 scale.
    static uint32_t ShiftPixelHue(uint32_t pixel, int shift);

private:
    // Entries live on the heap so that one the forced purge orphans can outlive the map.
    std::map<Key, SharedItem<TideImage>*> m_entries;
    // Entries let go of since the last purge pass: a purge with none has nothing to free.
    SharedEntryReleases m_releases;
    KSysLock m_lock;
};

} // namespace Tide
