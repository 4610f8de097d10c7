#include "engine/gl/KWindowGL.h"

KWindowGL::KWindowGL(bool depthBuffer) : m_depthBuffer(depthBuffer) {}

KWindowGL::~KWindowGL() = default;
