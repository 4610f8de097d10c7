#include "tests/support/EntranceVascoSteps.h"

namespace testsupport {

} // namespace testsupport
