// The search at the ancestral hall's pillar on its scene of the sample tree, played with real mouse
// events: the picture rebuilt from every saved step of its two chains; a scene left while the water
// boils or the mask sneezes coming back with the chain done; and the hint pointing the way to a
// blocked object, its sparkles on the tool that frees it.
#include "content/hidden_object/CE_AncestralHall_Pillar_HO.h"

#include "tests/content/hidden_object/ClassicSearchWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using PillarHo = Tide::CE_AncestralHall_Pillar_HO;

namespace {

// Each test hands this list to Enter beside the keys it wants saved. The rows rely on starting
// clean: the powder row expects the candle unplaced right after a row that had it lit.
const std::vector<const wchar_t*> kPillarSteps = {PillarHo::kCandlePlacedKey, PillarHo::kCandleFireKey,
                                                  PillarHo::kPowderAddedKey, PillarHo::kGemTakenKey,
                                                  PillarHo::kSaltTakenKey};

// Adapts the shared search world to this scene by naming its two blocked objects and giving access
// to its three tools.
class PillarSearch : public testsupport::ClassicSearchWorld<PillarHo> {
protected:
    // The base set-up runs first, then the gem and the salt are entered as the objects that begin
    // out of reach.
    void SetUp() override {
        ClassicSearchWorld::SetUp();
        m_containers = {PillarHo::kGem, PillarHo::kSalt};
    }
    // The candle, the match and the powder come from the scene's own getters; any other name falls
    // through to the shared lookup. The hint test finds its tools by name through here.
    Tide::BaseGameObj* Find(const std::string& name) override {
        if (name == PillarHo::kCandle) return m_scene->GetCandle();
        if (name == PillarHo::kMatch) return m_scene->GetMatch();
        if (name == PillarHo::kPowder) return m_scene->GetPowder();
        return ClassicSearchWorld::Find(name);
    }
};

TEST_F(PillarSearch, EverySavedStepRebuildsTheSamePicture) {
    struct Row {
        const char* what;
        std::vector<const wchar_t*> saved;
        bool placed, lit, powder;
        bool saltFindable, gemFindable;
    };
    // The two chains are independent. Candle, then match, frees the salt; powder alone frees the
    // gem. So the lit row leaves the gem hidden and the powder row leaves the salt out of reach.
    const Row rows[] = {
        {"nothing done", {}, false, false, false, false, false},
        {"the candle under the bowl", {PillarHo::kCandlePlacedKey}, true, false, false, false, false},
        {"the candle lit",
         {PillarHo::kCandlePlacedKey, PillarHo::kCandleFireKey},
         true,
         true,
         false,
         true,
         false},
        {"the powder blown", {PillarHo::kPowderAddedKey}, false, false, true, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_NO_FATAL_FAILURE(Enter(row.saved, kPillarSteps));
        EXPECT_EQ(ToolGone(m_scene->GetCandle()), row.placed);
        EXPECT_EQ(ToolAtHome(m_scene->GetCandle()), !row.placed);
        EXPECT_EQ(Alpha(PillarHo::kPlacedCandle) > 0, row.placed);
        EXPECT_EQ(Answers(PillarHo::kCandlePlace), !row.placed);
        // The fire place answers only between the two candle steps: false with nothing done, true
        // with the candle placed, false again once it burns.
        EXPECT_EQ(Answers(PillarHo::kFirePlace), row.placed && !row.lit);
        EXPECT_EQ(ToolGone(m_scene->GetMatch()), row.lit);
        EXPECT_EQ(Alpha(PillarHo::kBurningCandle) > 0, row.lit);
        EXPECT_EQ(Alpha(PillarHo::kWaterVao) > 0, !row.lit);
        EXPECT_EQ(m_scene->FindObject(PillarHo::kSalt)->IsMouseEnabled(), row.saltFindable);

        EXPECT_EQ(ToolGone(m_scene->GetPowder()), row.powder);
        EXPECT_EQ(Answers(PillarHo::kPowderPlace), !row.powder);
        EXPECT_EQ(Alpha(PillarHo::kGem) > 0, row.gemFindable);
        EXPECT_EQ(m_scene->FindObject(PillarHo::kGem)->IsMouseEnabled(), row.gemFindable);
        if (row.powder) {
            EXPECT_EQ(Alpha(PillarHo::kMaskGem), 0) << "no gem on the mask";
        }
        // This has force only in the powder row, where the mounted mask must not be recorded;
        // elsewhere row.powder is already false.
        EXPECT_FALSE(Saved(PillarHo::kMaskMountedKey) && row.powder);
        // Two ticks let the rebuilt scene run before the check that it holds no input lock.
        ASSERT_TRUE(m_player->WaitTicks(2));
        EXPECT_EQ(m_scene->GetGuiLevel(), 0);
    }
}

TEST_F(PillarSearch, LeftDuringEitherChainItComesBackDone) {
    // The match dropped: left while the water boils.
    ASSERT_NO_FATAL_FAILURE(Enter({PillarHo::kCandlePlacedKey}, kPillarSteps));
    ASSERT_NO_FATAL_FAILURE(Deliver(PillarHo::kMatch, PillarHo::kFirePlace));
    // The step is saved at the drop, before the water has boiled away, which is why leaving now
    // loses nothing. Level 1 on the next line shows that the chain is still running.
    EXPECT_TRUE(Saved(PillarHo::kCandleFireKey));
    EXPECT_EQ(m_scene->GetGuiLevel(), 1);
    // Enter without arguments keeps what has been saved, so the salt must be freed from the key
    // alone.
    ASSERT_NO_FATAL_FAILURE(Enter());
    EXPECT_TRUE(Findable(PillarHo::kSalt));
    EXPECT_EQ(Alpha(PillarHo::kWaterVao), 0);
    // The powder dropped: left while the mask sneezes.
    ASSERT_NO_FATAL_FAILURE(Deliver(PillarHo::kPowder, PillarHo::kPowderPlace));
    EXPECT_TRUE(Saved(PillarHo::kPowderAddedKey));
    ASSERT_NO_FATAL_FAILURE(Enter());
    EXPECT_TRUE(Findable(PillarHo::kGem));
    EXPECT_TRUE(ToolGone(m_scene->GetPowder()));
}

TEST_F(PillarSearch, AHintAtABlockedObjectPointsTheWayToFreeIt) {
    struct Row {
        const char* what;
        std::vector<const wchar_t*> saved;
        const char* picked;
        Tide::FPoint point;
        const char* tool; // where the sparkles fly, or null
    };
    // Both salt rows expect the same point, (843.29, 566), but the sparkles move from the candle
    // to the match once the candle is placed: the hint follows the next step of the chain.
    const Row rows[] = {
        {"the gem before the powder", {}, PillarHo::kGem, {448, 107}, PillarHo::kPowder},
        {"the salt before the candle", {}, PillarHo::kSalt, {843.29f, 566}, PillarHo::kCandle},
        {"the salt before the match",
         {PillarHo::kCandlePlacedKey},
         PillarHo::kSalt,
         {843.29f, 566},
         PillarHo::kMatch},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_NO_FATAL_FAILURE(Enter(row.saved, kPillarSteps));
        const HintAnswer press = HintUntilPicked(row.picked);
        EXPECT_TRUE(press.answer);
        EXPECT_FLOAT_EQ(press.point.x, row.point.x);
        EXPECT_FLOAT_EQ(press.point.y, row.point.y);
        // The tool's position is read from the live scene, not written in the table, and the null
        // check must stop the test before the pointer is used.
        Tide::BaseGameObj* tool = Find(row.tool);
        ASSERT_NE(tool, nullptr);
        // Comparing the whole list also fails on a second sparkle or a missing one.
        EXPECT_EQ(press.effects, (std::vector<std::pair<float, float>>{{tool->GetX(), tool->GetY()}}));
    }
    // Freed, the salt is shown where it lies.
    ASSERT_NO_FATAL_FAILURE(Enter({PillarHo::kCandlePlacedKey, PillarHo::kCandleFireKey}, kPillarSteps));
    const HintAnswer press = HintUntilPicked(PillarHo::kSalt);
    Tide::BaseGameObj* salt = m_scene->FindObject(PillarHo::kSalt);
    EXPECT_FLOAT_EQ(press.point.x, salt->GetX());
    EXPECT_FLOAT_EQ(press.point.y, salt->GetY());
    EXPECT_TRUE(press.effects.empty());
}

} // namespace
