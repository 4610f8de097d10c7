#pragma once
#include "engine/KBatch.h"

// The OpenGL batch; every live one sits in KList<KBatchGL> so that the window can release its
// device resources before the context goes.
class KBatchGL : public KBatch {
public:
    KBatchGL();
    ~KBatchGL() override;
};
