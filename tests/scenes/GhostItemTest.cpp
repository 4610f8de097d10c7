/*
 * Checks that a GhostItem notes the pointer at once but lights up only at its next update. Pointer
 * handlers change the hover state straight away, while mHighlight follows in UpdateActions, so the
 * tests read the two separately and run an update before expecting a new light. The fixture's
 * tests call the handlers directly on an item in a TestObjScene; the last test sends mouse moves
 * through a scene instead, so the routing is covered too.
 */
#include "scenes/GhostItem.h"

#include "tests/support/SceneTestObjects.h"
#include "tests/support/SpriteResources.h"
#include "tests/support/TestObjScene.h"

#include <gtest/gtest.h>

#include <algorithm>

using testsupport::SpriteResources;
using testsupport::TestObjScene;
using Tide::GhostItem;

namespace {

class GhostItemTest : public ::testing::Test {
protected:
    GhostItem* Make() {
        auto* item = scene.Make<GhostItem>();
        item->Place(0, 100.0f, 100.0f, 40.0f, 20.0f);
        item->SetImage("grid");
        scene.AddToRender(item, 0);
        return item;
    }

    // Declared before the scene so that it is built first and destroyed last: the image resources
    // outlive the scene.
    SpriteResources res;
    TestObjScene scene;
};

TEST_F(GhostItemTest, ListensToItsOwnMouse) {
    GhostItem* item = Make();
    EXPECT_TRUE(item->IsMouseEnabled());
    EXPECT_NE(std::find(scene.mouseQueue.begin(), scene.mouseQueue.end(), item), scene.mouseQueue.end());
    EXPECT_FALSE(item->IsHovered());
    EXPECT_TRUE(item->IsHighlightEnabled());
}

// What the pointer does, then whether the button is lit after the next update.
struct HoverCase {
    const char* name;
    bool disableHighlight;
    void (*pointer)(GhostItem&);
    bool hovered;
    bool lit;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name on a failure instead
// of raw bytes.
void PrintTo(const HoverCase& c, std::ostream* os) {
    *os << c.name;
}

class GhostItemHover : public GhostItemTest, public ::testing::WithParamInterface<HoverCase> {};

TEST_P(GhostItemHover, LightsWhileThePointerIsOver) {
    const HoverCase& c = GetParam();
    GhostItem* item = Make();
    if (c.disableHighlight) item->DisableHighlight();
    c.pointer(*item);
    EXPECT_EQ(item->IsHovered(), c.hovered);
    EXPECT_FALSE(item->mHighlight) << "the highlight follows only at the update";
    item->UpdateActions(1.0f);
    EXPECT_EQ(item->mHighlight, c.lit);
}

// EnterWithHighlightOff is the one row where hovered and lit differ: disabling the highlight must
// not stop hover tracking.
const HoverCase kHoverCases[] = {
    {"Enter", false, [](GhostItem& i) { i.OnMouseEnter(&i); }, true, true},
    {"Move", false, [](GhostItem& i) { i.OnMouseMove(&i, 100.0f, 100.0f); }, true, true},
    {"EnterThenLeave", false,
     [](GhostItem& i) {
         i.OnMouseEnter(&i);
         i.OnMouseLeave(&i);
     },
     false, false},
    {"NothingHappens", false, [](GhostItem&) {}, false, false},
    {"EnterWithHighlightOff", true, [](GhostItem& i) { i.OnMouseEnter(&i); }, true, false},
};

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Pointer, GhostItemHover, ::testing::ValuesIn(kHoverCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GhostItemTest, DisablingTheMouseWhileHoveredPutsTheLightOutAtTheNextUpdate) {
    GhostItem* item = Make();
    item->OnMouseEnter(item);
    item->UpdateActions(1.0f);
    ASSERT_TRUE(item->mHighlight);
    // No leave event is sent here; switching the mouse off has to end the hover by itself.
    item->SetMouseEnabled(false);
    EXPECT_FALSE(item->IsHovered());
    EXPECT_FALSE(item->IsMouseEnabled());
    item->UpdateActions(1.0f);
    EXPECT_FALSE(item->mHighlight);
}

TEST_F(GhostItemTest, DisabledHighlightIsLeftAsItStands) {
    GhostItem* item = Make();
    item->DisableHighlight();
    // Lit by hand with no pointer over it: an update that still followed the hover state would put
    // it out.
    item->SetHighlight(true);
    item->UpdateActions(1.0f);
    EXPECT_TRUE(item->mHighlight) << "a button without highlighting never touches it";
}

TEST(GhostItemInScene, LightsWhileTheScenesPointerIsOverIt) {
    SpriteResources res;
    testsupport::RecordingScene scene(nullptr);
    scene.SetSize(1024, 768);
    auto* item = new GhostItem(&scene);
    item->Place(2, 300.0f, 200.0f, 60.0f, 40.0f);
    item->SetImage("grid");
    scene.AddToRender(item, 0);
    scene.Tick();
    scene.DrawOnce();
    // The scene routes every second move.
    scene.MouseMove(310, 210);
    scene.MouseMove(310, 210);
    scene.UpdateF(1.0f);
    EXPECT_TRUE(item->IsHovered());
    EXPECT_TRUE(item->mHighlight);
    // Again two moves, now to a point well outside the 60 by 40 item, so that one of them is
    // routed and ends the hover.
    scene.MouseMove(600, 500);
    scene.MouseMove(600, 500);
    scene.UpdateF(1.0f);
    EXPECT_FALSE(item->IsHovered());
    EXPECT_FALSE(item->mHighlight);
}

} // namespace
