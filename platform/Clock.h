#pragma once
#include <cstdint>
#include <functional>

namespace platform {

// The process's millisecond clock. It reads CLOCK_MONOTONIC, counted from the first reading;
// tests replace the source with one of their own so that timing code runs deterministically.
class Clock {
public:
    using Source = std::function<int64_t()>;

    // Milliseconds since the clock started (or whatever the installed source says).
    static int64_t milliseconds();

    // Installs a replacement source; an empty function restores the system clock.
    static void setSource(Source source);

    // Reads CLOCK_MONOTONIC in milliseconds, ignoring any installed source.
    static int64_t systemMilliseconds();
};

} // namespace platform
