/*
 * Checks the reader of binary scene and animation files by building byte strings with BtlBuilder
 * and reading them from memory, or by reading files from a temporary directory. An attribute is a
 * code byte, a type byte and its payload, and an end byte closes a node and delivers it as one
 * record. One table walks through the whole alphabet of scene codes; other tests cover repeated
 * attributes, damaged data, unreadable files and paths. Message boxes and log lines are captured
 * by local objects, so that what the reader reports is checked along with what it delivers.
 */
#include "scenes/SceneFileReader.h"

#include "scenes/SceneFileAlphabet.h"
#include "tests/support/BtlBuilder.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingMessageBoxSink.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <sstream>

using namespace Tide;
using testsupport::BtlBuilder;
using testsupport::LogCapture;
using testsupport::RecordingMessageBoxSink;
using testsupport::TempDir;

namespace {

// The bytes must include the file header. The result of the read comes separately through ok,
// because a damaged file can still return true together with the nodes that precede the damage.
// The file name passed on turns up in the log line about a damaged attribute.
std::vector<SceneNodeRecord> ReadScene(const std::string& bytes, bool* ok = nullptr) {
    std::vector<SceneNodeRecord> nodes;
    const bool read = SceneFileReader::ReadSceneData(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                     bytes.size(), "scene_base.btl", nodes);
    if (ok) *ok = read;
    return nodes;
}

// The result of the read is dropped here; the callers judge by the frames and the message boxes.
std::vector<SceneAnimationFrame> ReadFrames(const std::string& bytes) {
    std::vector<SceneAnimationFrame> frames;
    SceneFileReader::ReadAnimationData(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                                       "anim.btl", frames);
    return frames;
}

// The overloads turn fields of different types into text, so that one table can compare them all.
// Default stream formatting drops trailing zeros: 640.5f gives "640.5" and 1280.0f gives "1280".
std::string Num(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}
// A field narrower than int is promoted and picks this overload, so it prints as a number and not
// as a character.
std::string Num(int32_t v) {
    return std::to_string(v);
}
std::string Num(bool v) {
    return v ? "true" : "false";
}

// The attribute without the file header, to put into a node.
std::string Attr(const BtlBuilder& b) {
    // The header is 4 bytes long, so everything from offset 4 on is attributes and end bytes.
    // Without the cut, joined pieces would carry a header in the middle of the data.
    return b.bytes().substr(4);
}

} // namespace

// Every code of the alphabet: one node carrying only that attribute fills exactly the field the
// code names; a node without it keeps the field's default.
TEST(SceneFileReader, EveryCodeFillsItsFieldAndEveryFieldStartsAtItsDefault) {
    using Show = std::function<std::string(const SceneNodeRecord&)>;
    // A row holds the raw bytes of one attribute, a function that reads the matching field back as
    // text, and the text expected with and without the attribute.
    struct Case {
        uint8_t code;
        std::string attribute;
        Show field;
        std::string value, defaultValue;
    };
    // Short helpers, one for each common payload type. The flag helper takes no value, because the
    // presence of the code is what sets the field. Pairs and byte quads are built in their rows.
    const auto S = [](uint8_t code, const char* v) { return Attr(BtlBuilder().String(code, v)); };
    const auto F = [](uint8_t code, float v) { return Attr(BtlBuilder().Float(code, v)); };
    const auto I = [](uint8_t code, int32_t v) { return Attr(BtlBuilder().Int(code, v)); };
    const auto B = [](uint8_t code) { return Attr(BtlBuilder().Flag(code)); };
    using R = const SceneNodeRecord&;
    // When adding a row, pass the same code to the builder as in the first column and choose a
    // value that differs from the default. The last check in the loop expects the row's own field
    // to have changed, so a default value would fail there.
    const Case cases[] = {
        {0, S(0, "CatcherClick"), [](R r) { return r.nodeType; }, "CatcherClick", ""},
        {1, S(1, "door_main"), [](R r) { return r.objectName; }, "door_main", "UNKNOWN_ID"},
        {2, S(2, "IMAGE_DOOR"), [](R r) { return r.imageId; }, "IMAGE_DOOR", "UNKNOWN"},
        {3, F(3, 640.5f), [](R r) { return Num(r.x); }, "640.5", "0"},
        {4, F(4, -12.25f), [](R r) { return Num(r.y); }, "-12.25", "0"},
        {5, F(5, 1280.0f), [](R r) { return Num(r.width); }, "1280", "0"},
        {6, F(6, 768.0f), [](R r) { return Num(r.height); }, "768", "0"},
        {7, I(7, 31), [](R r) { return Num(r.layer); }, "31", "0"},
        {8, B(8), [](R r) { return Num(r.blocksMouse); }, "true", "false"},
        {9, S(9, "0,0,10,0,10,10"), [](R r) { return r.hitPolygon; }, "0,0,10,0,10,10", ""},
        {10, Attr(BtlBuilder().FloatPair(10, 0.5f, -0.25f)),
         [](R r) { return Num(r.glintX) + "," + Num(r.glintY); }, "0.5,-0.25", "0,0"},
        {11, B(11), [](R r) { return Num(r.zoom); }, "true", "false"},
        {12, B(12), [](R r) { return Num(r.take); }, "true", "false"},
        {13, B(13), [](R r) { return Num(r.goTo); }, "true", "false"},
        {14, B(14), [](R r) { return Num(r.hidden); }, "true", "false"},
        {15, B(15), [](R r) { return Num(r.noFrame); }, "true", "false"},
        {16, I(16, 7), [](R r) { return Num(r.walkDirection); }, "7", "2"},
        {17, S(17, "CH1-Pier"), [](R r) { return r.targetSceneId; }, "CH1-Pier", "UNKNOWN_SCENE_ID"},
        {18, S(18, "chest"), [](R r) { return r.closeUpId; }, "chest", "UNKNOWN_CLOSEUP_ID"},
        {19, B(19), [](R r) { return Num(r.opensHintPassage); }, "true", "false"},
        {20, B(20), [](R r) { return Num(r.additive); }, "true", "false"},
        {21, S(21, "lm1"), [](R r) { return r.lightMapType; }, "lm1", "lm2"},
        {22, I(22, 200), [](R r) { return Num(r.baseAlpha); }, "200", "250"},
        {23, I(23, 40), [](R r) { return Num(r.flickedAlpha); }, "40", "20"},
        {24, F(24, 2.5f), [](R r) { return Num(r.flickerTime); }, "2.5", "1.3"},
        {25, F(25, 0.75f), [](R r) { return Num(r.tickTime); }, "0.75", "0.5"},
        {26, B(26), [](R r) { return Num(r.lightMapPaused); }, "true", "false"},
        {27, B(27), [](R r) { return Num(r.locked); }, "true", "false"},
        {28, B(28), [](R r) { return Num(r.closeUpNoBlockMouse); }, "true", "false"},
        {29, S(29, "round"), [](R r) { return r.frameType; }, "round", "square"},
        {30, B(30), [](R r) { return Num(r.inContainer); }, "true", "false"},
        {31, B(31), [](R r) { return Num(r.indoor); }, "true", "false"},
        {32, B(32), [](R r) { return Num(r.playAtOnce); }, "true", "false"},
        {33, S(33, "lastframe"), [](R r) { return r.playType; }, "lastframe", "none"},
        {34, B(34), [](R r) { return Num(r.looped); }, "true", "false"},
        {35, B(35), [](R r) { return Num(r.ownPosition); }, "true", "false"},
        {36, F(36, 1.0f), [](R r) { return Num(r.minAlpha1); }, "1", "20"},
        {37, F(37, 2.0f), [](R r) { return Num(r.maxAlpha1); }, "2", "250"},
        {38, F(38, 3.0f), [](R r) { return Num(r.minAlpha2); }, "3", "20"},
        {39, F(39, 4.0f), [](R r) { return Num(r.maxAlpha2); }, "4", "250"},
        {40, F(40, 5.0f), [](R r) { return Num(r.minTime); }, "5", "1.3"},
        {41, F(41, 6.0f), [](R r) { return Num(r.maxTime); }, "6", "0.5"},
        {42, B(42), [](R r) { return Num(r.instantMode); }, "true", "false"},
        {43, S(43, "TT_SIGN"), [](R r) { return r.textId; }, "TT_SIGN", "TEXT_DEFAULT"},
        {44, S(44, "FONT_TITLE"), [](R r) { return r.fontId; }, "FONT_TITLE", "FONT_DEFAULT"},
        {45, F(45, 90.0f), [](R r) { return Num(r.rotation); }, "90", "0"},
        {46, F(46, 24.0f), [](R r) { return Num(r.fontSize); }, "24", "16"},
        {47, F(47, 1.5f), [](R r) { return Num(r.letterSpacing); }, "1.5", "1"},
        {48, F(48, 2.0f), [](R r) { return Num(r.lineSpacing); }, "2", "1"},
        {49, Attr(BtlBuilder().ByteQuad(49, 255, 0, 0, 128)),
         [](R r) { return Num(r.colorR) + "," + Num(r.colorG) + "," + Num(r.colorB) + "," + Num(r.colorA); },
         "255,0,0,128", "0,0,0,255"},
        {50, I(50, 2), [](R r) { return Num(r.alignment); }, "2", "1"},
        {51, F(51, 0.5f), [](R r) { return Num(r.particleScale); }, "0.5", "-1"},
        {52, F(52, 10.0f), [](R r) { return Num(r.particleTimeJump); }, "10", "0"},
        {53, S(53, "waves"), [](R r) { return r.frameAnimationName; }, "waves", "UNKNOWN_IMAGE_PARAM_XML"},
        {54, S(54, "swing"), [](R r) { return r.animationName; }, "swing", "UNKNOWN_ANIMATION"},
        {55, I(55, 25), [](R r) { return Num(r.fps); }, "25", "15"},
        {56, Attr(BtlBuilder().FloatPair(56, 1.0f, -2.0f)),
         [](R r) { return Num(r.rotateCenterX) + "," + Num(r.rotateCenterY); }, "1,-2", "0,0"},
    };
    // A code added to the alphabet without a row here stops the test at this point.
    ASSERT_EQ(std::size(cases), size_t(SceneFileAlphabet::kCodeCount));
    RecordingMessageBoxSink boxes;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE("code " + std::to_string(c.code));
        ASSERT_EQ(c.code, i) << "the table lists every code once, in order";
        // The first node carries the attribute and the second consists of its end byte, so the
        // second shows that no value leaks from one node into the next.
        const std::vector<SceneNodeRecord> nodes =
            ReadScene(BtlBuilder().Raw(c.attribute).EndNode().EndNode().bytes());
        ASSERT_EQ(nodes.size(), 2u);
        EXPECT_EQ(c.field(nodes[0]), c.value);
        EXPECT_EQ(c.field(nodes[1]), c.defaultValue);
        // A record made without the reader must show the same default, so the default belongs to
        // the record and is not something the reader fills in.
        EXPECT_EQ(c.field(SceneNodeRecord()), c.defaultValue);
        // No other field changed.
        const SceneNodeRecord defaults;
        // The expected result is the comparison of the codes: the 56 other fields must equal the
        // defaults, and the field of the row's own code must not.
        for (const SceneFileAttribute& other : SceneFileAlphabet::Attributes())
            EXPECT_EQ(SceneFileAlphabet::SameValue(other, nodes[0], defaults), other.code != c.code)
                << "field of code " << int(other.code);
    }
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST(SceneFileReader, AlphabetTypesAndXmlNamesFollowTheTable) {
    // The type column, code by code: 0 flag, 1 int, 2 float, 3 string, 4 pair, 5 four bytes.
    const char* types = "333222210340000013300311220003000300222222033222251223314";
    // The string is indexed by code below, so its length has to be right before the loop starts.
    ASSERT_EQ(std::string(types).size(), size_t(SceneFileAlphabet::kCodeCount));
    const BTLParser::Alphabet alphabet = SceneFileAlphabet::ForParser();
    ASSERT_EQ(alphabet.size(), size_t(SceneFileAlphabet::kCodeCount));
    std::set<std::string> names;
    for (int code = 0; code < SceneFileAlphabet::kCodeCount; ++code) {
        SCOPED_TRACE("code " + std::to_string(code));
        // Subtracting '0' turns the digit into its number: code 0 has the character '3', hence
        // type 3, a string. The parser's map and the lookup by code must agree on it.
        EXPECT_EQ(alphabet.at(uint8_t(code)).type, types[code] - '0');
        EXPECT_EQ(SceneFileAlphabet::Find(code)->type, types[code] - '0');
        names.insert(SceneFileAlphabet::Find(code)->name);
    }
    // Valid codes run from 0 to 56, so 57 and -1 are the nearest values outside on either side.
    EXPECT_EQ(SceneFileAlphabet::Find(57), nullptr);
    EXPECT_EQ(SceneFileAlphabet::Find(-1), nullptr);
    EXPECT_STREQ(SceneFileAlphabet::Find(13)->name, "goto");
    EXPECT_STREQ(SceneFileAlphabet::Find(49)->name, "color");
    // "pos" and "size" each name two codes; every other name is one code's.
    EXPECT_EQ(names.size(), size_t(SceneFileAlphabet::kCodeCount) - 2);
}

TEST(SceneFileReader, AttributesComeInAnyOrderAndTheLastOneWins) {
    // Code 4 stands ahead of codes 1 and 3, and codes 1 and 7 come twice. The later "second" and 5
    // must replace "first" and 3.
    const std::vector<SceneNodeRecord> nodes = ReadScene(BtlBuilder()
                                                             .Float(4, 2.0f)
                                                             .String(1, "first")
                                                             .Float(3, 1.0f)
                                                             .String(1, "second")
                                                             .Int(7, 3)
                                                             .Int(7, 5)
                                                             .EndNode()
                                                             .bytes());
    // A repeated code must not open a new node; it is the end byte that separates nodes.
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes[0].objectName, "second");
    EXPECT_EQ(nodes[0].x, 1.0f);
    EXPECT_EQ(nodes[0].y, 2.0f);
    EXPECT_EQ(nodes[0].layer, 5);
}

TEST(SceneFileReader, EdgeCasesOfWellFormedFiles) {
    // Lives until the end of the test, so the last check covers all the reads in between: none of
    // these files may raise a box.
    RecordingMessageBoxSink boxes;
    // A node that is only its end byte is the default record.
    std::vector<SceneNodeRecord> nodes = ReadScene(BtlBuilder().EndNode().bytes());
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes[0], SceneNodeRecord());
    // Equality with a fresh record would hold for whatever defaults that record has, so three of
    // them are pinned down by value.
    EXPECT_EQ(nodes[0].nodeType, "");
    EXPECT_EQ(nodes[0].objectName, "UNKNOWN_ID");
    EXPECT_EQ(nodes[0].imageId, "UNKNOWN");

    // A flag given twice stays set; nothing a node holds clears it, and the next node starts clear.
    nodes = ReadScene(BtlBuilder().Flag(34).Flag(34).EndNode().EndNode().bytes());
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_TRUE(nodes[0].looped);
    EXPECT_FALSE(nodes[1].looped);

    // Two nodes of one name are both delivered, in file order.
    nodes = ReadScene(
        BtlBuilder().String(1, "lamp").Float(3, 1).EndNode().String(1, "lamp").Float(3, 2).EndNode().bytes());
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0].x, 1.0f);
    EXPECT_EQ(nodes[1].x, 2.0f);

    // A file of only its header has no nodes and is no error.
    bool ok = false;
    // ok starts as false, so the true checked afterwards must have come from the reader.
    EXPECT_TRUE(ReadScene(BtlBuilder(12345).bytes(), &ok).empty());
    EXPECT_TRUE(ok);
    EXPECT_TRUE(boxes.boxes.empty());
}

// Damaged files: each stops or skips cleanly, keeps what came before, and says so.
TEST(SceneFileReader, DamagedFilesKeepTheWholeNodesBeforeTheDamage) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> names; // of the nodes delivered
        std::string box;                // text of the one box expected, or empty for none
        std::string logLine;            // a line the log must hold, or empty
    };
    // A whole node placed in front of the damage in every case. It must always be delivered, and
    // it is the "1 nodes" counted in the log line below.
    const std::string first = Attr(BtlBuilder().String(1, "first").EndNode());
    const std::string stopLine =
        "Tide::SceneFileReader::ReadNodes : ERROR : Reading stopped at a damaged attribute after 1 nodes, "
        "scene_base.btl";
    // Expected by the cases that are cut short, which raise no box. Their rows give the string
    // length explicitly, because a plain literal would end at its first zero byte. For example
    // "\x03\x02\x00\x00" with length 4 is code 3, type 2 and two of the four bytes of a float.
    const std::string cutLine = "Tide::BTLParser::ReadNextNode : ERROR : Node runs past the end of the data.";
    // The type byte in the file tells how long a payload is, so an unknown code can be stepped
    // over and the rest of its node still read. A known code whose type disagrees with the
    // alphabet ends the reading instead.
    const Case cases[] = {
        // An unknown code is skipped with its payload; bytes of the payload are never read as codes
        // (0xFF would end the node, 1 would rename it).
        {"unknown code with an int",
         first + Attr(BtlBuilder().Int(57, -1).String(1, "second").EndNode()),
         {"first", "second"},
         "Wrong alphabet, 57",
         "Tide::BTLParser::ReadNextNode : WARNING : Unknown attribute code 57 (type 1) skipped."},
        {"unknown code with a string",
         first + Attr(BtlBuilder().String(200, "\x01\x03x\xFF").Float(3, 5).String(1, "second").EndNode()),
         {"first", "second"},
         "Wrong alphabet, 200",
         "Tide::BTLParser::ReadNextNode : WARNING : Unknown attribute code 200 (type 3) skipped."},
        {"unknown code with four bytes",
         first + Attr(BtlBuilder().ByteQuad(99, 0xFF, 1, 3, 0).String(1, "second").EndNode()),
         {"first", "second"},
         "Wrong alphabet, 99",
         "Tide::BTLParser::ReadNextNode : WARNING : Unknown attribute code 99 (type 5) skipped."},
        // A type that disagrees with the alphabet ends the file: the node it is in is lost.
        {"float code given as an int",
         first + Attr(BtlBuilder().String(1, "second").Int(3, 7).EndNode().String(1, "third").EndNode()),
         {"first"},
         "Wrong atribute types, 3",
         stopLine},
        {"flag code given as a string",
         first + Attr(BtlBuilder().String(8, "yes").EndNode().String(1, "third").EndNode()),
         {"first"},
         "Wrong atribute types, 8",
         stopLine},
        // Cut short: the last node is not delivered.
        {"last node without its end byte",
         first + Attr(BtlBuilder().String(1, "second")),
         {"first"},
         "",
         cutLine},
        {"string without its zero byte", first + std::string("\x01\x03second", 8), {"first"}, "", cutLine},
        {"float cut short", first + std::string("\x03\x02\x00\x00", 4), {"first"}, "", cutLine},
        {"pair cut short", first + std::string("\x0a\x04\x00\x00\x80\x3f", 6), {"first"}, "", cutLine},
        {"code without its type byte", first + std::string("\x01", 1), {"first"}, "", cutLine},
        {"unknown code cut short", first + std::string("\x5a\x01\x01", 3), {"first"}, "", cutLine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new sink and a new log capture for each case, so that the one box and the log line can
        // only come from this file.
        RecordingMessageBoxSink boxes;
        LogCapture log;
        bool ok = false;
        const std::vector<SceneNodeRecord> nodes = ReadScene(BtlBuilder().Raw(c.bytes).bytes(), &ok);
        // Damage does not count as a failed read: the result is true even when nodes are lost.
        // False is the answer for a file that cannot be opened or is shorter than its header.
        EXPECT_TRUE(ok);
        std::vector<std::string> names;
        for (const SceneNodeRecord& n : nodes)
            names.push_back(n.objectName);
        // In the rows with a wrong type a whole node "third" follows the damaged one. It must be
        // missing here, since the reader does not look for the next node after such a mismatch.
        EXPECT_EQ(names, c.names);
        if (c.box.empty()) {
            EXPECT_TRUE(boxes.boxes.empty());
        } else {
            ASSERT_EQ(boxes.boxes.size(), 1u);
            EXPECT_EQ(boxes.boxes[0].caption, "BTLParser::ReadNextNode()");
            EXPECT_EQ(boxes.boxes[0].text, c.box);
        }
        if (!c.logLine.empty()) {
            EXPECT_TRUE(log.contains(c.logLine));
        }
    }
}

TEST(SceneFileReader, UnreadableFilesReportFalseWithALogLine) {
    RecordingMessageBoxSink boxes;
    TempDir dir;
    std::vector<SceneNodeRecord> nodes;
    {
        LogCapture log;
        // Nothing is written at this path, so opening it has to fail.
        const std::string missing = dir.file("Res/Scenes/Nowhere/scene_base.btl");
        EXPECT_FALSE(SceneFileReader::ReadSceneFile(missing, nodes));
        EXPECT_TRUE(log.contains("Can't open file, " + missing));
    }
    {
        LogCapture log;
        // Two bytes are fewer than the 4 of the header, so the file opens but cannot be read.
        dir.write("short.btl", "ab");
        EXPECT_FALSE(SceneFileReader::ReadSceneFile(dir.file("short.btl"), nodes));
        EXPECT_TRUE(log.contains("Tide::BTLParser::OpenFile : ERROR : File shorter than its header, " +
                                 dir.file("short.btl")));
    }
    std::vector<SceneAnimationFrame> frames;
    // The animation reader has to report a missing file in the same way, by returning false.
    EXPECT_FALSE(SceneFileReader::ReadAnimationFile(dir.file("none.btl"), frames));
    // Neither failed read may leave anything in the vector it was given.
    EXPECT_TRUE(nodes.empty());
    EXPECT_TRUE(frames.empty());
    // The caller shows its own message; the reader shows none.
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST(SceneFileReader, FilePaths) {
    // An empty second argument selects the scene's own file; a name selects the file in that
    // folder under closeups.
    EXPECT_EQ(SceneFileReader::SceneFilePath("CH1-Pier", ""), "Res/Scenes/CH1-Pier/scene_base.btl");
    EXPECT_EQ(SceneFileReader::SceneFilePath("CH1-Pier", "boat"),
              "Res/Scenes/CH1-Pier/closeups/boat/scene_base.btl");
    EXPECT_EQ(SceneFileReader::AnimationFilePath("CH1-Pier", "waves"),
              "Res/Scenes/CH1-Pier/Animations/waves.btl");
}

TEST(SceneFileReader, AnimationFramesKeepFileOrderAndDefaults) {
    RecordingMessageBoxSink boxes;
    // Animation files have an alphabet of their own, in which 0 is the name and 1 and 2 are float
    // pairs. The second frame gives its pair before its name and leaves out code 1, and the third
    // is just an end byte.
    const std::vector<SceneAnimationFrame> frames = ReadFrames(BtlBuilder()
                                                                   .String(0, "f1")
                                                                   .FloatPair(1, 1, 2)
                                                                   .FloatPair(2, 3, 4)
                                                                   .EndNode()
                                                                   .FloatPair(2, 5, 6)
                                                                   .String(0, "f2")
                                                                   .EndNode()
                                                                   .EndNode()
                                                                   .bytes());
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].name, "f1");
    EXPECT_EQ(frames[0].first[0], 1.0f);
    EXPECT_EQ(frames[0].first[1], 2.0f);
    EXPECT_EQ(frames[0].second[0], 3.0f);
    EXPECT_EQ(frames[0].second[1], 4.0f);
    EXPECT_EQ(frames[1].name, "f2");
    // The second frame has no code 1, so its first pair must be 0 and must not keep the 1 of the
    // frame before it.
    EXPECT_EQ(frames[1].first[0], 0.0f);
    EXPECT_EQ(frames[1].second[1], 6.0f);
    EXPECT_EQ(frames[2], SceneAnimationFrame());
    EXPECT_TRUE(boxes.boxes.empty());

    // Scene-file codes mean nothing here; a pair given as a float ends the file.
    RecordingMessageBoxSink more;
    // Code 3 is a float in scene files but unknown here, so it is skipped with a box. Float(1, 1)
    // then clashes with the pair type of code 1 and ends the reading, which loses the second frame
    // and leaves one.
    const std::vector<SceneAnimationFrame> cut =
        ReadFrames(BtlBuilder().String(0, "a").EndNode().String(3, "x").Float(1, 1).EndNode().bytes());
    ASSERT_EQ(cut.size(), 1u);
    // Both boxes go to the sink made last, in the order of the two faults: first the unknown code,
    // then the wrong type.
    ASSERT_EQ(more.boxes.size(), 2u);
    EXPECT_EQ(more.boxes[0].text, "Wrong alphabet, 3");
    EXPECT_EQ(more.boxes[1].text, "Wrong atribute types, 1");
}
