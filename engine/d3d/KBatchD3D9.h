#pragma once
#include "engine/d3d/KBatchD3DBase.h"

class KWindowD3D9;

// The Direct3D 9 vertex batch. Every instance is in KList<KBatchD3D9>.
class KBatchD3D9 : public KBatchD3DBase {
public:
    KBatchD3D9();
    ~KBatchD3D9() override;

    // ---- the window's calls around its device ----
    // Records the window and its device as the batch code's (null detaches: the window is going)
    // and resets the batch code's identity matrix.
    static void attachDevice(KWindowD3D9* window);
    // Before a reset: every batch marks itself lost and lets its vertex buffer go.
    static void releaseAllBuffers();
    // After a reset: every batch makes its vertex buffer again (its contents are gone).
    static void recreateAllBuffers();
    // At every present: every batch forgets what it queued this frame.
    static void clearFrameState();

    // The device the batches and pixel shaders of this back end use; null while none is attached.
    static KBatchD3DDeviceLink& deviceLink();
};
