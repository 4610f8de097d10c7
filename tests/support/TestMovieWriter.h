#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace testsupport {

// A colour in 0..255 per channel.
struct MovieRgb {
    int r = 0, g = 0, b = 0;
};

// What a tiny Ogg Theora movie (optionally with Vorbis sound) looks like. Pictures are given in
// RGB; the writer turns them into Y'CbCr with the exact inverse of the engine's movie colour
// conversion, so a decoder that reads the planes right gets the colours back within the codec's
// small loss.
struct MovieLayout {
    int frameWidth = 32; // multiples of 16
    int frameHeight = 32;
    int pictureWidth = 0; // 0: the frame size
    int pictureHeight = 0;
    int pictureX = 0;
    int pictureY = 0;
    int fpsNumerator = 10;
    int fpsDenominator = 1;
    int chroma = 420; // 420, 422 or 444
    int frames = 4;
    // Colour of picture pixel (x, y) of frame `frame`; by default frameColour(frame).
    std::function<MovieRgb(int frame, int x, int y)> pixel;
    // Outside the picture region the frame is filled with this colour.
    MovieRgb border{255, 0, 255};

    bool withVideo = true; // false: a sound-only file
    bool withSound = false;
    int channels = 1;
    int sampleRate = 22050;
    // Seconds of a 440 Hz tone; 0 means as long as the video.
    double soundSeconds = 0;
};

// A distinct, well-separated colour for each frame number, repeating after eight.
MovieRgb frameColour(int frame);

// The Y'CbCr triple the engine decodes back to `rgb`.
void rgbToMovieYCbCr(const MovieRgb& rgb, int& y, int& cb, int& cr);

// The movie's bytes; empty when the encoder refused the layout.
std::string makeTestMovie(const MovieLayout& layout);
// Writes the movie to `path`; false when it could not be made or written.
bool writeTestMovie(const std::string& path, const MovieLayout& layout);

} // namespace testsupport
