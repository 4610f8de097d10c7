// Feeds outside bytes to the movie player: they are written to a file, opened (read piece by
// piece or preloaded, with or without the page scan) and played for a bounded number of updates on
// a clock that jumps ahead, with the sound thread's fill calls made by hand so that audio is
// drained too.
#include "engine/KResource.h"
#include "engine/KSound.h"
#include "engine/KVideo.h"
#include "fuzz/FuzzTempFile.h"
#include "platform/Clock.h"
#include "platform/SoundMixer.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

std::atomic<int64_t> g_now{0};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        KResource::createFileSystemArchive();
        platform::SoundMixer::instance().setDeviceMode(false, true);
        platform::Clock::setSource([] { return g_now.load(); });
        return true;
    }();
    (void)ready;
    if (size < 1) return 0;
    const uint8_t mode = data[0];
    const std::string path = fuzzsupport::writeInput("movie.ogv", data + 1, size - 1);
    KVideo video;
    if (!video.openVideo(path.c_str(), nullptr, (mode & 1) != 0, (mode & 2) != 0)) return 0;
    std::vector<unsigned char> sound(8192);
    for (int i = 0; i < 60 && !video.isEnded(); ++i) {
        video.update();
        KVideo::audioFill(&video, sound.data(), int(sound.size()));
        g_now += 40;
        if (i == 20 && (mode & 4)) video.rewind();
        if (i == 30 && (mode & 8)) {
            video.pause();
            video.resume();
        }
    }
    video.closeVideo();
    return 0;
}
