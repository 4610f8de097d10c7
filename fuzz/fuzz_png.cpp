// Feeds outside bytes to the engine's reader of PNG pictures (including Apple's CgBI form) and checks what it
// hands back.
#include "fuzz/ImageFuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzImageDecode(K_IMAGE_PNG, data, size, true);
    return 0;
}
