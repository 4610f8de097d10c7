// The bonus chapter's ancient city entered at every saved step of its places, on the real scene of
// the sample tree, in the bonus chapter's save slot: the tablet (shovel, gems, figurine), the fish,
// the search and the wall (part, opened, crown piece). The look (which catchers answer, which
// pictures show) and the hint button's answer are rebuilt from the saved steps alone. The opening
// plays at the first entry only, and the city's ambient comes back looped after it.
#include "content/bonus/CE_AncientCity.h"

#include "core/NamedValueStore.h"
#include "core/UserAccounts.h"
#include "engine/KSound.h"
#include "framework/MusicManager.h"
#include "menus/CutSceneMonolog.h"
#include "scenes/SceneAmbient.h"
#include "tests/support/LocationRevisit.h"
#include "tests/support/SceneLook.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using City = Tide::CE_AncientCity;

// The catchers the look test asks about; one that is not listed here goes unchecked, whether it
// answers or not. The rows below spell their expected names out as text, so a constant that
// changes its value shows up as a mismatch.
const std::vector<std::string> kCityCatchers = {City::kFishCatcher, City::kWallCatcher, City::kTabletCatcher,
                                                City::kSearchCatcher, "CATCHER_TELEPORT_TO_CITY_SQUARE"};
const std::vector<std::string> kCityPictures = {
    "CE-AncientCity_part-skala_f",   "CE-AncientCity_part-skala-open_f",  "CE-AncientCity_piece-of-crown_f",
    "CE-AncientCity_borec-real_f",   "CE-AncientCity_boreac-galogram_f", "CE-AncientCity_zaplatka-kamni_f",
    "FishCity_VAO",
};

// The hint action each saved step marks done when it is played.
const std::pair<const wchar_t*, int> kHintOfCityStep[] = {
    {City::kShovelTakenKey, City::kHintShovel},       {City::kJewelsUsedKey, City::kHintGems},
    {City::kBoreanTakenKey, City::kHintFigurine},     {City::kLuminaireUsedKey, City::kHintLuminaire},
    {City::kLuminaireUsedKey, City::kHintFishes},     {City::kWallPartUsedKey, City::kHintWallPart},
    {City::kWallClickedKey, City::kHintOpenWall},     {City::kCrownTakenKey, City::kHintCrownPiece},
};

// Stands among the step keys but is no scene bool: Arrive recognises it by its text and writes the
// search's own saved int instead.
constexpr const wchar_t* kSearchDone = L"search done";
// Takes the place of a hint action in the last row and sends the test to ExpectNothingLeftIn, so
// that row's hintNode can be null.
constexpr int kNoHintLeft = -1;
// The look while the tablet, the fish and the search are all still open. The space that ends the
// first literal keeps two names apart when the compiler joins the strings.
constexpr const char* kAllWays = "CATCHER_CLICK_USE_LUMINARE CATCHER_ANCIENT_CITY_WALLPAINTINGS_CU "
                                 "CATCHER_ANCIENT_CITY_TABLET_CU CATCHER_TELEPORT_TO_HO CATCHER_TELEPORT_TO_CITY_SQUARE";

struct CityLookCase {
    const char* name;
    std::vector<const wchar_t*> steps; // scene bools set true, or kSearchDone
    std::vector<std::wstring> items;
    const char* catchersOn;
    const char* shown;
    int hint;
    const char* hintNode;
};

// The rows follow the order of play, each adding a step to the one before, except "figurine taken
// before the shovel". There the shovel is left out, so the tablet must stay open and the hint must
// go back to kHintShovel, though the figurine's picture and the hologram are gone. With the shovel
// taken as well, the same two later steps close the tablet and move the hint on to the fish.
const CityLookCase kCityCases[] = {
    {"opening seen", {}, {City::kGems}, kAllWays, "CE-AncientCity_boreac-galogram_f FishCity_VAO", City::kHintShovel,
     City::kTabletCatcher},
    {"shovel taken", {City::kShovelTakenKey}, {City::kGems}, kAllWays,
     "CE-AncientCity_boreac-galogram_f FishCity_VAO", City::kHintGems, City::kTabletCatcher},
    {"gems used",
     {City::kShovelTakenKey, City::kJewelsUsedKey},
     {},
     kAllWays,
     "CE-AncientCity_boreac-galogram_f CE-AncientCity_borec-real_f CE-AncientCity_zaplatka-kamni_f FishCity_VAO",
     City::kHintFigurine,
     City::kTabletCatcher},
    {"figurine taken",
     {City::kShovelTakenKey, City::kJewelsUsedKey, City::kBoreanTakenKey},
     {City::kLuminaire},
     "CATCHER_CLICK_USE_LUMINARE CATCHER_ANCIENT_CITY_WALLPAINTINGS_CU CATCHER_TELEPORT_TO_HO "
     "CATCHER_TELEPORT_TO_CITY_SQUARE",
     "CE-AncientCity_zaplatka-kamni_f FishCity_VAO",
     City::kHintLuminaire,
     City::kFishCatcher},
    {"figurine taken before the shovel",
     {City::kJewelsUsedKey, City::kBoreanTakenKey},
     {},
     kAllWays,
     "CE-AncientCity_zaplatka-kamni_f FishCity_VAO",
     City::kHintShovel,
     City::kTabletCatcher},
    {"fish caught",
     {City::kShovelTakenKey, City::kJewelsUsedKey, City::kBoreanTakenKey, City::kLuminaireUsedKey},
     {},
     "CATCHER_ANCIENT_CITY_WALLPAINTINGS_CU CATCHER_TELEPORT_TO_HO CATCHER_TELEPORT_TO_CITY_SQUARE",
     "CE-AncientCity_zaplatka-kamni_f",
     City::kHintSearch,
     City::kSearchCatcher},
    {"search done",
     {City::kShovelTakenKey, City::kJewelsUsedKey, City::kBoreanTakenKey, City::kLuminaireUsedKey, kSearchDone},
     {City::kWallPart},
     "CATCHER_ANCIENT_CITY_WALLPAINTINGS_CU CATCHER_TELEPORT_TO_CITY_SQUARE",
     "CE-AncientCity_zaplatka-kamni_f",
     City::kHintWallPart,
     City::kWallCatcher},
    {"wall part used",
     {City::kShovelTakenKey, City::kJewelsUsedKey, City::kBoreanTakenKey, City::kLuminaireUsedKey, kSearchDone,
      City::kWallPartUsedKey},
     {},
     "CATCHER_ANCIENT_CITY_WALLPAINTINGS_CU CATCHER_TELEPORT_TO_CITY_SQUARE",
     "CE-AncientCity_zaplatka-kamni_f CE-AncientCity_part-skala_f",
     City::kHintOpenWall,
     City::kWallCatcher},
    {"wall opened",
     {City::kShovelTakenKey, City::kJewelsUsedKey, City::kBoreanTakenKey, City::kLuminaireUsedKey, kSearchDone,
      City::kWallPartUsedKey, City::kWallClickedKey},
     {},
     "CATCHER_ANCIENT_CITY_WALLPAINTINGS_CU CATCHER_TELEPORT_TO_CITY_SQUARE",
     "CE-AncientCity_zaplatka-kamni_f CE-AncientCity_part-skala_f CE-AncientCity_part-skala-open_f "
     "CE-AncientCity_piece-of-crown_f",
     City::kHintCrownPiece,
     City::kWallCatcher},
    {"crown piece taken",
     {City::kShovelTakenKey, City::kJewelsUsedKey, City::kBoreanTakenKey, City::kLuminaireUsedKey, kSearchDone,
      City::kWallPartUsedKey, City::kWallClickedKey, City::kCrownTakenKey},
     {City::kCrownPiece},
     "CATCHER_TELEPORT_TO_CITY_SQUARE",
     "CE-AncientCity_zaplatka-kamni_f CE-AncientCity_part-skala_f CE-AncientCity_part-skala-open_f",
     kNoHintLeft,
     nullptr},
};

class AncientCityLook : public testsupport::LocationRevisit {
protected:
    // Writes a save that has exactly the given steps and enters the city on it. With openingSeen
    // false the first-load bool is left unwritten, which counts as a first entry.
    void Arrive(const std::vector<const wchar_t*>& steps, const std::vector<std::wstring>& items, bool openingSeen) {
        // The city's actions are open, the others done.
        ASSERT_NO_FATAL_FAILURE(Revisit("ancient-city-look", City::kSceneId, items, {377, 385}, [&] {
            // The slot is chosen before the first write, so that the steps land in the bonus
            // chapter's save.
            Tide::SetSaveSlot(1);
            auto set = [](const wchar_t* key, bool value) {
                Tide::SetProfileBool(std::wstring(L"CE-AncientCity_") + key, value);
            };
            if (openingSeen) set(City::kFirstLoadKey, false);
            for (const wchar_t* key : steps) {
                // Compared as text, because equal wide literals need not share one address.
                if (std::wstring(key) == kSearchDone) {
                    // This key is already a full name and takes no scene prefix. The search's hint
                    // is deliberately not marked here: the test checks that the entry marks it.
                    Tide::SetProfileInt(City::kSearchCompleteKey, 1);
                    continue;
                }
                set(key, true);
                // Gems used implies that the figurine has already made its first appearance, and
                // false records that. Left unwritten, the reopened tablet could not be expected to
                // show the figurine at once.
                if (std::wstring(key) == City::kJewelsUsedKey) set(City::kBoreanFirstShowKey, false);
                // The loop runs on after a match, since one step can finish two actions:
                // kLuminaireUsedKey marks both kHintLuminaire and kHintFishes.
                for (const auto& [step, hint] : kHintOfCityStep)
                    if (std::wstring(step) == key) MarkHintsDone({hint});
            }
        }));
        ASSERT_NE(Here<City>(), nullptr) << "the city's own class plays it";
    }
};

TEST_F(AncientCityLook, EverySavedStepRebuildsTheSameLook) {
    for (const CityLookCase& c : kCityCases) {
        SCOPED_TRACE(c.name);
        // A fatal assertion inside Arrive only leaves Arrive; this wrapper ends the test as well,
        // before the checks below use a scene that was not reached.
        ASSERT_NO_FATAL_FAILURE(Arrive(c.steps, c.items, true));
        EXPECT_EQ(OpenMonolog(), nullptr) << "the opening is over";
        EXPECT_FALSE(m_scene->hideWorld);
        // The rows name catchers and pictures in another order than the lists above, so both
        // comparisons rely on results that do not depend on order.
        EXPECT_EQ(testsupport::AnsweringIn(*m_scene, kCityCatchers), testsupport::Words(c.catchersOn));
        EXPECT_EQ(testsupport::ShownIn(*m_scene, kCityPictures), testsupport::Words(c.shown));
        // Checked both ways. In "fish caught" the int is 0 and the hint must still be open; in
        // "search done" it is 1 and the hint must be done, though Arrive marked nothing for it.
        EXPECT_EQ(Tide::GetProfileInt(L"CE-AncientCity-AncientCityHO_complete_no_object_name", 0) != 0,
                  DoneSaved(City::kHintSearch))
            << "the finished search marks its hint at the entry";
        if (c.hint != kNoHintLeft) {
            ASSERT_NO_FATAL_FAILURE(ExpectHint(c.hint, c.hintNode));
        } else {
            ASSERT_NO_FATAL_FAILURE(ExpectNothingLeftIn(City::kSceneId));
        }
    }
    // The tablet opened again after the figurine showed itself once: the figurine at once, no held
    // input, no hologram.
    SCOPED_TRACE("tablet after the change");
    // A fresh arrival, because the loop ends with the crown piece taken and the tablet no longer
    // answering.
    ASSERT_NO_FATAL_FAILURE(Arrive({City::kShovelTakenKey, City::kJewelsUsedKey}, {}, true));
    ASSERT_NO_FATAL_FAILURE(Open(City::kTabletCatcher, City::kTabletCloseUp));
    EXPECT_EQ(m_scene->GetGuiLevel(), 0);
    EXPECT_EQ(Alpha("shelf:CE-TabletCU_CE-BOREAN-FIGURINE2_o"), 255);
    EXPECT_EQ(Alpha("shelf:GologramIdle_VAO"), 0);
    // With shovel and gems both spent, the figurine is the one thing left to take, so its catcher
    // alone of these three may answer.
    EXPECT_TRUE(CloseUpAnswers(City::kBoreanCatcher));
    EXPECT_FALSE(CloseUpAnswers(City::kJewelsCatcher));
    EXPECT_FALSE(CloseUpAnswers(City::kShovelCatcher));
}

TEST_F(AncientCityLook, TheOpeningPlaysOnceAndTheAmbientLoopsAfterIt) {
    // The same save as the "opening seen" row apart from the first-load bool.
    ASSERT_NO_FATAL_FAILURE(Arrive({}, {City::kGems}, false));
    ASSERT_NE(OpenMonolog(), nullptr);
    EXPECT_EQ(OpenMonolog()->GetId(), City::kOpeningMonolog);
    EXPECT_TRUE(m_scene->hideWorld);
    EXPECT_EQ(Tide::GetCurrentAmbient(), City::kOpeningAmbient) << "the kraken's music under the movie";
    ASSERT_NO_FATAL_FAILURE(WaitMonologGone("the movie's end closes the opening"));
    EXPECT_FALSE(m_scene->hideWorld);
    // The default is true, so this passes only if false was really written; a key that was never
    // saved would fail here.
    EXPECT_FALSE(Tide::GetProfileBool(L"CE-AncientCity_isFirstLoad", true));
    // The city's ambient is back and keeps playing: a single play would fall silent at its end.
    EXPECT_EQ(Tide::GetCurrentAmbient(), City::kUnderwaterAmbient);
    Tide::MusicManager* music = m_game->app().GetMusicManager();
    ASSERT_NE(music, nullptr);
    KSound* ambient = music->GetSoundInstance(0);
    ASSERT_NE(ambient, nullptr) << "the ambient's stream";
    EXPECT_TRUE(ambient->isStreamLooping());

    // Entered again: no opening.
    ASSERT_NO_FATAL_FAILURE(ReturnTo(City::kSceneId));
    EXPECT_EQ(OpenMonolog(), nullptr);
    EXPECT_FALSE(m_scene->hideWorld);
    // The instance is asked for again, as the earlier pointer belongs to the visit before. The
    // null test comes first, so a missing stream fails the check instead of crashing the test.
    EXPECT_TRUE(music->GetSoundInstance(0) != nullptr && music->GetSoundInstance(0)->isStreamLooping());
}

} // namespace
