#pragma once
#include "engine/KBatch.h"

class KWindowD3D9;

// The Direct3D 9 vertex batch. Every instance is in KList<KBatchD3D9>.
class KBatchD3D9 : public KBatch {
public:
    // ---- the window's calls around its device ----
    static void attachDevice(KWindowD3D9* window);
    // Before a reset: every batch marks itself lost and lets its vertex buffer go.
    static void releaseAllBuffers();
    // After a reset: every batch makes its vertex buffer again (its contents are gone).
    static void recreateAllBuffers();
    // At every present: every batch forgets what it queued this frame.
    static void clearFrameState();
};
