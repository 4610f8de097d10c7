/*
 * One owning pointer holds the particle quad batch; creating frees the earlier batch first, and
 * releasing resets the pointer to null, so a second release does nothing.
 */
#include "scenes/CreateParticleBatch.h"

#include "engine/KBatch.h"
#include "engine/KFactories.h"

namespace Tide {

namespace {
constexpr int kParticleQuads = 5000;
KBatch* g_particleBatch = nullptr;
} // namespace

void CreateParticleBatch() {
    ReleaseParticleBatch();
    g_particleBatch = createKBatch();
    if (g_particleBatch != nullptr) g_particleBatch->allocateQuads(kParticleQuads);
}

KBatch* GetParticleBatch() {
    return g_particleBatch;
}

void ReleaseParticleBatch() {
    delete g_particleBatch;
    g_particleBatch = nullptr;
}

} // namespace Tide
