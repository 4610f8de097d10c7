#pragma once
#include "engine/KSysLock.h"
#include "framework/SharedItem.h"
#include "framework/SharedItemRef.h"
#include "framework/TideFont.h"

#include <map>
#include <string>
#include <utility>

namespace Tide {

// The application's font cache: one font per (path, variant), shared through counted handles and
// deleted by the end-of-frame purge once unreferenced. Works as the image cache does.
class FontManager {
public:
    using Key = std::pair<std::wstring, std::wstring>;

    FontManager();
    ~FontManager();
    FontManager(const FontManager&) = delete;
    FontManager& operator=(const FontManager&) = delete;

    // A path beginning with "!" gives an empty font that its owner fills.
    void GetFont(const std::wstring& path, const std::wstring& variant, SharedItemRef<TideFont>& handle,
                 bool* isNew = nullptr);
    // A new font over `path`, returned whether or not it could be opened.
    static TideFont* CreateFont(const std::wstring& path);
    void PurgeUnused(bool all);
    size_t GetEntryCount();

private:
    // Entries live on the heap so that one the forced purge orphans can outlive the map.
    std::map<Key, SharedItem<TideFont>*> m_entries;
    // Entries let go of since the last purge pass: a purge with none has nothing to free.
    SharedEntryReleases m_releases;
    KSysLock m_lock;
};

} // namespace Tide
