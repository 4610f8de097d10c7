#pragma once
#include <GL/gl.h>

#include "engine/KGraphic.h"
#include "engine/KImage.h"
#include "engine/KTextureTile.h"

#include <vector>

// The OpenGL picture; every live one sits in KList<KGraphicGL> so that the window can release its
// device resources before the context goes. A picture is up to 32 textures (large images are
// tiled) or one render target: a framebuffer object drawing into texture 0, which keeps its
// contents, so a target is never lost.
class KGraphicGL : public KGraphic {
public:
    KGraphicGL();
    ~KGraphicGL() override;
    KGraphicGL(const KGraphicGL&) = delete;
    KGraphicGL& operator=(const KGraphicGL&) = delete;

    void setColorKey(bool enable, int r, int g, int b) override;
    void setBinaryAlpha(bool binaryAlpha) override;
    void setMipmapping(bool mipmapping) override;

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
    void clearRenderTarget() override;
    void beginRenderToTarget() override;
    void endRenderToTarget() override;
    bool isRenderTargetLost() override;
    bool grabBackBuffer(void (*callback)(int x, int y, unsigned char& r, unsigned char& g, unsigned char& b),
                        bool allowTiling, const KTextureTile* tiles = nullptr) override;

    float getWidth() override { return m_width; }
    float getHeight() override { return m_height; }
    float getTextureWidth() override { return m_textures[0].width; }
    float getTextureHeight() override { return m_textures[0].height; }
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
    void blitUprightQuad(float sx1, float sy1, float sx2, float sy2, float dx1, float dy1, float dx2,
                         float dy2) override;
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

    float getTextureCoordWidth() override;
    float getTextureCoordHeight() override;
    bool isTiled() override { return m_tileCount > 0; }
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

    // For the batches and the window: binds texture `index` for drawing (blended or opaque) and
    // sets the colour; false when the picture has no such texture.
    bool bindForDrawing(int index, bool blended, float blend);
    // The OpenGL texture name of texture `index`, -1 when none (tests and read-back).
    GLint textureName(int index) const;
    int textureCount() const { return m_textureCount; }
    // The blit colour (four floats) and whether it tints (some component below 1).
    const float* blitColor() const { return m_blitColor; }
    bool isTinted() const { return m_tinted; }
    bool isRenderTarget() const { return m_framebuffer != 0; }

private:
    struct Texture {
        GLint name = -1;
        GLint internalFormat = 0;
        float width = 0;
        float height = 0;
        GLenum target = GL_TEXTURE_2D;
        bool filterUpdate = true;
        bool wrapUpdate = true;
    };

    bool decodeInto(const char* name, const unsigned char* bytes, size_t size, KImage& image);
    bool upload(const uint32_t* pixels, const uint32_t* mask, int width, int height, bool allowTiling,
                const KTextureTile* tiles);
    // Copies a rectangle of the picture into a texture buffer by the alpha rules (colour key, mask,
    // transparent pixels borrowing a neighbour's colour).
    void copyRect(const uint32_t* pixels, const uint32_t* mask, int width, int height, int x1, int y1, int x2,
                  int y2, uint32_t* buffer, int bufferWidth, int bufferHeight, int bx, int by) const;
    // Fills texture `index` with the buffer, reusing its storage when size, format and target match.
    // True when a new texture was created.
    bool storeTexture(int index, const uint32_t* buffer, int width, int height, GLenum target);
    void deleteTexture(int index);
    GLint filterValue() const;
    GLint wrapValue() const;
    void markTextures(bool filter, bool wrap);
    void applyTextureUpdates(Texture& texture);
    void drawTexturedRect(float sx1, float sy1, float sx2, float sy2, float left, float top, bool flipX,
                          bool flipY);
    void blitFx(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle, float zoom,
                bool blended, float blend, bool flipX, bool flipY, float centerX, float centerY);
    void blitTiled(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle, float zoom,
                   bool blended, float blend, bool flipX, bool flipY, float centerX, float centerY);
    // A tiled picture's axis-aligned source rectangle onto an axis-aligned destination one.
    void blitTiledRectangle(float sx1, float sy1, float sx2, float sy2, float dx1, float dy1, float dx2,
                            float dy2);
    void drawPrimitive(GLenum mode, int count, float r, float g, float b, float a);
    bool readTexture(int index, KImage& image);

    float m_width = 0;
    float m_height = 0;
    bool m_highQuality = false;
    bool m_hasAlpha = false;
    bool m_colorKeyEnabled = false;
    // The key in pixel-word order (red in the low byte), so it compares channel for channel.
    uint32_t m_colorKey = 0;
    bool m_binaryAlpha = false;
    bool m_mipmapping = false;
    bool m_linear = false;
    GLint m_wrap;
    GLint m_blendSource;
    GLint m_blendDestination;
    float m_blitColor[4] = {1, 1, 1, 1};
    bool m_tinted = false;

    KImage m_image;
    KImage m_mask;
    bool m_decodedWithMask = false;
    const uint32_t* m_array = nullptr;
    int m_arrayWidth = 0;
    int m_arrayHeight = 0;
    bool m_arrayTiling = false;
    KTextureTile m_arrayTiles[K_MAX_TEXTURE_TILES + 1] = {};
    bool m_arrayHasTiles = false;

    Texture m_textures[K_MAX_TEXTURE_TILES];
    int m_textureCount = 0;
    KTextureTile m_tiles[K_MAX_TEXTURE_TILES + 1] = {};
    int m_tileCount = 0;
    // Counts every change of the tiles above, so that their coverage knows when it is out of date.
    unsigned m_tilesChanges = 1;
    // The tiles' coverage for arbitrary quads, kept with the tiles' count of changes and the size it
    // was built from (made on the first such draw of a tiled picture and built again whenever either
    // differs).
    std::vector<KTextureTile> m_coverage;
    unsigned m_coverageTilesChanges = 0;
    int m_coverageWidth = 0;
    int m_coverageHeight = 0;
    // The coverage of the current tiles and size.
    const std::vector<KTextureTile>& tileCoverage() {
        if (m_coverageTilesChanges == m_tilesChanges && int(m_width) == m_coverageWidth &&
            int(m_height) == m_coverageHeight) {
            return m_coverage;
        }
        return buildCoverage();
    }
    const std::vector<KTextureTile>& buildCoverage();

    GLuint m_framebuffer = 0;
    GLuint m_depthBuffer = 0;
    bool m_clearOnBegin = false;
};
