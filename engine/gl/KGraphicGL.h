#pragma once
#include "engine/KGraphic.h"

// The OpenGL picture; every live one sits in KList<KGraphicGL> so that the window can release its
// device resources before the context goes.
class KGraphicGL : public KGraphic {
public:
    KGraphicGL();
    ~KGraphicGL() override;
};
