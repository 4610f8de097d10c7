// The second bare baseline of the start-up benchmark: the same work the game does before and
// around its first frame, written straight against the raw libraries (SDL2, OpenGL, libpng,
// TinyXML, vorbisfile), without any of our engine code. It opens a window of the game's size with
// an OpenGL context and the sound device as the game opens them, then works through a list of
// files (one per line, "<what> <path>" or "write <path> <bytes>"), made by the benchmark from a
// recorded start of the game, in the listed order:
//   xml     the file read and parsed with TinyXML;
//   png     the file read and decoded with libpng into RGBA, kept decoded to the end (the game
//           keeps its start-up pictures decoded until they are first drawn, and uploads them then);
//   logo    the picture (one of those decoded) that the first frame shows;
//   stream  the file read into memory and opened with vorbisfile: headers only, kept open until
//           exit, as a music stream that has not played yet;
//   sample  the file read and decoded whole with vorbisfile, as a sound effect;
//   read    the file read whole;
//   write   that many bytes written to the file at exit (settings, ending in ".xml", as the game
//           writes them: through "<path>.tmp", flushed, renamed, the folder flushed).
// Then the first frame as the game's shows it: the window cleared, the splash background filled
// over it, the first logo uploaded in the engine's tile layout and drawn at alpha 0 (its fade-in
// starts there), blended; presented once. Then it writes the files, shuts the video down and exits
// with the sound device still open, as the game does.
// Usage: bare_start_same_work <width> <height> <list file>, run in the game's folder.
#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL.h>
#include <png.h>
#include <tinyxml.h>
#include <vorbis/vorbisfile.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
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

struct Picture {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char[]> rgba;
};

// Decodes an 8-bit RGBA PNG into a buffer of its own, kept until exit (the game keeps its
// start-up pictures decoded until they are first drawn). False when the file is no such PNG.
bool decode(const std::vector<unsigned char>& bytes, Picture& picture) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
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
    picture.rgba.reset(new unsigned char[size_t(width) * size_t(height) * 4]);
    picture.width = width;
    picture.height = height;
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[size_t(y)] = picture.rgba.get() + size_t(y) * size_t(width) * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// One texture of a picture: the part x, y, width x height, in a texture of power-of-two sides
// (at least 64), a 2D texture when square and a rectangle texture otherwise.
struct Tile {
    int x, y, width, height;
    GLenum target;
    GLuint texture;
    int texWidth, texHeight;
};

// Uploads a picture as the engine lays it out: a 1024 x 768 one in four tiles of 512 x 512 and
// 512 x 256, any other up to 1024 texels a side in one texture. Straight from the decoded rows.
std::vector<Tile> uploadTiles(const Picture& picture) {
    std::vector<Tile> tiles;
    if (picture.width == 1024 && picture.height == 768) {
        for (int y : {0, 512})
            for (int x : {0, 512})
                tiles.push_back(Tile{x, y, 512, y == 0 ? 512 : 256, 0, 0, 0, 0});
    } else {
        tiles.push_back(Tile{0, 0, picture.width, picture.height, 0, 0, 0, 0});
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, picture.width);
    std::vector<unsigned char> cleared;
    for (Tile& tile : tiles) {
        tile.texWidth = std::max(64, powerOfTwo(tile.width));
        tile.texHeight = std::max(64, powerOfTwo(tile.height));
        tile.target = tile.texWidth == tile.texHeight ? GL_TEXTURE_2D : GL_TEXTURE_RECTANGLE_ARB;
        glGenTextures(1, &tile.texture);
        glBindTexture(tile.target, tile.texture);
        glTexParameteri(tile.target, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(tile.target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        const unsigned char* first = picture.rgba.get() + (size_t(tile.y) * size_t(picture.width) + size_t(tile.x)) * 4;
        if (tile.texWidth == tile.width && tile.texHeight == tile.height) {
            glTexImage2D(tile.target, 0, GL_RGBA8, tile.texWidth, tile.texHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, first);
        } else {
            cleared.assign(size_t(tile.texWidth) * size_t(tile.texHeight) * 4, 0);
            glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
            glTexImage2D(tile.target, 0, GL_RGBA8, tile.texWidth, tile.texHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         cleared.data());
            glPixelStorei(GL_UNPACK_ROW_LENGTH, picture.width);
            glTexSubImage2D(tile.target, 0, 0, 0, tile.width, tile.height, GL_RGBA, GL_UNSIGNED_BYTE, first);
        }
    }
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    return tiles;
}

// The first frame as the game shows it: the splash background over the window, then the first
// logo at alpha 0 (its fade-in begins there), placed as the splash screen places it (full height
// but the last row, centred), one textured quad per tile, blended; presented once.
void drawFirstFrame(SDL_Window* window, int width, int height, const Picture* logo, std::vector<Tile>& tiles) {
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, height, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor4ub(0, 53, 101, 255);
    glBegin(GL_QUADS);
    glVertex2f(0, 0);
    glVertex2f(float(width), 0);
    glVertex2f(float(width), float(height));
    glVertex2f(0, float(height));
    glEnd();
    if (logo && logo->width > 0 && logo->height > 0) {
        tiles = uploadTiles(*logo);
        const float scaled = std::ceil(float(logo->width) / float(logo->height) * float(height));
        const float x0 = float(width) * 0.5f - scaled * 0.5f;
        const float sx = (float(width) - 2 * x0) / float(logo->width);
        const float sy = float(height - 1) / float(logo->height);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glColor4ub(255, 255, 255, 0);
        for (const Tile& tile : tiles) {
            const bool rectangle = tile.target == GL_TEXTURE_RECTANGLE_ARB;
            const float u = rectangle ? float(tile.width) : float(tile.width) / float(tile.texWidth);
            const float v = rectangle ? float(tile.height) : float(tile.height) / float(tile.texHeight);
            const float left = x0 + float(tile.x) * sx, top = float(tile.y) * sy;
            const float right = left + float(tile.width) * sx, bottom = top + float(tile.height) * sy;
            glEnable(tile.target);
            glBindTexture(tile.target, tile.texture);
            glBegin(GL_QUADS);
            glTexCoord2f(0, 0);
            glVertex2f(left, top);
            glTexCoord2f(u, 0);
            glVertex2f(right, top);
            glTexCoord2f(u, v);
            glVertex2f(right, bottom);
            glTexCoord2f(0, v);
            glVertex2f(left, bottom);
            glEnd();
            glDisable(tile.target);
        }
        glDisable(GL_BLEND);
    }
    SDL_GL_SwapWindow(window);
    glFinish();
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

// Writes `size` bytes to the file; settings (".xml") as the game writes them safely: to
// "<path>.tmp", flushed to the disk, renamed over the file, and the folder flushed.
bool writeBytes(const std::string& path, size_t size) {
    const bool settings = path.size() > 4 && path.compare(path.size() - 4, 4, ".xml") == 0;
    const std::string target = settings ? path + ".tmp" : path;
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    const std::string bytes(size, 'x');
    bool ok = ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
    if (settings) ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (!ok || !settings) return ok;
    if (std::rename(target.c_str(), path.c_str()) != 0) return false;
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash);
    const int dir = ::open(folder.c_str(), O_RDONLY | O_CLOEXEC | O_DIRECTORY);
    if (dir < 0) return false;
    ok = ::fsync(dir) == 0;
    return ::close(dir) == 0 && ok;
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

    std::map<std::string, Picture> pictures;
    std::string logoPath;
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
        if (what == "logo") {
            logoPath = path;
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
            if (!decode(bytes, pictures[path])) ++failures;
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

    const auto logo = pictures.find(logoPath);
    if (!logoPath.empty() && logo == pictures.end()) ++failures;
    std::vector<Tile> tiles;
    drawFirstFrame(window, width, height, logo != pictures.end() ? &logo->second : nullptr, tiles);

    for (const auto& [target, size] : writes)
        if (!writeBytes(target, size)) ++failures;

    for (OpenStream& stream : streams)
        ov_clear(stream.file.get());
    for (const Tile& tile : tiles)
        glDeleteTextures(1, &tile.texture);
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
