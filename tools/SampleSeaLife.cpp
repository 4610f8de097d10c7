// The sample tree's part for the sea-life screens of the main menu's extras: the aquarium with its
// shop, decorations and fish, the dolphin pool with its toys, and the sea-creature album, with their
// texts, sounds, vertex animations and particle effects. The buttons' words are in the pictures
// beneath them (the lights over them are clear until the pointer comes), and every shop item and toy
// shows its name.
#include "tools/SampleCaptions.h"
#include "tools/SampleParticleEffects.h"
#include "tools/SamplePart.h"
#include "tools/SampleVaoWriter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

namespace sampledata {

namespace {

// Seven kPlain pictures and the clear ones aside, this fill belongs to the tank background; its
// frame is each channel less 60, floored at 0, so 30, 90, 130 gives an edge of 0, 30, 70.
constexpr Rgb kSeaWater{30, 90, 130};
constexpr Rgb kSeaSand{200, 180, 130};
constexpr Rgb kSeaWood{120, 80, 40};
constexpr Rgb kSeaLightWood{176, 132, 84};
constexpr Rgb kSeaGlow{110, 100, 70};
// Shared by the album page, the patches behind its arrows and the fill of each creature's picture,
// so that these blend into one sheet. A change here changes them together.
constexpr Rgb kSeaPaper{236, 222, 186};

// A picture of the screens: its id (without "IMAGE_"), its size on the screen and how it looks.
enum class SeaLook { kPlain, kLight, kCaption, kClear, kToy, kHalo };

// The toys' pictures are centred at design column 146 or 147; a window 1024 wide shows the design
// columns from 128 on.
constexpr float kToyCentreX = 146.0f;
// Half of the 1280 - 1024 = 256 design columns a narrower window cannot show, with the view
// centred.
constexpr float kShownLeft = 128.0f;
// One row drives both the drawing in SeaCanvas and the resource entry in AddPictures. The caption
// must never be null: the plain look reads its first character, so a picture without words holds
// "".
struct SeaPicture {
    // Written to the resource list with its case kept, while the file name is its lower-case form.
    // AddPictures also compares it with a few fixed ids to place button plates, so a renamed id
    // loses its plate without any error.
    const char* id;
    // The size on the screen, not of the file: SeaCanvas halves both sides when either is over
    // 400.
    int width, height;
    // The fill of a plain or toy picture and the shine of a halo; the caption, light and clear
    // looks are drawn without it.
    Rgb colour;
    SeaLook look;
    const char* caption; // the words on it (kCaption), or a mark drawn on a plain picture
};

// The pictures of the tank and its shop. Several decorations appear twice, as a "_z" and an "_f"
// picture, with sizes that can differ: the filter is 192 x 242 in one and 250 x 266 in the other.
const SeaPicture kAquariumPictures[] = {
    {"CE-AQUARIUM_background_f", 1280, 768, kSeaWater, SeaLook::kPlain, ""},
    {"CE-AQUARIUM_reflection_f", 1280, 768, {0, 0, 0}, SeaLook::kClear, ""},
    // Light wood: the shop's names are written in black over it (WCAG's 4.5:1 at their 18 window
    // pixels in the wide window).
    {"CE-AQUARIUM_inventorypanel_f", 860, 166, kSeaLightWood, SeaLook::kPlain, ""},
    {"CE-AQUARIUM_zaplata_f", 708, 110, {40, 100, 140}, SeaLook::kPlain, ""},
    {"CE-AQUARIUM_rocks-patch_f", 584, 70, {110, 100, 90}, SeaLook::kPlain, ""},
    {"CE-AQUARIUM_lightexit_lm2", 174, 78, kSeaGlow, SeaLook::kLight, ""},
    {"CE-AQUARIUM_castleinventory_f", 52, 64, {0, 0, 0}, SeaLook::kCaption, "Castle"},
    {"CE-AQUARIUM_lampinventory_f", 60, 60, {0, 0, 0}, SeaLook::kCaption, "Lamp"},
    {"CE-AQUARIUM_coralinventory_f", 64, 64, {0, 0, 0}, SeaLook::kCaption, "Corals"},
    {"CE-AQUARIUM_oxygeninventory_f", 58, 66, {0, 0, 0}, SeaLook::kCaption, "Oxygen"},
    {"CE-AQUARIUM_weedinventory_f", 62, 68, {0, 0, 0}, SeaLook::kCaption, "Weed"},
    {"CE-AQUARIUM_feederinventory_f", 58, 62, {0, 0, 0}, SeaLook::kCaption, "Feeder"},
    {"CE-AQUARIUM_filterinventory_f", 56, 66, {0, 0, 0}, SeaLook::kCaption, "Filter"},
    {"CE-AQUARIUM_castlelight_lm2", 52, 64, kSeaGlow, SeaLook::kLight, ""},
    {"CE-AQUARIUM_lamplight_lm2", 58, 30, kSeaGlow, SeaLook::kLight, ""},
    {"CE-AQUARIUM_corallight_lm2", 62, 58, kSeaGlow, SeaLook::kLight, ""},
    {"CE-AQUARIUM_oxygenllight_lm2", 56, 64, kSeaGlow, SeaLook::kLight, ""},
    {"CE-AQUARIUM_weedlight_lm2", 62, 64, kSeaGlow, SeaLook::kLight, ""},
    {"CE-AQUARIUM_feederlight_lm2", 54, 60, kSeaGlow, SeaLook::kLight, ""},
    {"CE-AQUARIUM_filterlight_lm2-", 54, 60, kSeaGlow, SeaLook::kLight, ""},
    {"CE-AQUARIUM_castle_z", 608, 588, {150, 140, 120}, SeaLook::kPlain, "castle"},
    {"CE-AQUARIUM_lamp2_z", 446, 116, {220, 210, 150}, SeaLook::kPlain, "lamp"},
    {"CE-AQUARIUM_corals_z", 808, 322, {230, 120, 110}, SeaLook::kPlain, "corals"},
    {"CE-AQUARIUM_oxygen_z", 140, 480, {180, 200, 220}, SeaLook::kPlain, "oxygen"},
    {"CE-AQUARIUM_weeds_z", 818, 420, {60, 150, 70}, SeaLook::kPlain, "weed"},
    {"CE-AQUARIUM_feeder_z", 90, 248, {200, 170, 90}, SeaLook::kPlain, "feeder"},
    {"CE-AQUARIUM_filter_z", 192, 242, {150, 150, 160}, SeaLook::kPlain, "filter"},
    {"CE-AQUARIUM_castle_f", 608, 588, {150, 140, 120}, SeaLook::kPlain, "castle"},
    {"CE-AQUARIUM_zaplataenter_f", 176, 188, {90, 80, 70}, SeaLook::kPlain, ""},
    {"CE-AQUARIUM_lamp_f", 446, 116, {220, 210, 150}, SeaLook::kPlain, "lamp"},
    {"CE-AQUARIUM_light_lm2", 676, 372, kSeaGlow, SeaLook::kLight, ""},
    {"CE-AQUARIUM_light2_lm2", 1004, 664, {60, 60, 40}, SeaLook::kLight, ""},
    {"CE-AQUARIUM_coralsahead_f", 732, 192, {230, 120, 110}, SeaLook::kPlain, "corals"},
    {"CE-AQUARIUM_coralsback_f", 534, 290, {200, 100, 120}, SeaLook::kPlain, ""},
    {"CE-AQUARIUM_coralzaplata_f", 190, 202, {180, 90, 90}, SeaLook::kPlain, ""},
    {"CE-AQUARIUM_oxygen_f", 152, 480, {180, 200, 220}, SeaLook::kPlain, "oxygen"},
    {"CE-AQUARIUM_filter_f", 250, 266, {150, 150, 160}, SeaLook::kPlain, "filter"},
    {"CE-AQUARIUM_zaplatarocks_f", 268, 42, {110, 100, 90}, SeaLook::kPlain, ""},
    {"CE-AQUARIUM_feeder_f", 90, 248, {200, 170, 90}, SeaLook::kPlain, "feed"},
    // The money frame "GUI-MENU-MenuDolphin_frame_f" is the collectibles' part's: their money counter
    // shows it in every scene.
};

// The four price pictures here, 10 to 25, repeat the prices in the toys' texts of kSeaTexts, so a
// changed price has to be changed in both tables.
const SeaPicture kDolphinPictures[] = {
    {"CE-Dolphin_button-ok-light_lm2", 178, 190, kSeaGlow, SeaLook::kLight, ""},
    {"CE-Dolphin_bucket_f", 312, 390, {140, 110, 80}, SeaLook::kPlain, "bucket"},
    {"CE-Dolphin_rocks-patch_z", 1280, 316, {100, 95, 85}, SeaLook::kPlain, ""},
    {"CE-Dolphin_stone-patch_z", 252, 172, {110, 100, 90}, SeaLook::kPlain, ""},
    {"CE-Dolphin_corals-rock_f", 148, 296, {200, 110, 100}, SeaLook::kPlain, ""},
    {"CE-Dolphin_sea-dolphispring-patch_z", 908, 460, {40, 110, 160}, SeaLook::kPlain, ""},
    {"CE-Dolphin_hoop-patch_z", 70, 240, {90, 70, 50}, SeaLook::kPlain, ""},
    {"CE-Dolphin_hoop_f", 124, 400, {230, 80, 60}, SeaLook::kPlain, "hoop"},
    {"CE-Dolphin_bucket_z", 272, 272, {150, 120, 90}, SeaLook::kClear, ""},
    {"CE-Dolphin_fish_a", 164, 282, {230, 170, 60}, SeaLook::kPlain, "fish"},
    {"CE-Dolphin_doldhine-with-ball-patch_f", 1230, 426, {50, 120, 170}, SeaLook::kClear, ""},
    {"CE-Dolphin_sea-patch-default_z", 458, 110, {40, 110, 160}, SeaLook::kPlain, ""},
    {"CE-Dolphin_sea-patch_z", 372, 494, {40, 110, 160}, SeaLook::kPlain, ""},
    {"CE-Dolphin_rock_f", 1280, 114, {120, 110, 100}, SeaLook::kPlain, ""},
    {"CE-Dolphin_background_f", 1280, 180, {150, 200, 240}, SeaLook::kPlain, ""},
    {"CE-Dolphin_sky-patch_f", 1280, 126, {160, 210, 245}, SeaLook::kPlain, ""},
    {"GUI-MENU-MenuDolphin_ring-text_f", 64, 26, {0, 0, 0}, SeaLook::kCaption, "Ring"},
    {"GUI-MENU-MenuDolphin_whistle-text_f", 106, 26, {0, 0, 0}, SeaLook::kCaption, "Whistle"},
    {"GUI-MENU-MenuDolphin_ball-text_f", 64, 24, {0, 0, 0}, SeaLook::kCaption, "Ball"},
    {"GUI-MENU-MenuDolphin_bucketwithfish-text_f", 122, 44, {0, 0, 0}, SeaLook::kCaption, "Fish"},
    {"GUI-MENU-MenuDolphin_10_f", 78, 64, {0, 0, 0}, SeaLook::kCaption, "10"},
    {"GUI-MENU-MenuDolphin_15_f", 74, 74, {0, 0, 0}, SeaLook::kCaption, "15"},
    {"GUI-MENU-MenuDolphin_20_f", 76, 66, {0, 0, 0}, SeaLook::kCaption, "20"},
    {"GUI-MENU-MenuDolphin_25_f", 80, 70, {0, 0, 0}, SeaLook::kCaption, "25"},
    {"GUI-MENU-MenuDolphin_frame2_f", 720, 424, kSeaWood, SeaLook::kPlain, ""},
    {"GUI-MENU-MenuDolphin_whistle_f", 52, 42, {250, 230, 150}, SeaLook::kHalo, ""},
    {"GUI-MENU-MenuDolphin_ball_f", 50, 48, {250, 230, 150}, SeaLook::kHalo, ""},
    {"GUI-MENU-MenuDolphin_bucket_f", 54, 70, {250, 230, 150}, SeaLook::kHalo, ""},
    {"GUI-MENU-MenuDolphin_ring_f", 56, 64, {250, 230, 150}, SeaLook::kHalo, ""},
    {"GUI-MENU-MenuDolphin_whistle-light_lm2", 52, 42, {200, 200, 210}, SeaLook::kToy, "whistle"},
    {"GUI-MENU-MenuDolphin_ball-light_lm2", 50, 48, {230, 90, 70}, SeaLook::kToy, "ball"},
    {"GUI-MENU-MenuDolphin_bucket-light_lm2", 54, 70, {140, 110, 80}, SeaLook::kToy, "fish"},
    {"GUI-MENU-MenuDolphin_ring-light_lm2", 56, 64, {230, 80, 60}, SeaLook::kToy, "ring"},
};

// Only the page and its buttons; the creatures' own pictures are made from kCreatures in
// AddSeaLife and land in the same folder.
const SeaPicture kAlbumPictures[] = {
    {"seacreatures_background_f", 1280, 768, kSeaPaper, SeaLook::kPlain, ""},
    {"seacreatures_left-arrow-patch_f", 116, 86, kSeaPaper, SeaLook::kPlain, ""},
    {"seacreatures_right-arrow-patch_f", 108, 80, kSeaPaper, SeaLook::kPlain, ""},
    {"seacreatures_back-not-push_f", 172, 90, kSeaGlow, SeaLook::kLight, ""},
    {"seacreatures_left-arrow-not-push_f", 78, 50, kSeaGlow, SeaLook::kLight, ""},
    {"seacreatures_right-arrow-not-push_f", 58, 42, kSeaGlow, SeaLook::kLight, ""},
};

// The twenty creatures and the dolphin: picture stem, caption and a line about it.
struct Creature {
    // The middle of the picture's id, "seacreatures_" + stem + "_f". It need not match the word
    // below: "murena" goes with "Muraena" and "angler" with "Anglerfish".
    const char* picture;
    // The tail of the text ids, such as "id_caption_Blue_marlin"; spaces are underscores here, and
    // the case counts.
    const char* word;
    // Used twice: drawn at the foot of the creature's picture and written as its caption text.
    const char* caption;
    // Goes into the string table's markup unescaped, so it must hold no ampersand or less-than
    // sign.
    const char* text;
};
// The position in this list sets a creature's colour, so inserting or moving a row recolours the
// ones after it. The last row is told apart by its word "Dolphin", not by its place.
const Creature kCreatures[] = {
    {"blue-marlin", "Blue_marlin", "Blue marlin", "A fast hunter of the open sea with a spear of a nose."},
    {"zebrosoma", "Zebrasoma", "Zebrasoma", "A yellow reef fish that grazes on algae."},
    {"stingray", "Stingray", "Stingray", "A flat fish that glides over the sand."},
    {"skalar", "Skalar", "Skalar", "A tall striped fish of quiet waters."},
    {"crayfish", "Crayfish", "Crayfish", "It walks backwards when it is afraid."},
    {"flying-fish", "Flying_fish", "Flying fish", "It leaps out of the water and glides on its fins."},
    {"needle-fish", "Needle_fish", "Needle fish", "A thin silver fish with a long beak."},
    {"lionfish", "Lionfish", "Lionfish", "Its striped spines are poisonous."},
    {"angler", "Anglerfish", "Anglerfish", "It lures its prey with a light on its head."},
    {"moon-fish", "Moon_fish", "Moon fish", "A round heavy fish that basks at the surface."},
    {"crab", "Crab", "Crab", "It walks sideways and guards itself with its claws."},
    {"squid", "Squid", "Squid", "It jets away in a cloud of ink."},
    {"mussel", "Mussel", "Mussel", "It clings to the rocks and filters the water."},
    {"nautilus", "Nautilus", "Nautilus", "An ancient swimmer in a spiral shell."},
    {"shrimp", "Shrimp", "Shrimp", "A small swimmer with long feelers."},
    {"octopus", "Octopus", "Octopus", "Eight arms and a clever head."},
    {"murena", "Muraena", "Muraena", "A long eel that hides in the cracks of the reef."},
    {"jellyfish", "Jellyfish", "Jellyfish", "It drifts with the current and stings."},
    {"sea-urchin", "Sea_urchin", "Sea urchin", "A ball of spines on the sea floor."},
    {"sea-horse", "Sea_horse", "Sea horse", "The father carries the young in his pouch."},
    {"dolphin", "Dolphin", "Dolphin", "A friendly and clever sea mammal that every sailor loves."},
};

struct SeaText {
    const char* id;
    const char* text;
};
// A price stands in two texts, the question to buy and the refusal for want of money, and the two
// must agree: the castle says 50 in both. The ids are looked up as written, so their uneven
// spelling and mixed case are to be kept.
const SeaText kSeaTexts[] = {
    {"TT_CASTLE", "Castle"},
    {"TT_LAMP", "Lamp"},
    {"TT_CORALS", "Corals"},
    {"TT_OXYGEN", "Oxygen"},
    {"TT_WEED", "Weed"},
    {"TT_FEED", "Feeder"},
    {"TT_FILTER", "Filter"},
    {"TT_QWERTYU", "coins"},
    {"TT_AQUARIUM_TITLE", "Aquarium"},
    {"TT_AQUARIUM_BUY_CASTLE", "Buy the castle for 50 coins?"},
    {"TT_AQUARIUM_BUY_LAMP", "Buy the lamp for 10 coins?"},
    {"TT_AQUARIUM_BUY_CORALS", "Buy the corals for 25 coins?"},
    {"TT_AQUARIUM_BUY_OXYGEN", "Buy the oxygen pump for 15 coins?"},
    {"TT_AQUARIUM_BUY_WEED", "Buy the weed for 30 coins?"},
    {"TT_AQUARIUM_BUY_FEED", "Buy the feeder for 5 coins?"},
    {"TT_AQUARIUM_BUY_FILTER", "Buy the filter for 20 coins?"},
    {"TT_HAVE_NOT_MONEY_FOR_CASTLE", "You need 50 coins for the castle. Find more shells."},
    {"TT_HAVE_NOT_MONEY_FOR_LAMP", "You need 10 coins for the lamp. Find more shells."},
    {"TT_HAVE_NOT_MONEY_FOR_CORALS", "You need 25 coins for the corals. Find more shells."},
    {"TT_HAVE_NOT_MONEY_FOR_OXYGEN", "You need 15 coins for the oxygen pump. Find more shells."},
    {"TT_HAVE_NOT_MONEY_FOR_WEED", "You need 30 coins for the weed. Find more shells."},
    {"TT_HAVE_NOT_MONEY_FOR_FEED", "You need 5 coins for the feeder. Find more shells."},
    {"TT_HAVE_NOT_MONEY_FOR_FILTER", "You need 20 coins for the filter. Find more shells."},
    {"TT_DOLPHINE_TITLE", "Dolphin pool"},
    {"TT_DOLPHIN_BUY_Whistle", "Buy the whistle for 10 coins?"},
    {"TT_DOLPHIN_BUY_Ball", "Buy the ball for 15 coins?"},
    {"TT_DOLPHIN_BUY_Fish", "Buy the fish for 20 coins?"},
    {"TT_DOLPHIN_BUY_Ring", "Buy the ring for 25 coins?"},
    {"TT_HAVE_NOT_MONEY_FOR_Whistle", "You need 10 coins for the whistle. Find more shells."},
    {"TT_HAVE_NOT_MONEY_FOR_Ball", "You need 15 coins for the ball. Find more shells."},
    {"TT_HAVE_NOT_MONEY_FOR_Fish", "You need 20 coins for the fish. Find more shells."},
    {"TT_HAVE_NOT_MONEY_FOR_Ring", "You need 25 coins for the ring. Find more shells."},
};

// Paths without an extension. The order matters for the sound: each entry gets a tone 37 Hz above
// the one before it.
const char* const kSeaSounds[] = {
    "misc/Bonus/bubbles_loop", "misc/Bonus/buy",        "misc/Bonus/feed_fish",
    "misc/Bonus/filter_loop",  "misc/Bonus/fish",       "misc/Bonus/water_ball",
    "misc/Bonus/water_ring",   "misc/Bonus/waves_loop", "misc/Bonus/whistle",
};

// Particle effects: name and its emitter.
const char* const kSeaBubbles = R"(  loop 1
  rate 20
  life 2000 500
  speed 30 10
  direction 270 20
  size 8 3
  alpha 0 200
  alpha 1 0
  texture puff.png 32 32
)";
// A single burst, with no loop and a duration of 300, where the bubbles run on. Eight of the
// effects below share it, so an edit here shows in the tank's feeding as well as around the
// dolphin.
const char* const kSeaSplash = R"(  loop 0
  duration 300
  rate 150
  life 700 100
  speed 60 10
  direction 270 60
  shape circle 20
  size 12 4
  blend additive
  alpha 0 220
  alpha 1 0
  texture spark.png 16 16
)";
// The alpha climbs from 0 to 200 at half of a particle's life and falls back to 0, so the glow
// swells and fades without a hard start or end.
const char* const kSeaGlowBulb = R"(  position 0 0
  loop 1
  rate 20
  life 900 200
  speed 5 5
  size 20 6
  blend additive
  color 0 255 240 180
  alpha 0 0
  alpha 0.5 200
  alpha 1 0
  texture glow.png 32 32
)";
// Fourteen names over three emitter texts. To make one effect look different, give it a text of
// its own rather than editing the shared one.
const SampleParticleEffects::Effect kSeaEffects[] = {
    {"AirAquarium", kSeaBubbles},    {"Aquarium02", kSeaBubbles},   {"Feed", kSeaSplash},
    {"BulbLeft", kSeaGlowBulb},      {"BulbRight", kSeaGlowBulb},   {"DolphinFountain", kSeaSplash},
    {"Sparks", kSeaSplash},          {"SparksBall", kSeaBubbles},   {"SparksFish", kSeaSplash},
    {"SparksFishFirst", kSeaSplash}, {"SparksRound1", kSeaSplash},  {"SparksRound2", kSeaSplash},
    {"SparksTurnRound", kSeaSplash}, {"WaterDolphin", kSeaBubbles},
};

// A vertex animation: a quad of the given size centred at (x, y) that sways over its frames, with
// one tracked point at its middle carrying the events listed (frame ranges).
struct SeaEvent {
    // The range takes in both ends and counts frames from 0, so {-210, 4, 16} marks thirteen
    // frames. It has to lie below the animation's frame count, or the part beyond is never
    // written.
    int code, from, to;
};
struct SeaAnimation {
    // Names the .vao file with its case kept, and the texture in lower case.
    std::string name;
    // The centre and size are in design pixels; SwayingQuad writes the corners relative to that
    // centre.
    float x, y, width, height;
    // The length of both the vertex frames and the event track, which SwayingQuad fills to the
    // same count.
    int frames;
    Rgb colour;
    std::vector<SeaEvent> events;
};

// Turns an id or animation name into a file name: apostrophes become underscores and letters go to
// lower case, so "DolphinIdle_nexf" gives "dolphinidle_nexf". Hyphens and digits stay.
std::string Lower(std::string text) {
    std::replace(text.begin(), text.end(), '\'', '_');
    // The parameter is an unsigned char because std::tolower is undefined for negative values,
    // which a plain char may hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// Builds the whole animation from one description: two fixed triangles over four corners, then one
// set of corner positions and one track entry for each frame.
VaoFile SwayingQuad(const SeaAnimation& a) {
    VaoFile file;
    file.prefix = "VERSION:1.1";
    file.centreX = a.x;
    file.centreY = a.y;
    file.width = a.width;
    file.height = a.height;
    // AddSeaLife saves the texture under this very string, which keeps the animation and its
    // picture together.
    file.texture = Lower(a.name) + ".png";
    VaoFile::Face lower, upper;
    // The indices follow the corner order of the frames below: 0 top left, 1 top right, 2 bottom
    // left, 3 bottom right. The two triangles share the diagonal from corner 2 to corner 1.
    lower.vertex[0] = 2, lower.vertex[1] = 3, lower.vertex[2] = 1;
    // One u, v pair per index above, in the same order: bottom left (0, 1), bottom right (1, 1),
    // top right (1, 0). Here v grows downwards while the corners' y grows upwards, so the picture
    // stands upright.
    const float lowerUv[6] = {0, 1, 1, 1, 1, 0};
    upper.vertex[0] = 2, upper.vertex[1] = 1, upper.vertex[2] = 0;
    const float upperUv[6] = {0, 1, 1, 0, 0, 0};
    std::copy(lowerUv, lowerUv + 6, lower.uv);
    std::copy(upperUv, upperUv + 6, upper.uv);
    file.faces = {lower, upper};
    const float hw = a.width / 2, hh = a.height / 2;
    for (int f = 0; f < a.frames; ++f) {
        // One full sine wave over the animation, at most 6 pixels to either side. With 12 frames,
        // frame 0 is at 0, frame 3 at +6 and frame 9 at -6; the last frame stops one step short of
        // a full turn, so a repeat runs on into frame 0 without a doubled pose.
        const float sway = float(6.0 * std::sin(6.283185307 * f / a.frames));
        // Top left, top right, bottom left, bottom right; the top sways.
        file.frames.push_back({-hw + sway, hh, 0, hw + sway, hh, 0, -hw, -hh, 0, hw, -hh, 0});
    }
    // With a single track, the entries pushed below come to exactly one per frame; a second track
    // would need its own entries for every frame.
    file.trackCount = 1;
    for (int f = 0; f < a.frames; ++f) {
        // The value for a frame outside every event range. Should ranges overlap, the later event
        // in the list wins, since the loop does not stop at a match.
        float code = -2000.0f;
        for (const SeaEvent& e : a.events)
            if (f >= e.from && f <= e.to) code = float(e.code);
        // The code travels in the third number, the point itself staying at the quad's centre. For
        // "DolphinFish" frames 3 to 8 carry -210, 12 to 18 carry -220 and the others -2000.
        file.tracks.push_back({0, 0, code, 0});
    }
    return file;
}

// The same drawing for every animation, an ellipse in its own colour with a dark spot right of the
// middle. It is always 128 x 64 and is stretched to the quad, so the size on the screen comes from
// SeaAnimation alone.
Canvas AnimationTexture(const SeaAnimation& a) {
    Canvas c(128, 64);
    // Alpha 0 leaves the corners around the ellipse clear, so the quad's edges do not show.
    c.fill({0, 0, 0}, 0);
    c.fillEllipse(4, 8, 120, 48, a.colour);
    c.fillEllipse(88, 22, 14, 14, {20, 20, 30});
    return c;
}

// Ten fixed animations, then four for each of five fish. The list is built anew on each call and
// returned by value.
std::vector<SeaAnimation> SeaAnimations() {
    std::vector<SeaAnimation> all = {
        {"WaterLine", 660, 120, 700, 40, 12, {150, 210, 240}, {}},
        {"ActiniaAquarium", 560, 560, 160, 120, 12, {240, 120, 160}, {}},
        {"LeavesAquarium", 760, 500, 200, 260, 12, {60, 160, 70}, {}},
        {"LeavesSecondAquarium", 420, 480, 220, 300, 12, {50, 140, 60}, {}},
        {"DolphinIdle_nexf",
         640,
         430,
         300,
         160,
         30,
         {90, 120, 150},
         {{-210, 2, 4},
          {-220, 6, 8},
          {-230, 10, 12},
          {-240, 14, 16},
          {-250, 18, 20},
          {-260, 22, 23},
          {-270, 25, 26}}},
        {"DolphinBall", 640, 400, 300, 200, 25, {100, 130, 160}, {{-210, 4, 16}}},
        {"DolphinFish", 640, 400, 300, 200, 25, {100, 130, 160}, {{-210, 3, 8}, {-220, 12, 18}}},
        {"DolphinRound", 640, 360, 300, 240, 25, {100, 130, 160}, {{-210, 4, 9}, {-220, 13, 19}}},
        {"DolphinTurnsRound", 640, 400, 300, 200, 25, {100, 130, 160}, {{-210, 6, 14}}},
        {"Sea", 640, 560, 1280, 300, 20, {40, 100, 150}, {}},
    };
    // Runs in step with fishNames below, and the loop's bound of 5 must match both arrays.
    const Rgb fishColours[] = {
        {250, 150, 40}, {240, 220, 60}, {120, 200, 240}, {240, 110, 150}, {160, 240, 120}};
    const char* const fishNames[] = {"Fish", "Fish2", "Fish3", "Fish4", "Fish5"};
    for (int i = 0; i < 5; ++i) {
        // Gives names such as "Fish2Idle", "Fish2Turn", "Fish2BackIdle" and "Fish2TurnBack"; the
        // first fish has no number. The turning quads are 80 wide instead of 120.
        all.push_back({std::string(fishNames[i]) + "Idle", 782, 211, 120, 60, 12, fishColours[i], {}});
        all.push_back({std::string(fishNames[i]) + "Turn", 782, 211, 80, 60, 12, fishColours[i], {}});
        all.push_back({std::string(fishNames[i]) + "BackIdle", 780, 210, 120, 60, 12, fishColours[i], {}});
        all.push_back({std::string(fishNames[i]) + "TurnBack", 780, 210, 80, 60, 12, fishColours[i], {}});
    }
    return all;
}

// The picture of a plain, light, caption or clear look, at half size when it is large.
Canvas SeaCanvas(const std::string& ttf, const SeaPicture& p) {
    // Either side over 400 halves both, so the proportions hold: 1280 x 768 becomes 640 x 384, and
    // 140 x 480 becomes 70 x 240. The limit itself is not over it, so the 124 x 400 hoop keeps its
    // size.
    const int scale = p.width > 400 || p.height > 400 ? 2 : 1;
    const int w = std::max(1, p.width / scale), h = std::max(1, p.height / scale);
    switch (p.look) {
    case SeaLook::kCaption:
        // Takes the full size, not the halved one, so a picture made of words is never drawn at
        // half its resolution.
        return CaptionedButton(ttf, p.width, p.height, p.caption);
    case SeaLook::kLight:
        return CaptionGlow(w, h);
    case SeaLook::kHalo:
        // Drawn over a toy's word when the pointer rests on it or it is bought: only its edge shines.
        return CaptionHalo(w, h, p.colour, 6);
    case SeaLook::kClear: {
        Canvas c(w, h);
        c.fill({0, 0, 0}, 0);
        return c;
    }
    case SeaLook::kToy: {
        // The toy's word within the part of the picture a window 1024 wide shows (design columns
        // from 128): the toys stand at the left edge, their names' pictures beyond it.
        Canvas c(w, h);
        c.fill(p.colour);
        c.frame(2,
                {std::max(0, p.colour.r - 60), std::max(0, p.colour.g - 60), std::max(0, p.colour.b - 60)});
        // The columns of the picture left of the shown area, plus 2 to clear the frame. The
        // whistle is 52 wide and starts at 146 - 26 = 120, so 8 + 2 = 10 columns are hidden. This
        // counts in full-size pixels, which fits the canvas only while a toy is small enough not
        // to be halved.
        const int hidden = std::max(0, int(kShownLeft - (kToyCentreX - p.width / 2.0f)) + 2);
        if (!ttf.empty())
            c.drawText(ttf, p.caption, (hidden + w) / 2, h / 2, 14, w - hidden - 4, {30, 20, 10});
        return c;
    }
    case SeaLook::kPlain:
    default: {
        Canvas c(w, h);
        c.fill(p.colour);
        c.frame(2,
                {std::max(0, p.colour.r - 60), std::max(0, p.colour.g - 60), std::max(0, p.colour.b - 60)});
        // Without a font the picture keeps its fill and frame and only lacks the word.
        if (p.caption[0] != '\0' && !ttf.empty())
            c.drawText(ttf, p.caption, w / 2, h / 2, std::max(10, std::min(h / 3, 28)), w - 8, {30, 20, 10});
        return c;
    }
    }
}

// A button's plate drawn into the picture beneath it: the button's box on the screen (centre and
// size) and the picture's box on the screen, both in design pixels.
void PlateOn(Canvas& c, const std::string& ttf, float pictureX, float pictureY, float pictureW,
             float pictureH, float x, float y, float w, float h, const std::string& caption) {
    // The canvas may be half the size of the picture on the screen, so design pixels are scaled by
    // its real size on each axis.
    const float sx = float(c.width()) / pictureW, sy = float(c.height()) / pictureH;
    // Both boxes are given by their centres, so each is turned into its left top corner first.
    // "Back" on the shop panel starts at 948 - 262 = 686 and 620 - 602 = 18 design pixels, which
    // is 343 and 9 on the halved canvas.
    const float left = (x - w / 2) - (pictureX - pictureW / 2), top = (y - h / 2) - (pictureY - pictureH / 2);
    // Positions are cut to whole pixels, and a plate is at least 4 pixels on each side however
    // small the scale.
    DrawCaptionPlate(c, ttf, int(left * sx), int(top * sy), std::max(4, int(w * sx)),
                     std::max(4, int(h * sy)), caption);
}

// Takes a table as a half-open range and adds, for each row, its entry in the resource list and
// its PNG file.
void AddPictures(SamplePartFiles& out, const std::string& ttf, const std::string& folder,
                 const SeaPicture* begin, const SeaPicture* end) {
    // Has to come before the images it applies to: they are listed by bare file name and by an id
    // without "IMAGE_".
    out.resources += "        <SetDefaults path=\"res/images/" + folder + "\" idprefix=\"IMAGE_\"/>\n";
    for (const SeaPicture* p = begin; p != end; ++p) {
        const std::string file = Lower(p->id) + ".png";
        out.resources += std::string("        <Image id=\"") + p->id + "\" path=\"" + file + "\"/>\n";
        Canvas c = SeaCanvas(ttf, *p);
        const std::string id = p->id;
        // The buttons whose lights are clear at rest: their words are on the picture beneath.
        // The aquarium's exit lies on its shop panel, which is drawn over the tank.
        if (id == "CE-AQUARIUM_inventorypanel_f")
            PlateOn(c, ttf, 692, 685, 860, 166, 1023, 650, 150, 60, "Back");
        // The pool's exit answers inside the outline of its painted button, the lower part of its
        // light's box (1000, 640, 178 x 190): the plate keeps within it.
        if (id == "CE-Dolphin_rocks-patch_z")
            PlateOn(c, ttf, 640, 610, 1280, 316, 1000, 695, 110, 40, "Back");
        // The page fills the design area, so its corner is 0, 0 and the plates need only be
        // halved: "Back" lands at 281, 339. The arrows are signs to be drawn and never reach the
        // markup.
        if (id == "seacreatures_background_f") {
            PlateOn(c, ttf, 640, 384, 1280, 768, 642, 714, 160, 70, "Back");
            PlateOn(c, ttf, 640, 384, 1280, 768, 487, 718, 70, 46, "<");
            PlateOn(c, ttf, 640, 384, 1280, 768, 791, 713, 54, 40, ">");
        }
        // Comes last because the plates have to be on the canvas before the picture is handed
        // over.
        out.addPicture("res/images/" + folder + "/" + file, c);
    }
}

} // namespace

// Appends to what the part already holds and clears nothing, so one call per tree is meant; a
// second would list every id again.
void AddSeaLife(SamplePartFiles& out) {
    const std::string& ttf = SampleCaptionFont();
    // A group of their own, read when a screen opens the first time.
    out.resources += "    <Resources id=\"sealife\">\n";
    AddPictures(out, ttf, "sealife/aquarium", std::begin(kAquariumPictures), std::end(kAquariumPictures));
    AddPictures(out, ttf, "sealife/dolphin", std::begin(kDolphinPictures), std::end(kDolphinPictures));
    AddPictures(out, ttf, "sealife/album", std::begin(kAlbumPictures), std::end(kAlbumPictures));
    // States the album's folder and prefix again, so that the creature images below do not depend
    // on which table was added last.
    out.resources += "        <SetDefaults path=\"res/images/sealife/album\" idprefix=\"IMAGE_\"/>\n";
    int hue = 0;
    for (const Creature& creature : kCreatures) {
        const std::string id = std::string("seacreatures_") + creature.picture + "_f";
        const std::string file = Lower(id) + ".png";
        out.resources += "        <Image id=\"" + id + "\" path=\"" + file + "\"/>\n";
        Canvas c(272, 272);
        c.fill(kSeaPaper);
        // The products wrapped by the remainders keep the channels within 60 to 239, 80 to 239 and
        // 120 to 239, so none overflows. The first creature gets 60, 80, 120 and the sixth 65,
        // 185, 145.
        c.fillEllipse(20, 60, 232, 150,
                      {60 + (hue * 37) % 180, 80 + (hue * 53) % 160, 120 + (hue * 29) % 120});
        if (!ttf.empty()) c.drawText(ttf, creature.caption, 136, 240, 26, 260, {40, 24, 10});
        out.addPicture("res/images/sealife/album/" + file, c);
        ++hue;
        // The dolphin's line goes under "id_text_Dolphin", the others' under "id_info_" and their
        // word; its caption id follows the common pattern.
        const bool dolphin = std::string(creature.word) == "Dolphin";
        out.strings += std::string("    <Text id=\"id_caption_") + creature.word + "\">" + creature.caption +
                       "</Text>\n";
        out.strings += std::string("    <Text id=\"") + (dolphin ? "id_text_" : "id_info_") + creature.word +
                       "\">" + creature.text + "</Text>\n";
    }
    out.resources += "    </Resources>\n";

    for (const SeaText& text : kSeaTexts)
        out.strings += std::string("    <Text id=\"") + text.id + "\">" + text.text + "</Text>\n";
    // Each sound gets its own pitch, from 420 Hz for the first to 716 Hz for the ninth, so that
    // they can be told apart by ear.
    double hz = 420.0;
    for (const char* sound : kSeaSounds) {
        out.sounds.emplace_back(sound, hz);
        hz += 37.0;
    }
    for (const SampleParticleEffects::Effect& effect : kSeaEffects)
        out.files.emplace_back(SampleParticleEffects::path(effect.name),
                               SampleParticleEffects::fileText(effect));
    // The vertex data must be complete before bytes() is called, and the texture's name is read
    // back from the same object, so one SwayingQuad result serves both files.
    for (const SeaAnimation& animation : SeaAnimations()) {
        const VaoFile file = SwayingQuad(animation);
        out.files.emplace_back("res/vertexanimation/SCREENS/" + animation.name + ".vao", file.bytes());
        out.addPicture("res/vertexanimation/SCREENS/textures/" + file.texture, AnimationTexture(animation));
    }
}

} // namespace sampledata
