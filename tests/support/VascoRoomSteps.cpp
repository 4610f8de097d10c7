#include "tests/support/VascoRoomSteps.h"

namespace testsupport {

} // namespace testsupport
