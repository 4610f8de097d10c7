#pragma once
#include "platform/particles/Magic.h"

#include <string>

// One atlas picture of the program, as the particle wrapper classes drive it: texture frames are
// loaded into it at the rectangles the library chooses, and the rendered particle lists are drawn
// from it. The base does nothing; the program derives its own atlas adapter, made by its device.
// The order of the virtual operations is fixed.
class MP_Atlas {
public:
    // An atlas with a file name shows that picture; one without gets a blank width x height one.
    MP_Atlas(int width, int height, const char* file);
    virtual ~MP_Atlas();
    MP_Atlas(const MP_Atlas&) = delete;
    MP_Atlas& operator=(const MP_Atlas&) = delete;

    virtual void Destroy();
    // The frame rectangle and file name in `change` (a load change).
    virtual void LoadTexture(const MAGIC_CHANGE_ATLAS* change);
    virtual void SetScissor(const MAGIC_CHANGE_ATLAS* rect);
    virtual void BeginDraw();
    virtual void EndDraw();
    virtual void Reserved6() {}
    virtual void Reserved7() {}
    // One particle; `context` is what the caller passed to MP_Emitter::Render.
    virtual void Draw(const MAGIC_PARTICLE_VERTEXES* vertexes, void* context);
    virtual void SetBlending(bool additive);

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    const std::string& GetFile() const { return m_file; }

protected:
    int m_width;
    int m_height;
    std::string m_file;
};
