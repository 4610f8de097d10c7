#include "engine/KImageHandlerPng.h"

#include "engine/KImage.h"
#include "engine/KLog.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

// libpng reads and writes the pixel buffer directly as bytes R, G, B, A.
static_assert(std::endian::native == std::endian::little, "pixels are stored as little-endian RGBA");

namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// ---- libpng plumbing ----

void onLibraryError(png_structp png, png_const_charp message) {
    logMessage("PNG: library error: %s", message);
    png_longjmp(png, 1);
}

void onLibraryWarning(png_structp, png_const_charp message) {
    logMessage("PNG: library warning: %s", message);
}

// The in-memory cursor of one decode.
struct MemoryReader {
    const unsigned char* data;
    size_t size;
    size_t position;
};

void readFromMemory(png_structp png, png_bytep out, size_t length) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    const size_t available = std::min(length, reader->size - reader->position);
    memcpy(out, reader->data + reader->position, available);
    reader->position += available;
    // Handing libpng fewer bytes than it asked for would let it parse stale memory.
    if (available < length) png_error(png, "unexpected end of data");
}

struct MemoryWriter {
    unsigned char* data;
    size_t capacity;
    size_t used;
};

void writeToMemory(png_structp png, png_bytep bytes, size_t length) {
    auto* writer = static_cast<MemoryWriter*>(png_get_io_ptr(png));
    if (length > writer->capacity - writer->used) png_error(png, "output buffer is full");
    memcpy(writer->data + writer->used, bytes, length);
    writer->used += length;
}

void flushMemory(png_structp) {}

// Owns libpng's read state for one call. Lives outside the setjmp frame, so a longjmp out of the
// library never skips its destructor.
struct ReadState {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~ReadState() {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    }
};

struct WriteState {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~WriteState() {
        if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
    }
};

// Reads the PNG into `out` as RGBA rows. No object with a destructor may live in this frame:
// libpng leaves it by longjmp on any error.
bool readPng(ReadState& state, MemoryReader& reader, KImage& out, std::vector<png_bytep>& rows) {
    png_structp png = state.png;
    png_infop info = state.info;
    if (setjmp(png_jmpbuf(png))) {
        out.freePixels();
        return false;
    }
    png_set_read_fn(png, &reader, readFromMemory);
    png_read_info(png, info);

    const int sourceDepth = png_get_bit_depth(png, info);
    const int sourceType = png_get_color_type(png, info);
    const bool hasTransparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (sourceDepth == 16) png_set_strip_16(png);
    if (sourceDepth < 8) png_set_packing(png);
    if (sourceType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (sourceType == PNG_COLOR_TYPE_GRAY && sourceDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (sourceType == PNG_COLOR_TYPE_GRAY || sourceType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    if (hasTransparency) png_set_tRNS_to_alpha(png);
    // Three-channel pictures get their opaque alpha from libpng itself, so that every row can be
    // decoded straight into the pixel buffer.
    const bool addsFiller = (sourceType & PNG_COLOR_MASK_ALPHA) == 0 && !hasTransparency;
    if (addsFiller) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    const int depth = png_get_bit_depth(png, info);
    const int channels = png_get_channels(png, info) - (addsFiller ? 1 : 0);
    if (depth != 8) {
        logMessage("PNG: unsupported bit depth (%d)", depth);
        return false;
    }
    if (channels != 3 && channels != 4) {
        logMessage("PNG: unsupported number of channels (%d)", channels);
        return false;
    }
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (width > png_uint_32(KImage::kMaxSide) || height > png_uint_32(KImage::kMaxSide) ||
        !out.allocatePixels(int(width), int(height))) {
        logMessage("PNG: cannot allocate an image of %u x %u pixels", unsigned(width), unsigned(height));
        return false;
    }
    if (png_get_rowbytes(png, info) != size_t(width) * 4) {
        logMessage("PNG: unsupported number of channels (%d)", channels);
        out.freePixels();
        return false;
    }
    out.setHasAlpha(channels == 4);
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; y++)
        rows[y] = reinterpret_cast<png_bytep>(out.getPixels() + size_t(y) * width);
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    return true;
}

bool writePng(WriteState& state, MemoryWriter& writer, const KImage& image, std::vector<png_bytep>& rows) {
    png_structp png = state.png;
    png_infop info = state.info;
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, &writer, writeToMemory, flushMemory);
    const bool alpha = image.hasAlpha();
    png_set_IHDR(png, info, png_uint_32(image.getWidth()), png_uint_32(image.getHeight()), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Without alpha libpng drops the fourth byte of each pixel itself.
    if (!alpha) png_set_filler(png, 0, PNG_FILLER_AFTER);
    png_write_image(png, rows.data());
    png_write_end(png, info);
    return true;
}

// ---- CgBI ----
// Apple's tools write PNGs that stock libpng cannot read: a "CgBI" chunk comes first, the image
// data is a raw deflate stream without the zlib wrapper, colours are stored B, G, R and, with
// alpha, premultiplied. We rebuild a standard PNG in memory, let libpng decode it, then put the
// colours back.

uint32_t readBigEndian32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

void appendBigEndian32(std::vector<unsigned char>& out, uint32_t value) {
    const unsigned char bytes[4] = {(unsigned char)(value >> 24), (unsigned char)(value >> 16),
                                    (unsigned char)(value >> 8), (unsigned char)value};
    out.insert(out.end(), bytes, bytes + 4);
}

void appendChunk(std::vector<unsigned char>& out, const char* type, const unsigned char* data,
                 size_t length) {
    appendBigEndian32(out, uint32_t(length));
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    if (length) out.insert(out.end(), data, data + length);
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32_z(crc, out.data() + typeAt, length + 4);
    appendBigEndian32(out, uint32_t(crc));
}

bool isCgbi(const unsigned char* bytes, size_t count) {
    return count >= 16 && memcmp(bytes, kSignature, 8) == 0 && memcmp(bytes + 12, "CgBI", 4) == 0;
}

bool failCgbi(const char* reason) {
    logMessage("PNG: corrupt CgBI data: %s", reason);
    return false;
}

// Size of the filtered image data that the header promises, or 0 for a header libpng would
// refuse anyway.
size_t rawImageSize(const unsigned char* header) {
    const uint32_t width = readBigEndian32(header);
    const uint32_t height = readBigEndian32(header + 4);
    const int depth = header[8];
    const int colourType = header[9];
    const int interlace = header[12];
    int channels = 0;
    switch (colourType) {
    case PNG_COLOR_TYPE_GRAY:
        channels = 1;
        break;
    case PNG_COLOR_TYPE_RGB:
        channels = 3;
        break;
    case PNG_COLOR_TYPE_PALETTE:
        channels = 1;
        break;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        channels = 2;
        break;
    case PNG_COLOR_TYPE_RGB_ALPHA:
        channels = 4;
        break;
    default:
        return 0;
    }
    if (depth != 1 && depth != 2 && depth != 4 && depth != 8 && depth != 16) return 0;
    if (width == 0 || height == 0 || interlace > 1) return 0;
    const uint64_t bitsPerPixel = uint64_t(channels) * uint64_t(depth);
    auto passBytes = [&](uint64_t w, uint64_t h) -> uint64_t {
        if (w == 0 || h == 0) return 0;
        return h * (1 + (w * bitsPerPixel + 7) / 8);
    };
    if (!interlace) return size_t(passBytes(width, height));
    // Adam7: start and step of each pass in x and y.
    static constexpr int kPass[7][4] = {{0, 8, 0, 8}, {4, 8, 0, 8}, {0, 4, 4, 8}, {2, 4, 0, 4},
                                        {0, 2, 2, 4}, {1, 2, 0, 2}, {0, 1, 1, 2}};
    uint64_t total = 0;
    for (const auto& p : kPass) {
        const uint64_t w = width > uint32_t(p[0]) ? (width - p[0] + p[1] - 1) / p[1] : 0;
        const uint64_t h = height > uint32_t(p[2]) ? (height - p[2] + p[3] - 1) / p[3] : 0;
        total += passBytes(w, h);
    }
    return size_t(total);
}

// Inflates the raw deflate stream, keeping at most `limit` bytes. The buffer grows with the data
// actually present, so a lying header costs no memory.
bool inflateRaw(const std::vector<unsigned char>& compressed, size_t limit, std::vector<unsigned char>& raw) {
    // zlib counts input in 32 bits; no picture the engine accepts comes near that.
    if (compressed.size() > std::numeric_limits<uInt>::max()) return failCgbi("image data too large");
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return failCgbi("cannot start inflating");
    stream.next_in = const_cast<Bytef*>(compressed.data());
    stream.avail_in = uInt(compressed.size());
    raw.resize(std::min(limit, std::max<size_t>(compressed.size() * 4, 65536)));
    int result = Z_OK;
    while (result == Z_OK) {
        if (stream.total_out == raw.size()) {
            if (raw.size() == limit) break; // any further data is more than the header promised
            raw.resize(std::min(limit, raw.size() * 2));
        }
        stream.next_out = raw.data() + stream.total_out;
        stream.avail_out = uInt(raw.size() - stream.total_out);
        result = inflate(&stream, Z_NO_FLUSH);
        if (result == Z_BUF_ERROR && stream.avail_in == 0) break; // input ends early; libpng says so
    }
    const bool corrupt = result == Z_DATA_ERROR || result == Z_MEM_ERROR || result == Z_NEED_DICT;
    raw.resize(stream.total_out);
    inflateEnd(&stream);
    if (corrupt) return failCgbi("bad deflate data");
    return true;
}

bool appendZlibIdat(std::vector<unsigned char>& out, const std::vector<unsigned char>& raw) {
    // The rebuilt file lives only until libpng has read it, so the fastest level is the right one.
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::vector<unsigned char> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), uLong(raw.size()), Z_BEST_SPEED) != Z_OK)
        return failCgbi("cannot deflate the image data");
    constexpr size_t kIdatPiece = size_t(1) << 20;
    for (size_t at = 0; at < packedSize; at += kIdatPiece)
        appendChunk(out, "IDAT", packed.data() + at, std::min(kIdatPiece, size_t(packedSize) - at));
    return true;
}

bool rewriteCgbi(const unsigned char* bytes, size_t count, std::vector<unsigned char>& out) {
    out.assign(kSignature, kSignature + 8);
    std::vector<unsigned char> compressed;
    size_t rawLimit = 0;
    bool seenHeader = false;
    bool idatWritten = false;
    size_t position = 8;
    while (count - position >= 12) {
        const uint32_t length = readBigEndian32(bytes + position);
        if (length > count - position - 12) return failCgbi("a chunk runs past the end of the data");
        const unsigned char* type = bytes + position + 4;
        const unsigned char* data = type + 4;
        const uLong stored = readBigEndian32(data + length);
        if (uLong(crc32_z(crc32(0L, Z_NULL, 0), type, size_t(length) + 4)) != stored)
            return failCgbi("bad chunk checksum");
        position += size_t(length) + 12;

        const bool isIdat = memcmp(type, "IDAT", 4) == 0;
        if (memcmp(type, "CgBI", 4) == 0) continue;
        if (memcmp(type, "IHDR", 4) == 0) {
            if (length != 13 || seenHeader) return failCgbi("bad header");
            const uint32_t width = readBigEndian32(data), height = readBigEndian32(data + 4);
            if (width > uint32_t(KImage::kMaxSide) || height > uint32_t(KImage::kMaxSide) ||
                int64_t(width) * int64_t(height) > KImage::kMaxPixels) {
                logMessage("PNG: cannot allocate an image of %u x %u pixels", unsigned(width),
                           unsigned(height));
                return false;
            }
            rawLimit = rawImageSize(data);
            if (!rawLimit) return failCgbi("bad header");
            seenHeader = true;
        }
        if (isIdat) {
            if (idatWritten) return failCgbi("image data is not in one run of chunks");
            compressed.insert(compressed.end(), data, data + length);
            continue;
        }
        if (!compressed.empty() && !idatWritten) {
            std::vector<unsigned char> raw;
            if (!inflateRaw(compressed, rawLimit, raw) || !appendZlibIdat(out, raw)) return false;
            idatWritten = true;
        }
        appendChunk(out, reinterpret_cast<const char*>(type), data, length);
        if (memcmp(type, "IEND", 4) == 0) break;
    }
    // A file cut off before IEND still goes to libpng, which reports what is missing.
    if (!compressed.empty() && !idatWritten) {
        std::vector<unsigned char> raw;
        if (!inflateRaw(compressed, rawLimit, raw) || !appendZlibIdat(out, raw)) return false;
    }
    return true;
}

// Stored B, G, R(, A premultiplied) back to R, G, B, A.
void restoreCgbiColours(KImage& image) {
    uint32_t* pixel = image.getPixels();
    const size_t count = size_t(image.getWidth()) * size_t(image.getHeight());
    const bool alpha = image.hasAlpha();
    for (size_t i = 0; i < count; i++) {
        const uint32_t value = pixel[i];
        unsigned r = (value >> 16) & 0xFF, g = (value >> 8) & 0xFF, b = value & 0xFF;
        const unsigned a = value >> 24;
        if (alpha && a != 0) {
            // A colour above its alpha is corrupt data; clamp it rather than spill into the
            // neighbouring channel.
            r = std::min(255u, r * 255 / a);
            g = std::min(255u, g * 255 / a);
            b = std::min(255u, b * 255 / a);
        }
        pixel[i] = KImage::makePixel(r, g, b, a);
    }
}

} // namespace

bool KImageHandlerPng::decode(const unsigned char* bytes, size_t count, KImage* image) {
    if (!image || (!bytes && count)) return false;
    std::vector<unsigned char> rewritten;
    const bool cgbi = isCgbi(bytes, count);
    if (cgbi) {
        if (!rewriteCgbi(bytes, count, rewritten)) return false;
        bytes = rewritten.data();
        count = rewritten.size();
    }

    ReadState state;
    state.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onLibraryError, onLibraryWarning);
    if (!state.png) {
        logMessage("PNG: k_png_create_read_struct failed to initialize for decoding");
        return false;
    }
    state.info = png_create_info_struct(state.png);
    if (!state.info) {
        logMessage("PNG: k_png_create_info_struct failed to initialize for decoding");
        return false;
    }
    MemoryReader reader{bytes, count, 0};
    KImage decoded;
    std::vector<png_bytep> rows;
    if (!readPng(state, reader, decoded, rows)) return false;
    if (cgbi) restoreCgbiColours(decoded);

    const int width = decoded.getWidth(), height = decoded.getHeight();
    const bool alpha = decoded.hasAlpha();
    image->adoptPixels(width, height, decoded.releasePixels(), alpha);
    return true;
}

bool KImageHandlerPng::encodeToBuffer(const KImage& image, unsigned char* buffer, size_t capacity,
                                      size_t* written) {
    if (written) *written = 0;
    if (!buffer || !written || !image.getPixels() || image.getWidth() <= 0 || image.getHeight() <= 0)
        return false;
    WriteState state;
    state.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onLibraryError, onLibraryWarning);
    if (!state.png) {
        logMessage("PNG: k_png_create_write_struct failed to initialize for encoding");
        return false;
    }
    state.info = png_create_info_struct(state.png);
    if (!state.info) {
        logMessage("PNG: k_png_create_info_struct failed to initialize for encoding");
        return false;
    }
    std::vector<png_bytep> rows(size_t(image.getHeight()));
    auto* pixels = reinterpret_cast<png_bytep>(const_cast<uint32_t*>(image.getPixels()));
    for (size_t y = 0; y < rows.size(); y++)
        rows[y] = pixels + y * size_t(image.getWidth()) * 4;
    MemoryWriter writer{buffer, capacity, 0};
    if (!writePng(state, writer, image, rows)) return false;
    *written = writer.used;
    return true;
}

bool KImageHandlerPng::encode(const KImage* image, unsigned char** bytes, size_t* count, int) {
    if (!bytes || !count) return false;
    *bytes = nullptr;
    *count = 0;
    if (!image || !image->getPixels() || image->getWidth() <= 0 || image->getHeight() <= 0) return false;
    // One array, sized once: large enough for any PNG libpng writes of this picture.
    const size_t capacity = size_t(image->getWidth()) * size_t(image->getHeight()) * 6 + 4096;
    unsigned char* buffer = new (std::nothrow) unsigned char[capacity];
    if (!buffer) return false;
    memset(buffer, 0xFF, capacity);
    size_t written = 0;
    if (!encodeToBuffer(*image, buffer, capacity, &written)) {
        delete[] buffer;
        return false;
    }
    *bytes = buffer;
    *count = written;
    return true;
}
