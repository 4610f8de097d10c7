#pragma once
#include "app/StandInScreen.h"

namespace Tide {

// The dolphin pool; a click or Escape leads back to the main menu with a fade-in.
// This is the least form until the bonus extras are built: a panel without the dolphin pool.
class Dolphin : public StandInScreen {
public:
    explicit Dolphin(QuenApp* app);
    ~Dolphin() override;
};

} // namespace Tide
