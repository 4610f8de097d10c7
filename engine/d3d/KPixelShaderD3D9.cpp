/*
 * Ties compiled Direct3D 9 shader tokens to a device object that can be dropped and rebuilt while
 * the wrapper lives on. The constructor enters the shader in a shared list and the destructor
 * takes it out; releaseAll and recreateAll walk that list around a device reset. Only create makes
 * device objects, so its checks hold for both construction and recreation.
 */
#include "engine/d3d/KPixelShaderD3D9.h"

#include "engine/KList.h"
#include "engine/KLog.h"
#include "engine/d3d/KBatchD3D9.h"
#include "platform/d3d/D3DDevice.h"
#include "platform/d3d/D3DPixelShader.h"

KPixelShaderD3D9::KPixelShaderD3D9(const uint32_t* code) : m_shaderCode(code) {
    KList<KPixelShaderD3D9>::instance().add(this);
    if (m_shaderCode != nullptr && KBatchD3D9::deviceLink().device != nullptr) create();
}

KPixelShaderD3D9::~KPixelShaderD3D9() {
    platform::d3d::releaseAndClear(m_shaderObject);
    KList<KPixelShaderD3D9>::instance().remove(this);
}

bool KPixelShaderD3D9::create() {
    // Releasing first lets a repeated call replace the object instead of leaking it, and leaves
    // the pointer null on the early return below.
    platform::d3d::releaseAndClear(m_shaderObject);
    const KBatchD3DDeviceLink& link = KBatchD3D9::deviceLink();
    if (m_shaderCode == nullptr || link.window == nullptr || link.device == nullptr) return false;
    const platform::d3d::Result result = link.device->createPixelShader(m_shaderCode, &m_shaderObject);
    if (platform::d3d::failed(result) || m_shaderObject == nullptr) {
        m_shaderObject = nullptr;
        logMessage("D3D9: CreatePixelShader returned 0x%X, ERROR", unsigned(result));
        return false;
    }
    return true;
}

void KPixelShaderD3D9::setConstant(int reg, const float value[4]) {
    platform::d3d::Device* device = KBatchD3D9::deviceLink().readyDevice();
    if (device == nullptr || reg < 0 || value == nullptr) return;
    device->setPixelShaderConstant(unsigned(reg), value, 1);
}

void KPixelShaderD3D9::releaseAll() {
    for (KPixelShaderD3D9* shader = KList<KPixelShaderD3D9>::instance().head(); shader;
         shader = KList<KPixelShaderD3D9>::next(shader)) {
        // The shader stays listed and keeps its code pointer, from which recreateAll rebuilds the
        // object.
        platform::d3d::releaseAndClear(shader->m_shaderObject);
    }
}

void KPixelShaderD3D9::recreateAll() {
    for (KPixelShaderD3D9* shader = KList<KPixelShaderD3D9>::instance().head(); shader;
         shader = KList<KPixelShaderD3D9>::next(shader)) {
        // The result is ignored, so one refused shader does not keep the rest from being rebuilt.
        if (shader->m_shaderCode != nullptr) shader->create();
    }
}
