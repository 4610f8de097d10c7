#pragma once

namespace Tide {

// Told after every change of a hint object's done flag through the hint service (SetDone, SetUndone),
// whether or not the id was known. The game itself registers none; developer views may.
class HintSystemListener {
public:
    virtual ~HintSystemListener() = default;
    virtual void OnHintsChanged() = 0;
};

} // namespace Tide
