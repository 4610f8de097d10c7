// An item sprite flying into the panel: its copy with the small picture fades in along the same
// path while the sprite fades out, and at the landing the sprite takes the copy's place and size.
#include "hud/InventoryItemFlight.h"

#include "framework/AnimSprite.h"
#include "tests/support/RecordingMessageBoxSink.h"
#include "tests/support/TestObjScene.h"

#include <gtest/gtest.h>

namespace {

// A sprite that lands its flight when its move ends, as the panel's item sprites do.
class FlyingSprite : public Tide::AnimSprite {
public:
    using AnimSprite::AnimSprite;
    void OnMoveFinished() override {
        ++landings;
        if (flight.Land(this)) ++told;
    }
    Tide::InventoryItemFlight flight;
    int landings = 0;
    int told = 0;
};

class InventoryItemFlightTest : public ::testing::Test {
protected:
    void SetUp() override {
        sprite = scene.Make<FlyingSprite>();
        sprite->SetPosition(640.0f, 370.0f);
        sprite->SetSize(128.0f, 128.0f);
        sprite->SetLayer(3);
        scene.AddToRender(sprite, 4);
    }

    // Runs the timed actions of every object of the scene, 10 ms a step.
    void Steps(int count) {
        for (int i = 0; i < count; ++i)
            for (Tide::BaseGameObj* obj : std::vector<Tide::BaseGameObj*>(scene.rendered))
                if (!obj->IsRemoved()) obj->UpdateActions(1.0f);
    }

    testsupport::RecordingMessageBoxSink boxes;
    testsupport::TestObjScene scene;
    FlyingSprite* sprite = nullptr;
};

TEST_F(InventoryItemFlightTest, TheSpriteArrivesSmallWhileItsCopyTakesOver) {
    for (bool notify : {true, false}) {
        SCOPED_TRACE(notify ? "notify" : "no notify");
        sprite->SetPosition(640.0f, 370.0f);
        sprite->SetSize(128.0f, 128.0f);
        sprite->SetAlpha(255);
        sprite->landings = sprite->told = 0;
        const size_t before = scene.rendered.size();
        sprite->flight.Start(&scene, sprite, L"IMAGE_CH1-LADDER64", 64.0f, 0.3f, notify, 432.0f, 676.0f);
        ASSERT_EQ(scene.rendered.size(), before + 1);
        Tide::AnimSprite* copy = sprite->flight.GetCopy();
        ASSERT_EQ(copy, scene.rendered.back());
        EXPECT_EQ(copy->mRenderGroup, 4);
        EXPECT_EQ(copy->GetLayer(), 3);
        EXPECT_EQ(copy->GetColor().a, 0);
        EXPECT_FLOAT_EQ(copy->GetX(), 640.0f);
        EXPECT_FLOAT_EQ(copy->GetWidth(), 128.0f);

        Steps(15);
        // Half way: both on the same path, one fading out and the other in.
        EXPECT_FLOAT_EQ(copy->GetX(), sprite->GetX());
        EXPECT_FLOAT_EQ(copy->GetY(), sprite->GetY());
        EXPECT_GT(copy->GetColor().a, 60);
        EXPECT_LT(sprite->GetColor().a, 200);
        EXPECT_EQ(sprite->landings, 0);

        Steps(20);
        EXPECT_EQ(sprite->landings, 1);
        EXPECT_EQ(sprite->told, notify ? 1 : 0);
        EXPECT_FLOAT_EQ(sprite->GetX(), 432.0f);
        EXPECT_FLOAT_EQ(sprite->GetY(), 676.0f);
        EXPECT_FLOAT_EQ(sprite->GetWidth(), 64.0f);
        EXPECT_FLOAT_EQ(sprite->GetHeight(), 64.0f);
        EXPECT_EQ(sprite->GetColor().a, 0);
        EXPECT_TRUE(copy->IsRemoved());
        EXPECT_FALSE(sprite->flight.IsFlying());
        scene.Flush();
    }
}

TEST_F(InventoryItemFlightTest, ANewFlightBeforeTheLandingLeavesNoCopyBehind) {
    sprite->flight.Start(&scene, sprite, L"IMAGE_A64", 64.0f, 0.3f, true, 432.0f, 676.0f);
    Tide::AnimSprite* first = sprite->flight.GetCopy();
    Steps(10);
    sprite->flight.Start(&scene, sprite, L"IMAGE_A64", 64.0f, 0.3f, false, 852.0f, 723.0f);
    EXPECT_TRUE(first->IsRemoved());
    Steps(40);
    EXPECT_EQ(sprite->told, 0);
    EXPECT_FLOAT_EQ(sprite->GetX(), 852.0f);
    // A landing without a flight changes nothing.
    EXPECT_FALSE(sprite->flight.Land(sprite));
    EXPECT_FLOAT_EQ(sprite->GetX(), 852.0f);
}

} // namespace
