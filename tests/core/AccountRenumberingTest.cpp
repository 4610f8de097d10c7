/*
 * Checks how gaps in the account ids are closed by moving later accounts down, and how that work
 * survives a kill halfway. Closing turns a list of ids into downward moves, Write and Read carry
 * the moves and the count of done ones through a record on disk, and Run moves the files and
 * removes the record at the end. The first tests need only the plan and the record. The later ones
 * build real accounts in a sandbox and recognise them afterwards by the marks in their files,
 * since a file's name tells only where it now lies.
 */
#include "core/AccountRenumbering.h"

#include "core/Profile.h"
#include "core/UserAccounts.h"
#include "platform/TextCodec.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ProfileSandbox.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace Tide;
using testsupport::LogCapture;
using testsupport::ProfileSandbox;
using testsupport::TempDir;
using testsupport::wideFromUtf8;
namespace fs = std::filesystem;
using Moves = std::vector<AccountRenumbering::Move>;

namespace {

// A record in the property-file form, with the entries given.
std::string record(const std::string& entries) {
    // The entries go in as they are, so callers pass complete elements, as integer() makes them.
    return "<?xml version=\"1.0\"?>\n<Properties>\n" + entries + "</Properties>\n";
}
std::string integer(const std::string& id, int value) {
    return "<Integer id=\"" + id + "\">" + std::to_string(value) + "</Integer>\n";
}

// A profile that marksAt can construct for itself. Each file is read into a fresh object, so a
// value from one file cannot pass for a value of the next.
class RenumberingProbeProfile : public Profile {
public:
    RenumberingProbeProfile() = default;
};

// Account `id` named `name`, with "mark" = `mark`: a main file, a slot-1 file and a backup of each.
void makeAccount(ProfileSandbox& box, int id, const std::wstring& name, int mark) {
    // Each file is saved twice so that its backup, too, holds the mark. The slot file gets its own
    // key after Clear, which keeps "mark" out of it. Slot 0 and user -1 at the end detach the
    // shared profile from the account before the next one is made or the files are moved.
    Profile& p = box.profile();
    ASSERT_TRUE(p.NewUser(id, name));
    p.SetInt(L"mark", mark);
    ASSERT_TRUE(p.Save());
    ASSERT_TRUE(p.Save());
    p.SetSaveSlot(1);
    p.Clear();
    p.SetInt(L"slotmark", mark);
    ASSERT_TRUE(p.Save());
    ASSERT_TRUE(p.Save());
    p.SetSaveSlot(0);
    p.SetUserId(-1);
}

// Every file of the account at `id`, main file, slot 1 and their backups, with the mark each holds
// (-1 when missing or failing its check).
std::vector<int> marksAt(ProfileSandbox& box, int id) {
    // The results come in the order main file, slot 1, main backup, slot 1 backup, which is not
    // the order in which a move takes the files.
    std::vector<int> marks;
    for (const std::string& path :
         {box.userFile(id), box.userFile(id, 1), box.backupFile(id), box.backupFile(id, 1)}) {
        RenumberingProbeProfile p;
        // The order matters: a missing file is never read, and the checksum is asked for only once
        // the content has been loaded.
        const bool ok = fs::exists(path) && p.ReadXML(wideFromUtf8(path)) && p.HasValidChecksum();
        // A file holds one of the two keys and the other falls back to -1, so the larger value is
        // the mark. The slot file of account 2 gives max(-1, 2) = 2. This needs marks of zero or
        // more.
        marks.push_back(ok ? std::max(p.GetInt(L"mark", -1), p.GetInt(L"slotmark", -1)) : -1);
    }
    return marks;
}

} // namespace

TEST(AccountRenumbering, ClosingMovesEveryLaterAccountDownToItsPlace) {
    // An account's new id is its position in the ascending list, and one already in its place gets
    // no move. In 0, 3, 4, 9 account 0 stays, while 3, 4 and 9 stand at positions 1, 2 and 3 and
    // move there.
    const struct {
        std::vector<int> ids;
        Moves moves;
        const char* text;
    } cases[] = {
        {{}, {}, ""},
        {{0, 1, 2}, {}, ""},
        {{0, 2, 3}, {{2, 1}, {3, 2}}, "2 -> 1, 3 -> 2"},
        {{1}, {{1, 0}}, "1 -> 0"},
        {{0, 3, 4, 9}, {{3, 1}, {4, 2}, {9, 3}}, "3 -> 1, 4 -> 2, 9 -> 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const AccountRenumbering closing = AccountRenumbering::Closing(c.ids);
        EXPECT_EQ(closing.Moves(), c.moves);
        // Planning alone moves nothing, so the count of done moves starts at zero.
        EXPECT_EQ(closing.Done(), 0);
        EXPECT_EQ(closing.Describe(), c.text);
    }
}

TEST(AccountRenumbering, RecordsThatAreNotDownwardMovesInOrderAreRefused) {
    // The valid pair 2 -> 1 and 3 -> 2, numbered from zero. Most cases put a wrong count around
    // it, so that the count alone is the reason for refusal.
    const std::string two = integer("From0", 2) + integer("To0", 1) + integer("From1", 3) + integer("To1", 2);
    // A record needs a count from 1 to kMaxMoves, a done count from 0 up to and including that
    // count, and every move it announces. Each move must go down to an id of zero or more, and
    // sources and targets must both rise from move to move. The broken XML is cut after 40
    // characters, just behind "<Inte", inside its first entry. `why` is the end of the logged
    // message.
    const struct {
        const char* name;
        std::string content;
        bool accepted;
        Moves moves;
        int done;
        const char* why;
    } cases[] = {
        {"two moves, one done",
         record(integer("Moves", 2) + integer("Done", 1) + two),
         true,
         {{2, 1}, {3, 2}},
         1,
         ""},
        {"all done", record(integer("Moves", 2) + integer("Done", 2) + two), true, {{2, 1}, {3, 2}}, 2, ""},
        {"a gap of several ids",
         record(integer("Moves", 1) + integer("Done", 0) + integer("From0", 7) + integer("To0", 0)),
         true,
         {{7, 0}},
         0,
         ""},
        {"not a property file", "User_2.xml -> User_1.xml\n", false, {}, 0, "cannot be read"},
        {"broken XML", record(integer("Moves", 2)).substr(0, 40), false, {}, 0, "cannot be read"},
        {"empty", "", false, {}, 0, "cannot be read"},
        {"no count", record(integer("Done", 0) + two), false, {}, 0, "holds no moves"},
        {"no moves", record(integer("Moves", 0) + integer("Done", 0)), false, {}, 0, "holds no moves"},
        {"too many moves",
         record(integer("Moves", AccountRenumbering::kMaxMoves + 1) + integer("Done", 0)),
         false,
         {},
         0,
         "holds no moves"},
        {"no done count",
         record(integer("Moves", 2) + two),
         false,
         {},
         0,
         "has no valid count of done moves"},
        {"negative done count",
         record(integer("Moves", 2) + integer("Done", -1) + two),
         false,
         {},
         0,
         "has no valid count of done moves"},
        {"more done than moves",
         record(integer("Moves", 2) + integer("Done", 3) + two),
         false,
         {},
         0,
         "has no valid count of done moves"},
        {"a move missing",
         record(integer("Moves", 3) + integer("Done", 0) + two),
         false,
         {},
         0,
         "lacks a move"},
        {"a move up",
         record(integer("Moves", 1) + integer("Done", 0) + integer("From0", 1) + integer("To0", 2)),
         false,
         {},
         0,
         "moves an account up"},
        {"a move in place",
         record(integer("Moves", 1) + integer("Done", 0) + integer("From0", 1) + integer("To0", 1)),
         false,
         {},
         0,
         "moves an account up"},
        {"a negative id",
         record(integer("Moves", 1) + integer("Done", 0) + integer("From0", 1) + integer("To0", -1)),
         false,
         {},
         0,
         "moves an account up"},
        {"sources out of order",
         record(integer("Moves", 2) + integer("Done", 0) + integer("From0", 3) + integer("To0", 1) +
                integer("From1", 2) + integer("To1", 0)),
         false,
         {},
         0,
         "lists its moves out of order"},
        // 3 -> 1 after 2 -> 1 would replace the account the first move brought there.
        {"the same target twice",
         record(integer("Moves", 2) + integer("Done", 0) + integer("From0", 2) + integer("To0", 1) +
                integer("From1", 3) + integer("To1", 1)),
         false,
         {},
         0,
         "lists its moves out of order"},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dir.write("renumbering.xml", c.content);
        const std::string path = dir.file("renumbering.xml");
        // A new capture for each case keeps an earlier refusal from satisfying the check below.
        LogCapture log;
        AccountRenumbering read;
        EXPECT_EQ(read.Read(wideFromUtf8(path)), c.accepted);
        // A refused record must leave no moves behind, even when some were readable: "a move
        // missing" has two good moves before the absent third, and still nothing may be left to
        // run.
        EXPECT_EQ(read.Moves(), c.moves);
        EXPECT_EQ(read.Done(), c.done);
        if (!c.accepted) {
            EXPECT_TRUE(
                log.contains("Tide::AccountRenumbering::Read : ERROR : \"" + path + "\" " + c.why + "."))
                << testing::PrintToString(log.lines());
        }
    }
    AccountRenumbering missing;
    EXPECT_FALSE(missing.Read(wideFromUtf8(dir.file("none.xml"))));
}

TEST(AccountRenumbering, WrittenRecordReadsBack) {
    TempDir dir;
    // The ids give the moves 2 -> 1, 5 -> 2 and 6 -> 3, so the record carries gaps of different
    // widths.
    AccountRenumbering written = AccountRenumbering::Closing({0, 2, 5, 6});
    ASSERT_TRUE(written.Write(wideFromUtf8(dir.file("r.xml"))));
    AccountRenumbering read;
    ASSERT_TRUE(read.Read(wideFromUtf8(dir.file("r.xml"))));
    EXPECT_EQ(read.Moves(), written.Moves());
    EXPECT_EQ(read.Done(), 0);
}

TEST(AccountRenumbering, RunMovesEveryFileOfEachAccountAndRemovesTheRecord) {
    ProfileSandbox box;
    // Each mark equals the account's first id, so the marks found later tell which account arrived
    // at a place.
    makeAccount(box, 0, L"Ann", 0);
    makeAccount(box, 2, L"Cid", 2);
    makeAccount(box, 3, L"Dee", 3);
    AccountRenumbering closing = AccountRenumbering::Closing({0, 2, 3});
    // The moves must run in order: account 3 can take place 2 only after account 2 has left it for
    // place 1.
    ASSERT_TRUE(closing.Run());
    EXPECT_EQ(closing.Done(), 2);
    EXPECT_EQ(marksAt(box, 0), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(marksAt(box, 1), (std::vector<int>{2, 2, 2, 2}));
    EXPECT_EQ(marksAt(box, 2), (std::vector<int>{3, 3, 3, 3}));
    // All four files must have left the last place, backups included.
    EXPECT_EQ(marksAt(box, 3), (std::vector<int>{-1, -1, -1, -1}));
    EXPECT_FALSE(fs::exists(platform::TextCodec::toUtf8(AccountRenumbering::FileName())));
    EXPECT_EQ(GetUserCount(), 3);
}

// A kill can land after any file of a move: the move made again from the record finishes it, and
// a record that fell behind by the move just made finds it made.
TEST(AccountRenumbering, RunAgainAfterAKillFinishesTheMoves) {
    // The pair of numbers describes the disk at the kill. With 4 files moved and 0 done, the
    // record still lists 2 -> 1 although nothing is left at 2, and Run must take that move as made
    // and go on with 3 -> 2.
    const struct {
        const char* name;
        int filesMoved; // of Cid's, in the order a move takes them: slot 1, backups, main
        int done;       // what the record says
    } cases[] = {
        {"killed before the first file", 0, 0},
        {"killed after the slot file", 1, 0},
        {"killed after the backups", 3, 0},
        {"killed after the main file, record not brought up to date", 4, 0},
        {"killed after the record was brought up to date", 4, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileSandbox box;
        makeAccount(box, 0, L"Ann", 0);
        makeAccount(box, 2, L"Cid", 2);
        makeAccount(box, 3, L"Dee", 3);
        // The main file goes last, so in each case exactly one of the places 1 and 2 holds a main
        // file of Cid's. That differs from the refused move in the last test, where both places
        // hold one.
        const std::vector<std::pair<std::string, std::string>> cid = {
            {box.userFile(2, 1), box.userFile(1, 1)},
            {box.backupFile(2), box.backupFile(1)},
            {box.backupFile(2, 1), box.backupFile(1, 1)},
            {box.userFile(2), box.userFile(1)},
        };
        // This form of rename throws when it fails, so a case cannot go on from a state it did not
        // reach.
        for (int i = 0; i < c.filesMoved; ++i)
            fs::rename(cid[size_t(i)].first, cid[size_t(i)].second);
        // The record is written to a separate folder first, because its done count has to be
        // changed before it is put where Run looks for it.
        TempDir staging;
        AccountRenumbering closing = AccountRenumbering::Closing({0, 2, 3});
        ASSERT_TRUE(closing.Write(wideFromUtf8(staging.file("r.xml"))));
        // The record as the kill left it.
        std::string text = TempDir::read(staging.file("r.xml"));
        // This must match the text Write produces. If that form changes, find returns npos and
        // replace throws std::out_of_range.
        const std::string doneZero = "<Integer id=\"Done\">0</Integer>";
        text.replace(text.find(doneZero), doneZero.size(),
                     "<Integer id=\"Done\">" + std::to_string(c.done) + "</Integer>");
        // The stream is a temporary, closed at the end of this statement, so the record is
        // complete on disk before it is read below.
        std::ofstream(platform::TextCodec::toUtf8(AccountRenumbering::FileName()), std::ios::binary) << text;

        // A new object knows only what the record says, as after a restart.
        AccountRenumbering pending;
        ASSERT_TRUE(pending.Read(AccountRenumbering::FileName()));
        ASSERT_TRUE(pending.Run());
        EXPECT_FALSE(pending.Refused());
        EXPECT_EQ(marksAt(box, 1), (std::vector<int>{2, 2, 2, 2}));
        // Dee at place 2 shows that the second move was made as well, not just the interrupted one
        // finished.
        EXPECT_EQ(marksAt(box, 2), (std::vector<int>{3, 3, 3, 3}));
        EXPECT_EQ(marksAt(box, 3), (std::vector<int>{-1, -1, -1, -1}));
        EXPECT_FALSE(fs::exists(platform::TextCodec::toUtf8(AccountRenumbering::FileName())));
    }
}

TEST(AccountRenumbering, RunNeverReplacesAnotherAccount) {
    ProfileSandbox box;
    makeAccount(box, 0, L"Ann", 0);
    makeAccount(box, 1, L"Bob", 1);
    makeAccount(box, 2, L"Cid", 2);
    AccountRenumbering wrong;
    // Closing would not plan this move, because 0, 1, 2 has no gap. It is added by hand: a proper
    // downward move whose target is taken.
    wrong.Add(2, 1);
    LogCapture log;
    EXPECT_FALSE(wrong.Run());
    // Both accounts must keep all four files, so the refusal has to come before the first file is
    // moved, not at the main file.
    EXPECT_EQ(marksAt(box, 1), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(marksAt(box, 2), (std::vector<int>{2, 2, 2, 2}));
    EXPECT_TRUE(log.contains("Tide::AccountRenumbering::Run : ERROR : Account 2 cannot move to 1: \"" +
                             box.userFile(1) + "\" is another account."))
        << testing::PrintToString(log.lines());
    // Refused tells this outcome from a run that was merely interrupted, for which it stays false
    // in the test above.
    EXPECT_TRUE(wrong.Refused());
    // The record stays for the start-up repair, which sets it aside.
    AccountRenumbering pending;
    // The test never calls Write, so the record read here was written by Run itself. Its done
    // count of 0 agrees with the untouched files.
    EXPECT_TRUE(pending.Read(AccountRenumbering::FileName()));
    EXPECT_EQ(pending.Done(), 0);
}
