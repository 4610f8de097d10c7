/*
 * Ties each pixel shader's code to the Direct3D object built from it. Shaders enter a shared list
 * on construction and leave it on destruction, which lets releaseAll drop the device objects of
 * all of them while the code pointers stay, and recreateAll build them again from that code.
 */
#include "engine/d3d/KPixelShaderD3D.h"

#include "engine/KList.h"
#include "engine/KLog.h"
#include "engine/d3d/KBatchD3D.h"
#include "platform/d3d/D3DDevice.h"
#include "platform/d3d/D3DPixelShader.h"

// The pointer is kept, not the code behind it, so the code must outlive the shader. Without a
// device the object stays unbuilt until create or recreateAll runs.
KPixelShaderD3D::KPixelShaderD3D(const uint32_t* code) : m_shaderCode(code) {
    KList<KPixelShaderD3D>::instance().add(this);
    if (m_shaderCode != nullptr && KBatchD3D::deviceLink().device != nullptr) create();
}

KPixelShaderD3D::~KPixelShaderD3D() {
    platform::d3d::releaseAndClear(m_shaderObject);
    KList<KPixelShaderD3D>::instance().remove(this);
}

bool KPixelShaderD3D::create() {
    // Releasing first lets create run repeatedly without leaking the previous object.
    platform::d3d::releaseAndClear(m_shaderObject);
    const KBatchD3DDeviceLink& link = KBatchD3D::deviceLink();
    if (m_shaderCode == nullptr || link.window == nullptr || link.device == nullptr) return false;
    const platform::d3d::Result result = link.device->createPixelShader(m_shaderCode, &m_shaderObject);
    if (platform::d3d::failed(result) || m_shaderObject == nullptr) {
        m_shaderObject = nullptr;
        logMessage("D3D8: CreatePixelShader returned 0x%X, ERROR", unsigned(result));
        return false;
    }
    return true;
}

// The Direct3D 8 window sets no shader constants.
void KPixelShaderD3D::setConstant(int, const float*) {}

void KPixelShaderD3D::releaseAll() {
    for (KPixelShaderD3D* shader = KList<KPixelShaderD3D>::instance().head(); shader;
         shader = KList<KPixelShaderD3D>::next(shader)) {
        platform::d3d::releaseAndClear(shader->m_shaderObject);
    }
}

void KPixelShaderD3D::recreateAll() {
    for (KPixelShaderD3D* shader = KList<KPixelShaderD3D>::instance().head(); shader;
         shader = KList<KPixelShaderD3D>::next(shader)) {
        if (shader->m_shaderCode != nullptr) shader->create();
    }
}
