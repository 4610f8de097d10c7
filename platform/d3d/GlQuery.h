#pragma once
#include "platform/d3d/D3DQuery.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <memory>

namespace platform::d3d {

struct GlDeviceShared;

// An event query on an OpenGL fence (or on glFinish where the driver has no fences).
class GlQuery final : public Query {
public:
    explicit GlQuery(std::shared_ptr<GlDeviceShared> shared);
    ~GlQuery() override;

    Result issueEnd() override;
    Result getData(bool flush) override;

private:
    void dropFence();

    std::shared_ptr<GlDeviceShared> m_shared;
    GLsync m_fence = nullptr;
    bool m_issued = false;
};

} // namespace platform::d3d
