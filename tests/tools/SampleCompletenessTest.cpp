// Every named resource the game's code asks for is in the sample tree. The check reads the game's
// sources when it runs and takes the names from their string literals, so that a name added to the
// code without its placeholder fails here and not in front of a player:
//   - text keys: literals shaped like a key of the string table ("TT_...", "BB_...", "bb_...");
//   - pictures, animations, fonts, sounds and music of the resource groups: literals "IMAGE_...",
//     "ANIM_...", "FONT_...", "SOUND_...", "MUSIC_...";
//   - sound effects: literals handed straight to PlaySound;
//   - files: literals that name a file under "res/" with an extension;
//   - vertex animations: literals handed straight to SetVertexAnimationName or AddWave, and the
//     names of the screens' own animations listed below (which the code keeps in constants);
//   - item names: the key "INV_HINT_" + id of every item the tree has a picture for.
// A literal that ends in "_" is the start of a key built at run time and is checked through the
// pattern's known values instead (the item names). A resource id with a "%d" in it is built with a
// number at run time: the ids of every number it is built with are checked (the table below).
#include "hud/LoadInventoryItemImages.h"
#include "tests/support/SampleTreeTest.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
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

// The folders of the game's own code (the tools and tests are not the game).
const char* const kCodeFolders[] = {"app",  "content", "core", "engine", "extras",   "framework",
                                    "game", "hints",   "hud",  "menus",  "platform", "scenes"};

// Vertex animations the screens play by names kept in constants or tables: the main menu's waves,
// the credits' figures, the achievements' grass, the journal's and the guide's decorations, the
// sea-life screens' animations.
const char* const kScreenAnimations[] = {
    "wave", "wave1", "CRMEntourage", "achieve_Trava", "JournaKrab", "JournalKyst", "JournaChe",
    // the aquarium's and the dolphin pool's
    "WaterLine", "ActiniaAquarium", "LeavesAquarium", "LeavesSecondAquarium", "DolphinIdle_nexf",
    "DolphinBall", "DolphinFish", "DolphinRound", "DolphinTurnsRound", "Sea"};

// Resource ids the code builds with a number, and the numbers it builds them with: the system walk
// cursors' directions (the keypad's digits without 5), the extras' concept pictures, the tile kinds of the
// crystal cave's tile box, the digits of the shore's star panel, the plateau box's tiles, the drop
// counter of the final gem puzzle, the number wheels of the ancestors' table, the Atlantis device's pieces.
struct NumberedId {
    const char* pattern;
    int first, last, skipped;
};
const NumberedId kNumberedIds[] = {
    {"IMAGE_NOT_CUSTOM_WALK_%d", 1, 9, 5},
    {"IMAGE_CE-GUI-Menu-Concept_cocept%d_f", 1, 8, -1},
    {"IMAGE_CH2-CrimsonFlowerMG_game-fishk-%d_f", 1, 12, -1},
    {"IMAGE_CH2-RazorMG_number-%d_f", 0, 9, -1},
    // the underwater plateau box's eight tiles and its blank
    {"IMAGE_MgInsideHO_0%d_f", 1, 9, -1},
    // the final gem puzzle's drop counter
    {"IMAGE_CH3-AquapolisCenterMGFinal_num%d_f", 0, 6, -1},
    // the fish gate's glowing fish
    {"IMAGE_CH3-AquapolisEntranceMG_red-fish-active-%d_a", 1, 5, -1},
    {"IMAGE_CH3-AquapolisEntranceMG_blue-fish-active-%d_a", 1, 5, -1},
    // the ancestors' table: its wheels drawn on the box and the digits of its close-up
    {"IMAGE_CH3-AncestorsHall-TableHO_scene-%d_f", 1, 9, -1},
    {"IMAGE_CH3-AncestorsHall-CUinsideHO_%d_f", 1, 9, -1},
    // the Atlantis device's five piece types
    {"IMAGE_CE-AquapolisCenter-AtlantisMG_bubble-killer%d_a", 0, 4, -1},
};

// Numbered ids the tree does not hold yet: the animated walk cursors of the scenes' walk catchers
// (the tree has the one "ANIM_CURSOR_WALK").
const char* const kUncheckedNumberedIds[] = {"ANIM_CURSOR_WALK_%d"};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Upper(std::string text) {
    for (char& c : text)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// One string literal of the code, and the text just before it (what it is handed to).
struct Literal {
    std::string file, text, before;
};

// The string literals of a source file, comments left out. Character literals are skipped so that
// a '"' does not open a string.
void CollectLiterals(const std::string& file, const std::string& code, std::vector<Literal>& out) {
    const size_t n = code.size();
    std::string plain; // the code outside literals and comments, for the "before" context
    for (size_t i = 0; i < n;) {
        if (code.compare(i, 2, "//") == 0) {
            const size_t end = code.find('\n', i);
            i = end == std::string::npos ? n : end;
        } else if (code.compare(i, 2, "/*") == 0) {
            const size_t end = code.find("*/", i + 2);
            i = end == std::string::npos ? n : end + 2;
        } else if (code[i] == '"' && i > 0 && code[i - 1] == 'R') {
            // A raw literal R"delim( ... )delim": its contents are data, not names.
            const size_t open = code.find('(', i);
            if (open == std::string::npos) break;
            const std::string close = ")" + code.substr(i + 1, open - i - 1) + "\"";
            const size_t end = code.find(close, open);
            i = end == std::string::npos ? n : end + close.size();
        } else if (code[i] == '"' || code[i] == '\'') {
            const char quote = code[i];
            size_t j = i + 1;
            std::string text;
            while (j < n && code[j] != quote && code[j] != '\n') {
                if (code[j] == '\\' && j + 1 < n) text += code[j++];
                text += code[j++];
            }
            if (quote == '"') {
                const size_t from = plain.size() > 60 ? plain.size() - 60 : 0;
                out.push_back({file, text, plain.substr(from)});
            }
            plain += quote == '"' ? "\"\"" : "''";
            i = j + 1;
        } else {
            plain += code[i++];
        }
    }
}

// Whether the code just before a literal hands it straight to `function` as its first argument.
bool HandedTo(const Literal& literal, const std::string& function) {
    std::string before = literal.before;
    if (!before.empty() && before.back() == 'L') before.pop_back();
    while (!before.empty() && std::isspace(static_cast<unsigned char>(before.back())))
        before.pop_back();
    const std::string call = function + "(";
    return before.size() >= call.size() &&
           before.compare(before.size() - call.size(), call.size(), call) == 0 &&
           (before.size() == call.size() ||
            !std::isalnum(static_cast<unsigned char>(before[before.size() - call.size() - 1])));
}

// What the sample tree holds, read from its files.
struct TreeContents {
    std::set<std::string> textKeys;
    std::set<std::string> doubledTextKeys;  // keys with more than one line (the game shows a box)
    std::set<std::string> resourceIds;      // with their prefixes
    std::set<std::string> sounds;           // as the sound table names them
    std::set<std::string> vertexAnimations; // in capitals, as the animation manager keys them
    std::set<std::string> filesUpper;       // relative paths in capitals (the game's look-up ignores case)
    std::set<std::string> itemIds;
};

TreeContents ReadTree(const fs::path& root) {
    TreeContents tree;
    const std::string strings = ReadFile(root / "res/resdb/strings.xml");
    static const std::regex textId(R"re(<Text\s+id="([^"]*)")re");
    for (auto it = std::sregex_iterator(strings.begin(), strings.end(), textId); it != std::sregex_iterator();
         ++it)
        if (!tree.textKeys.insert((*it)[1]).second) tree.doubledTextKeys.insert((*it)[1]);

    static const std::regex element(R"re(<(SetDefaults|Image|Animation|Font|Sound|Music|Movie)\b([^>]*)>)re");
    static const std::regex idAttr(R"re(\bid="([^"]*)")re");
    static const std::regex prefixAttr(R"re(\bidprefix="([^"]*)")re");
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(root, ec)) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), root, ec);
        tree.filesUpper.insert(Upper(relative.generic_string()));
        const std::string extension = Upper(entry.path().extension().string());
        if (extension == ".VAO") {
            tree.vertexAnimations.insert(Upper(entry.path().stem().string()));
        } else if (extension == ".XML" && relative.generic_string().find("resdb") != std::string::npos) {
            const std::string manifest = ReadFile(entry.path());
            std::string prefix;
            for (auto it = std::sregex_iterator(manifest.begin(), manifest.end(), element);
                 it != std::sregex_iterator(); ++it) {
                const std::string attributes = (*it)[2];
                std::smatch m;
                if ((*it)[1] == "SetDefaults") {
                    prefix = std::regex_search(attributes, m, prefixAttr) ? std::string(m[1]) : std::string();
                } else if (std::regex_search(attributes, m, idAttr)) {
                    tree.resourceIds.insert(prefix + std::string(m[1]));
                }
            }
        }
    }
    std::istringstream sounds(ReadFile(root / "res/resdb/sounds.ini"));
    for (std::string line; std::getline(sounds, line);) {
        const std::string name = line.substr(0, line.find(' '));
        if (!name.empty()) tree.sounds.insert(name);
    }
    // The item pictures: "<ID><size>.png" in the item folder (the game's "Res/images/InvItems/",
    // whose letter case the game's file look-up ignores).
    for (const auto& entry : fs::directory_iterator(root / "res/images/invitems", ec)) {
        std::wstring image, id;
        int size = 0;
        if (Tide::ReadItemImageName(testsupport::wide(entry.path().filename().string()), image, id, size) &&
            !id.empty())
            tree.itemIds.insert(testsupport::narrow(id));
    }
    return tree;
}

class SampleCompleteness : public testsupport::SampleTreeTest {
protected:
    // The tree and the sources are read once for the suite.
    static void SetUpTestSuite() {
        SampleTreeTest::SetUpTestSuite();
        if (!TreeWritten()) return;
        s_tree = ReadTree(TreePath());
        const fs::path source = testsupport::sourceDir();
        std::error_code ec;
        for (const char* folder : kCodeFolders)
            for (const auto& entry : fs::recursive_directory_iterator(source / folder, ec)) {
                const std::string extension = entry.path().extension().string();
                if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
                CollectLiterals(fs::relative(entry.path(), source, ec).generic_string(),
                                ReadFile(entry.path()), s_literals);
            }
    }
    static void TearDownTestSuite() {
        s_literals.clear();
        SampleTreeTest::TearDownTestSuite();
    }
    void SetUp() override {
        ASSERT_TRUE(TreeWritten());
        ASSERT_GT(m_literals.size(), 1000u)
            << "the game's sources were not read from " << testsupport::sourceDir();
    }

    // "file: name" for every literal that `named` picks and the tree lacks per `present`.
    template <class Named, class Present> std::set<std::string> Missing(Named named, Present present) const {
        std::set<std::string> missing;
        for (const Literal& literal : m_literals)
            if (named(literal) && !present(literal.text))
                missing.insert(literal.text + "  (" + literal.file + ")");
        return missing;
    }

    static std::string Listed(const std::set<std::string>& names) {
        std::string text;
        for (const std::string& name : names)
            text += "\n  " + name;
        return text;
    }

    inline static TreeContents s_tree;
    inline static std::vector<Literal> s_literals;
    const TreeContents& m_tree = s_tree;
    const std::vector<Literal>& m_literals = s_literals;
};

TEST_F(SampleCompleteness, EveryTextKeyTheCodeNamesHasALine) {
    static const std::regex keyShape("(TT|BB|bb)_[A-Za-z0-9_.-]*[A-Za-z0-9]");
    const auto missing = Missing([](const Literal& l) { return std::regex_match(l.text, keyShape); },
                                 [this](const std::string& key) { return m_tree.textKeys.count(key) != 0; });
    EXPECT_TRUE(missing.empty()) << "text keys without a line in res/resdb/strings.xml:" << Listed(missing);
    EXPECT_TRUE(m_tree.doubledTextKeys.empty())
        << "text keys with two lines in res/resdb/strings.xml:" << Listed(m_tree.doubledTextKeys);
}

TEST_F(SampleCompleteness, EveryPictureAnimationFontAndSoundIdTheCodeNamesIsDefined) {
    static const std::regex idShape("(IMAGE|ANIM|FONT|SOUND|MUSIC)_[A-Za-z0-9_.-]*[A-Za-z0-9]");
    const auto missing = Missing([](const Literal& l) { return std::regex_match(l.text, idShape); },
                                 [this](const std::string& id) { return m_tree.resourceIds.count(id) != 0; });
    EXPECT_TRUE(missing.empty()) << "resource ids no group of res/resdb defines:" << Listed(missing);
}

TEST_F(SampleCompleteness, EveryNumberedIdTheCodeBuildsIsDefinedForEachOfItsNumbers) {
    static const std::regex numberedShape("(IMAGE|ANIM|FONT|SOUND|MUSIC)_[A-Za-z0-9_.%-]*%d[A-Za-z0-9_.%-]*");
    auto listed = [](const std::string& pattern) {
        return std::any_of(std::begin(kNumberedIds), std::end(kNumberedIds),
                           [&](const NumberedId& n) { return pattern == n.pattern; }) ||
               std::any_of(std::begin(kUncheckedNumberedIds), std::end(kUncheckedNumberedIds),
                           [&](const char* unchecked) { return pattern == unchecked; });
    };
    // A pattern the table does not know fails until its numbers are written down.
    const auto unknown =
        Missing([](const Literal& l) { return std::regex_match(l.text, numberedShape); }, listed);
    EXPECT_TRUE(unknown.empty()) << "numbered ids missing from the test's table:" << Listed(unknown);
    std::set<std::string> missing;
    for (const NumberedId& n : kNumberedIds) {
        const std::string pattern = n.pattern;
        const bool named = std::any_of(m_literals.begin(), m_literals.end(),
                                       [&](const Literal& l) { return l.text == pattern; });
        EXPECT_TRUE(named) << pattern << " is in the table, but the code does not build it";
        const size_t at = pattern.find("%d");
        for (int i = n.first; i <= n.last; ++i) {
            const std::string id = pattern.substr(0, at) + std::to_string(i) + pattern.substr(at + 2);
            if (i != n.skipped && m_tree.resourceIds.count(id) == 0) missing.insert(id);
        }
    }
    EXPECT_TRUE(missing.empty()) << "numbered resource ids no group of res/resdb defines:" << Listed(missing);
}

TEST_F(SampleCompleteness, EverySoundEffectTheCodePlaysIsInTheSoundTable) {
    const auto missing = Missing([](const Literal& l) { return HandedTo(l, "PlaySound") && !l.text.empty(); },
                                 [this](const std::string& name) { return m_tree.sounds.count(name) != 0; });
    EXPECT_TRUE(missing.empty()) << "sounds missing from res/resdb/sounds.ini:" << Listed(missing);
}

TEST_F(SampleCompleteness, EveryFileTheCodeNamesUnderResIsThere) {
    static const std::regex fileShape("[Rr]es/[A-Za-z0-9_./ -]+\\.[A-Za-z0-9]+");
    const auto missing =
        Missing([](const Literal& l) { return std::regex_match(l.text, fileShape); },
                [this](const std::string& path) { return m_tree.filesUpper.count(Upper(path)) != 0; });
    EXPECT_TRUE(missing.empty()) << "files missing from the tree:" << Listed(missing);
}

TEST_F(SampleCompleteness, EveryVertexAnimationOfTheScreensIsThere) {
    auto present = [this](const std::string& name) {
        return m_tree.vertexAnimations.count(Upper(name)) != 0;
    };
    auto missing = Missing(
        [](const Literal& l) { return HandedTo(l, "SetVertexAnimationName") || HandedTo(l, "AddWave"); },
        present);
    for (const char* name : kScreenAnimations) {
        if (!present(name)) missing.insert(std::string(name) + "  (screen animation)");
        // The list follows the code: a name it no longer uses goes from the list.
        const bool named = std::any_of(m_literals.begin(), m_literals.end(),
                                       [name](const Literal& l) { return l.text == name; });
        EXPECT_TRUE(named) << name << " is listed as a screen animation, but the code does not name it";
    }
    EXPECT_TRUE(missing.empty()) << "vertex animations missing from the tree:" << Listed(missing);
}

TEST_F(SampleCompleteness, EveryItemHasItsName) {
    ASSERT_FALSE(m_tree.itemIds.empty()) << "the tree has no item pictures";
    std::set<std::string> missing;
    for (const std::string& id : m_tree.itemIds)
        // "empty64.png" is the picture of an empty hand, not an item.
        if (id != "EMPTY" && m_tree.textKeys.count("INV_HINT_" + id) == 0) missing.insert("INV_HINT_" + id);
    EXPECT_TRUE(missing.empty()) << "items without a name in res/resdb/strings.xml:" << Listed(missing);
}

// The scan itself: what it takes from a piece of code, and what it leaves.
TEST(SampleCompletenessScan, TakesLiteralsOutsideCommentsAndSeesWhatTheyAreHandedTo) {
    std::vector<Literal> literals;
    CollectLiterals("x.cpp",
                    "// \"TT_IN_A_COMMENT\"\n"
                    "/* \"TT_IN_A_BLOCK\" */ char q = '\"';\n"
                    "PlaySound(\"misc/click\"); m->GetString( L\"TT_ASKED\");\n"
                    "auto r = R\"x(\"TT_RAW\")x\"; Foo(\"x\\\"y\");\n"
                    "MyPlaySound(\"misc/other\");\n",
                    literals);
    std::vector<std::string> texts;
    for (const Literal& l : literals)
        texts.push_back(l.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"misc/click", "TT_ASKED", "x\\\"y", "misc/other"}));
    ASSERT_EQ(literals.size(), 4u);
    EXPECT_TRUE(HandedTo(literals[0], "PlaySound"));
    EXPECT_TRUE(HandedTo(literals[1], "GetString"));
    EXPECT_FALSE(HandedTo(literals[2], "PlaySound"));
    EXPECT_FALSE(HandedTo(literals[3], "PlaySound"));
}

} // namespace
