#pragma once
#include <string>
#include <vector>

namespace Tide {

class TideProperties;

// Player accounts: each account is one profile file set numbered by its user id, ids running from
// 0 without gaps. These functions count, create, switch, delete and reset accounts, choose the
// save slot, read account names without loading them, and run the start-up check that verifies
// every account's checksum, repairs damaged files from their backups and sets aside accounts that
// stay damaged (their files go to "users/damaged/", nothing is deleted).

// The account the player chose; -1 for none.
extern int CurrentUserId;

// The application's settings table, which keeps "LastUserId" (the account to load at the next
// start). The application hands its table over at start-up; until then a table of our own serves.
void SetAccountSettings(TideProperties* settings);
TideProperties& GetAccountSettings();

// The number of consecutive main files "users/User_%i.xml" from id 0 up.
int GetUserCount();
// The main-file name of the id whatever the current save slot.
std::wstring GetUserFileName(int userId);
// The "value" of the first "String" entry whose "id" is `key`, read without loading the profile.
bool ReadProfileFileString(const std::wstring& fileName, const std::wstring& key, std::wstring& value);
bool ReadUserName(const std::wstring& fileName, std::wstring& name);
// The name of every account in id order ("ErrorUserName" where a file yields none).
void GetUserNames(std::vector<std::wstring>& names);
std::wstring GetCurrentUserName();

bool CreateUser(const std::wstring& name);
bool SwitchUser(int userId);
bool LoadLastUser();
// Deletes the current account with its backups; later accounts move down one id. Safe against a
// kill at any moment: every other account stays listed, at once or after the next start's repair.
bool DeleteCurrentUser();
// Saves, selects save slot 0..4 (clamped) and loads it; a slot without a file starts empty.
void SetSaveSlot(int slot);
// Empties the current account's values, keeping the external user id, and saves.
void ResetCurrentProfile();
void SetExternalUserId(const std::wstring& id);
std::wstring GetExternalUserId();

// Brings the account files back to ids 0, 1, 2, ... with every file under an account: finishes a
// renumbering that a kill interrupted, sets files under ids without a main file aside (into
// "users/damaged/"), and moves later accounts down over gaps. Nothing is deleted; each repair logs
// one line. Safe to run again after a kill inside it. True when anything was repaired.
bool RepairUserAccounts();

// The start-up check (which repairs the numbering first); true when an account had to be set
// aside.
bool CheckUserProfiles();

} // namespace Tide
