#pragma once
// What scene tests need to make real media objects from their scene files: the particle library
// started as the game starts it, and small effect files and vertex animations written into a test
// tree. Pictures decode without a window while a MediaWorld lives.
#include "engine/KResource.h"
#include "platform/particles/MP_Manager.h"
#include "scenes/DreamImageManager.h"
#include "scenes/MP_Device_WRAP.h"
#include "scenes/MP_Platform_QUEN.h"
#include "scenes/VertexAnimationManager.h"
#include "tests/support/BmpBuilder.h"
#include "tests/support/RecordingBackEnd.h"
#include "tests/support/TempDir.h"
#include "tests/support/VaoWriter.h"

#include <string>

namespace testsupport {

// The particle library and the vertex-animation manager of a test run; effects and animations made
// while it lives are drawn with pictures that need no window.
class MediaWorld {
public:
    MediaWorld() {
        KResource::createFileSystemArchive();
        m_particles.Initialization(&m_platform, 1.0f, 0.1f);
    }
    ~MediaWorld() {
        m_particles.Destroy();
        Tide::DreamImageManager::Clear();
    }
    MediaWorld(const MediaWorld&) = delete;
    MediaWorld& operator=(const MediaWorld&) = delete;

    Tide::VertexAnimationManager& Vaos() { return m_vaos; }

private:
    RecordingBackEnd m_pictures;
    MP_Platform_QUEN m_platform;
    MP_Device_WRAP m_device{nullptr};
    MP_Manager& m_particles = MP_Manager::GetInstance();
    Tide::VertexAnimationManager m_vaos;
};

// A one-pixel green BMP picture.
inline std::string OnePixelPicture() {
    const auto bytes = BmpBuilder(1, 1, 24).rows({0x00FF00}).build();
    return std::string(bytes.begin(), bytes.end());
}

// The effect "res/particles/<name>.ptc" of `tree`: one emitter giving 100 particles a second, each
// living half a second, with its texture.
inline void WriteParticleEffect(const TempDir& tree, const std::string& name) {
    tree.write("res/particles/textures/dot.bmp", OnePixelPicture());
    tree.write("res/particles/" + name + ".ptc",
               "ptc 1\nemitter " + name +
                   "\n  position 200 150\n  seed 5\n  rate 100\n  life 500 0\n  speed 30 10\n"
                   "  direction 0 180\n  size 10 0\n  texture dot.bmp 4 4\nend\n");
}

// A vertex animation of `frames` frames of one moving triangle, "<folder><name>.vao" with its
// texture, in `tree`; `folder` ends with "/".
inline void WriteVertexAnimation(const TempDir& tree, const std::string& folder, const std::string& name,
                                 int frames) {
    VaoFile file = triangleAnimation(frames, 1.0f, "VERSION:1.1");
    file.texture = "tex.bmp";
    tree.write(folder + name + ".vao", file.bytes());
    tree.write(folder + "textures/tex.bmp", OnePixelPicture());
}

} // namespace testsupport
