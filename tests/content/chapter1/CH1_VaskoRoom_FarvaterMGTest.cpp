// The fairway chart as plain rules, without a game: the colour every field wants and the fields that
// carry the route, the two fields painted as one, the win test on the painted chart and on every
// chart with one field wrong, the pots and their tints.
#include "content/chapter1/CH1_VaskoRoom_FarvaterMG.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

using Tide::CH1_VaskoRoom_FarvaterMG;
using Chart = std::array<int, CH1_VaskoRoom_FarvaterMG::kFrameCount>;

namespace {

// Builds the winning chart from TargetColor itself, so the win test is only as good as the first
// test, which pins those colours to literals.
Chart Painted() {
    Chart chart{};
    // Fields count from 1 and the array from 0, so field 18 sits in chart[17].
    for (int n = 1; n <= CH1_VaskoRoom_FarvaterMG::kFrameCount; ++n)
        chart[size_t(n - 1)] = CH1_VaskoRoom_FarvaterMG::TargetColor(n);
    return chart;
}

} // namespace

TEST(FairwayChartRules, EveryFieldWantsItsColourAndNineCarryTheRoute) {
    // 1 blue, 2 green, 3 red, 4 yellow.
    const int targets[] = {1, 3, 4, 2, 1, 3, 4, 2, 1, 4, 2, 3, 1, 3, 2, 2, 3, 3};
    // True for fields 1, 6, 7, 8, 9, 10, 14, 16 and 17.
    const bool routes[] = {true,  false, false, false, false, true, true,  true, true,
                           true,  false, false, false, true,  false, true, true, false};
    for (int n = 1; n <= 18; ++n) {
        SCOPED_TRACE("field " + std::to_string(n));
        EXPECT_EQ(CH1_VaskoRoom_FarvaterMG::TargetColor(n), targets[n - 1]);
        EXPECT_EQ(CH1_VaskoRoom_FarvaterMG::HasRoute(n), routes[n - 1]);
    }
    // The numbers just outside 1 to 18 give 0, the value an unpainted field holds in Chart{}, and
    // carry no route.
    EXPECT_EQ(CH1_VaskoRoom_FarvaterMG::TargetColor(0), 0);
    EXPECT_EQ(CH1_VaskoRoom_FarvaterMG::TargetColor(19), 0);
    EXPECT_FALSE(CH1_VaskoRoom_FarvaterMG::HasRoute(19));
}

TEST(FairwayChartRules, FieldsSeventeenAndEighteenArePaintedTogetherAndBothWantRed) {
    // The pairing must hold in both directions; 0 means no partner, which cannot be mistaken for a
    // field because they start at 1.
    EXPECT_EQ(CH1_VaskoRoom_FarvaterMG::PartnerFrame(17), 18);
    EXPECT_EQ(CH1_VaskoRoom_FarvaterMG::PartnerFrame(18), 17);
    for (int n = 1; n <= 16; ++n)
        EXPECT_EQ(CH1_VaskoRoom_FarvaterMG::PartnerFrame(n), 0) << n;
    EXPECT_EQ(CH1_VaskoRoom_FarvaterMG::TargetColor(17), CH1_VaskoRoom_FarvaterMG::kRed);
    EXPECT_EQ(CH1_VaskoRoom_FarvaterMG::TargetColor(18), CH1_VaskoRoom_FarvaterMG::kRed);
}

TEST(FairwayChartRules, OnlyTheFullyPaintedChartIsSolvedAndAnyFieldWrongOrCleanKeepsItOpen) {
    EXPECT_TRUE(CH1_VaskoRoom_FarvaterMG::IsSolved(Painted()));
    // Chart{} is all zeros, and no field wants 0.
    EXPECT_FALSE(CH1_VaskoRoom_FarvaterMG::IsSolved(Chart{}));
    // Each field is tried with the four values it does not want, 0 among them, which makes 18 x 4
    // = 72 charts. Field 17 wrong beside a correct 18 is one of them, so the win test must look at
    // both halves of the pair.
    for (int n = 1; n <= 18; ++n)
        for (int colour = 0; colour <= 4; ++colour) {
            if (colour == CH1_VaskoRoom_FarvaterMG::TargetColor(n)) continue;
            SCOPED_TRACE("field " + std::to_string(n) + " colour " + std::to_string(colour));
            // A fresh copy each time keeps exactly one field wrong.
            Chart chart = Painted();
            chart[size_t(n - 1)] = colour;
            EXPECT_FALSE(CH1_VaskoRoom_FarvaterMG::IsSolved(chart));
        }
}

TEST(FairwayChartRules, EachPotHasItsCatcherTasselPointAndDipTimeAndEachColourItsTint) {
    struct Row {
        int code;
        const char* catcher;
        const char* tassel;
        float x, seconds;
        std::array<int, 4> tint;
    };
    const Row rows[] = {
        {1, "CATHCER_BLUE", "vao_TasselBlue", 609.88f, 2.3f, {0, 0, 255, 255}},
        {2, "CATHCER_GREEN", "vao_TasselGreen", 751.06f, 2.9f, {0, 255, 0, 255}},
        {3, "CATHCER_RED", "vao_TasselRed", 679.53f, 2.6f, {255, 0, 0, 255}},
        {4, "CATHCER_YELLOW", "vao_TasselYellow", 527.06f, 2.0f, {255, 255, 0, 255}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.catcher);
        const CH1_VaskoRoom_FarvaterMG::Dip* dip = CH1_VaskoRoom_FarvaterMG::FindDip(row.code);
        // Stops here on a missing pot, since the lines below read through the pointer.
        ASSERT_NE(dip, nullptr);
        EXPECT_STREQ(dip->catcher, row.catcher);
        EXPECT_STREQ(dip->tassel, row.tassel);
        EXPECT_FLOAT_EQ(dip->x, row.x);
        EXPECT_FLOAT_EQ(dip->seconds, row.seconds);
        EXPECT_EQ(CH1_VaskoRoom_FarvaterMG::Tint(row.code), row.tint);
    }
    // Code 0 has no pot, yet Tint still answers, with 255 in all four parts.
    EXPECT_EQ(CH1_VaskoRoom_FarvaterMG::FindDip(0), nullptr);
    EXPECT_EQ(CH1_VaskoRoom_FarvaterMG::Tint(0), (std::array<int, 4>{255, 255, 255, 255}));
}

TEST(FairwayChartRules, TheColoursAreSavedPerFieldAndThePicturesNamedWithTwoDigits) {
    // The saved key takes the number unpadded, while the picture names pad it: 7 becomes 07.
    EXPECT_EQ(CH1_VaskoRoom_FarvaterMG::FrameKey(1), L"COLOR_FRAME_1");
    EXPECT_EQ(CH1_VaskoRoom_FarvaterMG::FrameKey(18), L"COLOR_FRAME_18");
    EXPECT_EQ(CH1_VaskoRoom_FarvaterMG::FramePicture(7), "CH1-VaskoRoom-FarvaterMG_frame-07_a");
    EXPECT_EQ(CH1_VaskoRoom_FarvaterMG::RoutePicture(14), "CH1-VaskoRoom-FarvaterMG_path-14_f");
}
