/*
 * Plays the embankment location by clicking its areas as a player would, and after a step checks
 * the hints, notes, messages, panel items and saved values it should have changed. The steps share
 * the current scene, player and panel held in members, and they build on one another: the first
 * visit runs from the arrival to the morning star, and a later visit needs the parts won before
 * it. The window yields the violet door part and the juke-box the yellow one, and the door game
 * uses up both to open the house. When `m_interrupted` is set, the two mini-games take a longer
 * route that leaves and re-enters them around their win.
 */
#include "tests/support/CityEmbankmentSteps.h"

#include "tests/support/DoloresDoorPlay.h"
#include "tests/support/JukeBoxPlay.h"
#include "tests/support/PanelStrip.h"
#include "tests/support/TextHelpers.h"

#include "core/NamedValueStore.h"
#include "content/chapter1/CH1_CityEmbankment.h"
#include "content/chapter1/CH1_CityEmbankmentJukeBox_MG.h"
#include "content/chapter1/CH1_CityEmbankment_DoloresDoorMiniGame.h"
#include "hud/InventoryPanel.h"
#include "menus/CutSceneMonolog.h"
#include "scenes/KeySceneBase.h"
#include "scenes/VaoDoors.h"

using Tide::CH1_CityEmbankment;
using DoorGame = Tide::CH1_CityEmbankment_DoloresDoorMiniGame;
using JukeBox = Tide::CH1_CityEmbankmentJukeBox_MG;

namespace testsupport {

namespace {

// Callers pass as `otherwise` the opposite of the value they expect, so a key that was never
// written cannot pass for a saved one: the first-load flag is expected false and is asked with
// true.
bool EmbankmentFlag(const wchar_t* key, bool otherwise) {
    return Tide::GetProfileBool(std::wstring(L"CH1-CityEmbankment_") + key, otherwise);
}

} // namespace

// ---- The first visit ----

void CityEmbankmentSteps::EmbankmentArrival() {
    ASSERT_NE(Here<CH1_CityEmbankment>(), nullptr) << "the embankment's own class plays it";
    EXPECT_EQ(MessageKey(), L"BB_CH1_CITYEMBANKMEN_OPEN_LOC");
    EXPECT_TRUE(NoteAdded(CH1_CityEmbankment::kNoteArrival));
    // Area names are plain strings, so CATHCER_ here and CATCHER_ further down must each stay as
    // spelled.
    EXPECT_TRUE(Answers("CATHCER_CLICK_START_SCENE"));
    EXPECT_GT(Find("PersonsIdle_VAO")->GetColor().a, 0) << "the crowd waits for the cut-scene";
    ASSERT_TRUE(m_player->Click("CATHCER_NO_PASS")) << m_player->LastError();
    // A fatal failure inside a helper returns only from that helper; the wrapper makes this step
    // stop too, instead of clicking on in a state it did not expect.
    ASSERT_NO_FATAL_FAILURE(ExpectMessage(L"BB_CH1_CITYEMBANKMEN_GO_TO_BACK"));
}

// Needs the start area that the arrival step found answering. The crowd's alpha, above 0 before,
// must be 0 afterwards, and the start area must no longer answer, so the scene cannot be started
// twice.
void CityEmbankmentSteps::EmbankmentCutScene() {
    CH1_CityEmbankment* embankment = Here<CH1_CityEmbankment>();
    ASSERT_NE(embankment, nullptr);
    ASSERT_TRUE(m_player->Click("CATHCER_CLICK_START_SCENE")) << m_player->LastError();
    ASSERT_TRUE(embankment->GetMonolog()) << "the cut-scene plays in a monologue";
    ASSERT_NO_FATAL_FAILURE(InterruptInMonolog("the embankment's cut-scene", "CATHCER_CLICK_START_SCENE"));
    ASSERT_NO_FATAL_FAILURE(ClickMonologAway());
    EXPECT_FALSE(EmbankmentFlag(CH1_CityEmbankment::kFirstLoadKey, true));
    EXPECT_FALSE(Answers("CATHCER_CLICK_START_SCENE"));
    EXPECT_EQ(Find("PersonsIdle_VAO")->GetColor().a, 0) << "the crowd has gone";
    EXPECT_TRUE(NoteAdded(CH1_CityEmbankment::kNoteCutScene));
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
}

// The same hint is asked for twice: it points at the window in the world first, and at the part
// inside the close-up once that is open. Names inside a close-up carry the `shelf:` prefix for
// hints, clicks and lookups, but TakeFromCloseUp is given the bare name.
void CityEmbankmentSteps::EmbankmentWindow() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_CityEmbankment::kHintDoorPart, "CATCHER_WINDOW_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_WINDOW_CU", CH1_CityEmbankment::kWindowCloseUp));
    // Opening the window plays a movie, so the note, the flag and the visible part are checked
    // only after input has returned.
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    EXPECT_TRUE(NoteAdded(CH1_CityEmbankment::kNoteWindow));
    EXPECT_TRUE(EmbankmentFlag(CH1_CityEmbankment::kWindowMoviePlayedKey, false));
    EXPECT_GT(Find("shelf:CH1-CH1-VIOLET-DOOR-PART_o")->GetColor().a, 0)
        << "the part lies there after the movie";
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_CityEmbankment::kHintDoorPart, "shelf:CATCHER_CLICK_DOOR_PART"));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("CATCHER_CLICK_DOOR_PART", L"CH1-VIOLET-DOOR-PART"));
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_TRUE(Done(CH1_CityEmbankment::kHintDoorPart));
    EXPECT_FALSE(Answers("CATCHER_WINDOW_CU"));
    EXPECT_EQ(Find("CH1-CityEmbankment_curtain-patch_f")->GetColor().a, 0);
}

// Follows the window's pattern, except that opening brings a message and the note is checked after
// the newspaper is taken, not on opening.
void CityEmbankmentSteps::EmbankmentNewspaper() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_CityEmbankment::kHintNewspaper, "CATCHER_NEWSPAPER_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_NEWSPAPER_CU", CH1_CityEmbankment::kNewspaperCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CH1_CITYEMBANKMEN_NEWSPAPER_OPEN_CU");
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_CityEmbankment::kHintNewspaper, "shelf:CATCHER_CLICK_NEWSPAPER"));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("CATCHER_CLICK_NEWSPAPER", L"CH1-GAZETA"));
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_TRUE(Done(CH1_CityEmbankment::kHintNewspaper));
    EXPECT_TRUE(NoteAdded(CH1_CityEmbankment::kNoteNewspaper));
    EXPECT_FALSE(Answers("CATCHER_NEWSPAPER_CU"));
}

void CityEmbankmentSteps::EmbankmentPearls() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_CityEmbankment::kHintPearls, "CATCHER_STATUE_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_STATUE_CU", CH1_CityEmbankment::kStatueCloseUp));
    // The first click is made with an empty hand: it must only bring a message and leave the hint
    // on the statue. The same area is clicked again below with the pearls in hand.
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_CLICK_STATUE")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(ExpectMessage(L"BB_CH1_CITYEMBANKMEN_STATUE_CLICK_EMPTY_CU"));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_CityEmbankment::kHintPearls, "shelf:CATCHER_CLICK_STATUE"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(L"CH1-PEARLS"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_CLICK_STATUE")) << m_player->LastError();
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the world waits for the morning star";
    // The interruption has to come before the waits below, while the use of the pearls is still
    // playing out.
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(L"CH1-PEARLS", "shelf:CATCHER_CLICK_STATUE"));
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    // The hand must be empty before the panel is asked about the pearls.
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_FALSE(m_panel->HasItem(L"CH1-PEARLS")) << "both pearls are used up";
    EXPECT_TRUE(Done(CH1_CityEmbankment::kHintPearls));
    EXPECT_FALSE(Answers("CATCHER_STATUE_CU"));
    EXPECT_TRUE(Answers("CATCHER_CLICK_MORGENSHTERN"));
}

void CityEmbankmentSteps::EmbankmentMorningStar() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_CityEmbankment::kHintMorgen, "CATCHER_CLICK_MORGENSHTERN"));
    ASSERT_TRUE(m_player->Click("CATCHER_CLICK_MORGENSHTERN")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(L"CH1-MORGENSTERNHAND"));
    EXPECT_TRUE(Done(CH1_CityEmbankment::kHintMorgen));
    EXPECT_FALSE(Answers("CATCHER_CLICK_MORGENSHTERN"));
    // The loop relies on the hint ids being consecutive with the door part's lowest; in reverse
    // order it would check nothing. It also means the earlier steps of this visit must have been
    // played.
    for (int id = CH1_CityEmbankment::kHintDoorPart; id <= CH1_CityEmbankment::kHintPearls; ++id)
        EXPECT_TRUE(DoneSaved(id)) << id;
    // The newspaper may have gone into the fisherman's oven by now; the door part waits for its lock.
    for (const wchar_t* item : {L"CH1-VIOLET-DOOR-PART", L"CH1-MORGENSTERNHAND"})
        EXPECT_TRUE(SavedHolds(item)) << narrow(item);
    EXPECT_TRUE(Answers("CATCHER_UP_OUTSKIRTS"));
}

// ---- The visit with the record and the coin ----

void CityEmbankmentSteps::EmbankmentJukeBox() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(JukeBox::kHintRecord, "CATCHER_UP_JUKE_MG"));
    // The panel is left showing what the juke-box wants; the game's panel opens at the same place.
    ASSERT_NO_FATAL_FAILURE(ShowInPanel(m_game->app(), *m_scene, *m_player, *m_panel,
                                        {JukeBox::kRecordItem, JukeBox::kCoinItem}));
    // The returned scene is kept because the uninterrupted branch hands it to Attach after the
    // win.
    const Tide::QuenScene* game = LeaveThrough("CATCHER_UP_JUKE_MG", JukeBox::kSceneId);
    ASSERT_NE(game, nullptr);
    // The record and the coin go in, the shot wins and the yellow part is taken from the box.
    if (m_interrupted) {
        // Ended in its win pause, left by its back catcher, entered again while it answers, and ended.
        ASSERT_NO_FATAL_FAILURE(PlayJukeBoxMiniGameToItsWin(*m_game, true));
        ASSERT_NO_FATAL_FAILURE(
            InterruptInWinPause(JukeBox::kSceneId, CH1_CityEmbankment::kSceneId, "CATCHER_UP_JUKE_MG"));
    } else {
        ASSERT_NO_FATAL_FAILURE(PlayJukeBoxMiniGameToItsWin(*m_game));
        ASSERT_NO_FATAL_FAILURE(Attach(game));
    }
    // Both branches must end back at the embankment, since the checks below read that scene.
    ASSERT_EQ(m_sceneId, CH1_CityEmbankment::kSceneId);
    // The yellow part is the reward the door game needs next to the violet one from the window.
    ASSERT_NO_FATAL_FAILURE(Receive(L"CH1-YELLOW-DOOR-PART"));
    for (int id = JukeBox::kHintRecord; id <= JukeBox::kHintRewardTaken; ++id)
        EXPECT_TRUE(DoneSaved(id)) << id;
    for (const wchar_t* item : {JukeBox::kRecordItem, JukeBox::kCoinItem})
        EXPECT_FALSE(SavedHolds(item)) << "the juke-box keeps " << narrow(item);
    EXPECT_FALSE(Answers("CATCHER_UP_JUKE_MG"));
    EXPECT_EQ(Find("CH1-CityEmbankment_juke-box-mg-patch_f")->GetColor().a, 0);
    EXPECT_FALSE(Answers("CATCHER_HOUSE_UP")) << "Dolores's door is still locked";
}

// Needs the violet part from the window and the yellow one from the juke-box, both still in the
// panel.
void CityEmbankmentSteps::EmbankmentDoorGame() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(DoorGame::kYellowHint, "CATCHER_UP_CITY_MG"));
    // The panel is left showing both parts; the game's panel opens at the same place.
    ASSERT_NO_FATAL_FAILURE(ShowInPanel(m_game->app(), *m_scene, *m_player, *m_panel,
                                        {DoorGame::kYellowPart, DoorGame::kVioletPart}));
    const Tide::QuenScene* game = LeaveThrough("CATCHER_UP_CITY_MG", CH1_CityEmbankment::kDoorMiniGameId);
    ASSERT_NE(game, nullptr);
    // Both parts go into the lock and the chip is led over every pearl to the exit.
    if (m_interrupted) {
        // Ended in its win pause, left by its back catcher, entered again while it answers, and ended.
        ASSERT_NO_FATAL_FAILURE(PlayDoloresDoorMiniGameToItsWin(*m_game, true));
        ASSERT_NO_FATAL_FAILURE(
            InterruptInWinPause(CH1_CityEmbankment::kDoorMiniGameId, CH1_CityEmbankment::kSceneId,
                                "CATCHER_UP_CITY_MG"));
    } else {
        ASSERT_NO_FATAL_FAILURE(PlayDoloresDoorMiniGameToItsWin(*m_game));
        ASSERT_NO_FATAL_FAILURE(Attach(game));
    }
    ASSERT_EQ(m_sceneId, CH1_CityEmbankment::kSceneId);
    // Fetched after the return, because the step has been in another scene in between.
    CH1_CityEmbankment* embankment = Here<CH1_CityEmbankment>();
    ASSERT_NE(embankment, nullptr);
    for (int id : {DoorGame::kYellowHint, DoorGame::kVioletHint, DoorGame::kWinHint})
        EXPECT_TRUE(DoneSaved(id)) << id;
    for (const wchar_t* item : {DoorGame::kYellowPart, DoorGame::kVioletPart})
        EXPECT_FALSE(SavedHolds(item)) << "the lock keeps " << narrow(item);

    // On this first return the door opens by itself, once; the way into the house is open.
    Tide::VaoDoors* door = embankment->GetHouseDoor();
    ASSERT_NE(door, nullptr);
    EXPECT_TRUE(EmbankmentFlag(CH1_CityEmbankment::kDoorOpenedKey, false));
    EXPECT_TRUE(Answers("CATCHER_HOUSE_UP"));
    EXPECT_FALSE(Answers("CATCHER_UP_CITY_MG"));
    // Interrupted, that return came before the game was ended; the door opens under the pointer since.
    if (m_interrupted) return;
    EXPECT_TRUE(door->IsScripted()) << "the door opens by itself on this return";
    // Not playing alone would also hold for a door that has not started. Stopped at frame 0 keeps
    // waiting, and so does playing at frame 5; stopped at any later frame ends the wait.
    ASSERT_TRUE(m_player->WaitUntil([&] { return !door->IsPlaying() && door->GetFrame() > 0.0f; }, 400,
                                    "the door has opened"))
        << m_player->LastError();
}

// ---- Walks ----

void CityEmbankmentSteps::EmbankmentIntoDoloresHouse() {
    // The area answers only after the door game has been won, so this walk belongs after that
    // step.
    ASSERT_TRUE(Answers("CATCHER_HOUSE_UP")) << "the door is open";
    ASSERT_NO_FATAL_FAILURE(WalkThrough("CATCHER_HOUSE_UP", "CH1-DoloresHouse"));
}

// Uses the exit that the morning star step checks at its end.
void CityEmbankmentSteps::EmbankmentToTheOutskirts() {
    ASSERT_NO_FATAL_FAILURE(WalkThrough("CATCHER_UP_OUTSKIRTS", "CH1-CityOutskirts"));
}

} // namespace testsupport
