#pragma once
#include "platform/d3d/D3DObject.h"
#include "platform/d3d/D3DTypes.h"

namespace platform::d3d {

// An event query: answers kFalse until the device has done everything issued before its end.
class Query : public D3DObject {
public:
    virtual Result issueEnd() = 0;
    virtual Result getData(bool flush) = 0;
};

} // namespace platform::d3d
