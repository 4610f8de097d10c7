// The narrow-id helpers of the screens: a still image shown on a sprite keeps the sprite's size, an
// animation object is placed and playing, a picture placed in a far layer is drawn behind one in
// layer 0, and a vertex animation's length.
#include "menus/SceneObjectHelpers.h"

#include "framework/AnimSprite.h"
#include "framework/Sprite.h"
#include "scenes/QuenScene.h"
#include "scenes/VertexAnimObj.h"
#include "tests/support/SpriteResources.h"

#include <gtest/gtest.h>

namespace {

// Checks the screen helpers that take narrow ids on a bare scene built without an application.
// Objects are made through the helpers or handed to the scene, then read back; FlushPendingObjects
// lets the scene take in what was added, which the draw-order test does before it asks. The
// resources are declared before the scene, so they are built first and destroyed after it.
class SceneObjectHelpersTest : public ::testing::Test {
protected:
    testsupport::SpriteResources res;
    Tide::QuenScene scene{nullptr};
};

TEST_F(SceneObjectHelpersTest, AStillImageKeepsTheSpritesSize) {
    auto* sprite = new Tide::AnimSprite(&scene);
    scene.AddToRender(sprite, 0);
    sprite->SetImage(std::string("grid"), 0);
    sprite->SetSize(206.0f, 102.0f);
    // The sprite must already be playing, or the empty animation id after SetSpriteImage would
    // prove nothing.
    sprite->PlayAnimation(std::string("spin"), true);
    ASSERT_FALSE(sprite->GetAnimationId().empty());
    Tide::SetSpriteImage(sprite, "big");
    EXPECT_EQ(sprite->GetImageId(), L"big");
    EXPECT_TRUE(sprite->GetAnimationId().empty());
    EXPECT_FLOAT_EQ(sprite->GetWidth(), 206.0f);
    EXPECT_FLOAT_EQ(sprite->GetHeight(), 102.0f);
    // A null sprite is accepted; the call only has to return.
    Tide::SetSpriteImage(nullptr, "big");
    scene.FlushPendingObjects();
}

TEST_F(SceneObjectHelpersTest, AnAnimationObjectIsPlacedAndPlaysInTheWorld) {
    Tide::AnimSprite* sprite = Tide::CreateAnimObject(&scene, "spin", 100.0f, 120.0f, 30.0f, 40.0f, 7);
    ASSERT_NE(sprite, nullptr);
    scene.FlushPendingObjects();
    EXPECT_EQ(sprite->GetAnimationId(), L"spin");
    EXPECT_TRUE(sprite->IsAnimating());
    EXPECT_FLOAT_EQ(sprite->GetX(), 100.0f);
    EXPECT_FLOAT_EQ(sprite->GetHeight(), 40.0f);
    EXPECT_EQ(sprite->GetLayer(), 7);
    EXPECT_EQ(sprite->mRenderGroup, 0);
    // Without a scene the caller gets null instead of an object.
    EXPECT_EQ(Tide::CreateAnimObject(nullptr, "spin", 0, 0, 1, 1, 0), nullptr);
}

// Both pictures share one place and size, so only the layer tells them apart: the larger number
// lies further back. Asking both ways round rules out one answer for both orders.
TEST_F(SceneObjectHelpersTest, APictureInLayerThirtyIsDrawnBehindOneInLayerZero) {
    Tide::Sprite* front = Tide::AddSceneSprite(&scene, "grid", 50.0f, 50.0f, 20.0f, 20.0f, 0);
    Tide::Sprite* back = Tide::AddSceneSprite(&scene, "grid", 50.0f, 50.0f, 20.0f, 20.0f, 30);
    scene.FlushPendingObjects();
    EXPECT_TRUE(scene.IsDrawnAbove(front, back));
    EXPECT_FALSE(scene.IsDrawnAbove(back, front));
}

TEST_F(SceneObjectHelpersTest, AVertexAnimationWithoutAnAnimationLastsNoTime) {
    EXPECT_FLOAT_EQ(Tide::GetVaoDuration(nullptr), 0.0f);
    Tide::VertexAnimObj obj(&scene);
    EXPECT_FLOAT_EQ(Tide::GetVaoDuration(&obj), 0.0f);
}

} // namespace
