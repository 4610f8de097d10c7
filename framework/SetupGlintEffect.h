#pragma once

namespace Tide {

class PartEffect;

// Turns `effect` into the glint sparkle the scenes show at a random glint point: one additive
// emitter of the "IMAGE_PART5" image with the glint's own curves. The caller places the effect,
// plays it without clearing and prewarms it.
void SetupGlintEffect(PartEffect* effect);

} // namespace Tide
