#include "engine/KSysThread.h"

#include "platform/SystemInfo.h"

#include <algorithm>
#include <system_error>

namespace {
// Windows' relative levels are about five nice steps apart in effect.
constexpr int kNicePerLevel = 5;
} // namespace

KSysThread::KSysThread(Function function, void* argument) : m_function(function), m_argument(argument) {
    try {
        m_thread = std::thread(&KSysThread::run, this);
        m_started = true;
    } catch (const std::system_error&) {
        m_started = false;
    }
}

KSysThread::~KSysThread() {
    wait();
}

void KSysThread::wait() {
    if (m_thread.joinable()) m_thread.join();
}

void KSysThread::run() {
    {
        std::lock_guard<std::mutex> guard(m_priorityLock);
        m_threadId = platform::SystemInfo::currentThreadId();
        if (m_hasPendingNice) platform::SystemInfo::setThreadNice(m_threadId, m_pendingNice);
    }
    if (m_function) m_function(m_argument, m_argument2);
    {
        // Once the function is done the kernel id may be handed to another thread.
        std::lock_guard<std::mutex> guard(m_priorityLock);
        m_threadId = 0;
    }
    m_finished.store(true);
}

void KSysThread::setPriority(int priority) {
    // Below-normal levels stay at the normal nice level: raising it back would need privileges.
    const int nice = std::max(-20, -std::max(priority, 0) * kNicePerLevel);
    std::lock_guard<std::mutex> guard(m_priorityLock);
    if (m_threadId != 0) {
        platform::SystemInfo::setThreadNice(m_threadId, nice);
    } else if (!m_finished.load()) {
        m_pendingNice = nice;
        m_hasPendingNice = true;
    }
}
