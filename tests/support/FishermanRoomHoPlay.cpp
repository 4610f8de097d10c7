/*
 * Plays the hidden-object search in the fisherman's room to its end, using the two carried items
 * first and then finding everything else, with the saved flags telling which part is already done.
 */
#include "tests/support/FishermanRoomHoPlay.h"

#include "core/NamedValueStore.h"
#include "content/hidden_object/CH1_FishermanRoom_HO.h"
#include "scenes/DreamInteractiveObjExt.h"
#include "tests/support/ClassicSearchPlay.h"
#include "tests/support/ScriptedVelkorGame.h"

#include <gtest/gtest.h>

namespace testsupport {

namespace {

using PlayedFishermanSearch = Tide::CH1_FishermanRoom_HO;

// A flag that was never saved reads as false, so a fresh profile counts as nothing used yet.
bool FishermanSaved(const wchar_t* key) {
    return Tide::GetProfileBool(std::wstring(L"CH1-FishermanRoomHO_") + key, false);
}

} // namespace

void PlayFishermanRoomHoToItsEnd(ScriptedVelkorGame& game) {
    auto* search = dynamic_cast<PlayedFishermanSearch*>(game.CurrentScene());
    ASSERT_NE(search, nullptr) << "the search in the fisherman's room is on screen";
    // The bell and the flatiron are looked up through the scene's getters; null is returned for
    // other names.
    ClassicSearchPlay play(game, *search, [search](const std::string& name) -> Tide::BaseGameObj* {
        if (name == PlayedFishermanSearch::kBell) return search->GetBell();
        if (name == PlayedFishermanSearch::kFlatiron) return search->GetFlatiron();
        return nullptr;
    });
    ASSERT_NO_FATAL_FAILURE(play.WaitForEntry());
    // Skipping an item already used lets a half-played search be continued. The same flag ends the
    // carrying, so success is judged by what the game saved.
    if (!FishermanSaved(PlayedFishermanSearch::kBellUsedKey)) {
        ASSERT_NO_FATAL_FAILURE(
            play.Carry(PlayedFishermanSearch::kBell, PlayedFishermanSearch::kBullTarget,
                       [] { return FishermanSaved(PlayedFishermanSearch::kBellUsedKey); }));
    }
    if (!FishermanSaved(PlayedFishermanSearch::kFlatironUsedKey)) {
        ASSERT_NO_FATAL_FAILURE(
            play.Carry(PlayedFishermanSearch::kFlatiron, PlayedFishermanSearch::kPictureTarget,
                       [] { return FishermanSaved(PlayedFishermanSearch::kFlatironUsedKey); }));
    }
    ASSERT_NO_FATAL_FAILURE(play.FindEverythingAndLeave());
}

} // namespace testsupport
