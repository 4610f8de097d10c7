#pragma once

namespace Tide {

// Stops the voice stream (music stream 1) when it plays.
void StopVoice();

} // namespace Tide
