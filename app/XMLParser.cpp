/*
 * Keeps the reader's line number, failed flag and error text, and answers every open and every
 * request for an element with false, so a loop over NextElement ends at once.
 */
#include "app/XMLParser.h"

namespace Tide {

XMLParser::XMLParser() = default;
XMLParser::~XMLParser() = default;

bool XMLParser::OpenFile(const std::wstring& path) {
    m_lineNumber = 0;
    m_errorText = L"Unable to open file " + path;
    m_failed = true;
    return false;
}

bool XMLParser::OpenFileNarrow(const std::string& path) {
    // Widens byte by byte, with no UTF-8 decoding.
    return OpenFile(std::wstring(path.begin(), path.end()));
}

bool XMLParser::OpenData(const unsigned char* bytes, size_t count) {
    (void)bytes;
    (void)count;
    Init();
    return false;
}

void XMLParser::Init() {
    m_section.clear();
    m_errorText.clear();
    m_lineNumber = 1;
    m_failed = false;
}

bool XMLParser::Fail(const std::wstring& message) {
    m_failed = true;
    m_errorText = message;
    return false;
}

bool XMLParser::NextElement(XMLElement* out) {
    out->type = XMLElement::kNone;
    return false;
}

bool XMLParser::AddAttribute(XMLElement* element, const std::wstring& name, const std::wstring& value) {
    // A repeated name takes the later value and returns false. The name "/" is stored but kept out
    // of attributeOrder.
    auto [it, inserted] = element->attributes.insert_or_assign(name, value);
    if (name != L"/") element->attributeOrder.push_back(it);
    return inserted;
}

std::wstring DecodeXmlEntities(const std::wstring& text) {
    return text;
}

} // namespace Tide
