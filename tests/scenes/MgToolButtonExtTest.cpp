// The mini-games' tool button: its id from the node name, the press effect and its timings, the
// busy time in which it ignores the pointer, and what the game is told.
#include "scenes/MgToolButtonExt.h"

#include "scenes/MgToolButtonListener.h"
#include "scenes/SceneNodeRecord.h"
#include "tests/support/SceneNodes.h"
#include "tests/support/TestObjScene.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using Tide::MgToolButtonExt;

namespace {

// Stands in for the game and turns each listener call into a line of text such as "action 3", so a
// test can compare kind, id and order in one vector comparison.
class RecordingGame : public Tide::MgToolButtonListener {
public:
    void OnToolButtonAction(int id, MgToolButtonExt* button) override { Record("action", id, button); }
    void OnToolButtonEnter(int id, MgToolButtonExt* button) override { Record("enter", id, button); }
    void OnToolButtonLeave(int id, MgToolButtonExt* button) override { Record("leave", id, button); }

    // A null button adds " without button" to the line, so an exact match with "enter 3" also
    // proves that the button passed itself along.
    void Record(const char* what, int id, MgToolButtonExt* button) {
        calls.push_back(std::string(what) + " " + std::to_string(id) +
                        (button != nullptr ? "" : " without button"));
        times.push_back(now);
    }
    std::vector<std::string> calls;
    // Runs parallel to calls: times[i] is the clock at which calls[i] came in. The clock is
    // whatever Tick last put into now, which stays 0 until the first tick.
    std::vector<float> times;
    float now = 0.0f;
};

Tide::SceneNodeRecord ToolNode(const std::string& name) {
    Tide::SceneNodeRecord node = testsupport::placedNode("", name, 300.0f, 200.0f, 80.0f, 40.0f, 7);
    node.imageId = "IMAGE_TOOL";
    return node;
}

class MgToolButtonExtTest : public ::testing::Test {
protected:
    // The default name "tool_3" read with one digit gives id 3, which is why the tests expect
    // "action 3", "enter 3" and "leave 3". The raw pointer goes into scene.owned, so a test must
    // not delete the button itself.
    MgToolButtonExt* Make(int effects, const std::string& name = "tool_3", int digits = 1) {
        auto* button = new MgToolButtonExt(name, &scene, &game, effects, ToolNode(name), digits);
        scene.owned.push_back(button);
        scene.AddToRender(button, 0);
        return button;
    }
    // Ticks of 10 ms on the game clock for the button and its partner.
    void Tick(MgToolButtonExt* button, int ticks, Tide::BaseGameObj* partner = nullptr) {
        // The clock comes from a whole count of ticks that runs on across calls, so rounding does
        // not pile up and Tick(50) followed by Tick(20) ends at 0.70 s.
        for (int i = 0; i < ticks; ++i) {
            scene.gameClock = float(++m_ticks) * 0.01f;
            // Set before the objects run, so that a call made during this tick is recorded with
            // this tick's time.
            game.now = scene.gameClock;
            // The cast gives both list elements the same type, without which the braced list would
            // not compile. A missing partner stays in the list as null and is passed over.
            for (Tide::BaseGameObj* obj : {static_cast<Tide::BaseGameObj*>(button), partner}) {
                if (obj == nullptr) continue;
                obj->Update(scene.gameClock);
                obj->UpdateActions(1.0f);
            }
        }
    }
    // Calls the handler directly at the button's own position, so no hit test is involved. The
    // defaults are a single click of button 0, the only combination the tests expect to press.
    void Click(MgToolButtonExt* button, int mouseButton = 0, int clicks = 1) {
        button->OnMouseDown(button, button->GetX(), button->GetY(), mouseButton, clicks);
    }

    testsupport::TestObjScene scene;
    RecordingGame game;
    int m_ticks = 0;
};

} // namespace

// ---- Construction ----

struct IdCase {
    const char* name;
    // The largest number of characters to read from the end of the name, not an exact count: "7"
    // with 3 still gives 7.
    int digits;
    int id;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// IdCase. It makes a failing case show its name and digit count.
void PrintTo(const IdCase& c, std::ostream* os) {
    *os << c.name << " " << c.digits;
}

class MgToolButtonId : public MgToolButtonExtTest, public ::testing::WithParamInterface<IdCase> {};

// Checks the static parser and a constructed button against the same number, so the constructor
// cannot drift away from TrailingId.
TEST_P(MgToolButtonId, TheIdIsTheNumberTheLastDigitsOfTheNameMake) {
    const IdCase& c = GetParam();
    EXPECT_EQ(MgToolButtonExt::TrailingId(c.name, c.digits), c.id);
    EXPECT_EQ(Make(0, c.name, c.digits)->GetId(), c.id);
}

// The digit count decides how much of "lever12" is read: 2 gives 12, 1 gives 2, while 0 and -1
// give -1. A name without a trailing number, such as "lever", gives -1 too.
INSTANTIATE_TEST_SUITE_P(Names, MgToolButtonId,
                         ::testing::Values(IdCase{"switch_3", 1, 3}, IdCase{"lever12", 2, 12},
                                           IdCase{"lever12", 1, 2}, IdCase{"lever12", 0, -1},
                                           IdCase{"lever12", -1, -1}, IdCase{"lever", 2, -1},
                                           IdCase{"7", 3, 7}, IdCase{"", 1, -1}));

TEST_F(MgToolButtonExtTest, TakesItsPlacePictureAndLayerFromTheNodeAndListensToItself) {
    MgToolButtonExt* button = Make(MgToolButtonExt::kFade);
    EXPECT_FLOAT_EQ(button->GetX(), 300.0f);
    EXPECT_FLOAT_EQ(button->GetY(), 200.0f);
    EXPECT_FLOAT_EQ(button->GetWidth(), 80.0f);
    EXPECT_FLOAT_EQ(button->GetHeight(), 40.0f);
    EXPECT_EQ(button->GetLayer(), 7);
    EXPECT_EQ(button->GetMouseListener(), button);
    EXPECT_FLOAT_EQ(button->GetDuration(), 1.0f);
    EXPECT_FLOAT_EQ(button->GetActionDelay(), 0.0f);
    EXPECT_EQ(button->GetPartner(), nullptr);
    // The id read from the name is only a starting value, and SetId replaces it.
    button->SetId(40);
    EXPECT_EQ(button->GetId(), 40);
}

// ---- The press ----

TEST_F(MgToolButtonExtTest, AFadePressSwapsWithThePartnerAndBackAndTellsTheGameAfterTheDelay) {
    // With the default duration of 1 s the press takes 100 ticks: out over the first 50, back over
    // the rest. The delay of 0.7 s counts from the click, so the action falls at tick 70, during
    // the way back.
    MgToolButtonExt* button = Make(MgToolButtonExt::kFade);
    auto* partner = scene.Make<Tide::BaseGameObj>();
    partner->SetAlpha(0);
    button->SetPartner(partner);
    button->SetActionDelay(0.7f);
    Click(button);
    EXPECT_TRUE(button->IsBusy());
    // Half-way the button has nearly gone and the partner nearly come (the turn back starts on the
    // tick the last step of the fade would have run).
    Tick(button, 50, partner);
    EXPECT_LE(button->GetColor().a, 15) << "faded out over half the press";
    EXPECT_GE(partner->GetColor().a, 240);
    EXPECT_TRUE(game.calls.empty());
    Tick(button, 20, partner);
    // Has to be an ASSERT, because the next check reads times[0] and would run past the end of an
    // empty vector.
    ASSERT_EQ(game.calls, (std::vector<std::string>{"action 3"}));
    EXPECT_NEAR(game.times[0], 0.7f, 0.011f);
    // This makes 99 ticks, one short of the full second, so the button must still be busy. Three
    // more reach 102, which leaves room for the tick on which the last step lands.
    Tick(button, 29, partner);
    EXPECT_TRUE(button->IsBusy());
    Tick(button, 3, partner);
    EXPECT_EQ(button->GetColor().a, 255) << "back over the other half";
    EXPECT_EQ(partner->GetColor().a, 0);
    EXPECT_FALSE(button->IsBusy());
    Tick(button, 100, partner);
    EXPECT_EQ(game.calls.size(), 1u) << "one action a click";
}

TEST_F(MgToolButtonExtTest, WhileBusyItIgnoresClicksAndThePointer) {
    MgToolButtonExt* button = Make(MgToolButtonExt::kFade);
    // A press of 0.4 s is 40 ticks. The checks below sit at tick 39, still busy, and at tick 41,
    // free again.
    button->SetDuration(0.4f);
    Click(button);
    Tick(button, 1);
    ASSERT_EQ(game.calls, (std::vector<std::string>{"action 3"})) << "no delay: told on the first tick";
    // Input during the press is dropped and not kept for later: the final list holds no trace of
    // this click or of the enter and leave after it.
    Click(button);
    button->OnMouseEnter(button);
    button->OnMouseLeave(button);
    Tick(button, 38);
    EXPECT_TRUE(button->IsBusy());
    EXPECT_EQ(game.calls.size(), 1u);
    Tick(button, 2);
    EXPECT_FALSE(button->IsBusy()) << "free after the whole press";
    button->OnMouseEnter(button);
    button->OnMouseLeave(button);
    Click(button);
    Tick(button, 1);
    EXPECT_EQ(game.calls, (std::vector<std::string>{"action 3", "enter 3", "leave 3", "action 3"}));
}

TEST_F(MgToolButtonExtTest, OnlyASingleLeftClickPresses) {
    MgToolButtonExt* button = Make(MgToolButtonExt::kFade);
    Click(button, 1, 1);
    Click(button, 0, 2);
    // The empty call list carries this test. Without a delay an accepted press would tell the game
    // on the first tick, whereas its effect would be over again after 120 ticks.
    Tick(button, 120);
    EXPECT_FALSE(button->IsBusy());
    EXPECT_TRUE(game.calls.empty());
    EXPECT_EQ(button->GetColor().a, 255);
}

TEST_F(MgToolButtonExtTest, MoveResizeAndTurnGoToThePressedValuesAndBack) {
    MgToolButtonExt* button =
        Make(MgToolButtonExt::kMove | MgToolButtonExt::kResize | MgToolButtonExt::kRotate);
    // From 300, 200 and 80 by 40, an even way there in 50 ticks moves x by 0.2 and y by 0.4 a tick
    // and turns by 0.9 degrees. The tolerances below therefore allow a little over two ticks.
    button->SetPressedPosition(310.0f, 220.0f);
    button->SetPressedSize(60.0f, 30.0f);
    button->SetPressedAngle(45.0f);
    Click(button);
    Tick(button, 50);
    EXPECT_NEAR(button->GetX(), 310.0f, 0.5f);
    EXPECT_NEAR(button->GetY(), 220.0f, 1.0f);
    EXPECT_NEAR(button->GetWidth(), 60.0f, 1.0f);
    EXPECT_NEAR(button->GetHeight(), 30.0f, 0.5f);
    EXPECT_NEAR(button->GetRotation(), 45.0f, 2.0f);
    EXPECT_EQ(button->GetColor().a, 255) << "no fade asked for";
    Tick(button, 52);
    // After 102 ticks the start values must be back exactly and not just nearly, or repeated
    // presses would let the button creep away.
    EXPECT_FLOAT_EQ(button->GetX(), 300.0f);
    EXPECT_FLOAT_EQ(button->GetY(), 200.0f);
    EXPECT_FLOAT_EQ(button->GetWidth(), 80.0f);
    EXPECT_FLOAT_EQ(button->GetHeight(), 40.0f);
    EXPECT_FLOAT_EQ(button->GetRotation(), 0.0f);
}

TEST_F(MgToolButtonExtTest, AnEffectWithoutPressedValuesLeavesTheButtonWhereItIs) {
    MgToolButtonExt* button =
        Make(MgToolButtonExt::kMove | MgToolButtonExt::kResize | MgToolButtonExt::kRotate);
    Click(button);
    // Samples every 10 ticks through the whole 100-tick press, so a jump to some default position
    // or size half-way would show, not only a wrong end state.
    for (int i = 0; i < 10; ++i) {
        Tick(button, 10);
        EXPECT_FLOAT_EQ(button->GetX(), 300.0f);
        EXPECT_FLOAT_EQ(button->GetY(), 200.0f);
        EXPECT_FLOAT_EQ(button->GetWidth(), 80.0f);
        EXPECT_FLOAT_EQ(button->GetRotation(), 0.0f);
    }
    // The action does not depend on there being anything to animate.
    EXPECT_EQ(game.calls, (std::vector<std::string>{"action 3"}));
}
