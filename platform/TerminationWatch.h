#pragma once

namespace platform {

// The system's request to end the program (SIGTERM, SIGINT) while the program cannot hear it the
// usual way: SDL turns those signals into its quit event, which only a pumped event loop sees, and
// a modal box keeps the loop from pumping until it is answered. While a watch is held the signals
// are the watch's (SDL's handlers are put back when the last holder lets go); the holder polls
// `requested` and ends the program itself.
class TerminationWatch {
public:
    TerminationWatch();
    ~TerminationWatch();
    TerminationWatch(const TerminationWatch&) = delete;
    TerminationWatch& operator=(const TerminationWatch&) = delete;

    // Whether a termination request came while a watch was held.
    static bool requested();
};

} // namespace platform
