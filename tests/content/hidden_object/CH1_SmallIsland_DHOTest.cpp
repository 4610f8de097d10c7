// The small island's search, the first search a new player meets, in the game started on the sample
// tree: a first visit teaches taking and using an object and is played with real clicks to the
// whistle arriving in the island; every saved step entered again rebuilds the same picture and the
// tutorial step the player has reached; the empty-hand lines of its click areas.
#include "content/hidden_object/CH1_SmallIsland_DHO.h"

#include "core/GameNames.h"
#include "core/NamedValueStore.h"
#include "core/UserAccounts.h"
#include "content/hidden_object/CH1_SmallIsland_DHOTutorialListener.h"
#include "framework/TextML.h"
#include "hud/HoMsg.h"
#include "scenes/DynamicCatcher.h"
#include "scenes/DynamicHidenPanel.h"
#include "scenes/DynamicObject.h"
#include "scenes/MagicParticleEffect.h"
#include "scenes/Tutorial.h"
#include "scenes/VertexAnimObj.h"
#include "scenes/XmlScene.h"
#include "tests/support/DynamicSearchPlay.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ProfileSandbox.h"
#include "tests/support/SampleTreeTest.h"
#include "tests/support/ScriptedVelkorGame.h"
#include "tests/support/SmallIslandHoPlay.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using Tide::CH1_SmallIsland_DHO;
using Tide::DynamicObject;
using Tide::Tutorial;
using testsupport::DynamicSearchPlay;
using testsupport::ScriptedVelkorGame;

namespace {

using Search = CH1_SmallIsland_DHO;

// The saved-step test puts these nine objects back to not findable before each entry, and the
// first-visit test walks the same list to see which two are open. An object left out here would
// carry its state from one row into the next, because the rows share one profile.
const char* const kSteps[] = {Search::kKnife,   Search::kWateringCan,  Search::kRope,
                              Search::kCanWithWater, Search::kFishRod, Search::kRodWithWorm,
                              Search::kFish,    Search::kMussel,       Search::kWhistle};
// Cleared as a group before a row writes its own flags. The order has no meaning here; the
// first-open and knife flags belong to the lessons, the other eight to the chain.
const wchar_t* const kFlags[] = {Search::kRopeCutKey,     Search::kCanFilledKey,   Search::kWormOutKey,
                                 Search::kRodMadeKey,     Search::kWormOnHookKey,  Search::kFishCaughtKey,
                                 Search::kMusselGivenKey, Search::kWhistleLeftKey, Search::kKnifeTakenKey,
                                 Search::kFirstOpenKey};

// Spells out the scene's id in front of the name, so a flag can be written while another scene is
// still the current one.
std::wstring IslandSceneKey(const wchar_t* name) {
    return testsupport::wide(Search::kSceneId) + L"_" + name;
}

void SetFlag(const wchar_t* name, bool value) {
    Tide::SetProfileBool(IslandSceneKey(name), value);
}

// A step's state is stored under the object's name alone, without the scene's id that the flags
// carry.
void SetStep(const char* step, int state) {
    Tide::SetProfileInt(testsupport::wide(step), state);
}

// Compares by text id and not by the words shown. With no line on screen, or a line without text,
// the answer is an empty string, which matches none of the expected keys.
std::wstring MessageKey() {
    Tide::HoMsg* line = Tide::HoMsg::GetCurrent();
    return line != nullptr && line->GetText() != nullptr ? line->GetText()->GetTextId() : L"";
}

// Looks through the saved slots INVENTORY_POS_0 up to count - 1. A count of 3 reads slots 0, 1 and
// 2; a count never saved reads as 0, so the answer is false.
bool IslandSavedHolds(const std::wstring& item) {
    const int count = Tide::GetProfileInt(L"INVENTORY_ITEMS_COUNT", 0);
    for (int i = 0; i < count; ++i)
        if (Tide::GetProfileString(L"INVENTORY_POS_" + std::to_wstring(i), L"") == item) return true;
    return false;
}

// A test calls Start once and then Enter for each visit. Both are void helpers with fatal
// assertions, which return only from the helper itself, so callers wrap them in
// ASSERT_NO_FATAL_FAILURE to stop the test as well.
class CH1_SmallIsland_DHOTest : public testsupport::SampleTreeTest {
protected:
    // A fatal failure here keeps the test body from running, so no game is started without the
    // sample tree.
    void SetUp() override { ASSERT_TRUE(TreeWritten()); }
    // The play helper was built from references to the game and the scene, so it goes before the
    // game does.
    void TearDown() override {
        m_play.reset();
        m_game.reset();
    }

    // The user is created before the difficulty is written, so that the setting lands in the new
    // user's profile. Difficulty 0 is the casual mode, in which an empty hand gets the line naming
    // what the spot needs.
    void Start(const std::string& tag) {
        m_game = std::make_unique<ScriptedVelkorGame>(TreePath(), tag, m_home.path());
        ASSERT_TRUE(m_game->ok()) << m_game->error();
        ASSERT_TRUE(Tide::CreateUser(L"Tester"));
        Tide::SetProfileInt(L"HARD_MODE", 0);
    }
    // Enters the search as the stored scene and takes it over.
    void Enter() {
        // The old play helper refers to the scene about to be replaced, so it is dropped first.
        // The scene pointer is cleared too, so a failed entry leaves null and not the address of
        // the previous visit.
        m_play.reset();
        m_scene = nullptr;
        // Taken before the change of scene, because the wait below is given the scene being left.
        Tide::QuenScene* before = m_game->CurrentScene();
        // Steps still active from an earlier visit would otherwise be counted by the checks after
        // this entry.
        Tide::Tutorial::ClearActiveSteps();
        // EnterCurrentScene is given no scene id; it goes by this stored key, so the key has to be
        // written first.
        Tide::SetProfileString(Tide::kCurrentSceneKey, testsupport::wide(Search::kSceneId));
        m_game->app().EnterCurrentScene(nullptr);
        // The cast gives null both when no scene arrived and when the scene that arrived is of
        // another class, so one assertion covers the two cases.
        m_scene = dynamic_cast<Search*>(m_game->WaitForScene(before));
        ASSERT_NE(m_scene, nullptr) << "the search's own class plays it";
        m_play = std::make_unique<DynamicSearchPlay>(*m_game, *m_scene);
        ASSERT_NO_FATAL_FAILURE(m_play->WaitForEntry());
    }
    // A name the scene lacks gives -1, outside the range 0 to 255. A check for a hidden picture
    // (alpha 0) therefore fails on a misspelt name instead of passing.
    int Alpha(const std::string& name) const {
        Tide::BaseGameObj* obj = m_scene->FindObject(name);
        return obj != nullptr ? int(obj->GetColor().a) : -1;
    }
    // A catcher the scene does not have reads as not active.
    bool Active(const char* catcher) const {
        Tide::DynamicCatcher* c = m_scene->FindDynamicCatcher(catcher);
        return c != nullptr && c->IsActive();
    }
    // Finished means stopped, fully opaque and on the last frame together. The frame position is
    // cut to a whole number and frames count from 0, so an animation of 30 frames must stand at
    // 29.
    bool AtLastFrame(const char* vaoName) const {
        auto* vao = m_scene->FindObjectAs<Tide::VertexAnimObj>(vaoName);
        return vao != nullptr && !vao->IsPlaying() && vao->GetColor().a == 255 &&
               int(vao->GetFrame()) == vao->GetFrameCount() - 1;
    }

    // Members are destroyed in reverse order of declaration. The log capture and the home folder
    // come before the game, so both outlive it; the game was started with the folder's path.
    testsupport::LogCapture m_log;
    testsupport::TempDir m_home;
    std::unique_ptr<ScriptedVelkorGame> m_game;
    std::unique_ptr<DynamicSearchPlay> m_play;
    // Not owned. Enter sets it, and it has to be cleared once the game has moved on to another
    // scene.
    Search* m_scene = nullptr;
};

} // namespace

// ---- Empty-hand lines ----

TEST(CH1_SmallIsland_DHOLines, EachClickAreaAsksForItsObjectAndTheWaterForTheCanThenTheRod) {
    // NeedObjectText is static and reads the can's flag from the profile, so these lines are
    // checked without starting a game.
    testsupport::ProfileSandbox profile;
    struct Case {
        const char* catcher;
        bool canFilled;
        std::wstring text;
    };
    // The water and the fish areas share their answer, and the can's flag decides it: unfilled,
    // both ask for the watering can; filled, both ask for the rod. The other areas are listed with
    // one flag value each. A name that belongs to no area falls back to a general line.
    const Case cases[] = {
        {Search::kTakeWaterCatcher, false, L"CH1-SmallIsland-HO_WateringCanTakeWater_c"},
        {Search::kFishCatcher, false, L"CH1-SmallIsland-HO_WateringCanTakeWater_c"},
        {Search::kTakeWaterCatcher, true, L"CH1-SmallIsland-HO_CatchFish_c"},
        {Search::kFishCatcher, true, L"CH1-SmallIsland-HO_CatchFish_c"},
        {Search::kCutRopeCatcher, false, L"CH1-SmallIsland-HO_CutRope_c"},
        {Search::kWormCatcher, true, L"CH1-SmallIsland-HO_GetOutWorm_c"},
        {Search::kRodCatcher, false, L"CH1-SmallIsland-HO_MakeFishRod_c"},
        {Search::kHookCatcher, true, L"CH1-SmallIsland-HO_WormInTheHook_c"},
        {Search::kSeagullCatcher, true, L"CH1-SmallIsland-HO_TakeMussel_c"},
        {Search::kCrabCatcher, false, L"CH1-SmallIsland-HO_TakeWhistle_c"},
        {"CH1-SmallIsland-HO_Unknown_c", false, L"NO_CASUAL_WRONG_ITEM1"},
    };
    // SetSceneBool takes a bare flag name, so the scene's prefix must be in place before the loop
    // writes the first flag.
    Tide::SetScenePrefix(Search::kSceneId);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.catcher) + (c.canFilled ? " with the can filled" : ""));
        // Written for false as well as true, since the cases share a profile: the fourth case sets
        // the flag and the fifth needs it clear again.
        Tide::SetSceneBool(Search::kCanFilledKey, c.canFilled);
        EXPECT_EQ(Search::NeedObjectText(c.catcher), c.text);
    }
}

// ---- Played ----

TEST_F(CH1_SmallIsland_DHOTest, AFirstVisitTeachesTakingAndUsingAndIsPlayedToTheWhistleInTheIsland) {
    ASSERT_NO_FATAL_FAILURE(Start("small-island-ho-play"));
    // A player who once turned the tutorial off, standing on the island with the sand dug.
    Tutorial::DisableStep(Search::kTakeStep);
    // With both steps off beforehand, the lesson seen after entry can only come from the first
    // visit switching them on again.
    Tutorial::DisableStep(Search::kUseStep);
    // The island's progress is written straight into the profile in place of playing that scene.
    // The search's own first-open flag is left unset, which is what makes this entry a first
    // visit.
    Tide::SetProfileBool(L"CH1-SmallIsland_isMedallionTaken", true);
    Tide::SetProfileBool(L"CH1-SmallIsland_IS_FIRST_RUN", false);
    Tide::SetProfileBool(L"IS_DLG_SHOWED_TUTORIAL", true);
    Tide::SetProfileInt(L"CH1-SmallIsland_shovelState", 3);
    ASSERT_NO_FATAL_FAILURE(Enter());

    // Only the knife and the watering can can be found; the tutorial points at the knife.
    for (const char* step : kSteps) {
        SCOPED_TRACE(step);
        // One side is made a std::string so that the characters are compared and not the two
        // pointers.
        const bool first = step == std::string(Search::kKnife) || step == std::string(Search::kWateringCan);
        EXPECT_EQ(m_play->State(step), first ? DynamicObject::kFindable : DynamicObject::kNotFindable);
    }
    // The entry itself writes this flag, so a later entry no longer counts as the first.
    EXPECT_TRUE(Search::Flag(Search::kFirstOpenKey));
    EXPECT_TRUE(Tutorial::IsStepActive(Search::kTakeStep));
    EXPECT_FALSE(Tutorial::IsStepActive(Search::kUseStep));
    EXPECT_FALSE(Tutorial::IsStepDisabled(Search::kUseStep)) << "the first visit switches both steps on";
    // The same listener serves both lessons: this pointer is used again after the knife is found,
    // when its arrows and window have changed.
    Search::TutorialListener* lesson = m_scene->GetTutorialListener();
    ASSERT_NE(lesson, nullptr);
    ASSERT_NE(lesson->GetFirstArrow(), nullptr);
    // Taking needs one arrow, at the object; the lesson on using adds a second, so null here tells
    // the two apart.
    EXPECT_EQ(lesson->GetSecondArrow(), nullptr);
    EXPECT_FLOAT_EQ(lesson->GetFirstArrow()->GetTo().x, 964.71f);
    EXPECT_FLOAT_EQ(lesson->GetFirstArrow()->GetTo().y, 444.0f);
    ASSERT_NE(lesson->GetWindow(), nullptr);
    EXPECT_EQ(lesson->GetWindow()->GetStep(), Search::kTakeStep);
    ASSERT_NE(lesson->GetBlocker(), nullptr);
    // The blocker lets one picture through, and that has to be the very object the scene shows for
    // the knife, hence the comparison of pointers.
    EXPECT_EQ(lesson->GetBlocker()->GetLifted(), m_scene->FindObject(std::string(Search::kKnife) + "_hi"));

    // While the lesson runs, the watering can does not take the click: only the knife does.
    ASSERT_TRUE(m_play->Player().Click(std::string(Search::kWateringCan) + "_hi")) << m_play->Player().LastError();
    // The unchanged state alone could also mean that the click missed. The blocker's count of
    // presses, checked next, shows that the click arrived and was held back.
    EXPECT_EQ(m_play->State(Search::kWateringCan), DynamicObject::kFindable);
    EXPECT_GT(lesson->GetBlocker()->GetPresses(), 0);

    // The knife found: the lesson on using it follows, pointing at the panel and at the rope.
    ASSERT_NO_FATAL_FAILURE(m_play->Find(Search::kKnife));
    EXPECT_TRUE(Search::Flag(Search::kKnifeTakenKey));
    EXPECT_TRUE(Tutorial::IsStepDisabled(Search::kTakeStep));
    EXPECT_TRUE(Tutorial::IsStepActive(Search::kUseStep));
    ASSERT_NE(lesson->GetFirstArrow(), nullptr);
    ASSERT_NE(lesson->GetSecondArrow(), nullptr);
    EXPECT_FLOAT_EQ(lesson->GetFirstArrow()->GetTo().x, 440.47f);
    EXPECT_FLOAT_EQ(lesson->GetSecondArrow()->GetTo().x, 388.71f);
    EXPECT_EQ(lesson->GetWindow()->GetStep(), Search::kUseStep);

    // The rope clicked with an empty hand asks for the knife.
    ASSERT_TRUE(m_play->Player().Click(Search::kCutRopeCatcher)) << m_play->Player().LastError();
    EXPECT_EQ(MessageKey(), L"CH1-SmallIsland-HO_CutRope_c");

    // The helper below is given only the game and plays on from the state reached here, with the
    // knife found and the rope uncut. The fixture's own play helper is let go before that.
    m_play.reset();
    ASSERT_NO_FATAL_FAILURE(testsupport::PlaySmallIslandSearchToItsEnd(*m_game));
    EXPECT_TRUE(Tutorial::IsStepDisabled(Search::kUseStep)) << "cutting the rope ends the lesson";
    EXPECT_FALSE(Tutorial::IsAnyStepActive());
    EXPECT_EQ(Tide::GetProfileInt(L"CH1-SmallIsland-HO_complete_no_object_name", 0), 1);

    // Back on the island the whistle comes into the inventory, and the way into the search is done.
    auto* island = dynamic_cast<Tide::XmlScene*>(m_game->WaitForScene(m_scene));
    m_scene = nullptr;
    ASSERT_NE(island, nullptr);
    EXPECT_EQ(island->GetSceneName(), Search::kBackSceneId);
    // The fixture's player was tied to the search, so the island gets its own, which looks names
    // up in the island scene.
    testsupport::ScriptedPlayer watcher(m_game->app(), *island,
                                        [island](const std::string& name) { return island->FindObject(name); });
    // The whistle is not expected at once: the saved inventory is polled up to a limit of 400.
    ASSERT_TRUE(
        watcher.WaitUntil([] { return IslandSavedHolds(L"CH1-WHISTLE"); }, 400, "the whistle is given"))
        << watcher.LastError();
    // The fallback is -1, so the check passes only if 0 was really stored; a missing key would
    // fail it.
    EXPECT_EQ(Tide::GetProfileInt(L"HIDEN_COMPLETE_WINDOW", -1), 0);
    EXPECT_EQ(Tide::GetProfileInt(L"HINT_OBJ_43", 0), 1) << "the island's search hint is done";
}

// ---- Entered again ----

TEST_F(CH1_SmallIsland_DHOTest, EverySavedStepEnteredAgainRebuildsThePictureAndTheLessonReached) {
    ASSERT_NO_FATAL_FAILURE(Start("small-island-ho-saved"));
    using Flags = std::vector<const wchar_t*>;
    using Steps = std::vector<std::pair<const char*, int>>;
    constexpr int kHidden = DynamicObject::kNotFindable, kFindable = DynamicObject::kFindable;
    constexpr int kFound = DynamicObject::kFound, kUsed = DynamicObject::kUsed;
    const Flags rope{Search::kRopeCutKey};
    // The flag lists grow along the chain: 3 flags with the worm out, 5 with it on the hook, 6
    // with the fish caught, 7 with the mussel given and 8 with the whistle left. The fish list has
    // no row of its own and serves as the base for the last two.
    const Flags worm{Search::kRopeCutKey, Search::kCanFilledKey, Search::kWormOutKey};
    const Flags hook{Search::kRopeCutKey, Search::kCanFilledKey, Search::kWormOutKey, Search::kRodMadeKey,
                     Search::kWormOnHookKey};
    const Flags fish{Search::kRopeCutKey,    Search::kCanFilledKey,  Search::kWormOutKey,
                     Search::kRodMadeKey,    Search::kWormOnHookKey, Search::kFishCaughtKey};
    Flags mussel = fish;
    mussel.push_back(Search::kMusselGivenKey);
    Flags whistle = mussel;
    whistle.push_back(Search::kWhistleLeftKey);
    const Steps early{{Search::kKnife, kUsed}, {Search::kWateringCan, kUsed}, {Search::kRope, kUsed},
                      {Search::kCanWithWater, kUsed}};

    // A row names only the steps it cares about; the others stay not findable. The check runs
    // after Enter and reaches the scene through the fixture, so it sees the visit just made and
    // not the one current when the table was built.
    struct Row {
        const char* name;
        Flags flags;
        Steps steps;
        std::function<void()> check;
    };
    const std::vector<Row> rows = {
        {"nothing done", {}, {}, [&] {
             // The loop has written not findable for these two as well, so it is the entry that
             // opens the knife and the watering can.
             EXPECT_EQ(m_play->State(Search::kKnife), kFindable);
             EXPECT_EQ(m_play->State(Search::kWateringCan), kFindable);
             EXPECT_EQ(m_play->State(Search::kRope), kHidden);
             EXPECT_TRUE(Active(Search::kCutRopeCatcher));
             EXPECT_FALSE(Active(Search::kHookCatcher)) << "no worm yet";
             EXPECT_EQ(Alpha(Search::kRopePatch1), 255);
             EXPECT_EQ(Alpha(Search::kRopePatch2), 255);
             EXPECT_EQ(Alpha(Search::kWormIdle), 0);
             EXPECT_EQ(Alpha(std::string(Search::kCanWithWater) + "_hi"), 0);
             EXPECT_EQ(Alpha(std::string(Search::kRodWithWorm) + "_hi"), 0);
             EXPECT_EQ(Alpha(std::string(Search::kFish) + "_hi"), 0);
             EXPECT_EQ(Alpha(std::string(Search::kMussel) + "_hi"), 0);
             EXPECT_EQ(Alpha(std::string(Search::kMussel) + "_his"), 0);
             // The seagull and the crab each have one picture for before their trade and one for
             // after. Exactly one of the pair may show; the crab's run belongs to the moment
             // between and is hidden at both ends.
             EXPECT_EQ(Alpha(Search::kSeagullMusselVao), 255);
             EXPECT_EQ(Alpha(Search::kSeagullFishVao), 0);
             EXPECT_EQ(Alpha(Search::kCrabIdleVao), 255);
             EXPECT_EQ(Alpha(Search::kCrabIdle2Vao), 0);
             EXPECT_EQ(Alpha(Search::kCrabRunVao), 0);
         }},
        {"rope cut", rope, {{Search::kKnife, kUsed}, {Search::kRope, kFindable}}, [&] {
             // The cut is not played again on entry: it stands stopped at its end, with both rope
             // patches gone.
             EXPECT_TRUE(AtLastFrame(Search::kCutRopeVao));
             EXPECT_FALSE(Active(Search::kCutRopeCatcher));
             EXPECT_EQ(Alpha(Search::kRopePatch1), 0);
             EXPECT_EQ(Alpha(Search::kRopePatch2), 0);
             EXPECT_EQ(m_play->State(Search::kRope), kFindable);
         }},
        {"worm out", worm, early, [&] {
             EXPECT_TRUE(AtLastFrame(Search::kFillCanVao));
             EXPECT_FALSE(Active(Search::kTakeWaterCatcher));
             // Of the worm's pictures only the idle one remains; its way out of the soil is over,
             // so the start animation and the sequence are hidden.
             EXPECT_EQ(Alpha(Search::kWormIdle), 255);
             EXPECT_EQ(Alpha(Search::kWetSoilPatch), 0);
             EXPECT_EQ(Alpha(Search::kWormStartVao), 0);
             EXPECT_EQ(Alpha(Search::kWormSequence), 0);
             EXPECT_FALSE(Active(Search::kWormCatcher));
             // The hook opens with the worm, even though the rod's flag is not set in this row.
             EXPECT_TRUE(Active(Search::kHookCatcher));
         }},
        {"worm on the hook", hook, {{Search::kFishRod, kUsed}, {Search::kRodWithWorm, kFindable}}, [&] {
             EXPECT_FALSE(Active(Search::kHookCatcher));
             EXPECT_FALSE(Active(Search::kRodCatcher));
             // The separate worm and rod pieces give way to the one picture of the rod with the
             // worm, which must now be the thing to find.
             EXPECT_EQ(Alpha(Search::kWormIdle), 0);
             EXPECT_EQ(Alpha(Search::kWithoutRope), 0);
             EXPECT_EQ(Alpha(Search::kHookWorm), 0);
             EXPECT_EQ(Alpha(std::string(Search::kRodWithWorm) + "_hi"), 255);
             EXPECT_EQ(m_play->State(Search::kRodWithWorm), kFindable);
         }},
        {"mussel given",
         mussel,
         {{Search::kRodWithWorm, kUsed}, {Search::kFish, kUsed}, {Search::kMussel, kFindable}},
         [&] {
             EXPECT_EQ(Alpha(Search::kFishSequence), 0);
             EXPECT_EQ(Alpha(std::string(Search::kFish) + "_hi"), 0);
             EXPECT_EQ(Alpha(Search::kSeagullFishVao), 255);
             // The trade is done, so the seagull's two pictures have changed places, while the
             // crab still waits in its first one.
             EXPECT_EQ(Alpha(Search::kSeagullMusselVao), 0);
             EXPECT_EQ(Alpha(std::string(Search::kMussel) + "_hi"), 255);
             EXPECT_EQ(Alpha(Search::kCrabIdleVao), 255);
         }},
        {"whistle left", whistle, {{Search::kMussel, kUsed}, {Search::kWhistle, kFindable}}, [&] {
             EXPECT_EQ(Alpha(Search::kCrabIdleVao), 0);
             EXPECT_EQ(Alpha(Search::kCrabIdle2Vao), 255);
             EXPECT_EQ(Alpha(Search::kCrabRunVao), 0);
             EXPECT_EQ(m_play->State(Search::kWhistle), kFindable);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows run in one game, and the entry before may have saved states of its own, so
        // flags and steps are both wiped before the row is written.
        for (const wchar_t* flag : kFlags)
            SetFlag(flag, false);
        for (const char* step : kSteps)
            SetStep(step, kHidden);
        // The lessons are over.
        SetFlag(Search::kFirstOpenKey, true);
        // The first-open flag is in the cleared list, so it is set after the wipe. Without it the
        // entry would count as a first visit and switch both lessons on again, undoing these two
        // lines.
        Tutorial::DisableStep(Search::kTakeStep);
        Tutorial::DisableStep(Search::kUseStep);
        for (const wchar_t* flag : row.flags)
            SetFlag(flag, true);
        for (const auto& [step, state] : row.steps)
            SetStep(step, state);
        ASSERT_NO_FATAL_FAILURE(Enter());
        EXPECT_FALSE(Tutorial::IsAnyStepActive());
        row.check();
    }

    // The lessons: a first visit switches both on again and starts taking; a player who took the
    // knife and left before cutting the rope comes back to the lesson on using it.
    struct Lesson {
        // The two "off" fields are the steps' settings before entry, and "active" is the step
        // expected to run after it. The value -1 matches neither step, so it stands for no lesson.
        const char* name;
        bool firstOpen, knifeTaken, takeOff, useOff;
        int active;
    };
    // In the first case both steps go in switched off and taking still runs, because a first visit
    // turns them on. In the second the first-open flag is set, so the settings are kept: taking
    // stays off and using runs. In the third both stay off.
    const Lesson lessons[] = {
        {"first visit", false, false, true, true, Search::kTakeStep},
        {"knife taken", true, true, true, false, Search::kUseStep},
        {"both lessons over", true, true, true, true, -1},
    };
    for (const Lesson& lesson : lessons) {
        SCOPED_TRACE(lesson.name);
        for (const wchar_t* flag : kFlags)
            SetFlag(flag, false);
        for (const char* step : kSteps)
            SetStep(step, kHidden);
        SetFlag(Search::kFirstOpenKey, lesson.firstOpen);
        SetFlag(Search::kKnifeTakenKey, lesson.knifeTaken);
        // A knife in the panel needs the found state as well as the flag; in the first visit the
        // entry opens it instead.
        if (lesson.knifeTaken) SetStep(Search::kKnife, kFound);
        // Both directions are written out, because the entry before leaves its own settings
        // behind: the first visit ends with both steps switched on.
        lesson.takeOff ? Tutorial::DisableStep(Search::kTakeStep) : Tutorial::EnableStep(Search::kTakeStep);
        lesson.useOff ? Tutorial::DisableStep(Search::kUseStep) : Tutorial::EnableStep(Search::kUseStep);
        ASSERT_NO_FATAL_FAILURE(Enter());
        EXPECT_TRUE(Search::Flag(Search::kFirstOpenKey));
        EXPECT_EQ(Tutorial::IsStepActive(Search::kTakeStep), lesson.active == Search::kTakeStep);
        EXPECT_EQ(Tutorial::IsStepActive(Search::kUseStep), lesson.active == Search::kUseStep);
        if (lesson.active == Search::kUseStep) {
            ASSERT_NE(m_scene->GetTutorialListener()->GetSecondArrow(), nullptr);
            EXPECT_TRUE(Tutorial::IsStepDisabled(Search::kTakeStep));
            // Outside casual mode an empty hand on the rope gets one of the general lines.
            Tide::SetProfileInt(L"HARD_MODE", 1);
            ASSERT_TRUE(m_play->Player().Click(Search::kCutRopeCatcher)) << m_play->Player().LastError();
            // Searching backwards from position 0 can match only at the very start, so this is a
            // test for the prefix. Whichever general line was picked, its ending does not matter.
            EXPECT_EQ(MessageKey().rfind(L"CLICK_HINT_WRONG_ITEM", 0), 0u) << testsupport::narrow(MessageKey());
            Tide::SetProfileInt(L"HARD_MODE", 0);
        }
    }

    // The rope's two pieces fall at their own events; only the pairs of the scene act.
    auto* cut = m_scene->FindObjectAs<Tide::VertexAnimObj>(Search::kCutRopeVao);
    ASSERT_NE(cut, nullptr);
    // The handler is called directly, without playing the cut. Two events go in with the same last
    // argument, and only one of the two pieces may fade; the other must stay at 255.
    m_scene->OnVaoEventBegin(cut, nullptr, -230, 0);
    m_scene->OnVaoEventBegin(cut, nullptr, -220, 0);
    ASSERT_TRUE(m_play->Player().WaitTicks(20));
    EXPECT_EQ(Alpha(Search::kRopePatch2), 0);
    EXPECT_EQ(Alpha(Search::kRopePatch1), 255);
    // The poured water reaches the soil: the water runs and the soil dries over a second.
    auto* pour = m_scene->FindObjectAs<Tide::VertexAnimObj>(Search::kPourVao);
    auto* water = m_scene->FindObjectAs<Tide::MagicParticleEffect>(Search::kWaterParticles);
    ASSERT_NE(pour, nullptr);
    ASSERT_NE(water, nullptr);
    m_scene->OnVaoEventBegin(pour, nullptr, -210, 0);
    // Checked with no ticks in between: the event itself starts the water.
    EXPECT_EQ(water->GetState(), 1);
    // The two looks, after 40 and after 120 ticks in all, bracket the fade: the patch must still
    // show at the first and be gone at the second, so a patch that vanished at once would fail.
    ASSERT_TRUE(m_play->Player().WaitTicks(40));
    EXPECT_GT(Alpha(Search::kWetSoilPatch), 0) << "still drying";
    ASSERT_TRUE(m_play->Player().WaitTicks(80));
    EXPECT_EQ(Alpha(Search::kWetSoilPatch), 0);
}
