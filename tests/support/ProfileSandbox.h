#pragma once
#include "core/CommonHelpers.h"
#include "core/Profile.h"
#include "core/TideProperties.h"
#include "core/UserAccounts.h"
#include "platform/TextCodec.h"
#include "tests/support/TempDir.h"

#include <string>

namespace testsupport {

// A private application-data folder and a blank player state for one test: HOME points at a
// temporary folder, the folder caches are forgotten, the profile holds no account and the
// account settings are a fresh table. Everything is put back to "no account" afterwards.
class ProfileSandbox {
public:
    ProfileSandbox() {
        Tide::ResetFolderCaches();
        reset();
        Tide::SetAccountSettings(&settings);
    }
    ~ProfileSandbox() {
        reset();
        Tide::SetAccountSettings(nullptr);
        Tide::ResetFolderCaches();
    }
    ProfileSandbox(const ProfileSandbox&) = delete;
    ProfileSandbox& operator=(const ProfileSandbox&) = delete;

    Tide::Profile& profile() { return *Tide::Profile::GetInstance(); }
    // The application-data folder, narrow, ending with '/'.
    std::string appData() { return platform::TextCodec::toUtf8(Tide::GetAppDataFolder()); }
    std::string userFile(int id, int slot = 0) { return appData() + "users/" + name(id, slot); }
    std::string backupFile(int id, int slot = 0) { return appData() + "users/bcp/" + name(id, slot); }
    std::string quarantine(const std::string& relative) { return appData() + "users/damaged/" + relative; }

    static std::string name(int id, int slot) {
        return "User_" + std::to_string(id) + (slot > 0 ? "_Slot_" + std::to_string(slot) : "") + ".xml";
    }

    Tide::TideProperties settings;

private:
    void reset() {
        Tide::Profile& p = *Tide::Profile::GetInstance();
        p.SetUserId(-1);
        p.SetSaveSlot(0);
        p.Clear();
        Tide::CurrentUserId = -1;
    }
    TempHome m_home;
};

} // namespace testsupport
