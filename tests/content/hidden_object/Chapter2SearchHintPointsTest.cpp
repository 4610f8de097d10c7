// The fixed hint points of chapter 2's four classic searches with blocked objects (the forest, the
// peak, the second shore and the nest), played on their sample scenes: the hint button is pressed
// until it picks a blocked object, with the saved steps of each stage of its freeing, and the point it
// shows and the second sparkles it sends are the ones the way to free it needs; any other object keeps
// the hint's own point, its centre.
#include "content/hidden_object/CH2_ForestHO.h"
#include "content/hidden_object/CH2_PeakHO.h"
#include "content/hidden_object/CH2_Shore2HO.h"
#include "content/hidden_object/CH2_Shore_NestHO.h"

#include "tests/content/hidden_object/ClassicSearchWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace chapter2_search_hints {

// One stage of a blocked object's freeing: the steps saved, the object picked, and the hint's answer.
struct HintRow {
    // Goes into SCOPED_TRACE, so a failed expectation names the stage that was being played.
    const char* what;
    // Keys without the scene prefix, which Enter adds through Scoped. Each one must also be in the
    // `steps` given to Check: Enter clears only that list, so a key missing from it would stay set
    // for the rows that follow.
    std::vector<const wchar_t*> saved;
    // Matched by its characters against the name the scene reports for the hint's current object,
    // so it has to be the exact object name.
    const char* picked;
    Tide::FPoint point;
    // Compared whole, so the number of sparkles, their order and the exact float values all count;
    // an empty list demands that the press sends none.
    std::vector<std::pair<float, float>> effects;
};

// `World` is spelled out before each inherited member because the base depends on `Search`, and
// unqualified names would not be looked up there.
template <class Search> class HintPoints : public testsupport::ClassicSearchWorld<Search> {
protected:
    using World = testsupport::ClassicSearchWorld<Search>;

    // Plays each row from its own entry (every step of `steps` cleared but the row's), then asks
    // for an object that is none of the rows' and expects the hint's own point at its centre.
    void Check(const std::vector<const wchar_t*>& steps, const std::vector<HintRow>& rows) {
        for (const HintRow& row : rows) {
            SCOPED_TRACE(row.what);
            // An ASSERT inside Enter returns only from Enter. This wrapper ends Check as well;
            // otherwise the next line would use a player that Enter has already reset and not
            // replaced.
            ASSERT_NO_FATAL_FAILURE(World::Enter(row.saved, steps));
            // The pick is random, so this presses up to 400 times and returns only the press that
            // hit the object, with the sparkles of earlier presses cut off. If it never hits, the
            // answer comes back false and the expectations below fail too.
            const typename World::HintAnswer press = World::HintUntilPicked(row.picked);
            EXPECT_TRUE(press.answer);
            EXPECT_FLOAT_EQ(press.point.x, row.point.x);
            EXPECT_FLOAT_EQ(press.point.y, row.point.y);
            EXPECT_EQ(press.effects, row.effects);
            EXPECT_TRUE(World::Saved(L"Is_Skip_This_HO___ACHIEVE"));
        }
        SCOPED_TRACE("an object no step blocks");
        // With no step saved, the blocked objects are all at their first stage, while the object
        // chosen below must be unaffected by that.
        ASSERT_NO_FATAL_FAILURE(World::Enter({}, steps));
        std::string other;
        for (Tide::BaseGameObj* obj : World::m_scene->GetRemaining()) {
            const std::string name = World::m_scene->GetObjectName(obj);
            // Several rows share one object, so a name counts as blocked as soon as a single row
            // picks it.
            const bool blocked =
                std::any_of(rows.begin(), rows.end(), [&](const HintRow& row) { return name == row.picked; });
            if (!blocked) {
                other = name;
                break;
            }
        }
        // An empty name means the rows cover everything still to find, and there would be nothing
        // to ask the hint for.
        ASSERT_FALSE(other.empty()) << "the search has an object no step blocks";
        const typename World::HintAnswer press = World::HintUntilPicked(other);
        Tide::BaseGameObj* obj = World::m_scene->FindObject(other);
        ASSERT_NE(obj, nullptr);
        EXPECT_TRUE(press.answer);
        // The expected point is read from the scene, not written down, because whichever unblocked
        // object comes first in the remaining list is used.
        EXPECT_FLOAT_EQ(press.point.x, obj->GetX());
        EXPECT_FLOAT_EQ(press.point.y, obj->GetY());
        EXPECT_TRUE(press.effects.empty());
    }
};

using ForestHo = Tide::CH2_ForestHO;
using PeakHo = Tide::CH2_PeakHO;
using Shore2Ho = Tide::CH2_Shore2HO;
using NestHo = Tide::CH2_Shore_NestHO;

using ForestSearchHints = HintPoints<ForestHo>;
using PeakSearchHints = HintPoints<PeakHo>;
using SecondShoreSearchHints = HintPoints<Shore2Ho>;
using NestSearchHints = HintPoints<NestHo>;

// The wing's point moves with each step: (180, 194), then (1043, 98) once the cookie step is
// saved, then (988, 364) without sparkles once the feather step is too. The glasses keep (715,
// 366) throughout, and only the sparkles tell the stages apart: (240, 412) with neither glass
// saved, (401, 99) with just the second.
TEST_F(ForestSearchHints, TheWingAndTheGlassesPointTheWayToFreeThem) {
    Check({ForestHo::kCookieEndKey, ForestHo::kFeatherEndKey, ForestHo::kGlassOneKey, ForestHo::kGlassTwoKey},
          {
              {"the wing before the parrot is fed", {}, ForestHo::kWing, {180, 194}, {{536, 486}}},
              {"the wing before the feather falls",
               {ForestHo::kCookieEndKey},
               ForestHo::kWing,
               {1043, 98},
               {{343, 307}}},
              {"the wing once the feather fell",
               {ForestHo::kCookieEndKey, ForestHo::kFeatherEndKey},
               ForestHo::kWing,
               {988, 364},
               {}},
              {"the glasses before the second glass", {}, ForestHo::kGlasses, {715, 366}, {{240, 412}}},
              {"the glasses before the first glass",
               {ForestHo::kGlassTwoKey},
               ForestHo::kGlasses,
               {715, 366},
               {{401, 99}}},
              {"the glasses with both glasses",
               {ForestHo::kGlassOneKey, ForestHo::kGlassTwoKey},
               ForestHo::kGlasses,
               {715, 366},
               {}},
          });
}

// The binoculars' steps build on one another. The sparkles stay at (413, 216) while the point
// moves, and the last two rows share the point (1029, 544), so only the missing sparkles show that
// the ice step was taken into account.
TEST_F(PeakSearchHints, TheBinocularsAndThePearlPointTheWayToFreeThem) {
    Check({PeakHo::kMatchesEndKey, PeakHo::kKettleEndKey, PeakHo::kIceEndKey, PeakHo::kOpenerEndKey},
          {
              {"the binoculars before the burner is lit", {}, PeakHo::kBinoculars, {328, 345}, {{413, 216}}},
              {"the binoculars before the kettle is heated",
               {PeakHo::kMatchesEndKey},
               PeakHo::kBinoculars,
               {536, 527},
               {{413, 216}}},
              {"the binoculars before the ice melts",
               {PeakHo::kMatchesEndKey, PeakHo::kKettleEndKey},
               PeakHo::kBinoculars,
               {1029, 544},
               {{413, 216}}},
              {"the binoculars once the ice melted",
               {PeakHo::kMatchesEndKey, PeakHo::kKettleEndKey, PeakHo::kIceEndKey},
               PeakHo::kBinoculars,
               {1029, 544},
               {}},
              {"the pearl before the can is opened", {}, PeakHo::kPearl, {713, 318}, {{1061, 376}}},
              {"the pearl once the can is open", {PeakHo::kOpenerEndKey}, PeakHo::kPearl, {713, 318}, {}},
          });
}

TEST_F(SecondShoreSearchHints, TheLetterAndTheJewelPointTheWayToFreeThem) {
    // The closed-letter key is saved by no row; listing it here keeps it cleared on every entry.
    // The tweezers' start and end keys are set together, as a finished use of the tool.
    Check({Shore2Ho::kTweezersStartKey, Shore2Ho::kTweezersEndKey, Shore2Ho::kPaperUsedKey,
           Shore2Ho::kLetterClosedKey, Shore2Ho::kBagEndKey},
          {
              {"the letter before the tweezers", {}, Shore2Ho::kLetter, {240, 58}, {{361, 133}}},
              {"the letter with the paper out",
               {Shore2Ho::kTweezersStartKey, Shore2Ho::kTweezersEndKey},
               Shore2Ho::kLetter,
               {380, 295},
               {{512, 395}}},
              {"the letter with the paper used",
               {Shore2Ho::kTweezersStartKey, Shore2Ho::kTweezersEndKey, Shore2Ho::kPaperUsedKey},
               Shore2Ho::kLetter,
               {512, 395},
               {}},
              {"the jewel before the bag", {}, Shore2Ho::kJewel, {201, 251}, {{999, 264}}},
              {"the jewel once in the bag", {Shore2Ho::kBagEndKey}, Shore2Ho::kJewel, {1012, 427}, {}},
          });
}

// The ship needs two steps: with the knife step saved its point goes from (868, 148) to (868, 545)
// and the sparkles move to the leaf stage's place; with both saved it is (594, 166) and no
// sparkles fly. The medallion has one step, which changes only its sparkles.
TEST_F(NestSearchHints, TheMedallionAndTheShipPointTheWayToFreeThem) {
    Check({NestHo::kWormUsedKey, NestHo::kKnifeUsedKey, NestHo::kLeafUsedKey},
          {
              {"the medallion before the worm", {}, NestHo::kMedallion, {721, 414}, {{363, 500}}},
              {"the medallion after the worm", {NestHo::kWormUsedKey}, NestHo::kMedallion, {721, 414}, {}},
              {"the ship before the knife", {}, NestHo::kShip, {868, 148}, {{476, 459}}},
              {"the ship before the leaf",
               {NestHo::kKnifeUsedKey},
               NestHo::kShip,
               {868, 545},
               {{495.06f, 102}}},
              {"the ship after the knife and the leaf",
               {NestHo::kKnifeUsedKey, NestHo::kLeafUsedKey},
               NestHo::kShip,
               {594, 166},
               {}},
          });
}

} // namespace chapter2_search_hints
