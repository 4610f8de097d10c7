/*
 * Builds small Ogg movies in memory, with Theora video, a Vorbis tone, or both, so that tests know
 * which colours and sound to expect. makeTestMovie writes the headers of both streams first, then
 * goes frame by frame: it converts the pixels to YCbCr, encodes them, and puts the sound up to the
 * frame's end before the frame's own page. SoundTrack holds the Vorbis side and its running sample
 * position. A failure comes back as an empty string, which writeTestMovie turns into false.
 */
#include "tests/support/TestMovieWriter.h"

#include <ogg/ogg.h>
#include <theora/theoraenc.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <vector>

namespace testsupport {

namespace {

// The engine's chroma weights in 16.16 fixed point (red from Cr, green from Cb and Cr, blue from
// Cb); the writer solves the engine's equations for Y, Cb and Cr.
constexpr double kRedCr = 113443.0 / 65536.0;
constexpr double kGreenCr = 45744.0 / 65536.0;
constexpr double kGreenCb = 22020.0 / 65536.0;
constexpr double kBlueCb = 113508.0 / 65536.0;

int clampByte(double v) {
    // Rounds to nearest before clamping, since strong colours can fall outside 0 to 255 once
    // converted.
    return std::clamp(int(std::lround(v)), 0, 255);
}

void appendPage(std::string& out, const ogg_page& page) {
    out.append(reinterpret_cast<const char*>(page.header), size_t(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), size_t(page.body_len));
}

// Forces out pages even when they are not full. That lets a header end on its own page and keeps
// the sound and video pages in the order in which they were queued.
void flushAll(std::string& out, ogg_stream_state& stream) {
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) > 0)
        appendPage(out, page);
}

// Vorbis encoding state of the sound track: a 440 Hz tone.
struct SoundTrack {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    long written = 0;
    long total = 0;
    int channels = 1;
    int rate = 22050;
    bool ok = false;

    SoundTrack(int channelCount, int sampleRate, long samples)
        : total(samples), channels(channelCount), rate(sampleRate) {
        vorbis_info_init(&info);
        ok = vorbis_encode_init_vbr(&info, channels, rate, 0.4f) == 0;
        vorbis_comment_init(&comment);
        if (ok) {
            vorbis_analysis_init(&dsp, &info);
            vorbis_block_init(&dsp, &block);
        }
        // The serial number must differ from the video stream's 1, since it is how a reader tells
        // the interleaved pages apart.
        ogg_stream_init(&stream, 2);
    }
    // Torn down in reverse order of setup: the block depends on dsp, and dsp on info. Both exist
    // only if the encoder accepted the settings, hence the test of ok.
    ~SoundTrack() {
        ogg_stream_clear(&stream);
        if (ok) {
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }

    void headers(ogg_packet& first, ogg_packet& commentPacket, ogg_packet& codebooks) {
        vorbis_analysis_headerout(&dsp, &comment, &first, &commentPacket, &codebooks);
    }

    void drain() {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            // No packet is taken from the analysis itself; the block goes through the bitrate
            // manager, which hands out the finished packets.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet))
                ogg_stream_packetin(&stream, &packet);
        }
    }

    // Encodes the tone up to sample `until` (the end closes the stream).
    void encodeUntil(long until) {
        // Clamping lets callers ask for times past the end of the tone, as happens when the sound
        // is shorter than the video.
        until = std::min(until, total);
        while (written < until) {
            const int count = int(std::min<long>(1024, until - written));
            float** buffer = vorbis_analysis_buffer(&dsp, count);
            for (int i = 0; i < count; ++i) {
                // The phase comes from the absolute sample index and not from the place in the
                // chunk, so the tone runs on without a jump every 1024 samples.
                const float v = 0.3f * float(std::sin(2.0 * M_PI * 440.0 * double(written + i) / rate));
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = v;
            }
            vorbis_analysis_wrote(&dsp, count);
            written += count;
            drain();
        }
        if (written >= total) {
            // A count of 0 tells Vorbis that the input has ended, which lets the last blocks out
            // and marks the end of the stream.
            vorbis_analysis_wrote(&dsp, 0);
            drain();
        }
    }
};

} // namespace

MovieRgb frameColour(int frame) {
    static const MovieRgb colours[8] = {{200, 40, 40},  {40, 200, 40},  {40, 40, 200},   {220, 220, 60},
                                        {60, 200, 200}, {200, 60, 200}, {128, 128, 128}, {240, 240, 240}};
    // The second modulo keeps negative frames in range: -1 gives -1, then 7, the last colour,
    // while frame 9 wraps to 1.
    return colours[((frame % 8) + 8) % 8];
}

void rgbToMovieYCbCr(const MovieRgb& rgb, int& y, int& cb, int& cr) {
    // R = Y + a·Cr', G = Y - b·Cb' - c·Cr', B = Y + d·Cb' with Cb' = Cb - 128, Cr' = Cr - 128.
    const double r = rgb.r, g = rgb.g, b = rgb.b;
    // Found by putting Cb' = (B - R + a·Cr') / d into R - G, which leaves Cr' as the only unknown.
    // For (200, 40, 40) it comes to about 69.1, so luma is about 80.4 and the result is Y 80, Cb
    // 105, Cr 197. Greys give an offset of 0 and thus 128 for both chroma values.
    const double crOffset =
        (r - g - kGreenCb * (b - r) / kBlueCb) / (kRedCr + kGreenCb * kRedCr / kBlueCb + kGreenCr);
    const double luma = r - kRedCr * crOffset;
    const double cbOffset = (b - luma) / kBlueCb;
    y = clampByte(luma);
    cb = clampByte(cbOffset + 128.0);
    cr = clampByte(crOffset + 128.0);
}

std::string makeTestMovie(const MovieLayout& layout) {
    const int picW = layout.pictureWidth > 0 ? layout.pictureWidth : layout.frameWidth;
    const int picH = layout.pictureHeight > 0 ? layout.pictureHeight : layout.frameHeight;
    th_info info;
    th_info_init(&info);
    info.frame_width = unsigned(layout.frameWidth);
    info.frame_height = unsigned(layout.frameHeight);
    info.pic_width = unsigned(picW);
    info.pic_height = unsigned(picH);
    info.pic_x = unsigned(layout.pictureX);
    info.pic_y = unsigned(layout.pictureY);
    info.fps_numerator = unsigned(layout.fpsNumerator);
    info.fps_denominator = unsigned(layout.fpsDenominator);
    info.aspect_numerator = 1;
    info.aspect_denominator = 1;
    info.colorspace = TH_CS_UNSPECIFIED;
    info.pixel_fmt = layout.chroma == 444 ? TH_PF_444 : (layout.chroma == 422 ? TH_PF_422 : TH_PF_420);
    info.target_bitrate = 0;
    info.quality = 63;
    info.keyframe_granule_shift = 6;
    // Copied out because th_info_clear below wipes info, and the plane sizes still depend on the
    // format.
    const th_pixel_fmt pixelFormat = info.pixel_fmt;
    th_enc_ctx* encoder = th_encode_alloc(&info);
    th_info_clear(&info);
    if (!encoder) return {};

    // The encoder is created even for a movie without video, so a frame layout that Theora refuses
    // gives an empty result there too.
    if (!layout.withVideo) {
        th_encode_free(encoder);
        encoder = nullptr;
    }
    // The sound lasts as long as the video unless the layout sets its own length: 10 frames at
    // 25/1 make 0.4 seconds, or 8820 samples at 22050 Hz.
    const double seconds = double(layout.frames) * layout.fpsDenominator / layout.fpsNumerator;
    const double soundSeconds = layout.soundSeconds > 0 ? layout.soundSeconds : seconds;
    std::unique_ptr<SoundTrack> sound;
    if (layout.withSound) {
        sound = std::make_unique<SoundTrack>(layout.channels, layout.sampleRate,
                                             long(soundSeconds * layout.sampleRate));
        if (!sound->ok) {
            if (encoder) th_encode_free(encoder);
            return {};
        }
    }

    std::string out;
    ogg_stream_state video;
    ogg_stream_init(&video, 1);
    th_comment comment;
    th_comment_init(&comment);
    ogg_packet packet;
    // Each stream's first header alone on its beginning-of-stream page, video first.
    bool first = true;
    while (encoder && th_encode_flushheader(encoder, &comment, &packet) > 0) {
        ogg_stream_packetin(&video, &packet);
        if (first) {
            flushAll(out, video);
            first = false;
        }
    }
    if (sound) {
        ogg_packet identification, commentPacket, codebooks;
        sound->headers(identification, commentPacket, codebooks);
        ogg_stream_packetin(&sound->stream, &identification);
        flushAll(out, sound->stream);
        ogg_stream_packetin(&sound->stream, &commentPacket);
        ogg_stream_packetin(&sound->stream, &codebooks);
    }
    // The remaining headers of both streams must be out before any data page, and flushing here
    // also makes the first frame start on a fresh page.
    flushAll(out, video);
    if (sound) flushAll(out, sound->stream);
    th_comment_clear(&comment);

    const int cw = pixelFormat == TH_PF_444 ? layout.frameWidth : layout.frameWidth / 2;
    const int ch = pixelFormat == TH_PF_420 ? layout.frameHeight / 2 : layout.frameHeight;
    // The shift is 0 for a full-size plane and 1 for a halved one: a width of 64 with 32 chroma
    // columns gives 64 / 32 - 1 = 1. It serves both as the mask that picks block corners and as
    // the divisor for the chroma index.
    const int xShift = layout.frameWidth / cw - 1;
    const int yShift = layout.frameHeight / ch - 1;
    std::vector<unsigned char> planeY(size_t(layout.frameWidth) * layout.frameHeight);
    std::vector<unsigned char> planeCb(size_t(cw) * ch), planeCr(size_t(cw) * ch);
    bool ok = true;
    for (int f = 0; encoder && f < layout.frames && ok; ++f) {
        for (int y = 0; y < layout.frameHeight; ++y) {
            for (int x = 0; x < layout.frameWidth; ++x) {
                // The pixel callback gets coordinates relative to the picture's corner, and
                // whatever lies outside the picture takes the border colour.
                const int px = x - layout.pictureX, py = y - layout.pictureY;
                MovieRgb rgb = layout.border;
                if (px >= 0 && py >= 0 && px < picW && py < picH)
                    rgb = layout.pixel ? layout.pixel(f, px, py) : frameColour(f);
                int luma, cb, cr;
                rgbToMovieYCbCr(rgb, luma, cb, cr);
                planeY[size_t(y) * layout.frameWidth + x] = (unsigned char)luma;
                // Chroma from the top-left pixel of its block.
                if ((x & xShift) == 0 && (y & yShift) == 0) {
                    planeCb[size_t(y >> yShift) * cw + (x >> xShift)] = (unsigned char)cb;
                    planeCr[size_t(y >> yShift) * cw + (x >> xShift)] = (unsigned char)cr;
                }
            }
        }
        th_ycbcr_buffer buffer;
        buffer[0] = {layout.frameWidth, layout.frameHeight, layout.frameWidth, planeY.data()};
        buffer[1] = {cw, ch, cw, planeCb.data()};
        buffer[2] = {cw, ch, cw, planeCr.data()};
        if (th_encode_ycbcr_in(encoder, buffer) != 0) {
            ok = false;
            break;
        }
        // The encoder has to be told about the last frame so that its final packet carries the
        // end-of-stream mark.
        const int last = f == layout.frames - 1 ? 1 : 0;
        while (th_encode_packetout(encoder, last, &packet) > 0)
            ogg_stream_packetin(&video, &packet);
        // Interleave: the sound up to the end of this frame goes first, then the frame's page.
        if (sound) {
            // At 25 frames a second and 22050 Hz the first frame asks for sound up to sample 882.
            // The last one asks for the whole track, so neither rounding nor a longer sound leaves
            // samples behind.
            const long until =
                last ? sound->total
                     : long(double(f + 1) * layout.fpsDenominator / layout.fpsNumerator * layout.sampleRate);
            sound->encodeUntil(until);
            flushAll(out, sound->stream);
        }
        flushAll(out, video);
    }
    if (sound) {
        // Needed when no frame loop has run, as in a movie with sound only, where the whole tone
        // is encoded here.
        sound->encodeUntil(sound->total);
        flushAll(out, sound->stream);
    }
    ogg_stream_clear(&video);
    if (encoder) th_encode_free(encoder);
    return ok ? out : std::string();
}

bool writeTestMovie(const std::string& path, const MovieLayout& layout) {
    const std::string bytes = makeTestMovie(layout);
    // Checked before the file is opened, so a failed build does not truncate an existing file. A
    // layout with neither video nor sound ends here as well.
    if (bytes.empty()) return false;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(file);
}

} // namespace testsupport
