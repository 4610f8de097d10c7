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

} // namespace Tide
