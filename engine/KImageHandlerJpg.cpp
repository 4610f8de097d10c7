#include "engine/KImageHandlerJpg.h"

#include "engine/KImage.h"
#include "engine/KLog.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

// jpeglib.h needs FILE and size_t declared first.
#include <jerror.h>
#include <jpeglib.h>

namespace {

// --- errors ----------------------------------------------------------------------------------
// The library's own error exit ends the process; ours logs the message and jumps back into the
// codec, which answers false.

struct ErrorManager {
    jpeg_error_mgr pub;
    jmp_buf jump;
};

void exitOnError(j_common_ptr cinfo) {
    char message[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, message);
    logMessage("Jpeg: library error: %s", message);
    longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

// --- memory source ---------------------------------------------------------------------------

struct MemorySource {
    jpeg_source_mgr pub;
    // Set when the decoder wanted bytes past the end: the file is cut short.
    bool ranOut;
};

const JOCTET kFakeEndOfImage[2] = {0xFF, JPEG_EOI};

void initSource(j_decompress_ptr) {}

boolean fillInputBuffer(j_decompress_ptr cinfo) {
    // The whole file is in the buffer from the start, so this means the data ended early. An
    // end-of-image marker lets the library finish its current step cleanly.
    fprintf(stderr, "jmem_src: fill_input_buffer: should not be called.\n");
    WARNMS(cinfo, JWRN_JPEG_EOF);
    auto* source = reinterpret_cast<MemorySource*>(cinfo->src);
    source->pub.next_input_byte = kFakeEndOfImage;
    source->pub.bytes_in_buffer = sizeof kFakeEndOfImage;
    source->ranOut = true;
    return TRUE;
}

void skipInputData(j_decompress_ptr cinfo, long count) {
    if (count <= 0) return;
    jpeg_source_mgr* source = cinfo->src;
    if (size_t(count) > source->bytes_in_buffer) {
        fillInputBuffer(cinfo);
        return;
    }
    source->next_input_byte += count;
    source->bytes_in_buffer -= size_t(count);
}

void termSource(j_decompress_ptr) {}

void useMemorySource(j_decompress_ptr cinfo, MemorySource& source, const unsigned char* bytes, size_t count) {
    source.pub.init_source = initSource;
    source.pub.fill_input_buffer = fillInputBuffer;
    source.pub.skip_input_data = skipInputData;
    source.pub.resync_to_restart = jpeg_resync_to_restart;
    source.pub.term_source = termSource;
    source.pub.next_input_byte = bytes;
    source.pub.bytes_in_buffer = count;
    source.ranOut = false;
    cinfo->src = &source.pub;
}

// --- memory destination ----------------------------------------------------------------------

struct MemoryDestination {
    jpeg_destination_mgr pub;
    JOCTET* buffer;
    size_t size;
    size_t dataCount;
};

void initDestination(j_compress_ptr cinfo) {
    auto* destination = reinterpret_cast<MemoryDestination*>(cinfo->dest);
    if (!destination->buffer) {
        fprintf(stderr, "jmem_dest: init_destination: buffer not allocated\n");
        ERREXIT(cinfo, JERR_BUFFER_SIZE);
    }
    destination->pub.next_output_byte = destination->buffer;
    destination->pub.free_in_buffer = destination->size;
}

boolean emptyOutputBuffer(j_compress_ptr cinfo) {
    // The buffer is sized for any file this picture can give, so a full buffer is an error; a
    // too small buffer passed to encodeToBuffer ends here too.
    fprintf(stderr, "jmem_dest: empty_output_buffer: buffer should not ever be full\n");
    ERREXIT(cinfo, JERR_BUFFER_SIZE);
    return FALSE;
}

void termDestination(j_compress_ptr cinfo) {
    auto* destination = reinterpret_cast<MemoryDestination*>(cinfo->dest);
    destination->dataCount = destination->size - destination->pub.free_in_buffer;
    fprintf(stderr, "jmem_dest: term_destination: datacount %li\n", long(destination->dataCount));
}

void useMemoryDestination(j_compress_ptr cinfo, MemoryDestination& destination, unsigned char* buffer,
                          size_t size) {
    if (!buffer) {
        fprintf(stderr, "jpeg_memory_dest: memory buffer needs to be allocated\n");
        ERREXIT(cinfo, JERR_BUFFER_SIZE);
    }
    destination.pub.init_destination = initDestination;
    destination.pub.empty_output_buffer = emptyOutputBuffer;
    destination.pub.term_destination = termDestination;
    destination.buffer = buffer;
    destination.size = size;
    destination.dataCount = 0;
    cinfo->dest = &destination.pub;
}

// --- decode ----------------------------------------------------------------------------------

// The library state of one call, kept outside the setjmp frame so that a longjmp never skips its
// clean-up. Destroying a structure the library never created is harmless (its memory manager is
// still null).
struct DecodeState {
    jpeg_decompress_struct cinfo{};
    ErrorManager error{};
    MemorySource source{};
    ~DecodeState() { jpeg_destroy_decompress(&cinfo); }
};

struct EncodeState {
    jpeg_compress_struct cinfo{};
    ErrorManager error{};
    MemoryDestination destination{};
    ~EncodeState() { jpeg_destroy_compress(&cinfo); }
};

// No object with a destructor may live in this frame: errors leave it by longjmp.
bool decodeJpeg(DecodeState& state, const unsigned char* bytes, size_t count, KImage& out,
                std::vector<JSAMPLE>& row) {
    jpeg_decompress_struct& cinfo = state.cinfo;
    cinfo.err = jpeg_std_error(&state.error.pub);
    state.error.pub.error_exit = exitOnError;
    if (setjmp(state.error.jump)) {
        out.freePixels();
        return false;
    }
    jpeg_create_decompress(&cinfo);
    useMemorySource(&cinfo, state.source, bytes, count);
    jpeg_read_header(&cinfo, TRUE);
    // The size is checked before the library allocates anything for the picture.
    if (cinfo.image_width > JDIMENSION(KImage::kMaxSide) ||
        cinfo.image_height > JDIMENSION(KImage::kMaxSide) ||
        !out.allocatePixels(int(cinfo.image_width), int(cinfo.image_height))) {
        logMessage("Jpeg: cannot allocate an image of %u x %u pixels", unsigned(cinfo.image_width),
                   unsigned(cinfo.image_height));
        return false;
    }
    jpeg_start_decompress(&cinfo);
    const int components = cinfo.output_components;
    if (components != 1 && components != 3) {
        logMessage("Jpeg: unsupported number of color components (%d)", components);
        out.freePixels();
        return false;
    }
    if (cinfo.output_width != JDIMENSION(out.getWidth()) ||
        cinfo.output_height != JDIMENSION(out.getHeight())) {
        logMessage("Jpeg: cannot allocate an image of %u x %u pixels", unsigned(cinfo.output_width),
                   unsigned(cinfo.output_height));
        out.freePixels();
        return false;
    }
    out.setHasAlpha(false);
    const size_t width = cinfo.output_width;
    row.resize(width * size_t(components));
    JSAMPROW rowPointer = row.data();
    while (cinfo.output_scanline < cinfo.output_height) {
        uint32_t* target = out.getPixels() + size_t(cinfo.output_scanline) * width;
        // Our source never suspends, so every call yields its row.
        if (jpeg_read_scanlines(&cinfo, &rowPointer, 1) != 1) {
            logMessage("Jpeg: end of file met while decompressing");
            out.freePixels();
            return false;
        }
        const JSAMPLE* sample = row.data();
        if (components == 3) {
            for (size_t x = 0; x < width; x++, sample += 3)
                target[x] = KImage::makePixel(sample[0], sample[1], sample[2]);
        } else {
            for (size_t x = 0; x < width; x++)
                target[x] = KImage::makePixel(sample[x], sample[x], sample[x]);
        }
    }
    jpeg_finish_decompress(&cinfo);
    // The library fills what it could not read with grey and calls it a warning; a picture with
    // made-up parts must not reach the game.
    if (state.source.ranOut) {
        logMessage("Jpeg: end of file met while decompressing");
        out.freePixels();
        return false;
    }
    return true;
}

bool encodeJpeg(EncodeState& state, const KImage& image, int quality, unsigned char* buffer, size_t capacity,
                std::vector<JSAMPLE>& row) {
    jpeg_compress_struct& cinfo = state.cinfo;
    cinfo.err = jpeg_std_error(&state.error.pub);
    state.error.pub.error_exit = exitOnError;
    if (setjmp(state.error.jump)) return false;
    jpeg_create_compress(&cinfo);
    useMemoryDestination(&cinfo, state.destination, buffer, capacity);
    cinfo.image_width = JDIMENSION(image.getWidth());
    cinfo.image_height = JDIMENSION(image.getHeight());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    const size_t width = size_t(image.getWidth());
    row.resize(width * 3);
    JSAMPROW rowPointer = row.data();
    while (cinfo.next_scanline < cinfo.image_height) {
        const uint32_t* source = image.getPixels() + size_t(cinfo.next_scanline) * width;
        for (size_t x = 0; x < width; x++) {
            row[x * 3 + 0] = JSAMPLE(source[x] & 0xFF);
            row[x * 3 + 1] = JSAMPLE((source[x] >> 8) & 0xFF);
            row[x * 3 + 2] = JSAMPLE((source[x] >> 16) & 0xFF);
        }
        jpeg_write_scanlines(&cinfo, &rowPointer, 1);
    }
    jpeg_finish_compress(&cinfo);
    return true;
}

} // namespace

bool KImageHandlerJpg::decode(const unsigned char* bytes, size_t count, KImage* image) {
    if (!image || (!bytes && count)) return false;
    DecodeState state;
    KImage decoded;
    std::vector<JSAMPLE> row;
    if (!decodeJpeg(state, bytes, count, decoded, row)) return false;
    const int width = decoded.getWidth(), height = decoded.getHeight();
    image->adoptPixels(width, height, decoded.releasePixels(), false);
    return true;
}

bool KImageHandlerJpg::encodeToBuffer(const KImage& image, int quality, unsigned char* buffer,
                                      size_t capacity, size_t* written) {
    if (written) *written = 0;
    if (!written || !image.getPixels() || image.getWidth() <= 0 || image.getHeight() <= 0) return false;
    EncodeState state;
    std::vector<JSAMPLE> row;
    if (!encodeJpeg(state, image, quality, buffer, capacity, row)) return false;
    *written = state.destination.dataCount;
    return true;
}

bool KImageHandlerJpg::encode(const KImage* image, unsigned char** bytes, size_t* count, int quality) {
    if (!bytes || !count) return false;
    *bytes = nullptr;
    *count = 0;
    if (!image || !image->getPixels() || image->getWidth() <= 0 || image->getHeight() <= 0) return false;
    // One array, sized once, far above what any JPEG of this picture needs.
    const size_t capacity = size_t(image->getWidth()) * size_t(image->getHeight()) * 6 + 4096;
    unsigned char* buffer = new (std::nothrow) unsigned char[capacity];
    if (!buffer) return false;
    size_t written = 0;
    if (!encodeToBuffer(*image, quality, buffer, capacity, &written)) {
        delete[] buffer;
        return false;
    }
    *bytes = buffer;
    *count = written;
    return true;
}
