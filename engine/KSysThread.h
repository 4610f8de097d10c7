#pragma once
#include "engine/KObjectBase.h"

#include <atomic>
#include <mutex>
#include <thread>

// A thread that starts running `function(argument, nullptr)` when constructed. Destroying it waits,
// with no time-out, for the function to return: the owner makes it return first through a stop
// flag of its own that the function polls.
class KSysThread : public KObjectBase {
public:
    typedef void (*Function)(void* argument, void* argument2);

    KSysThread(Function function, void* argument);
    ~KSysThread() override;
    KSysThread(const KSysThread&) = delete;
    KSysThread& operator=(const KSysThread&) = delete;

    // False when the system could not create the thread.
    bool hasHandle() const { return m_started; }
    // True once the function has returned.
    bool isFinished() const { return m_finished.load(); }
    // Waits with no time-out until the function has returned; harmless when called again.
    void wait();

    // Windows-style relative priority (-2 lowest .. +2 highest). Best effort: a raise becomes a lower
    // nice level when the system allows it (five nice steps a level); levels below normal keep the
    // normal nice level, since an unprivileged process could never undo a lowering and owners
    // lower only on the way to a raise.
    void setPriority(int priority);

private:
    void run();

    Function m_function;
    void* m_argument;
    void* m_argument2 = nullptr;
    std::atomic<bool> m_finished{false};
    bool m_started = false;
    std::mutex m_priorityLock; // guards the two fields below
    long m_threadId = 0;       // kernel id while the function runs, else 0
    int m_pendingNice = 0;
    bool m_hasPendingNice = false;
    std::thread m_thread;
};
