/*
 * Plays five of the bonus chapter's search scenes from the scene on screen to its end. Each public
 * function casts the current scene to its type, builds a ClassicSearchPlay with a callback that
 * finds the scene's tools by name, waits for the entry, makes the tool steps and then finds the
 * rest. Progress is read from the profile's saved flags, so a step already saved is skipped and a
 * search can be taken up again partway. The steps keep a fixed order, and a fatal assertion in a
 * helper is passed up so that nothing runs on after it.
 */
#include "tests/support/BonusSearchesPlay.h"

#include "core/NamedValueStore.h"
#include "content/hidden_object/CE_AncestralHall_Pillar_HO.h"
#include "content/hidden_object/CE_AncientCity_AncientCityHO.h"
#include "content/hidden_object/CE_AquapolisHouse_ClosetHO.h"
#include "content/hidden_object/CE_TempleRuins_Cage_HO.h"
#include "content/hidden_object/CE_VascoPrison_MachineryHO.h"
#include "scenes/DreamInteractiveObjExt.h"
#include "tests/support/ClassicSearchPlay.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

namespace {

using Tide::CE_AncestralHall_Pillar_HO;
using Tide::CE_AncientCity_AncientCityHO;
using Tide::CE_AquapolisHouse_ClosetHO;
using Tide::CE_VascoPrison_MachineryHO;

// The hose step locks the picture for 4.25 s; the tongs' step until 5 s after the sea horse is out.
// The pillar's boiling takes four seconds after the match has lit the candle.
constexpr int kPillarStepTicks = 700;
constexpr int kHoseStepTicks = 600;
// The largest limit here, because the tongs' step keeps the picture locked longest. These limits
// only bound a wait, which ends as soon as its condition holds.
constexpr int kTongsStepTicks = 900;
constexpr int kStoveTicks = 300;

// Builds the flag's name from the scene id and the key: an id "A" with key L"B" reads L"A_B". The
// id is widened character by character, which is right only for plain ASCII ids. A flag never
// written reads as false, so its step counts as still to do.
template <class Search> bool BonusSearchSaved(const wchar_t* key) {
    const std::string id = Search::kSceneId;
    return Tide::GetProfileBool(std::wstring(id.begin(), id.end()) + L"_" + key, false);
}

// Clicks `first`, then `second`, and waits until `key` is saved and the picture takes clicks again.
template <class Search>
void ClickThenWait(ClassicSearchPlay& play, Search& search, const char* first, const char* second,
                   const wchar_t* key, int ticks) {
    ASSERT_TRUE(play.Player().Click(first)) << play.Player().LastError();
    // A null `second` makes this a one-click step, as with the machinery's cover.
    if (second != nullptr) {
        ASSERT_TRUE(play.Player().Click(second)) << play.Player().LastError();
    }
    // Both conditions are needed: the flag shows that the step counted, the GUI level of zero that
    // the picture takes input again. Waiting for the flag alone could send the next click into a
    // locked picture.
    ASSERT_TRUE(play.Player().WaitUntil(
        [&] { return BonusSearchSaved<Search>(key) && search.GetGuiLevel() == 0; }, ticks,
        std::string(first) + (second != nullptr ? std::string(" on ") + second : std::string())))
        << play.Player().LastError();
}

} // namespace

// ---- The ancient city ----

void PlayAncientCityHoToItsEnd(ScriptedVelkorGame& game) {
    using City = CE_AncientCity_AncientCityHO;
    auto* search = dynamic_cast<City*>(game.CurrentScene());
    // The cast gives null for a missing scene as well as for one of another type, so this must
    // stop the function before `search` is dereferenced below.
    ASSERT_NE(search, nullptr) << "the ancient city's search is on screen";
    // The callback answers only for the tool this search hands out through a getter and returns
    // null for any other name. It holds the raw scene pointer, so `play` must not be used once the
    // scene is gone.
    ClassicSearchPlay play(game, *search, [search](const std::string& name) -> Tide::BaseGameObj* {
        return name == City::kWheelTool ? search->GetWheelTool() : nullptr;
    });
    ASSERT_NO_FATAL_FAILURE(play.WaitForEntry());
    // Checked against the save rather than a local flag, so a game ended after this step and
    // started again goes straight to the wheel.
    if (!BonusSearchSaved<City>(City::kHoseAddedKey)) {
        ASSERT_NO_FATAL_FAILURE(ClickThenWait(play, *search, City::kHoseCatcher, City::kFishCatcher,
                                              City::kHoseAddedKey, kHoseStepTicks));
    }
    if (!BonusSearchSaved<City>(City::kWheelAddedKey)) {
        // The last argument tells Carry when the drop has counted; it reads the profile afresh at
        // each call and needs no capture.
        ASSERT_NO_FATAL_FAILURE(play.Carry(City::kWheelTool, City::kCartCatcher,
                                           [] { return BonusSearchSaved<City>(City::kWheelAddedKey); }));
    }
    // Comes last, when both tool steps have been made or were found saved.
    ASSERT_NO_FATAL_FAILURE(play.FindEverythingAndLeave());
}

// ---- The prison's machinery ----

void PlayMachineryHoToItsEnd(ScriptedVelkorGame& game) {
    using Machinery = CE_VascoPrison_MachineryHO;
    auto* search = dynamic_cast<Machinery*>(game.CurrentScene());
    ASSERT_NE(search, nullptr) << "the machinery's search is on screen";
    ClassicSearchPlay play(game, *search, [search](const std::string& name) -> Tide::BaseGameObj* {
        if (name == Machinery::kTongsTool) return search->GetTongsTool();
        if (name == Machinery::kValveTool) return search->GetValveTool();
        return nullptr;
    });
    ASSERT_NO_FATAL_FAILURE(play.WaitForEntry());
    if (!BonusSearchSaved<Machinery>(Machinery::kCoverOpenedKey)) {
        ASSERT_NO_FATAL_FAILURE(ClickThenWait(play, *search, Machinery::kCoverCatcher, nullptr,
                                              Machinery::kCoverOpenedKey, kStoveTicks));
    }
    if (!BonusSearchSaved<Machinery>(Machinery::kTongsUsedKey)) {
        // Uses ClickThenWait instead of Carry so that the wait gets its own limit, 900 ticks
        // against the hose's 600.
        ASSERT_NO_FATAL_FAILURE(ClickThenWait(play, *search, Machinery::kTongsTool, Machinery::kTongsCatcher,
                                              Machinery::kTongsUsedKey, kTongsStepTicks));
    }
    if (!BonusSearchSaved<Machinery>(Machinery::kValveUsedKey)) {
        ASSERT_NO_FATAL_FAILURE(play.Carry(Machinery::kValveTool, Machinery::kGearCatcher, [] {
            return BonusSearchSaved<Machinery>(Machinery::kValveUsedKey);
        }));
    }
    ASSERT_NO_FATAL_FAILURE(play.FindEverythingAndLeave());
}

void PlayPillarHoToItsEnd(ScriptedVelkorGame& game) {
    using Pillar = CE_AncestralHall_Pillar_HO;
    auto* search = dynamic_cast<Pillar*>(game.CurrentScene());
    ASSERT_NE(search, nullptr) << "the pillar's search is on screen";
    ClassicSearchPlay play(game, *search, [search](const std::string& name) -> Tide::BaseGameObj* {
        if (name == Pillar::kCandle) return search->GetCandle();
        if (name == Pillar::kMatch) return search->GetMatch();
        if (name == Pillar::kPowder) return search->GetPowder();
        return nullptr;
    });
    ASSERT_NO_FATAL_FAILURE(play.WaitForEntry());
    // The candle has to stand in its place before the match can light it, so this step comes
    // before the fire.
    if (!BonusSearchSaved<Pillar>(Pillar::kCandlePlacedKey)) {
        ASSERT_NO_FATAL_FAILURE(play.Carry(Pillar::kCandle, Pillar::kCandlePlace, [] {
            return BonusSearchSaved<Pillar>(Pillar::kCandlePlacedKey);
        }));
    }
    if (!BonusSearchSaved<Pillar>(Pillar::kCandleFireKey)) {
        // The match is recorded at the drop; the input comes back only when the water has boiled
        // away, longer than a plain carry waits.
        ASSERT_TRUE(play.Player().Click(Pillar::kMatch)) << play.Player().LastError();
        ASSERT_TRUE(play.Player().Click(Pillar::kFirePlace)) << play.Player().LastError();
        // A short limit of 60 ticks is enough, since only the record made at the drop is awaited
        // here; the boiling gets its own wait next.
        ASSERT_TRUE(play.Player().WaitUntil([] { return BonusSearchSaved<Pillar>(Pillar::kCandleFireKey); }, 60,
                                            "the match lights the candle"))
            << play.Player().LastError();
        // Kept apart from the wait above so that a failure tells whether the match did not count
        // or the picture stayed locked. With the fire already saved, both waits are skipped.
        ASSERT_TRUE(play.Player().WaitUntil([search] { return search->GetGuiLevel() == 0; }, kPillarStepTicks,
                                            "the water has boiled away"))
            << play.Player().LastError();
    }
    if (!BonusSearchSaved<Pillar>(Pillar::kPowderAddedKey)) {
        ASSERT_NO_FATAL_FAILURE(play.Carry(Pillar::kPowder, Pillar::kPowderPlace,
                                           [] { return BonusSearchSaved<Pillar>(Pillar::kPowderAddedKey); }));
        // The carry's condition looks only at the saved flag, so the picture may still be locked
        // by then; the search for the other objects must not start before it is free.
        ASSERT_TRUE(play.Player().WaitUntil([search] { return search->GetGuiLevel() == 0; }, kPillarStepTicks,
                                            "the gem has landed"))
            << play.Player().LastError();
    }
    ASSERT_NO_FATAL_FAILURE(play.FindEverythingAndLeave());
}

void PlayClosetHoToItsEnd(ScriptedVelkorGame& game) {
    using Closet = CE_AquapolisHouse_ClosetHO;
    auto* search = dynamic_cast<Closet*>(game.CurrentScene());
    ASSERT_NE(search, nullptr) << "the closet's search is on screen";
    ClassicSearchPlay play(game, *search, [search](const std::string& name) -> Tide::BaseGameObj* {
        if (name == Closet::kBell) return search->GetBell();
        if (name == Closet::kFlatiron) return search->GetFlatiron();
        return nullptr;
    });
    ASSERT_NO_FATAL_FAILURE(play.WaitForEntry());
    // The bell and the flatiron have separate flags, so with only the bell saved the run still
    // carries the flatiron.
    if (!BonusSearchSaved<Closet>(Closet::kBellUsedKey)) {
        ASSERT_NO_FATAL_FAILURE(play.Carry(Closet::kBell, Closet::kBullTarget,
                                           [] { return BonusSearchSaved<Closet>(Closet::kBellUsedKey); }));
    }
    if (!BonusSearchSaved<Closet>(Closet::kFlatironUsedKey)) {
        ASSERT_NO_FATAL_FAILURE(play.Carry(Closet::kFlatiron, Closet::kPictureTarget, [] {
            return BonusSearchSaved<Closet>(Closet::kFlatironUsedKey);
        }));
    }
    ASSERT_NO_FATAL_FAILURE(play.FindEverythingAndLeave());
}

// ---- The temple's cage ----

void PlayTempleCageHoToItsEnd(ScriptedVelkorGame& game) {
    using Cage = Tide::CE_TempleRuins_Cage_HO;
    auto* search = dynamic_cast<Cage*>(game.CurrentScene());
    ASSERT_NE(search, nullptr) << "the temple cage's search is on screen";
    // Names are compared by content, and both the clapper and the hose must be answered here
    // because both are carried below.
    ClassicSearchPlay play(game, *search, [search](const std::string& name) -> Tide::BaseGameObj* {
        if (name == Cage::kClapper) return search->GetClapper();
        if (name == Cage::kHose) return search->GetHose();
        return nullptr;
    });
    ASSERT_NO_FATAL_FAILURE(play.WaitForEntry());
    if (!BonusSearchSaved<Cage>(Cage::kClapperUsedKey)) {
        ASSERT_NO_FATAL_FAILURE(play.Carry(Cage::kClapper, Cage::kBellCatcher,
                                           [] { return BonusSearchSaved<Cage>(Cage::kClapperUsedKey); }));
    }
    if (!BonusSearchSaved<Cage>(Cage::kHoseUsedKey)) {
        ASSERT_NO_FATAL_FAILURE(play.Carry(Cage::kHose, Cage::kBallCatcher,
                                           [] { return BonusSearchSaved<Cage>(Cage::kHoseUsedKey); }));
    }
    ASSERT_NO_FATAL_FAILURE(play.FindEverythingAndLeave());
}

} // namespace testsupport
