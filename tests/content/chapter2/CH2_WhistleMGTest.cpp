// The whistle carving's rules without a game (the tool each stage of the wood wants is played on the
// bench by the play test): the wood piece a
// node name stands for, the marker events of each tool's animation, and the sample board and
// animations that the game plays on: a piece of wood for every step a marker raises, and step
// animations whose tracks raise exactly those events in order.
#include "content/chapter2/CH2_WhistleMG.h"

#include "tests/support/TestPaths.h"
#include "tools/SampleSceneDescription.h"
#include "tools/SampleVertexAnimations.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

using Tide::CH2_WhistleMG;

namespace {

TEST(WhistleRules, AWoodNameGivesItsKindToolAndStep) {
    const struct {
        const char* name;
        bool ok;
        bool action;
        int tool;
        int step;
    } cases[] = {
        {"CH2-WhistleMG_wood_action_1_01", true, true, 1, 1},
        {"CH2-WhistleMG_wood_trash_3_10", true, false, 3, 10},
        {"wood_action_5_07", true, true, 5, 7},
        {"CH2-WhistleMG_wood_action_6_01", false, false, 0, 0}, // no such tool
        {"CH2-WhistleMG_wood_action_0_01", false, false, 0, 0}, // no such tool
        {"CH2-WhistleMG_wood_action_1_x1", false, false, 0, 0}, // the step is no number
        {"CH2-WhistleMG_wood_plain_1_01", false, false, 0, 0},  // neither piece nor chip
        {"CH2-WhistleMG_action_1_01", false, false, 0, 0},      // not wood
        {"wood_", false, false, 0, 0},
    };
    for (const auto& c : cases) {
        CH2_WhistleMG::WoodPiece piece;
        ASSERT_EQ(CH2_WhistleMG::ParseWoodName(c.name, piece), c.ok) << c.name;
        if (!c.ok) continue;
        EXPECT_EQ(piece.action, c.action) << c.name;
        EXPECT_EQ(piece.tool, c.tool) << c.name;
        EXPECT_EQ(piece.step, c.step) << c.name;
    }
}

TEST(WhistleRules, EachToolsMarkersAreItsStepsFromMinus210Down) {
    const std::vector<int> nine{-210, -220, -230, -240, -250, -260, -270, -280, -290};
    std::vector<int> ten = nine;
    ten.push_back(-300);
    EXPECT_EQ(CH2_WhistleMG::MarkerEvents(0), nine);
    EXPECT_EQ(CH2_WhistleMG::MarkerEvents(1), ten);
    EXPECT_EQ(CH2_WhistleMG::MarkerEvents(2), ten);
    EXPECT_EQ(CH2_WhistleMG::MarkerEvents(3), std::vector<int>{-210});
    EXPECT_EQ(CH2_WhistleMG::MarkerEvents(4), std::vector<int>{-210});
    EXPECT_TRUE(CH2_WhistleMG::MarkerEvents(5).empty());
    EXPECT_TRUE(CH2_WhistleMG::MarkerEvents(-1).empty());
    for (int id : ten)
        EXPECT_EQ(CH2_WhistleMG::StepOfEvent(id), (-id - 200) / 10);
    EXPECT_EQ(CH2_WhistleMG::StepOfEvent(-300), 10);
}

TEST(WhistleRules, SavedWoodStatesOutsideTheWorkAreDamaged) {
    for (int w = -2; w <= 9; ++w)
        EXPECT_EQ(CH2_WhistleMG::IsValidWoodState(w), w >= 0 && w <= 7) << w;
}

// The sample board: every step of every tool has its piece and its chips, so that each marker takes
// something away; the tools, their shadows and animations are there.
TEST(WhistleSampleBoard, EveryMarkerStepHasItsPieceAndChips) {
    sampledata::SampleSceneDescription scenes;
    ASSERT_TRUE(scenes.parseFolder(testsupport::sourceDir() + "/tools/sample-scenes")) << scenes.errorText();
    const auto* scene = scenes.find(CH2_WhistleMG::kSceneId);
    ASSERT_NE(scene, nullptr);
    std::set<std::string> names;
    std::map<std::string, std::string> animations;
    std::set<std::tuple<bool, int, int>> pieces;
    for (const auto& object : scene->objects) {
        names.insert(object.name);
        animations[object.name] = object.media;
        CH2_WhistleMG::WoodPiece piece;
        if (CH2_WhistleMG::ParseWoodName(object.name, piece))
            pieces.insert({piece.action, piece.tool, piece.step});
    }
    for (int tool = 0; tool < CH2_WhistleMG::kToolCount; ++tool) {
        EXPECT_EQ(names.count(CH2_WhistleMG::ToolName(tool)), 1u) << tool;
        EXPECT_EQ(names.count(CH2_WhistleMG::ToolShadowName(tool)), 1u) << tool;
        const std::string animation = CH2_WhistleMG::ToolAnimationName(tool);
        ASSERT_EQ(names.count(animation), 1u) << animation;
        const std::vector<int> events = CH2_WhistleMG::MarkerEvents(tool);
        EXPECT_EQ(sampledata::SampleVertexAnimations::stepsOf(animations[animation]), int(events.size()))
            << animation << " plays " << animations[animation];
        for (int id : events) {
            const int step = CH2_WhistleMG::StepOfEvent(id);
            EXPECT_EQ(pieces.count({true, tool + 1, step}), 1u)
                << "piece of tool " << tool + 1 << " step " << step;
            EXPECT_EQ(pieces.count({false, tool + 1, step}), 1u)
                << "chips of tool " << tool + 1 << " step " << step;
        }
    }
    for (const char* name :
         {CH2_WhistleMG::kWoodCatcher, CH2_WhistleMG::kWhistleInWork, CH2_WhistleMG::kWrongPicture,
          CH2_WhistleMG::kSpherePatch, CH2_WhistleMG::kDoorClosed, CH2_WhistleMG::kDoorOpen,
          CH2_WhistleMG::kControlPanel})
        EXPECT_EQ(names.count(name), 1u) << name;
}

// The step animations raise their events one after the other, each once, from -210 down, and none
// on their last frame.
TEST(WhistleSampleBoard, TheStepAnimationsRaiseTheToolsEventsInOrder) {
    for (int tool = 0; tool < CH2_WhistleMG::kToolCount; ++tool) {
        const std::vector<int> events = CH2_WhistleMG::MarkerEvents(tool);
        const sampledata::VaoFile file = sampledata::SampleVertexAnimations::steps(int(events.size()));
        ASSERT_EQ(file.trackCount, 1);
        std::vector<int> raised;
        for (const auto& record : file.tracks) {
            const int code = int(record.z);
            if (code >= -1000 && (raised.empty() || raised.back() != code)) raised.push_back(code);
        }
        EXPECT_EQ(raised, events) << tool;
        ASSERT_FALSE(file.tracks.empty());
        EXPECT_LT(file.tracks.back().z, -1000.0f);
    }
    EXPECT_EQ(sampledata::SampleVertexAnimations::stepsOf("steps-9"), 9);
    EXPECT_EQ(sampledata::SampleVertexAnimations::stepsOf("STEPS-10"), 10);
    for (const char* name : {"steps-0", "steps-21", "steps-", "steps-x", "door", "steps-100"})
        EXPECT_EQ(sampledata::SampleVertexAnimations::stepsOf(name), 0) << name;
}

} // namespace
