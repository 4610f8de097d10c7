// Feeds arbitrary bytes to the engine's Ogg Vorbis reader (the decoder on its in-memory file
// callbacks), as a sample or a stream would read them.
#include "engine/KSound.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KSound::DecodedPcm pcm;
    if (KSound::decodeOgg(data, size, pcm) && pcm.size) {
        volatile unsigned sum = 0;
        for (size_t i = 0; i < pcm.size; ++i)
            sum = sum + pcm.bytes[i];
    }
    return 0;
}
