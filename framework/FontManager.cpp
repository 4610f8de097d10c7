/*
 * Looks fonts up by path and variant under a lock, makes the missing ones and hands out counted
 * handles to them. Entries report their releases through one shared counter, which the purge reads
 * to tell whether there is anything to free.
 */
#include "framework/FontManager.h"

namespace Tide {

FontManager::FontManager() = default;

FontManager::~FontManager() {
    PurgeUnused(true);
}

void FontManager::GetFont(const std::wstring& path, const std::wstring& variant,
                          SharedItemRef<TideFont>& handle, bool* isNew) {
    m_lock.acquire();
    auto [it, inserted] = m_entries.try_emplace(Key(path, variant), nullptr);
    if (inserted) {
        it->second = new SharedItem<TideFont>;
        it->second->releases = &m_releases.count;
    }
    SharedItem<TideFont>* entry = it->second;
    // Attached before the lock is let go, so a purge cannot find the new entry unreferenced and
    // delete it.
    handle.Attach(entry);
    m_lock.release();
    if (isNew) *isNew = inserted;
    if (!inserted) return;
    // Made outside the lock, as images are; fonts are asked for on the main thread only.
    entry->object = !path.empty() && path[0] == L'!' ? new TideFont : CreateFont(path);
}

TideFont* FontManager::CreateFont(const std::wstring& path) {
    return new TideFont(path);
}

void FontManager::PurgeUnused(bool all) {
    m_lock.acquire();
    PurgeReleasedEntries(m_entries, all, m_releases);
    m_lock.release();
}

size_t FontManager::GetEntryCount() {
    m_lock.acquire();
    const size_t count = m_entries.size();
    m_lock.release();
    return count;
}

} // namespace Tide
