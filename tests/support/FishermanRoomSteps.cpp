#include "tests/support/FishermanRoomSteps.h"

namespace testsupport {

} // namespace testsupport
