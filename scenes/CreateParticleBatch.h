#pragma once

class KBatch;

namespace Tide {

// Creates the renderer's quad batch the scene particle effects draw through, with room for 5000
// quads; a batch made earlier is replaced.
void CreateParticleBatch();
// That batch; null before CreateParticleBatch or without a renderer.
KBatch* GetParticleBatch();
// Frees the batch (the application does it before its window goes).
void ReleaseParticleBatch();

} // namespace Tide
