// The search in the sunken ancient city on its scene of the sample tree, played with real mouse
// events: the picture rebuilt from every saved step (and from the steps left half-way); the hose
// selected with a click, put back by a click anywhere else, and only then taken by the fish; the
// wheel dropped beside the cart going home and dropped on the cart freeing the sphere with the sea
// horse riding along; the targets' own lines; the hint pointing the way to a blocked object; saved
// finds that the search's deal does not know of; and every object found to the reward.
#include "content/hidden_object/CE_AncientCity_AncientCityHO.h"
#include "content/hidden_object/CE_AncientCity_AncientCityHOBigObj.h"

#include "tests/content/hidden_object/ClassicSearchWorld.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using CityHo = Tide::CE_AncientCity_AncientCityHO;

namespace {

const std::vector<const wchar_t*> kCitySteps = {CityHo::kWheelAddedKey, CityHo::kSphereTakenKey,
                                            CityHo::kHoseAddedKey, CityHo::kFishTakenKey};
constexpr const char* kRake = "CE-AncientCity-AncientCityHO_rake_o";
// The sea horse's place in the scene file, and a point of the picture where nothing takes clicks
// but the sheet over the picture.
constexpr float kSeaHorseX = 700.0f;
constexpr float kEmptyX = 1000.0f;
constexpr float kEmptyY = 560.0f;
// The hose step locks the picture for 4.25 s.
constexpr int kHoseStepTicks = 600;

class AncientCitySearch : public testsupport::ClassicSearchWorld<CityHo> {
protected:
    void SetUp() override {
        ClassicSearchWorld::SetUp();
        m_containers = {CityHo::kSphere, CityHo::kInflatedFish};
    }
    Tide::BaseGameObj* Find(const std::string& name) override {
        if (name == CityHo::kWheelTool) return m_scene->GetWheelTool();
        return ClassicSearchWorld::Find(name);
    }
    Tide::VertexAnimObj* Vao(const char* name) const { return m_scene->FindObjectAs<Tide::VertexAnimObj>(name); }
    bool CartRolled() const {
        Tide::VertexAnimObj* cart = Vao(CityHo::kCartVao);
        return cart != nullptr && !cart->IsPlaying() && int(cart->GetFrame()) == cart->GetFrameCount() - 1;
    }
    bool HoseLit() const {
        Tide::BaseGameObj* hose = m_scene->FindObject(CityHo::kHose);
        return hose != nullptr && hose->mHighlight;
    }
    void WaitHoseStep() {
        ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetGuiLevel() == 0; }, kHoseStepTicks,
                                        "the fish swells"))
            << m_player->LastError();
    }
};

// ---- The picture at every saved step ----

TEST_F(AncientCitySearch, EverySavedStepRebuildsTheSamePicture) {
    struct Row {
        const char* what;
        std::vector<const wchar_t*> saved;
        bool wheel, hose;
    };
    const Row rows[] = {
        {"nothing done", {}, false, false},
        {"the wheel on the cart", {CityHo::kWheelAddedKey}, true, false},
        {"the hose in the fish", {CityHo::kHoseAddedKey}, false, true},
        {"both done", {CityHo::kWheelAddedKey, CityHo::kHoseAddedKey}, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_NO_FATAL_FAILURE(Enter(row.saved, kCitySteps));
        ASSERT_TRUE(m_player->WaitTicks(2));
        // The wheel and the sphere.
        EXPECT_EQ(ToolGone(m_scene->GetWheelTool()), row.wheel);
        EXPECT_EQ(ToolAtHome(m_scene->GetWheelTool()), !row.wheel);
        EXPECT_EQ(Answers(CityHo::kCartCatcher), !row.wheel);
        EXPECT_EQ(InContainer(CityHo::kSphere), !row.wheel);
        EXPECT_EQ(Findable(CityHo::kSphere), row.wheel);
        EXPECT_EQ(CartRolled(), row.wheel);
        Tide::BaseGameObj* seaHorse = m_scene->FindObject(CityHo::kSeaHorseVao);
        ASSERT_NE(seaHorse, nullptr);
        if (row.wheel)
            EXPECT_NE(seaHorse->GetX(), kSeaHorseX - CityHo::kSeaHorseShift) << "the sea horse is not shifted";
        else
            EXPECT_FLOAT_EQ(seaHorse->GetX(), kSeaHorseX - CityHo::kSeaHorseShift);
        // The hose and the fish.
        EXPECT_EQ(m_scene->GetBigObj() == nullptr, row.hose);
        EXPECT_EQ(Answers(CityHo::kHoseCatcher), !row.hose);
        EXPECT_EQ(Answers(CityHo::kFishCatcher), !row.hose);
        EXPECT_EQ(InContainer(CityHo::kInflatedFish), !row.hose);
        EXPECT_EQ(Findable(CityHo::kInflatedFish), row.hose);
        EXPECT_EQ(Alpha(CityHo::kInflatedFishVao), row.hose ? 255 : 0);
        EXPECT_EQ(Alpha(CityHo::kNormalFishVao), row.hose ? 0 : 255);
        EXPECT_EQ(Alpha(CityHo::kHose), 255);
        EXPECT_FALSE(HoseLit());
        EXPECT_FALSE(m_scene->IsHoseSelected());
        EXPECT_EQ(m_scene->GetGuiLevel(), 0);
        EXPECT_EQ(m_scene->GetRemaining().size(), 14u) << "nothing found yet";
    }
}

// ---- Playing ----

TEST_F(AncientCitySearch, TheHoseAndTheWheelFreeTheFishAndTheSphereInTheirOrderAndEveryObjectIsFound) {
    ASSERT_NO_FATAL_FAILURE(Enter({}, kCitySteps));
    const size_t toFind = m_scene->GetRemaining().size();

    // The fish and the cart clicked with nothing speak their lines.
    ASSERT_TRUE(m_player->Click(CityHo::kFishCatcher)) << m_player->LastError();
    EXPECT_EQ(MessageKey(), CityHo::kFishText);
    ASSERT_TRUE(m_player->Click(CityHo::kCartCatcher)) << m_player->LastError();
    EXPECT_EQ(MessageKey(), CityHo::kCartText);

    // The hose lights up when clicked and stays selected when clicked again; a click on the picture
    // puts it back, and the fish then refuses it.
    ASSERT_TRUE(m_player->Click(CityHo::kHoseCatcher)) << m_player->LastError();
    EXPECT_TRUE(m_scene->IsHoseSelected());
    EXPECT_TRUE(HoseLit());
    ASSERT_TRUE(m_player->Click(CityHo::kHoseCatcher)) << m_player->LastError();
    EXPECT_TRUE(m_scene->IsHoseSelected());
    ASSERT_NO_FATAL_FAILURE(ClickAtScene(kEmptyX, kEmptyY));
    EXPECT_FALSE(m_scene->IsHoseSelected());
    EXPECT_FALSE(HoseLit());
    ASSERT_TRUE(m_player->Click(CityHo::kFishCatcher)) << m_player->LastError();
    EXPECT_EQ(MessageKey(), CityHo::kFishText);
    EXPECT_FALSE(Saved(CityHo::kHoseAddedKey));
    EXPECT_EQ(m_scene->GetGuiLevel(), 0);

    // A find while the hose is selected puts the hose back too.
    ASSERT_TRUE(m_player->Click(CityHo::kHoseCatcher)) << m_player->LastError();
    ASSERT_TRUE(m_player->Click(kRake)) << m_player->LastError();
    EXPECT_FALSE(m_scene->IsHoseSelected());
    EXPECT_EQ(m_scene->GetRemaining().size(), toFind - 1);

    // Selected, then clicked onto the fish: saved at once, the picture locked while the fish swells.
    ASSERT_TRUE(m_player->Click(CityHo::kHoseCatcher)) << m_player->LastError();
    ASSERT_TRUE(m_player->Click(CityHo::kFishCatcher)) << m_player->LastError();
    EXPECT_TRUE(Saved(CityHo::kHoseAddedKey));
    EXPECT_EQ(m_scene->GetGuiLevel(), 1);
    EXPECT_TRUE(Playing(CityHo::kHoseInFishVao));
    EXPECT_FALSE(m_scene->IsHoseSelected());
    EXPECT_FALSE(Findable(CityHo::kInflatedFish));
    ASSERT_TRUE(m_player->WaitTicks(300));
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "still locked after 3 s";
    EXPECT_EQ(Alpha(CityHo::kHose), 0);
    ASSERT_NO_FATAL_FAILURE(WaitHoseStep());
    EXPECT_EQ(m_scene->GetBigObj(), nullptr);
    EXPECT_FALSE(Answers(CityHo::kHoseCatcher));
    EXPECT_FALSE(Answers(CityHo::kFishCatcher));
    EXPECT_EQ(Alpha(CityHo::kHose), 255);
    EXPECT_FALSE(HoseLit());
    EXPECT_EQ(Alpha(CityHo::kInflatedFishVao), 255);
    EXPECT_EQ(Alpha(CityHo::kNormalFishVao), 0);
    EXPECT_FALSE(InContainer(CityHo::kInflatedFish));
    EXPECT_TRUE(Findable(CityHo::kInflatedFish));

    // The swollen fish found: it fades from its place.
    ASSERT_TRUE(m_player->Click(CityHo::kInflatedFish)) << m_player->LastError();
    EXPECT_TRUE(Saved(CityHo::kFishTakenKey));
    ASSERT_TRUE(m_player->WaitTicks(110));
    EXPECT_EQ(Alpha(CityHo::kInflatedFishVao), 0);

    // The wheel dropped beside the cart goes home; nothing is saved.
    ASSERT_NO_FATAL_FAILURE(Deliver(CityHo::kWheelTool, "CE-AncientCity-AncientCityHO_record_o"));
    ASSERT_TRUE(m_player->WaitUntil([&] { return ToolAtHome(m_scene->GetWheelTool()); }, 300, "the wheel goes home"))
        << m_player->LastError();
    EXPECT_FALSE(Saved(CityHo::kWheelAddedKey));
    EXPECT_FALSE(Findable(CityHo::kSphere));

    // The wheel on the cart: saved at the drop; the cart rolls with the sea horse riding on it.
    ASSERT_NO_FATAL_FAILURE(Deliver(CityHo::kWheelTool, CityHo::kCartCatcher));
    EXPECT_TRUE(Saved(CityHo::kWheelAddedKey));
    EXPECT_EQ(m_scene->GetGuiLevel(), 1);
    EXPECT_TRUE(ToolGone(m_scene->GetWheelTool()));
    EXPECT_FALSE(Findable(CityHo::kSphere));
    ASSERT_TRUE(m_player->WaitTicks(2));
    EXPECT_TRUE(Playing(CityHo::kCartVao));
    EXPECT_TRUE(Playing(CityHo::kSeaHorseVao));
    Tide::BaseGameObj* seaHorse = m_scene->FindObject(CityHo::kSeaHorseVao);
    ASSERT_NE(seaHorse, nullptr);
    ASSERT_NE(seaHorse->GetParent(), nullptr) << "the sea horse rides on the cart";
    EXPECT_EQ(seaHorse->GetParent(), Vao(CityHo::kCartVao)->FindMarker210());
    ASSERT_NO_FATAL_FAILURE(WaitInput("the cart rolls"));
    EXPECT_TRUE(CartRolled());
    EXPECT_FALSE(Answers(CityHo::kCartCatcher));
    EXPECT_FALSE(InContainer(CityHo::kSphere));
    EXPECT_TRUE(Findable(CityHo::kSphere));
    ASSERT_TRUE(m_player->Click(CityHo::kSphere)) << m_player->LastError();
    EXPECT_TRUE(Saved(CityHo::kSphereTakenKey));
    EXPECT_FALSE(Findable(CityHo::kSphere));

    // Entered again: both chains stay done, the found objects stay out of reach.
    const size_t left = m_scene->GetRemaining().size();
    ASSERT_NO_FATAL_FAILURE(Enter());
    EXPECT_EQ(m_scene->GetRemaining().size(), left);
    EXPECT_EQ(m_scene->GetBigObj(), nullptr);
    EXPECT_EQ(Alpha(CityHo::kInflatedFishVao), 0);
    EXPECT_FALSE(Findable(CityHo::kInflatedFish));
    EXPECT_FALSE(Findable(CityHo::kSphere));
    EXPECT_TRUE(CartRolled());

    ASSERT_NO_FATAL_FAILURE(FindAll());
    ASSERT_TRUE(m_player->WaitUntil([&] { return !m_hud.windows.empty(); }, 200, "the completion window"))
        << m_player->LastError();
    EXPECT_EQ(m_hud.windows, std::vector<std::string>{CityHo::kRewardItem});
    EXPECT_EQ(Tide::GetProfileInt(L"CE-AncientCity-AncientCityHO_complete_no_object_name", 0), 1);
}

TEST_F(AncientCitySearch, LeftInTheMiddleOfAStepTheSearchComesBackWithTheStepDone) {
    struct Row {
        const char* what;
        const char* tool;
        const char* target;
        const char* freed;
    };
    const Row rows[] = {
        {"while the fish swells", CityHo::kHoseCatcher, CityHo::kFishCatcher, CityHo::kInflatedFish},
        {"while the cart rolls", CityHo::kWheelTool, CityHo::kCartCatcher, CityHo::kSphere},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_NO_FATAL_FAILURE(Enter({}, kCitySteps));
        ASSERT_NO_FATAL_FAILURE(Deliver(row.tool, row.target));
        ASSERT_EQ(m_scene->GetGuiLevel(), 1);
        ASSERT_NO_FATAL_FAILURE(Enter());
        ASSERT_TRUE(m_player->WaitTicks(2));
        EXPECT_EQ(m_scene->GetGuiLevel(), 0);
        EXPECT_TRUE(Findable(row.freed));
        EXPECT_FALSE(InContainer(row.freed));
        if (row.freed == std::string(CityHo::kInflatedFish)) {
            EXPECT_EQ(Alpha(CityHo::kInflatedFishVao), 255);
            EXPECT_EQ(m_scene->GetBigObj(), nullptr);
        } else {
            EXPECT_TRUE(CartRolled());
        }
    }
}

// ---- Hints ----

TEST_F(AncientCitySearch, AHintAtABlockedObjectSendsItsSecondSparklesToTheWayToFreeIt) {
    struct Row {
        const char* what;
        std::vector<const wchar_t*> saved;
        const char* picked;
        bool toWheel;
        std::vector<std::pair<float, float>> effects;
    };
    const Row rows[] = {
        {"the sphere before the wheel", {}, CityHo::kSphere, true, {}},
        {"the fish before the hose", {}, CityHo::kInflatedFish, false, {{572.24f, 227.0f}}},
        {"the sphere after the wheel", {CityHo::kWheelAddedKey}, CityHo::kSphere, false, {}},
        {"the fish after the hose", {CityHo::kHoseAddedKey}, CityHo::kInflatedFish, false, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_NO_FATAL_FAILURE(Enter(row.saved, kCitySteps));
        const HintAnswer press = HintUntilPicked(row.picked);
        EXPECT_TRUE(press.answer);
        Tide::BaseGameObj* object = m_scene->FindObject(row.picked);
        ASSERT_NE(object, nullptr);
        EXPECT_FLOAT_EQ(press.point.x, object->GetX()) << "the point stays the object's";
        EXPECT_FLOAT_EQ(press.point.y, object->GetY());
        std::vector<std::pair<float, float>> effects = row.effects;
        if (row.toWheel) effects.emplace_back(m_scene->GetWheelTool()->GetX(), m_scene->GetWheelTool()->GetY());
        EXPECT_EQ(press.effects, effects);
        EXPECT_TRUE(Saved(L"Is_Skip_This_HO___ACHIEVE"));
    }
}

// ---- Damaged values ----

TEST_F(AncientCitySearch, SavedFindsTheSearchDoesNotKnowAreLoggedAndTheObjectsStayToBeFound) {
    struct Row {
        const char* what;
        std::vector<const wchar_t*> saved;
        bool freed;
    };
    const Row rows[] = {
        {"the finds saved before their steps", {CityHo::kSphereTakenKey, CityHo::kFishTakenKey}, false},
        {"the finds saved with their steps", kCitySteps, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        testsupport::LogCapture log;
        ASSERT_NO_FATAL_FAILURE(Enter(row.saved, kCitySteps));
        bool logged = false;
        for (const std::string& line : log.lines())
            logged = logged || line.find("the search's own record counts") != std::string::npos;
        EXPECT_TRUE(logged) << "a log line";
        EXPECT_EQ(Findable(CityHo::kSphere), row.freed);
        EXPECT_EQ(Findable(CityHo::kInflatedFish), row.freed);
        EXPECT_EQ(Alpha(CityHo::kInflatedFishVao), row.freed ? 255 : 0);
    }
    // The search can still be finished from there.
    ASSERT_NO_FATAL_FAILURE(FindAll());
    ASSERT_TRUE(m_player->WaitUntil([&] { return !m_hud.windows.empty(); }, 200, "the completion window"))
        << m_player->LastError();
}

} // namespace
