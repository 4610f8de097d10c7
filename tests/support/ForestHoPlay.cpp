/*
 * Drives the forest's hidden-object search from whatever steps its save already holds through to
 * its exit. The carries are guarded by saved flags, and the same flag serves as the finishing
 * condition handed to Carry, so a resumed search picks up at its first undone step.
 * ClassicSearchPlay does the mouse work and gets the carried objects through a name lookup.
 */
#include "tests/support/ForestHoPlay.h"

#include "core/NamedValueStore.h"
#include "content/hidden_object/CH2_ForestHO.h"
#include "scenes/DreamInteractiveObjExt.h"
#include "tests/support/ClassicSearchPlay.h"
#include "tests/support/ScriptedVelkorGame.h"

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

namespace {

using PlayedForestSearch = Tide::CH2_ForestHO;

// A key that was never written reads as false, so a fresh profile counts as not done.
bool ForestSearchSaved(const wchar_t* key) {
    return Tide::GetProfileBool(std::wstring(L"CH2-ForestHO_") + key, false);
}

} // namespace

void PlayForestHoToItsEnd(ScriptedVelkorGame& game) {
    auto* search = dynamic_cast<PlayedForestSearch*>(game.CurrentScene());
    ASSERT_NE(search, nullptr) << "the forest's search is on screen";
    // The lookup holds a plain pointer to the search, so play must not outlive that scene. Names
    // outside these four give nullptr.
    ClassicSearchPlay play(game, *search, [search](const std::string& name) -> Tide::BaseGameObj* {
        if (name == PlayedForestSearch::kCookies) return search->GetCookies();
        if (name == PlayedForestSearch::kFeather) return search->GetFeather();
        if (name == PlayedForestSearch::kGlassOne) return search->GetGlassOne();
        if (name == PlayedForestSearch::kGlassTwo) return search->GetGlassTwo();
        return nullptr;
    });
    ASSERT_NO_FATAL_FAILURE(play.WaitForEntry());
    // The parrot eats the cookies and drops the feather, which the bat takes to leave the wing.
    if (!ForestSearchSaved(PlayedForestSearch::kCookieEndKey)) {
        ASSERT_NO_FATAL_FAILURE(
            play.Carry(PlayedForestSearch::kCookies, PlayedForestSearch::kParrotCatcher,
                       [] { return ForestSearchSaved(PlayedForestSearch::kCookieEndKey); }));
    }
    if (!ForestSearchSaved(PlayedForestSearch::kFeatherEndKey)) {
        ASSERT_NO_FATAL_FAILURE(play.Carry(PlayedForestSearch::kFeather, PlayedForestSearch::kBatCatcher, [] {
            return ForestSearchSaved(PlayedForestSearch::kFeatherEndKey);
        }));
    }
    // Both lenses into the frame of the glasses.
    if (!ForestSearchSaved(PlayedForestSearch::kGlassOneKey)) {
        ASSERT_NO_FATAL_FAILURE(
            play.Carry(PlayedForestSearch::kGlassOne, PlayedForestSearch::kGlassesCatcher,
                       [] { return ForestSearchSaved(PlayedForestSearch::kGlassOneKey); }));
    }
    // Both lenses go to the same catcher but have their own keys: with one saved as set, just the
    // other is carried.
    if (!ForestSearchSaved(PlayedForestSearch::kGlassTwoKey)) {
        ASSERT_NO_FATAL_FAILURE(
            play.Carry(PlayedForestSearch::kGlassTwo, PlayedForestSearch::kGlassesCatcher,
                       [] { return ForestSearchSaved(PlayedForestSearch::kGlassTwoKey); }));
    }
    ASSERT_NO_FATAL_FAILURE(play.FindEverythingAndLeave());
}

} // namespace testsupport
