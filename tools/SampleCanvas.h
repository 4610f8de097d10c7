#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace sampledata {

// A colour in 0..255 per channel.
struct Rgb {
    int r = 0, g = 0, b = 0;
};

// A picture being drawn for the placeholder data: straight RGBA pixels, rows from the top, with the
// few shapes the sample pictures are made of and PNG output.
class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }

    void fill(Rgb c, int alpha = 255) { fillRect(0, 0, m_width, m_height, c, alpha); }
    void fillRect(int x, int y, int w, int h, Rgb c, int alpha = 255);
    void fillCircle(double cx, double cy, double radius, Rgb c);
    // An ellipse filling the w x h box at (x, y).
    void fillEllipse(int x, int y, int w, int h, Rgb c, int alpha = 255);
    // A triangle pointing up, its base on `bottom`.
    void fillTriangle(double cx, double top, double bottom, double halfBase, Rgb c);
    void frame(int thickness, Rgb c);
    // Blends `c` over the pixel with the given coverage (0..255); keeps the pixel's own alpha when it
    // is higher.
    void blend(int x, int y, Rgb c, int coverage);
    void put(int x, int y, Rgb c, int alpha);
    uint32_t pixel(int x, int y) const { return m_pixels[size_t(y) * m_width + x]; }

    // Draws `text` (ASCII) with the TrueType font `ttf` (the font file's bytes), `pixelHeight` high,
    // centred on (cx, cy), shrunk to fit `maxWidth` when wider. False when the font cannot be read.
    bool drawText(const std::string& ttf, const std::string& text, int cx, int cy, int pixelHeight,
                  int maxWidth, Rgb c);

    // What drawText makes of a line: the pixel size it draws at (after shrinking to fit) and the
    // line's width and height there; a line drawn centred on (cx, cy) fills the box from
    // (cx - width / 2, cy - height / 2), its baseline `ascent` below that top, its letters reaching
    // `inkAbove` pixels above the baseline and `inkBelow` below it. All 0 when the font cannot be
    // read.
    struct TextFit {
        int size = 0, width = 0, height = 0, ascent = 0, inkAbove = 0, inkBelow = 0;
    };
    static TextFit fitText(const std::string& ttf, const std::string& text, int pixelHeight, int maxWidth);

    // The picture as PNG bytes; empty when it cannot be encoded.
    std::string png() const;

private:
    int m_width, m_height;
    std::vector<uint32_t> m_pixels;
};

} // namespace sampledata
