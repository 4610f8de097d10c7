// The second bare baseline of the start-up benchmark: the same work the game does before and
// around its first frame, written straight against the raw libraries (SDL2, OpenGL, libpng,
// TinyXML, vorbisfile), without any of our engine code. It opens a window of the game's size with
// an OpenGL context and the sound device as the game opens them, then works through a list of
// files (one per line, "<what> <path>" or "write <path> <bytes>"), made by the benchmark from a
// recorded start of the game, in the listed order:
//   xml     the file read and parsed with TinyXML;
//   png     the file read, decoded with libpng into RGBA and uploaded as one texture padded to
//           power-of-two sides (the game's engine keeps pictures in power-of-two textures too);
//   stream  the file read into memory and opened with vorbisfile: headers only, kept open until
//           exit, as a music stream that has not played yet;
//   sample  the file read and decoded whole with vorbisfile, as a sound effect;
//   read    the file read whole;
//   write   that many bytes written to the file at exit (through "<path>.tmp" and a rename when
//           the path ends in ".xml", as settings are written).
// Then it clears the window with the splash screen's background colour (the game's first frame
// shows the background only: the first logo waits before it fades in), presents once, writes the
// files, shuts the video down and exits with the sound device still open, as the game does. Usage: bare_start_same_work <width> <height> <list file>; the working folder is
// the game's folder, as the game's is.
#include <GL/gl.h>
#include <SDL.h>
#include <png.h>
#include <tinyxml.h>
#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

bool readWhole(const std::string& path, std::vector<unsigned char>& bytes) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    bytes.resize(size > 0 ? size_t(size) : 0);
    const bool ok = size >= 0 && std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    std::fclose(file);
    return ok;
}

struct Cursor {
    const unsigned char* data;
    size_t size, position;
};

void readCursor(png_structp png, png_bytep out, size_t length) {
    auto* cursor = static_cast<Cursor*>(png_get_io_ptr(png));
    if (length > cursor->size - cursor->position) png_error(png, "short");
    std::memcpy(out, cursor->data + cursor->position, length);
    cursor->position += length;
}

int powerOfTwo(int n) {
    int p = 1;
    while (p < n)
        p <<= 1;
    return p;
}

// Decodes an 8-bit RGBA PNG straight into the top-left corner of a buffer with power-of-two sides
// and uploads it as a texture. False when the file is no such PNG.
bool decodeAndUpload(const std::vector<unsigned char>& bytes, std::vector<GLuint>& textures) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::unique_ptr<unsigned char[]> pixels;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    Cursor cursor{bytes.data(), bytes.size(), 0};
    png_set_read_fn(png, &cursor, readCursor);
    png_read_info(png, info);
    const int width = int(png_get_image_width(png, info)), height = int(png_get_image_height(png, info));
    if (png_get_bit_depth(png, info) != 8 || png_get_color_type(png, info) != PNG_COLOR_TYPE_RGBA)
        png_error(png, "not 8-bit RGBA");
    const int texWidth = powerOfTwo(width), texHeight = powerOfTwo(height);
    const size_t stride = size_t(texWidth) * 4;
    pixels.reset(new unsigned char[stride * size_t(texHeight)]());
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[size_t(y)] = pixels.get() + size_t(y) * stride;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);

    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texWidth, texHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.get());
    textures.push_back(texture);
    return true;
}

struct MemoryStream {
    std::vector<unsigned char> bytes;
    size_t position = 0;
};

size_t memoryRead(void* out, size_t size, size_t count, void* source) {
    auto* stream = static_cast<MemoryStream*>(source);
    const size_t wanted = size * count;
    const size_t left = stream->bytes.size() - stream->position;
    const size_t n = wanted < left ? wanted : left;
    std::memcpy(out, stream->bytes.data() + stream->position, n);
    stream->position += n;
    return size ? n / size : 0;
}

int memorySeek(void* source, ogg_int64_t offset, int whence) {
    auto* stream = static_cast<MemoryStream*>(source);
    ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? ogg_int64_t(stream->position)
                                                                   : ogg_int64_t(stream->bytes.size());
    const ogg_int64_t to = base + offset;
    if (to < 0 || to > ogg_int64_t(stream->bytes.size())) return -1;
    stream->position = size_t(to);
    return 0;
}

long memoryTell(void* source) {
    return long(static_cast<MemoryStream*>(source)->position);
}

const ov_callbacks kMemoryCallbacks = {memoryRead, memorySeek, nullptr, memoryTell};

struct OpenStream {
    std::unique_ptr<MemoryStream> source;
    std::unique_ptr<OggVorbis_File> file;
};

void silence(void*, Uint8* out, int bytes) {
    std::memset(out, 0, size_t(bytes));
}

bool writeBytes(const std::string& path, size_t size) {
    const bool settings = path.size() > 4 && path.compare(path.size() - 4, 4, ".xml") == 0;
    const std::string target = settings ? path + ".tmp" : path;
    FILE* file = std::fopen(target.c_str(), "wb");
    if (!file) return false;
    const std::string bytes(size, 'x');
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    ok = std::fclose(file) == 0 && ok;
    if (ok && settings) ok = std::rename(target.c_str(), path.c_str()) == 0;
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <width> <height> <list file>\n", argv[0]);
        return 2;
    }
    const int width = std::atoi(argv[1]);
    const int height = std::atoi(argv[2]);
    std::ifstream list(argv[3]);
    if (!list) {
        std::fprintf(stderr, "cannot read %s\n", argv[3]);
        return 1;
    }

    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                          height, SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "no OpenGL window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = silence;
    const SDL_AudioDeviceID audio = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (audio != 0) SDL_PauseAudioDevice(audio, 0);

    std::vector<GLuint> textures;
    std::vector<OpenStream> streams;
    std::vector<std::pair<std::string, size_t>> writes;
    std::string what, path;
    int failures = 0;
    while (list >> what) {
        std::getline(list >> std::ws, path);
        if (what == "write") {
            const size_t space = path.rfind(' ');
            if (space == std::string::npos) {
                ++failures;
                continue;
            }
            writes.emplace_back(path.substr(0, space), size_t(std::strtoull(path.c_str() + space + 1, nullptr, 10)));
            continue;
        }
        if (what == "xml") {
            TiXmlDocument document;
            if (!document.LoadFile(path.c_str())) ++failures;
            continue;
        }
        std::vector<unsigned char> bytes;
        if (!readWhole(path, bytes)) {
            ++failures;
            continue;
        }
        if (what == "png") {
            if (!decodeAndUpload(bytes, textures)) ++failures;
        } else if (what == "stream") {
            OpenStream stream{std::make_unique<MemoryStream>(), std::make_unique<OggVorbis_File>()};
            stream.source->bytes = std::move(bytes);
            if (ov_open_callbacks(stream.source.get(), stream.file.get(), nullptr, 0, kMemoryCallbacks) != 0) {
                ++failures;
                continue;
            }
            streams.push_back(std::move(stream));
        } else if (what == "sample") {
            MemoryStream source;
            source.bytes = std::move(bytes);
            OggVorbis_File file;
            if (ov_open_callbacks(&source, &file, nullptr, 0, kMemoryCallbacks) != 0) {
                ++failures;
                continue;
            }
            std::vector<char> pcm;
            char chunk[4096];
            int section = 0;
            long got = 0;
            while ((got = ov_read(&file, chunk, sizeof chunk, 0, 2, 1, &section)) > 0)
                pcm.insert(pcm.end(), chunk, chunk + got);
            ov_clear(&file);
        } else if (what != "read") {
            ++failures;
        }
    }

    // The first frame: the background, presented once.
    glViewport(0, 0, width, height);
    glClearColor(0.0f, 53.0f / 255.0f, 101.0f / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    glFinish();

    for (const auto& [target, size] : writes)
        if (!writeBytes(target, size)) ++failures;

    for (OpenStream& stream : streams)
        ov_clear(stream.file.get());
    if (!textures.empty()) glDeleteTextures(GLsizei(textures.size()), textures.data());
    // The game leaves its sound device open to the end of the process (closing it waits for SDL's
    // audio thread to drain two buffers' time); so does this program: only the video is shut.
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (failures != 0) {
        std::fprintf(stderr, "%d entries of the list failed\n", failures);
        return 1;
    }
    return 0;
}
