/*
 * Drives a Graphics context against a recording back end and compares the calls it makes, kept in
 * DrawLog as text lines, with the exact lines expected. The fixture puts a window and an 800 x 600
 * size into AppServices before a test and withdraws them after it, since these and the current
 * render target are static state that would otherwise reach the next test. A test sets up its
 * context, clears the log where earlier calls would get in the way, draws, and then reads back the
 * whole log or only the calls it names. Names such as G1 and B1 number the recorded objects, so
 * the order in which a test makes its images and contexts matters to the expected text.
 */
#include "framework/Graphics.h"

#include "framework/AppServices.h"
#include "framework/TideImage.h"
#include "framework/Transform.h"
#include "tests/support/RecordingBackEnd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using testsupport::DrawLog;
using testsupport::RecordingBackEnd;
using testsupport::RecordingGraphic;
using testsupport::RecordingWindow;
using Tide::AppServices;
using Tide::Color;
using Tide::Graphics;
using Tide::Rect;
using Tide::TideImage;
using Tide::TriVertex;
using Lines = std::vector<std::string>;

namespace {

// The back end and the window are members, so they outlive the images and contexts that a test
// body makes as locals.
class GraphicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppServices::SetSize(800, 600);
        AppServices::SetWindow(&window);
    }
    void TearDown() override {
        // The fixture object is destroyed after TearDown, so AppServices has to let go of the
        // address of its window member here.
        AppServices::Reset();
        // The current target is held statically by Graphics and survives the context that bound
        // it; clearing it lets the next test start with none bound.
        Graphics::SetCurrentRenderTarget(nullptr);
    }

    // A pixel image of the given size, uploaded (so that its picture has the size) before the log
    // is cleared.
    std::unique_ptr<TideImage> pixelImage(int w, int h, uint32_t fill = 0xFF00FF00u) {
        auto image = std::make_unique<TideImage>();
        // The sides are widened before they are multiplied, so the pixel count is not worked out
        // in int.
        std::vector<uint32_t> pixels(size_t(w) * size_t(h), fill);
        image->SetBits(pixels.data(), w, h);
        image->GetPicture();
        return image;
    }
    // The cast is unchecked: it holds only while the recording back end is the one that makes the
    // pictures.
    static std::string name(TideImage* image) {
        return static_cast<RecordingGraphic*>(image->GetPicture())->name();
    }

    RecordingBackEnd backEnd;
    RecordingWindow window;
};

TEST_F(GraphicsTest, ConstructorMakesItsBatchAndTheScreenClip) {
    Graphics g;
    EXPECT_EQ(g.clipRect, (Rect{0, 0, 800, 600}));
    EXPECT_EQ(g.destImage, nullptr);
    ASSERT_NE(g.drawImage, nullptr);
    EXPECT_TRUE(g.clipViewport);
    EXPECT_EQ(g.GetColor(), (Color{0, 0, 0, 255}));
    // The log is not cleared in this test, because the call looked for is made by the constructor
    // itself.
    EXPECT_EQ(DrawLog::only("allocateBuffer"), (Lines{"B1.allocateBuffer(500,0)"}));
}

TEST_F(GraphicsTest, PopStateRestoresTheSavedStateButNotTheViewportFlag) {
    Graphics g;
    g.PopState(); // empty stack: nothing changes
    EXPECT_EQ(g.GetColor(), (Color{0, 0, 0, 255}));
    EXPECT_EQ(g.clipRect, (Rect{0, 0, 800, 600}));

    // Each value set below differs from its starting value, so one that PopState failed to bring
    // back would show. The clip, for instance, becomes (15, 16, 20, 20) after the translation.
    g.PushState();
    g.SetColor(Color{1, 2, 3, 4});
    g.Translate(5, 6);
    g.SetClipRect(10, 10, 20, 20);
    g.SetDrawMode(1);
    g.SetLinearFilter(false);
    g.clipViewport = false;
    g.PopState();
    EXPECT_EQ(g.GetColor(), (Color{0, 0, 0, 255}));
    EXPECT_EQ(g.transX, 0.0f);
    EXPECT_EQ(g.clipRect, (Rect{0, 0, 800, 600}));
    EXPECT_EQ(g.GetDrawMode(), 0);
    EXPECT_TRUE(g.GetLinearFilter());
    // The flag was changed between push and pop like the rest, but it is not part of the saved
    // state and so stays false.
    EXPECT_FALSE(g.clipViewport);
    g.PopState(); // stack empty again
    EXPECT_EQ(g.clipRect, (Rect{0, 0, 800, 600}));
}

TEST_F(GraphicsTest, ClipRectsAreTranslatedAndIntersected) {
    struct Case {
        const char* what;
        int tx, ty;
        Rect set;
        Rect clip; // ClipRect applied after SetClipRect; width 0 = none
        Rect expected;
    };
    // The intersection is taken edge by edge. In "narrowed", x runs from 50 to min(110, 150) and y
    // from 10 to min(110, 30), which gives (50, 10, 60, 20). When nothing is left, the result is
    // the all-zero rectangle, not an empty one at some other position.
    const Case cases[] = {
        {"inside", 0, 0, {10, 20, 30, 40}, {}, {10, 20, 30, 40}},
        {"translated", 5, 7, {10, 20, 30, 40}, {}, {15, 27, 30, 40}},
        {"cut by the screen", 0, 0, {780, 590, 50, 50}, {}, {780, 590, 20, 10}},
        {"wholly outside", 0, 0, {900, 700, 10, 10}, {}, {0, 0, 0, 0}},
        {"narrowed", 0, 0, {10, 10, 100, 100}, {50, 0, 100, 30}, {50, 10, 60, 20}},
        {"narrowed to nothing", 0, 0, {10, 10, 10, 10}, {30, 30, 5, 5}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Graphics g;
        g.Translate(c.tx, c.ty);
        g.SetClipRect(c.set);
        // The table gives this rectangle in screen coordinates, while ClipRect adds the
        // translation itself, so the translation is taken off first.
        if (c.clip.width) g.ClipRect(c.clip.x - c.tx, c.clip.y - c.ty, c.clip.width, c.clip.height);
        EXPECT_EQ(g.clipRect, c.expected) << c.what;
    }
}

TEST_F(GraphicsTest, EveryDrawBindsTheWorldMatrixAndTheScissor) {
    Graphics g;
    g.SetClipRect(10, 20, 30, 40);
    // This flag shows up as the last argument of W.setClipRect: 0 here, and 1 in the image test
    // below that leaves it at its default of true.
    g.clipViewport = false;
    DrawLog::clear();
    g.SetColor(Color{255, 0, 0, 255});
    g.FillRect(0, 0, 800, 600);
    // The scissor is logged by its edges, not its size: right is 10 + 30 = 40 and bottom is 20 +
    // 40 = 60. The fill has also been cut to the same rectangle before it reaches the picture, so
    // clipping does not depend on the scissor alone.
    EXPECT_EQ(DrawLog::lines(), (Lines{"W.setWorldMatrix(1,0,0,1,0,0)", "W.setClipRect(1,10,20,40,60,0)",
                                       "G1.drawRect(10,20,40,60,1,0,0,1)"}));
}

TEST_F(GraphicsTest, WithoutAWindowNothingIsBoundButDrawingGoesOn) {
    // This undoes the SetWindow of SetUp. The matrix and scissor lines go to the window, so they
    // are the ones that drop out of the log, while the fill still reaches the picture.
    AppServices::SetWindow(nullptr);
    Graphics g;
    g.SetColor(Color{0, 0, 255, 255});
    DrawLog::clear();
    g.FillRect(1, 2, 3, 4);
    EXPECT_EQ(DrawLog::lines(), (Lines{"G1.drawRect(1,2,4,6,0,0,1,1)"}));
}

TEST_F(GraphicsTest, LinesAreClippedToTheClipRectangle) {
    struct Case {
        int x1, y1, x2, y2;
        const char* expected; // empty: nothing drawn
    };
    // The clip covers pixels 0 to 99, so a line leaving on the right or at the bottom ends at 99,
    // not at 100. The slanted line from (0, -10) to (20, 10) rises by one in x for each step in y,
    // so it enters at y 0 with x 10. The upward line from y 150 to 50 comes out with its ends
    // exchanged, top end first.
    const Case cases[] = {
        {-10, 5, 10, 5, ".drawLine(0,5,10,5,1,1,1,1)"},
        {50, 5, 150, 5, ".drawLine(50,5,99,5,1,1,1,1)"},
        {-30, 5, -10, 5, ""},
        {10, -10, 10, 10, ".drawLine(10,0,10,10,1,1,1,1)"},
        {10, 150, 10, 50, ".drawLine(10,50,10,99,1,1,1,1)"},
        {0, -10, 20, 10, ".drawLine(10,0,20,10,1,1,1,1)"},
        {120, 5, 150, 5, ""},
    };
    for (const Case& c : cases) {
        Graphics g;
        g.SetClipRect(0, 0, 100, 100);
        g.SetColor(Color{255, 255, 255, 255});
        DrawLog::clear();
        g.DrawLine(c.x1, c.y1, c.x2, c.y2);
        const Lines lines = DrawLog::only("drawLine");
        // Each pass makes a new Graphics with its own picture, so the name is looked up and not
        // written out as G1.
        const std::string picture = name(g.drawImage);
        if (*c.expected) {
            EXPECT_EQ(lines, (Lines{picture + c.expected}))
                << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
            // Lines ask for quality 0 even though the context's linear filter is on by default,
            // unlike image draws, which ask for 1.
            EXPECT_EQ(DrawLog::only("setTextureQuality"), (Lines{picture + ".setTextureQuality(0)"}));
        } else {
            EXPECT_TRUE(lines.empty()) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
        }
    }
}

TEST_F(GraphicsTest, TransparentLinesAndRectanglesDrawNothing) {
    Graphics g;
    g.SetColor(Color{255, 255, 255, 0});
    DrawLog::clear();
    g.DrawLine(0, 0, 10, 10);
    g.FillRect(0, 0, 10, 10);
    g.DrawRect(0, 0, 10, 10);
    // The outline of DrawRect is made of drawLine calls, so both names are needed to cover the
    // three draws. Other calls in the log are not judged here.
    EXPECT_TRUE(DrawLog::only({"drawLine", "drawRect"}).empty());
}

TEST_F(GraphicsTest, RectangleOutlineAndTranslatedClippedFill) {
    Graphics g;
    g.SetColor(Color{255, 255, 255, 255});
    g.Translate(10, 10);
    DrawLog::clear();
    // After the translation the corners are (10, 10) and (30, 20). The sides come out as top,
    // right, bottom, left, and the right one runs on to y 21 while the left one stops at 20.
    g.DrawRect(0, 0, 20, 10);
    EXPECT_EQ(DrawLog::only("drawLine"),
              (Lines{"G1.drawLine(10,10,30,10,1,1,1,1)", "G1.drawLine(30,10,30,21,1,1,1,1)",
                     "G1.drawLine(10,20,30,20,1,1,1,1)", "G1.drawLine(10,10,10,20,1,1,1,1)"}));
    DrawLog::clear();
    g.SetClipRect(0, 0, 15, 15); // becomes (10, 10, 15, 15)
    // The fill starts at 5 + 10 = 15 and is cut at the clip's right and bottom edges, 10 + 15 =
    // 25.
    g.FillRect(5, 5, 100, 100);
    g.FillRect(50, 50, 10, 10); // clipped away wholly
    EXPECT_EQ(DrawLog::only("drawRect"), (Lines{"G1.drawRect(15,15,25,25,1,1,1,1)"}));
}

TEST_F(GraphicsTest, ClearRectFillsBlackAndKeepsTheColour) {
    Graphics g;
    g.SetColor(Color{10, 20, 30, 40});
    DrawLog::clear();
    // The fill is opaque black although the current colour has an alpha of 40: neither the colour
    // nor its alpha is applied to a clear.
    g.ClearRect(Rect{1, 2, 3, 4});
    EXPECT_EQ(DrawLog::only("drawRect"), (Lines{"G1.drawRect(1,2,4,6,0,0,0,1)"}));
    EXPECT_EQ(g.GetColor(), (Color{10, 20, 30, 40}));
}

TEST_F(GraphicsTest, OddSizedImageLandsHalfAPixelUpAndLeft) {
    auto image = pixelImage(5, 3);
    Graphics g;
    DrawLog::clear();
    // The quad keeps the image's 5 x 3 size but starts at 9.5 both ways. A centre in whole pixels
    // less half the exact size gives this: 10 + 2 - 2.5 across and 10 + 1 - 1.5 down. Even sizes
    // leave no remainder, so the 4 x 4 image of the next test lands where it is asked to.
    g.DrawImageF(image.get(), 10, 10);
    const std::string p = name(image.get());
    // The whole log is compared, which also fixes the order: matrix and scissor first, then the
    // picture's colour, alpha mode and quality, and the quad last, since it is drawn with the
    // settings made before it.
    EXPECT_EQ(DrawLog::lines(),
              (Lines{"W.setWorldMatrix(1,0,0,1,0,0)", "W.setClipRect(1,0,0,800,600,1)",
                     p + ".setBlitColor(1,1,1,1)", p + ".setAlphaMode(1)", p + ".setTextureQuality(1)",
                     p + ".blitArbitraryQuad(0,0,5,0,5,3,0,3,9.5,9.5,14.5,9.5,14.5,12.5,9.5,12.5)"}));
}

// In the expected text the first eight numbers are the four source corners, clockwise from the top
// left, and the last eight are the places they go to. Mirroring and rotation leave the source half
// alone and move only the destination corners.
TEST_F(GraphicsTest, ImageDrawsBuildTheirQuads) {
    auto image = pixelImage(4, 4);
    struct Case {
        const char* what;
        // A plain function pointer will do because no lambda in the table captures anything; one
        // that did would not convert to it.
        void (*draw)(Graphics&, TideImage*);
        const char* expected; // empty: nothing drawn
    };
    const Case cases[] = {
        {"natural size, translated",
         [](Graphics& g, TideImage* i) { g.Translate(1, 2), g.DrawImage(i, 10, 20); },
         "G1.blitArbitraryQuad(0,0,4,0,4,4,0,4,11,22,15,22,15,26,11,26)"},
        {"stretched", [](Graphics& g, TideImage* i) { g.DrawImage(i, 0, 0, 16, 8); },
         "G1.blitArbitraryQuad(0,0,4,0,4,4,0,4,0,0,16,0,16,8,0,8)"},
        {"mirrored",
         [](Graphics& g, TideImage* i) {
             // Mirroring exchanges left and right in the destination: the source's top-left corner
             // goes to (16, 0) and its top-right corner to (0, 0).
             g.DrawImageMirror(i, Rect{0, 0, 16, 8}, Rect{0, 0, 4, 4}, true);
         },
         "G1.blitArbitraryQuad(0,0,4,0,4,4,0,4,16,0,0,0,0,8,16,8)"},
        {"not mirrored", [](Graphics& g, TideImage* i) { g.DrawImageMirror(i, 3, 4, false); },
         "G1.blitArbitraryQuad(0,0,4,0,4,4,0,4,3,4,7,4,7,8,3,8)"},
        {"source cut to the image",
         [](Graphics& g, TideImage* i) {
             // The image is 4 x 4, so the source shrinks to 2 x 3 pixels from (2, 1). The uncut
             // source has its centre at (5, 5), and taking off half the cut size gives 5 - 1 = 4
             // and 5 - 1.5 = 3.5 as the top-left corner.
             g.DrawImage(i, 0, 0, Rect{2, 1, 10, 10});
         },
         // placed by the uncut source's centre, as the natural-size draw always has
         "G1.blitArbitraryQuad(2,1,4,1,4,4,2,4,4,3.5,6,3.5,6,6.5,4,6.5)"},
        {"source beyond the image",
         [](Graphics& g, TideImage* i) {
             // The source begins at x 4, just past the last column 3, so cutting it to the image
             // leaves no width.
             g.DrawImage(i, 0, 0, Rect{4, 0, 2, 2});
         },
         ""},
        {"rotated half a turn", [](Graphics& g, TideImage* i) { g.DrawImageRotatedF(i, 0, 0, 180, nullptr); },
         "G1.blitArbitraryQuad(0,0,4,0,4,4,0,4,4,4,0,4,0,0,4,0)"},
        // A positive angle turns counter-clockwise on the y-down screen, as Transform does: the
        // top-right corner goes to the top left.
        {"rotated a quarter turn",
         [](Graphics& g, TideImage* i) { g.DrawImageRotatedF(i, 0, 0, 90, nullptr); },
         "G1.blitArbitraryQuad(0,0,4,0,4,4,0,4,0,4,0,0,4,0,4,4)"},
        {"rotated three quarters",
         [](Graphics& g, TideImage* i) { g.DrawImageRotated(i, 0, 0, 270, nullptr); },
         "G1.blitArbitraryQuad(0,0,4,0,4,4,0,4,4,0,4,4,0,4,0,0)"},
        {"rotated about an explicit centre",
         [](Graphics& g, TideImage* i) { g.DrawImageRotated(i, 0, 0, 180, 0, 0, nullptr); },
         "G1.blitArbitraryQuad(0,0,4,0,4,4,0,4,4,4,0,4,0,0,4,0)"},
        {"null image", [](Graphics& g, TideImage*) { g.DrawImage(nullptr, 0, 0); }, ""},
    };
    for (const Case& c : cases) {
        // A new context for each case keeps the translation of one from reaching the next; the
        // image is shared, so it is G1 throughout.
        Graphics g;
        DrawLog::clear();
        c.draw(g, image.get());
        Lines quads = DrawLog::only("blitArbitraryQuad");
        // Rotation leaves tiny float residues; round every number for the comparison.
        for (std::string& line : quads) {
            // Everything up to and including the bracket is copied as it is, because the digit in
            // a name such as G1 must not be taken for a number.
            std::string out = line.substr(0, line.find('(') + 1);
            size_t i = out.size();
            while (i < line.size()) {
                if (line[i] == '-' || (line[i] >= '0' && line[i] <= '9')) {
                    size_t used = 0;
                    // std::stod reports how many characters it used, so the sign, the fraction and
                    // an exponent such as e-07 are passed over as one number.
                    double v = std::stod(line.substr(i), &used);
                    char buffer[32];
                    // Rounding a tiny negative residue to three places gives -0, which %g would
                    // print as "-0". Adding 0.0 turns it into plain 0, so the text matches.
                    std::snprintf(buffer, sizeof buffer, "%g", std::round(v * 1000) / 1000 + 0.0);
                    out += buffer;
                    i += used;
                } else {
                    out += line[i++];
                }
            }
            line = out;
        }
        if (*c.expected) {
            EXPECT_EQ(quads, (Lines{c.expected})) << c.what;
        } else {
            EXPECT_TRUE(quads.empty()) << c.what;
        }
    }
}

TEST_F(GraphicsTest, CellsAndAnimationFramesPickTheirSource) {
    auto image = pixelImage(8, 4);
    // Four columns and two rows divide the 8 x 4 image into cells of 2 x 2 pixels. Cell 5 is
    // therefore column 1 of row 1, with its source at (2, 2), and column 1 of row 0 has its source
    // at (2, 0).
    image->SetNumCols(4);
    image->SetNumRows(2);
    image->SetNumCels(8);
    Graphics g;
    DrawLog::clear();
    g.DrawImageCell(image.get(), 0, 0, 13);   // 13 mod 8 = cell 5: column 1, row 1
    g.DrawImageCell(image.get(), 0, 0, 5, 0); // column 5 of 4 is column 1
    EXPECT_EQ(DrawLog::only("blitArbitraryQuad"),
              (Lines{"G1.blitArbitraryQuad(2,2,4,2,4,4,2,4,0,0,2,0,2,2,0,2)",
                     "G1.blitArbitraryQuad(2,0,4,0,4,2,2,2,0,0,2,0,2,2,0,2)"}));
}

TEST_F(GraphicsTest, PictureSetUpFollowsColourModeAndFilter) {
    auto image = pixelImage(2, 2);
    Graphics g;
    // The channels reach the picture divided by 255: 51 gives 0.2 and the alpha of 102 gives 0.4.
    g.SetColor(Color{255, 0, 51, 102});
    g.SetColorizeImages(true);
    // Draw mode 1 arrives at the picture as alpha mode 0, and draw mode 0, set further down, as
    // alpha mode 1.
    g.SetDrawMode(1);
    DrawLog::clear();
    g.DrawImage(image.get(), 0, 0);
    EXPECT_EQ(DrawLog::only({"setBlitColor", "setAlphaMode", "setTextureQuality"}),
              (Lines{"G1.setBlitColor(1,0,0.2,0.4)", "G1.setAlphaMode(0)", "G1.setTextureQuality(1)"}));
    // The image's own setting wins: the context's linear filter is still on, yet the quality drops
    // to 0.
    image->SetNearestFilter(true);
    g.SetColorizeImages(false);
    g.SetDrawMode(0);
    DrawLog::clear();
    g.DrawImage(image.get(), 0, 0);
    EXPECT_EQ(DrawLog::only({"setBlitColor", "setAlphaMode", "setTextureQuality"}),
              (Lines{"G1.setBlitColor(1,1,1,1)", "G1.setAlphaMode(1)", "G1.setTextureQuality(0)"}));
}

// The tint handed to the picture is each channel over 255, the same float as the division gives,
// for every byte value and for channels outside a byte (a colour computed past its range).
TEST_F(GraphicsTest, PictureTintIsEachChannelOver255BitForBit) {
    auto image = pixelImage(2, 2);
    auto* picture = static_cast<RecordingGraphic*>(image->GetPicture());
    Graphics g;
    g.SetColorizeImages(true);
    std::vector<int32_t> channels;
    // The range passes both ends of a byte, so negative channels and channels above 255 are
    // covered as well as the 256 ordinary ones.
    for (int32_t c = -300; c <= 600; ++c)
        channels.push_back(c);
    // These are far outside a byte. (1 << 24) + 1 is the first positive integer a float cannot
    // hold, so from there on the conversion itself rounds, and the result must round in the same
    // way as the plain division does.
    for (int32_t c : {INT32_MIN, INT32_MIN + 1, -65536, 65535, 65536, 1 << 24, (1 << 24) + 1, INT32_MAX})
        channels.push_back(c);
    // Comparing bits is stricter than comparing floats: a tolerance would let a last-place
    // difference through, and even == takes 0 and -0 for equal.
    const auto bits = [](float v) {
        uint32_t u = 0;
        std::memcpy(&u, &v, sizeof u);
        return u;
    };
    int wrong = 0;
    // The table has 909 different values, and the offsets 1, 7 and 300 wrap round its end. The
    // four channels therefore never hold the same value, and two that were exchanged would be
    // noticed.
    for (size_t i = 0; i < channels.size(); ++i) {
        // Each channel takes the value in turn; the others hold their neighbours in the table.
        const Color colour{channels[i], channels[(i + 1) % channels.size()],
                           channels[(i + 7) % channels.size()], channels[(i + 300) % channels.size()]};
        g.SetColor(colour);
        g.DrawImage(image.get(), 0, 0);
        const float* got = picture->lastBlitColor();
        const int32_t want[4] = {colour.r, colour.g, colour.b, colour.a};
        for (int k = 0; k < 4; ++k) {
            if (bits(got[k]) == bits(float(want[k]) / 255.0f)) continue;
            // Each mismatch is counted but only the first five are written out, so a general
            // failure does not flood the output; the count is checked after the loop.
            if (++wrong <= 5)
                ADD_FAILURE() << "channel " << k << " of " << want[k] << " gave " << got[k] << ", want "
                              << float(want[k]) / 255.0f;
        }
    }
    EXPECT_EQ(wrong, 0);
    // Uncoloured pictures are drawn in white whatever the colour.
    g.SetColorizeImages(false);
    g.SetColor(Color{3, 4, 5, 6});
    g.DrawImage(image.get(), 0, 0);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(picture->lastBlitColor()[k], 1.0f);
}

TEST_F(GraphicsTest, NineSliceKeepsCornersAndStretchesTheRest) {
    auto image = pixelImage(6, 6);
    Graphics g;
    g.Translate(100, 0);
    DrawLog::clear();
    // The 6 x 6 image is cut into thirds of 2 pixels. With the translation the target spans x 110
    // to 140 and y 20 to 32, so its middle cell runs from 112 to 138 and from 22 to 30.
    g.DrawImageNineSlice(Rect{10, 20, 30, 12}, image.get());
    const Lines all = DrawLog::lines();
    const Lines tris = DrawLog::only("drawTexturedTriangleColored");
    // Nine cells of two triangles each. Cell n supplies triangles 2n and 2n + 1, so index 8 opens
    // the middle cell and index 17 closes the last one. This is an ASSERT because the lines below
    // index into the list.
    ASSERT_EQ(tris.size(), 18u);
    // All 18 triangles go through a single batch on the image's picture.
    EXPECT_EQ(DrawLog::only({"beginBatch", "endBatch"}), (Lines{"B1.beginBatch(G1)", "B1.endBatch()"}));
    // Top-left corner: 2 x 2 pixels of the source at natural size.
    EXPECT_EQ(
        tris[0],
        "B1.drawTexturedTriangleColored(0,0,2,0,2,2,110,20,0,1,1,1,1,112,20,0,1,1,1,1,112,22,0,1,1,1,1)");
    // Middle cell: source 2..4 stretched to 12..38 x 22..30.
    EXPECT_EQ(
        tris[8],
        "B1.drawTexturedTriangleColored(2,2,4,2,4,4,112,22,0,1,1,1,1,138,22,0,1,1,1,1,138,30,0,1,1,1,1)");
    // Bottom-right corner, second triangle.
    EXPECT_EQ(
        tris[17],
        "B1.drawTexturedTriangleColored(4,4,6,6,4,6,138,30,0,1,1,1,1,140,32,0,1,1,1,1,138,32,0,1,1,1,1)");

    DrawLog::clear();
    // A target with no width yields no triangles at all.
    g.DrawImageNineSlice(Rect{0, 0, 0, 10}, image.get());
    EXPECT_TRUE(DrawLog::only("drawTexturedTriangleColored").empty());
}

TEST_F(GraphicsTest, TrianglesWithoutAlphaAreSkippedAndTiledPicturesBlit) {
    auto image = pixelImage(10, 10);
    Graphics g;
    // The first triangle has an alpha of 0 at all three corners and is left out; one corner with
    // some alpha is enough to keep the second. Its alphas of 1, 0 and 255 all go out as 1, ahead
    // of red, green and blue over 255. The texture positions from 0 to 1 are scaled by the image
    // size, so 1 becomes 10.
    const TriVertex tris[6] = {
        {0, 0, 0, 0, 0x00FFFFFFu}, {10, 0, 1, 0, 0x00FF0000u}, {0, 10, 0, 1, 0x00000000u},
        {0, 0, 0, 0, 0x01000000u}, {10, 0, 1, 0, 0x00FFFFFFu}, {0, 10, 0, 1, 0xFF336699u},
    };
    DrawLog::clear();
    g.DrawTexturedTriangles(image.get(), tris, 2);
    EXPECT_EQ(DrawLog::only("drawTexturedTriangleColored"),
              (Lines{"B1.drawTexturedTriangleColored(0,0,10,0,0,10,0,0,0,1,0,0,0,10,0,0,1,1,1,1,0,10,0,1,0.2,"
                     "0.4,0.6)"}));

    // A tiled picture is drawn by quads and not through the batch. The triangle becomes a quad by
    // repeating its last corner, (0, 10), and the one without alpha is still skipped.
    static_cast<RecordingGraphic*>(image->GetPicture())->setTiled(true);
    DrawLog::clear();
    g.DrawTexturedTriangles(image.get(), tris, 2);
    EXPECT_TRUE(DrawLog::only("drawTexturedTriangleColored").empty());
    EXPECT_EQ(DrawLog::only("blitArbitraryQuad"),
              (Lines{"G1.blitArbitraryQuad(0,0,10,0,0,10,0,10,0,0,10,0,0,10,0,10)"}));
}

TEST_F(GraphicsTest, RenderTargetStaysBoundUntilAnotherDestinationDraws) {
    auto target = pixelImage(64, 32);
    Graphics offscreen(target.get());
    Graphics screen;
    // The clip starts at the application size even when the target is smaller; only ResetClipRect
    // takes it from the target.
    EXPECT_EQ(offscreen.clipRect, (Rect{0, 0, 800, 600}));
    offscreen.ResetClipRect();
    EXPECT_EQ(offscreen.clipRect, (Rect{0, 0, 64, 32}));
    offscreen.SetColor(Color{255, 255, 255, 255});
    screen.SetColor(Color{255, 255, 255, 255});
    DrawLog::clear();
    offscreen.FillRect(0, 0, 1, 1);
    offscreen.FillRect(0, 0, 1, 1);
    screen.FillRect(0, 0, 1, 1);
    screen.FillRect(0, 0, 1, 1);
    const std::string t = name(target.get());
    // The target is begun at the first draw into it and kept for the second. It is ended only when
    // the other context draws, before that context's first rectangle, so repeated draws to one
    // destination cost a single begin.
    EXPECT_EQ(DrawLog::only({"beginRenderToTarget", "endRenderToTarget", "drawRect"}),
              (Lines{t + ".beginRenderToTarget()", t + ".drawRect(0,0,1,1,1,1,1,1)",
                     t + ".drawRect(0,0,1,1,1,1,1,1)", t + ".endRenderToTarget()",
                     "G2.drawRect(0,0,1,1,1,1,1,1)", "G2.drawRect(0,0,1,1,1,1,1,1)"}));
    EXPECT_EQ(Graphics::GetCurrentRenderTarget(), nullptr);

    // A lost target is begun again even though it is still the current one.
    offscreen.FillRect(0, 0, 1, 1);
    static_cast<RecordingGraphic*>(target->GetPicture())->setRenderTargetLost(true);
    // The begin made by the ordinary fill above is cleared away, so the one found below can come
    // only from the loss.
    DrawLog::clear();
    offscreen.FillRect(0, 0, 1, 1);
    EXPECT_EQ(DrawLog::only("beginRenderToTarget"), (Lines{t + ".beginRenderToTarget()"}));
}

TEST_F(GraphicsTest, ALostTargetIsMadeAgainWhenAContextIsCreatedOverIt) {
    auto target = pixelImage(64, 32);
    static_cast<RecordingGraphic*>(target->GetPicture())->setRenderTargetLost(true);
    DrawLog::clear();
    // Nothing but the constructor runs between clearing the log and reading it, so the remaking,
    // at the image's own 64 x 32 size, does not wait for a draw. The clear follows the remaking.
    Graphics g(target.get());
    const std::string t = name(target.get());
    EXPECT_EQ(DrawLog::only({"makeRenderTarget", "clearRenderTarget"}),
              (Lines{t + ".makeRenderTarget(64,32,1,0,0)", t + ".clearRenderTarget()"}));
}

TEST_F(GraphicsTest, DeletingTheBoundTargetUnbindsIt) {
    auto target = pixelImage(8, 8);
    {
        Graphics offscreen(target.get());
        offscreen.SetColor(Color{255, 255, 255, 255});
        offscreen.FillRect(0, 0, 1, 1);
    }
    // Destroying the context does not unbind its target, so the static pointer still refers to the
    // image here.
    EXPECT_EQ(Graphics::GetCurrentRenderTarget(), target.get());
    // The image has to remove itself as the current target when it is destroyed; otherwise the
    // static pointer would dangle and the next draw would use it.
    target.reset();
    EXPECT_EQ(Graphics::GetCurrentRenderTarget(), nullptr);
    Graphics screen;
    DrawLog::clear();
    screen.SetColor(Color{255, 255, 255, 255});
    screen.FillRect(0, 0, 1, 1); // must not end a target on the deleted picture
    EXPECT_TRUE(DrawLog::only("endRenderToTarget").empty());
}

TEST_F(GraphicsTest, PolygonsFillSpanByScanLine) {
    Graphics g;
    g.SetColor(Color{255, 255, 255, 255});
    g.Translate(100, 200);
    // Points are x, y pairs and the count passed is of points, not of ints. The bottom edge at y 3
    // gets no line: the square from 0 to 3 covers rows 0, 1 and 2, while a span's right end is the
    // edge itself, x 4.
    const int square[] = {0, 0, 4, 0, 4, 3, 0, 3};
    DrawLog::clear();
    g.FillPolygon(square, 4);
    EXPECT_EQ(DrawLog::only("drawLine"),
              (Lines{"G1.drawLine(100,200,104,200,1,1,1,1)", "G1.drawLine(100,201,104,201,1,1,1,1)",
                     "G1.drawLine(100,202,104,202,1,1,1,1)"}));
    // A concave "U": the middle rows have two spans.
    const int u[] = {0, 0, 2, 0, 2, 2, 4, 2, 4, 0, 6, 0, 6, 4, 0, 4};
    // Translations add up, so this brings the origin back to (0, 0).
    g.Translate(-100, -200);
    DrawLog::clear();
    g.FillPolygon(u, 8);
    EXPECT_EQ(DrawLog::only("drawLine"),
              (Lines{"G1.drawLine(0,0,2,0,1,1,1,1)", "G1.drawLine(4,0,6,0,1,1,1,1)",
                     "G1.drawLine(0,1,2,1,1,1,1,1)", "G1.drawLine(4,1,6,1,1,1,1,1)",
                     "G1.drawLine(0,2,6,2,1,1,1,1)", "G1.drawLine(0,3,6,3,1,1,1,1)"}));
}

TEST_F(GraphicsTest, PolygonsStopAtTheSpanLimitAndTheClip) {
    // The size is set before the context is made, because the clip is taken from it then. With the
    // usual height of 600, the clip would end the polygon long before the span limit.
    AppServices::SetSize(100, 10000);
    Graphics g;
    g.SetColor(Color{255, 255, 255, 255});
    const int tall[] = {0, 0, 10, 0, 10, 9000, 0, 9000};
    DrawLog::clear();
    g.FillPolygon(tall, 4);
    const Lines lines = DrawLog::only("drawLine");
    // The polygon has 9000 rows of one span each. Counting from row 0, the limit is reached at row
    // 8191, the last one drawn.
    ASSERT_EQ(lines.size(), size_t(Graphics::kMaxPolygonSpans));
    EXPECT_EQ(lines.back(), "G1.drawLine(0,8191,10,8191,1,1,1,1)");

    // Only rows 1 and 2 are inside, and the spans are cut to x 2 and 2 + 5 = 7.
    g.SetClipRect(2, 1, 5, 2);
    DrawLog::clear();
    g.FillPolygon(tall, 4);
    EXPECT_EQ(DrawLog::only("drawLine"),
              (Lines{"G1.drawLine(2,1,7,1,1,1,1,1)", "G1.drawLine(2,2,7,2,1,1,1,1)"}));
    DrawLog::clear();
    g.FillPolygon(nullptr, 4);
    g.FillPolygon(tall, 0);
    EXPECT_TRUE(DrawLog::only("drawLine").empty());
}

TEST_F(GraphicsTest, TransformsStackAsWorldMatrices) {
    Graphics g;
    Tide::Transform move;
    move.Translate(10, 20);
    Tide::Transform grow;
    grow.Scale(2, 3);
    g.SetTransform(move);
    // With the opposite order the offset would be scaled too, and the matrix would end in 20, 60
    // and not in 10, 20.
    g.PushTransform(grow); // grow first, then move
    DrawLog::clear();
    g.SetColor(Color{255, 255, 255, 255});
    g.FillRect(0, 0, 1, 1);
    EXPECT_EQ(DrawLog::only("setWorldMatrix"), (Lines{"W.setWorldMatrix(2,0,0,3,10,20)"}));
    g.PopTransform();
    DrawLog::clear();
    g.FillRect(0, 0, 1, 1);
    EXPECT_EQ(DrawLog::only("setWorldMatrix"), (Lines{"W.setWorldMatrix(1,0,0,1,10,20)"}));
    g.PopTransform();
    g.PopTransform(); // nothing left: no effect
    DrawLog::clear();
    g.FillRect(0, 0, 1, 1);
    // With nothing on the stack a draw sets the identity, so no matrix of an earlier draw stays in
    // force.
    EXPECT_EQ(DrawLog::only("setWorldMatrix"), (Lines{"W.setWorldMatrix(1,0,0,1,0,0)"}));
    // SetTransform clears what was pushed and tells the window at once.
    g.PushTransform(grow);
    DrawLog::clear();
    g.SetTransform(move);
    // The one line logged is the identity from clearing the stack. The new matrix is not in it; it
    // goes to the window with the next draw.
    EXPECT_EQ(DrawLog::lines(), (Lines{"W.setWorldMatrix(1,0,0,1,0,0)"}));
    EXPECT_EQ(g.transformStack.size(), 1u);
}

TEST_F(GraphicsTest, PopStateGivesBackTheWorldMatricesPushedWithIt) {
    Tide::Transform move;
    move.Translate(10, 20);
    Tide::Transform grow;
    grow.Scale(2, 3);
    struct Case {
        const char* what;
        // std::function is needed here because some of the lambdas capture move and grow; they do
        // so by reference, and both are declared before the table and outlive it.
        std::function<void(Graphics&)> before; // transforms set before PushState
        std::function<void(Graphics&)> inside; // changes between PushState and PopState
        size_t depth;                          // matrices on the stack after PopState
        const char* matrix;                    // the world matrix a fill then sets
    };
    const Case cases[] = {
        {"none, none", [](Graphics&) {}, [](Graphics&) {}, 0, "W.setWorldMatrix(1,0,0,1,0,0)"},
        {"none, one pushed inside", [](Graphics&) {}, [&](Graphics& g) { g.PushTransform(grow); }, 0,
         "W.setWorldMatrix(1,0,0,1,0,0)"},
        {"one, popped inside", [&](Graphics& g) { g.SetTransform(move); },
         [](Graphics& g) { g.PopTransform(); }, 1, "W.setWorldMatrix(1,0,0,1,10,20)"},
        {"two, replaced inside",
         [&](Graphics& g) {
             g.SetTransform(move);
             g.PushTransform(grow);
         },
         [&](Graphics& g) { g.SetTransform(grow); }, 2, "W.setWorldMatrix(2,0,0,3,10,20)"},
        {"two, cleared and three pushed inside",
         [&](Graphics& g) {
             g.SetTransform(move);
             g.PushTransform(grow);
         },
         [&](Graphics& g) {
             // The stack is deeper here than when it was saved. Trimming it back to two entries
             // would leave two moves, (1,0,0,1,20,40), so the saved matrices themselves have to
             // come back and not just their number.
             g.ClearTransforms();
             for (int i = 0; i < 3; ++i)
                 g.PushTransform(move);
         },
         2, "W.setWorldMatrix(2,0,0,3,10,20)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Graphics g;
        g.SetColor(Color{255, 255, 255, 255});
        c.before(g);
        g.PushState();
        c.inside(g);
        g.PopState();
        EXPECT_EQ(g.transformStack.size(), c.depth);
        DrawLog::clear();
        g.FillRect(0, 0, 1, 1);
        EXPECT_EQ(DrawLog::only("setWorldMatrix"), (Lines{c.matrix}));
    }
}

TEST_F(GraphicsTest, ImagesDrawThroughACallersTransform) {
    auto image = pixelImage(4, 2);
    Graphics g;
    Tide::Transform t;
    t.Scale(2, 2);
    t.Translate(1, 1);
    DrawLog::clear();
    // The image is centred on the origin before the transform. Across, -2..2 is scaled to -4..4,
    // moved by 1 to -3..5 and placed at 10, which gives 7..15; down, -1..1 becomes 9..13. With a
    // source rectangle its own 2 x 2 size is centred instead, which gives 9..13 both ways.
    g.DrawImageTransform(image.get(), t, 10, 10);
    g.DrawImageTransform(image.get(), t, Tide::FRect{0, 0, 2, 2}, 10, 10);
    EXPECT_EQ(DrawLog::only("blitArbitraryQuad"),
              (Lines{"G1.blitArbitraryQuad(0,0,4,0,4,2,0,2,7,9,15,9,15,13,7,13)",
                     "G1.blitArbitraryQuad(0,0,2,0,2,2,0,2,9,9,13,9,13,13,9,13)"}));
}

} // namespace
