#include "platform/FileSystem.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using platform::FileSystem;
using testsupport::TempDir;

TEST(FileSystem, OpensPathWhoseCaseDiffersFromDisk) {
    TempDir dir;
    dir.write("res/images/a.png", "png!");
    FILE* f = FileSystem::open(dir.path() + "/Res/Images/A.PNG", "rb");
    ASSERT_NE(f, nullptr);
    char buffer[8] = {};
    EXPECT_EQ(fread(buffer, 1, 4, f), 4u);
    fclose(f);
    EXPECT_STREQ(buffer, "png!");
}

TEST(FileSystem, ResolvesBackslashesAndKeepsUnknownTail) {
    TempDir dir;
    dir.write("Res/resdb/strings.xml", "x");
    EXPECT_EQ(FileSystem::resolve(dir.path() + "\\res\\RESDB\\strings.XML"),
              dir.path() + "/Res/resdb/strings.xml");
    // A file that does not exist yet keeps its own name under the resolved folder.
    EXPECT_EQ(FileSystem::resolve(dir.path() + "/res/resdb/New.xml"), dir.path() + "/Res/resdb/New.xml");
    EXPECT_EQ(FileSystem::resolve(dir.path() + "/nothing/here"), dir.path() + "/nothing/here");
}

// Names looked up in a folder written as it is on disk, and in folders that are not: the answer is
// the same whichever way the lookup goes.
TEST(FileSystem, ResolvesTheLastNameOfAnExactFolderAsAnyOther) {
    TempDir dir;
    dir.write("pics/Mask_A.png", "m");
    dir.write("Pics2/deep/x.png", "x");
    const std::string root = dir.path();
    const struct {
        std::string asked, expected;
    } cases[] = {
        {root + "/pics/mask_a.PNG", root + "/pics/Mask_A.png"},
        {root + "/pics/_mask_a.png", root + "/pics/_mask_a.png"},
        {root + "/PICS/missing.png", root + "/pics/missing.png"},
        {root + "/pics2/DEEP/X.png", root + "/Pics2/deep/x.png"},
        {root + "/nothing/pics/x.png", root + "/nothing/pics/x.png"},
        {root + "/pics/.", root + "/pics/."},
        {root + "/pics/", root + "/pics/"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileSystem::resolve(c.asked), c.expected) << c.asked;
    }
}

TEST(FileSystem, ExactMatchWinsOverCaseFoldedOne) {
    TempDir dir;
    dir.write("Data/x.txt", "upper");
    dir.write("data/x.txt", "lower");
    EXPECT_EQ(TempDir::read(FileSystem::resolve(dir.path() + "/data/x.txt")), "lower");
    EXPECT_EQ(TempDir::read(FileSystem::resolve(dir.path() + "/Data/x.txt")), "upper");
}

TEST(FileSystem, FindsFilesCreatedAfterTheFolderWasCached) {
    TempDir dir;
    dir.write("Sub/first.txt", "1");
    EXPECT_TRUE(FileSystem::exists(dir.path() + "/sub/FIRST.txt"));
    dir.write("Sub/Second.txt", "2");
    EXPECT_TRUE(FileSystem::exists(dir.path() + "/sub/second.TXT"));
}

// A miss in a folder that has not changed for a while is answered from the kept listing, but a
// change to the folder after that reading is still seen: a file added, or one renamed into it.
TEST(FileSystem, FindsFilesAddedToAFolderWhoseMissWasKept) {
    TempDir dir;
    dir.write("Old/first.txt", "1");
    dir.write("elsewhere.txt", "e");
    // Longer than a folder's change time may lag behind: the next reading of it is kept.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    FileSystem::clearCache();
    EXPECT_TRUE(FileSystem::exists(dir.path() + "/old/FIRST.txt"));
    EXPECT_FALSE(FileSystem::exists(dir.path() + "/old/third.txt"));
    EXPECT_FALSE(FileSystem::exists(dir.path() + "/old/third.txt")) << "asked again from the kept listing";
    ASSERT_EQ(std::rename((dir.path() + "/elsewhere.txt").c_str(), (dir.path() + "/Old/Third.txt").c_str()),
              0);
    EXPECT_TRUE(FileSystem::exists(dir.path() + "/old/THIRD.txt"));
    dir.write("Old/Second.txt", "2");
    EXPECT_TRUE(FileSystem::exists(dir.path() + "/old/second.TXT"));
}

// One question for a set of names in a folder answers what opening each of them would: false only
// when none opens; shapes it does not cover answer true.
TEST(FileSystem, MayHoldAnyAgreesWithOpeningEachName) {
    TempDir dir;
    dir.write("pics/_Mask.png", "m");
    dir.write("pics/plain.png", "p");
    dir.write("Upper/x.png", "x");
    dir.write("upper/y.png", "y");
    const std::string root = dir.path();
    const struct {
        std::string folder;
        std::vector<std::string> names;
        bool expected;
    } cases[] = {
        {root + "/pics", {"_plain.png", "plain_.png", "plain_.jpg"}, false},
        {root + "/pics", {"x.gif", "_Mask.png"}, true},
        {root + "/pics", {"_MASK.png"}, true},
        {root + "/PICS", {"_mask.png"}, true},
        {root + "/PICS", {"none.png"}, false},
        {root + "\\pics", {"plain.png"}, true},
        {root + "/nothing", {"x.png"}, false},
        // The folder as written is searched when it exists, as opening does.
        {root + "/upper", {"x.png"}, false},
        {root + "/Upper", {"x.png"}, true},
        {root + "/pics", {}, false},
    };
    for (const auto& c : cases) {
        bool opens = false;
        for (const std::string& name : c.names) {
            if (FILE* f = FileSystem::open(c.folder + "/" + name, "rb")) {
                opens = true;
                std::fclose(f);
            }
        }
        EXPECT_EQ(opens, c.expected) << c.folder << " (the table itself)";
        EXPECT_EQ(FileSystem::mayHoldAny(c.folder, c.names), c.expected) << c.folder;
    }
    // Shapes left to the lookups themselves.
    EXPECT_TRUE(FileSystem::mayHoldAny(root + "/pics/", {"none.png"}));
    EXPECT_TRUE(FileSystem::mayHoldAny(root + "//pics", {"none.png"}));
    EXPECT_TRUE(FileSystem::mayHoldAny("", {"none.png"}));
    EXPECT_TRUE(FileSystem::mayHoldAny(root + "/pics", {"sub/none.png"}));
    EXPECT_TRUE(FileSystem::mayHoldAny(root + "/pics", {".."}));
    // A name added after a kept "no" is found.
    EXPECT_FALSE(FileSystem::mayHoldAny(root + "/pics", {"new.png"}));
    dir.write("pics/NEW.png", "n");
    EXPECT_TRUE(FileSystem::mayHoldAny(root + "/pics", {"new.png"}));
}

// A folder changed moments ago is read again on every miss; each reading that lists other names
// than the kept one (a name added, removed, renamed, renamed in case only, all names gone) is what
// the answers follow, and one that lists the same keeps answering as before.
TEST(FileSystem, MissesInAFreshFolderFollowEveryChangeOfItsNames) {
    TempDir dir;
    dir.write("pics/a.png", "a");
    dir.write("pics/b.png", "b");
    dir.write("pics/c.png", "c");
    const std::string folder = dir.path() + "/pics";
    const auto move = [&](const std::string& from, const std::string& to) {
        ASSERT_EQ(std::rename((folder + "/" + from).c_str(), (folder + "/" + to).c_str()), 0) << from;
    };
    const auto remove = [&](const std::string& name) { ASSERT_EQ(std::remove((folder + "/" + name).c_str()), 0); };
    const struct {
        const char* step;
        std::function<void()> change;
        std::vector<std::string> names;
        bool expected;
    } steps[] = {
        {"first reading", [] {}, {"a.png"}, true},
        {"a miss", [] {}, {"x.png", "y.png"}, false},
        {"the same miss again", [] {}, {"y.png", "x.png"}, false},
        {"a name added", [&] { dir.write("pics/X.PNG", "x"); }, {"y.png", "x.png"}, true},
        {"a name removed, then a miss", [&] { remove("b.png"); }, {"q.png"}, false},
        {"the removed name", [] {}, {"b.png"}, false},
        {"the names before it still there", [] {}, {"a.png"}, true},
        {"and after it", [] {}, {"c.png"}, true},
        {"a name renamed, the new one asked", [&] { move("c.png", "d.png"); }, {"D.png"}, true},
        {"the old one", [] {}, {"c.png"}, false},
        {"a name renamed in case only, then a miss", [&] { move("a.png", "A.png"); }, {"q.png"}, false},
        {"found under either case", [] {}, {"a.PNG"}, true},
        {"the last name removed, then a miss", [&] { remove("d.png"); }, {"q.png"}, false},
        {"the removed last name", [] {}, {"d.png"}, false},
        {"every name removed, then a miss",
         [&] {
             remove("A.png");
             remove("X.PNG");
         },
         {"q.png"}, false},
        {"the removed names", [] {}, {"a.png", "x.png"}, false},
        {"a name in the emptied folder", [&] { dir.write("pics/e.png", "e"); }, {"E.png"}, true},
    };
    for (const auto& s : steps) {
        s.change();
        // Asked first, so that the question itself reads the changed folder.
        EXPECT_EQ(FileSystem::mayHoldAny(folder, s.names), s.expected) << s.step;
        bool opens = false;
        for (const std::string& name : s.names) {
            if (FILE* f = FileSystem::open(folder + "/" + name, "rb")) {
                opens = true;
                std::fclose(f);
            }
        }
        EXPECT_EQ(opens, s.expected) << s.step << " (the table itself)";
    }
}

TEST(FileSystem, ListingsAreSortedCaseInsensitively) {
    TempDir dir;
    for (const char* name : {"b.txt", "C.txt", "a.txt", "B2.txt"})
        dir.write(name, "");
    dir.write("Folder/inner", "");
    std::vector<FileSystem::Entry> entries;
    ASSERT_TRUE(FileSystem::listFolder(dir.path(), entries));
    std::vector<std::string> names;
    for (auto& e : entries)
        names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{".", "..", "a.txt", "b.txt", "B2.txt", "C.txt", "Folder"}));
    EXPECT_TRUE(entries.back().isFolder);
    EXPECT_FALSE(entries[2].isFolder);
    EXPECT_FALSE(FileSystem::listFolder(dir.path() + "/missing", entries));
}

// The order of names without regard to letter case is that of their lower-case copies, compared
// byte by byte as unsigned values with a prefix first, and for names that fold alike that of the
// names themselves: checked both ways for every pair of a set of awkward names.
TEST(FileSystem, NamesCompareAsTheirLowerCaseCopiesThenAsThemselves) {
    const std::string names[] = {"",       "a",     "A",      "b",      "B",        "_",     "Z",
                                 "z",      "[",     "`",      "{",      "ab",       "aB",    "Ab",
                                 "AB",     "a_b",   "aZb",    "a0",     "a.png",    "A.PNG", "a.png2",
                                 "\xc3\xa9", "\xc3\x89", "e\xcc\x81", "\x7f",     "\xff",     "a\x80",
                                 "abcdefghijklmnopqrstuvwxyz_long_name.png", "ABCDEFGHIJKLMNOPQRSTUVWXYZ_LONG_NAME.PNG"};
    const auto lower = [](std::string s) {
        for (char& c : s)
            if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        return s;
    };
    const auto expected = [&](const std::string& a, const std::string& b) {
        return lower(a) != lower(b) ? lower(a) < lower(b) : a < b;
    };
    for (const std::string& a : names)
        for (const std::string& b : names)
            EXPECT_EQ(FileSystem::lessNoCase(a, b), expected(a, b)) << "'" << a << "' < '" << b << "'";
}

TEST(FileSystem, StatReportsSizeAndKind) {
    TempDir dir;
    dir.write("f.bin", std::string(123, 'x'));
    FileSystem::Info info;
    ASSERT_TRUE(FileSystem::stat(dir.path() + "/F.BIN", info));
    EXPECT_EQ(info.size, 123u);
    EXPECT_FALSE(info.isFolder);
    ASSERT_TRUE(FileSystem::stat(dir.path(), info));
    EXPECT_TRUE(info.isFolder);
    EXPECT_FALSE(FileSystem::stat(dir.path() + "/none", info));
}

TEST(FileSystem, ExecutableFolderHoldsThisTest) {
    std::string folder = FileSystem::executableFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(folder.back(), '/');
    EXPECT_TRUE(FileSystem::exists(folder + "/platform_tests"));
}

// The direct read takes only a regular file named exactly as on disk; everything else is left to
// the caller's usual load, and then nothing is handed back.
TEST(FileSystem, ReadsRegularFilesAsWrittenAndLeavesTheRest) {
    TempDir dir;
    dir.write("Res/pic.png", "png bytes");
    dir.write("Res/empty.txt", "");
    const std::string root = dir.path();
    using Read = FileSystem::DirectRead;
    struct Case {
        std::string path;
        Read outcome;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {root + "/Res/pic.png", Read::kLoaded, "png bytes"},
        {root + "/Res/empty.txt", Read::kLoaded, ""},
        {root + "/Res/../Res/pic.png", Read::kLoaded, "png bytes"},
        {root + "/res/PIC.png", Read::kNotTaken, ""},  // needs letter-case resolution
        {root + "\\Res\\pic.png", Read::kNotTaken, ""}, // needs its separators turned
        {root + "/Res", Read::kNotTaken, ""},           // a folder
        {root + "/Res/missing.png", Read::kNotTaken, ""},
        {"/dev/null", Read::kNotTaken, ""}, // not a regular file
        {"", Read::kNotTaken, ""},
    };
    for (const Case& c : cases) {
        unsigned char* bytes = nullptr;
        size_t size = 0;
        EXPECT_EQ(FileSystem::readRegularAsWritten(c.path, bytes, size), c.outcome) << c.path;
        if (c.outcome == Read::kLoaded) {
            ASSERT_NE(bytes, nullptr) << c.path;
            EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), size), c.bytes) << c.path;
        } else {
            EXPECT_EQ(bytes, nullptr) << c.path;
            EXPECT_EQ(size, 0u) << c.path;
        }
        delete[] bytes;
    }
}
