// The wharf and Vasco's schooner played with real clicks in the started game on the sample tree.
// The wharf: the harpoon game's states answered once each through the wharf's guard flags, entered
// in the order 2, 0, 3, 4, 1 (the win played on the real gun); the bait, the decoder's piece and the
// search; the submarine once the source has been stolen; the trawler loaded in the order fuel, map
// and sent through the minefield, and the way out to the schooner. The schooner: the smoke bomb
// under the net and the jacket, the paper, the signet ring and the source of earth, each close-up
// closing for good with its money shell. The hint button is asked before every step.
#include "content/chapter3/CH3_VascosSchooner.h"
#include "content/chapter3/CH3_Wharf.h"

#include "core/NamedValueStore.h"
#include "hints/HintObj.h"
#include "tests/support/WharfSteps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Tide::CH3_VascosSchooner;
using Tide::CH3_Wharf;

using testsupport::HintRange;

namespace {

bool WharfSaved(const std::wstring& key) {
    return Tide::GetProfileBool(L"CH3-Wharf_" + key, false);
}

std::wstring Guard(const wchar_t* suffix) {
    return std::wstring(L"CH3-Wharf-MG-Harpoon_log_GAME_") + suffix;
}

class WharfPlay : public testsupport::WharfSteps, public testsupport::SchoonerSteps {
protected:
    // Writes the harpoon game's state (and `before`) and enters the wharf again.
    void EnterWithGameState(int state, const std::function<void()>& before = {}) {
        ASSERT_NO_FATAL_FAILURE(WaitPanelSettled());
        Tide::SetProfileInt(L"CH3-Wharf-MG-Harpoon_GAME_STATE", state);
        if (before) before();
        ASSERT_NO_FATAL_FAILURE(ReturnTo(CH3_Wharf::kSceneId));
    }
    void ComeBackWith(const std::vector<std::wstring>& items, const std::function<void()>& before = {}) {
        ASSERT_NO_FATAL_FAILURE(WaitPanelSettled());
        SetInventory(items);
        if (before) before();
        ASSERT_NO_FATAL_FAILURE(ReturnTo(CH3_Wharf::kSceneId));
    }
};

TEST_F(WharfPlay, GuardsTheBaitTheSearchTheHarpoonTheSubmarineTheTrawlerAndTheSchooner) {
    // The wharf's, the schooner's and the harpoon gun's actions are open; the rest of the game is done.
    ASSERT_NO_FATAL_FAILURE(
        ArriveAt("wharf-play", CH3_Wharf::kSceneId, {L"CH3-COD-LIVER-OIL"}, {274, 288}, [] {
            MarkHintsDone(HintRange(280, 282));
            for (int id : {303, 304})
                Tide::SetProfileInt(Tide::HintObj::DoneKey(id), 0);
        }));
    ASSERT_NE(Here<CH3_Wharf>(), nullptr);

    // ---- The harpoon game's states, each answered once, in the order 2, 0, 3, 4, 1 ----
    // 2 (never entered): its guard is set and nothing else happens.
    EXPECT_TRUE(Tide::GetSceneBool(Guard(L"NOT_STARTED"), false));
    EXPECT_FALSE(WharfSaved(CH3_Wharf::kMiniGameSeenKey));
    EXPECT_TRUE(Answers("HARPOON_MG"));
    ASSERT_TRUE(m_player->Click("CATCHER_BROKEN_BRIDGE")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_C3_WHARF_BROKEN_BRIDGE");
    EXPECT_FALSE(Answers("FISHING_VILLAGE_TELEPORT"));
    // 0: the game is marked as seen in play, once; a second entry in play marks nothing again.
    ASSERT_NO_FATAL_FAILURE(EnterWithGameState(0));
    EXPECT_TRUE(WharfSaved(CH3_Wharf::kMiniGameSeenKey));
    EXPECT_TRUE(WharfSaved(Guard(L"IN_PROCESS")));
    ASSERT_NO_FATAL_FAILURE(
        EnterWithGameState(0, [] { Tide::SetProfileBool(L"CH3-Wharf_IS_MG_Activated", false); }));
    EXPECT_FALSE(WharfSaved(CH3_Wharf::kMiniGameSeenKey)) << "the state in play is answered once";
    // 3 and 4: the broken bridge falls silent at the first entry of each, and only then.
    for (int state : {3, 4}) {
        SCOPED_TRACE(state);
        ASSERT_NO_FATAL_FAILURE(EnterWithGameState(state));
        EXPECT_FALSE(Answers("CATCHER_BROKEN_BRIDGE"));
        EXPECT_FALSE(WharfSaved(CH3_Wharf::kHarpoonWonKey)) << "a game won but not complete is no win";
        EXPECT_FALSE(Answers("FISHING_VILLAGE_TELEPORT"));
        ASSERT_NO_FATAL_FAILURE(EnterWithGameState(state));
        EXPECT_TRUE(Answers("CATCHER_BROKEN_BRIDGE")) << "answered once";
    }
    EXPECT_TRUE(WharfSaved(Guard(L"WIN_NOT_COMPLETE_WITHOUT_INVENTORY")));
    EXPECT_TRUE(WharfSaved(Guard(L"WIN_NOT_COMPLETE_WITH_INVENTORY")));
    // Back to the locked gun (its guard already set) for the real game, whose win is the state 1.
    ASSERT_NO_FATAL_FAILURE(EnterWithGameState(2));
    EXPECT_TRUE(Answers("CATCHER_BROKEN_BRIDGE"));

    // ---- From the Aquapolis centre with the cod liver oil ----
    ASSERT_NO_FATAL_FAILURE(WharfBaitAndDecoder());
    ASSERT_NO_FATAL_FAILURE(WharfSearch());
    // Back from the search, the broken bridge still answers an empty hand.
    ASSERT_TRUE(m_player->Click("CATCHER_BROKEN_BRIDGE")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_C3_WHARF_BROKEN_BRIDGE");
    Tide::SetProfileInt(L"HINT_GRAPH|CH1-VascoResidence|CH1-VascoRoom", 1);
    ASSERT_NO_FATAL_FAILURE(WharfHarpoon());
    EXPECT_TRUE(WharfSaved(Guard(L"WIN")));
    EXPECT_EQ(Tide::GetProfileInt(L"HINT_GRAPH|CH1-VascoResidence|CH1-VascoRoom", -1), 0)
        << "the win closes the hint's way into Vasco's room";
    ExpectInventory({L"CH3-BAIT", L"CH3-DECODER", L"CH3-MUZZLE"});
    // The win is answered once: a later entry rebuilds the look from the saved win alone.
    ASSERT_NO_FATAL_FAILURE(
        ComeBackWith({}, [] { Tide::SetProfileBool(L"CH3-Wharf_IS_MG_HARPOON_WIN", false); }));
    EXPECT_FALSE(WharfSaved(CH3_Wharf::kHarpoonWonKey));
    EXPECT_FALSE(Answers("FISHING_VILLAGE_TELEPORT"));
    ASSERT_NO_FATAL_FAILURE(
        ComeBackWith({}, [] { Tide::SetProfileBool(L"CH3-Wharf_IS_MG_HARPOON_WIN", true); }));
    EXPECT_TRUE(Answers("FISHING_VILLAGE_TELEPORT"));

    // ---- The source stolen: the submarine surfaces once, then waits until the sea hall is seen ----
    ASSERT_NO_FATAL_FAILURE(
        ComeBackWith({}, [] { Tide::SetProfileBool(CH3_Wharf::kSourceStolenKey, true); }));
    EXPECT_TRUE(WharfSaved(CH3_Wharf::kSubmarineKey));
    EXPECT_EQ(MessageKey(), L"BB_C3_WHARF_SUBMARINE_ARRIVES");
    ASSERT_TRUE(m_player->WaitUntil([] { return NoteAdded(CH3_Wharf::kNoteSubmarine); }, 1500,
                                    "the submarine has surfaced"))
        << m_player->LastError();
    EXPECT_EQ(Alpha("Submarine_VAO"), 0);
    ASSERT_NO_FATAL_FAILURE(ComeBackWith({}));
    EXPECT_NE(MessageKey(), L"BB_C3_WHARF_SUBMARINE_ARRIVES") << "the arrival is shown once";

    // ---- With the minefield map and the fuel ----
    ASSERT_NO_FATAL_FAILURE(ComeBackWith({L"CH3-MINEFIELD-MAP", L"CH3-CAN-WITH-FUEL"},
                                         [] { Tide::SetProfileBool(CH3_Wharf::kSeaHallVisitedKey, true); }));
    ASSERT_NO_FATAL_FAILURE(WharfTrawler());
    ExpectInventory({});
    ExpectDone(HintRange(283, 288), true);
    // Entering again shows the departed trawler without the movie.
    ASSERT_NO_FATAL_FAILURE(ComeBackWith({L"CH3-VASCO-SIGNET"}));
    EXPECT_EQ(OpenMonolog(), nullptr);
    EXPECT_TRUE(Answers("FISHING_VASCOS_SCHOONER_TELEPORT"));
    EXPECT_FALSE(Answers("CATCHER_TRALSHIK_CU"));
    ASSERT_NO_FATAL_FAILURE(WharfToTheSchooner());

    // ---- Vasco's schooner ----
    ASSERT_NE(Here<CH3_VascosSchooner>(), nullptr);
    const CollectibleCounts before = SharedCollectibleCounts();
    ASSERT_NO_FATAL_FAILURE(SchoonerSmokeBomb());
    ASSERT_NO_FATAL_FAILURE(SchoonerSourceOfEarth());
    EXPECT_EQ(SharedCollectibleCounts().money, before.money + 20) << "two money shells of 10";
    ExpectInventory({L"CH3-SMOKE-BOMB", L"CH3-SOURCE-OF-EARTH"});
    ExpectDone(HintRange(274, 279), true);
    ASSERT_NO_FATAL_FAILURE(ExpectNothingLeftIn(CH3_VascosSchooner::kSceneId));
    // The wharf's own note and shells are its own: the schooner's do not touch them.
    EXPECT_FALSE(Tide::GetProfileBool(L"CH3-Wharf_PM_isNoteReaded", false));
    ExpectNoDataGaps();
}

} // namespace
