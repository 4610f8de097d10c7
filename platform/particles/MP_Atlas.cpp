/*
 * Stores an atlas's size and file name, with empty drawing operations for derived classes to
 * override; a null name is stored as an empty string.
 */
#include "platform/particles/MP_Atlas.h"

MP_Atlas::MP_Atlas(int width, int height, const char* file)
    : m_width(width), m_height(height), m_file(file != nullptr ? file : "") {}

MP_Atlas::~MP_Atlas() = default;

void MP_Atlas::Destroy() {}

void MP_Atlas::LoadTexture(const MAGIC_CHANGE_ATLAS*) {}

void MP_Atlas::SetScissor(const MAGIC_CHANGE_ATLAS*) {}

void MP_Atlas::BeginDraw() {}

void MP_Atlas::EndDraw() {}

void MP_Atlas::Draw(const MAGIC_PARTICLE_VERTEXES*, void*) {}

void MP_Atlas::SetBlending(bool) {}
