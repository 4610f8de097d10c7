/*
 * Tells when the GPU has finished the commands sent before issueEnd. issueEnd puts a fence behind
 * them and getData polls it, answering kFalse while it is pending. Any other outcome drops the
 * fence, so later polls give kOk until the next issueEnd.
 */
#include "platform/d3d/GlQuery.h"

#include "platform/d3d/GlDeviceShared.h"
#include "platform/d3d/GlEntryPoints.h"

namespace platform::d3d {

GlQuery::GlQuery(std::shared_ptr<GlDeviceShared> shared) : m_shared(std::move(shared)) {}

GlQuery::~GlQuery() {
    dropFence();
}

void GlQuery::dropFence() {
    if (m_fence && GlEntryPoints::deleteSync && glLayerUse(*m_shared)) GlEntryPoints::deleteSync(m_fence);
    m_fence = nullptr;
}

Result GlQuery::issueEnd() {
    if (!glLayerUse(*m_shared)) return kDeviceLost;
    dropFence();
    m_issued = true;
    if (GlEntryPoints::fenceSync) m_fence = GlEntryPoints::fenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    return kOk;
}

Result GlQuery::getData(bool flush) {
    if (!glLayerUse(*m_shared)) return kDeviceLost;
    if (!m_issued) return kOk;
    if (!m_fence) {
        glFinish();
        m_issued = false;
        return kOk;
    }
    // The timeout of 0 makes this a poll that does not block; the flush bit gets the fence itself
    // sent to the GPU, so that repeated polls can end.
    const GLenum state = GlEntryPoints::clientWaitSync(m_fence, flush ? GL_SYNC_FLUSH_COMMANDS_BIT : 0, 0);
    if (state == GL_TIMEOUT_EXPIRED) return kFalse;
    dropFence();
    m_issued = false;
    return state == GL_WAIT_FAILED ? kFail : kOk;
}

} // namespace platform::d3d
