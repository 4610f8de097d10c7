#include "scenes/MiniGameSkipSwitch.h"

namespace Tide {

bool g_miniGameSkipSwitch = true;

} // namespace Tide
