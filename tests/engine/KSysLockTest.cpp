#include "engine/KSysLock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Starts a thread that takes the lock, notes it and lets it go.
class Contender {
public:
    explicit Contender(KSysLock& lock)
        : m_thread([this, &lock] {
              lock.acquire();
              acquired = true;
              lock.release();
          }) {}
    ~Contender() { m_thread.join(); }
    bool acquiredWithin(std::chrono::milliseconds limit) const {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!acquired && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return acquired;
    }
    std::atomic<bool> acquired{false};

private:
    std::thread m_thread;
};

} // namespace

TEST(KSysLock, SameThreadMayAcquireAgainAndOthersWaitUntilTheLastRelease) {
    KSysLock lock;
    lock.acquire();
    lock.acquire(); // would deadlock on a plain mutex
    Contender other(lock);
    lock.release();
    // Still held once: the other thread must not get in.
    EXPECT_FALSE(other.acquiredWithin(std::chrono::milliseconds(50)));
    lock.release();
    EXPECT_TRUE(other.acquiredWithin(std::chrono::seconds(10)));
}

TEST(KSysLock, GuardsSharedCountsAcrossThreads) {
    KSysLock lock;
    long count = 0;
    auto work = [&] {
        for (int i = 0; i < 20000; ++i) {
            lock.acquire();
            lock.acquire();
            ++count;
            lock.release();
            lock.release();
        }
    };
    std::thread a(work), b(work), c(work);
    a.join();
    b.join();
    c.join();
    EXPECT_EQ(count, 60000);
}
