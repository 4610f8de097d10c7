/*
 * Plays the city outskirts as a series of steps, each driving the location through the
 * LocationPlay helpers and checking hints, messages, saved keys, items and pictures. The steps
 * build on each other's saved state: the box left shut by the lever step is opened in the net
 * step, and the broken planks free the way into the search. Two steps leave for another scene and
 * take the outskirts over again on their return, while the walks end in the next location. With
 * m_interrupted set, the elevator step takes another route to the same end state.
 */
#include "tests/support/CityOutskirtsSteps.h"

#include "tests/support/CityOutskirtsHoPlay.h"
#include "tests/support/MermaidElevatorPlay.h"
#include "tests/support/PanelStrip.h"
#include "tests/support/SearchAchievement.h"

#include "core/NamedValueStore.h"
#include "content/chapter1/CH1_CityOutskirts.h"
#include "content/hidden_object/CH1_CityOutskirts_DHO.h"
#include "hud/InventoryPanel.h"
#include "scenes/DynamicHidenScene.h"
#include "scenes/KeySceneBase.h"
#include "scenes/VaoDoors.h"
#include "tests/support/TextHelpers.h"

using Tide::CH1_CityOutskirts;

namespace testsupport {

namespace {

// The scene's objects are looked up by these names, so the spelling has to stay exactly as it is,
// odd letters included.
constexpr const char* kBoxCatcher = "CATCHER_BOX_CU";
constexpr const char* kOutskirtsShowcaseCatcher = "CATCHER_SHOWCASE_CU";
constexpr const char* kSearchWay = "CATCHER_CITYOUTSCIRTS_HO";
constexpr const char* kWarningCatcher = "CATCHER_WARNING_CU";
constexpr const char* kMachineWay = "CATCHER_CITYOUTSCIRTS_MG";
constexpr const char* kMuseumWay = "CATCHER_TO_MUSEUM_UP";

} // namespace

// ---- The first visit ----

void CityOutskirtsSteps::OutskirtsLever() {
    // One hint action is asked for twice, because its target moves: first the catcher in the
    // location, then, once the close-up is open, the spot inside it. The "shelf:" prefix names
    // objects of the close-up.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_CityOutskirts::kHintLever, kBoxCatcher));
    ASSERT_NO_FATAL_FAILURE(Open(kBoxCatcher, CH1_CityOutskirts::kBoxCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CH1_CITYOUTSKIRTS_BOX_OPEN_CU");
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_CityOutskirts::kHintLever, "shelf:CATCHER_LEVER_CLICK"));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("CATCHER_LEVER_CLICK", L"CH1-LEVER-JACK"));
    EXPECT_TRUE(Done(CH1_CityOutskirts::kHintLever));
    EXPECT_TRUE(Saved(CH1_CityOutskirts::kLeverPickUpKey));

    // The lock wants the oyster plate: an empty hand only talks, and the box stays shut.
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_BOX_CLICK")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH1_CITYOUTSKIRTS_BOX_CLICK_EMPTY_CU");
    EXPECT_FALSE(Saved(CH1_CityOutskirts::kBoxOpenKey));
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
    EXPECT_TRUE(Answers(kBoxCatcher)) << "the net is still in the box";
    // The location has its own picture of the lever, apart from the one in the close-up, and it
    // must be gone too.
    EXPECT_EQ(Find("CH1-Outskirts-ity_lever-jack-patch_f")->GetColor().a, 0);
}

// Takes the bolt first and then reads the newspaper from the same open board, so the close-up is
// closed only once, at the end.
void CityOutskirtsSteps::OutskirtsBolt() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_CityOutskirts::kHintBolt, kWarningCatcher));
    ASSERT_NO_FATAL_FAILURE(Open(kWarningCatcher, CH1_CityOutskirts::kWarningCloseUp));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_CityOutskirts::kHintBolt, "shelf:CATCHER_CLICK_BOLT"));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("CATCHER_CLICK_BOLT", L"CH1-BOLT"));
    EXPECT_TRUE(Done(CH1_CityOutskirts::kHintBolt));
    EXPECT_TRUE(Saved(CH1_CityOutskirts::kBoltUsedKey));
    EXPECT_EQ(Find("shelf:CH1-CityOutskirts-WarningCU_CH1-BOLT_o")->GetColor().a, 0);

    // The newspaper pinned on the board, read: its close-up leads back to the board.
    ASSERT_NO_FATAL_FAILURE(Open("shelf:CATCHER_WARNING_NEWSPAPER_CU", CH1_CityOutskirts::kNewspaperCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CH1_CITYOUTSKIRTS_NEWSPAPER_OPEN_CU");
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_CLICK_NEWSPAPER")) << m_player->LastError();
    // The click does not close the view but swaps one close-up for another, so the wait looks for
    // the board's name and not for a closed close-up.
    ASSERT_TRUE(m_player->WaitUntil(
        [&] { return m_scene->GetCurrentCloseUpName() == CH1_CityOutskirts::kWarningCloseUp; }, 150,
        "back on the notice board"))
        << m_player->LastError();
    EXPECT_TRUE(NoteAdded(CH1_CityOutskirts::kNoteBoard));
    // The close-up's name alone does not tell that clicks are taken again, so the input is waited
    // for before the board is closed.
    ASSERT_NO_FATAL_FAILURE(WaitInputBack(200));
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
}

// ---- The second visit ----

void CityOutskirtsSteps::OutskirtsShowcase() {
    // The showcase's catcher and the way into the search change places in this step: before it
    // only the showcase leads on, after it only the search does. Both are checked on each side of
    // the change, the showcase at first through its hint and its opening.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_CityOutskirts::kHintMorgen, kOutskirtsShowcaseCatcher));
    EXPECT_FALSE(Answers(kSearchWay)) << "the planks close the way into the search";
    ASSERT_NO_FATAL_FAILURE(Open(kOutskirtsShowcaseCatcher, CH1_CityOutskirts::kShowcaseCloseUp));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_CityOutskirts::kHintMorgen, "shelf:CATCHER_MORGEN_CLICK"));
    // The planks only talk to an empty hand; the morning star breaks them.
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_MORGEN_CLICK")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH1_CITYOUTSKIRTS_SHOWCASE_CLICK_EMPTY_CU");
    EXPECT_FALSE(Saved(CH1_CityOutskirts::kMorgenUsedKey));
    // The same spot is clicked a second time, now with the morning star in hand, so the earlier
    // unset key proves that the item made the difference.
    ASSERT_NO_FATAL_FAILURE(HoldInView(L"CH1-MORGENSTERNHAND"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_MORGEN_CLICK")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(L"CH1-MORGENSTERNHAND", "shelf:CATCHER_MORGEN_CLICK"));
    EXPECT_TRUE(Saved(CH1_CityOutskirts::kMorgenUsedKey));
    EXPECT_TRUE(Done(CH1_CityOutskirts::kHintMorgen));
    // The close-up goes by itself after the use. The item is looked for in the panel only once the
    // hand is empty, because the use has to run to its end first.
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    ASSERT_NO_FATAL_FAILURE(WaitInputBack(200));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_FALSE(m_panel->HasItem(L"CH1-MORGENSTERNHAND")) << "the morning star is used up";
    EXPECT_FALSE(Answers(kOutskirtsShowcaseCatcher));
    EXPECT_TRUE(Answers(kSearchWay));
    // The planks' alpha sinks over some time, so it is waited for instead of being checked at
    // once.
    ASSERT_TRUE(m_player->WaitUntil([&] { return Find("CH1-CityOutskirts_planks_f")->GetColor().a == 0; },
                                    100, "the planks fade away"))
        << m_player->LastError();
}

void CityOutskirtsSteps::OutskirtsSearch() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_CityOutskirts::kHintSearchDone, kSearchWay));
    // Read before the search is entered, to compare with the count afterwards: with 2 before, 3 is
    // expected on the return, and the popup is asked about for 3.
    const int searches = StepSearchesWithoutHint();
    // The pointer is kept for Attach, which takes it once the search has been played; the scene id
    // checked after that proves that the outskirts are the location taken over.
    const Tide::QuenScene* search = LeaveThrough(kSearchWay, Tide::CH1_CityOutskirts_DHO::kSceneId);
    ASSERT_NE(search, nullptr);
    ASSERT_NO_FATAL_FAILURE(PlayCityOutskirtsHoToItsReward(m_game->app()));
    EXPECT_EQ(
        Tide::GetProfileInt(wide(Tide::CH1_CityOutskirts_DHO::kSceneId) + L"_complete_no_object_name", 0), 1);

    // Back in the outskirts the gold cufflinks fly into the panel.
    ASSERT_NO_FATAL_FAILURE(Attach(search));
    ASSERT_EQ(m_sceneId, CH1_CityOutskirts::kSceneId);
    ASSERT_NO_FATAL_FAILURE(Receive(wide(Tide::CH1_CityOutskirts_DHO::kRewardItem)));
    EXPECT_EQ(Tide::GetProfileInt(L"HIDEN_COMPLETE_WINDOW", 0), 0) << "handed over";
    EXPECT_EQ(StepSearchesWithoutHint(), searches + 1) << "a search played without a hint counts";
    // The congratulation shows at certain counts only. When it is due it has to be clicked away
    // here, or it would still be up for the checks and steps that follow.
    if (StepSearchPopupAt(searches + 1)) {
        ASSERT_NO_FATAL_FAILURE(DismissCongratulation(Tide::DynamicHidenScene::kAchievementCounter));
    }
    EXPECT_FALSE(Answers(kSearchWay)) << "the search is over";
    EXPECT_TRUE(Done(CH1_CityOutskirts::kHintSearchDone));
}

void CityOutskirtsSteps::OutskirtsElevator() {
    // The museum way is checked as closed before the machine is played and as open after it, so
    // the win is what unlocks it.
    EXPECT_FALSE(Answers(kMuseumWay)) << "the museum door is locked";
    // The machine is entered with the mermaid in sight in the panel, where its lock takes it from.
    ASSERT_NO_FATAL_FAILURE(ShowInPanel(m_game->app(), *m_scene, *m_player, *m_panel, {L"CH1-MERMAID"}));
    const Tide::QuenScene* game = LeaveThrough(kMachineWay, CH1_CityOutskirts::kMiniGameId);
    ASSERT_NE(game, nullptr);
    // The figure goes onto its mounting and the machine is played to its win, which sends the
    // player back.
    if (m_interrupted) {
        // Ended in its win pause, left by its back catcher, entered again while it answers, and ended.
        ASSERT_NO_FATAL_FAILURE(PlayMermaidElevatorToItsWin(*m_game, true));
        // This helper gets the ids of both scenes and the way in, since it leaves the machine and
        // enters it again itself. The plain branch needs only Attach after the win.
        ASSERT_NO_FATAL_FAILURE(
            InterruptInWinPause(CH1_CityOutskirts::kMiniGameId, CH1_CityOutskirts::kSceneId, kMachineWay));
    } else {
        ASSERT_NO_FATAL_FAILURE(PlayMermaidElevatorToItsWin(*m_game));
        ASSERT_NO_FATAL_FAILURE(Attach(game));
    }
    ASSERT_EQ(m_sceneId, CH1_CityOutskirts::kSceneId);
    // Both hint actions must be done by now; the id is printed so that a failure tells which one
    // is not.
    for (int id : {6, 7})
        EXPECT_TRUE(Done(id)) << id;
    EXPECT_FALSE(m_panel->HasItem(L"CH1-MERMAID")) << "the figure stays on the machine";

    CH1_CityOutskirts* outskirts = Here<CH1_CityOutskirts>();
    ASSERT_NE(outskirts, nullptr) << "the outskirts' own class plays them";
    ASSERT_NE(outskirts->GetMuseumDoor(), nullptr);
    // Only the plain run can expect the door to be moving on this return. After an interruption
    // just the lasting result is checked: the saved key and the two ways having changed places.
    if (!m_interrupted) {
        EXPECT_TRUE(outskirts->GetMuseumDoor()->IsScripted())
            << "the museum door opens by itself on this return";
    }
    EXPECT_TRUE(Saved(CH1_CityOutskirts::kDoorOpenedKey));
    EXPECT_TRUE(Answers(kMuseumWay));
    EXPECT_FALSE(Answers(kMachineWay));
}

// ---- Walks ----

void CityOutskirtsSteps::OutskirtsBackToTheEmbankment() {
    ASSERT_NO_FATAL_FAILURE(WalkThrough("back", CH1_CityOutskirts::kBackSceneId));
}

void CityOutskirtsSteps::OutskirtsToTheVillage() {
    ASSERT_NO_FATAL_FAILURE(WalkThrough("CATCHER_UP_FISHINGVILLAGE", "CH1-FishingVillage"));
}

// Three clicks on two spots: the plate on the lock, the bare hand on the same lock, then the net.
// Each is bound to its own state, so the oysters' hint must be done before the net's hint is asked
// for.
void CityOutskirtsSteps::OutskirtsNet() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_CityOutskirts::kHintOysters, "CATCHER_BOX_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_BOX_CU", CH1_CityOutskirts::kBoxCloseUp));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_CityOutskirts::kHintOysters, "shelf:CATCHER_BOX_CLICK"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(L"CH1-IMAGE-OYSTERS"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_BOX_CLICK")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(L"CH1-IMAGE-OYSTERS", "shelf:CATCHER_BOX_CLICK"));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_FALSE(m_panel->HasItem(L"CH1-IMAGE-OYSTERS"));
    EXPECT_TRUE(Done(CH1_CityOutskirts::kHintOysters));
    // The net's picture serves as the sign for the lid: alpha 0 while the box is shut, above 0
    // once it is open.
    EXPECT_EQ(Find("shelf:CH1-CityOutskirts-BoxCU_CH1-NET_O")->GetColor().a, 0) << "the lid is still shut";
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_CityOutskirts::kHintNet, "shelf:CATCHER_BOX_CLICK"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_BOX_CLICK")) << m_player->LastError();
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return Find("shelf:CH1-CityOutskirts-BoxCU_CH1-NET_O")->GetColor().a > 0; },
                            100, "the net is seen in the open box"))
        << m_player->LastError();
    // The hint action is the same as before the lid opened, but its target has moved from the lock
    // to the net.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_CityOutskirts::kHintNet, "shelf:CATCHER_NET_CLICK"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_NET_CLICK")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(L"CH1-NET"));
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_TRUE(Done(CH1_CityOutskirts::kHintNet));
    // With lever and net both taken the box has nothing left to give, so its catcher goes off,
    // unlike after the lever step, and the location shows the box open.
    EXPECT_FALSE(Answers("CATCHER_BOX_CU"));
    EXPECT_GT(Find("CH1-CityOutskirts_box-open_f")->GetColor().a, 0);
}

} // namespace testsupport
