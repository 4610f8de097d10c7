#pragma once

namespace Tide {

class MovieObj;

// Told once when a movie object's movie, played without looping, reaches its end.
class MovieObjListener {
public:
    virtual ~MovieObjListener() = default;
    virtual void OnMovieFinished(MovieObj* movie) { (void)movie; }
};

} // namespace Tide
