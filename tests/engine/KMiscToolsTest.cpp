/*
 * Checks the engine's helper functions: path cleaning, slash conversion, the millisecond clock,
 * message boxes, folder listing and system information. Clock and message box tests put a fake in
 * place of the platform part for the length of a scope, call KMiscTools, then look at what the
 * fake or the log file received. Silent mode, the box hooks, g_hookCalls and g_seen outlive a
 * test, so whoever changes one has to reset it before or after use. The last test starts a
 * separate program, because start-up output cannot be replayed inside a process that is already
 * running.
 */
#include "engine/KLog.h"
#include "engine/KMiscTools.h"
#include "platform/FileSystem.h"
#include "tests/support/FakeClock.h"
#include "tests/support/GuardedMessageBoxSink.h"
#include "tests/support/RecordingMessageBoxSink.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cwctype>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using testsupport::TempDir;
using testsupport::wide;

namespace {

// Runs `body` with the engine log going to a fresh file and answers the file's text.
template <class Body> std::string logOf(Body body) {
    // The log is closed before it is read, so the text is complete; the temporary folder lives
    // until the text has been copied into the result.
    TempDir dir;
    const std::string path = dir.file("log.txt");
    openLogFile(wide(path), "", "");
    body();
    closeLogFile();
    return TempDir::read(path);
}

// A sink that stands for a machine without a display.
class NoDisplaySink : public platform::MessageBoxSink {
public:
    // Installs itself for its own lifetime and leaves a null sink behind, not the one that was
    // there before, so it should not be created inside another sink's scope.
    NoDisplaySink() { install(this); }
    ~NoDisplaySink() override { install(nullptr); }
    // Answering false reports that no box could be shown; the count proves the sink was still
    // asked.
    bool show(const std::string&, const std::string&) override {
        ++asked;
        return false;
    }
    int asked = 0;
};

// The hooks in the order test are lambdas without captures, so they and the sink record their
// calls in this shared list.
std::vector<std::string> g_hookCalls;

} // namespace

// Steps are undone from the left, each removing the nearest real name before it: "a/b/c/../../d"
// loses "c", then "b", and ends as "a/d". In "a/../../b" the first step uses up "a" and the second
// has nothing left, which gives "../b". In "a//../b" the empty name between the slashes is what
// gets removed.
TEST(KMiscToolsCleanPath, ResolvesWholeParentComponentsOnly) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"data/x/../y.png", "data/y.png"},
        {"data\\x\\..\\y.png", "data/y.png"},
        {"a/b/../c", "a/c"},
        {"b/../c", "c"},
        {"a/b/c/../../d", "a/d"},
        // ".." inside a name is part of the name, not a step up.
        {"a..b/c", "a..b/c"},
        {"data/x..y/../z.png", "data/z.png"},
        {"data/file..png", "data/file..png"},
        {"data/...", "data/..."},
        // Nothing before it to undo: the ".." stays.
        {"../y.png", "../y.png"},
        {"../../a/b", "../../a/b"},
        {"a/../../b", "../b"},
        {"./../x", "./../x"},
        {"/../x", "/../x"},
        {"/a/../b", "/b"},
        {"a//../b", "a/b"},
        {"a/b/..", "a/"},
        {"b/..", ""},
        {"", ""},
        {"plain.png", "plain.png"},
    };
    // Each row runs through both overloads, std::string and char buffer, which must agree.
    for (const auto& [input, expected] : cases) {
        std::string text = input;
        KMiscTools::cleanPath(text);
        EXPECT_EQ(text, expected) << "input: " << input;

        // The in-place form needs a writable, terminated array. The added terminator also gives
        // the empty input a valid one-character buffer, and EXPECT_STREQ stops at the first
        // terminator, so leftovers of a longer input behind it do not count.
        std::vector<char> buffer(input.begin(), input.end());
        buffer.push_back('\0');
        KMiscTools::cleanPath(buffer.data());
        EXPECT_STREQ(buffer.data(), expected.c_str()) << "in place: " << input;
    }
}

// A cleaned path can still begin with "..", as "x\..\..\y" becomes "../y". A second pass must take
// that for a finished result and leave it.
TEST(KMiscToolsCleanPath, CleaningTwiceChangesNothing) {
    for (std::string text : {"a/../../b/./c/..", "x\\..\\..\\y", "a..b/../c"}) {
        KMiscTools::cleanPath(text);
        std::string again = text;
        KMiscTools::cleanPath(again);
        EXPECT_EQ(again, text);
    }
}

// A null buffer is left alone: the call returns and the program goes on (a child process runs it,
// so that a crash fails this test instead of ending the suite).
TEST(KMiscToolsCleanPath, NullIsIgnored) {
    // The threadsafe style starts the test program afresh for the child instead of only forking,
    // which matters once other threads may exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Exit code 0 is reached only if the call returns. _Exit skips static destructors and exit
    // handlers, so nothing else can change the code, and the empty pattern accepts whatever the
    // child prints.
    EXPECT_EXIT(
        {
            KMiscTools::cleanPath(static_cast<char*>(nullptr));
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(KMiscToolsConvertSlashesW, TurnsBackslashesAndAnswersLength) {
    // Each backslash is replaced by one slash, so the length cannot change and the answer equals
    // the size before the call.
    std::wstring path = L"Res\\Scenes/../Übersicht\\a.png";
    EXPECT_EQ(KMiscTools::convertSlashesW(path), path.size());
    EXPECT_EQ(path, L"Res/Scenes/../Übersicht/a.png"); // ".." stays for wide paths

    // The answer counts characters without the terminator: the array holds six elements, the
    // result is 5.
    wchar_t buffer[] = L"a\\b\\c";
    EXPECT_EQ(KMiscTools::convertSlashesW(buffer), 5u);
    EXPECT_STREQ(buffer, L"a/b/c");
    // The cast picks the pointer overload; a plain nullptr would not say which one is meant.
    EXPECT_EQ(KMiscTools::convertSlashesW(static_cast<wchar_t*>(nullptr)), 0u);
}

TEST(KMiscToolsClock, ReadsThePlatformClockWrappingAt32Bits) {
    // The platform time has 64 bits and the answer 32, so the upper half is dropped: 2^31 comes
    // out as INT_MIN and 2^32 + 5 as 5.
    testsupport::FakeClock clock(1234);
    const std::vector<std::pair<int64_t, int>> cases = {
        {0, 0},
        {1234, 1234},
        {int64_t(INT_MAX), INT_MAX},
        {int64_t(1) << 31, INT_MIN},
        {(int64_t(1) << 32) + 5, 5},
    };
    for (const auto& [now, expected] : cases) {
        clock.set(now);
        EXPECT_EQ(KMiscTools::getMilliseconds(), expected) << now;
    }
}

TEST(KMiscToolsClock, DifferencesSurviveTheWrap) {
    // Starts 10 ms before the 32-bit wrap, so the first reading is -10 and the one after the
    // advance is 15.
    testsupport::FakeClock clock((int64_t(1) << 32) - 10);
    const int before = KMiscTools::getMilliseconds();
    clock.advance(25);
    // Unsigned subtraction is defined modulo 2^32, so 15 minus 4294967286 gives 25. Callers
    // measuring a duration need the same casts, since a signed difference can overflow.
    EXPECT_EQ(int(uint32_t(KMiscTools::getMilliseconds()) - uint32_t(before)), 25);
}

TEST(KMiscToolsMessageBox, NarrowAndWideReachTheSink) {
    testsupport::RecordingMessageBoxSink sink;
    KMiscTools::messageBox("Error", "Can't load");
    // The two characters beyond ASCII need two and three bytes in UTF-8, which shows that the wide
    // form is converted before it reaches the sink.
    KMiscTools::messageBoxW(L"Fehler", L"Datei \u00fcbersprungen \u2603");
    // An ASSERT, because the lines below index into the vector and must not run when a box is
    // missing.
    ASSERT_EQ(sink.boxes.size(), 2u);
    EXPECT_EQ(sink.boxes[0].caption, "Error");
    EXPECT_EQ(sink.boxes[0].text, "Can't load");
    EXPECT_EQ(sink.boxes[1].caption, "Fehler");
    // The literal is split after \xBC because a hex escape takes in as many hex digits as follow,
    // and the "b" of the next word is one.
    EXPECT_EQ(sink.boxes[1].text, "Datei \xC3\xBC"
                                  "bersprungen \xE2\x98\x83");
}

TEST(KMiscToolsMessageBox, SilentModeHidesOnlyTheNarrowBox) {
    testsupport::RecordingMessageBoxSink sink;
    // Silent mode is global state. It is switched off again below, or narrow boxes in later tests
    // would vanish too.
    KMiscTools::setSilentMode(true);
    EXPECT_TRUE(KMiscTools::isSilentMode());
    KMiscTools::messageBox("hidden", "narrow");
    KMiscTools::messageBoxW(L"shown", L"wide");
    KMiscTools::setSilentMode(false);
    KMiscTools::messageBox("shown again", "narrow");
    // Of the three calls the first narrow one is missing: the wide box passed during silent mode,
    // the last came after it ended.
    ASSERT_EQ(sink.boxes.size(), 2u);
    EXPECT_EQ(sink.boxes[0].caption, "shown");
    EXPECT_EQ(sink.boxes[1].caption, "shown again");
}

TEST(KMiscToolsMessageBox, WithoutDisplayTheBoxBecomesALogLine) {
    NoDisplaySink sink;
    const std::string log = logOf([] {
        KMiscTools::messageBox("Error", "no string!!!");
        KMiscTools::messageBoxW(L"Streaming error", L"Can't open streaming file: x");
    });
    // Both forms ask the sink first, and its refusal does not keep the text out of the log.
    EXPECT_EQ(sink.asked, 2);
    // Searched for and not compared whole, because log lines start with the time and the file has
    // opening and closing lines as well.
    EXPECT_NE(log.find("System: message box 'Error': no string!!!\n"), std::string::npos) << log;
    EXPECT_NE(log.find("System: message box 'Streaming error': Can't open streaming file: x\n"),
              std::string::npos)
        << log;
}

// A box that was shown is in the log too, once: a player's log tells what stopped the game, and the
// tests that start the program see every box there.
TEST(KMiscToolsMessageBox, AShownBoxWritesItsLogLineOnce) {
    testsupport::RecordingMessageBoxSink sink;
    const std::string log = logOf([] {
        KMiscTools::messageBox("Warning", "shown");
        KMiscTools::messageBoxW(L"Fehler", L"\u00fcbersprungen");
    });
    ASSERT_EQ(sink.boxes.size(), 2u);
    const std::string narrow = "System: message box 'Warning': shown\n";
    // The second search starts one character after the first hit and so finds a repeated line. If
    // there was no hit, npos + 1 wraps to 0 and the search simply covers the whole text again.
    const size_t first = log.find(narrow);
    EXPECT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find(narrow, first + 1), std::string::npos) << log;
    EXPECT_NE(log.find("System: message box 'Fehler': \xC3\xBC"
                       "bersprungen\n"),
              std::string::npos)
        << log;
}

// The tests' sinks nest: the newest is in force, and when one goes the newest one left is, whatever
// order they go in (a game made anew before the old one is gone keeps its own sink).
TEST(KMiscToolsMessageBox, RecordingSinksNestAndGoInAnyOrder) {
    // Held by unique_ptr, the two inner sinks can be destroyed in creation order, which plain
    // scopes would not allow.
    testsupport::RecordingMessageBoxSink outer;
    auto first = std::make_unique<testsupport::RecordingMessageBoxSink>();
    auto second = std::make_unique<testsupport::RecordingMessageBoxSink>();
    KMiscTools::messageBox("a", "to the second");
    // Removes the sink in the middle while a newer one is in force; box "b" must not fall back to
    // the outer sink because of it.
    first.reset();
    KMiscTools::messageBox("b", "still to the second");
    second.reset();
    KMiscTools::messageBox("c", "to the outer one");
    // Just one box arrives here, so "a" and "b" went to the second sink as intended.
    ASSERT_EQ(outer.boxes.size(), 1u);
    EXPECT_EQ(outer.boxes[0].caption, "c");
}

// The whole-game tests' sink fails the running test on a box it was not told to expect.
TEST(KMiscToolsMessageBox, TheGuardedSinkFailsOnlyOnAnUnexpectedBox) {
    testsupport::GuardedMessageBoxSink sink;
    sink.Expect("Cannot save");
    KMiscTools::messageBox("Cannot save", "the folder is read-only");
    // The macro catches the failure raised inside it and passes only if there is exactly one,
    // non-fatal, whose message contains the given text. That text stops at "Text::SetFont" because
    // a part of the message is enough.
    EXPECT_NONFATAL_FAILURE(
        KMiscTools::messageBox("Warning", "Text::SetFont or Text::SetFontSize called before add to render"),
        "the game raised a message box no player may meet: 'Warning': Text::SetFont");
    EXPECT_EQ(sink.boxes.size(), 2u) << "every box is recorded";
}

TEST(KMiscToolsMessageBox, WindowHooksSurroundTheBox) {
    // Adds its own entry to the shared list when the box is shown, then records the box as the
    // base class does.
    class OrderSink : public testsupport::RecordingMessageBoxSink {
    public:
        bool show(const std::string& caption, const std::string& text) override {
            g_hookCalls.push_back("box");
            return RecordingMessageBoxSink::show(caption, text);
        }
    } sink;
    // The list is global and keeps entries from an earlier run of this test in the same process,
    // as with repeated runs.
    g_hookCalls.clear();
    KMiscTools::setMessageBoxHooks([] { g_hookCalls.push_back("before"); },
                                   [] { g_hookCalls.push_back("after"); });
    KMiscTools::messageBox("a", "b");
    KMiscTools::setSilentMode(true);
    KMiscTools::messageBox("silent", "nothing at all, not even the hooks");
    KMiscTools::setSilentMode(false);
    // Null takes the hooks out again, so they do not fire in later tests; the wide box after it
    // shows that.
    KMiscTools::setMessageBoxHooks(nullptr, nullptr);
    KMiscTools::messageBoxW(L"c", L"d");
    // The first box gives "before", "box", "after", the silent one gives nothing, and the last
    // gives a bare "box".
    EXPECT_EQ(g_hookCalls, (std::vector<std::string>{"before", "box", "after", "box"}));
}

namespace {

// Collects what the narrow callback receives. The default of stopAfter is never reached, so a
// listing runs to its end unless a test sets a limit.
struct Seen {
    std::vector<std::pair<std::string, bool>> entries;
    size_t stopAfter = SIZE_MAX;
};
// Global because the narrow tests pass no user data; each of them resets it before listing.
Seen g_seen;

// The entry is stored before the limit is checked, so the one that ends the listing is recorded
// too.
bool collectNarrow(const char* name, bool isFolder, void* userData) {
    EXPECT_EQ(userData, nullptr);
    g_seen.entries.emplace_back(name, isFolder);
    return g_seen.entries.size() < g_seen.stopAfter;
}

// The pointer arrives as void*, so the cast must name exactly the vector type that the caller
// handed over.
bool collectWide(const wchar_t* name, bool isFolder, void* userData) {
    auto* seen = static_cast<std::vector<std::pair<std::wstring, bool>>*>(userData);
    seen->emplace_back(name, isFolder);
    return true;
}

} // namespace

TEST(KMiscToolsEnumerateFolder, ListsEveryEntrySortedWithoutCase) {
    TempDir dir;
    dir.write("beta.txt", "b");
    dir.write("Alpha.png", "a");
    dir.write("gamma/inner.txt", "g");
    dir.write("Delta/x", "d");
    g_seen = {};
    KMiscTools::enumerateFolder(dir.path().c_str(), collectNarrow);
    // A comparison by byte value would put "Delta" before "beta.txt". The files inside the two
    // folders are absent, as the listing does not descend.
    const std::vector<std::pair<std::string, bool>> expected = {
        {".", true},         {"..", true},    {"Alpha.png", false},
        {"beta.txt", false}, {"Delta", true}, {"gamma", true},
    };
    EXPECT_EQ(g_seen.entries, expected);
}

TEST(KMiscToolsEnumerateFolder, StopsWhenTheCallbackSaysSo) {
    TempDir dir;
    for (const char* name : {"a", "b", "c", "d"})
        dir.write(name, "x");
    g_seen = {};
    // With a limit of 3 the callback accepts ".", ".." and "a" and answers false on the last, so
    // "b" is never delivered.
    g_seen.stopAfter = 3;
    KMiscTools::enumerateFolder(dir.path().c_str(), collectNarrow);
    ASSERT_EQ(g_seen.entries.size(), 3u);
    EXPECT_EQ(g_seen.entries[2].first, "a");
}

TEST(KMiscToolsEnumerateFolder, NothingHappensWithoutFolderPathOrCallback) {
    TempDir dir;
    dir.write("a", "x");
    g_seen = {};
    KMiscTools::enumerateFolder((dir.path() + "/missing").c_str(), collectNarrow);
    KMiscTools::enumerateFolder(nullptr, collectNarrow);
    KMiscTools::enumerateFolder(dir.path().c_str(), nullptr);
    // collectWide would write through its null user data if it were called, so this line also
    // relies on no entry being delivered.
    KMiscTools::enumerateFolderW(nullptr, collectWide, nullptr);
    KMiscTools::enumerateFolderW(wide(dir.path()).c_str(), nullptr, nullptr);
    EXPECT_TRUE(g_seen.entries.empty());
}

TEST(KMiscToolsEnumerateFolder, WideFormPassesUserDataAndWideNames) {
    TempDir dir;
    dir.write("\xC3\xA9t\xC3\xA9.png", "x"); // "été.png" in UTF-8
    dir.write("Zed/y", "x");
    std::vector<std::pair<std::wstring, bool>> seen;
    // The folder is named with a different case and '\' separators: paths reach the resolver.
    std::wstring folder = wide(dir.path());
    // Only the last component is changed to upper case. This runs before the separators are
    // turned, because the search for the last name looks for '/'.
    for (size_t i = folder.rfind(L'/') + 1; i < folder.size(); ++i)
        folder[i] = wchar_t(towupper(folder[i]));
    for (wchar_t& c : folder)
        if (c == L'/') c = L'\\';
    KMiscTools::enumerateFolderW(folder.c_str(), collectWide, &seen);
    // The accented letter has a higher code than "z", so that name follows "Zed" even without
    // regard to case.
    const std::vector<std::pair<std::wstring, bool>> expected = {
        {L".", true}, {L"..", true}, {L"Zed", true}, {L"\u00e9t\u00e9.png", false}};
    EXPECT_EQ(seen, expected);
}

TEST(KMiscToolsSystem, KnowsTheExecutableFolderAndTheSystem) {
    EXPECT_EQ(std::string(KMiscTools::getDataPath()), platform::FileSystem::executableFolder());
    EXPECT_EQ(std::wstring(KMiscTools::getDataPathW()), wide(platform::FileSystem::executableFolder()));
    const std::string name = KMiscTools::getOSName();
    const std::string description = KMiscTools::getOSDescription();
    EXPECT_FALSE(name.empty());
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(description.rfind(name + " ", 0), 0u) << description;
    EXPECT_LE(description.size(), 255u);
}

// The start-up runs during static construction, so its lines wait for the log file and follow
// the "Start log" line before anything the program logs in main.
TEST(KMiscToolsSystem, StartUpLinesPrecedeEverythingMainLogs) {
    TempDir dir;
    const std::string log = dir.file("log.txt");
    // The quotes keep a log path with spaces together as one argument in the shell.
    const std::string command = std::string(SYSTEM_PROBE) + " '" + log + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::vector<std::string> lines;
    {
        const std::string text = TempDir::read(log);
        size_t start = 0;
        // Splits at line ends; text after the last one would be dropped. The time prefix has 10
        // characters, and substr would throw on a shorter line, which also fails the test.
        for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            lines.push_back(text.substr(start, end - start).substr(10)); // without "HH:MM:SS: "
    }
    // The expected data path is the probe's own folder, not that of this test program.
    const std::string probeFolder = std::string(SYSTEM_PROBE).substr(0, std::string(SYSTEM_PROBE).rfind('/'));
    const std::vector<std::string> expected = {
        "Start log: probe start",
        std::string("System: running on ") + KMiscTools::getOSDescription(),
        "System: using high-performance counter",
        "System: data path is " + probeFolder,
        "probe: main",
        "End log",
    };
    EXPECT_EQ(lines, expected);
}
