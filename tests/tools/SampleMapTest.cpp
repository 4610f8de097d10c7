// The sample tree's map: the "map" scene file names the art of every location of both campaigns
// and of every road, each picture it names is in the start-up group "map" with a file, the
// locations of a campaign stand apart on the map, and every caption and legend text is in the
// string table.
#include "hud/MapLocationTable.h"
#include "scenes/SceneFileReader.h"
#include "scenes/SceneNodeRecord.h"
#include "tools/SamplePart.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace sampledata {
// The tests read four things from the part this fills: its files, its resource text, its string
// text and its sounds.
void AddMap(SamplePartFiles& out);
} // namespace sampledata

namespace {

// Looked up as an exact key among the written files, so letter case and slashes must be those
// AddMap writes.
const char* const kMapFile = "res/scenes/map/scene_base.btl";
// Each suffix is put after a location's name to give a node's name. The six entries are the factor
// 6 in the node count below, so a change here changes that sum too.
const char* const kParts[] = {"-base_f", "-textbox_f", "-picture_f", "-locked_f", "-light_f", "-point_f"};

// The framework builds a new fixture for each test, so the maps are filled again every time and
// one test cannot disturb the next.
class SampleMapTest : public ::testing::Test {
protected:
    // The files are indexed first because both the scene bytes and the picture check come from
    // that map. A fatal failure here keeps the test body from running.
    void SetUp() override {
        sampledata::AddMap(part);
        for (const auto& [path, bytes] : part.files)
            files[path] = bytes;
        // Asserted before the lookup with [], which would otherwise add an empty scene file under
        // this name.
        ASSERT_EQ(files.count(kMapFile), 1u);
        const std::string& bytes = files[kMapFile];
        std::vector<Tide::SceneNodeRecord> read;
        ASSERT_TRUE(Tide::SceneFileReader::ReadSceneData(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                         bytes.size(), kMapFile, read));
        // Keyed by name, so two nodes of one name leave a single entry and the total checked later
        // comes out too low.
        for (const Tide::SceneNodeRecord& node : read)
            nodes[node.objectName] = node;
        // The group's pictures: ids with the prefix its defaults give, and their files.
        const std::regex image("<Image id=\"([^\"]+)\" path=\"([^\"]+)\"[^>]*/>");
        // Only elements with the id first and the path second are matched, further attributes may
        // follow. An id "a_f" with path "a.png" becomes "IMAGE_a_f" with
        // "res/images/velkormap/a.png".
        for (std::sregex_iterator it(part.resources.begin(), part.resources.end(), image), end; it != end;
             ++it)
            pictures["IMAGE_" + (*it)[1].str()] = "res/images/velkormap/" + (*it)[2].str();
    }

    // Whether the picture is in the group and its file is written.
    ::testing::AssertionResult Drawn(const std::string& id) {
        // Uses find, so asking for an unknown picture does not add it. The two failures have their
        // own messages: not listed in the group, or listed without a file.
        const auto found = pictures.find(id);
        if (found == pictures.end()) return ::testing::AssertionFailure() << id << " is not in the group";
        if (files.count(found->second) == 0)
            return ::testing::AssertionFailure() << id << " has no file " << found->second;
        return ::testing::AssertionSuccess();
    }

    sampledata::SamplePartFiles part;
    std::map<std::string, std::string> files;
    std::map<std::string, Tide::SceneNodeRecord> nodes;
    // The values are full paths in the form of the keys of files, which lets Drawn go from an id
    // to the written bytes.
    std::map<std::string, std::string> pictures;
};

} // namespace

TEST_F(SampleMapTest, EveryLocationAndRoadOfBothCampaignsHasItsArtWithDrawnPictures) {
    EXPECT_NE(part.resources.find("<Resources id=\"map\">"), std::string::npos);
    for (std::span<const Tide::MapLocationRow> rows :
         {Tide::MainGameMapRows(), Tide::BonusChapterMapRows()}) {
        for (const Tide::MapLocationRow& row : rows) {
            SCOPED_TRACE(row.location);
            for (const char* suffix : kParts) {
                const auto node = nodes.find(std::string(row.location) + suffix);
                // Fatal, since the iterator is read on the next lines; the first missing part ends
                // the test.
                ASSERT_NE(node, nodes.end()) << suffix;
                EXPECT_GT(node->second.width, 0.0f) << suffix;
                EXPECT_TRUE(Drawn(node->second.imageId)) << suffix;
            }
            // A row without a road has a null here. Otherwise the node is the location's name, a
            // dash, the road's name and "_f".
            if (row.road != nullptr) {
                const auto road = nodes.find(std::string(row.location) + "-" + row.road + "_f");
                ASSERT_NE(road, nodes.end());
                EXPECT_TRUE(Drawn(road->second.imageId));
            }
            EXPECT_NE(part.strings.find(std::string("<Text id=\"MAP_") + row.location + "\">"),
                      std::string::npos);
        }
    }
    // Six parts a location and a road for every row that has one, nothing else.
    EXPECT_EQ(nodes.size(), 6u * (33u + 12u) + 30u + 11u);
}

TEST_F(SampleMapTest, ThePicturesTheCompassAndTheWindowAskForAreDrawnAndItsTextsWritten) {
    for (const char* id : {"IMAGE_MenuInventory_compas-base_f", "IMAGE_MenuInventory_compas-glass_f",
                           "IMAGE_MenuInventory_compas-light_lm2", "IMAGE_Velkor-MAP_background_f",
                           "IMAGE_Velkor-MAP_paper-interactive-map_f", "IMAGE_Velkor-MAP_paper-usual-map_f",
                           "IMAGE_Velkor-MAP_exit-not-push_lm2", "IMAGE_Velkor-MAP_journal-light_lm2",
                           "IMAGE_Velkor-MAP_crab-patch_f", "IMAGE_Velkor-MAP_total-light_lm2",
                           "IMAGE_Velkor-MAP_locked-in-3CH-patch_f", "IMAGE_Velkor-MAP_cross_f",
                           "IMAGE_Velkor-MAP_yellow-cog_f", "IMAGE_Velkor-MAP_blue-cog_f"})
        EXPECT_TRUE(Drawn(id));
    for (const char* key : {"TT_MAP_LEGEND1", "TT_MAP_LEGEND2", "TT_MAP_LEGEND3"})
        EXPECT_NE(part.strings.find(std::string("<Text id=\"") + key + "\">"), std::string::npos) << key;
    ASSERT_EQ(part.sounds.size(), 1u);
    EXPECT_EQ(part.sounds[0].first, "misc/open_map");
}

TEST_F(SampleMapTest, TheLocationsOfACampaignStandApartOnTheMapClearOfTheLegendAndTheButtons) {
    struct Box {
        float left, top, right, bottom;
    };
    // A node's x and y are its middle: x 100 with width 40 spans 80 to 120.
    auto boxOf = [](const Tide::SceneNodeRecord& node) {
        return Box{node.x - node.width / 2, node.y - node.height / 2, node.x + node.width / 2,
                   node.y + node.height / 2};
    };
    // The comparisons are strict, so boxes that only share an edge do not overlap.
    auto overlap = [](const Box& a, const Box& b) {
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    };
    // The legend paper, the exit and journal lights, the crab patch.
    const Box fixed[] = {{212, 606, 506, 768}, {564, 675, 965, 753}, {870, 0, 1280, 136}};
    for (std::span<const Tide::MapLocationRow> rows :
         {Tide::MainGameMapRows(), Tide::BonusChapterMapRows()}) {
        // Started afresh for each table, so locations of different campaigns may lie on the same
        // spot.
        std::vector<std::pair<std::string, Box>> taken;
        for (const Tide::MapLocationRow& row : rows) {
            for (const char* suffix : {"-base_f", "-textbox_f"}) {
                const std::string name = std::string(row.location) + suffix;
                const Box box = boxOf(nodes[name]);
                EXPECT_TRUE(box.left >= 0 && box.top >= 0 && box.right <= 1280 && box.bottom <= 768) << name;
                for (const Box& f : fixed)
                    EXPECT_FALSE(overlap(box, f)) << name;
                // The boxes already taken include the same location's base, so its text box must
                // clear that as well.
                for (const auto& [other, otherBox] : taken)
                    EXPECT_FALSE(overlap(box, otherBox)) << name << " over " << other;
                // Added after the comparison, or the box would be found to overlap itself.
                taken.emplace_back(name, box);
            }
        }
    }
}

TEST_F(SampleMapTest, EveryLocationStandsWholeInsideWhatA4To3AndA16To9WindowShow) {
    // The map is drawn for a 1280 x 768 screen: a 4:3 window shows its middle 1024 columns, a 16:9
    // one its middle 720 rows.
    constexpr float kLeft = (1280 - 1024) / 2.0f, kRight = kLeft + 1024;
    // The limits come to columns 128 to 1152 and rows 24 to 744. Both pairs apply to each part, so
    // it has to fit the area the two window shapes share.
    constexpr float kTop = (768 - 720) / 2.0f, kBottom = kTop + 720;
    for (std::span<const Tide::MapLocationRow> rows :
         {Tide::MainGameMapRows(), Tide::BonusChapterMapRows()}) {
        for (const Tide::MapLocationRow& row : rows) {
            // All six parts count here, whereas the overlap test takes only the base and the text
            // box. Touching a limit is allowed.
            for (const char* suffix : kParts) {
                const std::string name = std::string(row.location) + suffix;
                ASSERT_EQ(nodes.count(name), 1u) << name;
                const Tide::SceneNodeRecord& node = nodes[name];
                EXPECT_GE(node.x - node.width / 2, kLeft) << name;
                EXPECT_LE(node.x + node.width / 2, kRight) << name;
                EXPECT_GE(node.y - node.height / 2, kTop) << name;
                EXPECT_LE(node.y + node.height / 2, kBottom) << name;
            }
        }
    }
}
