#include "tools/SampleSceneWriter.h"

#include "scenes/SceneFileWriter.h"
#include "scenes/SceneRegistryTable.h"
#include "tests/support/TestMovieWriter.h"
#include "tools/SampleCaptions.h"
#include "tools/SampleDataWriter.h"
#include "tools/SampleNames.h"
#include "tools/SampleParticleEffects.h"
#include "tools/SampleVertexAnimations.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <optional>
#include <set>

namespace sampledata {

namespace {

namespace fs = std::filesystem;
using Scene = SampleSceneDescription::Scene;
using Object = SampleSceneDescription::Object;

constexpr const char* kDefaultScene = "SCENE_DEFAULT";
constexpr int kBackgroundLayer = 31;
constexpr int kSignLayer = 5;
const Rgb kSignColour{250, 226, 120};
const Rgb kSceneInk{30, 30, 30};
const Rgb kLight{245, 245, 240};
// Item names up to this long are written on one line.
constexpr size_t kOneLineItemName = 8;

// Background colours of the plain scenes, by kind.
const Rgb kKindColours[] = {{46, 96, 84}, {84, 58, 110}, {112, 84, 52}};
const char* const kKindNames[] = {"location", "mini-game", "hidden-object scene"};
constexpr int kMiniGameKind = 1; // SceneManager::kMiniGame
// The sample content's mini-game, which its own library registers rather than the game's table.
constexpr const char* kSampleMiniGame = "SAMPLE-MiniGame";

// A box in design pixels.
struct Area {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool intersects(const Area& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    float overlap(const Area& o) const {
        return std::max(0.0f, std::min(right, o.right) - std::max(left, o.left)) *
               std::max(0.0f, std::min(bottom, o.bottom) - std::max(top, o.top));
    }
};

// One picture of a scene: what the node shows.
struct ScenePicture {
    std::string name;
    float width, height;
    Rgb colour;
    std::string label;
    bool ellipse;
    bool background;
    // A light map's soft glow instead of a labelled box.
    bool glow = false;
    // Frames of a frame player: a bar along the bottom this far across (0..1); below 0 none.
    float bar = -1.0f;
    // A search's catcher: a small picture with nothing on it, stretched over the catcher unseen.
    bool clear = false;
    // A mini-game's background: the "Back" plate over its way back, which shows while the game waits
    // for its part (the mini-game panel, which carries the same plate, is then away).
    bool wayBack = false;
    // Where it lies, in design pixels (its centre), its layer and its place in the scene file: what
    // lies on a lower layer, or later on the same one, is drawn over it.
    float x = 0, y = 0;
    int layer = kBackgroundLayer, order = 0;
    // The boxes of the pictures drawn over it, in design pixels: its words keep clear of them.
    std::vector<Area> over = {};
};

// The room the words keep from the edge of a picture drawn over theirs, in design pixels.
constexpr float kWordsRoom = 4.0f;

// Frame i of a frame player of `count` frames: its picture's name.
std::string frameName(const std::string& player, int i) {
    return player + "_" + std::to_string(i);
}

using CloseUp = SampleSceneDescription::CloseUp;

// A vertex animation's mesh as the scene draws it: the box its triangles cover over all its frames,
// in design pixels, its layer and its place in the scene file.
struct DrawnMesh {
    Area box;
    int layer = 0, order = 0;
};

// The box a vertex animation's triangles cover over all its frames, in design pixels: the scene
// places the animation at its own centre (or at the object's place when one is given), at its own
// size, its mesh's y pointing up. None for an animation without a triangle.
std::optional<Area> meshBox(const VaoFile& animation, const Object& object) {
    const float x = object.ownPosition ? object.x : animation.centreX;
    const float y = object.ownPosition ? object.y : animation.centreY;
    std::optional<Area> box;
    for (const std::vector<float>& positions : animation.frames)
        for (const VaoFile::Face& face : animation.faces)
            for (int32_t corner : face.vertex) {
                if (corner < 0 || size_t(corner) * 3 + 1 >= positions.size()) continue;
                const float px = x + positions[size_t(corner) * 3],
                            py = y - positions[size_t(corner) * 3 + 1];
                if (!box) box = Area{px, py, px, py};
                box = Area{std::min(box->left, px), std::min(box->top, py), std::max(box->right, px),
                           std::max(box->bottom, py)};
            }
    return box;
}

// The pictures of a background and its objects: pictures and pick-ups show themselves, a teleport
// its sign; catchers have none but the clear one of a search's catcher.
std::vector<ScenePicture> picturesOf(float width, float height, Rgb colour, const std::string& caption,
                                     bool ellipse, const std::vector<Object>& objects) {
    std::vector<ScenePicture> pictures;
    pictures.push_back({"background", width, height, colour, caption, ellipse, true});
    pictures.back().x = SampleSceneWriter::kDesignWidth / 2;
    pictures.back().y = SampleSceneWriter::kDesignHeight / 2;
    // The vertex animations' meshes, which hide what lies beneath them as a picture does (but for
    // the flickering ones).
    std::vector<DrawnMesh> meshes;
    int order = 0;
    for (const Object& object : objects) {
        const size_t first = pictures.size();
        int layer = object.layer;
        if (object.kind == Object::kVertexAnimation) {
            // A flickering one is drawn as a light map, adding its light to what lies beneath.
            const VaoFile animation = SampleVertexAnimations::animation(object.media);
            if (const std::optional<Area> box = meshBox(animation, object); box && !object.flicker)
                meshes.push_back({*box, object.layer, ++order});
        } else if (object.kind == Object::kPicture || object.kind == Object::kPickUp)
            pictures.push_back({object.name, object.width, object.height, object.colour, object.label,
                                object.ellipse, false});
        else if (SampleSceneWriter::showsClearPicture(object))
            pictures.push_back({object.name, 8.0f, 8.0f, Rgb{}, "", false, false, false, -1.0f, true});
        else if (object.kind == Object::kTeleport && object.sign) {
            pictures.push_back({object.name + "_sign", object.width, object.height, kSignColour,
                                SampleSceneWriter::signText(object.target), true, false});
            layer = kSignLayer;
        } else if (object.kind == Object::kLightMap)
            pictures.push_back(
                {object.name, object.width, object.height, object.colour, "", true, false, true});
        else if (object.kind == Object::kCrossFade)
            for (int i = 1; i <= 2; ++i)
                pictures.push_back({SampleSceneWriter::crossFadeImageName(object.name, i), object.width,
                                    object.height, i == 1 ? object.colour : object.colour2, "", true, false,
                                    true});
        else if (object.kind == Object::kFramePlayer)
            for (int i = 0; i < object.frameCount; ++i) {
                // Each frame a shade lighter, its number written on it and its bar a step further.
                const int step = object.frameCount > 1 ? 60 * i / (object.frameCount - 1) : 0;
                const Rgb shade{std::min(255, object.colour.r + step), std::min(255, object.colour.g + step),
                                std::min(255, object.colour.b + step)};
                pictures.push_back({frameName(object.name, i), object.width, object.height, shade,
                                    std::to_string(i + 1), true, false, false,
                                    float(i + 1) / float(object.frameCount)});
            }
        for (size_t i = first; i < pictures.size(); ++i) {
            pictures[i].x = object.x;
            pictures[i].y = object.y;
            pictures[i].layer = layer;
            pictures[i].order = ++order;
        }
    }
    // What each is drawn under: the pictures that hide what lies beneath them (neither a catcher's
    // clear picture nor a glow, which adds its light), on a lower layer or later on the same one.
    // One of the very same box is the same thing in another state, which the scene shows instead.
    auto sameBox = [](const ScenePicture& a, const ScenePicture& b) {
        return std::fabs(a.x - b.x) < 1 && std::fabs(a.y - b.y) < 1 && std::fabs(a.width - b.width) < 1 &&
               std::fabs(a.height - b.height) < 1;
    };
    for (ScenePicture& under : pictures) {
        if (under.label.empty()) continue;
        for (const ScenePicture& picture : pictures) {
            if (&picture == &under || picture.clear || picture.glow || picture.background || sameBox(picture, under))
                continue;
            if (picture.layer > under.layer || (picture.layer == under.layer && picture.order <= under.order))
                continue;
            // A little room around it, so that the words do not touch its edge.
            under.over.push_back({picture.x - picture.width / 2 - kWordsRoom, picture.y - picture.height / 2 - kWordsRoom,
                                  picture.x + picture.width / 2 + kWordsRoom, picture.y + picture.height / 2 + kWordsRoom});
        }
        for (const DrawnMesh& mesh : meshes) {
            if (mesh.layer > under.layer || (mesh.layer == under.layer && mesh.order <= under.order))
                continue;
            under.over.push_back({mesh.box.left - kWordsRoom, mesh.box.top - kWordsRoom,
                                  mesh.box.right + kWordsRoom, mesh.box.bottom + kWordsRoom});
        }
    }
    return pictures;
}

// Where the words of a picture go: one line of its label (or caption) per "\n", each centred on
// (cx, cy) of the picture's own pixels, `height` pixels high at most and shrunk to `maxWidth`.
struct WordsLine {
    std::string text;
    int cx = 0, cy = 0, height = 0, maxWidth = 0;
    Canvas::TextFit fit;
};

// The size of a picture's own pixels: objects are drawn at their design size, backgrounds at half of
// it (the scene stretches each picture to its node's size).
float pictureScale(const ScenePicture& picture) {
    return picture.background ? 0.5f : 1.0f;
}
int pictureWidth(const ScenePicture& picture) {
    return std::max(8, int(picture.width * pictureScale(picture)));
}
int pictureHeight(const ScenePicture& picture) {
    return std::max(8, int(picture.height * pictureScale(picture)));
}

// Where the words of a picture may lie, in design pixels: inside its frame; a background's caption also
// within the columns a 4:3 window shows and above the band at the foot the HUD's plates and panels
// take.
constexpr float kFourByThreeLeft = 128.0f, kFourByThreeRight = 1152.0f;
constexpr float kHudBandTop = 600.0f;

// Whether the box (design pixels) lies where the picture's words may go.
bool insideWordsArea(const ScenePicture& picture, const Area& box) {
    const float left = picture.x - picture.width / 2, top = picture.y - picture.height / 2;
    const float inset = picture.background ? std::min(picture.width, picture.height) / 64
                                           : std::max(1.0f, std::min(picture.width, picture.height) / 16);
    Area area{left + inset, top + inset, left + picture.width - inset, top + picture.height - inset};
    if (picture.background) {
        area.left = std::max(area.left, kFourByThreeLeft);
        area.right = std::min(area.right, kFourByThreeRight);
        area.bottom = std::min(area.bottom, kHudBandTop);
    }
    if (box.left < area.left || box.right > area.right || box.top < area.top || box.bottom > area.bottom)
        return false;
    if (!picture.ellipse) return true;
    // Every corner inside the round.
    const float rx = picture.width / 2 - inset, ry = picture.height / 2 - inset;
    for (float x : {box.left, box.right})
        for (float y : {box.top, box.bottom}) {
            const float dx = (x - picture.x) / rx, dy = (y - picture.y) / ry;
            if (dx * dx + dy * dy > 1.0f) return false;
        }
    return true;
}

// The lines' boxes in design pixels.
std::vector<Area> wordsBoxes(const ScenePicture& picture, const std::vector<WordsLine>& lines) {
    const float scale = pictureScale(picture);
    const float left = picture.x - picture.width / 2, top = picture.y - picture.height / 2;
    std::vector<Area> boxes;
    for (const WordsLine& line : lines) {
        const float x = float(line.cx) - float(line.fit.width) / 2, y = float(line.cy) - float(line.fit.height) / 2;
        boxes.push_back({left + x / scale, top + y / scale, left + (x + float(line.fit.width)) / scale,
                         top + (y + float(line.fit.height)) / scale});
    }
    return boxes;
}

// How much of the lines the pictures drawn over the picture cover, in square design pixels.
float coveredBy(const ScenePicture& picture, const std::vector<Area>& boxes) {
    float covered = 0;
    for (const Area& box : boxes)
        for (const Area& over : picture.over)
            covered += box.overlap(over);
    return covered;
}

// Where the words go: a background's caption across its top sixth (a round one's top quarter, inside
// the round), an object's label across its middle, the lines stacked around that. Where a picture
// drawn over this one would hide a part of them, they move to the nearest place inside it (a
// caption within the 4:3 columns, above the HUD's band) that the pictures drawn over it leave free,
// shrunk a step or two if they must; where none is, to the place they are least covered at.
std::vector<WordsLine> layOutWords(const ScenePicture& picture, const std::string& ttf) {
    if (picture.label.empty() || picture.clear || picture.glow) return {};
    const int w = pictureWidth(picture), h = pictureHeight(picture);
    std::vector<std::string> given;
    for (size_t start = 0;;) {
        const size_t end = picture.label.find('\n', start);
        given.push_back(picture.label.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // A round background keeps its caption inside the round.
    const int centreY = picture.background ? (picture.ellipse ? h / 4 : h / 6) : h / 2;
    auto heightFor = [&](const std::vector<std::string>& lines) {
        return picture.background ? 28 : std::max(8, std::min(24, h / (2 * int(lines.size()) + 1)));
    };
    auto layOut = [&](const std::vector<std::string>& lines, int cx, int cy, int height) {
        const int count = int(lines.size());
        std::vector<WordsLine> laid;
        for (int i = 0; i < count; ++i) {
            WordsLine line;
            line.text = lines[size_t(i)];
            line.cx = cx;
            line.cy = cy + (2 * i - (count - 1)) * height * 6 / 10;
            line.height = height;
            line.maxWidth = w * 8 / 10;
            line.fit = Canvas::fitText(ttf, line.text, line.height, line.maxWidth);
            laid.push_back(line);
        }
        return laid;
    };
    const std::vector<WordsLine> words = layOut(given, w / 2, centreY, heightFor(given));
    // A frame player shows one frame at a time, over the same box: its number stays in the middle.
    if (picture.over.empty() || picture.bar >= 0.0f || coveredBy(picture, wordsBoxes(picture, words)) <= 0)
        return words;

    // The nearest free place: a step smaller counts as a move of a quarter of the picture's height.
    // Failing that, the place where the least of them is covered (among the pictures drawn over it
    // are those of the scene's other states, which never show together).
    const int penalty = std::max(8, h / 4);
    int bestCost = -1;
    std::vector<WordsLine> best;
    float leastCovered = -1;
    int leastCost = 0;
    std::vector<WordsLine> least;
    // Failing a free place, one where every line lies whole under a picture drawn over it shows
    // nothing of them, no part of a word to misread: better than a place where a part shows.
    int hiddenCost = -1;
    std::vector<WordsLine> hidden;
    auto search = [&](const std::vector<std::string>& lines, int extraCost) {
        const int textHeight = heightFor(lines);
        const int smallest = picture.background ? 11 : 8;
        for (int level = 0; level < 4; ++level) {
            const int height = level == 0 ? textHeight : std::max(smallest, textHeight * (10 - 2 * level) / 10);
            if (level > 0 && height == std::max(smallest, textHeight * (12 - 2 * level) / 10)) continue;
            const std::vector<WordsLine> shape = layOut(lines, 0, 0, height);
            float area = 0;
            for (const Area& box : wordsBoxes(picture, shape))
                area += (box.right - box.left) * (box.bottom - box.top);
            for (int cy = 0; cy < h; cy += 2)
                for (int cx = 0; cx < w; cx += 2) {
                    const int cost = std::abs(cy - centreY) + std::abs(cx - w / 2) + level * penalty + extraCost;
                    if (bestCost >= 0 && cost >= bestCost) continue;
                    std::vector<WordsLine> placed = shape;
                    for (WordsLine& line : placed)
                        line.cx += cx, line.cy += cy;
                    const std::vector<Area> boxes = wordsBoxes(picture, placed);
                    if (!std::all_of(boxes.begin(), boxes.end(),
                                     [&](const Area& box) { return insideWordsArea(picture, box); }))
                        continue;
                    const float covered = coveredBy(picture, boxes) / std::max(1.0f, area);
                    if (covered <= 0) {
                        bestCost = cost;
                        best = placed;
                    } else if (bestCost < 0 && (hiddenCost < 0 || cost < hiddenCost) &&
                               std::all_of(boxes.begin(), boxes.end(), [&](const Area& box) {
                                   return std::any_of(picture.over.begin(), picture.over.end(), [&](const Area& o) {
                                       return box.left >= o.left + kWordsRoom && box.right <= o.right - kWordsRoom &&
                                              box.top >= o.top + kWordsRoom && box.bottom <= o.bottom - kWordsRoom;
                                   });
                               })) {
                        hiddenCost = cost;
                        hidden = placed;
                    } else if (bestCost < 0 && extraCost == 0 &&
                               (leastCovered < 0 || covered < leastCovered ||
                                (covered == leastCovered && cost < leastCost))) {
                        leastCovered = covered;
                        leastCost = cost;
                        least = placed;
                    }
                }
        }
    };
    search(given, 0);
    // One line that finds no room may find it in two, broken at the space nearest its middle.
    if (bestCost < 0 && given.size() == 1) {
        const std::string& text = given.front();
        size_t split = std::string::npos;
        for (size_t i = text.find(' '); i != std::string::npos; i = text.find(' ', i + 1))
            if (split == std::string::npos ||
                std::abs(int(i) - int(text.size()) / 2) < std::abs(int(split) - int(text.size()) / 2))
                split = i;
        if (split != std::string::npos) search({text.substr(0, split), text.substr(split + 1)}, penalty);
    }
    if (bestCost >= 0) return best;
    // Where a band of sea or sky across the whole picture hides every line whole, they stay: a line
    // that shows nothing of itself is no part of a word to misread.
    const std::vector<Area> here = wordsBoxes(picture, words);
    const float left = picture.x - picture.width / 2, right = picture.x + picture.width / 2;
    const bool allUnder = std::all_of(here.begin(), here.end(), [&](const Area& box) {
        return std::any_of(picture.over.begin(), picture.over.end(), [&](const Area& over) {
            return over.left <= left && over.right >= right && box.top >= over.top && box.bottom <= over.bottom;
        });
    });
    if (allUnder || (hiddenCost < 0 && leastCovered < 0)) return words;
    return hiddenCost >= 0 ? hidden : least;
}

// `image` makes the resource id of an object's picture from its name.
using ImageIdOf = std::function<std::string(const std::string& name)>;

Tide::SceneNodeRecord pictureNode(const ImageIdOf& image, const std::string& name, float x, float y, float w,
                                  float h, int layer) {
    Tide::SceneNodeRecord node;
    node.nodeType = "Sprite";
    node.objectName = name;
    node.imageId = image(name);
    node.x = x;
    node.y = y;
    node.width = w;
    node.height = h;
    node.layer = layer;
    return node;
}

std::string sceneXmlEscape(const std::string& text) {
    std::string out;
    for (char ch : text) {
        switch (ch) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += ch;
        }
    }
    return out;
}

// Objects are drawn at their design size, backgrounds at half of it: the scene stretches each
// picture to its node's size.
Canvas drawPicture(const ScenePicture& picture, const std::string& ttf) {
    const float scale = pictureScale(picture);
    const int w = pictureWidth(picture), h = pictureHeight(picture);
    Canvas canvas(w, h);
    if (picture.clear) return canvas;
    if (picture.glow) {
        // Brightest in the middle, fading out to the edge of the ellipse.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const double dx = (x + 0.5) / w * 2 - 1, dy = (y + 0.5) / h * 2 - 1;
                const double d = std::sqrt(dx * dx + dy * dy);
                if (d < 1.0) canvas.put(x, y, picture.colour, int(255 * (1.0 - d) * (1.0 - d)));
            }
        return canvas;
    }
    const Rgb edge{std::max(0, picture.colour.r - 60), std::max(0, picture.colour.g - 60),
                   std::max(0, picture.colour.b - 60)};
    if (picture.ellipse) {
        canvas.fillEllipse(0, 0, w, h, edge);
        const int inset = std::max(1, std::min(w, h) / 16);
        canvas.fillEllipse(inset, inset, w - 2 * inset, h - 2 * inset, picture.colour);
    } else {
        canvas.fill(picture.colour);
        canvas.frame(std::max(1, std::min(w, h) / (picture.background ? 64 : 16)), edge);
    }
    const int brightness = picture.colour.r * 3 + picture.colour.g * 6 + picture.colour.b;
    const Rgb ink = brightness > 1300 ? kSceneInk : kLight;
    for (const WordsLine& line : layOutWords(picture, ttf))
        canvas.drawText(ttf, line.text, line.cx, line.cy, line.height, line.maxWidth, ink);
    if (picture.bar >= 0.0f)
        canvas.fillRect(w / 8, h * 3 / 4, int(float(w * 3 / 4) * picture.bar), h / 10, ink);
    if (picture.wayBack)
        DrawCaptionPlate(canvas, ttf, int(kWayBackPlateLeft * scale), int(kWayBackPlateTop * scale),
                         int(kWayBackPlateWidth * scale), int(kWayBackPlateHeight * scale), "Back");
    return canvas;
}

bool sceneWriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    out.close();
    return bool(out);
}

} // namespace

std::string SampleSceneWriter::imageId(const std::string& sceneId, const std::string& objectName) {
    return "IMAGE_SAMPLE_" + sceneId + "_" + objectName;
}

std::string SampleSceneWriter::imageId(const std::string& sceneId, const std::string& closeUpId,
                                       const std::string& objectName) {
    return "IMAGE_SAMPLE_" + sceneId + "_" + closeUpId + "_" + objectName;
}

bool SampleSceneWriter::showsClearPicture(const Object& object) {
    const std::string& name = object.name;
    return (object.kind == Object::kCatcher || object.kind == Object::kCloseUpCatcher) && name.size() > 2 &&
           name.compare(name.size() - 2, 2, "_c") == 0;
}

std::string SampleSceneWriter::itemPicturePath(const std::string& itemId, int size) {
    return "res/images/invitems/" + itemId + std::to_string(size) + ".png";
}

std::string SampleSceneWriter::signText(const std::string& target) {
    return "to\n" + SampleSceneName(target);
}

std::string SampleSceneWriter::itemLabel(const std::string& itemId) {
    // A long name on two lines, broken at the space nearest its middle, so that it reads when small.
    std::string label = SampleItemName(itemId);
    size_t best = std::string::npos;
    for (size_t i = label.find(' '); label.size() > kOneLineItemName && i != std::string::npos;
         i = label.find(' ', i + 1))
        if (best == std::string::npos ||
            std::abs(int(i) - int(label.size()) / 2) < std::abs(int(best) - int(label.size()) / 2))
            best = i;
    if (best != std::string::npos) label[best] = '\n';
    return label;
}

std::vector<std::string> SampleSceneWriter::shownTexts(const Scene& scene) {
    std::vector<std::string> texts;
    auto take = [&texts](const std::vector<ScenePicture>& pictures) {
        for (const ScenePicture& picture : pictures)
            if (!picture.label.empty()) texts.push_back(picture.label);
    };
    take(picturesOf(kDesignWidth, kDesignHeight, scene.background, scene.caption, false, scene.objects));
    for (const CloseUp& closeUp : scene.closeUps)
        take(picturesOf(closeUp.width, closeUp.height, closeUp.background, closeUp.caption, closeUp.ellipse,
                        closeUp.objects));
    return texts;
}

std::string SampleSceneWriter::pictureFile(const std::string& objectName) {
    std::string file;
    for (char ch : objectName)
        file += (std::isalnum(static_cast<unsigned char>(ch)) || ch == '-' || ch == '_') ? ch : '_';
    return file + ".png";
}

Scene SampleSceneWriter::plainScene(const std::string& id) {
    Scene scene;
    scene.id = id;
    scene.source = "the scene table";
    const Tide::SceneRegistryTable::Row* row = Tide::SceneRegistryTable::Find(id);
    const int kind = row != nullptr ? std::clamp(row->kind, 0, 2) : 0;
    scene.background = kKindColours[kind];
    scene.caption =
        id == kDefaultScene ? SampleSceneName(id) : SampleSceneName(id) + " - " + kKindNames[kind];

    // The objects a classic hidden-object scene is to find, in rows of four.
    const std::vector<std::string> findable = Tide::SceneRegistryTable::HidenObjectList(id);
    for (size_t i = 0; i < findable.size(); ++i) {
        Object object;
        object.name = findable[i];
        object.x = 250.0f + float(i % 4) * 260.0f;
        object.y = 250.0f + float(i / 4) * 130.0f;
        object.width = 220.0f;
        object.height = 90.0f;
        object.colour = Rgb{200, 170 + int(i % 3) * 20, 110 + int(i % 4) * 30};
        // The middle of "scene_what_kind" says what it is.
        const size_t first = findable[i].find('_'), last = findable[i].rfind('_');
        object.label = first < last ? findable[i].substr(first + 1, last - first - 1) : findable[i];
        // An item to find ("inv_ITEM_o") is labelled with the item's name, as its pictures are.
        if (findable[i].rfind("inv_", 0) == 0) object.label = SampleItemName(object.label);
        object.ellipse = i % 2 == 1;
        scene.objects.push_back(object);
    }

    // The ways out: back to the parent or the back scene, and to the default scene.
    std::string back;
    if (row != nullptr) {
        const std::string backScene = row->backScene;
        back = *row->parent != '\0'                               ? std::string(row->parent)
               : (backScene.empty() || backScene == "SCENE_NONE") ? std::string()
                                                                  : backScene;
    }
    auto teleport = [&scene](const std::string& name, float x, const std::string& target, int direction) {
        Object object;
        object.kind = Object::kTeleport;
        object.name = name;
        object.x = x;
        object.y = 640.0f;
        object.width = 240.0f;
        object.height = 110.0f;
        object.layer = 0;
        object.target = target;
        object.direction = direction;
        scene.objects.push_back(object);
    };
    if (!back.empty() && back != kDefaultScene) teleport("sample_back", 270.0f, back, 4);
    if (id != kDefaultScene) teleport("sample_default", 1010.0f, kDefaultScene, 6);
    return scene;
}

namespace {

Tide::SceneNodeRecord catcherNode(const ImageIdOf& image, const Object& object, const char* type) {
    Tide::SceneNodeRecord catcher;
    catcher.nodeType = type;
    catcher.objectName = object.name;
    if (SampleSceneWriter::showsClearPicture(object)) catcher.imageId = image(object.name);
    catcher.x = object.x;
    catcher.y = object.y;
    catcher.width = object.width;
    catcher.height = object.height;
    catcher.layer = object.layer;
    return catcher;
}

void appendObjectNodes(const ImageIdOf& image, const std::vector<Object>& objects,
                       std::vector<Tide::SceneNodeRecord>& nodes) {
    for (const Object& object : objects) {
        switch (object.kind) {
        case Object::kPicture: {
            Tide::SceneNodeRecord node = pictureNode(image, object.name, object.x, object.y, object.width,
                                                     object.height, object.layer);
            if (!object.collectible.empty()) node.nodeType = object.collectible;
            SampleSceneDescription::applyAttributes(object, node);
            nodes.push_back(node);
            break;
        }
        case Object::kPickUp: {
            Tide::SceneNodeRecord node = pictureNode(image, object.name, object.x, object.y, object.width,
                                                     object.height, object.layer);
            node.nodeType = "PickUpObj";
            // The factory makes a pick-up clickable by this flag.
            node.blocksMouse = true;
            SampleSceneDescription::applyAttributes(object, node);
            nodes.push_back(node);
            break;
        }
        case Object::kCatcher: {
            Tide::SceneNodeRecord catcher = catcherNode(image, object, "CatcherClick");
            catcher.zoom = object.zoom;
            catcher.take = object.take;
            SampleSceneDescription::applyAttributes(object, catcher);
            nodes.push_back(catcher);
            break;
        }
        case Object::kCloseUpCatcher: {
            Tide::SceneNodeRecord catcher = catcherNode(image, object, "CatcherCloseUp");
            catcher.closeUpId = object.closeUpId;
            catcher.frameType = object.frameType;
            catcher.noFrame = object.noFrame;
            catcher.zoom = true;
            SampleSceneDescription::applyAttributes(object, catcher);
            nodes.push_back(catcher);
            break;
        }
        case Object::kTeleport: {
            if (object.sign)
                nodes.push_back(pictureNode(image, object.name + "_sign", object.x, object.y, object.width,
                                            object.height, kSignLayer));
            Tide::SceneNodeRecord catcher = catcherNode(image, object, "CatcherTeleport");
            catcher.targetSceneId = object.target;
            catcher.walkDirection = object.direction;
            catcher.goTo = true;
            // The hint point in the middle of the area.
            catcher.glintX = 0.5f;
            catcher.glintY = 0.5f;
            SampleSceneDescription::applyAttributes(object, catcher);
            nodes.push_back(catcher);
            break;
        }
        case Object::kVertexAnimation:
        case Object::kParticles:
        case Object::kLightMap:
        case Object::kMovie:
        case Object::kFramePlayer:
            nodes.push_back(SampleSceneWriter::mediaNode(image, object));
            break;
        case Object::kCrossFade:
            // The two glows it fades against each other, found by their names after the load.
            for (int i = 1; i <= 2; ++i) {
                Tide::SceneNodeRecord glow =
                    pictureNode(image, SampleSceneWriter::crossFadeImageName(object.name, i), object.x,
                                object.y, object.width, object.height, object.layer);
                glow.additive = true;
                nodes.push_back(glow);
            }
            nodes.push_back(SampleSceneWriter::mediaNode(image, object));
            break;
        }
    }
}

} // namespace

Tide::SceneNodeRecord
SampleSceneWriter::mediaNode(const std::function<std::string(const std::string&)>& image,
                             const Object& object) {
    Tide::SceneNodeRecord node;
    node.objectName = object.name;
    node.layer = object.layer;
    node.x = object.x;
    node.y = object.y;
    node.width = object.width;
    node.height = object.height;
    switch (object.kind) {
    case Object::kVertexAnimation:
        // Its size always comes from the animation; its place too unless given.
        node.nodeType = object.flicker ? "VertexAnimObjLm" : "VertexAnimObj";
        node.imageId = object.media;
        if (object.flicker) {
            node.baseAlpha = object.highAlpha;
            node.flickedAlpha = object.lowAlpha;
            node.flickerTime = object.time;
            node.tickTime = object.extraTime;
        }
        node.ownPosition = object.ownPosition;
        node.playType = object.playType;
        node.looped = object.looped;
        break;
    case Object::kParticles:
        node.nodeType = "MagicParticleObj";
        node.imageId = object.media;
        node.ownPosition = object.ownPosition;
        node.looped = object.looped;
        node.playAtOnce = object.playAlways;
        node.particleScale = object.scale;
        node.particleTimeJump = object.timeJump;
        // Only for the eye: in a close-up it lets the clicks through to what lies under it.
        node.closeUpNoBlockMouse = true;
        break;
    case Object::kLightMap:
        node.nodeType = "LightMap";
        node.imageId = image(object.name);
        node.additive = true;
        node.lightMapType = object.regular ? "lm2" : "random";
        node.baseAlpha = object.highAlpha;
        node.flickedAlpha = object.lowAlpha;
        node.flickerTime = object.time;
        node.tickTime = object.extraTime;
        node.lightMapPaused = object.paused;
        break;
    case Object::kMovie:
        node.nodeType = "MovieObj";
        node.imageId = object.media;
        node.playAtOnce = object.playAlways;
        node.looped = object.looped;
        break;
    case Object::kCrossFade:
        // Only its fades: its place, size and layer are those of its two glows.
        node.nodeType = "CrossFadeObj";
        node.minAlpha1 = float(object.range1[0]);
        node.maxAlpha1 = float(object.range1[1]);
        node.minAlpha2 = float(object.range2[0]);
        node.maxAlpha2 = float(object.range2[1]);
        node.minTime = object.time;
        node.maxTime = object.extraTime;
        node.instantMode = object.instant;
        break;
    case Object::kFramePlayer:
        // The frames come from the scene's animation file of the player's name.
        node.nodeType = "ImageAnim";
        node.frameAnimationName = object.name;
        node.animationName = object.order;
        node.fps = object.fps;
        node.playType = object.playType;
        node.looped = object.looped;
        break;
    default:
        break;
    }
    return node;
}

std::vector<Tide::SceneAnimationFrame> SampleSceneWriter::framesOf(const Scene& scene, const Object& player,
                                                                   const CloseUp* closeUp) {
    std::vector<Tide::SceneAnimationFrame> frames;
    for (int i = 0; i < player.frameCount; ++i) {
        Tide::SceneAnimationFrame frame;
        frame.name = closeUp != nullptr ? imageId(scene.id, closeUp->id, frameName(player.name, i))
                                        : imageId(scene.id, frameName(player.name, i));
        frame.first[0] = player.x;
        frame.first[1] = player.y;
        frame.second[0] = player.width;
        frame.second[1] = player.height;
        frames.push_back(frame);
    }
    return frames;
}

std::string SampleSceneWriter::crossFadeImageName(const std::string& crossFade, int image) {
    return crossFade + "-" + std::to_string(image) + "_sm";
}

std::string SampleSceneWriter::animationFilePath(const std::string& sceneFolder, const std::string& player) {
    return (fs::path(sceneFolder) / "Animations" / (player + ".btl")).string();
}

std::string SampleSceneWriter::frameImageId(const std::string& sceneId, const std::string& player,
                                            int frame) {
    return imageId(sceneId, frameName(player, frame));
}

std::vector<Tide::SceneNodeRecord> SampleSceneWriter::nodesOf(const Scene& scene) {
    const ImageIdOf image = [&scene](const std::string& name) { return imageId(scene.id, name); };
    std::vector<Tide::SceneNodeRecord> nodes;
    nodes.push_back(pictureNode(image, "background", kDesignWidth / 2, kDesignHeight / 2, kDesignWidth,
                                kDesignHeight, kBackgroundLayer));
    appendObjectNodes(image, scene.objects, nodes);
    return nodes;
}

std::vector<Tide::SceneNodeRecord> SampleSceneWriter::nodesOf(const Scene& scene, const CloseUp& closeUp) {
    const ImageIdOf image = [&](const std::string& name) { return imageId(scene.id, closeUp.id, name); };
    std::vector<Tide::SceneNodeRecord> nodes;
    // The widest picture: the close-up's frame goes around it.
    nodes.push_back(pictureNode(image, "background", kDesignWidth / 2, kDesignHeight / 2, closeUp.width,
                                closeUp.height, kBackgroundLayer));
    appendObjectNodes(image, closeUp.objects, nodes);
    return nodes;
}

namespace {

std::string join(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

} // namespace

bool SampleSceneWriter::fail(const std::string& message) {
    if (m_error.empty()) m_error = message;
    return false;
}

bool SampleSceneWriter::collect(const SampleSceneDescription& description) {
    m_scenes = description.scenes();
    m_items = description.items();
    std::set<std::string> ids;
    for (const Scene& scene : m_scenes)
        ids.insert(scene.id);
    std::vector<std::string> plain{kDefaultScene};
    for (const Tide::SceneRegistryTable::Row& row : Tide::SceneRegistryTable::Rows())
        plain.emplace_back(row.id);
    for (const std::string& id : plain)
        if (ids.insert(id).second) m_scenes.push_back(plainScene(id));
    for (const Scene& scene : m_scenes) {
        std::vector<const Object*> objects;
        for (const Object& object : scene.objects)
            objects.push_back(&object);
        for (const CloseUp& closeUp : scene.closeUps)
            for (const Object& object : closeUp.objects)
                objects.push_back(&object);
        // The frame players of a scene and its close-ups share the scene's animation files.
        std::set<std::string> players;
        for (const Object* object : objects) {
            const std::string where = scene.source + ":" + std::to_string(object->line) + ": ";
            if (object->kind == Object::kFramePlayer && !players.insert(object->name).second)
                return fail(where + "the frame player " + object->name + " of " + scene.id +
                            " has the name of another frame player of the scene or its close-ups");
            if (object->kind == Object::kTeleport && ids.count(object->target) == 0)
                return fail(where + "the teleport " + object->name + " of " + scene.id + " leads to " +
                            object->target + ", which is no scene");
            if (object->kind == Object::kCloseUpCatcher &&
                std::none_of(scene.closeUps.begin(), scene.closeUps.end(),
                             [object](const CloseUp& c) { return c.id == object->closeUpId; }))
                return fail(where + "the close-up catcher " + object->name + " of " + scene.id + " opens " +
                            object->closeUpId + ", which is no close-up of " + scene.id);
            if (object->kind == Object::kVertexAnimation &&
                !SampleVertexAnimations::isCommon(object->media) &&
                !SampleVertexAnimations::isLocation(object->media) &&
                SampleVertexAnimations::stepsOf(object->media) == 0 &&
                SampleVertexAnimations::nodEventOf(object->media) == 0)
                return fail(where + "the vertex animation " + object->name + " of " + scene.id + " plays " +
                            object->media + ", which is none of the tree's (" +
                            join(SampleVertexAnimations::commonNames()) + ", " +
                            join(SampleVertexAnimations::locationNames()) + ", steps-1 .. steps-" +
                            std::to_string(SampleVertexAnimations::kMaxSteps) + ", nod-201 .. nod-299)");
            if (object->kind == Object::kParticles && !SampleParticleEffects::has(object->media))
                return fail(where + "the particle effect " + object->name + " of " + scene.id + " plays " +
                            object->media + ", which has no file in res/particles/");
            const std::string item = SampleSceneDescription::itemOfPickUp(object->name);
            if (object->kind == Object::kPickUp &&
                std::find(m_items.begin(), m_items.end(), item) == m_items.end())
                m_items.push_back(item);
        }
    }
    return true;
}

bool SampleSceneWriter::write(const std::string& root, const std::string& ttf) {
    for (const Scene& scene : m_scenes)
        if (!writeScene(root, scene, ttf)) return false;
    return writeItems(root, ttf);
}

namespace {

// One folder of a scene or close-up: the labelled pictures, the resource group naming them and the
// scene file. `image` gives each picture's resource id; `what` names the folder in messages.
bool writeSceneFolder(const fs::path& folder, const std::string& what,
                      const std::vector<ScenePicture>& pictures, const ImageIdOf& image,
                      const std::vector<Tide::SceneNodeRecord>& nodes, const std::string& ttf,
                      std::string& error) {
    std::error_code ec;
    fs::create_directories(folder / "pictures", ec);
    if (!fs::is_directory(folder / "pictures", ec)) {
        error = "could not create " + folder.string();
        return false;
    }
    std::string manifest = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!-- Placeholder pictures of the "
                           "sample " +
                           sceneXmlEscape(what) + ". -->\n<ResourceManifest>\n    <Resources id=\"" +
                           sceneXmlEscape(what) + "\">\n        <SetDefaults idprefix=\"IMAGE_\"/>\n";
    for (const ScenePicture& picture : pictures) {
        const std::string file = SampleSceneWriter::pictureFile(picture.name);
        const std::string bytes = drawPicture(picture, ttf).png();
        if (bytes.empty() || !sceneWriteFile(folder / "pictures" / file, bytes)) {
            error = "could not write the picture " + file + " of " + what;
            return false;
        }
        const std::string id = image(picture.name).substr(6); // without "IMAGE_"
        manifest += "        <Image id=\"" + sceneXmlEscape(id) + "\" path=\"pictures/" +
                    sceneXmlEscape(file) + "\"/>\n";
    }
    manifest += "    </Resources>\n</ResourceManifest>\n";
    if (!sceneWriteFile(folder / "resources.xml", manifest)) {
        error = "could not write the resources of " + what;
        return false;
    }
    if (!Tide::SceneFileWriter::WriteSceneFile((folder / "scene_base.btl").string(), nodes)) {
        error = "could not write the scene file of " + what;
        return false;
    }
    return true;
}

} // namespace

bool SampleSceneWriter::writeScene(const std::string& root, const Scene& scene, const std::string& ttf) {
    const fs::path folder = fs::path(root) / "res" / "scenes" / scene.id;
    std::string error;
    const ImageIdOf image = [&scene](const std::string& name) { return imageId(scene.id, name); };
    std::vector<ScenePicture> pictures =
        picturesOf(kDesignWidth, kDesignHeight, scene.background, scene.caption, false, scene.objects);
    const Tide::SceneRegistryTable::Row* row = Tide::SceneRegistryTable::Find(scene.id);
    pictures.front().wayBack = (row != nullptr && row->kind == kMiniGameKind) || scene.id == kSampleMiniGame;
    if (!writeSceneFolder(folder, scene.id, pictures, image, nodesOf(scene), ttf, error)) return fail(error);
    if (!writeMedia(folder.string(), scene)) return false;
    for (const CloseUp& closeUp : scene.closeUps) {
        const ImageIdOf closeUpImage = [&](const std::string& name) {
            return imageId(scene.id, closeUp.id, name);
        };
        if (!writeSceneFolder(folder / "closeups" / closeUp.id, scene.id + "/closeups/" + closeUp.id,
                              picturesOf(closeUp.width, closeUp.height, closeUp.background, closeUp.caption,
                                         closeUp.ellipse, closeUp.objects),
                              closeUpImage, nodesOf(scene, closeUp), ttf, error))
            return fail(error);
    }
    return true;
}

bool SampleSceneWriter::writeMedia(const std::string& folder, const Scene& scene) {
    std::string error;
    const auto playsOwnAnimation = [](const Object& object) {
        return object.kind == Object::kVertexAnimation && SampleVertexAnimations::isLocation(object.media);
    };
    // The close-ups play the animations of their location's folder too.
    bool ownAnimations = std::any_of(scene.objects.begin(), scene.objects.end(), playsOwnAnimation);
    for (const CloseUp& closeUp : scene.closeUps)
        ownAnimations =
            ownAnimations || std::any_of(closeUp.objects.begin(), closeUp.objects.end(), playsOwnAnimation);
    // Frame players, the close-ups' too: the location reads every animation file of its folder when it
    // loads, and a close-up's player finds its frames there.
    const auto writeFrames = [&](const Object& object, const CloseUp* closeUp) {
        if (object.kind != Object::kFramePlayer) return true;
        std::error_code ec;
        fs::create_directories(fs::path(folder) / "Animations", ec);
        return Tide::SceneFileWriter::WriteAnimationFile(animationFilePath(folder, object.name),
                                                         framesOf(scene, object, closeUp));
    };
    for (const CloseUp& closeUp : scene.closeUps)
        for (const Object& object : closeUp.objects)
            if (!writeFrames(object, &closeUp))
                return fail("could not write the frames of " + object.name + " of " + scene.id + "/" +
                            closeUp.id);
    std::set<std::string> movies;
    for (const Object& object : scene.objects) {
        if (!writeFrames(object, nullptr))
            return fail("could not write the frames of " + object.name + " of " + scene.id);
        if (object.kind == Object::kMovie && movies.insert(object.media).second) {
            const fs::path path = fs::path(folder) / "video" / (object.media + ".ogv");
            std::error_code ec;
            fs::create_directories(path.parent_path(), ec);
            if (!sceneWriteFile(path, movieBytes(object.media)))
                return fail("could not write the movie " + object.media + " of " + scene.id);
        }
    }
    if (ownAnimations && !SampleVertexAnimations::writeLocation(folder, error)) return fail(error);
    // The step and nodding animations it names, each once.
    std::set<std::string> steps;
    const auto addSteps = [&steps](const std::vector<Object>& objects) {
        for (const Object& object : objects)
            if (object.kind == Object::kVertexAnimation &&
                (SampleVertexAnimations::stepsOf(object.media) > 0 ||
                 SampleVertexAnimations::nodEventOf(object.media) > 0))
                steps.insert(object.media);
    };
    addSteps(scene.objects);
    for (const CloseUp& closeUp : scene.closeUps)
        addSteps(closeUp.objects);
    for (const std::string& name : steps)
        if (!SampleVertexAnimations::writeSteps(folder, name, error)) return fail(error);
    return true;
}

std::string SampleSceneWriter::movieBytes(const std::string& name) {
    // Water: bands of two blues drifting across, a little differently for every name.
    unsigned seed = 0;
    for (char c : name)
        seed = seed * 31u + static_cast<unsigned char>(c);
    testsupport::MovieLayout layout;
    layout.frameWidth = 64;
    layout.frameHeight = 48;
    layout.fpsNumerator = 8;
    layout.frames = 16;
    const int shift = int(seed % 8);
    layout.pixel = [shift](int frame, int x, int y) {
        const bool light = ((x + y / 2 + frame * 4 + shift) / 8) % 2 == 0;
        return light ? testsupport::MovieRgb{90, 160, 210} : testsupport::MovieRgb{30, 80, 140};
    };
    return testsupport::makeTestMovie(layout);
}

bool SampleSceneWriter::writeItems(const std::string& root, const std::string& ttf) {
    const Rgb itemColour{196, 178, 140};
    for (const std::string& id : m_items) {
        const std::string label = itemLabel(id);
        for (int size : kItemSizes) {
            const ScenePicture picture{id, float(size), float(size), itemColour, label, false, false};
            const fs::path path = fs::path(root) / itemPicturePath(id, size);
            std::error_code ec;
            fs::create_directories(path.parent_path(), ec);
            const std::string bytes = drawPicture(picture, ttf).png();
            if (bytes.empty() || !sceneWriteFile(path, bytes))
                return fail("could not write the picture of the item " + id);
        }
    }
    return true;
}

namespace {

// Where each line of a picture's words lies, as fractions of the picture.
std::vector<SampleWords> wordsOnPicture(const ScenePicture& picture, const std::string& ttf) {
    std::vector<SampleWords> words;
    const float w = float(pictureWidth(picture)), h = float(pictureHeight(picture));
    for (const WordsLine& line : layOutWords(picture, ttf)) {
        if (line.fit.width <= 0) continue;
        // As far as its letters reach, about the baseline drawText puts them on.
        const float left = float(line.cx) - float(line.fit.width) / 2;
        const float baseline = float(line.cy - line.fit.height / 2 + line.fit.ascent);
        words.push_back({line.text, left / w, (baseline - float(line.fit.inkAbove)) / h,
                         (left + float(line.fit.width)) / w, (baseline + float(line.fit.inkBelow)) / h});
    }
    return words;
}

} // namespace

std::vector<std::pair<std::string, std::vector<SampleWords>>>
SampleSceneWriter::wordsOf(const Scene& scene, const std::string& ttf) {
    std::vector<std::pair<std::string, std::vector<SampleWords>>> all;
    auto take = [&](const std::vector<ScenePicture>& pictures, const ImageIdOf& image) {
        for (const ScenePicture& picture : pictures) {
            std::vector<SampleWords> words = wordsOnPicture(picture, ttf);
            if (!words.empty()) all.emplace_back(image(picture.name).substr(6), std::move(words));
        }
    };
    take(picturesOf(kDesignWidth, kDesignHeight, scene.background, scene.caption, false, scene.objects),
         [&scene](const std::string& name) { return imageId(scene.id, name); });
    for (const CloseUp& closeUp : scene.closeUps)
        take(picturesOf(closeUp.width, closeUp.height, closeUp.background, closeUp.caption, closeUp.ellipse,
                        closeUp.objects),
             [&](const std::string& name) { return imageId(scene.id, closeUp.id, name); });
    return all;
}

std::vector<SampleWords> SamplePictureWords(const std::string& imageId) {
    // Every scene's pictures, laid out once.
    static const std::map<std::string, std::vector<SampleWords>> words = [] {
        std::map<std::string, std::vector<SampleWords>> all;
        SampleSceneDescription description;
        SampleSceneWriter writer;
        if (!description.parseFolder(SampleDataWriter::defaultSceneFolder()) || !writer.collect(description))
            return all;
        for (const Scene& scene : writer.scenes())
            for (auto& [id, lines] : SampleSceneWriter::wordsOf(scene, SampleCaptionFont()))
                all[id] = std::move(lines);
        return all;
    }();
    const std::string id = imageId.rfind("IMAGE_", 0) == 0 ? imageId.substr(6) : imageId;
    const auto found = words.find(id);
    return found == words.end() ? std::vector<SampleWords>{} : found->second;
}

} // namespace sampledata
