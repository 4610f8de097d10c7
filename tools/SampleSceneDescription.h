#pragma once
#include "tools/SampleCanvas.h"

#include <string>
#include <vector>

namespace sampledata {

// The readable description of the sample scenes (tools/sample-scenes/*.txt; the format is described
// at the top of default.txt there): for each scene its id, caption and background colour, and its
// objects, either labelled pictures or teleports to another scene. Read line by line; the first
// mistake stops the reading with its file and line in errorText().
class SampleSceneDescription {
public:
    struct Object {
        enum Kind { kPicture, kTeleport };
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
    };
    struct Scene {
        std::string id;
        std::string caption;
        Rgb background;
        std::vector<Object> objects;
        // Where it was described, for messages.
        std::string source;
        int line = 0;
    };

    // Adds the scenes of one description text; `sourceName` names it in messages. False at the first
    // mistake (unknown statement, missing or bad value, an object before any scene, a scene or an
    // object name given twice).
    bool parse(const std::string& text, const std::string& sourceName);
    // Reads every "*.txt" file of `folder` in name order with parse(); false when the folder holds
    // none or one of them has a mistake.
    bool parseFolder(const std::string& folder);

    const std::vector<Scene>& scenes() const { return m_scenes; }
    const Scene* find(const std::string& id) const;
    const std::string& errorText() const { return m_error; }

    // Splits a line into words: spaces separate them, double quotes keep a text with spaces as one
    // word (without the quotes), and "#" outside quotes ends the line. False for an unclosed quote.
    static bool splitWords(const std::string& line, std::vector<std::string>& words);
    // "#rrggbb"; false for anything else.
    static bool parseColour(const std::string& word, Rgb& colour);

private:
    bool fail(const std::string& source, int line, const std::string& message);

    std::vector<Scene> m_scenes;
    std::string m_error;
};

} // namespace sampledata
