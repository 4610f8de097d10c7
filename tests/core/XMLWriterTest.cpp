/*
 * Drives XMLWriter through sequences of calls and compares the exact bytes it produces, either
 * handed over in a Buffer or read back from a file in a temporary folder. The calls follow the
 * nesting of the document: an element is started, its attributes come before its first child, and
 * a stop or a text body ends it. The result is looked at only after a close or the writer's
 * destruction. The last test feeds the bytes to XMLParser, which ties the writer's encoding and
 * escapes to what the reader decodes.
 */
#include "core/XMLParser.h"
#include "core/XMLWriter.h"
#include "platform/TextCodec.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Tide;
using testsupport::TempDir;
using testsupport::wideFromUtf8;

namespace {

// The UTF-8 byte order mark, expected at the front of the output even when no element was written.
const std::string kBom = "\xEF\xBB\xBF";

// Closes the writer to get at its bytes, so it can be used only once per writer. The failure text
// cannot be mistaken for real output, which begins with the mark.
std::string output(XMLWriter& writer) {
    Buffer buffer;
    if (!writer.CloseToBuffer(buffer)) return "<failed>";
    return std::string(reinterpret_cast<const char*>(buffer.GetData()), buffer.GetByteCount());
}

} // namespace

TEST(XMLWriter, WritesTheProfileExampleToDisk) {
    TempDir dir;
    const std::string path = dir.file("users/new/User_0.xml"); // missing folders are created
    {
        XMLWriter writer;
        ASSERT_TRUE(writer.OpenFile(wideFromUtf8(path)));
        EXPECT_TRUE(writer.StartElement(L"Profile"));
        EXPECT_TRUE(writer.WriteAttributeInt(L"id", 5));
        EXPECT_TRUE(writer.StartElement(L"Entry"));
        EXPECT_TRUE(writer.WriteAttribute(L"name", L"a<b"));
        EXPECT_TRUE(writer.StopElement());
        EXPECT_TRUE(writer.StopElement());
        EXPECT_TRUE(writer.CloseFile());
        EXPECT_TRUE(writer.CloseFile()) << "a second close does nothing";
    }
    EXPECT_EQ(TempDir::read(path), kBom + "<Profile id=\"5\">\n\t<Entry name=\"a&lt;b\" />\n</Profile>\n");
}

TEST(XMLWriter, LayoutOfElementsAttributesAndText) {
    struct Case {
        const char* what;
        // Return values inside these functions are ignored: a refused call would leave the writer
        // failed, and output() would then give "<failed>" instead of the expected text.
        std::function<void(XMLWriter&)> write;
        std::string expected;
    };
    const Case cases[] = {
        {"attributes, no children: one line",
         [](XMLWriter& w) {
             w.StartElement(L"a");
             w.WriteAttribute(L"x", L"1");
             w.WriteFlagAttribute(L"on");
             w.StopElement();
         },
         "<a x=\"1\" on />\n"},
        {"text body on one line",
         [](XMLWriter& w) {
             w.StartElement(L"r");
             w.StartElement(L"t");
             w.WriteAttribute(L"k", L"v");
             // The text is written as given, without escaping, and the call also ends its element.
             // The single stop that follows therefore closes r, not t.
             w.WriteElementText(L"hello & <raw>");
             w.StopElement();
         },
         "<r>\n\t<t k=\"v\">hello & <raw></t>\n</r>\n"},
        {"depth d gets d tabs",
         [](XMLWriter& w) {
             w.StartElement(L"a");
             w.StartElement(L"b");
             w.StartElement(L"c");
             w.StartElement(L"d");
             w.StopElement();
             w.StopElement();
             w.StopElement();
             w.StopElement();
         },
         "<a>\n\t<b>\n\t\t<c>\n\t\t\t<d />\n\t\t</c>\n\t</b>\n</a>\n"},
        {"numbers",
         [](XMLWriter& w) {
             w.StartElement(L"n");
             w.WriteAttributeInt(L"i", -42);
             w.WriteAttributeFloat(L"f", 0.5f, 3);
             // 0.666... with two digits becomes 0.67, so digits are rounded, not cut off. The
             // exact tie -2.25 below becomes -2.2 with one digit, not -2.3.
             w.WriteAttributeFloat(L"g", 2.0f / 3.0f, 2);
             w.WriteAttributeFloat(L"z", 7.25f, 0);
             w.WriteAttributePoint(L"p", 1.5f, -2.25f, 1);
             w.StopElement();
         },
         "<n i=\"-42\" f=\"0.500\" g=\"0.67\" z=\"7\" p=\"1.5 -2.2\" />\n"},
        {"colours: alpha only below 255",
         [](XMLWriter& w) {
             w.StartElement(L"c");
             w.WriteAttributeColor(L"solid", Color{1, 2, 3, 255});
             w.WriteAttributeColor(L"half", Color{10, 20, 30, 128});
             w.StopElement();
         },
         "<c solid=\"1 2 3\" half=\"10 20 30 128\" />\n"},
        {"values are escaped, the game's way",
         [](XMLWriter& w) {
             w.StartElement(L"e");
             // Of the two spaces in a row the first stays plain and the second becomes &nbsp;. The
             // newline becomes &cr;, while the last two characters are written as UTF-8 bytes, not
             // as entities.
             w.WriteAttribute(L"v", L"\"q\"  &'\n>\u00e9\u20ac");
             w.StopElement();
         },
         "<e v=\"&quot;q&quot; &nbsp;&amp;&apos;&cr;&gt;\xC3\xA9\xE2\x82\xAC\" />\n"},
        {"invalid element name: the warning comes just before its start tag",
         [](XMLWriter& w) {
             w.StartElement(L"root");
             // A bad name is reported but not refused: the element is still written under that
             // name, and the writer does not fail. The warning starts at the left margin although
             // the tag after it is indented.
             w.StartElement(L"bad name");
             w.StopElement();
             w.StopElement();
         },
         "<root>\n<!--  WARNING: bad name is an Invalid Node Name. -->\n\t<bad name />\n</root>\n"},
        {"invalid names: warned before the next start, most recent first",
         [](XMLWriter& w) {
             w.StartElement(L"root");
             // The start tag of root is still open here, so a warning cannot be placed yet. Both
             // wait until the next element starts, and c.d, added last, comes out first.
             w.WriteAttribute(L"a-b", L"1");
             w.WriteFlagAttribute(L"c.d");
             w.StartElement(L"next");
             w.StopElement();
             w.StopElement();
         },
         "<root a-b=\"1\" c.d>\n<!--  WARNING: c.d is an invalid Attribute Name. -->\n"
         "<!--  WARNING: a-b is an invalid Attribute Name. -->\n\t<next />\n</root>\n"},
        {"open elements are closed at the end",
         [](XMLWriter& w) {
             w.StartElement(L"a");
             // Neither element is stopped; the close inside output() ends b first, as an empty
             // element, and then a.
             w.StartElement(L"b");
         },
         "<a>\n\t<b />\n</a>\n"},
        {"nothing written: the mark alone", [](XMLWriter&) {}, ""},
    };
    for (const Case& c : cases) {
        XMLWriter writer;
        c.write(writer);
        EXPECT_EQ(output(writer), kBom + c.expected) << c.what;
    }
}

TEST(XMLWriter, MisuseFailsAndFreezesTheOutput) {
    struct Case {
        const char* what;
        // Returns the answer of the last call alone, the one that must be refused; the calls
        // before it only set up the state.
        std::function<bool(XMLWriter&)> misuse;
        const wchar_t* error;
    };
    const Case cases[] = {
        {"attribute after a child",
         [](XMLWriter& w) {
             w.StartElement(L"a");
             w.StartElement(L"b");
             // Stopping b makes a the innermost element again, but its start tag was ended when b
             // began, so it can take no more attributes.
             w.StopElement();
             return w.WriteAttribute(L"x", L"1");
         },
         L"Attributes Section already closed for a"},
        {"flag attribute with no element", [](XMLWriter& w) { return w.WriteFlagAttribute(L"x"); },
         L"No Element Nodes Open for Writing Attributes."},
        {"more stops than starts",
         [](XMLWriter& w) {
             w.StartElement(L"a");
             w.StopElement();
             return w.StopElement();
         },
         L"Stop Element Calls do not match StartElement Calls."},
        {"text with no element", [](XMLWriter& w) { return w.WriteElementText(L"x"); },
         L"Stop Element Calls do not match StartElement Calls."},
    };
    for (const Case& c : cases) {
        XMLWriter writer;
        EXPECT_FALSE(c.misuse(writer)) << c.what;
        EXPECT_TRUE(writer.HasFailed()) << c.what;
        EXPECT_EQ(writer.GetErrorText(), c.error) << c.what;
        // Calls that would be valid on a fresh writer are refused too, and closing to a buffer
        // yields no partial document.
        EXPECT_FALSE(writer.StartElement(L"later")) << c.what;
        EXPECT_FALSE(writer.WriteAttributeInt(L"n", 1)) << c.what;
        EXPECT_FALSE(writer.StopElement()) << c.what;
        EXPECT_EQ(output(writer), "<failed>") << c.what;
    }
}

TEST(XMLWriter, CloseAfterAFailureEndsAndKeepsTheOldFile) {
    // Closing pops elements until none is open; a failed writer pops nothing, so the close must
    // stop at the first refusal instead of waiting for the stack to empty.
    TempDir dir;
    // The file must exist beforehand, so that the last check can tell an untouched file from one
    // that was emptied or replaced.
    dir.write("settings.xml", "old contents");
    const std::string path = dir.file("settings.xml");
    XMLWriter writer;
    writer.OpenFile(wideFromUtf8(path));
    writer.StartElement(L"a");
    writer.StartElement(L"b");
    writer.StopElement();
    EXPECT_FALSE(writer.WriteAttribute(L"late", L"1"));
    EXPECT_FALSE(writer.CloseFile());
    EXPECT_EQ(writer.GetErrorText(), L"Attributes Section already closed for a");
    EXPECT_EQ(TempDir::read(path), "old contents");
}

TEST(XMLWriter, DestroyingAnOpenWriterClosesItsElementsAndWritesTheFile) {
    TempDir dir;
    const std::string path = dir.file("out.xml");
    {
        XMLWriter writer;
        writer.OpenFile(wideFromUtf8(path));
        writer.StartElement(L"a");
        writer.StartElement(L"b");
        writer.WriteAttribute(L"k", L"v");
    }
    EXPECT_EQ(TempDir::read(path), kBom + "<a>\n\t<b k=\"v\" />\n</a>\n");
}

TEST(XMLWriter, CloseReportsWhatCouldNotBeWritten) {
    XMLWriter unnamed;
    unnamed.StartElement(L"a");
    EXPECT_FALSE(unnamed.CloseFile());
    EXPECT_EQ(unnamed.GetErrorText(), L"File not Open");

    TempDir dir;
    // A plain file stands where the path needs a folder, so the folder cannot be created. The
    // failure is checked at the close, not at the open.
    dir.write("blocker", "a file where a folder should be");
    XMLWriter writer;
    writer.OpenFile(wideFromUtf8(dir.file("blocker/out.xml")));
    writer.StartElement(L"a");
    EXPECT_FALSE(writer.CloseFile());

    // The memory form hands the bytes over once; the writer is closed afterwards.
    XMLWriter memory;
    memory.StartElement(L"a");
    Buffer first, second;
    EXPECT_TRUE(memory.CloseToBuffer(first));
    EXPECT_FALSE(memory.CloseToBuffer(second));
    // Unlike the unnamed writer above, this one has already been closed, so closing it again
    // succeeds with nothing left to write.
    EXPECT_TRUE(memory.CloseFile());
    EXPECT_EQ(second.GetByteCount(), 0u);
}

TEST(XMLWriter, LongOutputSurvivesTheStagingAreaAndReadsBack) {
    // Values long enough to cross the 256-byte staging area many times, with multi-byte
    // characters landing on its edges, read back unchanged through the reader.
    std::wstring value;
    // The pattern repeats every three characters, taking 3 + 2 + 1 = 6 bytes in UTF-8, so 700
    // characters make 1401 bytes. Since 256 is not a multiple of 6, successive edges fall at
    // different places in the pattern.
    for (int i = 0; i < 700; ++i)
        value += (i % 3 == 0) ? L'\u20ac' : (i % 3 == 1) ? L'\u00e9' : L'x';
    const std::wstring tricky = L"a  b\nc \"d\" <e> & 'f'\U0001D11E";
    XMLWriter writer;
    writer.StartElement(L"Profile");
    for (int i = 0; i < 20; ++i) {
        writer.StartElement(L"Entry");
        writer.WriteAttributeInt(L"n", i);
        writer.WriteAttribute(L"long", value);
        writer.WriteAttribute(L"tricky", tricky);
        writer.StopElement();
    }
    Buffer buffer;
    ASSERT_TRUE(writer.CloseToBuffer(buffer));

    XMLParser parser;
    ASSERT_TRUE(parser.OpenData(buffer.GetData(), buffer.GetByteCount()));
    XMLElement element;
    int entries = 0;
    while (parser.NextElement(&element)) {
        // Each Entry is read back as a start and an end tag with the same name. Without the type
        // check it would be counted twice, and the end tag has no attributes to compare.
        if (element.type != XMLElement::kStartTag || element.value != L"Entry") continue;
        // The running count doubles as the expected number, which checks the order as well; the
        // default -1 can never match it.
        EXPECT_EQ(element.GetAttributeInt(L"n", -1), entries);
        EXPECT_EQ(element.GetAttribute(L"long", L""), value);
        EXPECT_EQ(element.GetAttribute(L"tricky", L""), tricky);
        ++entries;
    }
    // The loop also stops when the parser fails, so this tells a broken document from one read to
    // its end.
    EXPECT_FALSE(parser.HasFailed()) << platform::TextCodec::toUtf8(parser.GetErrorText());
    EXPECT_EQ(entries, 20);
}
