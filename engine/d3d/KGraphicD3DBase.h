#pragma once
#include "engine/KGraphic.h"
#include "engine/KImage.h"
#include "engine/KTextureTile.h"

#include <cstdint>

struct D3DRenderCache;
class KWindowD3DBase;
namespace platform::d3d {
class Surface;
class Texture;
} // namespace platform::d3d

// What the Direct3D 9 picture (KGraphicD3D9) and its Direct3D 8 twin (KGraphicD3D) share:
// pictures held in up to 32 textures of the device, tiles, blits as textured quads, render targets
// and their rebuilding after a device reset. The twins differ where their device interfaces differ
// (the hooks at the end).
//
// The public part under "batches" is what the batches (KBatchD3D9, KBatchD3D) use of a picture.
class KGraphicD3DBase : public KGraphic {
public:
    // ---- batches ----
    // Binds texture `slot`, sets its filter and address mode and the picture's blend factors, and
    // turns alpha blending on; states already set are not set again.
    virtual void applyBlendState(int slot);
    // The blit colour: red, green, blue, alpha, each 0..1.
    virtual const float* getBlitColor() const { return m_blitColor; }

    ~KGraphicD3DBase() override;
    KGraphicD3DBase(const KGraphicD3DBase&) = delete;
    KGraphicD3DBase& operator=(const KGraphicD3DBase&) = delete;

    // ---- KGraphic ----
    void setColorKey(bool enable, int r, int g, int b) override;
    void setBinaryAlpha(bool binaryAlpha) override { m_binaryAlpha = binaryAlpha; }
    void setMipmapping(bool mipmapping) override { m_mipmapping = mipmapping; }

    bool loadPicture(const char* path, bool highQuality, bool hasAlpha, bool allowTiling, int loadMode = 0,
                     const KTextureTile* tiles = nullptr) override;
    bool loadPictureFromPtr(const char* name, const unsigned char* bytes, size_t size, bool highQuality,
                            bool hasAlpha, bool allowTiling, int loadMode = 0,
                            const KTextureTile* tiles = nullptr) override;
    bool loadPictureWithMask(const char* path, const char* maskPath, bool highQuality, bool allowTiling,
                             int loadMode = 0, const KTextureTile* tiles = nullptr) override;
    bool loadPictureWithMaskFromPtr(const char* name, const unsigned char* bytes, size_t size,
                                    const char* maskName, const unsigned char* maskBytes, size_t maskSize,
                                    bool highQuality, bool allowTiling, int loadMode = 0,
                                    const KTextureTile* tiles = nullptr) override;
    bool makePictureFromArray(const uint32_t* pixels, int width, int height, bool highQuality, bool hasAlpha,
                              bool allowTiling, const KTextureTile* tiles = nullptr) override;
    void reloadFromArray() override;
    void freePicture() override;

    bool makeRenderTarget(int width, int height, bool highQuality, bool hasAlpha, bool depthBuffer) override;
    void clearRenderTarget() override { m_clearPending = true; }
    void beginRenderToTarget() override;
    void endRenderToTarget() override;
    bool isRenderTargetLost() override;
    bool grabBackBuffer(void (*callback)(int x, int y, unsigned char& r, unsigned char& g, unsigned char& b),
                        bool allowTiling, const KTextureTile* tiles = nullptr) override;

    float getWidth() override { return m_width; }
    float getHeight() override { return m_height; }
    float getTextureWidth() override { return m_textureWidths[0]; }
    float getTextureHeight() override { return m_textureHeights[0]; }
    int getTextureMemorySize() override;

    void setTextureQuality(bool linear) override;
    void setAlphaMode(int mode) override;
    void setBlendFactors(int source, int destination) override;
    void setTextureWrap(int mode) override;
    void setBlitColor(float r, float g, float b, float a) override;

    void plotPixel(float x, float y, float r, float g, float b, float a) override;
    void drawLine(float x1, float y1, float x2, float y2, float r, float g, float b, float a) override;
    void drawRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) override;
    void drawQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, float r,
                  float g, float b, float a) override;

    void blitRect(float sx1, float sy1, float sx2, float sy2, short dx, short dy, bool flipX = false,
                  bool flipY = false) override;
    void blitRectFx(float sx1, float sy1, float sx2, float sy2, short dx, short dy, float angle, float zoom,
                    bool flipX = false, bool flipY = false, float centerX = 0, float centerY = 0) override;
    void blitAlphaRect(float sx1, float sy1, float sx2, float sy2, short dx, short dy, bool flipX = false,
                       bool flipY = false) override;
    void blitAlphaRectFx(float sx1, float sy1, float sx2, float sy2, short dx, short dy, float angle,
                         float zoom, float blend, bool flipX = false, bool flipY = false, float centerX = 0,
                         float centerY = 0) override;
    void blitArbitraryQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3, float sx4,
                           float sy4, float dx1, float dy1, float dx2, float dy2, float dx3, float dy3,
                           float dx4, float dy4) override;
    void stretchAlphaRect(float sx1, float sy1, float sx2, float sy2, float dx1, float dy1, float dx2,
                          float dy2, float blend = 1, float angle = 0, bool flipX = false, bool flipY = false,
                          float centerX = 0, float centerY = 0) override;
    void blitRectF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX = false,
                   bool flipY = false) override;
    void blitRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle, float zoom,
                     bool flipX = false, bool flipY = false, float centerX = 0, float centerY = 0) override;
    void blitAlphaRectF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX = false,
                        bool flipY = false) override;
    void blitAlphaRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                          float zoom, float blend, bool flipX = false, bool flipY = false, float centerX = 0,
                          float centerY = 0) override;
    void blitRectWithMask(float sx1, float sy1, float sx2, float sy2, KGraphic* mask, float msx1, float msy1,
                          float msx2, float msy2, float dx1, float dy1, float dx2, float dy2,
                          bool flipX = false, bool flipY = false) override;

    bool savePicture(const char* path, KImageFormat format) override;

    float getTextureCoordWidth() override { return m_textureWidths[0]; }
    float getTextureCoordHeight() override { return m_textureHeights[0]; }
    bool isTiled() override { return m_tileCount != 0; }
    void blitTiledRectFx(float sx1, float sy1, float sx2, float sy2, short dx, short dy, float angle,
                         float zoom, bool flipX = false, bool flipY = false, float centerX = 0,
                         float centerY = 0) override;
    void blitTiledAlphaRectFx(float sx1, float sy1, float sx2, float sy2, short dx, short dy, float angle,
                              float zoom, float blend, bool flipX = false, bool flipY = false,
                              float centerX = 0, float centerY = 0) override;
    void blitTiledRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                          float zoom, bool flipX = false, bool flipY = false, float centerX = 0,
                          float centerY = 0) override;
    void blitTiledAlphaRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                               float zoom, float blend, bool flipX = false, bool flipY = false,
                               float centerX = 0, float centerY = 0) override;

    // ---- what tests and the window may look at ----
    int getTextureCount() const { return m_textureCount; }
    int getTileCount() const { return m_tileCount; }
    // The texture of `slot` (null when it has none) and its format (-1 when empty).
    platform::d3d::Texture* getSlotTexture(int slot) const;
    int getSlotFormat(int slot) const;
    float getSlotWidth(int slot) const;
    float getSlotHeight(int slot) const;
    bool isRenderTarget() const { return m_isRenderTarget; }

    // Rebuilds the picture after its device resources went: a render target is made again (its
    // contents are gone), a picture made from pixels is uploaded again, one loaded from files is
    // loaded again. Pictures loaded from memory cannot be rebuilt.
    void restorePicture();
    // Waits, presenting through the window, until the device can be used.
    void waitForDevice();
    // Sets the states of an untextured draw / of a textured draw without blending.
    void applyColorState();
    void applyOpaqueState(int slot);

protected:
    KGraphicD3DBase(D3DRenderCache& cache, const char* logPrefix);

    // ---- the twins' differences ----
    // The first picture of the twin's list (walked through the list links).
    virtual KGraphicD3DBase* firstPicture() const = 0;
    // Magnification and minification filter (and the mip filter when `mip`) / address mode U and V
    // of a texture stage.
    virtual void setStageFilter(int stage, int filter, bool mip) = 0;
    virtual void setStageAddress(int stage, int mode) = 0;
    // Draws into `target` with `depth` / back into the back buffer.
    virtual void bindTargetSurfaces(platform::d3d::Surface* target, platform::d3d::Surface* depth) = 0;
    virtual void bindBackBuffer(platform::d3d::Surface* backBuffer, platform::d3d::Surface* depth) = 0;
    // Copies a render-target texture's level 0 into a system-memory texture of the same size and
    // format; `callName` is the device call named in the failure's log line.
    virtual int32_t copyTargetToSystemMemory(platform::d3d::Texture* target, platform::d3d::Texture* copy,
                                             const char** callName) = 0;
    // Whether depth surfaces of render targets are made with discard on.
    virtual bool depthSurfaceDiscards() const = 0;

    // A picture going while it is an open render target: drawing goes back to the back buffer (or
    // the target under it), and it leaves the target stack. The twins' destructors call it.
    void leaveTargetStack();

    // ---- shared by the twins' static operations ----
    static KGraphicD3DBase* nextPicture(KGraphicD3DBase* picture);
    static void attachDeviceTo(D3DRenderCache& cache, KWindowD3DBase* window, const char* prefix);
    static void releaseDeviceResourcesOf(D3DRenderCache& cache, KGraphicD3DBase* first, bool all);
    static void restoreRenderTargetsOf(KGraphicD3DBase* first);
    static void closeOpenTargetsOf(D3DRenderCache& cache, const char* prefix);
    static void fillColorRectIn(D3DRenderCache& cache, float x1, float y1, float x2, float y2, float r,
                                float g, float b, float a);
    // Forgets what is bound and set and puts the device in that state (stage 0 empty, no blending,
    // identity world).
    static void resetState(D3DRenderCache& cache);
    // True when drawing may go on; otherwise marks the window's device not ready.
    static bool drawGuard(D3DRenderCache& cache);
    static void restoreIdentityWorld(D3DRenderCache& cache);

private:
    bool uploadPixels(const KTextureTile* tiles, const uint32_t* pixels, const uint32_t* mask, int width,
                      int height, bool allowTiling);
    bool createTexture(int slot, int width, int height, bool renderTarget, int levels);
    int chooseFormat(bool renderTarget) const;
    void releaseSlot(int slot);
    // Copies the picture's rectangle x1..x2, y1..y2 to (destX, destY) of a texture level, converting
    // to the texture's format (the mask's green channel as alpha when `mask` is set).
    bool preparePixels(const uint32_t* pixels, const uint32_t* mask, int width, int height,
                       platform::d3d::Texture* texture, int x1, int y1, int x2, int y2, int destX, int destY,
                       int level);
    bool getPixels(platform::d3d::Texture* texture, int x1, int y1, int x2, int y2, uint32_t* out, int outX,
                   int outY, int outStride);
    bool createRenderTarget(int width, int height, bool highQuality, bool hasAlpha, bool depth);
    bool createRenderTargetTexture(int width, int height);
    void pushTarget();
    void applyBlendFactors();
    void applySamplerStates(int slot);
    void drawSourceQuad(float x1, float y1, float x2, float y2, float x, float y, bool flipX, bool flipY,
                        float multiplier);
    void drawStretchQuad(float sx1, float sy1, float sx2, float sy2, float left, float top, float right,
                         float bottom, bool flipX, bool flipY, float blend);
    void drawColored(int primitive, int primitiveCount, const float* xy, int vertices, float r, float g, float b,
                     float a);
    void blitFx(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle, float zoom,
                bool blended, float blend, bool flipX, bool flipY, float centerX, float centerY);
    void blitTiled(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle, float zoom,
                   bool blended, float blend, bool flipX, bool flipY, float centerX, float centerY);
    void setFxWorld(float dx, float dy, float cx, float cy, float angle, float zoom);
    uint32_t vertexColor(float multiplier) const;

protected:
    D3DRenderCache& m_cache;
    const char* m_prefix;

    bool m_colorKeyEnabled = false;
    // The key in pixel-word order (red in the low byte), so it compares channel for channel.
    uint32_t m_colorKey = 0;
    bool m_binaryAlpha = false;
    bool m_mipmapping = false;
    KImage m_image;
    KImage m_maskImage;
    const uint32_t* m_sourceArray = nullptr;
    uint32_t* m_keptPixels = nullptr;
    int m_keptWidth = 0;
    int m_keptHeight = 0;
    float m_width = 0;
    float m_height = 0;
    bool m_hiQuality = false;
    bool m_hasAlpha = false;
    int m_textureFilter = 1;
    int m_srcBlend = 5;
    int m_dstBlend = 6;
    int m_addressMode = 3;
    float m_blitColor[4] = {1, 1, 1, 1};
    int m_textureCount = 0;
    platform::d3d::Texture* m_textures[K_MAX_TEXTURE_TILES] = {};
    int m_textureFormats[K_MAX_TEXTURE_TILES];
    float m_textureWidths[K_MAX_TEXTURE_TILES] = {};
    float m_textureHeights[K_MAX_TEXTURE_TILES] = {};
    int m_tileCount = 0;
    // The tiles of the last upload, kept through freePicture so that the picture can be rebuilt
    // with them (0: it was not tiled).
    int m_uploadedTileCount = 0;
    KTextureTile m_tiles[K_MAX_TEXTURE_TILES + 1] = {};
    bool m_isRenderTarget = false;
    bool m_clearPending = false;
    platform::d3d::Surface* m_targetSurface = nullptr;
    platform::d3d::Surface* m_depthSurface = nullptr;
    bool m_wantsDepth = false;
    bool m_contentsLost = false;
    char m_filePath[260] = {};
    char m_maskPath[260] = {};
};
