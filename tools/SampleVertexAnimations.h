#pragma once
#include "tools/SampleCanvas.h"
#include "tools/SampleVaoWriter.h"

#include <string>
#include <vector>

namespace sampledata {

// The vertex animations of the sample tree, each a ".vao" file with its texture in the folder
// "textures/" beside it. The common group "res/vertexanimation/COMMON/" holds the tutorial's arrow,
// which points right, along its length, and bobs back and forth, and the journal's turtle, which
// paddles; a location that names one of its own animations gets them all in its folder "VAO/": a
// door that swings open and a flag that waves, both with an event track (-210) on the door's handle
// and the flag's tip for markers to ride on.
class SampleVertexAnimations {
public:
    // The event id of the tracked point of the location's animations.
    static constexpr float kMarkerEvent = -210.0f;
    // A step animation ("steps-N", N = 1 .. kMaxSteps): a tool's blade that works its way along a
    // piece in N steps, its tracked point raising the events -210, -220, ... one after the other,
    // kFramesPerStep frames each, and a last frame of no event (kNoEvent). A scene or close-up that
    // names one gets it in its folder "VAO/".
    static constexpr int kMaxSteps = 20;
    static constexpr int kFramesPerStep = 3;
    static constexpr float kNoEvent = -10000.0f;

    // A nodding animation ("nod-N", N = 201 .. 299): a figure that nods once over its frames, its top
    // point tracked and raising the event -N on every frame but the last (kNoEvent), so that each
    // play begins the event once. A scene or close-up that names one gets it in its folder "VAO/".
    static int nodEventOf(const std::string& name);
    static VaoFile nod(int event);

    static const std::vector<std::string>& commonNames();
    static const std::vector<std::string>& locationNames();
    // The names compare as the animation manager compares them, without regard to letter case.
    static bool isCommon(const std::string& name);
    static bool isLocation(const std::string& name);
    // The number of steps of a step animation's name; 0 for any other name.
    static int stepsOf(const std::string& name);
    static VaoFile steps(int count);

    // The animation of one of the names above (an empty one for any other name).
    static VaoFile animation(const std::string& name);
    // Its texture, named by the animation's texture field.
    static Canvas texture(const std::string& name);

    // "res/vertexanimation/COMMON/" under `root`, with its textures. False with `error` set when a
    // file cannot be written.
    static bool writeCommon(const std::string& root, std::string& error);
    // The folder "VAO/" of the scene folder `sceneFolder` with the location's animations.
    static bool writeLocation(const std::string& sceneFolder, std::string& error);
    // The step or nodding animation `name` (see stepsOf, nodEventOf) in the folder "VAO/" of
    // `sceneFolder`.
    static bool writeSteps(const std::string& sceneFolder, const std::string& name, std::string& error);
};

} // namespace sampledata
