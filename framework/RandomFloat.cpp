#include "framework/RandomFloat.h"

#include "platform/WinRand.h"

namespace Tide {

namespace {
// Close to 1 / 32767: the largest rand result gives a factor just above 1.
constexpr double kRandScale = 0.000030518509447574615;
} // namespace

float RandomFloat(float lo, float hi) {
    const float f = static_cast<float>(platform::WinRand::next() * kRandScale);
    return lo + (hi - lo) * f;
}

} // namespace Tide
