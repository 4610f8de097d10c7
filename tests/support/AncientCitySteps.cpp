/*
 * Plays the ancient city through the LocationPlay helpers: each step clicks a catcher, waits for
 * the result, then compares hints, saved flags, panel items and picture alphas with what the city
 * should now show. The steps share the attached scene, the player and the item panel, so what one
 * step takes or saves decides what a later one finds. The opening comes first because it hides the
 * world, and the walk to the square comes last because it gives up the city. Fatal checks leave
 * only the function they are in, so helper calls are wrapped to stop the step at the first
 * failure.
 */
#include "tests/support/AncientCitySteps.h"

#include "content/bonus/CE_AncientCity.h"
#include "content/bonus/CE_CitySquare.h"
#include "core/NamedValueStore.h"
#include "hud/InventoryPanel.h"
#include "menus/CutSceneMonolog.h"
#include "scenes/KeySceneBase.h"
#include "scenes/SceneAmbient.h"
#include "tests/support/BonusSearchesPlay.h"

namespace testsupport {

namespace {

using City = Tide::CE_AncientCity;

} // namespace

// Checks the state on both sides of the monologue's end: the world hidden and the flag unsaved
// before the wait, the opposite after it. Nothing is clicked, so a monologue that needed a click
// to close would fail the wait. The last line waits for input, since the next step begins with a
// click.
void AncientCitySteps::AncientCityOpening() {
    ASSERT_NE(Here<City>(), nullptr) << "the city's own class plays it";
    ASSERT_NE(OpenMonolog(), nullptr) << "the opening";
    EXPECT_EQ(OpenMonolog()->GetId(), City::kOpeningMonolog);
    EXPECT_TRUE(m_scene->hideWorld) << "the city waits under the opening";
    EXPECT_FALSE(Saved(City::kFirstLoadKey)) << "not saved yet";
    // The movie's end closes the monologue by itself.
    ASSERT_NO_FATAL_FAILURE(WaitMonologGone("the kraken's movie ends the opening"));
    EXPECT_FALSE(m_scene->hideWorld);
    // The fallback is true, so a key that was never written reads as true and fails here; only a
    // stored false passes.
    EXPECT_TRUE(Tide::GetSceneBool(City::kFirstLoadKey, true) == false) << "the opening is seen";
    if (!Tide::GetCurrentAmbient().empty()) {
        EXPECT_EQ(Tide::GetCurrentAmbient(), City::kUnderwaterAmbient) << "the city's ambient is back";
    }
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
}

// Can be played in one visit or two. With the shovel still there and no gems in the panel, it
// takes the shovel and returns early; a later call with the gems skips the shovel part and goes on
// to the figurine. With both at hand, one call does everything.
void AncientCitySteps::AncientCityTablet() {
    // Read once before any click, because taking the shovel saves this very key. The value picks
    // the first expected hint and later the shovel branch, and the two must agree.
    const bool shovelThere = !Saved(City::kShovelTakenKey);
    ASSERT_NO_FATAL_FAILURE(ExpectHint(shovelThere ? City::kHintShovel : City::kHintGems, City::kTabletCatcher));
    ASSERT_NO_FATAL_FAILURE(Open(City::kTabletCatcher, City::kTabletCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CE-ANCIENTCITY_TABLE_OPEN_CU");
    // Clicks, hints and alphas inside the close-up take the "shelf:" prefix, while CloseUpAnswers
    // is given the bare catcher name.
    ASSERT_TRUE(m_player->Click(std::string("shelf:") + City::kJewelsCatcher)) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CE-ANCIENTCITY_TABLE_USE_JEWELS_EMPTY_CLICK");
    EXPECT_FALSE(CloseUpAnswers(City::kBoreanCatcher)) << "the hologram cannot be taken";

    if (shovelThere) {
        ASSERT_NO_FATAL_FAILURE(ExpectHint(City::kHintShovel, std::string("shelf:") + City::kShovelCatcher));
        ASSERT_TRUE(m_player->Click(std::string("shelf:") + City::kShovelCatcher)) << m_player->LastError();
        ASSERT_NO_FATAL_FAILURE(Receive(City::kShovel));
        EXPECT_TRUE(Done(City::kHintShovel));
        EXPECT_TRUE(Saved(City::kShovelTakenKey));
        EXPECT_FALSE(CloseUpAnswers(City::kShovelCatcher));
        ASSERT_EQ(m_scene->GetCurrentCloseUpName(), City::kTabletCloseUp) << "the figurine is still to come";
    }
    if (!m_panel->HasItem(City::kGems)) {
        // Without the gems the hologram stays; the close-up is left by its exit.
        ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
        return;
    }

    ASSERT_NO_FATAL_FAILURE(ExpectHint(City::kHintGems, std::string("shelf:") + City::kJewelsCatcher));
    ASSERT_NO_FATAL_FAILURE(HoldInView(City::kGems));
    ASSERT_TRUE(m_player->Click(std::string("shelf:") + City::kJewelsCatcher)) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_FALSE(m_panel->HasItem(City::kGems)) << "the gems stay in the tablet";
    EXPECT_TRUE(Done(City::kHintGems));
    EXPECT_TRUE(Saved(City::kJewelsUsedKey));
    // Has to be read before the wait for input below: level 1 means the input is still held by the
    // transformation, and afterwards the alphas show its final pictures.
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the hologram turns into the figurine";
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(City::kGems, std::string("shelf:") + City::kJewelsCatcher));
    ASSERT_NO_FATAL_FAILURE(WaitInputBack(400));
    EXPECT_GT(Alpha("shelf:CE-TabletCU_CE-BOREAN-FIGURINE2_o"), 0);
    EXPECT_EQ(Alpha("shelf:GologramIdle_VAO"), 0);
    EXPECT_FALSE(Tide::GetSceneBool(City::kBoreanFirstShowKey, true)) << "shown once";

    ASSERT_NO_FATAL_FAILURE(ExpectHint(City::kHintFigurine, std::string("shelf:") + City::kBoreanCatcher));
    ASSERT_TRUE(m_player->Click(std::string("shelf:") + City::kBoreanCatcher)) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(City::kFigurine));
    // No exit is clicked here: taking the figurine must close the close-up by itself. The alphas
    // below have no "shelf:" prefix, so they belong to the city behind it.
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_TRUE(Done(City::kHintFigurine));
    EXPECT_TRUE(Saved(City::kBoreanTakenKey));
    EXPECT_FALSE(Answers(City::kTabletCatcher)) << "the tablet has nothing left";
    EXPECT_GT(Alpha("CE-AncientCity_zaplatka-kamni_f"), 0) << "the gems lie in the tablet";
    EXPECT_EQ(Alpha("CE-AncientCity_borec-real_f"), 0);
    EXPECT_EQ(Alpha("CE-AncientCity_boreac-galogram_f"), 0);
}

// The first click is made with an empty hand and must leave the saved flag alone, which shows that
// the later change comes from the luminaire and not from the click.
void AncientCitySteps::AncientCityFish() {
    ASSERT_TRUE(m_player->Click(City::kFishCatcher)) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CE-ANCIENTCITY_USE_LUMINARE_EMPTY_CLICK");
    EXPECT_FALSE(Saved(City::kLuminaireUsedKey));

    // The empty luminaire, or the one already holding fish from elsewhere: either catches the shoal.
    const bool empty = m_panel->HasItem(City::kLuminaire);
    // One flag chooses both the hint and the item in hand. With the plain luminaire in the panel
    // the step expects kHintLuminaire and holds kLuminaire; without it, kHintFishes and
    // kFishesLuminaire.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(empty ? City::kHintLuminaire : City::kHintFishes, City::kFishCatcher));
    ASSERT_NO_FATAL_FAILURE(HoldInView(empty ? City::kLuminaire : City::kFishesLuminaire));
    ASSERT_TRUE(m_player->Click(City::kFishCatcher)) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(City::kFishesLuminaire));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_FALSE(m_panel->HasItem(City::kLuminaire)) << "the plain luminaire is used up";
    // Both hints must be done whichever luminaire was used, so the hint button cannot keep asking
    // for the one that was passed over.
    ExpectDone({City::kHintLuminaire, City::kHintFishes}, true);
    EXPECT_TRUE(Saved(City::kLuminaireUsedKey));
    EXPECT_FALSE(Answers(City::kFishCatcher));
    EXPECT_EQ(Alpha("FishCity_VAO"), 0) << "the shoal is caught";
    EXPECT_EQ(Alpha("FishCityBack_VAO"), 0);
}

void AncientCitySteps::AncientCitySearch() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(City::kHintSearch, City::kSearchCatcher));
    Tide::QuenScene* search = LeaveThrough(City::kSearchCatcher, City::kSearchId);
    ASSERT_NE(search, nullptr);
    ASSERT_NO_FATAL_FAILURE(PlayAncientCityHoToItsEnd(*m_game));
    ASSERT_NO_FATAL_FAILURE(Attach(search));
    // Confirms that the city is the attached scene again; the sphere is received here, after the
    // return, and the checks below read the city's catchers.
    ASSERT_EQ(m_sceneId, City::kSceneId);
    ASSERT_NO_FATAL_FAILURE(Receive(L"CE-CRYSTAL-SPHERE"));
    EXPECT_TRUE(Done(City::kHintSearch));
    EXPECT_FALSE(Answers(City::kSearchCatcher)) << "the search is over";
}

// Three actions in a fixed order, each opening the way to the next: the part fills the gap, the
// filled wall can be opened, and the opened wall gives the crown piece. The open catcher is
// checked as silent before the part goes in, to prove that the order cannot be skipped.
void AncientCitySteps::AncientCityWall() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(City::kHintWallPart, City::kWallCatcher));
    ASSERT_NO_FATAL_FAILURE(Open(City::kWallCatcher, City::kWallCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CE-ANCIENTCITY_WALL_OPEN_CU");
    ASSERT_TRUE(m_player->Click(std::string("shelf:") + City::kWallPartCatcher)) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CE-ANCIENTCITY_WALL_USE_PART_EMPTY_CLICK");
    EXPECT_FALSE(CloseUpAnswers(City::kOpenWallCatcher)) << "the wall stays shut with its gap";

    ASSERT_NO_FATAL_FAILURE(ExpectHint(City::kHintWallPart, std::string("shelf:") + City::kWallPartCatcher));
    ASSERT_NO_FATAL_FAILURE(HoldInView(City::kWallPart));
    ASSERT_TRUE(m_player->Click(std::string("shelf:") + City::kWallPartCatcher)) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(City::kWallPart, std::string("shelf:") + City::kWallPartCatcher));
    EXPECT_FALSE(m_panel->HasItem(City::kWallPart)) << "the part is in the wall";
    EXPECT_TRUE(Done(City::kHintWallPart));
    EXPECT_TRUE(Saved(City::kWallPartUsedKey));
    EXPECT_FALSE(CloseUpAnswers(City::kWallPartCatcher));

    ASSERT_NO_FATAL_FAILURE(ExpectHint(City::kHintOpenWall, std::string("shelf:") + City::kOpenWallCatcher));
    ASSERT_TRUE(m_player->Click(std::string("shelf:") + City::kOpenWallCatcher)) << m_player->LastError();
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the wall moves";
    // The hint is marked done while the wall is opening, so the input is waited for separately
    // before the crown piece is clicked.
    ASSERT_TRUE(m_player->WaitUntil([&] { return Done(City::kHintOpenWall); }, 1000, "the wall opens"))
        << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitInputBack(200));
    EXPECT_TRUE(Saved(City::kWallClickedKey));
    EXPECT_FALSE(CloseUpAnswers(City::kOpenWallCatcher));

    ASSERT_NO_FATAL_FAILURE(ExpectHint(City::kHintCrownPiece, std::string("shelf:") + City::kCrownCatcher));
    ASSERT_TRUE(m_player->Click(std::string("shelf:") + City::kCrownCatcher)) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(City::kCrownPiece));
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_TRUE(Done(City::kHintCrownPiece));
    EXPECT_TRUE(Saved(City::kCrownTakenKey));
    EXPECT_FALSE(Answers(City::kWallCatcher)) << "the wall has nothing left";
    EXPECT_GT(Alpha("CE-AncientCity_part-skala-open_f"), 0);
    EXPECT_EQ(Alpha("CE-AncientCity_piece-of-crown_f"), 0);
}

// Only checks that the walk reaches the square. Unlike the search step it does not attach again,
// so no city step can follow it directly.
void AncientCitySteps::AncientCityOnToTheSquare() {
    ASSERT_NE(LeaveThrough("CATCHER_TELEPORT_TO_CITY_SQUARE", Tide::CE_CitySquare::kSceneId), nullptr);
}

} // namespace testsupport
