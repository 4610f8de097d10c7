/*
 * Gives the shared batch code its Direct3D 8 side: one device link and a list of live batches. A
 * batch binds to the link and joins the list when constructed, and leaves it when destroyed. The
 * window attaches its device to the link, then reaches the batches through the static calls that
 * walk the list.
 */
#include "engine/d3d/KBatchD3D.h"

#include "engine/KList.h"
#include "engine/d3d/D3D8RenderCache.h"
#include "engine/d3d/KWindowD3D.h"

// The link is a function-local static, so it is complete before the first batch's constructor asks
// for it.
KBatchD3DDeviceLink& KBatchD3D::deviceLink() {
    static KBatchD3DDeviceLink link = [] {
        KBatchD3DDeviceLink made;
        made.cache = &D3D8RenderCache::get();
        made.logPrefix = "D3D8";
        return made;
    }();
    return link;
}

KBatchD3D::KBatchD3D() : KBatchD3DBase(deviceLink()) {
    KList<KBatchD3D>::instance().add(this);
}

KBatchD3D::~KBatchD3D() {
    freeBuffer();
    KList<KBatchD3D>::instance().remove(this);
}

void KBatchD3D::attachDevice(KWindowD3D* window) {
    deviceLink().attach(window);
}

void KBatchD3D::releaseAllBuffers() {
    for (KBatchD3D* batch = KList<KBatchD3D>::instance().head(); batch;
         batch = KList<KBatchD3D>::next(batch)) {
        batch->releaseVertexBuffer();
    }
}

void KBatchD3D::recreateAllBuffers() {
    for (KBatchD3D* batch = KList<KBatchD3D>::instance().head(); batch;
         batch = KList<KBatchD3D>::next(batch)) {
        batch->createVertexBuffer();
    }
}

void KBatchD3D::clearFrameState() {
    for (KBatchD3D* batch = KList<KBatchD3D>::instance().head(); batch;
         batch = KList<KBatchD3D>::next(batch)) {
        batch->clearFrame();
    }
}
