#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Tide {

// The developer's section profiler (F2 in developer mode starts and stops it). While it runs,
// code records the begin and end of named sections; stopping replays the events into per-section
// statistics, and the report lists them by name with their share of the run.
class Profiler {
public:
    using Clock = std::function<unsigned()>;

    explicit Profiler(Clock clock);

    void Start();
    // Returns the run's length in ms, less the profiler's own bookkeeping.
    unsigned long Stop();
    bool IsRunning() const { return mRunning; }

    // Records the begin (true) or end (false) of a section at the current time; ignored while the
    // profiler is not running. Sections nest: only the outermost call of a section is timed.
    void Record(const std::string& section, bool begin);

    // "Total Time: <ms> ms\n", then one line per section in name order.
    std::string GetReport() const;

private:
    struct Event {
        std::string section;
        unsigned time;
        bool begin;
    };
    struct Section {
        int calls = 0;
        int depth = 0;
        unsigned start = 0;
        unsigned long total = 0;
        unsigned longest = 0;
    };

    void Replay(const Event& event);

    Clock mClock;
    std::vector<Event> mEvents;
    std::map<std::string, Section> mSections;
    bool mRunning = false;
    unsigned mStartTime = 0;
    unsigned long mTotalTime = 0;
    unsigned long mBookkeeping = 0;
};

} // namespace Tide
