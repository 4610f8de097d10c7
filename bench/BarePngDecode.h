/*
 * Decodes in one pass: libpng pulls its bytes through readCursor, and the rows are pointers into
 * the single pixel buffer, so they are valid only while pixels is kept. Both belong to the caller
 * and can be reused between calls.
 */
#pragma once
// The bare baseline of the picture benchmarks: a PNG decoded from memory with the least libpng
// needs for 8-bit RGBA files (no transforms) into one RGBA buffer.
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace benchpng {

struct Cursor {
    const unsigned char* data;
    size_t size, position;
};

inline void readCursor(png_structp png, png_bytep out, size_t length) {
    auto* cursor = static_cast<Cursor*>(png_get_io_ptr(png));
    // The position never passes size, so the subtraction cannot wrap; png_error does not return
    // but jumps to the setjmp in bareDecode.
    if (length > cursor->size - cursor->position) png_error(png, "short");
    memcpy(out, cursor->data + cursor->position, length);
    cursor->position += length;
}

inline bool bareDecode(const std::string& bytes, std::unique_ptr<unsigned char[]>& pixels,
                       std::vector<png_bytep>& rows) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    Cursor cursor{reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), 0};
    png_set_read_fn(png, &cursor, readCursor);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    // Four bytes a pixel: a 2 x 3 picture takes 24, with rows at 0, 8 and 16.
    pixels.reset(new unsigned char[size_t(width) * height * 4]);
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; y++)
        rows[y] = pixels.get() + size_t(y) * width * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

} // namespace benchpng
