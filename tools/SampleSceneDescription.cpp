#include "tools/SampleSceneDescription.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace sampledata {

namespace {

namespace fs = std::filesystem;

bool parseNumber(const std::string& word, float& value) {
    if (word.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const double parsed = std::strtod(word.c_str(), &end);
    if (end != word.c_str() + word.size() || errno != 0 || !std::isfinite(parsed) ||
        std::fabs(parsed) > 1.0e6)
        return false;
    value = float(parsed);
    return true;
}

bool parseInt(const std::string& word, int low, int high, int& value) {
    float parsed = 0;
    if (!parseNumber(word, parsed) || parsed != std::floor(parsed) || parsed < float(low) ||
        parsed > float(high))
        return false;
    value = int(parsed);
    return true;
}

} // namespace

bool SampleSceneDescription::fail(const std::string& source, int line, const std::string& message) {
    if (m_error.empty()) m_error = source + ":" + std::to_string(line) + ": " + message;
    return false;
}

const SampleSceneDescription::Scene* SampleSceneDescription::find(const std::string& id) const {
    for (const Scene& scene : m_scenes)
        if (scene.id == id) return &scene;
    return nullptr;
}

bool SampleSceneDescription::splitWords(const std::string& line, std::vector<std::string>& words) {
    words.clear();
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '"') {
            const size_t close = line.find('"', i + 1);
            if (close == std::string::npos) return false;
            words.push_back(line.substr(i + 1, close - i - 1));
            i = close + 1;
        } else if (c == '#' &&
                   (i + 1 >= line.size() || !std::isxdigit(static_cast<unsigned char>(line[i + 1])))) {
            break; // a comment; "#" followed by a hex digit is a colour
        } else {
            size_t end = i;
            while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r' &&
                   line[end] != '"')
                ++end;
            words.push_back(line.substr(i, end - i));
            i = end;
        }
    }
    return true;
}

bool SampleSceneDescription::parseColour(const std::string& word, Rgb& colour) {
    if (word.size() != 7 || word[0] != '#') return false;
    for (size_t i = 1; i < 7; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(word[i]))) return false;
    const long value = std::strtol(word.c_str() + 1, nullptr, 16);
    colour = Rgb{int((value >> 16) & 0xFF), int((value >> 8) & 0xFF), int(value & 0xFF)};
    return true;
}

bool SampleSceneDescription::parse(const std::string& text, const std::string& sourceName) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    Scene* current = nullptr;
    std::vector<std::string> w;
    while (std::getline(in, line)) {
        ++number;
        if (!splitWords(line, w)) return fail(sourceName, number, "a quote is not closed");
        if (w.empty()) continue;
        const std::string& statement = w[0];

        if (statement == "scene") {
            if (w.size() != 4) return fail(sourceName, number, "scene takes: ID \"Caption\" #colour");
            Scene scene;
            scene.id = w[1];
            scene.caption = w[2];
            scene.source = sourceName;
            scene.line = number;
            if (scene.id.empty() || scene.id.find('/') != std::string::npos || scene.id == "." ||
                scene.id == "..")
                return fail(sourceName, number, "\"" + scene.id + "\" cannot be a scene folder");
            if (!parseColour(w[3], scene.background)) return fail(sourceName, number, "bad colour " + w[3]);
            if (const Scene* earlier = find(scene.id))
                return fail(sourceName, number,
                            "scene " + scene.id + " is described already (" + earlier->source + ":" +
                                std::to_string(earlier->line) + ")");
            m_scenes.push_back(scene);
            current = &m_scenes.back();
            continue;
        }

        Object object;
        size_t next = 0;
        if (statement == "object") {
            if (w.size() < 8) return fail(sourceName, number, "object takes: NAME X Y W H #colour \"Label\"");
            object.kind = Object::kPicture;
            if (!parseColour(w[6], object.colour)) return fail(sourceName, number, "bad colour " + w[6]);
            object.label = w[7];
            next = 8;
        } else if (statement == "teleport") {
            if (w.size() < 7) return fail(sourceName, number, "teleport takes: NAME X Y W H TARGET");
            object.kind = Object::kTeleport;
            object.layer = 0;
            object.target = w[6];
            if (object.target.empty()) return fail(sourceName, number, "a teleport needs a target scene");
            next = 7;
        } else {
            return fail(sourceName, number, "unknown statement " + statement);
        }
        if (current == nullptr) return fail(sourceName, number, statement + " before any scene");
        object.name = w[1];
        if (object.name.empty()) return fail(sourceName, number, "an object needs a name");
        float* box[4] = {&object.x, &object.y, &object.width, &object.height};
        for (int i = 0; i < 4; ++i)
            if (!parseNumber(w[2 + i], *box[i])) return fail(sourceName, number, "bad number " + w[2 + i]);
        if (object.width <= 0 || object.height <= 0)
            return fail(sourceName, number, "an object needs a width and a height above 0");
        while (next < w.size()) {
            const std::string& option = w[next];
            if (option == "circle" && object.kind == Object::kPicture) {
                object.ellipse = true;
                ++next;
            } else if (option == "layer" && next + 1 < w.size()) {
                if (!parseInt(w[next + 1], 0, 31, object.layer))
                    return fail(sourceName, number, "layer is 0 .. 31, not " + w[next + 1]);
                next += 2;
            } else if (option == "direction" && object.kind == Object::kTeleport && next + 1 < w.size()) {
                if (!parseInt(w[next + 1], 1, 9, object.direction))
                    return fail(sourceName, number, "direction is 1 .. 9, not " + w[next + 1]);
                next += 2;
            } else {
                return fail(sourceName, number, "unknown option " + option);
            }
        }
        for (const Object& other : current->objects)
            if (other.name == object.name)
                return fail(sourceName, number,
                            "object " + object.name + " is in scene " + current->id + " already");
        current->objects.push_back(object);
    }
    return true;
}

bool SampleSceneDescription::parseFolder(const std::string& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".txt") files.push_back(entry.path());
    if (files.empty()) return fail(folder, 0, "no scene descriptions (*.txt) here");
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in && !in.eof()) return fail(file.string(), 0, "cannot be read");
        if (!parse(text, file.filename().string())) return false;
    }
    return true;
}

} // namespace sampledata
