#include "app/TideAppBase.h"

#include "core/CommonHelpers.h"
#include "core/TideProperties.h"
#include "core/TidePropertiesParser.h"
#include "core/TidePropertiesWriter.h"
#include "engine/KLog.h"
#include "engine/KSound.h"

// The application's settings file and properties, and the music and sound volumes.

namespace Tide {
namespace {

// The settings keys, in the order they are read and written.
const wchar_t* const kKeyWindowed = L"IsWindowed";
const wchar_t* const kKeyMusicVolume = L"MusicVolume";
const wchar_t* const kKeySfxVolume = L"SfxVolume";
const wchar_t* const kKeyMuted = L"Muted";
const wchar_t* const kKeyVSync = L"WaitForVSync";
const wchar_t* const kKeyBufferedRender = L"IsBuferedRender";
const wchar_t* const kShippedSettings = L"res/resdb/settings.xml";
const wchar_t* const kPlayerSettings = L"settings.xml";

int clampVolume(int volume) {
    return volume < 0 ? 0 : (volume > 100 ? 100 : volume);
}

} // namespace

// ---- Settings and application properties ----

std::wstring TideAppBase::PlayerSettingsPath() const {
    return GetAppDataFolder() + kPlayerSettings;
}

void TideAppBase::ReadSettings() {
    if (!mAppProperties) mAppProperties = new TideProperties();
    TidePropertiesParser parser;
    parser.SetProperties(mAppProperties);
    parser.ParsePropertiesFile(kShippedSettings);
    // The player's file replaces the shipped values key by key.
    parser.ParsePropertiesFile(PlayerSettingsPath());

    // A key is taken only when the store holds a value of the key's own type.
    if (mAppProperties->HasBoolean(kKeyWindowed))
        mWindowed = mAppProperties->GetBoolean(kKeyWindowed, mWindowed);
    if (mAppProperties->HasInteger(kKeyMusicVolume))
        mMusicVolume = mAppProperties->GetInteger(kKeyMusicVolume, 85);
    if (mAppProperties->HasInteger(kKeySfxVolume)) mSfxVolume = mAppProperties->GetInteger(kKeySfxVolume, 85);
    if (mAppProperties->HasBoolean(kKeyMuted))
        mMuteCount = mAppProperties->GetBoolean(kKeyMuted, false) ? 1 : 0;
    if (mAppProperties->HasBoolean(kKeyVSync)) mWaitForVSync = mAppProperties->GetBoolean(kKeyVSync, true);
    if (mAppProperties->HasBoolean(kKeyBufferedRender))
        mBufferedRender = mAppProperties->GetBoolean(kKeyBufferedRender, true);
    // A volume a hand-edited file put out of range is brought back into it.
    mMusicVolume = clampVolume(mMusicVolume);
    mSfxVolume = clampVolume(mSfxVolume);
}

void TideAppBase::WriteSettings() {
    if (!mAppProperties) return;
    // Full screen forced by a small desktop is not saved: on a larger one the game opens as the
    // player left it.
    mAppProperties->SetBoolean(kKeyWindowed, mFullScreenForced ? mWindowedSetting : mWindowed);
    mAppProperties->SetInteger(kKeyMusicVolume, mMusicVolume);
    mAppProperties->SetInteger(kKeySfxVolume, mSfxVolume);
    // A mute the game made by itself (not the player's choice) is not saved.
    mAppProperties->SetBoolean(kKeyMuted, mMuteCount - mAutoMuteCount > 0);
    mAppProperties->SetBoolean(kKeyVSync, IsVSyncEnabled());
    mAppProperties->SetBoolean(kKeyBufferedRender, mBufferedRender);
    WritePlayerSettings();
}

bool TideAppBase::WritePlayerSettings() const {
    TidePropertiesWriter writer;
    writer.SetProperties(mAppProperties);
    return writer.WritePropertiesFile(PlayerSettingsPath());
}

bool TideAppBase::LoadDefaults() {
    if (!mDefaultProperties) mDefaultProperties = new TideProperties();
    TidePropertiesParser parser;
    parser.SetProperties(mDefaultProperties);
    return parser.ParsePropertiesFile(mDefaultFilePath);
}

bool TideAppBase::GetAppPropertyStringVector(const std::wstring& key, std::vector<std::wstring>* out) const {
    if (!mAppProperties || !out || !mAppProperties->HasStringVector(key)) return false;
    *out = mAppProperties->GetStringVector(key);
    return true;
}

bool TideAppBase::GetAppPropertyString(const std::wstring& key, std::wstring* out) const {
    if (!mAppProperties || !out || !mAppProperties->HasString(key)) return false;
    *out = mAppProperties->GetString(key);
    return true;
}

bool TideAppBase::GetAppPropertyInt(const std::wstring& key, int* out) const {
    if (!mAppProperties || !out || !mAppProperties->HasInteger(key)) return false;
    *out = mAppProperties->GetInteger(key);
    return true;
}

bool TideAppBase::GetAppPropertyBool(const std::wstring& key, bool* out) const {
    if (!mAppProperties || !out || !mAppProperties->HasBoolean(key)) return false;
    *out = mAppProperties->GetBoolean(key);
    return true;
}

bool TideAppBase::SetAppPropertyString(const std::wstring& key, const std::wstring& value, bool writeNow) {
    if (!mAppProperties) return false;
    mAppProperties->SetString(key, value);
    if (writeNow) WritePlayerSettings();
    return true;
}

bool TideAppBase::SetAppPropertyInt(const std::wstring& key, int value, bool writeNow) {
    if (!mAppProperties) return false;
    mAppProperties->SetInteger(key, value);
    if (writeNow) WritePlayerSettings();
    return true;
}

bool TideAppBase::SetAppPropertyBool(const std::wstring& key, bool value, bool writeNow) {
    if (!mAppProperties) return false;
    mAppProperties->SetBoolean(key, value);
    if (writeNow) WritePlayerSettings();
    return true;
}

// ---- Volumes ----
// The stored volumes are always the player's (0..100), also while muted: the settings file
// and Unmute rely on them; only the level handed to the sound layer drops to 0.

void TideAppBase::ApplyGlobalLevels(int musicLevel, int soundLevel) {
    mMusicLevel = musicLevel;
    mSoundLevel = soundLevel;
    KSound::setGlobalVolumes(mMusicLevel, mSoundLevel);
}

void TideAppBase::SetMusicVolume(int volume, bool temporary) {
    const int previous = mMusicVolume;
    if (volume < 0 || volume > 100)
        logMessage("Tide::MusicSoundBase::SetGlobalMusicVolume: WARNING : Invalid music volume.");
    mMusicVolume = clampVolume(volume);
    if (mMusicManager) ApplyGlobalLevels(mMuteCount > 0 ? 0 : mMusicVolume, mSoundLevel);
    if (temporary) mMusicVolume = previous;
}

void TideAppBase::SetSfxVolume(int volume, bool temporary) {
    const int previous = mSfxVolume;
    if (volume < 0 || volume > 100)
        logMessage("Tide::MusicSoundBase::SetGlobalSoundVolume: WARNING : Invalid sound volume.");
    mSfxVolume = clampVolume(volume);
    if (mSoundManager) ApplyGlobalLevels(mMusicLevel, mMuteCount > 0 ? 0 : mSfxVolume);
    if (temporary) mSfxVolume = previous;
}

void TideAppBase::Mute(bool automatic) {
    ++mMuteCount;
    if (automatic) ++mAutoMuteCount;
    SetMusicVolume(mMusicVolume, false);
    SetSfxVolume(mSfxVolume, false);
}

void TideAppBase::Unmute(bool automatic) {
    if (mMuteCount > 0) {
        --mMuteCount;
        if (automatic && mAutoMuteCount > 0) --mAutoMuteCount;
    }
    SetMusicVolume(mMusicVolume, false);
    SetSfxVolume(mSfxVolume, false);
}

} // namespace Tide
