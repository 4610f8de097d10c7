// The Aquapolis entrance played with real clicks in the started game on the sample tree, over its
// three visits: from the underwater plateau with the bone sword (the intro, the sea grass cut off the
// anchor, the anchor and the cube taken); back with the glass ball from the jungle and the sea grass
// (the fish gate played to its win by its rules, the walk into the city); and back with the muzzle
// from the wharf's search (the moray muzzled, the third tablet taken). The hint button is asked
// before every step and must point where the next action is.
#include "tests/support/AquapolisEntranceSteps.h"

#include "content/chapter3/CH3_AquapolisEntrance.h"
#include "content/chapter3/CH3_AquapolisEntranceMG.h"

#include "tools/SampleDataWriter.h"
#include "tools/SampleNames.h"
#include "tools/SampleSceneDescription.h"
#include "tools/SampleSceneWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testsupport::HintRange;
using Tide::CH3_AquapolisEntrance;

namespace {

using Entrance = CH3_AquapolisEntrance;

class AquapolisEntrancePlay : public testsupport::AquapolisEntranceSteps {
protected:
    // The entrance's actions and the fish gate's are open; the rest of the chapter is done.
    static void OthersDone() {
        MarkHintsDone(HintRange(231, 268));
        MarkHintsDone(HintRange(274, 309));
    }
    // Writes the inventory the player brings to the next visit and enters the entrance again. A panel
    // still played is let settle first, so that nothing it saves afterwards overwrites what is written.
    void ComeBackWith(const std::vector<std::wstring>& items) {
        if (m_player != nullptr) {
            ASSERT_NO_FATAL_FAILURE(WaitPanelSettled());
        }
        SetInventory(items);
        ASSERT_NO_FATAL_FAILURE(ReturnTo(Entrance::kSceneId));
    }
    // The words on the entrance's pictures and way signs that show now, as the sample tree writes them.
    std::vector<std::string> WordsShown() {
        sampledata::SampleSceneDescription description;
        EXPECT_TRUE(description.parseFolder(sampledata::SampleDataWriter::defaultSceneFolder()))
            << description.errorText();
        const sampledata::SampleSceneDescription::Scene* scene = description.find(Entrance::kSceneId);
        EXPECT_NE(scene, nullptr);
        std::vector<std::string> words;
        if (scene == nullptr) return words;
        using Object = sampledata::SampleSceneDescription::Object;
        for (const Object& object : scene->objects) {
            if (object.kind == Object::kTeleport && object.sign && Shows(object.name + "_sign"))
                words.push_back(sampledata::SampleSceneWriter::signText(object.target));
            else if (object.kind == Object::kPicture && !object.label.empty() && Shows(object.name))
                words.push_back(object.label);
        }
        return words;
    }
    // Whether any shown words name the city's centre, where the open gate leads.
    bool NamesTheCentre() {
        const std::string centre = sampledata::SampleSceneName(Entrance::kNextScene);
        for (const std::string& words : WordsShown())
            if (words.find(centre) != std::string::npos) return true;
        return false;
    }
};

} // namespace

TEST_F(AquapolisEntrancePlay, ThreeVisitsFromTheBoneSwordToTheThirdTablet) {
    ASSERT_NO_FATAL_FAILURE(ArriveAt("aquapolis-entrance-play", Entrance::kSceneId,
                                     // the sword and the chain come from the plateau
                                     {Entrance::kBoneSword, L"CH3-CHAIN"}, {229, 310}, OthersDone));

    // ---- From the plateau ----
    ASSERT_NO_FATAL_FAILURE(EntranceIntro());
    EXPECT_TRUE(Answers(Entrance::kGateGameCatcher));
    EXPECT_FALSE(Answers(Entrance::kForwardCatcher));
    EXPECT_FALSE(NamesTheCentre()) << "the closed gate leads into its game, not the city";
    ASSERT_NO_FATAL_FAILURE(EntranceAnchor());
    ASSERT_NO_FATAL_FAILURE(EntranceCube());
    ExpectInventory({L"CH3-CHAIN", Entrance::kSeaGrass, Entrance::kAnchor, Entrance::kCube});
    ExpectDone({Entrance::kHintBoneSword, Entrance::kHintAnchor, Entrance::kHintCube}, true);
    ExpectDone({Entrance::kHintMuzzle, Entrance::kHintTablet3}, false);
    ASSERT_NO_FATAL_FAILURE(ExpectNothingLeftIn(Entrance::kSceneId));

    // ---- With the glass ball from the jungle (the anchor and the chain were left there) ----
    ASSERT_NO_FATAL_FAILURE(ComeBackWith({Entrance::kSeaGrass, Entrance::kCube, L"CH3-GLASS-BALL"}));
    EXPECT_EQ(OpenMonolog(), nullptr) << "the intro has run to its end";
    ASSERT_NO_FATAL_FAILURE(EntranceGate());
    ExpectInventory({Entrance::kCube});
    ExpectDone({229, 230, 310}, true);
    EXPECT_TRUE(NamesTheCentre()) << "the open gate leads into the city";
    ASSERT_NO_FATAL_FAILURE(EntranceIntoTheCity());

    // ---- With the muzzle and the bait from the wharf (the cube went into its machine) ----
    ASSERT_NO_FATAL_FAILURE(ComeBackWith({Entrance::kMuzzle, Entrance::kBait}));
    EXPECT_TRUE(Answers(Entrance::kForwardCatcher)) << "the gate stays open";
    EXPECT_FALSE(Shows("inv_CH3-CUBE_o")) << "the cube stays taken";
    ASSERT_NO_FATAL_FAILURE(EntranceMoray());
    ExpectInventory({Entrance::kBait, Entrance::kTablet3});
    ExpectDone(HintRange(269, 273), true);
    ASSERT_NO_FATAL_FAILURE(ExpectNothingLeftIn(Entrance::kSceneId));
    ExpectNoDataGaps();
}
