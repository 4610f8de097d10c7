#pragma once
#include <cstdint>
#include <functional>

// The frame limiter and the frame-time history of a window's present. The limiter sleeps in 1 ms
// steps and carries the fraction of the period from frame to frame, so that with a cap of 60 the
// frames take 16 or 17 ms and three of them 50 ms.
class KFrameTiming {
public:
    using Sleeper = std::function<void(int milliseconds)>;
    static constexpr int kHistory = 8;
    static constexpr double kDefaultFrameTime = 1000.0 / 60.0;
    static constexpr int64_t kMaxFrameTime = 2000;

    // `sleeper` replaces the real sleep (tests advance their clock in it).
    explicit KFrameTiming(Sleeper sleeper = {});

    // No previous present; the history is emptied.
    void reset();
    // One present: holds the frame to the cap (0 or below = none), then records its time. Returns
    // the clock reading taken before the limiter and the time since the previous present.
    void present(int cap, int64_t* elapsedBeforeWait = nullptr);

    // Average of the recorded frame times; the 60 Hz period while nothing was recorded.
    double getFrameTime() const;
    int count() const { return m_count; }
    double historyAt(int index) const { return m_history[index]; }
    int64_t lastPresent() const { return m_last; }

private:
    Sleeper m_sleeper;
    int64_t m_last = -1;
    double m_remainder = 0.0; // milliseconds; double so that 3 x 1000/60 comes to 50, not 49
    double m_history[kHistory] = {};
    int m_count = 0;
    double m_average = 0.0;
};
