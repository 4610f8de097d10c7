// The outskirts' search behind the showcase on its scene of the sample tree: the picture rebuilt from
// every saved step of its chain, the whole chain played with real clicks to the gold and the reward,
// the spots' lines for an empty hand in each difficulty, the sand's sparkle following the held scoop,
// and what the step animations' events show.
#include "content/hidden_object/CH1_CityOutskirts_DHO.h"

#include "scenes/ImagePlayer.h"
#include "scenes/MagicParticleEffect.h"
#include "scenes/SceneLightMap.h"
#include "tests/content/hidden_object/DynamicSearchWorld.h"
#include "tests/support/CityOutskirtsHoPlay.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using OutskirtsHo = Tide::CH1_CityOutskirts_DHO;
using Tide::DynamicObject;

namespace {

// The chain: the object used at each step and the flag its animation's end sets.
const std::vector<std::string> kChain{
    OutskirtsHo::kTakeScoop,      OutskirtsHo::kScopeTakeSand,  OutskirtsHo::kTakeScissors,
    OutskirtsHo::kTakeMagicStick, OutskirtsHo::kTakePaint,      OutskirtsHo::kTakeBrush,
    OutskirtsHo::kBrushPaint,     OutskirtsHo::kPaintCufflinks, OutskirtsHo::kTakeGold};
const std::vector<std::wstring> kFlags{OutskirtsHo::kSandScopeKey,      OutskirtsHo::kScissorsKey,
                                       OutskirtsHo::kMagicStickKey,     OutskirtsHo::kTakePaintKey,
                                       OutskirtsHo::kTakeBrushKey,      OutskirtsHo::kBrushPaintKey,
                                       OutskirtsHo::kPaintCufflinksKey, OutskirtsHo::kTakeGoldKey};

class CityOutskirtsSearch : public testsupport::DynamicSearchWorld<OutskirtsHo> {
protected:
    // Enters with the first `done` steps of the chain used and their flags set, as the chain leaves
    // them: the next object findable, or already in the panel where it comes by itself.
    void EnterAfter(size_t done) {
        std::vector<std::pair<std::string, int>> states;
        std::vector<std::wstring> flags;
        for (size_t i = 0; i < done; ++i) {
            states.emplace_back(kChain[i], DynamicObject::kUsed);
            flags.push_back(kFlags[i]);
        }
        if (done > 0) {
            const bool comesByItself =
                kChain[done] == OutskirtsHo::kScopeTakeSand || kChain[done] == OutskirtsHo::kBrushPaint;
            states.emplace_back(kChain[done], comesByItself ? DynamicObject::kFound : DynamicObject::kFindable);
        }
        ASSERT_NO_FATAL_FAILURE(Enter(states, flags, kFlags));
    }
    Tide::MagicParticleEffect* Particle(const char* name) const {
        return dynamic_cast<Tide::MagicParticleEffect*>(m_scene->FindObject(name));
    }
    bool Emitting(const char* name) const {
        Tide::MagicParticleEffect* p = Particle(name);
        return p != nullptr && p->GetState() == 1;
    }
};

} // namespace

// ---- The picture at every saved step ----

TEST_F(CityOutskirtsSearch, EverySavedStepRebuildsTheSamePicture) {
    for (size_t done = 0; done <= kFlags.size(); ++done) {
        SCOPED_TRACE("steps done: " + std::to_string(done));
        ASSERT_NO_FATAL_FAILURE(EnterAfter(done));
        auto has = [&](size_t flag) { return done > flag; };
        // The next object, and nothing after it, can be found.
        for (size_t i = 0; i < kChain.size(); ++i) {
            SCOPED_TRACE(kChain[i]);
            const bool next = i == done;
            const bool comesByItself =
                kChain[i] == OutskirtsHo::kScopeTakeSand || kChain[i] == OutskirtsHo::kBrushPaint;
            EXPECT_EQ(Findable(kChain[i]), next && !comesByItself);
            if (next && comesByItself) {
                EXPECT_EQ(State(kChain[i]), DynamicObject::kFound);
            }
        }
        EXPECT_EQ(m_scene->GetGuiLevel(), 0);
        EXPECT_EQ(Alpha("CH1-CityOutskirts-HO_bottle-temporary-light_lm2"), 0) << "the bottle's glow is over";

        EXPECT_EQ(AtLastFrame("SandBottle_vao"), has(1));
        EXPECT_EQ(Alpha("CH1-CityOutskirts-HO_magic-light_lm2") > 0, has(1)) << "it flickers";
        // The scissors' shadow goes without a fade at an entry.
        EXPECT_EQ(Alpha("CH1-CityOutskirts-HO_scissors-shadow_f") == 0, has(1));
        EXPECT_EQ(Alpha("CH1-CityOutskirts-HO_scissors-cut-final-patch_f") == 0, has(2));
        EXPECT_EQ(Alpha("ScissorsCut_vao") == 0, has(2));
        EXPECT_EQ(AtLastFrame("BalloonPaint_vao"), has(3));
        auto* hat = dynamic_cast<Tide::ImagePlayer*>(m_scene->FindObject("Hat_IMG_PLAYER"));
        ASSERT_NE(hat, nullptr);
        if (!has(3)) {
            EXPECT_EQ(Alpha("CH1-CityOutskirts-HO_TakePaint_hi"), 0);
            EXPECT_EQ(Alpha("CH1-CityOutskirts-HO_TakePaint_his"), 0);
        }
        EXPECT_EQ(AtLastFrame("ScalesPaint_vao"), has(4));
        if (!has(4)) {
            EXPECT_EQ(Alpha("CH1-CityOutskirts-HO_TakeBrush_his"), 0);
        }
        EXPECT_EQ(AtLastFrame("BrushMixPaint_vao"), has(5));
        EXPECT_EQ(Alpha("CH1-CityOutskirts-HO_mix-paint-01_f"), has(5) ? 255 : 0);
        EXPECT_EQ(Alpha("CH1-CityOutskirts-HO_mix-paint-02_f"), has(5) ? 255 : 0);
        EXPECT_EQ(AtLastFrame("PaintCufflinks_vao"), has(6));
        EXPECT_EQ(Alpha("CH1-CityOutskirts-HO_gold-01_f"), has(6) ? 0 : 255);
        // The raven holds the cufflinks until it has traded them; the gold waits unseen.
        EXPECT_EQ(Alpha("BirdIdleCoin_vao"), has(7) ? 255 : 0);
        EXPECT_EQ(Alpha("BirdIdleCufflinks_vao"), has(7) ? 0 : 255);
        EXPECT_EQ(Alpha("CH1-CityOutskirts-HO_TakeGold_hi"), has(7) ? 255 : 0);
        EXPECT_EQ(Alpha("CH1-CityOutskirts-HO_TakeGold_his"), has(7) ? 255 : 0);
        ASSERT_NE(m_scene->FindObject("CH1-CityOutskirts-HO_TakeGold_hi"), nullptr) << "present, unseen";
        // The sand's sparkle lies on the heap only until the scoop has taken it.
        EXPECT_EQ(Emitting("MagicParticle02_PARTICLE"), !has(0));
        EXPECT_TRUE(Emitting("MagicParticle01_PARTICLE"));
    }
}

// ---- Playing ----

TEST_F(CityOutskirtsSearch, TheChainIsPlayedWithClicksToTheGoldAndItsReward) {
    ASSERT_NO_FATAL_FAILURE(Enter({}, {}, kFlags));
    // A spot takes only its own object: the scoop held against the bottle goes back to the panel.
    ASSERT_TRUE(m_player->Click(std::string(OutskirtsHo::kTakeScoop) + "_hi")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetGuiLevel() == 0; }, 200, "the scoop lands"));
    ASSERT_TRUE(m_player->Click(std::string(OutskirtsHo::kTakeScoop) + "_is")) << m_player->LastError();
    ASSERT_TRUE(m_player->Click(OutskirtsHo::kBottleCatcher)) << m_player->LastError();
    EXPECT_FALSE(Saved(OutskirtsHo::kScissorsKey));
    EXPECT_EQ(State(OutskirtsHo::kTakeScoop), DynamicObject::kFound) << "kept, and sent back to the panel";
    ASSERT_TRUE(m_player->WaitUntil([&] { return !m_scene->GetPanel()->IsReturning(); }, 200, "back home"));

    ASSERT_NO_FATAL_FAILURE(testsupport::PlayCityOutskirtsHoSteps(*m_player, *m_scene));
    for (const std::wstring& flag : kFlags)
        EXPECT_TRUE(Saved(flag)) << testsupport::narrow(flag);
    ASSERT_TRUE(m_player->WaitUntil([&] { return !m_hud.windows.empty(); }, 200, "the completion"))
        << m_player->LastError();
    EXPECT_EQ(m_hud.windows, std::vector<std::string>{OutskirtsHo::kRewardItem});
    EXPECT_EQ(Tide::GetProfileInt(L"CH1-CityOutskirts-HO_complete_no_object_name", 0), 1);
    for (const std::string& step : kChain)
        EXPECT_EQ(State(step), DynamicObject::kUsed) << step;
    // The raven's trade left the raven with the coin.
    EXPECT_EQ(Alpha("BirdIdleCoin_vao"), 255);
    EXPECT_EQ(Alpha("Final_vao"), 0);
}

// ---- An empty hand, the held sand and the animations' events ----

TEST_F(CityOutskirtsSearch, TheSpotsLinesTheHeldSandsSparkleAndTheAnimationsEvents) {
    struct Row {
        const char* catcher;
        const wchar_t* line;
    };
    // Everything found: the first six objects lie in the panel's view.
    std::vector<std::pair<std::string, int>> found;
    for (const std::string& step : kChain)
        found.emplace_back(step, DynamicObject::kFound);
    ASSERT_NO_FATAL_FAILURE(Enter(found, {}, kFlags));
    const Row early[] = {
        {OutskirtsHo::kSandCatcher, L"BB_C1_CITYOUTSKIRTS_HO_USE_SCOPE"},
        {OutskirtsHo::kBottleCatcher, L"BB_C1_CITYOUTSKIRTS_HO_USE_SCOPE_WITH_SAND"},
        {OutskirtsHo::kCutCatcher, L"BB_C1_CITYOUTSKIRTS_HO_USE_SCISSORS"},
        {OutskirtsHo::kBalloonCatcher, L"BB_C1_CITYOUTSKIRTS_HO_USE_MAGIC_STICK"},
        {OutskirtsHo::kScalesCatcher, L"BB_C1_CITYOUTSKIRTS_HO_USE_PAINT"},
        // The paint still in the panel: the palette asks for the paint first.
        {OutskirtsHo::kMixCatcher, L"BB_C1_CITYOUTSKIRTS_HO_USE_PAINT"},
    };
    for (const Row& row : early) {
        SCOPED_TRACE(row.catcher);
        ASSERT_TRUE(m_player->Click(row.catcher)) << m_player->LastError();
        EXPECT_EQ(MessageKey(), row.line);
    }

    // The first five used: the paint is gone, the palette asks for the brush.
    std::vector<std::pair<std::string, int>> later;
    for (size_t i = 0; i < kChain.size(); ++i)
        later.emplace_back(kChain[i], i < 5 ? DynamicObject::kUsed : DynamicObject::kFound);
    ASSERT_NO_FATAL_FAILURE(Enter(later, {}, kFlags));
    const Row late[] = {
        {OutskirtsHo::kMixCatcher, L"BB_C1_CITYOUTSKIRTS_HO_USE_BRUSH"},
        {OutskirtsHo::kCufflinksCatcher, L"BB_C1_CITYOUTSKIRTS_HO_USE_BRUSH_WITH_PAINT"},
        {OutskirtsHo::kRavenCatcher, L"BB_C1_CITYOUTSKIRTS_HO_USE_COIN"},
    };
    for (const Row& row : late) {
        SCOPED_TRACE(row.catcher);
        ASSERT_TRUE(m_player->Click(row.catcher)) << m_player->LastError();
        EXPECT_EQ(MessageKey(), row.line);
    }
    // Nothing of it happens: no step is taken by an empty hand.
    EXPECT_EQ(State(OutskirtsHo::kTakeBrush), DynamicObject::kFound);
    EXPECT_FALSE(Saved(OutskirtsHo::kBrushPaintKey));

    // In the other difficulties the line is a general one.
    Tide::SetProfileInt(L"HARD_MODE", 1);
    ASSERT_TRUE(m_player->Click(OutskirtsHo::kRavenCatcher)) << m_player->LastError();
    EXPECT_NE(MessageKey(), L"BB_C1_CITYOUTSKIRTS_HO_USE_COIN");
    EXPECT_FALSE(MessageKey().empty());
    Tide::SetProfileInt(L"HARD_MODE", 0);

    // ---- The held sand ----

    ASSERT_NO_FATAL_FAILURE(EnterAfter(1));
    Tide::MagicParticleEffect* sand = Particle("MagicParticle02_PARTICLE");
    ASSERT_NE(sand, nullptr);
    EXPECT_FALSE(Emitting("MagicParticle02_PARTICLE"));
    ASSERT_TRUE(m_player->Click(std::string(OutskirtsHo::kScopeTakeSand) + "_is")) << m_player->LastError();
    ASSERT_EQ(m_scene->GetPanel()->GetSelectedName(), OutskirtsHo::kScopeTakeSand);
    DynamicObject* held = m_scene->GetPanel()->GetSelected();
    EXPECT_EQ(sand->GetParent(), held->GetDragSprite());
    EXPECT_TRUE(Emitting("MagicParticle02_PARTICLE"));
    // A click on an empty spot of the picture puts it back; the sparkle stops at once.
    ASSERT_TRUE(m_player->Click("CH1-CityOutskirts-HO_gold-01_f")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return !m_scene->GetPanel()->HasSelection(); }, 200, "put back"))
        << m_player->LastError();
    EXPECT_EQ(sand->GetState(), 0);

    // ---- The animations' events ----

    ASSERT_NO_FATAL_FAILURE(EnterAfter(0));
    auto vao = [&](const char* name) { return dynamic_cast<Tide::VertexAnimObj*>(m_scene->FindObject(name)); };
    // The events the sample animations carry only in part (-220 none), told as the animation tells them.
    m_scene->OnVaoEventBegin(vao("BrushMixPaint_vao"), nullptr, -230, 0);
    m_scene->OnVaoEventBegin(vao("BrushMixPaint_vao"), nullptr, -210, 0);
    ASSERT_TRUE(m_player->WaitTicks(30));
    EXPECT_EQ(Alpha("CH1-CityOutskirts-HO_mix-paint-01_f"), 255);
    EXPECT_EQ(Alpha("CH1-CityOutskirts-HO_mix-paint-02_f"), 0) << "other events change nothing";
    m_scene->OnVaoEventBegin(vao("BrushMixPaint_vao"), nullptr, -220, 0);
    m_scene->OnVaoEventBegin(vao("PaintCufflinks_vao"), nullptr, -210, 0);
    m_scene->OnVaoEventBegin(vao("ScalesPaint_vao"), nullptr, -210, 0);
    m_scene->OnVaoEventBegin(vao("SandBottle_vao"), nullptr, -210, 0);
    EXPECT_TRUE(Emitting("PaintLiquid_PARTICLE"));
    EXPECT_TRUE(Emitting("Sand_PARTICLE"));
    ASSERT_TRUE(m_player->WaitTicks(30));
    EXPECT_EQ(Alpha("CH1-CityOutskirts-HO_mix-paint-02_f"), 255);
    EXPECT_EQ(Alpha("CH1-CityOutskirts-HO_gold-01_f"), 0);
    // The bottle lights up 1.4 s after the sand begins to pour.
    EXPECT_FALSE(Emitting("BottleLight_PARTICLE"));
    ASSERT_TRUE(m_player->WaitUntil([&] { return Emitting("BottleLight_PARTICLE"); }, 150, "the bottle's light"))
        << m_player->LastError();

    // The bottle's glow fades out over four seconds once its event comes.
    auto* glow = dynamic_cast<Tide::SceneLightMap*>(m_scene->FindObject("CH1-CityOutskirts-HO_bottle-temporary-light_lm2"));
    ASSERT_NE(glow, nullptr);
    glow->SetAlpha(255);
    m_scene->PostSceneEvent(OutskirtsHo::kBottleLightOffEvent, 0.0f);
    ASSERT_TRUE(m_player->WaitTicks(100));
    EXPECT_TRUE(glow->IsPaused());
    EXPECT_GT(glow->GetColor().a, 0);
    EXPECT_LT(glow->GetColor().a, 255);
}
