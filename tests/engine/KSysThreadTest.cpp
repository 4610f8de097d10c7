/*
 * Runs small functions on KSysThread objects and checks when they start, finish and are waited
 * for, and how priorities act on them. Each test shares a Work record with its thread: the test
 * sets release, and the function reports back through the other fields. The record must outlive
 * the thread, so it is declared first. Priority tests set the level before release, because the
 * function reads its nice level only on the way out.
 */
#include "engine/KSysThread.h"
#include "platform/SystemInfo.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

struct Work {
    std::atomic<bool> release{false};
    std::atomic<bool> returned{false};
    // Starts outside the range of real nice levels, so a function that never reported can't pass
    // for one at normal priority.
    std::atomic<int> nice{1000};
    void* first = nullptr;
    // Starts non-null, so finding nullptr later proves that the thread really passed it.
    void* second = reinterpret_cast<void*>(1);
};

void returnAtOnce(void* argument, void* second) {
    auto* work = static_cast<Work*>(argument);
    work->first = argument;
    work->second = second;
    work->returned = true;
}

// Runs until released, then reports its nice level as it leaves.
void runUntilReleased(void* argument, void*) {
    auto* work = static_cast<Work*>(argument);
    while (!work->release)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    work->nice = platform::SystemInfo::currentThreadNice();
    // Keeps the function running a little after its last report. A wait or destructor that came
    // back too early would find returned still false.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    work->returned = true;
}

// Gives up after ten seconds without failing; the caller's next expectation decides.
void waitUntil(const std::atomic<bool>& flag) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!flag && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

} // namespace

TEST(KSysThread, RunsTheFunctionWithItsArgumentAndSetsFinished) {
    Work work;
    auto* thread = new KSysThread(returnAtOnce, &work);
    EXPECT_TRUE(thread->hasHandle());
    thread->wait();
    EXPECT_TRUE(thread->isFinished());
    EXPECT_TRUE(work.returned);
    EXPECT_EQ(work.first, &work);
    EXPECT_EQ(work.second, nullptr);
    thread->wait(); // a second wait returns at once
    delete thread;
}

TEST(KSysThread, FinishedFlagTurnsTrueOnlyAfterTheFunctionReturns) {
    Work work;
    KSysThread thread(runUntilReleased, &work);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(thread.isFinished());
    work.release = true;
    waitUntil(work.returned);
    // The function sets returned just before it actually returns, so the finished flag may follow
    // slightly later and has to be polled.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!thread.isFinished() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    EXPECT_TRUE(thread.isFinished());
}

TEST(KSysThread, DestroyingWaitsForTheFunctionToReturn) {
    Work work;
    auto* thread = new KSysThread(runUntilReleased, &work);
    // The release comes from a second thread because the delete below blocks this one.
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        work.release = true;
    });
    delete thread; // blocks until the function has returned
    EXPECT_TRUE(work.returned);
    releaser.join();
}

TEST(KSysThread, ManyThreadsEachRunOnce) {
    // The vector is sized once and never grows, since the threads hold pointers to its elements.
    std::vector<Work> works(16);
    std::vector<KSysThread*> threads;
    for (Work& w : works)
        threads.push_back(new KSysThread(returnAtOnce, &w));
    for (KSysThread* t : threads)
        delete t;
    for (const Work& w : works)
        EXPECT_TRUE(w.returned);
}

// Priorities are best effort: raising needs privileges here, and levels below normal are not
// applied because an unprivileged process could never raise them back.
TEST(KSysThread, PriorityNeverDropsBelowNormal) {
    const int normal = platform::SystemInfo::currentThreadNice();
    for (int priority : {-2, -1, 0}) {
        Work work;
        KSysThread thread(runUntilReleased, &work);
        thread.setPriority(priority);
        work.release = true;
        thread.wait();
        EXPECT_EQ(work.nice.load(), normal) << priority;
    }
    Work work;
    KSysThread thread(runUntilReleased, &work);
    thread.setPriority(2);
    work.release = true;
    thread.wait();
    // A lower nice value means a higher priority. Equality is accepted for processes that may not
    // raise it.
    EXPECT_LE(work.nice.load(), normal);
    thread.setPriority(2); // after the end: ignored
}

TEST(KSysThread, RaisedPriorityIsAppliedWhenTheSystemAllowsIt) {
    // Probe whether this process may lower a nice level at all.
    std::atomic<bool> allowed{false};
    // A separate thread takes the trial change, so the test's own nice level stays as it was.
    std::thread probe([&] {
        allowed = platform::SystemInfo::setThreadNice(platform::SystemInfo::currentThreadId(),
                                                      platform::SystemInfo::currentThreadNice() - 1);
    });
    probe.join();
    if (!allowed) GTEST_SKIP() << "this process may not raise thread priorities";
    Work work;
    KSysThread thread(runUntilReleased, &work);
    thread.setPriority(2);
    work.release = true;
    thread.wait();
    EXPECT_EQ(work.nice.load(), -10);
}
