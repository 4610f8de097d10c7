#pragma once
#include <cstdint>

#include "engine/KImage.h"
#include "engine/KObjectBase.h"
#include "engine/KObjectListable.h"
#include "engine/KTextureTile.h"

// A picture held by the renderer (one or more textures, or a render target), made by
// `createKGraphic` for the chosen renderer. Every back end implements the same operations with the
// same meaning, so nothing here may depend on one graphics API. Coordinates are top-down game
// pixels; colours are floats 0..1.
class KGraphic : public KObjectBase, public KObjectListable {
public:
    ~KGraphic() override = default;

    // Pixels whose colour is (r, g, b) (0..255 each) become transparent at the next upload.
    virtual void setColorKey(bool enable, int r, int g, int b) = 0;
    virtual void setBinaryAlpha(bool binaryAlpha) = 0;
    virtual void setMipmapping(bool mipmapping) = 0;

    // Load modes: 0 decode and upload, 1 decode only, 2 upload what a mode-1 load decoded.
    virtual bool loadPicture(const char* path, bool highQuality, bool hasAlpha, bool allowTiling,
                             int loadMode = 0, const KTextureTile* tiles = nullptr) = 0;
    // `name`'s extension selects the format.
    virtual bool loadPictureFromPtr(const char* name, const unsigned char* bytes, size_t size,
                                    bool highQuality, bool hasAlpha, bool allowTiling, int loadMode = 0,
                                    const KTextureTile* tiles = nullptr) = 0;
    // The mask's green channel becomes the picture's alpha.
    virtual bool loadPictureWithMask(const char* path, const char* maskPath, bool highQuality,
                                     bool allowTiling, int loadMode = 0,
                                     const KTextureTile* tiles = nullptr) = 0;
    virtual bool loadPictureWithMaskFromPtr(const char* name, const unsigned char* bytes, size_t size,
                                            const char* maskName, const unsigned char* maskBytes,
                                            size_t maskSize, bool highQuality, bool allowTiling,
                                            int loadMode = 0, const KTextureTile* tiles = nullptr) = 0;
    // Pixel words as decoded pictures hold them; the array is kept (not owned) for reloadFromArray.
    virtual bool makePictureFromArray(const uint32_t* pixels, int width, int height, bool highQuality,
                                      bool hasAlpha, bool allowTiling,
                                      const KTextureTile* tiles = nullptr) = 0;
    virtual void reloadFromArray() = 0;
    virtual void freePicture() = 0;

    virtual bool makeRenderTarget(int width, int height, bool highQuality, bool hasAlpha,
                                  bool depthBuffer) = 0;
    virtual void clearRenderTarget() = 0;
    virtual void beginRenderToTarget() = 0;
    virtual void endRenderToTarget() = 0;
    virtual bool isRenderTargetLost() = 0;
    // The callback may change each pixel's colour: (x, y from the top, red, green, blue).
    virtual bool grabBackBuffer(void (*callback)(int x, int y, unsigned char& r, unsigned char& g,
                                                 unsigned char& b),
                                bool allowTiling, const KTextureTile* tiles = nullptr) = 0;

    virtual float getWidth() = 0;
    virtual float getHeight() = 0;
    virtual float getTextureWidth() = 0;
    virtual float getTextureHeight() = 0;
    virtual int getTextureMemorySize() = 0;

    virtual void setTextureQuality(bool linear) = 0;
    // 0 and 4 additive, 1 alpha blend (default), 2 premultiplied, 3 erase, 5 multiply.
    virtual void setAlphaMode(int mode) = 0;
    // Factor codes 0..10: zero, one, dst colour, 1 - dst colour, src alpha, 1 - src alpha, dst alpha,
    // 1 - dst alpha, src alpha saturate, src colour, 1 - src colour.
    virtual void setBlendFactors(int source, int destination) = 0;
    // 0 clamp to edge, 1 repeat, 2 mirrored repeat.
    virtual void setTextureWrap(int mode) = 0;
    virtual void setBlitColor(float r, float g, float b, float a) = 0;

    virtual void plotPixel(float x, float y, float r, float g, float b, float a) = 0;
    virtual void drawLine(float x1, float y1, float x2, float y2, float r, float g, float b, float a) = 0;
    virtual void drawRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) = 0;
    virtual void drawQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                          float r, float g, float b, float a) = 0;

    virtual void blitRect(float sx1, float sy1, float sx2, float sy2, short dx, short dy, bool flipX = false,
                          bool flipY = false) = 0;
    virtual void blitRectFx(float sx1, float sy1, float sx2, float sy2, short dx, short dy, float angle,
                            float zoom, bool flipX = false, bool flipY = false, float centerX = 0,
                            float centerY = 0) = 0;
    virtual void blitAlphaRect(float sx1, float sy1, float sx2, float sy2, short dx, short dy,
                               bool flipX = false, bool flipY = false) = 0;
    virtual void blitAlphaRectFx(float sx1, float sy1, float sx2, float sy2, short dx, short dy, float angle,
                                 float zoom, float blend, bool flipX = false, bool flipY = false,
                                 float centerX = 0, float centerY = 0) = 0;
    // Corners in order around the quad.
    virtual void blitArbitraryQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3,
                                   float sx4, float sy4, float dx1, float dy1, float dx2, float dy2,
                                   float dx3, float dy3, float dx4, float dy4) = 0;
    // The upright rectangle case of the above: the source rectangle (sx1, sy1)-(sx2, sy2) onto the
    // destination one, (sx1, sy1) landing on (dx1, dy1) and (sx2, sy2) on (dx2, dy2); either may run
    // backwards. Most sprites draw this way, so a back end may take a shorter road for it.
    virtual void blitUprightQuad(float sx1, float sy1, float sx2, float sy2, float dx1, float dy1, float dx2,
                                 float dy2) {
        blitArbitraryQuad(sx1, sy1, sx2, sy1, sx2, sy2, sx1, sy2, dx1, dy1, dx2, dy1, dx2, dy2, dx1, dy2);
    }
    virtual void stretchAlphaRect(float sx1, float sy1, float sx2, float sy2, float dx1, float dy1, float dx2,
                                  float dy2, float blend = 1, float angle = 0, bool flipX = false,
                                  bool flipY = false, float centerX = 0, float centerY = 0) = 0;
    virtual void blitRectF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX = false,
                           bool flipY = false) = 0;
    virtual void blitRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                             float zoom, bool flipX = false, bool flipY = false, float centerX = 0,
                             float centerY = 0) = 0;
    virtual void blitAlphaRectF(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                                bool flipX = false, bool flipY = false) = 0;
    virtual void blitAlphaRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                                  float zoom, float blend, bool flipX = false, bool flipY = false,
                                  float centerX = 0, float centerY = 0) = 0;
    virtual void blitRectWithMask(float sx1, float sy1, float sx2, float sy2, KGraphic* mask, float msx1,
                                  float msy1, float msx2, float msy2, float dx1, float dy1, float dx2,
                                  float dy2, bool flipX = false, bool flipY = false) = 0;

    virtual bool savePicture(const char* path, KImageFormat format) = 0;

    virtual float getTextureCoordWidth() = 0;
    virtual float getTextureCoordHeight() = 0;
    virtual bool isTiled() = 0;
    virtual void blitTiledRectFx(float sx1, float sy1, float sx2, float sy2, short dx, short dy, float angle,
                                 float zoom, bool flipX = false, bool flipY = false, float centerX = 0,
                                 float centerY = 0) = 0;
    virtual void blitTiledAlphaRectFx(float sx1, float sy1, float sx2, float sy2, short dx, short dy,
                                      float angle, float zoom, float blend, bool flipX = false,
                                      bool flipY = false, float centerX = 0, float centerY = 0) = 0;
    virtual void blitTiledRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                                  float zoom, bool flipX = false, bool flipY = false, float centerX = 0,
                                  float centerY = 0) = 0;
    virtual void blitTiledAlphaRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                                       float angle, float zoom, float blend, bool flipX = false,
                                       bool flipY = false, float centerX = 0, float centerY = 0) = 0;
};
