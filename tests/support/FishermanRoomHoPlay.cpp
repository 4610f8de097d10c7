#include "tests/support/FishermanRoomHoPlay.h"

#include "app/core/NamedValueStore.h"
#include "content/hidden_object/CH1_FishermanRoom_HO.h"
#include "scenes/DreamInteractiveObjExt.h"
#include "tests/support/ClassicSearchPlay.h"
#include "tests/support/ScriptedVelkorGame.h"

#include <gtest/gtest.h>

namespace testsupport {

namespace {

using Search = Tide::CH1_FishermanRoom_HO;

bool Saved(const wchar_t* key) {
    return Tide::GetProfileBool(std::wstring(L"CH1-FishermanRoomHO_") + key, false);
}

} // namespace

void PlayFishermanRoomHoToItsEnd(ScriptedVelkorGame& game) {
    auto* search = dynamic_cast<Search*>(game.CurrentScene());
    ASSERT_NE(search, nullptr) << "the search in the fisherman's room is on screen";
    ClassicSearchPlay play(game, *search, [search](const std::string& name) -> Tide::BaseGameObj* {
        if (name == Search::kBell) return search->GetBell();
        if (name == Search::kFlatiron) return search->GetFlatiron();
        return nullptr;
    });
    ASSERT_NO_FATAL_FAILURE(play.WaitForEntry());
    if (!Saved(Search::kBellUsedKey))
        ASSERT_NO_FATAL_FAILURE(
            play.Carry(Search::kBell, Search::kBullTarget, [] { return Saved(Search::kBellUsedKey); }));
    if (!Saved(Search::kFlatironUsedKey))
        ASSERT_NO_FATAL_FAILURE(
            play.Carry(Search::kFlatiron, Search::kPictureTarget, [] { return Saved(Search::kFlatironUsedKey); }));
    ASSERT_NO_FATAL_FAILURE(play.FindEverythingAndLeave());
}

} // namespace testsupport
