/*
 * Looks up an element's attributes by name, giving the caller's default when one is absent.
 */
#include "app/XMLElement.h"

#include "app/CommonHelpers.h"

namespace Tide {

XMLElement::XMLElement() = default;
XMLElement::~XMLElement() = default;

std::wstring XMLElement::GetAttribute(const std::wstring& name, const std::wstring& defaultValue) const {
    auto it = attributes.find(name);
    return it == attributes.end() ? defaultValue : it->second;
}

// An empty value or one StringToIntW rejects gives the default too, so a result equal to it does
// not prove the attribute exists.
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
