/*
 * Parses the text of an effect file into emitter descriptions and evaluates the life curves they
 * hold. Read goes through the text line by line: Tokenize cuts a line into words, Read itself
 * handles the header, "emitter" and "end", and ReadProperty stores the other keywords in the open
 * emitter. Helpers report bad input by throwing a Fault; Read puts the line number in front and
 * turns it into a false return with an error text. The result is built in a local EffectFile and
 * handed over after the last check, so a failed read leaves the caller with an empty one.
 */
#include "platform/particles/PtcReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <set>
#include <string_view>
#include <vector>

namespace particles {

// Finds the first key at or after t and blends from the key before it: with keys (0, 0) and (0.5,
// 200), t = 0.25 gives f = 0.5 and a value of 100. A curve without keys gives 0.
float LifeCurve::At(float t) const {
    if (keys.empty()) return 0.0f;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        const Key& b = keys[i];
        if (t <= b.time) {
            const Key& a = keys[i - 1];
            // Keys read from a file have strictly increasing times, so the divisor is above zero.
            const float f = (t - a.time) / (b.time - a.time);
            return a.value + (b.value - a.value) * f;
        }
    }
    // For an ordinary t the loop has already returned; a t that is not a number fails each
    // comparison and ends here.
    return keys.back().value;
}

namespace {

// ---- Line tokens ----

struct Fault {
    // The helpers leave out the line number, which they do not know; the inner catch in Read adds
    // it.
    std::string text;
};

std::string Quote(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

std::string LineText(int line, const std::string& what) {
    return "line " + std::to_string(line) + ": " + what;
}

// Splits one line into words; a word in double quotes may hold spaces and '#'. '#' outside quotes
// begins a comment.
bool Tokenize(std::string_view line, std::vector<std::string_view>& words, std::string& error) {
    // The words are views into the caller's text, which must outlive them. Quotes are stripped, so
    // "" yields an empty word, and callers have to check for that.
    words.clear();
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        // A carriage return counts as a space, so files with Windows line endings read the same.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (c == '#') break;
        if (c == '"') {
            // There is no escape character: the next quote closes the word, so a word in quotes
            // cannot contain one.
            const size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) {
                error = "a quoted word has no closing quote";
                return false;
            }
            words.push_back(line.substr(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        size_t j = i;
        // A '#' ends a bare word even without a space before it, so 12#note gives the word 12. A
        // quote inside a bare word is an ordinary character.
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r' && line[j] != '#')
            ++j;
        words.push_back(line.substr(i, j - i));
        i = j;
    }
    return true;
}

// ---- Values ----

float Number(std::string_view word, float low, float high, const char* what) {
    float value = 0.0f;
    const char* first = word.data();
    const char* last = word.data() + word.size();
    // std::from_chars accepts a minus sign but no plus sign, so a leading plus is skipped here.
    if (!word.empty() && *first == '+') ++first;
    const auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
    // Requiring end == last refuses trailing text such as 5px. The finite check is needed because
    // from_chars also accepts inf and nan.
    if (ec != std::errc() || end != last || !std::isfinite(value))
        throw Fault{Quote(word) + " is not a number"};
    // Both limits belong to the range.
    if (value < low || value > high) {
        char text[160];
        // snprintf cuts the message to the buffer, so a very long word shortens the text and
        // cannot overrun it.
        std::snprintf(text, sizeof text, "%s %s is out of range %g..%g", what, std::string(word).c_str(),
                      double(low), double(high));
        throw Fault{text};
    }
    return value;
}

long long Integer(std::string_view word, long long low, long long high, const char* what) {
    long long value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // 1.5 is refused because parsing stops at the point. A number too big for long long sets ec,
    // so it gets this message and not the range message.
    if (ec != std::errc() || end != word.data() + word.size())
        throw Fault{Quote(word) + " is not a whole number"};
    if (value < low || value > high)
        throw Fault{std::string(what) + " " + std::string(word) + " is out of range " + std::to_string(low) +
                    ".." + std::to_string(high)};
    return value;
}

void Expect(const std::vector<std::string_view>& words, size_t count, const char* what) {
    // words[0] is the keyword and is not counted: "size 16 4" has three words and passes with a
    // count of 2. The list must not be empty, or the unsigned subtraction would wrap.
    if (words.size() - 1 != count)
        throw Fault{Quote(words[0]) + " takes " + std::to_string(count) +
                    (count == 1 ? " value" : " values") + ", not " + std::to_string(words.size() - 1) + " (" +
                    what + ")"};
}

void AddKey(LifeCurve& curve, float time, float value, const char* what) {
    if (curve.keys.size() >= PtcReader::kMaxKeys)
        throw Fault{std::string("more than ") + std::to_string(PtcReader::kMaxKeys) + " " + what + " keys"};
    // Equal times are refused as well, because LifeCurve::At divides by the distance between
    // neighbouring keys.
    if (!curve.keys.empty() && time <= curve.keys.back().time)
        throw Fault{std::string(what) + " keys must come in increasing time order"};
    curve.keys.push_back({time, value});
}

bool SafeTextureName(std::string_view name) {
    if (name.empty() || name.size() > PtcReader::kMaxNameBytes) return false;
    if (name.front() == '/' || name.front() == '\\') return false;
    // No step out of the texture folder.
    size_t start = 0;
    // Tests each part between slashes of either kind: fire/../x is refused for its middle part,
    // while fire..x passes because a part must be exactly ".." to count. After the last part,
    // start becomes size + 1 and the loop ends.
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

// ---- Emitter properties ----

void ReadProperty(const std::vector<std::string_view>& w, EmitterDesc& e, std::set<std::string>& seen) {
    const std::string_view key = w[0];
    // These keywords add an entry to a list each time, so they may be repeated; a second use of
    // another keyword in the same emitter is an error.
    const bool repeatable = key == "color" || key == "alpha" || key == "texture";
    if (!repeatable && !seen.insert(std::string(key)).second)
        throw Fault{Quote(key) + " is given twice in emitter " + Quote(e.name)};

    // Each branch checks the number of words before it reads w[1] and beyond, because the vector
    // holds just what stood on the line.
    if (key == "position") {
        Expect(w, 2, "x y");
        e.x = Number(w[1], -100000, 100000, "position x");
        e.y = Number(w[2], -100000, 100000, "position y");
    } else if (key == "seed") {
        Expect(w, 1, "a whole number");
        // The upper limit is the largest uint32_t, so the cast loses nothing.
        e.seed = uint32_t(Integer(w[1], 0, 4294967295LL, "seed"));
    } else if (key == "duration") {
        Expect(w, 1, "milliseconds");
        // The lower limit is one simulation step. ParticleSim::Step relies on it when it wraps a
        // looping clock with a single subtraction.
        e.duration = Number(w[1], 10, 600000, "duration");
    } else if (key == "loop") {
        Expect(w, 1, "0 once, 1 repeat, 2 for ever");
        // The numbers are those of MAGIC_NOLOOP, MAGIC_LOOP and MAGIC_FOREVER, and ParticleSim
        // uses the value unconverted.
        e.loop = int(Integer(w[1], 0, 2, "loop"));
    } else if (key == "interval1") {
        Expect(w, 1, "milliseconds");
        e.interval1 = Number(w[1], 0, 600000, "interval1");
    } else if (key == "rate") {
        Expect(w, 1, "particles per second");
        e.rate = Number(w[1], 0, 20000, "rate");
    } else if (key == "max") {
        Expect(w, 1, "living particles");
        e.maxParticles = int(Integer(w[1], 1, 20000, "max"));
    } else if (key == "life") {
        Expect(w, 2, "milliseconds and spread");
        e.life = Number(w[1], 10, 600000, "life");
        // The spread may exceed the life itself; Spawn raises a result that falls too low to one
        // step.
        e.lifeSpread = Number(w[2], 0, 600000, "life spread");
    } else if (key == "speed") {
        Expect(w, 2, "pixels per second and spread");
        // A negative speed is allowed and sends particles opposite to their direction.
        e.speed = Number(w[1], -10000, 10000, "speed");
        e.speedSpread = Number(w[2], 0, 10000, "speed spread");
    } else if (key == "direction") {
        Expect(w, 2, "degrees and spread");
        e.direction = Number(w[1], -3600, 3600, "direction");
        e.directionSpread = Number(w[2], 0, 360, "direction spread");
    } else if (key == "size") {
        Expect(w, 2, "pixels and spread");
        e.size = Number(w[1], 0, 2048, "size");
        e.sizeSpread = Number(w[2], 0, 2048, "size spread");
    } else if (key == "grow") {
        Expect(w, 1, "size at the end of life, times the size at birth");
        e.grow = Number(w[1], 0, 100, "grow");
    } else if (key == "rotation") {
        Expect(w, 2, "degrees and spread");
        e.rotation = Number(w[1], -3600, 3600, "rotation");
        e.rotationSpread = Number(w[2], 0, 3600, "rotation spread");
    } else if (key == "spin") {
        Expect(w, 2, "degrees per second and spread");
        e.spin = Number(w[1], -3600, 3600, "spin");
        e.spinSpread = Number(w[2], 0, 3600, "spin spread");
    } else if (key == "gravity") {
        Expect(w, 2, "x y in pixels per second per second");
        e.gravityX = Number(w[1], -100000, 100000, "gravity x");
        e.gravityY = Number(w[2], -100000, 100000, "gravity y");
    } else if (key == "shape") {
        // The number of values depends on the kind of shape, so only the presence of w[1] is
        // checked here and each kind then checks its own count.
        if (w.size() < 2) throw Fault{"\"shape\" needs point, rect, circle or line"};
        if (w[1] == "point") {
            Expect(w, 1, "point");
            e.shape = EmitterShape::Point;
        } else if (w[1] == "rect") {
            Expect(w, 3, "rect width height");
            e.shape = EmitterShape::Rect;
            e.shapeWidth = Number(w[2], 0, 10000, "rect width");
            e.shapeHeight = Number(w[3], 0, 10000, "rect height");
        } else if (w[1] == "circle") {
            Expect(w, 2, "circle radius");
            e.shape = EmitterShape::Circle;
            // The radius shares shapeWidth with the other shapes, and Spawn reads it from there.
            e.shapeWidth = Number(w[2], 0, 10000, "circle radius");
        } else if (w[1] == "line") {
            Expect(w, 2, "line length");
            e.shape = EmitterShape::Line;
            e.shapeWidth = Number(w[2], 0, 10000, "line length");
        } else {
            throw Fault{"unknown shape " + Quote(w[1]) + " (point, rect, circle or line)"};
        }
    } else if (key == "blend") {
        Expect(w, 1, "additive or alpha");
        if (w[1] == "additive")
            e.additive = true;
        else if (w[1] == "alpha")
            e.additive = false;
        else
            throw Fault{"unknown blend " + Quote(w[1]) + " (additive or alpha)"};
    } else if (key == "color") {
        Expect(w, 4, "life fraction, red, green, blue");
        // The four numbers are parsed before a key is added, so the three curves cannot end up
        // with different lengths.
        const float t = Number(w[1], 0, 1, "color time");
        const float r = Number(w[2], 0, 255, "red");
        const float g = Number(w[3], 0, 255, "green");
        const float b = Number(w[4], 0, 255, "blue");
        // Red alone goes through AddKey. Green and blue get a key at the same time in the same
        // step, so the limit and order checks made for red cover them too.
        AddKey(e.red, t, r, "color");
        e.green.keys.push_back({t, g});
        e.blue.keys.push_back({t, b});
    } else if (key == "alpha") {
        Expect(w, 2, "life fraction and alpha");
        const float t = Number(w[1], 0, 1, "alpha time");
        AddKey(e.alpha, t, Number(w[2], 0, 255, "alpha"), "alpha");
    } else if (key == "texture") {
        Expect(w, 3, "file, width and height in the atlas");
        if (e.frames.size() >= PtcReader::kMaxFrames)
            throw Fault{"more than " + std::to_string(PtcReader::kMaxFrames) + " texture frames"};
        if (!SafeTextureName(w[1]))
            throw Fault{"texture name " + Quote(w[1]) + " must be a relative path inside the texture folder"};
        TextureFrame frame;
        frame.file = std::string(w[1]);
        frame.width = int(Integer(w[2], 1, 1024, "texture width"));
        frame.height = int(Integer(w[3], 1, 1024, "texture height"));
        // The order of the texture lines is the order of the frames: with "animate life" the first
        // is shown at birth and the last at the end of life.
        e.frames.push_back(frame);
    } else if (key == "animate") {
        Expect(w, 1, "life or random");
        if (w[1] == "life")
            e.frameChoice = FrameChoice::Life;
        else if (w[1] == "random")
            e.frameChoice = FrameChoice::Random;
        else
            throw Fault{"unknown animate " + Quote(w[1]) + " (life or random)"};
    } else {
        seen.erase(std::string(key));
        throw Fault{"unknown keyword " + Quote(key)};
    }
}

void FinishEmitter(EmitterDesc& e) {
    // Spawn and PrepareRender use the frame count minus one as the highest index, so an emitter
    // needs at least one frame.
    if (e.frames.empty()) throw Fault{"emitter " + Quote(e.name) + " names no texture"};
    // Testing red is enough, since the three colour curves are filled together. Without keys the
    // particles are white and, by the alpha default below, opaque.
    if (e.red.keys.empty()) {
        e.red.keys.push_back({0, 255});
        e.green.keys.push_back({0, 255});
        e.blue.keys.push_back({0, 255});
    }
    if (e.alpha.keys.empty()) e.alpha.keys.push_back({0, 255});
}

} // namespace

// ---- Reading ----

bool PtcReader::Read(const char* bytes, size_t size, EffectFile& out, std::string& error) {
    out = EffectFile();
    error.clear();
    // A null pointer with size 0 passes as an empty text and fails later for want of a header.
    if (bytes == nullptr && size > 0) {
        error = "no bytes to read";
        return false;
    }
    if (size > kMaxFileBytes) {
        error = "the file is larger than " + std::to_string(kMaxFileBytes) + " bytes";
        return false;
    }
    const std::string_view text(bytes == nullptr ? "" : bytes, size);
    EffectFile file;
    // Set exactly while the reader is between an "emitter" line and its "end"; the checks below
    // use it as that state.
    std::unique_ptr<EmitterDesc> open;
    // Single-use keywords already met in the open emitter; names below covers the emitters of the
    // whole file.
    std::set<std::string> seen;
    std::set<std::string> names;
    bool header = false;
    int lineNumber = 0;
    int openedAt = 0;
    std::vector<std::string_view> words;
    size_t start = 0;
    try {
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            // The last line may lack its newline. A newline at the very end starts no further
            // line, because start then equals the text size.
            if (end == std::string_view::npos) end = text.size();
            const std::string_view line = text.substr(start, end - start);
            start = end + 1;
            // Counted before blank and comment lines are skipped, so the number in an error
            // matches what a text editor shows.
            ++lineNumber;
            try {
                if (line.size() > kMaxLineBytes)
                    throw Fault{"longer than " + std::to_string(kMaxLineBytes) + " bytes"};
                for (const char c : line) {
                    // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass
                    // for control characters without this cast.
                    const unsigned char u = static_cast<unsigned char>(c);
                    if ((u < 0x20 && c != '\t' && c != '\r') || u == 0x7F) {
                        char what[48];
                        std::snprintf(what, sizeof what, "control character 0x%02X", u);
                        throw Fault{what};
                    }
                }
                std::string tokenError;
                if (!Tokenize(line, words, tokenError)) throw Fault{tokenError};
                // Skipped before the header test, so comments and blank lines may stand above the
                // "ptc" line.
                if (words.empty()) continue;
                if (!header) {
                    if (words[0] != "ptc" || words.size() != 2)
                        throw Fault{"the file does not begin with \"ptc " + std::to_string(kVersion) + "\""};
                    const long long version = Integer(words[1], 0, 1000000, "version");
                    if (version != kVersion)
                        throw Fault{"version " + std::to_string(version) +
                                    " is not supported (this reader knows " + std::to_string(kVersion) + ")"};
                    file.version = int(version);
                    header = true;
                    continue;
                }
                if (words[0] == "emitter") {
                    if (open)
                        throw Fault{"\"emitter\" inside emitter " + Quote(open->name) + " (missing \"end\")"};
                    Expect(words, 1, "its name");
                    if (words[1].empty() || words[1].size() > kMaxNameBytes)
                        throw Fault{"an emitter name must have 1 to " + std::to_string(kMaxNameBytes) +
                                    " bytes"};
                    if (file.emitters.size() >= kMaxEmitters)
                        throw Fault{"more than " + std::to_string(kMaxEmitters) + " emitters"};
                    // insert reports whether the name was new. Names must be unique because
                    // Magic_LoadEmitter picks an emitter by its name.
                    if (!names.insert(std::string(words[1])).second)
                        throw Fault{"a second emitter named " + Quote(words[1])};
                    open = std::make_unique<EmitterDesc>();
                    open->name = std::string(words[1]);
                    openedAt = lineNumber;
                    // Cleared for each emitter, or the second one could not set a position after
                    // the first had done so.
                    seen.clear();
                } else if (words[0] == "end") {
                    if (!open) throw Fault{"\"end\" without an emitter"};
                    Expect(words, 0, "nothing");
                    FinishEmitter(*open);
                    // release() passes ownership to the shared pointer and leaves open null, which
                    // marks the emitter as closed.
                    file.emitters.push_back(std::shared_ptr<const EmitterDesc>(open.release()));
                } else {
                    if (!open) throw Fault{Quote(words[0]) + " outside an emitter"};
                    ReadProperty(words, *open, seen);
                }
            } catch (const Fault& fault) {
                // Thrown from inside a handler, so it goes to the outer catch, which ends the
                // reading: the first bad line is the one reported.
                throw Fault{LineText(lineNumber, fault.text)};
            }
        }
        if (!header)
            throw Fault{LineText(std::max(lineNumber, 1),
                                 "the file does not begin with \"ptc " + std::to_string(kVersion) + "\"")};
        // The error carries the last line read and also names the line where the emitter began,
        // which is usually the more useful place to look.
        if (open)
            throw Fault{LineText(lineNumber, "emitter " + Quote(open->name) + " (line " +
                                                 std::to_string(openedAt) + ") has no \"end\"")};
    } catch (const Fault& fault) {
        error = fault.text;
        return false;
    }
    out = std::move(file);
    return true;
}

} // namespace particles
