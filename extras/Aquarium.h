#pragma once
#include "app/StandInScreen.h"

namespace Tide {

// The aquarium; a click or Escape leads back to the main menu with a fade-in.
// This is the least form until the bonus extras are built: a panel without the aquarium.
class Aquarium : public StandInScreen {
public:
    explicit Aquarium(QuenApp* app);
    ~Aquarium() override;
};

} // namespace Tide
