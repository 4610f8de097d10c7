#pragma once
#include <cstdint>
#include <list>
#include <map>
#include <string>

namespace Tide {

// One item of an XML file as XMLParser::NextElement hands it out. A reader constructs one record
// and reuses it for every element of the file; each read resets it first.
class XMLElement {
public:
    using AttributeMap = std::map<std::wstring, std::wstring>;

    // Values of `type`.
    static constexpr int32_t kNone = 0;
    static constexpr int32_t kStartTag = 1;
    static constexpr int32_t kEndTag = 2;
    static constexpr int32_t kText = 3;
    static constexpr int32_t kInstruction = 4;
    static constexpr int32_t kComment = 5;

    XMLElement();
    ~XMLElement();
    // A copy's attribute order points into its own map, never into the original's.
    XMLElement(const XMLElement& other);
    XMLElement& operator=(const XMLElement& other);
    XMLElement(XMLElement&&) = default;
    XMLElement& operator=(XMLElement&&) = default;

    // The stored value, or `defaultValue` when the attribute is absent.
    std::wstring GetAttribute(const std::wstring& name, const std::wstring& defaultValue) const;
    // The value as an integer (decimal or 0x hexadecimal); the default when the attribute is
    // absent, empty or not a number.
    int GetAttributeInt(const std::wstring& name, int defaultValue) const;
    // False for a null element, else whether the attribute is there.
    static bool HasAttribute(const XMLElement* element, const std::wstring& name);

    int32_t type = kNone;
    // The open elements' names joined by "/" before this item was read: for a start tag the path
    // of its parent, for text and end tags the path that includes the enclosing element.
    std::wstring section;
    // The element name (start and end tags), the text, or the instruction name.
    std::wstring value;
    // An instruction's text after its name, or a comment's text.
    std::wstring instruction;
    // One entry per distinct name; a repeated name keeps its last value.
    AttributeMap attributes;
    // One entry per attribute occurrence in document order, pointing into `attributes`.
    std::list<AttributeMap::iterator> attributeOrder;
};

} // namespace Tide
