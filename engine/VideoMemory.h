#pragma once
#include <cstdint>

// Bytes of video memory the display reports as available for surfaces; 0 when unknown. There is
// no portable query for it here, so the answer is always 0 (the callers treat 0 as "no figure").
int64_t getAvailableVideoMemory();
