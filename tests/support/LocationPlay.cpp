/*
 * Plays the game as a scripted user and checks what it saves. StartGame builds a game over the
 * home folder, Attach binds the scene, its panel, its hint button and a player to the fixture, and
 * the steps below click by name and wait on conditions with a limit. Those bindings hold for one
 * scene only, so each step that changes the scene drops the player and attaches again. Quitting
 * copies the home folder aside and continuing copies it back, which lets one test go on from
 * another or break off play at chosen moments. Checks read either the saved profile or the live
 * scene.
 */
#include "tests/support/LocationPlay.h"
#include "tests/support/AchievementPopUp.h"

#include "core/GameNames.h"
#include "core/NamedValueStore.h"
#include "core/Profile.h"
#include "core/SaveSlotWindow.h"
#include "core/UserAccounts.h"
#include "extras/Lily.h"
#include "extras/LilyCounterTutorial.h"
#include "extras/SeaInhabitantCongratulation.h"
#include "framework/TextML.h"
#include "hints/HintObj.h"
#include "hints/HintRecords.h"
#include "hints/HintSystem.h"
#include "hud/AchievementThresholds.h"
#include "hud/AchievementsCongratulation.h"
#include "hud/HintPanelBtn.h"
#include "hud/HintParticleEffect.h"
#include "hud/HoMsg.h"
#include "hud/InventoryItemKeys.h"
#include "hud/InventoryPanel.h"
#include "hud/InventoryPanelCongratulationWindow.h"
#include "hud/InventoryPanelItemInInventory.h"
#include "hud/InventoryPanelSpider.h"
#include "hud/JournalSystem.h"
#include "hud/MapScene.h"
#include "menus/ButtonWithText.h"
#include "menus/CutSceneMonolog.h"
#include "menus/YesNoDlg.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/KeySceneBase.h"
#include "scenes/MotionCatcherTeleport.h"
#include "scenes/MotionCatcher.h"
#include "scenes/SceneManager.h"
#include "scenes/Tutorial.h"
#include "tests/support/KeySceneLookup.h"
#include "tests/support/PanelStrip.h"
#include "tests/support/SceneLook.h"
#include "tests/support/TextHelpers.h"

#include <algorithm>
#include <filesystem>

namespace testsupport {

// ---- Fixture ----

void LocationPlay::SetUp() {
    ASSERT_TRUE(TreeWritten());
}

// The player works on the game's app and scene, so it goes first. The data gaps are read from the
// game and have to be reported before it is destroyed. The active tutorial steps are not held by
// the game object and are cleared apart, so none reach the next test.
void LocationPlay::TearDown() {
    m_player.reset();
    ExpectNoDataGaps();
    m_game.reset();
    Tide::Tutorial::ClearActiveSteps();
}

// The list belongs to the game, so this is called just before a game is let go. It uses EXPECT,
// which records a failure and lets the caller finish its clean-up; without a game there is nothing
// to report.
void LocationPlay::ExpectNoDataGaps() const {
    if (m_game == nullptr) return;
    std::string listed;
    for (const std::string& line : m_game->DataGaps())
        listed += "\n  " + line;
    EXPECT_TRUE(listed.empty()) << "the game met gaps in the sample tree:" << listed;
}

// ---- Starting and arriving ----

void LocationPlay::StartGame(const std::string& tag) {
    // The old game is destroyed before the new one is made. Assigning over it alone would build
    // the second game while the first still lived on the same home folder.
    m_player.reset();
    ExpectNoDataGaps();
    m_game.reset();
    m_game = std::make_unique<ScriptedVelkorGame>(TreePath(), tag, m_home.path());
    ASSERT_TRUE(m_game->ok()) << m_game->error();
    // A user id of -1 means that no player is loaded. A home folder that already holds a player
    // keeps that one; only a fresh one gets a new user, and only when the test wants a saved
    // player.
    if (m_savedPlayer && Tide::Profile::GetInstance()->GetUserId() == -1) {
        ASSERT_TRUE(Tide::CreateUser(L"Player"));
        ASSERT_NE(Tide::Profile::GetInstance()->GetUserId(), -1);
    }
    // The hint button is written as charged before a scene is entered, so the first AskHint can
    // press the skull at once.
    Tide::SetProfileInt(L"HINT_PANEL_BTN_STATE", Tide::HintPanelBtn::kReady);
    Tide::SetProfileFloat(L"HINT_PANEL_BTN_FILL", 360.0f);
}

void LocationPlay::ArriveAt(const std::string& tag, const std::string& sceneId,
                            const std::vector<std::wstring>& items, OpenHints open,
                            const std::function<void()>& prepare) {
    // The game has to run before the profile is written, and the profile has to be complete before
    // the scene is entered from it. prepare comes after the inventory and the hints, so it can
    // change both; the scene to enter is written last and wins over whatever prepare set there.
    ASSERT_NO_FATAL_FAILURE(StartGame(tag));
    SetInventory(items);
    MarkHintsDoneOutside(open);
    if (prepare) prepare();
    Tide::SetProfileString(Tide::kCurrentSceneKey, wide(sceneId));
    ASSERT_NO_FATAL_FAILURE(EnterSaved());
}

void LocationPlay::EnterSaved() {
    m_player.reset();
    // There is no earlier scene to tell the new one from, so Attach gets no mark.
    m_game->app().EnterCurrentScene(nullptr);
    ASSERT_NO_FATAL_FAILURE(Attach(nullptr));
}

// Binds the fixture to the scene that follows the one marked by `from`. m_scene is null during the
// wait, so after a failure Find and OpenMonolog answer null instead of reaching into the old
// scene. m_sceneId is set before the casts, so that their failure messages can name the scene.
void LocationPlay::Attach(const SceneMark& from) {
    m_player.reset();
    m_scene = nullptr;
    Tide::QuenScene* scene = m_game->WaitForScene(from);
    ASSERT_NE(scene, nullptr) << "no scene came";
    m_sceneId = m_game->app().GetSceneManager()->GetCurrentSceneId();
    m_scene = dynamic_cast<Tide::KeySceneBase*>(scene);
    ASSERT_NE(m_scene, nullptr) << m_sceneId << " is not a location";
    m_panel = dynamic_cast<Tide::InventoryPanel*>(m_scene->GetInventoryPanel());
    ASSERT_NE(m_panel, nullptr) << m_sceneId;
    m_button = dynamic_cast<Tide::HintPanelBtn*>(m_scene->GetHintButton());
    ASSERT_NE(m_button, nullptr) << m_sceneId;
    // The player resolves each clicked name through Find, so every name Find knows can be given to
    // Click. It also holds the scene by reference, which is why it is dropped whenever the scene
    // changes.
    m_player = std::make_unique<ScriptedPlayer>(m_game->app(), *m_scene,
                                                [this](const std::string& name) { return Find(name); });
    // Clicks are let through only after the entry, the screen fade and the panel's own movement
    // are over, so callers can act directly after Attach.
    ASSERT_TRUE(m_player->WaitForEntry()) << m_player->LastError();
    ASSERT_TRUE(m_game->WaitForScreenFades());
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_panel->IsIdle(); }, 300, "the panel settles"))
        << m_player->LastError();
}

// Unlike WalkThrough this does not attach, so it can also lead into a scene that lacks what Attach
// demands. Afterwards the fixture has no player, scene, panel or button, while m_sceneId still
// names the location that was left. A wrong scene is recorded as a failure but still returned;
// null means that the click failed or nothing came.
Tide::QuenScene* LocationPlay::LeaveThrough(const std::string& catcher, const std::string& sceneId) {
    const SceneMark before = m_game->CurrentScene();
    if (m_player == nullptr || !m_player->Click(catcher)) {
        ADD_FAILURE() << "no click on " << catcher << ": "
                      << (m_player ? m_player->LastError() : "no player");
        return nullptr;
    }
    m_player.reset();
    m_scene = nullptr;
    m_panel = nullptr;
    m_button = nullptr;
    Tide::QuenScene* next = m_game->WaitForScene(before);
    EXPECT_NE(next, nullptr) << catcher << " led nowhere";
    EXPECT_EQ(m_game->app().GetSceneManager()->GetCurrentSceneId(), sceneId) << "through " << catcher;
    return next;
}

void LocationPlay::WalkThrough(const std::string& catcher, const std::string& sceneId) {
    // The mark is taken before the click, since the click starts the change and the wait must tell
    // the new scene from this one.
    const SceneMark before = m_game->CurrentScene();
    ASSERT_NE(m_player, nullptr);
    ASSERT_TRUE(m_player->Click(catcher)) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Attach(before));
    ASSERT_EQ(m_sceneId, sceneId) << "through " << catcher;
}

void LocationPlay::GoOn(const std::string& catcher, const std::string& sceneId,
                        const std::string& hintScene) {
    // The mouse is first moved to a point inside the scene and the panel is given time to close,
    // so that it is neither open nor moving when the hint is asked for and the catcher clicked.
    int x = 0, y = 0;
    ASSERT_TRUE(m_player->SceneToWindow(640, 300, true, x, y));
    m_player->MoveToWindow(x, y);
    ASSERT_NO_FATAL_FAILURE(WaitPanelSettled());
    // The hint may point past the next scene: with sceneId "b" and hintScene "c" the catcher leads
    // into b while the next action lies in c. Without a hintScene the action is expected in the
    // scene entered.
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward(hintScene.empty() ? sceneId : hintScene, catcher));
    ASSERT_NO_FATAL_FAILURE(WalkThrough(catcher, sceneId));
}

// Changes the scene by a direct call, with no click. The target may be the current scene itself,
// as in Recharge; the mark then tells the new object from the old one, since the id is the same.
void LocationPlay::ReturnTo(const std::string& sceneId) {
    const SceneMark before = m_game->CurrentScene();
    m_player.reset();
    Tide::ChangeScene(sceneId, 0.0f);
    ASSERT_NO_FATAL_FAILURE(Attach(before));
    ASSERT_EQ(m_sceneId, sceneId);
}

void LocationPlay::TravelByMap(const std::string& sceneId) {
    const SceneMark before = m_game->CurrentScene();
    ASSERT_NE(m_player, nullptr);
    ASSERT_TRUE(m_player->Click("compass")) << m_player->LastError();
    // The map counts as open only when it offers a button for sceneId and its level has the input.
    // A place the map does not offer therefore fails here, with the state of the map in the
    // message, and not later at the click.
    ASSERT_TRUE(m_player->WaitUntil(
        [&] {
            Tide::MapScene* map = OpenMap();
            return map != nullptr && map->FindLocationButton(sceneId) != nullptr &&
                   m_scene->GetGuiLevel() == Tide::MapScene::kGuiLevel;
        },
        200, "the map opens"))
        << m_player->LastError() << " (GUI level " << m_scene->GetGuiLevel() << ", map "
        << (OpenMap() != nullptr ? "open" : "not open") << ")";
    ASSERT_TRUE(m_game->WaitForScreenFades());
    ASSERT_TRUE(m_player->WaitTicks(40)); // the buttons fade in
    ASSERT_TRUE(m_player->Click("map:" + sceneId)) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Attach(before));
    ASSERT_EQ(m_sceneId, sceneId) << "by the map";
}

// ---- A saved game kept between tests ----

namespace {

// One folder for each name under a root set by the build, so a later test finds what an earlier
// one kept.
std::filesystem::path KeptFolder(const std::string& name) {
    return std::filesystem::path(TIDE_PLAYTHROUGH_SAVES) / name;
}

} // namespace

// Ends the running game and copies its home folder under `name`. The copy is made only after the
// game has quit and been destroyed, so whatever it writes on the way out is included. Afterwards
// there is no game: the caller has to start one before it uses the fixture again.
void LocationPlay::QuitAndKeep(const std::string& name) {
    ASSERT_TRUE(m_savedPlayer) << "only a player of the game's accounts is saved";
    ASSERT_NE(m_game, nullptr);
    m_player.reset();
    m_scene = nullptr;
    m_panel = nullptr;
    m_button = nullptr;
    m_game->Quit();
    ExpectNoDataGaps();
    m_game.reset();
    const std::filesystem::path kept = KeptFolder(name);
    std::error_code error;
    // An earlier copy is removed first. The copy below does not overwrite, so a file left there
    // under the same name would make it fail, and one with another name would mix into the kept
    // game.
    std::filesystem::remove_all(kept, error);
    std::filesystem::create_directories(kept, error);
    ASSERT_FALSE(error) << kept << ": " << error.message();
    std::filesystem::copy(m_home.path(), kept, std::filesystem::copy_options::recursive, error);
    ASSERT_FALSE(error) << kept << ": " << error.message();
}

void LocationPlay::CopyKept(const std::string& name) {
    const std::filesystem::path kept = KeptFolder(name);
    ASSERT_TRUE(std::filesystem::is_directory(kept))
        << "no game kept under \"" << name << "\": the test that plays up to it runs first";
    std::error_code error;
    // Overwriting is needed because the home folder often still holds the files of the game just
    // quit. Files that the kept game lacks stay where they are, so a caller that needs the kept
    // game alone empties the folder first, as ExpectGainsOf does.
    std::filesystem::copy(
        kept, m_home.path(),
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing, error);
    ASSERT_FALSE(error) << error.message();
    // The player now comes from the game's accounts, so QuitAndKeep may keep this game again.
    m_savedPlayer = true;
}

void LocationPlay::ContinueKept(const std::string& name, const std::string& tag) {
    // The files have to be in place before the game starts on them, and the kept slot has to be
    // turned to before the scene is entered, since the scene id and its state come from that slot.
    ASSERT_NO_FATAL_FAILURE(CopyKept(name));
    ASSERT_NO_FATAL_FAILURE(StartGame(tag));
    ASSERT_NE(Tide::Profile::GetInstance()->GetUserId(), -1) << "the kept player is loaded";
    TurnToKeptSlot();
    ASSERT_NO_FATAL_FAILURE(EnterSaved());
}

void LocationPlay::ContinuePart(const std::string& kept, const std::string& tag, const std::string& sceneId) {
    // From here on a spent hint button is not refilled by entering the scene again: AskHint asks
    // the scene directly, and the play goes on undisturbed.
    m_rechargeByEntering = false;
    ASSERT_NO_FATAL_FAILURE(ContinueKept(kept, tag));
    ASSERT_EQ(m_sceneId, sceneId) << "the kept game goes on where it was left";
}

// ---- Interrupted play ----

void LocationPlay::Interrupt(const std::string& moment, const std::string& continuedIn) {
    // Does nothing unless the test plays with interruptions, so the same steps serve both kinds of
    // run. When it does run, each pointer to a scene, panel or object taken before the call is
    // dead after it, and the close-ups have to be opened again.
    if (!m_interrupted) return;
    SCOPED_TRACE("quit " + std::to_string(m_quits + 1) + ": " + moment);
    ASSERT_FALSE(m_interruptKept.empty());
    // Copied now because continuing overwrites m_sceneId. continuedIn is for a quit in a scene the
    // fixture has not attached to, where m_sceneId still names the location before it.
    const std::string sceneId = continuedIn.empty() ? m_sceneId : continuedIn;
    // The count makes each start's tag differ: with two quits behind it and m_interruptKept "run",
    // the trace says "quit 3" and the game starts as "run-3".
    ++m_quits;
    ASSERT_NO_FATAL_FAILURE(QuitAndKeep(m_interruptKept));
    ASSERT_NO_FATAL_FAILURE(ContinueKept(m_interruptKept, m_interruptKept + "-" + std::to_string(m_quits)));
    ASSERT_EQ(m_sceneId, sceneId) << "the game goes on where it was ended";
}

// Quits during the pause after a win, leaves the won game by its back catcher, and quits once
// more, either in the game entered again or in the location. With interruptions off, the Interrupt
// calls do nothing, but the way back and the second visit are still played.
void LocationPlay::InterruptInWinPause(const std::string& gameId, const std::string& locationId,
                                       const std::string& catcher) {
    SCOPED_TRACE("the win pause of " + gameId);
    // The id is asked of the scene manager because LeaveThrough, which may have led here, leaves
    // m_sceneId at the location.
    ASSERT_EQ(m_game->app().GetSceneManager()->GetCurrentSceneId(), gameId) << "the game pauses on its win";
    // Ended in the pause: the game goes on in the won game.
    m_player.reset();
    ASSERT_NO_FATAL_FAILURE(Interrupt("in the win pause of " + gameId, gameId));
    auto* game = dynamic_cast<Tide::KeySceneBase*>(m_game->CurrentScene());
    ASSERT_NE(game, nullptr);
    // Left by its back catcher unless it has left by itself meanwhile.
    if (m_game->app().GetSceneManager()->GetCurrentSceneId() == gameId) {
        m_player.reset();
        // A separate player with a lookup of its own: the fixture may have no scene or panel bound
        // here, and Find answers null without them. The fixture's player is dropped first, so that
        // only one drives the game.
        ScriptedPlayer inGame(m_game->app(), *game, [game](const std::string& name) -> Tide::BaseGameObj* {
            return name == "back" ? game->GetBackCatcher() : nullptr;
        });
        Tide::MotionCatcherTeleport* back = game->GetBackCatcher();
        ASSERT_NE(back, nullptr);
        ASSERT_TRUE(back->IsMouseEnabled() && !back->IsDisabled()) << "the way back answers in the win pause";
        ASSERT_TRUE(inGame.Click("back")) << inGame.LastError();
    }
    // The won game serves as the mark, so Attach waits for the scene that comes after it. This
    // holds too when the game left by itself in the meantime.
    ASSERT_NO_FATAL_FAILURE(Attach(game));
    ASSERT_EQ(m_sceneId, locationId) << "the back catcher leads to the game's location";
    // What the location shows on the return from the won game is let run first.
    ASSERT_TRUE(m_player->WaitUntil([&] { return OpenMonolog() == nullptr && m_scene->GetGuiLevel() == 0; },
                                    3000, "the location takes input"))
        << m_player->LastError();
    // A location may shut the entry once its game is won. If it still answers, the won game is
    // entered again and quit there as well, and then left by its back catcher; otherwise the
    // second quit falls in the location.
    if (Answers(catcher)) {
        const Tide::QuenScene* again = LeaveThrough(catcher, gameId);
        ASSERT_NE(again, nullptr);
        ASSERT_NO_FATAL_FAILURE(Interrupt("the won " + gameId + " entered again", gameId));
        ASSERT_NO_FATAL_FAILURE(WalkThrough("back", locationId));
    } else {
        ASSERT_NO_FATAL_FAILURE(Interrupt("the location after the win of " + gameId));
    }
}

void LocationPlay::InterruptAfterUse(const std::wstring& item, const std::string& target) {
    if (!m_interrupted) return;
    SCOPED_TRACE("after " + narrow(item) + " on " + target);
    // The quit has to come after the use has reached the profile, so the saved inventory is
    // watched and not the panel. That also makes a later SavedHolds meaningful: if the item is
    // there again, continuing has given it back.
    ASSERT_TRUE(m_player->WaitUntil([&] { return !SavedHolds(item); }, 100, "the item leaves the inventory"))
        << m_player->LastError();
    const bool inCloseUp = target.rfind("shelf:", 0) == 0;
    const std::string closeUp = m_openedCloseUp;
    const std::string catcher = m_openedWith;
    ASSERT_NO_FATAL_FAILURE(Interrupt("after " + narrow(item) + " on " + target));
    // Continuing may start a monologue or hold the input for a while; nothing is clicked before
    // both are over.
    ASSERT_TRUE(m_player->WaitUntil([&] { return OpenMonolog() == nullptr && m_scene->GetGuiLevel() == 0; },
                                    3000, "the location takes input"))
        << m_player->LastError();
    // A target on the shelf can be clicked only with its close-up open, so the one opened last is
    // opened again through the same catcher, provided that it still answers.
    if (inCloseUp && Answers(catcher)) {
        ASSERT_NO_FATAL_FAILURE(Open(catcher, closeUp));
    }
    if (SavedHolds(item)) {
        // Given back: the sequence runs again.
        ASSERT_NO_FATAL_FAILURE(HoldInView(item));
        ASSERT_TRUE(m_player->Click(target)) << m_player->LastError();
        ASSERT_TRUE(m_player->WaitUntil([&] { return !SavedHolds(item); }, 100, "the item is used again"))
            << m_player->LastError();
    }
}

void LocationPlay::InterruptInMonolog(const std::string& what, const std::string& trigger) {
    if (!m_interrupted) return;
    // The caller has to be inside the monologue; a quit at some other moment would test something
    // else.
    ASSERT_NE(OpenMonolog(), nullptr) << what << " plays";
    // The close-up counts only if it is the one Open recorded, because only then is m_openedWith
    // the catcher that leads back into it.
    const bool inCloseUp =
        m_scene->GetCurrentCloseUp() != nullptr && m_scene->GetCurrentCloseUpName() == m_openedCloseUp;
    const std::string closeUp = m_openedCloseUp;
    const std::string catcher = m_openedWith;
    ASSERT_NO_FATAL_FAILURE(Interrupt("in " + what));
    ASSERT_TRUE(m_player->WaitTicks(30));
    if (OpenMonolog() != nullptr) return; // played again from its start
    if (inCloseUp && Answers(catcher)) {
        ASSERT_NO_FATAL_FAILURE(Open(catcher, closeUp));
    }
    // The monologue did not come back by itself, so its trigger is clicked once more if it is
    // still there and answers. If it does not answer, the story is taken as told and the play goes
    // on. An empty trigger means that there is nothing to click.
    if (trigger.empty() || Find(trigger) == nullptr) return;
    const bool onShelf = trigger.rfind("shelf:", 0) == 0;
    // The prefix "shelf:" is six characters long: for "shelf:key" the close-up is asked about
    // "key", while Find and Click take the full name.
    if (onShelf ? CloseUpAnswers(trigger.substr(6)) : Answers(trigger)) {
        ASSERT_TRUE(m_player->Click(trigger)) << m_player->LastError();
    }
}

// Expects the continued game to lead back out of the won game by itself, where the overload with
// three arguments clicks its way out. The steps of ContinueKept are written out here because that
// one attaches to the first scene that comes, and here this may be the won game, which is about to
// be left.
void LocationPlay::InterruptInWinPause(const std::string& what) {
    if (!m_interrupted) return;
    SCOPED_TRACE("quit " + std::to_string(m_quits + 1) + ": in " + what);
    ASSERT_FALSE(m_interruptKept.empty());
    const std::string game = m_game->app().GetSceneManager()->GetCurrentSceneId();
    ++m_quits;
    ASSERT_NO_FATAL_FAILURE(QuitAndKeep(m_interruptKept));
    ASSERT_NO_FATAL_FAILURE(CopyKept(m_interruptKept));
    ASSERT_NO_FATAL_FAILURE(StartGame(m_interruptKept + "-" + std::to_string(m_quits)));
    ASSERT_NE(Tide::Profile::GetInstance()->GetUserId(), -1) << "the kept player is loaded";
    TurnToKeptSlot();
    m_game->app().EnterCurrentScene(nullptr);
    const Tide::QuenScene* first = m_game->WaitForScene(nullptr);
    ASSERT_NE(first, nullptr) << "no scene came";
    const bool inTheGame = m_game->app().GetSceneManager()->GetCurrentSceneId() == game;
    // If the first scene is the won game, it is passed as the mark and Attach waits for the next
    // one. If the game went straight on in another scene, that scene is the one wanted, so no mark
    // is given.
    ASSERT_NO_FATAL_FAILURE(Attach(inTheGame ? first : nullptr));
    EXPECT_NE(m_sceneId, game) << "the won game leads back";
}

// Collects what a play has gained so far, as saved. The lists are sorted so that two plays which
// took things in a different order still compare equal. An id can stand in several hint records
// and would be listed once for each: 12, 7, 12 becomes 7, 12, and unique needs the sorting before
// it.
LocationPlay::Gains LocationPlay::CurrentGains() {
    Gains gains;
    gains.inventory = SavedInventory();
    std::sort(gains.inventory.begin(), gains.inventory.end());
    for (const Tide::HintRecord& row : Tide::AllHintRecords())
        if (DoneSaved(row.id)) gains.hintsDone.push_back(row.id);
    std::sort(gains.hintsDone.begin(), gains.hintsDone.end());
    gains.hintsDone.erase(std::unique(gains.hintsDone.begin(), gains.hintsDone.end()), gains.hintsDone.end());
    gains.notes = Tide::JournalSystem::GetAddedNotes();
    std::sort(gains.notes.begin(), gains.notes.end());
    // The counters and the collectibles live in the shared slot, read in one visit to it (each
    // switch of slots saves one file and loads the other).
    static_assert(Tide::AchievementThresholds::kAchievementSlot == Tide::SaveSlotWindow::kSharedSlot);
    // The player's own values are read above, before this turns the profile to the shared slot.
    Tide::SaveSlotWindow shared;
    for (int counter = 0; counter < Tide::AchievementThresholds::kCounterCount; ++counter)
        gains.counters.push_back(Tide::AchievementThresholds::GetAchievementCounter(counter));
    const CollectibleCounts found = SharedCollectibleCounts();
    gains.turtles = found.turtles;
    gains.inhabitants = found.inhabitants;
    gains.money = found.money;
    return gains;
}

void LocationPlay::ExpectGainsOf(const std::string& kept, const std::vector<int>& entryCounters) {
    // Taken before the quit, because the values are read from the running game's profile and the
    // kept game replaces it below.
    const Gains here = CurrentGains();
    ASSERT_NO_FATAL_FAILURE(QuitAndKeep(m_interruptKept));
    // The other game alone in the home folder, started as at any start.
    std::error_code error;
    // The home folder is emptied because CopyKept only adds and overwrites; a file of this game
    // left behind could be counted as a gain of the other.
    for (const auto& entry : std::filesystem::directory_iterator(m_home.path()))
        std::filesystem::remove_all(entry.path(), error);
    ASSERT_NO_FATAL_FAILURE(CopyKept(kept));
    ASSERT_NO_FATAL_FAILURE(StartGame(kept + "-compared"));
    ASSERT_NE(Tide::Profile::GetInstance()->GetUserId(), -1) << "the kept player is loaded";
    TurnToKeptSlot();
    const Gains there = CurrentGains();
    EXPECT_EQ(here.inventory, there.inventory) << "the inventory";
    EXPECT_EQ(here.hintsDone, there.hintsDone) << "the hint actions done";
    EXPECT_EQ(here.notes, there.notes) << "the journal notes";
    for (int counter = 0; counter < Tide::AchievementThresholds::kCounterCount; ++counter) {
        const size_t at = size_t(counter);
        // Counters that rise with each entry run ahead in an interrupted play, which enters scenes
        // more often. For those a higher value passes: 7 against 5 is accepted, 4 against 5 is
        // not. The others have to match exactly.
        if (std::find(entryCounters.begin(), entryCounters.end(), counter) != entryCounters.end())
            EXPECT_GE(here.counters[at], there.counters[at]) << "the achievement counter " << counter;
        else
            EXPECT_EQ(here.counters[at], there.counters[at]) << "the achievement counter " << counter;
    }
    EXPECT_EQ(here.turtles, there.turtles) << "the turtle symbols";
    EXPECT_EQ(here.inhabitants, there.inhabitants) << "the sea inhabitants";
    EXPECT_EQ(here.money, there.money) << "the money shells";
}

// ---- The profile ----

void LocationPlay::SetInventory(const std::vector<std::wstring>& items) {
    // An inventory of two items is saved as INVENTORY_POS_0 and INVENTORY_POS_1, a count of 1
    // under each item's own key, and a total of 2. A shorter list leaves old positions behind, but
    // SavedInventory reads only below the total. The own counts of items dropped from the list are
    // not touched here.
    for (size_t i = 0; i < items.size(); ++i) {
        Tide::SetProfileString(L"INVENTORY_POS_" + std::to_wstring(i), items[i]);
        Tide::SetProfileInt(Tide::ItemCountKey(items[i]), 1);
    }
    Tide::SetProfileInt(L"INVENTORY_ITEMS_COUNT", static_cast<int>(items.size()));
}

void LocationPlay::AddToInventory(const std::wstring& item) {
    std::vector<std::wstring> items = SavedInventory();
    items.push_back(item);
    SetInventory(items);
}

void LocationPlay::RemoveFromInventory(const std::wstring& item) {
    std::vector<std::wstring> items = SavedInventory();
    items.erase(std::remove(items.begin(), items.end(), item), items.end());
    SetInventory(items);
    // SetInventory writes only the keys of the items that remain, so the removed item's count is
    // cleared here.
    Tide::SetProfileInt(Tide::ItemCountKey(item), 0);
}

// Reads the profile and not the panel, so it also works when no scene is attached, as during the
// comparison in ExpectGainsOf.
std::vector<std::wstring> LocationPlay::SavedInventory() {
    std::vector<std::wstring> items;
    const int count = Tide::GetProfileInt(L"INVENTORY_ITEMS_COUNT", 0);
    for (int i = 0; i < count; ++i)
        items.push_back(Tide::GetProfileString(L"INVENTORY_POS_" + std::to_wstring(i), L""));
    return items;
}

bool LocationPlay::SavedHolds(const std::wstring& item) {
    const std::vector<std::wstring> items = SavedInventory();
    return std::find(items.begin(), items.end(), item) != items.end();
}

std::wstring LocationPlay::OtherItem(const std::wstring& besides) {
    for (const std::wstring& item : SavedInventory())
        if (item != besides) return item;
    return L"";
}

void LocationPlay::MarkHintsDone(const std::vector<int>& ids) {
    for (int id : ids)
        Tide::SetProfileInt(Tide::HintObj::DoneKey(id), 1);
}

void LocationPlay::MarkHintsDoneOutside(OpenHints open) {
    // Both ends of the range stay open: for 120 to 125 the actions up to 119 and from 126 on are
    // marked done, which leaves the hints only those six to choose from.
    for (const Tide::HintRecord& row : Tide::AllHintRecords())
        if (row.id < open.first || row.id > open.last) Tide::SetProfileInt(Tide::HintObj::DoneKey(row.id), 1);
}

// Asks the profile, where Done asks the running hint system. Only the value 1 counts as done, and
// an action never written counts as open.
bool LocationPlay::DoneSaved(int id) {
    return Tide::GetProfileInt(Tide::HintObj::DoneKey(id), 0) == 1;
}

std::vector<int> HintRange(int first, int last) {
    std::vector<int> ids;
    for (int id = first; id <= last; ++id)
        ids.push_back(id);
    return ids;
}

void LocationPlay::ExpectInventory(std::vector<std::wstring> items) {
    // Both lists are sorted, so the order in the panel does not matter, but an item held twice
    // does.
    std::vector<std::wstring> held = SavedInventory();
    std::sort(held.begin(), held.end());
    std::sort(items.begin(), items.end());
    EXPECT_EQ(held, items);
}

void LocationPlay::ExpectDone(const std::vector<int>& ids, bool done) {
    for (int id : ids)
        EXPECT_EQ(DoneSaved(id), done) << "hint action " << id;
}

void LocationPlay::ExpectNotes(const std::vector<int>& notes) {
    for (int note : notes)
        EXPECT_TRUE(NoteAdded(note)) << "journal note " << note;
}

void LocationPlay::WriteSearchComplete(const std::string& sceneId) {
    Tide::SetProfileInt(wide(sceneId) + L"_complete_no_object_name", 1);
}

void LocationPlay::WriteGameWon(const std::string& sceneId) {
    Tide::SetProfileInt(wide(sceneId) + L"_GAME_STATE", 1);
}

bool LocationPlay::NoteAdded(int note) {
    const std::vector<int> notes = Tide::JournalSystem::GetAddedNotes();
    return std::find(notes.begin(), notes.end(), note) != notes.end();
}

// The key carries the id of the location attached last, so after LeaveThrough this still asks
// about the location that was left.
bool LocationPlay::Saved(const std::wstring& key) const {
    return Tide::GetProfileBool(wide(m_sceneId) + L"_" + key, false);
}

// The text's id is compared and not its wording, so the checks do not depend on what the line
// says.
std::wstring LocationPlay::MessageKey() {
    Tide::HoMsg* line = Tide::HoMsg::GetCurrent();
    return line != nullptr && line->GetText() != nullptr ? line->GetText()->GetTextId() : L"";
}

void LocationPlay::ExpectMessage(const std::wstring& key) {
    ASSERT_TRUE(m_player->WaitUntil([&] { return MessageKey() == key; }, 100, narrow(key)))
        << m_player->LastError() << ": " << narrow(MessageKey());
}

// ---- The hint button ----

Tide::HintSystem& LocationPlay::Hints() {
    return *m_game->app().GetHintSystem();
}

bool LocationPlay::Done(int id) {
    return Hints().IsDone(id);
}

// Returns the point the hint leads to, in one of three ways. A ready button is clicked and its
// sparkles give the target. A spent one is first refilled by entering the location again, but not
// while a close-up is open, since that would lose it. Otherwise the scene is asked directly, with
// no click and no press counted. After a refill all objects are new, so callers have to look
// theirs up again.
Tide::FPoint LocationPlay::AskHint() {
    if (m_button->GetState() != Tide::HintPanelBtn::kReady && m_rechargeByEntering &&
        m_scene->GetCurrentCloseUp() == nullptr) {
        Recharge();
        // ASSERT cannot be used in a function that returns a value, so a failure inside Recharge
        // is passed on by hand; callers check HasFatalFailure in turn.
        if (::testing::Test::HasFatalFailure()) return {-1.0f, -1.0f};
    }
    if (m_button->GetState() == Tide::HintPanelBtn::kReady) {
        EXPECT_TRUE(m_player->Click("skull")) << m_player->LastError();
        if (m_button->GetHintEffect() == nullptr) {
            ADD_FAILURE() << "the skull sent no sparkles";
            return {-1.0f, -1.0f};
        }
        ++m_skullPresses;
        return m_button->GetHintEffect()->GetTarget();
    }
    bool handled = false;
    Tide::FPoint point{-1.0f, -1.0f};
    m_scene->OnHintRequest(handled, point);
    EXPECT_TRUE(handled) << m_sceneId << " answers the skull's question";
    return point;
}

void LocationPlay::ExpectHint(int id, const std::string& node) {
    Tide::BaseGameObj* on = Find(node);
    // Proves before the skull is pressed that the node exists, so a misspelt name fails here and
    // spends no hint.
    ASSERT_NE(on, nullptr) << node;
    const Tide::FPoint target = AskHint();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Hints().GetCurrentHintId(), id) << "before " << node;
    const bool inCloseUp = node.rfind("shelf:", 0) == 0;
    // For a node in a close-up the place is taken from the hint record's entry for the open
    // close-up, and the sparkles are compared with it in x only. For a node of the location the
    // target itself has to lie on the node.
    const Tide::FPoint at = inCloseUp ? CloseUpPoint(id, m_scene->GetCurrentCloseUpName()) : target;
    if (inCloseUp) {
        EXPECT_FLOAT_EQ(target.x, at.x) << node << ": the sparkles fly to the close-up's point";
    }
    on = Find(node); // entering again for a charge makes new objects
    EXPECT_TRUE(Inside(on, at)) << node << " does not hold the hint point " << at.x << ", " << at.y;
}

void LocationPlay::ExpectNothingLeftIn(const std::string& sceneId) {
    // Judged by the one hint the skull gives: the next action has to belong to another scene. The
    // hint table is not gone through.
    AskHint();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_NE(SceneOfHint(Hints().GetCurrentHintId()), sceneId) << Hints().GetCurrentHintId();
}

void LocationPlay::WaitPanelSettled() {
    // Both are needed: a panel on its way down is no longer open but still moves.
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return !m_panel->IsOpen() && m_panel->IsIdle(); }, 300, "the panel closes"))
        << m_player->LastError();
}

void LocationPlay::ExpectHintToward(const std::string& sceneId, const std::string& node) {
    const Tide::FPoint target = AskHint();
    ASSERT_FALSE(HasFatalFailure());
    const std::string scene = SceneOfHint(Hints().GetCurrentHintId());
    if (sceneId.empty())
        EXPECT_NE(scene, m_sceneId) << "the next action lies elsewhere, before " << node;
    else
        EXPECT_EQ(scene, sceneId) << "before " << node << " (hint " << Hints().GetCurrentHintId() << ")";
    // The node is looked up only after AskHint, because a refill there replaces the scene's
    // objects.
    EXPECT_TRUE(Inside(Find(node), target))
        << node << " does not hold the hint point " << target.x << ", " << target.y;
}

// Refills the button by saving it as charged and entering the same location again, whose new
// button takes its state from the profile. The old button is stopped from charging before the
// values are written. Pointers to objects of the scene from before the call are dead afterwards.
void LocationPlay::Recharge() {
    m_button->SetRechargeEnabled(false);
    Tide::SetProfileInt(L"HINT_PANEL_BTN_STATE", Tide::HintPanelBtn::kReady);
    Tide::SetProfileFloat(L"HINT_PANEL_BTN_FILL", 360.0f);
    ASSERT_NO_FATAL_FAILURE(ReturnTo(m_sceneId));
    ASSERT_EQ(m_button->GetState(), Tide::HintPanelBtn::kReady);
}

Tide::FPoint LocationPlay::CloseUpPoint(int id, const std::string& closeUp) {
    // Stays at -1, -1 when the action has no point for this close-up. If several points name it,
    // the last one counts.
    Tide::FPoint p{-1.0f, -1.0f};
    for (const Tide::HintRecord& row : Tide::AllHintRecords()) {
        if (row.id != id) continue;
        for (const Tide::HintRecordCloseUpPoint& point : row.closeUpPoints)
            if (closeUp == point.closeUp) p = {point.x, point.y};
    }
    return p;
}

std::string LocationPlay::SceneOfHint(int id) {
    for (const Tide::HintRecord& row : Tide::AllHintRecords())
        if (row.id == id) return narrow(row.scene);
    return "";
}

bool LocationPlay::Inside(const Tide::BaseGameObj* obj, Tide::FPoint p) {
    // An object's position is its centre: one at 100, 50 and 40 wide by 20 high holds x from 80 to
    // 120 and y from 40 to 60, edges included. A missing object holds no point, so the caller's
    // check fails with its message and nothing is dereferenced.
    return obj != nullptr && p.x >= obj->GetX() - obj->GetWidth() / 2 &&
           p.x <= obj->GetX() + obj->GetWidth() / 2 && p.y >= obj->GetY() - obj->GetHeight() / 2 &&
           p.y <= obj->GetY() + obj->GetHeight() / 2;
}

// ---- Steps ----

void LocationPlay::TakeFromWindow(const std::wstring& id) {
    if (m_interrupted && m_panel->GetWindow() == nullptr && m_panel->HasItem(id)) {
        // Continued after a quit: the item came with the restored inventory.
        ASSERT_NO_FATAL_FAILURE(Receive(id));
        return;
    }
    // A click before the window is ready would not take the item. After the click the window has
    // to be gone, the panel at rest and the item in it, so the next step can pick it up at once.
    ASSERT_TRUE(m_player->WaitUntil(
        [&] { return m_panel->GetWindow() != nullptr && m_panel->GetWindow()->IsReady(); }, 400,
        "the item window takes clicks"))
        << m_player->LastError();
    ASSERT_TRUE(m_player->Click("window")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil(
        [&] { return m_panel->GetWindow() == nullptr && m_panel->IsIdle() && m_panel->HasItem(id); }, 400,
        "the item lands in the panel"))
        << m_player->LastError();
}

// Takes an item whichever way it comes: through a window that wants a click, or straight into the
// panel. The first wait ends on either; if the item has already landed there is no window, the
// click is skipped and the second wait passes directly.
void LocationPlay::Receive(const std::wstring& id) {
    ASSERT_TRUE(m_player->WaitUntil(
        [&] {
            return (m_panel->GetWindow() != nullptr && m_panel->GetWindow()->IsReady()) ||
                   (m_panel->GetWindow() == nullptr && m_panel->IsIdle() && m_panel->HasItem(id));
        },
        400, "the item arrives"))
        << m_player->LastError();
    if (m_panel->GetWindow() != nullptr) {
        ASSERT_TRUE(m_player->Click("window")) << m_player->LastError();
    }
    ASSERT_TRUE(m_player->WaitUntil(
        [&] { return m_panel->GetWindow() == nullptr && m_panel->IsIdle() && m_panel->HasItem(id); }, 400,
        "the item lands in the panel"))
        << m_player->LastError();
}

void LocationPlay::TakeFromCloseUp(const std::string& pickUp, const std::wstring& item) {
    ASSERT_TRUE(m_player->Click("shelf:" + pickUp)) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(item));
}

void LocationPlay::Hold(const std::wstring& id) {
    ASSERT_NO_FATAL_FAILURE(HoldFromPanel(*m_player, *m_panel, id));
}

void LocationPlay::HoldInView(const std::wstring& id) {
    // The item may lie outside the part of the panel that shows, so it is brought into view before
    // it is picked up.
    ASSERT_NO_FATAL_FAILURE(ShowInPanel(m_game->app(), *m_scene, *m_player, *m_panel, {id}));
    ASSERT_NO_FATAL_FAILURE(Hold(id));
}

void LocationPlay::WaitHandEmpty() {
    ASSERT_TRUE(m_player->WaitUntil(
        [&] { return m_panel->GetHandItem() == Tide::kInventoryNothing && m_panel->IsIdle(); }, 300,
        "the hand is empty"))
        << m_player->LastError();
}

void LocationPlay::PutBack(const std::string& target) {
    // A hand that is already empty skips the click, so this can be called whether or not the item
    // was used up.
    if (m_panel->GetHandItem() != Tide::kInventoryNothing) {
        ASSERT_TRUE(m_player->Click(target, 1)) << m_player->LastError();
    }
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    ASSERT_TRUE(m_player->WaitTicks(40));
}

void LocationPlay::WaitInputBack(int frames) {
    // GUI level 0 means that no window or sequence lies over the location and clicks reach it.
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return m_scene->GetGuiLevel() == 0; }, frames, "the input comes back"))
        << m_player->LastError();
}

void LocationPlay::Open(const std::string& catcher, const std::string& closeUp) {
    // Remembered for the interruptions, which need both names to open the same close-up again
    // after a quit.
    m_openedCloseUp = closeUp;
    m_openedWith = catcher;
    ASSERT_TRUE(m_player->Click(catcher)) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil(
        [&] {
            return m_scene->GetCurrentCloseUp() != nullptr && m_scene->GetCurrentCloseUpName() == closeUp;
        },
        100, "the close-up " + closeUp + " opens"))
        << m_player->LastError();
    // The close-up is current before it has finished appearing; the extra ticks let it settle
    // before something in it is clicked.
    ASSERT_TRUE(m_player->WaitTicks(30));
}

void LocationPlay::WaitClosed() {
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetCurrentCloseUp() == nullptr; }, 150,
                                    "the close-up closes"))
        << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(30));
    // A close-up that closes itself after a delay gives the scene back at once, but its location's
    // bottom edge only when it is gone: wait for that too (a location may keep its edge shut).
    if (m_scene->GetCloseUps().empty()) {
        // The result is left unchecked on purpose: in a location that keeps its edge shut the wait
        // just runs out and the test goes on.
        m_player->WaitUntil([&] { return m_scene->GetBackCatcher() == nullptr || !m_scene->GetBackCatcher()->IsDisabled(); },
                            300, "the bottom edge answers again");
    }
}

void LocationPlay::CloseTheCloseUp() {
    ASSERT_TRUE(m_player->Click("close-up exit")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
}

void LocationPlay::WaitMonologGone(const std::string& what) {
    ASSERT_TRUE(m_player->WaitUntil([&] { return OpenMonolog() == nullptr; }, 3000, what))
        << m_player->LastError();
}

void LocationPlay::ClickMonologAway() {
    // Clicks once every 60 ticks and at most 40 times, so a monologue that does not end fails the
    // test after about 2400 ticks and does not hang it. The wait after the loop gives the last
    // click time to close it.
    for (int click = 0; click < 40 && OpenMonolog() != nullptr; ++click) {
        ASSERT_TRUE(m_player->WaitTicks(60));
        ASSERT_NO_FATAL_FAILURE(ClickStory());
    }
    ASSERT_TRUE(m_player->WaitUntil([&] { return OpenMonolog() == nullptr; }, 300, "the monologue ends"))
        << m_player->LastError();
}

void LocationPlay::ClickStory() {
    // The monologue may end by itself between the look and the click. A failed click is therefore
    // an error only if the monologue is still open afterwards.
    if (OpenMonolog() == nullptr || m_player->Click("story")) return;
    ASSERT_EQ(OpenMonolog(), nullptr) << m_player->LastError();
}

// Takes each collectible that can be clicked in the open close-up or, when none is open, in the
// location, and closes the pop-ups that a take brings up. No other window may hold the input when
// it starts, and none does when it ends.
void LocationPlay::TakeCollectibles() {
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetGuiLevel() == 0 && OpenMonolog() == nullptr; },
                                    600, "the location takes input"))
        << m_player->LastError();
    // Looked up anew at each use and never kept, because the window is removed from the scene once
    // it has closed.
    auto explanation = [&]() -> Tide::LilyCounterTutorial* {
        for (Tide::BaseGameObj* obj : m_scene->GetGuiLevelObjects(Tide::LilyCounterTutorial::kGuiLevel))
            if (auto* window = dynamic_cast<Tide::LilyCounterTutorial*>(obj); window && !window->IsRemoved())
                return window;
        return nullptr;
    };
    auto reveal = [&]() -> Tide::SeaInhabitantCongratulation* {
        for (Tide::BaseGameObj* obj :
             m_scene->GetGuiLevelObjects(Tide::SeaInhabitantCongratulation::kGuiLevel))
            if (auto* window = dynamic_cast<Tide::SeaInhabitantCongratulation*>(obj);
                window && !window->IsRemoved())
                return window;
        return nullptr;
    };
    // Where the clicks that close the pop-ups land, in window coordinates as ClickAtWindow wants
    // them.
    int x = 0, y = 0;
    ASSERT_TRUE(m_player->SceneToWindow(640, 384, true, x, y));
    // The names first: a take may change what the lists hold.
    std::vector<std::string> names;
    Tide::CloseUpLoaderBase* closeUp = m_scene->GetCurrentCloseUp();
    const std::string closeUpName = m_scene->GetCurrentCloseUpName();
    // Leaves out what is already taken or does not answer the mouse. The prefix makes the name one
    // that Find looks up in the close-up.
    auto note = [&](Tide::BaseGameObj* obj, const std::string& prefix) {
        auto* lily = dynamic_cast<Tide::Lily*>(obj);
        if (lily != nullptr && lily->GetState() != Tide::Lily::kTaken && lily->IsMouseEnabled())
            names.push_back(prefix + lily->GetNodeName());
    };
    if (closeUp != nullptr)
        for (Tide::BaseGameObj* obj : closeUp->GetObjects())
            note(obj, "shelf:");
    else
        for (Tide::BaseGameObj* obj : m_scene->GetWorldObjects())
            note(obj, "");
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(m_player->Click(name)) << m_player->LastError();
        // Looked up again after the click, since the take may have closed the close-up and removed
        // the object with it.
        auto* lily = dynamic_cast<Tide::Lily*>(Find(name));
        if (lily == nullptr) {
            // A close-up closed by the location with its last thing taken: the shell went with it,
            // and only its saved mark tells it was taken.
            ASSERT_TRUE(closeUp != nullptr && (m_scene->GetCurrentCloseUp() != closeUp ||
                                               m_scene->GetCurrentCloseUpName() != closeUpName))
                << "gone without its close-up closing";
            // The mark of a taken collectible lies in the shared slot, so the profile is turned to
            // it for this one read. The key is made from the node's name without its "shelf:".
            Tide::SaveSlotWindow shared;
            EXPECT_EQ(Tide::GetProfileInt(Tide::Lily::TakenKey(name.substr(6)), 0), Tide::Lily::kTaken);
        } else {
            EXPECT_EQ(lily->GetState(), Tide::Lily::kTaken);
        }
        // The explanation first (it lies above the reveal window), each once it listens: a click
        // when neither does would reach the location.
        for (int window = 0; window < 2; ++window) {
            // Two passes cover one window of each kind. If both are up, the first pass closes the
            // explanation and the second the reveal; if only the reveal is up, the first pass
            // closes it and the second finds nothing to do.
            if (Tide::LilyCounterTutorial* above = explanation(); above != nullptr && !above->IsClosing()) {
                ASSERT_TRUE(m_player->WaitTicks(60));
                m_player->ClickAtWindow(x, y);
                ASSERT_TRUE(above->IsClosing()) << "the explanation closes on a click after its half second";
                ASSERT_TRUE(m_player->WaitUntil([&] { return explanation() == nullptr; }, 100,
                                                "the explanation goes"))
                    << m_player->LastError();
            } else if (Tide::SeaInhabitantCongratulation* below = reveal(); below != nullptr) {
                // Having the input level is not enough: the window is also busy while it moves,
                // and a click then would be lost.
                ASSERT_TRUE(m_player->WaitUntil(
                    [&] {
                        return !below->IsBusy() &&
                               m_scene->GetGuiLevel() == Tide::SeaInhabitantCongratulation::kGuiLevel;
                    },
                    100, "the reveal window listens"))
                    << m_player->LastError();
                m_player->ClickAtWindow(x, y);
                ASSERT_TRUE(below->IsBusy()) << "the reveal window closes on a click";
                ASSERT_TRUE(
                    m_player->WaitUntil([&] { return reveal() == nullptr; }, 100, "the reveal window goes"))
                    << m_player->LastError();
            }
        }
        // The next name is clicked only when no pop-up is left and the location has the input, or
        // the click would go to the window.
        ASSERT_TRUE(m_player->WaitUntil(
            [&] { return explanation() == nullptr && reveal() == nullptr && m_scene->GetGuiLevel() == 0; },
            200, "the collectible's pop-ups close"))
            << m_player->LastError();
    }
}

LocationPlay::CollectibleCounts LocationPlay::SharedCollectibleCounts() {
    // Not named again, but it has to live until the three values are read, since it keeps the
    // profile on the shared slot for as long as it exists. A count never written reads as 0.
    Tide::SaveSlotWindow shared;
    return CollectibleCounts{Tide::GetProfileInt(L"lily_count", 0),
                             Tide::GetProfileInt(L"SeaInhabitant_count", 0),
                             Tide::GetProfileInt(L"Money_count", 0)};
}

void LocationPlay::DismissCongratulation(int counter) {
    // The pop-up is searched for at each use, so the last wait sees it go and does not hold on to
    // a removed window.
    auto popup = [&] { return AchievementPopUp(*m_scene); };
    ASSERT_TRUE(m_player->WaitUntil([&] { return popup() != nullptr; }, 400, "the achievement's pop-up"))
        << m_player->LastError();
    EXPECT_EQ(popup()->GetCounter(), counter);
    // The pop-up is there before it listens, so the click comes a little later.
    ASSERT_TRUE(m_player->WaitTicks(60));
    m_game->ClickAtWindow(300, 300);
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetGuiLevel() == 0 && popup() == nullptr; }, 100,
                                    "the pop-up closes"))
        << m_player->LastError();
}

bool LocationPlay::Answers(const std::string& catcher) const {
    return CatcherAnswers(*m_scene, catcher);
}

bool LocationPlay::CloseUpAnswers(const std::string& catcher) const {
    Tide::CloseUpLoaderBase* closeUp = m_scene->GetCurrentCloseUp();
    // The name is given without "shelf:". With no close-up open nothing answers, so callers need
    // no check of their own.
    return closeUp != nullptr && CatcherAnswers(*closeUp, catcher);
}

int LocationPlay::Alpha(const std::string& name) {
    Tide::BaseGameObj* obj = Find(name);
    // A missing object gives -1 and a fully transparent one 0, so a test can tell the two apart;
    // Shows treats both as not showing.
    return obj != nullptr ? obj->GetColor().a : -1;
}

bool LocationPlay::Shows(const std::string& name) {
    return Alpha(name) > 0;
}

Tide::CutSceneMonolog* LocationPlay::OpenMonolog() const {
    // Waits call this while scenes change, so having no scene simply means no monologue.
    if (m_scene == nullptr) return nullptr;
    // A monologue may lie on any GUI level, so all are searched. One that is closed but not yet
    // removed no longer counts, and a wait for its end can finish at once.
    for (int level = 1; level <= Tide::QuenScene::kGuiLevelCount; ++level)
        for (Tide::BaseGameObj* obj : m_scene->GetGuiLevelObjects(level))
            if (auto* monolog = dynamic_cast<Tide::CutSceneMonolog*>(obj);
                monolog != nullptr && !monolog->IsClosed() && !monolog->IsRemoved())
                return monolog;
    return nullptr;
}

Tide::YesNoDlg* LocationPlay::Question() const {
    if (m_scene == nullptr) return nullptr;
    // Unlike the monologue, a question is looked for on the first level only.
    for (Tide::BaseGameObj* obj : m_scene->GetGuiLevelObjects(1))
        if (auto* dlg = dynamic_cast<Tide::YesNoDlg*>(obj); dlg != nullptr && !dlg->IsRemoved()) return dlg;
    return nullptr;
}

Tide::MapScene* LocationPlay::OpenMap() const {
    if (m_scene == nullptr) return nullptr;
    for (Tide::BaseGameObj* obj : m_scene->GetGuiLevelObjects(Tide::MapScene::kGuiLevel))
        if (auto* map = dynamic_cast<Tide::MapScene*>(obj); map != nullptr && !map->IsRemoved()) return map;
    return nullptr;
}

// Turns the names used in the tests into live objects, searching anew at each call, so a name
// stays good while windows come and go. The fixed names and "map:" are tried first and hide a
// scene node of the same name. Null means that there is no such object now, for instance "yes"
// without an open question, and waits may rely on that.
Tide::BaseGameObj* LocationPlay::Find(const std::string& name) {
    if (m_scene == nullptr || m_panel == nullptr) return nullptr;
    if (name == "skull") return m_button;
    if (name == "spider") return m_panel->GetSpider();
    if (name == "compass") return m_scene->GetHud().mapButton;
    if (name.rfind("map:", 0) == 0)
        return OpenMap() != nullptr ? OpenMap()->FindLocationButton(name.substr(4)) : nullptr;
    if (name == "map exit") return OpenMap() != nullptr ? OpenMap()->GetExitLight() : nullptr;
    if (name == "monolog") return OpenMonolog();
    if (name == "story") return OpenMonolog() != nullptr ? OpenMonolog()->GetSkipArea() : nullptr;
    if (name == "close-up exit")
        return m_scene->GetCurrentCloseUp() != nullptr ? m_scene->GetCurrentCloseUp()->GetCloseButton()
                                                       : nullptr;
    if (name == "yes" || name == "no") {
        Tide::YesNoDlg* dlg = Question();
        if (dlg == nullptr) return nullptr;
        return name == "yes" ? static_cast<Tide::BaseGameObj*>(dlg->GetYesButton())
                             : static_cast<Tide::BaseGameObj*>(dlg->GetNoButton());
    }
    // Names not handled above, such as "window", "back" or those with "shelf:", are resolved here
    // against the location and its panel.
    return findInKeyScene(*m_scene, *m_panel, name);
}

} // namespace testsupport
