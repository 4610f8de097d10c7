// The juke-box's game in the started game on the sample tree, played with real clicks: locked until
// the record and then the coin are applied (a coin first is refused and kept, an empty hand hears
// which one is wanted), then the winning shot to the reward; and in one run every saved state
// entered again (a solved game leaving at once), then in play a lost ball, a switcher that ignores
// clicks while a ball flies, the reset button losing a flying ball, and the skip that plays the win.
#include "content/chapter1/CH1_CityEmbankmentJukeBox_MG.h"

#include "core/CommonHelpers.h"
#include "core/GameNames.h"
#include "core/NamedValueStore.h"
#include "content/chapter1/CH1_CityEmbankmentJukeBox_MGApplyObj.h"
#include "content/chapter1/CH1_CityEmbankmentJukeBox_MGBall.h"
#include "content/chapter1/CH1_CityEmbankmentJukeBox_MGGun.h"
#include "content/chapter1/CH1_CityEmbankmentJukeBox_MGSwitcher.h"
#include "framework/AppServices.h"
#include "framework/SoundEffectTable.h"
#include "framework/SoundManager.h"
#include "framework/TextML.h"
#include "hints/HintObj.h"
#include "hud/HintPanelBtn.h"
#include "hud/HoMsg.h"
#include "hud/InventoryPanel.h"
#include "hud/InventoryPanelCongratulationWindow.h"
#include "hud/InventoryPanelItemInInventory.h"
#include "scenes/HintButtonBase.h"
#include "scenes/KeySceneBase.h"
#include "scenes/MiniGameSceneBaseButton.h"
#include "scenes/MotionCatcher.h"
#include "scenes/SceneManager.h"
#include "scenes/VertexAnimObj.h"
#include "tests/support/JukeBoxPlay.h"
#include "tests/support/KeySceneLookup.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SampleTreeTest.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using testsupport::JukeBoxTable;
using testsupport::ScriptedPlayer;
using testsupport::ScriptedVelkorGame;
using testsupport::TempDir;
using Game = Tide::CH1_CityEmbankmentJukeBox_MG;

namespace {

// The game's sound effects, counted by sample id.
class JukeBoxCountingSounds : public Tide::SoundManager {
public:
    // Only the id is recorded and nothing is played. Calls to the other SoundManager methods still
    // go to the base class.
    void PlaySample(int id) override { played.push_back(id); }
    std::vector<int> played;
};

// A value of the juke-box's scene scope, written or read while another scene is on screen.
std::wstring JukeBoxKey(const std::wstring& name) {
    // For GAME_STATE this gives the scene id followed by _GAME_STATE. Going through the full key
    // lets the tests write a value before the juke-box is entered and read it after it has been
    // left.
    return Tide::StringToWString(Game::kSceneId) + L"_" + name;
}

// Runs the whole game on the sample tree and drives the juke-box through a scripted player. Start
// writes the profile and enters the scene, Attach binds the fixture to the scene that comes up,
// and Reenter repeats the entry with other saved values. The scene and panel pointers are borrowed
// from the game and hold only while that scene is on screen, so the tests drop the player and the
// scene pointer before the juke-box is left.
class JukeBoxGame : public testsupport::SampleTreeTest {
protected:
    void SetUp() override { ASSERT_TRUE(TreeWritten()); }
    // The order matters. The counting manager is a member of this fixture, so the real one goes
    // back first, before the game shuts down. The player refers to the game's app and scene and
    // must go before the game. The null check covers a Start that failed before the sounds were
    // swapped.
    void TearDown() override {
        if (m_realSounds != nullptr) Tide::AppServices::SetSoundManager(m_realSounds);
        m_player.reset();
        m_game.reset();
    }

    // Starts the game with `items`, lets `prepare` write the rest, and enters the juke-box.
    void Start(const std::string& tag, const std::vector<std::wstring>& items,
               const std::function<void()>& prepare = {}) {
        m_game = std::make_unique<ScriptedVelkorGame>(TreePath(), tag, m_home.path());
        ASSERT_TRUE(m_game->ok()) << m_game->error();
        // The inventory is saved as a count and numbered slots: three items give a count of 3 and
        // INVENTORY_POS_0 to INVENTORY_POS_2. It has to be written before the scene is entered
        // below.
        Tide::SetProfileInt(L"INVENTORY_ITEMS_COUNT", int(items.size()));
        for (size_t i = 0; i < items.size(); ++i)
            Tide::SetProfileString(L"INVENTORY_POS_" + std::to_wstring(i), items[i]);
        Tide::SetProfileBool(L"CH1-CityEmbankment_isSceneFirstLoad", false);
        // Runs after the defaults above, so a test can overwrite them, and before the scene is
        // entered, so the scene is built from the values it writes.
        if (prepare) prepare();
        // The real manager is fetched before the swap, otherwise TearDown would have nothing to
        // restore. The swap comes before the scene is entered, so sounds played on entry are
        // counted too.
        m_realSounds = Tide::AppServices::GetSoundManager();
        Tide::AppServices::SetSoundManager(&m_sounds);
        Tide::SetProfileString(Tide::kCurrentSceneKey, Tide::StringToWString(Game::kSceneId));
        m_game->app().EnterCurrentScene(nullptr);
        // A failed ASSERT returns only from the function it stands in. This wrapper makes a
        // failure inside Attach end Start as well, and the tests wrap their own calls to these
        // helpers for the same reason.
        ASSERT_NO_FATAL_FAILURE(Attach(nullptr));
    }
    // Takes over the juke-box once it is the current scene and takes clicks.
    void Attach(const Tide::QuenScene* from) {
        // The old player holds a reference to the scene being left, so it is dropped before
        // waiting for the new one.
        m_player.reset();
        m_scene = dynamic_cast<Game*>(m_game->WaitForScene(from));
        ASSERT_NE(m_scene, nullptr) << "the juke-box's own class plays it";
        m_panel = dynamic_cast<Tide::InventoryPanel*>(m_scene->GetInventoryPanel());
        ASSERT_NE(m_panel, nullptr);
        // Names are looked up through Find at each click, so they resolve against the scene and
        // panel the fixture holds at that moment.
        m_player = std::make_unique<ScriptedPlayer>(m_game->app(), *m_scene,
                                                    [this](const std::string& name) { return Find(name); });
        // A solved juke-box never hands over control: it stays at GUI level 1 until it leaves, so
        // waiting for entry would fail.
        if (m_scene->GetGameState() == Game::kSolved) return; // it leaves by itself
        ASSERT_TRUE(m_player->WaitForEntry()) << m_player->LastError();
        ASSERT_TRUE(m_game->WaitForScreenFades());
    }
    // Lets `prepare` write the juke-box's values and enters it again from the scene on screen.
    void Reenter(const std::function<void()>& prepare) {
        m_player.reset();
        m_scene = nullptr;
        // Remembered before the change, because the juke-box is often entered again from itself.
        // Without it Attach could take the old scene, which has the same class, for the new one.
        Tide::QuenScene* from = m_game->CurrentScene();
        // The values must be in the profile before the change is asked for, as the new scene reads
        // its state from there.
        if (prepare) prepare();
        Tide::ChangeScene(Game::kSceneId, 0.0f);
        ASSERT_NO_FATAL_FAILURE(Attach(from));
    }

    // The door part arrives in the embankment's panel, through its item window when one comes up.
    void ReceiveInTheEmbankment() {
        auto* embankment = dynamic_cast<Tide::KeySceneBase*>(m_game->CurrentScene());
        ASSERT_NE(embankment, nullptr);
        auto* panel = dynamic_cast<Tide::InventoryPanel*>(embankment->GetInventoryPanel());
        ASSERT_NE(panel, nullptr);
        // The fixture's own player looks names up in the juke-box, which is gone by now, so the
        // embankment gets a local player with its own lookup.
        ScriptedPlayer walker(m_game->app(), *embankment, [&](const std::string& name) {
            return testsupport::findInKeyScene(*embankment, *panel, name);
        });
        ASSERT_TRUE(walker.WaitForEntry()) << walker.LastError();
        // Either sign ends the wait, because the part may come straight into the panel or first
        // show a window that has to be clicked away.
        ASSERT_TRUE(walker.WaitUntil(
            [&] { return panel->HasItem(Game::kRewardItem) || panel->GetWindow() != nullptr; }, 300,
            "the door part arrives"))
            << walker.LastError();
        if (!panel->HasItem(Game::kRewardItem)) {
            ASSERT_TRUE(walker.WaitTicks(60));
            ASSERT_TRUE(walker.Click("window")) << walker.LastError();
        }
        // Having the item is not enough: the panel must be idle too, so that its movement is over
        // before the caller reads the inventory.
        ASSERT_TRUE(walker.WaitUntil([&] { return panel->HasItem(Game::kRewardItem) && panel->IsIdle(); },
                                     300, "the door part is in the panel"))
            << walker.LastError();
    }

    // Turns the names used in the tests into objects. The juke-box's own pieces are matched first,
    // and anything else, such as panel, window or cell:ITEM, goes to the lookup shared by key
    // scenes. A null result means the object is not there.
    Tide::BaseGameObj* Find(const std::string& name) {
        if (name == "apply") return m_scene->GetApplyObj();
        if (name == "gun") return m_scene->GetGun();
        if (name == "reset") return m_scene->GetResetButton();
        if (name == "skull")
            return m_scene->GetPuzzleHintButton() != nullptr
                       ? m_scene->GetPuzzleHintButton()->GetButtonObject()
                       : nullptr;
        // The prefix is nine characters long, so switcher:1 gives the number 1. That number is the
        // switcher's id, not its place in kSwitcherRows, and std::stoi throws if the rest is not a
        // number.
        if (name.rfind("switcher:", 0) == 0) return m_scene->FindSwitcher(std::stoi(name.substr(9)));
        return testsupport::findInKeyScene(*m_scene, *m_panel, name);
    }

    // Takes an item the way a player does: the pointer goes to the panel, and the cell is clicked
    // only once the panel is open and still. The final check makes sure that the item really is in
    // the hand.
    void Hold(const std::wstring& id) {
        ASSERT_TRUE(m_player->MoveTo("panel")) << m_player->LastError();
        ASSERT_TRUE(m_player->WaitUntil([&] { return m_panel->IsOpen() && m_panel->IsIdle(); }, 200,
                                        "the panel opens"))
            << m_player->LastError();
        ASSERT_TRUE(m_player->Click("cell:" + testsupport::narrow(id))) << m_player->LastError();
        ASSERT_EQ(m_panel->GetHandItem(), id);
    }
    void WaitHandEmpty() {
        // The hand reads NOTHING when it is empty. The panel must be idle as well, so that callers
        // see it with the item's return finished.
        ASSERT_TRUE(
            m_player->WaitUntil([&] { return m_panel->GetHandItem() == L"NOTHING" && m_panel->IsIdle(); },
                                200, "the item is back"))
            << m_player->LastError();
    }
    void WaitInput(const std::string& what, int ticks = 300) {
        // GUI level 0 means the scene takes input. An animation such as a switcher's turn raises
        // it, and a click made before it drops back would be lost.
        ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetGuiLevel() == 0; }, ticks, what))
            << m_player->LastError();
    }
    void Click(const std::string& name) { ASSERT_TRUE(m_player->Click(name)) << m_player->LastError(); }

    // Gives the text id, not the displayed words, so the checks do not depend on the language.
    // With no line on screen it is empty.
    static std::wstring MessageKey() {
        Tide::HoMsg* line = Tide::HoMsg::GetCurrent();
        return line != nullptr && line->GetText() != nullptr ? line->GetText()->GetTextId() : L"";
    }
    // Needed before a step whose message may repeat: a line left over from an earlier loss would
    // otherwise satisfy the next check for the same text.
    void ClearMessage() { Tide::HoMsg::Hide(); }
    int Played(const std::string& sound) const {
        std::string upper = sound;
        std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
        const auto& table = Tide::GetSoundEffectTable();
        const auto it = table.find(upper);
        // The table is keyed in upper case, hence the conversion above. An unknown name gives -1
        // and not 0, so a check that a sound was not played cannot pass because of a misspelt
        // name.
        if (it == table.end()) return -1;
        // Counts from the start of the test, not since the last check, and by sample id, so two
        // names that share a sample are counted together.
        return int(std::count(m_sounds.played.begin(), m_sounds.played.end(), it->second.sampleId));
    }
    int Alpha(const char* name) const {
        Tide::BaseGameObj* obj = m_scene->FindObject(name);
        // A missing object gives -1, which differs from any real alpha, so a check for a fully
        // transparent object (0) still fails when the object does not exist.
        return obj != nullptr ? obj->GetColor().a : -1;
    }
    bool Answers(const char* catcher) const {
        Tide::MotionCatcher* c = m_scene->FindCatcher(catcher);
        // False for a missing catcher as well as for a disabled one, so a negative check alone
        // does not prove that the catcher exists.
        return c != nullptr && !c->IsDisabled();
    }
    static int StoredState() { return Tide::GetProfileInt(JukeBoxKey(L"GAME_STATE"), -1); }
    static bool HintDone(int id) { return Tide::GetProfileInt(Tide::HintObj::DoneKey(id), 0) == 1; }
    // Reads the saved slots, not the panel on screen, and counts repeats, so an item handed over
    // twice shows up as 2.
    static int ItemsHeld(const std::wstring& item) {
        int count = 0;
        const int n = Tide::GetProfileInt(L"INVENTORY_ITEMS_COUNT", 0);
        for (int i = 0; i < n; ++i)
            if (Tide::GetProfileString(L"INVENTORY_POS_" + std::to_wstring(i), L"") == item) ++count;
        return count;
    }
    // True only when every switcher and the gun agree with the wanted state. PiecesActive(false)
    // is therefore not the opposite of PiecesActive(true): with some pieces on and others off,
    // both are false.
    bool PiecesActive(bool active) const {
        for (Game::Switcher* s : m_scene->GetSwitchers())
            if (s->IsActive() != active) return false;
        return m_scene->GetGun() != nullptr && m_scene->GetGun()->IsActive() == active;
    }
    // Clicks the gun until it aims at `index`.
    void Aim(int index) {
        for (int clicks = 0; m_scene->GetGun()->GetIndex() != index; ++clicks) {
            // The gun walks up to its last aim and back down again, one aim a click. With seven
            // aims it returns to the same aim and direction after 12 clicks, and every aim comes
            // up within 11, so reaching this limit means that the gun is stuck.
            ASSERT_LT(clicks, 12);
            ASSERT_NO_FATAL_FAILURE(Click("gun"));
            ASSERT_NO_FATAL_FAILURE(WaitInput("the gun turns"));
        }
    }

    // Members are destroyed in reverse order, so the folder given to the game as its home outlives
    // the game.
    TempDir m_home;
    JukeBoxCountingSounds m_sounds;
    Tide::SoundManager* m_realSounds = nullptr;
    std::unique_ptr<ScriptedVelkorGame> m_game;
    std::unique_ptr<ScriptedPlayer> m_player;
    Game* m_scene = nullptr;
    Tide::InventoryPanel* m_panel = nullptr;
};

TEST_F(JukeBoxGame, TheRecordThenTheCoinOpenTheTableAndTheShotWinsTheDoorPart) {
    ASSERT_NO_FATAL_FAILURE(Start("jukebox-play", {Game::kCoinItem, Game::kRecordItem, L"CH1-GAZETA"}));
    EXPECT_EQ(m_scene->GetGameState(), Game::kLocked);
    ASSERT_NE(m_scene->GetApplyObj(), nullptr);
    EXPECT_EQ(Alpha(Game::kCover), 255);
    // The switchers' built states are stored at once: alternating from state A.
    for (size_t order = 0; order < Game::kSwitcherRows.size(); ++order)
        EXPECT_EQ(Tide::GetProfileBool(JukeBoxKey(Game::SwitcherKey(Game::kSwitcherRows[order].id)),
                                       order % 2 != 0),
                  order % 2 == 0)
            << order;

    // Nothing held: the record is wanted. The coin first: refused and kept. Another item: no use.
    ASSERT_NO_FATAL_FAILURE(Click("apply"));
    EXPECT_EQ(MessageKey(), Game::kInsertDiskText);
    ASSERT_NO_FATAL_FAILURE(Hold(Game::kCoinItem));
    ASSERT_NO_FATAL_FAILURE(Click("apply"));
    EXPECT_EQ(MessageKey(), Game::kDiskFirstText);
    // The refusal is finished only when the hand is empty and the panel still. Only then does the
    // next check show that the coin went back and was not used up.
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_TRUE(m_panel->HasItem(Game::kCoinItem));
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-GAZETA"));
    ASSERT_NO_FATAL_FAILURE(Click("apply"));
    EXPECT_EQ(MessageKey(), L"bb_you_must_try_something_else");
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());

    // The record alone leaves the game locked; the empty hand now hears of the coin.
    ASSERT_NO_FATAL_FAILURE(Hold(Game::kRecordItem));
    ASSERT_NO_FATAL_FAILURE(Click("apply"));
    // Read straight after the click: the record leaves the inventory at once, while its picture on
    // the table is waited for separately below.
    EXPECT_FALSE(m_panel->HasItem(Game::kRecordItem));
    EXPECT_EQ(Played(Game::kInsertVinylSound), 1);
    EXPECT_TRUE(HintDone(122));
    EXPECT_EQ(m_scene->GetGameState(), Game::kLocked);
    ASSERT_NO_FATAL_FAILURE(WaitInput("the record is in"));
    ASSERT_TRUE(m_player->WaitUntil([&] { return Alpha(Game::kDisk) == 255; }, 30, "the record is shown"))
        << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Click("apply"));
    EXPECT_EQ(MessageKey(), Game::kInsertCoinText);

    // The coin, the shot, the music and the reward; the scene leaves for the embankment. The win's
    // music fades out only the tracks that play.
    {
        // The braces limit the capture to the win itself, so lines logged earlier or during the
        // walk through the embankment cannot fail the check.
        testsupport::LogCapture log;
        ASSERT_NO_FATAL_FAILURE(testsupport::PlayJukeBoxMiniGameToItsWin(*m_game));
        for (const std::string& line : log.lines())
            EXPECT_EQ(line.find("FadeOutStream"), std::string::npos) << line;
    }
    // The helper above played until the scene was left, so the player and scene pointer are
    // dropped and the values below are read from the profile under their full keys.
    m_player.reset();
    m_scene = nullptr;
    EXPECT_EQ(StoredState(), Game::kSolved);
    EXPECT_FALSE(Tide::GetProfileBool(JukeBoxKey(L"Is_Skip_This_MG___ACHIEVE"), false));
    EXPECT_TRUE(Tide::GetProfileBool(JukeBoxKey(Game::kRewardShownKey), false));
    EXPECT_EQ(Tide::GetProfileInt(JukeBoxKey(Game::kGunIndexKey), -1),
              testsupport::kJukeBoxWinningShot.aimIndex);
    for (int id : {122, 123, 124, 125})
        EXPECT_TRUE(HintDone(id)) << id;
    EXPECT_EQ(Played(Game::kWinSound), 1);
    EXPECT_EQ(Played(Game::kMistakeSound), 0);
    ASSERT_NO_FATAL_FAILURE(ReceiveInTheEmbankment());
    EXPECT_EQ(ItemsHeld(Game::kRewardItem), 1);
    EXPECT_EQ(ItemsHeld(Game::kCoinItem), 0);
    // The switchers were saved as the shot had them.
    for (size_t order = 0; order < Game::kSwitcherRows.size(); ++order) {
        const auto& flipped = testsupport::kJukeBoxWinningShot.flipped;
        // Comparing two booleans with != flips the first when the second is true. Order 2 is built
        // in state A (true); if the winning shot lists it as flipped, false is wanted, otherwise
        // true.
        const bool wanted = (order % 2 == 0) != (std::count(flipped.begin(), flipped.end(), int(order)) > 0);
        // The default passed is the opposite of the wanted value, so a switcher whose state was
        // never saved fails instead of matching by luck.
        EXPECT_EQ(Tide::GetProfileBool(JukeBoxKey(Game::SwitcherKey(Game::kSwitcherRows[order].id)), !wanted),
                  wanted)
            << order;
    }
}

TEST_F(JukeBoxGame, EverySavedStateIsRebuiltAndInPlayABallIsLostTheTableResetAndTheGameSkipped) {
    ASSERT_NO_FATAL_FAILURE(Start("jukebox-entries", {}));
    // The checks capture the fixture, not a scene, so each one sees the scene that was current
    // when it ran, after Reenter had replaced the previous one.
    struct Row {
        const char* name;
        std::function<void()> prepare;
        std::function<void()> check;
    };
    // All rows share one profile and each writes only the values it needs, so the order counts.
    // The record stays in after the second row, and the last row has to clear the reward flag
    // because the row before it set it.
    const std::vector<Row> rows = {
        {"locked without the record", [] {},
         [&] {
             EXPECT_EQ(m_scene->GetGameState(), Game::kLocked);
             EXPECT_NE(m_scene->GetApplyObj(), nullptr);
             EXPECT_EQ(Alpha(Game::kCover), 255);
             EXPECT_EQ(Alpha(Game::kDisk), 0);
             EXPECT_EQ(Alpha(Game::kNeedle), 255);
             EXPECT_EQ(Alpha(Game::kReward), 0);
             EXPECT_FALSE(Answers(Game::kTakeCatcher));
         }},
        {"locked with the record in", [] { Tide::SetProfileBool(JukeBoxKey(Game::kDiskInsertedKey), true); },
         [&] {
             EXPECT_EQ(m_scene->GetGameState(), Game::kLocked);
             EXPECT_NE(m_scene->GetApplyObj(), nullptr);
             EXPECT_EQ(Alpha(Game::kDisk), 255);
             EXPECT_GT(Alpha(Game::kRecordLight), 0);
         }},
        {"in play with every switcher in state B and the gun walking down",
         [] {
             Tide::SetProfileInt(JukeBoxKey(L"GAME_STATE"), Game::kPlaying);
             for (const Game::SwitcherRow& row : Game::kSwitcherRows)
                 Tide::SetProfileBool(JukeBoxKey(Game::SwitcherKey(row.id)), false);
             // 6 is the last of the seven aims and -1 the direction back towards 0. At this end
             // the gun must stand at -90 degrees, pointing straight up.
             Tide::SetProfileInt(JukeBoxKey(Game::kGunIndexKey), 6);
             Tide::SetProfileInt(JukeBoxKey(Game::kGunDirectionKey), -1);
         },
         [&] {
             EXPECT_EQ(m_scene->GetGameState(), Game::kPlaying);
             EXPECT_EQ(m_scene->GetApplyObj(), nullptr);
             EXPECT_EQ(Alpha(Game::kCover), 0);
             for (Game::Switcher* s : m_scene->GetSwitchers()) {
                 EXPECT_FALSE(s->GetState()) << s->GetId();
                 // A wall's id is also its index in the scene's list. In state B a switcher's B
                 // walls must be on and its A walls off, or a ball would bounce off a shape that
                 // is not shown.
                 for (int id : s->GetWallsB())
                     EXPECT_TRUE(m_scene->GetWalls()[size_t(id)].enabled);
                 for (int id : s->GetWallsA())
                     EXPECT_FALSE(m_scene->GetWalls()[size_t(id)].enabled);
             }
             EXPECT_EQ(m_scene->GetGun()->GetIndex(), 6);
             EXPECT_EQ(m_scene->GetGun()->GetDirection(), -1);
             EXPECT_FLOAT_EQ(m_scene->GetGun()->GetRotation(), -90.0f);
             EXPECT_TRUE(Answers(Game::kFireCatcher));
             EXPECT_TRUE(PiecesActive(true));
         }},
        {"won with the reward waiting",
         [] {
             Tide::SetProfileInt(JukeBoxKey(L"GAME_STATE"), Game::kHandedBack);
             Tide::SetProfileBool(JukeBoxKey(Game::kRewardShownKey), true);
         },
         [&] {
             EXPECT_EQ(m_scene->GetGameState(), Game::kHandedBack);
             EXPECT_EQ(Alpha(Game::kReward), 255);
             EXPECT_EQ(Alpha(Game::kCover), 255);
             const Tide::FPoint home = m_scene->GetPlatePosition(Game::kCover);
             EXPECT_EQ(m_scene->FindObject(Game::kCover)->GetX(), home.x);
             EXPECT_TRUE(Answers(Game::kTakeCatcher));
             EXPECT_FALSE(Answers(Game::kFireCatcher));
             EXPECT_TRUE(PiecesActive(false));
             EXPECT_TRUE(m_scene->IsWobbling());
             auto* disk = m_scene->FindObjectAs<Tide::VertexAnimObj>(Game::kDisk);
             ASSERT_NE(disk, nullptr);
             EXPECT_TRUE(disk->IsLooping());
         }},
        {"skipped last time",
         [] {
             Tide::SetProfileInt(JukeBoxKey(L"GAME_STATE"), Game::kSkipped);
             Tide::SetProfileBool(JukeBoxKey(Game::kRewardShownKey), false);
         },
         [&] {
             // A skip saved before the reward came out is turned into the handed-back state on
             // entry, in the scene and in the profile, so the player can still collect the reward.
             EXPECT_EQ(m_scene->GetGameState(), Game::kHandedBack);
             EXPECT_EQ(StoredState(), Game::kHandedBack);
             EXPECT_EQ(Alpha(Game::kReward), 255) << "the reward is there at once";
             EXPECT_TRUE(Answers(Game::kTakeCatcher));
         }},
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        // The first row checks the scene that Start has already entered, so only the later rows
        // enter again.
        if (i > 0) {
            ASSERT_NO_FATAL_FAILURE(Reenter(rows[i].prepare));
        }
        rows[i].check();
    }

    // Solved: the juke-box shows itself playing and leaves by itself.
    ASSERT_NO_FATAL_FAILURE(Reenter([] { Tide::SetProfileInt(JukeBoxKey(L"GAME_STATE"), Game::kSolved); }));
    EXPECT_EQ(m_scene->GetGameState(), Game::kSolved);
    EXPECT_EQ(m_scene->GetGuiLevel(), 1);
    EXPECT_TRUE(m_scene->IsWobbling());
    EXPECT_FALSE(Answers(Game::kFireCatcher));
    EXPECT_FALSE(Answers(Game::kTakeCatcher));
    m_player.reset();
    // Kept only to compare addresses while waiting for another scene. The juke-box may be gone by
    // then, so this pointer must not be followed.
    const Tide::QuenScene* solved = m_scene;
    m_scene = nullptr;
    Tide::QuenScene* back = m_game->WaitForScene(solved, 200);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(dynamic_cast<Game*>(back), nullptr);
    EXPECT_EQ(StoredState(), Game::kSolved);

    // In play, with the switchers as a new game has them and a charged skull.
    ASSERT_NO_FATAL_FAILURE(Reenter([] {
        Tide::SetProfileInt(JukeBoxKey(L"GAME_STATE"), Game::kPlaying);
        for (size_t order = 0; order < Game::kSwitcherRows.size(); ++order)
            Tide::SetProfileBool(JukeBoxKey(Game::SwitcherKey(Game::kSwitcherRows[order].id)),
                                 order % 2 == 0);
        // An earlier row left the gun at aim 6 walking down, and that is still in the profile, so
        // both values are put back to those of a new game.
        Tide::SetProfileInt(JukeBoxKey(Game::kGunIndexKey), Game::kGunDefaultIndex);
        Tide::SetProfileInt(JukeBoxKey(Game::kGunDirectionKey), 1);
        // The skull's charge is written before entry too, so the skip at the end of this test
        // needs no waiting for it to fill.
        Tide::SetProfileInt(JukeBoxKey(L"HINT_PANEL_BTN_STATE"), Tide::HintPanelBtn::kReady);
        Tide::SetProfileFloat(JukeBoxKey(L"HINT_PANEL_BTN_FILL"), 360.0f);
    }));
    ASSERT_EQ(m_scene->GetGameState(), Game::kPlaying);

    // An aim that loses the ball with the switchers as built, by the table's own rules: the one
    // whose ball is lost soonest, though not before the clicks below have met it in flight.
    const JukeBoxTable table;
    int losing = -1, flight = JukeBoxTable::kLifetimeTicks;
    for (int aim = 0; aim < 7; ++aim) {
        const JukeBoxTable::Result r = table.Fire(aim, testsupport::kSampleGunPivot);
        // At least 40 ticks leave time for the click on a switcher while the ball flies. The limit
        // shrinks with each match, so the shortest such flight wins, and on a tie the lower aim
        // stays.
        if (r.outcome == Game::Ball::kLost && r.ticks >= 40 && r.ticks < flight) {
            losing = aim;
            flight = r.ticks;
        }
    }
    // Still -1 if no aim qualifies, for instance after a change to the walls, and the rest of the
    // test would then have no ball to lose.
    ASSERT_GE(losing, 0);
    ASSERT_NO_FATAL_FAILURE(Aim(losing));
    EXPECT_EQ(Tide::GetSceneInt(Game::kGunIndexKey, -1), losing);

    // While the ball flies the fire button, the gun and the switchers are deaf.
    ClearMessage();
    ASSERT_NO_FATAL_FAILURE(Click(Game::kFireCatcher));
    ASSERT_EQ(m_scene->GetBalls().size(), 1u);
    EXPECT_FALSE(Answers(Game::kFireCatcher));
    EXPECT_TRUE(PiecesActive(false));
    Game::Switcher* first = m_scene->FindSwitcher(Game::kSwitcherRows[0].id);
    const bool firstState = first->GetState();
    // The click is tried only while a ball is up. Its result is ignored, since a deaf switcher may
    // make the click itself fail; what counts is that the state did not change.
    if (!m_scene->GetBalls().empty()) {
        m_player->Click("switcher:1");
        EXPECT_EQ(first->GetState(), firstState);
    }
    // The table's rules predicted the number of ticks, and 50 more allow for the difference
    // between the simulated shot and the running scene.
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return m_scene->GetBalls().empty(); }, flight + 50, "the ball is lost"))
        << m_player->LastError();
    EXPECT_EQ(MessageKey(), Game::kMistakeText);
    EXPECT_EQ(Played(Game::kMistakeSound), 1);
    EXPECT_TRUE(Answers(Game::kFireCatcher));
    EXPECT_TRUE(PiecesActive(true));
    EXPECT_EQ(m_scene->GetGameState(), Game::kPlaying);

    // A switcher flips with a click and keeps its new state.
    ASSERT_NO_FATAL_FAILURE(Click("switcher:1"));
    // The state changes at the click, before the turn is seen to end, while GUI level 1 keeps
    // further clicks out until it does.
    EXPECT_EQ(first->GetState(), !firstState);
    EXPECT_EQ(m_scene->GetGuiLevel(), 1);
    ASSERT_NO_FATAL_FAILURE(WaitInput("the switcher has turned"));
    // The old state is the default, so the check passes only if the new one was really saved.
    EXPECT_EQ(Tide::GetSceneBool(Game::SwitcherKey(1), firstState), !firstState);

    // The reset button while a ball flies: the ball is lost, the table is as a new game has it.
    ClearMessage();
    ASSERT_NO_FATAL_FAILURE(Click(Game::kFireCatcher));
    ASSERT_EQ(m_scene->GetBalls().size(), 1u);
    ASSERT_NO_FATAL_FAILURE(Click("reset"));
    // No wait comes before this: the reset removes the ball in the same click and counts it as a
    // loss, with the message and a second mistake sound.
    EXPECT_TRUE(m_scene->GetBalls().empty());
    EXPECT_EQ(MessageKey(), Game::kMistakeText);
    EXPECT_EQ(Played(Game::kMistakeSound), 2);
    ASSERT_NO_FATAL_FAILURE(WaitInput("the table is reset", 200));
    // Covers the switcher flipped above, which has to turn back to the state it was built in.
    for (Game::Switcher* s : m_scene->GetSwitchers())
        EXPECT_EQ(s->GetState(), s->GetBuiltState()) << s->GetId();
    EXPECT_EQ(m_scene->GetGun()->GetIndex(), Game::kGunDefaultIndex);
    EXPECT_EQ(Tide::GetSceneInt(Game::kGunIndexKey, -1), Game::kGunDefaultIndex);
    EXPECT_TRUE(Answers(Game::kFireCatcher));
    EXPECT_TRUE(PiecesActive(true));

    // The charged skull skips: stored 3, then the same win as a real one, with the reward.
    ASSERT_NO_FATAL_FAILURE(Click("skull"));
    // The skip is stored at the click, before the music ends, so a game left during the win is
    // still known as skipped when it is entered again.
    EXPECT_EQ(StoredState(), Game::kSkipped);
    EXPECT_TRUE(Game::WasSkipped());
    EXPECT_EQ(Played(Game::kWinSound), 1);
    // The plate comes back over the table for the music, as after a real win.
    EXPECT_EQ(m_scene->GetGuiLevel(), 1);
    EXPECT_EQ(Alpha(Game::kCover), 255);
    EXPECT_FALSE(Answers(Game::kFireCatcher));
    const Tide::FPoint home = m_scene->GetPlatePosition(Game::kCover);
    // The plate is opaque at once but still left of its place, so it slides in. The wait below
    // compares exactly, which works only because the slide ends on the home position itself.
    EXPECT_LT(m_scene->FindObject(Game::kCover)->GetX(), home.x);
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->FindObject(Game::kCover)->GetX() == home.x; }, 150,
                                    "the plate is back"))
        << m_player->LastError();
    // The reset button changes nothing now: the switchers stay, the win goes on.
    std::vector<bool> states;
    for (Game::Switcher* s : m_scene->GetSwitchers())
        states.push_back(s->GetState());
    // The result is ignored because the click may well be refused during the win. The checks after
    // it show that no switcher turned, the stored state stayed and the win sound did not start
    // again.
    m_player->Click("reset");
    for (size_t i = 0; i < states.size(); ++i)
        EXPECT_EQ(m_scene->GetSwitchers()[i]->GetState(), states[i]);
    EXPECT_EQ(StoredState(), Game::kSkipped);
    EXPECT_EQ(Played(Game::kWinSound), 1);
}

} // namespace
