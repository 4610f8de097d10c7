#pragma once
#include "engine/KObjectBase.h"

#include <mutex>

// A recursive lock: the thread holding it may acquire it again and releases it as often. The sound
// layer relies on that when a stream is stopped from inside the sound thread's locked pass.
class KSysLock : public KObjectBase {
public:
    KSysLock();
    ~KSysLock() override;
    KSysLock(const KSysLock&) = delete;
    KSysLock& operator=(const KSysLock&) = delete;

    void acquire() { m_mutex.lock(); }
    void release() { m_mutex.unlock(); }

    // Holds a lock for the life of a scope.
    class Scoped {
    public:
        explicit Scoped(KSysLock& lock) : m_lock(lock) { m_lock.acquire(); }
        explicit Scoped(KSysLock* lock) : Scoped(*lock) {}
        ~Scoped() { m_lock.release(); }
        Scoped(const Scoped&) = delete;
        Scoped& operator=(const Scoped&) = delete;

    private:
        KSysLock& m_lock;
    };

private:
    std::recursive_mutex m_mutex;
};
