// The map of the sample tree: the compass of the playable scenes, the map window's pictures (the
// painted map, legend papers, lights, markers and patches), the "map" scene file with the art of
// every location of both campaigns (base, caption box, picture, locked picture, light and marker
// point) and of every road, laid out on a grid, and the captions and legend texts.
#include "hud/MapLocationTable.h"
#include "scenes/SceneFileWriter.h"
#include "scenes/SceneNodeRecord.h"
#include "tools/SampleCaptions.h"
#include "tools/SampleDataWriter.h"
#include "tools/SamplePart.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace sampledata {

namespace {

constexpr Rgb kMapInk{69, 27, 8};
constexpr Rgb kParchment{226, 204, 158};
constexpr Rgb kSea{92, 140, 168};
constexpr Rgb kMapGlow{250, 220, 140};
constexpr const char* kMapFolder = "res/images/velkormap/";

// Location art on the map, in design pixels: the base with the caption box below it, and the
// marker point above its right corner.
constexpr int kBaseWidth = 132, kBaseHeight = 46;
constexpr int kCaptionWidth = 150, kCaptionHeight = 20, kCaptionBelow = 34;
constexpr int kLightWidth = 148, kLightHeight = 60;
constexpr int kPointRight = 60, kPointAbove = 22;

struct MapPlace {
    float x, y;
};

Canvas MapLabelled(const std::string& ttf, int width, int height, Rgb colour, const std::string& label,
                   int alpha = 255) {
    Canvas canvas(width, height);
    canvas.fill(colour, alpha);
    canvas.frame(2, kMapInk);
    if (!label.empty() && !ttf.empty())
        canvas.drawText(ttf, label, width / 2, height / 2, std::max(10, height / 3), width - 8, kMapInk);
    return canvas;
}

// A soft glow of the colour, brightest in the middle, with a label when one is given.
Canvas MapGlow(const std::string& ttf, int width, int height, Rgb colour, const std::string& label) {
    Canvas canvas(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double dx = (x + 0.5) / width * 2.0 - 1.0, dy = (y + 0.5) / height * 2.0 - 1.0;
            const double d = std::sqrt(dx * dx + dy * dy);
            if (d < 1.0) canvas.put(x, y, colour, int(200 * (1.0 - d)));
        }
    if (!label.empty() && !ttf.empty())
        canvas.drawText(ttf, label, width / 2, height / 2, std::max(10, height / 3), width - 8, kMapInk);
    return canvas;
}

// "CH2-Crystal-cave" reads "Crystal cave", "CH1-VascoRoom" "Vasco Room".
std::string MapReadable(const std::string& location) {
    std::string name = location.substr(location.find('-') + 1);
    std::string text;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '-') {
            text += ' ';
        } else {
            if (i > 0 && std::isupper(static_cast<unsigned char>(c)) && name[i - 1] != '-') text += ' ';
            text += c;
        }
    }
    return text;
}

// Where each location of a campaign stands: a grid filled row by row, every other row from the
// right, so that neighbours in the list stand side by side.
std::map<std::string, MapPlace> Layout(std::span<const Tide::MapLocationRow> rows, int columns, float left,
                                       float top, float columnStep, float rowStep) {
    std::map<std::string, MapPlace> places;
    for (size_t i = 0; i < rows.size(); ++i) {
        const int row = int(i) / columns;
        const int column = row % 2 == 0 ? int(i) % columns : columns - 1 - int(i) % columns;
        places[rows[i].location] = MapPlace{left + column * columnStep, top + row * rowStep};
    }
    return places;
}

Tide::SceneNodeRecord Node(const std::string& name, const std::string& image, float x, float y, float width,
                           float height) {
    Tide::SceneNodeRecord node;
    node.nodeType = "Sprite";
    node.objectName = name;
    node.imageId = image;
    node.x = x;
    node.y = y;
    node.width = width;
    node.height = height;
    return node;
}

// A dotted track from one corner of the picture to the other.
Canvas Road(int width, int height, bool downward) {
    Canvas canvas(width, height);
    const double x0 = 6, x1 = width - 6;
    const double y0 = downward ? 6 : height - 6, y1 = downward ? height - 6 : 6;
    const double length = std::hypot(x1 - x0, y1 - y0);
    for (double t = 0; t <= length; t += 9.0) {
        const double f = length > 0 ? t / length : 0;
        canvas.fillCircle(x0 + (x1 - x0) * f, y0 + (y1 - y0) * f, 3.0, {120, 72, 30});
    }
    return canvas;
}

struct Out {
    SamplePartFiles& files;
    std::string resources;
    // The game reads resource paths in lower case; the files are named so.
    // `poly`: the clickable part in the picture's own units (-1 to 1 across), empty for the whole.
    void picture(const std::string& id, const std::string& name, const Canvas& canvas, const std::string& poly = "") {
        std::string file = name;
        for (char& c : file)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        resources += "        <Image id=\"" + id + "\" path=\"" + file + "\"" +
                     (poly.empty() ? std::string() : " poly=\"" + poly + "\"") + "/>\n";
        files.addPicture(kMapFolder + file, canvas);
    }
};

// The art of one campaign: pictures, nodes and caption texts of its locations, and its roads.
void AddCampaign(Out& out, std::vector<Tide::SceneNodeRecord>& nodes, const std::string& ttf,
                 std::span<const Tide::MapLocationRow> rows, const std::map<std::string, MapPlace>& places) {
    int shade = 0;
    for (const Tide::MapLocationRow& row : rows) {
        const std::string location = row.location;
        const MapPlace p = places.at(location);
        const Rgb colour{120 + (shade * 37) % 100, 140 + (shade * 53) % 90, 90 + (shade * 29) % 110};
        ++shade;
        const std::string picture = "Velkor-MAP_" + location + "-picture_f";
        out.picture(picture, location + ".png",
                    MapLabelled(ttf, kBaseWidth, kBaseHeight, colour, MapReadable(location)));
        nodes.push_back(Node(location + "-base_f", "IMAGE_Velkor-MAP_location-base_f", p.x, p.y, kBaseWidth,
                             kBaseHeight));
        nodes.push_back(Node(location + "-textbox_f", "IMAGE_Velkor-MAP_location-base_f", p.x,
                             p.y + kCaptionBelow, kCaptionWidth, kCaptionHeight));
        nodes.push_back(Node(location + "-picture_f", "IMAGE_" + picture, p.x, p.y, kBaseWidth, kBaseHeight));
        nodes.push_back(Node(location + "-locked_f", "IMAGE_Velkor-MAP_location-locked_f", p.x, p.y,
                             kBaseWidth, kBaseHeight));
        nodes.push_back(Node(location + "-light_f", "IMAGE_Velkor-MAP_location-light_lm2", p.x, p.y,
                             kLightWidth, kLightHeight));
        nodes.push_back(Node(location + "-point_f", "IMAGE_Velkor-MAP_blue-cog_f", p.x + kPointRight,
                             p.y - kPointAbove, 46, 42));
        out.files.strings += "    <Text id=\"MAP_" + location + "\">" + MapReadable(location) + "</Text>\n";
    }
    for (const Tide::MapLocationRow& row : rows) {
        if (row.road == nullptr) continue;
        const MapPlace a = places.at(row.location), b = places.at(row.road);
        const int width = int(std::fabs(a.x - b.x)) + 12, height = int(std::fabs(a.y - b.y)) + 12;
        const std::string name = std::string(row.location) + "-" + row.road + "_f";
        const bool downward = (a.x < b.x) == (a.y < b.y);
        out.picture("Velkor-MAP_road_" + name, "road_" + name + ".png", Road(width, height, downward));
        nodes.push_back(
            Node(name, "IMAGE_Velkor-MAP_road_" + name, (a.x + b.x) / 2, (a.y + b.y) / 2, width, height));
    }
}

} // namespace

void AddMap(SamplePartFiles& files) {
    const std::string& ttf = SampleCaptionFont();
    Out out{files, "    <Resources id=\"map\">\n"
                   "        <SetDefaults path=\"res/images/velkormap\" idprefix=\"IMAGE_\"/>\n"};

    // The compass at the bottom left of every playable scene, at twice its size on the screen, with
    // the button's word on a plate above its glass. It stands over the journal's cover (136 x 130 at
    // 219, 698, from x 151 and y 633) and takes the clicks where it shows, its plate and its round
    // face, before the cover beneath; the cover takes the rest.
    Canvas compass(156, 200);
    compass.fillEllipse(4, 24, 148, 172, {150, 100, 50});
    compass.fillEllipse(20, 40, 116, 140, kParchment);
    compass.fillTriangle(78, 52, 110, 16, {170, 40, 30});
    DrawBackdropButtons(compass, ttf, "MenuInventory_compas-base_f");
    out.picture("MenuInventory_compas-base_f", "compass.png", compass,
                "-0.897,-0.98,0.897,-0.98,0.897,-0.5,0.822,-0.33,0.935,-0.049,0.935,0.249,0.822,0.53,0.61,"
                "0.759,0.325,0.908,0,0.96,-0.325,0.908,-0.61,0.759,-0.822,0.53,-0.935,0.249,-0.935,-0.049,"
                "-0.822,-0.33,-0.897,-0.5");
    // The glass (64 x 70 at 173, 639) leaves the word's plate along the compass's top clear.
    Canvas glass(64, 70);
    glass.fillEllipse(0, 28, 64, 42, {200, 230, 255}, 70);
    out.picture("MenuInventory_compas-glass_f", "compass_glass.png", glass);
    out.picture("MenuInventory_compas-light_lm2", "compass_light.png", MapGlow("", 52, 52, kMapGlow, ""));

    // The window: the painted map at half size, papers, lights, markers and patches.
    Canvas background(640, 384);
    background.fill(kSea);
    background.fillEllipse(40, 50, 300, 150, kParchment);
    background.fillEllipse(300, 40, 290, 170, kParchment);
    background.fillEllipse(120, 180, 420, 140, kParchment);
    background.frame(6, kMapInk);
    // The title ends left of the crab patch, which covers the top right from design column 870
    // (column 435 of this half-size picture).
    if (!ttf.empty()) background.drawText(ttf, "Map of the sample world", 260, 22, 20, 320, kMapInk);
    // The exit and the way to the journal show nothing of their own until the pointer comes.
    DrawBackdropButtons(background, ttf, "Velkor-MAP_background_f");
    out.picture("Velkor-MAP_background_f", "background.png", background);

    Canvas interactive = MapLabelled("", 294, 162, kParchment, "");
    interactive.fillRect(50, 18, 20, 18, {190, 40, 30});
    interactive.fillCircle(70, 60, 10, {230, 190, 40});
    interactive.fillCircle(70, 98, 10, {60, 100, 200});
    out.picture("Velkor-MAP_paper-interactive-map_f", "paper_interactive.png", interactive);
    Canvas usual = MapLabelled("", 308, 136, kParchment, "");
    usual.fillRect(65, 26, 20, 18, {190, 40, 30});
    usual.fillCircle(75, 72, 10, {60, 100, 200});
    out.picture("Velkor-MAP_paper-usual-map_f", "paper_usual.png", usual);

    out.picture("Velkor-MAP_exit-not-push_lm2", "exit_light.png", CaptionGlow(178, 78));
    out.picture("Velkor-MAP_journal-light_lm2", "journal_light.png", CaptionGlow(178, 78));
    // The crab patch reaches past the right edge of a 4:3 window, which shows its left 282 design
    // columns (141 of this half-size picture): its word stands in that part.
    Canvas crab = MapLabelled(ttf, 205, 68, {200, 170, 120}, "");
    if (!ttf.empty()) crab.drawText(ttf, "crab bay", 70, 34, 22, 120, kMapInk);
    out.picture("Velkor-MAP_crab-patch_f", "crab_patch.png", crab);
    out.picture("Velkor-MAP_total-light_lm2", "total_light.png", MapGlow("", 246, 141, {40, 32, 12}, ""));
    out.picture("Velkor-MAP_locked-in-3CH-patch_f", "chapter3_patch.png",
                MapLabelled(ttf, 314, 156, {40, 60, 90}, "the deep - chapter 3", 200));

    Canvas cross(46, 42);
    for (int i = 0; i < 34; ++i) {
        cross.fillCircle(6 + i, 4 + i, 4, {190, 40, 30});
        cross.fillCircle(40 - i, 4 + i, 4, {190, 40, 30});
    }
    out.picture("Velkor-MAP_cross_f", "cross.png", cross);
    Canvas yellow(46, 40);
    yellow.fillCircle(23, 20, 18, {230, 190, 40});
    yellow.fillCircle(23, 20, 7, {120, 90, 20});
    out.picture("Velkor-MAP_yellow-cog_f", "yellow_cog.png", yellow);
    Canvas blue(46, 42);
    blue.fillCircle(23, 21, 18, {60, 100, 200});
    blue.fillCircle(23, 21, 7, {20, 40, 90});
    out.picture("Velkor-MAP_blue-cog_f", "blue_cog.png", blue);

    // Every location shares its base, locked picture and light; its own picture names it.
    out.picture("Velkor-MAP_location-base_f", "location_base.png",
                MapLabelled("", kBaseWidth, kBaseHeight, kParchment, ""));
    out.picture("Velkor-MAP_location-locked_f", "location_locked.png",
                MapLabelled(ttf, kBaseWidth, kBaseHeight, {130, 130, 130}, "locked"));
    out.picture("Velkor-MAP_location-light_lm2", "location_light.png",
                MapGlow("", kLightWidth, kLightHeight, kMapGlow, ""));

    // The grid keeps every box, light and marker inside the middle 1024 columns, which a 4:3 window
    // shows, and inside the 720 rows a 16:9 window shows.
    std::vector<Tide::SceneNodeRecord> nodes;
    const std::span<const Tide::MapLocationRow> main = Tide::MainGameMapRows();
    AddCampaign(out, nodes, ttf, main, Layout(main, 6, 212.0f, 170.0f, 170.0f, 84.0f));
    const std::span<const Tide::MapLocationRow> bonus = Tide::BonusChapterMapRows();
    AddCampaign(out, nodes, ttf, bonus, Layout(bonus, 4, 260.0f, 200.0f, 220.0f, 120.0f));
    files.files.emplace_back("res/scenes/map/scene_base.btl", Tide::SceneFileWriter::SceneFileBytes(nodes));

    out.resources += "    </Resources>\n";
    files.resources += out.resources;
    files.strings += "    <Text id=\"TT_MAP_LEGEND1\">You are here</Text>\n"
                     "    <Text id=\"TT_MAP_LEGEND2\">Something to do</Text>\n"
                     "    <Text id=\"TT_MAP_LEGEND3\">Visited place</Text>\n";
    files.sounds.emplace_back("misc/open_map", 659.0);
}

} // namespace sampledata
