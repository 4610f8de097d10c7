#pragma once
#include "engine/KPixelShader.h"
#include "engine/KObjectListable.h"

// A pixel shader of the Direct3D 8 back end. Every instance is in KList<KPixelShaderD3D>.
class KPixelShaderD3D : public KPixelShader, public KObjectListable {
public:
    static void releaseAll();
    static void recreateAll();
};
