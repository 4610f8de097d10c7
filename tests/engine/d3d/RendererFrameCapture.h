#pragma once
#include <cstdint>
#include <functional>
#include <vector>

class KWindow;
namespace testsupport {
class TempDir;
}

// Frames drawn by each renderer and compared: a window of the renderer is opened, a scene drawn in
// it, and its back buffer read through the window's own saveBackBuffer.
namespace d3dframes {

// Opens a window of `renderer`, `size` pixels square, clears it to black, lets `draw` draw (what it
// makes lives inside it) and returns the back buffer's colours, rows from the top, alpha dropped;
// empty, with a test failure, when the window does not open.
std::vector<uint32_t> drawFrame(int renderer, int size, const std::function<void(KWindow&)>& draw,
                                const testsupport::TempDir& dir);
// Pixels whose channels differ by more than `tolerance`; frames of different sizes differ everywhere.
int pixelsDiffering(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int tolerance);
// Pixels that are not black.
int pixelsLit(const std::vector<uint32_t>& frame);
// "OpenGL", "Direct3D 9", "Direct3D 8".
const char* rendererName(int renderer);

} // namespace d3dframes
