#include "engine/KFactories.h"
#include "framework/Graphics.h"
#include "framework/PartEffect.h"
#include "framework/PartEmmiter.h"
#include "framework/SetupGlintEffect.h"
#include "platform/WinRand.h"
#include "framework/Sprite.h"
#include "tests/support/RecordingBackEnd.h"
#include "tests/support/SpriteResources.h"
#include "tests/support/TestObjScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using testsupport::DrawLog;
using testsupport::SpriteResources;
using testsupport::TestObjScene;
using Tide::PartEffect;
using Tide::PartEmmiter;
using Tide::PartGraphField;

namespace {

// Sets a curve to one constant value (its key at time 0 replaces the default).
void constant(PartGraphField& field, float value) {
    field.ResetKeys();
    field.AddKey(0.0f, value);
}

// An effect whose first emitter makes still, long-lived particles at a steady rate with no
// randomness, so that a test can switch on just the behaviour it looks at.
class PartEffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::WinRand::seed(1);
        effect = scene.Make<PartEffect>();
        effect->SetPosition(100.0f, 200.0f);
        emitter = effect->GetEmitters().front();
        constant(emitter->quantity_base, 100.0f); // one particle per step
        constant(emitter->particlelife_base, 100.0f);
        constant(emitter->emissionangle_var, 0.0f);
        constant(emitter->speed_base, 0.0f);
    }

    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            effect->Update(effect->GetTime());
    }

    std::vector<const PartEmmiter::Particle*> Particles() const {
        std::vector<const PartEmmiter::Particle*> out;
        for (const PartEmmiter::Particle* p = emitter->FirstParticle(); p; p = p->next)
            out.push_back(p);
        return out;
    }

    // Spawns exactly one particle and stops the emitter.
    const PartEmmiter::Particle* One() {
        effect->Play(true);
        Steps(1);
        emitter->stopped = true;
        EXPECT_EQ(emitter->GetActiveCount(), 1);
        return emitter->FirstParticle();
    }

    bool Removed() const {
        return std::find(scene.pendingDelete.begin(), scene.pendingDelete.end(), effect) !=
               scene.pendingDelete.end();
    }

    TestObjScene scene;
    PartEffect* effect = nullptr;
    PartEmmiter* emitter = nullptr;
};

// Counts the updates a prewarm runs.
class CountingEffect : public PartEffect {
public:
    using PartEffect::PartEffect;
    void Update(float now) override {
        ++updates;
        PartEffect::Update(now);
    }
    int updates = 0;
};

} // namespace

TEST_F(PartEffectTest, NewEffectHasOneEmitterWithItsNamedCurves) {
    EXPECT_EQ(effect->GetName(), L"PartEffect");
    ASSERT_EQ(effect->GetEmitters().size(), 1u);
    EXPECT_FALSE(effect->IsPlaying());
    struct Case {
        const char* name;
        float maxTime, min, max, defaultValue;
    };
    const Case emitterCurves[] = {
        {"particlelife_base", 1000, 0, 1000, 2}, {"quantity_base", 1000, 0, 1000, 5},
        {"sizex_life", 1, -100, 100, 1},         {"spin_base", 1000, -3600, 3600, 0},
        {"emissionangle_var", 1000, 0, 720, 10}, {"emissionarc_base", 1000, 0, 360, 360},
        {"visibility_life", 1, 0, 1, 1},         {"fixedforce_base", 1000, -1000, 1000, 0},
    };
    PartEmmiter fresh;
    fresh.SetupFields(effect);
    for (const Case& c : emitterCurves) {
        const PartGraphField* field = fresh.FindField(c.name);
        ASSERT_NE(field, nullptr) << c.name;
        EXPECT_FLOAT_EQ(field->GetMaxTime(), c.maxTime) << c.name;
        EXPECT_FLOAT_EQ(field->GetMinValue(), c.min) << c.name;
        EXPECT_FLOAT_EQ(field->GetMaxValue(), c.max) << c.name;
        EXPECT_FLOAT_EQ(field->Evaluate(0), c.defaultValue) << c.name;
    }
    EXPECT_EQ(fresh.FindField("Quantity_base"), nullptr); // names match exactly
    fresh.SelectField("spin_life");
    EXPECT_EQ(fresh.GetCurrentField(), &fresh.spin_life);
    EXPECT_EQ(fresh.GetCurrentFieldName(), "spin_life");
    fresh.SelectField("nothing");
    EXPECT_EQ(fresh.GetCurrentField(), nullptr);
    EXPECT_TRUE(fresh.uniformSize);
    EXPECT_EQ(fresh.rotationMode, PartEmmiter::kFixedAngle);
    EXPECT_FLOAT_EQ(fresh.randomAngleRange, 360);

    const Case effectCurves[] = {
        {"quantity_scale", 1000, 0, 100, 1},
        {"spin_scale", 1000, -100, 100, 1},
        {"emissionforce_base", 1000, -1000, 1000, 5},
        {"emissionarc_base", 1000, 0, 360, 360},
    };
    for (const Case& c : effectCurves) {
        const PartGraphField* field = effect->FindField(c.name);
        ASSERT_NE(field, nullptr) << c.name;
        EXPECT_FLOAT_EQ(field->GetMinValue(), c.min) << c.name;
        EXPECT_FLOAT_EQ(field->GetMaxValue(), c.max) << c.name;
        EXPECT_FLOAT_EQ(field->Evaluate(0), c.defaultValue) << c.name;
    }
}

TEST_F(PartEffectTest, NothingMovesUntilPlay) {
    Steps(10);
    EXPECT_EQ(effect->GetParticleCount(), 0);
    EXPECT_FLOAT_EQ(effect->GetClock(), 0);
    effect->Play(false);
    Steps(10);
    EXPECT_NEAR(effect->GetClock(), 0.1f, 1e-5);
    EXPECT_EQ(effect->GetParticleCount(), 10);
}

TEST_F(PartEffectTest, EmitterSpawnsAtTheRateOfItsQuantityCurves) {
    struct Case {
        float perSecond;
        int steps;
        int want;
    };
    const Case cases[] = {{100, 50, 50}, {200, 10, 20}, {50, 100, 50}, {0, 100, 0}};
    for (const Case& c : cases) {
        constant(emitter->quantity_base, c.perSecond);
        effect->Play(true);
        Steps(c.steps);
        EXPECT_EQ(effect->GetParticleCount(), c.want) << c.perSecond << " per second";
    }
    // The effect's quantity scale multiplies the rate.
    constant(emitter->quantity_base, 50);
    constant(effect->quantity_scale.field, 2);
    effect->Play(true);
    Steps(30);
    EXPECT_EQ(effect->GetParticleCount(), 30);
}

// 0.107 particles a second: floor(rate x emission time) first reaches 1 after about 9.34 seconds.
TEST_F(PartEffectTest, SlowRateEmitsItsFirstParticleAfterAboutNineSeconds) {
    constant(emitter->quantity_base, 0.107089f);
    effect->Play(true);
    int step = 0;
    while (effect->GetParticleCount() == 0 && step < 2000) {
        Steps(1);
        ++step;
    }
    EXPECT_GE(step, 933);
    EXPECT_LE(step, 935);
    // What was left over carries on: the next one comes about 9.34 seconds later.
    int next = 0;
    while (effect->GetParticleCount() == 1 && next < 2000) {
        Steps(1);
        ++next;
    }
    EXPECT_GE(next, 932);
    EXPECT_LE(next, 936);
}

TEST_F(PartEffectTest, ParticlesDieAtTheEndOfTheirLife) {
    constant(emitter->particlelife_base, 0.055f);
    One();
    Steps(5); // age 0.05
    EXPECT_EQ(emitter->GetActiveCount(), 1);
    Steps(1); // age 0.06
    EXPECT_EQ(emitter->GetActiveCount(), 0);

    // A particle with life 0 dies at its first update.
    constant(emitter->particlelife_base, 0.0f);
    emitter->stopped = false;
    One();
    EXPECT_FLOAT_EQ(emitter->FirstParticle()->life, 0);
    Steps(1);
    EXPECT_EQ(emitter->GetActiveCount(), 0);
}

TEST_F(PartEffectTest, PoolGrowsInBlocksOfSixteenAndRecyclesItsRecords) {
    effect->Play(true);
    Steps(20);
    EXPECT_EQ(emitter->GetActiveCount(), 20);
    EXPECT_EQ(emitter->GetPoolSize(), 32);
    emitter->ClearParticles();
    EXPECT_EQ(emitter->GetActiveCount(), 0);
    Steps(32);
    EXPECT_EQ(emitter->GetActiveCount(), 32);
    EXPECT_EQ(emitter->GetPoolSize(), 32);
    Steps(1);
    EXPECT_EQ(emitter->GetPoolSize(), 48);
    // The active list keeps spawn order: the oldest first.
    const auto all = Particles();
    ASSERT_EQ(all.size(), 33u);
    for (size_t i = 1; i < all.size(); ++i)
        EXPECT_GE(all[i - 1]->age, all[i]->age);
}

TEST_F(PartEffectTest, ParticlesMoveAlongTheirEmissionDirection) {
    struct Case {
        float angle;
        float dx, dy; // per step, with force 5 and speed 10
    };
    const Case cases[] = {{0, 0.5f, 0}, {90, 0, -0.5f}, {180, -0.5f, 0}, {270, 0, 0.5f}};
    for (const Case& c : cases) {
        emitter->ClearParticles();
        emitter->stopped = false;
        constant(emitter->speed_base, 10);
        constant(emitter->emissionforce_base, 5);
        constant(emitter->emissionangle_base, c.angle);
        constant(emitter->emissionarc_base, 0);
        const PartEmmiter::Particle* p = One();
        EXPECT_NEAR(p->x, 100, 1e-4) << c.angle; // spawned at the effect, not moved by the spawn
        EXPECT_NEAR(p->y, 200, 1e-4) << c.angle;
        Steps(4);
        EXPECT_NEAR(p->x, 100 + 4 * c.dx, 1e-3) << c.angle;
        EXPECT_NEAR(p->y, 200 + 4 * c.dy, 1e-3) << c.angle;
    }
    // A fixed force pushes along its direction: the velocity grows by force x step each update.
    emitter->ClearParticles();
    emitter->stopped = false;
    constant(emitter->emissionforce_base, 0);
    constant(emitter->fixedforce_base, 100);
    emitter->SetFixedForceAngle(90); // up the screen
    const PartEmmiter::Particle* p = One();
    Steps(3);
    EXPECT_NEAR(p->vx, 0, 1e-4);
    EXPECT_NEAR(p->vy, -3, 1e-4);
    EXPECT_NEAR(p->y, 200 - 0.01f * 10 * (1 + 2 + 3), 1e-3);
}

TEST_F(PartEffectTest, CurvesOverTheLifeSizeAndColourTheParticle) {
    constant(emitter->particlelife_base, 1);
    constant(emitter->sizex_base, 30);
    emitter->sizex_life.ResetKeys();
    emitter->sizex_life.AddKey(0, 1);
    emitter->sizex_life.AddKey(1, 3);
    emitter->red_life.ResetKeys();
    emitter->red_life.AddKey(0, 1);
    emitter->red_life.AddKey(1, 0);
    constant(emitter->blue_life, 0.5f);
    scene.worldView.scaleX = 2;
    scene.worldView.scaleY = 0.5f;
    const PartEmmiter::Particle* p = One();
    EXPECT_FLOAT_EQ(p->sizeX, 60);
    EXPECT_FLOAT_EQ(p->sizeY, 15); // uniform: size y follows size x before the scene's scale
    EXPECT_EQ(p->red, 255);
    EXPECT_EQ(p->blue, 127);
    Steps(50); // half its life
    EXPECT_NEAR(p->sizeX, 2 * 60, 0.1);
    EXPECT_NEAR(p->sizeY, 0.5f * 60, 0.1);
    EXPECT_NEAR(p->red, 127, 1);
    EXPECT_EQ(p->alpha, 255);

    // Without uniform size the y curves give the height.
    emitter->ClearParticles();
    emitter->stopped = false;
    emitter->uniformSize = false;
    constant(emitter->sizey_base, 8);
    const PartEmmiter::Particle* q = One();
    EXPECT_FLOAT_EQ(q->sizeY, 4);
    // Sizes are clamped to the base curve's range: 1000 x 3 stays 1000 before the scale.
    constant(emitter->sizex_base, 1000);
    emitter->uniformSize = true;
    emitter->ClearParticles();
    emitter->stopped = false;
    const PartEmmiter::Particle* r = One();
    Steps(99);
    EXPECT_FLOAT_EQ(r->sizeX, 2000);
}

TEST_F(PartEffectTest, RotationModesSetTheAngleAndSpinTurnsIt) {
    struct Case {
        int mode;
        float fixedAngle, emissionAngle, offset;
        float want;
    };
    const Case cases[] = {
        {PartEmmiter::kFixedAngle, 370, 0, 0, 10},    // fixed angle, modulo 360
        {PartEmmiter::kAlongEmission, 0, 30, 10, 20}, // emission direction minus the offset
        {PartEmmiter::kAlongEmission, 0, 400, 0, 40},
    };
    for (const Case& c : cases) {
        emitter->ClearParticles();
        emitter->stopped = false;
        emitter->rotationMode = c.mode;
        emitter->fixedAngle = c.fixedAngle;
        emitter->angleOffset = c.offset;
        constant(emitter->emissionangle_base, c.emissionAngle);
        constant(emitter->emissionarc_base, 0);
        EXPECT_NEAR(One()->angle, c.want, 1e-3) << c.mode << " " << c.emissionAngle;
    }
    // Random angles stay in the centre's range.
    emitter->rotationMode = PartEmmiter::kRandomAngle;
    emitter->randomAngleCentre = 100;
    emitter->randomAngleRange = 20;
    emitter->ClearParticles();
    emitter->stopped = false;
    effect->Play(true);
    Steps(50);
    for (const auto* p : Particles()) {
        EXPECT_GE(p->angle, 90);
        EXPECT_LE(p->angle, 110);
    }
    // Spin: degrees per second times the spin curve over the life.
    emitter->rotationMode = PartEmmiter::kFixedAngle;
    emitter->fixedAngle = 0;
    constant(emitter->spin_base, 100);
    emitter->ClearParticles();
    emitter->stopped = false;
    const PartEmmiter::Particle* p = One();
    Steps(10);
    EXPECT_NEAR(p->angle, 10, 1e-3);
    // Orientation to the motion: the angle follows the velocity.
    emitter->ClearParticles();
    emitter->stopped = false;
    emitter->rotationMode = PartEmmiter::kAlongEmission;
    emitter->orientToMotion = true;
    emitter->angleOffset = 0;
    constant(emitter->emissionforce_base, 5);
    constant(emitter->emissionangle_base, 0); // moving right: atan2(vx, -vy) = 90
    const PartEmmiter::Particle* o = One();
    Steps(1);
    EXPECT_NEAR(o->angle, -90, 1e-3);
}

TEST_F(PartEffectTest, SpawnPlacesParticlesAtTheEffectOrInItsBox) {
    effect->SetSize(40, 20);
    emitter->spawnMode = PartEmmiter::kSpawnInBox;
    effect->Play(true);
    Steps(100);
    bool spread = false;
    for (const auto* p : Particles()) {
        EXPECT_GE(p->x, 100 - 40);
        EXPECT_LE(p->x, 100 + 40);
        EXPECT_GE(p->y, 200 - 20);
        EXPECT_LE(p->y, 200 + 20);
        spread = spread || std::fabs(p->x - 100) > 1;
    }
    EXPECT_TRUE(spread);

    // Attached particles are relative to the effect until they are detached.
    emitter->spawnMode = PartEmmiter::kSpawnAtPosition;
    emitter->attached = true;
    emitter->ClearParticles();
    const PartEmmiter::Particle* p = One();
    EXPECT_FLOAT_EQ(p->x, 0);
    EXPECT_FLOAT_EQ(p->y, 0);
    emitter->DetachParticles();
    EXPECT_FALSE(emitter->attached);
    EXPECT_FLOAT_EQ(p->x, 100);
    EXPECT_FLOAT_EQ(p->y, 200);
}

TEST_F(PartEffectTest, SingleParticleLivesUntilStopped) {
    emitter->singleParticle = true;
    constant(emitter->particlelife_base, 0.05f);
    effect->Play(true);
    Steps(100);
    EXPECT_EQ(emitter->GetActiveCount(), 1);
    effect->Stop(true, false);
    EXPECT_EQ(emitter->GetActiveCount(), 0);
    Steps(1);
    EXPECT_FALSE(effect->IsPlaying());
}

TEST_F(PartEffectTest, StopAndRemoveFollowTheEffectState) {
    // Stop without letting die: everything goes at once.
    effect->Play(true);
    Steps(5);
    effect->Stop(false, false);
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_EQ(effect->GetParticleCount(), 0);
    EXPECT_FLOAT_EQ(effect->GetClock(), 0);
    EXPECT_FALSE(Removed());

    // Letting die: no new particles; the effect stops when the last one dies.
    constant(emitter->particlelife_base, 0.1f);
    effect->Play(true);
    Steps(5);
    effect->Stop(true, false);
    EXPECT_TRUE(effect->IsStopping());
    Steps(5); // none old enough to die yet, and no new ones
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_EQ(effect->GetParticleCount(), 5);
    Steps(20);
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_FALSE(Removed());

    // Remove on a playing effect keeps it until its last particle dies.
    effect->Play(true);
    Steps(5);
    effect->Remove();
    EXPECT_FALSE(Removed());
    EXPECT_TRUE(effect->IsRemoveWhenDone());
    effect->Remove(); // asked again: nothing more
    Steps(20);
    EXPECT_TRUE(Removed());
    EXPECT_EQ(scene.deleteCalls, 1);
}

TEST_F(PartEffectTest, RemoveOnAStoppedEffectGoesAtOnce) {
    effect->Remove();
    EXPECT_TRUE(Removed());
    EXPECT_TRUE(effect->IsRemoved());
}

TEST_F(PartEffectTest, StopWithRemoveLetsTheLastParticlesDieFirst) {
    constant(emitter->particlelife_base, 0.1f);
    effect->Play(true);
    Steps(3);
    effect->Stop(true, true);
    EXPECT_FALSE(Removed());
    Steps(20);
    EXPECT_TRUE(Removed());

    // On an effect that is not playing, Stop without remove does nothing, with remove it removes.
    PartEffect* idle = scene.Make<PartEffect>();
    idle->Stop(false, false);
    EXPECT_FALSE(idle->IsRemoved());
    idle->Stop(false, true);
    EXPECT_TRUE(idle->IsRemoved());
}

TEST_F(PartEffectTest, LifeModesActAtTheLifetime) {
    constant(emitter->particlelife_base, 0.1f);
    // 1: start again at clock 0.
    effect->lifeMode = PartEffect::kLifeRestart;
    effect->lifetime = 0.5f;
    effect->Play(true);
    Steps(60);
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_LT(effect->GetClock(), 0.2f);
    // 3: stop when the particles are gone, stay in the scene.
    effect->lifeMode = PartEffect::kLifeStop;
    effect->Play(true);
    Steps(55);
    EXPECT_TRUE(effect->IsStopping());
    Steps(20);
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_FALSE(Removed());
    // 2: stop and remove.
    effect->lifeMode = PartEffect::kLifeStopAndRemove;
    effect->Play(true);
    Steps(70);
    EXPECT_TRUE(Removed());
}

// An effect that is to stop and go at its lifetime goes even when its emitter keeps a single
// particle, which never dies of age.
TEST_F(PartEffectTest, SingleParticleEffectStillGoesAtItsLifetime) {
    emitter->singleParticle = true;
    effect->lifeMode = PartEffect::kLifeStopAndRemove;
    effect->lifetime = 0.2f;
    effect->Play(true);
    Steps(25);
    EXPECT_TRUE(Removed());
}

TEST_F(PartEffectTest, PrewarmRunsFixedStepsUntilTheEffectStops) {
    CountingEffect* counted = scene.Make<CountingEffect>();
    counted->Play(true);
    counted->Prewarm(4.0f);
    EXPECT_EQ(counted->updates, 400);
    EXPECT_NEAR(counted->GetClock(), 4.0f, 1e-3);
    EXPECT_FALSE(counted->IsPrewarming());

    // An effect that stops at 1 second (its particles gone) ends the prewarm there.
    CountingEffect* stopping = scene.Make<CountingEffect>();
    constant(stopping->GetEmitters().front()->particlelife_base, 0.0f);
    stopping->lifeMode = PartEffect::kLifeStop;
    stopping->lifetime = 1.0f;
    stopping->Play(true);
    stopping->Prewarm(4.0f);
    EXPECT_FALSE(stopping->IsPlaying());
    EXPECT_GE(stopping->updates, 100);
    EXPECT_LE(stopping->updates, 102);

    // A stopped effect does not prewarm at all.
    CountingEffect* idle = scene.Make<CountingEffect>();
    idle->Prewarm(4.0f);
    EXPECT_EQ(idle->updates, 0);
}

TEST_F(PartEffectTest, CopyToCopiesSettingsAndCurves) {
    emitter->additive = true;
    emitter->spawnMode = PartEmmiter::kSpawnInBox;
    emitter->SetPivot(0.25f, 0.75f);
    emitter->sizex_life.AddKey(0.5f, 7);
    PartEmmiter* other = effect->AddEmitter();
    emitter->CopyTo(*other);
    EXPECT_TRUE(other->additive);
    EXPECT_EQ(other->spawnMode, PartEmmiter::kSpawnInBox);
    EXPECT_FLOAT_EQ(other->pivotX, 0.25f);
    EXPECT_FLOAT_EQ(other->pivotY, 0.75f);
    EXPECT_FLOAT_EQ(other->sizex_life.Evaluate(0.5f), 7);
    EXPECT_FLOAT_EQ(other->quantity_base.Evaluate(0), 100);
    effect->TrimEmitters();
    EXPECT_EQ(effect->GetEmitters().size(), 1u);
}

TEST_F(PartEffectTest, GlintPresetSetsItsCurvesAndSettings) {
    effect->AddEmitter();
    effect->lifeMode = PartEffect::kLifeRestart;
    Tide::SetupGlintEffect(effect);
    ASSERT_EQ(effect->GetEmitters().size(), 1u);
    EXPECT_EQ(effect->lifeMode, PartEffect::kLifeNone);
    PartEmmiter* glint = effect->GetEmitters().front();
    EXPECT_TRUE(glint->additive);
    EXPECT_TRUE(glint->uniformSize);
    EXPECT_FALSE(glint->effectEmission);
    EXPECT_EQ(glint->rotationMode, PartEmmiter::kFixedAngle);
    EXPECT_EQ(glint->spawnMode, PartEmmiter::kSpawnAtPosition);
    EXPECT_FLOAT_EQ(glint->fixedForceDirX, 1);
    EXPECT_FLOAT_EQ(glint->fixedForceDirY, 0);
    struct Case {
        const char* name;
        size_t keys;
        float t, want;
    };
    const Case cases[] = {
        {"particlelife_base", 1, 0, 2.379747f},
        {"quantity_base", 1, 50, 0.107089f},
        {"sizex_base", 1, 0, 105.303795f},
        {"sizex_life", 6, 0.157059f, 0.43038f},
        {"spin_life", 3, 1, -1},
        {"green_life", 9, 0.342549f, 0.235443f},
        {"blue_life", 13, 0.946471f, 0.757595f},
        {"visibility_life", 7, 0.5f, 0.484495f},
        {"emissionangle_var", 1, 0, 0},
        {"randommotion_var", 1, 0, 19.620255f},
    };
    for (const Case& c : cases) {
        const PartGraphField* field = glint->FindField(c.name);
        ASSERT_NE(field, nullptr) << c.name;
        EXPECT_EQ(field->GetKeys().size(), c.keys) << c.name;
        EXPECT_NEAR(field->Evaluate(c.t), c.want, 1e-4) << c.name;
    }
}

// The glint emits 0.107 +- 0.1 particles a second: four seconds of prewarm cannot reach one
// particle (at most 0.207 x 4), so the glint shows its first sparkle after the prewarm, and
// every sparkle starts invisible and sizeless at the effect's centre.
TEST_F(PartEffectTest, GlintPrewarmThenFirstSparkle) {
    PartEffect* glint = scene.Make<PartEffect>();
    Tide::SetupGlintEffect(glint);
    glint->SetPosition(300, 400);
    glint->Play(false);
    glint->Prewarm(4.0f);
    EXPECT_EQ(glint->GetParticleCount(), 0);
    EXPECT_NEAR(glint->GetClock(), 4.0f, 1e-3);
    PartEmmiter* e = glint->GetEmitters().front();
    EXPECT_NEAR(e->emissionTime, 4.0f, 1e-3);

    int steps = 0;
    while (glint->GetParticleCount() == 0 && steps < 20000) {
        glint->Update(glint->GetTime());
        ++steps;
    }
    ASSERT_EQ(glint->GetParticleCount(), 1);
    EXPECT_GE(glint->GetClock(), 4.83f); // 1 / 0.207
    const PartEmmiter::Particle* p = e->FirstParticle();
    EXPECT_EQ(p->red, 255);
    EXPECT_EQ(p->green, 255);
    EXPECT_EQ(p->alpha, 0);
    EXPECT_FLOAT_EQ(p->sizeX, 0);
    EXPECT_GE(p->life, 2.379747f - 1.988608f / 2 - 1e-4f);
    EXPECT_LE(p->life, 2.379747f + 1.988608f / 2 + 1e-4f);
    EXPECT_GE(p->baseSizeX, 105.303795f - 4.234178f / 2 - 1e-3f);
    EXPECT_LE(p->baseSizeX, 105.303795f + 4.234178f / 2 + 1e-3f);
    EXPECT_FLOAT_EQ(p->baseSizeY, p->baseSizeX);
    EXPECT_NEAR(p->x, 300, 1);
    EXPECT_NEAR(p->y, 400, 1);

    // A fifth of the way through its life the curves have moved it on.
    const float life = p->life;
    const int fifth = int(life * 0.2f / 0.01f);
    for (int i = 0; i < fifth; ++i)
        glint->Update(glint->GetTime());
    const float f = p->age / p->life;
    EXPECT_EQ(p->red, int(e->red_life.Evaluate(f) * 255));
    EXPECT_EQ(p->blue, int(e->blue_life.Evaluate(f) * 255));
    EXPECT_EQ(p->alpha, int(e->visibility_life.Evaluate(f) * 255));
    EXPECT_NEAR(p->sizeX, e->sizex_life.Evaluate(f) * p->baseSizeX, 1e-3);
    EXPECT_FLOAT_EQ(p->sizeY, p->sizeX);
    EXPECT_GT(p->alpha, 0);

    // The same seed gives the same glint.
    platform::WinRand::seed(99);
    PartEffect* a = scene.Make<PartEffect>();
    Tide::SetupGlintEffect(a);
    a->Play(false);
    a->Prewarm(30.0f);
    platform::WinRand::seed(99);
    PartEffect* b = scene.Make<PartEffect>();
    Tide::SetupGlintEffect(b);
    b->Play(false);
    b->Prewarm(30.0f);
    ASSERT_EQ(a->GetParticleCount(), b->GetParticleCount());
    const PartEmmiter::Particle* pa = a->GetEmitters().front()->FirstParticle();
    const PartEmmiter::Particle* pb = b->GetEmitters().front()->FirstParticle();
    for (; pa && pb; pa = pa->next, pb = pb->next) {
        EXPECT_EQ(pa->x, pb->x);
        EXPECT_EQ(pa->angle, pb->angle);
        EXPECT_EQ(pa->sizeX, pb->sizeX);
    }
}

// Every live particle is one quad of the image's drawn part through the shared batch, centred on
// its screen position with its size and angle, tinted by the effect's and its own colour; an
// additive emitter switches the picture to additive blending for the pass. Without a shared batch
// nothing is drawn.
TEST_F(PartEffectTest, DrawQueuesOneQuadPerParticleThroughTheSharedBatch) {
    SpriteResources res;
    ASSERT_TRUE(res.parsed);
    emitter->SetImage("grid"); // 8 x 4 in 2 x 2 cels: the first cel, 4 x 2, is drawn
    const Tide::Sprite* holder = emitter->GetImageHolder();
    ASSERT_NE(holder, nullptr);
    ASSERT_NE(holder->GetImage(), nullptr);
    constant(emitter->sizex_base, 8); // an 8 x 8 quad: the 4 x 2 part stretched
    constant(emitter->green_life, 0.5f);
    emitter->additive = true;
    scene.worldView.cameraX = 90; // the effect at (100, 200) shows at (522, 200)
    scene.worldView.cameraY = 384;
    effect->SetColor(255, 255, 255, 255);
    effect->Play(true);
    Steps(2);
    emitter->fixedAngle = 90;
    Steps(1);
    ASSERT_EQ(effect->GetParticleCount(), 3);
    Tide::Graphics g;
    DrawLog::clear();
    effect->Draw(g);
    EXPECT_TRUE(DrawLog::lines().empty()) << "drawn without a batch";

    KBatch* batch = createKBatch();
    PartEffect::SetSharedBatch(batch);
    DrawLog::clear();
    effect->Draw(g);
    PartEffect::SetSharedBatch(nullptr);
    const std::string b = static_cast<testsupport::RecordingBatch*>(batch)->name();
    delete batch;
    const std::string p =
        static_cast<testsupport::RecordingGraphic*>(holder->GetImage()->GetPicture())->name();
    // The last particle is turned a quarter: its corners move round by one.
    const std::vector<std::string> want = {
        p + ".setAlphaMode(0)",
        b + ".beginBatch(" + p + ")",
        p + ".setBlitColor(1,0.498039,1,1)",
        b + ".blitArbitraryQuad(0,0,4,0,4,2,0,2,518,196,526,196,526,204,518,204)",
        b + ".blitArbitraryQuad(0,0,4,0,4,2,0,2,518,196,526,196,526,204,518,204)",
        b + ".blitArbitraryQuad(0,0,4,0,4,2,0,2,518,204,518,196,526,196,526,204)",
        b + ".endBatch()",
        p + ".setAlphaMode(1)",
    };
    std::vector<std::string> got;
    for (const std::string& line : DrawLog::lines())
        if (line.rfind(p + ".make", 0) != 0 && line.rfind(p + ".setTexture", 0) != 0 &&
            line.rfind(p + ".load", 0) != 0)
            got.push_back(line);
    EXPECT_EQ(got, want);
}

// The particle picture is whatever a sprite would show for the id: an image whose group is not
// loaded is loaded on demand, an atlas cell draws its rectangle of the atlas, and an id that names
// nothing shows the sprite's box and draws nothing.
TEST_F(PartEffectTest, ParticleImagesAreFoundAsASpriteFindsThem) {
    SpriteResources res;
    ASSERT_TRUE(res.parsed);
    struct Case {
        const char* id;
        const char* source; // the source quad of every particle; empty: nothing drawn
        const char* box;    // the box shown; empty: none
    };
    const Case cases[] = {
        {"grid", "0,0,4,0,4,2,0,2", ""},
        // ((W - 1) u, (H - 1) v, W uw, H vh) of the 11 x 21 atlas.
        {"leaf", "5,5,10.5,5,10.5,15.5,5,15.5", ""},
        {"nope", "", "Image - [nope] - not found!!!"},
    };
    // Installed for the test only, whatever way it ends.
    struct SharedBatch {
        KBatch* batch = createKBatch();
        SharedBatch() { PartEffect::SetSharedBatch(batch); }
        ~SharedBatch() {
            PartEffect::SetSharedBatch(nullptr);
            delete batch;
        }
    } shared;
    Tide::Graphics g;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        PartEffect* fresh = scene.Make<PartEffect>();
        fresh->SetPosition(100.0f, 200.0f);
        PartEmmiter* e = fresh->GetEmitters().front();
        constant(e->quantity_base, 100.0f);
        constant(e->particlelife_base, 100.0f);
        constant(e->speed_base, 0.0f);
        res.boxes.boxes.clear();
        e->SetImage(c.id);
        if (*c.box) {
            ASSERT_EQ(res.boxes.boxes.size(), 1u);
            EXPECT_EQ(res.boxes.boxes[0].caption, "Error!!!");
            EXPECT_EQ(res.boxes.boxes[0].text, c.box);
        } else {
            EXPECT_TRUE(res.boxes.boxes.empty());
        }
        fresh->Play(true);
        fresh->Update(fresh->GetTime());
        fresh->Update(fresh->GetTime());
        ASSERT_EQ(fresh->GetParticleCount(), 2);
        DrawLog::clear();
        fresh->Draw(g);
        const std::vector<std::string> quads = DrawLog::only("blitArbitraryQuad");
        if (!*c.source) {
            EXPECT_TRUE(quads.empty());
            continue;
        }
        ASSERT_EQ(quads.size(), 2u);
        for (const std::string& quad : quads)
            EXPECT_NE(quad.find(std::string(".blitArbitraryQuad(") + c.source + ","), std::string::npos)
                << quad;
    }
}
