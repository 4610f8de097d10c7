#pragma once
#include <atomic>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// Watches the top-level windows of an X server while a test plays the game on it, as a player's
// desktop shows them: every window shown at the top of the tree whose title does not hold the
// game's counts as foreign (a message box, a developer's box, a second window of any kind). Each
// is recorded once and asked to close, as a window manager's close button asks (SDL's message box
// answers it), so that the game does not wait on it for good and the test goes on to fail.
class XForeignWindowWatch {
public:
    XForeignWindowWatch(const std::string& display, const std::string& gameTitlePart);
    ~XForeignWindowWatch();
    XForeignWindowWatch(const XForeignWindowWatch&) = delete;
    XForeignWindowWatch& operator=(const XForeignWindowWatch&) = delete;

    // False when the display could not be opened.
    bool open() const { return m_display != nullptr; }
    // The titles of the foreign windows seen so far ("(no title)" for one without), in order.
    std::vector<std::string> foreign() const;
    // Looks once more at once (the watch looks every few milliseconds by itself).
    void look();

private:
    void run();
    void lookLocked();

    void* m_display = nullptr;
    std::string m_gameTitlePart;
    mutable std::mutex m_lock;
    std::set<unsigned long> m_seen;
    std::vector<std::string> m_foreign;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

} // namespace testsupport
