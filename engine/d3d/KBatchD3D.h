#pragma once
#include "engine/KBatch.h"

class KWindowD3D;

// The Direct3D 8 vertex batch. Every instance is in KList<KBatchD3D>.
class KBatchD3D : public KBatch {
public:
    // ---- the window's calls around its device (as KBatchD3D9's) ----
    // Records the window and its device as the batch code's and resets its matrix to identity.
    static void attachDevice(KWindowD3D* window);
    static void releaseAllBuffers();
    static void recreateAllBuffers();
    static void clearFrameState();
};
