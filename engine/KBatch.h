#pragma once
#include "engine/KObjectBase.h"
#include "engine/KObjectListable.h"

// A vertex batch of the renderer, made by `createKBatch`.
class KBatch : public KObjectBase, public KObjectListable {
public:
    ~KBatch() override = default;
};
