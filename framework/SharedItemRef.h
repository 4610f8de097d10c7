#pragma once
#include "framework/SharedItem.h"

namespace Tide {

// A counted handle to a cache entry, held by value. Releasing it only lowers the count: the
// cache deletes unreferenced objects in its end-of-frame purge, so an object released and asked
// for again within one frame is not reloaded. A handle may instead hold an object directly,
// outside any cache, and then deletes it when it owns it.
template <class T> class SharedItemRef {
public:
    SharedItemRef() = default;
    SharedItemRef(const SharedItemRef& other) : m_entry(other.m_entry) {
        if (m_entry) ++m_entry->refCount;
    }
    SharedItemRef& operator=(const SharedItemRef& other) {
        // Taking the other entry before letting go keeps a handle assigned to itself (or to a
        // handle of the same entry) from dropping the count to 0 on the way.
        SharedItem<T>* entry = other.m_entry;
        if (entry) ++entry->refCount;
        const bool owns = m_owns;
        Release();
        m_owns = owns;
        m_entry = entry;
        return *this;
    }
    virtual ~SharedItemRef() { Release(); }

    // Lets go of what the handle holds (the owns flag is cleared with it), then points at `entry`.
    void Attach(SharedItem<T>* entry) {
        if (entry) ++entry->refCount;
        Release();
        m_entry = entry;
    }
    // Holds `object` without a cache entry; `owns` makes the handle delete it on release.
    void SetDirect(T* object, bool owns) {
        Release();
        m_direct = object;
        m_owns = owns;
    }
    void Release() {
        if (m_owns && m_direct) delete m_direct;
        if (m_entry && --m_entry->refCount <= 0) {
            if (m_entry->orphaned)
                delete m_entry;
            else if (m_entry->releases)
                m_entry->releases->fetch_add(1, std::memory_order_release);
        }
        m_entry = nullptr;
        m_direct = nullptr;
        m_owns = false;
    }

    T* Get() const {
        if (m_direct) return m_direct;
        return m_entry ? m_entry->object : nullptr;
    }
    SharedItem<T>* GetEntry() const { return m_entry; }

private:
    SharedItem<T>* m_entry = nullptr;
    T* m_direct = nullptr;
    bool m_owns = false;
};

} // namespace Tide
