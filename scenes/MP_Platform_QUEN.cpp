#include "scenes/MP_Platform_QUEN.h"

#include "engine/KMiscTools.h"

MP_Platform_QUEN::MP_Platform_QUEN() = default;

MP_Platform_QUEN::~MP_Platform_QUEN() = default;

unsigned MP_Platform_QUEN::GetTick() const {
    return static_cast<unsigned>(KMiscTools::getMilliseconds());
}
