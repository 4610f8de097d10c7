/*
 * Plays the hidden object search in Dolores's house to its end: the two tools are carried to their
 * targets first, then the remaining objects are found and the search is left. Progress is read
 * from the profile, so a search already partly played goes on from where it stood.
 */
#include "tests/support/DoloresHouseHoPlay.h"

#include "core/NamedValueStore.h"
#include "content/hidden_object/CH1_DoloresHouse_HO.h"
#include "scenes/DreamInteractiveObjExt.h"
#include "tests/support/ClassicSearchPlay.h"
#include "tests/support/ScriptedVelkorGame.h"

#include <gtest/gtest.h>

namespace testsupport {

namespace {

using PlayedDoloresSearch = Tide::CH1_DoloresHouse_HO;

// Takes a key without the search's prefix; a key not yet stored counts as false.
bool Saved(const wchar_t* key) {
    return Tide::GetProfileBool(std::wstring(L"CH1-DoloresHouse-HO_") + key, false);
}

} // namespace

void PlayDoloresHouseHoToItsEnd(ScriptedVelkorGame& game) {
    auto* search = dynamic_cast<PlayedDoloresSearch*>(game.CurrentScene());
    ASSERT_NE(search, nullptr) << "the search in Dolores's house is on screen";
    // Only the two tools need this lookup, as the scene hands them out through its own getters.
    ClassicSearchPlay play(game, *search, [search](const std::string& name) -> Tide::BaseGameObj* {
        if (name == PlayedDoloresSearch::kScissors) return search->GetScissors();
        if (name == PlayedDoloresSearch::kNippers) return search->GetNippers();
        return nullptr;
    });
    ASSERT_NO_FATAL_FAILURE(play.WaitForEntry());
    if (!Saved(PlayedDoloresSearch::kScissorsEndKey)) {
        // The carry is judged by the saved flag, the same one that decides whether the step is
        // needed at all.
        ASSERT_NO_FATAL_FAILURE(play.Carry(PlayedDoloresSearch::kScissors, PlayedDoloresSearch::kThreadTarget,
                                           [] { return Saved(PlayedDoloresSearch::kScissorsEndKey); }));
    }
    if (!Saved(PlayedDoloresSearch::kNippersEndKey)) {
        ASSERT_NO_FATAL_FAILURE(play.Carry(PlayedDoloresSearch::kNippers, PlayedDoloresSearch::kBirdTarget,
                                           [] { return Saved(PlayedDoloresSearch::kNippersEndKey); }));
    }
    ASSERT_NO_FATAL_FAILURE(play.FindEverythingAndLeave());
}

} // namespace testsupport
