// The mini-game base with a recording HUD: the game state as the profile keeps it and as a new
// visit reads it back, the panel or the inventory at the bottom of the screen, the hint button's
// mode and whether it works, the skip, the reset, the win sound, the achievement step and the
// rules dialog.
#include "scenes/MiniGameSceneBase.h"

#include "core/NamedValueStore.h"
#include "engine/KSound.h"
#include "framework/AppServices.h"
#include "framework/MusicSoundBase.h"
#include "framework/SoundEffectTable.h"
#include "framework/SoundManager.h"
#include "framework/TextML.h"
#include "platform/FileSystem.h"
#include "scenes/DreamInteractiveObjExt.h"
#include "platform/SoundMixer.h"
#include "scenes/HintButtonBase.h"
#include "scenes/KeySceneHud.h"
#include "scenes/MiniGameSceneBaseButton.h"
#include "scenes/MiniGameSceneBaseDialog.h"
#include "scenes/MotionCatcherTeleport.h"
#include "scenes/PuzzleSceneDefaults.h"
#include "scenes/SceneManager.h"
#include "scenes/ScenePopupViewer.h"
#include "tests/support/CountedSounds.h"
#include "tests/support/FakeSound.h"
#include "tests/support/GuardedMessageBoxSink.h"
#include "tests/support/NullInventoryPanel.h"
#include "tests/support/ProfileSandbox.h"
#include "tests/support/ScopedCurrentDir.h"
#include "tests/support/SpriteResources.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using Tide::MiniGameSceneBase;

namespace {

// Used both as the profile prefix and as the scene's location name, so the values a test stores
// directly are the ones the scene reads.
constexpr const char* kLocation = "TEST-PuzzleMG";
// The key prefix a skip button is expected to get: the location name and an underscore. A hint
// button gets an empty one.
constexpr const wchar_t* kSkipPrefix = L"TEST-PuzzleMG_";

// The panel's last switch: "hide" while the mini-game panel is up, "show" while the inventory is.
class SwitchPanel : public testsupport::NullInventoryPanel {
public:
    void Hide() override { calls.push_back("hide"); }
    void Show() override { calls.push_back("show"); }
    // Returns an empty string when nothing was called, since back() on an empty vector is
    // undefined.
    std::string Last() const { return calls.empty() ? "" : calls.back(); }
    std::vector<std::string> calls;
};

// A hint button of the HUD level that remembers how it was made.
class FakeHintButton : public Tide::BaseGameObj, public Tide::HintButtonBase {
public:
    FakeHintButton(Tide::ObjScene* scene, bool hintMode, std::wstring keyPrefix)
        : BaseGameObj(scene), prefix(std::move(keyPrefix)), m_hintMode(hintMode) {
        // A listener of its own, so that the mouse switch has something to switch.
        SetMouseListener(&m_listener);
    }
    // The fake is the scene object and the hint button interface in one, which is what lets
    // Button() and HintButtonsShown() get back to it with a dynamic_cast.
    BaseGameObj* GetButtonObject() override { return this; }
    bool IsHintMode() const override { return m_hintMode; }
    void SetActive(bool active) override { m_active = active; }
    bool IsActive() const override { return m_active; }
    void BringToFront() override { ++raised; }
    void ShowHintEffectAt(float, float) override {}

    std::wstring prefix;
    // Counts calls of BringToFront. The layout test only asks that there was at least one.
    int raised = 0;

private:
    Tide::ObjMouseListener m_listener;
    bool m_hintMode;
    bool m_active = true;
};

class RecordingMiniGameHud : public Tide::KeySceneHud {
public:
    // Registered for exactly as long as it lives. The fixture declares it before m_scene, so it is
    // still registered while a scene is being destroyed.
    RecordingMiniGameHud() { Register(this); }
    ~RecordingMiniGameHud() override { Unregister(this); }

    Tide::InventoryPanelBase* CreateInventoryPanel(Tide::KeySceneBase&,
                                                   Tide::InventoryPanelListener*) override {
        // The panel is a member of the HUD, so one panel serves all visits of a test and its call
        // list runs on until Visit clears it.
        return &panel;
    }
    Tide::BaseGameObj* CreateHintButton(Tide::KeySceneBase&, Tide::HintPanelBtn_listener*) override {
        // Only counts and makes nothing. A mini-game is expected to leave this at 0 and to ask for
        // its button through CreatePuzzleHintButton.
        ++locationButtons;
        return nullptr;
    }
    Tide::HintButtonBase* CreatePuzzleHintButton(Tide::HoGameScene& scene,
                                                 Tide::HintPanelBtn_listener* listener, bool hintMode,
                                                 const std::wstring& keyPrefix) override {
        // The scene itself must be the listener. Both sides are compared as listener pointers,
        // because with several base classes the address of that base can differ from the address
        // of the scene.
        EXPECT_EQ(listener,
                  static_cast<Tide::HintPanelBtn_listener*>(dynamic_cast<MiniGameSceneBase*>(&scene)));
        auto* button = new FakeHintButton(&scene, hintMode, keyPrefix);
        // Level 4 is the level HintButtonsShown() searches, so the two numbers have to change
        // together.
        button->AddToRender(4);
        // Keeps the order in which buttons were made and owns none of them. Entries stay when the
        // scene replaces a button, so do not follow a replaced button's pointer once the scene has
        // run on.
        made.push_back(button);
        return button;
    }
    bool FindHint(const std::string&, Tide::InventoryPanelBase*, const std::string&, bool& otherLocation,
                  Tide::FPoint& point) override {
        // Every search succeeds with the same point in the same location. The count is what tells
        // a real hint request from a skip, which must not search at all.
        ++hintSearches;
        otherLocation = false;
        point = Tide::FPoint{300.0f, 200.0f};
        return true;
    }

    SwitchPanel panel;
    std::vector<FakeHintButton*> made;
    int locationButtons = 0;
    int hintSearches = 0;
};

// Counts the achievement steps the scenes ask for.
struct Steps {
    // The list is static because the viewer is made by a plain function that knows nothing of the
    // fixture. It outlives a test, so SetUp has to empty it.
    static std::vector<std::pair<int, int>>& all() {
        static std::vector<std::pair<int, int>> steps;
        return steps;
    }
};
class CountingViewer : public Tide::ScenePopupViewer {
public:
    bool ShowPendingCongratulation(int) override { return false; }
    void AdvanceAchievement(int counter, int showMode) override {
        // Keeps both arguments, so a test can see that the right counter moved and also that no
        // other did.
        Steps::all().emplace_back(counter, showMode);
    }
    // Matches the maker that ScenePopupViewer::SetMaker takes, so the scenes get this viewer
    // without knowing about it.
    static ScenePopupViewer* Make(Tide::XmlScene*) { return new CountingViewer; }
};

// The sound table with the win sound on a stand-in sound, so that a test counts its plays.
class WinSound : public testsupport::CountedSounds {
public:
    WinSound() : CountedSounds({"misc/minigame_win"}) {}
    int plays() const { return CountedSounds::plays("misc/minigame_win"); }
};

// A game that counts its resets.
class CountingGame : public MiniGameSceneBase {
public:
    // "TEST-Location" is the location to return to, which the layout test reads back from the back
    // catcher. winInScene decides what the screen looks like once the game is solved.
    CountingGame(bool winInScene) : MiniGameSceneBase(nullptr, "TEST-Location", winInScene) {}
    void Reset() override { ++resets; }
    int resets = 0;
};

// A game that registers its holds on its objects with the base once.
class HoldingGame : public CountingGame {
public:
    HoldingGame() : CountingGame(false) {
        // Registered once, while the members are still null or empty. The base has to work on the
        // members themselves and not on their contents at this point, since the test fills them
        // later.
        ForgetOnDelete(single);
        ForgetOnDelete(row);
        // The two ways differ for a vector: ForgetOnDelete turns {a, b} into {null, b} and keeps
        // the positions, while DropOnDelete turns {b, a} into {b} and closes the gap.
        DropOnDelete(list);
    }
    Tide::BaseGameObj* Make() {
        auto* obj = new Tide::BaseGameObj(this);
        AddToRender(obj, 0);
        return obj;
    }

    Tide::BaseGameObj* single = nullptr;
    std::vector<Tide::BaseGameObj*> row;
    std::vector<Tide::BaseGameObj*> list;
};

class MiniGameSceneBaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        // What every mini-game screen draws with in the game, small stand-ins of its pictures: the
        // panel, its buttons and their lights, the side lights, the fader, the rules dialog, the
        // caption's and the dialog's fonts and the arrow cursor.
        ASSERT_TRUE(m_resources.parsed);
        // The manifest is put together here because its default path is the temporary directory,
        // known only at run time.
        std::string manifest = "<?xml version=\"1.0\"?>\n<ResourceManifest>\n  <Resources id=\"minigame\">\n"
                               "    <SetDefaults path=\"" +
                               m_resources.dir.path() + "\"/>\n";
        // All ids share one picture. Only their presence matters here, as the places the tests
        // check do not come from these pictures.
        for (const char* id :
             {"IMAGE_FG_BLACK", "IMAGE_GAME_SCENE_HIDDEN_PANEL", "IMAGE_MenuInventory_mg-button-info_f",
              "IMAGE_MenuInventory_mg-button-info-light_lm2", "IMAGE_MenuInventory_mg-button-reset_f",
              "IMAGE_MenuInventory_mg-button-reset-light_lm2", "IMAGE_dialog", "IMAGE_inv_light-left_f",
              "IMAGE_inv_light-right_f"})
            manifest += std::string("    <Image id=\"") + id + "\" path=\"big.png\"/>\n";
        for (const char* id : {"FONT_Arial16Italics", "FONT_Georgia32"})
            manifest += std::string("    <Font id=\"") + id + "\" path=\"mainfont.xml\"/>\n";
        manifest += "    <Animation id=\"ANIM_CURSOR_ARROW\" imgname=\"grid\" frames=\"0-3\" fps=\"8\" "
                    "looped=\"\"/>\n  </Resources>\n</ResourceManifest>\n";
        m_resources.dir.write("minigame.xml", manifest);
        ASSERT_TRUE(m_resources.manager.ParseResourcesFile(m_resources.wide("minigame.xml")))
            << testsupport::narrow(m_resources.manager.GetErrorText());
        // Clears what an earlier test left in the static list, and installs the viewer before any
        // scene is made.
        Steps::all().clear();
        Tide::ScenePopupViewer::SetMaker(&CountingViewer::Make);
        // Sets which scene's values the profile calls read and write, so a test can store a state
        // before there is a scene.
        Tide::SetScenePrefix(kLocation);
    }
    void TearDown() override {
        m_scene.reset();
        Tide::ScenePopupViewer::SetMaker(nullptr);
    }

    // A new visit: the scene made, named after its folder and set up from the profile.
    CountingGame& Visit(bool winInScene) {
        // The old scene must be gone before the records are cleared, so that nothing it does on
        // its way out is counted for the new visit.
        m_scene.reset();
        m_hud.made.clear();
        m_hud.panel.calls.clear();
        m_scene = std::make_unique<CountingGame>(winInScene);
        m_scene->Resize(0, 0, 1024, 768);
        // The name has to be set before InitScene, where the state is read and the hint or skip
        // button is made with its key prefix.
        m_scene->SetLocationName(kLocation);
        m_scene->InitScene();
        // Takes newly added objects into the scene's lists, so tests can look through them without
        // running a frame first.
        m_scene->FlushPendingObjects();
        return *m_scene;
    }
    // Null when the scene has no puzzle button, so tests that depend on one assert it before use.
    FakeHintButton* Button() { return dynamic_cast<FakeHintButton*>(m_scene->GetPuzzleHintButton()); }
    // The hint buttons in the scene's HUD level.
    int HintButtonsShown() const {
        int count = 0;
        for (Tide::BaseGameObj* obj : m_scene->GetGuiLevelObjects(4))
            if (dynamic_cast<FakeHintButton*>(obj) != nullptr) ++count;
        return count;
    }
    // The default of -1 is no game state, so a missing value cannot be mistaken for one of the
    // states 0 to 4.
    static int Stored() { return Tide::GetSceneInt(MiniGameSceneBase::kStateKey, -1); }
    int SolvedSteps() const {
        // Counts just the pair a solved game is expected to send. Steps with other values show up
        // only in the size of the whole list.
        return int(std::count(Steps::all().begin(), Steps::all().end(), std::make_pair(6, 2)));
    }
    // Runs the scene's objects for `seconds` on its clocks.
    void Run(float seconds) {
        // One hundred steps a second. Adding 0.5 before the cut keeps a product such as 14.999
        // from losing a step, so 0.15 s gives 15.
        for (int i = 0; i < int(seconds * 100.0f + 0.5f); ++i) {
            m_scene->Update();
            m_scene->UpdateF(1.0f);
        }
    }

    // The resources record their boxes; the guard, made after them, is the sink in force: a box no
    // player may meet fails the test.
    testsupport::SpriteResources m_resources;
    testsupport::GuardedMessageBoxSink m_boxes;
    testsupport::ProfileSandbox m_profile;
    WinSound m_sound;
    RecordingMiniGameHud m_hud;
    // Declared last and so destroyed first, which keeps the HUD, the sounds, the profile and the
    // resources alive for as long as a scene may use them.
    std::unique_ptr<CountingGame> m_scene;
};

// ---- A visit reads the stored state ----

struct VisitCase {
    const char* name;
    int stored; // -1: nothing stored
    bool winInScene;
    // The state after the visit, which can differ from the stored one: 3 is expected to come back
    // as 4.
    int state;
    const char* bottom; // "show": the inventory, "hide": the mini-game panel
    bool hintMode;
    // Stands for two switches at once: the button being active and its taking the mouse.
    bool buttonWorks;
};

void PrintTo(const VisitCase& c, std::ostream* os) {
    *os << c.name;
}

class MiniGameVisit : public MiniGameSceneBaseTest, public ::testing::WithParamInterface<VisitCase> {};

TEST_P(MiniGameVisit, SetsTheScreenUpForTheStoredStateWithoutSoundOrAchievement) {
    const VisitCase& c = GetParam();
    // Leaves the key out altogether for -1, so that the case tests a missing value and not a
    // stored -1.
    if (c.stored >= 0) Tide::SetSceneInt(MiniGameSceneBase::kStateKey, c.stored);
    CountingGame& game = Visit(c.winInScene);
    EXPECT_EQ(game.GetGameState(), c.state);
    // The visit also writes the state back: with nothing stored the profile holds 2 afterwards,
    // and a stored 3 has become 4.
    EXPECT_EQ(Stored(), c.state);
    EXPECT_EQ(m_hud.panel.Last(), c.bottom);
    EXPECT_EQ(game.IsGamePanelShown(), std::string(c.bottom) == "hide");
    ASSERT_EQ(m_hud.made.size(), 1u) << "one button a visit";
    ASSERT_NE(Button(), nullptr);
    EXPECT_EQ(Button()->IsHintMode(), c.hintMode);
    EXPECT_EQ(Button()->prefix, c.hintMode ? L"" : kSkipPrefix);
    EXPECT_EQ(Button()->IsActive(), c.buttonWorks);
    EXPECT_EQ(Button()->IsMouseEnabled(), c.buttonWorks);
    EXPECT_EQ(game.GetHintButton(), Button()) << "the pause switch finds it where a location keeps it";
    EXPECT_EQ(m_hud.locationButtons, 0) << "the location's own hint button is not made";
    // Reading a state is not a change of state, so even a visit to a solved game plays nothing and
    // counts nothing.
    EXPECT_EQ(m_sound.plays(), 0);
    EXPECT_EQ(SolvedSteps(), 0);
}

// The flag makes a difference for state 1: without it the panel stays with a dead skip button,
// with it the inventory and a working hint button return. The names become part of the test names,
// so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    States, MiniGameVisit,
    ::testing::Values(VisitCase{"NothingStoredIsLocked", -1, false, 2, "show", true, true},
                      VisitCase{"Locked", 2, true, 2, "show", true, true},
                      VisitCase{"Playing", 0, false, 0, "hide", false, true},
                      VisitCase{"SolvedKeepsThePanel", 1, false, 1, "hide", false, false},
                      VisitCase{"SolvedInSceneGivesTheInventoryBack", 1, true, 1, "show", true, true},
                      VisitCase{"SkippedComesBackHandedOver", 3, true, 4, "show", true, true},
                      VisitCase{"HandedBack", 4, false, 4, "show", true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Changes of state ----

struct ChangeCase {
    const char* name;
    int from;
    int to;
    // Stored under a key of its own, apart from the state, which is how a game solved after an
    // earlier skip can be told from one that was never skipped.
    bool skippedBefore;
    int sounds;
    int steps;
};

void PrintTo(const ChangeCase& c, std::ostream* os) {
    *os << c.name;
}

class MiniGameChange : public MiniGameSceneBaseTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(MiniGameChange, PlaysTheWinSoundOnlyFromPlayAndCountsOnlyAnUnskippedSolution) {
    const ChangeCase& c = GetParam();
    // Both values are stored before the visit because the scene reads its state while being set
    // up. A from of 3 would not work here, since the visit turns it into 4.
    Tide::SetSceneInt(MiniGameSceneBase::kStateKey, c.from);
    Tide::SetSceneBool(MiniGameSceneBase::kSkippedKey, c.skippedBefore);
    CountingGame& game = Visit(true);
    game.SetGameState(c.to);
    EXPECT_EQ(Stored(), c.to);
    EXPECT_EQ(m_sound.plays(), c.sounds);
    EXPECT_EQ(SolvedSteps(), c.steps);
    EXPECT_EQ(Steps::all().size(), size_t(c.steps)) << "no other counter moves";
    // The same state again changes nothing more.
    game.SetGameState(c.to);
    EXPECT_EQ(m_sound.plays(), c.sounds);
    EXPECT_EQ(SolvedSteps(), c.steps);
}

// The sound depends on where the change starts, the step on where it ends. Leaving 0 for 1, 3 or 4
// plays once and 2 to 1 or 4 to 1 is silent, yet each of these changes to 1 counts unless the
// skipped flag is set.
INSTANTIATE_TEST_SUITE_P(Changes, MiniGameChange,
                         ::testing::Values(ChangeCase{"PlayToSolved", 0, 1, false, 1, 1},
                                           ChangeCase{"PlayToSkipped", 0, 3, false, 1, 0},
                                           ChangeCase{"PlayToHandedBack", 0, 4, false, 1, 0},
                                           ChangeCase{"UnlockIsSilent", 2, 0, false, 0, 0},
                                           ChangeCase{"LockedToSolvedCountsWithoutSound", 2, 1, false, 0, 1},
                                           ChangeCase{"HandedBackToSolvedCountsWithoutSound", 4, 1, false, 0,
                                                      1},
                                           ChangeCase{"SolvedAfterASkipIsNotCounted", 0, 1, true, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MiniGameSceneBaseTest, LockedThenPlayedThenSolvedPlaysTheWinSoundOnceAndCountsOnce) {
    CountingGame& game = Visit(false);
    game.SetGameState(0);
    game.SetGameState(1);
    EXPECT_EQ(m_sound.plays(), 1);
    EXPECT_EQ(SolvedSteps(), 1);
    // Loading the solved game again is silent and counts nothing.
    Visit(false);
    EXPECT_EQ(m_scene->GetGameState(), 1);
    EXPECT_EQ(m_sound.plays(), 1);
    EXPECT_EQ(SolvedSteps(), 1);
}

// ---- The hint button through the states ----

TEST_F(MiniGameSceneBaseTest, TheHintButtonBecomesASkipButtonInPlayAndAHintButtonWhenHandedBack) {
    CountingGame& game = Visit(true);
    ASSERT_EQ(m_hud.made.size(), 1u);
    FakeHintButton* hint = m_hud.made[0];
    EXPECT_TRUE(hint->IsHintMode());

    game.SetGameState(0);
    // A change of mode makes a new button and does not convert the old one, so the length of made
    // tells how often the mode changed.
    ASSERT_EQ(m_hud.made.size(), 2u);
    FakeHintButton* skip = m_hud.made[1];
    EXPECT_FALSE(skip->IsHintMode());
    EXPECT_EQ(skip->prefix, kSkipPrefix);
    EXPECT_TRUE(skip->IsActive());
    EXPECT_TRUE(skip->IsMouseEnabled());
    EXPECT_EQ(Button(), skip);
    // For a short time both buttons are in the scene. The old one must stop taking the mouse at
    // once, or a click could still reach it. Its pointer is only used before Run.
    EXPECT_FALSE(hint->IsMouseEnabled()) << "the old button is deaf at once";
    EXPECT_FALSE(hint->IsRemoved()) << "and goes a little later";
    Run(0.15f);
    EXPECT_EQ(HintButtonsShown(), 1) << "the old button has gone";
    EXPECT_EQ(game.GetHintButton(), skip);

    game.SetGameState(1);
    ASSERT_EQ(m_hud.made.size(), 3u) << "solved in the scene: a hint button again";
    EXPECT_TRUE(m_hud.made[2]->IsHintMode());
    EXPECT_EQ(m_hud.panel.Last(), "show");

    // From 1 to 4 the mode stays the same, so no fourth button is made. A rebuild on each change
    // of state would show here.
    game.SetGameState(4);
    EXPECT_EQ(m_hud.made.size(), 3u) << "a hint button stays";
}

TEST_F(MiniGameSceneBaseTest, WithoutTheFlagASolvedGameKeepsADeafSkipButtonAndThePanel) {
    CountingGame& game = Visit(false);
    game.SetGameState(0);
    game.SetGameState(1);
    // One button for the locked state and one for play. Solving switches the second one off in
    // place and makes no third.
    ASSERT_EQ(m_hud.made.size(), 2u);
    EXPECT_FALSE(Button()->IsHintMode());
    EXPECT_FALSE(Button()->IsActive());
    EXPECT_FALSE(Button()->IsMouseEnabled());
    EXPECT_EQ(m_hud.panel.Last(), "hide");
}

// ---- Skipping ----

TEST_F(MiniGameSceneBaseTest, ASkipWithTheFlagStoresThreeAndTheNextVisitShowsFourWithTheInventory) {
    CountingGame& game = Visit(true);
    game.SetGameState(0);
    // Starts as true so that the check for false proves the call wrote to it. The return value and
    // this flag are separate answers: the charge is used, but there is no point to show.
    bool handled = true;
    Tide::FPoint point{1.0f, 2.0f};
    EXPECT_TRUE(game.OnHintRequest(handled, point)) << "the charge is spent";
    EXPECT_FALSE(handled) << "no point to show";
    EXPECT_EQ(game.GetGameState(), 3);
    EXPECT_EQ(Stored(), 3);
    // The skip leaves two marks: state 3, which lasts until the next visit, and the skipped flag,
    // which stays for good.
    EXPECT_TRUE(MiniGameSceneBase::WasSkipped());
    EXPECT_EQ(m_hud.panel.Last(), "hide") << "the panel stays up until the next visit";
    EXPECT_FALSE(Button()->IsActive());
    EXPECT_EQ(m_sound.plays(), 1);
    EXPECT_EQ(m_hud.hintSearches, 0);

    Visit(true);
    EXPECT_EQ(m_scene->GetGameState(), 4);
    EXPECT_EQ(Stored(), 4);
    EXPECT_EQ(m_hud.panel.Last(), "show");
    ASSERT_NE(Button(), nullptr);
    EXPECT_TRUE(Button()->IsHintMode());
    EXPECT_EQ(SolvedSteps(), 0);
    // Solved later, it is still not counted.
    m_scene->SetGameState(1);
    EXPECT_EQ(SolvedSteps(), 0);
}

TEST_F(MiniGameSceneBaseTest, ASkipWithoutTheFlagStoresOneAndKeepsTheGamePanel) {
    CountingGame& game = Visit(false);
    game.SetGameState(0);
    // Calls the skip directly and not through the button. Without the flag the stored state is 1,
    // the same as for a solved game, so the next visit finds a finished game and not 3 turning
    // into 4.
    game.Skip();
    EXPECT_EQ(Stored(), 1);
    EXPECT_EQ(m_hud.panel.Last(), "hide");
    EXPECT_FALSE(Button()->IsHintMode());
    EXPECT_FALSE(Button()->IsActive());
    EXPECT_EQ(SolvedSteps(), 0) << "a skipped game never counts";
    Visit(false);
    EXPECT_EQ(m_scene->GetGameState(), 1);
    EXPECT_EQ(m_hud.panel.Last(), "hide");
}

TEST_F(MiniGameSceneBaseTest, AHintModeRequestIsTheLocationsHint) {
    CountingGame& game = Visit(false);
    // Starts as false, the opposite of the skip test, because here the call has to set it. The
    // game is still locked, so its button is in hint mode and the request goes to the HUD's
    // search.
    bool handled = false;
    Tide::FPoint point{};
    EXPECT_TRUE(game.OnHintRequest(handled, point));
    EXPECT_TRUE(handled);
    EXPECT_EQ(m_hud.hintSearches, 1);
    EXPECT_EQ(game.GetGameState(), 2) << "nothing is skipped";
}

// ---- The panel buttons ----

TEST_F(MiniGameSceneBaseTest, ResetWorksOnlyWhileTheGameIsPlayed) {
    for (const int state : {2, 0, 1, 3, 4}) {
        SCOPED_TRACE(state);
        Tide::SetSceneInt(MiniGameSceneBase::kStateKey, state);
        CountingGame& game = Visit(true);
        // Needed for state 3, which the visit has just turned into 4. For the other states it sets
        // the value already there and changes nothing.
        game.SetGameState(state);
        game.OnPanelButton(game.GetResetButton());
        // Each round has a new scene whose count starts at 0, so the expected value is 1 for state
        // 0 and not a running total.
        EXPECT_EQ(game.resets, state == 0 ? 1 : 0);
    }
}

TEST_F(MiniGameSceneBaseTest, TheInfoDialogShowsTheCaptionsCurrentTextAndTakesTheInput) {
    CountingGame& game = Visit(false);
    ASSERT_NE(game.GetPanelCaption(), nullptr);
    // The text is set after the scene was set up, so the dialog can only show it by reading the
    // caption when it opens.
    game.GetPanelCaption()->SetText(L"Turn every lamp on");
    game.OnPanelButton(game.GetInfoButton());
    ASSERT_NE(game.GetDialog(), nullptr);
    EXPECT_EQ(game.GetDialog()->GetText()->GetText(), L"Turn every lamp on");
    EXPECT_EQ(game.GetGuiLevel(), 1);
    // The caption changes: the next dialog shows the new text.
    game.GetDialog()->OnMouseDown(game.GetDialog(), 640.0f, 384.0f, 0, 1);
    Run(0.4f);
    EXPECT_EQ(game.GetDialog(), nullptr);
    EXPECT_EQ(game.GetGuiLevel(), 0);
    game.GetPanelCaption()->SetText(L"Now the other way");
    game.OnPanelButton(game.GetInfoButton());
    ASSERT_NE(game.GetDialog(), nullptr);
    EXPECT_EQ(game.GetDialog()->GetText()->GetText(), L"Now the other way");
}

// ---- Mini-games without a class of their own ----

TEST_F(MiniGameSceneBaseTest, AMiniGameIdWithoutItsClassOpensLockedOnTheBaseWithTheWayBack) {
    // The factory hands over ownership, so the result goes straight into a unique_ptr. The cast
    // only looks at the object and owns nothing.
    std::unique_ptr<Tide::QuenScene> made(Tide::CreatePuzzleBaseScene(nullptr, "CH1-DamMG"));
    auto* game = dynamic_cast<MiniGameSceneBase*>(made.get());
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->IsWinInScene());
    ASSERT_NE(game->GetBackCatcher(), nullptr);
    // The way back is derived from the id by leaving off its ending: "CH1-DamMG" leads to
    // "CH1-Dam".
    EXPECT_EQ(game->GetBackCatcher()->GetTargetScene(), L"CH1-Dam");
    game->SetLocationName("CH1-DamMG");
    // This scene does not come from Visit, so the test keeps the same order by hand: name,
    // InitScene, and the flush at the end.
    game->InitScene();
    EXPECT_EQ(game->GetGameState(), MiniGameSceneBase::kLocked);
    EXPECT_EQ(m_hud.panel.Last(), "show");
    game->FlushPendingObjects();
}

TEST_F(MiniGameSceneBaseTest, AMiniGamePlaysTheMiniGameMusicWhateverItsLocation) {
    CountingGame& game = Visit(false);
    EXPECT_EQ(Tide::SceneManager::GetSceneMusicStream(&game, "CH1-Dam"), 7);
    // A plain location under the same name is the counter-check: the different music comes from
    // the kind of scene and not from "CH1-Dam".
    Tide::KeySceneBase location(nullptr, "SCENE_NONE", false);
    const int locationMusic = Tide::SceneManager::GetLocationMusicStream("CH1-Dam");
    EXPECT_NE(locationMusic, 7);
    EXPECT_EQ(Tide::SceneManager::GetSceneMusicStream(&location, "CH1-Dam"), locationMusic);
    location.FlushPendingObjects();
}

// ---- Carried objects ----

TEST_F(MiniGameSceneBaseTest, ACarriedObjectLeavesTheMiniGamesPanelAloneButALocationsStepsAside) {
    CountingGame& game = Visit(false);
    auto* carried = new Tide::DreamInteractiveObjExt(&game, nullptr, nullptr, nullptr);
    // The visit has already switched the panel while setting up, so the list must be empty before
    // the carried object is tried.
    m_hud.panel.calls.clear();
    carried->OnPicked();
    carried->OnDropped();
    EXPECT_TRUE(m_hud.panel.calls.empty());

    Tide::KeySceneBase location(nullptr, "SCENE_NONE", false);
    auto* other = new Tide::DreamInteractiveObjExt(&location, nullptr, nullptr, nullptr);
    other->OnPicked();
    other->OnDropped();
    // The same two calls on a location hide the inventory while the object is carried and show it
    // after the drop, which shows that the silence above is due to the mini-game.
    EXPECT_EQ(m_hud.panel.calls, (std::vector<std::string>{"hide", "show"}));
    // Taken in, the carried objects are their scenes' to delete.
    game.FlushPendingObjects();
    location.FlushPendingObjects();
    // The query is static and would outlast this test's scenes, so it is taken out again at the
    // end.
    Tide::DreamInteractiveObjExt::SetMiniGameQuery(nullptr);
}

// ---- Layout ----

TEST_F(MiniGameSceneBaseTest, TheBackCatcherLiesInTheWorldBelowThePanelAndTheGamePanelSlidesIn) {
    // State 0 is stored before the visit because only a game in play starts with its panel sliding
    // in. A locked one shows the inventory.
    Tide::SetSceneInt(MiniGameSceneBase::kStateKey, 0);
    CountingGame& game = Visit(false);
    Tide::MotionCatcherTeleport* back = game.GetBackCatcher();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetTargetScene(), L"TEST-Location");
    EXPECT_FALSE(back->IsGui());
    const auto& world = game.GetWorldObjects();
    // Looks in both lists: the catcher must be among the world objects and must not be in level 4,
    // where the hint button lives.
    EXPECT_NE(std::find(world.begin(), world.end(), back), world.end());
    const auto& hud = game.GetGuiLevelObjects(4);
    EXPECT_EQ(std::find(hud.begin(), hud.end(), back), hud.end());
    EXPECT_FLOAT_EQ(back->GetX(), 640.0f);
    EXPECT_FLOAT_EQ(back->GetY(), 728.0f);
    EXPECT_FLOAT_EQ(back->GetWidth(), 572.0f);
    EXPECT_FLOAT_EQ(back->GetHeight(), 160.0f);

    // 686 + 164 is 850, below the 768 high screen, so the panel is out of sight before the slide.
    // The check has to come before the first Run.
    EXPECT_FLOAT_EQ(game.GetPanelPicture()->GetY(), 686.0f + 164.0f) << "starts below its place";
    Run(0.4f);
    EXPECT_FLOAT_EQ(game.GetPanelPicture()->GetX(), 643.0f);
    EXPECT_FLOAT_EQ(game.GetPanelPicture()->GetY(), 686.0f);
    EXPECT_TRUE(game.GetPanelCaption()->IsVisible());
    // The buttons ride on the panel.
    EXPECT_FLOAT_EQ(game.GetResetButton()->GetX(), 762.0f);
    EXPECT_FLOAT_EQ(game.GetResetButton()->GetY(), 686.0f + 38.0f);
    EXPECT_FLOAT_EQ(game.GetInfoButton()->GetX(), 509.0f);
    EXPECT_FLOAT_EQ(game.GetInfoButton()->GetY(), 686.0f + 37.0f);
    EXPECT_GT(Button()->raised, 0) << "the hint button stays above the panel";
}

TEST_F(MiniGameSceneBaseTest, SolvedInTheSceneThePanelLeavesTheScreen) {
    Tide::SetSceneInt(MiniGameSceneBase::kStateKey, 0);
    CountingGame& game = Visit(true);
    // Lets the slide in finish first, so that the way out starts from the panel's resting place.
    Run(0.4f);
    game.SetGameState(1);
    Run(0.4f);
    EXPECT_FLOAT_EQ(game.GetPanelPicture()->GetX(), 640.0f);
    // 164 + 702 is 866, again below the 768 high screen.
    EXPECT_FLOAT_EQ(game.GetPanelPicture()->GetY(), 164.0f + 702.0f);
}

// ---- The game's registered members ----

TEST_F(MiniGameSceneBaseTest, AnObjectRemovedFromTheGameLeavesTheMembersRegisteredForIt) {
    auto game = std::make_unique<HoldingGame>();
    Tide::BaseGameObj* a = game->Make();
    Tide::BaseGameObj* b = game->Make();
    // Takes both objects into the scene first, so the removal below is that of an object already
    // in its lists.
    game->FlushPendingObjects();
    game->single = a;
    game->row = {a, b};
    game->list = {b, a};

    // The members are checked before the next flush: the pointers have to be gone as soon as
    // Remove is called, not just when the object is deleted.
    a->Remove();
    EXPECT_EQ(game->single, nullptr);
    EXPECT_EQ(game->row, (std::vector<Tide::BaseGameObj*>{nullptr, b}));
    EXPECT_EQ(game->list, (std::vector<Tide::BaseGameObj*>{b}));
    EXPECT_NE(game->GetPanelPicture(), nullptr) << "the base's own members stay";
    game->FlushPendingObjects();

    // A second use of a member that was already cleared once. The registration must still hold,
    // although the constructor made it only one time.
    game->single = b;
    b->Remove();
    game->FlushPendingObjects();
    EXPECT_EQ(game->single, nullptr);
    // The row still has two places, both null now, so code that goes by position must expect null
    // entries. The list has simply become empty.
    EXPECT_EQ(game->row, (std::vector<Tide::BaseGameObj*>{nullptr, nullptr}));
    EXPECT_TRUE(game->list.empty());
}

} // namespace
