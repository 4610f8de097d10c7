// A player's save must survive the game being killed at any moment: a helper process saves the
// profile over and over and is killed with SIGKILL at random times; after every kill the file on
// disk must be one complete save, never a mix of two and never missing.
#include "core/Profile.h"

#include "platform/TextCodec.h"
#include "tests/core/ProfileSaveRounds.h"
#include "tests/support/ProfileSandbox.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

extern char** environ;

using namespace Tide;
using testsupport::ProfileSandbox;

namespace {

class ProfileCrashProbeProfile : public Profile {
public:
    ProfileCrashProbeProfile() = default;
};

// The round a file holds after checking that it is whole and passes its check; -1 otherwise.
int roundIn(const std::string& path) {
    ProfileCrashProbeProfile p;
    if (!p.ReadXML(platform::TextCodec::fromUtf8(path)) || !p.HasValidChecksum()) return -1;
    return profilecrash::roundOf(p);
}

// The saving helper, started once; each round asks it for a new saver.
class Saver {
public:
    Saver() {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        char* argv[] = {const_cast<char*>(PROFILE_SAVER), nullptr};
        // The helper only drives the code under test; without the sanitiser's quarantine and
        // fill of fresh memory, each forked saver touches far fewer pages and starts much sooner.
        std::vector<std::string> env;
        std::string asan = "ASAN_OPTIONS=";
        for (char** e = environ; *e; ++e) {
            if (std::strncmp(*e, "ASAN_OPTIONS=", 13) == 0)
                asan += std::string(*e + 13) + ":";
            else
                env.push_back(*e);
        }
        env.push_back(asan + "quarantine_size_mb=0:max_malloc_fill_size=0:detect_leaks=0");
        std::vector<char*> envp;
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        if (posix_spawn(&m_helper, PROFILE_SAVER, &actions, nullptr, argv, envp.data()) != 0) m_helper = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        m_commands = fdopen(in[1], "w");
        m_reports = fdopen(out[0], "r");
    }
    ~Saver() {
        if (m_commands) std::fclose(m_commands);
        if (m_reports) std::fclose(m_reports);
        if (m_helper > 0) waitpid(m_helper, nullptr, 0);
    }
    bool running() const { return m_helper > 0 && m_commands && m_reports; }

    // Starts a saver of the rounds after `round` and waits until its first save is done; its id,
    // or -1.
    pid_t start(int round) {
        std::fprintf(m_commands, "go %d\n", round);
        std::fflush(m_commands);
        pid_t pid = -1;
        bool ready = false;
        char line[64];
        while ((pid < 0 || !ready) && std::fgets(line, sizeof line, m_reports)) {
            int value = 0;
            if (std::sscanf(line, "pid %d", &value) == 1)
                pid = value;
            else if (std::strncmp(line, "ready", 5) == 0)
                ready = true;
            else
                return -1;
        }
        return ready ? pid : -1;
    }
    // Waits until the saver is gone; the signal that ended it, or minus its exit status.
    int waitGone() {
        char line[64];
        int value = 0;
        if (!std::fgets(line, sizeof line, m_reports) || std::sscanf(line, "dead %d", &value) != 1) return 0;
        return value;
    }

private:
    pid_t m_helper = -1;
    FILE* m_commands = nullptr;
    FILE* m_reports = nullptr;
};

// The test is about a process dying, not the machine: the disk's flush speed only slows it down,
// so the saves go to memory-backed storage where there is some.
struct ProfileCrashTempFolder {
    std::string saved;
    bool had = false;
    ProfileCrashTempFolder() {
        if (const char* t = std::getenv("TMPDIR")) saved = t, had = true;
        if (access("/dev/shm", W_OK) == 0) setenv("TMPDIR", "/dev/shm", 1);
    }
    ~ProfileCrashTempFolder() {
        if (had)
            setenv("TMPDIR", saved.c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
};

} // namespace

TEST(ProfileCrash, KilledWhileSavingLeavesTheOldOrTheNewSave) {
    ProfileCrashTempFolder fast;
    ProfileSandbox box;
    Profile& p = box.profile();
    ASSERT_TRUE(p.NewUser(0, L"Ann"));
    profilecrash::fill(p, 0);
    // How long a save takes here, to spread the kills over about two of them.
    const auto before = std::chrono::steady_clock::now();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(p.Save());
    const long long saveUs =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - before)
            .count() /
        3;
    std::uniform_int_distribution<long long> delayUs(0, std::clamp<long long>(2 * saveUs, 100, 200000));
    const std::string file = box.userFile(0), backup = box.backupFile(0);

    std::mt19937 random(20261212);
    // A few hundred kills within 15 s on a quiet machine. On a busy one every step is slower, so
    // the test goes on a while longer for at least a few dozen, and gives up at 40 s.
    const auto begin = std::chrono::steady_clock::now();
    auto enough = [&begin](int kills) {
        const auto elapsed = std::chrono::steady_clock::now() - begin;
        return kills >= 300 || (kills >= 30 && elapsed > std::chrono::seconds(15)) ||
               elapsed > std::chrono::seconds(40);
    };
    Saver saver;
    ASSERT_TRUE(saver.running());
    int last = 0, kills = 0;
    while (!enough(kills)) {
        const pid_t pid = saver.start(last);
        ASSERT_GT(pid, 0) << "the saver did not start";
        usleep(useconds_t(delayUs(random)));
        kill(pid, SIGKILL);
        ASSERT_EQ(saver.waitGone(), SIGKILL) << "the saver stopped by itself";
        ++kills;

        const int round = roundIn(file);
        ASSERT_GT(round, last) << "after kill " << kills << " the profile is damaged or went back";
        last = round;
        if (round > 0) {
            const int backed = roundIn(backup);
            ASSERT_GE(backed, 0) << "after kill " << kills << " the backup is damaged";
            ASSERT_LE(backed, round);
        }
        ASSERT_TRUE(p.LoadUser(0, true));
        ASSERT_EQ(p.GetInt(L"round", -1), round);
    }
    EXPECT_GE(kills, 10);
    std::printf("%d kills, %d saves completed, %lld us per save\n", kills, last, saveUs);
}
