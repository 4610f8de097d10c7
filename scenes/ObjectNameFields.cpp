#include "scenes/ObjectNameFields.h"

#include "core/CommonHelpers.h"
#include "framework/AppServices.h"
#include "framework/StringManager.h"

namespace Tide {

namespace {

std::wstring LookUp(const std::string& key) {
    StringManager* strings = AppServices::GetStringManager();
    if (strings == nullptr) return std::wstring();
    return strings->GetString(StringToWString(key));
}

} // namespace

std::string GetNameFirstField(const std::string& name) {
    return name.substr(0, name.find('_'));
}

std::string GetNamePrefix(const std::string& name) {
    const size_t first = name.find('_');
    if (first == std::string::npos) return name;
    return name.substr(0, name.find('_', first + 1));
}

std::string GetNameThirdField(const std::string& name) {
    const size_t first = name.find('_');
    if (first == std::string::npos) return std::string();
    const size_t second = name.find('_', first + 1);
    if (second == std::string::npos) return std::string();
    const size_t third = name.find('_', second + 1);
    return name.substr(second + 1, third == std::string::npos ? std::string::npos : third - second - 1);
}

bool IsAllDigits(const std::string& text) {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

std::wstring GetHidenObjectText(const std::string& name) {
    const std::string kind = GetNameThirdField(name);
    if (kind == "o") return LookUp(name);
    if (IsAllDigits(kind)) return LookUp(GetNameFirstField(name) + "_OBJECT_GROUP_" + kind);
    return std::wstring();
}

// ---- Inventory items ----

std::wstring ItemIdFromObjectName(const std::wstring& objectName) {
    static const std::wstring prefix = L"inv_", suffix = L"_o";
    // Both markers must be there and leave room for them: "inv_o" holds "inv_" but no id.
    if (objectName.find(prefix) == std::wstring::npos || objectName.find(suffix) == std::wstring::npos ||
        objectName.size() < prefix.size() + suffix.size())
        return objectName;
    return objectName.substr(prefix.size(), objectName.size() - prefix.size() - suffix.size());
}

std::wstring ItemIdFromObjectName(const std::string& objectName) {
    // Object names are ASCII; each byte becomes one character.
    return ItemIdFromObjectName(std::wstring(objectName.begin(), objectName.end()));
}

} // namespace Tide
