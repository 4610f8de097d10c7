// The collectibles of chapter 1's shore taken with real clicks in the started game: a turtle symbol,
// two money shells and the sea inhabitant lying in the shore, and the turtle symbol inside the
// puddle's close-up. Each is counted once in the shared save slot, opens its pop-ups (the first-time
// explanation that ignores a click before 0.5 s, the counter, the inhabitant's reveal window with
// the explanation above it), and is gone from the first frame of the reopened close-up and of the
// next visit. A right click takes nothing, a double click only once.
#include "core/NamedValueStore.h"
#include "core/SaveSlotWindow.h"
#include "content/chapter1/Chapter1_Shore.h"
#include "extras/Lily.h"
#include "extras/LilyCongratulationCounter.h"
#include "extras/LilyCounterTutorial.h"
#include "extras/SeaInhabitantCongratulation.h"
#include "extras/SeaInhabitants.h"
#include "framework/Text.h"
#include "framework/TextML.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/SceneManager.h"
#include "scenes/Tutorial.h"
#include "tests/support/Chapter1Steps.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <string>

using Tide::Chapter1_Shore;
using Tide::Lily;
using Tide::LilyCongratulationCounter;
using Tide::LilyCounterTutorial;
using Tide::SeaInhabitantCongratulation;

namespace {

constexpr const char* kTurtle = "CH1-Shore_turtle_x";
constexpr const char* kMoney = "CH1-Shore_money_m";
constexpr const char* kMoreMoney = "CH1-Shore_money2_m";
constexpr const char* kInhabitant = "CH1-Shore_CH1-Shore_l";
constexpr const char* kCloseUpTurtle = "CH1-Shore-PuddleCU_turtle_x";
constexpr int kShoreInhabitant = 2;

class CollectiblesPlay : public testsupport::Chapter1Steps {
protected:
    // A player the dolphin has just brought from the island, as the shore's own play test starts.
    void ArriveAtTheShore() {
        m_rechargeByEntering = false;
        // A player of the game's own accounts: the shared slot is a file of its own.
        m_savedPlayer = true;
        ASSERT_NO_FATAL_FAILURE(ArriveAt("collectibles", Chapter1_Shore::kSceneId,
                                         {L"CH1-MEDALLION", L"CH1-WHISTLE"}, kAllHintsOpen, [&] {
                                             Tide::SetProfileBool(L"IS_DLG_SHOWED_TUTORIAL", true);
                                             Tide::SetProfileBool(L"TUTORIAL_SKIPPED", true);
                                             Tide::SetProfileInt(L"TUTORIAL_SKIPED", 1);
                                             Tide::Tutorial::SkipTutorial();
                                             for (int step = 0; step <= 5; ++step)
                                                 Tide::Tutorial::DisableStep(step);
                                             MarkHintsDone({40, 41, 42, 43, 44, 45});
                                             Tide::SetProfileBool(L"CH1-SmallIsland_isMedallionTaken", true);
                                             Tide::SetProfileInt(L"CH1-SmallIsland_shovelState", 3);
                                             WriteSearchComplete("CH1-SmallIsland-HO");
                                         }));
        ASSERT_NO_FATAL_FAILURE(ShoreArrival());
    }

    static int Shared(const std::wstring& key, int fallback = 0) {
        Tide::SaveSlotWindow window;
        return Tide::GetProfileInt(key, fallback);
    }
    static void WriteShared(const std::wstring& key, int value) {
        Tide::SaveSlotWindow window;
        Tide::SetProfileInt(key, value);
    }
    static int Taken(const std::string& node) { return Shared(Lily::TakenKey(node), Lily::kNotTaken); }

    template <class Window> Window* OpenIn(int level) const {
        for (Tide::BaseGameObj* obj :
             level == 0 ? m_scene->GetWorldObjects() : m_scene->GetGuiLevelObjects(level))
            if (auto* window = dynamic_cast<Window*>(obj); window != nullptr && !window->IsRemoved())
                return window;
        return nullptr;
    }
    LilyCongratulationCounter* Counter() const { return OpenIn<LilyCongratulationCounter>(0); }
    LilyCounterTutorial* Explanation() const {
        return OpenIn<LilyCounterTutorial>(LilyCounterTutorial::kGuiLevel);
    }
    SeaInhabitantCongratulation* Reveal() const {
        return OpenIn<SeaInhabitantCongratulation>(SeaInhabitantCongratulation::kGuiLevel);
    }
    // Anything the explanation left in its level (its blocker above all).
    size_t LeftInExplanationLevel() const {
        size_t count = 0;
        for (Tide::BaseGameObj* obj : m_scene->GetGuiLevelObjects(LilyCounterTutorial::kGuiLevel))
            if (!obj->IsRemoved()) ++count;
        return count;
    }

    // A left click in the middle of the screen, where a modal pop-up's blocker lies.
    void ClickMiddle(int button = 0, int clicks = 1) {
        int x = 0, y = 0;
        ASSERT_TRUE(m_player->SceneToWindow(640, 384, true, x, y));
        m_player->ClickAtWindow(x, y, button, clicks);
    }
    // A click where the object stands (also when it is no longer drawn).
    void ClickAt(Tide::BaseGameObj* obj, int button = 0, int clicks = 1) {
        ASSERT_NE(obj, nullptr);
        int x = 0, y = 0;
        ASSERT_TRUE(m_player->SceneToWindow(obj->GetX(), obj->GetY(), false, x, y));
        m_player->ClickAtWindow(x, y, button, clicks);
    }

    // Shown and clickable. Not its alpha: an untaken turtle symbol blinks, fading out and in every 6
    // to 18 s of game time, which a slow run reaches before the check.
    static bool Untaken(Lily* lily) {
        return lily != nullptr && lily->GetState() != Lily::kTaken && lily->IsVisible() &&
               lily->IsMouseEnabled();
    }

    // The first-time explanation of `kind` is open over its counter: a click before 0.5 s is
    // swallowed, one after it closes the explanation and the blocker with it, and gives the input
    // back to `levelAfter`.
    void CloseExplanation(int kind, int levelAfter) {
        LilyCounterTutorial* explanation = Explanation();
        ASSERT_NE(explanation, nullptr) << "the explanation opens";
        EXPECT_EQ(explanation->GetKind(), kind);
        EXPECT_EQ(m_scene->GetGuiLevel(), LilyCounterTutorial::kGuiLevel) << "it is modal";
        ASSERT_NO_FATAL_FAILURE(ClickMiddle());
        EXPECT_EQ(Explanation(), explanation) << "a click before 0.5 s does nothing";
        EXPECT_FALSE(explanation->IsClosing());
        ASSERT_TRUE(m_player->WaitTicks(55));
        ASSERT_NO_FATAL_FAILURE(ClickMiddle(1));
        EXPECT_FALSE(explanation->IsClosing()) << "a right click does not close it";
        ASSERT_NO_FATAL_FAILURE(ClickMiddle());
        EXPECT_TRUE(explanation->IsClosing()) << "a left click after 0.5 s closes it";
        ASSERT_TRUE(m_player->WaitUntil(
            [&] { return Explanation() == nullptr && m_scene->GetGuiLevel() == levelAfter; }, 100,
            "the explanation goes and the input comes back"))
            << m_player->LastError();
        EXPECT_EQ(LeftInExplanationLevel(), 0u) << "its blocker went with it";
    }
};

} // namespace

TEST_F(CollectiblesPlay, TakenOnceInTheShoreAndItsCloseUpAndGoneOnTheNextVisit) {
    ASSERT_NO_FATAL_FAILURE(ArriveAtTheShore());
    for (const char* name : {kTurtle, kMoney, kMoreMoney, kInhabitant}) {
        auto* lily = dynamic_cast<Lily*>(Find(name));
        ASSERT_NE(lily, nullptr) << name << " is a collectible";
        EXPECT_TRUE(Untaken(lily)) << name;
    }

    // ---- A right click takes nothing ----
    ASSERT_NO_FATAL_FAILURE(ClickAt(Find(kTurtle), 1));
    ASSERT_TRUE(m_player->WaitTicks(10));
    EXPECT_EQ(Taken(kTurtle), Lily::kNotTaken);
    EXPECT_EQ(Shared(L"lily_count"), 0);
    EXPECT_EQ(Counter(), nullptr);
    EXPECT_EQ(m_scene->GetGuiLevel(), 0);

    // ---- The first turtle symbol, double-clicked: its press takes it, its double click nothing more;
    // the counter stays while the explanation is open ----
    ASSERT_NO_FATAL_FAILURE(ClickAt(Find(kTurtle), 0, 2));
    EXPECT_EQ(Taken(kTurtle), Lily::kTaken);
    EXPECT_EQ(Shared(L"lily_count"), 1);
    EXPECT_EQ(Tide::GetProfileInt(L"lily_count", -1), -1) << "not in the slot being played";
    ASSERT_NE(Counter(), nullptr);
    EXPECT_EQ(Counter()->GetText()->GetText(), L"1/35");
    EXPECT_FALSE(Counter()->IsSelfClosing());
    ASSERT_NO_FATAL_FAILURE(CloseExplanation(Tide::kLilyTurtleSymbol, 0));
    EXPECT_EQ(Alpha(kTurtle), 0);
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return Counter() == nullptr; }, 100, "the counter slides out with it"))
        << m_player->LastError();
    // The place it lay takes no second find.
    ASSERT_NO_FATAL_FAILURE(ClickAt(Find(kTurtle)));
    ASSERT_TRUE(m_player->WaitTicks(10));
    EXPECT_EQ(Shared(L"lily_count"), 1);
    EXPECT_EQ(Counter(), nullptr);

    // ---- Money: the first shell with no money explains, the next one only counts ----
    ASSERT_TRUE(m_player->Click(kMoney)) << m_player->LastError();
    EXPECT_EQ(Shared(L"Money_count"), 10);
    ASSERT_NE(Counter(), nullptr);
    EXPECT_EQ(Counter()->GetText()->GetText(), L"10");
    ASSERT_NE(Explanation(), nullptr);
    EXPECT_EQ(Explanation()->GetBody()->GetTextId(), L"TT_MONEY_TUTORIAL_TEXT");
    ASSERT_NO_FATAL_FAILURE(CloseExplanation(Tide::kLilyMoneyShell, 0));
    ASSERT_TRUE(m_player->WaitUntil([&] { return Counter() == nullptr; }, 100, "the counter slides out"))
        << m_player->LastError();
    ASSERT_TRUE(m_player->Click(kMoreMoney)) << m_player->LastError();
    EXPECT_EQ(Shared(L"Money_count"), 15);
    ASSERT_NE(Counter(), nullptr);
    EXPECT_EQ(Counter()->GetText()->GetText(), L"15");
    EXPECT_TRUE(Counter()->IsSelfClosing());
    EXPECT_EQ(Explanation(), nullptr) << "money left: no explanation";
    EXPECT_EQ(m_scene->GetGuiLevel(), 0) << "the counter alone holds nothing";
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return Counter() == nullptr; }, 700, "the counter leaves by itself"))
        << m_player->LastError();

    // ---- The first sea inhabitant: its reveal window with the explanation above it ----
    ASSERT_TRUE(m_player->Click(kInhabitant)) << m_player->LastError();
    EXPECT_EQ(Shared(L"SeaInhabitant_count"), 1);
    {
        Tide::SaveSlotWindow window;
        EXPECT_TRUE(Tide::IsSeaInhabitantTaken(kShoreInhabitant));
        EXPECT_EQ(Tide::GetSeaInhabitantSerial(kShoreInhabitant), 0) << "the first one found";
    }
    SeaInhabitantCongratulation* reveal = Reveal();
    ASSERT_NE(reveal, nullptr);
    EXPECT_EQ(reveal->GetIndex(), kShoreInhabitant);
    ASSERT_NE(reveal->GetCreature(), nullptr);
    EXPECT_EQ(reveal->GetDescription()->GetTextId(), L"TT_SEA_INHABITANT_STINGRAY");
    EXPECT_EQ(Counter(), nullptr) << "an inhabitant has no counter";
    ASSERT_NO_FATAL_FAILURE(
        CloseExplanation(Tide::kLilySeaInhabitant, SeaInhabitantCongratulation::kGuiLevel));
    EXPECT_EQ(Reveal(), reveal) << "the reveal window stays below";
    ASSERT_NO_FATAL_FAILURE(ClickMiddle(1));
    ASSERT_TRUE(m_player->WaitUntil([&] { return Reveal() == nullptr && m_scene->GetGuiLevel() == 0; }, 100,
                                    "any button closes the reveal window"))
        << m_player->LastError();

    // ---- The turtle symbol in the puddle's close-up: the 35th ----
    WriteShared(L"lily_count", 34);
    ASSERT_NO_FATAL_FAILURE(Open("PUDDLE_CU", Chapter1_Shore::kPuddleCloseUp));
    const std::string inCloseUp = std::string("shelf:") + kCloseUpTurtle;
    ASSERT_NE(dynamic_cast<Lily*>(Find(inCloseUp)), nullptr);
    EXPECT_TRUE(Untaken(dynamic_cast<Lily*>(Find(inCloseUp))));
    ASSERT_TRUE(m_player->Click(inCloseUp)) << m_player->LastError();
    EXPECT_EQ(Shared(L"lily_count"), 35);
    EXPECT_EQ(Taken(kCloseUpTurtle), Lily::kTaken);
    ASSERT_NE(Counter(), nullptr);
    EXPECT_EQ(Counter()->GetText()->GetText(), L"35/35");
    EXPECT_EQ(Explanation(), nullptr);
    // All thirty-five: the collector's achievement.
    ASSERT_NO_FATAL_FAILURE(DismissCongratulation(Lily::kTurtleAchievement));
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return Counter() == nullptr; }, 700, "the counter leaves by itself"))
        << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());

    // Reopened: the symbol is gone from its first frame and takes no click.
    ASSERT_TRUE(m_player->Click("PUDDLE_CU")) << m_player->LastError();
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return Find(inCloseUp) != nullptr; }, 100, "the close-up opens again"))
        << m_player->LastError();
    EXPECT_EQ(Alpha(inCloseUp), 0) << "hidden as the close-up is built";
    EXPECT_FALSE(Find(inCloseUp)->IsMouseEnabled());
    ASSERT_TRUE(m_player->WaitTicks(30));
    ASSERT_NO_FATAL_FAILURE(ClickAt(Find(inCloseUp)));
    ASSERT_TRUE(m_player->WaitTicks(10));
    EXPECT_EQ(Shared(L"lily_count"), 35) << "a reopened close-up gives nothing twice";
    EXPECT_EQ(Counter(), nullptr);
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());

    // ---- The next visit: every one taken is gone from the first frame ----
    const Tide::QuenScene* before = m_game->CurrentScene();
    m_player.reset();
    Tide::ChangeScene(Chapter1_Shore::kSceneId, 0.0f);
    auto* next = dynamic_cast<Tide::XmlScene*>(m_game->WaitForScene(before));
    ASSERT_NE(next, nullptr);
    for (const char* name : {kTurtle, kMoney, kMoreMoney, kInhabitant}) {
        Tide::BaseGameObj* lily = next->FindObject(name);
        ASSERT_NE(lily, nullptr) << name;
        EXPECT_EQ(lily->GetColor().a, 0) << name << " is hidden as the scene is built";
        EXPECT_FALSE(lily->IsMouseEnabled()) << name;
    }
    ASSERT_NO_FATAL_FAILURE(Attach(before));
    for (const char* name : {kTurtle, kMoney, kInhabitant}) {
        ASSERT_NO_FATAL_FAILURE(ClickAt(Find(name)));
        ASSERT_TRUE(m_player->WaitTicks(10));
    }
    EXPECT_EQ(Shared(L"lily_count"), 35);
    EXPECT_EQ(Shared(L"Money_count"), 15);
    EXPECT_EQ(Shared(L"SeaInhabitant_count"), 1);
    EXPECT_EQ(m_scene->GetGuiLevel(), 0);
    ExpectNoDataGaps();
}
