#pragma once
#include <string>
#include <vector>

namespace sampledata {

// The particle effect files of the sample tree, in "res/particles/", each with its one emitter
// (format in platform/particles/README-format.md): those the game plays by name (the ambient dust,
// the hint button's effects, the hidden-object sparkles ...) and those the sample scenes place. Their
// textures (dust, spark, puff and glow) are drawn by the data writer beside them.
class SampleParticleEffects {
public:
    struct Effect {
        const char* name;
        // The emitter's statements, one a line, without its "emitter" and "end" lines.
        const char* emitter;
    };

    // Every effect, those the game plays by name first.
    static const std::vector<Effect>& all();
    // True when the tree has an effect file of that name (as a scene node names it).
    static bool has(const std::string& name);
    // "res/particles/" + name + ".ptc".
    static std::string path(const std::string& name);
    // The whole file: a comment, the version line and the emitter named after the effect.
    static std::string fileText(const Effect& effect);
};

} // namespace sampledata
