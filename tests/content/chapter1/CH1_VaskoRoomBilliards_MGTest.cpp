// The billiards of the antagonist's room in the started game on the sample tree. Entered at every
// saved state it rebuilds the same table; a player unlocks it with the billiard ball, wins the three
// rounds with real drags against the seeded house, takes the crown from the drawer and is sent back
// to the room, which the finished game sends him to again at once. The skip button cannot end the
// game while a shot runs (the charge stays), and at rest it ends it as a third round won.
#include "content/chapter1/CH1_VaskoRoomBilliards_MG.h"

#include "core/GameNames.h"
#include "core/NamedValueStore.h"
#include "content/chapter1/CH1_VaskoRoomBilliards_MGApplyObj.h"
#include "content/chapter1/CH1_VaskoRoomBilliards_MGArrow.h"
#include "content/chapter1/CH1_VaskoRoomBilliards_MGBall.h"
#include "content/chapter1/CH1_VaskoRoomBilliards_MGCache.h"
#include "content/chapter1/CH1_VaskoRoomBilliards_MGPhysics.h"
#include "content/shared/UniversalDragger.h"
#include "framework/AppServices.h"
#include "framework/SoundEffectTable.h"
#include "framework/SoundManager.h"
#include "framework/TextML.h"
#include "hints/HintSystem.h"
#include "hud/HintPanelBtn.h"
#include "hud/HoMsg.h"
#include "hud/InventoryPanel.h"
#include "scenes/HintButtonBase.h"
#include "scenes/MotionCatcher.h"
#include "scenes/SceneManager.h"
#include "tests/support/BilliardsPlay.h"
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

using testsupport::BilliardsPlay;
using testsupport::ScriptedVelkorGame;
using Tide::CH1_VaskoRoomBilliards_MG;
using BilliardsTablePhysics = Tide::CH1_VaskoRoomBilliards_MG::Physics;

namespace {

// Drives the billiards through the saved profile: keys are written under the scene's prefix, the
// scene is entered, and the result is read from its objects, from the profile and from a recording
// sound manager. The fixture builds the game, swaps the sounds in and binds itself to the scene on
// screen; entering again writes new state first and changes scene after, since the table is
// rebuilt from what is stored at entry. The player helper and the scene and panel pointers belong
// to one visit, so the helper is dropped before the scene changes and the pointers are taken
// afresh after it.
constexpr const wchar_t* kPrefix = L"CH1-VaskoRoomMGBilliards_";

// The game's sound effects, counted.
class BilliardsCountingSounds : public Tide::SoundManager {
public:
    // Records the id and plays nothing; the call isn't passed on to the base class.
    void PlaySample(int id) override { played.push_back(id); }
    // Gives -1 for a name the effect table lacks, so a misspelt name fails even a check for 0
    // plays instead of passing as silence.
    int Count(const std::string& name) const {
        const auto& table = Tide::GetSoundEffectTable();
        std::string key = name;
        // The lookup is done with an upper-case key: "misc/minigame_win" is searched as
        // "MISC/MINIGAME_WIN". The lambda takes an unsigned char because toupper is undefined for
        // negative values.
        std::transform(key.begin(), key.end(), key.begin(),
                       [](unsigned char c) { return char(std::toupper(c)); });
        const auto it = table.find(key);
        return it == table.end() ? -1 : int(std::count(played.begin(), played.end(), it->second.sampleId));
    }
    std::vector<int> played;
};

// Takes the key without the scene's prefix: "GAME_STATE" is stored as
// "CH1-VaskoRoomMGBilliards_GAME_STATE".
void SetInt(const std::wstring& name, int value) {
    Tide::SetProfileInt(std::wstring(kPrefix) + name, value);
}
void SetBool(const std::wstring& name, bool value) {
    Tide::SetProfileBool(std::wstring(kPrefix) + name, value);
}
// The tests pass -1 as the fallback, so a key that was never written can't be mistaken for state
// 0, which is a game in play.
int StoredInt(const std::wstring& name, int fallback) {
    return Tide::GetProfileInt(std::wstring(kPrefix) + name, fallback);
}
// A missing key reads as false, so a false result doesn't tell "stored as false" from "never
// stored".
bool StoredBool(const std::wstring& name) {
    return Tide::GetProfileBool(std::wstring(kPrefix) + name, false);
}

// A saved table: balls (x, y, colour) and the two columns of fallen balls.
struct SavedBall {
    float x, y;
    int type;
};
// Writes only the balls and the columns; the state, the round and the first-shot flag are left to
// the caller. Entries of an earlier, larger board aren't erased, so the count alone marks where
// the board ends: an empty board is a count of 0 with the old positions still stored behind it.
void WriteBoard(const std::vector<SavedBall>& balls, const std::vector<int>& left,
                const std::vector<int>& right) {
    SetInt(L"BALL_NUM", int(balls.size()));
    for (size_t i = 0; i < balls.size(); ++i) {
        Tide::SetProfileFloat(std::wstring(kPrefix) + L"BALL_POS_X_" + std::to_wstring(i), balls[i].x);
        Tide::SetProfileFloat(std::wstring(kPrefix) + L"BALL_POS_Y_" + std::to_wstring(i), balls[i].y);
        SetInt(L"BALL_POS_TYPE_" + std::to_wstring(i), balls[i].type);
    }
    // With left {0} and right {1, 0} this stores CACHE_LEFT_COUNT 1 and CACHE_LEFT_TYPE_0 0, then
    // CACHE_RIGHT_COUNT 2, CACHE_RIGHT_TYPE_0 1 and CACHE_RIGHT_TYPE_1 0. The order of a column is
    // therefore part of the saved state.
    for (const auto& [name, column] : {std::pair{L"LEFT", left}, std::pair{L"RIGHT", right}}) {
        SetInt(std::wstring(L"CACHE_") + name + L"_COUNT", int(column.size()));
        for (size_t i = 0; i < column.size(); ++i)
            SetInt(std::wstring(L"CACHE_") + name + L"_TYPE_" + std::to_wstring(i), column[i]);
    }
}
// Turns the opening layout of a round into a saved board. The level counts from 0, so 2 gives the
// third round with its 9 yellow and 7 red balls.
std::vector<SavedBall> LayoutBoard(int level) {
    std::vector<SavedBall> balls;
    for (const BilliardsTablePhysics::Spot& spot : BilliardsTablePhysics::Layout(level))
        balls.push_back({spot.x, spot.y, spot.type});
    return balls;
}

class BilliardsTest : public testsupport::SampleTreeTest {
protected:
    void SetUp() override { ASSERT_TRUE(TreeWritten()); }
    // The real sound manager goes back first, so the game isn't torn down with the fixture's
    // recorder still installed. The player helper was built on the game and must go before it. The
    // saved pointer is null when Start failed before the swap, and then there is nothing to
    // restore.
    void TearDown() override {
        if (m_realSounds != nullptr) Tide::AppServices::SetSoundManager(m_realSounds);
        m_play.reset();
        m_game.reset();
    }

    // Starts the game with `items`, lets `prepare` write the saved state and enters the billiards.
    void Start(const std::string& tag, const std::vector<std::wstring>& items,
               const std::function<void()>& prepare) {
        m_game = std::make_unique<ScriptedVelkorGame>(TreePath(), tag, m_home.path());
        ASSERT_TRUE(m_game->ok()) << m_game->error();
        // The inventory is stored as a count and one key per slot, INVENTORY_POS_0 upwards, so the
        // two must agree.
        Tide::SetProfileInt(L"INVENTORY_ITEMS_COUNT", int(items.size()));
        for (size_t i = 0; i < items.size(); ++i)
            Tide::SetProfileString(L"INVENTORY_POS_" + std::to_wstring(i), items[i]);
        Tide::SetProfileBool(L"IS_CHAPTER_3", true);
        // Runs after the inventory is written, so it can override that, and before the scene is
        // entered, which is when the saved state is read. An empty function is skipped.
        if (prepare) prepare();
        // The swap comes before the entry, so sounds made while the scene starts are recorded too.
        m_realSounds = Tide::AppServices::GetSoundManager();
        Tide::AppServices::SetSoundManager(&m_sounds);
        Tide::SetProfileString(Tide::kCurrentSceneKey,
                               testsupport::wide(CH1_VaskoRoomBilliards_MG::kSceneId));
        m_game->app().EnterCurrentScene(nullptr);
        // A fatal assertion inside a helper only returns from that helper; the wrapper is what
        // stops the caller from going on with an unset scene.
        ASSERT_NO_FATAL_FAILURE(Take(m_game->WaitForScene(nullptr)));
    }
    // Enters the billiards again after `prepare` wrote the saved state.
    void Reenter(const std::function<void()>& prepare) {
        // Remembered only to tell the old scene from the new one: both visits have the same scene
        // id, so the wait needs the old pointer to know that the change has happened.
        Tide::QuenScene* from = m_game->CurrentScene();
        m_play.reset();
        if (prepare) prepare();
        Tide::ChangeScene(CH1_VaskoRoomBilliards_MG::kSceneId, 0.0f);
        ASSERT_NO_FATAL_FAILURE(Take(m_game->WaitForScene(from)));
    }
    // Binds the fixture to the scene on screen and waits until its entry is over. Everything that
    // reads m_scene or m_panel needs this to have succeeded for the current visit.
    void Take(Tide::QuenScene* scene) {
        ASSERT_NE(dynamic_cast<CH1_VaskoRoomBilliards_MG*>(scene), nullptr)
            << "the billiards' own class plays it";
        m_play = std::make_unique<BilliardsPlay>(*m_game);
        ASSERT_TRUE(m_play->ok());
        ASSERT_TRUE(m_play->Player().WaitForEntry()) << m_play->Player().LastError();
        m_scene = &m_play->Scene();
        m_panel = dynamic_cast<Tide::InventoryPanel*>(m_scene->GetInventoryPanel());
        ASSERT_NE(m_panel, nullptr);
    }
    testsupport::ScriptedPlayer& Player() { return m_play->Player(); }
    // Gives -1 when the scene has no such object, so a missing picture fails both the check for
    // hidden (0) and the check for shown (255).
    int Alpha(const char* name) {
        Tide::BaseGameObj* obj = m_scene->FindObject(name);
        return obj != nullptr ? obj->GetColor().a : -1;
    }
    // A missing catcher counts as off, the same as a disabled one.
    bool TakeCatcherOn() {
        Tide::MotionCatcher* take = m_scene->FindCatcher(CH1_VaskoRoomBilliards_MG::kTakeCatcher);
        return take != nullptr && !take->IsDisabled();
    }
    int Count(int type) {
        return int(
            std::count_if(m_scene->GetBalls().begin(), m_scene->GetBalls().end(),
                          [type](const CH1_VaskoRoomBilliards_MG::Ball* b) { return b->GetType() == type; }));
    }
    // Counts only fully opaque marks; one that is still fading in isn't counted yet.
    int MarksShown() {
        int shown = 0;
        for (const char* mark : CH1_VaskoRoomBilliards_MG::kCheckMarks)
            shown += Alpha(mark) == 255 ? 1 : 0;
        return shown;
    }
    std::string CurrentId() { return m_game->app().GetSceneManager()->GetCurrentSceneId(); }
    bool HintDone(int id) { return m_game->app().GetHintSystem()->IsDone(id); }
    // Compares by text key, not by the displayed words, so the checks don't depend on the wording.
    // It is empty when no message is up.
    std::wstring MessageKey() {
        Tide::HoMsg* line = Tide::HoMsg::GetCurrent();
        return line != nullptr && line->GetText() != nullptr ? line->GetText()->GetTextId() : L"";
    }
    // Stores the hint button as ready with its fill at 360, under two scene prefixes. It has to
    // run before the scene is entered, so it is called from the prepare step.
    static void Charge() {
        for (const wchar_t* prefix : {L"CH1-VaskoRoomMGBilliards_", L"CH1-VascoRoom_"}) {
            Tide::SetProfileInt(std::wstring(prefix) + L"HINT_PANEL_BTN_STATE", Tide::HintPanelBtn::kReady);
            Tide::SetProfileFloat(std::wstring(prefix) + L"HINT_PANEL_BTN_FILL", 360.0f);
        }
    }

    // Declared first and so destroyed last: the game is started on this directory's path and must
    // be gone before it.
    testsupport::TempDir m_home;
    BilliardsCountingSounds m_sounds;
    // Null until Start has swapped the recorder in; TearDown relies on that.
    Tide::SoundManager* m_realSounds = nullptr;
    std::unique_ptr<ScriptedVelkorGame> m_game;
    std::unique_ptr<BilliardsPlay> m_play;
    // Not owned, and valid only for the current visit. The tests copy it before leaving, as the
    // old scene to wait away from.
    CH1_VaskoRoomBilliards_MG* m_scene = nullptr;
    Tide::InventoryPanel* m_panel = nullptr;
};

} // namespace

TEST_F(BilliardsTest, EverySavedStateRebuildsTheSameTable) {
    ASSERT_NO_FATAL_FAILURE(Start("billiards-states", {L"CH3-BILLIARD-BALL"}, {}));

    struct Row {
        const char* what;
        std::function<void()> prepare;
        // The state as the running scene reports it, which can differ from the stored one: a
        // stored 3 is expected back as 4.
        int state;
        int yellow, red, left, right;
        int marks;
        // houseShoots means that a shot is already running two ticks after the entry, without any
        // input.
        bool locked, drawerOpen, crownShown, houseShoots;
    };
    // The rows depend on their order, because a row writes only what it changes and the profile
    // keeps the rest. The row after the house's shot sets one flag and reuses the third-round
    // board above it, and the skipped row reuses round 3 and the empty board of the won row.
    // Moving or removing a row can change what the next ones start from.
    const Row rows[] = {
        {"never played: locked, the rhombus waiting for the ball", [] {}, 2, 0, 0, 0, 0, 0, true, false, true,
         false},
        {"round 1 in play, a board saved after the house's shot",
         [] {
             // Type 0 is yellow and type 1 red, so these three balls are counted as 1 yellow and 2
             // red. The columns hold 1 and 2 more, which aren't among the balls on the table.
             SetInt(L"GAME_STATE", 0);
             SetInt(L"Current_scene_level", 0);
             SetBool(L"isFirstGun", true);
             WriteBoard({{500, 108, 0}, {450, 487, 1}, {700, 300, 1}}, {0}, {1, 0});
         },
         0, 1, 2, 1, 2, 0, false, false, true, false},
        {"round 3 before the house's first shot: the house opens it at once",
         [] {
             // The level is the number of rounds already won, so 2 means the third round is in
             // play and two check marks show. The stored state 0 carries over from the row above.
             SetInt(L"Current_scene_level", 2);
             SetBool(L"isFirstGun", false);
             WriteBoard(LayoutBoard(2), {}, {});
         },
         0, 9, 7, 0, 0, 2, false, false, true, true},
        {"round 3 after the house's shot: the player's turn", [] { SetBool(L"isFirstGun", true); }, 0, 9, 7,
         0, 0, 2, false, false, true, false},
        {"won: the drawer open with the crown",
         [] {
             SetInt(L"GAME_STATE", 4);
             SetInt(L"Current_scene_level", 3);
             WriteBoard({}, {}, {});
         },
         4, 0, 0, 0, 0, 3, false, true, true, false},
        {"skipped: read back as won", [] { SetInt(L"GAME_STATE", 3); }, 4, 0, 0, 0, 0, 3, false, true, true,
         false},
        {"a corrupt board: nothing laid out",
         [] {
             // Both counts are out of range, one far too large and one negative. The game must
             // still come up in play with one mark and no balls.
             SetInt(L"GAME_STATE", 0);
             SetInt(L"Current_scene_level", 1);
             SetBool(L"isFirstGun", true);
             SetInt(L"BALL_NUM", 100000);
             SetInt(L"CACHE_LEFT_COUNT", -3);
         },
         0, 0, 0, 0, 0, 1, false, false, true, false},
    };
    // Opened before the loop, so that the warning from the corrupt row is still there to be
    // checked after it.
    testsupport::LogCapture log;
    bool first = true;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Start has already entered the first row's state, so that row is checked as it stands and
        // its prepare step is never run.
        if (!first) {
            ASSERT_NO_FATAL_FAILURE(Reenter(row.prepare));
        }
        first = false;
        ASSERT_TRUE(Player().WaitTicks(2));
        EXPECT_EQ(m_scene->GetGameState(), row.state);
        EXPECT_EQ(Count(BilliardsTablePhysics::kYellow), row.yellow);
        EXPECT_EQ(Count(BilliardsTablePhysics::kRed), row.red);
        EXPECT_EQ(int(m_scene->GetCache(false).GetEntries().size()), row.left);
        EXPECT_EQ(int(m_scene->GetCache(true).GetEntries().size()), row.right);
        EXPECT_EQ(MarksShown(), row.marks);
        // The object that takes the ball exists only while the table is locked; in the other
        // states it must be absent, not just hidden.
        EXPECT_EQ(m_scene->GetApplyObj() != nullptr, row.locked);
        EXPECT_EQ(Alpha(CH1_VaskoRoomBilliards_MG::kRhombus), row.locked ? 255 : 0);
        EXPECT_EQ(Alpha(CH1_VaskoRoomBilliards_MG::kClosedDrawer), row.drawerOpen ? 0 : 255);
        EXPECT_EQ(Alpha(CH1_VaskoRoomBilliards_MG::kLockLeftOpen), row.drawerOpen ? 255 : 0);
        EXPECT_EQ(TakeCatcherOn(), row.drawerOpen);
        // The crown's picture is opaque in each of these rows, even behind the closed drawer. Only
        // the finished game, entered after the loop, hides it.
        EXPECT_EQ(Alpha(CH1_VaskoRoomBilliards_MG::kCrown), row.crownShown ? 255 : 0);
        EXPECT_EQ(m_scene->IsShotRunning(), row.houseShoots);
        if (row.houseShoots) {
            EXPECT_FALSE(m_scene->IsLastShotByPlayer());
            EXPECT_EQ(m_scene->GetGuiLevel(), 1);
        }
        EXPECT_EQ(m_scene->GetWalls().size(), 2u);
        EXPECT_EQ(m_scene->GetPanelCaption()->GetTextId(), CH1_VaskoRoomBilliards_MG::kRulesText);
        EXPECT_EQ(m_panel->IsEnabled(), row.state != 0) << "the inventory is at hand unless the game runs";
        // Only the round 1 row has a single ball in the left column, so this selects the board
        // whose exact positions are known.
        if (row.left == 1) {
            // The saved balls stand where they were saved, the fallen ones in their columns.
            ASSERT_EQ(m_scene->GetBalls().size(), 3u);
            EXPECT_EQ(m_scene->GetBalls()[1]->GetBody().x, 450.0f);
            EXPECT_EQ(m_scene->GetBalls()[1]->GetX(), 455.0f) << "the picture 5 right of the ball";
            EXPECT_EQ(m_scene->GetBalls()[1]->GetY(), 502.0f) << "and 15 below";
            EXPECT_FLOAT_EQ(m_scene->GetCache(false).GetEntries()[0].sprite->GetX(), 208.94f);
            const auto& right = m_scene->GetCache(true).GetEntries();
            EXPECT_EQ(right[0].type, 1);
            EXPECT_EQ(right[1].type, 0);
            EXPECT_FLOAT_EQ(right[1].sprite->GetY(), 195.0f + 60.0f) << "the right column grows downward";
        }
    }
    EXPECT_FALSE(log.linesStartingWith("CH1_VaskoRoomBilliards_MG::LoadBoard : WARNING").empty())
        << "the corrupt count was told";

    // Finished: the drawer open without the crown, and the game sends the player back at once.
    ASSERT_NO_FATAL_FAILURE(Reenter([] {
        // State 1 with the crown flag set is the finished game; state 4 above is won with the
        // crown still waiting.
        SetInt(L"GAME_STATE", 1);
        SetInt(L"Current_scene_level", 3);
        SetBool(L"isTake_korona", true);
        WriteBoard({}, {}, {});
    }));
    EXPECT_EQ(m_scene->GetGuiLevel(), 1);
    EXPECT_EQ(Alpha(CH1_VaskoRoomBilliards_MG::kCrown), 0);
    EXPECT_FALSE(TakeCatcherOn());
    Tide::QuenScene* billiards = m_scene;
    m_play.reset();
    Tide::QuenScene* room = m_game->WaitForScene(billiards, 60);
    ASSERT_NE(room, nullptr) << "left after 0.2 s";
    EXPECT_EQ(CurrentId(), CH1_VaskoRoomBilliards_MG::kParentId);
}

TEST_F(BilliardsTest, ThePlayerSetsTheBallWinsThreeRoundsTakesTheCrownAndIsSentBackEachTimeAfter) {
    ASSERT_NO_FATAL_FAILURE(Start("billiards-win", {L"CH3-BILLIARD-BALL", L"CH1-BOOMERANG"}, {}));
    // Nothing was prepared, so 2 can only be found here if the locked state was stored by the time
    // the entry was over.
    EXPECT_EQ(StoredInt(L"GAME_STATE", -1), 2);
    // The locked table: an empty hand hears that something is missing, another item is refused.
    ASSERT_TRUE(Player().Click("apply")) << Player().LastError();
    EXPECT_EQ(MessageKey(), L"bb_there_is_an_item_missing_here");
    // The panel opens when the pointer moves over it, and its cells can be clicked only once it is
    // open.
    ASSERT_TRUE(Player().MoveTo("panel")) << Player().LastError();
    ASSERT_TRUE(Player().WaitUntil([&] { return m_panel->IsOpen(); }, 80, "the panel opens"));
    ASSERT_TRUE(Player().Click("cell:CH1-BOOMERANG")) << Player().LastError();
    ASSERT_TRUE(Player().Click("apply")) << Player().LastError();
    EXPECT_EQ(MessageKey(), L"bb_you_must_try_something_else");
    // The refused item travels back by itself. The hand must be empty and the panel idle and
    // closed before play goes on, or the next step would meet a panel still in motion.
    ASSERT_TRUE(Player().WaitUntil(
        [&] { return m_panel->GetHandItem() == L"NOTHING" && m_panel->IsIdle() && !m_panel->IsOpen(); }, 300,
        "the boomerang is back"))
        << Player().LastError();
    EXPECT_EQ(m_scene->GetGameState(), CH1_VaskoRoomBilliards_MG::kLocked);
    // The play helper below works from the game itself and ends in another scene, so this visit's
    // player is dropped first.
    m_play.reset();

    ASSERT_NO_FATAL_FAILURE(testsupport::PlayBilliardsToItsWin(*m_game));
    EXPECT_EQ(StoredInt(L"GAME_STATE", -1), 1);
    EXPECT_EQ(StoredInt(L"Current_scene_level", -1), 3);
    EXPECT_TRUE(StoredBool(L"isTake_korona"));
    EXPECT_FALSE(StoredBool(L"Is_Skip_This_MG___ACHIEVE"));
    for (int hint : {134, 135, 136})
        EXPECT_TRUE(HintDone(hint)) << hint;
    EXPECT_EQ(m_sounds.Count("CH1-VascoRoom/insert_ball"), 1);
    EXPECT_EQ(m_sounds.Count("misc/minigame_win"), 1);
    EXPECT_GE(m_sounds.Count("CH1-VascoRoom/chalk_write"), 3);
    EXPECT_GE(m_sounds.Count("CH1-VascoRoom/ball_away"), 24) << "every yellow ball of the three rounds fell";
    EXPECT_EQ(m_sounds.Count("CH1-VascoRoom/open_wood_drawer_3"), 2) << "opened, and again at the crown";
    auto* room = m_game->CurrentScene();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(CurrentId(), CH1_VaskoRoomBilliards_MG::kParentId);
    // Read from the profile, because the panel pointer belonged to the billiards scene, which has
    // been left.
    const auto saved = Tide::GetProfileInt(L"INVENTORY_ITEMS_COUNT", 0);
    bool crown = false, ball = false;
    for (int i = 0; i < saved; ++i) {
        const std::wstring item = Tide::GetProfileString(L"INVENTORY_POS_" + std::to_wstring(i), L"");
        crown = crown || item == CH1_VaskoRoomBilliards_MG::kCrownItem;
        ball = ball || item == CH1_VaskoRoomBilliards_MG::kBallItem;
    }
    EXPECT_TRUE(crown);
    EXPECT_FALSE(ball) << "the ball stays on the table";

    // The second visit shows the open drawer without the crown and leaves at once.
    Tide::ChangeScene(CH1_VaskoRoomBilliards_MG::kSceneId, 0.0f);
    // The finished scene leaves by itself shortly after entry, so the checks that follow are made
    // at once, without waiting any ticks.
    ASSERT_NO_FATAL_FAILURE(Take(m_game->WaitForScene(room)));
    EXPECT_EQ(Alpha(CH1_VaskoRoomBilliards_MG::kClosedDrawer), 0);
    EXPECT_EQ(Alpha(CH1_VaskoRoomBilliards_MG::kCrown), 0);
    EXPECT_EQ(MarksShown(), 3);
    Tide::QuenScene* billiards = m_scene;
    m_play.reset();
    ASSERT_NE(m_game->WaitForScene(billiards, 60), nullptr);
}

// The first round is prepared without a first-shot flag, and the table stays at rest: here the
// player opens, unlike the third round above, where the house does.
TEST_F(BilliardsTest, DragsFireOnlyARedBallPulledFarEnoughAndASkipWaitsForTheTableToRest) {
    ASSERT_NO_FATAL_FAILURE(Start("billiards-skip", {}, [] {
        SetInt(L"GAME_STATE", 0);
        WriteBoard(LayoutBoard(0), {}, {});
        Charge();
    }));
    ASSERT_TRUE(Player().WaitTicks(5));
    const auto& balls = m_scene->GetBalls();
    ASSERT_EQ(balls.size(), 14u);
    // Converts a scene point to window pixels from the ball's position at the time of the call, so
    // it is used while the table is at rest. A failed assertion leaves only the lambda, not the
    // test.
    auto windowOf = [&](float x, float y, int& wx, int& wy) {
        ASSERT_TRUE(Player().SceneToWindow(x, y, false, wx, wy));
    };
    // dx and dy are the offset of the release point from the ball's centre, in scene units.
    struct Pull {
        const char* what;
        int ball;
        float dx, dy;
        int button;
    };
    // None of these fires: the turn stays the player's and the table at rest.
    const Pull idle[] = {{"a yellow ball", 0, 0, 200, 0},
                         {"a red ball pulled with the right button", 10, 0, 200, 1},
                         {"a red ball pulled too little", 10, 0, 35, 0}};
    // Each pull breaks one condition and keeps the others: the yellow ball and the right button
    // get the full 200, while the red ball with the left button gets only 35.
    for (const Pull& pull : idle) {
        SCOPED_TRACE(pull.what);
        const BilliardsTablePhysics::Body& body = balls[size_t(pull.ball)]->GetBody();
        int fx = 0, fy = 0, tx = 0, ty = 0;
        windowOf(body.x, body.y, fx, fy);
        windowOf(body.x + pull.dx, body.y + pull.dy, tx, ty);
        Player().DragWindow(fx, fy, tx, ty, 4, pull.button);
        ASSERT_TRUE(Player().WaitTicks(2));
        EXPECT_FALSE(m_scene->IsShotRunning());
        // Level 0 means the player's input is still open; it is 1 while a shot runs.
        EXPECT_EQ(m_scene->GetGuiLevel(), 0);
        EXPECT_EQ(m_scene->GetArrow()->GetColor().a, 0);
        EXPECT_FALSE(m_scene->GetDragger()->IsDragging());
        EXPECT_EQ(balls[size_t(pull.ball)]->GetBody().Speed(), 0.0f);
    }

    // A long pull fires the red ball up the table at full speed; the arrow showed while it was pulled.
    const BilliardsTablePhysics::Body& red = balls[10]->GetBody();
    int fx = 0, fy = 0, tx = 0, ty = 0;
    windowOf(red.x, red.y, fx, fy);
    // The ball flies opposite to the pull. The y axis points down, so a release 150 below the ball
    // sends it up the table, which is why vy is expected to be negative.
    windowOf(red.x, red.y + 150.0f, tx, ty);
    Player().MoveToWindow(fx, fy);
    // Taken after the pointer has reached the ball, so sounds of that move don't count towards the
    // drag.
    const size_t before = m_sounds.played.size();
    Player().DragWindow(fx, fy, tx, ty, 4, 0);
    EXPECT_TRUE(m_scene->IsShotRunning());
    EXPECT_TRUE(m_scene->IsLastShotByPlayer());
    EXPECT_EQ(m_scene->GetGuiLevel(), 1);
    EXPECT_LT(red.vy, -450.0f);
    EXPECT_GT(m_sounds.played.size(), before);
    EXPECT_EQ(m_sounds.Count("CH1-VascoRoom/ball_shot"), 1);

    // The skip while it runs: the skull takes no click, and the skip itself is refused with its
    // charge kept; nothing of a win is stored.
    auto* button = dynamic_cast<Tide::HintPanelBtn*>(m_scene->GetPuzzleHintButton());
    ASSERT_NE(button, nullptr);
    // The button must be in skip mode and charged; otherwise the refusals below would prove
    // nothing about the running shot.
    ASSERT_FALSE(button->IsHintMode());
    ASSERT_EQ(button->GetState(), Tide::HintPanelBtn::kReady);
    ASSERT_TRUE(Player().Click("skull")) << Player().LastError();
    bool handled = true;
    Tide::FPoint point{};
    EXPECT_FALSE(m_scene->OnHintRequest(handled, point));
    // Called directly, because the click above is expected not to get through; this shows that the
    // skip refuses by itself too.
    m_scene->Skip();
    EXPECT_EQ(m_scene->GetGameState(), CH1_VaskoRoomBilliards_MG::kPlaying);
    EXPECT_EQ(StoredInt(L"GAME_STATE", -1), 0);
    EXPECT_FALSE(StoredBool(L"Is_Skip_This_MG___ACHIEVE"));
    EXPECT_EQ(m_sounds.Count("misc/minigame_win"), 0);
    EXPECT_EQ(button->GetState(), Tide::HintPanelBtn::kReady);
    EXPECT_TRUE(m_scene->IsShotRunning());

    // The shot and the house's answer run out; the board is saved for the player's turn.
    ASSERT_NO_FATAL_FAILURE(m_play->WaitForTurn());
    EXPECT_TRUE(StoredBool(L"isFirstGun")) << "the house has shot this round";
    // Compared with the balls now on the table, not with 14, since either shot may have sent some
    // down.
    EXPECT_EQ(StoredInt(L"BALL_NUM", -1), int(balls.size()));

    // At rest the skull skips: the game ends as a third round won and the drawer opens.
    ASSERT_TRUE(Player().Click("skull")) << Player().LastError();
    EXPECT_EQ(m_scene->GetGameState(), CH1_VaskoRoomBilliards_MG::kHandedBack);
    EXPECT_EQ(StoredInt(L"GAME_STATE", -1), 4);
    // The skip stores 3 although only the first round was being played, so entering again shows
    // all three marks.
    EXPECT_EQ(StoredInt(L"Current_scene_level", -1), 3);
    EXPECT_TRUE(StoredBool(L"Is_Skip_This_MG___ACHIEVE"));
    EXPECT_EQ(m_sounds.Count("misc/minigame_win"), 1);
    EXPECT_TRUE(HintDone(135));
    // The state changes at the click, but the balls leave the table over the following ticks, so
    // this has to wait.
    ASSERT_TRUE(Player().WaitUntil([&] { return m_scene->GetBalls().empty(); }, 100, "the balls are gone"));
    ASSERT_NO_FATAL_FAILURE(m_play->TakeCrown());
    // The skip itself stored 4; only taking the crown makes it 1, the finished game.
    EXPECT_EQ(StoredInt(L"GAME_STATE", -1), 1);
    EXPECT_TRUE(HintDone(136));
    Tide::QuenScene* billiards = m_scene;
    m_play.reset();
    ASSERT_NE(m_game->WaitForScene(billiards), nullptr) << "the crown's window sends the player back";
}
