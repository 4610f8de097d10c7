#pragma once

namespace testsupport {

// Starts SDL's video subsystem for the life of the object (tests run it with the offscreen
// driver), for services such as the clipboard that live in it.
class VideoSubsystem {
public:
    VideoSubsystem();
    ~VideoSubsystem();
    VideoSubsystem(const VideoSubsystem&) = delete;
    VideoSubsystem& operator=(const VideoSubsystem&) = delete;

    bool started() const { return m_started; }

private:
    bool m_started = false;
};

} // namespace testsupport
