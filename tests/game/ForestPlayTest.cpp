// Chapter 2's forest played with real mouse events on the sample tree, its two visits of the chapter
// in one game, by the steps the chapter's playthrough takes, each visit arriving with what the chapter
// has brought by then. The first comes from the crystal island: the steam plane's book read and its
// phosphorus taken, the forest's search played to its end for the piston, the piston fitted into the
// broken water jet, the empty jets taken and filled in the stream. The second brings the pocket knife
// from the crystal cave: the butterfly shooed off the exhibit box, which opens by itself, the screws
// taken out, the lid opened, the note read and the copper figure taken. Before every step the hint
// button is pressed and must point at the object where the next action really is; an empty hand and
// another item on each place only talk.
#include "tests/support/ForestSteps.h"

#include "content/chapter2/CH2_Forest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testsupport::HintRange;
using Tide::CH2_Forest;

namespace {

// The first visit: the silver figure from the mountain path is still carried; nothing of the forest
// is done.
const std::vector<std::wstring> kForestFirstVisit{L"CH2-SILVER-MAN"};
// The second visit: the island took the water jets and the phosphorus for its lamp, and the cave gave
// the pocket knife and the gold figure.
const std::vector<std::wstring> kForestSecondVisit{L"CH2-SILVER-MAN", L"CH2-GOLD-MAN", L"CH2-POCKET-KNIFE"};

class ForestPlay : public testsupport::ForestSteps {};

} // namespace

TEST_F(ForestPlay, FromTheSteamPlanesBookToTheCopperFigure) {
    // Every hint action outside the forest is done: the hint button leads through the forest alone.
    ASSERT_NO_FATAL_FAILURE(ArriveAt("forest-play", CH2_Forest::kSceneId, kForestFirstVisit,
                                     {CH2_Forest::kHintFillJets, CH2_Forest::kHintSearch}));
    ASSERT_NE(Here<CH2_Forest>(), nullptr) << "the forest's own class plays it";

    // ---- The first visit ----
    ASSERT_NO_FATAL_FAILURE(ForestBook());
    ASSERT_NO_FATAL_FAILURE(ForestPhosphorus());
    ASSERT_NO_FATAL_FAILURE(ForestSearch());
    ASSERT_NO_FATAL_FAILURE(ForestPiston());
    ASSERT_NO_FATAL_FAILURE(ForestEmptyJets());
    ASSERT_NO_FATAL_FAILURE(ForestWaterJets());
    ExpectInventory({L"CH2-SILVER-MAN", L"CH2-PHOSPHORUS", L"CH2-WATERJETS"});
    ExpectDone({147, 148, 153, 154, 155, 156, 157}, true);
    ExpectDone(HintRange(149, 152), false);
    ExpectNotes({CH2_Forest::kNoteBook});
    // Without the pocket knife nothing is left to do here, and the butterfly still sits on the box.
    EXPECT_TRUE(Answers(CH2_Forest::kButterflyCatcher));
    ASSERT_NO_FATAL_FAILURE(ForestToTheIsland());

    // ---- The second visit: the pocket knife ----
    SetInventory(kForestSecondVisit);
    ASSERT_NO_FATAL_FAILURE(ReturnTo(CH2_Forest::kSceneId));
    EXPECT_FALSE(Answers(CH2_Forest::kStreamCatcher)) << "the stream stays shut";
    EXPECT_FALSE(Answers(CH2_Forest::kWaterJetCatcher));
    EXPECT_FALSE(Answers(CH2_Forest::kSteamplaneCatcher));
    EXPECT_FALSE(Answers(CH2_Forest::kSearchCatcher));
    ASSERT_NO_FATAL_FAILURE(ForestButterfly());
    ASSERT_NO_FATAL_FAILURE(ForestKnife());
    ASSERT_NO_FATAL_FAILURE(ForestLid());
    ASSERT_NO_FATAL_FAILURE(ForestNote());
    ASSERT_NO_FATAL_FAILURE(ForestCopperMan());
    ExpectInventory({L"CH2-SILVER-MAN", L"CH2-GOLD-MAN", L"CH2-COPPER-MAN"});
    ExpectDone(HintRange(147, 157), true);
    // Every place of the forest is done.
    for (const char* catcher :
         {CH2_Forest::kButterflyCatcher, CH2_Forest::kWaterJetCatcher, CH2_Forest::kSteamplaneCatcher,
          CH2_Forest::kStreamCatcher, CH2_Forest::kBoxCatcher, CH2_Forest::kSearchCatcher})
        EXPECT_FALSE(Answers(catcher)) << catcher;
    ASSERT_NO_FATAL_FAILURE(ForestToTheIsland());
}
