/*
 * Checks how a sprite turns an image id and a cel number into a source rectangle, and where its
 * quad lands on screen. Tests make the sprite in a test scene, give it an image from prepared
 * resources and read its state back; failed lookups show up as recorded message boxes. Drawing
 * tests place the sprite, call ComputeScreenRect(), clear the static DrawLog and then read the
 * logged blit calls after Draw(). Crop limits and quad corners are covered by parameter tables.
 */
#include "framework/Sprite.h"

#include "framework/Graphics.h"
#include "framework/TideImage.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SpriteResources.h"
#include "tests/support/TestObjScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <sstream>
#include <string>
#include <vector>

using testsupport::DrawLog;
using testsupport::SpriteResources;
using testsupport::TestObjScene;
using Tide::FPoint;
using Tide::FRect;
using Tide::Sprite;

namespace {

// Hit test at local (u, v), -1 .. 1 across the object.
bool hitsAt(const Sprite* s, float u, float v) {
    // The object's position is its centre, so u = 1 lies half a width to the right. At x 100 and
    // width 40, u = 0.5 tests x 110.
    return s->HitTestShape(s->GetX() + u * s->GetWidth() / 2, s->GetY() + v * s->GetHeight() / 2);
}

// Gives each test its own image resources, message box record and scene, so a box or a changed
// image doesn't carry over to the next one.
class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed assertion here skips the test body, which would otherwise run without its
        // images.
        ASSERT_TRUE(res.parsed) << std::string(res.manager.GetErrorText().begin(),
                                               res.manager.GetErrorText().end());
    }

    Sprite* MakeSprite() { return scene.Make<Sprite>(); }

    SpriteResources res;
    // Declared after the resources, so it is destroyed before them and before the images its
    // sprites refer to.
    TestObjScene scene;
};

TEST_F(SpriteTest, StartsEmptyWithoutViewportClip) {
    Sprite* s = MakeSprite();
    EXPECT_EQ(s->mTypeTag, L"Sprite");
    EXPECT_FALSE(s->mViewportClip);
    EXPECT_EQ(s->GetImage(), nullptr);
    EXPECT_EQ(s->GetCrop(), (FRect{0, 0, 1, 1}));
}

TEST_F(SpriteTest, GridImageGivesCelSizeSourceAndPolygon) {
    Sprite* s = MakeSprite();
    // The image is 8 x 4 with 2 columns and 2 rows, so a cel is 4 x 2. Cel 3 is column 3 % 2 = 1
    // and row 3 / 2 = 1, which puts its source at (4, 2).
    s->SetImage(L"grid", 3);
    ASSERT_NE(s->GetImage(), nullptr);
    EXPECT_EQ(s->GetImageId(), L"grid");
    EXPECT_FALSE(s->IsAtlasCell());
    EXPECT_EQ(s->GetCelWidth(), 4.0f);
    EXPECT_EQ(s->GetCelHeight(), 2.0f);
    EXPECT_EQ(s->GetCel(), 3);
    EXPECT_EQ(s->GetSourceRect(), (FRect{4, 2, 4, 2}));
    // The image record's polygon became the object's: the hit test follows the triangle.
    EXPECT_TRUE(hitsAt(s, 0.25f, 0.25f));
    EXPECT_FALSE(hitsAt(s, -0.5f, -0.5f));
    EXPECT_TRUE(res.boxes.boxes.empty());
}

// One request and the state expected after it. The steps share a sprite, so what an invalid
// request leaves behind depends on the step before it.
struct CelStep {
    int request;
    int cel;
    FRect source;
};

TEST_F(SpriteTest, SetCelKeepsAValidCelWhenAskedPastTheGrid) {
    Sprite* s = MakeSprite();
    s->SetImage(L"grid", 0);
    // The valid cels are 0 to 3. Request 5 comes after 3 and leaves 3, while request 4 comes after
    // 1 and leaves 1, so it is the current cel that stays and not the last one of the grid.
    const CelStep steps[] = {
        {3, 3, {4, 2, 4, 2}}, {5, 3, {4, 2, 4, 2}}, // past the last cel: the shown one stays
        {2, 2, {0, 2, 4, 2}},                       // column 0, row 1
        {1, 1, {4, 0, 4, 2}}, {4, 1, {4, 0, 4, 2}}, {0, 0, {0, 0, 4, 2}},
    };
    for (const CelStep& step : steps) {
        s->SetCel(step.request);
        EXPECT_EQ(s->GetCel(), step.cel) << "request " << step.request;
        EXPECT_EQ(s->GetSourceRect(), step.source) << "request " << step.request;
    }
}

TEST_F(SpriteTest, ACelPastASmallerGridFallsBackToZero) {
    Sprite* s = MakeSprite();
    s->SetImage(L"big", 8);
    EXPECT_EQ(s->GetCel(), 8);
    // Neither the requested 9 nor the 8 shown so far exists among the four cels, so there is no
    // valid cel to keep and 0 is used.
    s->SetImage(L"grid", 9);
    EXPECT_EQ(s->GetCel(), 0);
    EXPECT_EQ(s->GetSourceRect(), (FRect{0, 0, 4, 2}));
}

// A grid of no columns or rows would divide the image by zero: it is drawn as one cel.
TEST_F(SpriteTest, ImageWithoutCelsIsDrawnWhole) {
    testsupport::LogCapture log;
    // The grid is zeroed on the manager's image before the sprite asks for the same id, so
    // SetImage meets it in this state.
    Tide::TideImage* image = res.manager.GetImageLoadOnRender(L"wide", nullptr).Get();
    ASSERT_NE(image, nullptr);
    image->SetNumCols(0);
    image->SetNumRows(0);
    Sprite* s = MakeSprite();
    s->SetImage(L"wide", 3);
    EXPECT_EQ(s->GetCelWidth(), 101.0f);
    EXPECT_EQ(s->GetCelHeight(), 2.0f);
    // With a single cel, the requested 3 is out of range and becomes 0.
    EXPECT_EQ(s->GetCel(), 0);
    EXPECT_EQ(s->GetSourceRect(), (FRect{0, 0, 101, 2}));
    EXPECT_TRUE(log.contains("Tide::Sprite::SetImage : ERROR : Image [wide] has 0 x 0 cels; drawn as one."));
}

TEST_F(SpriteTest, SetImageWithTheCurrentIdOnlyChangesTheCel) {
    Sprite* s = MakeSprite();
    s->SetImage(L"grid", 1);
    // A full square. It covers (-0.5, -0.5), which the triangle of the image record leaves out, so
    // the hit test below can tell which polygon is in use.
    const std::vector<FPoint> own = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    s->SetPolygon(own);
    // The narrow-string overload has to arrive at the same id for this to count as the current
    // image.
    s->SetImage(std::string("grid"), 2);
    EXPECT_EQ(s->GetCel(), 2);
    // A fresh lookup would have given the image's triangle back.
    EXPECT_TRUE(hitsAt(s, -0.5f, -0.5f));
}

TEST_F(SpriteTest, MissingImageShowsTheBoxAndKeepsThePreviousOne) {
    Sprite* s = MakeSprite();
    s->SetImage(L"grid", 1);
    Tide::TideImage* before = s->GetImage();
    s->SetImage(L"nope", 0);
    ASSERT_EQ(res.boxes.boxes.size(), 1u);
    EXPECT_EQ(res.boxes.boxes[0].caption, "Error!!!");
    EXPECT_EQ(res.boxes.boxes[0].text, "Image - [nope] - not found!!!");
    EXPECT_EQ(s->GetImage(), before);
    EXPECT_EQ(s->GetImageId(), L"grid");
    // The failed call's cel 0 is not taken over either: image, id and cel stay together as they
    // were.
    EXPECT_EQ(s->GetCel(), 1);
}

TEST_F(SpriteTest, AtlasCellDrawsItsRectangleOfTheAtlas) {
    Sprite* s = MakeSprite();
    s->SetImage(L"leaf", 3);
    ASSERT_NE(s->GetImage(), nullptr);
    EXPECT_TRUE(s->IsAtlasCell());
    EXPECT_EQ(s->GetImageId(), L"leaf");
    // The image is the whole atlas, while the id stays that of the cell. The cel number passed to
    // SetImage has no effect on a cell.
    EXPECT_EQ(s->GetImage()->GetWidth(), 11);
    // ((W - 1) u, (H - 1) v, W uw, H vh) for an 11 x 21 atlas.
    EXPECT_EQ(s->GetSourceRect(), (FRect{5.0f, 5.0f, 5.5f, 10.5f}));
    // The size is that of the source rectangle and may be fractional: half of 11 and half of 21.
    EXPECT_EQ(s->GetCelWidth(), 5.5f);
    EXPECT_EQ(s->GetCelHeight(), 10.5f);
    // SetCel has no say over a cell.
    s->SetCel(1);
    EXPECT_EQ(s->GetSourceRect(), (FRect{5.0f, 5.0f, 5.5f, 10.5f}));
    // The cell's polygon "0,0,1,0,1,1": the lower-left half is outside.
    EXPECT_FALSE(hitsAt(s, -0.5f, 0.5f));
    EXPECT_TRUE(hitsAt(s, 0.8f, 0.2f));
    EXPECT_TRUE(res.boxes.boxes.empty());
}

// A cell's polygon with an odd count of numbers shows the sprite's own box and keeps the pairs
// read before the odd number; the resource manager's polygon box (another text) is not the one.
TEST_F(SpriteTest, OddCellPolygonShowsTheSpritesBoxAndKeepsThePairs) {
    // The two cells differ just in the trailing 0.5 of "oddcell", so a difference in boxes must
    // come from that number.
    res.dir.write("odd.xml",
                  "<?xml version=\"1.0\"?>\n<Atlas>\n"
                  "  <Cell id=\"oddcell\" leftTopPos=\"0 0\" size=\"1 1\" poly=\"-1,-1,1,-1,1,1,0.5\"/>\n"
                  "  <Cell id=\"evencell\" leftTopPos=\"0 0\" size=\"1 1\" poly=\"-1,-1,1,-1,1,1\"/>\n"
                  "</Atlas>\n");
    // A second manifest is added to the manager of the fixture. Its default path points to the
    // temporary directory, where odd.xml was written.
    res.dir.write("odd-resources.xml",
                  "<?xml version=\"1.0\"?>\n<ResourceManifest>\n  <Resources id=\"odd\">\n"
                  "    <SetDefaults path=\"" +
                      res.dir.path() +
                      "\"/>\n"
                      "    <Image id=\"oddatlas\" path=\"atlas.png\" atlasXml=\"odd.xml\"/>\n"
                      "  </Resources>\n</ResourceManifest>\n");
    ASSERT_TRUE(res.manager.ParseResourcesFile(res.wide("odd-resources.xml")));
    // Parsing must not show a box by itself, otherwise the counts below could not be put down to
    // SetImage.
    ASSERT_TRUE(res.boxes.boxes.empty());

    struct Case {
        const wchar_t* id;
        size_t boxes;
    };
    // The well-formed cell goes first as the control case: same triangle, no box.
    const Case cases[] = {{L"evencell", 0}, {L"oddcell", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id, c.id + std::wcslen(c.id)));
        // The record collects boxes across sprites, so it is emptied for each case.
        res.boxes.boxes.clear();
        Sprite* s = MakeSprite();
        s->SetImage(c.id, 0);
        ASSERT_EQ(res.boxes.boxes.size(), c.boxes);
        for (const auto& box : res.boxes.boxes) {
            EXPECT_EQ(box.caption, "Err");
            EXPECT_EQ(box.text, "Dizainer Poc!!! Prover Colisii");
        }
        // The triangle (-1, -1), (1, -1), (1, 1): its upper-right half is solid.
        EXPECT_TRUE(hitsAt(s, 0.5f, -0.5f));
        EXPECT_FALSE(hitsAt(s, -0.5f, 0.5f));
    }
}

TEST_F(SpriteTest, AtlasWithoutItsImageShowsTheAtlasBox) {
    Sprite* s = MakeSprite();
    s->SetImage(L"lostcell", 0);
    // Just the last box is compared, so others may come before it. Its text names the atlas and
    // not the cell that was asked for.
    ASSERT_FALSE(res.boxes.boxes.empty());
    EXPECT_EQ(res.boxes.boxes.back().caption, "Error!!!");
    EXPECT_EQ(res.boxes.boxes.back().text, "!!!ATLAS!!! Image - [lostatlas] - not found!!!");
    EXPECT_EQ(s->GetImage(), nullptr);
}

// Both arrays hold left, top, right, bottom as fractions of the image. Crop rectangles therefore
// store edges, whereas GetSourceRect() stores position and size.
struct CropCase {
    const char* name;
    float in[4];
    float out[4];
};

const CropCase kCropCases[] = {
    {"Kept", {0.25f, 0.1f, 0.75f, 0.9f}, {0.25f, 0.1f, 0.75f, 0.9f}},
    {"RightBeforeLeft", {0.5f, 0.0f, 0.25f, 1.0f}, {0.5f, 0.0f, 1.0f, 1.0f}},
    {"LeftBelowZero", {-0.5f, 0.0f, 0.5f, 1.0f}, {0.0f, 0.0f, 0.5f, 1.0f}},
    {"LeftPastOne", {1.5f, 0.0f, 0.5f, 1.0f}, {0.0f, 0.0f, 0.5f, 1.0f}},
    {"TopPastOneBottomPastOne", {0.0f, 2.0f, 1.0f, 3.0f}, {0.0f, 0.0f, 1.0f, 1.0f}},
    {"BottomBeforeTop", {0.0f, 0.6f, 1.0f, 0.2f}, {0.0f, 0.6f, 1.0f, 1.0f}},
};

// Separate from SpriteTest because a parameterised suite needs its own base; the crop needs no
// image, so no resources are loaded.
class SpriteCropTable : public ::testing::TestWithParam<CropCase> {};

TEST_P(SpriteCropTable, ClampsTheBox) {
    TestObjScene scene;
    Sprite* s = scene.Make<Sprite>();
    const CropCase& c = GetParam();
    s->SetCrop(c.in[0], c.in[1], c.in[2], c.in[3]);
    EXPECT_TRUE(s->IsCropped());
    EXPECT_EQ(s->GetCrop(), (FRect{c.out[0], c.out[1], c.out[2], c.out[3]}));
}

// The case names become part of the test names, so they must be unique and limited to letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Sprite, SpriteCropTable, ::testing::ValuesIn(kCropCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpriteTest, CropHelpersSnapToWholePixels) {
    Sprite* s = MakeSprite();
    s->SetImage(L"wide", 0);
    // The image is 101 pixels wide, so half is int(50.5) = 50 pixels, stored as 50 / 101.
    s->CropToLeft(0.5f);
    EXPECT_EQ(s->GetCrop(), (FRect{0.0f, 0.0f, 50.0f / 101.0f, 1.0f}));
    // Replaces the previous crop instead of narrowing it: the left edge moves and the right edge
    // is back at 1.
    s->CropToRight(0.5f);
    EXPECT_EQ(s->GetCrop(), (FRect{1.0f - 50.0f / 101.0f, 0.0f, 1.0f, 1.0f}));
    s->CropToLeft(1.5f); // clamped
    EXPECT_EQ(s->GetCrop(), (FRect{0.0f, 0.0f, 1.0f, 1.0f}));
    s->CropToTop(0.7f); // 2 pixels high: int(1.4) / 2
    EXPECT_EQ(s->GetCrop(), (FRect{0.0f, 0.0f, 1.0f, 0.5f}));
    // Leaves a top edge of 0.3, which is 0.6 of a pixel on this image of height 2.
    s->CropToBottom(0.7f); // not snapped
    EXPECT_EQ(s->GetCrop(), (FRect{0.0f, 1.0f - 0.7f, 1.0f, 1.0f}));
}

// The destination corners of the last quad drawn: source top-left, top-right, bottom-right,
// bottom-left.
std::vector<FPoint> lastQuad() {
    const std::vector<std::string> lines = DrawLog::only("blitArbitraryQuad");
    if (lines.empty()) return {};
    // Drops everything up to the bracket and turns commas into spaces, so the stream can read
    // number after number until it meets the closing bracket.
    std::string args = lines.back().substr(lines.back().find('(') + 1);
    std::replace(args.begin(), args.end(), ',', ' ');
    std::istringstream in(args);
    std::vector<float> v;
    for (float f; in >> f;)
        v.push_back(f);
    // The call logs four source corners and then four destination corners, 16 numbers in all. A
    // shorter line answers an empty list, which the callers' size check catches before they index
    // it.
    if (v.size() < 16) return {};
    return {{v[8], v[9]}, {v[10], v[11]}, {v[12], v[13]}, {v[14], v[15]}};
}

// The corners follow the order of the source corners, so a mirrored sprite covers the same area
// but lists them swapped.
struct DrawCase {
    const char* name;
    float rotation;
    bool mirrorX;
    std::vector<FPoint> corners;
};

// A 40 x 20 sprite of the 8 x 4 image centred at (100, 100).
const DrawCase kDrawCases[] = {
    {"Plain", 0.0f, false, {{80, 90}, {120, 90}, {120, 110}, {80, 110}}},
    {"Mirrored", 0.0f, true, {{120, 90}, {80, 90}, {80, 110}, {120, 110}}},
    // The top-left corner turns to the top right: clockwise on screen.
    {"Rotated90", 90.0f, false, {{110, 80}, {110, 120}, {90, 120}, {90, 80}}},
    {"Rotated90Mirrored", 90.0f, true, {{90, 80}, {90, 120}, {110, 120}, {110, 80}}},
};

class SpriteDrawTable : public ::testing::TestWithParam<DrawCase> {};

// Rotating by 90 degrees takes the offset (x, y) from the centre to (-y, x): the top-left (-20,
// -10) becomes (10, -20), which is (110, 80). The mirror acts after the rotation and flips the
// screen x, giving (90, 80); mirroring first would have given (110, 120).
TEST_P(SpriteDrawTable, PlacesTheQuad) {
    SpriteResources res;
    TestObjScene scene;
    Tide::Graphics g;
    Sprite* s = scene.Make<Sprite>();
    s->SetImage(L"grid", 0);
    s->Place(0, 100.0f, 100.0f, 40.0f, 20.0f);
    s->SetRotation(GetParam().rotation);
    s->SetMirror(GetParam().mirrorX, false);
    // Comes after placement and before Draw(), so that the screen position is up to date.
    s->ComputeScreenRect();
    DrawLog::clear();
    s->Draw(g);
    const std::vector<FPoint> quad = lastQuad();
    ASSERT_EQ(quad.size(), 4u);
    // Cel 0 is 4 x 2, so the quad's scale is 10 x 10.
    for (size_t i = 0; i < 4; ++i) {
        // The tolerance absorbs the rounding of the sine and cosine used for the turn.
        EXPECT_NEAR(quad[i].x, GetParam().corners[i].x, 1e-3) << "corner " << i;
        EXPECT_NEAR(quad[i].y, GetParam().corners[i].y, 1e-3) << "corner " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Sprite, SpriteDrawTable, ::testing::ValuesIn(kDrawCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpriteTest, DrawColoursThenHighlightsAndSkipsWhenNothingShows) {
    Tide::Graphics g;
    Sprite* s = MakeSprite();
    s->Place(0, 100.0f, 100.0f, 40.0f, 20.0f);
    s->ComputeScreenRect();
    DrawLog::clear();
    s->Draw(g); // no image yet
    EXPECT_TRUE(lastQuad().empty());

    s->SetImage(L"grid", 0);
    // The channels are logged as fractions of 255, so red 255 becomes 1 and green 128 about 0.502.
    s->SetColor(255, 128, 0, 200);
    s->SetHighlight(true);
    DrawLog::clear();
    s->Draw(g);
    // A highlighted sprite is drawn twice: once in its own colour and once more in white on top.
    EXPECT_EQ(DrawLog::only("blitArbitraryQuad").size(), 2u);
    const std::vector<std::string> colours = DrawLog::only("setBlitColor");
    ASSERT_GE(colours.size(), 2u);
    // The expected text is built with the number format of the log, because the comparison is on
    // strings.
    char first[128], second[128];
    std::snprintf(first, sizeof first, "setBlitColor(1,%g,0,%g)", double(128.0f / 255.0f),
                  double(200.0f / 255.0f));
    // Highlight alpha: int(200 / 255 x 96) = 75.
    std::snprintf(second, sizeof second, "setBlitColor(1,1,1,%g)", double(75.0f / 255.0f));
    // Further colour calls may lie in between, so the first and the last one are compared.
    EXPECT_NE(colours.front().find(first), std::string::npos) << colours.front();
    EXPECT_NE(colours.back().find(second), std::string::npos) << colours.back();
    // Draw() must put the graphics state back, or the next object would inherit the highlight's
    // mode and colouring.
    EXPECT_EQ(g.GetDrawMode(), 0);
    EXPECT_FALSE(g.GetColorizeImages());

    s->SetAlpha(0);
    DrawLog::clear();
    s->Draw(g);
    EXPECT_TRUE(lastQuad().empty());
    // Alpha is restored so that invisibility is the one reason left to skip. The log is not
    // cleared in between, which is fine because the draw at alpha 0 added no quad.
    s->SetAlpha(255);
    s->SetVisible(false);
    s->Draw(g);
    EXPECT_TRUE(lastQuad().empty());
}

TEST_F(SpriteTest, CroppedDrawKeepsThePartWhereItLies) {
    Tide::Graphics g;
    Sprite* s = MakeSprite();
    s->SetImage(L"grid", 0);
    s->Place(0, 100.0f, 100.0f, 40.0f, 20.0f);
    // Keeps the right half. In the source that is x 2 to 4 of a cel 4 wide, on screen x 80 + 0.5 x
    // 40 = 100 to 120; the kept part is not stretched over the full width.
    s->SetCrop(0.5f, 0.0f, 1.0f, 1.0f);
    s->ComputeScreenRect();
    DrawLog::clear();
    s->Draw(g);
    const std::vector<std::string> lines = DrawLog::only("blitArbitraryQuad");
    ASSERT_EQ(lines.size(), 1u);
    // Source: the right half of cel 0; screen: the right half of the sprite.
    EXPECT_NE(lines[0].find("blitArbitraryQuad(2,0,4,0,4,2,2,2,100,90,120,90,120,110,100,110)"),
              std::string::npos)
        << lines[0];
}

TEST_F(SpriteTest, DrawInRectStretchesIntoTheRectangle) {
    Tide::Graphics g;
    Sprite* s = MakeSprite();
    s->SetImage(L"grid", 0);
    DrawLog::clear();
    // Position and size come from the arguments, so neither Place() nor ComputeScreenRect() is
    // needed. The opposite corner is (10 + 8, 20 + 6).
    s->DrawInRect(g, 10, 20, 8, 6);
    const std::vector<FPoint> quad = lastQuad();
    ASSERT_EQ(quad.size(), 4u);
    EXPECT_FLOAT_EQ(quad[0].x, 10.0f);
    EXPECT_FLOAT_EQ(quad[0].y, 20.0f);
    EXPECT_FLOAT_EQ(quad[2].x, 18.0f);
    EXPECT_FLOAT_EQ(quad[2].y, 26.0f);
}

TEST_F(SpriteTest, AddSceneSpritePlacesAWorldSprite) {
    Sprite* s = Tide::AddSceneSprite(&scene, "grid", 30.0f, 40.0f, 16.0f, 8.0f, 5);
    // This sprite was not made through the scene's Make, so it is entered in the owned list by
    // hand.
    scene.owned.push_back(s);
    EXPECT_EQ(s->GetImageId(), L"grid");
    EXPECT_EQ(s->GetX(), 30.0f);
    EXPECT_EQ(s->GetY(), 40.0f);
    EXPECT_EQ(s->GetWidth(), 16.0f);
    EXPECT_EQ(s->GetHeight(), 8.0f);
    EXPECT_EQ(s->GetLayer(), 5);
    EXPECT_EQ(s->mRenderGroup, 0);
    // A single entry shows that the sprite was registered for rendering exactly once.
    ASSERT_EQ(scene.rendered.size(), 1u);
    EXPECT_EQ(scene.rendered[0], s);
}

} // namespace
