#pragma once
#include <string>
#include <vector>

namespace Tide {

// The ambient loop and the voice lines of the scenes, one set for the whole program. The ambient
// plays on music stream 0 at the sound-effect volume, voices on stream 1 at the voice volume. Every
// operation does nothing, and every query answers false, while the sound system has not started.

// Loads `file` into stream 0 and plays it, fading in at 0.3, looped when `loop` is set (one-shot
// sound tracks that must stop with the ambient pass 0); remembers stream 0 and the file.
void PlayAmbientLoop(const std::wstring& file, bool loop);
// Stops every remembered stream and forgets them and the current file.
void StopAmbient();
// The file of the ambient now playing; empty when none.
std::wstring GetCurrentAmbient();
// The streams StopAmbient will stop, once per PlayAmbientLoop since the last stop.
std::vector<int> GetAmbientStreamIds();

// Loads `file` into stream 1 (replacing a voice that plays) and plays it once at the voice volume.
void PlayVoice(const std::wstring& file);
// Stream 1 plays.
bool IsVoicePlaying();

} // namespace Tide
