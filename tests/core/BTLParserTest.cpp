/*
 * Tests the BTL reader on files put together by BtlBuilder: a four-byte header, then nodes made of
 * attributes, where an attribute is a code byte, a type byte and a payload sized by the type, and
 * 0xFF closes the node. Sequential reading goes through ReadNextNode, which checks codes and types
 * against the alphabet and hands values to the setters of a BTLRecord. Random access goes through
 * ParseFile, which builds an index for the GetAtribute calls and needs no alphabet. Misuse and
 * alphabet mismatches are checked as recorded message boxes, damaged data as log lines. Message
 * texts are compared letter by letter, spelling included.
 */
#include "core/BTLParser.h"
#include "tests/support/BtlBuilder.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingMessageBoxSink.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace Tide;
using testsupport::BtlBuilder;
using testsupport::LogCapture;
using testsupport::RecordingMessageBoxSink;
using testsupport::TempDir;

namespace {

// Writes every value it receives as "code:type=value" so that a test sees exactly what reached
// the record, in order.
class TraceRecord : public BTLRecord {
public:
    // A flag has no value to show, so its presence is traced as a fixed "1".
    void SetFlag(uint8_t code) override { add(code, "flag", "1"); }
    void SetInt(uint8_t code, int32_t v) override { add(code, "int", std::to_string(v)); }
    void SetFloat(uint8_t code, float v) override { add(code, "float", num(v)); }
    void SetString(uint8_t code, const std::string& v) override { add(code, "str", v); }
    void SetFloatPair(uint8_t code, float a, float b) override { add(code, "pair", num(a) + "," + num(b)); }
    void SetByteQuad(uint8_t code, int32_t a, int32_t b, int32_t c, int32_t d) override {
        add(code, "quad",
            std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c) + "," + std::to_string(d));
    }
    // The text grows for as long as the record lives, so a test that wants one node's values needs
    // a fresh record.
    std::string trace;

private:
    // Stream formatting drops trailing zeros, so 2.0f becomes "2" and 3.5f becomes "3.5";
    // std::to_string would give "2.000000" and the expected traces would no longer match.
    static std::string num(float v) {
        std::ostringstream s;
        s << v;
        return s.str();
    }
    // The space is written only when an entry is already there, so a node without attributes
    // leaves "" and two ints leave "2:int=1 2:int=2". std::to_string shows the code as a number,
    // where streaming a uint8_t would print a character.
    void add(uint8_t code, const char* type, const std::string& v) {
        if (!trace.empty()) trace += " ";
        trace += std::to_string(code) + ":" + type + "=" + v;
    }
};

// A record as a real loader keeps it: plain fields with defaults, filled by code.
struct SpriteNode : BTLRecord {
    // The defaults differ from the values the tests store, so a field that was wrongly left alone
    // or wrongly filled shows up.
    std::string name = "none";
    float x = -1, y = -1;
    int32_t r = 255, g = 255, b = 255, a = 255;
    bool hidden = false;
    void SetString(uint8_t code, const std::string& v) override {
        // The attribute's type picks the setter, not its code, so the code still has to be
        // compared here; a string under another code is ignored.
        if (code == 1) name = v;
    }
    void SetFloatPair(uint8_t code, float first, float second) override {
        if (code == 2) x = first, y = second;
    }
    void SetByteQuad(uint8_t code, int32_t b0, int32_t b1, int32_t b2, int32_t b3) override {
        if (code == 3) r = b0, g = b1, b = b2, a = b3;
    }
    void SetFlag(uint8_t code) override {
        if (code == 4) hidden = true;
    }
};

// Maps a code to the types it may have. A code missing from the map is unknown to ReadNextNode,
// which the skipping test uses with code 90.
const BTLParser::Alphabet kSpriteAlphabet = {
    {1, {kBTLString}}, {2, {kBTLFloatPair}}, {3, {kBTLByteQuad}}, {4, {kBTLFlag}}};

// Code 7 is listed with the bare number 9, which has no named constant here, so that such an
// attribute passes the alphabet check and its handling can be tested.
const BTLParser::Alphabet kAllTypes = {{1, {kBTLFlag}},   {2, {kBTLInt}},       {3, {kBTLFloat}},
                                       {4, {kBTLString}}, {5, {kBTLFloatPair}}, {6, {kBTLByteQuad}},
                                       {7, {9}}};

// Several callers pass a temporary string and read nodes after it is gone, so the tests rely on
// the parser not needing these bytes once OpenData returns. The last argument is the name that log
// lines show.
bool open(BTLParser& parser, const std::string& bytes) {
    return parser.OpenData(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), "test.btl");
}

} // namespace

TEST(BTLParser, ReadsEveryAttributeTypeIntoTheRecord) {
    struct Case {
        BtlBuilder node;
        std::string trace;
    };
    // Each entry pairs one node with the exact trace it must leave. The empty string has its own
    // entry because the setter must still be called for it, giving "4:str=" and not an empty
    // trace.
    const Case cases[] = {
        {BtlBuilder().Flag(1).EndNode(), "1:flag=1"},
        {BtlBuilder().Int(2, -123456).EndNode(), "2:int=-123456"},
        {BtlBuilder().Float(3, 0.25f).EndNode(), "3:float=0.25"},
        {BtlBuilder().String(4, "scene/obj").EndNode(), "4:str=scene/obj"},
        {BtlBuilder().String(4, "").EndNode(), "4:str="},
        {BtlBuilder().FloatPair(5, 2.0f, 3.5f).EndNode(), "5:pair=2,3.5"},
        {BtlBuilder().ByteQuad(6, 10, 20, 30, 255).EndNode(), "6:quad=10,20,30,255"},
        // A type above 5 stores nothing and has no payload.
        {BtlBuilder().Typed(7, 9).Int(2, 1).EndNode(), "2:int=1"},
        // A repeated code is stored each time.
        {BtlBuilder().Int(2, 1).Int(2, 2).EndNode(), "2:int=1 2:int=2"},
        {BtlBuilder().EndNode(), ""},
    };
    // Declared outside the loop so that a box shown by any of the cases fails the check at the
    // end.
    RecordingMessageBoxSink boxes;
    for (const Case& c : cases) {
        // A parser refuses a second file while one is open, so each case gets its own.
        BTLParser parser;
        parser.SetAlphabet(kAllTypes);
        ASSERT_TRUE(open(parser, c.node.bytes()));
        TraceRecord record;
        EXPECT_TRUE(parser.ReadNextNode(&record)) << c.trace;
        EXPECT_EQ(record.trace, c.trace);
        EXPECT_FALSE(parser.ReadNextNode(&record)) << "only one node";
    }
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST(BTLParser, SequentialReadingFillsOnlyNamedFieldsNodeByNode) {
    // Three nodes: one with all four attributes, one empty and one with just a name, so that
    // values left over from an earlier node would be noticed in a later one.
    const BtlBuilder file = BtlBuilder(0xA1B2C3D4)
                                .String(1, "lamp")
                                .FloatPair(2, 100.5f, -20.0f)
                                .ByteQuad(3, 10, 20, 30, 128)
                                .Flag(4)
                                .EndNode()
                                .EndNode() // a node without attributes keeps the defaults
                                .String(1, "door")
                                .EndNode();
    TempDir dir;
    dir.write("Scenes/Hall/scene_base.btl", file.bytes());
    BTLParser parser;
    parser.SetAlphabet(kSpriteAlphabet);
    // Paths are resolved without regard to letter case.
    ASSERT_TRUE(parser.OpenFile(dir.file("scenes/hall/SCENE_BASE.btl")));
    EXPECT_EQ(parser.GetHeader(), 0xA1B2C3D4u);

    SpriteNode node;
    ASSERT_TRUE(parser.ReadNextNode(&node));
    EXPECT_EQ(node.name, "lamp");
    EXPECT_FLOAT_EQ(node.x, 100.5f);
    EXPECT_FLOAT_EQ(node.y, -20.0f);
    // Comparing the four channels together also catches a swapped byte order, since the four
    // numbers differ.
    EXPECT_EQ((std::vector<int>{node.r, node.g, node.b, node.a}), (std::vector<int>{10, 20, 30, 128}));
    EXPECT_TRUE(node.hidden);

    // ReadNextNode calls setters just for the attributes present and does not reset the record, so
    // without this line the empty node would still show "lamp" and hidden.
    node = SpriteNode();
    ASSERT_TRUE(parser.ReadNextNode(&node));
    EXPECT_EQ(node.name, "none");
    EXPECT_FALSE(node.hidden);

    node = SpriteNode();
    ASSERT_TRUE(parser.ReadNextNode(&node));
    EXPECT_EQ(node.name, "door");
    EXPECT_FLOAT_EQ(node.x, -1.0f);
    EXPECT_FALSE(parser.ReadNextNode(&node));
}

// Four header bytes are a complete file. Running out of nodes is the normal end of reading, so it
// returns false without a box, and no alphabet has been set here either.
TEST(BTLParser, HeaderOnlyFileHasNoNodes) {
    RecordingMessageBoxSink boxes;
    BTLParser parser;
    ASSERT_TRUE(open(parser, BtlBuilder(7).bytes()));
    TraceRecord record;
    EXPECT_FALSE(parser.ReadNextNode(&record));
    parser.ParseFile();
    // Zero is a real count here because ParseFile ran; on a parser that was not indexed the same
    // call also returns 0 but shows a box.
    EXPECT_EQ(parser.GetNodesCount(), 0);
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST(BTLParser, TypeThatDisagreesWithTheAlphabetStopsTheNode) {
    RecordingMessageBoxSink boxes;
    BTLParser parser;
    parser.SetAlphabet(kSpriteAlphabet);
    // The alphabet allows code 2 to be a float pair and nothing else, so an int under that code is
    // a mismatch.
    ASSERT_TRUE(open(parser, BtlBuilder().Int(2, 5).EndNode().bytes()));
    TraceRecord record;
    // A known code with the wrong type fails the read, unlike an unknown code, which is skipped
    // while the node goes on.
    EXPECT_FALSE(parser.ReadNextNode(&record));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].caption, "BTLParser::ReadNextNode()");
    EXPECT_EQ(boxes.boxes[0].text, "Wrong atribute types, 2");
}

TEST(BTLParser, UnknownCodeIsSkippedByItsPayloadSize) {
    // Each unknown attribute's payload holds bytes that would read as codes (0xFF ends a node,
    // 1 is a known code) if the reader took the type byte for the next code.
    struct Case {
        const char* what;
        BtlBuilder unknown;
    };
    // For example, the int -1 is four 0xFF bytes, so a reader that stepped over too few of them
    // would end the node early and miss the "after" string.
    const Case cases[] = {
        {"int", BtlBuilder().Int(90, -1)},
        {"float", BtlBuilder().Float(90, 1.0f)},
        {"string", BtlBuilder().String(90, "\x01\x03x")},
        {"pair", BtlBuilder().FloatPair(90, -1.0f, 2.0f)},
        {"quad", BtlBuilder().ByteQuad(90, 0xFF, 1, 3, 0)},
        {"flag", BtlBuilder().Flag(90)},
    };
    for (const Case& c : cases) {
        RecordingMessageBoxSink boxes;
        // Drops the four header bytes, leaving the bare attribute to be placed behind the header
        // of the file built next.
        const std::string unknown = c.unknown.bytes().substr(4);
        const BtlBuilder file =
            BtlBuilder().Raw(unknown).String(1, "after").EndNode().String(1, "next").EndNode();
        BTLParser parser;
        parser.SetAlphabet(kSpriteAlphabet);
        ASSERT_TRUE(open(parser, file.bytes()));
        // The record is reused for both nodes without a reset; that works here because both of
        // them set the name.
        SpriteNode node;
        ASSERT_TRUE(parser.ReadNextNode(&node)) << c.what;
        EXPECT_EQ(node.name, "after") << c.what;
        ASSERT_TRUE(parser.ReadNextNode(&node)) << c.what;
        EXPECT_EQ(node.name, "next") << c.what;
        EXPECT_FALSE(parser.ReadNextNode(&node)) << c.what;
        // Skipping still reports the code, once per unknown attribute. The recorder is created
        // inside the loop, so the count starts from zero for each case.
        ASSERT_EQ(boxes.boxes.size(), 1u) << c.what;
        EXPECT_EQ(boxes.boxes[0].caption, "BTLParser::ReadNextNode()");
        EXPECT_EQ(boxes.boxes[0].text, "Wrong alphabet, 90");
    }
}

TEST(BTLParser, DamagedDataStopsCleanlyWithALogLine) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // A header and one whole node. It opens the bytes of each case, so the first read succeeds and
    // the damage lies in the second node.
    const std::string good = BtlBuilder().String(1, "ok").EndNode().bytes();
    // The raw bytes are code, type, payload. "\x02\x04" announces a pair, of which one float (1.0)
    // follows; "\x5a\x01\x01" is code 90 as an int with one byte of four. Lengths are given
    // explicitly because a plain literal would end at its first zero byte. The int case also
    // breaks the alphabet, which wants a pair for code 2, yet the log line about the end of the
    // data is the one expected.
    const Case cases[] = {
        {"string without its zero byte", good + std::string("\x01\x03no-zero", 10)},
        {"int cut short", good + std::string("\x02\x01\x01\x02", 4)},
        {"pair cut short", good + std::string("\x02\x04\x00\x00\x80\x3f", 6)},
        {"type byte missing", good + std::string("\x01", 1)},
        {"node without its end mark", good + BtlBuilder().String(1, "x").bytes().substr(4)},
        {"unknown attribute cut short", good + std::string("\x5a\x01\x01", 3)},
    };
    for (const Case& c : cases) {
        RecordingMessageBoxSink boxes;
        LogCapture log;
        BTLParser parser;
        parser.SetAlphabet(kSpriteAlphabet);
        ASSERT_TRUE(open(parser, c.bytes)) << c.what;
        SpriteNode node;
        ASSERT_TRUE(parser.ReadNextNode(&node)) << c.what;
        EXPECT_EQ(node.name, "ok");
        EXPECT_FALSE(parser.ReadNextNode(&node)) << c.what;
        EXPECT_TRUE(
            log.contains("Tide::BTLParser::ReadNextNode : ERROR : Node runs past the end of the data."))
            << c.what;
        // The reading is over; it does not start again from the middle of the damaged node.
        EXPECT_FALSE(parser.ReadNextNode(&node)) << c.what;

        // The index keeps the whole nodes and leaves the damaged one out.
        parser.ParseFile();
        // Indexing starts from the first node even though sequential reading has already failed,
        // so the good node is still found.
        EXPECT_EQ(parser.GetNodesCount(), 1) << c.what;
        EXPECT_EQ(parser.GetAtributeS(0, 1, "-"), "ok") << c.what;
        EXPECT_TRUE(log.contains("Tide::BTLParser::ParseFile : ERROR : Node runs past the end of the data."))
            << c.what;
    }
}

TEST(BTLParser, FileShorterThanItsHeaderIsRefused) {
    // Covers 0 to 3 bytes; with 4 the header is complete and the file opens.
    for (size_t size = 0; size < 4; ++size) {
        LogCapture log;
        BTLParser parser;
        EXPECT_FALSE(open(parser, std::string(size, '\x01'))) << size;
        EXPECT_FALSE(parser.IsOpened());
        // The line names OpenFile although the data came from memory through OpenData, and it ends
        // with the name given by open().
        EXPECT_TRUE(
            log.contains("Tide::BTLParser::OpenFile : ERROR : File shorter than its header, test.btl"))
            << size;
    }
}

TEST(BTLParser, OpenFailuresShowTheirBoxes) {
    RecordingMessageBoxSink boxes;
    TempDir dir;
    BTLParser parser;
    EXPECT_FALSE(parser.OpenFile(dir.file("missing.btl")));
    // The two files differ in their node count, one against none, so the read at the end of the
    // test can tell which of them is loaded.
    dir.write("a.btl", BtlBuilder().EndNode().bytes());
    dir.write("b.btl", BtlBuilder().bytes());
    ASSERT_TRUE(parser.OpenFile(dir.file("a.btl")));
    // A loaded file is not replaced by opening another; CloseFile has to come first.
    EXPECT_FALSE(parser.OpenFile(dir.file("b.btl")));
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[0].caption, "BTLParser::OpenFile()");
    EXPECT_EQ(boxes.boxes[0].text, "Can't open file, " + dir.file("missing.btl"));
    EXPECT_EQ(boxes.boxes[1].text, "File already opened, " + dir.file("b.btl"));
    // The first file stays loaded.
    TraceRecord record;
    // Succeeds with the empty node of a.btl; b.btl has a header alone and would give false.
    EXPECT_TRUE(parser.ReadNextNode(&record));
}

TEST(BTLParser, RandomAccessAfterIndexing) {
    RecordingMessageBoxSink boxes;
    const BtlBuilder file = BtlBuilder()
                                .String(1, "atlas.png")
                                .FloatPair(2, 64.0f, 32.0f)
                                .Int(3, 7)
                                .EndNode()
                                .String(1, "first")
                                .String(1, "second") // a repeated code keeps the last
                                .EndNode();
    BTLParser parser;
    // No alphabet is set before indexing: ParseFile takes sizes from the type bytes, so it accepts
    // codes nobody has declared.
    ASSERT_TRUE(open(parser, file.bytes()));
    TraceRecord record;
    parser.ParseFile();
    EXPECT_EQ(parser.GetNodesCount(), 2);
    EXPECT_EQ(parser.GetAtributeS(0, 1, "-"), "atlas.png");
    EXPECT_EQ(parser.GetAtributeSV2(0, 2, {0, 0}), std::make_pair(64.0f, 32.0f));
    EXPECT_EQ(parser.GetAtributeS(1, 1, "-"), "second");
    // Absent: the default, without a box.
    EXPECT_EQ(parser.GetAtributeS(1, 2, "dflt"), "dflt");
    EXPECT_EQ(parser.GetAtributeSV2(1, 9, {1, 2}), std::make_pair(1.0f, 2.0f));
    EXPECT_TRUE(boxes.boxes.empty());
    // Another type: the default and a box.
    EXPECT_EQ(parser.GetAtributeS(0, 3, "dflt"), "dflt");
    // Code 1 of node 0 is a string, so asking for a pair gives back the caller's default, just as
    // an absent code does, but with a box.
    EXPECT_EQ(parser.GetAtributeSV2(0, 1, {5, 6}), std::make_pair(5.0f, 6.0f));
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[0].caption, "BTLParser::GetAtributeS");
    EXPECT_EQ(boxes.boxes[0].text, "IncorectType");
    EXPECT_EQ(boxes.boxes[1].caption, "BTLParser::GetAtributeSV2");
    EXPECT_EQ(boxes.boxes[1].text, "IncorectType");
    // Indexing leaves the sequential position where it was.
    parser.SetAlphabet({{1, {kBTLString}}, {2, {kBTLFloatPair}}, {3, {kBTLInt}}});
    // Still returns the first node. The alphabet above is set only now because sequential reading
    // needs it, and it lists code 3 as an int, where kSpriteAlphabet would refuse it as a
    // mismatch.
    ASSERT_TRUE(parser.ReadNextNode(&record));
    EXPECT_EQ(record.trace, "1:str=atlas.png 2:pair=64,32 3:int=7");
}

TEST(BTLParser, CallsInTheWrongStateShowTheirBoxes) {
    RecordingMessageBoxSink boxes;
    BTLParser parser;
    TraceRecord record;
    // Nothing has been opened, so from here on each parser call shows one box and returns its
    // empty result or the caller's default.
    EXPECT_FALSE(parser.ReadNextNode(&record));
    parser.ParseFile();
    EXPECT_EQ(parser.GetNodesCount(), 0);
    EXPECT_EQ(parser.GetAtributeS(0, 1, "d"), "d");
    EXPECT_EQ(parser.GetAtributeSV2(0, 1, {1, 1}), std::make_pair(1.0f, 1.0f));
    parser.CloseFile();
    // Listed in the order of the calls above, since the boxes are compared by position. The two
    // getters' captions have no parentheses.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"BTLParser::ReadNextNode()", "File not opened"},
        {"BTLParser::ParseFile()", "File not opened"},
        {"BTLParser::GetNodesCount()", "File not parsed or not opened"},
        {"BTLParser::GetAtributeS", "File not parsed or not opened"},
        {"BTLParser::GetAtributeSV2", "File not parsed or not opened"},
        {"BTLParser::CloseFile()", "File not opened"},
    };
    // Has to be an ASSERT: the loop below indexes the recorded boxes by the expected count.
    ASSERT_EQ(boxes.boxes.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(boxes.boxes[i].caption, expected[i].first);
        EXPECT_EQ(boxes.boxes[i].text, expected[i].second);
    }
}

TEST(BTLParser, AlphabetOutlivesCloseSoOneParserReadsManyFiles) {
    RecordingMessageBoxSink boxes;
    BTLParser parser;
    parser.SetAlphabet(kSpriteAlphabet);
    for (const char* name : {"one", "two"}) {
        // On the second pass this would fail with "File already opened" if CloseFile had not
        // released the first file.
        ASSERT_TRUE(open(parser, BtlBuilder().String(1, name).EndNode().bytes()));
        parser.ParseFile();
        SpriteNode node;
        // Reads the node after ParseFile and without a new SetAlphabet call, so on the second pass
        // it succeeds only if the alphabet survived the close.
        ASSERT_TRUE(parser.ReadNextNode(&node));
        EXPECT_EQ(node.name, name);
        parser.CloseFile();
        // Closing drops the index as well as the data, so a later file cannot be answered from the
        // nodes of an earlier one.
        EXPECT_FALSE(parser.IsOpened());
        EXPECT_FALSE(parser.IsParsed());
    }
    EXPECT_TRUE(boxes.boxes.empty());
}
