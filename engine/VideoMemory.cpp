/*
 * Answers with a constant and queries nothing, so calls cost nothing.
 */
#include "engine/VideoMemory.h"

int64_t getAvailableVideoMemory() {
    return 0;
}
