/*
 * Builds sound data in memory as byte strings. Samples from sine or constant go either through
 * pcmWav, which wraps them in chunks and the chunks in a RIFF file, or through encodeOgg, which
 * drives the Vorbis encoder and packs its packets into Ogg pages. The WAV pieces can also be
 * called singly with a declared length that differs from the real one. The functions share no
 * state.
 */
#include "tests/support/SoundFixtures.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace testsupport {

namespace {

// Lowest byte first, whatever the machine's own order: 0x01020304 is written as 04 03 02 01.
void put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(char((v >> (8 * i)) & 0xFF));
}
void put16(std::string& out, uint16_t v) {
    out.push_back(char(v & 0xFF));
    out.push_back(char(v >> 8));
}

} // namespace

std::vector<int16_t> sine(int frames, int channels, int rate, double hz, int amplitude) {
    std::vector<int16_t> out;
    out.reserve(size_t(frames) * size_t(channels));
    for (int i = 0; i < frames; ++i) {
        // hz is a double, so the phase is never cut to a whole number. At rate 8000 and 1000 Hz,
        // frame 2 is at a quarter turn and gives the full amplitude, which must fit into 16 bits.
        auto v = int16_t(std::lround(amplitude * std::sin(2 * M_PI * hz * i / rate)));
        for (int c = 0; c < channels; ++c)
            out.push_back(v);
    }
    return out;
}

std::vector<int16_t> constant(int frames, int left, int right) {
    std::vector<int16_t> out;
    for (int i = 0; i < frames; ++i) {
        out.push_back(int16_t(left));
        out.push_back(int16_t(right));
    }
    return out;
}

std::string wavChunk(const std::string& id, const std::string& data, int64_t declaredLength) {
    // Longer identifiers are cut to four characters but shorter ones are not padded, so "fmt "
    // needs its trailing space.
    std::string out = id.substr(0, 4);
    put32(out, uint32_t(declaredLength >= 0 ? declaredLength : int64_t(data.size())));
    out += data;
    // The pad byte is not counted in the length: 3 bytes of data declare 3 but take 4 after the
    // 8-byte head.
    if (data.size() & 1) out.push_back('\0');
    return out;
}

std::string wavFormat(int tag, int channels, int rate, int bits) {
    std::string out;
    put16(out, uint16_t(tag));
    put16(out, uint16_t(channels));
    put32(out, uint32_t(rate));
    // Bytes per second, then bytes per frame: 44100 Hz, 2 channels and 16 bits give 176400 and 4.
    put32(out, uint32_t(rate * channels * bits / 8));
    put16(out, uint16_t(channels * bits / 8));
    put16(out, uint16_t(bits));
    return out;
}

std::string wavFile(const std::string& chunks, int64_t declaredSize) {
    std::string out = "RIFF";
    // The extra 4 count the "WAVE" mark; "RIFF" and the size field itself are left out.
    put32(out, uint32_t(declaredSize >= 0 ? declaredSize : int64_t(chunks.size() + 4)));
    out += "WAVE";
    return out + chunks;
}

std::string bytesOf(const std::vector<int16_t>& samples) {
    std::string out;
    for (int16_t s : samples)
        put16(out, uint16_t(s));
    return out;
}

std::string pcmWav(const std::vector<int16_t>& samples, int channels, int rate) {
    // Tag 1 means plain PCM; the format chunk comes before the data it describes.
    return wavFile(wavChunk("fmt ", wavFormat(1, channels, rate, 16)) + wavChunk("data", bytesOf(samples)));
}

std::string encodeOgg(const std::vector<int16_t>& samples, int channels, int rate) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.4f) != 0) {
        vorbis_info_clear(&info);
        return {};
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    std::string out;
    ogg_page page;
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    // The three header packets must come first, and flushing forces them out so that the audio
    // begins on a page of its own.
    while (ogg_stream_flush(&stream, &page)) {
        out.append(reinterpret_cast<char*>(page.header), size_t(page.header_len));
        out.append(reinterpret_cast<char*>(page.body), size_t(page.body_len));
    }
    // Samples that do not fill a whole frame at the end are dropped.
    const size_t frames = samples.size() / size_t(channels);
    size_t done = 0;
    bool finished = false;
    while (!finished) {
        // 2500 frames go in as 1024, 1024 and 452; the next piece is 0, which tells the encoder
        // that the input has ended.
        const size_t piece = std::min<size_t>(1024, frames - done);
        if (piece == 0) {
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            // The encoder wants one float array per channel, so the interleaved samples are split
            // up and scaled to -1 .. 1.
            float** buffer = vorbis_analysis_buffer(&dsp, int(piece));
            for (size_t i = 0; i < piece; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = samples[(done + i) * size_t(channels) + size_t(c)] / 32768.0f;
            vorbis_analysis_wrote(&dsp, int(piece));
            done += piece;
        }
        // One piece may yield no block or several, so each stage is drained before more samples go
        // in.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) {
                    out.append(reinterpret_cast<char*>(page.header), size_t(page.header_len));
                    out.append(reinterpret_cast<char*>(page.body), size_t(page.body_len));
                    if (ogg_page_eos(&page)) finished = true;
                }
            }
        }
        // If the end page has not come out by itself, what is left is flushed, and the loop ends
        // either way.
        if (piece == 0 && !finished) {
            while (ogg_stream_flush(&stream, &page)) {
                out.append(reinterpret_cast<char*>(page.header), size_t(page.header_len));
                out.append(reinterpret_cast<char*>(page.body), size_t(page.body_len));
            }
            finished = true;
        }
    }
    // The info is cleared last, because the encoder state refers to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

} // namespace testsupport
