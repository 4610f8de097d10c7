#include "engine/KSound.h"

#include "platform/SoundMixer.h"

// First bodies so that users of the interface can build; the sound system follows.
KSound::KSound() {
    for (long& position : m_savedPositions)
        position = -1;
}
KSound::~KSound() = default;
bool KSound::loadSample(const char*, int) {
    return false;
}
bool KSound::loadStream(const char*) {
    return false;
}
void KSound::createStream(int, int, int, RewindFunction, FillFunction, void*, int) {}
void KSound::freeSound() {}
void KSound::playSample() {}
void KSound::stopSample() {}
void KSound::playStream(bool) {}
void KSound::stopStream() {}
void KSound::pause(bool) {}
bool KSound::isPlaying() {
    return false;
}
void KSound::setVolume(int volume) {
    m_volume = volume;
}
void KSound::setPan(int pan) {
    m_pan = pan;
}
void KSound::setPitch(int) {}
void KSound::applyVolume() {}
void KSound::applyPan() {}
void KSound::setGlobalVolumes(int, int) {}
void KSound::suspendAll() {}
void KSound::resumeAll() {}
int KSound::volumeTableEntry(int) {
    return -10000;
}
int KSound::panTableEntry(int) {
    return 0;
}
void KSound::serviceStreams() {}
void KSound::shutdownSystem() {}
bool KSound::isSystemInitialised() {
    return false;
}
bool KSound::decodeWav(const unsigned char*, size_t, DecodedPcm&) {
    return false;
}
bool KSound::decodeOgg(const unsigned char*, size_t, DecodedPcm&) {
    return false;
}
