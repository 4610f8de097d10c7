#include "extras/Aquarium.h"

namespace Tide {

Aquarium::Aquarium(QuenApp* app) : StandInScreen(app, L"aquarium", Color{10, 60, 110, 255}, true) {}

Aquarium::~Aquarium() = default;

} // namespace Tide
