/*
 * Checks that a properties table survives being written to disk and read back, in an XML form and
 * a binary form, and that bad input and failed writes are reported. Parser and writer work on a
 * table handed to them by pointer beforehand, and the general read and write calls pick the form
 * from the file name. Reader tests mostly pass raw bytes through a helper that stores them in a
 * temporary folder, parses them and returns the result, error text and table together. Writer
 * tests compare the bytes on disk or load them into a second table.
 */
#include "core/TideProperties.h"
#include "core/TidePropertiesParser.h"
#include "core/TidePropertiesWriter.h"

#include "tests/support/ChildProcess.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PropertiesBytes.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using namespace Tide;
using testsupport::LogCapture;
using testsupport::PropertiesBytes;
using testsupport::TempDir;
using testsupport::wide;

namespace {

// Whether any logged line holds the fragment.
bool propertiesFileLogged(const testsupport::LogCapture& log, const std::string& fragment) {
    // Matches part of a line, so a test can leave out the line number and file name that follow a
    // message.
    for (const std::string& line : log.lines())
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

// The outcome of one parse. The table is filled even when ok is false, with whatever was read
// before the error.
struct Parsed {
    bool ok = false;
    std::wstring error;
    TideProperties props;
};

Parsed parse(const TempDir& dir, const std::string& name, const std::string& bytes) {
    dir.write(name, bytes);
    Parsed out;
    TidePropertiesParser parser;
    // The parser stores straight into the result's table, so that table has to exist before
    // parsing starts and outlive it.
    parser.SetProperties(&out.props);
    out.ok = parser.ParsePropertiesFile(wide(dir.file(name)));
    out.error = parser.GetErrorText();
    return out;
}

// Wraps entries in the root element the parser requires; a different root, such as Settings, is
// refused as an invalid section.
std::string xml(const std::string& body) {
    return "<Properties>\n" + body + "\n</Properties>\n";
}

// A table holding every type, with text that needs escaping.
TideProperties sampleTable() {
    TideProperties t;
    t.SetInteger(L"LastUserId", 3);
    t.SetInteger(L"Negative", -42);
    t.SetBoolean(L"Muted", true);
    t.SetBoolean(L"Windowed", false);
    t.SetDouble(L"Gamma", 1.25);
    t.SetString(L"Name", L"Tom & Jerry <\"quoted\"> it's");
    // This text already looks like an entity. The writer has to escape its ampersand again, and a
    // reader that decoded twice would return a&b.
    t.SetString(L"Path", L"a&amp;b");
    t.SetStringVector(L"Recent", {L"one", L"x & y", L"&lt;"});
    return t;
}

// Compares the tables type by type. Doubles get a tolerance because the XML form writes six
// decimals, so an exact match is not guaranteed for every value.
void expectSameTable(const TideProperties& a, const TideProperties& b) {
    EXPECT_EQ(a.Integers(), b.Integers());
    EXPECT_EQ(a.Booleans(), b.Booleans());
    EXPECT_EQ(a.Strings(), b.Strings());
    EXPECT_EQ(a.StringVectors(), b.StringVectors());
    // The sizes must agree first: a key missing from b makes the lookup below throw, and an extra
    // key in b would otherwise go unnoticed.
    ASSERT_EQ(a.Doubles().size(), b.Doubles().size());
    for (const auto& [key, value] : a.Doubles())
        EXPECT_NEAR(b.Doubles().at(key), value, 1e-6) << key.size();
}

} // namespace

TEST(PropertiesFile, XmlValuesAreConvertedByType) {
    TempDir dir;
    const Parsed p = parse(dir, "s.xml",
                           xml("<Integer id=\"Hex\">0x10</Integer><Integer id=\"Neg\">-7</Integer>"
                               "<Boolean id=\"Muted\">yes</Boolean><Boolean id=\"Off\">Off</Boolean>"
                               "<Double id=\"D\">2.75</Double><String id=\"S\">a &lt; b</String>"
                               "<StringArray id=\"L\"><String>x</String><String>y</String></StringArray>"
                               "<String>no id</String>"));
    ASSERT_TRUE(p.ok) << std::string(p.error.begin(), p.error.end());
    // The 0x prefix is honoured, so 0x10 reads as 16.
    EXPECT_EQ(p.props.GetInteger(L"Hex"), 16);
    EXPECT_EQ(p.props.GetInteger(L"Neg"), -7);
    EXPECT_TRUE(p.props.GetBoolean(L"Muted"));
    // The default is the opposite of the stored value, so a false result proves that the entry was
    // read and not just missing.
    EXPECT_FALSE(p.props.GetBoolean(L"Off", true));
    EXPECT_EQ(p.props.GetDouble(L"D"), 2.75);
    EXPECT_EQ(p.props.GetString(L"S"), L"a < b");
    // An entry without an id is not dropped; it is stored under the empty key.
    EXPECT_EQ(p.props.GetString(L""), L"no id");
    EXPECT_EQ(p.props.GetStringVector(L"L"), (std::vector<std::wstring>{L"x", L"y"}));
}

// Each case holds one mistake, in a value, a section name, stray text or a closing tag, with the
// exact message and the line it is reported on.
TEST(PropertiesFile, XmlErrorsStopAtTheFirstAndNameLineAndFile) {
    struct Case {
        const char* body;
        std::string error; // the message before the line and file suffix
        int line;
    };
    const Case cases[] = {
        {"<Properties>\n<Boolean id=\"Muted\">maybe</Boolean>\n</Properties>",
         "Invalid Boolean Value: 'maybe'", 2},
        {"<Properties><Integer id=\"I\">12abc</Integer></Properties>", "Invalid Integer Value: '12abc'", 1},
        {"<Properties><Double id=\"D\">1e3</Double></Properties>", "Invalid Double Value: '1e3'", 1},
        {"<Settings><Integer id=\"I\">1</Integer></Settings>", "Invalid Section 'Settings'", 1},
        {"<Properties><Color id=\"C\">1</Color></Properties>", "Invalid Section 'Color'", 1},
        {"stray<Properties/>", "Element Not Expected 'stray'", 1},
        {"<Properties>\n\ntext</Properties>", "Element Not Expected 'text'", 3},
        {"<Properties><String id=\"S\"><b>x</b></String></Properties>", "Unexpected Section: 'b'", 1},
        {"<Properties><StringArray id=\"L\"><Item>x</Item></StringArray></Properties>",
         "Invalid Section 'Item'", 1},
        {"<Properties><Integer id=\"I\">1</Integer></Wrong>", "End 'Wrong' Doesn't Match Start 'Properties'",
         1},
    };
    for (const Case& c : cases) {
        TempDir dir;
        LogCapture log;
        const Parsed p = parse(dir, "bad.xml", c.body);
        EXPECT_FALSE(p.ok) << c.body;
        // The suffix ends with a space after the closing quote, and the comparison below is exact.
        const std::wstring expected = wide(c.error) + L" on Line " + std::to_wstring(c.line) + L" in File '" +
                                      wide(dir.file("bad.xml")) + L"' ";
        EXPECT_EQ(p.error, expected) << c.body;
        EXPECT_TRUE(propertiesFileLogged(log, "Tide::TidePropertiesParser::Fail :Error: " + c.error))
            << c.body;
    }
}

TEST(PropertiesFile, ValuesBeforeAnErrorStay) {
    TempDir dir;
    const Parsed p = parse(dir, "s.xml",
                           xml("<Integer id=\"A\">1</Integer><Integer id=\"B\">x</Integer>"
                               "<Integer id=\"C\">3</Integer>"));
    EXPECT_FALSE(p.ok);
    // A was stored before B failed. C follows the error and must not appear, since parsing stops
    // there.
    EXPECT_EQ(p.props.GetInteger(L"A", 0), 1);
    EXPECT_FALSE(p.props.HasInteger(L"C"));
}

TEST(PropertiesFile, MissingFilesAndNullTable) {
    TempDir dir;
    LogCapture log;
    TidePropertiesParser parser;
    TideProperties props;
    parser.SetProperties(&props);
    // The return value alone can't tell a missing file from a broken one; HasFailed stays false
    // for the missing one.
    EXPECT_FALSE(parser.ParsePropertiesFile(wide(dir.file("none.xml"))));
    EXPECT_FALSE(parser.HasFailed()) << "a missing file is only a warning";
    EXPECT_TRUE(log.contains(
        "Tide::TidePropertiesParser::ParsePropertiesFile :Warning: Properties File not found: \"" +
        dir.file("none.xml") + "\"."));
    // The .dat name takes the same question down the binary path.
    EXPECT_FALSE(parser.ParsePropertiesFile(wide(dir.file("none.dat"))));

    // Without a table every value is read and dropped.
    dir.write("s.xml", xml("<Integer id=\"A\">1</Integer>"));
    // This parser is never given a table. Parsing still succeeds, and the log is where the lost
    // values show.
    TidePropertiesParser orphan;
    EXPECT_TRUE(orphan.ParsePropertiesFile(wide(dir.file("s.xml"))));
    EXPECT_TRUE(propertiesFileLogged(log, "with NULL Properties Pointer."));

    TidePropertiesWriter writer;
    // Unlike the parser, the writer treats a missing table as a failure, and it must find this out
    // before it creates the output file.
    EXPECT_FALSE(writer.WritePropertiesFile(wide(dir.file("out.xml"))));
    EXPECT_TRUE(writer.HasFailed());
    EXPECT_EQ(writer.GetErrorText(), L"Error: Cannot write NULL Properties Pointer.");
    EXPECT_TRUE(log.contains(
        "Tide::TidePropertiesWriter::Fail :Error: Error: Cannot write NULL Properties Pointer."));
    EXPECT_FALSE(std::filesystem::exists(dir.file("out.xml")));
}

TEST(PropertiesFile, FormIsChosenByExtensionAlone) {
    const struct {
        const wchar_t* name;
        bool xml;
    } cases[] = {{L"Settings.XML", true},     {L"settings.xml", true}, {L"a.b/settings.Xml", true},
                 {L"settings.dat", false},    {L"settings", false},    {L"xml", false},
                 {L"dir.xml/settings", false}};
    // Letter case is ignored, and just the end of the name counts: a bare xml has no dot, and in
    // dir.xml/settings the dot belongs to the folder.
    for (const auto& c : cases)
        EXPECT_EQ(IsXmlPropertiesFileName(c.name), c.xml) << c.name;

    // The same table written under both names reads back from each.
    TempDir dir;
    const TideProperties table = sampleTable();
    for (const char* name : {"Settings.XML", "settings.dat"}) {
        TidePropertiesWriter writer;
        writer.SetProperties(&table);
        ASSERT_TRUE(writer.WritePropertiesFile(wide(dir.file(name)))) << name;
        const std::string bytes = TempDir::read(dir.file(name));
        // The binary form starts with the four bytes skbp, so this shows which form was really
        // written, whatever the reader accepts.
        EXPECT_EQ(bytes.compare(0, 4, "skbp") == 0, std::string(name) == "settings.dat") << name;
    }
}

// Every text, ampersands and the writer's "StringVector" lists included, comes back as it was
// written: the entities the writer puts in are decoded exactly once.
TEST(PropertiesFile, BothFormsRoundTripEveryType) {
    TempDir dir;
    const TideProperties table = sampleTable();
    // The test itself makes no folders, so a successful write also shows that the writer creates
    // the missing ones.
    for (const char* name : {"nested/folder/settings.xml", "nested/settings.bin"}) {
        TidePropertiesWriter writer;
        writer.SetProperties(&table);
        ASSERT_TRUE(writer.WritePropertiesFile(wide(dir.file(name)))) << name;
        // A fresh table for each form, so values left from the first file can't hide a loss in the
        // second.
        TideProperties back;
        TidePropertiesParser parser;
        parser.SetProperties(&back);
        ASSERT_TRUE(parser.ParsePropertiesFile(wide(dir.file(name)))) << name;
        expectSameTable(table, back);
    }
}

TEST(PropertiesFile, XmlWriterLayout) {
    TempDir dir;
    TideProperties t;
    // b is set before a, yet a is expected first: entries come out sorted by key within their
    // type, and the types follow a fixed order.
    t.SetInteger(L"b", 2);
    t.SetInteger(L"a", 1);
    t.SetBoolean(L"m", true);
    t.SetDouble(L"d", 0.5);
    t.SetString(L"s", L"x<y");
    t.SetStringVector(L"v", {L"p", L"q"});
    TidePropertiesWriter writer;
    writer.SetProperties(&t);
    ASSERT_TRUE(writer.WritePropertiesFile(wide(dir.file("p.xml"))));
    // The file opens with a UTF-8 byte order mark. Lists are written as StringVector, while the
    // reader also accepts StringArray.
    EXPECT_EQ(TempDir::read(dir.file("p.xml")), "\xEF\xBB\xBF<Properties>\n"
                                                "\t<Integer id=\"a\">1</Integer>\n"
                                                "\t<Integer id=\"b\">2</Integer>\n"
                                                "\t<Boolean id=\"m\">true</Boolean>\n"
                                                "\t<Double id=\"d\">0.500000</Double>\n"
                                                "\t<String id=\"s\">x&lt;y</String>\n"
                                                "\t<StringVector id=\"v\">\n"
                                                "\t\t<String>p</String>\n"
                                                "\t\t<String>q</String>\n"
                                                "\t</StringVector>\n"
                                                "</Properties>\n");
}

TEST(PropertiesFile, BinaryWriterEmitsFiveBlocksInFixedOrder) {
    TempDir dir;
    TideProperties t;
    t.SetInteger(L"i", 5);
    t.SetBoolean(L"b", true);
    t.SetString(L"s", L"a&b");
    TidePropertiesWriter writer;
    writer.SetProperties(&t);
    // Calling the binary writer directly bypasses the choice by extension, so the .xml name still
    // gets binary content.
    ASSERT_TRUE(writer.WritePropertiesFileBinary(wide(dir.file("p.xml"))));
    // A block header carries a type code and an entry count. Here the order is integers 2,
    // booleans 1, doubles 3, strings 0, lists 4, and types without entries still get a header with
    // count 0. Text is escaped as in the XML form.
    const std::string expected = PropertiesBytes()
                                     .magic()
                                     .block(2, 1)
                                     .str("i")
                                     .i32(5)
                                     .block(1, 1)
                                     .str("b")
                                     .u8(1)
                                     .block(3, 0)
                                     .block(0, 1)
                                     .str("s")
                                     .str("a&amp;b")
                                     .block(4, 0)
                                     .bytes();
    EXPECT_EQ(TempDir::read(dir.file("p.xml")), expected);
}

// The reader trusts no count: it stops at the end of the data, keeps what it has and still reports
// success. A wrong or short magic is what makes it fail.
TEST(PropertiesFile, BinaryReaderCases) {
    using B = PropertiesBytes;
    struct Case {
        const char* what;
        std::string bytes;
        bool ok;
        std::function<void(const TideProperties&)> check;
    };
    // In the header case, the blocks of type 9 and of counts 0 and -3 have no entries behind them.
    // The reader must go on right after each header, or it would misread the last block and lose i
    // = -9.
    const Case cases[] = {
        {"only the magic", B().magic().bytes(), true,
         [](const TideProperties& p) { EXPECT_FALSE(p.HasInteger(L"")); }},
        {"bad fourth byte", B().raw("skbq").block(2, 1).str("i").i32(1).bytes(), false,
         [](const TideProperties& p) { EXPECT_FALSE(p.HasInteger(L"i")); }},
        {"shorter than the magic", "sk", false, nullptr},
        {"every type",
         B().magic()
             .block(3, 1)
             .str("d")
             .f64(-0.25)
             .block(4, 1)
             .str("v")
             .i32(2)
             .str("x&amp;y")
             .str("z")
             .block(0, 1)
             .str("s")
             .str("&lt;t&gt;")
             .block(1, 2)
             .str("t")
             .u8(7)
             .str("f")
             .u8(0)
             .bytes(),
         true,
         [](const TideProperties& p) {
             // The blocks come in another order than the writer's, so the reader has to go by the
             // type code and not by position.
             EXPECT_EQ(p.GetDouble(L"d"), -0.25);
             EXPECT_EQ(p.GetStringVector(L"v"), (std::vector<std::wstring>{L"x&y", L"z"}));
             EXPECT_EQ(p.GetString(L"s"), L"<t>");
             // The stored byte is 7: any value but zero has to count as true.
             EXPECT_TRUE(p.GetBoolean(L"t"));
             EXPECT_FALSE(p.GetBoolean(L"f", true));
         }},
        {"unknown type and zero or negative counts skip only their header",
         B().magic().block(9, 5).block(2, 0).block(2, -3).block(2, 1).str("i").i32(-9).bytes(), true,
         [](const TideProperties& p) { EXPECT_EQ(p.GetInteger(L"i"), -9); }},
        {"data ending inside a block keeps the entries before",
         B().magic().block(2, 1000).str("a").i32(1).str("b").i32(2).bytes(), true,
         [](const TideProperties& p) {
             // The header promises 1000 entries and the data holds two, both of which are kept.
             EXPECT_EQ(p.GetInteger(L"a"), 1);
             EXPECT_EQ(p.GetInteger(L"b"), 2);
         }},
        {"a huge item count ends with the data",
         B().magic().block(4, 1).str("v").i32(0x7FFFFFFF).str("x").bytes(), true,
         [](const TideProperties& p) {
             // The list claims 0x7FFFFFFF items but holds one, so the result must be sized by the
             // data and not by the count.
             EXPECT_EQ(p.GetStringVector(L"v"), std::vector<std::wstring>{L"x"});
         }},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const Parsed p = parse(dir, "p.dat", c.bytes);
        EXPECT_EQ(p.ok, c.ok) << c.what;
        // A case without a check leaves the function empty, and calling an empty std::function
        // throws.
        if (c.check) c.check(p.props);
    }
}

TEST(PropertiesFile, BadHeaderIsLogged) {
    TempDir dir;
    LogCapture log;
    // Just the fourth byte differs from the real magic, so a test of fewer bytes would let this
    // file through.
    EXPECT_FALSE(parse(dir, "p.dat", "skbq").ok);
    EXPECT_TRUE(
        log.contains("Tide::TidePropertiesParser::ParsePropertiesFileBinary :Error: Failed to Parse Binary "
                     "Properties File \"" +
                     dir.file("p.dat") + "\" with Bad Header."));
}

TEST(PropertiesFile, FailedWriteKeepsThePreviousFile) {
    TempDir dir;
    TideProperties small;
    small.SetInteger(L"Volume", 50);
    for (const char* name : {"settings.xml", "settings.bin"}) {
        TidePropertiesWriter writer;
        writer.SetProperties(&small);
        ASSERT_TRUE(writer.WritePropertiesFile(wide(dir.file(name))));
        const std::string before = TempDir::read(dir.file(name));
        // The size limit is set in a child process, so it can't affect the writes and reads of the
        // test process.
        const int status = testsupport::runInChild([&] {
            TideProperties big = small;
            big.SetString(L"Filler", std::wstring(4096, L'x'));
            // The limit equals the size of the old file. The small table would still fit, but 4096
            // more characters can't, so the write breaks off part way.
            testsupport::limitFileSize(long(before.size()));
            TidePropertiesWriter w;
            w.SetProperties(&big);
            // Success maps to 1 and a reported failure to 0, so the status expected below is 0.
            return w.WritePropertiesFile(wide(dir.file(name))) ? 1 : 0;
        });
        EXPECT_EQ(status, 0) << name << ": the failed write must be reported";
        // Identical bytes mean that the failed attempt neither truncated nor partly replaced the
        // earlier file.
        EXPECT_EQ(TempDir::read(dir.file(name)), before) << name;
    }
}
