// Feeds arbitrary bytes to the engine's WAV reader: it must refuse what it cannot play and never
// read outside the bytes it was given.
#include "engine/KSound.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KSound::DecodedPcm pcm;
    if (KSound::decodeWav(data, size, pcm) && pcm.size) {
        // Touch every decoded byte so that a size beyond the buffer shows.
        volatile unsigned sum = 0;
        for (size_t i = 0; i < pcm.size; ++i)
            sum = sum + pcm.bytes[i];
    }
    return 0;
}
