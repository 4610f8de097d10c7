/*
 * Runs drawRect fills through two routes, as OpenGL clears and as quads, and compares the results.
 * A table of FillCase entries goes through check, which has frameOf draw an entry with
 * KGLRenderState::fillByClear on and then off. The clears made are the growth of the running total
 * KGLRenderState::fillsCleared. frameOf sets up view and background again for either frame, but
 * blend tests, masks and similar OpenGL state outlive it, so a case has to put back what it
 * changes. A second test takes the context away and checks that the total stands still.
 */
#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/gl/KGLRenderState.h"
#include "engine/gl/KGraphicGL.h"
#include "tests/support/GlTestContext.h"

// An opaque fill that covers everything it can reach goes to OpenGL as a clear of that box. Each
// case below is drawn twice over the same patterned frame, once so and once with every fill a quad,
// and the two frames must match in every pixel and channel; each case also says whether its fill
// may be a clear, so that a case meant for the clear cannot pass by drawing quads both times.

using testsupport::GlTestContext;
using testsupport::hexPixel;
using testsupport::rgba;

// Named: the test files of this suite are built together, and their own helpers share names.
namespace fill_clear {

// Side of the square frame. The background formula depends on it: 4 * 63 + 2 = 254 still fits a
// byte, while row 64 would need 258 and the rows could no longer be told apart by green.
constexpr int kSize = 64;

// A different colour and alpha at every pixel, so that a pixel drawn or left wrongly shows.
uint32_t background(int x, int y) {
    // Red alone gives the column and green alone the row; blue and alpha wrap at 256. Pixel (10,
    // 20) gets red 41, green 82, blue 70 + 60 = 130 and alpha (50 + 220 + 40) & 255 = 54.
    return rgba(4 * x + 1, 4 * y + 2, (x * 7 + y * 3) & 255, (x * 5 + y * 11 + 40) & 255);
}

// One row of the table. The draw function runs twice, so it has to draw the same thing both times;
// the expected count belongs to the first run, and the second run must make no clear. It returns
// void, which is what lets the ASSERT_ macros return out of it.
struct FillCase {
    const char* name;
    // Fills made as clears.
    unsigned cleared;
    // Draws the case with the pen (a picture with no pixels of its own) and a small patterned
    // picture; gives back any state it changed.
    std::function<void(KGraphicGL& pen, KGraphicGL& picture)> draw;
};

// GoogleTest builds a new fixture per test, so a test has its own m_gl. The switch fillByClear is
// shared by the whole process instead, which is why TearDown turns it on again even when a test
// stopped early.
class KGraphicGLFillTest : public ::testing::Test {
protected:
    void SetUp() override { TIDE_REQUIRE_GL(m_gl); }
    void TearDown() override { KGLRenderState::fillByClear = true; }

    // The frame of one case: the view as a window sets it, the patterned background blitted over
    // the whole frame, then the case.
    std::vector<uint32_t> frameOf(const FillCase& c, bool byClear, unsigned& cleared) {
        // OpenGL keeps its state between frames, so the scissor, viewport and both matrices are
        // set afresh here. Without this the second frame could start from what the first one left
        // and differ for reasons unrelated to the fill.
        resetGLRenderState(nullptr, kSize, kSize, 0, 0, kSize, kSize, false);
        glViewport(0, 0, kSize, kSize);
        glDisable(GL_SCISSOR_TEST);
        glScissor(0, 0, kSize, kSize);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // One unit is one pixel, y runs upwards, and depths within 100 of zero are kept. Scissor
        // and viewport boxes in the cases count from the bottom as well, but drawRect counts rows
        // from the top: a box at y 7 with height 20 is rows 64 - 27 = 37 up to 64 - 7 = 57.
        glOrtho(0, kSize, 0, kSize, -100, 100);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        m_gl.clear(0, 0, 0, 0);
        std::vector<uint32_t> pattern(size_t(kSize) * kSize);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                pattern[size_t(y) * kSize + x] = background(x, y);
            }
        }
        KGraphicGL back;
        EXPECT_TRUE(back.makePictureFromArray(pattern.data(), kSize, kSize, false, true, false));
        back.blitRectF(0, 0, kSize, kSize, 0, 0);
        std::vector<uint32_t> small(8 * 8);
        for (int i = 0; i < 64; ++i) {
            // Alpha runs from 160 to 223, so the picture is translucent throughout: blended, it
            // lets the colour beneath show through, and an alpha test close to 1 rejects it.
            small[size_t(i)] = rgba(200, 10 * (i % 8), 30 * (i / 8), 160 + i);
        }
        KGraphicGL picture;
        EXPECT_TRUE(picture.makePictureFromArray(small.data(), 8, 8, false, true, false));
        KGraphicGL pen;
        // Switch and starting count are taken after the background is down, so both frames get it
        // in the same way and the difference counts the case alone.
        KGLRenderState::fillByClear = byClear;
        const unsigned before = KGLRenderState::fillsCleared;
        c.draw(pen, picture);
        cleared = KGLRenderState::fillsCleared - before;
        KGLRenderState::fillByClear = true;
        // The frame is read before the locals are destroyed, so the background, the small picture
        // and the pen still exist while it is read.
        return m_gl.readFrame();
    }

    // Uses EXPECT_ checks, so one bad case does not stop the rest of the table, and the trace puts
    // the case's name on the failures reported from here.
    void check(const FillCase& c) {
        SCOPED_TRACE(c.name);
        unsigned cleared = 0;
        unsigned quadsCleared = 0;
        const std::vector<uint32_t> fast = frameOf(c, true, cleared);
        const std::vector<uint32_t> quads = frameOf(c, false, quadsCleared);
        EXPECT_EQ(cleared, c.cleared);
        EXPECT_EQ(quadsCleared, 0u);
        int wrong = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const size_t i = size_t(y) * kSize + x;
                // The increment runs for a differing pixel alone, so wrong ends as the full count
                // while the log gets the first three.
                if (fast[i] != quads[i] && ++wrong <= 3) {
                    ADD_FAILURE() << "pixel (" << x << ", " << y << "): " << hexPixel(fast[i]) << " against "
                                  << hexPixel(quads[i]) << " drawn as quads";
                }
            }
        }
        EXPECT_EQ(wrong, 0);
        // Something was drawn: no case leaves the pattern as it was.
        bool changed = false;
        for (int y = 0; y < kSize && !changed; ++y) {
            for (int x = 0; x < kSize && !changed; ++x) {
                // Compared with the formula, not with the other frame: two frames that both lack
                // the fill would match each other. Cases whose large fill is rejected by a test
                // add a 4 x 4 fill to meet this check.
                changed = fast[size_t(y) * kSize + x] != background(x, y);
            }
        }
        EXPECT_TRUE(changed);
    }

    GlTestContext m_gl{kSize, kSize};
};

// The whole picture as the scenes draw it (queued with the other picture draws).
void quad(KGraphicGL& p, float x, float y) {
    // Four source corners, then the four destination corners in the same order, clockwise from the
    // top left. The 8 x 8 picture lands unscaled with its top left at (x, y).
    p.blitArbitraryQuad(0, 0, 8, 0, 8, 8, 0, 8, x, y, x + 8, y, x + 8, y + 8, x, y + 8);
}

const float kFull = float(kSize);

// A fill of the frame's size seen through a frustum whose sides, at the depth `z`, are 2 x z apart.
void perspectiveFill(KGraphicGL& pen, float z) {
    // With the near plane at 1 and sides at -1 and 1, the view at z -2 spans -2 to 2. The fill is
    // scaled to 4 units and moved by -2, so it covers that span exactly; at z -4 the view spans -4
    // to 4 and the same fill reaches half of it each way. Both matrices are pushed and popped, and
    // the modelview matrix is left current.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glFrustum(-1, 1, -1, 1, 1, 10);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glTranslatef(-2, -2, z);
    glScalef(4.0f / kFull, 4.0f / kFull, 1);
    pen.drawRect(0, 0, kFull, kFull, 1, 0, 0, 1);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

// The number after a name is the count of clears expected with the switch on. Cases come in near
// pairs, one just meeting a condition and one just missing it, so loosening or tightening the
// conditions for a clear shows up as a wrong count.
TEST_F(KGraphicGLFillTest, OpaqueFillsOverEverythingTheyReachAreClearsWithTheSamePixels) {
    const FillCase cases[] = {
        {"opaque, the whole frame", 1,
         [](KGraphicGL& pen, KGraphicGL&) { pen.drawRect(0, 0, kFull, kFull, 1, 0, 0, 1); }},
        {"a colour of whole bytes", 1,
         [](KGraphicGL& pen, KGraphicGL&) {
             // 53 / 255 and 101 / 255 are whole bytes, so a clear and a quad store the same value.
             // In the next case 0.5 * 255 = 127.5 lies between two bytes and could be rounded
             // either way, so that fill has to stay a quad.
             pen.drawRect(0, 0, kFull, kFull, 0, 53.0f / 255.0f, 101.0f / 255.0f, 1);
         }},
        {"a colour between two bytes", 0,
         [](KGraphicGL& pen, KGraphicGL&) { pen.drawRect(0, 0, kFull, kFull, 0.5f, 0.25f, 0.1f, 1); }},
        {"alpha just under 1", 0,
         [](KGraphicGL& pen, KGraphicGL&) { pen.drawRect(0, 0, kFull, kFull, 0, 1, 0, 0.999f); }},
        {"one pixel short on the right", 0,
         [](KGraphicGL& pen, KGraphicGL&) { pen.drawRect(0, 0, kFull - 1, kFull, 1, 1, 0, 1); }},
        {"one pixel short at the bottom", 0,
         [](KGraphicGL& pen, KGraphicGL&) { pen.drawRect(0, 0, kFull, kFull - 1, 1, 1, 0, 1); }},
        {"one pixel short at the top left", 0,
         [](KGraphicGL& pen, KGraphicGL&) { pen.drawRect(1, 1, kFull, kFull, 1, 1, 0, 1); }},
        {"half a pixel short", 0,
         [](KGraphicGL& pen, KGraphicGL&) { pen.drawRect(0.5f, 0, kFull, kFull, 1, 1, 0, 1); }},
        {"larger than the frame", 1,
         [](KGraphicGL& pen, KGraphicGL&) { pen.drawRect(-20, -30, kFull + 40, kFull + 5, 0, 0, 1, 1); }},
        {"drawn right to left and bottom to top", 1,
         [](KGraphicGL& pen, KGraphicGL&) { pen.drawRect(kFull, kFull, 0, 0, 1, 0, 1, 1); }},
        {"alpha mode 0 (adds)", 0,
         [](KGraphicGL& pen, KGraphicGL&) {
             // Mode 0 adds to what is there, so old pixels count even at alpha 1. The colour 0.2,
             // 0.4, 0.6 is the whole bytes 51, 102 and 153, which leaves the blending to decide in
             // this case and the blend cases after it.
             pen.setAlphaMode(0);
             pen.drawRect(0, 0, kFull, kFull, 0.2f, 0.4f, 0.6f, 1);
         }},
        {"alpha mode 1 (blends)", 1,
         [](KGraphicGL& pen, KGraphicGL&) {
             // At alpha 1 the source weighs 1 and the destination 1 - 1 = 0, so the plain colour
             // results. Mode 2 weighs the source by 1 and comes to the same.
             pen.setAlphaMode(1);
             pen.drawRect(0, 0, kFull, kFull, 0.2f, 0.4f, 0.6f, 1);
         }},
        {"alpha mode 2 (premultiplied)", 1,
         [](KGraphicGL& pen, KGraphicGL&) {
             pen.setAlphaMode(2);
             pen.drawRect(0, 0, kFull, kFull, 0.2f, 0.4f, 0.6f, 1);
         }},
        {"alpha mode 3 (erases)", 0,
         [](KGraphicGL& pen, KGraphicGL&) {
             // Here the source weighs 0 and the destination 1 - 1 = 0: the result is zero, not the
             // fill's colour, so clearing to that colour would be wrong.
             pen.setAlphaMode(3);
             pen.drawRect(0, 0, kFull, kFull, 0.2f, 0.4f, 0.6f, 1);
         }},
        {"alpha mode 5 (multiplies)", 0,
         [](KGraphicGL& pen, KGraphicGL&) {
             // The frame is multiplied by the fill's colour: a red of 100 under 0.2 becomes 20, so
             // the result differs from pixel to pixel.
             pen.setAlphaMode(5);
             pen.drawRect(0, 0, kFull, kFull, 0.2f, 0.4f, 0.6f, 1);
         }},
        {"factors one and zero", 1,
         [](KGraphicGL& pen, KGraphicGL&) {
             pen.setBlendFactors(1, 0);
             pen.drawRect(0, 0, kFull, kFull, 0.2f, 0.4f, 0.6f, 1);
         }},
        {"factors from the destination", 0,
         [](KGraphicGL& pen, KGraphicGL&) {
             // Factor 6 is the destination's alpha, which the background varies by pixel, so no
             // single clear colour gives the result.
             pen.setBlendFactors(6, 7);
             pen.drawRect(0, 0, kFull, kFull, 0.2f, 0.4f, 0.6f, 1);
         }},
        {"source alpha saturated", 0,
         [](KGraphicGL& pen, KGraphicGL&) {
             // This factor is the smaller of the source alpha and one minus the destination alpha,
             // so it depends on the frame even for an opaque fill.
             pen.setBlendFactors(8, 0);
             pen.drawRect(0, 0, kFull, kFull, 0.2f, 0.4f, 0.6f, 1);
         }},
        {"turned a quarter, exactly over the frame", 1,
         [](KGraphicGL& pen, KGraphicGL&) {
             glMatrixMode(GL_MODELVIEW);
             glPushMatrix();
             glTranslatef(kFull / 2, kFull / 2, 0);
             glRotatef(90, 0, 0, 1);
             glTranslatef(-kFull / 2, -kFull / 2, 0);
             // A quarter turn about (32, 32) lays the square on itself. Green is 0.5 + 0.5 / 255 =
             // 128 / 255, a whole byte, so the colour does not stand in the way of a clear.
             pen.drawRect(0, 0, kFull, kFull, 1, 0.5f + 0.5f / 255.0f, 0, 1);
             glPopMatrix();
         }},
        {"turned a little, over the frame", 1,
         [](KGraphicGL& pen, KGraphicGL&) {
             glMatrixMode(GL_MODELVIEW);
             glPushMatrix();
             glTranslatef(kFull / 2, kFull / 2, 0);
             glRotatef(30, 0, 0, 1);
             glTranslatef(-kFull / 2, -kFull / 2, 0);
             // The frame's corners are 32 * 1.414, about 45.3, from the centre. This square
             // reaches 96 to each side of the centre, so it covers them at whatever angle it is
             // turned.
             pen.drawRect(-kFull, -kFull, 2 * kFull, 2 * kFull, 0, 1, 1, 1);
             glPopMatrix();
         }},
        {"turned a little, the frame's size", 0,
         [](KGraphicGL& pen, KGraphicGL&) {
             glMatrixMode(GL_MODELVIEW);
             glPushMatrix();
             glTranslatef(kFull / 2, kFull / 2, 0);
             glRotatef(30, 0, 0, 1);
             glTranslatef(-kFull / 2, -kFull / 2, 0);
             // Half a side is 32 here, less than the 45.3 to the frame's corners, so the turned
             // square leaves the corners uncovered.
             pen.drawRect(0, 0, kFull, kFull, 0, 1, 1, 1);
             glPopMatrix();
         }},
        {"scaled down, over the frame", 1,
         [](KGraphicGL& pen, KGraphicGL&) {
             glMatrixMode(GL_MODELVIEW);
             glPushMatrix();
             glScalef(0.5f, 0.5f, 1);
             // Rows count from the top: twice the frame's height upwards from its bottom.
             pen.drawRect(0, -kFull, 2 * kFull, kFull, 1, 1, 1, 1);
             glPopMatrix();
         }},
        {"scaled down, the frame's size", 0,
         [](KGraphicGL& pen, KGraphicGL&) {
             glMatrixMode(GL_MODELVIEW);
             glPushMatrix();
             glScalef(0.5f, 0.5f, 1);
             // Halved about OpenGL's origin, the fill covers 32 x 32 pixels at the bottom left of
             // the frame.
             pen.drawRect(0, 0, kFull, kFull, 1, 1, 1, 1);
             glPopMatrix();
         }},
        {"seen in perspective, over the frame", 1,
         [](KGraphicGL& pen, KGraphicGL&) { perspectiveFill(pen, -2); }},
        {"seen in perspective, farther", 0, [](KGraphicGL& pen, KGraphicGL&) { perspectiveFill(pen, -4); }},
        {"cut by the far plane", 0,
         [](KGraphicGL& pen, KGraphicGL&) {
             glMatrixMode(GL_MODELVIEW);
             glPushMatrix();
             glTranslatef(0, 0, 150);
             // Moved by 150, the fill lies outside the depth range of -100 to 100 and draws
             // nothing, though its outline covers the frame. The small fill after the pop gives
             // the frame its change.
             pen.drawRect(0, 0, kFull, kFull, 1, 0, 0, 1);
             glPopMatrix();
             pen.drawRect(0, 0, 4, 4, 1, 0, 0, 1);
         }},
        {"a clip rectangle inside the frame", 1,
         [](KGraphicGL& pen, KGraphicGL&) {
             glScissor(5, 7, 30, 20);
             glEnable(GL_SCISSOR_TEST);
             // A clear obeys the scissor as quads do, so the box to cover is the 30 x 20 clip
             // rectangle, not the frame.
             pen.drawRect(0, 0, kFull, kFull, 1, 0, 0, 1);
             glDisable(GL_SCISSOR_TEST);
             glScissor(0, 0, kFull, kFull);
         }},
        {"a clip rectangle and a fill over it only", 1,
         [](KGraphicGL& pen, KGraphicGL&) {
             glScissor(5, 7, 30, 20);
             glEnable(GL_SCISSOR_TEST);
             pen.drawRect(5, kFull - 27, 35, kFull - 7, 1, 0, 0, 1);
             glDisable(GL_SCISSOR_TEST);
             glScissor(0, 0, kFull, kFull);
         }},
        {"a clip rectangle wider than the fill", 0,
         [](KGraphicGL& pen, KGraphicGL&) {
             glScissor(5, 7, 30, 20);
             glEnable(GL_SCISSOR_TEST);
             // The clip rectangle starts at column 5 and this fill at 6, so column 5 must keep the
             // background.
             pen.drawRect(6, kFull - 27, 35, kFull - 7, 1, 0, 0, 1);
             glDisable(GL_SCISSOR_TEST);
             glScissor(0, 0, kFull, kFull);
         }},
        {"a clip rectangle reaching past the frame", 1,
         [](KGraphicGL& pen, KGraphicGL&) {
             // The part of this rectangle inside the frame is x 0 to 64 and y 20 to 64 from the
             // bottom, and that is what the fill has to cover.
             glScissor(-10, 20, 200, 300);
             glEnable(GL_SCISSOR_TEST);
             pen.drawRect(0, 0, kFull, kFull, 0, 0, 0, 1);
             glDisable(GL_SCISSOR_TEST);
             glScissor(0, 0, kFull, kFull);
         }},
        {"a viewport smaller than the frame", 1,
         [](KGraphicGL& pen, KGraphicGL&) {
             // Quads are mapped into the viewport, but glClear takes no notice of it. To match,
             // the clear has to be held to this 30 x 20 box.
             glViewport(10, 12, 30, 20);
             pen.drawRect(0, 0, kFull, kFull, 0, 1, 0, 1);
             glViewport(0, 0, kFull, kFull);
             // The scissor was left as it was: off, and a fill after it reaches the whole frame.
             EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
             GLint box[4];
             glGetIntegerv(GL_SCISSOR_BOX, box);
             EXPECT_EQ(box[2], kSize);
             // This corner lies outside the smaller viewport box, so a scissor left on from the
             // clear would cut it away. At alpha 0.5 it is no clear itself.
             pen.drawRect(0, 0, 3, 3, 1, 0, 0, 0.5f);
         }},
        {"into a render target", 2,
         [](KGraphicGL& pen, KGraphicGL& picture) {
             KGraphicGL target;
             // Power-of-two sides: the texture behind it is exactly its size.
             ASSERT_TRUE(target.makeRenderTarget(32, 16, true, true, false));
             // The picture drawn before the fill must vanish beneath it and the one drawn after
             // must stay. Clears inside a target have to go to the target, with the 32 x 16 size
             // as their box instead of the frame's.
             target.beginRenderToTarget();
             quad(picture, 3, 3);
             pen.drawRect(0, 0, 32, 16, 0, 0, 1, 1);
             quad(picture, 20, 10);
             target.endRenderToTarget();
             target.blitRectF(0, 0, 32, 16, 5, 6);
             // The target again, now with a fill that covers the whole texture behind it.
             target.beginRenderToTarget();
             pen.drawRect(-1, -1, 100, 100, 1, 1, 0, 1);
             quad(picture, 0, 0);
             target.endRenderToTarget();
             target.blitRectF(0, 0, 32, 16, 20, 35);
         }},
        {"the colour mask", 1,
         [](KGraphicGL& pen, KGraphicGL&) {
             // The mask holds for clears too: red and blue are written, while green and alpha keep
             // the background.
             glColorMask(GL_TRUE, GL_FALSE, GL_TRUE, GL_FALSE);
             pen.drawRect(0, 0, kFull, kFull, 1, 1, 1, 1);
             glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
         }},
        {"the alpha test", 0,
         [](KGraphicGL& pen, KGraphicGL&) {
             // No alpha is greater than 1, so a quad draws nothing, but a clear would ignore the
             // test and fill the frame.
             glEnable(GL_ALPHA_TEST);
             glAlphaFunc(GL_GREATER, 1.0f);
             pen.drawRect(0, 0, kFull, kFull, 1, 1, 1, 1);
             glDisable(GL_ALPHA_TEST);
             pen.drawRect(0, 0, 4, 4, 1, 1, 1, 1);
         }},
        {"an alpha test every opaque fragment passes", 3,
         [](KGraphicGL& pen, KGraphicGL& picture) {
             // Alpha 1 passes GREATER 254 / 255, GEQUAL 1 and ALWAYS, which gives three clears. It
             // fails LESS 1, so the last, red fill must neither be a clear nor draw, and the blue
             // one stays.
             glEnable(GL_ALPHA_TEST);
             glAlphaFunc(GL_GREATER, 254.0f / 255.0f);
             pen.drawRect(0, 0, kFull, kFull, 1, 1, 1, 1);
             quad(picture, 3, 3);
             glAlphaFunc(GL_GEQUAL, 1.0f);
             pen.drawRect(0, 0, kFull, kFull, 1, 0, 1, 1);
             quad(picture, 13, 3);
             glAlphaFunc(GL_ALWAYS, 1.0f);
             pen.drawRect(0, 0, kFull, kFull, 0, 0, 1, 1);
             glAlphaFunc(GL_LESS, 1.0f);
             pen.drawRect(0, 0, kFull, kFull, 1, 0, 0, 1);
             glAlphaFunc(GL_ALWAYS, 0);
             glDisable(GL_ALPHA_TEST);
         }},
        {"the depth test", 0,
         [](KGraphicGL& pen, KGraphicGL&) {
             // GL_NEVER rejects every fragment of a quad, while a colour clear does not look at
             // the depth test.
             glEnable(GL_DEPTH_TEST);
             glDepthFunc(GL_NEVER);
             pen.drawRect(0, 0, kFull, kFull, 1, 1, 1, 1);
             glDepthFunc(GL_LESS);
             glDisable(GL_DEPTH_TEST);
             pen.drawRect(0, 0, 4, 4, 1, 1, 1, 1);
         }},
        {"fog and lighting", 0,
         [](KGraphicGL& pen, KGraphicGL&) {
             // Lighting and fog both work out a new colour for what is drawn, so the colour given
             // to drawRect is not sure to be the one stored.
             glEnable(GL_LIGHTING);
             pen.drawRect(0, 0, kFull, kFull, 1, 1, 1, 1);
             glDisable(GL_LIGHTING);
             glEnable(GL_FOG);
             pen.drawRect(0, 0, kFull, kFull, 0, 1, 1, 1);
             glDisable(GL_FOG);
         }},
        {"after queued picture draws", 1,
         [](KGraphicGL& pen, KGraphicGL& picture) {
             quad(picture, 3, 3);
             quad(picture, 30, 20);
             // The two pictures wait in a queue. It must be empty once the fill is done, or they
             // would be drawn later and land on top of it.
             ASSERT_GT(KGLRenderState::pendingCount, 0);
             pen.drawRect(0, 0, kFull, kFull, 1, 0, 0, 1);
             EXPECT_EQ(KGLRenderState::pendingCount, 0);
         }},
        {"draws after the clear", 1,
         [](KGraphicGL& pen, KGraphicGL& picture) {
             quad(picture, 3, 3);
             picture.blitAlphaRectF(0, 0, 8, 8, 10, 10);
             pen.drawRect(0, 0, kFull, kFull, 0, 0, 1, 1);
             // The same picture again (its texture still bound), a tinted one, a blended fill,
             // a line and a turned blit.
             quad(picture, 3, 3);
             picture.setBlitColor(1, 0.5f, 1, 0.5f);
             picture.blitAlphaRectF(0, 0, 8, 8, 20, 20);
             picture.setBlitColor(1, 1, 1, 1);
             pen.drawRect(30, 30, 50, 50, 1, 1, 0, 0.5f);
             pen.drawLine(0, 60.5f, 64, 60.5f, 0, 1, 0, 1);
             picture.blitAlphaRectFxF(0, 0, 8, 8, 40, 5, 45, 1.5f, 1, false, false, 0, 0);
             pen.drawRect(50, 0, 60, 10, 1, 0, 1, 1);
         }},
        {"two fills in a row", 2,
         [](KGraphicGL& pen, KGraphicGL& picture) {
             // The picture between the fills must be gone at the end, and the one after them must
             // lie on green.
             pen.drawRect(0, 0, kFull, kFull, 1, 0, 0, 1);
             quad(picture, 3, 3);
             pen.drawRect(-1, -1, kFull + 1, kFull + 1, 0, 1, 0, 1);
             quad(picture, 13, 3);
         }},
    };
    for (const FillCase& c : cases) {
        check(c);
    }
}

// With no current context (a scene drawn before its window has one) there is nothing to clear and
// nothing to ask the box of: the fill is never counted as a clear.
TEST_F(KGraphicGLFillTest, AFillWithNoCurrentContextIsNeverAClear) {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    SDL_GLContext context = SDL_GL_GetCurrentContext();
    // Window and context are remembered because the fixture's TearDown and the destructor of m_gl
    // run after this body; the last line makes the context current again for them.
    ASSERT_NE(context, nullptr);
    ASSERT_EQ(SDL_GL_MakeCurrent(window, nullptr), 0);
    KGraphicGL pen;
    const unsigned before = KGLRenderState::fillsCleared;
    for (int i = 0; i < 8; ++i) {
        pen.drawRect(0, 0, kFull, kFull, 1, 0, 0, 1);
    }
    EXPECT_EQ(KGLRenderState::fillsCleared, before);
    ASSERT_EQ(SDL_GL_MakeCurrent(window, context), 0);
}

} // namespace fill_clear
