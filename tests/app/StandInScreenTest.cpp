#include "app/StandInScreen.h"

#include "app/AppScreenState.h"
#include "engine/KEvent.h"
#include "tests/support/RecordingGameApp.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

using testsupport::RecordingGameApp;

namespace {

// What the player does to a stand-in screen, and what the screen then asks of the game.
struct LeaveCase {
    const char* name;
    bool backToMenu;
    std::function<void(Tide::StandInScreen&)> act;
    bool leaves;
};

// GoogleTest finds this by name and prints the case's name on a failure.
void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.name;
}

void Click(Tide::StandInScreen& s, int button) {
    s.OnMouseDown(10, 10, button, 1);
}

const LeaveCase kLeaveCases[] = {
    {"LeftClick", true, [](Tide::StandInScreen& s) { Click(s, 0); }, true},
    {"Escape", true, [](Tide::StandInScreen& s) { s.KeyDown(K_VK_ESCAPE); }, true},
    {"RightClick", true, [](Tide::StandInScreen& s) { Click(s, 1); }, false},
    {"OtherKey", true, [](Tide::StandInScreen& s) { s.KeyDown(K_VK_SPACE); }, false},
    {"SecondClickWhileLeaving", true,
     [](Tide::StandInScreen& s) {
         // All three inputs would leave on their own; only the first may reach the game.
         Click(s, 0);
         Click(s, 0);
         s.KeyDown(K_VK_ESCAPE);
     },
     true},
    {"PanelWithoutWayBack", false,
     [](Tide::StandInScreen& s) {
         Click(s, 0);
         s.KeyDown(K_VK_ESCAPE);
     },
     false},
};

class StandInScreenLeaving : public ::testing::TestWithParam<LeaveCase> {};

// No application object exists here: the screen can only reach the game through its services.
TEST_P(StandInScreenLeaving, AsksTheGameForTheMainMenuWithAFadeOnceOnly) {
    const LeaveCase& c = GetParam();
    // The recording game registers itself, so it must exist before the input is played.
    RecordingGameApp game;
    Tide::StandInScreen screen(nullptr, L"credits", Tide::Color{1, 2, 3, 255}, c.backToMenu);
    c.act(screen);
    // The next screen is set before the change is asked for, and the order is part of the check.
    const std::vector<std::string> expected =
        c.leaves
            ? std::vector<std::string>{"SetNextScreen " + std::to_string(Tide::kScreenMainMenu) + " fade",
                                       "ChangeScreen " + RecordingGameApp::Name(&screen)}
            : std::vector<std::string>{};
    EXPECT_EQ(game.calls, expected);
}

INSTANTIATE_TEST_SUITE_P(Input, StandInScreenLeaving, ::testing::ValuesIn(kLeaveCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StandInScreen, WithoutAGameAClickIsIgnoredAndTheWayBackStaysOpen) {
    ASSERT_EQ(Tide::GameAppServices::Get(), nullptr);
    Tide::StandInScreen screen(nullptr, L"aquarium", Tide::Color{1, 2, 3, 255}, true);
    // This click must not mark the screen as leaving, or the same click below would be ignored.
    Click(screen, 0);

    RecordingGameApp game;
    Click(screen, 0);
    EXPECT_EQ(game.calls, (std::vector<std::string>{"SetNextScreen 1 fade",
                                                    "ChangeScreen " + RecordingGameApp::Name(&screen)}));
}

TEST(StandInScreen, TheRecordingGameStandsInOnlyWhileItLives) {
    ASSERT_EQ(Tide::GameAppServices::Get(), nullptr);
    {
        RecordingGameApp outer;
        {
            // The inner game hides the outer one, and its end must bring the outer one back.
            RecordingGameApp inner;
            EXPECT_EQ(Tide::GameAppServices::Get(), &inner);
        }
        EXPECT_EQ(Tide::GameAppServices::Get(), &outer);
        // Forgetting another game leaves the registered one in place.
        RecordingGameApp* stranger = nullptr;
        Tide::GameAppServices::Unregister(stranger);
        EXPECT_EQ(Tide::GameAppServices::Get(), &outer);
    }
    EXPECT_EQ(Tide::GameAppServices::Get(), nullptr);
}

} // namespace
