/*
 * Checks how string tables are read from XML and what a lookup gives for present, missing,
 * repeated and malformed entries. The fixture writes a temporary file and builds a StringManager
 * from it, which reads the file in its constructor. Problems are observed as message boxes in a
 * recording sink, so many tests count boxes as well as compare texts; a lookup that fails adds a
 * box itself, which makes the order of lookups and counts matter.
 */
#include "framework/StringManager.h"

#include "engine/KMiscTools.h"
#include "tests/support/RecordingMessageBoxSink.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

using testsupport::RecordingMessageBoxSink;
using testsupport::TempDir;
using Tide::StringManager;

namespace {

// Holds the directory and the box record for one test, so box counts start at zero.
class StringManagerTest : public ::testing::Test {
protected:
    // Silent mode is process-wide; left on, it would suppress the missing-key boxes that other
    // tests count.
    void TearDown() override { KMiscTools::setSilentMode(false); }

    // Writes the file and makes a table from it with the language "en".
    StringManager make(const std::string& xml, const std::wstring& language = L"en") {
        // The name is fixed, so a second call in one test overwrites the file. Tables made earlier
        // keep their texts, as they were read on construction.
        dir.write("strings.xml", xml);
        return StringManager(path(), language);
    }
    std::wstring path() const {
        const std::string narrow = dir.file("strings.xml");
        return std::wstring(narrow.begin(), narrow.end());
    }

    TempDir dir;
    RecordingMessageBoxSink boxes;
};

} // namespace

TEST_F(StringManagerTest, TextsAreFoundByTheirExactKey) {
    StringManager strings = make(R"(<?xml version="1.0" encoding="utf-8"?>
<Stringlist lang="en">
    <Text id="TT_A">Open the &quot;door&quot; &amp; go</Text>
    <Text id="BB_LINE">A line</Text>
</Stringlist>)");
    // XML entities are resolved before the text is stored.
    EXPECT_EQ(strings.GetString(L"TT_A"), L"Open the \"door\" & go");
    EXPECT_EQ(strings.LookUp(L"BB_LINE", L"de"), L"A line"); // the language takes no part
    EXPECT_TRUE(boxes.boxes.empty());

    // Keys are case-sensitive.
    EXPECT_EQ(strings.GetString(L"tt_a"), L"");
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].caption, "tt_a");
    EXPECT_EQ(boxes.boxes[0].text, "no string!!!");
}

TEST_F(StringManagerTest, ADuplicateKeepsTheFirstTextAndShowsOneBoxPerRepeat) {
    StringManager strings = make(R"(<Stringlist lang="en">
    <Text id="TT_A">first</Text>
    <Text id="TT_A">second</Text>
    <Text id="TT_C">c</Text>
    <Text id="TT_A">third</Text>
</Stringlist>)");
    // Three entries share the key, so there are two repeats and two boxes, shown while the table
    // is being built.
    EXPECT_EQ(strings.GetString(L"TT_A"), L"first");
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[0].caption, "String Manager Error");
    EXPECT_EQ(boxes.boxes[0].text, "string doubling:TT_A");

    // Reading a second file adds its texts; its repeats are only reported when asked.
    dir.write("more.xml",
              R"(<Stringlist lang="en"><Text id="TT_C">other</Text><Text id="TT_D">d</Text></Stringlist>)");
    const std::string more = dir.file("more.xml");
    // The second argument turns the report of repeats on or off. With false, the repeated TT_C
    // keeps "c" silently and the box count stays at 2.
    EXPECT_TRUE(strings.LoadFile(std::wstring(more.begin(), more.end()), false));
    EXPECT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(strings.GetString(L"TT_C"), L"c");
    EXPECT_EQ(strings.GetString(L"TT_D"), L"d");
}

TEST_F(StringManagerTest, ATextElementWithoutTextDefinesNothing) {
    StringManager strings = make(R"(<Stringlist><Text id="TT_B"></Text><Text id="TT_E"/></Stringlist>)");
    EXPECT_EQ(strings.GetString(L"TT_B"), L"");
    EXPECT_EQ(strings.GetString(L"TT_E"), L"");
    // An entry stored with empty text would be found without a box. Two boxes show that neither
    // key was entered in the table.
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[0].caption, "TT_B");
    EXPECT_EQ(boxes.boxes[1].caption, "TT_E");
}

TEST_F(StringManagerTest, TextOverSeveralLinesComesBackAsOneLine) {
    StringManager strings = make("<Stringlist>\r\n<Text id=\"TT_M\">\r\n   The tide\r\n\tcomes   in\n\n"
                                 "   at dusk.  \r\n</Text></Stringlist>");
    // Any run of spaces, tabs and line breaks becomes one space, and those at both ends are
    // removed.
    EXPECT_EQ(strings.GetString(L"TT_M"), L"The tide comes in at dusk.");
}

TEST_F(StringManagerTest, TheFileLanguageIsKeptApartFromTheRequestedOne) {
    const std::string xml = R"(<Stringlist lang="ko-kr"><Text id="TT_A">a</Text></Stringlist>)";
    StringManager english = make(xml);
    EXPECT_EQ(english.GetFileLanguage(), L"ko-kr");
    EXPECT_EQ(english.GetLanguage(), L"en");

    // With no language requested, the one named by the file is used.
    StringManager unset = make(xml, L"");
    EXPECT_EQ(unset.GetLanguage(), L"ko-kr");

    StringManager none = make("<Stringlist><Text id=\"TT_A\">a</Text></Stringlist>");
    EXPECT_EQ(none.GetFileLanguage(), L"");
}

TEST_F(StringManagerTest, OnlyTextElementsDirectlyInsideTheStringlistCount) {
    StringManager strings = make(R"(<Stringlist>
    stray words
    <Text id="TT_OK">kept</Text>
    <Group><Text id="TT_NESTED">nested</Text></Group>
    <Note id="TT_NOTE">note</Note>
    <Text>no id</Text>
</Stringlist>
<Text id="TT_OUTSIDE">outside</Text>)");
    EXPECT_EQ(strings.GetString(L"TT_OK"), L"kept");
    // A Text without id files its text under the empty key.
    EXPECT_EQ(strings.GetString(L""), L"no id");
    EXPECT_TRUE(boxes.boxes.empty());
    // Nested texts, other elements and texts after the root's end are skipped without a message,
    // so these keys behave as missing and add one box per lookup.
    for (const wchar_t* key : {L"TT_NESTED", L"TT_NOTE", L"TT_OUTSIDE"})
        EXPECT_EQ(strings.GetString(key), L"");
    EXPECT_EQ(boxes.boxes.size(), 3u);
}

TEST_F(StringManagerTest, AMissingFileGivesAnEmptyTableWithoutABox) {
    StringManager strings(L"no/such/strings.xml", L"en");
    EXPECT_TRUE(boxes.boxes.empty());
    // The constructor has no result to report a missing file with; LoadFile answers false.
    EXPECT_FALSE(strings.LoadFile(L"no/such/strings.xml", true));
    EXPECT_EQ(strings.GetString(L"TT_A"), L"");
    EXPECT_EQ(boxes.boxes.size(), 1u);
}

TEST_F(StringManagerTest, AnXmlErrorKeepsTheTextsReadBeforeIt) {
    dir.write("strings.xml", "<Stringlist><Text id=\"TT_A\">a</Text><Text id=\"TT_B\" <<< >b</Text>"
                             "<Text id=\"TT_C\">c</Text></Stringlist>");
    // Built without a file so that the result of LoadFile can be checked. It is true although the
    // second element is malformed: reading stops there, keeps TT_A and does not reach TT_C.
    StringManager strings(L"", L"en");
    EXPECT_TRUE(strings.LoadFile(path(), true));
    EXPECT_EQ(strings.GetString(L"TT_A"), L"a");
    EXPECT_EQ(strings.GetString(L"TT_C"), L"");
    // The one box belongs to the lookup of TT_C; the XML error shows none.
    EXPECT_EQ(boxes.boxes.size(), 1u);
}

TEST_F(StringManagerTest, SilentModeHidesTheMissingKeyBoxButNotTheDuplicateBox) {
    // Set before the table is built, so that the duplicate is met in silent mode too.
    KMiscTools::setSilentMode(true);
    StringManager strings =
        make(R"(<Stringlist><Text id="TT_A">a</Text><Text id="TT_A">b</Text></Stringlist>)");
    EXPECT_EQ(strings.GetString(L"TT_MISSING"), L"");
    // One box in total: the duplicate was reported and the missing key was not.
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].caption, "String Manager Error");
}
