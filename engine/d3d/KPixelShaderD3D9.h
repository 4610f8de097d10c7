#pragma once
#include "engine/KPixelShader.h"
#include "engine/KObjectListable.h"

// A pixel shader of the Direct3D 9 back end. Every instance is in KList<KPixelShaderD3D9>.
class KPixelShaderD3D9 : public KPixelShader, public KObjectListable {
public:
    // ---- the window's calls around its device ----
    // Releases every shader's device object.
    static void releaseAll();
    // Makes the device object again for every shader that has code.
    static void recreateAll();
};
