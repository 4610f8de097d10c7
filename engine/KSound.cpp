#include "engine/KSound.h"

#include "engine/KList.h"
#include "engine/KLog.h"
#include "engine/KResource.h"
#include "engine/KSysLock.h"
#include "engine/KSysThread.h"
#include "platform/SoundMixer.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

namespace {

// Codes in the log lines keep the values a sound-card error would have had, so that logs read the
// same on every platform.
constexpr unsigned kErrorNoDriver = 0x88780078;
constexpr unsigned kErrorInvalidParam = 0x80070057;

constexpr uint32_t kPlayingStatusMask = 0x1D;
constexpr int kThreadPeriodMs = 20;
constexpr int kOggDecodePiece = 32768;
constexpr int kOutputRate = 44100;

bool g_initialised = false;
bool g_suspended = false;
int g_streamVolume = 100;
int g_sampleVolume = 100;
int g_volumeTable[101];
int g_panTable[201];
KSysLock* g_lock = nullptr; // made once, never deleted: sounds may outlive a shutdown
KSysThread* g_thread = nullptr;
std::atomic<bool> g_stopThread{false};
KList<KSound> g_playingStreams;

KList<KSound>& allSounds() {
    return KList<KSound>::instance();
}

class SoundLockGuard {
public:
    SoundLockGuard() {
        if (g_lock) g_lock->acquire();
    }
    ~SoundLockGuard() {
        if (g_lock) g_lock->release();
    }
    SoundLockGuard(const SoundLockGuard&) = delete;
    SoundLockGuard& operator=(const SoundLockGuard&) = delete;
};

void buildTables() {
    g_volumeTable[0] = -10000;
    for (int i = 1; i <= 100; ++i) {
        int value = int(-100.0 * std::log(i / 100.0) / std::log(0.92));
        g_volumeTable[i] = std::max(value, -10000);
    }
    g_panTable[100] = 0;
    for (int k = 1; k <= 98; ++k) {
        int value = int(-100.0 * std::log((100 - k) / 100.0) / std::log(0.954999));
        g_panTable[100 - k] = value;
        g_panTable[100 + k] = -value;
    }
    g_panTable[100 - 99] = -9253;
    g_panTable[100 + 99] = 9253;
    g_panTable[0] = -10000;
    g_panTable[200] = 10000;
}

uint32_t soundLe32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t soundLe16(const unsigned char* p) {
    return uint16_t(p[0] | p[1] << 8);
}

// Ogg Vorbis reads the file bytes from memory. A seek from the end lands on the end of the data
// whatever the offset: the decoder only ever asks for the end itself.
size_t memoryRead(void* destination, size_t size, size_t count, void* source) {
    auto* reader = static_cast<KSound::MemoryReader*>(source);
    if (size == 0 || count == 0) return 0;
    size_t left = reader->size - reader->position;
    size_t wanted = count > left / size ? left / size : count;
    if (wanted) std::memcpy(destination, reader->bytes + reader->position, wanted * size);
    reader->position += wanted * size;
    return wanted;
}

int memorySeek(void* source, ogg_int64_t offset, int whence) {
    auto* reader = static_cast<KSound::MemoryReader*>(source);
    int64_t size = int64_t(reader->size);
    int64_t position;
    switch (whence) {
    case SEEK_SET:
        position = offset;
        break;
    case SEEK_CUR:
        position = int64_t(reader->position) + offset;
        break;
    case SEEK_END:
        position = size;
        break;
    default:
        return -1;
    }
    reader->position = size_t(std::clamp<int64_t>(position, 0, size));
    return 0;
}

int memoryClose(void* source) {
    static_cast<KSound::MemoryReader*>(source)->position = 0;
    return 0;
}

long memoryTell(void* source) {
    return long(static_cast<KSound::MemoryReader*>(source)->position);
}

const ov_callbacks kMemoryCallbacks = {memoryRead, memorySeek, memoryClose, memoryTell};

bool equalsIgnoringCase(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b) {
        char x = (*a >= 'A' && *a <= 'Z') ? char(*a - 'A' + 'a') : *a;
        char y = (*b >= 'A' && *b <= 'Z') ? char(*b - 'A' + 'a') : *b;
        if (x != y) return false;
    }
    return *a == *b;
}

// The text from the last '.': ".wav" is format 0, ".ogg" format 1, anything else -1.
int formatOfPath(const char* path) {
    const char* dot = std::strrchr(path, '.');
    if (!dot) return -1;
    if (equalsIgnoringCase(dot, ".wav")) return 0;
    if (equalsIgnoringCase(dot, ".ogg")) return 1;
    return -1;
}

// Our mixer plays mono and stereo only; a sound with more channels is refused rather than
// played with its channels interleaved wrongly.
bool playableLayout(int channels, int bits, int rate) {
    platform::PcmFormat format{channels, rate, bits};
    return format.isValid();
}

} // namespace

// ---- Readers ----

bool KSound::decodeWav(const unsigned char* bytes, size_t size, DecodedPcm& out) {
    if (!bytes || size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return false;
    const size_t end = size_t(std::min<uint64_t>(uint64_t(soundLe32(bytes + 4)) + 8, size));
    bool haveFormat = false, haveData = false;
    int channels = 0, rate = 0, bits = 0;
    std::vector<unsigned char> pcm;
    size_t offset = 12;
    while (offset + 8 <= end && !(haveFormat && haveData)) {
        const unsigned char* id = bytes + offset;
        const uint64_t length = soundLe32(bytes + offset + 4);
        const size_t dataOffset = offset + 8;
        const bool isFormat = std::memcmp(id, "fmt ", 4) == 0;
        const bool isData = std::memcmp(id, "data", 4) == 0;
        // Reading a chunk that the file does not hold would read past the loaded bytes.
        if ((isFormat || isData) && dataOffset + length > end) {
            logMessage("Sound: WAV chunk '%.4s' runs past the end of the file, ERROR",
                       reinterpret_cast<const char*>(id));
            return false;
        }
        if (isFormat) {
            if (length < 16) {
                logMessage("Sound: WAV format chunk too short (%u bytes), ERROR", unsigned(length));
                return false;
            }
            const unsigned char* f = bytes + dataOffset;
            // Anything but plain PCM (compressed or float data) would be played as noise.
            int tag = soundLe16(f);
            if (tag != 1) {
                logMessage("Sound: WAV format tag %d is not PCM, ERROR", tag);
                return false;
            }
            channels = soundLe16(f + 2);
            rate = int(std::min<uint32_t>(soundLe32(f + 4), 0x7FFFFFFF));
            bits = soundLe16(f + 14);
            haveFormat = true;
        } else if (isData) {
            pcm.insert(pcm.end(), bytes + dataOffset, bytes + dataOffset + length);
            haveData = true;
        }
        offset = size_t(dataOffset + length + (length & 1));
    }
    if (!haveFormat) return false;
    if (!playableLayout(channels, bits, rate)) {
        logMessage("Sound: WAV with %d channels, %d bits at %d Hz is not supported, ERROR", channels, bits,
                   rate);
        return false;
    }
    out.channels = channels;
    out.sampleRate = rate;
    out.bitsPerSample = bits;
    delete[] out.bytes;
    out.size = pcm.size() - pcm.size() % size_t(channels * bits / 8);
    out.bytes = new unsigned char[out.size ? out.size : 1];
    if (out.size) std::memcpy(out.bytes, pcm.data(), out.size);
    return true;
}

bool KSound::openVorbis(OggVorbis_File* file, MemoryReader* reader) {
    reader->position = 0;
    if (ov_open_callbacks(reader, file, nullptr, 0, kMemoryCallbacks) != 0) return false;
    vorbis_info* info = ov_info(file, -1);
    if (!info || !playableLayout(info->channels, 16, int(info->rate))) {
        logMessage("Sound: Ogg Vorbis with %d channels at %ld Hz is not supported, ERROR",
                   info ? info->channels : 0, info ? info->rate : 0L);
        ov_clear(file);
        return false;
    }
    return true;
}

bool KSound::decodeOgg(const unsigned char* bytes, size_t size, DecodedPcm& out) {
    if (!bytes || size == 0) return false;
    MemoryReader reader{bytes, size, 0};
    OggVorbis_File file;
    if (!openVorbis(&file, &reader)) return false;
    vorbis_info* info = ov_info(&file, -1);
    const int channels = info->channels;
    const int rate = int(info->rate);
    std::vector<unsigned char> pcm;
    bool ok = true;
    for (;;) {
        size_t used = pcm.size();
        pcm.resize(used + kOggDecodePiece);
        int section = 0;
        long got =
            ov_read(&file, reinterpret_cast<char*>(pcm.data() + used), kOggDecodePiece, 0, 2, 1, &section);
        pcm.resize(used + size_t(std::max(got, 0L)));
        if (got < 0) {
            ok = false;
            break;
        }
        if (got == 0) break;
        // A chained file whose later part changes the layout cannot go on in the same buffer.
        vorbis_info* now = ov_info(&file, section);
        if (!now || now->channels != channels) {
            ok = false;
            break;
        }
    }
    ov_clear(&file);
    if (!ok) return false;
    out.channels = channels;
    out.sampleRate = rate;
    out.bitsPerSample = 16;
    delete[] out.bytes;
    out.size = pcm.size();
    out.bytes = new unsigned char[out.size ? out.size : 1];
    if (out.size) std::memcpy(out.bytes, pcm.data(), out.size);
    return true;
}

// ---- Process-wide state ----

bool KSound::initialiseSystem() {
    if (!platform::SoundMixer::instance().openDevice()) {
        logMessage("Sound: DirectSoundCreate returned 0x%X, ERROR", kErrorNoDriver);
        return false;
    }
    buildTables();
    logMessage("Sound: DirectSound initialized");
    logMessage("Sound: primary buffer started");
    g_stopThread = false;
    if (!g_lock) g_lock = new KSysLock;
    g_thread = new KSysThread(&KSound::threadMain, nullptr);
    g_thread->setPriority(2);
    g_initialised = true;
    return true;
}

void KSound::shutdownSystem() {
    if (!g_initialised) return;
    // Never hold the sound lock while waiting for the thread: its pass takes that lock.
    g_stopThread = true;
    delete g_thread;
    g_thread = nullptr;
    platform::SoundMixer::instance().closeDevice();
    SoundLockGuard guard;
    g_initialised = false;
    g_suspended = false;
    g_streamVolume = 100;
    g_sampleVolume = 100;
}

bool KSound::isSystemInitialised() {
    return g_initialised;
}

int KSound::volumeTableEntry(int level) {
    if (!g_initialised && g_volumeTable[0] == 0) buildTables();
    return g_volumeTable[std::clamp(level, 0, 99)];
}

int KSound::panTableEntry(int pan) {
    if (!g_initialised && g_volumeTable[0] == 0) buildTables();
    return g_panTable[std::clamp(pan, -100, 100) + 100];
}

void KSound::threadMain(void*, void*) {
    while (!g_stopThread) {
        std::this_thread::sleep_for(std::chrono::milliseconds(kThreadPeriodMs));
        if (g_stopThread) break;
        serviceStreams();
    }
}

void KSound::serviceStreams() {
    SoundLockGuard guard;
    for (KSound* sound = g_playingStreams.head(); sound;) {
        KSound* next = KList<KSound>::next(sound);
        sound->serviceOneStream();
        sound = next;
    }
}

void KSound::serviceOneStream() {
    if (!m_copies[0] || m_paused) return;
    const size_t cursor = m_copies[0]->playCursor();
    const size_t half = size_t(m_halfBytes);
    // A non-looping stream whose data ended plays out the half that holds its last bytes and
    // stops when the cursor reaches the half left silent.
    if (m_silentHalf >= 0) {
        if ((cursor >= half) == (m_silentHalf == 1)) stopStream();
        return;
    }
    bool ok = true, endOfData = false;
    int filledHalf = -1;
    if (m_nextIndex == 0 && cursor >= half) {
        filledHalf = 0;
        ok = fillHalf(0, endOfData);
        m_nextIndex = 1;
    }
    if (ok && m_nextIndex == 1 && cursor < half) {
        filledHalf = 1;
        ok = fillHalf(1, endOfData);
        m_nextIndex = 0;
    }
    if (!ok && !m_streamLoop) {
        if (endOfData)
            m_silentHalf = filledHalf;
        else
            stopStream();
    }
}

void KSound::setGlobalVolumes(int streamVolume, int sampleVolume) {
    if (g_suspended) return;
    SoundLockGuard guard;
    g_streamVolume = streamVolume;
    g_sampleVolume = sampleVolume;
    for (KSound* s = allSounds().head(); s; s = KList<KSound>::next(s))
        if (s->m_loaded) s->applyVolume();
    for (KSound* s = g_playingStreams.head(); s; s = KList<KSound>::next(s))
        if (s->m_loaded) s->applyVolume();
}

void KSound::suspendAll() {
    if (!g_initialised || g_suspended) return;
    SoundLockGuard guard;
    for (KSound* s = g_playingStreams.head(); s; s = KList<KSound>::next(s)) {
        if (s->m_paused) continue;
        s->pause(true);
        if (s->m_paused) s->m_pausedBySuspend = 1;
    }
    for (KSound* s = allSounds().head(); s; s = KList<KSound>::next(s)) {
        if (s->m_paused || !s->isPlaying()) continue;
        s->pause(true);
        if (s->m_paused) s->m_pausedBySuspend = 1;
    }
    g_suspended = true;
}

void KSound::resumeAll() {
    if (!g_initialised || !g_suspended) return;
    SoundLockGuard guard;
    g_suspended = false;
    for (KSound* s = g_playingStreams.head(); s; s = KList<KSound>::next(s)) {
        if (!s->m_pausedBySuspend) continue;
        s->m_pausedBySuspend = 0;
        s->pause(false);
    }
    for (KSound* s = allSounds().head(); s; s = KList<KSound>::next(s)) {
        if (!s->m_pausedBySuspend) continue;
        s->m_pausedBySuspend = 0;
        s->pause(false);
    }
}

// ---- One sound ----

KSound::KSound() {
    for (long& position : m_savedPositions)
        position = -1;
    if (!g_initialised && !initialiseSystem()) return;
    m_vorbis = new OggVorbis_File;
    m_hasDecoderState = true;
    allSounds().add(this);
}

KSound::~KSound() {
    if (!m_hasDecoderState) return;
    {
        SoundLockGuard guard;
        if (m_listedPlaying) {
            g_playingStreams.remove(this);
            m_listedPlaying = false;
            m_inPlayingList = 0;
        } else {
            allSounds().remove(this);
        }
    }
    freeSound();
    delete m_vorbis;
}

void KSound::moveToPlayingList() {
    if (m_listedPlaying) return;
    allSounds().remove(this);
    g_playingStreams.add(this);
    m_listedPlaying = true;
}

void KSound::moveToAllList() {
    if (!m_listedPlaying) return;
    g_playingStreams.remove(this);
    allSounds().add(this);
    m_listedPlaying = false;
}

void KSound::freeSound() {
    if (!m_hasDecoderState) return;
    if (m_isStream) {
        stopStream();
        // Also while suspended, when stopStream does nothing: the thread must never see a stream
        // whose buffer and decoder are going.
        SoundLockGuard guard;
        moveToAllList();
        m_inPlayingList = 0;
        m_copies[0].reset();
    }
    if (m_vorbisOpen) {
        ov_clear(m_vorbis);
        m_vorbisOpen = false;
        m_vorbisAtStart = false;
    }
    for (int i = 0; i < kMaxCopies; ++i) {
        if (m_copies[i]) m_copies[i]->stop();
        m_copies[i].reset();
        m_duplicated[i] = false;
        m_savedPositions[i] = -1;
    }
    delete[] m_decodeBuffer;
    m_decodeBuffer = nullptr;
    delete[] m_fileBytes;
    m_fileBytes = nullptr;
    m_fileSize = 0;
    m_reader = MemoryReader();
    m_rewind = nullptr;
    m_fill = nullptr;
    m_userData = nullptr;
    m_loaded = 0;
    m_isStream = 0;
    m_paused = 0;
    m_pausedBySuspend = 0;
    m_silentHalf = -1;
    m_copyCount = 0;
    m_nextIndex = 0;
}

std::unique_ptr<platform::SoundBuffer> KSound::createSecondaryBuffer(size_t bytes) {
    platform::PcmFormat format{m_channels, m_sampleRate, m_bitsPerSample};
    auto buffer = platform::SoundMixer::instance().createBuffer(format, bytes);
    if (!buffer) logMessage("Sound: CreateSoundBuffer (secondary) returned 0x%X, ERROR", kErrorInvalidParam);
    return buffer;
}

bool KSound::loadSample(const char* path, int volume) {
    if (!g_initialised || !m_hasDecoderState || g_suspended || !path) return false;
    freeSound();
    const int format = formatOfPath(path);
    if (format < 0) return false;
    unsigned char* bytes = nullptr;
    size_t size = 0;
    if (!KResource::loadResource(path, bytes, size)) return false;
    m_fileBytes = bytes;
    m_fileSize = size;
    m_sourceFormat = format;
    m_keptSampleLoop = 0;
    m_keptCopyCount = 1;
    if (!loadSampleFromBytes(volume)) {
        freeSound();
        return false;
    }
    return true;
}

bool KSound::loadSampleFromBytes(int volume) {
    DecodedPcm pcm;
    bool decoded = m_sourceFormat == 0 ? decodeWav(m_fileBytes, m_fileSize, pcm)
                                       : decodeOgg(m_fileBytes, m_fileSize, pcm);
    if (!decoded) return false;
    m_channels = pcm.channels;
    m_sampleRate = pcm.sampleRate;
    m_bitsPerSample = pcm.bitsPerSample;
    m_copyCount = std::clamp(m_keptCopyCount, 0, kMaxCopies);
    if (m_copyCount == 0) return false;
    m_copies[0] = createSecondaryBuffer(pcm.size);
    if (!m_copies[0]) return false;
    for (int i = 1; i < m_copyCount; ++i) {
        m_copies[i] = platform::SoundMixer::instance().duplicateBuffer(*m_copies[0]);
        m_duplicated[i] = true;
    }
    // Duplicates share the bytes: writing copy 0 fills them all.
    m_copies[0]->write(0, pcm.bytes, pcm.size);
    for (int i = 0; i < m_copyCount; ++i) {
        m_copies[i]->setVolume(volumeTableEntry(volume));
        m_copies[i]->setPan(panTableEntry(m_pan));
    }
    m_sampleLoop = m_keptSampleLoop;
    m_volume = volume;
    m_loaded = 1;
    return true;
}

void KSound::playSample() {
    if (!m_loaded || m_paused || g_suspended || m_isStream || m_copyCount == 0) return;
    platform::SoundBuffer* copy = m_copies[m_nextIndex].get();
    if (copy) {
        copy->setVolume(volumeTableEntry(m_volume * g_sampleVolume / 100));
        copy->setPan(panTableEntry(m_pan));
        copy->setPlayCursor(0);
        copy->play(m_sampleLoop != 0);
    }
    m_nextIndex = (m_nextIndex + 1) % m_copyCount;
}

void KSound::stopSample() {
    if (g_suspended) return;
    for (auto& copy : m_copies)
        if (copy) copy->stop();
    m_paused = 0;
}

bool KSound::loadStream(const char* path) {
    if (!g_initialised || !m_hasDecoderState || g_suspended || !path) return false;
    unsigned char* bytes = nullptr;
    size_t size = 0;
    if (!KResource::loadResource(path, bytes, size)) return false;
    freeSound();
    m_halfBytes = kFileStreamHalfBytes;
    m_fileBytes = bytes;
    m_fileSize = size;
    m_reader = MemoryReader{m_fileBytes, m_fileSize, 0};
    m_sourceFormat = 1;
    if (!openVorbis(m_vorbis, &m_reader)) {
        delete[] m_fileBytes;
        m_fileBytes = nullptr;
        m_fileSize = 0;
        m_reader = MemoryReader();
        m_sourceFormat = -1;
        return false;
    }
    m_vorbisOpen = true;
    m_vorbisAtStart = true;
    vorbis_info* info = ov_info(m_vorbis, -1);
    m_channels = info->channels;
    m_sampleRate = int(info->rate);
    m_bitsPerSample = 16;
    createStreamBuffer();
    return m_loaded != 0;
}

void KSound::createStream(int channels, int bitsPerSample, int sampleRate, RewindFunction rewind,
                          FillFunction fill, void* userData, int halfBytes) {
    if (!fill || halfBytes <= 0 || !g_initialised || !m_hasDecoderState) return;
    freeSound();
    m_rewind = rewind;
    m_fill = fill;
    m_userData = userData;
    m_halfBytes = halfBytes;
    m_sourceFormat = -1;
    m_channels = channels;
    m_bitsPerSample = bitsPerSample;
    m_sampleRate = sampleRate;
    createStreamBuffer();
}

void KSound::createStreamBuffer() {
    m_decodeBuffer = new unsigned char[size_t(m_halfBytes)];
    m_copies[0] = createSecondaryBuffer(size_t(m_halfBytes) * 2);
    if (!m_copies[0]) {
        delete[] m_decodeBuffer;
        m_decodeBuffer = nullptr;
        return;
    }
    m_loaded = 1;
    m_isStream = 1;
    m_copyCount = 1;
}

int KSound::decodeStreamBytes(unsigned char* destination, int bytes) {
    if (m_fill) return m_fill(m_userData, destination, bytes);
    if (!m_vorbisOpen) return -1;
    int section = 0;
    m_vorbisAtStart = false;
    long got = ov_read(m_vorbis, reinterpret_cast<char*>(destination), bytes, 0, 2, 1, &section);
    if (got > 0) {
        vorbis_info* info = ov_info(m_vorbis, section);
        if (!info || info->channels != m_channels) return -1;
    }
    return int(got);
}

void KSound::rewindStreamSource() {
    if (m_fill) {
        if (m_rewind) m_rewind(m_userData);
    } else if (m_vorbisOpen) {
        rewindVorbis();
    }
}

void KSound::rewindVorbis() {
    // A seek decodes pages to find its place; a decoder that has read nothing since it was opened
    // or sought back is already there.
    if (m_vorbisAtStart) return;
    m_vorbisAtStart = ov_time_seek(m_vorbis, 0) == 0;
}

bool KSound::fillHalf(int half, bool& endOfData) {
    endOfData = false;
    int filled = 0;
    bool failed = false;
    while (filled < m_halfBytes) {
        int got = decodeStreamBytes(m_decodeBuffer + filled, m_halfBytes - filled);
        if (got <= 0 && m_streamLoop) {
            rewindStreamSource();
            got = decodeStreamBytes(m_decodeBuffer + filled, m_halfBytes - filled);
        }
        if (got < 0) {
            failed = true;
            break;
        }
        if (got == 0) break;
        filled += std::min(got, m_halfBytes - filled);
    }
    // Whatever was decoded is heard and the rest of the half is silent, also after a failure, so
    // that the half never plays its old bytes a second time.
    const size_t offset = size_t(half) * size_t(m_halfBytes);
    m_copies[0]->write(offset, m_decodeBuffer, size_t(filled));
    m_copies[0]->clear(offset + size_t(filled), size_t(m_halfBytes - filled));
    endOfData = !failed && filled == 0;
    return !failed && filled > 0;
}

void KSound::playStream(bool loop) {
    if (m_paused && !g_suspended) return;
    stopStream();
    if (!m_loaded || !m_isStream || m_copyCount < 1 || !m_copies[0]) return;
    {
        SoundLockGuard guard;
        // Out of the thread's sight while the halves are filled without the lock.
        moveToAllList();
    }
    m_inPlayingList = 0;
    m_paused = 0;
    m_nextIndex = 0;
    m_silentHalf = -1;
    // The loop flag holds while the first two halves are filled, so that a stream shorter than two
    // halves wraps into its beginning at once instead of leaving a gap of silence.
    m_streamLoop = loop ? 1 : 0;
    rewindStreamSource();
    bool endOfData = false;
    if (!fillHalf(0, endOfData)) return;
    if (!fillHalf(1, endOfData)) {
        // Data shorter than one half: it still plays, then stops when the cursor reaches half 1.
        if (!endOfData) return;
        m_silentHalf = 1;
    }
    m_copies[0]->setVolume(volumeTableEntry(m_volume * g_streamVolume / 100));
    m_copies[0]->setPlayCursor(0);
    m_copies[0]->play(true);
    SoundLockGuard guard;
    moveToPlayingList();
    m_inPlayingList = 1;
    m_streamLoop = loop ? 1 : 0;
}

void KSound::stopStream() {
    if (g_suspended) return;
    SoundLockGuard guard;
    moveToAllList();
    if (m_loaded && m_isStream && m_copyCount > 0 && m_copies[0]) {
        m_copies[0]->stop();
        if (m_vorbisOpen) rewindVorbis();
    }
    m_savedPositions[0] = -1;
    m_paused = 0;
    m_inPlayingList = 0;
    m_streamLoop = 0;
    m_silentHalf = -1;
}

void KSound::pause(bool pause) {
    if (!m_loaded || g_suspended) return;
    if (pause) {
        if (m_paused) return;
        if (!m_isStream) {
            if (!m_sampleLoop) {
                stopSample();
                return;
            }
            m_paused = 1;
            for (int i = 0; i < kMaxCopies; ++i) {
                if (!m_copies[i] || !(m_copies[i]->status() & platform::SoundBuffer::kStatusPlaying))
                    continue;
                m_savedPositions[i] = long(m_copies[i]->playCursor());
                m_copies[i]->stop();
            }
            return;
        }
        SoundLockGuard guard;
        if (!m_listedPlaying || !m_copies[0]) return;
        m_savedPositions[0] = long(m_copies[0]->playCursor());
        m_copies[0]->stop();
        m_paused = 1;
        return;
    }
    if (!m_paused) return;
    if (m_isStream) {
        SoundLockGuard guard;
        if (!m_listedPlaying || !m_copies[0]) return;
        m_copies[0]->setVolume(volumeTableEntry(m_volume * g_streamVolume / 100));
        m_copies[0]->setPlayCursor(size_t(std::max(m_savedPositions[0], 0L)));
        m_copies[0]->play(true);
        m_paused = 0;
        m_savedPositions[0] = -1;
        return;
    }
    for (int i = 0; i < kMaxCopies; ++i) {
        if (!m_copies[i] || m_savedPositions[i] < 0) continue;
        m_copies[i]->setVolume(volumeTableEntry(m_volume * g_sampleVolume / 100));
        m_copies[i]->setPan(panTableEntry(m_pan));
        m_copies[i]->setPlayCursor(size_t(m_savedPositions[i]));
        m_copies[i]->play(true);
        m_savedPositions[i] = -1;
    }
    m_paused = 0;
}

bool KSound::isPlaying() {
    if (!m_loaded || m_paused || g_suspended) return false;
    if (m_isStream) {
        SoundLockGuard guard;
        if (m_listedPlaying) return true;
    }
    for (auto& copy : m_copies)
        if (copy && (copy->status() & kPlayingStatusMask)) return true;
    return false;
}

void KSound::setVolume(int volume) {
    m_volume = volume;
    applyVolume();
}

void KSound::setPan(int pan) {
    m_pan = pan;
    if (m_loaded) applyPan();
}

void KSound::applyVolume() {
    if (g_suspended) return;
    int level = m_volume * (m_isStream ? g_streamVolume : g_sampleVolume) / 100;
    for (auto& copy : m_copies)
        if (copy) copy->setVolume(volumeTableEntry(level));
}

void KSound::applyPan() {
    if (g_suspended) return;
    for (auto& copy : m_copies)
        if (copy) copy->setPan(panTableEntry(m_pan));
}

void KSound::setPitch(int pitch) {
    if (!m_loaded || g_suspended) return;
    // The factor is the single-precision 0.01 widened to double, so that pitch 100 gives 99999 Hz.
    const double step = double(0.01f);
    int hz;
    if (pitch == 0)
        hz = m_sampleRate;
    else if (pitch > 0)
        hz = kOutputRate + int(pitch * step * 55900);
    else
        hz = kOutputRate + int(pitch * step * 44000);
    for (auto& copy : m_copies)
        if (copy) copy->setFrequency(hz);
}
