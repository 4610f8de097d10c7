#pragma once
#include <ogg/ogg.h>
#include <theora/theoradec.h>
#include <vorbis/codec.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <thread>

// What the files of the movie (KVideo.cpp and the KVideo*.cpp beside it) share besides the class
// itself. Private to those files: nothing else includes it.

// Everything the three codec libraries keep for one open movie.
struct KVideoCodec {
    ogg_sync_state sync;
    ogg_stream_state theoraStream;
    ogg_stream_state vorbisStream;
    th_info theoraInfo;
    th_comment theoraComment;
    th_setup_info* theoraSetup = nullptr;
    th_dec_ctx* theora = nullptr;
    vorbis_info vorbisInfo;
    vorbis_comment vorbisComment;
    vorbis_dsp_state vorbisDsp;
    vorbis_block vorbisBlock;
    bool theoraStreamInit = false;
    bool vorbisStreamInit = false;
    bool vorbisSynthesis = false;
    int theoraSerial = 0;
    int vorbisSerial = 0;

    KVideoCodec() {
        ogg_sync_init(&sync);
        th_info_init(&theoraInfo);
        th_comment_init(&theoraComment);
        vorbis_info_init(&vorbisInfo);
        vorbis_comment_init(&vorbisComment);
    }
    ~KVideoCodec() {
        if (theora) th_decode_free(theora);
        if (theoraSetup) th_setup_free(theoraSetup);
        if (vorbisSynthesis) {
            vorbis_block_clear(&vorbisBlock);
            vorbis_dsp_clear(&vorbisDsp);
        }
        if (theoraStreamInit) ogg_stream_clear(&theoraStream);
        if (vorbisStreamInit) ogg_stream_clear(&vorbisStream);
        th_comment_clear(&theoraComment);
        th_info_clear(&theoraInfo);
        vorbis_comment_clear(&vorbisComment);
        vorbis_info_clear(&vorbisInfo);
        ogg_sync_clear(&sync);
    }
};

namespace KVideoInternal {

inline int clampByte(int v) {
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}

inline uint32_t packRgba(int r, int g, int b, int a) {
    // Decoded pictures keep their bytes R, G, B, A in memory.
    uint32_t word;
    unsigned char bytes[4] = {(unsigned char)r, (unsigned char)g, (unsigned char)b, (unsigned char)a};
    std::memcpy(&word, bytes, 4);
    return word;
}

inline void sleepMs(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace KVideoInternal
