// The sample tree holds what the game counts and looks up: the turtle symbols the achievement asks
// for, money shells worth what the shops ask, takeable shells in the close-ups the locations refresh
// when one is taken, and every named medium a location's code looks for in its scene or close-ups.
// The descriptions are read as the tree gets them; the code is read from the game's sources when the
// test runs.
#include "scenes/SceneRegistryTable.h"
#include "tests/support/SampleDescriptionTest.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Description = sampledata::SampleSceneDescription;

// The turtle symbols the collector's achievement asks for, as the counter shows them ("found/35").
constexpr int kTurtleGoal = 35;

// What the shops sell: the aquarium's seven furnishings and the dolphin pool's four toys, each
// bought once.
struct Ware {
    const char* name;
    int price;
};
const Ware kWares[] = {{"castle", 50}, {"lamp", 10},  {"corals", 25}, {"oxygen", 15},
                       {"weed", 30},   {"feeder", 5}, {"filter", 20}, {"whistle", 10},
                       {"ball", 15},   {"fish", 20},  {"ring", 25}};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Every object of the descriptions with where it lies ("scene" or "scene/close-up").
struct Placed {
    std::string where;
    const Description::Object* object;
};

class SampleCollectibles : public testsupport::SampleDescriptionTest {
protected:
    static std::vector<Placed> AllObjects() {
        std::vector<Placed> out;
        for (const Description::Scene& scene : s_description->scenes()) {
            for (const Description::Object& object : scene.objects)
                out.push_back({scene.id, &object});
            for (const Description::CloseUp& closeUp : scene.closeUps)
                for (const Description::Object& object : closeUp.objects)
                    out.push_back({scene.id + "/" + closeUp.id, &object});
        }
        return out;
    }
    static int FpsOf(const Description::Object& object) {
        for (const auto& [key, value] : object.attributes)
            if (key == "fps") return std::stoi(value);
        return 15; // a scene node's default
    }
};

TEST_F(SampleCollectibles, TheTurtleSymbolsAreAsManyAsTheAchievementCounts) {
    std::set<std::string> names;
    int count = 0;
    for (const Placed& placed : AllObjects())
        if (placed.object->collectible == "LilyX") {
            ++count;
            // The taken flag is kept by the node's name: two of one name would be one symbol.
            EXPECT_TRUE(names.insert(placed.object->name).second) << placed.object->name << " twice";
        }
    EXPECT_EQ(count, kTurtleGoal);
}

TEST_F(SampleCollectibles, TheMoneyShellsPayForEverythingTheShopsSell) {
    int money = 0;
    for (const Placed& placed : AllObjects())
        if (placed.object->collectible == "LilyM") {
            EXPECT_GT(FpsOf(*placed.object), 0) << placed.where << " " << placed.object->name;
            money += FpsOf(*placed.object);
        }
    int prices = 0;
    for (const Ware& ware : kWares)
        prices += ware.price;
    EXPECT_GE(money, prices) << "the shells are worth " << money << ", the shops ask " << prices;
}

// The shells the locations' code names (compared in its collectible hook and refreshed with its
// close-up): each is a takeable money shell of the tree.
TEST_F(SampleCollectibles, EveryShellTheLocationsNameIsATakeableMoneyShell) {
    std::map<std::string, const Placed*> byName;
    const std::vector<Placed> all = AllObjects();
    for (const Placed& placed : all)
        byName[placed.object->name] = &placed;
    const std::regex shell(R"re("((?:CH|CE)[0-9]?-[^"]*-shell_v)")re");
    std::set<std::string> named;
    std::error_code ec;
    for (const auto& entry :
         fs::recursive_directory_iterator(fs::path(testsupport::sourceDir()) / "content", ec)) {
        if (!entry.is_regular_file()) continue;
        const std::string text = ReadFile(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), shell), end; it != end; ++it)
            named.insert((*it)[1].str());
    }
    ASSERT_GE(named.size(), 8u) << "the chapters' shells were read from the sources";
    for (const std::string& name : named) {
        SCOPED_TRACE(name);
        // A name the class builds from the close-up's id and the shell's own.
        auto found = byName.find(name);
        if (found == byName.end())
            for (const Placed& placed : all)
                if (placed.object->name.size() > name.size() &&
                    placed.object->name.compare(placed.object->name.size() - name.size() - 1,
                                                std::string::npos, "_" + name) == 0)
                    found = byName.find(placed.object->name);
        ASSERT_NE(found, byName.end()) << "no node of this name";
        EXPECT_EQ(found->second->object->collectible, "LilyM") << found->second->where;
        EXPECT_NE(found->second->where.find('/'), std::string::npos) << "lies in a close-up";
    }
}

// ---- Named media ----
// A location's class finds its particle effects, frame players, vertex animations and movies by
// name, in its scene or in the close-up it has open. Each name it looks up through those calls
// (with a name constant of its source) is a node of its scene or of one of its close-ups.

const char* const kMediaLookups =
    R"((?:FindParticleEffectExt|StartParticleEffect|FindImagePlayer|PlayImagePlayer|PlayFrames|)"
    R"(FindVertexAnimObj|FindMovieObj)\s*\(\s*(?:[\w>.\-]+\s*,\s*)?(k[A-Z]\w*|"[^"]*"))";

// The scene ids each location class builds.
std::map<std::string, std::vector<std::string>> LocationsByClass() {
    std::map<std::string, std::vector<std::string>> out;
    for (const Tide::SceneRegistryTable::Row& row : Tide::SceneRegistryTable::Rows())
        if (row.kind == 0 && row.className != nullptr && *row.className != '\0')
            out[row.className].push_back(row.id);
    return out;
}

TEST_F(SampleCollectibles, EveryMediumALocationLooksUpIsInItsSceneOrACloseUp) {
    const auto locations = LocationsByClass();
    const std::regex lookup(kMediaLookups);
    const std::regex constant(
        R"re(constexpr\s+(?:const\s+)?char\s*\*\s*(?:const\s+)?(k\w+)\s*=\s*"([^"]*)"\s*;)re");
    std::error_code ec;
    int checked = 0;
    std::vector<std::string> missing;
    for (const auto& entry :
         fs::recursive_directory_iterator(fs::path(testsupport::sourceDir()) / "content", ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".cpp") continue;
        // The class a file belongs to: the longest class name its name starts with, alone or with a
        // section ("CH1_DamEvents"); "CH1_Museum_DHO" is another class.
        const std::string stem = entry.path().stem().string();
        const std::vector<std::string>* ids = nullptr;
        size_t best = 0;
        for (const auto& [className, sceneIds] : locations)
            if (stem.rfind(className, 0) == 0 && className.size() > best &&
                (stem.size() == className.size() || stem[className.size()] != '_')) {
                best = className.size();
                ids = &sceneIds;
            }
        if (ids == nullptr) continue;
        std::set<std::string> nodes;
        bool described = false;
        for (const std::string& id : *ids) {
            const Description::Scene* scene = s_description->find(id);
            if (scene == nullptr) continue;
            described = true;
            for (const Description::Object& object : scene->objects)
                nodes.insert(object.name);
            for (const Description::CloseUp& closeUp : scene->closeUps)
                for (const Description::Object& object : closeUp.objects)
                    nodes.insert(object.name);
        }
        if (!described) continue;
        // The name constants of the file and of the class's header.
        std::map<std::string, std::string> names;
        std::string text = ReadFile(entry.path());
        const fs::path header = entry.path().parent_path() / (std::string(stem.substr(0, best)) + ".h");
        const std::string all = ReadFile(header) + text;
        for (std::sregex_iterator it(all.begin(), all.end(), constant), end; it != end; ++it)
            names[(*it)[1].str()] = (*it)[2].str();
        for (std::sregex_iterator it(text.begin(), text.end(), lookup), end; it != end; ++it) {
            const std::string argument = (*it)[1].str();
            std::string name;
            if (argument.front() == '"') {
                name = argument.substr(1, argument.size() - 2);
            } else if (auto known = names.find(argument); known != names.end()) {
                name = known->second;
            } else {
                continue;
            }
            ++checked;
            if (!nodes.count(name)) missing.push_back(stem + ": " + name);
        }
    }
    EXPECT_GE(checked, 50) << "the lookups were read from the sources";
    std::sort(missing.begin(), missing.end());
    missing.erase(std::unique(missing.begin(), missing.end()), missing.end());
    EXPECT_EQ(missing, std::vector<std::string>{});
}

} // namespace
