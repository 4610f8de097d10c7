/*
 * Turns a caller's name into a profile key by one of three rules and hands the typed value to the
 * single Profile instance. Scene-scoped calls use the prefix held at that moment, so
 * SetScenePrefix has to run before them. Profile keeps one map per type, so an int and a bool
 * under the same name are separate values.
 */
#include "core/NamedValueStore.h"

#include "core/CommonHelpers.h"
#include "core/Profile.h"

namespace Tide {
namespace {

// Built on the first call, so static constructors elsewhere can use it; while it is empty, scene
// keys begin with "_".
std::wstring& prefix() {
    static std::wstring value;
    return value;
}

Profile& storeProfile() {
    return *Profile::GetInstance();
}
std::wstring plainKey(const std::wstring& name) {
    return StringToLowerW(name);
}

// The profile keeps doubles; these accessors speak single precision, so a stored 0.1f comes back
// as exactly 0.1f.
float narrowed(double value) {
    // A value reloaded from the file's "0.100000" is the double 0.1, not the widened 0.1f; both
    // narrow to 0.1f.
    return float(value);
}

} // namespace

void SetScenePrefix(const std::string& sceneName) {
    prefix() = StringToLowerW(StringToWString(sceneName));
}
const std::wstring& GetScenePrefix() {
    return prefix();
}
std::wstring SceneScopedKey(const std::wstring& name) {
    // Prefix "attic" and name "Door_Open" give "attic_door_open", the key GetProfileInt also
    // builds from "Attic_Door_Open".
    return StringToLowerW(prefix() + L"_" + name);
}

void SetSceneInt(const std::wstring& name, int value) {
    storeProfile().SetInt(SceneScopedKey(name), value);
}
int GetSceneInt(const std::wstring& name, int defaultValue) {
    return storeProfile().GetInt(SceneScopedKey(name), defaultValue);
}
void SetSceneBool(const std::wstring& name, bool value) {
    storeProfile().SetBool(SceneScopedKey(name), value);
}
bool GetSceneBool(const std::wstring& name, bool defaultValue) {
    return storeProfile().GetBool(SceneScopedKey(name), defaultValue);
}
void SetSceneFloat(const std::wstring& name, float value) {
    storeProfile().SetFloat(SceneScopedKey(name), value);
}
float GetSceneFloat(const std::wstring& name, float defaultValue) {
    return narrowed(storeProfile().GetFloat(SceneScopedKey(name), defaultValue));
}

void SetProfileInt(const std::wstring& name, int value) {
    storeProfile().SetInt(plainKey(name), value);
}
int GetProfileInt(const std::wstring& name, int defaultValue) {
    return storeProfile().GetInt(plainKey(name), defaultValue);
}
void SetProfileBool(const std::wstring& name, bool value) {
    storeProfile().SetBool(plainKey(name), value);
}
bool GetProfileBool(const std::wstring& name, bool defaultValue) {
    return storeProfile().GetBool(plainKey(name), defaultValue);
}
void SetProfileFloat(const std::wstring& name, float value) {
    storeProfile().SetFloat(plainKey(name), value);
}
float GetProfileFloat(const std::wstring& name, float defaultValue) {
    return narrowed(storeProfile().GetFloat(plainKey(name), defaultValue));
}

void SetProfileString(const std::wstring& name, const std::wstring& value) {
    // With its case kept, "UserName" reaches the entry that Profile itself reads when loading a
    // user.
    storeProfile().SetString(name, value);
}
std::wstring GetProfileString(const std::wstring& name, const std::wstring& defaultValue) {
    return storeProfile().GetString(name, defaultValue);
}
void SetProfileIntExact(const std::wstring& name, int value) {
    // Same integer map as SetProfileInt, but a key stored here with ASCII capitals is out of
    // GetProfileInt's reach.
    storeProfile().SetInt(name, value);
}
int GetProfileIntExact(const std::wstring& name) {
    return storeProfile().GetInt(name, 0);
}

} // namespace Tide
