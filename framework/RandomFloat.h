#pragma once

namespace Tide {

// A float uniformly spread between lo and hi, drawn from the program-wide rand (0..32767). The
// factor is rounded to single precision before it scales the range, so the same seed gives the same
// float on every machine.
float RandomFloat(float lo, float hi);

} // namespace Tide
