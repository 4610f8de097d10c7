/*
 * Sets up an existing effect as the glint by writing fixed settings and curve keys into its first
 * emitter. SetupGlintEffect handles the effect's lifetime first, then the emitter's switches, and
 * last goes through the curve table. The curves are reached by name through the emitter's current
 * field, so each one is selected before its keys are added.
 */
#include "framework/SetupGlintEffect.h"

#include "framework/PartEffect.h"
#include "framework/PartEmmiter.h"

#include <initializer_list>
#include <utility>

namespace Tide {

namespace {

// One curve by name, with its keys as pairs of time and value in rising time. The list refers to
// its keys and does not own them. That works for the constant table below, whose keys last as long
// as the program, but a GlintCurve built in a function must not outlive the list it was made from.
struct GlintCurve {
    const char* name;
    std::initializer_list<std::pair<float, float>> keys;
};

// The glint's curves; a key at time 0 replaces the curve's default key.
const GlintCurve kGlintCurves[] = {
    {"particlelife_base", {{0.0f, 2.379747f}}},
    {"particlelife_var", {{0.0f, 1.988608f}}},
    {"quantity_base", {{0.0f, 0.107089f}}},
    {"quantity_var", {{0.0f, 0.2f}}},
    {"sizex_base", {{0.0f, 105.303795f}}},
    {"sizex_var", {{0.0f, 4.234178f}}},
    {"sizex_life",
     {{0.0f, 0.0f},
      {0.157059f, 0.43038f},
      {0.351176f, 0.750633f},
      {0.549608f, 0.813291f},
      {0.847255f, 0.513924f},
      {1.0f, 0.0f}}},
    {"sizey_base", {{0.0f, 10.316456f}}},
    {"sizey_var", {{0.0f, 0.0f}}},
    {"sizey_life", {{0.0f, 1.0f}}},
    {"speed_base", {{0.0f, 0.0f}}},
    {"speed_var", {{0.0f, 1.031646f}}},
    {"speed_life", {{0.0f, 1.0f}}},
    {"spin_base", {{0.0f, 200.506348f}}},
    {"spin_var", {{0.0f, 0.0f}}},
    {"spin_life", {{0.0f, 0.0f}, {0.398627f, 0.931646f}, {1.0f, -1.0f}}},
    {"fixedforce_base", {{0.0f, 0.0f}}},
    {"fixedforce_var", {{0.0f, 0.0f}}},
    {"fixedforce_life", {{0.0f, 1.0f}}},
    {"randommotion_base", {{0.0f, 25.632912f}}},
    {"randommotion_var", {{0.0f, 19.620255f}}},
    {"randommotion_life", {{0.0f, 1.0f}}},
    {"emissionforce_base", {{0.0f, 0.0f}}},
    {"emissionforce_var", {{0.0f, 0.0f}}},
    {"emissionangle_base", {{0.0f, 0.0f}}},
    {"emissionangle_var", {{0.0f, 0.0f}}},
    {"emissionarc_base", {{0.0f, 360.0f}}},
    {"emissionarc_var", {{0.0f, 0.0f}}},
    {"red_life",
     {{0.0f, 1.0f},
      {0.157059f, 0.91076f},
      {0.290784f, 0.917722f},
      {0.497843f, 0.938608f},
      {0.683333f, 0.868987f},
      {0.886078f, 0.715823f},
      {1.0f, 0.764557f}}},
    {"green_life",
     {{0.0f, 1.0f},
      {0.01902f, 0.228481f},
      {0.303726f, 0.743671f},
      {0.342549f, 0.235443f},
      {0.480588f, 0.848101f},
      {0.683333f, 0.291139f},
      {0.799804f, 0.882911f},
      {0.920588f, 0.339873f},
      {1.0f, 0.764557f}}},
    {"blue_life",
     {{0.0f, 1.0f},
      {0.031961f, 0.165823f},
      {0.13549f, 0.868987f},
      {0.161373f, 0.110127f},
      {0.299412f, 0.855063f},
      {0.394314f, 0.110127f},
      {0.566863f, 0.771519f},
      {0.635882f, 0.068354f},
      {0.79549f, 0.792405f},
      {0.817059f, 0.137975f},
      {0.911961f, 0.214557f},
      {0.946471f, 0.757595f},
      {1.0f, 0.987342f}}},
    {"visibility_life",
     {{0.0f, 0.0f},
      {0.208824f, 0.463291f},
      {0.35549f, 0.802532f},
      {0.506471f, 0.470253f},
      {0.704902f, 0.532911f},
      {0.851569f, 0.349367f},
      {1.0f, 0.0f}}},
};

} // namespace

// Needs a valid effect that still has an emitter after TrimEmitters, because the first one is
// taken without a check. Other emitters, if any remain, are not touched.
void SetupGlintEffect(PartEffect* effect) {
    effect->lifeMode = PartEffect::kLifeNone;
    effect->lifetime = 0.0f;
    effect->TrimEmitters();
    PartEmmiter* emitter = effect->GetEmitters().front();
    emitter->SetImage("IMAGE_PART5");
    emitter->spawnMode = PartEmmiter::kSpawnAtPosition;
    emitter->rotationMode = PartEmmiter::kFixedAngle;
    emitter->fixedAngle = 0.0f;
    emitter->SetPivot(0.5f, 0.5f);
    emitter->SetFixedForceAngle(0.0f);
    emitter->uniformSize = true;
    emitter->effectEmission = false;
    emitter->additive = true;
    emitter->singleParticle = false;
    emitter->ClearParticles();
    emitter->DetachParticles();
    emitter->rotateWithEffect = false;
    emitter->addEffectAngle = false;
    emitter->newestFirst = false;
    for (const GlintCurve& curve : kGlintCurves) {
        // Selecting changes the emitter's own state, so GetCurrentField must follow directly.
        // After the loop the last curve of the table is the one that was selected last.
        emitter->SelectField(curve.name);
        PartGraphField* field = emitter->GetCurrentField();
        // A name that leads to no field is skipped without a message, so a misspelt name in the
        // table shows only as a curve that kept its earlier keys.
        if (!field) continue;
        for (const auto& [time, value] : curve.keys)
            field->AddKey(time, value);
    }
}

} // namespace Tide
