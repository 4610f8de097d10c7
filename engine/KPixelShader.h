#pragma once
#include "engine/KObjectBase.h"

// A pixel shader as the window binds it: a program of the renderer and its constant registers.
// Each renderer's shader class implements it.
class KPixelShader : public KObjectBase {
public:
    ~KPixelShader() override = default;
    // The renderer's program name; -1 while the shader has none.
    virtual int getProgramId() const = 0;
    virtual void setConstant(int reg, const float value[4]) = 0;
};
