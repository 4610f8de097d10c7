#pragma once
#include "engine/KWindow.h"

// The OpenGL window.
class KWindowGL : public KWindow {
public:
    explicit KWindowGL(bool depthBuffer);
    ~KWindowGL() override;

private:
    bool m_depthBuffer;
};
