// The city's two step searches played in the started game on the sample tree, each from its location
// and from a saved search that has only its last steps left (the whole chains are played on the scenes
// alone and in the locations' play tests): the outskirts' search entered through the broken showcase
// and the museum's through the open hatch, by the locations' own search steps, which play the rest
// with real clicks, click the completion window away and see the reward arrive in the location's
// panel, its way into the search closed afterwards and its hint action done.
#include "content/chapter1/CH1_CityOutskirts.h"
#include "content/chapter1/CH1_Museum.h"
#include "content/hidden_object/CH1_CityOutskirts_DHO.h"
#include "content/hidden_object/CH1_Museum_DHO.h"

#include "core/NamedValueStore.h"
#include "scenes/DynamicObject.h"
#include "tests/support/CityOutskirtsSteps.h"
#include "tests/support/MuseumSteps.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Search1 = Tide::CH1_CityOutskirts_DHO;
using Search2 = Tide::CH1_Museum_DHO;

namespace {

class CitySearchesPlay : public testsupport::CityOutskirtsSteps, public testsupport::MuseumSteps {
protected:
    struct SearchCase {
        const char* tag;
        const char* location;
        const wchar_t* openStep; // the location's step that opens the way in
        const char* search;
        int hint;
        void (*play)(CitySearchesPlay&); // the location's search step
        // The search's saved steps: every step done but the last use and the last find.
        std::vector<const wchar_t*> flagsDone;
        std::vector<const char*> used;
        const char* held;
    };

    void PlayFromTheLocation(const SearchCase& c) {
        const std::wstring location = testsupport::wide(c.location);
        const std::wstring searchId = testsupport::wide(c.search);
        ASSERT_NO_FATAL_FAILURE(ArriveAt(c.tag, c.location, {}, {c.hint, c.hint}, [&] {
            Tide::SetProfileBool(location + L"_" + c.openStep, true);
            for (const wchar_t* flag : c.flagsDone)
                Tide::SetProfileBool(searchId + L"_" + flag, true);
            for (const char* step : c.used)
                Tide::SetProfileInt(testsupport::wide(step), Tide::DynamicObject::kUsed);
            Tide::SetProfileInt(testsupport::wide(c.held), Tide::DynamicObject::kFound);
        }));
        ASSERT_NO_FATAL_FAILURE(c.play(*this));
    }

    static void Outskirts(CitySearchesPlay& test) { test.OutskirtsSearch(); }
    static void Museum(CitySearchesPlay& test) { test.MuseumSearch(); }
};

TEST_F(CitySearchesPlay, TheOutskirtsSearchGivesTheGoldCufflinksToTheOutskirts) {
    ASSERT_NO_FATAL_FAILURE(PlayFromTheLocation(
        {"outskirts-search",
         Tide::CH1_CityOutskirts::kSceneId,
         Tide::CH1_CityOutskirts::kMorgenUsedKey,
         Search1::kSceneId,
         Tide::CH1_CityOutskirts::kHintSearchDone,
         &CitySearchesPlay::Outskirts,
         {L"IsSandScope", L"IsScissors", L"IsMagicStick", L"IsTakePaint", L"IsTakeBrush", L"IsBrushPaint",
          L"IsPaintCufflinks"},
         {Search1::kTakeScoop, Search1::kScopeTakeSand, Search1::kTakeScissors, Search1::kTakeMagicStick,
          Search1::kTakePaint, Search1::kTakeBrush, Search1::kBrushPaint},
         Search1::kPaintCufflinks}));
}

TEST_F(CitySearchesPlay, TheMuseumsSearchGivesTheLadleToTheMuseum) {
    ASSERT_NO_FATAL_FAILURE(PlayFromTheLocation(
        {"museum-search",
         Tide::CH1_Museum::kSceneId,
         Tide::CH1_Museum::kLukeOpenKey,
         Search2::kSceneId,
         Tide::CH1_Museum::kHintSearch,
         &CitySearchesPlay::Museum,
         {L"isTakePlate", L"isTakePropeller", L"isUsePropeller", L"isTakeCompass", L"isUseCompass",
          L"isUseTurned", L"isUsePlate", L"isTakeBattery", L"isUseBattery", L"isTakeDetonator",
          L"isUseDetonator", L"isTakeBomb", L"isUseCrown", L"isTakeCrown", L"isUseScrap", L"isTakeScrap"},
         {Search2::kTakePlate, Search2::kTakePropeller, Search2::kTakeCompass, Search2::kTakeBattery,
          Search2::kTakeBomb, Search2::kTakeDetonator, Search2::kTakeCrown},
         Search2::kTakeScrap}));
}

} // namespace
