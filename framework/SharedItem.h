#pragma once

#include <atomic>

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
    // The releases counter of the cache holding the entry, bumped by the handle that lowers the
    // count to 0 (SharedItemRef::Release), so that the cache's purge knows whether any entry can
    // have become unreferenced since its last pass. Null for entries no cache counts.
    std::atomic<unsigned>* releases = nullptr;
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

// A cache's count of entries let go of, and the count its last full purge pass saw. An entry's
// count falls to 0 only through a handle's release, which bumps the counter: while the counter
// still reads what the last pass saw, every entry left after that pass is still referenced, and
// a purge of the unreferenced ones has nothing to do.
struct SharedEntryReleases {
    std::atomic<unsigned> count{0};
    unsigned seenByPurge = 0;
};

// PurgeSharedEntries for a cache that counts its releases: the pass over the entries is skipped
// when nothing was let go of since the last one (a purge of every entry always runs). The caller
// holds the cache's lock.
template <class Map> void PurgeReleasedEntries(Map& entries, bool all, SharedEntryReleases& releases) {
    // Read before the pass: a release racing with it is seen by the next purge.
    const unsigned now = releases.count.load(std::memory_order_acquire);
    if (!all && now == releases.seenByPurge) return;
    PurgeSharedEntries(entries, all);
    releases.seenByPurge = now;
}

} // namespace Tide
