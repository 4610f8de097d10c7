#pragma once
#include "core/FPoint.h"
#include "tests/support/SampleTreeTest.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Tide {
class BaseGameObj;
class CutSceneMonolog;
class HintPanelBtn;
class HintSystem;
class InventoryPanel;
class KeySceneBase;
class MapScene;
class QuenScene;
class YesNoDlg;
} // namespace Tide

namespace testsupport {

// The hint ids first..last.
std::vector<int> HintRange(int first, int last);

// A suite that plays chapter locations in the started game (ScriptedVelkorGame on the sample tree)
// with real mouse events through the scripted player. A test arrives at a location with the items
// and the done hint actions a player would bring, enters it, and then clicks its way through, asking
// the hint button ("skull") before each step where the next action lies.
//
// Names the player clicks: everything findInKeyScene knows (scene objects, "shelf:<name>" in the
// open close-up, "back", "panel", "cell:<id>", "window"), plus "skull" (the hint button), "monolog"
// and "story" (the open monologue and its skip area), "close-up exit", "compass" (the map button),
// "map exit", "spider" (the panel's spider) and "yes" / "no" (the buttons of an open question).
// A suite adds its own names by overriding Find.
//
// Helpers that assert are void and meant to be wrapped in ASSERT_NO_FATAL_FAILURE.
class LocationPlay : public SampleTreeTest {
protected:
    // Hint actions kept open by ArriveAt: every id outside [first, last] is marked done.
    struct OpenHints {
        int first = 0;
        int last = INT_MAX;
    };
    static constexpr OpenHints kAllHintsOpen{0, INT_MAX};

    void SetUp() override;
    void TearDown() override;

    // ---- Starting and arriving ----

    // Starts the game on the sample tree (`tag` names the run) with the test's own home folder and
    // the hint button written fully charged; nothing else is saved yet.
    void StartGame(const std::string& tag);
    // Starts the game, writes `items` as the inventory, marks every hint action outside `open` done,
    // lets `prepare` write the rest of the player's state, and enters `sceneId` as a saved game would.
    void ArriveAt(const std::string& tag, const std::string& sceneId, const std::vector<std::wstring>& items,
                  OpenHints open, const std::function<void()>& prepare = {});
    // Enters the scene the profile names as the current one and takes it over.
    void EnterSaved();
    // Waits for a scene other than `from` and takes it over: its panel, its hint button, a player.
    // A scene kept across a quit and a continue is kept as its mark (SceneMark), which a scene of
    // the continued game cannot share.
    void Attach(const SceneMark& from);
    // The location on screen as its own class (null when it is played by another).
    template <class Location> Location* Here() const { return dynamic_cast<Location*>(m_scene); }

    // Leaves through a click on `catcher` and waits for the next scene, which must be `sceneId`; the
    // player is let go (a hidden-object or mini-game scene is not a location). The new scene.
    Tide::QuenScene* LeaveThrough(const std::string& catcher, const std::string& sceneId);
    // Walks through a click on `catcher` into the location `sceneId` and takes it over.
    void WalkThrough(const std::string& catcher, const std::string& sceneId);
    // The hint leads on through `catcher` (to an action in `hintScene`, `sceneId` when empty), which
    // is walked through into the location `sceneId`. The pointer leaves the panel first, which closes.
    void GoOn(const std::string& catcher, const std::string& sceneId, const std::string& hintScene = "");
    // Changes to `sceneId` from code (as a finished mini-game or search does) and takes it over.
    void ReturnTo(const std::string& sceneId);
    // Travels by the map: the compass opens it, the location's button is clicked, and the location
    // `sceneId` (its map name) is taken over when it comes.
    void TravelByMap(const std::string& sceneId);

    // ---- A saved game kept between tests ----

    // Plays as a player of the game's own accounts (created on the first start), whose profile the
    // game saves and loads, instead of the bare in-memory profile of a test.
    bool m_savedPlayer = false;
    // Quits the game as a player does (the profile saved) and keeps the home folder under `name`,
    // for a later test to continue from; nothing may be asked of the game afterwards.
    void QuitAndKeep(const std::string& name);
    // Starts the game on a copy of the home folder kept under `name` (the player's account loaded as
    // at any start) and enters the scene the save names.
    void ContinueKept(const std::string& name, const std::string& tag);
    // Puts the home folder kept under `name` in place of the test's own, as a player of the game's
    // accounts; the game is started afterwards.
    void CopyKept(const std::string& name);
    // Called when a kept game has been started, before its scene is entered: a chapter played in a
    // save slot of its own turns to it here, as its menu does.
    virtual void TurnToKeptSlot() {}
    // A playthrough's next part: continues the game the part before kept under `kept`, which must go
    // on in `sceneId`, with the skull pressed only when charged (a charge takes half a minute of play;
    // when empty the scene is asked the question the skull asks).
    void ContinuePart(const std::string& kept, const std::string& tag, const std::string& sceneId);

    // ---- Interrupted play ----

    // Off in the normal playthroughs, where the marks below do nothing. On, each marked moment ends
    // the game as a player ends it (the saves written by the normal path) and starts it again from
    // its kept files, the way a player who closed the window goes on; the step then goes on from
    // what the game restored. The kept files go to `m_interruptKept`.
    bool m_interrupted = false;
    std::string m_interruptKept;
    int m_quits = 0;
    // Ends the game and continues it in the scene it saved, which must be `sceneId` (when empty, the
    // location last taken over).
    void Interrupt(const std::string& moment, const std::string& sceneId = "");
    // In a won mini-game's pause (the game `gameId` still on screen, won, as a Play helper stopped in
    // its win pause leaves it): the game is ended there and continued in the won game, which is left
    // by its back catcher (which must answer) unless it has gone by itself, for its location
    // `locationId`, which is taken over and let show what it shows on that return. While the
    // location's `catcher` still answers, the game is entered again through it, ended there,
    // continued and left again; otherwise the game is ended and continued in the location. The
    // location is taken over at the end.
    void InterruptInWinPause(const std::string& gameId, const std::string& locationId,
                             const std::string& catcher);
    // Marked right after the click that made `item` leave the inventory on `target` (a name of Find;
    // a "shelf:" name in the close-up last opened by Open). Interrupted: the game is ended and
    // continued, the close-up is opened again when its catcher still answers, and an item the game
    // gave back is used on the target again (its sequence runs again).
    void InterruptAfterUse(const std::wstring& item, const std::string& target);
    // Marked while a movie, monologue or cut-scene that gives or takes something plays. Interrupted:
    // the game is ended and continued; the location plays it again or has already given its due.
    // When it did neither, the close-up last opened is opened again (when it was open and its catcher
    // still answers) and `trigger` (a name of Find, if given) clicked again when it answers.
    void InterruptInMonolog(const std::string& what, const std::string& trigger = "");
    // Marked in a mini-game's win pause (the game on screen won, before it leads back). Interrupted:
    // the game is ended and continued; the won game, when it is continued in, leads back by itself,
    // and the location it leads to is taken over.
    void InterruptInWinPause(const std::string& what);
    // What a player has gained by the end of a chapter: the inventory, the hint actions done, the
    // journal notes, the achievement counters and the collectibles' counters.
    struct Gains {
        std::vector<std::wstring> inventory;
        std::vector<int> hintsDone;
        std::vector<int> notes;
        std::vector<int> counters;
        int turtles = 0, inhabitants = 0, money = 0;
    };
    static Gains CurrentGains();
    // The game on screen has gained what the game kept under `kept` had (that game is started
    // after this one is ended and kept under m_interruptKept). The counters `entryCounters` count
    // a step at every entry of their location, which each start adds to: theirs may be higher.
    void ExpectGainsOf(const std::string& kept, const std::vector<int>& entryCounters = {});

    // ---- The profile ----

    static void SetInventory(const std::vector<std::wstring>& items);
    static void AddToInventory(const std::wstring& item);
    static void RemoveFromInventory(const std::wstring& item);
    static std::vector<std::wstring> SavedInventory();
    static bool SavedHolds(const std::wstring& item);
    // The first item of the saved inventory other than `besides`; empty when there is none.
    static std::wstring OtherItem(const std::wstring& besides);
    static void MarkHintsDone(const std::vector<int>& ids);
    static void MarkHintsDoneOutside(OpenHints open);
    // The profile's "done" mark of a hint action (what the hint service writes).
    static bool DoneSaved(int id);
    // The saved inventory holds exactly `items`, in any order.
    static void ExpectInventory(std::vector<std::wstring> items);
    // Each of `ids` is saved as done (or as not done).
    static void ExpectDone(const std::vector<int>& ids, bool done);
    // Each of the journal's `notes` has been added.
    static void ExpectNotes(const std::vector<int>& notes);
    // The results a hidden-object scene and a mini-game store when they are complete.
    static void WriteSearchComplete(const std::string& sceneId);
    static void WriteGameWon(const std::string& sceneId);
    static bool NoteAdded(int note);
    // A saved step value of the location on screen (its scene scope).
    bool Saved(const std::wstring& key) const;
    // The text key of the HUD's message line, empty when none is shown.
    static std::wstring MessageKey();
    // Waits for the message line to show `key`.
    void ExpectMessage(const std::wstring& key);

    // ---- The hint button ----

    Tide::HintSystem& Hints();
    bool Done(int id);
    // The hint must be `id`, and its point must lie on `node` (a scene name, or "shelf:<name>" in the
    // open close-up, where the hint row's close-up point counts).
    void ExpectHint(int id, const std::string& node);
    // The next action lies in another scene: in `sceneId`, or in any other when it is empty; the
    // hint points on `node`, the way there.
    void ExpectHintToward(const std::string& sceneId, const std::string& node);
    // The hint button has nothing left to show in `sceneId`: its answer lies in another scene.
    void ExpectNothingLeftIn(const std::string& sceneId);
    // Asks where the hint points. A charged skull is pressed for real (the sparkles' target). An
    // uncharged one is recharged by writing the full charge and entering the location again (a
    // charge takes half a minute of play) when no close-up is open and m_rechargeByEntering is on;
    // otherwise the scene is asked the question the skull asks.
    Tide::FPoint AskHint();
    // Writes the full charge and enters the location again, which also shows that its saved steps
    // rebuild it in the middle of the play (an open close-up is left by it).
    void Recharge();
    // The hint row's point in the close-up `closeUp` (a row may have one in a nested close-up too).
    static Tide::FPoint CloseUpPoint(int id, const std::string& closeUp);
    static std::string SceneOfHint(int id);
    static bool Inside(const Tide::BaseGameObj* obj, Tide::FPoint p);

    // ---- Steps ----

    // The item window of a new item is clicked away; the item lands in the panel.
    void TakeFromWindow(const std::wstring& id);
    // A new item lands in the panel, through its item window when one comes up.
    void Receive(const std::wstring& id);
    // Clicks the pick-up `pickUp` of the open close-up and receives `item` from it.
    void TakeFromCloseUp(const std::string& pickUp, const std::wstring& item);
    // Opens the panel and takes `id` into the hand.
    void Hold(const std::wstring& id);
    // Takes `id` into the hand, paging the panel's strip to its cell first.
    void HoldInView(const std::wstring& id);
    void WaitHandEmpty();
    // Waits for the panel to close and come to rest, so that nothing it saves afterwards overwrites
    // what a test writes next.
    void WaitPanelSettled();
    // The item held (if any is still held) goes back to the panel by a right click on `target`, and
    // has flown into its cell before the next item is taken up.
    void PutBack(const std::string& target);
    // Waits up to `frames` for the input to come back to the location (its GUI level back to 0).
    void WaitInputBack(int frames = 600);
    // Opens a close-up by its catcher and waits for it to settle.
    void Open(const std::string& catcher, const std::string& closeUp);
    void WaitClosed();
    // Leaves the open close-up by its exit button and waits for it to close.
    void CloseTheCloseUp();
    void WaitMonologGone(const std::string& what);
    // Clicks the monologue's lines away until it closes.
    void ClickMonologAway();
    // Clicks the open monologue's line, if one is open. A monologue its movie ends may close by
    // itself in the frame the click looks its line up in (a loaded machine's frames are long): the
    // line gone with its monologue is no failure.
    void ClickStory();
    // Takes every collectible of the location and of its open close-up that is still there, one
    // click each, and clicks the pop-ups they open away (an explanation after its half second, a sea
    // inhabitant's reveal window); the input is the location's again at the end. A close-up that its
    // location closes on the last take may close under it.
    void TakeCollectibles();
    // The collectibles' counters in the player's shared save slot.
    struct CollectibleCounts {
        int turtles = 0, inhabitants = 0, money = 0;
    };
    static CollectibleCounts SharedCollectibleCounts();
    // Waits for the pop-up of a new achievement (its counter `counter`) and clicks it away.
    void DismissCongratulation(int counter);
    // The catcher is there and takes clicks.
    bool Answers(const std::string& catcher) const;
    // The catcher of the open close-up is there and takes clicks (false with no close-up open).
    bool CloseUpAnswers(const std::string& catcher) const;
    // The alpha of the picture `name` (a name of Find, such as "shelf:<name>" in the open close-up);
    // -1 when there is none.
    int Alpha(const std::string& name);
    // The picture `name` is drawn.
    bool Shows(const std::string& name);
    // The scene's open monologue, question and map, or null.
    Tide::CutSceneMonolog* OpenMonolog() const;
    Tide::YesNoDlg* Question() const;
    Tide::MapScene* OpenMap() const;

    virtual Tide::BaseGameObj* Find(const std::string& name);

    TempDir m_home;
    std::unique_ptr<ScriptedVelkorGame> m_game;
    // Fails the test for every gap in the data the running game met (ScriptedVelkorGame::DataGaps);
    // called before the game goes.
    void ExpectNoDataGaps() const;
    std::unique_ptr<ScriptedPlayer> m_player;
    std::string m_sceneId;
    Tide::KeySceneBase* m_scene = nullptr;
    Tide::InventoryPanel* m_panel = nullptr;
    Tide::HintPanelBtn* m_button = nullptr;
    // Whether AskHint recharges an empty skull by entering the location again.
    bool m_rechargeByEntering = true;
    int m_skullPresses = 0;
    // The close-up Open opened last, and its catcher.
    std::string m_openedCloseUp;
    std::string m_openedWith;
};

} // namespace testsupport
