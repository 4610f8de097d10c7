/*
 * Draws shapes and text into a buffer of 32-bit pixels and encodes it as PNG. The shapes clip
 * themselves to the picture and then overwrite pixels, so a later shape replaces an earlier one,
 * even where it is translucent. Only letters are mixed with what lies beneath, through `blend`.
 * `fitText` and `drawText` both size a line with `fitFace`, so a measured line matches the drawn
 * one. Each text call opens the font anew and releases it on return.
 */
#include "tools/SampleCanvas.h"

#include "engine/KImage.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <png.h>

#include <algorithm>
#include <cmath>

namespace sampledata {

// Starts fully transparent, since 0 also means alpha 0. The cast to size_t comes before the
// product, so a large picture does not overflow int.
Canvas::Canvas(int width, int height)
    : m_width(width), m_height(height), m_pixels(size_t(width) * height, 0) {}

void Canvas::fillRect(int x, int y, int w, int h, Rgb c, int alpha) {
    // Row by row: the tree's backgrounds are whole pictures of one colour.
    const int x0 = std::max(0, x), x1 = std::min(m_width, x + w);
    // Nothing is left after clipping when the rectangle is empty or wholly beside the picture; the
    // row pointer below would otherwise start outside its row. With x = -10 and w = 30, columns 0
    // to 19 remain.
    if (x1 <= x0) return;
    const uint32_t value = KImage::makePixel(unsigned(c.r), unsigned(c.g), unsigned(c.b), unsigned(alpha));
    for (int py = std::max(0, y); py < std::min(m_height, y + h); ++py)
        std::fill_n(m_pixels.data() + size_t(py) * m_width + x0, x1 - x0, value);
}

void Canvas::fillCircle(double cx, double cy, double radius, Rgb c) {
    // Only the rows and columns the circle can touch.
    const int top = std::max(0, int(std::floor(cy - radius)) - 1);
    const int bottom = std::min(m_height, int(std::ceil(cy + radius)) + 1);
    const int left = std::max(0, int(std::floor(cx - radius)) - 1);
    const int right = std::min(m_width, int(std::ceil(cx + radius)) + 1);
    for (int py = top; py < bottom; ++py)
        for (int px = left; px < right; ++px) {
            // Distances run from the pixel's middle, hence the 0.5: for cx = 10, column 7 lies 2.5
            // away, within a radius of 3.
            const double dx = px + 0.5 - cx, dy = py + 0.5 - cy;
            if (dx * dx + dy * dy <= radius * radius) put(px, py, c, 255);
        }
}

void Canvas::fillEllipse(int x, int y, int w, int h, Rgb c, int alpha) {
    const double rx = w / 2.0, ry = h / 2.0, cx = x + rx, cy = y + ry;
    // An empty box would divide by zero below.
    if (rx <= 0 || ry <= 0) return;
    for (int py = std::max(0, y); py < std::min(m_height, y + h); ++py)
        for (int px = std::max(0, x); px < std::min(m_width, x + w); ++px) {
            const double dx = (px + 0.5 - cx) / rx, dy = (py + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) put(px, py, c, alpha);
        }
}

void Canvas::fillTriangle(double cx, double top, double bottom, double halfBase, Rgb c) {
    for (int py = std::max(0, int(top)); py < std::min(m_height, int(bottom)); ++py) {
        // Half the row's width grows linearly from the tip: with top 10, bottom 20 and halfBase 5
        // it is 0.25 in row 10 and 4.75 in row 19. Equal top and bottom never get here, as the
        // loop then has no rows.
        const double half = halfBase * (py + 0.5 - top) / (bottom - top);
        for (int px = std::max(0, int(cx - half)); px < std::min(m_width, int(std::ceil(cx + half))); ++px)
            put(px, py, c, 255);
    }
}

// The four strips overlap at the corners, which is harmless because `fillRect` overwrites.
void Canvas::frame(int thickness, Rgb c) {
    fillRect(0, 0, m_width, thickness, c);
    fillRect(0, m_height - thickness, m_width, thickness, c);
    fillRect(0, 0, thickness, m_height, c);
    fillRect(m_width - thickness, 0, thickness, m_height, c);
}

// Does no bounds check: callers must pass a position inside the picture.
void Canvas::put(int x, int y, Rgb c, int alpha) {
    m_pixels[size_t(y) * m_width + x] =
        KImage::makePixel(unsigned(c.r), unsigned(c.g), unsigned(c.b), unsigned(alpha));
}

// Positions outside the picture are ignored, so `drawText` can let letters run over the edge.
void Canvas::blend(int x, int y, Rgb c, int coverage) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || coverage <= 0) return;
    const uint32_t old = pixel(x, y);
    const int oldR = int(old & 0xFF), oldG = int((old >> 8) & 0xFF), oldB = int((old >> 16) & 0xFF);
    const int oldA = int(old >> 24);
    // Weighted mean of the two channels: 200 over 100 at coverage 51 gives (200 * 51 + 100 * 204)
    // / 255 = 120.
    auto mix = [coverage](int under, int over) { return (over * coverage + under * (255 - coverage)) / 255; };
    const Rgb out{mix(oldR, c.r), mix(oldG, c.g), mix(oldB, c.b)};
    put(x, y, out, std::max(oldA, coverage));
}

namespace {

// Sets the face to the size a line of `text` fits `maxWidth` at (not below 6 pixels), starting from
// `pixelHeight`; returns the line's width there.
int fitFace(FT_Face face, const std::string& text, int pixelHeight, int maxWidth) {
    // Shrinks the size until the line fits.
    int size = std::max(6, pixelHeight);
    int width = 0;
    for (;;) {
        // A width of 0 tells FreeType to use the height for both.
        FT_Set_Pixel_Sizes(face, 0, FT_UInt(size));
        width = 0;
        for (char ch : text)
            if (FT_Load_Char(face, FT_ULong(static_cast<unsigned char>(ch)), FT_LOAD_DEFAULT) == 0)
                width += int(face->glyph->advance.x >> 6);
        // At 6 pixels the search ends even if the line is still too wide, so the returned width
        // can exceed `maxWidth`.
        if (width <= maxWidth || size <= 6) break;
        // Scales by the overshoot, then takes one more pixel off: size 40 at width 300 for a limit
        // of 200 gives 26, then 25. The size drops on every pass, so the loop ends.
        size = std::max(6, size * maxWidth / std::max(1, width));
        if (width > maxWidth && size > 6) --size;
    }
    return width;
}

// The library and the face of the font's bytes, released together.
struct FontFace {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // FreeType reads the face from these bytes without copying them, so `ttf` must outlive this
    // object.
    explicit FontFace(const std::string& ttf) {
        if (FT_Init_FreeType(&library) != 0) return;
        if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(ttf.data()), FT_Long(ttf.size()), 0,
                               &face) != 0)
            face = nullptr;
    }
    // The face goes first, because it belongs to the library.
    ~FontFace() {
        if (face != nullptr) FT_Done_Face(face);
        if (library != nullptr) FT_Done_FreeType(library);
    }
    // A copy would release the same handles twice.
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;
};

} // namespace

Canvas::TextFit Canvas::fitText(const std::string& ttf, const std::string& text, int pixelHeight, int maxWidth) {
    FontFace font(ttf);
    if (font.face == nullptr) return {};
    TextFit fit;
    fit.width = fitFace(font.face, text, pixelHeight, maxWidth);
    // `fitFace` leaves its final size set on the face, so the metrics read here are those of the
    // fitted line.
    fit.size = int(font.face->size->metrics.y_ppem);
    fit.ascent = int(font.face->size->metrics.ascender >> 6);
    // FreeType's descender is negative below the baseline, hence the minus.
    fit.height = fit.ascent + int(-font.face->size->metrics.descender >> 6);
    for (char ch : text) {
        if (ch == ' ' || FT_Load_Char(font.face, FT_ULong(static_cast<unsigned char>(ch)), FT_LOAD_DEFAULT) != 0)
            continue;
        const FT_Glyph_Metrics& m = font.face->glyph->metrics;
        // Metrics are in 1/64 pixel; adding 63 rounds up, so 641 units count as 11 pixels, not 10.
        fit.inkAbove = std::max(fit.inkAbove, int((m.horiBearingY + 63) >> 6));
        fit.inkBelow = std::max(fit.inkBelow, int((m.height - m.horiBearingY + 63) >> 6));
    }
    return fit;
}

bool Canvas::drawText(const std::string& ttf, const std::string& text, int cx, int cy, int pixelHeight,
                      int maxWidth, Rgb c) {
    FontFace font(ttf);
    if (font.face == nullptr) return false;
    FT_Face face = font.face;
    const int width = fitFace(face, text, pixelHeight, maxWidth);
    const int ascent = int(face->size->metrics.ascender >> 6);
    const int descent = int(-face->size->metrics.descender >> 6);
    int penX = cx - width / 2;
    // Centres the ascent-plus-descent box on `cy`: with cy 50, ascent 19 and descent 5, the
    // baseline is 50 - 12 + 19 = 57.
    const int baseline = cy - (ascent + descent) / 2 + ascent;
    for (char ch : text) {
        if (FT_Load_Char(face, FT_ULong(static_cast<unsigned char>(ch)), FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot g = face->glyph;
        // The rendered bitmap holds one coverage byte per pixel. `bitmap_top` counts upwards from
        // the baseline, so it is subtracted.
        for (unsigned row = 0; row < g->bitmap.rows; ++row)
            for (unsigned col = 0; col < g->bitmap.width; ++col)
                blend(penX + g->bitmap_left + int(col), baseline - g->bitmap_top + int(row), c,
                      g->bitmap.buffer[row * unsigned(g->bitmap.pitch) + col]);
        penX += int(g->advance.x >> 6);
    }
    return true;
}

std::string Canvas::png() const {
    // Placeholder pictures are flat colours and text: written unfiltered at zlib's fastest level they
    // are a little larger and decode about three times as fast as with the usual settings, which
    // every start of the game on the tree, and every test that plays on it, pays for.
    if (m_width <= 0 || m_height <= 0) return {};
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by jumping back to this setjmp, so a failure in any later call ends in
    // the cleanup below and an empty result.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t size) {
            static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(data), size);
        },
        [](png_structp) {});
    png_set_IHDR(png, info, png_uint_32(m_width), png_uint_32(m_height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, 0, PNG_FILTER_NONE);
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    // The pixels are kept as the engine's images keep theirs: R, G, B, A in memory.
    for (int y = 0; y < m_height; ++y) {
        png_write_row(png, reinterpret_cast<png_const_bytep>(m_pixels.data() + size_t(y) * size_t(m_width)));
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

} // namespace sampledata
