#pragma once
// Drawing through the OpenGL pictures in a test: the engine makes its pictures and batches for
// OpenGL, and the game draws at the given size into the given window.
#include "engine/KFactories.h"
#include "engine/gl/KBatchGL.h"
#include "engine/gl/KGraphicGL.h"
#include "framework/AppServices.h"

class KWindow;

namespace testsupport {

inline void useGlPictures(int width, int height, KWindow* window) {
    setPictureMakers([]() -> KGraphic* { return new KGraphicGL; }, []() -> KBatch* { return new KBatchGL; });
    Tide::AppServices::SetSize(width, height);
    Tide::AppServices::SetWindow(window);
}

} // namespace testsupport
