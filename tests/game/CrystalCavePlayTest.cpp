// The crystal cave played with real clicks in the started game on the sample tree, over both of its
// visits. The first, from the island with the lamp set at the mouth: the pocket knife, the gold
// figurine and the money shell from the skeleton, and the letter read page by page into the journal.
// Then, with the copper figurine from the forest (written as the forest gives it): the box played by
// its rules to its win with the three figurines, and the way back to the island, whose entry plays the
// chapter's final cut and changes to chapter 3's underwater plateau. The hint button is asked before
// every step and must point where the next action is.
#include "tests/support/CrystalCaveSteps.h"

#include "core/GameNames.h"
#include "core/NamedValueStore.h"
#include "content/chapter2/CH2_CrystalCave.h"
#include "content/chapter2/CH2_CrystalIsland.h"
#include "hints/HintObj.h"

#include <gtest/gtest.h>

#include <string>

using Tide::CH2_CrystalCave;
using Tide::CH2_CrystalIsland;

namespace {

// The hint actions of the cave and those after it: its box and the island's final cut.
const int kLaterHints[] = {194, 195, 196, 492, CH2_CrystalIsland::kHintFinalCut};

class CrystalCavePlay : public testsupport::CrystalCaveSteps {};

TEST_F(CrystalCavePlay, FromTheSkeletonThroughTheBoxToTheFinalCut) {
    ASSERT_NO_FATAL_FAILURE(ArriveAt(
        "crystal-cave-play", CH2_CrystalCave::kSceneId, {L"CH2-SILVER-MAN"},
        {CH2_CrystalCave::kHintKnife, CH2_CrystalCave::kHintLetter}, [] {
            for (int id : kLaterHints)
                Tide::SetProfileInt(Tide::HintObj::DoneKey(id), 0);
            // The island's steps up to the lamp at the mouth.
            for (const wchar_t* key : {L"isReagent", L"isTakePearl", L"isUseWaterjets", L"isUsePhosphorus",
                                       L"isUseReagent", L"isTakeLamp", L"isUseLamp"})
                Tide::SetProfileBool(std::wstring(L"CH2-CrystalIsland_") + key, true);
        }));
    ASSERT_NO_FATAL_FAILURE(CaveSkeleton());
    ASSERT_NO_FATAL_FAILURE(CaveLetter());
    ASSERT_NO_FATAL_FAILURE(ExpectInventory({L"CH2-SILVER-MAN", L"CH2-POCKET-KNIFE", L"CH2-GOLD-MAN"}));
    ASSERT_NO_FATAL_FAILURE(ExpectNotes({CH2_CrystalCave::kNoteLetter}));

    // The forest's visit with the knife gives the copper figurine (the forest's own steps play it).
    RemoveFromInventory(CH2_CrystalCave::kPocketKnife);
    AddToInventory(L"CH2-COPPER-MAN");
    ASSERT_NO_FATAL_FAILURE(Recharge());
    ASSERT_NO_FATAL_FAILURE(CaveBox());
    ASSERT_NO_FATAL_FAILURE(CaveBackToTheFinalCut());

    for (int id : {144, 145, 146, 194, 195, 196, 492, 493})
        EXPECT_TRUE(DoneSaved(id)) << id;
    EXPECT_EQ(Tide::GetProfileInt(L"CH2-ForcesofNatureMG_GAME_STATE", -1), 1);
    for (const wchar_t* item : {L"CH2-SILVER-MAN", L"CH2-GOLD-MAN", L"CH2-COPPER-MAN"})
        EXPECT_FALSE(SavedHolds(item)) << "the box keeps it";
    ExpectNoDataGaps();
}

} // namespace
