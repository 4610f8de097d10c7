#pragma once
#include <string>

namespace Tide {

// Game code keeps its state as named values in the player's profile through these functions,
// never through Profile directly. About a thousand call sites rely on the key rules:
// - scene-scoped: lower-case of (scene prefix + "_" + name), so a scene's values stay apart from
//   other scenes' and can be read from anywhere with the plain form by writing the prefix out;
// - plain: lower-case of the name (GAME_STATE and game_state are one key);
// - exact: the name unchanged (strings and the exact integers keep their case).
// Only ASCII letters change case. Nothing here saves the profile.

// The scene (or close-up) loaded last, lower-cased; set by the scene framework when it loads one.
void SetScenePrefix(const std::string& sceneName);
const std::wstring& GetScenePrefix();
std::wstring SceneScopedKey(const std::wstring& name);

void SetSceneInt(const std::wstring& name, int value);
int GetSceneInt(const std::wstring& name, int defaultValue);
void SetSceneBool(const std::wstring& name, bool value);
bool GetSceneBool(const std::wstring& name, bool defaultValue);
void SetSceneFloat(const std::wstring& name, float value);
float GetSceneFloat(const std::wstring& name, float defaultValue);

void SetProfileInt(const std::wstring& name, int value);
int GetProfileInt(const std::wstring& name, int defaultValue);
void SetProfileBool(const std::wstring& name, bool value);
bool GetProfileBool(const std::wstring& name, bool defaultValue);
void SetProfileFloat(const std::wstring& name, float value);
float GetProfileFloat(const std::wstring& name, float defaultValue);

void SetProfileString(const std::wstring& name, const std::wstring& value);
std::wstring GetProfileString(const std::wstring& name, const std::wstring& defaultValue);
void SetProfileIntExact(const std::wstring& name, int value);
// 0 when absent.
int GetProfileIntExact(const std::wstring& name);

} // namespace Tide
