/*
 * Plugs the particle library into the application's renderer: creating the device only raises a
 * flag, and each atlas requested is a new heap object handed to the caller.
 */
#include "scenes/MP_Device_WRAP.h"

#include "scenes/MP_Atlas_WRAP.h"

MP_Device_WRAP::MP_Device_WRAP(Tide::TideAppBase* app) : MP_Device(1280, 768), m_app(app) {}

MP_Device_WRAP::~MP_Device_WRAP() = default;

bool MP_Device_WRAP::Create() {
    m_created = true;
    return true;
}

MP_Atlas* MP_Device_WRAP::NewAtlas(int width, int height, const char* file) {
    return new MP_Atlas_WRAP(width, height, file);
}

MP_Device_WRAP* MP_Device_WRAP::GetCurrentWrap() {
    return dynamic_cast<MP_Device_WRAP*>(MP_Device::GetCurrent());
}
