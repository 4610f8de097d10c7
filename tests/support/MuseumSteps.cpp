#include "tests/support/MuseumSteps.h"

namespace testsupport {

} // namespace testsupport
