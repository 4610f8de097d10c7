#pragma once

namespace Tide {

// One entry of a shared-object cache (ImageManager, FontManager): the object loaded for one
// (path, variant) key and the number of handles pointing at it. The cache owns the object and
// deletes it itself when it purges the entry, so the entry's destructor leaves it alone.
template <class T> class SharedItem {
public:
    virtual ~SharedItem() = default;

    // Null while the load failed; later requests share the empty entry and do not retry.
    T* object = nullptr;
    int refCount = 0;
    // Set when the cache let go of the entry while handles still pointed at it (the forced purge
    // at shutdown); the last handle to let go then deletes the entry, so no handle is left
    // pointing at freed memory.
    bool orphaned = false;
};

// One purge pass over a cache's entries: frees every object nobody holds (or every object, when
// `all`), and orphans the entries that handles still point at. The caller holds the cache's lock.
template <class Map> void PurgeSharedEntries(Map& entries, bool all) {
    for (auto it = entries.begin(); it != entries.end();) {
        auto* entry = it->second;
        if (all || entry->refCount <= 0) {
            delete entry->object;
            entry->object = nullptr;
            if (entry->refCount <= 0) {
                delete entry;
            } else {
                entry->orphaned = true;
            }
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace Tide
