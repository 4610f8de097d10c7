#pragma once

namespace Tide {

// Told by a movie screen how it ends: OnMovieClosing when it starts closing (the movie ended or
// the player skipped it), OnMovieFinished once the screen has closed. Both do nothing by default.
class QuenMovieWidget_Callbacks {
public:
    virtual ~QuenMovieWidget_Callbacks() = default;
    virtual void OnMovieFinished() {}
    virtual void OnMovieClosing() {}
};

} // namespace Tide
