#include "scenes/MP_Device_WRAP.h"

MP_Device_WRAP::MP_Device_WRAP(Tide::TideAppBase* app) : mApp(app) {}

MP_Device_WRAP::~MP_Device_WRAP() = default;

bool MP_Device_WRAP::Create() {
    mCreated = true;
    return true;
}
