// Sprites given the look of their scene-file node: place, size, layer and picture, and for a new
// sprite its alpha; an animated sprite takes the picture its own way (its animation stops).
#include "scenes/NodeSprite.h"

#include "framework/AnimSprite.h"
#include "tests/support/SceneNodes.h"
#include "tests/support/SpriteResources.h"
#include "tests/support/TestObjScene.h"

#include <gtest/gtest.h>

namespace {

using Tide::AnimSprite;
using Tide::NodeSprite;
using Tide::SceneNodeRecord;
using Tide::Sprite;

SceneNodeRecord Node() {
    SceneNodeRecord node = testsupport::placedNode("", "grid", 120.0f, 64.0f, 30.0f, 18.0f, 5);
    // ExpectLook compares the sprite's image id with the literal L"grid", so this value and that
    // literal must change together.
    node.imageId = "grid";
    return node;
}

// Alpha is left out on purpose of the comparison: the tests below dress sprites from the same node
// and expect different alphas, so each checks its own.
void ExpectLook(const Sprite& sprite, const SceneNodeRecord& node) {
    EXPECT_EQ(sprite.GetX(), node.x);
    EXPECT_EQ(sprite.GetY(), node.y);
    EXPECT_EQ(sprite.GetWidth(), node.width);
    EXPECT_EQ(sprite.GetHeight(), node.height);
    EXPECT_EQ(sprite.GetLayer(), node.layer);
    EXPECT_EQ(sprite.GetImageId(), L"grid");
    // The id alone would also match a sprite that only remembers a name; the pointer shows that a
    // picture was found for it.
    EXPECT_NE(sprite.GetImage(), nullptr);
}

class NodeSpriteTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(res.parsed); }

    // Declared before the scene, so the resources are built first and outlive the scene and the
    // sprites it owns.
    testsupport::SpriteResources res;
    testsupport::TestObjScene scene;
};

TEST_F(NodeSpriteTest, AMadeSpriteCarriesTheNodesLookAndTheAlphaAsked) {
    const SceneNodeRecord node = Node();
    // Both ends of the alpha range and a value between them, so a fixed alpha cannot pass.
    for (int alpha : {0, 140, 255}) {
        SCOPED_TRACE(alpha);
        Sprite* sprite = NodeSprite::Make<Sprite>(&scene, node, alpha);
        scene.owned.push_back(sprite);
        ExpectLook(*sprite, node);
        EXPECT_EQ(sprite->GetColor().a, alpha);
        EXPECT_FALSE(sprite->mInRender) << "the caller hands it to the render lists";
    }
}

TEST_F(NodeSpriteTest, ADressedAnimatedSpriteStopsItsAnimationForTheNodesPicture) {
    const SceneNodeRecord node = Node();
    AnimSprite* sprite = scene.Make<AnimSprite>();
    sprite->SetAlpha(90);
    sprite->PlayAnimation(std::wstring(L"spin"), true);
    // Without a running animation here, the empty id expected after Dress would prove nothing.
    ASSERT_EQ(sprite->GetAnimationId(), L"spin");

    EXPECT_EQ(NodeSprite::Dress(sprite, node), sprite);
    ExpectLook(*sprite, node);
    EXPECT_EQ(sprite->GetAnimationId(), L"");
    EXPECT_EQ(sprite->GetColor().a, 90) << "dressing leaves the alpha alone";

    AnimSprite* made = NodeSprite::Make<AnimSprite>(&scene, node, 0);
    scene.owned.push_back(made);
    ExpectLook(*made, node);
    EXPECT_EQ(made->GetAnimationId(), L"");
}

} // namespace
