/*
 * Carries a scene from a renderer's window to a plain vector of pixels that can be compared. The
 * picture takes a detour through a BMP file: the window saves its back buffer, the file is read
 * and decoded, and the alpha byte is masked off. The two counting functions then work on such
 * vectors alone, with no window open.
 */
#include "tests/engine/d3d/RendererFrameCapture.h"

#include "engine/KFactories.h"
#include "engine/KImage.h"
#include "engine/KWindow.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

namespace d3dframes {

std::vector<uint32_t> drawFrame(int renderer, int size, const std::function<void(KWindow&)>& draw,
                                const testsupport::TempDir& dir) {
    std::unique_ptr<KWindow> window(createKWindow(renderer));
    if (window == nullptr || !window->createGameWindow(size, size, -1, true, "frames")) {
        ADD_FAILURE() << rendererName(renderer) << " did not open";
        return {};
    }
    window->setClearColor(0, 0, 0, 1);
    window->setWorldView(0, 0, 0, 1, true);
    draw(*window);
    const std::string path = dir.file("frame" + std::to_string(renderer) + ".bmp");
    std::vector<uint32_t> out;
    EXPECT_TRUE(window->saveBackBuffer(path.c_str(), K_IMAGE_BMP, size, size)) << rendererName(renderer);
    const std::string bytes = testsupport::TempDir::read(path);
    KImage image;
    // A file that does not decode, or has another size, leaves the result empty, so callers check
    // the length of their reference frame.
    if (KImage::decode(K_IMAGE_BMP, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), &image) &&
        image.getWidth() == size && image.getHeight() == size) {
        for (int i = 0; i < size * size; ++i)
            out.push_back(image.getPixels()[i] & 0xFFFFFF);
    }
    return out;
}

int pixelsDiffering(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int tolerance) {
    // Two empty frames have equal sizes and give 0, so a match means something only once one frame
    // is known to be full.
    if (a.size() != b.size()) return int(std::max(a.size(), b.size()));
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i)
        for (int shift : {0, 8, 16})
            if (std::abs(int((a[i] >> shift) & 0xFF) - int((b[i] >> shift) & 0xFF)) > tolerance) {
                // A pixel counts once however many channels are off: with tolerance 2, 128 against
                // 130 passes and 128 against 131 counts.
                ++n;
                break;
            }
    return n;
}

int pixelsLit(const std::vector<uint32_t>& frame) {
    return int(std::count_if(frame.begin(), frame.end(), [](uint32_t p) { return p != 0; }));
}

const char* rendererName(int renderer) {
    switch (renderer) {
    case K_RENDERER_OPENGL:
        return "OpenGL";
    case K_RENDERER_D3D9:
        return "Direct3D 9";
    case K_RENDERER_D3D8:
        return "Direct3D 8";
    default:
        return "?";
    }
}

} // namespace d3dframes
