#include "platform/SoundMixer.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <memory>

namespace platform {

// The fast path reads 16-bit little-endian samples in place.
static_assert(std::endian::native == std::endian::little);

namespace {

constexpr uint64_t kOne = uint64_t(1) << 32; // one frame in the 32.32 cursor

// Attenuation in hundredths of a decibel to a 16.16 gain.
int32_t gainOf(int hundredthsDb) {
    if (hundredthsDb <= SoundBuffer::kMinAttenuation) return 0;
    if (hundredthsDb >= 0) return 65536;
    return int32_t(std::lround(65536.0 * std::pow(10.0, hundredthsDb / 2000.0)));
}

// How long the start waits for the sound device before it goes on silent.
constexpr int kDeviceWaitMs = 2000;

SoundMixer::DeviceOpener g_deviceOpener = nullptr;
// An open of the device runs on a thread of its own (one in the process at a time, since SDL's
// audio start is not made for two at once).
std::atomic<bool> g_openRunning{false};

void closeSdlDevice(uint32_t device) {
    SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// One open, shared between its thread and the caller that waits for it; whichever goes last frees it.
struct DeviceOpen {
    std::mutex lock;
    std::condition_variable finishedChanged;
    bool finished = false;
    // The caller stopped waiting: what the open gives is closed again by its own thread.
    bool abandoned = false;
    uint32_t device = 0;
    SoundMixer::DeviceOpener opener = nullptr;
    SoundMixer* mixer = nullptr;
};

// The open's thread: `data` is the caller's heap copy of the shared open, freed here.
int runDeviceOpen(void* data) {
    std::unique_ptr<std::shared_ptr<DeviceOpen>> shared(static_cast<std::shared_ptr<DeviceOpen>*>(data));
    DeviceOpen& open = **shared;
    const uint32_t device = open.opener(*open.mixer);
    bool abandoned;
    {
        std::lock_guard<std::mutex> guard(open.lock);
        open.device = device;
        open.finished = true;
        abandoned = open.abandoned;
    }
    open.finishedChanged.notify_all();
    if (abandoned && device != 0) closeSdlDevice(device);
    g_openRunning = false;
    return 0;
}

} // namespace

uint32_t SoundMixer::openSdlDevice(SoundMixer& mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
    SDL_AudioSpec wanted{};
    wanted.freq = kOutputRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = kOutputChannels;
    wanted.samples = 1024;
    wanted.callback = &SoundMixer::deviceCallback;
    wanted.userdata = &mixer;
    // Opened paused: the callback runs only once the mixer has taken the device.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device == 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return device;
}

void SoundMixer::setDeviceOpener(DeviceOpener opener) {
    g_deviceOpener = opener;
}

SoundBuffer::SoundBuffer(SoundMixer& mixer, const PcmFormat& format,
                         std::shared_ptr<std::vector<uint8_t>> data)
    : m_mixer(mixer), m_format(format), m_data(std::move(data)), m_frequency(format.sampleRate) {
    m_frames = m_data->size() / size_t(m_format.blockAlign());
}

SoundBuffer::~SoundBuffer() {
    m_mixer.detach(this);
}

size_t SoundBuffer::size() const {
    return m_data->size();
}

bool SoundBuffer::write(size_t offset, const void* bytes, size_t count) {
    std::lock_guard<std::recursive_mutex> guard(m_mixer.m_lock);
    if (offset > m_data->size() || count > m_data->size() - offset) return false;
    if (count) std::memcpy(m_data->data() + offset, bytes, count);
    return true;
}

bool SoundBuffer::clear(size_t offset, size_t count) {
    std::lock_guard<std::recursive_mutex> guard(m_mixer.m_lock);
    if (offset > m_data->size() || count > m_data->size() - offset) return false;
    std::memset(m_data->data() + offset, m_format.bitsPerSample == 8 ? 0x80 : 0, count);
    return true;
}

void SoundBuffer::play(bool loop) {
    std::lock_guard<std::recursive_mutex> guard(m_mixer.m_lock);
    m_playing = true;
    m_looping = loop;
}

void SoundBuffer::stop() {
    std::lock_guard<std::recursive_mutex> guard(m_mixer.m_lock);
    m_playing = false;
    m_looping = false;
}

uint32_t SoundBuffer::status() const {
    std::lock_guard<std::recursive_mutex> guard(m_mixer.m_lock);
    if (!m_playing) return 0;
    return kStatusPlaying | kStatusSoftware | (m_looping ? kStatusLooping : 0);
}

size_t SoundBuffer::playCursor() const {
    std::lock_guard<std::recursive_mutex> guard(m_mixer.m_lock);
    return size_t(m_position >> 32) * size_t(m_format.blockAlign());
}

bool SoundBuffer::setPlayCursor(size_t offset) {
    std::lock_guard<std::recursive_mutex> guard(m_mixer.m_lock);
    size_t frame = offset / size_t(m_format.blockAlign());
    if (frame >= m_frames) return false;
    m_position = uint64_t(frame) << 32;
    return true;
}

void SoundBuffer::setVolume(int attenuation) {
    std::lock_guard<std::recursive_mutex> guard(m_mixer.m_lock);
    m_volume = std::clamp(attenuation, kMinAttenuation, 0);
    updateGains();
}

int SoundBuffer::volume() const {
    std::lock_guard<std::recursive_mutex> guard(m_mixer.m_lock);
    return m_volume;
}

void SoundBuffer::setPan(int pan) {
    std::lock_guard<std::recursive_mutex> guard(m_mixer.m_lock);
    m_pan = std::clamp(pan, -10000, 10000);
    updateGains();
}

int SoundBuffer::pan() const {
    std::lock_guard<std::recursive_mutex> guard(m_mixer.m_lock);
    return m_pan;
}

void SoundBuffer::setFrequency(int hz) {
    std::lock_guard<std::recursive_mutex> guard(m_mixer.m_lock);
    m_frequency = std::clamp(hz, kMinFrequency, kMaxFrequency);
}

int SoundBuffer::frequency() const {
    std::lock_guard<std::recursive_mutex> guard(m_mixer.m_lock);
    return m_frequency;
}

// A pan attenuates the far channel only: to the right, the left channel drops by the pan's
// hundredths of a decibel, and the other way round.
void SoundBuffer::updateGains() {
    m_gainLeft = gainOf(m_volume - std::max(m_pan, 0));
    m_gainRight = gainOf(m_volume - std::max(-m_pan, 0));
}

SoundMixer::SoundMixer() = default;

SoundMixer::~SoundMixer() {
    closeDevice();
}

SoundMixer& SoundMixer::instance() {
    // Never destroyed: buffers of static sound objects may outlive any ordered teardown.
    static SoundMixer* mixer = new SoundMixer;
    return *mixer;
}

void SoundMixer::setDeviceMode(bool useDevice, bool available) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_useDevice = useDevice;
    m_deviceAvailable = available;
}

bool SoundMixer::openDevice() {
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        if (m_open) return true;
        if (!m_deviceAvailable) return false;
        if (!m_useDevice) {
            m_open = true;
            return true;
        }
    }
    // Finding the device may take long: SDL's look for sound cards can wait half a minute on a
    // machine that has none. The open runs on a thread of its own and is waited for a moment only;
    // past that the game goes on silent, as without a device, and neither its start nor its end
    // waits for the open (the thread closes what it gets late, and at exit it simply goes with the
    // process: it holds nothing the exit needs).
    if (g_openRunning.exchange(true)) return false; // an earlier open has not come back yet
    const DeviceOpener opener = g_deviceOpener ? g_deviceOpener : &SoundMixer::openSdlDevice;
    auto open = std::make_shared<DeviceOpen>();
    open->opener = opener;
    open->mixer = this;
    // An SDL thread, detached: SDL frees what it keeps for the thread (its error text) as it ends.
    auto* shared = new std::shared_ptr<DeviceOpen>(open);
    SDL_Thread* thread = SDL_CreateThread(&runDeviceOpen, "sound device", shared);
    if (thread == nullptr) {
        delete shared;
        g_openRunning = false;
        return false;
    }
    SDL_DetachThread(thread);
    uint32_t device = 0;
    {
        std::unique_lock<std::mutex> guard(open->lock);
        if (!open->finishedChanged.wait_for(guard, std::chrono::milliseconds(kDeviceWaitMs),
                                            [&] { return open->finished; })) {
            open->abandoned = true;
            return false;
        }
        device = open->device;
    }
    if (device == 0) return false;
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        m_device = device;
        m_open = true;
    }
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void SoundMixer::closeDevice() {
    uint32_t device;
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        device = m_device;
        m_device = 0;
        m_open = false;
    }
    // Closing waits for a running callback, which takes our lock: so never close while holding it.
    if (device) closeSdlDevice(device);
}

bool SoundMixer::isOpen() const {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return m_open;
}

std::unique_ptr<SoundBuffer> SoundMixer::createBuffer(const PcmFormat& format, size_t bytes) {
    if (!format.isValid() || bytes < size_t(format.blockAlign())) return nullptr;
    auto data = std::make_shared<std::vector<uint8_t>>(bytes, format.bitsPerSample == 8 ? 0x80 : 0);
    std::unique_ptr<SoundBuffer> buffer(new SoundBuffer(*this, format, std::move(data)));
    attach(buffer.get());
    return buffer;
}

std::unique_ptr<SoundBuffer> SoundMixer::duplicateBuffer(const SoundBuffer& source) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    std::unique_ptr<SoundBuffer> buffer(new SoundBuffer(*this, source.m_format, source.m_data));
    buffer->m_volume = source.m_volume;
    buffer->m_pan = source.m_pan;
    buffer->m_frequency = source.m_frequency;
    buffer->updateGains();
    attach(buffer.get());
    return buffer;
}

void SoundMixer::attach(SoundBuffer* buffer) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_buffers.push_back(buffer);
}

void SoundMixer::detach(SoundBuffer* buffer) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_buffers.erase(std::remove(m_buffers.begin(), m_buffers.end(), buffer), m_buffers.end());
}

namespace {

inline int32_t sampleAt(const uint8_t* data, size_t index, int bits) {
    if (bits == 8) return (int32_t(data[index]) - 128) << 8;
    return int16_t(uint16_t(data[2 * index]) | uint16_t(data[2 * index + 1]) << 8);
}

} // namespace

void SoundMixer::mix(int16_t* out, int frames) {
    if (frames <= 0) return;
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_accumulator.assign(size_t(frames) * 2, 0);
    int32_t* acc = m_accumulator.data();
    for (SoundBuffer* b : m_buffers) {
        if (!b->m_playing || b->m_frames == 0) continue;
        const uint8_t* data = b->m_data->data();
        const int channels = b->m_format.channels;
        const int bits = b->m_format.bitsPerSample;
        const uint64_t step = (uint64_t(b->m_frequency) << 32) / uint64_t(kOutputRate);
        const uint64_t end = uint64_t(b->m_frames) << 32;
        const int64_t gl = b->m_gainLeft, gr = b->m_gainRight;
        uint64_t pos = b->m_position;
        if (step == kOne && channels == 2 && bits == 16) {
            // The common case, music and most effects: whole runs up to the buffer's end.
            int i = 0;
            while (i < frames) {
                size_t frame = size_t(pos >> 32);
                if (frame >= b->m_frames) {
                    if (!b->m_looping) {
                        b->m_playing = false;
                        frame = 0;
                        pos = 0;
                        break;
                    }
                    frame = 0;
                }
                const int run = int(std::min<size_t>(size_t(frames - i), b->m_frames - frame));
                const int16_t* in = reinterpret_cast<const int16_t*>(data) + frame * 2;
                int32_t* target = acc + 2 * i;
                for (int k = 0; k < run; ++k) {
                    target[2 * k] += int32_t((in[2 * k] * gl) >> 16);
                    target[2 * k + 1] += int32_t((in[2 * k + 1] * gr) >> 16);
                }
                i += run;
                pos = uint64_t(frame + size_t(run)) << 32;
            }
            b->m_position = pos;
            continue;
        }
        for (int i = 0; i < frames; ++i) {
            if (pos >= end) {
                if (!b->m_looping) {
                    // A buffer that played to its end stops with its cursor back at the start.
                    b->m_playing = false;
                    pos = 0;
                    break;
                }
                pos %= end;
            }
            size_t frame = size_t(pos >> 32);
            int32_t left, right;
            if (step == kOne) {
                left = sampleAt(data, frame * channels, bits);
                right = channels == 2 ? sampleAt(data, frame * channels + 1, bits) : left;
            } else {
                // Linear interpolation towards the next frame (the first one when looping).
                size_t nextFrame = frame + 1 < b->m_frames ? frame + 1 : (b->m_looping ? 0 : frame);
                int64_t fraction = int64_t((pos >> 16) & 0xFFFF);
                int32_t l0 = sampleAt(data, frame * channels, bits);
                int32_t l1 = sampleAt(data, nextFrame * channels, bits);
                left = int32_t(l0 + ((l1 - l0) * fraction >> 16));
                if (channels == 2) {
                    int32_t r0 = sampleAt(data, frame * channels + 1, bits);
                    int32_t r1 = sampleAt(data, nextFrame * channels + 1, bits);
                    right = int32_t(r0 + ((r1 - r0) * fraction >> 16));
                } else {
                    right = left;
                }
            }
            acc[2 * i] += int32_t((left * gl) >> 16);
            acc[2 * i + 1] += int32_t((right * gr) >> 16);
            pos += step;
        }
        b->m_position = pos;
    }
    for (int i = 0; i < frames * 2; ++i)
        out[i] = int16_t(std::clamp(acc[i], -32768, 32767));
}

void SoundMixer::deviceCallback(void* user, uint8_t* stream, int length) {
    static_cast<SoundMixer*>(user)->mix(reinterpret_cast<int16_t*>(stream), length / 4);
}

} // namespace platform
