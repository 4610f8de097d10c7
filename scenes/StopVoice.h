#pragma once

namespace Tide {

// Stops the voice stream (kVoiceStream) when it plays.
void StopVoice();

} // namespace Tide
