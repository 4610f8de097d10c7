// The city outskirts played with real mouse events on the sample tree, from the arrival up the street
// from the embankment (the morning star and the oyster plate in the panel) to the museum: the lever
// jack, the plate set into the box's lock, the box opened and the net taken, the planks broken with
// the morning star and the search behind them (its result written as the search stores it), the
// bolt and the newspaper on the notice board, and the mermaid's game (its win written as the game
// stores it) that opens the museum door once. After every step the hint button is asked and must
// point at the object where the next action really is.
#include "content/chapter1/CH1_CityOutskirts.h"

#include "app/core/NamedValueStore.h"
#include "hud/InventoryPanel.h"
#include "scenes/SceneManager.h"
#include "scenes/VaoDoors.h"
#include "tests/support/LocationPlay.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

using Tide::CH1_CityOutskirts;

namespace {

class CityOutskirtsPlay : public testsupport::LocationPlay {
protected:
    CH1_CityOutskirts* Outskirts() const { return Here<CH1_CityOutskirts>(); }
    void WaitInputBack() {
        ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetGuiLevel() == 0; }, 200, "the input comes back"))
            << m_player->LastError();
    }
};

TEST_F(CityOutskirtsPlay, FromTheStreetUpToTheMuseum) {
    ASSERT_NO_FATAL_FAILURE(ArriveAt("outskirts-play", CH1_CityOutskirts::kSceneId,
                                     {L"CH1-MORGENSTERNHAND", L"CH1-IMAGE-OYSTERS"}, {6, 13}));
    ASSERT_NE(Outskirts(), nullptr) << "the outskirts' own class plays them";

    // The box: the lever jack lies on its lid.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_CityOutskirts::kHintLever, "CATCHER_BOX_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_BOX_CU", CH1_CityOutskirts::kBoxCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CH1_CITYOUTSKIRTS_BOX_OPEN_CU");
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_CityOutskirts::kHintLever, "shelf:CATCHER_LEVER_CLICK"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_LEVER_CLICK")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(L"CH1-LEVER-JACK"));
    EXPECT_TRUE(Done(CH1_CityOutskirts::kHintLever));

    // The oyster plate into the lock, then a second click opens the box over the net.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_CityOutskirts::kHintOysters, "shelf:CATCHER_BOX_CLICK"));
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-IMAGE-OYSTERS"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_BOX_CLICK")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_FALSE(m_panel->HasItem(L"CH1-IMAGE-OYSTERS"));
    EXPECT_TRUE(Done(CH1_CityOutskirts::kHintOysters));
    EXPECT_EQ(Find("shelf:CH1-CityOutskirts-BoxCU_CH1-NET_O")->GetColor().a, 0) << "the lid is still shut";
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_CityOutskirts::kHintNet, "shelf:CATCHER_BOX_CLICK"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_BOX_CLICK")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return Find("shelf:CH1-CityOutskirts-BoxCU_CH1-NET_O")->GetColor().a > 0; },
                                    100, "the net is seen in the open box"))
        << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_CityOutskirts::kHintNet, "shelf:CATCHER_NET_CLICK"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_NET_CLICK")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(L"CH1-NET"));
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_TRUE(Done(CH1_CityOutskirts::kHintNet));
    EXPECT_FALSE(Answers("CATCHER_BOX_CU"));
    EXPECT_GT(Find("CH1-CityOutskirts_box-open_f")->GetColor().a, 0);

    // The morning star breaks the planks over the showcase; the search behind them opens.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_CityOutskirts::kHintMorgen, "CATCHER_SHOWCASE_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_SHOWCASE_CU", CH1_CityOutskirts::kShowcaseCloseUp));
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-MORGENSTERNHAND"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_MORGEN_CLICK")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    EXPECT_FALSE(m_panel->HasItem(L"CH1-MORGENSTERNHAND"));
    EXPECT_TRUE(Done(CH1_CityOutskirts::kHintMorgen));
    EXPECT_FALSE(Answers("CATCHER_SHOWCASE_CU"));
    ASSERT_TRUE(m_player->WaitUntil([&] { return Find("CH1-CityOutskirts_planks_f")->GetColor().a == 0; }, 100,
                                    "the planks fade away"))
        << m_player->LastError();

    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_CityOutskirts::kHintSearchDone, "CATCHER_CITYOUTSCIRTS_HO"));
    ASSERT_NE(LeaveThrough("CATCHER_CITYOUTSCIRTS_HO", CH1_CityOutskirts::kHidenSceneId), nullptr);
    // The search has no class of its own yet: the test writes its completion as the search stores it.
    WriteSearchComplete(CH1_CityOutskirts::kHidenSceneId);
    ASSERT_NO_FATAL_FAILURE(ReturnTo(CH1_CityOutskirts::kSceneId));
    EXPECT_TRUE(Done(CH1_CityOutskirts::kHintSearchDone));
    EXPECT_FALSE(Answers("CATCHER_CITYOUTSCIRTS_HO"));

    // The notice board: the bolt, and the newspaper pinned on it, read.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_CityOutskirts::kHintBolt, "CATCHER_WARNING_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_WARNING_CU", CH1_CityOutskirts::kWarningCloseUp));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_CityOutskirts::kHintBolt, "shelf:CATCHER_CLICK_BOLT"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_CLICK_BOLT")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(L"CH1-BOLT"));
    EXPECT_TRUE(Done(CH1_CityOutskirts::kHintBolt));
    EXPECT_EQ(Find("shelf:CH1-CityOutskirts-WarningCU_CH1-BOLT_o")->GetColor().a, 0);
    ASSERT_NO_FATAL_FAILURE(Open("shelf:CATCHER_WARNING_NEWSPAPER_CU", CH1_CityOutskirts::kNewspaperCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CH1_CITYOUTSKIRTS_NEWSPAPER_OPEN_CU");
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_CLICK_NEWSPAPER")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetCurrentCloseUpName() == CH1_CityOutskirts::kWarningCloseUp; },
                                    150, "back on the notice board"))
        << m_player->LastError();
    EXPECT_TRUE(NoteAdded(CH1_CityOutskirts::kNoteBoard));
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    ASSERT_TRUE(m_player->Click("close-up exit")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitClosed());

    // The mermaid from elsewhere starts the museum door's game.
    AddToInventory(L"CH1-MERMAID");
    ASSERT_NO_FATAL_FAILURE(Recharge());
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward(CH1_CityOutskirts::kMiniGameId, "CATCHER_CITYOUTSCIRTS_MG"));
    ASSERT_NE(LeaveThrough("CATCHER_CITYOUTSCIRTS_MG", CH1_CityOutskirts::kMiniGameId), nullptr);
    // The game has no class of its own yet: the test writes its win and the mermaid it used.
    WriteGameWon(CH1_CityOutskirts::kMiniGameId);
    MarkHintsDone({6, 7});
    RemoveFromInventory(L"CH1-MERMAID");
    ASSERT_NO_FATAL_FAILURE(ReturnTo(CH1_CityOutskirts::kSceneId));
    ASSERT_NE(Outskirts()->GetMuseumDoor(), nullptr);
    EXPECT_TRUE(Outskirts()->GetMuseumDoor()->IsScripted()) << "the museum door opens by itself on this return";
    EXPECT_TRUE(Answers("CATCHER_TO_MUSEUM_UP"));
    EXPECT_FALSE(Answers("CATCHER_CITYOUTSCIRTS_MG"));

    for (const wchar_t* item : {L"CH1-LEVER-JACK", L"CH1-NET", L"CH1-BOLT"})
        EXPECT_TRUE(m_panel->HasItem(item)) << testsupport::narrow(item);
    ASSERT_NE(LeaveThrough("CATCHER_TO_MUSEUM_UP", "CH1-Museum"), nullptr);
}

// The road on the left leads down to the fishing village and the back way to the embankment.
TEST_F(CityOutskirtsPlay, TheWaysOutLeadDownToTheVillageAndBackToTheEmbankment) {
    const std::pair<const char*, const char*> ways[] = {{"CATCHER_UP_FISHINGVILLAGE", "CH1-FishingVillage"},
                                                        {"back", "CH1-CityEmbankment"}};
    for (const auto& [way, scene] : ways) {
        SCOPED_TRACE(way);
        ASSERT_NO_FATAL_FAILURE(ArriveAt("outskirts-ways", CH1_CityOutskirts::kSceneId, {}, {8, 13}));
        ASSERT_NE(LeaveThrough(way, scene), nullptr);
    }
}

} // namespace
