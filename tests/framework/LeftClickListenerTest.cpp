/*
 * Tests how a listener narrows raw mouse events down to left presses, left releases and double
 * clicks. A table lists the button, the click count and the one call expected, if any. Each case
 * sends a single event in through the base interface, and a recording subclass writes every
 * handler call it gets as text for comparison.
 */
#include "framework/LeftClickListener.h"

#include "tests/support/RecordingGameObj.h"
#include "tests/support/TestObjScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class RecordingLeftClick : public Tide::LeftClickListener {
public:
    void OnLeftButtonDown(Tide::BaseGameObj* o, float x, float y) override {
        calls.push_back(Line("Down", o, x, y, -1));
    }
    void OnLeftButtonUp(Tide::BaseGameObj* o, float x, float y) override {
        calls.push_back(Line("Up", o, x, y, -1));
    }
    void OnDoubleClick(Tide::BaseGameObj* o, float x, float y, int button) override {
        calls.push_back(Line("Double", o, x, y, button));
    }
    // Yields for example "Double obj 3,4 b1". A negative button leaves the suffix out, which suits
    // the two handlers that get no button. "other" shows up if a different object was passed on.
    std::string Line(const char* what, Tide::BaseGameObj* o, float x, float y, int button) {
        return std::string(what) + (o == expectedObj ? " obj " : " other ") + std::to_string(int(x)) + "," +
               std::to_string(int(y)) + (button >= 0 ? " b" + std::to_string(button) : "");
    }
    Tide::BaseGameObj* expectedObj = nullptr;
    std::vector<std::string> calls;
};

struct ClickCase {
    // Becomes part of the gtest name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    bool press;
    int button;
    int clicks;
    const char* expected; // empty: nothing arrives
};

// Single clicks count for button 0 alone, whereas a press with a count of 2 arrives as a double
// click for button 1 too. A release with a count of 2, and presses with 0 or 3, reach no handler.
const ClickCase kClickCases[] = {
    {"LeftPress", true, 0, 1, "Down obj 3,4"},
    {"LeftRelease", false, 0, 1, "Up obj 3,4"},
    {"LeftDoublePress", true, 0, 2, "Double obj 3,4 b0"},
    {"RightDoublePress", true, 1, 2, "Double obj 3,4 b1"},
    {"RightPress", true, 1, 1, ""},
    {"MiddleRelease", false, 2, 1, ""},
    {"LeftDoubleRelease", false, 0, 2, ""},
    {"LeftTriplePress", true, 0, 3, ""},
    {"LeftZeroClickPress", true, 0, 0, ""},
};

class LeftClickTable : public ::testing::TestWithParam<ClickCase> {};

TEST_P(LeftClickTable, RoutesOnlyWhatItShould) {
    const ClickCase& c = GetParam();
    testsupport::TestObjScene scene;
    auto* obj = scene.Make<testsupport::RecordingGameObj>();
    RecordingLeftClick listener;
    listener.expectedObj = obj;
    Tide::ObjMouseListener& base = listener;
    if (c.press)
        base.OnMouseDown(obj, 3.0f, 4.0f, c.button, c.clicks);
    else
        base.OnMouseUp(obj, 3.0f, 4.0f, c.button, c.clicks);
    std::vector<std::string> expected;
    if (*c.expected != '\0') expected.push_back(c.expected);
    // Comparing the whole list also catches a surplus call, such as a Down delivered along with
    // the Double.
    EXPECT_EQ(listener.calls, expected);
}

INSTANTIATE_TEST_SUITE_P(LeftClickListener, LeftClickTable, ::testing::ValuesIn(kClickCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
