/*
 * Checks the base game object against a test scene: coordinate conversion, hit tests, drawing and
 * clipping, clocks, attachment to parents, removal, layers and mouse registration. Most tests
 * share one 100 x 50 object centred at (200, 100), so expected numbers follow from half sizes of
 * 50 and 25. The scene's views, clocks and flags are plain fields that a test sets before calling
 * the object. What the object asks of the scene is read back from the scene's counters and lists,
 * and refusals from a recorded message box.
 */
#include "core/GeometryHelpers.h"
#include "framework/BaseGameObj.h"
#include "framework/Graphics.h"
#include "framework/ObjMouseListener.h"
#include "tests/support/RecordingGameObj.h"
#include "tests/support/RecordingMessageBoxSink.h"
#include "tests/support/TestObjScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

using testsupport::RecordingGameObj;
using testsupport::TestObjScene;
using Tide::BaseGameObj;
using Tide::FPoint;
using Tide::FRect;

namespace {

// The right edge, 10 + 30 = 40, and the bottom edge, 20 + 40 = 60, are outside, so rectangles side
// by side never share a point. It also means a rectangle of no size doesn't contain even its own
// corner.
TEST(FRect, ContainsTakesLeftAndTopEdgesOnly) {
    const FRect r{10.0f, 20.0f, 30.0f, 40.0f};
    struct Case {
        float x, y;
        bool inside;
    } cases[] = {{10.0f, 20.0f, true},  {39.99f, 59.99f, true}, {40.0f, 30.0f, false},
                 {20.0f, 60.0f, false}, {9.99f, 30.0f, false},  {20.0f, 19.99f, false}};
    for (const Case& c : cases)
        EXPECT_EQ(FRect::Contains(r, c.x, c.y), c.inside) << c.x << "," << c.y;
    EXPECT_FALSE(FRect::Contains(FRect{0, 0, 0, 0}, 0.0f, 0.0f));
}

// (3, -4) has length 5, giving (0.6, -0.8). A zero vector has no direction and must come back as
// zero rather than be divided by its length.
TEST(NormalizeVector2, GivesUnitVectorsAndKeepsZero) {
    const FPoint a = Tide::NormalizeVector2(3.0f, -4.0f);
    EXPECT_FLOAT_EQ(a.x, 0.6f);
    EXPECT_FLOAT_EQ(a.y, -0.8f);
    const FPoint z = Tide::NormalizeVector2(0.0f, 0.0f);
    EXPECT_EQ(z.x, 0.0f);
    EXPECT_EQ(z.y, 0.0f);
    // 1e-20 squared is about 1e-40, below the smallest normal float, so the length may be
    // imprecise or zero. The only demand here is that no NaN comes out.
    const FPoint tiny = Tide::NormalizeVector2(1e-20f, 0.0f);
    EXPECT_FALSE(std::isnan(tiny.x));
}

// An object 100 x 50 centred at (200, 100) in a scene whose views map scene to screen one to one.
struct ObjFixture : ::testing::Test {
    TestObjScene scene;
    // Made by the scene, which therefore has to be declared above it: members are initialised in
    // the order of declaration.
    RecordingGameObj* obj = scene.Make<RecordingGameObj>();
    void SetUp() override {
        obj->SetPosition(200.0f, 100.0f);
        obj->SetSize(100.0f, 50.0f);
    }
};

// A scene point (wx, wy) and the same point in the object's own coordinates (u, v), where the
// centre is 0 and the edges are at -1 and 1. With a half width of 50, x = 250 gives u = (250 -
// 200) / 50 = 1.
struct LocalCase {
    const char* name;
    bool mirrorX, mirrorY;
    float rotation;
    float wx, wy;
    float u, v;
};

const LocalCase kLocalCases[] = {
    {"Centre", false, false, 0.0f, 200.0f, 100.0f, 0.0f, 0.0f},
    {"RightEdge", false, false, 0.0f, 250.0f, 100.0f, 1.0f, 0.0f},
    {"MirroredRightEdgeIsMinusOne", true, false, 0.0f, 250.0f, 100.0f, -1.0f, 0.0f},
    {"MirroredYTopEdge", false, true, 0.0f, 200.0f, 75.0f, 0.0f, 1.0f},
    // Positive rotation turns clockwise on screen (y down): the right edge goes to the bottom.
    {"QuarterTurn", false, false, 90.0f, 200.0f, 150.0f, 1.0f, 0.0f},
};

// Test names already say which row failed; print only that.
void PrintTo(const LocalCase& c, std::ostream* os) {
    *os << c.name;
}

class ObjLocal : public ::testing::TestWithParam<LocalCase> {};

// Each row is checked in both directions, so the two conversions can't drift apart. The world
// tolerance is wider because one local unit spans up to 50 scene units.
TEST_P(ObjLocal, WorldToLocalAndBack) {
    const LocalCase& c = GetParam();
    TestObjScene scene;
    auto* obj = scene.Make<RecordingGameObj>();
    obj->SetPosition(200.0f, 100.0f);
    obj->SetSize(100.0f, 50.0f);
    obj->SetMirror(c.mirrorX, c.mirrorY);
    obj->SetRotation(c.rotation);
    const FPoint local = obj->WorldToLocal(c.wx, c.wy);
    EXPECT_NEAR(local.x, c.u, 1e-4);
    EXPECT_NEAR(local.y, c.v, 1e-4);
    const FPoint world = obj->LocalToWorld(c.u, c.v);
    EXPECT_NEAR(world.x, c.wx, 1e-3);
    EXPECT_NEAR(world.y, c.wy, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(GameObj, ObjLocal, ::testing::ValuesIn(kLocalCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObjFixture, HitTestTakesTheLeftEdgeOfTheScreenRectangleButNotTheRight) {
    obj->ComputeScreenRect();
    // The corner lies half the size away from the centre: 200 - 50 = 150 and 100 - 25 = 75.
    EXPECT_EQ(obj->GetScreenRect(), (FRect{150.0f, 75.0f, 100.0f, 50.0f}));
    // The screen point decides the rectangle test, the scene point the shape test (the centre
    // here, which always hits).
    struct Case {
        float sx, sy;
        bool hit;
    } cases[] = {{150.0f, 100.0f, true},  {250.0f, 100.0f, false}, {200.0f, 75.0f, true},
                 {200.0f, 125.0f, false}, {249.9f, 124.9f, true},  {149.9f, 100.0f, false}};
    for (const Case& c : cases)
        EXPECT_EQ(obj->HitTest(c.sx, c.sy, 200.0f, 100.0f, false), c.hit) << c.sx << "," << c.sy;
    // Inside the rectangle but outside the shape.
    EXPECT_FALSE(obj->HitTest(200.0f, 100.0f, 300.0f, 100.0f, false));
}

TEST_F(ObjFixture, LooseHitTestOfAHoveredObjectReachesTwiceAsFar) {
    obj->ComputeScreenRect();
    // 80 units right of the centre: outside the box, but halfway in is inside.
    EXPECT_FALSE(obj->HitTest(280.0f, 100.0f, 280.0f, 100.0f, true)); // not hovered: not loose
    obj->mHovered = true;
    EXPECT_TRUE(obj->HitTest(280.0f, 100.0f, 280.0f, 100.0f, true));
    EXPECT_FALSE(obj->HitTest(280.0f, 100.0f, 280.0f, 100.0f, false));
    // 110 units from the centre is u = 2.2. Halved for the loose test it is still 1.1, outside the
    // box, whereas 80 units give 1.6 and then 0.8.
    EXPECT_FALSE(obj->HitTest(310.0f, 100.0f, 310.0f, 100.0f, true));
}

TEST_F(ObjFixture, MaskColumnsClampAtTheFarEdge) {
    // 4 x 2 mask, column by column: only column 3 (the rightmost) is solid.
    const uint8_t mask[8] = {0, 0, 0, 0, 0, 0, 200, 200};
    // The column is (u + 1) / 2 x 4, cut to a whole number, and a byte is found at column x 2 +
    // row. So u = 0.76 gives 3.52, column 3, and u = 0.48 gives 2.96, column 2. At u = 1 the
    // result is 4, which without the clamp would read past the end of the mask.
    obj->SetCollisionMask(mask, 4, 2);
    struct Case {
        float wx, wy;
        bool hit;
    } cases[] = {
        {250.0f, 100.0f, true},  // u = 1 maps to column 3, not 4
        {238.0f, 80.0f, true},   // u = 0.76: column 3
        {224.0f, 100.0f, false}, // u = 0.48: column 2
        {251.0f, 100.0f, false}, // u beyond 1 misses without reading the mask
        {250.0f, 125.0f, true},  // v = 1 maps to the last row
        {150.0f, 75.0f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(obj->HitTestShape(c.wx, c.wy), c.hit) << c.wx << "," << c.wy;
    // One column of two rows: y = 80 is v = -0.8 and falls in row 0, y = 110 is v = 0.4 and falls
    // in row 1. A mask byte has to be greater than 10 to count as solid.
    const uint8_t threshold[2] = {10, 11};
    obj->SetCollisionMask(threshold, 1, 2);
    EXPECT_FALSE(obj->HitTestShape(200.0f, 80.0f)); // 10 is not above 10
    EXPECT_TRUE(obj->HitTestShape(200.0f, 110.0f));
}

TEST_F(ObjFixture, ObjectOfNoSizeNeverHitsItsMask) {
    const uint8_t mask[1] = {255};
    obj->SetCollisionMask(mask, 1, 1);
    // Local coordinates divide by the half size, which is zero here. The test must miss even at
    // the exact centre, although the single mask byte is solid.
    obj->SetSize(0.0f, 0.0f);
    EXPECT_FALSE(obj->HitTestShape(200.0f, 100.0f));
    EXPECT_FALSE(obj->HitTestShape(201.0f, 100.0f));
}

TEST_F(ObjFixture, PolygonsOfFewerThanThreePointsFallBackToTheBox) {
    // Two points enclose nothing, so the box decides: (245, 120) is (0.9, 0.8) in local terms,
    // inside it.
    obj->SetPolygon({{-1.0f, -1.0f}, {0.0f, 0.0f}});
    EXPECT_TRUE(obj->HitTestShape(245.0f, 120.0f));
    // A triangle over the left half: (-1,-1), (0,-1), (-1,1).
    obj->SetPolygon({{-1.0f, -1.0f}, {0.0f, -1.0f}, {-1.0f, 1.0f}});
    // (160, 80) is (-0.8, -0.8), inside the triangle. (195, 120) is (-0.1, 0.8): in the left half,
    // but beyond the slanted side, which stands at u = -0.9 for that v. The last point hit a
    // moment ago through the box and misses now that a real polygon is set.
    EXPECT_TRUE(obj->HitTestShape(160.0f, 80.0f));
    EXPECT_FALSE(obj->HitTestShape(195.0f, 120.0f));
    EXPECT_FALSE(obj->HitTestShape(245.0f, 120.0f));
}

TEST_F(ObjFixture, RotatedScreenRectangleBoundsTheTurnedBox) {
    obj->SetRotation(90.0f);
    obj->ComputeScreenRect();
    const FRect r = obj->GetScreenRect();
    // A quarter turn swaps the sides to 50 x 100 around the same centre: 200 - 25 = 175 and 100 -
    // 50 = 50. The tolerance allows for rounding in the sine and cosine.
    EXPECT_NEAR(r.x, 175.0f, 1e-3);
    EXPECT_NEAR(r.y, 50.0f, 1e-3);
    EXPECT_NEAR(r.width, 50.0f, 1e-3);
    EXPECT_NEAR(r.height, 100.0f, 1e-3);
}

TEST_F(ObjFixture, ScreenPlacementFollowsTheGroupsView) {
    scene.worldView.cameraX = 100.0f; // the scene point shown at the screen centre
    scene.worldView.scaleX = 2.0f;
    scene.guiView.scaleY = 0.5f;
    const FPoint world = obj->GetScreenPosition();
    // The camera and scale act on x only: (200 - 100 + 512) x 2 = 1224, with 512 as half the
    // screen width. The GUI view's scale must not show yet, so y stays 100.
    EXPECT_FLOAT_EQ(world.x, (200.0f - 100.0f + 512.0f) * 2.0f);
    EXPECT_FLOAT_EQ(world.y, 100.0f);
    // In this group the object uses the GUI view instead: y becomes 100 x 0.5 = 50 and the height
    // 50 x 0.5 = 25, while the world camera no longer counts.
    obj->AddToRender(2);
    const FPoint gui = obj->GetScreenPosition();
    EXPECT_FLOAT_EQ(gui.x, 200.0f);
    EXPECT_FLOAT_EQ(gui.y, 50.0f);
    obj->ComputeScreenRect();
    EXPECT_EQ(obj->GetScreenRect(), (FRect{150.0f, 50.0f - 12.5f, 100.0f, 25.0f}));
    // With true as the last argument the point goes back through the GUI view, 50 / 0.5 = 100.
    const FPoint back = scene.ScreenToScene(gui.x, gui.y, true);
    EXPECT_FLOAT_EQ(back.y, 100.0f);
}

TEST_F(ObjFixture, DrawStepSkipsRemovedHiddenWorldAndCulledObjects) {
    obj->ComputeScreenRect();
    const FRect view{0.0f, 0.0f, 1024.0f, 768.0f};
    EXPECT_TRUE(obj->WouldDraw(view));
    // The object covers x from 150 to 250, so a view starting at 250 shares only an edge with it.
    EXPECT_FALSE(obj->WouldDraw(FRect{250.0f, 0.0f, 100.0f, 100.0f})); // touching is not overlapping
    EXPECT_TRUE(obj->WouldDraw(FRect{249.0f, 0.0f, 100.0f, 100.0f}));
    // Culling stays off from here on, so the refusals further down come from the hidden world and
    // from the removal, not from the view.
    obj->mCull = false;
    EXPECT_TRUE(obj->WouldDraw(FRect{900.0f, 0.0f, 10.0f, 10.0f}));
    scene.hideWorld = true;
    EXPECT_FALSE(obj->WouldDraw(view));
    obj->mDrawnWhileWorldHidden = true;
    EXPECT_TRUE(obj->WouldDraw(view));
    obj->Remove();
    EXPECT_FALSE(obj->WouldDraw(view));
}

// Records the clip calls of the draw step and the viewport flag at the time of each.
class ClipRecordingGraphics : public Tide::Graphics {
public:
    // Records the call instead of passing it on to the base class, so the test sees exactly which
    // rectangle was asked for.
    void SetClipRect(int x, int y, int w, int h) override {
        calls.push_back("SetClipRect " + std::to_string(x) + "," + std::to_string(y) + "," +
                        std::to_string(w) + "," + std::to_string(h));
    }
    void ResetClipRect() override {
        // Notes the flag at the moment of the reset, the one point where the test can see that it
        // was still switched off during the draw step.
        calls.push_back(std::string("ResetClipRect viewport ") + (clipViewport ? "on" : "off"));
    }
    std::vector<std::string> calls;
};

TEST_F(ObjFixture, DrawStepClipsCullsAndRestoresTheViewportFlag) {
    std::vector<std::string> log;
    auto* drawn = scene.Make<RecordingGameObj>(&log);
    drawn->SetPosition(200.0f, 100.0f);
    drawn->SetSize(100.0f, 50.0f);
    ClipRecordingGraphics g;
    scene.worldView.scaleX = 2.0f;
    drawn->SetClipRect(200.0f, 100.0f, 40.0f, 20.0f);
    drawn->mViewportClip = false;
    // The clip rectangle is given by centre and size in scene units. Its corner is 200 - 20 = 180
    // and 100 - 10 = 90, and the x scale of 2 widens it from 40 to 80.
    drawn->DrawStep(FRect{0.0f, 0.0f, 4000.0f, 768.0f}, g);
    EXPECT_EQ(log, std::vector<std::string>{"Obj.Draw"});
    // The corner (180, 90) on screen: x (180 - 512 + 512) x 2.
    EXPECT_EQ(g.calls, (std::vector<std::string>{"SetClipRect 360,90,80,20", "ResetClipRect viewport off"}));
    // The draw step had turned the flag off for this object only; left off, it would also change
    // the clipping of objects drawn after it.
    EXPECT_TRUE(g.clipViewport);
    log.clear();
    drawn->DrawStep(FRect{0.0f, 0.0f, 100.0f, 100.0f}, g); // off view: culled
    EXPECT_TRUE(log.empty());
    drawn->Remove();
    log.clear();
    // The wide view is used again so that culling can't be what keeps the removed object from
    // drawing.
    drawn->DrawStep(FRect{0.0f, 0.0f, 4000.0f, 768.0f}, g);
    EXPECT_TRUE(log.empty());
}

TEST_F(ObjFixture, InspectionMarksTheObjectUnderTheMouse) {
    obj->ComputeScreenRect();
    scene.lastMouseScene = FPoint{210.0f, 90.0f};
    obj->Update(0.0f);
    EXPECT_FALSE(obj->mDebugHover); // only while the scene inspects objects
    scene.inspectObjects = true;
    obj->Update(0.0f);
    EXPECT_TRUE(obj->mDebugHover);
    // The last update has to clear the mark as well as withhold it: it was set by the one before.
    scene.lastMouseScene = FPoint{250.0f, 90.0f}; // the right edge is outside
    obj->Update(0.0f);
    EXPECT_FALSE(obj->mDebugHover);
}

TEST_F(ObjFixture, ClockFollowsTheRenderGroup) {
    scene.gameClock = 1.0f;
    scene.guiClock = 2.0f;
    scene.thirdClock = 3.0f;
    // Group 0 runs on the game clock, groups 1 and 3 on the GUI clock, group 4 on the third one.
    // The groups are assigned directly, since the clock depends on the field and not on being
    // placed in the scene.
    const std::pair<int, float> cases[] = {{0, 1.0f}, {1, 2.0f}, {3, 2.0f}, {4, 3.0f}};
    for (auto [group, clock] : cases) {
        obj->mRenderGroup = group;
        EXPECT_EQ(obj->GetTime(), clock) << group;
    }
    obj->mRenderGroup = 0;
    // This flag overrides the group: an object in group 0 now reads the GUI clock.
    obj->mUsesGuiClock = true;
    EXPECT_EQ(obj->GetTime(), 2.0f);
}

TEST_F(ObjFixture, ChildFollowingRotationTakesTheParentsAngleNotASum) {
    auto* child = scene.Make<RecordingGameObj>();
    child->SetRotation(30.0f);
    ASSERT_TRUE(child->AttachTo(obj, true, false, false, false, 1.0f, 0.0f));
    // Attaching with the rotation flag replaces the child's own 30 degrees by the parent's 0, and
    // u = 1 puts it at 200 + 50 = 250.
    EXPECT_EQ(child->GetRotation(), 0.0f);
    EXPECT_FLOAT_EQ(child->GetX(), 250.0f);
    // Two turns in a row tell taking over from adding up: a sum would end at 135 degrees, not 90.
    // After the quarter turn the anchor on the right edge has moved to the bottom, (200, 150).
    obj->SetRotation(45.0f);
    obj->SetRotation(90.0f);
    EXPECT_EQ(child->GetRotation(), 90.0f);
    EXPECT_NEAR(child->GetX(), 200.0f, 1e-3);
    EXPECT_NEAR(child->GetY(), 150.0f, 1e-3);
    obj->SetPosition(0.0f, 0.0f);
    EXPECT_NEAR(child->GetY(), 50.0f, 1e-3);
}

TEST_F(ObjFixture, AttachmentFlagsPassMirrorVisibilityAndColour) {
    auto* follower = scene.Make<RecordingGameObj>();
    auto* tinted = scene.Make<RecordingGameObj>();
    auto* alphaOnly = scene.Make<RecordingGameObj>();
    auto* horizontal = scene.Make<RecordingGameObj>();
    alphaOnly->SetColor(10, 20, 30, 255);
    horizontal->SetPosition(0.0f, 7.0f);
    horizontal->mHorizontalOnly = true;
    // The four flags of AttachTo are, in order: follow rotation, follow visibility, follow colour,
    // be removed with the parent. The two numbers are the anchor in the parent's local
    // coordinates.
    ASSERT_TRUE(follower->AttachTo(obj, false, true, false, false, 0.0f, 0.0f));
    ASSERT_TRUE(tinted->AttachTo(obj, false, false, true, false, 0.0f, 0.0f));
    ASSERT_TRUE(alphaOnly->AttachTo(obj, false, false, true, false, 0.0f, 0.0f));
    ASSERT_TRUE(horizontal->AttachTo(obj, false, false, false, false, -1.0f, 1.0f));
    obj->SetMirror(true, false);
    obj->SetVisible(false);
    obj->SetColor(1, 2, 3, 4);
    EXPECT_FALSE(follower->IsVisible());
    EXPECT_EQ(tinted->GetColor().g, 2);
    EXPECT_EQ(tinted->GetColor().a, 4);
    EXPECT_EQ(horizontal->GetX(), 250.0f); // mirrored: u = -1 is the right edge now
    // The anchor v = 1 would put it on the bottom edge at 125, but a child that follows
    // horizontally only keeps its own y.
    EXPECT_EQ(horizontal->GetY(), 7.0f);
    // Inherit alpha only is switched on by derived classes; the field is protected.
    struct AlphaOnly : RecordingGameObj {
        using RecordingGameObj::RecordingGameObj;
        void Set() { mInheritAlphaOnly = true; }
    };
    auto* onlyAlpha = scene.Make<AlphaOnly>();
    onlyAlpha->SetColor(10, 20, 30, 255);
    onlyAlpha->Set();
    ASSERT_TRUE(onlyAlpha->AttachTo(obj, false, false, true, false, 0.0f, 0.0f));
    // Only the alpha of 50 is passed on; the child keeps its own red of 10, though the parent's is
    // now 100.
    obj->SetColor(100, 100, 100, 50);
    EXPECT_EQ(onlyAlpha->GetColor().r, 10);
    EXPECT_EQ(onlyAlpha->GetColor().a, 50);
}

TEST_F(ObjFixture, AttachToRefusesASecondParentAndCycles) {
    auto* a = scene.Make<RecordingGameObj>();
    auto* b = scene.Make<RecordingGameObj>();
    EXPECT_FALSE(a->AttachTo(nullptr, false, false, false, false, 0, 0));
    ASSERT_TRUE(a->AttachTo(obj, false, false, false, false, 0.5f, 0.0f));
    // The anchor 0.5 gives 200 + 25 = 225. A refused second attach must change neither the parent
    // nor this position, nor switch on the rotation flag's effects halfway.
    const float x = a->GetX();
    EXPECT_FALSE(a->AttachTo(b, true, false, false, false, -1.0f, 0.0f));
    EXPECT_EQ(a->GetParent(), obj);
    EXPECT_EQ(a->GetX(), x);
    EXPECT_FALSE(obj->AttachTo(a, false, false, false, false, 0, 0)); // would loop
    EXPECT_FALSE(obj->AttachTo(obj, false, false, false, false, 0, 0));
    EXPECT_EQ(obj->GetParent(), nullptr);
}

TEST_F(ObjFixture, PixelAlignedAttachmentSnapsToTheParentsGrid) {
    auto* child = scene.Make<RecordingGameObj>();
    // u = 0.333: (1.333 x 100 / 2) = 66.65 -> 66 -> 66 / 100 x 2 - 1 = 0.32
    ASSERT_TRUE(child->AttachToPixelAligned(obj, false, false, false, 0.333f, 0.0f));
    // The result is 216, where an unsnapped anchor of 0.333 would give 216.65.
    EXPECT_NEAR(child->GetX(), 200.0f + 50.0f * 0.32f, 1e-3);
    obj->Remove(); // pixel-aligned children go with their parent
    EXPECT_TRUE(child->IsRemoved());
}

TEST_F(ObjFixture, RemoveRunsOnceAndKeepsChildrenThatDoNotGoWithTheParent) {
    std::vector<std::string> log;
    auto* stays = scene.Make<RecordingGameObj>(&log);
    auto* goes = scene.Make<RecordingGameObj>(&log);
    auto* grandChild = scene.Make<RecordingGameObj>(&log);
    auto* keptGrandChild = scene.Make<RecordingGameObj>(&log);
    ASSERT_TRUE(stays->AttachTo(obj, false, false, false, false, 0, 0));
    ASSERT_TRUE(goes->AttachTo(obj, false, false, false, true, 0, 0));
    ASSERT_TRUE(grandChild->AttachTo(goes, false, false, false, true, 0, 0));
    ASSERT_TRUE(keptGrandChild->AttachTo(goes, false, false, false, false, 0, 0));
    obj->Remove();
    obj->Remove();
    // The two children attached without the removal flag aren't counted, and the second Remove
    // adds nothing.
    EXPECT_EQ(scene.deleteCalls, 3); // grandchild, child, parent; each once
    // From here on obj, goes and grandChild must not be touched. The kept objects can be used only
    // because removal cut their links to their parents first.
    scene.Flush();
    EXPECT_FALSE(stays->IsRemoved());
    EXPECT_EQ(stays->GetParent(), nullptr);
    EXPECT_EQ(keptGrandChild->GetParent(), nullptr); // not left pointing at a deleted object
    EXPECT_FALSE(keptGrandChild->IsRemoved());
    stays->SetPosition(1.0f, 1.0f); // still alive (AddressSanitizer checks)
    keptGrandChild->SetPosition(1.0f, 1.0f);
}

TEST_F(ObjFixture, DeletingAnAttachedObjectDirectlyLeavesNoDanglingLinks) {
    auto* child = scene.Make<RecordingGameObj>();
    // Made with new rather than by the scene, so that the test itself can delete it. Both
    // directions are covered: a deleted child leaves its parent's list, and a deleted parent
    // clears the pointer in its child.
    auto* parent = new RecordingGameObj(&scene);
    ASSERT_TRUE(child->AttachTo(parent, false, false, false, false, 0, 0));
    auto* sibling = new RecordingGameObj(&scene);
    ASSERT_TRUE(sibling->AttachTo(obj, false, false, false, false, 0, 0));
    delete sibling;
    EXPECT_TRUE(obj->GetChildren().empty());
    delete parent;
    EXPECT_EQ(child->GetParent(), nullptr);
}

TEST_F(ObjFixture, LayerChangesGoThroughThePlacingScene) {
    // Has to exist before the refused change below, so that the error box is recorded.
    testsupport::RecordingMessageBoxSink boxes;
    obj->SetLayer(7); // not placed yet: only stored
    EXPECT_EQ(obj->GetLayer(), 7);
    EXPECT_EQ(scene.layerCalls, 0);
    obj->AddToRender(0);
    obj->SetLayer(9);
    EXPECT_EQ(obj->GetLayer(), 9);
    EXPECT_EQ(scene.layerChanges, std::vector<int>{9});
    // When the scene refuses, the object keeps layer 9. Storing 3 anyway would make it disagree
    // with the place the scene draws it in.
    scene.refuseLayers = true;
    obj->SetLayer(3);
    EXPECT_EQ(obj->GetLayer(), 9);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].caption, "Err");
    EXPECT_EQ(boxes.boxes[0].text, "Error BaseGameObj::SetLayer");
}

// Counts the leave calls, which show whether an object is told that the mouse is gone when it
// stops taking part.
struct LeaveCounter : Tide::ObjMouseListener {
    void OnMouseLeave(BaseGameObj*) override { ++leaves; }
    int leaves = 0;
};

TEST_F(ObjFixture, MouseListenerJoinsTheMouseListAndRefusalIsReported) {
    testsupport::RecordingMessageBoxSink boxes;
    LeaveCounter listener;
    obj->SetMouseEnabled(true); // no listener: nothing
    EXPECT_FALSE(obj->IsMouseEnabled());
    obj->SetMouseListener(nullptr);
    EXPECT_TRUE(scene.mouseQueue.empty());
    obj->SetMouseListener(&listener);
    EXPECT_TRUE(obj->IsMouseEnabled());
    EXPECT_EQ(scene.mouseQueue.size(), 1u);
    // Hover is set by hand so that switching the mouse off has something to end. The listener must
    // hear of it then, because an object outside the mouse list gets no further events that could
    // tell it.
    obj->mHovered = true;
    obj->SetMouseEnabled(false);
    EXPECT_EQ(listener.leaves, 1);
    EXPECT_FALSE(obj->mHovered);
    EXPECT_TRUE(scene.mouseQueue.empty());
    EXPECT_FALSE(obj->IsMouseEnabled());

    auto* refused = scene.Make<RecordingGameObj>();
    // The refusal concerns only the scene's list: the listener stays and the object still counts
    // as enabled, so the message box is the only sign that it isn't in the list.
    scene.refuseMouse = true;
    refused->SetMouseListener(&listener);
    EXPECT_TRUE(refused->IsMouseEnabled()); // the listener stays set
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].caption, "Err");
    EXPECT_EQ(boxes.boxes[0].text, "BaseGameObj::SetMouseListener- Failed add obj to MouseEventSceneList");
}

TEST_F(ObjFixture, GuiObjectsOnlyStoreTheMouseFlag) {
    LeaveCounter listener;
    // Placed in a GUI group before the listener is set, so that SetMouseListener already takes the
    // branch that leaves the scene's mouse list alone.
    obj->AddToRender(1);
    obj->SetMouseListener(&listener);
    EXPECT_TRUE(scene.mouseQueue.empty());
    obj->SetMouseEnabled(false);
    EXPECT_FALSE(obj->IsMouseEnabled());
}

TEST_F(ObjFixture, ClickableObjectsGetAListenerSoTheyAreHitTested) {
    // No listener is set by the test. Since enabling the mouse without one does nothing,
    // SetClickable has to supply its own for the object to enter the mouse list.
    obj->SetClickable(true);
    EXPECT_TRUE(obj->mMouseBlocker);
    EXPECT_TRUE(obj->IsMouseEnabled());
    EXPECT_EQ(scene.mouseQueue.size(), 1u);
}

TEST_F(ObjFixture, NamesWidenByteByByte) {
    // The byte must be widened as an unsigned value: sign-extended from a signed char, 0xE9 would
    // become a different wide character. It isn't read as UTF-8 either, where this byte alone
    // would be invalid.
    obj->SetName(std::string("Door\xE9"));
    EXPECT_EQ(obj->GetName(), std::wstring(L"Door\u00E9"));
}

} // namespace
