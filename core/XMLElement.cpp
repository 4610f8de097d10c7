/*
 * Copies parsed XML items and looks up their attributes, answering an absent or unusable attribute
 * with the caller's default.
 */
#include "core/XMLElement.h"

#include "core/CommonHelpers.h"

namespace Tide {

XMLElement::XMLElement() = default;
XMLElement::~XMLElement() = default;

XMLElement::XMLElement(const XMLElement& other)
    : type(other.type), section(other.section), value(other.value), instruction(other.instruction),
      attributes(other.attributes) {
    // Iterators taken from the other record would point into its map, so each is looked up again
    // by name; a repeated name yields a repeated entry.
    for (auto it : other.attributeOrder)
        attributeOrder.push_back(attributes.find(it->first));
}

XMLElement& XMLElement::operator=(const XMLElement& other) {
    // The temporary copy is moved in, and a moved std::map keeps its iterators valid.
    if (this != &other) *this = XMLElement(other);
    return *this;
}

std::wstring XMLElement::GetAttribute(const std::wstring& name, const std::wstring& defaultValue) const {
    auto it = attributes.find(name);
    return it == attributes.end() ? defaultValue : it->second;
}

int XMLElement::GetAttributeInt(const std::wstring& name, int defaultValue) const {
    auto it = attributes.find(name);
    if (it == attributes.end() || it->second.empty()) return defaultValue;
    int value = 0;
    return StringToIntW(it->second, value) ? value : defaultValue;
}

bool XMLElement::HasAttribute(const XMLElement* element, const std::wstring& name) {
    return element != nullptr && element->attributes.count(name) != 0;
}

} // namespace Tide
