/*
 * Checks the lookups that tie an inhabitant's index to its node, picture, text key and place in
 * the reveal window, and the guard object that makes the shared save slot current for a scope. The
 * table tests need no profile. The last test first builds a sandboxed profile with one user,
 * because slots and named values are read and written through them. Inhabitant values set while
 * the guard lives must end up in the shared slot and be absent from the slot that comes back after
 * it.
 */
#include "core/NamedValueStore.h"
#include "core/SaveSlotWindow.h"
#include "extras/SeaInhabitants.h"
#include "tests/support/ProfileSandbox.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

using namespace Tide;

namespace {

// Reads the file as raw bytes. A file that can't be opened gives an empty string, so the search in
// it fails and the test reports that.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

TEST(SeaInhabitants, EveryInhabitantBelongsToExactlyOneNodeAndBack) {
    // insert().second is false for a name that is already there, so these two sets show that no
    // node and no picture serves two indices.
    std::set<std::string> nodes, images;
    for (int i = 0; i < kSeaInhabitantCount; ++i) {
        const std::string node = GetSeaInhabitantNode(i);
        ASSERT_FALSE(node.empty()) << i;
        EXPECT_TRUE(nodes.insert(node).second) << node;
        EXPECT_EQ(GetSeaInhabitantIndex(node), i) << node;
        const std::string image = GetSeaInhabitantImage(i);
        EXPECT_TRUE(images.insert(image).second) << image;
        // Every picture has its place in the reveal window.
        ASSERT_TRUE(GetMorphPlacement(image).has_value()) << image;
        EXPECT_FALSE(GetSeaInhabitantTextKey(i).empty());
    }
    // The two nodes the rest of the table leaves over yield the two inhabitants it leaves over.
    EXPECT_EQ(GetSeaInhabitantIndex("CH1-FishermanRoom_CH1-FishermanRoom_l"), 6);
    EXPECT_EQ(GetSeaInhabitantImage(6), "IMAGE_Morph_needle_fish_f");
    EXPECT_EQ(GetSeaInhabitantIndex("CH3-Ancestors-hall_CH3-Ancestors-hall_l"), 7);
    EXPECT_EQ(GetSeaInhabitantImage(7), "IMAGE_Morph_lionfish_f");
}

TEST(SeaInhabitants, UnknownNamesAndIndicesGiveNothing) {
    // The lookup compares names exactly: wrong case, a trailing blank, an unknown node and the
    // empty name each give -1.
    struct Case {
        const char* node;
    } const cases[] = {{""}, {"ch1-dam_ch1-dam_l"}, {"CH1-Dam_CH1-Dam_l "}, {"CH9-Nowhere_l"}};
    for (const Case& c : cases)
        EXPECT_EQ(GetSeaInhabitantIndex(c.node), -1) << '"' << c.node << '"';
    // Just below the first index, just past the last one, and far out of range.
    for (int index : {-1, kSeaInhabitantCount, 1000}) {
        EXPECT_EQ(GetSeaInhabitantImage(index), "") << index;
        EXPECT_EQ(GetSeaInhabitantTextKey(index), "") << index;
        EXPECT_EQ(GetSeaInhabitantNode(index), "") << index;
    }
    // The text keys keep the string table's own spelling.
    EXPECT_EQ(GetSeaInhabitantTextKey(5), "TT_SEA_INHABITANTLYINGISH");
    EXPECT_EQ(GetSeaInhabitantTextKey(9), "TT_SEA_INHABITANT_MOONISH");
}

TEST(SeaInhabitants, PlacementsOfTheRevealWindow) {
    auto frame = GetMorphPlacement("IMAGE_Morph_found_object_score_window_f");
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->x, 967);
    EXPECT_EQ(frame->height, 248);
    auto position = GetMorphPosition("IMAGE_Morph_jellyfish_f");
    auto size = GetMorphSize("IMAGE_Morph_jellyfish_f");
    ASSERT_TRUE(position && size);
    EXPECT_EQ(*position, std::make_pair(625.0f, 57.0f));
    EXPECT_EQ(*size, std::make_pair(62.0f, 64.0f));
    EXPECT_FALSE(GetMorphPlacement("IMAGE_backBlack").has_value());
    EXPECT_FALSE(GetMorphPosition("").has_value());
}

TEST(SaveSlotWindow, WritesGoToTheSharedSlotAndTheFormerSlotComesBack) {
    testsupport::ProfileSandbox sandbox;
    ASSERT_TRUE(CreateUser(L"Marina"));
    // Each round stores its own slot number as the serial of inhabitant 4, so the value left in
    // the shared slot afterwards is that of the last round, 3.
    for (int start : {0, 1, 3}) {
        SetSaveSlot(start);
        SetProfileInt(L"own_value", start);
        {
            // The inner braces matter: the former slot comes back when the window is destroyed at
            // the closing one.
            SaveSlotWindow window;
            EXPECT_EQ(window.PreviousSlot(), start);
            EXPECT_EQ(sandbox.profile().GetSaveSlot(), SaveSlotWindow::kSharedSlot);
            SetSeaInhabitantTaken(4);
            SetSeaInhabitantSerial(4, start);
        }
        EXPECT_EQ(sandbox.profile().GetSaveSlot(), start);
        // The slot's own values came back; the shared ones are not in it.
        EXPECT_EQ(GetProfileInt(L"own_value", -1), start);
        EXPECT_FALSE(IsSeaInhabitantTaken(4));
        // The serial reads as -1 where none was stored, so this tells a missing value from the 0
        // written in the first round.
        EXPECT_EQ(GetSeaInhabitantSerial(4), -1);
        // The shared values are on disk in the shared slot's file.
        const std::string shared = ReadFile(sandbox.userFile(0, SaveSlotWindow::kSharedSlot));
        EXPECT_NE(shared.find("seainhabitant_is_taken_4"), std::string::npos) << shared;
    }
    SaveSlotWindow window;
    EXPECT_TRUE(IsSeaInhabitantTaken(4));
    EXPECT_EQ(GetSeaInhabitantSerial(4), 3);
    EXPECT_FALSE(IsSeaInhabitantTaken(5));
}
