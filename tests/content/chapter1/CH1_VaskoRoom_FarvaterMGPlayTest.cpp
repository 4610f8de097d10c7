// The fairway chart in the started game on the sample tree, played with real mouse events: the paint
// set laid on the locked chart (an empty hand and another item only talk), the brush dipped, rinsed
// and dipped again, fields painted right, wrong and over, the two fields painted as one, the box
// opening on the ball and the map, the map taken and the way back to the room. Then saved states entered
// again (painting, the map waiting after a skip, the map taken before the game was done), the reset
// button and the skip.
#include "content/chapter1/CH1_VaskoRoom_FarvaterMG.h"

#include "core/GameNames.h"
#include "core/NamedValueStore.h"
#include "content/chapter1/CH1_VaskoRoom_FarvaterMGBrush.h"
#include "content/chapter1/CH1_VaskoRoom_FarvaterMGFrame.h"
#include "framework/AppServices.h"
#include "framework/SoundEffectTable.h"
#include "framework/SoundManager.h"
#include "framework/TextML.h"
#include "hints/HintSystem.h"
#include "hud/HintPanelBtn.h"
#include "hud/HoMsg.h"
#include "hud/InventoryPanel.h"
#include "scenes/KeySceneBase.h"
#include "scenes/MotionCatcher.h"
#include "scenes/SceneManager.h"
#include "tests/support/FairwayChartPlay.h"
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

using Chart = Tide::CH1_VaskoRoom_FarvaterMG;
using testsupport::FairwayChartPlayer;

namespace {

constexpr const wchar_t* kFairwayStone = L"CH1-STONE";

// The game's sound effects, counted while a test runs.
class ChartCountingSounds : public Tide::SoundManager {
public:
    void PlaySample(int id) override { played.push_back(id); }
    int Count(const char* name) const {
        const auto& table = Tide::GetSoundEffectTable();
        const auto it = table.find(name);
        if (it == table.end()) return -1;
        return int(std::count(played.begin(), played.end(), it->second.sampleId));
    }
    std::vector<int> played;
};

class FairwayChartPlay : public testsupport::SampleTreeTest {
protected:
    void SetUp() override { ASSERT_TRUE(TreeWritten()); }
    void TearDown() override {
        m_chart.reset();
        m_game.reset();
    }

    void Start(const std::vector<std::wstring>& items) {
        m_game =
            std::make_unique<testsupport::ScriptedVelkorGame>(TreePath(), "fairway-chart", m_home.path());
        ASSERT_TRUE(m_game->ok()) << m_game->error();
        for (size_t i = 0; i < items.size(); ++i)
            Tide::SetProfileString(L"INVENTORY_POS_" + std::to_wstring(i), items[i]);
        Tide::SetProfileInt(L"INVENTORY_ITEMS_COUNT", int(items.size()));
        Tide::SetProfileString(Tide::kCurrentSceneKey, testsupport::wide(Chart::kSceneId));
        m_game->app().EnterCurrentScene(nullptr);
        ASSERT_NE(m_game->WaitForScene(nullptr), nullptr);
        m_chart = std::make_unique<FairwayChartPlayer>(*m_game);
        ASSERT_NO_FATAL_FAILURE(m_chart->Attach());
    }
    // Enters the chart again from whatever scene is on screen, with the saved state `prepare` writes
    // over a chart that has saved nothing.
    void EnterAgain(const std::function<void()>& prepare) {
        const Tide::QuenScene* before = m_game->CurrentScene();
        m_chart.reset();
        ClearChart();
        if (prepare) prepare();
        Tide::ChangeScene(Chart::kSceneId, 0.0f);
        ASSERT_NE(m_game->WaitForScene(before), nullptr);
        m_chart = std::make_unique<FairwayChartPlayer>(*m_game);
        ASSERT_NO_FATAL_FAILURE(m_chart->Attach());
    }
    static void Set(const std::wstring& key, int value) {
        Tide::SetProfileInt(L"CH1-VaskoRoom-FarvaterMG_" + key, value);
    }
    static int Saved(const std::wstring& key) {
        return Tide::GetProfileInt(L"CH1-VaskoRoom-FarvaterMG_" + key, -1);
    }
    static bool SavedFlag(const std::wstring& key) {
        return Tide::GetProfileBool(L"CH1-VaskoRoom-FarvaterMG_" + key, false);
    }
    static void Flag(const std::wstring& key, bool on) { Tide::SetProfileBool(L"CH1-VaskoRoom-FarvaterMG_" + key, on); }
    static void ClearChart() {
        Set(L"GAME_STATE", 2);
        Flag(Chart::kPaintsSetKey, false);
        Flag(Chart::kMapShowedKey, false);
        Flag(L"Is_Skip_This_MG___ACHIEVE", false);
        for (int n = 1; n <= Chart::kFrameCount; ++n)
            Set(Chart::FrameKey(n), 0);
    }

    Chart& Scene() { return m_chart->Scene(); }
    testsupport::ScriptedPlayer& Player() { return m_chart->Player(); }
    static std::wstring MessageKey() {
        Tide::HoMsg* line = Tide::HoMsg::GetCurrent();
        return line != nullptr && line->GetText() != nullptr ? line->GetText()->GetTextId() : L"";
    }
    int Alpha(const std::string& name) {
        Tide::BaseGameObj* obj = Scene().FindObject(name);
        return obj != nullptr ? obj->GetColor().a : -1;
    }
    bool Answers(const char* catcher) {
        Tide::MotionCatcher* c = Scene().FindCatcher(catcher);
        return c != nullptr && !c->IsDisabled();
    }
    int Colour(int n) { return Scene().GetFrame(n)->GetColor(); }
    bool Done(int id) { return m_game->app().GetHintSystem()->IsDone(id); }
    void WaitHandBack() {
        ASSERT_TRUE(Player().WaitUntil(
            [&] { return m_chart->Panel().GetHandItem() == L"NOTHING" && m_chart->Panel().IsIdle(); }, 300,
            "the item is back in the panel"))
            << Player().LastError();
    }
    void WaitLeaves() {
        const Tide::QuenScene* chart = m_game->CurrentScene();
        m_chart.reset();
        ASSERT_NE(m_game->WaitForScene(chart, 600), nullptr) << "the chart sends the player back";
        EXPECT_EQ(m_game->app().GetSceneManager()->GetCurrentSceneId(), Chart::kBackSceneId);
    }

    testsupport::TempDir m_home;
    std::unique_ptr<testsupport::ScriptedVelkorGame> m_game;
    std::unique_ptr<FairwayChartPlayer> m_chart;
};

} // namespace

TEST_F(FairwayChartPlay, PaintedToTheMapThenSavedStatesResetAndSkip) {
    ASSERT_NO_FATAL_FAILURE(Start({Chart::kPaintSet, kFairwayStone}));
    EXPECT_EQ(Scene().GetGameState(), Chart::kLocked);
    ASSERT_NE(Scene().GetApplyObj(), nullptr);
    EXPECT_EQ(Alpha(Chart::kBrushAtRest), 0);
    EXPECT_EQ(Alpha(Chart::kGlass), 0);
    EXPECT_FALSE(Answers("CATHCER_BLUE")) << "the tools wait for the paints";
    EXPECT_FALSE(Answers(Chart::kMapCatcher));

    // An empty hand and a stone only talk.
    ASSERT_TRUE(Player().Click("apply")) << Player().LastError();
    EXPECT_EQ(MessageKey(), Chart::kNeedPaintsText);
    ASSERT_NO_FATAL_FAILURE(m_chart->Hold(kFairwayStone));
    ASSERT_TRUE(Player().Click("apply")) << Player().LastError();
    const std::wstring wrong = MessageKey();
    EXPECT_TRUE(wrong == L"bb_its_not_what_i_need" || wrong == L"bb_you_must_try_something_else" ||
                wrong == L"!bb_this_wont_help" || wrong == L"bb_this_wont_help")
        << testsupport::narrow(wrong);
    ASSERT_NO_FATAL_FAILURE(WaitHandBack());
    EXPECT_EQ(Scene().GetGameState(), Chart::kLocked);

    // The paints: the game opens, the click area stays over the board.
    ASSERT_NO_FATAL_FAILURE(m_chart->PutPaints());
    EXPECT_EQ(Saved(L"GAME_STATE"), 0);
    EXPECT_TRUE(SavedFlag(Chart::kPaintsSetKey));
    EXPECT_TRUE(Done(Chart::kHintPaints));
    EXPECT_FALSE(m_chart->Panel().HasItem(Chart::kPaintSet));
    EXPECT_NE(Scene().GetApplyObj(), nullptr);
    EXPECT_EQ(Alpha(Chart::kGlass), 255);

    // A clean brush paints nothing.
    ASSERT_NO_FATAL_FAILURE(m_chart->PaintField(1));
    EXPECT_EQ(Colour(1), Chart::kClean);

    // Red, then blue: the red is rinsed out first and the brush comes back to its rest meanwhile.
    ASSERT_NO_FATAL_FAILURE(m_chart->Dip(Chart::kRed));
    EXPECT_EQ(Alpha(Chart::kBrushAtRest), 0) << "the brush is in the hand";
    ASSERT_NO_FATAL_FAILURE(m_chart->Dip(Chart::kBlue));
    ASSERT_NO_FATAL_FAILURE(m_chart->PaintField(1));
    ASSERT_NO_FATAL_FAILURE(m_chart->PaintField(2));
    EXPECT_EQ(Colour(1), Chart::kBlue);
    EXPECT_EQ(Colour(2), Chart::kBlue) << "the brush keeps its colour";
    EXPECT_EQ(Saved(Chart::FrameKey(1)), Chart::kBlue);
    EXPECT_EQ(Scene().GetFrame(1)->GetPicture()->GetColor().b, 255);
    EXPECT_EQ(Scene().GetFrame(1)->GetPicture()->GetColor().r, 0);
    ASSERT_TRUE(Player().WaitTicks(40));
    EXPECT_EQ(Alpha(Chart::RoutePicture(1)), 255) << "a right field shows its route";

    // Red over both: 2 is right now, 1 loses its route; 17 paints 18 along.
    ASSERT_NO_FATAL_FAILURE(m_chart->Dip(Chart::kRed));
    ASSERT_NO_FATAL_FAILURE(m_chart->PaintField(1));
    ASSERT_NO_FATAL_FAILURE(m_chart->PaintField(2));
    ASSERT_NO_FATAL_FAILURE(m_chart->PaintField(17));
    EXPECT_EQ(Colour(18), Chart::kRed);
    EXPECT_EQ(Saved(Chart::FrameKey(18)), Chart::kRed);
    ASSERT_TRUE(Player().WaitTicks(40));
    EXPECT_EQ(Alpha(Chart::RoutePicture(1)), 0);
    EXPECT_EQ(Alpha(Chart::RoutePicture(17)), 255);

    // The jar rinses the brush: it lies at rest again and paints nothing.
    ASSERT_NO_FATAL_FAILURE(m_chart->Dip(Chart::kClean));
    ASSERT_TRUE(Player().WaitTicks(40));
    EXPECT_EQ(Alpha(Chart::kBrushAtRest), 255);
    ASSERT_NO_FATAL_FAILURE(m_chart->PaintField(3));
    EXPECT_EQ(Colour(3), Chart::kClean);

    // The rest of the chart; the last right field opens the box.
    ASSERT_NO_FATAL_FAILURE(m_chart->PaintTheChart());
    ASSERT_TRUE(
        Player().WaitUntil([&] { return Scene().GetGameState() == Chart::kHandedBack; }, 50, "solved"))
        << Player().LastError();
    EXPECT_EQ(Saved(L"GAME_STATE"), 4);
    EXPECT_TRUE(Done(Chart::kHintSolved));
    ASSERT_TRUE(Player().WaitUntil([&] { return Answers(Chart::kMapCatcher) && Scene().GetGuiLevel() == 0; },
                                   200, "the box is open"))
        << Player().LastError();
    EXPECT_EQ(Scene().GetApplyObj(), nullptr);
    EXPECT_NEAR(Scene().FindObject(Chart::kCover)->GetRotation(), -120.0f, 0.01f);
    EXPECT_FALSE(Answers("CATHCER_BLUE")) << "the tools are put away";

    EXPECT_EQ(Alpha(Chart::kBall), 255) << "the ball shows in the open box";

    // The map: opened, taken, and the game is done.
    ASSERT_NO_FATAL_FAILURE(m_chart->TakeTheMap());
    EXPECT_TRUE(Done(Chart::kHintMap));
    EXPECT_TRUE(SavedFlag(Chart::kMapShowedKey));
    ASSERT_NO_FATAL_FAILURE(m_chart->WaitForTheRoom());
    EXPECT_EQ(Saved(L"GAME_STATE"), 1);
    bool mapHeld = false;
    for (int i = 0; i < Tide::GetProfileInt(L"INVENTORY_ITEMS_COUNT", 0); ++i)
        mapHeld = mapHeld || Tide::GetProfileString(L"INVENTORY_POS_" + std::to_wstring(i), L"") == Chart::kMapItem;
    EXPECT_TRUE(mapHeld) << "the map is in the inventory";

    // ---- Every saved state entered again ----
    struct Row {
        const char* name;
        std::function<void()> prepare;
        int state;       // as the game reads it
        bool area;       // the click area over the board
        bool mapCatcher; // the map waits
        bool coverOpen;
        bool leaves; // the game sends the player back by itself
    };
    const std::vector<Row> rows = {
        {"painting",
         [] {
             Set(L"GAME_STATE", 0);
             Flag(Chart::kPaintsSetKey, true);
             Set(Chart::FrameKey(1), Chart::kBlue);
             Set(Chart::FrameKey(2), Chart::kGreen);
             Set(Chart::FrameKey(17), Chart::kRed);
             Set(Chart::FrameKey(18), Chart::kRed);
             Set(Chart::FrameKey(5), 7);
         },
         Chart::kPlaying, true, false, false, false},
        {"skipped, read as solved",
         [] {
             Set(L"GAME_STATE", 3);
             Flag(Chart::kPaintsSetKey, true);
         },
         Chart::kHandedBack, false, true, true, false},
        {"the map taken before the game was done",
         [] {
             Set(L"GAME_STATE", 4);
             Flag(Chart::kMapShowedKey, true);
         },
         // finished 0.2 s after the entry, before the entry's fade is over
         Chart::kSolved, false, false, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NO_FATAL_FAILURE(EnterAgain(row.prepare));
        EXPECT_EQ(Scene().GetGameState(), row.state);
        EXPECT_EQ(Scene().GetApplyObj() != nullptr, row.area);
        EXPECT_EQ(Answers(Chart::kMapCatcher), row.mapCatcher);
        EXPECT_EQ(Alpha(Chart::kMapOpen), 0);
        EXPECT_NEAR(Scene().FindObject(Chart::kCover)->GetRotation(), row.coverOpen ? -120.0f : 0.0f, 0.01f);
        if (row.state == Chart::kPlaying) {
            ASSERT_TRUE(Player().WaitTicks(40));
            EXPECT_EQ(Colour(1), Chart::kBlue);
            EXPECT_EQ(Colour(2), Chart::kGreen);
            EXPECT_EQ(Colour(5), Chart::kClean) << "a saved value that names no colour";
            EXPECT_EQ(Alpha(Chart::RoutePicture(1)), 255);
            EXPECT_EQ(Alpha(Chart::RoutePicture(17)), 255);
            EXPECT_EQ(Alpha(Chart::RoutePicture(6)), 0);
            // The reset button cleans every field.
            ASSERT_TRUE(Player().Click("reset")) << Player().LastError();
            for (int n = 1; n <= Chart::kFrameCount; ++n) {
                EXPECT_EQ(Colour(n), Chart::kClean) << n;
                EXPECT_EQ(Saved(Chart::FrameKey(n)), 0) << n;
            }
            EXPECT_EQ(Scene().GetGameState(), Chart::kPlaying);
        }
        if (row.leaves) {
            EXPECT_EQ(Scene().GetGuiLevel(), 1);
            ASSERT_NO_FATAL_FAILURE(WaitLeaves());
            EXPECT_EQ(Saved(L"GAME_STATE"), 1);
        }
    }

    // Skip: every field right and the box opens; the map still has to be taken.
    {
        SCOPED_TRACE("skip");
        ASSERT_NO_FATAL_FAILURE(EnterAgain([] {
            Set(L"GAME_STATE", 0);
            Flag(Chart::kPaintsSetKey, true);
            Tide::SetProfileInt(L"CH1-VaskoRoom-FarvaterMG_HINT_PANEL_BTN_STATE", Tide::HintPanelBtn::kReady);
            Tide::SetProfileFloat(L"CH1-VaskoRoom-FarvaterMG_HINT_PANEL_BTN_FILL", 360.0f);
        }));
        ASSERT_TRUE(Player().WaitTicks(40));
        ASSERT_TRUE(Player().Click("skull")) << Player().LastError();
        EXPECT_TRUE(SavedFlag(L"Is_Skip_This_MG___ACHIEVE"));
        EXPECT_TRUE(Scene().IsSolved());
        for (int n = 1; n <= Chart::kFrameCount; ++n)
            EXPECT_EQ(Saved(Chart::FrameKey(n)), Chart::TargetColor(n)) << n;
        ASSERT_TRUE(
            Player().WaitUntil([&] { return Answers(Chart::kMapCatcher) && Scene().GetGuiLevel() == 0; }, 200,
                               "the box is open"))
            << Player().LastError();
        EXPECT_EQ(Saved(L"GAME_STATE"), 4);
        EXPECT_FALSE(SavedFlag(Chart::kMapShowedKey));
    }
}

// The last field painted right posts the solved event a tenth of a second ahead; a skip pressed in
// that tenth finds it on its way and the box opens once.
TEST_F(FairwayChartPlay, ASkipRightAfterTheLastFieldOpensTheBoxOnce) {
    ASSERT_NO_FATAL_FAILURE(Start({}));
    constexpr int kLast = 3;
    ASSERT_NO_FATAL_FAILURE(EnterAgain([] {
        Set(L"GAME_STATE", 0);
        Flag(Chart::kPaintsSetKey, true);
        for (int n = 1; n <= Chart::kFrameCount; ++n)
            if (n != kLast) Set(Chart::FrameKey(n), Chart::TargetColor(n));
        Tide::SetProfileInt(L"CH1-VaskoRoom-FarvaterMG_HINT_PANEL_BTN_STATE", Tide::HintPanelBtn::kReady);
        Tide::SetProfileFloat(L"CH1-VaskoRoom-FarvaterMG_HINT_PANEL_BTN_FILL", 360.0f);
    }));
    ChartCountingSounds sounds;
    struct Counting {
        Tide::SoundManager* real = Tide::AppServices::GetSoundManager();
        explicit Counting(Tide::SoundManager* counting) { Tide::AppServices::SetSoundManager(counting); }
        ~Counting() { Tide::AppServices::SetSoundManager(real); }
    } counting(&sounds);
    ASSERT_TRUE(Player().WaitTicks(40));
    // The tools answer while the hand is over the board.
    ASSERT_TRUE(Player().MoveTo("apply")) << Player().LastError();
    ASSERT_TRUE(Player().WaitTicks(5));
    ASSERT_NO_FATAL_FAILURE(m_chart->Dip(Chart::TargetColor(kLast)));
    ASSERT_NO_FATAL_FAILURE(m_chart->PaintField(kLast));
    ASSERT_TRUE(Scene().IsSolved());
    EXPECT_EQ(Scene().GetGameState(), Chart::kPlaying) << "the solved event is still on its way";
    ASSERT_TRUE(Player().Click("skull")) << Player().LastError();
    EXPECT_TRUE(SavedFlag(L"Is_Skip_This_MG___ACHIEVE"));
    ASSERT_TRUE(Player().WaitUntil([&] { return Answers(Chart::kMapCatcher) && Scene().GetGuiLevel() == 0; },
                                   200, "the box is open"))
        << Player().LastError();
    ASSERT_TRUE(Player().WaitTicks(150));
    EXPECT_EQ(sounds.Count("CH1-VASCOROOM/OPEN_METAL_SMALL_BOX"), 1) << "the box opens once";
    EXPECT_EQ(Saved(L"GAME_STATE"), 4);
    EXPECT_NEAR(Scene().FindObject(Chart::kCover)->GetRotation(), -120.0f, 0.01f);
}
