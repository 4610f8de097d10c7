#include "tools/SampleVertexAnimations.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

namespace sampledata {

namespace {

namespace fs = std::filesystem;

constexpr double kPi = 3.14159265358979323846;

// Where a grid point (u, v) of the picture (0..1, v down from the top) lies in a frame, in mesh
// coordinates: design pixels from the object's centre, y up.
using Shape = std::function<void(int frame, double u, double v, float& x, float& y)>;

// A mesh of columns x rows cells over the whole texture, two triangles a cell turning the same way
// as the scene draws them, each frame shaped by `shape`.
VaoFile grid(int columns, int rows, int frames, const Shape& shape) {
    VaoFile file;
    const int across = columns + 1;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            const int topLeft = row * across + column, topRight = topLeft + 1;
            const int bottomLeft = topLeft + across, bottomRight = bottomLeft + 1;
            const float u0 = float(column) / float(columns), u1 = float(column + 1) / float(columns);
            const float v0 = float(row) / float(rows), v1 = float(row + 1) / float(rows);
            VaoFile::Face lower, upper;
            lower.vertex[0] = bottomLeft, lower.vertex[1] = bottomRight, lower.vertex[2] = topRight;
            const float lowerUv[6] = {u0, v1, u1, v1, u1, v0};
            upper.vertex[0] = bottomLeft, upper.vertex[1] = topRight, upper.vertex[2] = topLeft;
            const float upperUv[6] = {u0, v1, u1, v0, u0, v0};
            std::copy(lowerUv, lowerUv + 6, lower.uv);
            std::copy(upperUv, upperUv + 6, upper.uv);
            file.faces.push_back(lower);
            file.faces.push_back(upper);
        }
    for (int f = 0; f < frames; ++f) {
        std::vector<float> positions;
        for (int row = 0; row <= rows; ++row)
            for (int column = 0; column <= columns; ++column) {
                float x = 0, y = 0;
                shape(f, double(column) / columns, double(row) / rows, x, y);
                positions.insert(positions.end(), {x, y, 0.0f});
            }
        file.frames.push_back(positions);
    }
    return file;
}

void box(VaoFile& file, const char* texture, float centreX, float centreY, float width, float height,
         int fps) {
    file.texture = texture;
    file.centreX = centreX;
    file.centreY = centreY;
    file.width = width;
    file.height = height;
    file.fps = fps;
}

// The tutorial's arrow: the game turns it from the point it comes from toward its target and keeps
// its right end there, so it points right, along its length, its tip at the right edge of its box,
// and bobs 6 pixels back from there and forth again.
VaoFile arrow() {
    const int frames = 12;
    VaoFile file = grid(1, 1, frames, [](int f, double u, double v, float& x, float& y) {
        x = float((u - 0.5) * 128 - 6 * (0.5 + 0.5 * std::sin(2 * kPi * f / frames)));
        y = float((0.5 - v) * 56);
    });
    file.prefix = "VERSION:1.1";
    box(file, "arrow.png", 640, 220, 128, 64, 12);
    return file;
}

// The journal's turtle, its shell rocking as it paddles.
VaoFile turtle() {
    const int frames = 16;
    VaoFile file = grid(4, 1, frames, [](int f, double u, double v, float& x, float& y) {
        const double phase = 2 * kPi * f / frames;
        x = float((u - 0.5) * 120 + 6 * (0.5 - v) * std::sin(phase));
        y = float((0.5 - v) * 60 + 4 * std::sin(phase + u * kPi));
    });
    file.prefix = "VERSION:1.1";
    box(file, "turtle.png", 560, 520, 128, 64, 12);
    return file;
}

// The door of a location: hinged on its left edge, it swings open over its frames, its free edge
// growing a little as it comes nearer. The handle's point is tracked.
VaoFile door() {
    const int frames = 10;
    auto angle = [](int f) { return double(f) / (frames - 1) * 75.0 * kPi / 180.0; };
    const double width = 80, height = 150;
    VaoFile file = grid(1, 1, frames, [&](int f, double u, double v, float& x, float& y) {
        const double a = angle(f);
        x = float(-width / 2 + width * u * std::cos(a));
        y = float((0.5 - v) * (height + 20 * u * std::sin(a)));
    });
    file.prefix = "VERSION:1.1";
    box(file, "door.png", 400, 435, float(width), float(height), 10);
    file.trackCount = 1;
    for (int f = 0; f < frames; ++f)
        file.tracks.push_back({float(-width / 2 + 0.85 * width * std::cos(angle(f))), 0,
                               SampleVertexAnimations::kMarkerEvent, 0});
    return file;
}

// A flag on its pole: fixed at the pole, a wave running out to its tip, which is tracked.
VaoFile flag() {
    const int frames = 12;
    auto wave = [](int f, double u) { return 8 * u * std::sin(2 * kPi * f / frames - 2 * kPi * u); };
    VaoFile file = grid(5, 2, frames, [&wave](int f, double u, double v, float& x, float& y) {
        x = float(-75 + 150 * u);
        y = float((0.5 - v) * 80 + wave(f, u));
    });
    file.prefix = "VERSION:1.1";
    box(file, "flag.png", 985, 225, 150, 90, 12);
    file.trackCount = 1;
    for (int f = 0; f < frames; ++f)
        file.tracks.push_back({75, float(wave(f, 1.0)), SampleVertexAnimations::kMarkerEvent, 0});
    return file;
}

// A tool's blade working along a piece from left to right, a step at a time; its tip is tracked
// and raises the step's event while the step lasts.
VaoFile stepBlade(int count) {
    const int stepFrames = SampleVertexAnimations::kFramesPerStep;
    const int frames = count * stepFrames + 1;
    const double travel = 240, width = 40, height = 100;
    auto tipX = [&](int f) { return -travel / 2 + travel * f / std::max(1, frames - 1); };
    VaoFile file = grid(1, 1, frames, [&](int f, double u, double v, float& x, float& y) {
        // The blade bites a little at the start of every step.
        const double bite = (f % stepFrames == 0) ? -6 : 0;
        x = float(tipX(f) + (u - 0.5) * width);
        y = float((0.5 - v) * height + height / 2 + bite);
    });
    file.prefix = "VERSION:1.1";
    box(file, "blade.png", 640, 300, float(travel + width), float(2 * height), 50);
    file.trackCount = 1;
    for (int f = 0; f < frames; ++f) {
        const int step = f / stepFrames;
        const float code = step < count ? SampleVertexAnimations::kMarkerEvent - 10.0f * float(step)
                                        : SampleVertexAnimations::kNoEvent;
        file.tracks.push_back({float(tipX(f)), 0, code, 0});
    }
    return file;
}

// A figure nodding once: its top leans forward and back, the top point tracked.
VaoFile nodding(int event) {
    const int frames = 8;
    const double width = 90, height = 110;
    auto lean = [](int f) { return 14.0 * std::sin(kPi * f / (frames - 1)); };
    VaoFile file = grid(1, 2, frames, [&](int f, double u, double v, float& x, float& y) {
        x = float((u - 0.5) * width + lean(f) * (1.0 - v));
        y = float((0.5 - v) * height);
    });
    file.prefix = "VERSION:1.1";
    box(file, "nod.png", 640, 300, float(width), float(height), 10);
    file.trackCount = 1;
    for (int f = 0; f < frames; ++f)
        file.tracks.push_back({float(lean(f)), float(height / 2),
                               f + 1 < frames ? -float(event) : SampleVertexAnimations::kNoEvent, 0});
    return file;
}

std::string upper(std::string text) {
    for (char& c : text)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool contains(const std::vector<std::string>& names, const std::string& name) {
    return std::any_of(names.begin(), names.end(),
                       [&name](const std::string& n) { return upper(n) == upper(name); });
}

bool vaoWriteFile(const fs::path& path, const std::string& bytes, std::string& error) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    out.close();
    if (bytes.empty() || !out) {
        error = "could not write " + path.string();
        return false;
    }
    return true;
}

bool writeGroup(const fs::path& folder, const std::vector<std::string>& names, std::string& error) {
    for (const std::string& name : names) {
        const VaoFile file = SampleVertexAnimations::animation(name);
        if (!vaoWriteFile(folder / (name + ".vao"), file.bytes(), error) ||
            !vaoWriteFile(folder / "textures" / file.texture, SampleVertexAnimations::texture(name).png(),
                          error))
            return false;
    }
    return true;
}

} // namespace

const std::vector<std::string>& SampleVertexAnimations::commonNames() {
    static const std::vector<std::string> names{"arrow", "turtle"};
    return names;
}

const std::vector<std::string>& SampleVertexAnimations::locationNames() {
    static const std::vector<std::string> names{"door", "flag"};
    return names;
}

bool SampleVertexAnimations::isCommon(const std::string& name) {
    return contains(commonNames(), name);
}

bool SampleVertexAnimations::isLocation(const std::string& name) {
    return contains(locationNames(), name);
}

int SampleVertexAnimations::stepsOf(const std::string& name) {
    const std::string key = upper(name);
    if (key.rfind("STEPS-", 0) != 0 || key.size() < 7 || key.size() > 8) return 0;
    int count = 0;
    for (size_t i = 6; i < key.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(key[i]))) return 0;
        count = count * 10 + (key[i] - '0');
    }
    return count >= 1 && count <= kMaxSteps ? count : 0;
}

int SampleVertexAnimations::nodEventOf(const std::string& name) {
    const std::string key = upper(name);
    if (key.rfind("NOD-", 0) != 0 || key.size() != 7) return 0;
    int event = 0;
    for (size_t i = 4; i < key.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(key[i]))) return 0;
        event = event * 10 + (key[i] - '0');
    }
    return event >= 201 && event <= 299 ? event : 0;
}

VaoFile SampleVertexAnimations::nod(int event) {
    return nodding(event);
}

VaoFile SampleVertexAnimations::steps(int count) {
    return stepBlade(std::clamp(count, 1, kMaxSteps));
}

VaoFile SampleVertexAnimations::animation(const std::string& name) {
    const std::string key = upper(name);
    if (const int count = stepsOf(name)) return steps(count);
    if (const int event = nodEventOf(name)) return nod(event);
    if (key == "ARROW") return arrow();
    if (key == "TURTLE") return turtle();
    if (key == "DOOR") return door();
    if (key == "FLAG") return flag();
    return VaoFile();
}

Canvas SampleVertexAnimations::texture(const std::string& name) {
    const std::string key = upper(name);
    if (nodEventOf(name) > 0) {
        // A stone mask: a grey face with two dark eyes.
        Canvas c(64, 64);
        const Rgb stone{150, 150, 140}, dark{40, 40, 40};
        c.fillEllipse(4, 4, 56, 56, stone);
        c.fillRect(18, 22, 8, 6, dark);
        c.fillRect(38, 22, 8, 6, dark);
        return c;
    }
    if (stepsOf(name) > 0) {
        // A steel blade on a wooden handle, the edge at the bottom.
        Canvas c(32, 128);
        const Rgb steel{190, 195, 205}, edge{240, 240, 245}, handle{120, 70, 30};
        c.fillRect(0, 0, 32, 56, handle);
        c.fillRect(6, 56, 20, 72, steel);
        c.fillRect(6, 120, 20, 8, edge);
        return c;
    }
    if (key == "ARROW") {
        // A yellow arrow pointing right, on a clear ground.
        Canvas c(128, 64);
        const Rgb yellow{250, 210, 60}, edge{150, 110, 20};
        c.fillRect(4, 20, 76, 24, edge);
        c.fillRect(4, 23, 76, 18, yellow);
        for (int x = 72; x < 128; ++x) {
            const int half = std::max(2, (128 - x) * 30 / 56);
            c.fillRect(x, 32 - half, 1, 2 * half, x % 2 == 0 ? yellow : edge);
        }
        return c;
    }
    if (key == "TURTLE") {
        Canvas c(128, 64);
        const Rgb shell{70, 140, 60}, dark{30, 80, 30}, skin{150, 190, 110};
        c.fillEllipse(100, 22, 26, 20, skin);
        c.fillEllipse(8, 4, 96, 56, dark);
        c.fillEllipse(12, 8, 88, 48, shell);
        for (int i = 0; i < 3; ++i)
            c.fillEllipse(24 + i * 22, 22, 18, 20, dark);
        return c;
    }
    if (key == "DOOR") {
        Canvas c(64, 128);
        const Rgb wood{130, 82, 44}, line{80, 48, 24}, brass{220, 180, 80};
        c.fill(wood);
        c.frame(3, line);
        for (int x = 16; x < 64; x += 16)
            c.fillRect(x, 0, 2, 128, line);
        c.fillCircle(54, 64, 4, brass);
        return c;
    }
    if (key == "FLAG") {
        // A harbour pennant: two colours split from corner to corner, a white ring in the middle.
        Canvas c(128, 64);
        const Rgb teal{20, 130, 140}, orange{240, 150, 40}, white{245, 245, 235};
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 128; ++x)
                c.put(x, y, x * 64 > y * 128 ? orange : teal, 255);
        c.fillCircle(64, 32, 20, white);
        c.fillCircle(64, 32, 12, teal);
        return c;
    }
    return Canvas(1, 1);
}

bool SampleVertexAnimations::writeCommon(const std::string& root, std::string& error) {
    return writeGroup(fs::path(root) / "res" / "vertexanimation" / "COMMON", commonNames(), error);
}

bool SampleVertexAnimations::writeSteps(const std::string& sceneFolder, const std::string& name,
                                        std::string& error) {
    if (stepsOf(name) == 0 && nodEventOf(name) == 0) {
        error = name + " is no step or nodding animation";
        return false;
    }
    return writeGroup(fs::path(sceneFolder) / "VAO", {name}, error);
}

bool SampleVertexAnimations::writeLocation(const std::string& sceneFolder, std::string& error) {
    return writeGroup(fs::path(sceneFolder) / "VAO", locationNames(), error);
}

} // namespace sampledata
