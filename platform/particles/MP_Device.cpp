/*
 * Tracks the device constructed last and supplies plain defaults for derived devices. BeginScene
 * asks the virtual IsLost and, if true, has the manager restore its atlases.
 */
#include "platform/particles/MP_Device.h"

#include "platform/particles/MP_Atlas.h"
#include "platform/particles/MP_Manager.h"

namespace {
MP_Device* g_current = nullptr;
}

MP_Device::MP_Device(int width, int height) : m_width(width), m_height(height) {
    g_current = this;
}

MP_Device::~MP_Device() {
    // Deleting an older device leaves the newer one current; deleting the current one leaves none.
    if (g_current == this) g_current = nullptr;
}

bool MP_Device::Create() {
    return true;
}

void MP_Device::Destroy() {}

bool MP_Device::IsLost() {
    return false;
}

MP_Atlas* MP_Device::NewAtlas(int width, int height, const char* file) {
    return new MP_Atlas(width, height, file);
}

void MP_Device::BeginScene() {
    if (IsLost()) MP_Manager::GetInstance().RestoreAtlases();
}

void MP_Device::EndScene() {}

MP_Device* MP_Device::GetCurrent() {
    return g_current;
}
