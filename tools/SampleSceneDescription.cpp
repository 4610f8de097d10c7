/*
 * Reads the sample scenes' line-based descriptions into scenes, close-ups, objects and item ids.
 * parseFolder feeds each text file to parse, which cuts a line into words, handles scene, closeup
 * and item lines itself and leaves the other statements to parseObject. Objects go to the scene or
 * close-up opened last, so the order of lines carries meaning. Reading stops at the first error,
 * which fail stores with its source and line, and what was read before it stays in m_scenes and
 * m_items. The attr options are checked while reading but stay text until applyAttributes writes
 * them into a scene node.
 */
#include "tools/SampleSceneDescription.h"

#include "scenes/ImagePlayerData.h"
#include "scenes/SceneFileAlphabet.h"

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

// The design area every scene fills.
constexpr float kDesignWidth = 1280.0f;
// parse refuses close-ups larger than this area, and its error message spells the two numbers out,
// so change them together.
constexpr float kDesignHeight = 768.0f;

// Accepts a word only if the whole of it is a finite number of at most a million either way. On
// failure value keeps what it had.
bool parseNumber(const std::string& word, float& value) {
    if (word.empty()) return false;
    char* end = nullptr;
    // strtod sets errno on overflow but never clears it, so an old error would otherwise make a
    // good number fail.
    errno = 0;
    const double parsed = std::strtod(word.c_str(), &end);
    // The end test refuses "12px", where reading stops after the 12, and isfinite refuses "inf"
    // and "nan", which strtod takes as numbers.
    if (end != word.c_str() + word.size() || errno != 0 || !std::isfinite(parsed) ||
        std::fabs(parsed) > 1.0e6)
        return false;
    value = float(parsed);
    return true;
}

// Goes through parseNumber, so "3.0" and "1e2" count as the whole numbers 3 and 100. The limit of
// a million there keeps each whole number exact in a float and the cast to int in range.
bool parseInt(const std::string& word, int low, int high, int& value) {
    float parsed = 0;
    if (!parseNumber(word, parsed) || parsed != std::floor(parsed) || parsed < float(low) ||
        parsed > float(high))
        return false;
    value = int(parsed);
    return true;
}

// A name that becomes one file name of the tree (a movie, an animation file, an effect).
bool isFileName(const std::string& name) {
    // "." and ".." are made of allowed characters, so the loop below would let them through; they
    // name folders, not files.
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.') return false;
    return true;
}

// The most frames a frame player of the sample gets.
constexpr int kMaxFrames = 32;

} // namespace

// The order that plays each frame once: 4 frames give "0-3", and a single frame gives "0" rather
// than a range.
std::string SampleSceneDescription::wholeOrder(int count) {
    return count <= 1 ? std::string("0") : "0-" + std::to_string(count - 1);
}

// Checks an order in two steps: first its characters and frame numbers, then whether the player
// class makes any frames of it. With 4 frames, "0-3,1^2" passes the first step, while "0-4" fails
// because the last index is 3.
bool SampleSceneDescription::isFrameOrder(const std::string& order, int count) {
    if (order.empty() || order.size() > 200 || count < 1) return false;
    for (size_t i = 0; i < order.size();) {
        const char c = order[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            size_t end = i;
            while (end < order.size() && std::isdigit(static_cast<unsigned char>(order[end])))
                ++end;
            // A repeat count may be any number; a frame index must be one of the player's.
            const bool repeat = i > 0 && order[i - 1] == '^';
            // The length is tested before std::stoi runs, so a long row of digits is refused
            // instead of making it throw. Only digits directly after '^' are a repeat: in "1^ 9"
            // the 9 is taken for a frame index.
            if (!repeat && (end - i > 3 || std::stoi(order.substr(i, end - i)) >= count)) return false;
            // Three digits hold a repeat count to 999 at most.
            if (repeat && end - i > 3) return false;
            i = end;
        } else if (c == ',' || c == '-' || c == '^' || c == ' ') {
            ++i;
        } else {
            return false;
        }
    }
    // The player's own reading of the order must give it frames to play.
    Tide::ImagePlayerData data;
    // A throwaway player gets count dummy frames, since only the order is being tried out and no
    // picture is needed.
    for (int i = 0; i < count; ++i)
        data.AddFrame(std::to_wstring(i), 0, 0, 0, 0, 1, 1);
    // Widening character by character is enough, as the loop above has let through only digits,
    // ',', '-', '^' and spaces.
    data.AddAnimationByIndex(std::wstring(order.begin(), order.end()));
    // An order of separators alone, such as ",", passes the loop above, so the resulting play
    // order has to decide.
    return !data.GetPlayOrder().empty();
}

bool SampleSceneDescription::fail(const std::string& source, int line, const std::string& message) {
    if (m_error.empty()) m_error = source + ":" + std::to_string(line) + ": " + message;
    return false;
}

// The pointer leads into m_scenes, so it holds only until another scene is added.
const SampleSceneDescription::Scene* SampleSceneDescription::find(const std::string& id) const {
    for (const Scene& scene : m_scenes)
        if (scene.id == id) return &scene;
    return nullptr;
}

// Cuts a line at spaces, tabs and carriage returns, and takes quoted text as one word without its
// quotes. There is no escape for a quote inside a text. An empty pair of quotes gives an empty
// word, so callers must test for emptiness where it matters. It returns false only for a quote
// left open.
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
            // A comment that starts with one of the letters a to f or a digit needs a space after
            // the "#": "#Fish" is read as a word, "# Fish" is skipped. A "#" inside a word, as in
            // a#b, is never looked at here.
            break; // a comment; "#" followed by a hex digit is a colour
        } else {
            // A quote ends a plain word too, so lamp"Old lamp" gives the two words lamp and Old
            // lamp.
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

// Takes exactly "#" and six hex digits: "#FF8000" becomes 255, 128, 0. The digits are checked
// first because strtol would accept a sign or stop quietly at a bad character.
bool SampleSceneDescription::parseColour(const std::string& word, Rgb& colour) {
    if (word.size() != 7 || word[0] != '#') return false;
    for (size_t i = 1; i < 7; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(word[i]))) return false;
    const long value = std::strtol(word.c_str() + 1, nullptr, 16);
    colour = Rgb{int((value >> 16) & 0xFF), int((value >> 8) & 0xFF), int(value & 0xFF)};
    return true;
}

// The empty id must fail here, because itemOfPickUp returns an empty string for a name of the
// wrong form and parseObject relies on this test to refuse it.
bool SampleSceneDescription::isItemId(const std::string& id) {
    if (id.empty() || id == "NOTHING" || id == "EMPTY") return false;
    for (char c : id)
        if (!std::isupper(static_cast<unsigned char>(c)) && !std::isdigit(static_cast<unsigned char>(c)) &&
            c != '-' && c != '_')
            return false;
    return true;
}

// Cuts "inv_" and "_o" off a pick-up's name: "inv_T-KEY_o" has 11 characters, so 5 are taken from
// position 4, giving "T-KEY". A length above 6 leaves at least one character for the item.
std::string SampleSceneDescription::itemOfPickUp(const std::string& name) {
    if (name.size() <= 6 || name.compare(0, 4, "inv_") != 0 || name.compare(name.size() - 2, 2, "_o") != 0)
        return std::string();
    return name.substr(4, name.size() - 6);
}

// ---- Node attributes ----

namespace {

// The scene file's attribute called `key` that an "attr" option may set: a flag, a whole number, a
// number or a text, and none of those the statement itself gives.
const Tide::SceneFileAttribute* settableAttribute(const std::string& key) {
    // These belong to the statement's own words and options; allowing them through attr would give
    // one node value two sources.
    static const char* const kGiven[] = {"", "id", "image", "pos", "size", "layer"};
    if (std::find(std::begin(kGiven), std::end(kGiven), key) != std::end(kGiven)) return nullptr;
    for (const Tide::SceneFileAttribute& attribute : Tide::SceneFileAlphabet::Attributes())
        if (key == attribute.name &&
            (attribute.type == Tide::kBTLFlag || attribute.type == Tide::kBTLInt ||
             attribute.type == Tide::kBTLFloat || attribute.type == Tide::kBTLString))
            return &attribute;
    return nullptr;
}

} // namespace

// Returns the error text, or an empty string when the pair is good. parseObject reports the text
// with its line, and applyAttributes uses the same test to skip a bad pair, so both follow one
// rule.
std::string SampleSceneDescription::checkAttribute(const std::string& key, const std::string& value) {
    const Tide::SceneFileAttribute* attribute = settableAttribute(key);
    if (attribute == nullptr)
        return "attr names a node attribute of the scene file that the statement does not "
               "give itself, not " +
               key;
    float number = 0;
    int whole = 0;
    switch (attribute->type) {
    case Tide::kBTLFlag:
        if (value != "0" && value != "1") return "attr " + key + " is 0 or 1, not " + value;
        break;
    case Tide::kBTLInt:
        if (!parseInt(value, -1000000, 1000000, whole))
            return "attr " + key + " is a whole number, not " + value;
        break;
    case Tide::kBTLFloat:
        if (!parseNumber(value, number)) return "attr " + key + " is a number, not " + value;
        break;
    // Only the text type is left here, since settableAttribute lets through just flags, whole
    // numbers, numbers and texts.
    default:
        if (value.empty()) return "attr " + key + " needs a text";
        break;
    }
    return std::string();
}

// Converts the stored texts and writes them into the node in the order they were given, so of two
// entries for one flag the later wins. Pairs that fail the check are skipped without a message.
void SampleSceneDescription::applyAttributes(const Object& object, Tide::SceneNodeRecord& node) {
    for (const auto& [key, value] : object.attributes) {
        const Tide::SceneFileAttribute* attribute = settableAttribute(key);
        if (attribute == nullptr || !checkAttribute(key, value).empty()) continue;
        float number = 0;
        int whole = 0;
        switch (attribute->type) {
        case Tide::kBTLFlag:
            // attribute->flag is a pointer to a member, so the table entry itself picks which
            // field of the node is set.
            node.*(attribute->flag) = value == "1";
            break;
        case Tide::kBTLInt:
            // The text is parsed again because checkAttribute passes on only its verdict, not the
            // number.
            if (parseInt(value, -1000000, 1000000, whole))
                Tide::SceneFileAlphabet::SetInt(*attribute, node, whole);
            break;
        case Tide::kBTLFloat:
            if (parseNumber(value, number)) Tide::SceneFileAlphabet::SetFloat(*attribute, node, number);
            break;
        default:
            Tide::SceneFileAlphabet::SetString(*attribute, node, value);
            break;
        }
    }
}

// Works in two stages: the statement's fixed words come first and leave next at the first option,
// then a loop reads the options in any order. The list must not be empty, which parse ensures by
// skipping blank lines. After a failure object may be half filled, and parse drops it.
bool SampleSceneDescription::parseObject(const std::vector<std::string>& w, const std::string& source,
                                         int line, Object& object) {
    const std::string& statement = w[0];
    size_t next = 0;
    object.line = line;
    if (statement == "object" || statement == "pickup") {
        // The counts include the statement word itself: name at 1, the box at 2 to 5, the colour
        // at 6 and the label at 7 make 8 words.
        if (w.size() < 8) return fail(source, line, statement + " takes: NAME X Y W H #colour \"Label\"");
        object.kind = statement == "object" ? Object::kPicture : Object::kPickUp;
        if (!parseColour(w[6], object.colour)) return fail(source, line, "bad colour " + w[6]);
        object.label = w[7];
        next = 8;
    } else if (statement == "teleport") {
        if (w.size() < 7) return fail(source, line, "teleport takes: NAME X Y W H TARGET");
        object.kind = Object::kTeleport;
        // Only a starting value, as it is for the catchers below; a layer option later on the line
        // replaces it.
        object.layer = 0;
        // The target is kept as written and not looked up, so its scene may be described further
        // on or in a later file.
        object.target = w[6];
        // A quoted empty word counts as a word, so the size test above does not catch it.
        if (object.target.empty()) return fail(source, line, "a teleport needs a target scene");
        next = 7;
    } else if (statement == "catcher") {
        if (w.size() < 6) return fail(source, line, "catcher takes: NAME X Y W H");
        object.kind = Object::kCatcher;
        object.layer = 0;
        next = 6;
    } else if (statement == "closeup-catcher") {
        if (w.size() < 7) return fail(source, line, "closeup-catcher takes: NAME X Y W H CLOSEUP");
        object.kind = Object::kCloseUpCatcher;
        object.layer = 0;
        object.closeUpId = w[6];
        next = 7;
    } else if (statement == "vertexanim" || statement == "particles") {
        // These two have no box on the line: word 2 is the media name, and a position comes only
        // from the at option.
        if (w.size() < 3)
            return fail(source, line,
                        statement + " takes: NAME " + (statement == "vertexanim" ? "ANIMATION" : "EFFECT"));
        object.kind = statement == "vertexanim" ? Object::kVertexAnimation : Object::kParticles;
        object.media = w[2];
        next = 3;
    } else if (statement == "lightmap") {
        if (w.size() < 7) return fail(source, line, "lightmap takes: NAME X Y W H #colour");
        object.kind = Object::kLightMap;
        if (!parseColour(w[6], object.colour)) return fail(source, line, "bad colour " + w[6]);
        next = 7;
    } else if (statement == "movie") {
        if (w.size() < 7) return fail(source, line, "movie takes: NAME X Y W H MOVIE");
        object.kind = Object::kMovie;
        object.media = w[6];
        next = 7;
    } else if (statement == "frames") {
        if (w.size() < 8) return fail(source, line, "frames takes: NAME X Y W H #colour COUNT");
        object.kind = Object::kFramePlayer;
        if (!parseColour(w[6], object.colour)) return fail(source, line, "bad colour " + w[6]);
        if (!parseInt(w[7], 1, kMaxFrames, object.frameCount))
            return fail(source, line,
                        "a frame player has 1 .. " + std::to_string(kMaxFrames) + " frames, not " + w[7]);
        // Set before the options are read, so an order option can replace it; that option is
        // checked against the frame count just read.
        object.order = wholeOrder(object.frameCount);
        next = 8;
    } else if (statement == "crossfade") {
        if (w.size() < 8) return fail(source, line, "crossfade takes: NAME X Y W H #colour #colour");
        object.kind = Object::kCrossFade;
        if (!parseColour(w[6], object.colour)) return fail(source, line, "bad colour " + w[6]);
        if (!parseColour(w[7], object.colour2)) return fail(source, line, "bad colour " + w[7]);
        next = 8;
    } else {
        return fail(source, line, "unknown statement " + statement);
    }
    // Each statement above has already required more than two words, so the name is there for all
    // of them.
    object.name = w[1];
    if (object.name.empty()) return fail(source, line, "an object needs a name");
    if (object.kind == Object::kPickUp && !isItemId(itemOfPickUp(object.name)))
        return fail(source, line,
                    "a pick-up is named inv_<ITEM>_o with an item id in capitals, not " + object.name);
    const bool placedByItself = object.kind == Object::kVertexAnimation || object.kind == Object::kParticles;
    if (placedByItself) {
        if (!isFileName(object.media))
            return fail(source, line, "\"" + object.media + "\" cannot be a file name");
    } else {
        // Words 2 to 5 fill x, y, width and height in turn. A position may be negative, but a size
        // may not be zero or less.
        float* box[4] = {&object.x, &object.y, &object.width, &object.height};
        for (int i = 0; i < 4; ++i)
            if (!parseNumber(w[2 + i], *box[i])) return fail(source, line, "bad number " + w[2 + i]);
        if (object.width <= 0 || object.height <= 0)
            return fail(source, line, "an object needs a width and a height above 0");
    }
    if (object.kind == Object::kMovie && !isFileName(object.media))
        return fail(source, line, "\"" + object.media + "\" cannot be a file name");
    const bool picture = object.kind == Object::kPicture || object.kind == Object::kPickUp;
    const bool catcher = object.kind == Object::kCatcher || object.kind == Object::kCloseUpCatcher ||
                         object.kind == Object::kTeleport;
    const Object::Kind kind = object.kind;
    const bool playTyped = kind == Object::kVertexAnimation || kind == Object::kFramePlayer;
    const bool loops = object.isMedia() && kind != Object::kLightMap && kind != Object::kCrossFade;
    if (kind == Object::kCrossFade) {
        // One phase lasts 1 to 2 seconds unless given.
        object.time = 1.0f;
        object.extraTime = 2.0f;
    }
    const bool startsWithScene = kind == Object::kParticles || kind == Object::kMovie;
    // A branch is taken only if the option's name, the object's kind and the number of words left
    // all fit. So fps on a light map, or fps as the last word with no value, ends in the "unknown
    // option" error. Each branch must move next past its own words, or the loop would not end.
    while (next < w.size()) {
        const std::string& option = w[next];
        const bool hasValue = next + 1 < w.size();
        if (option == "at" && placedByItself && next + 2 < w.size()) {
            if (!parseNumber(w[next + 1], object.x)) return fail(source, line, "bad number " + w[next + 1]);
            if (!parseNumber(w[next + 2], object.y)) return fail(source, line, "bad number " + w[next + 2]);
            // Marks that a position was given, which the values of x and y alone could not tell
            // from their defaults.
            object.ownPosition = true;
            next += 3;
        } else if (option == "play" && playTyped && hasValue) {
            object.playType = w[next + 1];
            if (std::find(std::begin(kPlayTypes), std::end(kPlayTypes), object.playType) ==
                std::end(kPlayTypes))
                return fail(source, line,
                            "play is always, firstframe, lastframe or none, not " + object.playType);
            next += 2;
        } else if (option == "looped" && loops) {
            object.looped = true;
            ++next;
        } else if (option == "playAlways" && startsWithScene) {
            object.playAlways = true;
            ++next;
        } else if (option == "scale" && kind == Object::kParticles && hasValue) {
            if (!parseNumber(w[next + 1], object.scale) || object.scale <= 0 || object.scale > 100)
                return fail(source, line, "scale is above 0 and at most 100, not " + w[next + 1]);
            next += 2;
        } else if (option == "jump" && kind == Object::kParticles && hasValue) {
            if (!parseNumber(w[next + 1], object.timeJump) || object.timeJump < 0 || object.timeJump > 600)
                return fail(source, line, "jump is 0 .. 600 seconds, not " + w[next + 1]);
            next += 2;
        } else if ((option == "range1" || option == "range2") && kind == Object::kCrossFade &&
                   next + 2 < w.size()) {
            // Read into locals first, so that a bad or reversed pair leaves the object's range as
            // it was. Equal ends are allowed.
            int low = 0, high = 0;
            if (!parseInt(w[next + 1], 0, 255, low) || !parseInt(w[next + 2], 0, 255, high) || low > high)
                return fail(source, line,
                            option + " is two alphas 0 .. 255, the lower first, not " + w[next + 1] + " " +
                                w[next + 2]);
            (option == "range1" ? object.range1 : object.range2)[0] = low;
            (option == "range1" ? object.range1 : object.range2)[1] = high;
            next += 3;
        } else if (option == "times" && kind == Object::kCrossFade && next + 2 < w.size()) {
            float low = 0, high = 0;
            if (!parseNumber(w[next + 1], low) || !parseNumber(w[next + 2], high) || low <= 0 || high < low ||
                high > 600)
                return fail(
                    source, line,
                    "times are two lengths in seconds above 0 (at most 600), the shorter first, not " +
                        w[next + 1] + " " + w[next + 2]);
            // For a cross-fade the two fields are the shortest and longest length: "times 0.5 3"
            // replaces the default of 1 to 2 seconds.
            object.time = low;
            object.extraTime = high;
            next += 3;
        } else if (option == "instant" && kind == Object::kCrossFade) {
            object.instant = true;
            ++next;
        } else if (option == "flicker" && (kind == Object::kLightMap || kind == Object::kVertexAnimation) &&
                   next + 4 < w.size()) {
            // The high alpha comes first here and for random, the other way round from range1 and
            // range2.
            if (!parseInt(w[next + 1], 0, 255, object.highAlpha) ||
                !parseInt(w[next + 2], 0, 255, object.lowAlpha))
                return fail(source, line,
                            "flicker alphas are 0 .. 255, not " + w[next + 1] + " " + w[next + 2]);
            if (!parseNumber(w[next + 3], object.time) || !parseNumber(w[next + 4], object.extraTime) ||
                object.time <= 0 || object.extraTime < 0 || object.time > 600 || object.extraTime > 600)
                return fail(source, line,
                            "flicker times are above 0 and 0 or more seconds (at most 600), not " +
                                w[next + 3] + " " + w[next + 4]);
            object.regular = true;
            object.flicker = true;
            next += 5;
        } else if (option == "random" && kind == Object::kLightMap && next + 2 < w.size()) {
            if (!parseInt(w[next + 1], 0, 255, object.highAlpha) ||
                !parseInt(w[next + 2], 0, 255, object.lowAlpha))
                return fail(source, line,
                            "random alphas are 0 .. 255, not " + w[next + 1] + " " + w[next + 2]);
            // Of flicker and random on one light map, the later one sets regular and both alphas,
            // but random leaves flicker and the times as they were.
            object.regular = false;
            next += 3;
        } else if (option == "paused" && kind == Object::kLightMap) {
            object.paused = true;
            ++next;
        } else if (option == "order" && kind == Object::kFramePlayer && hasValue) {
            object.order = w[next + 1];
            if (!isFrameOrder(object.order, object.frameCount))
                return fail(source, line,
                            "order plays frames 0 .. " + std::to_string(object.frameCount - 1) +
                                " (joined by ',', '-' and '^'), not \"" + object.order + "\"");
            next += 2;
        } else if (option == "fps" && kind == Object::kFramePlayer && hasValue) {
            if (!parseInt(w[next + 1], 1, 100, object.fps))
                return fail(source, line, "fps is 1 .. 100, not " + w[next + 1]);
            next += 2;
        } else if (option == "collectible" && kind == Object::kPicture && hasValue) {
            object.collectible = w[next + 1];
            if (object.collectible != "LilyX" && object.collectible != "Lily" &&
                object.collectible != "LilyM")
                return fail(source, line, "collectible is LilyX, Lily or LilyM, not " + object.collectible);
            next += 2;
        } else if (option == "circle" && picture) {
            object.ellipse = true;
            ++next;
        } else if (option == "layer" && hasValue) {
            // Open to every kind, so this range holds for catchers and media as well as pictures.
            if (!parseInt(w[next + 1], 0, 31, object.layer))
                return fail(source, line, "layer is 0 .. 31, not " + w[next + 1]);
            next += 2;
        } else if (option == "direction" && object.kind == Object::kTeleport && hasValue) {
            if (!parseInt(w[next + 1], 1, 9, object.direction))
                return fail(source, line, "direction is 1 .. 9, not " + w[next + 1]);
            next += 2;
        } else if (option == "nosign" && object.kind == Object::kTeleport) {
            object.sign = false;
            ++next;
        } else if ((option == "zoom" || option == "take") && object.kind == Object::kCatcher) {
            (option == "zoom" ? object.zoom : object.take) = true;
            ++next;
        } else if (option == "frame" && object.kind == Object::kCloseUpCatcher && hasValue) {
            object.frameType = w[next + 1];
            if (std::find(std::begin(kFrameTypes), std::end(kFrameTypes), object.frameType) ==
                std::end(kFrameTypes))
                return fail(source, line,
                            "frame is square, circleBig, circleMiddle or circleSmall, not " +
                                object.frameType);
            next += 2;
        } else if (option == "attr" && (picture || catcher) && next + 2 < w.size()) {
            // Checking here ties a bad attribute to its source line; applyAttributes has no line
            // to report.
            const std::string error = checkAttribute(w[next + 1], w[next + 2]);
            if (!error.empty()) return fail(source, line, error);
            object.attributes.emplace_back(w[next + 1], w[next + 2]);
            next += 3;
        } else if (option == "noframe" && object.kind == Object::kCloseUpCatcher) {
            object.noFrame = true;
            ++next;
        } else {
            return fail(source, line, "unknown option " + option);
        }
    }
    return true;
}

// Adds one text to what is held already, so it can be called once per file. The current scene
// starts empty with each call, so a file's objects need a scene line of their own above them,
// while scene ids must be unique over all files read.
bool SampleSceneDescription::parse(const std::string& text, const std::string& sourceName) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    // Where the objects of the next lines go: the current scene, or its current close-up.
    Scene* current = nullptr;
    CloseUp* closeUp = nullptr;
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
            // The id becomes a folder name, so it may hold no slash and may not be "." or "..".
            if (scene.id.empty() || scene.id.find('/') != std::string::npos || scene.id == "." ||
                scene.id == "..")
                return fail(sourceName, number, "\"" + scene.id + "\" cannot be a scene folder");
            if (!parseColour(w[3], scene.background)) return fail(sourceName, number, "bad colour " + w[3]);
            if (const Scene* earlier = find(scene.id))
                return fail(sourceName, number,
                            "scene " + scene.id + " is described already (" + earlier->source + ":" +
                                std::to_string(earlier->line) + ")");
            m_scenes.push_back(scene);
            // Taken afresh after push_back, which may move the scenes and leave the old pointer
            // dangling.
            current = &m_scenes.back();
            // Sends the following objects to the new scene instead of the last close-up of the one
            // before.
            closeUp = nullptr;
            continue;
        }

        if (statement == "closeup") {
            if (w.size() != 6 && !(w.size() == 7 && w[6] == "circle"))
                return fail(sourceName, number, "closeup takes: ID \"Caption\" #colour W H [circle]");
            if (current == nullptr) return fail(sourceName, number, "closeup before any scene");
            CloseUp made;
            made.id = w[1];
            made.caption = w[2];
            made.line = number;
            made.ellipse = w.size() == 7;
            if (made.id.empty() || made.id.find('/') != std::string::npos || made.id == "." ||
                made.id == "..")
                return fail(sourceName, number, "\"" + made.id + "\" cannot be a close-up folder");
            if (!parseColour(w[3], made.background)) return fail(sourceName, number, "bad colour " + w[3]);
            if (!parseNumber(w[4], made.width) || !parseNumber(w[5], made.height) || made.width <= 0 ||
                made.height <= 0 || made.width > kDesignWidth || made.height > kDesignHeight)
                return fail(sourceName, number,
                            "a close-up is at most 1280 x 768 and above 0, not " + w[4] + " x " + w[5]);
            // Only the current scene is searched, so two scenes may each have a close-up with the
            // same id.
            for (const CloseUp& other : current->closeUps)
                if (other.id == made.id)
                    return fail(sourceName, number,
                                "close-up " + made.id + " is in scene " + current->id + " already");
            current->closeUps.push_back(made);
            // From here objects go into the close-up until the next closeup or scene line. No
            // statement leads back, so a scene's own objects must stand above its first close-up.
            closeUp = &current->closeUps.back();
            continue;
        }

        if (statement == "item") {
            if (w.size() < 2) return fail(sourceName, number, "item takes: ID [ID ...]");
            for (size_t i = 1; i < w.size(); ++i) {
                if (!isItemId(w[i]))
                    return fail(sourceName, number,
                                "an item id is capitals, digits, '-' and '_' (not NOTHING or EMPTY), not " +
                                    w[i]);
                // An id listed twice is kept once, at its first place. Item lines need no scene
                // before them.
                if (std::find(m_items.begin(), m_items.end(), w[i]) == m_items.end()) m_items.push_back(w[i]);
            }
            continue;
        }

        Object object;
        if (!parseObject(w, sourceName, number, object)) return false;
        if (current == nullptr) return fail(sourceName, number, statement + " before any scene");
        // Pictures and catchers may stand in a close-up; of the media kinds, only those that
        // fitsCloseUp accepts.
        if (closeUp != nullptr && object.isMedia() && !object.fitsCloseUp())
            return fail(sourceName, number,
                        statement + " belongs to a scene, not to the close-up " + closeUp->id);
        // Names must be unique within this one list, so a scene and its close-up may each have an
        // object of the same name.
        std::vector<Object>& objects = closeUp != nullptr ? closeUp->objects : current->objects;
        for (const Object& other : objects)
            if (other.name == object.name)
                return fail(sourceName, number,
                            "object " + object.name + " is in " +
                                (closeUp != nullptr ? "close-up " + closeUp->id + " of " : std::string()) +
                                "scene " + current->id + " already");
        objects.push_back(object);
    }
    return true;
}

bool SampleSceneDescription::parseFolder(const std::string& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    // With ec, a folder that cannot be opened gives no entries instead of throwing, and so ends in
    // the "no scene descriptions" error. Subfolders are not searched.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".txt") files.push_back(entry.path());
    if (files.empty()) return fail(folder, 0, "no scene descriptions (*.txt) here");
    // A directory is listed in no set order; sorting makes the order of scenes and items, and
    // which error is met first, the same on each run.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Reading through buffer iterators leaves the stream's flags alone, so this mainly catches
        // a file that did not open.
        if (!in && !in.eof()) return fail(file.string(), 0, "cannot be read");
        if (!parse(text, file.filename().string())) return false;
    }
    return true;
}

} // namespace sampledata
