#include "hints/HintSystem.h"

namespace Tide {

HintSystem::HintSystem() = default;

HintSystem::~HintSystem() = default;

} // namespace Tide
