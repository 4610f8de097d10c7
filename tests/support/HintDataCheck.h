#pragma once
#include "hints/HintGraph.h"
#include "hints/HintRecords.h"
#include "tools/SampleSceneDescription.h"

#include <set>
#include <span>
#include <string>
#include <vector>

namespace testsupport {

// The consistency check of the hint table against the rest of the game: the scene registry, the
// sample scene descriptions (where each scene's objects lie), the items the game knows, the ids the
// scene classes mark done and the arrow points of the passage map. Each problem is one line that
// starts with what it is about: "record <id> (<scene> <action>): ...", "passage <from> > <to>: ..."
// or "<file>:<line>: ...".

// One literal `SetDone(<id>)` (or `MarkHintDone(<id>)`, the locations' helper) of a content source
// file.
struct SetDoneMark {
    std::string file; // relative to the scanned folder
    int line = 0;
    int id = 0;
    // The scene ids whose class the file belongs to (the file is named after the class, or after the
    // class and a section, "CH1_DamEvents.cpp"); empty when no scene class is named so.
    std::vector<std::string> sceneIds;
};

// Every `SetDone(<number>)` and `MarkHintDone(<number>)` of the ".cpp" files below `folder` (none
// when it does not exist), and those that name a hint constant of the file's class
// (`MarkHintDone(kHintWon)` with `constexpr int kHintWon = 143;` in the file or in a header of its
// folder whose name begins the file's name).
std::vector<SetDoneMark> ScanSetDoneMarks(const std::string& folder);

// The ids of the scenes the class of a file named `fileStem` (without folder and extension) builds.
std::vector<std::string> SceneIdsOfClassFile(const std::string& fileStem);

// What the rows are checked against.
struct HintDataSources {
    // The scene ids the registry knows.
    std::set<std::string> sceneIds;
    // The described scenes; rows of scenes not described are not checked for points.
    sampledata::SampleSceneDescription scenes;
    // The item ids a required item may name.
    std::set<std::string> knownItems;
    std::vector<SetDoneMark> marks;
    std::vector<Tide::HintGraph::TransitionRow> transitions;
};

// The items the game knows: the sample descriptions' items and pick-ups, the rewards of the
// registry's hidden-object scenes, and the inventory's multi-piece items.
std::set<std::string> KnownItems(const sampledata::SampleSceneDescription& scenes);

// The game's own sources: the registry's ids, the descriptions given, the known items, the marks of
// the content sources under `contentFolder` and the game's arrow points.
HintDataSources GameHintDataSources(const sampledata::SampleSceneDescription& scenes,
                                    const std::string& contentFolder);

// Every problem of the rows (in build order: a later row of an id replaces the earlier one).
std::vector<std::string> CheckHintData(const std::vector<Tide::HintRecord>& rows,
                                       const HintDataSources& sources);

// Whether (x, y) lies in the object's area: its box, or the ellipse in it for round pictures.
bool PointInObject(const sampledata::SampleSceneDescription::Object& object, float x, float y);

} // namespace testsupport
