/*
 * Reads property files in two forms and passes each value to the table's setters. The XML side
 * descends over a stream of elements: ParsePropertiesFile opens the reader, ParseDocument accepts
 * the root, ParseProperties walks its children, and StoreValue reads one value through
 * ParseSingleElement or ParseStringArray. They all pull from the one reader in m_parser, so each
 * must consume exactly its own element, end tag included; a false return unwinds the whole chain.
 * The binary side needs no reader: it loops over typed blocks in a Buffer, in the layout
 * TidePropertiesWriter produces.
 */
#include "core/TidePropertiesParser.h"

#include "core/Buffer.h"
#include "core/CommonHelpers.h"
#include "core/TideProperties.h"
#include "core/TidePropertiesWriter.h"
#include "core/XMLParser.h"
#include "engine/KLog.h"

#include <cstring>
#include <memory>

namespace Tide {
namespace {

// Assembles the number from the lowest byte up, whatever the machine's own byte order: the bytes
// 2C 01 00 00 give 300.
uint32_t readUint32(Buffer& buffer) {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= uint32_t(buffer.ReadByte()) << (8 * i);
    return value;
}

// Collects the bit pattern lowest byte first and copies it into the double. The cast before the
// shift matters: shifts of up to 56 bits do not fit in an int.
double readDouble(Buffer& buffer) {
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits |= uint64_t(buffer.ReadByte()) << (8 * i);
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The read position is counted in bits, so the byte count is scaled to match: 10 bytes end at bit
// 80.
bool atEnd(const Buffer& buffer) {
    return buffer.GetReadPosBits() >= buffer.GetByteCount() * 8u;
}

// Clears the parser pointer however a parse ends.
struct ParserScope {
    XMLParser*& slot;
    std::unique_ptr<XMLParser> parser{new XMLParser};
    // `slot` refers to the caller's pointer itself, so the destructor can reset it before the
    // parser it points to is destroyed. Fail relies on this: a null pointer means there is no line
    // or file to add.
    explicit ParserScope(XMLParser*& s) : slot(s) { slot = parser.get(); }
    ~ParserScope() { slot = nullptr; }
};

} // namespace

bool IsXmlPropertiesFileName(const std::wstring& fileName) {
    return LowerCaseCopyW(GetFileExtensionW(fileName)) == L"xml";
}

TidePropertiesParser::TidePropertiesParser() = default;
TidePropertiesParser::~TidePropertiesParser() = default;

void TidePropertiesParser::Fail(const std::wstring& message) {
    // Later errors are often consequences of the first, and ParseDocument may report again while
    // unwinding, so they are dropped here.
    if (m_failed) return;
    m_failed = true;
    m_errorText = message;
    if (m_parser) {
        if (m_parser->GetLineNumber() > 0)
            m_errorText += StrFormatW(L" on Line %d", m_parser->GetLineNumber());
        if (!m_parser->GetFileName().empty()) m_errorText += L" in File '" + m_parser->GetFileName() + L"' ";
    }
    logMessage("Tide::TidePropertiesParser::Fail :Error: %s", WStringToString(m_errorText).c_str());
}

bool TidePropertiesParser::ParsePropertiesFile(const std::wstring& fileName) {
    if (!IsXmlPropertiesFileName(fileName)) return ParsePropertiesFileBinary(fileName);
    m_failed = false;
    m_errorText.clear();

    ParserScope scope(m_parser);
    if (!m_parser->OpenFile(fileName)) {
        logMessage(
            "Tide::TidePropertiesParser::ParsePropertiesFile :Warning: Properties File not found: \"%s\".",
            WStringToString(fileName).c_str());
        return false;
    }
    // Parsing goes on without a table. Each store tests the pointer, so the return value still
    // tells whether the file is well formed.
    if (!m_properties)
        logMessage(
            "Tide::TidePropertiesParser::ParsePropertiesFile :Warning: Attempting to Parse Properties File "
            "\"%s\" with NULL Properties Pointer.",
            WStringToString(fileName).c_str());
    ParseDocument();
    return !m_failed;
}

void TidePropertiesParser::ParseDocument() {
    XMLElement element;
    if (!m_parser->HasFailed()) {
        while (m_parser->NextElement(&element)) {
            if (element.type == XMLElement::kStartTag) {
                if (element.value != L"Properties") {
                    Fail(L"Invalid Section '" + element.value + L"'");
                    break;
                }
                // False means either that Fail was called or that the elements ran out before the
                // end tag. In the second case the check after the loop picks up the reader's
                // error, if it has one.
                if (!ParseProperties()) break;
            } else if (element.type == XMLElement::kText) {
                Fail(L"Element Not Expected '" + element.value + L"'");
                break;
            }
        }
    }
    if (m_parser->HasFailed()) Fail(m_parser->GetErrorText());
}

// Expects the start tag of "Properties" to be consumed already. StoreValue takes each child's end
// tag with it, so an end tag seen here can only be the one that closes the section.
bool TidePropertiesParser::ParseProperties() {
    XMLElement element;
    while (m_parser->NextElement(&element)) {
        switch (element.type) {
        case XMLElement::kStartTag:
            if (!StoreValue(element.value, element.GetAttribute(L"id", L""))) return false;
            break;
        case XMLElement::kEndTag:
            return true;
        case XMLElement::kText:
            Fail(L"Element Not Expected '" + element.value + L"'");
            return false;
        default:
            break;
        }
    }
    return false;
}

// Reads the value of the element just opened and stores it under `key`.
bool TidePropertiesParser::StoreValue(const std::wstring& type, const std::wstring& key) {
    // Our writer names a list "StringVector"; older files call it "StringArray". Both are lists.
    if (type == L"StringArray" || type == L"StringVector") {
        std::vector<std::wstring> items;
        // The list is collected completely before it is stored, so an error inside it leaves an
        // earlier value of the key as it was.
        if (!ParseStringArray(items)) return false;
        if (m_properties) m_properties->SetStringVector(key, items);
        return true;
    }
    if (type != L"String" && type != L"Boolean" && type != L"Integer" && type != L"Double") {
        Fail(L"Invalid Section '" + type + L"'");
        return false;
    }
    std::wstring text;
    if (!ParseSingleElement(text)) return false;
    if (type == L"String") {
        if (m_properties) m_properties->SetString(key, text);
    } else if (type == L"Boolean") {
        // Only the comparison ignores case; the error message quotes the text as written. An empty
        // text matches neither group and is an error, while for a String it is a valid value.
        const std::wstring word = UpperCaseCopyW(text);
        bool value = false;
        if (word == L"1" || word == L"YES" || word == L"ON" || word == L"TRUE") {
            value = true;
        } else if (!(word == L"0" || word == L"NO" || word == L"OFF" || word == L"FALSE")) {
            Fail(L"Invalid Boolean Value: '" + text + L"'");
            return false;
        }
        if (m_properties) m_properties->SetBoolean(key, value);
    } else if (type == L"Integer") {
        int value = 0;
        // The setter is reached only after the conversion succeeds, so a bad number ends the parse
        // without changing the key.
        if (!StringToIntW(text, value)) {
            Fail(L"Invalid Integer Value: '" + text + L"'");
            return false;
        }
        if (m_properties) m_properties->SetInteger(key, value);
    } else {
        double value = 0.0;
        if (!StringToDoubleW(text, value)) {
            Fail(L"Invalid Double Value: '" + text + L"'");
            return false;
        }
        if (m_properties) m_properties->SetDouble(key, value);
    }
    return true;
}

// The XML reader has already replaced the entities the writer put in; decoding the text a second
// time would turn a written "&amp;lt;" into "<" instead of "&lt;".
bool TidePropertiesParser::ParseSingleElement(std::wstring& text) {
    // With no text before the end tag the result stays empty and the call still succeeds.
    text.clear();
    XMLElement element;
    while (m_parser->NextElement(&element)) {
        switch (element.type) {
        case XMLElement::kText:
            text = element.value;
            break;
        case XMLElement::kStartTag:
            Fail(L"Unexpected Section: '" + element.value + L"'");
            return false;
        case XMLElement::kEndTag:
            return true;
        default:
            break;
        }
    }
    return false;
}

// Each item is a nested "String" element, read up to and including its own end tag. The end tag
// met in this loop is therefore the list's.
bool TidePropertiesParser::ParseStringArray(std::vector<std::wstring>& items) {
    items.clear();
    XMLElement element;
    while (m_parser->NextElement(&element)) {
        switch (element.type) {
        case XMLElement::kStartTag: {
            if (element.value != L"String") {
                Fail(L"Invalid Section '" + element.value + L"'");
                return false;
            }
            std::wstring text;
            if (!ParseSingleElement(text)) return false;
            items.push_back(text);
            break;
        }
        case XMLElement::kText:
            Fail(L"Element Not Expected '" + element.value + L"'");
            return false;
        case XMLElement::kEndTag:
            return true;
        default:
            break;
        }
    }
    return false;
}

// Problems here are reported by the return value and not through Fail, so HasFailed stays false
// even after a bad header.
bool TidePropertiesParser::ParsePropertiesFileBinary(const std::wstring& fileName) {
    m_failed = false;
    m_errorText.clear();
    if (!m_properties)
        logMessage(
            "Tide::TidePropertiesParser::ParsePropertiesFileBinary :Warning: Attempting to Parse Properties "
            "File \"%s\" with NULL Properties Pointer.",
            WStringToString(fileName).c_str());
    Buffer buffer;
    if (!buffer.LoadFromFile(fileName)) return false;
    unsigned char magic[4];
    for (unsigned char& b : magic)
        b = buffer.ReadByte();
    if (std::memcmp(magic, kBinaryPropertiesMagic, 4) != 0) {
        logMessage(
            "Tide::TidePropertiesParser::ParsePropertiesFileBinary :Error: Failed to Parse Binary Properties "
            "File \"%s\" with Bad Header.",
            WStringToString(fileName).c_str());
        return false;
    }
    TideProperties* props = m_properties;
    while (!atEnd(buffer)) {
        // Each block starts with its type and entry count, followed by that many entries of key
        // and value. The blocks may come in any order, since the type alone selects the setter.
        const uint32_t type = readUint32(buffer);
        const int32_t count = int32_t(readUint32(buffer));
        // The writer emits a block header even for an empty map, so a count of 0 is normal and the
        // next header follows directly.
        if (type > kBlockStringVectors || count <= 0) continue;
        for (int32_t i = 0; i < count; ++i) {
            // Data that ends between two entries keeps what was read so far and counts as success.
            if (atEnd(buffer)) return true;
            const std::wstring key = buffer.ReadUtf8String();
            switch (type) {
            case kBlockStrings: {
                // The writer escapes every text once; it is decoded exactly once here.
                const std::wstring value = DecodeXmlEntities(buffer.ReadUtf8String());
                if (props) props->SetString(key, value);
                break;
            }
            case kBlockBooleans: {
                const bool value = buffer.ReadByte() != 0;
                if (props) props->SetBoolean(key, value);
                break;
            }
            case kBlockIntegers: {
                // The conversion restores the sign: -1 is stored as FF FF FF FF and comes back as
                // -1.
                const int value = int(readUint32(buffer));
                if (props) props->SetInteger(key, value);
                break;
            }
            case kBlockDoubles: {
                const double value = readDouble(buffer);
                if (props) props->SetDouble(key, value);
                break;
            }
            default: {
                // A list entry carries its own item count after the key. A count of 0 or less
                // skips the loop and stores an empty list.
                const int32_t itemCount = int32_t(readUint32(buffer));
                std::vector<std::wstring> items;
                // A damaged count must not make us spin past the end of the data.
                for (int32_t j = 0; j < itemCount && !atEnd(buffer); ++j)
                    items.push_back(DecodeXmlEntities(buffer.ReadUtf8String()));
                if (props) props->SetStringVector(key, items);
                break;
            }
            }
        }
    }
    return true;
}

} // namespace Tide
