#include "tests/support/FishingVillageSteps.h"

namespace testsupport {

} // namespace testsupport
