// Deleting a player must be safe against the game being killed at any moment: a helper process
// deletes accounts one after another and is killed with SIGKILL at random times. After every kill
// the start-up repair runs, and then every account that was not being deleted must be listed, in
// its order, and load with its slot file and its backups; no file may be left under an id without
// an account, and nothing may have been set aside as damaged.
#include "core/Profile.h"
#include "core/UserAccounts.h"

#include "tests/support/PipedProcess.h"
#include "tests/support/ProfileSandbox.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

using namespace Tide;
using testsupport::PipedProcess;
using testsupport::ProfileSandbox;
namespace fs = std::filesystem;

namespace {

// Enough accounts that most deletions move several later ones down.
constexpr int kAccounts = 6;
constexpr int kKills = 60;

class ProbeProfile : public Profile {
public:
    ProbeProfile() = default;
};

struct Account {
    std::wstring name;
    int mark = 0;
    // The next account the deleter would have removed when it was killed: its slot files and
    // backups may be gone (they go before the main file), the account itself must stay whole.
    bool partial = false;
};

// What a file gives back: whether it reads and passes its check, its name and marks.
struct FileView {
    bool valid = false;
    std::wstring name;
    int mark = -1, slotmark = -1;
};
FileView view(const std::string& path) {
    FileView v;
    ProbeProfile p;
    if (!fs::exists(path) || !p.ReadXML(platform::TextCodec::fromUtf8(path))) return v;
    v.valid = p.HasValidChecksum();
    v.name = p.GetString(L"UserName", L"");
    v.mark = p.GetInt(L"mark", -1);
    v.slotmark = p.GetInt(L"slotmark", -1);
    return v;
}

// An account as a player's would be: a main file and a slot-1 file, each with its backup.
void create(ProfileSandbox& box, const Account& account) {
    ASSERT_TRUE(CreateUser(account.name));
    box.profile().SetInt(L"mark", account.mark);
    SetSaveSlot(1);
    box.profile().SetInt(L"slotmark", account.mark);
    SetSaveSlot(0);
    ASSERT_TRUE(box.profile().Save());
}

void forgetCurrent(ProfileSandbox& box) {
    CurrentUserId = -1;
    box.profile().SetUserId(-1);
    box.profile().SetSaveSlot(0);
}

// The account at `id` is listed, loads, and (unless it was half deleted) has its slot file and
// both backups, all its own.
void expectWhole(ProfileSandbox& box, int id, const Account& account, int kill) {
    SCOPED_TRACE("kill " + std::to_string(kill) + ", account " + std::to_string(id));
    const FileView main = view(box.userFile(id));
    EXPECT_TRUE(main.valid);
    EXPECT_EQ(main.name, account.name);
    EXPECT_EQ(main.mark, account.mark);
    EXPECT_TRUE(box.profile().LoadUser(id, true));
    EXPECT_EQ(box.profile().GetUserName(), account.name);
    EXPECT_EQ(box.profile().GetInt(L"mark", -1), account.mark);
    forgetCurrent(box);
    if (account.partial) return;
    const FileView slot = view(box.userFile(id, 1));
    EXPECT_TRUE(slot.valid);
    EXPECT_EQ(slot.slotmark, account.mark);
    const FileView backup = view(box.backupFile(id));
    EXPECT_TRUE(backup.valid) << "the account lost its backup";
    EXPECT_EQ(backup.name, account.name) << "the backup of another account";
    EXPECT_TRUE(view(box.backupFile(id, 1)).valid);
}

// No file under ids from `count` up: a file there would join the next account made.
void expectNoStrays(ProfileSandbox& box, int count, int kill) {
    for (int id = count; id <= kAccounts; ++id)
        for (int slot = 0; slot <= 4; ++slot) {
            EXPECT_FALSE(fs::exists(box.userFile(id, slot)))
                << "kill " << kill << ": " << box.userFile(id, slot);
            EXPECT_FALSE(fs::exists(box.backupFile(id, slot)))
                << "kill " << kill << ": " << box.backupFile(id, slot);
        }
}

// The deleting helper, started once; each round asks it for a new deleter.
class Deleter {
public:
    Deleter() {
        // The helper only drives the code under test; without the sanitiser's quarantine and fill
        // of fresh memory each forked deleter touches far fewer pages and starts much sooner.
        m_helper.start(ACCOUNT_DELETER,
                       {{"ASAN_OPTIONS",
                         testsupport::withOptions(
                             "ASAN_OPTIONS", "quarantine_size_mb=0:max_malloc_fill_size=0:detect_leaks=0")}});
    }
    bool running() const { return m_helper.running(); }

    // Starts a deleter from account `id` and waits until it has loaded it; its process id, or -1.
    // The deleter's lines and the helper's "pid" line come in either order: a quick deleter may even
    // have finished before the helper tells its pid.
    pid_t start(int id) {
        m_finishedEarly = false;
        if (!m_helper.send("go " + std::to_string(id))) return -1;
        pid_t pid = -1;
        bool ready = false;
        std::string line;
        while ((pid < 0 || !ready) && m_helper.receive(line)) {
            int value = 0;
            if (std::sscanf(line.c_str(), "pid %d", &value) == 1)
                pid = value;
            else if (line == "ready")
                ready = true;
            else if (line == "finished" && ready)
                m_finishedEarly = true;
            else
                return -1;
        }
        return ready ? pid : -1;
    }
    // Waits until the deleter is gone: the signal that ended it, or minus its exit status.
    // `finished` tells whether it got through every deletion first.
    int waitGone(bool& finished) {
        finished = m_finishedEarly;
        std::string line;
        while (m_helper.receive(line)) {
            int value = 0;
            if (line == "finished")
                finished = true;
            else if (std::sscanf(line.c_str(), "dead %d", &value) == 1)
                return value;
            else
                return 0;
        }
        return 0;
    }

private:
    PipedProcess m_helper;
    // The deleter's "finished" came before the helper's "pid" line.
    bool m_finishedEarly = false;
};

// The test is about a process dying, not the machine: the disk's flush speed only slows it down,
// so the files go to memory-backed storage where there is some.
struct FastTempFolder {
    std::string saved;
    bool had = false;
    FastTempFolder() {
        if (const char* t = std::getenv("TMPDIR")) saved = t, had = true;
        if (access("/dev/shm", W_OK) == 0) setenv("TMPDIR", "/dev/shm", 1);
    }
    ~FastTempFolder() {
        if (had)
            setenv("TMPDIR", saved.c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
};

} // namespace

TEST(UserAccountsCrash, KilledWhileDeletingLosesNoOtherAccount) {
    FastTempFolder fast;
    ProfileSandbox box;
    int serial = 0;
    std::vector<Account> accounts;
    auto topUp = [&] {
        forgetCurrent(box);
        while (int(accounts.size()) < kAccounts) {
            ++serial;
            accounts.push_back({L"P" + std::to_wstring(serial), serial, false});
            create(box, accounts.back());
        }
        forgetCurrent(box);
    };

    // How long deleting every account one after another takes here, to spread the kills over it.
    topUp();
    if (HasFatalFailure()) return;
    const auto before = std::chrono::steady_clock::now();
    while (GetUserCount() > 0) {
        ASSERT_TRUE(SwitchUser(0));
        DeleteCurrentUser();
    }
    const long long allUs =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - before)
            .count();
    accounts.clear();
    std::uniform_int_distribution<int> startAt(0, kAccounts - 2);

    Deleter deleter;
    ASSERT_TRUE(deleter.running());
    std::mt19937 random(20260518);
    int repairs = 0, finishedRounds = 0, leftRenumbering = 0;
    const std::string marker = box.appData() + "users/renumbering.xml";
    for (int kill = 1; kill <= kKills; ++kill) {
        topUp();
        if (HasFatalFailure()) return;
        const int from = startAt(random);
        // Over about the time the deletions from there on take, so that most kills land in one.
        const long long windowUs = std::max<long long>(allUs * (kAccounts - from) / kAccounts, 100);
        std::uniform_int_distribution<long long> delayUs(0, windowUs);
        const pid_t pid = deleter.start(from);
        ASSERT_GT(pid, 0) << "the deleter did not start";
        if (kill % 2 == 0) {
            // Every other kill waits for a renumbering to begin and lands in it, however fast or
            // loaded the machine is (unless the deleter gets through it first).
            const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(4 * windowUs + 200000);
            while (!fs::exists(marker) && std::chrono::steady_clock::now() < until)
                usleep(20);
        } else {
            usleep(useconds_t(delayUs(random)));
        }
        ::kill(pid, SIGKILL);
        bool finished = false;
        const int end = deleter.waitGone(finished);
        ASSERT_TRUE(end == SIGKILL || (finished && end == 0)) << "the deleter failed: " << end;
        finishedRounds += finished;

        // What the game does when it starts next: a renumbering the kill cut short is repaired.
        const bool cutShort = fs::exists(marker);
        leftRenumbering += cutShort;
        const int repaired = RepairUserAccounts();
        repairs += repaired;
        if (cutShort) {
            EXPECT_GE(repaired, 1) << "kill " << kill << ": a renumbering cut short was not repaired";
        }
        EXPECT_FALSE(CheckUserProfiles()) << "kill " << kill << ": an account was damaged";
        forgetCurrent(box);

        // The deleter removes the accounts from `from` on, in order: some of them may be gone,
        // every other one must still be there, in its place.
        std::vector<std::wstring> names;
        GetUserNames(names);
        const int gone = int(accounts.size()) - int(names.size());
        ASSERT_GE(gone, 0) << "kill " << kill;
        ASSERT_LE(gone, kAccounts - from) << "kill " << kill;
        if (finished) {
            ASSERT_EQ(int(names.size()), from);
        }
        accounts.erase(accounts.begin() + from, accounts.begin() + from + gone);
        for (size_t id = 0; id < names.size(); ++id)
            ASSERT_EQ(names[id], accounts[id].name) << "kill " << kill << ", account " << id;
        if (!finished && from < int(accounts.size())) accounts[size_t(from)].partial = true;

        for (size_t id = 0; id < accounts.size(); ++id)
            expectWhole(box, int(id), accounts[id], kill);
        expectNoStrays(box, int(accounts.size()), kill);
        ASSERT_FALSE(fs::exists(marker)) << "kill " << kill;
        ASSERT_FALSE(fs::exists(box.quarantine(""))) << "kill " << kill << ": files were set aside";
        if (HasFailure()) return;
    }
    // Where the kills landed depends on the machine's speed, so it is reported, not asserted: what
    // the test asserts is what every kill left behind.
    std::printf("%d kills, %d inside a renumbering, %d repairs at start-up, %d deleters finished first, "
                "%lld us to delete %d accounts\n",
                kKills, leftRenumbering, repairs, finishedRounds, allUs, kAccounts);
}
