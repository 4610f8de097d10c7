#pragma once
#include <string>

namespace Tide {

// One timed line of text shown over a movie, from `start` to `end` milliseconds of the screen's
// time. A line with a stream id starts that music stream (a voice) when it first shows.
struct MovieSubtitle {
    int streamId = -1;
    bool started = false;
    float start = 0.0f;
    float end = 0.0f;
    std::wstring text;
};

} // namespace Tide
