#include "extras/Dolphin.h"

namespace Tide {

Dolphin::Dolphin(QuenApp* app) : StandInScreen(app, L"dolphin pool", Color{10, 90, 120, 255}, true) {}

Dolphin::~Dolphin() = default;

} // namespace Tide
