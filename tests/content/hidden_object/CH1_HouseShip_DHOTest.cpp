// The house ship's search in the game started on the sample tree: every saved step entered again
// rebuilds the same picture, the brush's and the water's animation events act on their own pieces,
// and the search is played with real clicks to the valve arriving in the Aquapolis house; the
// empty-hand lines of its click areas.
#include "content/hidden_object/CH1_HouseShip_DHO.h"

#include "core/GameNames.h"
#include "core/NamedValueStore.h"
#include "core/UserAccounts.h"
#include "framework/TextML.h"
#include "hud/HoMsg.h"
#include "scenes/DynamicCatcher.h"
#include "scenes/DynamicHidenPanel.h"
#include "scenes/DynamicObject.h"
#include "scenes/MagicParticleEffect.h"
#include "scenes/VertexAnimObj.h"
#include "scenes/XmlScene.h"
#include "tests/support/DynamicSearchPlay.h"
#include "tests/support/HouseShipHoPlay.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ProfileSandbox.h"
#include "tests/support/SampleTreeTest.h"
#include "tests/support/ScriptedVelkorGame.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using Tide::CH1_HouseShip_DHO;
using Tide::DynamicObject;
using testsupport::DynamicSearchPlay;
using testsupport::ScriptedVelkorGame;

namespace {

using ShipHo = CH1_HouseShip_DHO;

// Clear() puts each of these back to kNotFindable. The rows of the big test share one profile, so
// a step missing from this list would carry its state from one row into the next.
const char* const kShipSearchSteps[] = {ShipHo::kKnife, ShipHo::kBrush, ShipHo::kPouch,
                                        ShipHo::kCoin,  ShipHo::kWater, ShipHo::kClamp};
// Bare flag names: the profile key is the scene id, an underscore and then the flag, and both
// Clear() and the row loop build it that way.
const wchar_t* const kShipSearchFlags[] = {ShipHo::kBrushKey, ShipHo::kPouchKey, ShipHo::kCoinKey,
                                           ShipHo::kWaterKey, ShipHo::kClampKey};

// Gives an empty string when no message is up or it has no text, so a comparison with an expected
// key fails instead of reading through null.
std::wstring ShipMessageKey() {
    Tide::HoMsg* line = Tide::HoMsg::GetCurrent();
    return line != nullptr && line->GetText() != nullptr ? line->GetText()->GetTextId() : L"";
}

// Scans slots 0 to count - 1 for an exact match. A missing count reads as 0 and gives false, and a
// missing slot reads as empty and matches no real item.
bool SavedHolds(const std::wstring& item) {
    const int count = Tide::GetProfileInt(L"INVENTORY_ITEMS_COUNT", 0);
    for (int i = 0; i < count; ++i)
        if (Tide::GetProfileString(L"INVENTORY_POS_" + std::to_wstring(i), L"") == item) return true;
    return false;
}

class CH1_HouseShip_DHOTest : public testsupport::SampleTreeTest {
protected:
    void SetUp() override { ASSERT_TRUE(TreeWritten()); }
    // The player was built on references to the game and the scene, so it has to go before the
    // game does.
    void TearDown() override {
        m_play.reset();
        m_game.reset();
    }

    // Needs m_game running and the profile already filled in. The assertions only return from this
    // function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
    void Enter() {
        m_play.reset();
        m_scene = nullptr;
        // The search is often entered again from itself, so the old scene's pointer, not the scene
        // id, is what marks the new one as different.
        Tide::QuenScene* before = m_game->CurrentScene();
        // EnterCurrentScene is given no scene name, so the key has to be written before the call.
        Tide::SetProfileString(Tide::kCurrentSceneKey, testsupport::wide(ShipHo::kSceneId));
        m_game->app().EnterCurrentScene(nullptr);
        m_scene = dynamic_cast<ShipHo*>(m_game->WaitForScene(before));
        ASSERT_NE(m_scene, nullptr) << "the search's own class plays it";
        m_play = std::make_unique<DynamicSearchPlay>(*m_game, *m_scene);
        ASSERT_NO_FATAL_FAILURE(m_play->WaitForEntry());
    }
    // Changes only the profile, so it belongs before Enter(). The knife is reset to kNotFindable
    // like the rest; the first row then expects the entry itself to make it findable.
    static void Clear() {
        for (const wchar_t* flag : kShipSearchFlags)
            Tide::SetProfileBool(testsupport::wide(ShipHo::kSceneId) + L"_" + flag, false);
        for (const char* step : kShipSearchSteps)
            Tide::SetProfileInt(testsupport::wide(step), DynamicObject::kNotFindable);
    }
    // A missing object gives -1, which matches neither 0 nor 255, so it can't pass for a hidden
    // one.
    int Alpha(const std::string& name) const {
        Tide::BaseGameObj* obj = m_scene->FindObject(name);
        return obj != nullptr ? int(obj->GetColor().a) : -1;
    }
    // Frames count from 0, so an animation of 20 frames rests on 19; the cast drops any fraction.
    // The alpha test keeps out an animation that has ended but is hidden.
    bool AtLastFrame(const char* vaoName) const {
        auto* vao = m_scene->FindObjectAs<Tide::VertexAnimObj>(vaoName);
        return vao != nullptr && !vao->IsPlaying() && vao->GetColor().a == 255 &&
               int(vao->GetFrame()) == vao->GetFrameCount() - 1;
    }
    int Particles(const char* name) const {
        auto* effect = m_scene->FindObjectAs<Tide::MagicParticleEffect>(name);
        return effect != nullptr ? effect->GetState() : -1;
    }

    // The brush sweeps the three patches off one by one, each with a puff of dust; the watering
    // can's jet and the plant's trickle run between their two events.
    void CheckEvents() {
        // Events are handed straight to the scene's handler instead of waiting for the animations
        // to reach them. This needs a scene entered with nothing done, where all three patches are
        // still opaque.
        auto* brush = m_scene->FindObjectAs<Tide::VertexAnimObj>(ShipHo::kBrushVao);
        ASSERT_NE(brush, nullptr);
        const std::pair<int, const char*> sweeps[] = {
            {-210, ShipHo::kPatch1}, {-220, ShipHo::kPatch2}, {-230, ShipHo::kPatch3}};
        int gone = 0;
        for (const auto& [event, patch] : sweeps) {
            SCOPED_TRACE(event);
            m_scene->OnVaoEventBegin(brush, nullptr, event, 0);
            ++gone;
            // No tick passes between the event and this check, so the patch has to vanish at once
            // and not fade.
            EXPECT_EQ(Alpha(patch), 0);
            EXPECT_EQ(Particles(ShipHo::kDustParticles), 1);
            // Counts the patches still fully opaque, to catch an event that clears more than its
            // own: after -220 two are gone and one must be left.
            int left = 0;
            for (const char* p : {ShipHo::kPatch1, ShipHo::kPatch2, ShipHo::kPatch3})
                left += Alpha(p) == 255 ? 1 : 0;
            EXPECT_EQ(left, 3 - gone);
        }
        // The numbers -210 and -220 were also used for the brush. Here they must start and stop
        // particles, so the handler has to look at which animation sent the event as well as at
        // its number.
        for (const auto& [vao, particles] : {std::pair{ShipHo::kCanVao, ShipHo::kJetParticles},
                                             std::pair{ShipHo::kPourVao, ShipHo::kTrickleParticles}}) {
            SCOPED_TRACE(vao);
            auto* anim = m_scene->FindObjectAs<Tide::VertexAnimObj>(vao);
            ASSERT_NE(anim, nullptr);
            m_scene->OnVaoEventBegin(anim, nullptr, -210, 0);
            EXPECT_EQ(Particles(particles), 1);
            m_scene->OnVaoEventBegin(anim, nullptr, -220, 0);
            EXPECT_NE(Particles(particles), 1) << "the jet stops and lets its drops fall";
        }
    }

    // Members are destroyed in reverse order, so the log capture and the home folder, whose path
    // the game is given, outlive the game.
    testsupport::LogCapture m_log;
    testsupport::TempDir m_home;
    std::unique_ptr<ScriptedVelkorGame> m_game;
    std::unique_ptr<DynamicSearchPlay> m_play;
    // Not owned here; Enter() clears it before changing scenes, so a failed entry leaves null and
    // not a stale pointer.
    ShipHo* m_scene = nullptr;
};

} // namespace

// NeedObjectText is static and is called with just a name, so this test needs neither the fixture
// nor a running game.
TEST(CH1_HouseShip_DHOLines, EachClickAreaAsksForTheObjectOfTheStepBefore) {
    const std::pair<const char*, std::wstring> cases[] = {
        {ShipHo::kWebCatcher, L"BB_C1_HOUSESHIP_HO_USE_KNIFE"},
        {ShipHo::kDustCatcher, L"BB_C1_HOUSESHIP_HO_USE_BRUSH"},
        {ShipHo::kSlotCatcher, L"BB_C1_HOUSESHIP_HO_USE_POUCH"},
        {ShipHo::kCanCatcher, L"BB_C1_HOUSESHIP_HO_USE_COIN"},
        {ShipHo::kPlantCatcher, L"BB_C1_HOUSESHIP_HO_USE_WATER"},
        {"CH1-HouseShip-HO_TakeKnife_c", L"NO_CASUAL_WRONG_ITEM1"},
    };
    for (const auto& [catcher, text] : cases) {
        SCOPED_TRACE(catcher);
        EXPECT_EQ(ShipHo::NeedObjectText(catcher), text);
    }
}

TEST_F(CH1_HouseShip_DHOTest, EverySavedStepIsRebuiltAndTheSearchIsPlayedToTheValveInTheAquapolisHouse) {
    m_game = std::make_unique<ScriptedVelkorGame>(TreePath(), "house-ship-ho", m_home.path());
    ASSERT_TRUE(m_game->ok()) << m_game->error();
    ASSERT_TRUE(Tide::CreateUser(L"Tester"));
    Tide::SetProfileInt(L"HARD_MODE", 0);

    constexpr int kFindable = DynamicObject::kFindable, kFound = DynamicObject::kFound;
    constexpr int kUsed = DynamicObject::kUsed;
    // Flags and steps are laid over a cleared profile, so a step not listed stays kNotFindable.
    // "Coin dropped", for example, sets only the pouch and the coin and leaves the knife and the
    // brush reset.
    struct Row {
        const char* name;
        std::vector<const wchar_t*> flags;
        std::vector<std::pair<const char*, int>> steps;
        std::function<void()> check;
    };
    // The checks capture by reference and read m_play and m_scene when they run, so they see the
    // scene entered last and must be called after Enter().
    const std::vector<Row> rows = {
        {"nothing done",
         {},
         {},
         [&] {
             EXPECT_EQ(m_play->State(ShipHo::kKnife), kFindable);
             for (const char* step :
                  {ShipHo::kBrush, ShipHo::kPouch, ShipHo::kCoin, ShipHo::kWater, ShipHo::kClamp})
                 EXPECT_EQ(m_play->State(step), DynamicObject::kNotFindable) << step;
             EXPECT_FALSE(AtLastFrame(ShipHo::kWebVao));
             for (const char* patch : {ShipHo::kPatch1, ShipHo::kPatch2, ShipHo::kPatch3})
                 EXPECT_EQ(Alpha(patch), 255) << patch;
             EXPECT_EQ(Alpha(ShipHo::kCoinPicture), 255);
             // Exactly 0 also proves that the object exists, since Alpha() gives -1 for a missing
             // one.
             EXPECT_EQ(Alpha(ShipHo::kCoinHidden), 0) << "the coin is there but unseen";
             EXPECT_EQ(Alpha(ShipHo::kWaterPicture), 255);
             EXPECT_EQ(Alpha(ShipHo::kClampPicture), 0);
             EXPECT_EQ(Alpha(ShipHo::kClampHidden), 0);
         }},
        {"dust swept",
         {ShipHo::kBrushKey, ShipHo::kPouchKey},
         {{ShipHo::kKnife, kUsed}, {ShipHo::kBrush, kUsed}, {ShipHo::kPouch, kFound}},
         [&] {
             EXPECT_TRUE(AtLastFrame(ShipHo::kWebVao));
             for (const char* patch : {ShipHo::kPatch1, ShipHo::kPatch2, ShipHo::kPatch3})
                 EXPECT_EQ(Alpha(patch), 0) << patch;
             EXPECT_EQ(Alpha(ShipHo::kCoinHidden), 0);
         }},
        {"coin dropped",
         {ShipHo::kBrushKey, ShipHo::kPouchKey, ShipHo::kCoinKey},
         {{ShipHo::kPouch, kUsed}, {ShipHo::kCoin, kFindable}},
         [&] {
             // After a rebuild the drop is already over: the still picture and the falling
             // animation are both hidden, and only the coin to be picked up shows.
             EXPECT_EQ(Alpha(ShipHo::kCoinPicture), 0);
             EXPECT_EQ(Alpha(ShipHo::kCoinDropVao), 0);
             EXPECT_EQ(Alpha(ShipHo::kCoinHidden), 255);
         }},
        {"water poured out",
         {ShipHo::kBrushKey, ShipHo::kPouchKey, ShipHo::kCoinKey, ShipHo::kWaterKey},
         {{ShipHo::kCoin, kUsed}, {ShipHo::kWater, kFound}},
         [&] {
             EXPECT_EQ(Alpha(ShipHo::kWaterPicture), 0);
             EXPECT_TRUE(AtLastFrame(ShipHo::kCanVao));
             EXPECT_EQ(Alpha(ShipHo::kClampPicture), 0);
         }},
        {"clamp uncovered",
         {ShipHo::kBrushKey, ShipHo::kPouchKey, ShipHo::kCoinKey, ShipHo::kWaterKey, ShipHo::kClampKey},
         {{ShipHo::kWater, kUsed}, {ShipHo::kClamp, kFindable}},
         [&] {
             // The picture and the object to find appear together, while the pouring animation is
             // hidden and the can's stays on its last frame.
             EXPECT_EQ(Alpha(ShipHo::kClampPicture), 255);
             EXPECT_EQ(Alpha(ShipHo::kClampHidden), 255);
             EXPECT_EQ(Alpha(ShipHo::kPourVao), 0);
             EXPECT_TRUE(AtLastFrame(ShipHo::kCanVao));
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Without this the "coin dropped" row would inherit the used knife and brush from "dust
        // swept".
        Clear();
        for (const wchar_t* flag : row.flags)
            Tide::SetProfileBool(testsupport::wide(ShipHo::kSceneId) + L"_" + flag, true);
        for (const auto& [step, state] : row.steps)
            Tide::SetProfileInt(testsupport::wide(step), state);
        ASSERT_NO_FATAL_FAILURE(Enter());
        row.check();
        // Only the row without flags still has all its patches to sweep. The events alter the
        // scene, which does no harm because the next Enter() replaces it.
        if (row.flags.empty()) {
            ASSERT_NO_FATAL_FAILURE(CheckEvents());
        }
    }

    // Played from the start: the web asks for the knife once it lies in the panel.
    Clear();
    ASSERT_NO_FATAL_FAILURE(Enter());
    ASSERT_NO_FATAL_FAILURE(m_play->Find(ShipHo::kKnife));
    // The knife has been found but not picked up from the panel, so this is an empty-hand click
    // and must bring the line, not cut the web.
    ASSERT_TRUE(m_play->Player().Click(ShipHo::kWebCatcher)) << m_play->Player().LastError();
    EXPECT_EQ(ShipMessageKey(), L"BB_C1_HOUSESHIP_HO_USE_KNIFE");
    m_play.reset();
    // Carries on from the current state, with the knife already found, and not from a cleared
    // profile.
    ASSERT_NO_FATAL_FAILURE(testsupport::PlayHouseShipSearchToItsEnd(*m_game));
    EXPECT_EQ(Tide::GetProfileInt(L"CH1-HouseShip-HO_complete_no_object_name", 0), 1);
    // The old pointer serves here only to name the scene being left; it is cleared on the next
    // line so that nothing uses it afterwards.
    Tide::QuenScene* house = m_game->WaitForScene(m_scene);
    m_scene = nullptr;
    ASSERT_NE(house, nullptr);
    auto* location = dynamic_cast<Tide::XmlScene*>(house);
    ASSERT_NE(location, nullptr);
    EXPECT_EQ(location->GetSceneName(), ShipHo::kBackSceneId);
    // Its lookup returns null for every name, so this player serves for waiting and not for
    // clicking objects.
    testsupport::ScriptedPlayer watcher(m_game->app(), *house, [](const std::string&) { return nullptr; });
    // The valve may reach the saved inventory some time after the house appears, so the profile is
    // polled up to a limit.
    ASSERT_TRUE(watcher.WaitUntil([] { return SavedHolds(L"CE-VALVE"); }, 400, "the valve is given"))
        << watcher.LastError();
    // The default of -1 makes a key that was never written fail; 0 has to be really stored.
    EXPECT_EQ(Tide::GetProfileInt(L"HIDEN_COMPLETE_WINDOW", -1), 0);
}
