#pragma once
#include <atomic>
#include <mutex>
#include <ostream>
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
// A window is known by its X id only while it exists: the server hands a leaving client's ids to
// the next client, so a box of a later start may carry the id of an earlier start's box.
class XForeignWindowWatch {
public:
    // A foreign window: its title ("(no title)" for one without) and what the test said it was
    // doing when the window showed (empty when it said nothing).
    struct Sighting {
        std::string title;
        std::string during;
        bool operator==(const Sighting&) const = default;
        friend std::ostream& operator<<(std::ostream& out, const Sighting& s) {
            return out << '"' << s.title << "\" during \"" << s.during << '"';
        }
    };

    XForeignWindowWatch(const std::string& display, const std::string& gameTitlePart);
    ~XForeignWindowWatch();
    XForeignWindowWatch(const XForeignWindowWatch&) = delete;
    XForeignWindowWatch& operator=(const XForeignWindowWatch&) = delete;

    // False when the display could not be opened.
    bool open() const { return m_display != nullptr; }
    // Names what the test does from now on (a start, a scene), for the windows seen from now on.
    void during(const std::string& what);
    // The foreign windows seen so far, in order.
    std::vector<Sighting> sightings() const;
    // Their titles alone.
    std::vector<std::string> foreign() const;
    // Looks once more at once (the watch looks every few milliseconds by itself).
    void look();

private:
    void run();
    void lookLocked();

    void* m_display = nullptr;
    std::string m_gameTitlePart;
    mutable std::mutex m_lock;
    // The foreign windows that still exist, by X id: forgotten when the server destroys them.
    std::set<unsigned long> m_seen;
    std::vector<Sighting> m_foreign;
    std::string m_during;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

} // namespace testsupport
