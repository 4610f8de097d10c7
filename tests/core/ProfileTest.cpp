#include "core/Profile.h"

#include "core/Crc32.h"
#include "core/UserAccounts.h"
#include "platform/TextCodec.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ProfileSandbox.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

using namespace Tide;
using testsupport::LogCapture;
using testsupport::ProfileSandbox;
using testsupport::TempDir;
using testsupport::wideFromUtf8;
namespace fs = std::filesystem;

namespace {

// Whether any logged line holds the fragment.
bool logged(const testsupport::LogCapture& log, const std::string& fragment) {
    for (const std::string& line : log.lines())
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

// A profile of its own, to look into files without touching the program's instance.
class ProfileProbe : public Profile {
public:
    ProfileProbe() = default;
};

// Reads a file and says whether it passes the start-up check's test.
bool fileIsValid(const std::string& path, ProfileProbe& into) {
    return into.ReadXML(wideFromUtf8(path)) && into.HasValidChecksum();
}
bool fileIsValid(const std::string& path) {
    ProfileProbe p;
    return fileIsValid(path, p);
}

uint32_t crcOfUnits(const std::vector<uint16_t>& units) {
    std::vector<unsigned char> bytes;
    for (uint16_t u : units)
        bytes.push_back(uint8_t(u)), bytes.push_back(uint8_t(u >> 8));
    return CalcCrc32(int(bytes.size()), bytes.data());
}

std::vector<uint16_t> units(const std::string& ascii) {
    return std::vector<uint16_t>(ascii.begin(), ascii.end());
}

std::vector<uint16_t> join(std::initializer_list<std::vector<uint16_t>> parts) {
    std::vector<uint16_t> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

void writeFile(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Saves a new account 0 twice with "step" 1 and 2: the file holds step 2, the backup step 1.
void twoSaves(Profile& p) {
    ASSERT_TRUE(p.NewUser(0, L"Ann"));
    p.SetInt(L"step", 1);
    ASSERT_TRUE(p.Save());
    p.SetInt(L"step", 2);
    ASSERT_TRUE(p.Save());
}

int stepIn(const std::string& path) {
    ProfileProbe p;
    EXPECT_TRUE(fileIsValid(path, p)) << path;
    return p.GetInt(L"step", -1);
}

} // namespace

TEST(Profile, FileLayoutGroupsAndSortsEntriesWithChecksumInPlace) {
    ProfileSandbox box;
    Profile& p = box.profile();
    ASSERT_TRUE(p.NewUser(0, L"Ann"));
    p.SetInt(L"b", 70000);
    p.SetInt(L"a2", -1);
    p.SetInt(L"Z", 3);
    p.SetFloat(L"f", 2.5);
    p.SetFloat(L"g", -2.5);
    p.SetBool(L"on", true);
    p.SetBool(L"off", false);
    p.SetString(L"s", L"x<y & \"z\"");
    ASSERT_TRUE(p.Save());

    // The checksum text, built by hand: integers (the checksum itself left out), booleans,
    // strings, doubles; each key's units, then the value's.
    const auto text = join({units("Z"),
                            {3},
                            units("a2"),
                            {0xFFFF},
                            units("b"),
                            {4464},
                            units("off"),
                            {0},
                            units("on"),
                            {1},
                            units("UserName"),
                            units("Ann"),
                            units("s"),
                            units("x<y & \"z\""),
                            units("f"),
                            {2},
                            units("g"),
                            {0xFFFE}});
    const int32_t crc = int32_t(crcOfUnits(text));
    EXPECT_EQ(p.GetInt(L"zCRC32", 0), crc);
    EXPECT_EQ(TempDir::read(box.userFile(0)),
              "\xEF\xBB\xBF<Profile>\n"
              "\t<Integer id=\"Z\" value=\"3\" />\n"
              "\t<Integer id=\"a2\" value=\"-1\" />\n"
              "\t<Integer id=\"b\" value=\"70000\" />\n"
              "\t<Integer id=\"zCRC32\" value=\"" +
                  std::to_string(crc) +
                  "\" />\n"
                  "\t<Float id=\"f\" value=\"2.500000\" />\n"
                  "\t<Float id=\"g\" value=\"-2.500000\" />\n"
                  "\t<String id=\"UserName\" value=\"Ann\" />\n"
                  "\t<String id=\"s\" value=\"x&lt;y &amp; &quot;z&quot;\" />\n"
                  "\t<Bool id=\"off\" value=\"0\" />\n"
                  "\t<Bool id=\"on\" value=\"1\" />\n"
                  "</Profile>\n");

    // Reloading gives the same maps.
    const auto ints = p.Integers();
    const auto bools = p.Booleans();
    const auto strings = p.Strings();
    const auto doubles = p.Doubles();
    p.Clear();
    ASSERT_TRUE(p.LoadUser(0, true));
    EXPECT_EQ(p.Integers(), ints);
    EXPECT_EQ(p.Booleans(), bools);
    EXPECT_EQ(p.Strings(), strings);
    EXPECT_EQ(p.Doubles(), doubles);
    EXPECT_EQ(p.GetUserName(), L"Ann");
    EXPECT_TRUE(p.HasValidChecksum());
}

TEST(Profile, EmptyProfileChecksumIsTheStartValue) {
    ProfileSandbox box;
    Profile& p = box.profile();
    p.SetUserId(0);
    p.SetSaveSlot(1);
    p.Clear();
    ASSERT_TRUE(p.Save());
    EXPECT_EQ(uint32_t(p.GetInt(L"zCRC32", 0)), kCrcStartValue);
    EXPECT_TRUE(fileIsValid(box.userFile(0, 1)));
}

TEST(Profile, ReadingConvertsValueTextsAndKeepsFirstOfDuplicates) {
    ProfileSandbox box;
    writeFile(box.userFile(0), "<Profile>"
                               "<Bool id=\"b1\" value=\"Yes\"/><Bool id=\"b2\" value=\"on\"/>"
                               "<Bool id=\"b3\" value=\"2\"/><Bool id=\"b4\" value=\"YES\"/>"
                               "<Bool id=\"b5\" value=\"true\"/><Bool id=\"b6\" value=\"1\"/>"
                               "<Integer id=\"i1\" value=\"12abc\"/><Integer id=\"i2\" value=\"abc\"/>"
                               "<Integer id=\"i3\" value=\" -5\"/><Integer id=\"i1\" value=\"99\"/>"
                               "<Float id=\"f1\" value=\"1.5\"/><Float id=\"f2\" value=\"x\"/>"
                               "<String id=\"s\" value=\"first\"/><String id=\"s\" value=\"second\"/>"
                               "<Integer value=\"1\"/><Integer id=\"noValue\"/><Other id=\"o\" value=\"1\"/>"
                               "</Profile>");
    ProfileProbe p;
    ASSERT_TRUE(p.ReadXML(wideFromUtf8(box.userFile(0))));
    const std::map<std::wstring, bool> bools = {{L"b1", false}, {L"b2", false}, {L"b3", false},
                                                {L"b4", true},  {L"b5", true},  {L"b6", true}};
    EXPECT_EQ(p.Booleans(), bools);
    const std::map<std::wstring, int> ints = {{L"i1", 12}, {L"i2", 0}, {L"i3", -5}};
    EXPECT_EQ(p.Integers(), ints);
    const std::map<std::wstring, double> doubles = {{L"f1", 1.5}, {L"f2", 0.0}};
    EXPECT_EQ(p.Doubles(), doubles);
    EXPECT_EQ(p.GetString(L"s", L""), L"first");
    EXPECT_FALSE(p.ReadXML(wideFromUtf8(box.userFile(7))));
}

TEST(Profile, LoadUserNamesAndClearKeepsOnlyTheMainFileName) {
    ProfileSandbox box;
    Profile& p = box.profile();
    writeFile(box.userFile(0), "<Profile><Integer id=\"x\" value=\"1\"/></Profile>");
    // Without a checksum the file fails its check; it loads all the same (nothing better exists).
    EXPECT_TRUE(p.LoadUser(0, true));
    EXPECT_EQ(p.GetUserName(), L"ErrorUserName");
    EXPECT_EQ(p.GetInt(L"x", 0), 1);

    ASSERT_TRUE(p.NewUser(1, L"Bob"));
    p.SetInt(L"x", 1);
    p.Clear();
    EXPECT_TRUE(p.Integers().empty());
    EXPECT_EQ(p.Strings(), (std::map<std::wstring, std::wstring>{{L"UserName", L"Bob"}}));
    p.SetSaveSlot(3);
    p.SetInt(L"x", 1);
    p.Clear();
    EXPECT_TRUE(p.Integers().empty() && p.Strings().empty() && p.Booleans().empty() && p.Doubles().empty());

    // A missing file: false, the id is taken over.
    EXPECT_FALSE(p.LoadUser(5, true));
    EXPECT_EQ(p.GetUserId(), 5);
    EXPECT_EQ(p.GetSaveSlot(), 0);
}

TEST(Profile, FileNamesFollowIdAndSlot) {
    ProfileSandbox box;
    Profile& p = box.profile();
    const std::string root = box.appData();
    const struct {
        int id, slot;
        std::string file, backup;
    } cases[] = {
        {0, 0, root + "users/User_0.xml", root + "users/bcp/User_0.xml"},
        {12, 0, root + "users/User_12.xml", root + "users/bcp/User_12.xml"},
        {3, 4, root + "users/User_3_Slot_4.xml", root + "users/bcp/User_3_Slot_4.xml"},
        {1000, 0, root + "BestTime.xml", root + "users/bcp/User_1000.xml"},
    };
    for (const auto& c : cases) {
        p.SetSaveSlot(c.slot);
        EXPECT_EQ(platform::TextCodec::toUtf8(p.GetFileName(c.id)), c.file);
        EXPECT_EQ(platform::TextCodec::toUtf8(p.GetBackupFileName(c.id)), c.backup);
    }
    EXPECT_EQ(root.find("/QuenGames/"), root.size() - std::string("/QuenGames/EmptyProject/").size());
}

TEST(Profile, SaveWithoutAccountWritesNothing) {
    ProfileSandbox box;
    EXPECT_FALSE(box.profile().Save());
    EXPECT_FALSE(fs::exists(box.appData() + "users"));
}

// Before any player exists the values in memory are all there is: switching slots (the
// achievement counters do, to slot 2 and back) keeps them instead of reloading an empty profile.
TEST(Profile, SwitchingSlotsWithoutAPlayerKeepsTheValuesInMemory) {
    ProfileSandbox box;
    Profile& p = box.profile();
    p.SetInt(L"step", 3);
    SetSaveSlot(2);
    EXPECT_EQ(p.GetSaveSlot(), 2);
    p.SetInt(L"achieve-004", 1);
    SetSaveSlot(0);
    EXPECT_EQ(p.GetSaveSlot(), 0);
    EXPECT_EQ(p.GetInt(L"step", -1), 3);
    EXPECT_EQ(p.GetInt(L"achieve-004", -1), 1);
    EXPECT_FALSE(fs::exists(box.appData() + "users"));
}

TEST(Profile, BackupIsOneSaveBehind) {
    ProfileSandbox box;
    Profile& p = box.profile();
    ASSERT_TRUE(p.NewUser(0, L"Ann"));
    EXPECT_FALSE(fs::exists(box.backupFile(0))) << "the first save has nothing to back up";
    twoSaves(p);
    EXPECT_EQ(stepIn(box.userFile(0)), 2);
    EXPECT_EQ(stepIn(box.backupFile(0)), 1);
    EXPECT_TRUE(p.BackupUser());
    EXPECT_EQ(stepIn(box.backupFile(0)), 2);
}

// A value a hair below a whole number is written as that number; the checksum must be made from
// the number the file gives back, or the account fails its check at the next start.
TEST(Profile, DoublesWrittenAsTheNextWholeNumberKeepTheChecksumValid) {
    const double values[] = {0.99999999,
                             -0.99999999,
                             1.9999999,
                             65535.9999999,
                             2.5,
                             1e10,
                             -1e10,
                             16777215.9,
                             2147483647.9999,
                             1e300,
                             std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::denorm_min()};
    for (double v : values) {
        ProfileSandbox box;
        LogCapture log;
        Profile& p = box.profile();
        ASSERT_TRUE(p.NewUser(0, L"Ann"));
        p.SetFloat(L"x", v);
        ASSERT_TRUE(p.Save()) << v;
        EXPECT_TRUE(fileIsValid(box.userFile(0))) << v;
        EXPECT_FALSE(CheckUserProfiles()) << v;
        ASSERT_TRUE(p.LoadUser(0, true));
        EXPECT_TRUE(p.HasValidChecksum()) << v;
        // The checksum was right the first time, without the writer's read-back repair.
        EXPECT_FALSE(logged(log, "change when written")) << v;
    }
}

TEST(Profile, FailedWriteReportsFalseAndKeepsFileAndBackup) {
    ProfileSandbox box;
    Profile& p = box.profile();
    twoSaves(p);
    const std::string file = TempDir::read(box.userFile(0));
    const std::string backup = TempDir::read(box.backupFile(0));
    const int status = testsupport::runInChild([&] {
        box.profile().SetInt(L"step", 3);
        box.profile().SetString(L"big", std::wstring(5000, L'x'));
        // As if the disk were full: no file may grow beyond a few bytes.
        testsupport::limitFileSize(64);
        return box.profile().Save() ? 1 : 0;
    });
    EXPECT_EQ(status, 0) << "Save must report the failed write";
    EXPECT_EQ(TempDir::read(box.userFile(0)), file);
    EXPECT_EQ(TempDir::read(box.backupFile(0)), backup);
    EXPECT_EQ(stepIn(box.userFile(0)), 2);
    EXPECT_FALSE(fs::exists(box.userFile(0) + ".tmp"));
}

TEST(Profile, UnreadableFileIsRestoredFromItsBackupWhenLoaded) {
    ProfileSandbox box;
    LogCapture log;
    Profile& p = box.profile();
    twoSaves(p);
    const std::string broken = TempDir::read(box.userFile(0)).substr(0, 60);
    for (const std::string& damage : {std::string("garbage"), broken}) {
        writeFile(box.userFile(0), damage);
        ASSERT_TRUE(p.LoadUser(0, true));
        EXPECT_EQ(p.GetInt(L"step", -1), 1) << "the backup's content";
        EXPECT_EQ(p.GetUserName(), L"Ann");
        EXPECT_EQ(stepIn(box.userFile(0)), 1);
        // The next save backs up the restored file, never the broken one.
        p.SetInt(L"step", 3);
        ASSERT_TRUE(p.Save());
        EXPECT_EQ(stepIn(box.backupFile(0)), 1);
        EXPECT_EQ(stepIn(box.userFile(0)), 3);
        // Back to step 2 in the file and step 1 in the backup for the next kind of damage.
        p.SetInt(L"step", 1);
        ASSERT_TRUE(p.Save());
        p.SetInt(L"step", 2);
        ASSERT_TRUE(p.Save());
    }
    EXPECT_TRUE(logged(log, "restored from its backup."));
}

TEST(Profile, UnreadableFileWithoutSoundBackupIsSetAsideBeforeSaving) {
    ProfileSandbox box;
    LogCapture log;
    Profile& p = box.profile();
    twoSaves(p);
    const std::string brokenBackup = "<Profile><Integer id=\"step\" value=\"7\"/>";
    const std::string brokenSlot = "\xEF\xBB\xBF<Profile><Integer id=\"lily_count\" value=\"4\"/><Inte";
    writeFile(box.userFile(0, 2), brokenSlot);
    writeFile(box.backupFile(0, 2), brokenBackup);

    // The slot breaks off part way and its backup is damaged too: what could be read is loaded,
    // the file itself stays until the slot is saved, and then it is moved aside, not overwritten.
    SetSaveSlot(2);
    EXPECT_EQ(p.GetSaveSlot(), 2);
    EXPECT_EQ(p.GetInt(L"lily_count", 0), 4);
    EXPECT_EQ(TempDir::read(box.userFile(0, 2)), brokenSlot);
    SetSaveSlot(0);
    EXPECT_EQ(TempDir::read(box.quarantine("User_0_Slot_2.xml")), brokenSlot);
    EXPECT_TRUE(logged(log, "moved to"));
    ProfileProbe slot;
    EXPECT_TRUE(fileIsValid(box.userFile(0, 2), slot));
    EXPECT_EQ(slot.GetInt(L"lily_count", 0), 4);
    EXPECT_EQ(TempDir::read(box.backupFile(0, 2)), brokenBackup) << "a damaged file never replaces a backup";
    // The main file comes through untouched.
    EXPECT_EQ(p.GetInt(L"step", -1), 2);

    // A file that is not XML at all loads as an empty slot; the next save keeps a second damaged
    // copy under a name of its own.
    writeFile(box.userFile(0, 2), "junk");
    SetSaveSlot(2);
    EXPECT_TRUE(p.Integers().empty());
    SetSaveSlot(0);
    EXPECT_EQ(TempDir::read(box.quarantine("User_0_Slot_2.xml")), brokenSlot);
    EXPECT_EQ(TempDir::read(box.quarantine("User_0_Slot_2-2.xml")), "junk");
}

// Backups are one save older than their files, so only files that fail their own check come
// back from them; a sound file keeps its last save.
TEST(Profile, RestoreFromBackupReplacesOnlyDamagedOrMissingFiles) {
    ProfileSandbox box;
    Profile& p = box.profile();
    twoSaves(p);
    for (int slot : {1, 2, 3}) {
        p.SetSaveSlot(slot);
        p.Clear();
        p.SetInt(L"step", 1);
        ASSERT_TRUE(p.Save());
        p.SetInt(L"step", 2);
        ASSERT_TRUE(p.Save());
    }
    p.SetSaveSlot(0);
    writeFile(box.userFile(0, 2), "<Profile><Integer id=\"step\" value=\"9\"/></Profile>");
    fs::remove(box.userFile(0, 3));

    EXPECT_TRUE(p.RestoreFromBackup());
    EXPECT_EQ(p.GetSaveSlot(), 0);
    EXPECT_EQ(stepIn(box.userFile(0)), 2);
    EXPECT_EQ(stepIn(box.userFile(0, 1)), 2);
    EXPECT_EQ(stepIn(box.userFile(0, 2)), 1);
    EXPECT_EQ(stepIn(box.userFile(0, 3)), 1);

    // Nothing sound to restore from: false, and the damaged file stays for the check to see.
    writeFile(box.userFile(0), "broken");
    writeFile(box.backupFile(0), "broken too");
    EXPECT_FALSE(p.RestoreFromBackup());
    EXPECT_EQ(TempDir::read(box.userFile(0)), "broken");
}

// Player names are typed by players: accents, characters beyond the 16-bit range, runs of spaces,
// quotes and line breaks all come back as they were, and the file passes its check.
TEST(Profile, TypedTextRoundTripsAndKeepsTheChecksumValid) {
    const std::wstring names[] = {L"Ren\u00E9e",  L"\U0001F42C Dolphin", L"two  spaces", L" edge ",
                                  L"a\"b'c<d>&e", L"line\nbreak",        L"tab\there"};
    for (const std::wstring& name : names) {
        ProfileSandbox box;
        LogCapture log;
        Profile& p = box.profile();
        ASSERT_TRUE(p.NewUser(0, name));
        p.SetString(name, name);
        ASSERT_TRUE(p.Save());
        ASSERT_TRUE(p.LoadUser(0, true));
        EXPECT_EQ(p.GetUserName(), name);
        EXPECT_EQ(p.GetString(name, L""), name);
        EXPECT_TRUE(p.HasValidChecksum());
        EXPECT_FALSE(logged(log, "WARNING")) << "no repair was needed";
    }
}
