#pragma once
#include "engine/d3d/KBatchD3DBase.h"

class KWindowD3D;

// The Direct3D 8 vertex batch. Every instance is in KList<KBatchD3D>.
class KBatchD3D : public KBatchD3DBase {
public:
    KBatchD3D();
    ~KBatchD3D() override;

    // ---- the window's calls around its device (as KBatchD3D9's) ----
    // Records the window and its device as the batch code's and resets its matrix to identity
    // (null detaches: the window is going).
    static void attachDevice(KWindowD3D* window);
    static void releaseAllBuffers();
    static void recreateAllBuffers();
    static void clearFrameState();

    // The device the batches and pixel shaders of this back end use; null while none is attached.
    static KBatchD3DDeviceLink& deviceLink();
};
