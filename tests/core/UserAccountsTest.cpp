/*
 * Tests the player-account functions on real files in a sandbox: creating, switching, deleting,
 * save slots, resetting, and the check and repair at start-up. Most tests build accounts with
 * makeAccounts, call the code or damage the files, and then read the files back through
 * accountsView, apart from the loaded profile. The marks carry an account's original index, so
 * they still identify it after its id has changed. The current account is shared state, held in
 * CurrentUserId and in the sandbox's profile; tests that imitate a fresh start set both to -1
 * after creating their accounts.
 */
#include "core/UserAccounts.h"

#include "core/AccountRenumbering.h"
#include "core/Profile.h"
#include "platform/TextCodec.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ProfileSandbox.h"
#include "tests/support/RecordingMessageBoxSink.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

using namespace Tide;
using testsupport::ProfileSandbox;
using testsupport::TempDir;
using testsupport::wide;
namespace fs = std::filesystem;

namespace {

// A profile apart from the sandbox's own, so that reading a file for a check leaves the loaded
// account as it is.
class AccountsProbeProfile : public Profile {
public:
    AccountsProbeProfile() = default;
};

// Creates one account per name, in order. Account i holds "mark" = i in its main file and
// "slotmark" = 10 + i in its slot-1 file; each file has a backup one save behind.
void makeAccounts(ProfileSandbox& box, const std::vector<std::wstring>& names) {
    for (size_t i = 0; i < names.size(); ++i) {
        // Creating an account makes it current, so the values below go to it, and the one created
        // last stays current: after two names CurrentUserId is 1.
        ASSERT_TRUE(CreateUser(names[i]));
        box.profile().SetInt(L"mark", int(i));
        // Values go to the selected slot. Slot 1 is chosen for "slotmark" and slot 0 again before
        // the save, which has to write the main file.
        SetSaveSlot(1);
        box.profile().SetInt(L"slotmark", int(10 + i));
        SetSaveSlot(0);
        ASSERT_TRUE(box.profile().Save());
    }
}

// The values a file gives back, with whether it passes its check.
struct AccountsFileView {
    // These defaults are also the result for a file that cannot be read: invalid, no name, and
    // marks of -1, which no created account has.
    bool valid = false;
    std::wstring name;
    int mark = -1, slotmark = -1;
};
AccountsFileView accountsView(const std::string& path) {
    AccountsProbeProfile p;
    AccountsFileView v;
    if (!p.ReadXML(wide(path))) return v;
    // A file that reads but fails its check still gives its name and marks, so a test can tell
    // damaged content from an unreadable file.
    v.valid = p.HasValidChecksum();
    v.name = p.GetString(L"UserName", L"");
    v.mark = p.GetInt(L"mark", -1);
    v.slotmark = p.GetInt(L"slotmark", -1);
    return v;
}

// Edits the text directly instead of going through a profile, so the checksum stored in the file
// stays that of the old content. Replaces the first match and fails the test if there is none.
void replaceIn(const std::string& path, const std::string& from, const std::string& to) {
    std::string text = TempDir::read(path);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::wstring> userNames() {
    std::vector<std::wstring> names;
    GetUserNames(names);
    return names;
}

int lastUserId(ProfileSandbox& box) {
    // The default of -99 keeps a missing key apart from -1, the value stored once the last account
    // is deleted.
    return box.settings.GetInteger(L"LastUserId", -99);
}

} // namespace

TEST(UserAccounts, CountStopsAtTheFirstGapAndCreationFillsIt) {
    ProfileSandbox box;
    EXPECT_EQ(GetUserCount(), 0);
    makeAccounts(box, {L"Ann", L"Bob"});
    // Leaves id 2 free while id 3 has a file. Counting goes up from 0 and stops at the first free
    // id, so the result is 2 although three main files exist.
    fs::copy_file(box.userFile(0), box.userFile(3));
    EXPECT_EQ(GetUserCount(), 2);
    ASSERT_TRUE(CreateUser(L"Cid"));
    EXPECT_EQ(CurrentUserId, 2);
    EXPECT_EQ(lastUserId(box), 2);
    EXPECT_EQ(box.profile().GetUserName(), L"Cid");
    EXPECT_EQ(GetCurrentUserName(), L"Cid");
    // With id 2 filled the count runs on through id 3, so one creation takes it from 2 to 4 and
    // the copied Ann is listed last.
    EXPECT_EQ(GetUserCount(), 4);
    EXPECT_EQ(userNames(), (std::vector<std::wstring>{L"Ann", L"Bob", L"Cid", L"Ann"}));
    // A new account is backed up from its first moment.
    EXPECT_TRUE(accountsView(box.backupFile(2)).valid);
    EXPECT_EQ(accountsView(box.backupFile(2)).name, L"Cid");
}

TEST(UserAccounts, SwitchSavesTheCurrentAccountAndLoadsAnother) {
    ProfileSandbox box;
    makeAccounts(box, {L"Ann", L"Bob"});
    ASSERT_EQ(CurrentUserId, 1);
    // Exists in memory alone at first, so it shows below whether a switch reloaded the profile or
    // saved it.
    box.profile().SetInt(L"unsaved", 1);

    // The current id: nothing happens, nothing is written.
    EXPECT_TRUE(SwitchUser(1));
    EXPECT_EQ(accountsView(box.userFile(1)).mark, 1);
    EXPECT_EQ(box.profile().GetInt(L"unsaved", 0), 1);

    // An id without a file: false, nothing changes.
    box.settings.SetInteger(L"LastUserId", 1);
    EXPECT_FALSE(SwitchUser(5));
    EXPECT_EQ(CurrentUserId, 1);
    EXPECT_EQ(lastUserId(box), 1);

    EXPECT_TRUE(SwitchUser(0));
    EXPECT_EQ(CurrentUserId, 0);
    EXPECT_EQ(lastUserId(box), 0);
    EXPECT_EQ(box.profile().GetUserName(), L"Ann");
    // Loading Ann has to replace Bob's values, not add to them; a leftover "unsaved" would be
    // saved into Ann's file later.
    EXPECT_EQ(box.profile().GetInt(L"unsaved", 0), 0);
    AccountsProbeProfile bob;
    ASSERT_TRUE(bob.ReadXML(wide(box.userFile(1))));
    EXPECT_EQ(bob.GetInt(L"unsaved", 0), 1) << "the account left was saved first";
}

TEST(UserAccounts, LoadLastUserPicksAnExistingAccount) {
    const struct {
        bool set;
        int last;
        int expected;
    } cases[] = {{true, 7, 2}, {false, 0, 2}, {true, 1, 1}, {true, 0, 0}, {true, -5, 2}};
    // The accounts are 0, 1 and 2. A stored id among them is used; 7, -5 and a missing setting
    // lead to the last account, 2. The missing case would give 0 if an absent setting were read as
    // zero.
    for (const auto& c : cases) {
        ProfileSandbox box;
        makeAccounts(box, {L"Ann", L"Bob", L"Cid"});
        // Cid was created last and is still current; without this reset the cases that expect 2
        // would pass even if nothing was loaded.
        CurrentUserId = -1;
        box.profile().SetUserId(-1);
        // Creating accounts stored LastUserId, so it has to go for the case without the setting.
        box.settings.Clear();
        if (c.set) box.settings.SetInteger(L"LastUserId", c.last);
        EXPECT_TRUE(LoadLastUser()) << c.last;
        EXPECT_EQ(CurrentUserId, c.expected) << c.last;
        // The mark equals the original id, which shows that the account's data was loaded and not
        // just its number set.
        EXPECT_EQ(box.profile().GetInt(L"mark", -1), c.expected) << c.last;
    }
    ProfileSandbox empty;
    EXPECT_FALSE(LoadLastUser());
    EXPECT_EQ(CurrentUserId, -1);
}

TEST(UserAccounts, DeletingMovesLaterAccountsDownWithTheirBackups) {
    ProfileSandbox box;
    makeAccounts(box, {L"Ann", L"Bob", L"Cid", L"Dee"});
    // Read before the deletion, to be compared with the backup found under id 1 afterwards.
    const AccountsFileView cidBackup = accountsView(box.backupFile(2));
    ASSERT_TRUE(SwitchUser(1));
    // Set to something other than the current id 1, so the check below can tell an untouched
    // setting from one rewritten with the current id.
    box.settings.SetInteger(L"LastUserId", 3);
    ASSERT_TRUE(DeleteCurrentUser());

    EXPECT_EQ(GetUserCount(), 3);
    EXPECT_EQ(userNames(), (std::vector<std::wstring>{L"Ann", L"Cid", L"Dee"}));
    // Bob's id 1 is taken over by Cid (2 -> 1) and Dee follows (3 -> 2). The current id keeps its
    // number but now means Cid, whose profile must be the loaded one.
    EXPECT_EQ(CurrentUserId, 1);
    EXPECT_EQ(box.profile().GetUserName(), L"Cid");
    EXPECT_EQ(lastUserId(box), 3) << "unchanged when a middle account goes";
    for (int id = 1; id <= 2; ++id) {
        // The slot mark is 10 plus the original index: id 1 holds Cid, once 2, so 12 = 11 + 1; id
        // 2 holds Dee, once 3, so 13 = 11 + 2.
        EXPECT_EQ(accountsView(box.userFile(id, 1)).slotmark, 11 + id) << id;
        // The backups moved with their accounts: restoring account 1 can only bring back Cid.
        EXPECT_EQ(accountsView(box.backupFile(id)).name, id == 1 ? L"Cid" : L"Dee") << id;
        EXPECT_TRUE(accountsView(box.backupFile(id, 1)).valid) << id;
    }
    // Compared with the earlier reading and not with a fixed number, because a backup is one save
    // behind its file.
    EXPECT_EQ(accountsView(box.backupFile(1)).mark, cidBackup.mark);
    for (const std::string& gone :
         {box.userFile(3), box.userFile(3, 1), box.backupFile(3), box.backupFile(3, 1)})
        EXPECT_FALSE(fs::exists(gone)) << gone;

    // The last account: the one before becomes current.
    ASSERT_TRUE(SwitchUser(2));
    // Dee has the highest id, so no account moves down. The current id steps from 2 to 1, and this
    // time LastUserId changes with it.
    ASSERT_TRUE(DeleteCurrentUser());
    EXPECT_EQ(CurrentUserId, 1);
    EXPECT_EQ(lastUserId(box), 1);
    EXPECT_FALSE(fs::exists(box.backupFile(2)));

    // Down to none: no account, no file left behind.
    ASSERT_TRUE(DeleteCurrentUser());
    ASSERT_EQ(CurrentUserId, 0);
    // False means here that no account is left to load, not that nothing was deleted: Ann's files
    // are gone and the ids below are -1.
    EXPECT_FALSE(DeleteCurrentUser());
    EXPECT_EQ(CurrentUserId, -1);
    EXPECT_EQ(lastUserId(box), -1);
    EXPECT_EQ(box.profile().GetUserId(), -1);
    // With no account loaded a save must fail, or it would leave a file that belongs to nobody.
    EXPECT_FALSE(box.profile().Save());
    EXPECT_TRUE(fs::is_empty(box.appData() + "users/bcp"));
    // The one entry left in "users" is the "bcp" folder itself, so neither a profile nor a
    // renumbering record remains.
    EXPECT_EQ(std::distance(fs::directory_iterator(box.appData() + "users"), fs::directory_iterator()), 1);
}

TEST(UserAccounts, SaveSlotsAreClampedAndStartEmpty) {
    ProfileSandbox box;
    makeAccounts(box, {L"Ann"});
    // The order matters: the visits to 4 and 2 create those slots, and the last one leaves slot 1
    // selected for the "slotmark" check further down.
    const struct { int asked, selected; } cases[] = {{7, 4}, {-3, 0}, {2, 2}, {1, 1}};
    for (const auto& c : cases) {
        SetSaveSlot(c.asked);
        EXPECT_EQ(box.profile().GetSaveSlot(), c.selected) << c.asked;
    }
    // Slots 4 and 2 had no file: each now holds an empty slot with its checksum and no name.
    for (int slot : {4, 2}) {
        AccountsProbeProfile p;
        const std::string file = box.userFile(0, slot);
        ASSERT_TRUE(p.ReadXML(wide(file))) << slot;
        EXPECT_TRUE(p.HasValidChecksum());
        EXPECT_EQ(p.Strings().size() + p.Booleans().size() + p.Doubles().size(), 0u);
        // The checksum is stored as an integer among the profile's values, so an empty slot still
        // counts one.
        EXPECT_EQ(p.Integers().size(), 1u) << "only the checksum";
    }
    // Slot 1 kept its values through the switches.
    EXPECT_EQ(box.profile().GetInt(L"slotmark", -1), 10);
    // A counter kept in slot 2 while playing slot 1 survives the round trip.
    SetSaveSlot(2);
    // Leaving slot 2 has to save the counter and coming back has to load it, with slot 1 loaded in
    // between.
    box.profile().SetInt(L"lily_count", 3);
    SetSaveSlot(1);
    SetSaveSlot(2);
    EXPECT_EQ(box.profile().GetInt(L"lily_count", 0), 3);
}

TEST(UserAccounts, ResetKeepsOnlyTheExternalIdAndTheName) {
    ProfileSandbox box;
    makeAccounts(box, {L"Ann", L"Bob"});
    // No external id was set yet, so the getter gives this text, and the reset below stores the
    // same text in the profile as if it were an id.
    EXPECT_EQ(GetExternalUserId(), L"ERROR_ID");
    ResetCurrentProfile();
    EXPECT_EQ(box.profile().GetString(L"ZPT_UserId", L""), L"ERROR_ID");
    SetExternalUserId(L"ext-42");
    box.profile().SetInt(L"progress", 9);
    ResetCurrentProfile();
    // Looks in the container itself, since a getter with a default could not tell a removed value
    // from one equal to the default.
    EXPECT_EQ(box.profile().Integers().count(L"progress"), 0u);
    // The reset must reach the file too: it is rewritten with a matching checksum, keeps Bob's
    // name and loses his mark.
    const AccountsFileView v = accountsView(box.userFile(1));
    EXPECT_TRUE(v.valid);
    EXPECT_EQ(v.name, L"Bob");
    EXPECT_EQ(v.mark, -1);
    std::wstring external;
    EXPECT_TRUE(ReadProfileFileString(wide(box.userFile(1)), L"ZPT_UserId", external));
    EXPECT_EQ(external, L"ext-42");
}

TEST(UserAccounts, ReadingOneStringWithoutLoading) {
    TempDir dir;
    // A match needs a String element, the exact case of the id and a value. In the third case the
    // Integer and the String without a value are passed over, and "Second" wins over "Third" as
    // the first complete match. The truncated file gives nothing, although the name stands before
    // the cut.
    const struct {
        const char* content;
        const wchar_t* key;
        bool found;
        const wchar_t* value;
    } cases[] = {
        {"<Profile><String id=\"UserName\" value=\"Ann\"/></Profile>", L"UserName", true, L"Ann"},
        {"<Profile><String id=\"username\" value=\"Ann\"/></Profile>", L"UserName", false, L""},
        {"<Profile><Integer id=\"UserName\" value=\"1\"/><String id=\"UserName\"/>"
         "<String id=\"UserName\" value=\"Second\"/><String id=\"UserName\" value=\"Third\"/></Profile>",
         L"UserName", true, L"Second"},
        {"<Profile><String id=\"UserName\" value=\"Ann\"", L"UserName", false, L""},
        {"", L"UserName", false, L""},
    };
    for (const auto& c : cases) {
        dir.write("p.xml", c.content);
        // Fresh for each case, so an expected empty value cannot be hidden or faked by the result
        // of the case before.
        std::wstring value;
        const std::string path = dir.file("p.xml");
        EXPECT_EQ(ReadProfileFileString(wide(path), c.key, value), c.found) << c.content;
        EXPECT_EQ(value, c.value) << c.content;
    }
    std::wstring name;
    EXPECT_FALSE(ReadUserName(L"/nonexistent/User_0.xml", name));
}

TEST(UserAccounts, StartUpCheckPassesHealthyAccountsUntouched) {
    ProfileSandbox box;
    // Having no accounts at all does not count as damage.
    EXPECT_FALSE(CheckUserProfiles());
    makeAccounts(box, {L"Ann", L"Bob"});
    // Comparing the bytes also catches a check that would save a sound file again with the same
    // values.
    const std::string before = TempDir::read(box.userFile(0)) + TempDir::read(box.userFile(1));
    EXPECT_FALSE(CheckUserProfiles());
    EXPECT_EQ(TempDir::read(box.userFile(0)) + TempDir::read(box.userFile(1)), before);
    // Bob was loaded before the check. Afterwards no account is, so whoever runs the check has to
    // load one again.
    EXPECT_EQ(box.profile().GetUserId(), -1);
}

TEST(UserAccounts, StartUpCheckRestoresAHandEditedProfileFromItsBackup) {
    ProfileSandbox box;
    makeAccounts(box, {L"Ann", L"Bob"});
    box.profile().SetInt(L"gold", 5);
    // From here on the main file holds the gold and its backup the save before, without it.
    ASSERT_TRUE(box.profile().Save());
    // The player gives himself more gold with a text editor; the checksum no longer matches.
    replaceIn(box.userFile(1), "id=\"gold\" value=\"5\"", "id=\"gold\" value=\"500\"");
    // Without this reset the SwitchUser(1) below would find id 1 already current and do nothing,
    // and the old values in memory would be tested instead of the restored file.
    CurrentUserId = -1;
    box.profile().SetUserId(-1);

    EXPECT_FALSE(CheckUserProfiles()) << "repaired, nothing removed";
    EXPECT_EQ(GetUserCount(), 2);
    ASSERT_TRUE(SwitchUser(1));
    EXPECT_EQ(box.profile().GetInt(L"gold", -1), -1) << "the previous save, before the gold was added";
    EXPECT_EQ(box.profile().GetInt(L"mark", -1), 1);
    EXPECT_TRUE(accountsView(box.userFile(1)).valid);
    // Only the damaged file came back from the backup folder: the sound slot file keeps its last
    // save (its backup is one save older and lacks the slot's mark).
    EXPECT_EQ(accountsView(box.backupFile(1, 1)).slotmark, -1);
    EXPECT_EQ(accountsView(box.userFile(1, 1)).slotmark, 11);
}

TEST(UserAccounts, StartUpCheckSetsAsideAccountsThatStayDamaged) {
    ProfileSandbox box;
    testsupport::RecordingMessageBoxSink boxes;
    makeAccounts(box, {L"Ann", L"Bob", L"Cid", L"Dee", L"Eve"});
    // Bob's file never closes its root element and his backup is no XML at all, so neither can be
    // read.
    const std::string bobFile = "\xEF\xBB\xBF<Profile><String id=\"UserName\" value=\"Bob\" />";
    const std::string bobBackup = "not a profile";
    std::string deeFile = TempDir::read(box.userFile(3));
    // Dee's file stays readable and keeps its length (both texts have 11 characters), but the
    // changed name no longer fits the checksum. The backup gets the same bytes, so there is
    // nothing sound to restore from.
    deeFile.replace(deeFile.find("value=\"Dee\""), 11, "value=\"DEE\"");
    const std::string deeBackup = deeFile;
    for (const auto& [path, bytes] : {std::pair{box.userFile(1), bobFile},
                                      {box.backupFile(1), bobBackup},
                                      {box.userFile(3), deeFile},
                                      {box.backupFile(3), deeBackup}})
        std::ofstream(path, std::ios::binary) << bytes;
    const std::string bobSlot = TempDir::read(box.userFile(1, 1));
    CurrentUserId = -1;
    box.profile().SetUserId(-1);

    // True reports that accounts were removed, unlike a repair from a backup, which gives false.
    EXPECT_TRUE(CheckUserProfiles());
    EXPECT_TRUE(boxes.boxes.empty());

    // The healthy accounts keep their order and their data, renumbered 0, 1, 2.
    EXPECT_EQ(GetUserCount(), 3);
    EXPECT_EQ(userNames(), (std::vector<std::wstring>{L"Ann", L"Cid", L"Eve"}));
    // Where each remaining account came from: Cid moved 2 -> 1 and Eve 4 -> 2, so Eve's marks are
    // still 4 and 14.
    const int oldIds[] = {0, 2, 4};
    for (int id = 0; id < 3; ++id) {
        const AccountsFileView main = accountsView(box.userFile(id)),
                               slot = accountsView(box.userFile(id, 1));
        EXPECT_TRUE(main.valid && slot.valid) << id;
        EXPECT_EQ(main.mark, oldIds[id]);
        EXPECT_EQ(slot.slotmark, 10 + oldIds[id]);
        EXPECT_EQ(accountsView(box.backupFile(id)).name, main.name) << "backups moved with their accounts";
    }
    // Creating Eve left the setting at 4, an id that no longer exists; it must now be 2, where she
    // is.
    EXPECT_EQ(lastUserId(box), 2);

    // Nothing of the damaged accounts is deleted: their files wait in the quarantine folder.
    EXPECT_EQ(TempDir::read(box.quarantine("User_1.xml")), bobFile);
    // Bob's slot file was sound, but it has to leave with him: id 1 belongs to Cid now. The files
    // set aside keep their old ids in their names.
    EXPECT_EQ(TempDir::read(box.quarantine("User_1_Slot_1.xml")), bobSlot);
    EXPECT_EQ(TempDir::read(box.quarantine("bcp/User_1.xml")), bobBackup);
    EXPECT_EQ(TempDir::read(box.quarantine("User_3.xml")), deeFile);
    EXPECT_EQ(TempDir::read(box.quarantine("bcp/User_3.xml")), deeBackup);
    for (int id = 3; id <= 4; ++id)
        EXPECT_FALSE(fs::exists(box.userFile(id)) || fs::exists(box.backupFile(id)));
}

namespace {

// Moves a file as a rename of the game would, creating the target's folder.
void moveFile(const std::string& from, const std::string& to) {
    fs::create_directories(fs::path(to).parent_path());
    fs::rename(from, to);
}

// Removes every file of account `id`, as a deletion does before its renumbering.
void removeAccount(ProfileSandbox& box, int id) {
    for (int slot = 0; slot <= 4; ++slot) {
        // Removing a file that does not exist is no error, so this also suits accounts that have
        // files for slots 0 and 1 alone.
        fs::remove(box.userFile(id, slot));
        fs::remove(box.backupFile(id, slot));
    }
}

// The record of the renumbering that closes the gaps among `ids`, with `done` moves made.
void writeRecord(const std::vector<int>& ids, int done) {
    // The game's own class writes the record, so the format is the real one. For ids {0, 2, 3} it
    // plans 2 -> 1 and 3 -> 2. A sandbox must exist, as the record goes into its "users" folder.
    AccountRenumbering closing = AccountRenumbering::Closing(ids);
    const std::string path = platform::TextCodec::toUtf8(AccountRenumbering::FileName());
    ASSERT_TRUE(closing.Write(AccountRenumbering::FileName()));
    std::string text = TempDir::read(path);
    const std::string doneZero = "<Integer id=\"Done\">0</Integer>";
    // A new record starts with zero moves done, and the count is patched in the text. If the
    // format changes, the test stops here instead of going on with the wrong count.
    ASSERT_NE(text.find(doneZero), std::string::npos);
    text.replace(text.find(doneZero), doneZero.size(),
                 "<Integer id=\"Done\">" + std::to_string(done) + "</Integer>");
    std::ofstream(path, std::ios::binary) << text;
}

} // namespace

TEST(UserAccounts, StartUpRepairListsEveryAccountAgainAndLogsEachRepair) {
    const std::string repair = "Tide::RepairUserAccounts : WARNING : ";
    struct Case {
        const char* name;
        std::function<void(ProfileSandbox&)> damage;
        std::vector<std::wstring> names;
        // The repair's log lines; `%s` stands for the application-data folder.
        std::vector<std::string> lines;
        // Files expected in "users/damaged/".
        std::vector<std::string> setAside;
        // Accounts whose slot files and backups were set aside with the strays.
        std::vector<std::wstring> withoutExtras;
    };
    // Each case starts from the same four accounts. Ids shift only past a gap, so a case that
    // removes account 1 must end with Cid at 1 and Dee at 2.
    const Case cases[] = {
        {"nothing to repair", [](ProfileSandbox&) {}, {L"Ann", L"Bob", L"Cid", L"Dee"}, {}, {}, {}},
        {"a deletion killed before its renumbering was written",
         [](ProfileSandbox& box) { removeAccount(box, 1); },
         {L"Ann", L"Cid", L"Dee"},
         {repair + "Player account ids had gaps; accounts renumbered (2 -> 1, 3 -> 2)."},
         {},
         {}},
        {"a renumbering killed inside its first move",
         [](ProfileSandbox& box) {
             removeAccount(box, 1);
             writeRecord({0, 2, 3}, 0);
             // Stops the move 2 -> 1 halfway: the slot file and the main backup are at 1, the main
             // file and the slot backup still at 2. With no move recorded as done, the repair must
             // take up this one again and cope with the files already moved.
             moveFile(box.userFile(2, 1), box.userFile(1, 1));
             moveFile(box.backupFile(2), box.backupFile(1));
         },
         {L"Ann", L"Cid", L"Dee"},
         {repair + "Finishing an interrupted renumbering of player accounts (2 -> 1, 3 -> 2)."},
         {},
         {}},
        {"a renumbering killed after its first move",
         [](ProfileSandbox& box) {
             removeAccount(box, 1);
             // The first move is complete and counted, so 3 -> 2 is what remains, yet the log line
             // still names the whole plan.
             writeRecord({0, 2, 3}, 1);
             for (int slot : {0, 1}) {
                 moveFile(box.userFile(2, slot), box.userFile(1, slot));
                 moveFile(box.backupFile(2, slot), box.backupFile(1, slot));
             }
         },
         {L"Ann", L"Cid", L"Dee"},
         {repair + "Finishing an interrupted renumbering of player accounts (2 -> 1, 3 -> 2)."},
         {},
         {}},
        {"stray files under ids without an account",
         [](ProfileSandbox& box) {
             // Id 4 is the next free one, where a new account would pick up this backup. The slot
             // file goes to id 6, past a free id, so a search that stopped at the first gap would
             // miss it.
             fs::copy_file(box.backupFile(3), box.backupFile(4));
             fs::copy_file(box.userFile(3, 1), box.userFile(6, 2));
         },
         {L"Ann", L"Bob", L"Cid", L"Dee"},
         {repair + "\"%susers/User_6_Slot_2.xml\" belongs to no player account; moved to "
                   "\"%susers/damaged/User_6_Slot_2.xml\".",
          repair + "\"%susers/bcp/User_4.xml\" belongs to no player account; moved to "
                   "\"%susers/damaged/bcp/User_4.xml\"."},
         {"User_6_Slot_2.xml", "bcp/User_4.xml"},
         {}},
        // An older deletion moved the main file first: killed after it, the rest of the account
        // stays under the old id, which no main file claims any more.
        {"an older version's deletion killed inside a move",
         [](ProfileSandbox& box) {
             removeAccount(box, 1);
             // Cid's main file is now at 1 while the slot file and both backups stay at 2. They
             // must be set aside before Dee moves 3 -> 2, or Dee would end up with Cid's files.
             moveFile(box.userFile(2), box.userFile(1));
         },
         {L"Ann", L"Cid", L"Dee"},
         {repair + "\"%susers/User_2_Slot_1.xml\" belongs to no player account; moved to "
                   "\"%susers/damaged/User_2_Slot_1.xml\".",
          repair + "\"%susers/bcp/User_2.xml\" belongs to no player account; moved to "
                   "\"%susers/damaged/bcp/User_2.xml\".",
          repair + "\"%susers/bcp/User_2_Slot_1.xml\" belongs to no player account; moved to "
                   "\"%susers/damaged/bcp/User_2_Slot_1.xml\".",
          repair + "Player account ids had gaps; accounts renumbered (3 -> 2)."},
         {"User_2_Slot_1.xml", "bcp/User_2.xml", "bcp/User_2_Slot_1.xml"},
         {L"Cid"}},
        {"an unreadable record",
         [](ProfileSandbox& box) {
             removeAccount(box, 1);
             // Not XML, so it gives no plan. The repair must set it aside and work out the moves
             // from the gap in the files.
             std::ofstream(box.appData() + "users/renumbering.xml") << "2 -> 1\n";
         },
         {L"Ann", L"Cid", L"Dee"},
         {repair + "Unreadable renumbering record \"%susers/renumbering.xml\" moved to "
                   "\"%susers/damaged/renumbering.xml\".",
          repair + "Player account ids had gaps; accounts renumbered (2 -> 1, 3 -> 2)."},
         {"renumbering.xml"},
         {}},
        {"a record that does not fit the files",
         [](ProfileSandbox&) {
             // The record plans 2 -> 1, but no account was removed and Bob still has id 1.
             // Following it would overwrite him, so the record is set aside and the accounts stay
             // where they are.
             writeRecord({0, 2, 3}, 0);
         },
         {L"Ann", L"Bob", L"Cid", L"Dee"},
         {repair + "Finishing an interrupted renumbering of player accounts (2 -> 1, 3 -> 2).",
          repair + "Mismatched renumbering record \"%susers/renumbering.xml\" moved to "
                   "\"%susers/damaged/renumbering.xml\"."},
         {"renumbering.xml"},
         {}},
    };
    const std::vector<std::wstring> all = {L"Ann", L"Bob", L"Cid", L"Dee"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileSandbox box;
        makeAccounts(box, all);
        CurrentUserId = -1;
        box.profile().SetUserId(-1);
        c.damage(box);

        std::vector<std::string> lines;
        {
            // Opened after the damage is done, so the lines compared come from the check and the
            // repair it runs.
            testsupport::LogCapture log;
            EXPECT_FALSE(CheckUserProfiles()) << "no account is damaged";
            lines = log.linesStartingWith("Tide::RepairUserAccounts");
        }
        std::vector<std::string> expected;
        for (std::string line : c.lines) {
            // Each search starts again from the beginning of the line, so the folder put in must
            // not contain "%s" itself, or the loop would never end.
            for (size_t at; (at = line.find("%s")) != std::string::npos;)
                line.replace(at, 2, box.appData());
            expected.push_back(line);
        }
        EXPECT_EQ(lines, expected);

        EXPECT_EQ(userNames(), c.names);
        for (size_t id = 0; id < c.names.size(); ++id) {
            SCOPED_TRACE(id);
            // The position in the original list is the account's mark: Cid found at id 1 still has
            // mark 2 and slot mark 12.
            const int old = int(std::find(all.begin(), all.end(), c.names[id]) - all.begin());
            const AccountsFileView main = accountsView(box.userFile(int(id)));
            EXPECT_TRUE(main.valid);
            EXPECT_EQ(main.mark, old);
            // The main file was checked above; the rest of this account was set aside, so there is
            // nothing more to compare.
            if (std::count(c.withoutExtras.begin(), c.withoutExtras.end(), c.names[id])) continue;
            EXPECT_EQ(accountsView(box.userFile(int(id), 1)).slotmark, 10 + old);
            EXPECT_EQ(accountsView(box.backupFile(int(id))).name, c.names[id]);
            EXPECT_TRUE(accountsView(box.backupFile(int(id), 1)).valid);
        }
        // Goes up to 6 because one case plants a stray file there.
        for (int id = int(c.names.size()); id <= 6; ++id)
            for (int slot = 0; slot <= 4; ++slot)
                EXPECT_FALSE(fs::exists(box.userFile(id, slot)) || fs::exists(box.backupFile(id, slot)))
                    << id << " " << slot;
        for (const std::string& file : c.setAside)
            EXPECT_TRUE(fs::exists(box.quarantine(file))) << file;
        EXPECT_FALSE(fs::exists(box.appData() + "users/renumbering.xml"));

        // Once repaired, nothing is left to repair.
        testsupport::LogCapture again;
        EXPECT_FALSE(RepairUserAccounts());
        EXPECT_TRUE(again.linesStartingWith("Tide::RepairUserAccounts").empty());
    }
}

TEST(UserAccounts, DeletingFinishesAnInterruptedRenumberingFirst) {
    ProfileSandbox box;
    makeAccounts(box, {L"Ann", L"Bob", L"Cid", L"Dee"});
    removeAccount(box, 1);
    // The state a deletion leaves when it is killed right after writing its record: id 1 is empty
    // and both moves are still to do.
    writeRecord({0, 2, 3}, 0);
    ASSERT_TRUE(SwitchUser(0));
    // The pending moves come first and give Ann 0, Cid 1, Dee 2. Removing Ann then moves Cid to 0
    // and Dee to 1, so Dee's backup has gone 3 -> 2 -> 1.
    ASSERT_TRUE(DeleteCurrentUser());
    EXPECT_EQ(userNames(), (std::vector<std::wstring>{L"Cid", L"Dee"}));
    EXPECT_EQ(box.profile().GetUserName(), L"Cid");
    EXPECT_EQ(accountsView(box.backupFile(1)).name, L"Dee");
    EXPECT_FALSE(fs::exists(box.appData() + "users/renumbering.xml"));
}

TEST(UserAccounts, LoadingTheLastUserLogsTheAccount) {
    ProfileSandbox box;
    makeAccounts(box, {L"Ann", L"Bob"});
    CurrentUserId = -1;
    box.profile().SetUserId(-1);
    // Names Ann and not Bob, who was created last, so the logged account must come from the
    // setting and not from the fallback to the last one.
    box.settings.SetInteger(L"LastUserId", 0);
    testsupport::LogCapture log;
    ASSERT_TRUE(LoadLastUser());
    EXPECT_TRUE(log.contains("Tide::LoadLastUser : Player account 0 (\"Ann\") loaded."))
        << testing::PrintToString(log.lines());
}
