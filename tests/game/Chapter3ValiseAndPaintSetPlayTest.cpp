// Chapter 3's visits of Dolores's house and the fishing village, played with real mouse events on the
// sample tree in one game, chained as the hint button leads. The player comes over the girder from the
// wharf with the octopus icon from Vasco's prison: the village's dolphin only talks, and the hint leads
// up through the outskirts and the embankment into the house. There the icon opens the valise, whose
// bank paint, billiard ball and diary are taken and read; back down in the village the paint goes into
// the broken boat's paint set, which is taken. Then the ways on: over the bridge to the wharf and back,
// and the road ahead to the residence entrance. Before every step the hint button is asked. And the
// broken boat's money shell taken first: then taking the paint set, its last thing, closes the
// close-up by itself.
#include "content/chapter1/CH1_CityEmbankment.h"
#include "content/chapter1/CH1_FishingVillage.h"
#include "content/chapter1/Chapter1_DoloresHouse.h"
#include "content/chapter3/CH3_Wharf.h"

#include "core/NamedValueStore.h"
#include "hints/HintGraph.h"
#include "hints/HintObj.h"
#include "hints/HintSystem.h"
#include "hud/InventoryPanel.h"
#include "tests/support/CityEmbankmentSteps.h"
#include "tests/support/CityOutskirtsSteps.h"
#include "tests/support/DoloresHouseSteps.h"
#include "tests/support/FishingVillageSteps.h"
#include "tests/support/WharfSteps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testsupport::HintRange;
using Tide::CH1_CityEmbankment;
using Tide::CH1_FishingVillage;
using Tide::CH3_Wharf;
using Tide::Chapter1_DoloresHouse;

namespace {

// The house's and the village's chapter 3 actions (the octopus, the valise, the paint, the ball, the
// diary; the paint into the boat, the paint set) are the open ones; every other action of the game is
// done, as after chapter 1 and the chapter 3 visits before (the prison gave the icon, the wharf's
// harpoon laid the girder).
constexpr int kFirstOpen = Chapter1_DoloresHouse::kHintOctopus;
constexpr int kLastOpen = CH1_FishingVillage::kHintPaintSet;

class ValiseAndPaintSetPlay : public testsupport::WharfSteps,
                              public testsupport::FishingVillageSteps,
                              public testsupport::CityOutskirtsSteps,
                              public testsupport::CityEmbankmentSteps,
                              public testsupport::DoloresHouseSteps {};

} // namespace

TEST_F(ValiseAndPaintSetPlay, TheOctopusOpensTheValiseWhosePaintGoesIntoTheBoatsPaintSet) {
    m_rechargeByEntering = false;
    ASSERT_NO_FATAL_FAILURE(ArriveAt(
        "valise-paint-play", CH3_Wharf::kSceneId, {L"CH1-ICON-OCTOPUS", L"CH3-GAS-MASK"},
        {kFirstOpen, kLastOpen}, [] {
            MarkHintsDone(HintRange(Chapter1_DoloresHouse::kHintRing, CH1_FishingVillage::kHintIsinglass));
            MarkHintsDone({CH1_FishingVillage::kHintWheel, CH1_FishingVillage::kHintWhistle});
            Tide::SetProfileBool(CH1_FishingVillage::kChapter3Key, true);
            Tide::SetProfileBool(L"IS_WE_IN_CH3", true);
            // The wharf's harpoon game is won and the girder lies over the bridge.
            WriteGameWon(CH3_Wharf::kMiniGameId);
            Tide::SetProfileBool(std::wstring(L"CH3-Wharf_") + CH3_Wharf::kHarpoonWonKey, true);
            // Chapter 1 left the village after the ride, the wheel taken; the embankment's door open; the
            // house's cut-scene, stone, photographs and search done.
            for (const wchar_t* key :
                 {CH1_FishingVillage::kFirstPlayKey, CH1_FishingVillage::kBrokenBridgeKey,
                  CH1_FishingVillage::kBridgeMovieEndKey, CH1_FishingVillage::kIsinglassTakenKey,
                  CH1_FishingVillage::kWheelTakenKey, CH1_FishingVillage::kPearlTakenKey,
                  CH1_FishingVillage::kMidShellKey, CH1_FishingVillage::kRideMovieEndKey,
                  CH1_FishingVillage::kDolphinFreeKey, CH1_FishingVillage::kCageOpenKey,
                  CH1_FishingVillage::kShowDolphinKey, CH1_FishingVillage::kDolphinEnteredKey})
                Tide::SetProfileBool(std::wstring(L"CH1-FishingVillage_") + key, true);
            Tide::SetProfileBool(CH1_FishingVillage::kWhistleUsedKey, true);
            Tide::SetProfileBool(CH1_FishingVillage::kVascoMovieEndedKey, true);
            WriteGameWon(CH1_FishingVillage::kMiniGameId);
            Tide::SetProfileBool(L"CH1-FishingVillage_CH1-FishingVillage-DolphinCageMG_log_GAME_WIN", true);
            Tide::SetProfileBool(std::wstring(L"CH1-CityEmbankment_") + CH1_CityEmbankment::kFirstLoadKey,
                                 false);
            Tide::SetProfileBool(std::wstring(L"CH1-CityEmbankment_") + CH1_CityEmbankment::kDoorOpenedKey,
                                 true);
            WriteGameWon(CH1_CityEmbankment::kDoorMiniGameId);
            Tide::SetProfileBool(L"CH1-CityEmbankment_CH1-CityEmbankment-DoloresDoorMG_log_GAME_WIN", true);
            Tide::HintGraph::Open(L"CH1-CityEmbankment", L"CH1-DoloresHouse");
            Tide::SetProfileInt(Chapter1_DoloresHouse::kVideoPlayedKey, 1);
            Tide::SetProfileBool(Chapter1_DoloresHouse::kStoryFlagKey, true);
            Tide::SetProfileInt(std::wstring(L"CH1-DoloresHouse_") + Chapter1_DoloresHouse::kStoneTakenKey,
                                1);
        }));

    // ---- Over the girder into the village ----
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward(Chapter1_DoloresHouse::kSceneId, "FISHING_VILLAGE_TELEPORT"));
    ASSERT_NO_FATAL_FAILURE(WharfToTheVillage());
    ASSERT_NO_FATAL_FAILURE(VillageDolphinInChapter3());
    // The paint is still in the valise: the hint leads up toward the house.
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward(Chapter1_DoloresHouse::kSceneId, "back"));
    ASSERT_NO_FATAL_FAILURE(VillageBackToTheOutskirts());
    ASSERT_NO_FATAL_FAILURE(OutskirtsBackToTheEmbankment());
    ASSERT_NO_FATAL_FAILURE(EmbankmentIntoDoloresHouse());

    // ---- Dolores's house ----
    ASSERT_NO_FATAL_FAILURE(DoloresValise());
    ASSERT_NO_FATAL_FAILURE(DoloresValiseContents());
    for (int id = Chapter1_DoloresHouse::kHintOctopus; id <= Chapter1_DoloresHouse::kHintDiary; ++id)
        EXPECT_TRUE(DoneSaved(id)) << id;
    EXPECT_FALSE(SavedHolds(L"CH1-ICON-OCTOPUS"));
    // The paint goes into the village's boat: the way leads out.
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward(CH1_FishingVillage::kSceneId, "back"));
    ASSERT_NO_FATAL_FAILURE(DoloresBackToTheEmbankment());
    ASSERT_NO_FATAL_FAILURE(EmbankmentToTheOutskirts());
    ASSERT_NO_FATAL_FAILURE(OutskirtsToTheVillage());

    // ---- The village's paint set ----
    ASSERT_NO_FATAL_FAILURE(VillagePaintSet());
    // Nothing is left to do in the house or the village: none of their actions is offered any more.
    for (int id : {59, 60, 61, 62, 63, kLastOpen - 1, kLastOpen}) {
        ASSERT_NE(Hints().Find(id), nullptr) << id;
        EXPECT_FALSE(Hints().Find(id)->IsAvailable(m_panel)) << id;
    }
    ExpectDone({CH1_FishingVillage::kHintPaintUsed, CH1_FishingVillage::kHintPaintSet}, true);
    ExpectInventory({L"CH3-GAS-MASK", L"CH3-BILLIARD-BALL", L"CH1-PAINT-SET"});

    // ---- The ways on: to the wharf and back, and ahead to the residence entrance ----
    ASSERT_NO_FATAL_FAILURE(VillageToTheWharf());
    ASSERT_NO_FATAL_FAILURE(WharfToTheVillage());
    ASSERT_NO_FATAL_FAILURE(VillageWalkToTheEntrance());
    EXPECT_EQ(m_sceneId, CH1_FishingVillage::kNextScene);
}

TEST_F(ValiseAndPaintSetPlay, TheBoatsMoneyShellTakenFirstLetsThePaintSetCloseTheCloseUp) {
    m_rechargeByEntering = false;
    ASSERT_NO_FATAL_FAILURE(ArriveAt(
        "boat-shell-play", CH1_FishingVillage::kSceneId, {L"CH1-BANK-PAINT", L"CH3-GAS-MASK"},
        {CH1_FishingVillage::kHintPaintUsed, kLastOpen}, [] {
            MarkHintsDone(HintRange(Chapter1_DoloresHouse::kHintRing, CH1_FishingVillage::kHintIsinglass));
            MarkHintsDone({CH1_FishingVillage::kHintWheel, CH1_FishingVillage::kHintWhistle});
            Tide::SetProfileBool(CH1_FishingVillage::kChapter3Key, true);
            Tide::SetProfileBool(L"IS_WE_IN_CH3", true);
            for (const wchar_t* key :
                 {CH1_FishingVillage::kFirstPlayKey, CH1_FishingVillage::kBrokenBridgeKey,
                  CH1_FishingVillage::kBridgeMovieEndKey, CH1_FishingVillage::kIsinglassTakenKey,
                  CH1_FishingVillage::kWheelTakenKey, CH1_FishingVillage::kPearlTakenKey,
                  CH1_FishingVillage::kMidShellKey, CH1_FishingVillage::kRideMovieEndKey,
                  CH1_FishingVillage::kDolphinFreeKey, CH1_FishingVillage::kCageOpenKey,
                  CH1_FishingVillage::kShowDolphinKey, CH1_FishingVillage::kDolphinEnteredKey})
                Tide::SetProfileBool(std::wstring(L"CH1-FishingVillage_") + key, true);
            Tide::SetProfileBool(CH1_FishingVillage::kWhistleUsedKey, true);
            Tide::SetProfileBool(CH1_FishingVillage::kVascoMovieEndedKey, true);
            WriteGameWon(CH1_FishingVillage::kMiniGameId);
        }));

    // ---- The shell, with a click in the open close-up ----
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_BROKEN_BOAT", CH1_FishingVillage::kBrokenBoatCloseUp));
    const CollectibleCounts before = SharedCollectibleCounts();
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    EXPECT_EQ(SharedCollectibleCounts().money, before.money + 10) << "the shell's worth";
    EXPECT_TRUE(Saved(CH1_FishingVillage::kLilyShellKey)) << "the village marks its shell taken";
    EXPECT_EQ(m_scene->GetCurrentCloseUpName(), CH1_FishingVillage::kBrokenBoatCloseUp)
        << "the paint set still lies there";
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
    EXPECT_TRUE(Answers("CATCHER_BROKEN_BOAT"));

    // ---- The paint set, the boat's last thing: the close-up closes by itself ----
    ASSERT_NO_FATAL_FAILURE(VillagePaintSet());
    EXPECT_EQ(m_scene->GetCurrentCloseUp(), nullptr);
    EXPECT_FALSE(Answers("CATCHER_BROKEN_BOAT"));
}
