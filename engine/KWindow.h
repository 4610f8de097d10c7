#pragma once
#include "engine/KObjectBase.h"

// The engine's window and drawing device, implemented by each renderer's back end and made by
// `createKWindow`. The window is created closed; opening it is its own operation.
class KWindow : public KObjectBase {
public:
    ~KWindow() override = default;
};
