#include "tools/SampleParticleEffects.h"

namespace sampledata {

namespace {

// Four kinds for the effects the game plays by name: a looping ambient drift, a sparkle trail, a
// one-shot burst and a glow.
const char* const kDriftEmitter = R"(  loop 1
  rate 12
  life 6000 2000
  speed 8 4
  direction 0 180
  size 4 2
  shape rect 1024 768
  alpha 0 0
  alpha 0.3 160
  alpha 1 0
  texture dust.png 8 8
)";
const char* const kSparkleEmitter = R"(  rate 80
  life 600 200
  speed 20 10
  direction 0 180
  size 10 4
  grow 0.2
  blend additive
  alpha 0 255
  alpha 1 0
  texture spark.png 16 16
)";
const char* const kBurstEmitter = R"(  loop 0
  duration 300
  rate 200
  life 700 100
  speed 60 10
  direction 0 180
  shape circle 20
  size 16 4
  grow 2
  alpha 0 200
  alpha 1 0
  texture puff.png 32 32
)";
const char* const kGlowEmitter = R"(  position 0 0
  loop 1
  rate 30
  life 800 200
  speed 5 5
  size 24 6
  blend additive
  color 0 255 230 150
  alpha 0 0
  alpha 0.5 220
  alpha 1 0
  texture glow.png 32 32
)";
// The sample scenes' own: spray that rises and falls back for ever.
const char* const kSprayEmitter = R"(  loop 2
  rate 60
  max 200
  life 1200 300
  speed 170 30
  direction -90 12
  gravity 0 240
  size 10 4
  grow 0.5
  color 0 200 230 255
  alpha 0 220
  alpha 1 0
  texture puff.png 32 32
)";

} // namespace

const std::vector<SampleParticleEffects::Effect>& SampleParticleEffects::all() {
    static const std::vector<Effect> effects = {
        {"dust_micro_in", kDriftEmitter}, {"hint_fly", kSparkleEmitter}, {"hint_text", kSparkleEmitter},
        {"HO", kSparkleEmitter},          {"HO2", kSparkleEmitter},      {"hint_circle", kBurstEmitter},
        {"give_up", kBurstEmitter},       {"hint_maiage", kGlowEmitter}, {"sample_spray", kSprayEmitter},
        // the main menu's bubbles, rising over its picture
        {"IdleBubbles", kDriftEmitter},
    };
    return effects;
}

bool SampleParticleEffects::has(const std::string& name) {
    for (const Effect& effect : all())
        if (name == effect.name) return true;
    return false;
}

std::string SampleParticleEffects::path(const std::string& name) {
    return "res/particles/" + name + ".ptc";
}

std::string SampleParticleEffects::fileText(const Effect& effect) {
    return std::string("# ") + effect.name + " (sample)\nptc 1\nemitter " + effect.name + "\n" +
           effect.emitter + "end\n";
}

} // namespace sampledata
