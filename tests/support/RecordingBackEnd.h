/*
 * Lets tests run drawing code without a graphics device by standing in for the engine's picture,
 * batch and window classes. RecordingBackEnd hooks the picture and batch classes into the engine
 * factories, while a RecordingWindow is created by the test itself. Calls on these objects end up
 * in the static DrawLog, which the test reads back whole or filtered by call name. Overrides with
 * an empty body or a fixed answer leave no line, so a test cannot tell from the log that they were
 * called. The log and the numbering are shared by the whole process, so one RecordingBackEnd
 * should be alive at a time.
 */
#pragma once
#include "engine/KBatch.h"
#include "engine/KGraphic.h"
#include "engine/KWindow.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace testsupport {

// Every call made on the recording pictures, batches and window, in order, one line each:
// "G1.drawLine(0,5,10,5,1,0,0,1)" (picture 1), "B1.beginBatch(G1)", "W.setClipRect(...)".
// Numbers print with %g so that expected lines read like the code that made them.
class DrawLog {
public:
    // The log itself, not a copy. A recorded call may reallocate the vector, so do not hold
    // iterators or references to its lines while drawing goes on.
    static std::vector<std::string>& lines();
    // Empties the log without touching the numbering: after a clear in the middle of a test, the
    // next new picture goes on from the last id.
    static void clear() { lines().clear(); }
    // `extra` is a text argument such as a path or a picture name, printed before the numbers.
    static void add(const std::string& who, const char* what, std::initializer_list<double> args,
                    const std::string& extra = {});
    // Lines whose call name (after the '.') is `name`.
    static std::vector<std::string> only(const std::string& name);
    // Lines whose call name is one of `names`.
    static std::vector<std::string> only(std::initializer_list<const char*> names);
};

// A picture that keeps its size and pixels and records every drawing call. Loads decode the
// bytes with the engine codecs so that the framework sees the true picture size.
class RecordingGraphic : public KGraphic {
public:
    // Takes the next id, so names follow the order of construction. A picture that a test makes
    // directly uses up a number just like one made by the factory.
    RecordingGraphic();
    ~RecordingGraphic() override;

    int id() const { return m_id; }
    std::string name() const { return "G" + std::to_string(m_id); }
    // A reference to the stored pixels, row after row as they were decoded or passed in. It is
    // empty before the first successful load and after freePicture; the next load changes what it
    // shows.
    const std::vector<uint32_t>& pixels() const { return m_pixels; }
    // The name given to the last load from memory, whether or not that load succeeded. A later
    // load without a mask does not reset loadedMaskName.
    std::string loadedName() const { return m_loadedName; }
    std::string loadedMaskName() const { return m_maskName; }
    // Counts loads from memory, failed ones included. Useful for checking that a cached picture is
    // not loaded twice.
    int loadCalls() const { return m_loadCalls; }
    // Sets what isTiled answers. Loading does not change it; the allowTiling argument is only
    // logged.
    void setTiled(bool tiled) { m_tiled = tiled; }
    // Lets a test act out a lost render target. The state holds until it is set back or
    // makeRenderTarget is called, which shows whether the tested code rebuilds its target.
    void setRenderTargetLost(bool lost) { m_targetLost = lost; }

    void setColorKey(bool, int, int, int) override {}
    void setBinaryAlpha(bool) override {}
    void setMipmapping(bool) override {}
    bool loadPicture(const char* path, bool, bool, bool, int, const KTextureTile*) override;
    bool loadPictureFromPtr(const char* name, const unsigned char* bytes, size_t size, bool highQuality,
                            bool hasAlpha, bool allowTiling, int loadMode, const KTextureTile*) override;
    // Fails without a log line, unlike loadPicture, which fails but is logged.
    bool loadPictureWithMask(const char*, const char*, bool, bool, int, const KTextureTile*) override {
        return false;
    }
    bool loadPictureWithMaskFromPtr(const char* name, const unsigned char* bytes, size_t size,
                                    const char* maskName, const unsigned char* maskBytes, size_t maskSize,
                                    bool highQuality, bool allowTiling, int loadMode,
                                    const KTextureTile*) override;
    bool makePictureFromArray(const uint32_t* pixels, int width, int height, bool highQuality, bool hasAlpha,
                              bool allowTiling, const KTextureTile*) override;
    // Does nothing, since the pixels were copied when the picture was made. Later changes to the
    // caller's array do not reach pixels().
    void reloadFromArray() override {}
    void freePicture() override;
    bool makeRenderTarget(int width, int height, bool highQuality, bool hasAlpha, bool depthBuffer) override;
    void clearRenderTarget() override;
    void beginRenderToTarget() override;
    void endRenderToTarget() override;
    bool isRenderTargetLost() override { return m_targetLost; }
    // Refuses without calling the passed function, so code that needs a copy of the screen takes
    // its failure path.
    bool grabBackBuffer(void (*)(int, int, unsigned char&, unsigned char&, unsigned char&), bool,
                        const KTextureTile*) override {
        return false;
    }
    float getWidth() override { return float(m_width); }
    float getHeight() override { return float(m_height); }
    // The texture is exactly as large as the picture, with no padding. That agrees with the
    // texture coordinate extents of 1 further down: the picture fills its texture.
    float getTextureWidth() override { return float(m_width); }
    float getTextureHeight() override { return float(m_height); }
    // Four bytes per pixel: a 64 by 32 picture answers 8192, and one that is freed or not yet
    // loaded answers 0.
    int getTextureMemorySize() override { return m_width * m_height * 4; }
    void setTextureQuality(bool linear) override;
    void setAlphaMode(int mode) override;
    void setBlendFactors(int source, int destination) override;
    void setTextureWrap(int mode) override;
    void setBlitColor(float r, float g, float b, float a) override;
    // The four values of the last setBlitColor, as they were passed.
    const float* lastBlitColor() const { return m_lastBlitColor; }
    void plotPixel(float x, float y, float r, float g, float b, float a) override;
    void drawLine(float x1, float y1, float x2, float y2, float r, float g, float b, float a) override;
    void drawRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) override;
    void drawQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, float r,
                  float g, float b, float a) override;
    void blitRect(float sx1, float sy1, float sx2, float sy2, short dx, short dy, bool flipX,
                  bool flipY) override;
    void blitRectFx(float sx1, float sy1, float sx2, float sy2, short dx, short dy, float angle, float zoom,
                    bool flipX, bool flipY, float centerX, float centerY) override;
    void blitAlphaRect(float sx1, float sy1, float sx2, float sy2, short dx, short dy, bool flipX,
                       bool flipY) override;
    void blitAlphaRectFx(float sx1, float sy1, float sx2, float sy2, short dx, short dy, float angle,
                         float zoom, float blend, bool flipX, bool flipY, float centerX,
                         float centerY) override;
    void blitArbitraryQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3, float sx4,
                           float sy4, float dx1, float dy1, float dx2, float dy2, float dx3, float dy3,
                           float dx4, float dy4) override;
    void stretchAlphaRect(float sx1, float sy1, float sx2, float sy2, float dx1, float dy1, float dx2,
                          float dy2, float blend, float angle, bool flipX, bool flipY, float centerX,
                          float centerY) override;
    void blitRectF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX,
                   bool flipY) override;
    void blitRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle, float zoom,
                     bool flipX, bool flipY, float centerX, float centerY) override;
    void blitAlphaRectF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX,
                        bool flipY) override;
    void blitAlphaRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                          float zoom, float blend, bool flipX, bool flipY, float centerX,
                          float centerY) override;
    // Not recorded, and neither are the four tiled blits below. A test that switches setTiled on
    // will miss the lines of code that then draws through those.
    void blitRectWithMask(float, float, float, float, KGraphic*, float, float, float, float, float, float,
                          float, float, bool, bool) override {}
    bool savePicture(const char*, KImageFormat) override { return false; }
    float getTextureCoordWidth() override { return 1; }
    float getTextureCoordHeight() override { return 1; }
    bool isTiled() override { return m_tiled; }
    void blitTiledRectFx(float, float, float, float, short, short, float, float, bool, bool, float,
                         float) override {}
    void blitTiledAlphaRectFx(float, float, float, float, short, short, float, float, float, bool, bool,
                              float, float) override {}
    void blitTiledRectFxF(float, float, float, float, float, float, float, float, bool, bool, float,
                          float) override {}
    void blitTiledAlphaRectFxF(float, float, float, float, float, float, float, float, float, bool, bool,
                               float, float) override {}

private:
    void rec(const char* what, std::initializer_list<double> args, const std::string& extra = {});
    // Shared by both loads from memory. Stores size and pixels on success and changes nothing on
    // failure.
    bool decodeSize(const char* name, const unsigned char* bytes, size_t size);

    // Fixed at construction; the name in the log is made from it.
    int m_id;
    int m_width = 0;
    int m_height = 0;
    bool m_tiled = false;
    float m_lastBlitColor[4] = {1, 1, 1, 1};
    // Separate from the size, so a lost target still answers with its old width and height.
    bool m_targetLost = false;
    int m_loadCalls = 0;
    std::string m_loadedName;
    std::string m_maskName;
    // Holds m_width * m_height values after a load or makePictureFromArray. makeRenderTarget
    // changes the size alone, so the two need not agree after it.
    std::vector<uint32_t> m_pixels;
};

// A batch that records what is queued into it.
class RecordingBatch : public KBatch {
public:
    // Batches have a counter of their own, so the first batch is B1 no matter how many pictures
    // exist.
    RecordingBatch();
    ~RecordingBatch() override;
    std::string name() const { return "B" + std::to_string(m_id); }

    bool allocateQuads(int quads) override;
    bool allocateBuffer(int vertices, int usage) override;
    void freeBuffer() override;
    void beginBatch(KGraphic* picture) override;
    void endBatch() override;
    // Plain triangles and rectangles leave no line. Of the textured triangles only the coloured
    // kind is recorded.
    void drawTriangle(float, float, float, float, float, float, float, float, float, float) override {}
    void drawRect(float, float, float, float, float, float, float, float) override {}
    void blitRect(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX,
                  bool flipY) override;
    void blitAlphaRectFx(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                         float zoom, float blend, bool flipX, bool flipY, float centerX,
                         float centerY) override;
    void blitAlphaRectZoom(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float zoom,
                           float blend, float centerX, float centerY) override;
    void blitArbitraryQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3, float sx4,
                           float sy4, float dx1, float dy1, float dx2, float dy2, float dx3, float dy3,
                           float dx4, float dy4) override;
    void drawTexturedTriangle(float, float, float, float, float, float, float, float, float, float, float,
                              float, float, float, float, float, float, float) override {}
    void drawTexturedTriangleShaded(float, float, float, float, float, float, float, float, float, float,
                                    float, float, float, float, float, float, float, float, float, float,
                                    float) override {}
    void drawTexturedTriangleColored(float u1, float v1, float u2, float v2, float u3, float v3, float x1,
                                     float y1, float z1, float w1, float r1, float g1, float b1, float x2,
                                     float y2, float z2, float w2, float r2, float g2, float b2, float x3,
                                     float y3, float z3, float w3, float r3, float g3, float b3) override;
    // Vertices written by hand are dropped, and drawVertices is not logged either.
    void lockVertices() override {}
    void setVertex(int, float, float, float, float, float, float, float, float) override {}
    void unlockVertices() override {}
    void drawVertices(int, int, KGraphic*) override {}
    // A batch has no lost state to switch on, unlike a picture's render target, so code that
    // restores lost buffers is not exercised by it.
    bool isBufferLost() override { return false; }

private:
    int m_id;
};

// Installs recording pictures and batches behind the engine factories for its lifetime and
// clears the log; numbering of pictures and batches starts again at 1.
class RecordingBackEnd {
public:
    // Construct it before the code under test asks for pictures or batches. A second one made
    // while the first is alive clears the first one's log and restarts its numbering.
    RecordingBackEnd();
    ~RecordingBackEnd();
    // Copying is ruled out because the destructor removes the makers: the end of a copy would
    // unhook them while the original is still in use.
    RecordingBackEnd(const RecordingBackEnd&) = delete;
    RecordingBackEnd& operator=(const RecordingBackEnd&) = delete;
};

// A window that records the world matrix and the scissor it is given; everything else answers
// as a closed window would.
class RecordingWindow : public KWindow {
public:
    // Public so that a test can pick its screen size. The desktop, game and actual sizes all
    // answer with these two, and a change shows at the next query.
    int width = 800;
    int height = 600;

    void setAspectCorrection(bool) override {}
    void setGameRequirements(int, int, int) override {}
    int getDesktopWidth() override { return width; }
    int getDesktopHeight() override { return height; }
    int getDisplayRefreshRate() override { return 60; }
    bool isWindowSizeSupported(int, int) override { return true; }
    // Reports success but ignores the requested size; width and height stay as the test set them.
    bool createGameWindow(int, int, int, bool, const char*, int) override { return true; }
    bool toggleFullScreen(bool) override { return true; }
    void setTitle(const char*) override {}
    void setScreenFade(float) override {}
    // Stays false even after setQuitRequested(true), so a loop under test needs another way to
    // end.
    bool isQuitRequested() override { return false; }
    void setQuitRequested(bool) override {}
    void terminate() override {}
    bool hasFocus() override { return true; }
    KWindowHandle getWindowHandle() override { return nullptr; }
    bool isHardwareAccelerated() override { return true; }
    bool isWidescreen() override { return false; }
    void minimize() override {}
    void restore() override {}
    int getGameWidth() override { return width; }
    int getGameHeight() override { return height; }
    int getActualWidth() override { return width; }
    int getActualHeight() override { return height; }
    int getColorDepth() override { return 32; }
    int getVideoMemoryKB() override { return 0; }
    int getTextureMemoryKB() override { return 0; }
    void getAdapterName(char* buffer, int size) override {
        // Writes an empty string, and only when there is room for its terminator.
        if (buffer && size > 0) buffer[0] = 0;
    }
    // Returns false and leaves both outputs unwritten, so a caller must not read them.
    bool getMaxTextureSize(int*, int*) override { return false; }
    bool supportsNonSquareTextures() override { return true; }
    void setMaxFrameRate(int) override {}
    void resetFrameTiming() override {}
    // No time passes between frames as far as the window tells. Code that advances by this value
    // stands still unless the test supplies its own time.
    double getFrameTime() override { return 0; }
    void setClearColor(float, float, float, float) override {}
    void setWorldView(float, float, float, float, bool) override {}
    void resetWorldView() override {}
    // This and setClipRect are the two window calls that reach the log.
    void setWorldMatrix(const float matrix[16]) override;
    void setClipRect(bool enable, float x1, float y1, float x2, float y2, bool alsoViewport) override;
    void begin3D(bool, bool, int) override {}
    void set3DMatrix(int, const float[16]) override {}
    void setAmbientLight(float, float, float, float) override {}
    void setLight(int, const KLight*) override {}
    void setMaterial(float, float, float, float) override {}
    void end3D() override {}
    void processEvents() override {}
    void flipBackBuffer(bool) override {}
    void setWin32Callback(KWin32Callback) override {}
    void setEventCallback(KEventCallback) override {}
    void setBuiltinCursor(bool) override {}
    bool isMouseInWindow() override { return false; }
    void setWindowCursor(KCursorHandle) override {}
    // No file is written, and both forms report failure.
    bool saveBackBuffer(const std::wstring&, int, int, int) override { return false; }
    bool saveBackBuffer(const char*, int, int, int) override { return false; }
    void setPixelShader(KPixelShader*) override {}
    void setPixelShaderConstant(int, const float[4]) override {}
    void enumerateDisplayModes(KDisplayModeCallback) override {}
    bool getTouchEmulation() override { return false; }
    void setTouchEmulation(bool) override {}
    void leaveFullScreenForDialog() override {}
    double getPixelScale() override { return 1; }
    void setAlphaTest(bool, uint8_t) override {}
};

} // namespace testsupport
