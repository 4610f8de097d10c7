#pragma once
#include "engine/KModel.h"
#include "engine/QuenModelBase.h"

// A model drawn with the program's settings: every part takes the one texture, the cull mode
// drives the depth-write switches, and the material alpha is the overall alpha times the frame's.
// Texture coordinates are given over the picture; where the renderer keeps the picture in a larger
// texture, the vertex buffer is refilled with coordinates scaled to the part the picture covers.
class KModel_ext : public QuenModelBase, public KModel {
public:
    KModel_ext() = default;

    void drawModel(KWindow* window, KStage* stage, float frame, const float* transform) override;
    // The same drawing also stands in for the plain model's.
    void draw(KWindow* window, float frame) override;

private:
    // Refills the vertex buffer when it is missing or lost or the texture's scale has changed.
    bool fitTextureCoordinates(KGraphic* texture);

    float m_uScale = 1.0f;
    float m_vScale = 1.0f;
};
