#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// Sound fixtures made by the tests themselves: WAV files byte by byte and Ogg Vorbis encoded in
// memory, so that no sound file from elsewhere enters the project.

// 16-bit samples of a sine, interleaved over `channels` (every channel the same).
std::vector<int16_t> sine(int frames, int channels, int rate, double hz, int amplitude);
// A constant level, interleaved (left, right for stereo).
std::vector<int16_t> constant(int frames, int left, int right);

// One RIFF chunk: identifier, little-endian length (or `declaredLength` when not negative), data
// and the pad byte of an odd length.
std::string wavChunk(const std::string& id, const std::string& data, int64_t declaredLength = -1);
// The 16 bytes of a format chunk's data.
std::string wavFormat(int tag, int channels, int rate, int bits);
// "RIFF" + size + "WAVE" + chunks; the size is the real one unless `declaredSize` is given.
std::string wavFile(const std::string& chunks, int64_t declaredSize = -1);
// A plain 16-bit PCM WAV holding `samples`.
std::string pcmWav(const std::vector<int16_t>& samples, int channels, int rate);
std::string bytesOf(const std::vector<int16_t>& samples);

// Encodes interleaved 16-bit samples as Ogg Vorbis (quality 0.4); empty on failure.
std::string encodeOgg(const std::vector<int16_t>& samples, int channels, int rate);

} // namespace testsupport
