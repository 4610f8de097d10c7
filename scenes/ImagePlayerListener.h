#pragma once

namespace Tide {

class ImagePlayer;

// Told when an image player's sequence, played without looping, reaches its last frame.
class ImagePlayerListener {
public:
    virtual ~ImagePlayerListener() = default;
    virtual void OnImagePlayerFinished(ImagePlayer* player) { (void)player; }
};

} // namespace Tide
