/*
 * Manages player accounts stored as files numbered from 0 without gaps, so an account's id is its
 * place in that row and deleting one renumbers the later ones. A single shared Profile holds the
 * loaded account, so switching, creating and checking all replace its contents; SwitchUser and
 * CreateUser save it first. CheckUserProfiles uses the same object and may leave it empty, so
 * LoadLastUser belongs after it. The chosen id is kept in CurrentUserId and in the LastUserId
 * setting.
 */
#include "app/UserAccounts.h"

#include "app/CommonHelpers.h"
#include "app/Profile.h"
#include "app/TideProperties.h"
#include "app/XMLElement.h"
#include "app/XMLParser.h"
#include "engine/KMiscTools.h"
#include "platform/FileSystem.h"
#include "platform/TextCodec.h"

#include <algorithm>

namespace Tide {

int CurrentUserId = -1;

namespace {

constexpr const wchar_t* kLastUserId = L"LastUserId";
constexpr const wchar_t* kExternalUserId = L"ZPT_UserId";

TideProperties* g_settings = nullptr;

Profile& profile() {
    return *Profile::GetInstance();
}

bool exists(const std::wstring& path) {
    return platform::FileSystem::exists(platform::TextCodec::toUtf8(path));
}

// Removes the current account and moves the later ones down one id. The start-up check sets the
// files of a damaged account aside instead of deleting them, so a player's data is never lost.
bool RemoveCurrentUser(bool setAside) {
    const int id = CurrentUserId;
    // Counted before the files go, because GetUserCount stops at the first gap.
    const int count = GetUserCount();
    const bool removed = setAside ? profile().QuarantineUserFiles(id) : profile().DeleteUserFiles(id);
    if (!removed) return false;
    // The last account needs no moves: with 3 accounts, removing id 2 makes 1 current. Removing
    // the only one leaves -1.
    if (id >= count - 1) {
        CurrentUserId = id - 1;
        GetAccountSettings().SetInteger(kLastUserId, CurrentUserId);
        return profile().LoadUser(CurrentUserId, true);
    }
    // Ascending order, so each move lands in the id just freed: removing id 1 of four accounts
    // moves 2 to 1, then 3 to 2, and the current id stays 1.
    for (int i = id + 1; i <= count - 1; ++i) {
        if (!profile().MoveUser(i, i - 1)) {
            KMiscTools::messageBox("Error", "MoveUserId");
            return false;
        }
    }
    return profile().LoadUser(id, true);
}

// Ids 0..count-1 whose main file cannot be loaded or fails its checksum, ascending.
std::vector<int> DamagedUsers(int count) {
    std::vector<int> damaged;
    for (int id = 0; id < count; ++id)
        if (!profile().LoadUser(id, true) || !profile().HasValidChecksum()) damaged.push_back(id);
    return damaged;
}

} // namespace

void SetAccountSettings(TideProperties* settings) {
    g_settings = settings;
}

TideProperties& GetAccountSettings() {
    static TideProperties own;
    return g_settings ? *g_settings : own;
}

int GetUserCount() {
    int count = 0;
    // Files 0, 1 and 3 count as two accounts.
    while (exists(GetUserFileName(count)))
        ++count;
    return count;
}

std::wstring GetUserFileName(int userId) {
    Profile& p = profile();
    // An account is known by its slot 0 file, whatever slot is in use, so the slot is switched for
    // the lookup and put back.
    const int slot = p.GetSaveSlot();
    p.SetSaveSlot(0);
    std::wstring name = p.GetFileName(userId);
    p.SetSaveSlot(slot);
    return name;
}

// The value is changed only on a match; every other outcome returns false and leaves it as it was.
bool ReadProfileFileString(const std::wstring& fileName, const std::wstring& key, std::wstring& value) {
    XMLParser parser;
    if (!parser.OpenFile(fileName) || parser.HasFailed()) return false;
    XMLElement element;
    while (parser.NextElement(&element)) {
        if (element.type != XMLElement::kStartTag || element.value != L"String") continue;
        if (!XMLElement::HasAttribute(&element, L"id") || !XMLElement::HasAttribute(&element, L"value"))
            continue;
        if (element.GetAttribute(L"id", L"") == key) {
            value = element.GetAttribute(L"value", L"");
            return true;
        }
    }
    return false;
}

bool ReadUserName(const std::wstring& fileName, std::wstring& name) {
    return ReadProfileFileString(fileName, L"UserName", name);
}

void GetUserNames(std::vector<std::wstring>& names) {
    names.clear();
    const int count = GetUserCount();
    for (int id = 0; id < count; ++id) {
        std::wstring name;
        // The placeholder keeps list positions equal to user ids.
        if (!ReadUserName(GetUserFileName(id), name)) name = L"ErrorUserName";
        names.push_back(name);
    }
}

std::wstring GetCurrentUserName() {
    return profile().GetUserName();
}

bool CreateUser(const std::wstring& name) {
    profile().Save();
    const int id = GetUserCount();
    const bool created = profile().NewUser(id, name);
    // The second save copies the new file to the backup folder, so the account has a backup from
    // its very first moment.
    const bool saved = profile().Save();
    if (!created || !saved) return false;
    CurrentUserId = id;
    GetAccountSettings().SetInteger(kLastUserId, id);
    return true;
}

bool SwitchUser(int userId) {
    if (userId == CurrentUserId) return true;
    if (!exists(GetUserFileName(userId))) return false;
    CurrentUserId = userId;
    // The account still loaded is saved before LoadUser replaces it.
    profile().Save();
    const bool loaded = profile().LoadUser(userId, true);
    GetAccountSettings().SetInteger(kLastUserId, userId);
    return loaded;
}

bool LoadLastUser() {
    int id = GetAccountSettings().GetInteger(kLastUserId, -1);
    const int count = GetUserCount();
    // A stored 5 with three accounts becomes 2; with none it becomes -1 and the call returns
    // false.
    if (id >= count) id = count - 1;
    // Any negative id (a hand-edited setting) means "none chosen": the newest account is taken.
    if (id < 0) {
        if (count == 0) return false;
        id = count - 1;
    }
    return SwitchUser(id);
}

bool DeleteCurrentUser() {
    return RemoveCurrentUser(false);
}

void SetSaveSlot(int slot) {
    slot = std::clamp(slot, 0, 4);
    Profile& p = profile();
    // Saved before the slot changes, so progress goes to the slot it was made in.
    p.Save();
    p.SetSaveSlot(slot);
    if (!p.LoadUser(p.GetUserId(), false)) {
        p.Clear();
        p.Save();
    }
}

void ResetCurrentProfile() {
    // Read first because Clear would wipe it; the id outlives the reset.
    const std::wstring external = GetExternalUserId();
    profile().Clear();
    SetExternalUserId(external);
    profile().Save();
}

void SetExternalUserId(const std::wstring& id) {
    profile().SetString(kExternalUserId, id);
}

std::wstring GetExternalUserId() {
    return profile().GetString(kExternalUserId, L"ERROR_ID");
}

// True only when accounts were removed; false also covers accounts repaired from backup.
bool CheckUserProfiles() {
    Profile& p = profile();
    const int count = GetUserCount();
    if (count == 0) return false;
    std::vector<int> damaged = DamagedUsers(count);
    p.SetUserId(-1);
    p.Clear();
    if (damaged.empty()) return false;

    for (int id : damaged) {
        p.SetUserId(id);
        p.RestoreFromBackup();
    }
    p.SetUserId(-1);
    damaged = DamagedUsers(count);
    // Detaches the profile from the last account checked before SwitchUser saves it.
    p.SetUserId(-1);
    if (damaged.empty()) return false;

    // Highest first, so that moving later accounts down never renumbers one still to be removed.
    for (auto it = damaged.rbegin(); it != damaged.rend(); ++it) {
        SwitchUser(*it);
        RemoveCurrentUser(true);
    }
    // With no account left this stores -1, which LoadLastUser reads as none chosen.
    GetAccountSettings().SetInteger(kLastUserId, GetUserCount() - 1);
    return true;
}

} // namespace Tide
