#include "tests/support/VascoResidenceSteps.h"

namespace testsupport {

} // namespace testsupport
