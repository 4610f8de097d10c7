#pragma once
#include "scenes/SceneNodeRecord.h"
#include "tools/SampleCanvas.h"

#include <string>
#include <utility>
#include <vector>

namespace sampledata {

// The readable description of the sample scenes (tools/sample-scenes/*.txt; the format is described
// at the top of default.txt there): for each scene its id, caption and background colour, its
// objects (labelled pictures, teleports to another scene, items to pick up, click catchers and
// catchers that open a close-up, and the scene media: vertex animations, particle effects, light
// maps, movies, frame players and cross-fades) and its close-ups, each with objects of its own (and
// the media a close-up holds: vertex animations, particle effects and frame players); and the
// inventory items that get pictures.
// Read line by line; the first mistake stops the reading with its file and line in errorText().
class SampleSceneDescription {
public:
    struct Object {
        enum Kind {
            kPicture,
            kTeleport,
            kPickUp,
            kCatcher,
            kCloseUpCatcher,
            // The scene media, only in a scene (vertex animations, particle effects and frame players
            // in a close-up too).
            kVertexAnimation,
            kParticles,
            kLightMap,
            kMovie,
            kFramePlayer,
            kCrossFade
        };
        Kind kind = kPicture;
        std::string name;
        // Centre and size in design pixels.
        float x = 0, y = 0, width = 0, height = 0;
        int layer = 10;
        // Pictures: fill colour, label and shape.
        Rgb colour;
        std::string label;
        bool ellipse = false;
        // Teleports: the scene it leads to and the walk cursor's direction (1 .. 9).
        std::string target;
        int direction = 2;
        // Teleports: whether the area carries its sign (a way that opens later is named by a picture
        // the scene's class shows once it is open).
        bool sign = true;
        // Click catchers: the cursor over them ("zoom" or "take"; neither: the catcher's own).
        bool zoom = false, take = false;
        // Close-up catchers: the close-up they open, its frame and whether it has none.
        std::string closeUpId;
        std::string frameType = "square";
        bool noFrame = false;
        // Media: the vertex animation, particle effect or movie it shows.
        std::string media;
        // Vertex animations and particle effects: placed at (x, y) instead of their own place.
        bool ownPosition = false;
        // Vertex animations and frame players: "always", "firstframe", "lastframe" or "none".
        std::string playType = "always";
        bool looped = false;
        // Particle effects and movies: started with the scene.
        bool playAlways = false;
        // Particle effects: their scale (-1: their own) and the seconds they run ahead at the start.
        float scale = -1.0f;
        float timeJump = 0.0f;
        // Light maps (and vertex animations with `flicker`): regular flicker between the two alphas
        // every `time` to `time` + `extraTime` seconds, or random pulses (then "paused" starts them
        // paused).
        bool regular = true;
        bool flicker = false;
        int highAlpha = 250, lowAlpha = 20;
        float time = 1.3f, extraTime = 0.5f;
        bool paused = false;
        // Cross-fades: the second glow's colour, the alpha range of each glow and whether the fades
        // jump at once; a phase lasts `time` to `extraTime` seconds.
        Rgb colour2;
        int range1[2] = {20, 250};
        int range2[2] = {20, 250};
        bool instant = false;
        // Frame players: the number of frames, the play order of their indexes and the speed.
        int frameCount = 0;
        std::string order;
        int fps = 8;
        // Pictures: the collectible node type it is written as ("LilyX", "Lily" or "LilyM"), or empty
        // for a plain picture.
        std::string collectible;
        // Pictures and pick-ups: node attributes of the scene file ("attr KEY VALUE"), in order.
        std::vector<std::pair<std::string, std::string>> attributes;
        // Where it was described, for messages.
        int line = 0;

        // Whether it is one of the scene media.
        bool isMedia() const { return kind >= kVertexAnimation; }
        // Whether a close-up may hold it: anything but the media that belong to a scene (light maps,
        // movies and cross-fades).
        bool fitsCloseUp() const { return kind != kLightMap && kind != kMovie && kind != kCrossFade; }
    };
    // A close-up of a scene: its own picture of W x H in the middle of the design area, and objects.
    struct CloseUp {
        std::string id;
        std::string caption;
        Rgb background;
        float width = 0, height = 0;
        // The picture is an ellipse (for the round frames) instead of a box.
        bool ellipse = false;
        std::vector<Object> objects;
        int line = 0;
    };
    struct Scene {
        std::string id;
        std::string caption;
        Rgb background;
        std::vector<Object> objects;
        std::vector<CloseUp> closeUps;
        // Where it was described, for messages.
        std::string source;
        int line = 0;
    };

    // The play types of vertex animations and frame players.
    static constexpr const char* kPlayTypes[] = {"always", "firstframe", "lastframe", "none"};
    // The frame types a close-up catcher may name.
    static constexpr const char* kFrameTypes[] = {"square", "circleBig", "circleMiddle", "circleSmall"};

    // Adds the scenes of one description text; `sourceName` names it in messages. False at the first
    // mistake (unknown statement, missing or bad value, an object before any scene, a scene or an
    // object name given twice).
    bool parse(const std::string& text, const std::string& sourceName);
    // Reads every "*.txt" file of `folder` in name order with parse(); false when the folder holds
    // none or one of them has a mistake.
    bool parseFolder(const std::string& folder);

    const std::vector<Scene>& scenes() const { return m_scenes; }
    const Scene* find(const std::string& id) const;
    // The item ids of the "item" statements, each once, in the order first named.
    const std::vector<std::string>& items() const { return m_items; }
    const std::string& errorText() const { return m_error; }

    // Splits a line into words: spaces separate them, double quotes keep a text with spaces as one
    // word (without the quotes), and "#" outside quotes ends the line. False for an unclosed quote.
    static bool splitWords(const std::string& line, std::vector<std::string>& words);
    // "#rrggbb"; false for anything else.
    static bool parseColour(const std::string& word, Rgb& colour);
    // An inventory item id as the item pictures' file names carry it: capitals, digits, '-' and
    // '_', and neither the empty hand "NOTHING" nor the placeholder "EMPTY".
    static bool isItemId(const std::string& id);
    // The item a pick-up object gives: "inv_<ID>_o" gives <ID>; empty for any other name.
    static std::string itemOfPickUp(const std::string& name);
    // What is wrong with "attr KEY VALUE": KEY must name a flag (VALUE 0 or 1), whole-number, number
    // or text attribute of the scene file other than those a statement gives itself (id, image, pos,
    // size, layer). Empty when nothing is.
    static std::string checkAttribute(const std::string& key, const std::string& value);
    // Sets the object's attributes on the node made for it.
    static void applyAttributes(const Object& object, Tide::SceneNodeRecord& node);
    // The play order of all `count` frames in turn: "0-<count - 1>" ("0" for one frame).
    static std::string wholeOrder(int count);
    // Whether `order` names frames of a player of `count` frames and plays at least one: frame
    // indexes below `count` joined by ',', '-' (a range) and '^' (a repeat), spaces left out.
    static bool isFrameOrder(const std::string& order, int count);

private:
    bool fail(const std::string& source, int line, const std::string& message);

    // Reads the words of an object statement into `object`; false (through fail) at a mistake.
    bool parseObject(const std::vector<std::string>& w, const std::string& source, int line, Object& object);

    std::vector<Scene> m_scenes;
    std::vector<std::string> m_items;
    std::string m_error;
};

} // namespace sampledata
