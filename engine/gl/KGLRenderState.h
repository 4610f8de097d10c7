#pragma once
#include <GL/gl.h>

class KWindow;
class KGraphicGL;
class KBatchGL;

// The process-wide OpenGL state that the window, the pictures and the batches share: what is
// bound, which blend factors and colour are set, whose vertex arrays are installed, and the
// render-target stack. Caching these skips redundant state changes; anything that changes OpenGL
// state behind the cache's back must reset it. Main thread only.
//
// Picture draws are not sent one by one: consecutive textured triangles drawn with the same
// texture, blend, colour and matrices wait in the pending arrays and go to OpenGL in one call.
// Whatever is about to touch OpenGL otherwise (a state change, another kind of draw, a target
// switch, a read-back, presenting, a texture upload or deletion) calls flushPending() first, so
// the pending triangles are drawn under the state they were queued with and in their order.
//
// The view fields (game size, viewport, whether drawing goes into a target and its size) are
// written by the window when it opens or switches mode, and by the render targets; the window's
// own world-view code reads them.
class KGLRenderState {
public:
    static constexpr int kTargetStackDepth = 4;

    // The OpenGL window drawing goes to (null before one opens; tests draw without one).
    static KWindow* window;
    // Game y becomes OpenGL y as currentRenderHeight - y (0 while drawing into a target, whose
    // projection is flipped instead).
    static float currentRenderHeight;
    // Bound texture name (-1 = none forgotten) and its target; coordinate divisors of that texture.
    static GLint boundTexture;
    static GLenum boundTarget;
    static float divisorWidth;
    static float divisorHeight;
    // Current blend factors (-1 = none set yet).
    static GLint blendSource;
    static GLint blendDestination;
    // The current colour is not opaque white.
    static bool colorNotWhite;
    // While colorNotWhite and colorKnown, the current colour is exactly `color`.
    static bool colorKnown;
    static float color[4];
    // Blending: 1 on, 0 off, -1 not known.
    static int blendEnabled;
    // The texture-coordinate array is enabled.
    static bool texCoordArrayOn;
    // The batch whose vertex arrays are installed; null = the shared arrays of picture draws.
    static const KBatchGL* installedBatch;
    // Render targets, top first.
    static KGraphicGL* targetStack[kTargetStackDepth];
    static int targetCount;
    // Four points of every picture draw (positions and texture coordinates).
    static float positions[8];
    static float texCoords[8];
    // Picture triangles waiting to be drawn with the current state (positions and texture
    // coordinates, two floats a vertex).
    static constexpr int kPendingVertices = 6 * 1024;
    static float pendingPositions[kPendingVertices * 2];
    static float pendingTexCoords[kPendingVertices * 2];
    static int pendingCount;
    // The vertex and texture-coordinate pointers are the pending arrays': a flush leaves them so,
    // and the next flush names the same arrays again, which the driver takes as no change of its
    // vertex state. A draw from the shared arrays (`positions`) points them back first
    // (pointSharedArrays).
    static bool pendingArraysPointed;
    // Opaque fills that cover the whole region they can reach may go to OpenGL as a clear of that
    // region instead of a quad (fillByClear); on by default, off to draw every fill as a quad. The
    // fills sent as clears are counted.
    static bool fillByClear;
    static unsigned fillsCleared;
    // Bumped by every change of the matrices (matrixChanges) or of the viewport and scissor
    // (clipChanges), so that the window can tell its last world view, world matrix or clip box
    // still stands. Code that loads other matrices or sets another viewport calls
    // matricesChanging(), clipChanging() or viewChanging() first; a change undone before anything
    // else is drawn or set (a pushed and popped matrix) needs no count.
    static unsigned matrixChanges;
    static unsigned clipChanges;

    // View: game size, the window's viewport (x, y from the bottom left), whether the scissor box
    // frames the viewport (aspect correction), and the target being drawn into.
    static int gameWidth;
    static int gameHeight;
    static int viewportX;
    static int viewportY;
    static int viewportWidth;
    static int viewportHeight;
    static bool scissorToViewport;
    static bool intoTarget;
    static int targetWidth;
    static int targetHeight;

    // Draws the pending triangles in one call and empties the queue.
    static void flushPending();
    // Drops the pending triangles undrawn (their context is gone).
    static void discardPending();
    // Appends `count` vertices (a multiple of 3) of triangles to the pending ones, drawing those
    // first when they would not fit. The bound texture, blend, colour and matrices must be the
    // ones the pending triangles were queued with: every change of them flushes first.
    static void queueTriangles(const float* positions, const float* texCoords, int count);
    // Appends a quad given as a four-corner strip, split in the two triangles a strip makes.
    static void queueStripQuad(const float* positions, const float* texCoords);
    // Called before the matrices, the viewport or the scissor change: draws what is pending and
    // counts the change (both kinds, or one).
    static void viewChanging();
    static void matricesChanging();
    static void clipChanging();
    // An untextured quad of the four corners in `positions` (strip order, OpenGL coordinates before
    // the matrices), in the colour and with the blend factors given, sent as a clear when that gives
    // the same pixels: the colour opaque and exact in eight bits a channel, factors whose result is
    // the source colour at alpha 1, nothing enabled that changes or drops a fragment, and the quad,
    // through the current matrices and viewport, covering every pixel the viewport and scissor let
    // it reach (the clear is limited to that box). What is pending is drawn first. True when the
    // clear was made; false leaves OpenGL and the cache untouched.
    static bool fillByClearing(GLint source, GLint destination, float r, float g, float b, float a);
    // Points the vertex and texture-coordinate arrays at the shared ones when a flush left them at
    // the pending arrays; called before every draw of the shared arrays.
    static void pointSharedArrays();
    // Makes the shared arrays current with the texture-coordinate array on, ready for picture draws.
    static void prepareTexturedDraw();

    // Forgets the cache and sets the OpenGL state it assumes: nothing bound, no blend factors,
    // colour white, shared arrays installed. Leaves the matrices and the target stack alone.
    static void resetCache(float renderHeight);
    // Forgets the bound texture and disables both texture targets and the coordinate array.
    static void forgetTexture();
    // Installs the shared position and texture-coordinate arrays unless they already are; the
    // colour the cache holds stays current (white when a batch's colour array left it unknown).
    static void installSharedArrays();
    // Sets the current colour, skipping the call when it would set opaque white over white or the
    // colour it set last. Asked for before every draw: the test is made here, the change apart.
    static void setColor(float r, float g, float b, float a) {
        const bool same = colorNotWhite ? colorKnown && color[0] == r && color[1] == g && color[2] == b &&
                                              color[3] == a
                                        : r == 1 && g == 1 && b == 1 && a == 1;
        if (!same) {
            changeColor(r, g, b, a);
        }
    }
    // Enables blending with the factors, calling glEnable and glBlendFunc only when they change.
    static void setBlend(GLint source, GLint destination) {
        if (blendEnabled != 1 || source != blendSource || destination != blendDestination) {
            changeBlend(source, destination);
        }
    }
    // The two changes above, when the cache differs.
    static void changeColor(float r, float g, float b, float a);
    static void changeBlend(GLint source, GLint destination);
    // Disables blending.
    static void setNoBlend();
    // The world view of the window (x, y, angle in degrees, zoom) into the back buffer or the current
    // target, from the view fields above: projection and model-view.
    static void applyWorldView(float x, float y, float angle, float zoom);
    // The projection, viewport and scissor of the back buffer after drawing into targets.
    static void restoreWindowView();
    // Removes a picture from the target stack (it is being freed).
    static void forgetTarget(const KGraphicGL* picture);
};

// Called by the window at creation and at every mode switch (after drawing what was pending):
// pending triangles of an earlier context are dropped; render height = game height, the
// window is current, nothing bound, target stack empty, model-view identity, smooth shading,
// vertex array on with the shared arrays, blend function for plain alpha.
void resetGLRenderState(KWindow* window, int gameWidth, int gameHeight, int viewportX, int viewportY,
                        int viewportWidth, int viewportHeight, bool scissorToViewport);
// A filled rectangle in game coordinates with the default blend factors (bars and fades).
void fillRectGL(float x1, float y1, float x2, float y2, float r, float g, float b, float a);
// Called by the window after presenting: closes every render target still open (logging each),
// then resets the cache.
void endGLFrame();
