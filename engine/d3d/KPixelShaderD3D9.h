#pragma once
#include <cstdint>

#include "engine/KObjectListable.h"
#include "engine/KPixelShader.h"

namespace platform::d3d {
class PixelShader;
}

// A pixel shader of the Direct3D 9 back end. Every instance is in KList<KPixelShaderD3D9>, so that the
// window can release every device object before a reset and make it again afterwards.
class KPixelShaderD3D9 : public KPixelShader, public KObjectListable {
public:
    // `code`: the compiled shader tokens, kept (not copied, not freed): they must outlive the shader.
    // The device object is made at once when the back end has a device; null code makes none.
    explicit KPixelShaderD3D9(const uint32_t* code = nullptr);
    ~KPixelShaderD3D9() override;
    KPixelShaderD3D9(const KPixelShaderD3D9&) = delete;
    KPixelShaderD3D9& operator=(const KPixelShaderD3D9&) = delete;

    // Releases the device object and makes it again from the code; false without code, without a
    // device or when the device refuses it ("D3D9: CreatePixelShader returned 0x%X, ERROR").
    bool create();
    // The device object the window binds; null while there is none.
    platform::d3d::PixelShader* getShaderObject() const { return m_shaderObject; }
    const uint32_t* getShaderCode() const { return m_shaderCode; }

    // Not an OpenGL program.
    int getProgramId() const override { return -1; }
    void setConstant(int reg, const float value[4]) override;

    // ---- the window's calls around its device ----
    // Releases every shader's device object.
    static void releaseAll();
    // Makes the device object again for every shader that has code.
    static void recreateAll();

private:
    platform::d3d::PixelShader* m_shaderObject = nullptr;
    const uint32_t* m_shaderCode = nullptr;
};
