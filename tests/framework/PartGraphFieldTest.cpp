#include "framework/PartGraphField.h"
#include "platform/WinRand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using Tide::PartGraphField;
using Tide::t2dGraphField_B;

namespace {

// The uniform roll of the particles, written out from the program-wide rand.
float expectedRoll(float lo, float hi) {
    const float f = float(platform::WinRand::next() * 0.000030518509447574615);
    return lo + (hi - lo) * f;
}

PartGraphField curve(float maxTime, float a, float b, float defaultValue,
                     std::vector<std::pair<float, float>> keys = {}) {
    PartGraphField field;
    field.Setup(maxTime, a, b, defaultValue);
    for (auto [t, v] : keys)
        field.AddKey(t, v);
    return field;
}

} // namespace

TEST(PartGraphField, SetupOrdersTheRangeAndMendsMaxTimeAndDefault) {
    struct Case {
        float maxTime, a, b, defaultValue;
        float wantMaxTime, wantMin, wantMax, wantDefault;
    };
    const Case cases[] = {
        {1000, 0, 1000, 2, 1000, 0, 1000, 2},             // as given
        {1, 100, -100, 1, 1, -100, 100, 1},               // range in either order
        {0, 0, 1, 0.5f, 1, 0, 1, 0.5f},                   // max time 0 becomes 1
        {-5, 0, 1, 0.5f, 1, 0, 1, 0.5f},                  // and so does a negative one
        {10, 3, 3, 3, 10, 3, 3.001f, 3},                  // an empty range is widened
        {10, 0, 360, 400, 10, 0, 360, 0},                 // a default above the range becomes the minimum
        {10, -1000, 1000, -2000, 10, -1000, 1000, -1000}, // and so does one below
    };
    for (const Case& c : cases) {
        PartGraphField field;
        field.Setup(c.maxTime, c.a, c.b, c.defaultValue);
        EXPECT_FLOAT_EQ(field.GetMaxTime(), c.wantMaxTime) << c.maxTime;
        EXPECT_FLOAT_EQ(field.GetMinValue(), c.wantMin) << c.a << " " << c.b;
        EXPECT_FLOAT_EQ(field.GetMaxValue(), c.wantMax) << c.a << " " << c.b;
        EXPECT_FLOAT_EQ(field.GetDefaultValue(), c.wantDefault) << c.defaultValue;
        ASSERT_EQ(field.GetKeys().size(), 1u);
        EXPECT_EQ(field.GetKeys()[0], std::make_pair(0.0f, c.wantDefault));
    }
}

TEST(PartGraphField, AddKeyKeepsTimesSortedAndUnique) {
    PartGraphField field = curve(1, 0, 1, 0.5f);
    EXPECT_EQ(field.AddKey(0.5f, 0.2f), 1);
    EXPECT_EQ(field.AddKey(0.25f, 0.1f), 1); // inserted before the larger time
    EXPECT_EQ(field.AddKey(1.0f, 0.9f), 3);  // the max time itself is allowed
    EXPECT_EQ(field.AddKey(1.0001f, 0.7f), -1);
    EXPECT_EQ(field.AddKey(0.5f, 0.3f), 2); // same time: the value is replaced
    EXPECT_EQ(field.AddKey(0.0f, 0.8f), 0); // replaces the default key
    const std::vector<std::pair<float, float>> want = {{0, 0.8f}, {0.25f, 0.1f}, {0.5f, 0.3f}, {1, 0.9f}};
    EXPECT_EQ(field.GetKeys(), want);
    field.ResetKeys();
    EXPECT_EQ(field.GetKeys(), (std::vector<std::pair<float, float>>{{0, 0.5f}}));
}

TEST(PartGraphField, EvaluateInterpolatesBetweenKeysAndHoldsTheEnds) {
    // Over a life: 0 at the start, 10 at 0.25, 4 at 0.75, the last key 2 at 0.75 ... 1.
    const PartGraphField life = curve(1, -100, 100, 1, {{0, 0}, {0.25f, 10}, {0.75f, 4}});
    struct Case {
        float t, want;
    };
    const Case cases[] = {
        {0, 0},      // the first key
        {0.125f, 5}, // halfway to the second
        {0.25f, 10}, // on a key
        {0.5f, 7},   // between the second and the third
        {0.75f, 4},  // the last key
        {0.9f, 4},   // past the last key: its value
        {1, 4},      // the max time reads the last key, it does not wrap to the first
        {5, 4},      // beyond the max time the time is clamped
        {-1, 0},     // before the start, clamped to 0
        {1e-9f, 0},  // next to zero: the first key
    };
    for (const Case& c : cases)
        EXPECT_NEAR(life.Evaluate(c.t), c.want, 1e-5) << "t " << c.t;
}

TEST(PartGraphField, OneKeyGivesItsValueAtAnyTime) {
    const PartGraphField field = curve(1000, 0, 1000, 30);
    for (float t : {0.0f, 0.5f, 1.0f, 999.0f, 1000.0f, 5000.0f, -3.0f})
        EXPECT_FLOAT_EQ(field.Evaluate(t), 30.0f) << t;
}

TEST(PartGraphField, ScalesMultiplyTheValueAndTheTime) {
    PartGraphField field = curve(10, 0, 100, 0, {{10, 100}});
    field.valueScale = 2;
    EXPECT_FLOAT_EQ(field.Evaluate(2.5f), 50.0f);
    field.timeScale = 2; // 2.5 reads at 5
    EXPECT_FLOAT_EQ(field.Evaluate(2.5f), 100.0f);
    // A scaled time past the max time wraps round.
    EXPECT_NEAR(field.Evaluate(7.5f), 2 * 50.0f, 1e-3); // 15 wraps to about 5
    PartGraphField single = curve(10, 0, 100, 7);
    single.valueScale = 3;
    EXPECT_FLOAT_EQ(single.Evaluate(4), 21.0f);
}

TEST(PartGraphField, CopyToAddsKeysAndCopiesTheSettings) {
    PartGraphField source = curve(1, 0, 1, 0.25f, {{0.5f, 1}});
    source.valueScale = 2;
    source.timeScale = 3;
    PartGraphField target = curve(1000, 0, 1000, 7, {{0.75f, 9}});
    source.CopyTo(target);
    EXPECT_FLOAT_EQ(target.valueScale, 2);
    EXPECT_FLOAT_EQ(target.timeScale, 3);
    EXPECT_FLOAT_EQ(target.GetMaxTime(), 1);
    EXPECT_FLOAT_EQ(target.GetMinValue(), 0);
    EXPECT_FLOAT_EQ(target.GetMaxValue(), 1);
    EXPECT_FLOAT_EQ(target.GetDefaultValue(), 0.25f);
    // Its own key at 0.75 stays; the key at 0 takes the source's value.
    const std::vector<std::pair<float, float>> want = {{0, 0.25f}, {0.5f, 1}, {0.75f, 9}};
    EXPECT_EQ(target.GetKeys(), want);

    t2dGraphField_B heldSource, heldTarget;
    heldSource.field = curve(1000, 0, 100, 1, {{10, 50}});
    heldTarget.field.Setup(1000, 0, 100, 1);
    heldSource.CopyTo(heldTarget);
    EXPECT_FLOAT_EQ(heldTarget.field.Evaluate(10), 50);
}

TEST(PartGraphField, BaseAndVariationRollAroundTheBaseWithinItsRange) {
    const PartGraphField base = curve(1000, 0, 100, 40);
    const PartGraphField var = curve(1000, 0, 2000, 10);
    const PartGraphField scale = curve(1000, 0, 100, 2);
    platform::WinRand::seed(7);
    std::vector<float> rolled;
    for (int i = 0; i < 50; ++i)
        rolled.push_back(PartGraphField::EvaluateBaseVar(base, var, 3));
    platform::WinRand::seed(7);
    for (int i = 0; i < 50; ++i)
        EXPECT_FLOAT_EQ(rolled[size_t(i)], 40 + expectedRoll(-5, 5)) << i;

    platform::WinRand::seed(11);
    const float scaled = PartGraphField::EvaluateBaseVarScale(base, var, scale, 3);
    platform::WinRand::seed(11);
    EXPECT_FLOAT_EQ(scaled, (40 + expectedRoll(-5, 5)) * 2);

    // Clamped to the base's range: far above, and far below.
    const PartGraphField wide = curve(1000, 0, 2000, 2000);
    const PartGraphField big = curve(1000, 0, 100, 50);
    for (int i = 0; i < 50; ++i) {
        const float v = PartGraphField::EvaluateBaseVarScale(big, wide, big, 0);
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 100.0f);
    }
}
