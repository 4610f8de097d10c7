#include "tests/support/BonusSearchesPlay.h"

#include "app/core/NamedValueStore.h"
#include "content/hidden_object/CE_AncestralHall_Pillar_HO.h"
#include "content/hidden_object/CE_AquapolisHouse_ClosetHO.h"
#include "scenes/DreamInteractiveObjExt.h"
#include "tests/support/ClassicSearchPlay.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

namespace {

using Tide::CE_AncestralHall_Pillar_HO;
using Tide::CE_AquapolisHouse_ClosetHO;

// The pillar's boiling takes four seconds after the match has lit the candle.
constexpr int kPillarStepTicks = 700;

template <class Search> bool SearchSaved(const wchar_t* key) {
    const std::string id = Search::kSceneId;
    return Tide::GetProfileBool(std::wstring(id.begin(), id.end()) + L"_" + key, false);
}

} // namespace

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
    if (!SearchSaved<Pillar>(Pillar::kCandlePlacedKey))
        ASSERT_NO_FATAL_FAILURE(play.Carry(Pillar::kCandle, Pillar::kCandlePlace,
                                           [] { return SearchSaved<Pillar>(Pillar::kCandlePlacedKey); }));
    if (!SearchSaved<Pillar>(Pillar::kCandleFireKey)) {
        ASSERT_NO_FATAL_FAILURE(play.Carry(Pillar::kMatch, Pillar::kFirePlace,
                                           [] { return SearchSaved<Pillar>(Pillar::kCandleFireKey); }));
        ASSERT_TRUE(play.Player().WaitUntil([search] { return search->GetGuiLevel() == 0; }, kPillarStepTicks,
                                            "the water has boiled away"))
            << play.Player().LastError();
    }
    if (!SearchSaved<Pillar>(Pillar::kPowderAddedKey)) {
        ASSERT_NO_FATAL_FAILURE(play.Carry(Pillar::kPowder, Pillar::kPowderPlace,
                                           [] { return SearchSaved<Pillar>(Pillar::kPowderAddedKey); }));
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
    if (!SearchSaved<Closet>(Closet::kBellUsedKey))
        ASSERT_NO_FATAL_FAILURE(play.Carry(Closet::kBell, Closet::kBullTarget,
                                           [] { return SearchSaved<Closet>(Closet::kBellUsedKey); }));
    if (!SearchSaved<Closet>(Closet::kFlatironUsedKey))
        ASSERT_NO_FATAL_FAILURE(play.Carry(Closet::kFlatiron, Closet::kPictureTarget,
                                           [] { return SearchSaved<Closet>(Closet::kFlatironUsedKey); }));
    ASSERT_NO_FATAL_FAILURE(play.FindEverythingAndLeave());
}

} // namespace testsupport
