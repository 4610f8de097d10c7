// Feeds outside bytes to the engine's reader of Targa pictures and checks what it hands back.
#include "fuzz/ImageFuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzImageDecode(K_IMAGE_TGA, data, size, true);
    return 0;
}
