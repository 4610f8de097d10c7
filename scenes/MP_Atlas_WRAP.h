#pragma once
#include "framework/Transform.h"
#include "platform/particles/MP_Atlas.h"

#include <string>

namespace Tide {
class TideImage;
}

// One particle atlas of the game: a picture the library's texture frames are copied into, drawn
// from through the particle batch. Particle corners come in scene coordinates and are mapped to
// the screen around the drawing effect's screen position with its render group's zoom.
class MP_Atlas_WRAP : public MP_Atlas {
public:
    // With a file: that picture (through the image cache, named after the file); without: a blank
    // transparent picture of width x height.
    MP_Atlas_WRAP(int width, int height, const char* file);
    ~MP_Atlas_WRAP() override;

    void Destroy() override;
    void LoadTexture(const MAGIC_CHANGE_ATLAS* change) override;
    // Keeps the drawing context of the last particle draw to the rectangle (its clip rectangle).
    void SetScissor(const MAGIC_CHANGE_ATLAS* rect) override;
    void BeginDraw() override;
    void EndDraw() override;
    // `context` is the MagicParticleEffect being drawn.
    void Draw(const MAGIC_PARTICLE_VERTEXES* vertexes, void* context) override;
    void SetBlending(bool additive) override;

    Tide::TideImage* GetImage() const { return m_image; }
    const std::string& GetImageName() const { return m_imageName; }

private:
    Tide::TideImage* m_image = nullptr;
    // The name the picture is known by in DreamImageManager; empty for a blank atlas.
    std::string m_imageName;
    Tide::Transform m_transform;
    const void* m_transformFor = nullptr;
    float m_textureWidth = 0.0f;
    float m_textureHeight = 0.0f;
    bool m_drawing = false;
};
