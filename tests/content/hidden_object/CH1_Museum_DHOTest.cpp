// The museum's search under the hatch on its scene of the sample tree: the picture and its spots
// rebuilt from every saved step of the chain, the chain played with real clicks to the ladle and the
// reward, the globe's button that lets the plate pass over it, and the spots' lines for an empty hand
// in each difficulty.
#include "content/hidden_object/CH1_Museum_DHO.h"

#include "framework/AnimSprite.h"
#include "tests/content/hidden_object/DynamicSearchWorld.h"
#include "tests/support/MuseumHoPlay.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

using Search = Tide::CH1_Museum_DHO;
using Tide::DynamicObject;

namespace {

// The flags in the order the chain sets them, each with the step state it brings.
struct Mark {
    const wchar_t* flag;
    const char* step; // the object whose state changes, or null
    int state;
};
const std::vector<Mark> kMarks{
    {L"isTakePlate", Search::kTakePlate, DynamicObject::kFound},
    {L"isTakePropeller", Search::kTakePropeller, DynamicObject::kFound},
    {Search::kUsePropellerKey, Search::kTakePropeller, DynamicObject::kUsed},
    {L"isTakeCompass", Search::kTakeCompass, DynamicObject::kFound},
    {Search::kUseCompassKey, Search::kTakeCompass, DynamicObject::kUsed},
    {Search::kUseTurnedKey, nullptr, 0},
    {Search::kUsePlateKey, Search::kTakePlate, DynamicObject::kUsed},
    {L"isTakeBattery", Search::kTakeBattery, DynamicObject::kFound},
    {Search::kUseBatteryKey, Search::kTakeBattery, DynamicObject::kUsed},
    {L"isTakeDetonator", Search::kTakeDetonator, DynamicObject::kFound},
    {Search::kUseDetonatorKey, Search::kTakeDetonator, DynamicObject::kUsed},
    {L"isTakeBomb", Search::kTakeBomb, DynamicObject::kFound},
    {Search::kUseCrownKey, Search::kTakeBomb, DynamicObject::kUsed},
    {L"isTakeCrown", Search::kTakeCrown, DynamicObject::kFound},
    {Search::kUseScrapKey, Search::kTakeCrown, DynamicObject::kUsed},
    {L"isTakeScrap", Search::kTakeScrap, DynamicObject::kFound},
    {Search::kUseLadleKey, Search::kTakeScrap, DynamicObject::kUsed},
    {L"isTakeLadle", Search::kTakeLadle, DynamicObject::kFound},
};
const std::vector<std::string> kMuseumSearchSteps{
    Search::kTakePlate,   Search::kTakePropeller, Search::kTakeCompass,
    Search::kTakeBattery, Search::kTakeBomb,      Search::kTakeDetonator,
    Search::kTakeCrown,   Search::kTakeScrap,     Search::kTakeLadle};

std::vector<std::wstring> AllFlags() {
    std::vector<std::wstring> flags;
    for (const Mark& m : kMarks)
        flags.push_back(m.flag);
    return flags;
}

class MuseumSearch : public testsupport::DynamicSearchWorld<Search> {
protected:
    // Enters with the first `done` marks of the chain written, as the chain leaves them (the compass
    // made findable by the submarine's end).
    void EnterAfter(size_t done) {
        std::map<std::string, int> states;
        std::vector<std::wstring> flags;
        for (size_t i = 0; i < done; ++i) {
            flags.push_back(kMarks[i].flag);
            if (kMarks[i].step != nullptr) states[kMarks[i].step] = kMarks[i].state;
            if (kMarks[i].flag == std::wstring(Search::kUsePropellerKey)) states[Search::kTakeCompass] = 1;
        }
        ASSERT_NO_FATAL_FAILURE(Enter({states.begin(), states.end()}, flags, AllFlags()));
    }
    // Enters with every step in `found` found and the rest used, and `flags` set.
    void EnterWith(const std::vector<std::string>& found, const std::vector<std::wstring>& flags) {
        std::vector<std::pair<std::string, int>> states;
        for (const std::string& step : kMuseumSearchSteps) {
            const bool isFound = std::find(found.begin(), found.end(), step) != found.end();
            states.emplace_back(step, isFound ? DynamicObject::kFound : DynamicObject::kUsed);
        }
        ASSERT_NO_FATAL_FAILURE(Enter(states, flags, AllFlags()));
    }
};

} // namespace

// ---- The picture at every saved step ----

TEST_F(MuseumSearch, EverySavedStepRebuildsTheSamePictureAndItsSpots) {
    for (size_t done = 0; done <= kMarks.size(); ++done) {
        SCOPED_TRACE("marks written: " + std::to_string(done) +
                     (done > 0 ? " (last " + testsupport::narrow(kMarks[done - 1].flag) + ")" : ""));
        ASSERT_NO_FATAL_FAILURE(EnterAfter(done));
        auto has = [&](const wchar_t* flag) { return Saved(flag); };

        // What can be found now.
        const std::map<std::string, bool> findable{
            {Search::kTakePlate, !has(L"isTakePlate")},
            {Search::kTakePropeller, !has(L"isTakePropeller")},
            {Search::kTakeCompass, has(Search::kUsePropellerKey) && !has(L"isTakeCompass")},
            {Search::kTakeBattery, has(Search::kUsePlateKey) && !has(L"isTakeBattery")},
            {Search::kTakeDetonator, has(Search::kUseBatteryKey) && !has(L"isTakeDetonator")},
            {Search::kTakeBomb, has(Search::kUseDetonatorKey) && !has(L"isTakeBomb")},
            {Search::kTakeCrown, has(Search::kUseCrownKey) && !has(L"isTakeCrown")},
            {Search::kTakeScrap, has(Search::kUseScrapKey) && !has(L"isTakeScrap")},
            {Search::kTakeLadle, has(Search::kUseLadleKey) && !has(L"isTakeLadle")},
        };
        for (const auto& [step, expected] : findable)
            EXPECT_EQ(Findable(step), expected) << step;
        // The compass shows with the submarine's end, the bomb once it is armed.
        EXPECT_EQ(Alpha(std::string(Search::kTakeCompass) + "_hi") > 0, findable.at(Search::kTakeCompass));
        EXPECT_EQ(Alpha(std::string(Search::kTakeBomb) + "_hi") > 0, findable.at(Search::kTakeBomb));

        // The spots that take a click.
        const std::map<std::string, bool> active{
            {Search::kCompassCatcher, !has(Search::kUsePropellerKey)},
            {Search::kCoordinatesCatcher, !has(Search::kUseCompassKey)},
            {Search::kGlobeCatcher, has(Search::kUseCompassKey) && !has(Search::kUseTurnedKey)},
            {Search::kBatteryCatcher, has(Search::kUseTurnedKey) && !has(Search::kUsePlateKey)},
            {Search::kDetonatorCatcher, !has(Search::kUseBatteryKey)},
            {Search::kBombCatcher, !has(Search::kUseDetonatorKey)},
            {Search::kCrownCatcher, !has(Search::kUseCrownKey)},
            {Search::kScrapCatcher, !has(Search::kUseScrapKey)},
            {Search::kLadleCatcher, !has(Search::kUseLadleKey)},
        };
        for (const auto& [catcher, expected] : active)
            EXPECT_EQ(Active(catcher), expected) << catcher;

        // The pictures each step hides.
        const std::vector<std::pair<const char*, bool>> hidden{
            {"CH1-Museum-HO_without-compass-patch_f", has(Search::kUseCompassKey)},
            {"CH1-Museum-HO_coordinates_f", has(Search::kUseCompassKey)},
            {"CH1-Museum-HO_coordinates-2_f", has(Search::kUseCompassKey)},
            {"CH1-Museum-HO_button-globe_f", has(Search::kUseTurnedKey)},
            {"CH1-Museum-HO_light-button-globe_lm2", has(Search::kUseTurnedKey)},
            {"CH1-Museum-HO_not-turned-globe_f", has(Search::kUseTurnedKey)},
            {"CH1-Museum-HO_without-plate-patch_f", has(Search::kUsePlateKey)},
            {"CH1-Museum-HO_close-globe-patch_f", has(Search::kUsePlateKey)},
            {"CH1-Museum-HO_without-battery_f", has(Search::kUseBatteryKey)},
            {"ACTIVATEBOMB_VAO", has(L"isTakeBomb")},
            {"CH1-Museum-HO_without-bomb_f", has(Search::kUseCrownKey)},
            {"CH1-Museum-HO_before-burst_f", has(Search::kUseCrownKey)},
            {"CH1-Museum-HO_close-mitt_f", has(Search::kUseScrapKey)},
            {"CH1-Museum-HO_without-crown_f", has(Search::kUseScrapKey)},
            {"SCRAPCRASH_VAO", has(Search::kUseLadleKey)},
            {"CH1-Museum-HO_bomb-light_lm2", !has(Search::kUseDetonatorKey) || has(L"isTakeBomb")},
        };
        for (const auto& [name, gone] : hidden)
            EXPECT_EQ(Alpha(name) == 0, gone) << name;
        if (!has(Search::kUseBatteryKey)) {
            EXPECT_GT(Alpha("CH1-Museum-HO_detonator-light_lm2"), 0) << "it flickers";
        }

        // The submarine has sailed: it stands at its last frame, its bubbles left at their place.
        EXPECT_EQ(AtLastFrame("SUBMARINE_VAO"), has(Search::kUsePropellerKey));
        Tide::AnimSprite* cloud = m_scene->FindAnimSprite("ANIM_OUT");
        ASSERT_NE(cloud, nullptr);
        EXPECT_EQ(cloud->GetColor().a, has(Search::kUsePropellerKey) ? 255 : 0);
        if (has(Search::kUsePropellerKey)) {
            EXPECT_FLOAT_EQ(cloud->GetX(), Search::kAnimOutX);
            EXPECT_FLOAT_EQ(cloud->GetY(), Search::kAnimOutY);
        }
        EXPECT_EQ(m_scene->GetGuiLevel(), 0);
    }
}

// ---- Playing ----

TEST_F(MuseumSearch, TheChainIsPlayedWithClicksToTheLadleAndItsReward) {
    ASSERT_NO_FATAL_FAILURE(EnterAfter(0));
    ASSERT_NO_FATAL_FAILURE(testsupport::PlayMuseumHoSteps(*m_player, *m_scene));
    for (const std::wstring& flag : AllFlags())
        EXPECT_TRUE(Saved(flag)) << testsupport::narrow(flag);
    ASSERT_TRUE(m_player->WaitUntil([&] { return !m_hud.windows.empty(); }, 200, "the completion"))
        << m_player->LastError();
    EXPECT_EQ(m_hud.windows, std::vector<std::string>{Search::kRewardItem});
    EXPECT_EQ(Tide::GetProfileInt(L"CH1-Museum-HO_complete_no_object_name", 0), 1);
    for (const std::string& step : kMuseumSearchSteps)
        EXPECT_EQ(State(step), DynamicObject::kUsed) << step;
    // The submarine's bubbles stay where it left them, still.
    Tide::AnimSprite* cloud = m_scene->FindAnimSprite("ANIM_OUT");
    ASSERT_NE(cloud, nullptr);
    EXPECT_EQ(cloud->GetColor().a, 255);
    EXPECT_FALSE(cloud->IsAnimating());
    EXPECT_FALSE(cloud->IsLooped());
}

TEST_F(MuseumSearch, TheGlobesButtonLetsThePlatePassAndTheSpotsAskForTheirObjectsInCasualModeOnly) {
    // The coordinates set: the button takes clicks; the plate waits in the panel.
    ASSERT_NO_FATAL_FAILURE(EnterAfter(5));
    ASSERT_TRUE(Active(Search::kGlobeCatcher));
    ASSERT_TRUE(m_player->Click(std::string(Search::kTakePlate) + "_is")) << m_player->LastError();
    ASSERT_EQ(m_scene->GetPanel()->GetSelectedName(), Search::kTakePlate);
    ASSERT_TRUE(m_player->Click(Search::kGlobeCatcher)) << m_player->LastError();
    EXPECT_FALSE(Saved(Search::kUseTurnedKey));
    EXPECT_EQ(Alpha("CH1-Museum-HO_button-globe_f"), 255);
    EXPECT_EQ(State(Search::kTakePlate), DynamicObject::kFound);
    ASSERT_TRUE(m_player->WaitUntil([&] { return !m_scene->GetPanel()->HasSelection(); }, 200, "the plate back"))
        << m_player->LastError();

    ASSERT_TRUE(m_player->Click(Search::kGlobeCatcher)) << m_player->LastError();
    EXPECT_TRUE(Saved(Search::kUseTurnedKey));
    EXPECT_EQ(Alpha("CH1-Museum-HO_button-globe_f"), 0);
    EXPECT_FALSE(Active(Search::kGlobeCatcher));
    EXPECT_TRUE(Active(Search::kBatteryCatcher));
    EXPECT_EQ(m_scene->GetGuiLevel(), 0) << "a step without an animation never takes the input";

    // The plate opens the sphere at once; the battery inside can be found.
    ASSERT_TRUE(m_player->Click(std::string(Search::kTakePlate) + "_is")) << m_player->LastError();
    ASSERT_TRUE(m_player->Click(Search::kBatteryCatcher)) << m_player->LastError();
    EXPECT_TRUE(Saved(Search::kUsePlateKey));
    EXPECT_EQ(State(Search::kTakePlate), DynamicObject::kUsed);
    EXPECT_TRUE(Findable(Search::kTakeBattery));
    EXPECT_TRUE(Active(Search::kDetonatorCatcher));
    EXPECT_FALSE(Active(Search::kBatteryCatcher));
    // The sphere's lid fades after half a second.
    EXPECT_EQ(Alpha("CH1-Museum-HO_close-globe-patch_f"), 255);
    ASSERT_TRUE(m_player->WaitTicks(90));
    EXPECT_EQ(Alpha("CH1-Museum-HO_close-globe-patch_f"), 0);

    // ---- An empty hand on the spots ----
    struct Row {
        const char* catcher;
        const wchar_t* line;
    };
    // Everything found, the button pressed: the first six objects lie in the panel's view.
    ASSERT_NO_FATAL_FAILURE(EnterWith(kMuseumSearchSteps, {Search::kUseTurnedKey}));
    const Row early[] = {
        {Search::kCompassCatcher, L"BB_CH1-MUSEUM-HO_TAKECOMPASS_C"},
        {Search::kCoordinatesCatcher, L"BB_CH1-MUSEUM-HO_FINDCOORDINATES_C"},
        {Search::kBatteryCatcher, L"BB_CH1-MUSEUM-HO_TAKEBATTERY_C"},
        {Search::kDetonatorCatcher, L"BB_CH1-MUSEUM-HO_TAKEDETONATOR_C"},
        {Search::kBombCatcher, L"BB_CH1-MUSEUM-HO_TAKEBOMB_C"},
        {Search::kCrownCatcher, L"BB_CH1-MUSEUM-HO_TAKECROWN_C"},
    };
    for (const Row& row : early) {
        SCOPED_TRACE(row.catcher);
        ASSERT_TRUE(m_player->Click(row.catcher)) << m_player->LastError();
        EXPECT_EQ(MessageKey(), row.line);
    }
    // The crown and the scrap come into view once the first six are used.
    ASSERT_NO_FATAL_FAILURE(EnterWith({Search::kTakeCrown, Search::kTakeScrap, Search::kTakeLadle}, {}));
    const Row late[] = {
        {Search::kScrapCatcher, L"BB_CH1-MUSEUM-HO_TAKESCRAP_C"},
        {Search::kLadleCatcher, L"BB_CH1-MUSEUM-HO_TAKELADLE_C"},
    };
    for (const Row& row : late) {
        SCOPED_TRACE(row.catcher);
        ASSERT_TRUE(m_player->Click(row.catcher)) << m_player->LastError();
        EXPECT_EQ(MessageKey(), row.line);
    }
    EXPECT_FALSE(Saved(Search::kUseScrapKey));
    EXPECT_FALSE(Saved(Search::kUseLadleKey));

    Tide::SetProfileInt(L"HARD_MODE", 2);
    ASSERT_TRUE(m_player->Click(Search::kLadleCatcher)) << m_player->LastError();
    EXPECT_NE(MessageKey(), L"BB_CH1-MUSEUM-HO_TAKELADLE_C");
    EXPECT_FALSE(MessageKey().empty());
    Tide::SetProfileInt(L"HARD_MODE", 0);
}
