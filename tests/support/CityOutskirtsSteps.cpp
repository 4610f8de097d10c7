#include "tests/support/CityOutskirtsSteps.h"

namespace testsupport {

} // namespace testsupport
