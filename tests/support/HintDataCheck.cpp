/*
 * Checks the hint rows against the rest of the game's data and returns each contradiction as a
 * readable line. GameHintDataSources gathers what to compare with: registered scene ids, scene
 * descriptions, known items, the SetDone calls found in the content sources and the passages
 * between scenes. CheckHintData then indexes the rows by id and goes through points and items,
 * prerequisites, marks and arrow points in turn. The checks append to one shared list and go on
 * after a problem, so a single run reports as much as it can. Scenes without a description are
 * held to fewer rules, because there is nothing to measure their points against.
 */
#include "tests/support/HintDataCheck.h"

#include "hud/InventoryItemKeys.h"
#include "scenes/SceneRegistryTable.h"
#include "tests/support/TextHelpers.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>

namespace testsupport {

namespace {

using Description = sampledata::SampleSceneDescription;

std::string Point(float x, float y) {
    std::ostringstream out;
    out << "(" << x << ", " << y << ")";
    return out.str();
}

// Gives the object's centre and full size, the same values PointInObject measures with, so a
// message shows how far off a point is.
std::string Area(const Description::Object& o) {
    std::ostringstream out;
    out << o.name << " " << Point(o.x, o.y) << " " << o.width << "x" << o.height;
    return out.str();
}

std::string RecordName(const Tide::HintRecord& r) {
    return "record " + std::to_string(r.id) + " (" + narrow(r.scene) + " " + narrow(r.actionKey) + ")";
}

// Returns the first object of that name, or null. The pointer goes into the given vector and lasts
// as long as it does.
const Description::Object* FindObject(const std::vector<Description::Object>& objects,
                                      const std::string& name) {
    for (const Description::Object& o : objects)
        if (o.name == name) return &o;
    return nullptr;
}

const Description::CloseUp* FindCloseUp(const Description::Scene& scene, const std::string& id) {
    for (const Description::CloseUp& c : scene.closeUps)
        if (c.id == id) return &c;
    return nullptr;
}

// ---- Points of the rows ----

// An action inside a close-up is hinted, while the close-up is shut, at the catcher that opens it.
bool OpensCloseUpOf(const Description::Object& o, const Tide::HintRecord& r) {
    // Being a catcher is not enough: its close-up must also be one that the record has a point in.
    // Points without a close-up name are passed over before the comparison.
    if (o.kind != Description::Object::kCloseUpCatcher) return false;
    return std::any_of(
        r.closeUpPoints.begin(), r.closeUpPoints.end(),
        [&](const Tide::HintRecordCloseUpPoint& p) { return p.closeUp && o.closeUpId == p.closeUp; });
}

// Checks the record's point in the scene first, then its points inside close-ups. The two are
// independent, so one record can add several problems.
void CheckPoints(const Tide::HintRecord& r, const Description& scenes, std::vector<std::string>& problems) {
    const std::string sceneId = narrow(r.scene);
    const Description::Scene* scene = scenes.find(sceneId);
    const bool anyCloseUpNode = std::any_of(r.closeUpPoints.begin(), r.closeUpPoints.end(),
                                            [](const Tide::HintRecordCloseUpPoint& p) { return p.node; });
    if (!scene) {
        // Bare coordinates are accepted for a scene without a description. An object name is not,
        // since nothing could confirm it.
        if (r.sceneNode || anyCloseUpNode)
            problems.push_back(RecordName(r) + ": lies on objects of " + sceneId +
                               ", which no description holds");
        return;
    }
    // A described scene has every point of its rows laid on an object.
    if (!r.sceneNode)
        problems.push_back(RecordName(r) + ": " + sceneId + " is described, but the point " +
                           Point(r.x, r.y) + " names no object");
    // The tests run from existence to position to purpose and stop at the first that fails, so a
    // missing object is not also reported as missed by the point.
    if (r.sceneNode) {
        const Description::Object* o = FindObject(scene->objects, r.sceneNode);
        if (!o)
            problems.push_back(RecordName(r) + ": " + sceneId + " has no object " + r.sceneNode);
        else if (!PointInObject(*o, r.x, r.y))
            problems.push_back(RecordName(r) + ": point " + Point(r.x, r.y) + " lies outside " + Area(*o));
        else if (!r.closeUpPoints.empty() && !OpensCloseUpOf(*o, r))
            problems.push_back(RecordName(r) + ": acts in a close-up, but its point lies on " + o->name +
                               ", which opens none of its close-ups");
    }
    for (const Tide::HintRecordCloseUpPoint& p : r.closeUpPoints) {
        if (!p.node) {
            problems.push_back(RecordName(r) + ": the point " + Point(p.x, p.y) + " in close-up " +
                               (p.closeUp ? p.closeUp : "(none)") + " names no object");
            // A point without an object has nothing more to test, but the remaining points are
            // still looked at.
            continue;
        }
        const Description::CloseUp* closeUp = FindCloseUp(*scene, p.closeUp);
        if (!closeUp) {
            problems.push_back(RecordName(r) + ": " + sceneId + " has no close-up " + p.closeUp);
            continue;
        }
        // The object is looked for among the close-up's own objects, so one of the same name in
        // the scene around it does not count.
        const Description::Object* o = FindObject(closeUp->objects, p.node);
        if (!o)
            problems.push_back(RecordName(r) + ": close-up " + p.closeUp + " has no object " + p.node);
        else if (!PointInObject(*o, p.x, p.y))
            problems.push_back(RecordName(r) + ": point " + Point(p.x, p.y) + " in close-up " + p.closeUp +
                               " lies outside " + Area(*o));
    }
}

// ---- Prerequisites ----

void CheckPrerequisites(const std::map<int, const Tide::HintRecord*>& records,
                        std::vector<std::string>& problems) {
    // Unknown prerequisites are all reported here, before the walk for cycles, which can then skip
    // them silently.
    for (const auto& [id, r] : records)
        for (int prerequisite : r->prerequisites)
            if (!records.count(prerequisite))
                problems.push_back(RecordName(*r) + ": prerequisite " + std::to_string(prerequisite) +
                                   " is no record");

    // Depth first in ascending ids; a prerequisite met again on the current chain closes a cycle.
    enum State { kNew, kOnChain, kDone };
    // An id not yet in the map reads as kNew, because a missing entry is created as zero and kNew
    // is the first value.
    std::map<int, State> state;
    std::vector<int> chain;
    // Visits a record and what it requires. The chain holds the ids from the starting record down
    // to the current one, and an id is kOnChain exactly while it is in there. It is a
    // std::function so that it can call itself.
    std::function<void(int)> visit = [&](int id) {
        state[id] = kOnChain;
        chain.push_back(id);
        for (int next : records.at(id)->prerequisites) {
            // Without this skip, visiting an unknown id would make records.at throw.
            if (!records.count(next)) continue;
            if (state[next] == kOnChain) {
                std::string path;
                // The path starts at the repeated id, not at the start of the chain. If 3 needs 5,
                // 5 needs 7 and 7 needs 5, the chain is 3, 5, 7 and the message reads "5 > 7 > 5".
                for (auto it = std::find(chain.begin(), chain.end(), next); it != chain.end(); ++it)
                    path += std::to_string(*it) + " > ";
                problems.push_back(RecordName(*records.at(next)) + ": prerequisites go round " + path +
                                   std::to_string(next));
            } else if (state[next] == kNew) {
                visit(next);
            }
        }
        chain.pop_back();
        // Finished records are not entered again, so a prerequisite shared by two records is no
        // cycle, and each record is walked once.
        state[id] = kDone;
    };
    // Every record is tried as a start, because a group of records may be reachable from no other.
    for (const auto& entry : records)
        if (state[entry.first] == kNew) visit(entry.first);
}

// The scene, or the location a mini-game belongs to, is described.
bool IsDescribed(const std::string& sceneId, const Description& scenes) {
    if (scenes.find(sceneId)) return true;
    const Tide::SceneRegistryTable::Row* row = Tide::SceneRegistryTable::Find(sceneId);
    // A row may have a null or an empty parent; both mean there is no location to fall back on.
    return row && row->parent && *row->parent && scenes.find(row->parent);
}

// ---- Arrow points ----

void CheckArrowPoint(const std::string& from, const std::string& to, float x, float y,
                     const Description& scenes, std::vector<std::string>& problems) {
    const Description::Scene* scene = scenes.find(from);
    // A passage from a scene without a description cannot be judged and passes.
    if (!scene) return;
    std::vector<const Description::Object*> teleports;
    for (const Description::Object& o : scene->objects)
        if (o.kind == Description::Object::kTeleport && o.target == to) teleports.push_back(&o);
    // A described scene with no teleport to the target passes as well: this check is about where
    // the arrow points, not whether the passage has an object.
    if (teleports.empty()) return;
    // Several teleports may lead to the same scene; lying on one of them is enough.
    if (std::any_of(teleports.begin(), teleports.end(),
                    [&](const Description::Object* o) { return PointInObject(*o, x, y); }))
        return;
    std::string areas;
    for (const Description::Object* o : teleports)
        areas += (areas.empty() ? "" : ", ") + Area(*o);
    problems.push_back("passage " + from + " > " + to + ": arrow point " + Point(x, y) +
                       " lies on no teleport to " + to + " (" + areas + ")");
}

} // namespace

// x and y of an object are its centre, and offsets are scaled so that the edge lies at 1. For an
// object at (100, 50) of size 40x20, the point (118, 58) gives dx 0.9 and dy 0.8: inside the
// rectangle, but outside the ellipse, as 0.81 + 0.64 is above 1. Points on the edge count as
// inside.
bool PointInObject(const Description::Object& o, float x, float y) {
    // An object without an area holds no point; this also keeps the divisions below from dividing
    // by zero.
    if (o.width <= 0 || o.height <= 0) return false;
    const float dx = (x - o.x) / (o.width / 2), dy = (y - o.y) / (o.height / 2);
    if (o.ellipse) return dx * dx + dy * dy <= 1.0f;
    return dx >= -1.0f && dx <= 1.0f && dy >= -1.0f && dy <= 1.0f;
}

// ---- Sources ----

std::vector<std::string> SceneIdsOfClassFile(const std::string& fileStem) {
    // The longest class name the stem starts with: "CH1_DamMG" before "CH1_Dam".
    size_t best = 0;
    // Holds the ids for the best length so far. Several rows may share a class, so the result can
    // have more than one id; it is empty when no class name fits the stem.
    std::vector<std::string> ids;
    for (const Tide::SceneRegistryTable::Row& row : Tide::SceneRegistryTable::Rows()) {
        const std::string name = row.className;
        // A name of the same length as the best is the same name, since both begin the same stem,
        // so its id is added to the list.
        if (name.empty() || fileStem.compare(0, name.size(), name) != 0 || name.size() < best) continue;
        // A longer match makes the earlier ids wrong: for the stem "CH1_DamMG_Button", the ids of
        // "CH1_Dam" are dropped once "CH1_DamMG" is met.
        if (name.size() > best) ids.clear();
        best = name.size();
        if (std::find(ids.begin(), ids.end(), row.id) == ids.end()) ids.push_back(row.id);
    }
    return ids;
}

// Reads the .cpp files below the folder as text and lists each hint-done call with its file, line,
// hint number and the scenes its class stands for. Paths are relative to the folder.
std::vector<SetDoneMark> ScanSetDoneMarks(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<SetDoneMark> marks;
    std::error_code error;
    // A folder that does not exist gives an empty list instead of an exception.
    if (!fs::is_directory(folder, error)) return marks;
    std::vector<fs::path> files;
    std::vector<fs::path> headers;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, error)) {
        if (!entry.is_regular_file()) continue;
        if (entry.path().extension() == ".cpp") files.push_back(entry.path());
        if (entry.path().extension() == ".h") headers.push_back(entry.path());
    }
    // Directory order is not specified, so sorting keeps the order of the marks, and of the
    // messages made from them, the same from run to run.
    std::sort(files.begin(), files.end());
    // The hint system's own call, and the chapter locations' helper that makes it, with a number or
    // with a named hint constant of the class ("kHintWon").
    const std::regex setDone(R"(\b(?:SetDone|MarkHintDone)\s*\(\s*(\d+|kHint\w*)\s*\))");
    // Takes constants whose value is a plain decimal number, because the text is matched and not
    // evaluated.
    const std::regex hintConstant(R"(\bconstexpr\s+int\s+(kHint\w*)\s*=\s*(\d+)\s*;)");
    // The class's constants: those of the file itself and of the headers of its folder whose names
    // begin its name (the class's own and its nested classes').
    auto constantsOf = [&](const fs::path& file) {
        std::map<std::string, int> constants;
        auto read = [&](const fs::path& path) {
            std::ifstream in(path);
            for (std::string line; std::getline(in, line);)
                for (std::sregex_iterator it(line.begin(), line.end(), hintConstant), end; it != end; ++it)
                    constants[(*it)[1].str()] = std::stoi((*it)[2].str());
        };
        const std::string stem = file.stem().string();
        for (const fs::path& header : headers) {
            const std::string headerStem = header.stem().string();
            // The header's stem must begin the file's stem: "CH1_DamMG_Button.cpp" reads
            // "CH1_DamMG.h" from its own folder, but "CH1_DamMG.cpp" does not read
            // "CH1_DamMG_Button.h".
            if (header.parent_path() == file.parent_path() &&
                stem.compare(0, headerStem.size(), headerStem) == 0)
                read(header);
        }
        // The file itself is read last, so its own constant replaces one of the same name from a
        // header.
        read(file);
        return constants;
    };
    for (const fs::path& path : files) {
        std::ifstream in(path);
        const std::string relative = fs::relative(path, folder).generic_string();
        const std::vector<std::string> sceneIds = SceneIdsOfClassFile(path.stem().string());
        const std::map<std::string, int> constants = constantsOf(path);
        int lineNumber = 0;
        // Matching goes line by line, so a call has to stand on one line to be found; several on
        // the same line each give a mark.
        for (std::string line; std::getline(in, line);) {
            ++lineNumber;
            for (std::sregex_iterator it(line.begin(), line.end(), setDone), end; it != end; ++it) {
                const std::string id = (*it)[1].str();
                // The pattern lets through digits or a name beginning with kHint, so the first
                // character tells them apart.
                if (id[0] != 'k') {
                    marks.push_back({relative, lineNumber, std::stoi(id), sceneIds});
                } else if (const auto found = constants.find(id); found != constants.end()) {
                    // A constant is turned into its number here, so later checks see no difference
                    // between the two forms. A name without a known value gives no mark.
                    marks.push_back({relative, lineNumber, found->second, sceneIds});
                }
            }
        }
    }
    return marks;
}

// Collects the names a hint may ask for: the descriptions' item list, pick-ups in scenes and
// close-ups, and what hidden-object searches give. The set removes items found in more than one
// way.
std::set<std::string> KnownItems(const Description& scenes) {
    std::set<std::string> items(scenes.items().begin(), scenes.items().end());
    auto addPickUps = [&](const std::vector<Description::Object>& objects) {
        for (const Description::Object& o : objects) {
            const std::string item = Description::itemOfPickUp(o.name);
            // Both conditions are needed: the object must be of the pick-up kind, and its name
            // must yield an item.
            if (o.kind == Description::Object::kPickUp && !item.empty()) items.insert(item);
        }
    };
    for (const Description::Scene& scene : scenes.scenes()) {
        addPickUps(scene.objects);
        for (const Description::CloseUp& closeUp : scene.closeUps)
            addPickUps(closeUp.objects);
    }
    for (const Tide::SceneRegistryTable::Row& row : Tide::SceneRegistryTable::Rows()) {
        // A classic search gives the item of its first object, a dynamic one its reward.
        const std::vector<std::string> objects = Tide::SceneRegistryTable::HidenObjectList(row.id);
        if (!objects.empty() && !Description::itemOfPickUp(objects.front()).empty())
            items.insert(Description::itemOfPickUp(objects.front()));
        const std::string reward = Tide::SceneRegistryTable::DynamicHidenRewardItem(row.id);
        if (!reward.empty()) items.insert(reward);
    }
    return items;
}

// Builds the sources from the real game data. CheckHintData takes them as a parameter, so it can
// also be run on small made-up sets.
HintDataSources GameHintDataSources(const Description& scenes, const std::string& contentFolder) {
    HintDataSources sources;
    for (const Tide::SceneRegistryTable::Row& row : Tide::SceneRegistryTable::Rows())
        sources.sceneIds.insert(row.id);
    sources.scenes = scenes;
    sources.knownItems = KnownItems(scenes);
    sources.marks = ScanSetDoneMarks(contentFolder);
    const auto transitions = Tide::HintGraph::TransitionRows();
    sources.transitions.assign(transitions.begin(), transitions.end());
    return sources;
}

// ---- The check ----

std::vector<std::string> CheckHintData(const std::vector<Tide::HintRecord>& rows,
                                       const HintDataSources& sources) {
    std::vector<std::string> problems;
    // The map points into rows and does not copy them. It also puts the records in ascending id
    // order, which the messages follow; if two rows share an id, the later one is kept.
    std::map<int, const Tide::HintRecord*> records;
    for (const Tide::HintRecord& r : rows)
        records[r.id] = &r;

    for (const auto& [id, r] : records) {
        const std::string sceneId = narrow(r->scene);
        if (!sources.sceneIds.count(sceneId)) {
            problems.push_back(RecordName(*r) + ": " + sceneId + " is no registered scene");
            // Points and items of an unregistered scene are not examined, but the record stays in
            // the map, so prerequisites and marks that name it still find it.
            continue;
        }
        CheckPoints(*r, sources.scenes, problems);
        // Items come from the scenes' descriptions, so only rows of a described scene (or of a
        // mini-game of a described location) are held to them; the multi-piece items are the
        // inventory's own table.
        const std::wstring item = r->requiredItem ? r->requiredItem : L"";
        // An empty item means the hint needs none. A multi-piece item, with a required count above
        // 1, passes without being among the known items.
        if (!item.empty() && IsDescribed(sceneId, sources.scenes) &&
            !sources.knownItems.count(narrow(item)) && Tide::GetRequiredItemCount(item) <= 1)
            problems.push_back(RecordName(*r) + ": needs " + narrow(item) +
                               ", an item the game does not know");
    }
    // Runs once over the whole map after the loop, because prerequisites link records of different
    // scenes.
    CheckPrerequisites(records, problems);

    for (const SetDoneMark& mark : sources.marks) {
        const std::string where =
            mark.file + ":" + std::to_string(mark.line) + ": SetDone(" + std::to_string(mark.id) + ")";
        // Each mark meets up to three tests in order: its id has a record, its file belongs to a
        // scene class, and the record's scene is one of that class's scenes. The first that fails
        // is reported.
        const auto found = records.find(mark.id);
        if (found == records.end()) {
            problems.push_back(where + " names no record");
        } else if (mark.sceneIds.empty()) {
            problems.push_back(where + " is in a file of no scene class");
        } else if (std::find(mark.sceneIds.begin(), mark.sceneIds.end(), narrow(found->second->scene)) ==
                   mark.sceneIds.end()) {
            // This message leads with the record, because the id exists and the mismatch is
            // between its scene and the file. One scene of the class is named as an example, even
            // if the class has several.
            problems.push_back(RecordName(*found->second) + ": marked done in " + mark.file + ":" +
                               std::to_string(mark.line) + ", a file of " + mark.sceneIds.front());
        }
    }

    for (const Tide::HintGraph::TransitionRow& t : sources.transitions) {
        CheckArrowPoint(narrow(t.from), narrow(t.to), t.x, t.y, sources.scenes, problems);
        // A passage with a return is checked in the other direction too, with from and to swapped.
        // The way back has no point of its own in the row and uses the graph's fixed return point.
        if (t.withReturn)
            CheckArrowPoint(narrow(t.to), narrow(t.from), Tide::HintGraph::kReturnPointX,
                            Tide::HintGraph::kReturnPointY, sources.scenes, problems);
    }
    // An empty list means that no check found a contradiction.
    return problems;
}

} // namespace testsupport
