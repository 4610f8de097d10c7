/*
 * Gives the shared batch code its Direct3D 9 side: a device link of its own and a list of live
 * batches, which the window's static calls walk to release, remake or clear them.
 */
#include "engine/d3d/KBatchD3D9.h"

#include "engine/KList.h"
#include "engine/d3d/D3D9RenderCache.h"
#include "engine/d3d/KWindowD3D9.h"

KBatchD3DDeviceLink& KBatchD3D9::deviceLink() {
    static KBatchD3DDeviceLink link = [] {
        KBatchD3DDeviceLink made;
        made.cache = &D3D9RenderCache::get();
        made.logPrefix = "D3D9";
        return made;
    }();
    return link;
}

KBatchD3D9::KBatchD3D9() : KBatchD3DBase(deviceLink()) {
    KList<KBatchD3D9>::instance().add(this);
}

KBatchD3D9::~KBatchD3D9() {
    freeBuffer();
    KList<KBatchD3D9>::instance().remove(this);
}

void KBatchD3D9::attachDevice(KWindowD3D9* window) {
    deviceLink().attach(window);
}

void KBatchD3D9::releaseAllBuffers() {
    for (KBatchD3D9* batch = KList<KBatchD3D9>::instance().head(); batch;
         batch = KList<KBatchD3D9>::next(batch)) {
        batch->releaseVertexBuffer();
    }
}

// createVertexBuffer takes the device from the link, so a new device has to be attached first. A
// batch whose buffer cannot be made keeps a null one, and beginBatch then refuses it.
void KBatchD3D9::recreateAllBuffers() {
    for (KBatchD3D9* batch = KList<KBatchD3D9>::instance().head(); batch;
         batch = KList<KBatchD3D9>::next(batch)) {
        batch->createVertexBuffer();
    }
}

void KBatchD3D9::clearFrameState() {
    for (KBatchD3D9* batch = KList<KBatchD3D9>::instance().head(); batch;
         batch = KList<KBatchD3D9>::next(batch)) {
        batch->clearFrame();
    }
}
