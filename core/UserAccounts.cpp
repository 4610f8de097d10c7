#include "core/UserAccounts.h"

#include "core/AccountRenumbering.h"
#include "core/CommonHelpers.h"
#include "core/Profile.h"
#include "core/TideProperties.h"
#include "core/XMLElement.h"
#include "core/XMLParser.h"
#include "engine/KLog.h"
#include "engine/KMiscTools.h"
#include "platform/FileSystem.h"
#include "platform/GamePath.h"
#include "platform/TextCodec.h"

#include <algorithm>

namespace Tide {

int CurrentUserId = -1;

namespace {

constexpr const wchar_t* kLastUserId = L"LastUserId";
constexpr const wchar_t* kExternalUserId = L"ZPT_UserId";

TideProperties* g_settings = nullptr;

Profile& accountsProfile() {
    return *Profile::GetInstance();
}

bool accountsExists(const std::wstring& path) {
    return platform::FileSystem::exists(platform::GamePath::toFileSystem(path));
}

std::string accountsNarrow(const std::wstring& text) {
    return platform::TextCodec::toUtf8(text);
}

// Finishes a renumbering that a kill or a failed rename left half done; true when none is left.
// `repaired` is set when there was one.
bool FinishRenumbering(bool& repaired) {
    const std::wstring record = AccountRenumbering::FileName();
    if (!accountsExists(record)) return true;
    repaired = true;
    // A record that cannot be read, or whose moves do not fit the files, is set aside: the files
    // alone then decide (a half-moved account's files are set aside as strays, never deleted).
    auto setAside = [&record](const char* what) {
        const std::wstring target = Profile::MoveToQuarantine(record, false);
        logMessage("Tide::RepairUserAccounts : WARNING : %s renumbering record \"%s\" moved to \"%s\".", what,
                   accountsNarrow(record).c_str(), accountsNarrow(target).c_str());
        return !target.empty();
    };
    AccountRenumbering pending;
    if (!pending.Read(record)) return setAside("Unreadable");
    logMessage("Tide::RepairUserAccounts : WARNING : Finishing an interrupted renumbering of player accounts "
               "(%s).",
               pending.Describe().c_str());
    if (pending.Run()) return true;
    return pending.Refused() && setAside("Mismatched");
}

// An account file name: "User_<id>.xml" (slot 0) or "User_<id>_Slot_<1..4>.xml", in any letter case
// as the game's file lookups are; the id in plain decimal as the game writes it.
bool ParseAccountFileName(const std::string& name, int& id, int& slot) {
    auto lower = [](std::string s) {
        for (char& c : s)
            if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        return s;
    };
    const std::string n = lower(name);
    if (n.size() < 10 || n.compare(0, 5, "user_") != 0 || n.compare(n.size() - 4, 4, ".xml") != 0)
        return false;
    const std::string body = n.substr(5, n.size() - 9);
    const size_t slotAt = body.find("_slot_");
    const std::string idText = body.substr(0, slotAt);
    auto number = [](const std::string& text, int& out) {
        if (text.empty() || text.size() > 9 || (text.size() > 1 && text[0] == '0')) return false;
        out = 0;
        for (char c : text) {
            if (c < '0' || c > '9') return false;
            out = out * 10 + (c - '0');
        }
        return true;
    };
    if (!number(idText, id)) return false;
    slot = 0;
    if (slotAt == std::string::npos) return true;
    return number(body.substr(slotAt + 6), slot) && slot >= 1 && slot <= 4;
}

struct AccountFile {
    std::wstring path;
    int id = 0;
    bool isBackup = false;
};

// The account files of the users folder and its backup folder, with the ids that have a main file
// (ascending).
void ScanAccountFiles(std::vector<AccountFile>& files, std::vector<int>& mainIds) {
    const std::wstring users = GetAppDataFolder() + L"users/";
    for (const bool backups : {false, true}) {
        const std::wstring folder = backups ? users + L"bcp/" : users;
        std::vector<platform::FileSystem::Entry> entries;
        if (!platform::FileSystem::listFolder(platform::GamePath::toFileSystem(folder), entries)) continue;
        for (const auto& entry : entries) {
            int id = 0, slot = 0;
            if (entry.isFolder || !ParseAccountFileName(entry.name, id, slot)) continue;
            files.push_back({folder + platform::GamePath::fromFileSystem(entry.name), id, backups});
            if (!backups && slot == 0) mainIds.push_back(id);
        }
    }
    std::sort(mainIds.begin(), mainIds.end());
    mainIds.erase(std::unique(mainIds.begin(), mainIds.end()), mainIds.end());
}

// Removes the current account and moves the later ones down one id. The start-up check sets the
// files of a damaged account aside instead of deleting them, so a player's data is never lost.
// The account's own files go first, its main file last; the moves are one renumbering, written
// down before anything moves, so a kill at any moment leaves every other account listed.
bool RemoveCurrentUser(bool setAside) {
    bool repaired = false;
    if (!FinishRenumbering(repaired)) {
        KMiscTools::messageBox("Error", "MoveUserId");
        return false;
    }
    const int id = CurrentUserId;
    const int count = GetUserCount();
    const bool removed =
        setAside ? accountsProfile().QuarantineUserFiles(id) : accountsProfile().DeleteUserFiles(id);
    if (!removed) return false;
    if (id >= count - 1) {
        CurrentUserId = id - 1;
        GetAccountSettings().SetInteger(kLastUserId, CurrentUserId);
        return accountsProfile().LoadUser(CurrentUserId, true);
    }
    AccountRenumbering closing;
    for (int i = id + 1; i <= count - 1; ++i)
        closing.Add(i, i - 1);
    if (!closing.Run()) {
        KMiscTools::messageBox("Error", "MoveUserId");
        return false;
    }
    return accountsProfile().LoadUser(id, true);
}

// Ids 0..count-1 whose main file cannot be loaded or fails its checksum, ascending.
std::vector<int> DamagedUsers(int count) {
    std::vector<int> damaged;
    for (int id = 0; id < count; ++id)
        if (!accountsProfile().LoadUser(id, true) || !accountsProfile().HasValidChecksum())
            damaged.push_back(id);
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
    while (accountsExists(GetUserFileName(count)))
        ++count;
    return count;
}

std::wstring GetUserFileName(int userId) {
    Profile& p = accountsProfile();
    const int slot = p.GetSaveSlot();
    p.SetSaveSlot(0);
    std::wstring name = p.GetFileName(userId);
    p.SetSaveSlot(slot);
    return name;
}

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
        if (!ReadUserName(GetUserFileName(id), name)) name = L"ErrorUserName";
        names.push_back(name);
    }
}

std::wstring GetCurrentUserName() {
    return accountsProfile().GetUserName();
}

bool CreateUser(const std::wstring& name) {
    accountsProfile().Save();
    const int id = GetUserCount();
    const bool created = accountsProfile().NewUser(id, name);
    // The second save copies the new file to the backup folder, so the account has a backup from
    // its very first moment.
    const bool saved = accountsProfile().Save();
    if (!created || !saved) return false;
    CurrentUserId = id;
    GetAccountSettings().SetInteger(kLastUserId, id);
    return true;
}

bool SwitchUser(int userId) {
    if (userId == CurrentUserId) return true;
    if (!accountsExists(GetUserFileName(userId))) return false;
    CurrentUserId = userId;
    accountsProfile().Save();
    const bool loaded = accountsProfile().LoadUser(userId, true);
    GetAccountSettings().SetInteger(kLastUserId, userId);
    return loaded;
}

bool LoadLastUser() {
    int id = GetAccountSettings().GetInteger(kLastUserId, -1);
    const int count = GetUserCount();
    if (id >= count) id = count - 1;
    // Any negative id (a hand-edited setting) means "none chosen": the newest account is taken.
    if (id < 0) {
        if (count == 0) return false;
        id = count - 1;
    }
    const bool loaded = SwitchUser(id);
    if (loaded)
        logMessage("Tide::LoadLastUser : Player account %d (\"%s\") loaded.", id,
                   accountsNarrow(accountsProfile().GetUserName()).c_str());
    return loaded;
}

bool DeleteCurrentUser() {
    return RemoveCurrentUser(false);
}

void SetSaveSlot(int slot) {
    slot = std::clamp(slot, 0, 4);
    Profile& p = accountsProfile();
    if (p.GetUserId() == -1) {
        // No player yet: there are no files to switch between, and the values in memory are all
        // there is, so they stay (reloading would empty them).
        p.SetSaveSlot(slot);
        return;
    }
    p.Save();
    p.SetSaveSlot(slot);
    if (!p.LoadUser(p.GetUserId(), false)) {
        p.Clear();
        p.Save();
    }
}

void ResetCurrentProfile() {
    const std::wstring external = GetExternalUserId();
    accountsProfile().Clear();
    SetExternalUserId(external);
    accountsProfile().Save();
}

void SetExternalUserId(const std::wstring& id) {
    accountsProfile().SetString(kExternalUserId, id);
}

std::wstring GetExternalUserId() {
    return accountsProfile().GetString(kExternalUserId, L"ERROR_ID");
}

bool RepairUserAccounts() {
    bool repaired = false;
    // A half-done renumbering first: until it is finished its moved files look like strays.
    if (!FinishRenumbering(repaired)) return true;

    std::vector<AccountFile> files;
    std::vector<int> mainIds;
    ScanAccountFiles(files, mainIds);
    bool straysLeft = false;
    for (const AccountFile& file : files) {
        if (std::binary_search(mainIds.begin(), mainIds.end(), file.id)) continue;
        // Left under an id without an account, a file would become part of whichever account
        // takes that id next.
        repaired = true;
        const std::wstring target = Profile::MoveToQuarantine(file.path, file.isBackup);
        if (target.empty()) {
            straysLeft = true;
            logMessage("Tide::RepairUserAccounts : ERROR : \"%s\" belongs to no player account and cannot be "
                       "moved to \"%s\".",
                       accountsNarrow(file.path).c_str(),
                       accountsNarrow(Profile::GetQuarantineFolder()).c_str());
            continue;
        }
        logMessage(
            "Tide::RepairUserAccounts : WARNING : \"%s\" belongs to no player account; moved to \"%s\".",
            accountsNarrow(file.path).c_str(), accountsNarrow(target).c_str());
    }

    AccountRenumbering closing = AccountRenumbering::Closing(mainIds);
    // An account moved over a stray file that stayed would replace it: the gaps wait for a start
    // that can set the strays aside.
    if (!closing.Moves().empty() && straysLeft) {
        logMessage(
            "Tide::RepairUserAccounts : ERROR : Player account ids have gaps; they stay until the files "
            "above can be moved.");
    } else if (!closing.Moves().empty()) {
        logMessage(
            "Tide::RepairUserAccounts : WARNING : Player account ids had gaps; accounts renumbered (%s).",
            closing.Describe().c_str());
        closing.Run();
        repaired = true;
    }
    return repaired;
}

bool CheckUserProfiles() {
    Profile& p = accountsProfile();
    RepairUserAccounts();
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
    p.SetUserId(-1);
    if (damaged.empty()) return false;

    // Highest first, so that moving later accounts down never renumbers one still to be removed.
    for (auto it = damaged.rbegin(); it != damaged.rend(); ++it) {
        SwitchUser(*it);
        RemoveCurrentUser(true);
    }
    GetAccountSettings().SetInteger(kLastUserId, GetUserCount() - 1);
    return true;
}

} // namespace Tide
