#pragma once

namespace Tide {

// Told when the profiles window closes (OK or cancel), in this order: the player may have changed,
// then the window is gone from the input.
class ProfileWindowListener {
public:
    virtual ~ProfileWindowListener() = default;
    virtual void OnProfileChanged() = 0;
    virtual void OnProfileWindowClosed() = 0;
};

} // namespace Tide
