#include "tests/support/DoloresHouseSteps.h"

namespace testsupport {

} // namespace testsupport
