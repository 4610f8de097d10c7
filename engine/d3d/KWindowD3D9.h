#pragma once
#include "engine/d3d/KWindowD3DBase.h"

// The Direct3D 9 game window and device, made by createKWindow(3).
class KWindowD3D9 : public KWindowD3DBase {
public:
    KWindowD3D9();
    ~KWindowD3D9() override;

    // The window that has a device; null while none.
    static KWindowD3D9* getCurrent();

    const char* logPrefix() const override;
    D3DRenderCache& renderCache() const override;
    bool getBackBufferAsImage(int width, int height, KImage* image) override;
    void restore() override;
    // Binds the shader's device shader when it has one; null unbinds.
    void setPixelShader(KPixelShader* shader) override;
    void setPixelShaderConstant(int reg, const float value[4]) override;

protected:
    const char* libraryName() const override;
    const char* entryName() const override;
    unsigned sdkVersion() const override;
    void releasePixelShaders() override;
    void releaseBatches() override;
    void releasePictures(bool all) override;
    void restoreRenderTargets() override;
    void recreateBatches() override;
    void recreatePixelShaders() override;
    void attachNeighbours() override;
    void detachCurrent() override;
    void closeOpenTargets() override;
    void clearBatchFrameState() override;
    void fillColorRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) override;
};
