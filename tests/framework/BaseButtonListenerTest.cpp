/*
 * Checks how a button listener turns mouse presses and releases into cel changes and click calls.
 * The test calls the listener's mouse methods itself, with the object under the mouse as an
 * argument, so no hit testing takes part. A press sets the pressed cel and reports the click at
 * once; the release only changes the cel.
 */
#include "framework/BaseButtonListener.h"

#include "framework/Sprite.h"
#include "tests/support/RecordingGameObj.h"
#include "tests/support/SpriteResources.h"
#include "tests/support/TestObjScene.h"

#include <gtest/gtest.h>

#include <vector>

using testsupport::SpriteResources;
using testsupport::TestObjScene;

namespace {

// Keeps the clicked objects in order, so tests can check both how many clicks came and for which
// object.
class CountingButton : public Tide::BaseButtonListener {
public:
    void OnButtonClick(Tide::BaseGameObj* obj) override { clicks.push_back(obj); }
    std::vector<Tide::BaseGameObj*> clicks;
};

class BaseButtonListenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(res.parsed);
        button = scene.Make<Tide::Sprite>();
        button->SetImage(L"grid", 0); // four cels: normal, released, pressed, disabled
    }
    // The scene's route: press and release of one left click.
    void Press(Tide::BaseGameObj* obj) { listener.OnMouseDown(obj, 1.0f, 2.0f, 0, 1); }
    void Release(Tide::BaseGameObj* obj) { listener.OnMouseUp(obj, 1.0f, 2.0f, 0, 1); }

    SpriteResources res;
    TestObjScene scene;
    Tide::Sprite* button = nullptr;
    CountingButton listener;
};

TEST_F(BaseButtonListenerTest, PressShowsPressedCelAndClicksReleaseShowsReleasedCel) {
    Press(button);
    EXPECT_EQ(button->GetCel(), 2);
    ASSERT_EQ(listener.clicks.size(), 1u);
    EXPECT_EQ(listener.clicks[0], button);
    Release(button);
    EXPECT_EQ(button->GetCel(), 1);
    // The click happened on the press only.
    EXPECT_EQ(listener.clicks.size(), 1u);
}

TEST_F(BaseButtonListenerTest, DisabledButtonNeitherChangesCelNorClicks) {
    // The test sets the disabled cel itself; what is checked is that press and release leave it
    // alone.
    button->SetCel(3);
    button->mDisabled = true;
    Press(button);
    Release(button);
    EXPECT_EQ(button->GetCel(), 3);
    EXPECT_TRUE(listener.clicks.empty());
    // Enabled again, it works as before.
    button->mDisabled = false;
    Press(button);
    EXPECT_EQ(button->GetCel(), 2);
    EXPECT_EQ(listener.clicks.size(), 1u);
}

// Cels exist only on sprites, so the listener has to skip the picture change for other objects but
// still report the click.
TEST_F(BaseButtonListenerTest, ObjectThatIsNotASpriteStillClicks) {
    auto* plain = scene.Make<testsupport::RecordingGameObj>();
    Press(plain);
    Release(plain);
    ASSERT_EQ(listener.clicks.size(), 1u);
    EXPECT_EQ(listener.clicks[0], plain);
}

TEST_F(BaseButtonListenerTest, SuppressedClickStillShowsThePress) {
    // Suppression holds back only the click call; the pressed cel still shows.
    listener.mClickSuppressed = true;
    Press(button);
    EXPECT_EQ(button->GetCel(), 2);
    EXPECT_TRUE(listener.clicks.empty());
}

TEST_F(BaseButtonListenerTest, OnlySingleLeftClicksPress) {
    // Neither call may leave a trace: the cel stays at the 0 given in SetUp, and no click is
    // recorded.
    listener.OnMouseDown(button, 1.0f, 2.0f, 1, 1); // right button
    listener.OnMouseDown(button, 1.0f, 2.0f, 0, 2); // double click
    EXPECT_EQ(button->GetCel(), 0);
    EXPECT_TRUE(listener.clicks.empty());
}

} // namespace
