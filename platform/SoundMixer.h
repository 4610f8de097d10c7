#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

// The PCM layout of one sound buffer: 8-bit unsigned or 16-bit signed little-endian samples, mono or
// stereo interleaved, at any rate.
struct PcmFormat {
    int channels = 2;
    int sampleRate = 44100;
    int bitsPerSample = 16;

    int blockAlign() const { return channels * bitsPerSample / 8; }
    bool isValid() const {
        return (channels == 1 || channels == 2) && (bitsPerSample == 8 || bitsPerSample == 16) &&
               sampleRate > 0 && sampleRate <= 200000;
    }
};

class SoundMixer;

// One playable buffer of the mixer, the engine's stand-in for a secondary sound buffer: its own
// format, play cursor, looping, attenuation in hundredths of a decibel, pan in the same unit and
// playback frequency. Duplicates share the sample bytes and have everything else of their own, so
// that one sample may be heard several times at once. Buffers are never lost here. Every call is
// safe from any thread: the mixer reads buffers on the audio device's thread.
class SoundBuffer {
public:
    // Status bits, with the values the engine's status mask expects.
    static constexpr uint32_t kStatusPlaying = 0x1;
    static constexpr uint32_t kStatusLooping = 0x4;
    static constexpr uint32_t kStatusSoftware = 0x8;

    static constexpr int kMinAttenuation = -10000; // silence
    static constexpr int kMinFrequency = 100;
    static constexpr int kMaxFrequency = 200000;

    ~SoundBuffer();
    SoundBuffer(const SoundBuffer&) = delete;
    SoundBuffer& operator=(const SoundBuffer&) = delete;

    const PcmFormat& format() const { return m_format; }
    size_t size() const;

    // Copies bytes into the shared sample data; false when the range lies outside the buffer.
    bool write(size_t offset, const void* bytes, size_t count);
    // Sets a range to silence (0x80 for 8-bit data, 0 for 16-bit).
    bool clear(size_t offset, size_t count);

    void play(bool loop);
    void stop();
    uint32_t status() const;
    // Byte offset of the next frame the mixer will read.
    size_t playCursor() const;
    // Moves the cursor, rounded down to a whole frame; false past the end.
    bool setPlayCursor(size_t offset);

    // Hundredths of a decibel, -10000..0.
    void setVolume(int attenuation);
    int volume() const;
    // -10000 (only the left channel heard) .. 10000 (only the right).
    void setPan(int pan);
    int pan() const;
    // Frames per second the buffer is read at, kMinFrequency..kMaxFrequency.
    void setFrequency(int hz);
    int frequency() const;

private:
    friend class SoundMixer;
    SoundBuffer(SoundMixer& mixer, const PcmFormat& format, std::shared_ptr<std::vector<uint8_t>> data);
    void updateGains();

    SoundMixer& m_mixer;
    PcmFormat m_format;
    std::shared_ptr<std::vector<uint8_t>> m_data;
    size_t m_frames = 0;
    uint64_t m_position = 0; // frames in 32.32 fixed point
    bool m_playing = false;
    bool m_looping = false;
    int m_volume = 0;
    int m_pan = 0;
    int m_frequency = 44100;
    int32_t m_gainLeft = 65536; // 16.16
    int32_t m_gainRight = 65536;
};

// Our mixer: every playing buffer summed into 44100 Hz 16-bit stereo. In normal use it owns an SDL
// audio device whose callback pulls blocks through mix(); nothing else runs on that callback. Tests
// switch the device off and pull blocks themselves, so that what they hear does not depend on time.
class SoundMixer {
public:
    static constexpr int kOutputRate = 44100;
    static constexpr int kOutputChannels = 2;

    SoundMixer();
    ~SoundMixer();
    SoundMixer(const SoundMixer&) = delete;
    SoundMixer& operator=(const SoundMixer&) = delete;

    // The process's mixer, the one the engine's sounds play on.
    static SoundMixer& instance();

    // Opens the output (an SDL audio device, or nothing when the device is turned off). Answers
    // whether sound is available; calling it again while open answers true. The device is looked
    // for on a thread of its own and waited for two seconds at most: one not found by then counts
    // as none (the game runs silent), and so does every call while that look is still under way.
    bool openDevice();
    void closeDevice();
    bool isOpen() const;

    // Without a device the mixer plays only when mix() is called: tests and benchmarks. Set before
    // openDevice(). When `available` is false openDevice() fails, as on a machine without sound.
    void setDeviceMode(bool useDevice, bool available = true);

    // A new silent buffer; null for an invalid format or a size below one frame. A partial frame at
    // the end is never played.
    std::unique_ptr<SoundBuffer> createBuffer(const PcmFormat& format, size_t bytes);
    // A buffer sharing `source`'s bytes and format, stopped at position 0 with the source's volume,
    // pan and frequency.
    std::unique_ptr<SoundBuffer> duplicateBuffer(const SoundBuffer& source);

    // Mixes `frames` stereo frames into `out` (2 × frames samples) and advances every playing
    // buffer.
    void mix(int16_t* out, int frames);

    // How the device is opened: answers an SDL audio device opened paused with `mixer`'s callback,
    // or 0 for none. Tests replace it (a device that takes long to find); null puts SDL's back.
    using DeviceOpener = uint32_t (*)(SoundMixer& mixer);
    static void setDeviceOpener(DeviceOpener opener);

private:
    static uint32_t openSdlDevice(SoundMixer& mixer);
    friend class SoundBuffer;
    void attach(SoundBuffer* buffer);
    void detach(SoundBuffer* buffer);
    static void deviceCallback(void* user, uint8_t* stream, int length);

    mutable std::recursive_mutex m_lock; // guards the buffer list and every buffer's state
    std::vector<SoundBuffer*> m_buffers;
    std::vector<int32_t> m_accumulator;
    uint32_t m_device = 0;
    bool m_open = false;
    bool m_useDevice = true;
    bool m_deviceAvailable = true;
};

} // namespace platform
