#pragma once

namespace Tide {

// Told when the player has chosen the difficulty with OK; the opener of the dialog (the main menu,
// the settings window) then removes it and goes on.
class HardModeListener {
public:
    virtual ~HardModeListener() = default;
    virtual void OnModeChosen() = 0;
};

} // namespace Tide
