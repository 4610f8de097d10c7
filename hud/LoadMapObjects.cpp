#include "hud/LoadMapObjects.h"

namespace Tide {

void LoadMapObjects() {}

} // namespace Tide
