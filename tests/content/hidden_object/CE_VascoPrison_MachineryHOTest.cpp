// The search at the machinery of Vasco's prison on its scene of the sample tree, played with real
// mouse events: the picture rebuilt from every saved step (the sea horse's cooling shown only the
// first time); the stove opened by a click before the tongs can reach into it, the tongs dropped
// beside their place going home; the steps counted when their animations end, so that a search left
// meanwhile comes back before them; the valve stopping the steam and freeing the accumulator; the
// duck's and the bulb's idle animations gone once they are found; the hint pointing the way to a
// blocked object; saved finds that the search's deal does not know of; and every object found to
// the reward.
#include "content/hidden_object/CE_VascoPrison_MachineryHO.h"

#include "tests/content/hidden_object/ClassicSearchWorld.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

using MachineryHo = Tide::CE_VascoPrison_MachineryHO;

namespace {

const std::vector<const wchar_t*> kMachinerySteps = {
    MachineryHo::kCoverOpenedKey, MachineryHo::kTongsUsedKey, MachineryHo::kFirstHorseShowKey,
    MachineryHo::kHorseTakenKey,  MachineryHo::kDuckTakenKey, MachineryHo::kBulbTakenKey,
    MachineryHo::kValveUsedKey};
// The step before the cooling has been shown: "isFirstHorseShow" cleared means it was shown, so the
// rows that have not seen it set it again (a missing value reads as set).
const std::vector<const wchar_t*> kNotShownYet = {MachineryHo::kFirstHorseShowKey};
// The tongs' step locks the picture until 5 s after the sea horse is out.
constexpr int kTongsStepTicks = 900;

class MachinerySearch : public testsupport::ClassicSearchWorld<MachineryHo> {
protected:
    void SetUp() override {
        ClassicSearchWorld::SetUp();
        m_containers = {MachineryHo::kSeaHorse, MachineryHo::kAccumulator};
    }
    Tide::BaseGameObj* Find(const std::string& name) override {
        if (name == MachineryHo::kTongsTool) return m_scene->GetTongsTool();
        if (name == MachineryHo::kValveTool) return m_scene->GetValveTool();
        return ClassicSearchWorld::Find(name);
    }
    bool CoverOpen() const {
        auto* cover = m_scene->FindObjectAs<Tide::VertexAnimObj>(MachineryHo::kCoverVao);
        return cover != nullptr && !cover->IsPlaying() && int(cover->GetFrame()) == cover->GetFrameCount() - 1;
    }
    Tide::FPoint At(const char* name) const {
        Tide::BaseGameObj* obj = m_scene->FindObject(name);
        return obj != nullptr ? Tide::FPoint{obj->GetX(), obj->GetY()} : Tide::FPoint{-1.0f, -1.0f};
    }
    bool MouseOn(const char* name) const {
        Tide::BaseGameObj* obj = m_scene->FindObject(name);
        return obj != nullptr && obj->IsMouseEnabled();
    }
};

// ---- The picture at every saved step ----

TEST_F(MachinerySearch, EverySavedStepRebuildsTheSamePicture) {
    struct Row {
        const char* what;
        std::vector<const wchar_t*> saved;
        bool cover, tongs, firstShow, valve;
    };
    const Row rows[] = {
        {"nothing done", kNotShownYet, false, false, false, false},
        {"the stove open", {MachineryHo::kCoverOpenedKey, MachineryHo::kFirstHorseShowKey}, true, false, false, false},
        {"the sea horse out, not yet shown cooling",
         {MachineryHo::kCoverOpenedKey, MachineryHo::kTongsUsedKey, MachineryHo::kFirstHorseShowKey},
         true,
         true,
         true,
         false},
        {"the sea horse out and shown cooling",
         {MachineryHo::kCoverOpenedKey, MachineryHo::kTongsUsedKey},
         true,
         true,
         false,
         false},
        {"the valve on the gear", {MachineryHo::kValveUsedKey, MachineryHo::kFirstHorseShowKey}, false, false, false, true},
        {"all done", {MachineryHo::kCoverOpenedKey, MachineryHo::kTongsUsedKey, MachineryHo::kValveUsedKey}, true,
         true, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_NO_FATAL_FAILURE(Enter(row.saved, kMachinerySteps));
        ASSERT_TRUE(m_player->WaitTicks(2));
        // The stove.
        EXPECT_EQ(Answers(MachineryHo::kCoverCatcher), !row.cover);
        EXPECT_EQ(CoverOpen(), row.cover);
        EXPECT_EQ(Alpha(MachineryHo::kClosedLight) > 0, !row.cover);
        EXPECT_EQ(Alpha(MachineryHo::kOpenLight) > 0, row.cover);
        const Tide::FPoint place = At(MachineryHo::kTongsCatcher);
        EXPECT_FLOAT_EQ(place.x, row.cover ? 960.0f : 2000.0f) << "the tongs' place is out of reach until the stove opens";
        EXPECT_FLOAT_EQ(place.y, row.cover ? 107.0f : 2000.0f);
        EXPECT_EQ(Answers(MachineryHo::kTongsCatcher), !row.tongs);
        // The tongs and the sea horse.
        EXPECT_EQ(ToolGone(m_scene->GetTongsTool()), row.tongs);
        EXPECT_EQ(ToolAtHome(m_scene->GetTongsTool()), !row.tongs);
        EXPECT_EQ(InContainer(MachineryHo::kSeaHorse), !row.tongs);
        EXPECT_EQ(Findable(MachineryHo::kSeaHorse), row.tongs);
        EXPECT_EQ(Alpha(MachineryHo::kSeaHorse), row.tongs && !row.firstShow ? 255 : 0);
        EXPECT_EQ(Alpha(MachineryHo::kHotSeaHorse), 0);
        EXPECT_FALSE(Saved(MachineryHo::kFirstHorseShowKey) && row.tongs) << "the cooling is shown once";
        if (row.firstShow) {
            // The glowing sea horse takes over from the animation, then the cool one from it.
            ASSERT_TRUE(m_player->WaitUntil([&] { return Alpha(MachineryHo::kSeaHorseVao) == 0; }, 400,
                                            "the animation's sea horse fades"))
                << m_player->LastError();
            EXPECT_GT(Alpha(MachineryHo::kHotSeaHorse), 200);
            EXPECT_LT(Alpha(MachineryHo::kSeaHorse), 50);
            ASSERT_TRUE(m_player->WaitUntil(
                [&] { return Alpha(MachineryHo::kHotSeaHorse) == 0 && Alpha(MachineryHo::kSeaHorse) == 255; }, 300,
                "the sea horse cools down"))
                << m_player->LastError();
        }
        // The valve, the steam and the accumulator.
        EXPECT_EQ(Answers(MachineryHo::kGearCatcher), !row.valve);
        EXPECT_EQ(ToolGone(m_scene->GetValveTool()), row.valve);
        EXPECT_EQ(ToolAtHome(m_scene->GetValveTool()), !row.valve);
        EXPECT_EQ(Alpha(MachineryHo::kValveTurned), row.valve ? 255 : 0);
        EXPECT_EQ(Alpha(MachineryHo::kValveOnGear), 0);
        EXPECT_EQ(At(MachineryHo::kSteam).x == 2000.0f, row.valve) << "the steam is gone";
        EXPECT_EQ(InContainer(MachineryHo::kAccumulator), !row.valve);
        EXPECT_EQ(Findable(MachineryHo::kAccumulator), row.valve);
        // Nothing found: the duck and the bulb still move.
        EXPECT_EQ(Alpha(MachineryHo::kDuckVao), 255);
        EXPECT_EQ(Alpha(MachineryHo::kBulbVao), 255);
        EXPECT_EQ(m_scene->GetGuiLevel(), 0);
    }
}

// ---- Playing ----

TEST_F(MachinerySearch, TheStoveTheTongsAndTheValveFreeTheSeaHorseAndTheAccumulatorAndEveryObjectIsFound) {
    ASSERT_NO_FATAL_FAILURE(Enter(kNotShownYet, kMachinerySteps));

    // Locked: the sea horse hidden in the stove, the accumulator in its container behind the steam.
    EXPECT_FALSE(Findable(MachineryHo::kSeaHorse));
    EXPECT_FALSE(MouseOn(MachineryHo::kAccumulator));
    ASSERT_TRUE(m_player->Click(MachineryHo::kGearCatcher)) << m_player->LastError();
    EXPECT_EQ(MessageKey(), MachineryHo::kValveText);

    // The tongs carried to the stove before it is open find no place there and go home.
    ASSERT_TRUE(m_player->Click(MachineryHo::kTongsTool)) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(ClickAtScene(960.0f, 107.0f));
    ASSERT_TRUE(m_player->WaitUntil([&] { return ToolAtHome(m_scene->GetTongsTool()); }, 300, "the tongs go home"))
        << m_player->LastError();
    EXPECT_FALSE(Saved(MachineryHo::kTongsUsedKey));
    EXPECT_EQ(m_scene->GetGuiLevel(), 0);

    // The stove opens with a click; the step counts when the lid's animation has ended.
    ASSERT_TRUE(m_player->Click(MachineryHo::kCoverCatcher)) << m_player->LastError();
    EXPECT_EQ(m_scene->GetGuiLevel(), 1);
    EXPECT_TRUE(Playing(MachineryHo::kCoverVao));
    EXPECT_FALSE(Saved(MachineryHo::kCoverOpenedKey));
    ASSERT_NO_FATAL_FAILURE(WaitInput("the stove opens"));
    EXPECT_TRUE(Saved(MachineryHo::kCoverOpenedKey));
    EXPECT_TRUE(CoverOpen());
    EXPECT_FALSE(Answers(MachineryHo::kCoverCatcher));
    ASSERT_TRUE(m_player->WaitTicks(110));
    EXPECT_EQ(Alpha(MachineryHo::kClosedLight), 0);
    EXPECT_GT(Alpha(MachineryHo::kOpenLight), 0);
    ASSERT_TRUE(m_player->Click(MachineryHo::kTongsCatcher)) << m_player->LastError();
    EXPECT_EQ(MessageKey(), MachineryHo::kTongsText);

    // The tongs take the sea horse out; it cools down and can be found; the picture comes back late.
    ASSERT_NO_FATAL_FAILURE(Deliver(MachineryHo::kTongsTool, MachineryHo::kTongsCatcher));
    EXPECT_EQ(m_scene->GetGuiLevel(), 1);
    EXPECT_TRUE(Playing(MachineryHo::kSeaHorseVao));
    EXPECT_TRUE(Playing(MachineryHo::kTongsVao));
    EXPECT_FALSE(Saved(MachineryHo::kTongsUsedKey));
    ASSERT_TRUE(m_player->WaitUntil([&] { return Saved(MachineryHo::kTongsUsedKey); }, 300, "the sea horse is out"))
        << m_player->LastError();
    EXPECT_FALSE(Tide::GetProfileBool(Scoped(MachineryHo::kFirstHorseShowKey), true));
    EXPECT_FALSE(InContainer(MachineryHo::kSeaHorse));
    EXPECT_TRUE(MouseOn(MachineryHo::kSeaHorse));
    EXPECT_FALSE(Answers(MachineryHo::kTongsCatcher));
    EXPECT_EQ(m_scene->GetGuiLevel(), 1);
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetGuiLevel() == 0; }, kTongsStepTicks, "the input"))
        << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(5));
    EXPECT_EQ(Alpha(MachineryHo::kSeaHorse), 255);
    EXPECT_EQ(Alpha(MachineryHo::kHotSeaHorse), 0);
    EXPECT_EQ(Alpha(MachineryHo::kTongsVao), 0);
    ASSERT_TRUE(m_player->Click(MachineryHo::kSeaHorse)) << m_player->LastError();
    EXPECT_TRUE(Saved(MachineryHo::kHorseTakenKey));

    // The duck and the bulb: their idle animations go with them.
    for (const auto& [object, vao, key] : {std::tuple{MachineryHo::kDuck, MachineryHo::kDuckVao, MachineryHo::kDuckTakenKey},
                                           std::tuple{MachineryHo::kBulb, MachineryHo::kBulbVao, MachineryHo::kBulbTakenKey}}) {
        SCOPED_TRACE(object);
        ASSERT_TRUE(m_player->Click(object)) << m_player->LastError();
        EXPECT_TRUE(Saved(key));
        ASSERT_TRUE(m_player->WaitTicks(60));
        EXPECT_EQ(Alpha(vao), 0);
    }

    // The valve dropped beside the gear goes home; on the gear it stops the steam at once.
    ASSERT_NO_FATAL_FAILURE(Deliver(MachineryHo::kValveTool, "CE-VascoPrison-MachineryHO_starfish_o"));
    ASSERT_TRUE(m_player->WaitUntil([&] { return ToolAtHome(m_scene->GetValveTool()); }, 300, "the valve goes home"))
        << m_player->LastError();
    EXPECT_FALSE(Saved(MachineryHo::kValveUsedKey));
    ASSERT_NO_FATAL_FAILURE(Deliver(MachineryHo::kValveTool, MachineryHo::kGearCatcher));
    EXPECT_TRUE(Saved(MachineryHo::kValveUsedKey));
    EXPECT_EQ(m_scene->GetGuiLevel(), 1);
    EXPECT_FALSE(Answers(MachineryHo::kGearCatcher));
    EXPECT_FALSE(InContainer(MachineryHo::kAccumulator));
    EXPECT_TRUE(Findable(MachineryHo::kAccumulator));
    ASSERT_TRUE(m_player->WaitTicks(150));
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "locked for 2 s";
    EXPECT_EQ(Alpha(MachineryHo::kValveOnGear), 0);
    EXPECT_EQ(Alpha(MachineryHo::kValveTurned), 255);
    ASSERT_NO_FATAL_FAILURE(WaitInput("the valve turns"));

    // Entered again: the cool sea horse, the duck and the bulb gone, no cooling shown again.
    const size_t left = m_scene->GetRemaining().size();
    ASSERT_NO_FATAL_FAILURE(Enter());
    EXPECT_EQ(m_scene->GetRemaining().size(), left);
    EXPECT_EQ(Alpha(MachineryHo::kSeaHorse), 0);
    EXPECT_EQ(Alpha(MachineryHo::kSeaHorseVao), 0);
    EXPECT_EQ(Alpha(MachineryHo::kDuckVao), 0);
    EXPECT_EQ(Alpha(MachineryHo::kBulbVao), 0);
    EXPECT_TRUE(Findable(MachineryHo::kAccumulator));

    ASSERT_NO_FATAL_FAILURE(FindAll());
    ASSERT_TRUE(m_player->WaitUntil([&] { return !m_hud.windows.empty(); }, 200, "the completion window"))
        << m_player->LastError();
    EXPECT_EQ(m_hud.windows, std::vector<std::string>{MachineryHo::kRewardItem});
    EXPECT_EQ(Tide::GetProfileInt(L"CE-VascoPrison-MachineryHO_complete_no_object_name", 0), 1);
}

TEST_F(MachinerySearch, LeftBeforeAnAnimationEndedTheSearchComesBackBeforeItsStep) {
    // The lid opening: the stove is closed again and answers the click.
    ASSERT_NO_FATAL_FAILURE(Enter(kNotShownYet, kMachinerySteps));
    ASSERT_TRUE(m_player->Click(MachineryHo::kCoverCatcher)) << m_player->LastError();
    ASSERT_EQ(m_scene->GetGuiLevel(), 1);
    ASSERT_NO_FATAL_FAILURE(Enter());
    EXPECT_FALSE(Saved(MachineryHo::kCoverOpenedKey));
    EXPECT_TRUE(Answers(MachineryHo::kCoverCatcher));
    EXPECT_FALSE(CoverOpen());
    EXPECT_FLOAT_EQ(At(MachineryHo::kTongsCatcher).x, 2000.0f);

    // The tongs at work: back at their place, the stove open, the sea horse still inside.
    ASSERT_NO_FATAL_FAILURE(Enter({MachineryHo::kCoverOpenedKey, MachineryHo::kFirstHorseShowKey}, kMachinerySteps));
    ASSERT_NO_FATAL_FAILURE(Deliver(MachineryHo::kTongsTool, MachineryHo::kTongsCatcher));
    ASSERT_EQ(m_scene->GetGuiLevel(), 1);
    ASSERT_NO_FATAL_FAILURE(Enter());
    EXPECT_FALSE(Saved(MachineryHo::kTongsUsedKey));
    EXPECT_TRUE(ToolAtHome(m_scene->GetTongsTool()));
    EXPECT_TRUE(Answers(MachineryHo::kTongsCatcher));
    EXPECT_FALSE(Findable(MachineryHo::kSeaHorse));

    // The sea horse cooling down: it comes back cool at once and can be found.
    ASSERT_NO_FATAL_FAILURE(Deliver(MachineryHo::kTongsTool, MachineryHo::kTongsCatcher));
    ASSERT_TRUE(m_player->WaitUntil([&] { return Saved(MachineryHo::kTongsUsedKey); }, 300, "the sea horse is out"))
        << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Enter());
    ASSERT_TRUE(m_player->WaitTicks(2));
    EXPECT_EQ(m_scene->GetGuiLevel(), 0);
    EXPECT_EQ(Alpha(MachineryHo::kSeaHorse), 255);
    EXPECT_EQ(Alpha(MachineryHo::kHotSeaHorse), 0);
    EXPECT_TRUE(Findable(MachineryHo::kSeaHorse));
}

// ---- Hints ----

TEST_F(MachinerySearch, AHintAtABlockedObjectPointsTheWayToFreeIt) {
    struct Row {
        const char* what;
        std::vector<const wchar_t*> saved;
        const char* picked;
        bool ownPoint;
        Tide::FPoint point;
        std::vector<std::pair<float, float>> effects;
    };
    const Row rows[] = {
        {"the accumulator before the valve", {}, MachineryHo::kAccumulator, false, {945.88f, 333}, {{240.94f, 147}}},
        {"the sea horse before the stove opens", {}, MachineryHo::kSeaHorse, false, {958.12f, 38}, {}},
        {"the sea horse before the tongs",
         {MachineryHo::kCoverOpenedKey},
         MachineryHo::kSeaHorse,
         false,
         {488.47f, 467},
         {{977.88f, 50}}},
        {"the accumulator after the valve", {MachineryHo::kValveUsedKey}, MachineryHo::kAccumulator, true, {}, {}},
        {"the sea horse after the tongs",
         {MachineryHo::kCoverOpenedKey, MachineryHo::kTongsUsedKey},
         MachineryHo::kSeaHorse,
         true,
         {},
         {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_NO_FATAL_FAILURE(Enter(row.saved, kMachinerySteps));
        const HintAnswer press = HintUntilPicked(row.picked);
        EXPECT_TRUE(press.answer);
        const Tide::FPoint expected = row.ownPoint ? At(row.picked) : row.point;
        EXPECT_FLOAT_EQ(press.point.x, expected.x);
        EXPECT_FLOAT_EQ(press.point.y, expected.y);
        EXPECT_EQ(press.effects, row.effects);
        EXPECT_TRUE(Saved(L"Is_Skip_This_HO___ACHIEVE"));
    }
}

// ---- Damaged values ----

TEST_F(MachinerySearch, SavedFindsTheSearchDoesNotKnowAreLoggedAndTheObjectsStayToBeFound) {
    testsupport::LogCapture log;
    ASSERT_NO_FATAL_FAILURE(Enter({MachineryHo::kCoverOpenedKey, MachineryHo::kTongsUsedKey,
                                   MachineryHo::kHorseTakenKey, MachineryHo::kDuckTakenKey,
                                   MachineryHo::kBulbTakenKey},
                                  kMachinerySteps));
    bool logged = false;
    for (const std::string& line : log.lines())
        logged = logged || line.find("the search's own record counts") != std::string::npos;
    EXPECT_TRUE(logged) << "a log line";
    EXPECT_TRUE(Findable(MachineryHo::kSeaHorse));
    EXPECT_EQ(Alpha(MachineryHo::kSeaHorse), 255);
    EXPECT_EQ(Alpha(MachineryHo::kDuckVao), 255) << "the duck was never found";
    EXPECT_EQ(Alpha(MachineryHo::kBulbVao), 255);

    // A later step saved without the one before it: the stove is still closed, yet the sea horse
    // that the tongs took out can be found, and the search can be finished.
    ASSERT_NO_FATAL_FAILURE(Enter({MachineryHo::kTongsUsedKey, MachineryHo::kValveUsedKey}, kMachinerySteps));
    EXPECT_TRUE(Answers(MachineryHo::kCoverCatcher));
    EXPECT_FALSE(Answers(MachineryHo::kTongsCatcher));
    EXPECT_TRUE(Findable(MachineryHo::kSeaHorse));
    ASSERT_NO_FATAL_FAILURE(FindAll());
    ASSERT_TRUE(m_player->WaitUntil([&] { return !m_hud.windows.empty(); }, 200, "the completion window"))
        << m_player->LastError();
}

} // namespace
