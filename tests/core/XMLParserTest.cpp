#include "core/XMLParser.h"
#include "platform/TextCodec.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

using namespace Tide;
using testsupport::TempDir;

namespace {

std::string xmlUtf8(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) {
        if (c == L'\n')
            out += "\\n";
        else
            out += platform::TextCodec::toUtf8(std::wstring(1, c));
    }
    return out;
}

// One line per item: type|section|value, then {attributes in document order} for start tags and
// [instruction] for instructions; the last line is END or FAIL:<error text>.
std::vector<std::string> trace(XMLParser& parser) {
    std::vector<std::string> lines;
    XMLElement element;
    while (parser.NextElement(&element)) {
        std::string line =
            std::to_string(element.type) + "|" + xmlUtf8(element.section) + "|" + xmlUtf8(element.value);
        if (!element.attributeOrder.empty()) {
            line += "{";
            bool first = true;
            for (auto it : element.attributeOrder) {
                if (!first) line += ",";
                first = false;
                line += xmlUtf8(it->first) + "=" + xmlUtf8(it->second);
            }
            line += "}";
        }
        if (element.type == XMLElement::kInstruction) {
            line += '[';
            line += xmlUtf8(element.instruction);
            line += ']';
        }
        lines.push_back(line);
        if (lines.size() > 100) break;
    }
    lines.push_back(parser.HasFailed() ? "FAIL:" + xmlUtf8(parser.GetErrorText()) : "END");
    return lines;
}

std::vector<std::string> traceBytes(const std::string& bytes) {
    XMLParser parser;
    parser.OpenData(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    return trace(parser);
}

using Lines = std::vector<std::string>;

} // namespace

TEST(XMLParser, ReadsTagsTextAndInstructionsAsTheGameDataExpects) {
    struct Case {
        const char* doc;
        Lines expected;
    };
    const Case cases[] = {
        // Nesting, sections, quotes, apostrophes (no quotes to us) and collapsed text.
        {"<a>\n\t<b x=\"1\" y='2'>t  u</b>\n</a>\n",
         {"1||a", "1|a|b{x=1,y='2'}", "3|a/b|t u", "2|a/b|b", "2|a|a", "END"}},
        // Empty elements in their three spellings give a start and an end tag.
        {"<img src=\"a\"/>", {"1||img{src=a}", "2|img|img", "END"}},
        {"<img src=\"a\" />", {"1||img{src=a}", "2|img|img", "END"}},
        {"<br/>", {"1||br", "2|br|br", "END"}},
        {"<p x=\"dir/\">", {"1||p{x=dir}", "2|p|p", "END"}},
        {"<a / >", {"1||a", "2|a|a", "END"}},
        // Instructions keep everything after their name, quotes and '>' included.
        {"<?xml version=\"1.0\"?><r/>", {"4||xml[ version=\"1.0\"]", "1||r", "2|r|r", "END"}},
        {"<?pi a>b?>", {"4||pi[ a>b]", "END"}},
        // A comment needs white space after its dashes; without it, it reads as a start tag.
        {"<!-- a > b -- c --><r/>", {"1||r", "2|r|r", "END"}},
        {"<!--note--><a/>", {"1||!--note--", "1|!--note--|a", "2|!--note--/a|a", "END"}},
        // Quotes in text are kept and hide '<'; white space inside them is kept too.
        {"<a>say \"x<y\" now</a>", {"1||a", "3|a|say \"x<y\" now", "2|a|a", "END"}},
        {"<a>  hello   \"x  y\"  </a>", {"1||a", "3|a|hello \"x  y\"", "2|a|a", "END"}},
        // Attributes: valueless, blanks around '=', empty quoted values, repeats.
        {"<a x=1 b>", {"1||a{x=1,b=}", "END"}},
        {"<a k = \"v\"/>", {"1||a{k=v}", "2|a|a", "END"}},
        {"<a k=\"\" j=\"1\"></a>", {"1||a{k=,j=1}", "2|a|a", "END"}},
        {"<a k=\"1\" k=\"2\"></a>", {"1||a{k=2,k=2}", "2|a|a", "END"}},
        {"<a x=\"1 > 2\"></a >", {"1||a{x=1 > 2}", "2|a|a", "END"}},
        // Entities in names, values and text, the game's own &cr; and &nbsp; included.
        {"<a v=\"&quot;q&quot;&cr;&nbsp;&apos;\">&lt;&foo;&amp</a>",
         {"1||a{v=\"q\"\\n '}", "3|a|<&&amp", "2|a|a", "END"}},
        // The section keeps names as written; values are decoded.
        {"<a&amp;b/>", {"1||a&b", "2|a&amp;b|a&b", "END"}},
        // Elements still open at the end are no error.
        {"<a><b>", {"1||a", "1|a|b", "END"}},
        {"", {"END"}},
        {" \r\n\t", {"END"}},
        // Errors, with what was read before them.
        {"<a>x>y</a>", {"1||a", "FAIL:Unexpected '>'"}},
        {"x>", {"FAIL:Unexpected '>'"}},
        {"</a>", {"FAIL:Unexpected End"}},
        {"<a></b>", {"1||a", "FAIL:End 'b' Doesn't Match Start 'a'"}},
        {"<a><b></a>", {"1||a", "1|a|b", "FAIL:End 'a' Doesn't Match Start 'b'"}},
        {"<a x=\"1\"", {"FAIL:Unexpected End of File"}},
        {"<a>text", {"1||a", "FAIL:Unexpected End of File"}},
        {"<!-- open", {"FAIL:Unexpected End of File"}},
        {"<a <b>", {"FAIL:Unexpected '<'"}},
        {"</a <b>", {"FAIL:Unexpected '<'"}},
        {"<a>\x01</a>", {"1||a", "FAIL:Illegal Character"}},
        {"<a\x1f>", {"FAIL:Illegal Character"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(traceBytes(c.doc), c.expected) << "document: " << c.doc;
}

TEST(XMLParser, DecodesByTheByteOrderMark) {
    auto utf16 = [](const std::u16string& text, bool little) {
        std::string out = little ? "\xFF\xFE" : "\xFE\xFF";
        for (char16_t u : text) {
            const char lo = char(u & 0xFF), hi = char(u >> 8);
            out += little ? std::string{lo, hi} : std::string{hi, lo};
        }
        return out;
    };
    struct Case {
        const char* what;
        std::string bytes;
        Lines expected;
    };
    const Case cases[] = {
        {"UTF-8 with mark",
         "\xEF\xBB\xBF<a v=\"\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E\"/>",
         {"1||a{v=\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E}", "2|a|a", "END"}},
        {"UTF-16LE with a surrogate pair",
         utf16(u"<a>\u00e9\U0001D11E</a>", true),
         {"1||a", "3|a|\xC3\xA9\xF0\x9D\x84\x9E", "2|a|a", "END"}},
        {"UTF-16BE", utf16(u"<a>\u20ac</a>", false), {"1||a", "3|a|\xE2\x82\xAC", "2|a|a", "END"}},
        // Without a mark every byte is the character of the same value.
        {"no mark", "<a>\xE9\xC3\xA9</a>", {"1||a", "3|a|\xC3\xA9\xC3\x83\xC2\xA9", "2|a|a", "END"}},
        // A mark with nothing after it is no mark: its bytes are characters of their own.
        {"lone UTF-16 mark", "\xFF\xFE", {"FAIL:Unexpected End of File"}},
        {"lone UTF-8 mark", "\xEF\xBB\xBF", {"FAIL:Unexpected End of File"}},
        // Marks inside the text vanish; a zero character ends it.
        {"mark inside", "\xEF\xBB\xBF<a>x\xEF\xBB\xBFy</a>", {"1||a", "3|a|xy", "2|a|a", "END"}},
        {"zero ends the text", std::string("<a/>\0<b/>", 9), {"1||a", "2|a|a", "END"}},
        {"UTF-8 cut short by the end", "\xEF\xBB\xBF<a/>\xE2\x82", {"1||a", "2|a|a", "END"}},
        {"odd UTF-16 byte at the end", utf16(u"<a/>", true) + "<", {"1||a", "2|a|a", "END"}},
        // Bytes that start no UTF-8 sequence stand for themselves.
        {"stray UTF-8 bytes",
         "\xEF\xBB\xBF<a>\x80\xFF</a>",
         {"1||a", "3|a|\xC2\x80\xC3\xBF", "2|a|a", "END"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(traceBytes(c.bytes), c.expected) << c.what;
}

// New data replaces whatever the parser had left to read, however much that was, and reads as it
// would in a parser of its own; no data leaves nothing to read.
TEST(XMLParser, NewDataReplacesWhatWasLeftToRead) {
    const std::string first = "\xEF\xBB\xBF<a x=\"1\"><b>\xC3\xA9t\xC3\xA9</b><c/></a>";
    const struct {
        const char* what;
        int readBefore; // elements of the first text read before the new data
        std::string second;
    } cases[] = {
        {"nothing read yet", 0, "<z/>"},
        {"one element read", 1, "<z>text</z>"},
        {"all but the end read", 5, "<z/>"},
        {"everything read", 7, "<y><z/></y>"},
        {"longer data after shorter", 1, "<a>" + std::string(300, 'x') + "</a>"},
        {"UTF-16 after UTF-8", 2, std::string("\xFF\xFE<\0q\0/\0>\0", 10)},
        {"no data after some", 2, ""},
    };
    for (const auto& c : cases) {
        XMLParser parser;
        parser.OpenData(reinterpret_cast<const unsigned char*>(first.data()), first.size());
        XMLElement element;
        for (int i = 0; i < c.readBefore; ++i)
            parser.NextElement(&element);
        const bool opened = parser.OpenData(reinterpret_cast<const unsigned char*>(c.second.data()), c.second.size());
        EXPECT_EQ(opened, !c.second.empty()) << c.what;
        EXPECT_EQ(trace(parser), traceBytes(c.second)) << c.what;
    }
    EXPECT_EQ(traceBytes(""), (Lines{"END"}));
}

TEST(XMLParser, OpensFilesAndReportsWhatCannotBeRead) {
    TempDir dir;
    dir.write("empty.xml", "");
    dir.write("Res/Good.xml", "<a>\n<b/>\n</a>");
    const std::wstring missing = platform::TextCodec::fromUtf8(dir.file("missing.xml"));
    const std::wstring empty = platform::TextCodec::fromUtf8(dir.file("empty.xml"));
    for (const std::wstring& path : {missing, empty}) {
        XMLParser parser;
        EXPECT_FALSE(parser.OpenFile(path));
        EXPECT_TRUE(parser.HasFailed());
        EXPECT_EQ(parser.GetErrorText(), L"Unable to open file " + path);
        EXPECT_EQ(parser.GetLineNumber(), 0);
    }

    XMLParser parser;
    const std::string good = dir.file("res/good.xml"); // letter case does not matter
    ASSERT_TRUE(parser.OpenFileNarrow(good));
    EXPECT_FALSE(parser.HasFailed());
    EXPECT_EQ(parser.GetFileName(), std::wstring(good.begin(), good.end()));
    EXPECT_EQ(parser.GetLineNumber(), 1);
    XMLElement element;
    ASSERT_TRUE(parser.NextElement(&element)); // <a>
    ASSERT_TRUE(parser.NextElement(&element)); // <b/>
    EXPECT_EQ(parser.GetLineNumber(), 2);
    EXPECT_EQ(trace(parser), (Lines{"2|a/b|b", "2|a|a", "END"}));
    EXPECT_EQ(parser.GetLineNumber(), 3);

    // A failed open keeps the previous text; a second open starts afresh.
    ASSERT_TRUE(parser.OpenFileNarrow(good));
    ASSERT_TRUE(parser.NextElement(&element));
    EXPECT_FALSE(parser.OpenFile(missing));
    ASSERT_TRUE(parser.NextElement(&element));
    EXPECT_EQ(element.section, L"a");
    ASSERT_TRUE(parser.OpenFileNarrow(good));
    ASSERT_TRUE(parser.NextElement(&element));
    EXPECT_EQ(element.section, L"");
    EXPECT_FALSE(parser.HasFailed());
}

TEST(XMLParser, AttributeOrderPointsIntoTheMap) {
    XMLParser parser;
    XMLElement element;
    const std::string doc = "<a z=\"1\" y=\"2\" z=\"3\" / >";
    ASSERT_TRUE(parser.OpenData(reinterpret_cast<const unsigned char*>(doc.data()), doc.size()));
    ASSERT_TRUE(parser.NextElement(&element));
    EXPECT_EQ(element.attributes.size(), 2u);
    ASSERT_EQ(element.attributeOrder.size(), 3u);
    auto it = element.attributeOrder.begin();
    EXPECT_EQ((*it)->first, L"z");
    EXPECT_EQ(*it, *std::next(it, 2)); // both occurrences refer to the one entry
    EXPECT_EQ((*it)->second, L"3");
    // A copy keeps the order but owns its entries.
    XMLElement copy = element;
    copy.attributes[L"z"] = L"changed";
    EXPECT_EQ(element.attributeOrder.front()->second, L"3");
    EXPECT_EQ(copy.attributeOrder.front()->second, L"changed");
    XMLElement assigned;
    assigned = copy;
    EXPECT_EQ(assigned.attributeOrder.size(), 3u);
    EXPECT_TRUE(assigned.attributeOrder.back() == assigned.attributes.find(L"z"));
    // The next read empties the record.
    ASSERT_TRUE(parser.NextElement(&element));
    EXPECT_EQ(element.type, XMLElement::kEndTag);
    EXPECT_TRUE(element.attributes.empty());
    EXPECT_TRUE(element.attributeOrder.empty());

    // AddAttribute: a new name answers true, a repeat false; "/" is stored but not listed.
    XMLElement record;
    EXPECT_TRUE(parser.AddAttribute(&record, L"k", L"1"));
    EXPECT_FALSE(parser.AddAttribute(&record, L"k", L"2"));
    EXPECT_TRUE(parser.AddAttribute(&record, L"/", L""));
    EXPECT_EQ(record.GetAttribute(L"k", L""), L"2");
    EXPECT_EQ(record.attributeOrder.size(), 2u);
    EXPECT_TRUE(XMLElement::HasAttribute(&record, L"/"));
}

TEST(XMLElement, TypedAttributeAccess) {
    XMLElement element;
    element.attributes = {{L"dec", L"42"},  {L"neg", L"-7"}, {L"hex", L"0x1F"},
                          {L"bad", L"12a"}, {L"empty", L""}, {L"minus", L"-"}};
    struct Case {
        const wchar_t* name;
        int expected;
    };
    const Case cases[] = {{L"dec", 42},   {L"neg", -7},  {L"hex", 31},   {L"bad", 99},
                          {L"empty", 99}, {L"minus", 0}, {L"absent", 99}};
    for (const Case& c : cases)
        EXPECT_EQ(element.GetAttributeInt(c.name, 99), c.expected) << xmlUtf8(c.name);
    EXPECT_EQ(element.GetAttribute(L"dec", L"d"), L"42");
    EXPECT_EQ(element.GetAttribute(L"absent", L"d"), L"d");
    EXPECT_TRUE(XMLElement::HasAttribute(&element, L"empty"));
    EXPECT_FALSE(XMLElement::HasAttribute(&element, L"absent"));
    EXPECT_FALSE(XMLElement::HasAttribute(nullptr, L"dec"));
}

TEST(XMLParser, DecodeXmlEntities) {
    struct Case {
        const wchar_t* text;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {L"&lt;&foo;&amp", L"<&&amp"},
        {L"&lt;&gt;&amp;&quot;&apos;", L"<>&\"'"},
        {L"a&nbsp;&nbsp;b&cr;c", L"a  b\nc"},
        {L"&#65;&#x41;&LT;", L"&&&"}, // numeric forms and other spellings are unknown
        {L"fish & chips; salt", L"fish & salt"},
        {L"&;", L"&"},
        {L"no entity", L"no entity"},
        {L"&&amp;", L"&"},
        {L"", L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeXmlEntities(c.text), c.expected) << xmlUtf8(c.text);
}
