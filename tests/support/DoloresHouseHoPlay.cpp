#include "tests/support/DoloresHouseHoPlay.h"

#include "app/core/NamedValueStore.h"
#include "content/hidden_object/CH1_DoloresHouse_HO.h"
#include "scenes/DreamInteractiveObjExt.h"
#include "tests/support/ClassicSearchPlay.h"
#include "tests/support/ScriptedVelkorGame.h"

#include <gtest/gtest.h>

namespace testsupport {

namespace {

using Search = Tide::CH1_DoloresHouse_HO;

bool Saved(const wchar_t* key) {
    return Tide::GetProfileBool(std::wstring(L"CH1-DoloresHouse-HO_") + key, false);
}

} // namespace

void PlayDoloresHouseHoToItsEnd(ScriptedVelkorGame& game) {
    auto* search = dynamic_cast<Search*>(game.CurrentScene());
    ASSERT_NE(search, nullptr) << "the search in Dolores's house is on screen";
    ClassicSearchPlay play(game, *search, [search](const std::string& name) -> Tide::BaseGameObj* {
        if (name == Search::kScissors) return search->GetScissors();
        if (name == Search::kNippers) return search->GetNippers();
        return nullptr;
    });
    ASSERT_NO_FATAL_FAILURE(play.WaitForEntry());
    if (!Saved(Search::kScissorsEndKey))
        ASSERT_NO_FATAL_FAILURE(
            play.Carry(Search::kScissors, Search::kThreadTarget, [] { return Saved(Search::kScissorsEndKey); }));
    if (!Saved(Search::kNippersEndKey))
        ASSERT_NO_FATAL_FAILURE(
            play.Carry(Search::kNippers, Search::kBirdTarget, [] { return Saved(Search::kNippersEndKey); }));
    ASSERT_NO_FATAL_FAILURE(play.FindEverythingAndLeave());
}

} // namespace testsupport
