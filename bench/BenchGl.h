// Pieces the drawing benchmarks share: the skip when their stage could not be set up, the bare
// OpenGL baselines' texture, view and frame, and the PNG files their stages write.
#pragma once

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include "engine/KImage.h"
#include "engine/gl/KGLRenderState.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace benchgl {

// Skips the benchmark with the stage's error; true when it did (there was one).
inline bool SkipOnError(benchmark::State& state, const std::string& error) {
    if (error.empty()) return false;
    state.SkipWithError(error.c_str());
    return true;
}

// A texture of `pixels` (words 0xAABBGGRR, rows from the top) with linear filtering, left bound.
inline GLuint MakeTexture(int width, int height, const std::uint32_t* pixels) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    return texture;
}

// A baseline's own view: no scissor, an orthographic projection and an identity model-view, both
// pushed so that EndBareView gives the renderer its own back.
inline void BeginBareView(double left, double right, double bottom, double top) {
    glDisable(GL_SCISSOR_TEST);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(left, right, bottom, top, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
}

// Pops the baseline's view and hands the state back to the renderer's cache (a window `height`
// pixels high), counting the scissor test it turned off.
inline void LeaveBareView(int height) {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    KGLRenderState::viewChanging();
    KGLRenderState::resetCache(float(height));
}

// Leaves the baseline's view and deletes its texture.
inline void EndBareView(GLuint texture, int height) {
    LeaveBareView(height);
    glDeleteTextures(1, &texture);
}

// The start of a baseline's frame: cleared to black, the texture bound, blending from the source
// alpha to `destination`.
inline void BeginTexturedFrame(GLuint texture, GLenum destination) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, destination);
}

// Writes the bytes as the whole file; false when it could not.
inline bool WriteFile(const std::filesystem::path& path, const void* bytes, std::size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    const bool ok = file && std::fwrite(bytes, 1, size, file) == size;
    if (file) std::fclose(file);
    return ok;
}

// Encodes the image as a PNG file; false when it could not be encoded or written.
inline bool WritePng(KImage& image, const std::filesystem::path& path) {
    unsigned char* bytes = nullptr;
    std::size_t count = 0;
    if (!KImage::encode(K_IMAGE_PNG, &image, &bytes, &count)) return false;
    const bool ok = WriteFile(path, bytes, count);
    delete[] bytes;
    return ok;
}

} // namespace benchgl
