/*
 * Turns the bytes of an XML file into a stream of items, one for each successful NextElement call.
 * OpenFile loads the file, and OpenData decodes it at once into m_input, held in reverse so that
 * the next character is at the back. NextElement takes characters from there, settles the item's
 * type as it reads, and may put characters back for the next call. The path of open elements in
 * m_section lives across calls, and end tags are checked against it. When NextElement returns
 * false for a non-null record, m_failed tells an error from the plain end.
 */
#include "core/XMLParser.h"

#include "core/Buffer.h"
#include "core/CommonHelpers.h"
#include "platform/GamePath.h"
#include "platform/TextCodec.h"

#include <algorithm>

namespace Tide {

namespace {

// Text encodings a file can announce with its byte-order mark.
enum class FileEncoding { SingleByte, Utf8, Utf16Le, Utf16Be };

// A mark counts only when data follows it. A file of just FF FE has count 2, so it is read as the
// two single-byte characters 0xFF and 0xFE.
FileEncoding DetectEncoding(const unsigned char* bytes, size_t count) {
    if (count >= 3 && bytes[0] == 0xFF && bytes[1] == 0xFE) return FileEncoding::Utf16Le;
    if (count >= 3 && bytes[0] == 0xFE && bytes[1] == 0xFF) return FileEncoding::Utf16Be;
    // A UTF-8 mark counts only when at least one byte follows it.
    if (count >= 4 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) return FileEncoding::Utf8;
    return FileEncoding::SingleByte;
}

// The next character from `index`, advancing it; 0 at the end of the data. UTF-8 is read
// forgivingly on purpose (continuation bytes are not checked, and a byte that cannot start a
// sequence stands for the character of the same value), as the data files always were.
uint32_t DecodeNext(FileEncoding encoding, const unsigned char* bytes, size_t count, size_t& index) {
    if (index >= count) return 0;
    switch (encoding) {
    case FileEncoding::SingleByte:
        return bytes[index++];
    case FileEncoding::Utf8: {
        const platform::Utf8Char c =
            platform::TextCodec::decodeUtf8(bytes + index, count - index, platform::Utf8Policy::Latin1);
        // A sequence cut short by the end of the data (or by a zero byte) ends the text.
        if (c.kind != platform::Utf8Char::Kind::Character) {
            index = count;
            return 0;
        }
        index += c.length;
        return c.codePoint;
    }
    case FileEncoding::Utf16Le:
    case FileEncoding::Utf16Be: {
        auto unitAt = [&](size_t at) -> uint32_t {
            return encoding == FileEncoding::Utf16Le ? uint32_t(bytes[at] | (bytes[at + 1] << 8))
                                                     : uint32_t((bytes[at] << 8) | bytes[at + 1]);
        };
        // A lone byte at the end cannot form a 16-bit unit, so it is dropped and the text ends.
        if (index + 2 > count) {
            index = count;
            return 0;
        }
        const uint32_t unit = unitAt(index);
        index += 2;
        // A high surrogate followed by a low one becomes one code point: D83D DE00 gives (0x3D <<
        // 10 | 0x200) + 0x10000 = 0x1F600. Without a partner it is returned as it is, and the unit
        // after it is left for the next call.
        if (unit >= 0xD800 && unit <= 0xDBFF && index + 2 <= count) {
            const uint32_t low = unitAt(index);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                index += 2;
                return (((unit - 0xD800) << 10) | (low - 0xDC00)) + 0x10000;
            }
        }
        return unit;
    }
    }
    return 0;
}

// White space as the wide-character classification of the system the data was made on knows it:
// the ASCII spaces and the Unicode space characters, whatever the C library's locale says.
bool IsSpace(wchar_t c) {
    switch (uint32_t(c)) {
    case 0x09:
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x20:
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
        return true;
    default:
        return c >= 0x2000 && c <= 0x200A;
    }
}

// Names are matched in exact lower case. Any other name, a numeric reference included, gives '&',
// and DecodeXmlEntities skips the name itself, so "&foo;" becomes "&".
wchar_t EntityChar(const std::wstring& name) {
    if (name == L"lt") return L'<';
    if (name == L"amp") return L'&';
    if (name == L"gt") return L'>';
    if (name == L"quot") return L'"';
    if (name == L"apos") return L'\'';
    if (name == L"nbsp") return L' ';
    if (name == L"cr") return L'\n';
    return L'&';
}

} // namespace

XMLParser::XMLParser() = default;
XMLParser::~XMLParser() = default;

bool XMLParser::OpenFile(const std::wstring& path) {
    Buffer buffer;
    // An empty file is treated like one that cannot be opened. Line number 0 shows that no line
    // was read, since Init starts at 1.
    if (!buffer.LoadFromFile(path) || buffer.GetByteCount() == 0) {
        m_lineNumber = 0;
        m_errorText = L"Unable to open file " + path;
        m_failed = true;
        return false;
    }
    m_fileName = path;
    // OpenData decodes everything before it returns, so the local buffer is no longer needed
    // afterwards.
    return OpenData(buffer.GetData(), buffer.GetByteCount());
}

bool XMLParser::OpenFileNarrow(const std::string& path) {
    // Narrow paths are file-system paths, and those are UTF-8.
    return OpenFile(platform::GamePath::fromFileSystem(path));
}

bool XMLParser::OpenData(const unsigned char* bytes, size_t count) {
    Init();
    // The text is decoded straight into the input, which holds it back to front: one buffer,
    // reversed in place (a large file's text is fresh memory, and filling two costs twice).
    m_input.clear();
    if (bytes != nullptr && count > 0) {
        const FileEncoding encoding = DetectEncoding(bytes, count);
        m_input.reserve(count);
        size_t index = 0;
        while (index < count) {
            const uint32_t c = DecodeNext(encoding, bytes, count, index);
            // A zero character ends the text; whatever follows it in the data is ignored.
            if (c == 0) break;
            // Byte-order marks are dropped wherever they stand, the leading one included.
            if (c == 0xFEFF) continue;
            // Characters beyond the 16-bit range stay whole: our wide strings hold code points.
            m_input.push_back(wchar_t(c));
        }
        // Reading from the back makes it cheap to take a character off and to put some back, as
        // NextElement does with '<' and with generated end tags.
        std::reverse(m_input.begin(), m_input.end());
    }
    return !m_input.empty();
}

void XMLParser::Init() {
    m_section.clear();
    m_errorText.clear();
    m_lineNumber = 1;
    m_failed = false;
}

// Keeps only the latest message. The input stays where it is and NextElement does not look at
// m_failed, so a caller has to stop at the first false.
bool XMLParser::Fail(const std::wstring& message) {
    m_failed = true;
    m_errorText = message;
    return false;
}

// Repeated names share one map entry: for x="1" x="2" the order list gets the same iterator twice,
// and both show "2". A name of just "/" is kept out of the order list. The result is true when the
// name is new to this element.
bool XMLParser::AddAttribute(XMLElement* element, const std::wstring& name, const std::wstring& value) {
    auto [it, inserted] = element->attributes.insert_or_assign(name, value);
    if (name != L"/") element->attributeOrder.push_back(it);
    return inserted;
}

bool XMLParser::NextElement(XMLElement* out) {
    if (out == nullptr) return false;
    for (;;) {
        out->type = XMLElement::kNone;
        out->section = m_section;
        out->value.clear();
        out->instruction.clear();
        out->attributeOrder.clear();
        out->attributes.clear();

        bool quoted = false;
        // Blanks are only noted here and acted on at the next ordinary character. In text, runs of
        // them thus shrink to one space and those at either end vanish: "  a   b  " gives "a b".
        bool spacePending = false;
        bool nameDone = false;
        bool inValue = false;
        bool quoteSeen = false;
        std::wstring attrName;
        std::wstring attrValue;
        std::wstring lastAttrName;
        int32_t& type = out->type;
        std::wstring& value = out->value;

        auto emit = [&] {
            AddAttribute(out, DecodeXmlEntities(attrName), DecodeXmlEntities(attrValue));
            attrName.clear();
            attrValue.clear();
            lastAttrName.clear();
        };

        bool finished = false;
        while (!finished) {
            if (m_input.empty()) {
                // With no item begun, only blanks were left, which is the plain end. Once an item
                // has begun, running out is an error, even for text after the last tag.
                if (type == XMLElement::kNone) return false;
                return Fail(L"Unexpected End of File");
            }
            const wchar_t c = m_input.back();
            m_input.pop_back();
            if (c == L'\n') ++m_lineNumber;

            // Comments and instructions are handled before anything else, so quotes, '<' and '>'
            // inside them have no meaning of their own.
            if (type == XMLElement::kComment) {
                std::wstring& text = out->instruction;
                text.push_back(c);
                const size_t n = text.size();
                // The closing "-->" is collected with the text and then cut off: "<!-- a -->"
                // collects "a -->" and leaves "a ".
                if (c == L'>' && n >= 3 && text[n - 2] == L'-' && text[n - 3] == L'-') {
                    text.resize(n - 3);
                    finished = true;
                }
                continue;
            }
            if (type == XMLElement::kInstruction) {
                // Characters go to the name until the first blank; from then on they go to the
                // instruction text, that blank included. "<?xml a?>" gives "xml" and " a".
                std::wstring& target = (!out->instruction.empty() || IsSpace(c)) ? out->instruction : value;
                target.push_back(c);
                const size_t n = target.size();
                if (c == L'>' && n >= 2 && target[n - 2] == L'?') {
                    target.resize(n - 2);
                    finished = true;
                }
                continue;
            }

            bool ordinary = false;
            if (c == L'"') {
                quoted = !quoted;
                if (!quoted) quoteSeen = true;
                // In text the quotes are kept; in tags they only group.
                if (type == XMLElement::kStartTag || type == XMLElement::kEndTag) continue;
                ordinary = true;
            } else if (quoted) {
                // Between quotes, blanks, '<', '>' and control characters are plain content, in
                // text as well as in tags.
                ordinary = true;
            } else if (c == L'<') {
                if (type == XMLElement::kText) {
                    // This '<' opens the next item, so it goes back for the next call.
                    m_input.push_back(c);
                    finished = true;
                    continue;
                }
                if (type == XMLElement::kNone) {
                    type = XMLElement::kStartTag;
                    continue;
                }
                return Fail(L"Unexpected '<'");
            } else if (c == L'>') {
                if (type == XMLElement::kStartTag) {
                    // An empty element is recognised in three forms. In <a /> the slash was
                    // collected as an attribute name of its own, in <a x="1"/> it ends the last
                    // value, and in <a/> it ends the element name.
                    bool empty = false;
                    if (attrName == L"/") {
                        empty = true;
                    } else {
                        if (!attrName.empty()) {
                            const std::wstring name = DecodeXmlEntities(attrName);
                            AddAttribute(out, name, DecodeXmlEntities(attrValue));
                            lastAttrName = name;
                            attrName.clear();
                            attrValue.clear();
                        }
                        if (!lastAttrName.empty()) {
                            // <a x="1"/>: the slash ends up in the last value.
                            std::wstring& stored = out->attributes[lastAttrName];
                            if (!stored.empty() && stored.back() == L'/') {
                                stored = DecodeXmlEntities(stored.substr(0, stored.size() - 1));
                                empty = true;
                            }
                        } else if (!value.empty() && value.back() == L'/') {
                            value.pop_back();
                            empty = true;
                        }
                    }
                    if (empty) {
                        // The matching end tag is put back so that the next call returns it.
                        const std::wstring endTag = L"</" + value + L">";
                        // The input is reversed, so the tag goes in backwards: for <a/> the
                        // characters ">a/<" are appended, and '<' is read first.
                        m_input.insert(m_input.end(), endTag.rbegin(), endTag.rend());
                        attrName.clear();
                    }
                    if (!m_section.empty()) m_section.push_back(L'/');
                    // The name is added before its entities are decoded, and the end tag's name is
                    // compared in the same raw form. Empty elements enter the path too; their
                    // generated end tag takes them off again.
                    m_section += value;
                    finished = true;
                    continue;
                }
                if (type == XMLElement::kEndTag) {
                    // The last component must match and is then removed. With the path "a/b", </b>
                    // leaves "a"; with just "a" there is no slash, and </a> leaves the path empty.
                    const size_t slash = m_section.rfind(L'/');
                    if (slash == std::wstring::npos && m_section.empty()) return Fail(L"Unexpected End");
                    const size_t start = slash == std::wstring::npos ? 0 : slash + 1;
                    const std::wstring component = m_section.substr(start);
                    if (component != value)
                        return Fail(L"End '" + value + L"' Doesn't Match Start '" + component + L"'");
                    m_section.erase(slash == std::wstring::npos ? 0 : slash);
                    finished = true;
                    continue;
                }
                return Fail(L"Unexpected '>'");
            } else if (c == L'/' && type == XMLElement::kStartTag && value.empty()) {
                // Only a slash ahead of the name makes an end tag; a later one belongs to the name
                // or to an attribute.
                type = XMLElement::kEndTag;
                continue;
            } else if (c == L'?' && type == XMLElement::kStartTag && value.empty()) {
                type = XMLElement::kInstruction;
                continue;
            } else if (IsSpace(c)) {
                if (!value.empty()) spacePending = true;
                // The blank after "!--" is what turns the tag into a comment, and it is not part
                // of the comment's text.
                if (type == XMLElement::kStartTag && value == L"!--") type = XMLElement::kComment;
                continue;
            } else if (uint32_t(c) <= 0x20) {
                // Control characters that are not white space are refused here; inside quotes,
                // comments and instructions the branches above have already accepted them.
                return Fail(L"Illegal Character");
            } else {
                ordinary = true;
            }

            if (!ordinary) continue;
            if (type == XMLElement::kNone) type = XMLElement::kText;
            if (type == XMLElement::kEndTag || type == XMLElement::kText) {
                if (spacePending) {
                    value.push_back(L' ');
                    spacePending = false;
                }
                value.push_back(c);
                continue;
            }
            // Inside a start tag.
            if (spacePending) {
                // The first blank after the element name ends that name; later ones separate
                // attributes.
                if (!nameDone) {
                    nameDone = true;
                    inValue = false;
                } else if (!inValue) {
                    // A blank then anything but '=': the pending attribute had no value.
                    if (c != L'=') {
                        // In <a x y="1"> the attribute x is stored with an empty value when y
                        // arrives. In x = "1" the '=' follows the blank, so x goes on waiting for
                        // its value.
                        emit();
                        inValue = false;
                    }
                } else if (!attrValue.empty() || quoteSeen) {
                    // A blank ends a value only once the value has content or a closed pair of
                    // quotes. In x= "1" the blank stands before the value and is ignored; in x=""
                    // y="2" quoteSeen lets the empty value count as complete.
                    emit();
                    inValue = false;
                }
                spacePending = false;
            }
            if (!nameDone) {
                value.push_back(c);
            } else if (!inValue && c == L'=') {
                inValue = true;
                // Quotes around an earlier value must not make this one look complete.
                quoteSeen = false;
            } else if (!inValue) {
                attrName.push_back(c);
            } else {
                attrValue.push_back(c);
            }
        }

        if (!attrName.empty()) AddAttribute(out, DecodeXmlEntities(attrName), DecodeXmlEntities(attrValue));
        // Names and text are decoded last, so an entity cannot act as markup or be folded away as
        // a blank: "&lt;" opens no tag, and "a&nbsp;&nbsp;b" keeps both spaces. The text in
        // out->instruction stays undecoded.
        value = DecodeXmlEntities(value);
        // A skipped comment restarts the outer loop, which resets the record before reading the
        // next item.
        if (type == XMLElement::kComment && !m_keepComments) continue;
        return true;
    }
}

// Works in one pass from left to right and does not look again at what it has produced, so
// "&amp;lt;" gives "&lt;".
std::wstring DecodeXmlEntities(const std::wstring& text) {
    const size_t lastSemicolon = text.rfind(L';');
    if (lastSemicolon == std::wstring::npos) return text;
    std::wstring result;
    result.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        // An '&' after the last semicolon cannot open an entity and is copied as it is. For an
        // earlier one the search below is certain to find a semicolon, so the substring and the
        // new index stay in range.
        if (text[i] == L'&' && i < lastSemicolon) {
            const size_t semicolon = text.find(L';', i + 1);
            result.push_back(EntityChar(text.substr(i + 1, semicolon - i - 1)));
            i = semicolon + 1;
            continue;
        }
        result.push_back(text[i]);
        ++i;
    }
    return result;
}

} // namespace Tide
