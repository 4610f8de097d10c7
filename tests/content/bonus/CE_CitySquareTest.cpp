// The city square entered at every saved step before its end, on the real scene of the sample tree,
// in the bonus chapter's save slot: the crowbar, the figurine and the kraken driven off. The look
// (which catchers answer, which pictures show) and the hint button's answer are rebuilt from the
// saved steps alone.
#include "content/bonus/CE_CitySquare.h"

#include "core/NamedValueStore.h"
#include "core/UserAccounts.h"
#include "tests/support/LocationRevisit.h"
#include "tests/support/SceneLook.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Square = Tide::CE_CitySquare;

// The kraken's and the statue's catchers answer while the kraken is there. Once it is driven off,
// both fall silent and the statue's close-up catcher answers in their place.
const std::vector<std::string> kSquareCatchers = {Square::kKrakenCatcher, Square::kStatueCatcher,
                                                  Square::kCrowbarCatcher, Square::kStatueCloseUpCatcher,
                                                  "CATCHER_TELEPORT_TO_TEMPLE_RUINS"};
// No row expects the crown's patch or the kraken's temporary patch; they are listed so that either
// one showing fails the row.
const std::vector<std::string> kSquarePictures = {
    "CE-CitySquare_body_f",        "VAO_KRAKEN1", "VAO_KRAKEN_FIGHT", "VAO_SUBMARINE", "CE-CitySquare_crown-patch_f",
    "CE-CitySquare_CE-CROWBAR_o", "CE-CitySquare_kraken-temporary-patch_f", "inv_CE-BOREAN-FIGURINE1_o",
};

// Only these two steps are saved in the rows, so the hints for the figurine and the crown are
// still open in all of them.
const std::pair<const wchar_t*, int> kHintOfSquareStep[] = {
    {Square::kCrowbarTakenKey, Square::kHintCrowbar},
    {Square::kRadioUsedKey, Square::kHintRadio},
};

struct SquareLookCase {
    const char* name;
    // Keys without the square's prefix, which the test adds when it saves them.
    std::vector<const wchar_t*> steps;
    // The items carried, which also steer the hint.
    std::vector<std::wstring> items;
    const char* catchersOn;
    const char* shown;
    int hint;
    const char* hintNode;
};

// The hint follows the bag. With the radio carried it is the radio's; without it the figurine's,
// even with the kraken still there; with the crown it is the crown's, at the statue. A crowbar not
// yet taken does not come first in any row.
const SquareLookCase kSquareCases[] = {
    {"first entry",
     {},
     {Square::kRadio},
     "CATCHER_KRAKEN CATCHER_STATUE CATCHER_TAKE_CROWBAR CATCHER_TELEPORT_TO_TEMPLE_RUINS",
     "CE-CitySquare_body_f VAO_KRAKEN1 CE-CitySquare_CE-CROWBAR_o inv_CE-BOREAN-FIGURINE1_o",
     Square::kHintRadio,
     Square::kKrakenCatcher},
    {"crowbar taken",
     {Square::kCrowbarTakenKey},
     {},
     "CATCHER_KRAKEN CATCHER_STATUE CATCHER_TELEPORT_TO_TEMPLE_RUINS",
     "CE-CitySquare_body_f VAO_KRAKEN1 inv_CE-BOREAN-FIGURINE1_o",
     Square::kHintFigurine,
     "inv_CE-BOREAN-FIGURINE1_o"},
    {"kraken driven off, crowbar left",
     {Square::kRadioUsedKey},
     {},
     "CATCHER_TAKE_CROWBAR CATCHER_CU_STATUE CATCHER_TELEPORT_TO_TEMPLE_RUINS",
     "VAO_KRAKEN_FIGHT VAO_SUBMARINE CE-CitySquare_CE-CROWBAR_o inv_CE-BOREAN-FIGURINE1_o",
     Square::kHintFigurine,
     "inv_CE-BOREAN-FIGURINE1_o"},
    {"kraken driven off, the crown brought",
     {Square::kCrowbarTakenKey, Square::kRadioUsedKey},
     {Square::kCrown},
     "CATCHER_CU_STATUE CATCHER_TELEPORT_TO_TEMPLE_RUINS",
     "VAO_KRAKEN_FIGHT VAO_SUBMARINE inv_CE-BOREAN-FIGURINE1_o",
     Square::kHintCrown,
     Square::kStatueCloseUpCatcher},
};

class CitySquareLook : public testsupport::LocationRevisit {};

TEST_F(CitySquareLook, EverySavedStepBeforeTheEndRebuildsTheSameLook) {
    for (const SquareLookCase& c : kSquareCases) {
        SCOPED_TRACE(c.name);
        // Each row is a fresh visit, with the square's hints, 342 to 345, as the ones in play.
        ASSERT_NO_FATAL_FAILURE(Revisit("city-square-look", Square::kSceneId, c.items, {342, 345}, [&] {
            // The slot is chosen before anything is written, since the steps below must land in
            // the bonus chapter's save.
            Tide::SetSaveSlot(1);
            for (const wchar_t* key : c.steps) {
                Tide::SetProfileBool(std::wstring(L"CE-CitySquare_") + key, true);
                // The step's hint is marked done with it, matched by text, so that the hint button
                // does not offer a step already taken.
                for (const auto& [step, hint] : kHintOfSquareStep)
                    if (std::wstring(step) == key) MarkHintsDone({hint});
            }
        }));
        ASSERT_NE(Here<Square>(), nullptr) << "the square's own class plays it";
        EXPECT_EQ(OpenMonolog(), nullptr);
        EXPECT_EQ(testsupport::AnsweringIn(*m_scene, kSquareCatchers), testsupport::Words(c.catchersOn));
        EXPECT_EQ(testsupport::ShownIn(*m_scene, kSquarePictures), testsupport::Words(c.shown));
        ASSERT_NO_FATAL_FAILURE(ExpectHint(c.hint, c.hintNode));
    }
    // The statue's close-up before the crown: the statue bare, its catcher answers.
    SCOPED_TRACE("statue's close-up");
    // This goes on from the last row of the table: the kraken is gone, so the close-up's catcher
    // answers, and the crown is carried but not yet placed.
    ASSERT_NO_FATAL_FAILURE(Open(Square::kStatueCloseUpCatcher, Square::kStatueCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CE_CITY_SQUARE_OPEN_CU_STATUE");
    // The patch for the missing crown must be visible, and the place for the crown must answer, or
    // the crown in the bag could not be used.
    EXPECT_GT(Alpha("shelf:CE-CitySquare-StatueCU_without-crown-patch_f"), 0);
    EXPECT_TRUE(CloseUpAnswers(Square::kCrownCatcher));
}

} // namespace
