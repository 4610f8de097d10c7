/*
 * Keeps settings in five maps, one for each value type, and routes each getter, setter and Has
 * method to the map of its type. The getters share one lookup helper and differ in what they do on
 * a miss: those given a default return it silently, the others log a warning and return false,
 * zero or an empty value. Getters return copies, so a caller's result is unaffected by later
 * changes to the table.
 */
#include "core/TideProperties.h"

#include "core/CommonHelpers.h"
#include "engine/KLog.h"

namespace Tide {
namespace {

// Leaves `out` untouched on a miss, so callers preset it with their default. The lookup must not
// use operator[], which would insert the missing key and make the Has methods report it.
template <typename T> bool find(const TideProperties::Map<T>& map, const std::wstring& key, T& out) {
    auto it = map.find(key);
    if (it == map.end()) return false;
    out = it->second;
    return true;
}

} // namespace

TideProperties::TideProperties() = default;
TideProperties::~TideProperties() = default;

bool TideProperties::GetBoolean(const std::wstring& key, bool defaultValue) const {
    bool value = defaultValue;
    // The result can be ignored: on a miss `value` still holds the caller's default.
    find(m_booleans, key, value);
    return value;
}

bool TideProperties::GetBoolean(const std::wstring& key) const {
    bool value = false;
    if (!find(m_booleans, key, value))
        logMessage(
            "Tide::TideProperties::GetBoolean :Warning: %s Boolean Variable not found. {Default = false;}",
            WStringToString(key).c_str());
    return value;
}

int TideProperties::GetInteger(const std::wstring& key, int defaultValue) const {
    int value = defaultValue;
    find(m_integers, key, value);
    return value;
}

int TideProperties::GetInteger(const std::wstring& key) const {
    int value = 0;
    if (!find(m_integers, key, value))
        logMessage("Tide::TideProperties::GetInteger :Warning: %s Integer Variable not found. {Default = 0;}",
                   WStringToString(key).c_str());
    return value;
}

double TideProperties::GetDouble(const std::wstring& key, double defaultValue) const {
    double value = defaultValue;
    find(m_doubles, key, value);
    return value;
}

double TideProperties::GetDouble(const std::wstring& key) const {
    double value = 0.0;
    if (!find(m_doubles, key, value))
        logMessage("Tide::TideProperties::GetDouble :Warning: %s Double Variable not found. {Default = 0.0;}",
                   WStringToString(key).c_str());
    return value;
}

std::wstring TideProperties::GetString(const std::wstring& key, const std::wstring& defaultValue) const {
    std::wstring value = defaultValue;
    find(m_strings, key, value);
    return value;
}

std::wstring TideProperties::GetString(const std::wstring& key) const {
    std::wstring value;
    if (!find(m_strings, key, value))
        logMessage("Tide::TideProperties::GetString :Warning: %s String Variable not found. {Default = ;}",
                   WStringToString(key).c_str());
    return value;
}

TideProperties::StringVector TideProperties::GetStringVector(const std::wstring& key) const {
    StringVector value;
    if (!find(m_stringVectors, key, value))
        logMessage("Tide::TideProperties::GetStringVector :Warning: %s String Vector not found. Default = {}",
                   WStringToString(key).c_str());
    return value;
}

void TideProperties::SetBoolean(const std::wstring& key, bool value) {
    // Adds the key or replaces its value in this map alone. After SetInteger and SetBoolean with
    // the same key both values exist, and HasInteger and HasBoolean are both true.
    m_booleans[key] = value;
}
void TideProperties::SetInteger(const std::wstring& key, int value) {
    m_integers[key] = value;
}
void TideProperties::SetDouble(const std::wstring& key, double value) {
    m_doubles[key] = value;
}
void TideProperties::SetString(const std::wstring& key, const std::wstring& value) {
    m_strings[key] = value;
}
void TideProperties::SetStringVector(const std::wstring& key, const StringVector& value) {
    m_stringVectors[key] = value;
}

bool TideProperties::HasString(const std::wstring& key) const {
    return m_strings.count(key) != 0;
}
bool TideProperties::HasInteger(const std::wstring& key) const {
    return m_integers.count(key) != 0;
}
bool TideProperties::HasBoolean(const std::wstring& key) const {
    return m_booleans.count(key) != 0;
}
bool TideProperties::HasDouble(const std::wstring& key) const {
    return m_doubles.count(key) != 0;
}
bool TideProperties::HasStringVector(const std::wstring& key) const {
    return m_stringVectors.count(key) != 0;
}

// TidePropertiesParser does not call this before it reads. Parsing a second file into a filled
// table therefore overlays it: keys in both files take the later value, the others stay. Call
// Clear first when the table must hold one file only.
void TideProperties::Clear() {
    m_stringVectors.clear();
    m_booleans.clear();
    m_strings.clear();
    m_integers.clear();
    m_doubles.clear();
}

} // namespace Tide
