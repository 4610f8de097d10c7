#include "tests/support/CityEmbankmentSteps.h"

namespace testsupport {

} // namespace testsupport
