#pragma once
#include "core/Color.h"
#include "core/FRect.h"
#include "core/Rect.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class KBatch;
class KGraphic;
class KWindow;
class KTextFace;

namespace Tide {

class TideImage;
class TideFont;
class Transform;

// One vertex of a textured triangle: position, texture position (0..1 of the image size) and a
// colour in ARGB order (alpha in the top byte).
struct TriVertex {
    float x = 0;
    float y = 0;
    float u = 0;
    float v = 0;
    uint32_t color = 0xFFFFFFFFu;
};

// The part of the drawing context that PushState saves and PopState brings back.
struct GraphicsState {
    TideImage* destImage = nullptr; // null: the screen
    TideImage* drawImage = nullptr; // whose picture issues the primitive calls
    float transX = 0;
    float transY = 0;
    Rect clipRect;
    // Passed on to the window's scissor; other parts set it between drawing calls, and the state
    // copy leaves it alone.
    bool clipViewport = true;
    Color color{0, 0, 0, 255};
    TideFont* font = nullptr; // not owned
    int drawMode = 0;         // 0 alpha blending, 1 additive
    bool colorizeImages = false;
    bool textColorCodes = false;
    bool linearFilter = true;
    // World matrices, newest at the back. A vector: PushState copies the whole state, and an empty
    // vector copies without allocating.
    std::vector<std::array<float, 16>> transformStack;
};

// The framework's drawing context: every Draw receives one and draws only through it. It turns
// each call into calls on the engine's pictures, its vertex batch, the text faces of the current
// font and the window (world matrix and scissor). The application owns the one over the screen;
// code drawing into an off-screen image makes one over that image for the pass.
class Graphics : public GraphicsState {
public:
    static constexpr int kBatchVertices = 500;
    static constexpr int kMaxPolygonSpans = 8192;

    explicit Graphics(TideImage* destination = nullptr);
    virtual ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    virtual void PushState();
    virtual void PopState();
    virtual void SetFont(TideFont* f) { font = f; }
    virtual TideFont* GetFont() const { return font; }
    virtual void SetColor(const Color& c) { color = c; }
    virtual const Color& GetColor() const { return color; }
    // Set around every sprite's draw, several times: plain, so that they cost a store.
    void SetDrawMode(int mode) { drawMode = mode; }
    int GetDrawMode() const { return drawMode; }
    void SetColorizeImages(bool on) { colorizeImages = on; }
    bool GetColorizeImages() const { return colorizeImages; }
    virtual void SetTextColorCodes(bool on) { textColorCodes = on; }
    virtual bool GetTextColorCodes() const { return textColorCodes; }
    virtual void SetLinearFilter(bool on) { linearFilter = on; }
    virtual bool GetLinearFilter() const { return linearFilter; }
    // Replaces the world matrices by the transform's.
    virtual void SetTransform(Transform& transform);
    virtual void ClearTransforms();
    // Pushes the transform applied before the current world matrix.
    virtual void PushTransform(Transform& transform);
    virtual void PopTransform();
    virtual void Translate(int dx, int dy);
    virtual void TranslateF(float dx, float dy);
    virtual void ResetClipRect();
    virtual void SetClipRect(const Rect& r);
    virtual void SetClipRect(int x, int y, int w, int h);
    virtual void ClipRect(const Rect& r);
    virtual void ClipRect(int x, int y, int w, int h);
    virtual void DrawLine(int x1, int y1, int x2, int y2);
    virtual void DrawRect(const Rect& r);
    virtual void DrawRect(int x, int y, int w, int h);
    virtual void FillRect(const Rect& r);
    virtual void FillRect(int x, int y, int w, int h);
    virtual void ClearRect(const Rect& r);
    virtual void ClearRect(int x, int y, int w, int h);
    virtual void FillPolygon(const int* points, int count);
    virtual void DrawString(const std::wstring& text, int x, int y);
    virtual int DrawCodedString(const std::wstring& text, int x, int y, int color);
    virtual void DrawStringClipped(const std::wstring& text, int x, int y);
    virtual int DrawCodedStringEx(const std::wstring& text, int x, int y, int width, int justification,
                                  bool draw, int offset, int length, int color);
    virtual int DrawTextBlock(const std::wstring& text, int x, int y, int width, int lineSpacing,
                              int justification, bool draw);
    virtual int DrawCodedTextWrapped(const Rect& rect, const std::wstring& text, int lineSpacing,
                                     int justification, bool draw);
    virtual int GetTextBlockHeight(const std::wstring& text, int width, int lineSpacing, int justification);
    virtual int GetTextBlockHeight(const std::wstring& text, const Rect& rect, int lineSpacing,
                                   int justification);
    virtual void DrawImage(TideImage* image, int x, int y, int w, int h);
    virtual void DrawImage(TideImage* image, const Rect& dest, const Rect& src);
    virtual void DrawImage(TideImage* image, int x, int y, const Rect& src);
    virtual void DrawImage(TideImage* image, int x, int y);
    virtual void DrawImageF(TideImage* image, float x, float y, const Rect& src);
    virtual void DrawImageF(TideImage* image, float x, float y);
    virtual void DrawImageNineSlice(const Rect& src, const Rect& dest, TideImage* image);
    virtual void DrawImageNineSlice(const Rect& dest, TideImage* image);
    virtual void DrawImageCell(TideImage* image, int x, int y, int cell);
    virtual void DrawImageCell(TideImage* image, const Rect& dest, int column, int row);
    virtual void DrawImageCell(TideImage* image, int x, int y, int column, int row);
    virtual void DrawImageAnim(TideImage* image, int x, int y, int time);
    virtual void DrawImageMirror(TideImage* image, const Rect& dest, const Rect& src, bool mirror);
    virtual void DrawImageMirror(TideImage* image, int x, int y, const Rect& src, bool mirror);
    virtual void DrawImageMirror(TideImage* image, int x, int y, bool mirror);
    virtual void DrawImageRotated(TideImage* image, int x, int y, float angle, int centerX, int centerY,
                                  const Rect* src);
    virtual void DrawImageRotated(TideImage* image, int x, int y, float angle, const Rect* src);
    virtual void DrawImageRotatedF(TideImage* image, float x, float y, float angle, float centerX,
                                   float centerY, const Rect* src);
    virtual void DrawImageRotatedF(TideImage* image, float x, float y, float angle, const Rect* src);
    virtual void DrawImageTransform(TideImage* image, Transform& transform, const Rect& src, float x,
                                    float y);
    virtual void DrawImageTransform(TideImage* image, Transform& transform, float x, float y);
    virtual void DrawImageTransform(TideImage* image, Transform& transform, const FRect& src, float x,
                                    float y);
    virtual void DrawTexturedTriangle(TideImage* image, const TriVertex& v1, const TriVertex& v2,
                                      const TriVertex& v3);
    // `triangles` holds count x 3 vertices.
    virtual void DrawTexturedTriangles(TideImage* image, const TriVertex* triangles, int count);
    // The core quad draw: the source, centred on the origin, is transformed by `matrix` (3x3, row
    // by row, translation in the third column) and moved by (x, y) plus the translation.
    virtual void DrawImageMatrix(TideImage* image, const float* matrix, const Rect& src, float x, float y);
    virtual void DrawImageMatrix(TideImage* image, const float* matrix, float x, float y);
    virtual void DrawImageMatrixF(TideImage* image, const float* matrix, const FRect& src, float x, float y);
    // Binds the render target, the world matrix and the scissor for the next drawing call.
    virtual void PrepareDraw();

    // The render-target image bound by the last PrepareDraw of any context (null: the back
    // buffer). The scene framework resets it when it ends a target itself.
    static TideImage* GetCurrentRenderTarget();
    // `text` in the face's default encoding, zero-terminated, for the block operations.
    static std::string EncodeForFace(KTextFace* face, const std::wstring& text);
    static void SetCurrentRenderTarget(TideImage* image);

private:
    // The image's picture (not null) takes the colour, blend and filter of this context.
    void SetUpPicture(TideImage* image, KGraphic* picture);
    void SetUpPrimitive();
    bool TextReady(const std::wstring& text);
    void CoreQuad(TideImage* image, const float* m, float sx, float sy, float sw, float sh, float x, float y);

    std::vector<GraphicsState> m_stateStack;
    KBatch* m_batch = nullptr;
    bool m_ownsDrawImage = false;
    // The window, clip and window stamp of this context's last set-up onto the screen with no world
    // matrix (no window when there is none to trust): while all three hold, the next draw's set-up
    // would change nothing and is skipped.
    KWindow* m_setUpWindow = nullptr;
    Rect m_setUpClip;
    bool m_setUpViewport = true;
    std::array<uint32_t, 8> m_setUpStamp{};
};

} // namespace Tide
