#include "tools/SampleSceneWriter.h"

#include "scenes/SceneFileWriter.h"
#include "scenes/SceneRegistryTable.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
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
const Rgb kInk{30, 30, 30};
const Rgb kLight{245, 245, 240};

// Background colours of the plain scenes, by kind.
const Rgb kKindColours[] = {{46, 96, 84}, {84, 58, 110}, {112, 84, 52}};
const char* const kKindNames[] = {"location", "mini-game", "hidden-object scene"};

// One picture of a scene: what the node shows.
struct Picture {
    std::string name;
    float width, height;
    Rgb colour;
    std::string label;
    bool ellipse;
    bool background;
};

std::vector<Picture> picturesOf(const Scene& scene) {
    std::vector<Picture> pictures;
    pictures.push_back({"background", SampleSceneWriter::kDesignWidth, SampleSceneWriter::kDesignHeight,
                        scene.background, scene.caption, false, true});
    for (const Object& object : scene.objects) {
        if (object.kind == Object::kPicture)
            pictures.push_back({object.name, object.width, object.height, object.colour, object.label,
                                object.ellipse, false});
        else
            pictures.push_back({object.name + "_sign", object.width, object.height, kSignColour,
                                "to\n" + object.target, true, false});
    }
    return pictures;
}

Tide::SceneNodeRecord pictureNode(const std::string& sceneId, const std::string& name, float x, float y,
                                  float w, float h, int layer) {
    Tide::SceneNodeRecord node;
    node.nodeType = "Sprite";
    node.objectName = name;
    node.imageId = SampleSceneWriter::imageId(sceneId, name);
    node.x = x;
    node.y = y;
    node.width = w;
    node.height = h;
    node.layer = layer;
    return node;
}

std::string xmlEscape(const std::string& text) {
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
Canvas drawPicture(const Picture& picture, const std::string& ttf) {
    const float scale = picture.background ? 0.5f : 1.0f;
    const int w = std::max(8, int(picture.width * scale)), h = std::max(8, int(picture.height * scale));
    Canvas canvas(w, h);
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
    const Rgb ink = brightness > 1300 ? kInk : kLight;
    // One line, or one per "\n", stacked around the middle (the top sixth for a background).
    std::vector<std::string> lines;
    for (size_t start = 0;;) {
        const size_t end = picture.label.find('\n', start);
        lines.push_back(picture.label.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    const int count = int(lines.size());
    const int textHeight = picture.background ? 28 : std::max(8, std::min(24, h / (2 * count + 1)));
    const int centreY = picture.background ? h / 6 : h / 2;
    for (int i = 0; i < count; ++i)
        canvas.drawText(ttf, lines[size_t(i)], w / 2, centreY + (2 * i - (count - 1)) * textHeight * 6 / 10,
                        textHeight, w * 8 / 10, ink);
    return canvas;
}

bool writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    out.close();
    return bool(out);
}

} // namespace

std::string SampleSceneWriter::imageId(const std::string& sceneId, const std::string& objectName) {
    return "IMAGE_SAMPLE_" + sceneId + "_" + objectName;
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
    scene.caption = id == kDefaultScene ? std::string("The default scene") : id + " - " + kKindNames[kind];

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

std::vector<Tide::SceneNodeRecord> SampleSceneWriter::nodesOf(const Scene& scene) {
    std::vector<Tide::SceneNodeRecord> nodes;
    nodes.push_back(pictureNode(scene.id, "background", kDesignWidth / 2, kDesignHeight / 2, kDesignWidth,
                                kDesignHeight, kBackgroundLayer));
    for (const Object& object : scene.objects) {
        if (object.kind == Object::kPicture) {
            nodes.push_back(pictureNode(scene.id, object.name, object.x, object.y, object.width,
                                        object.height, object.layer));
            continue;
        }
        nodes.push_back(pictureNode(scene.id, object.name + "_sign", object.x, object.y, object.width,
                                    object.height, kSignLayer));
        Tide::SceneNodeRecord catcher;
        catcher.nodeType = "CatcherTeleport";
        catcher.objectName = object.name;
        catcher.x = object.x;
        catcher.y = object.y;
        catcher.width = object.width;
        catcher.height = object.height;
        catcher.layer = object.layer;
        catcher.targetSceneId = object.target;
        catcher.walkDirection = object.direction;
        catcher.goTo = true;
        // The hint point in the middle of the area.
        catcher.glintX = 0.5f;
        catcher.glintY = 0.5f;
        nodes.push_back(catcher);
    }
    return nodes;
}

bool SampleSceneWriter::fail(const std::string& message) {
    if (m_error.empty()) m_error = message;
    return false;
}

bool SampleSceneWriter::collect(const SampleSceneDescription& description) {
    m_scenes = description.scenes();
    std::set<std::string> ids;
    for (const Scene& scene : m_scenes)
        ids.insert(scene.id);
    std::vector<std::string> plain{kDefaultScene};
    for (const Tide::SceneRegistryTable::Row& row : Tide::SceneRegistryTable::Rows())
        plain.emplace_back(row.id);
    for (const std::string& id : plain)
        if (ids.insert(id).second) m_scenes.push_back(plainScene(id));
    for (const Scene& scene : m_scenes)
        for (const Object& object : scene.objects)
            if (object.kind == Object::kTeleport && ids.count(object.target) == 0)
                return fail(scene.source + ":" + std::to_string(scene.line) + ": the teleport " +
                            object.name + " of " + scene.id + " leads to " + object.target +
                            ", which is no scene");
    return true;
}

bool SampleSceneWriter::write(const std::string& root, const std::string& ttf) {
    for (const Scene& scene : m_scenes)
        if (!writeScene(root, scene, ttf)) return false;
    return true;
}

bool SampleSceneWriter::writeScene(const std::string& root, const Scene& scene, const std::string& ttf) {
    const fs::path folder = fs::path(root) / "res" / "scenes" / scene.id;
    std::error_code ec;
    fs::create_directories(folder / "pictures", ec);
    if (!fs::is_directory(folder / "pictures", ec)) return fail("could not create " + folder.string());

    std::string manifest =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!-- Placeholder pictures of the sample "
        "scene " +
        xmlEscape(scene.id) + ". -->\n<ResourceManifest>\n    <Resources id=\"" + xmlEscape(scene.id) +
        "\">\n        <SetDefaults idprefix=\"IMAGE_\"/>\n";
    for (const Picture& picture : picturesOf(scene)) {
        const std::string file = pictureFile(picture.name);
        const std::string bytes = drawPicture(picture, ttf).png();
        if (bytes.empty() || !writeFile(folder / "pictures" / file, bytes))
            return fail("could not write the picture " + file + " of " + scene.id);
        const std::string id = imageId(scene.id, picture.name).substr(6); // without "IMAGE_"
        manifest +=
            "        <Image id=\"" + xmlEscape(id) + "\" path=\"pictures/" + xmlEscape(file) + "\"/>\n";
    }
    manifest += "    </Resources>\n</ResourceManifest>\n";
    if (!writeFile(folder / "resources.xml", manifest))
        return fail("could not write the resources of " + scene.id);
    if (!Tide::SceneFileWriter::WriteSceneFile((folder / "scene_base.btl").string(), nodesOf(scene)))
        return fail("could not write the scene file of " + scene.id);
    return true;
}

} // namespace sampledata
