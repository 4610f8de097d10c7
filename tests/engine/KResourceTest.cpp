/*
 * Checks loading of game files by path, from registered archives first and then from the file
 * system, through whole-file loads, the KResource handle and the classes beneath it. Real files
 * come from a temporary folder, while FakeArchive enters the global archive list when built and
 * leaves it when destroyed, so its scope decides which loads can see it. Verbose logging is global
 * as well and has to be switched off after use. Shutting the layer down cannot be undone here, so
 * that test does it in a child process. The last test loads from several threads at once.
 */
#include "engine/KList.h"
#include "engine/KLog.h"
#include "engine/KMiscTools.h"
#include "engine/KResource.h"
#include "engine/KResourceArchive.h"
#include "engine/KResourceArchiveDirect.h"
#include "engine/KResourceFileDirect.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <thread>
#include <vector>

using testsupport::TempDir;
using testsupport::wideFromUtf8;

namespace {

// Loads through the layer and answers the bytes, or "<failed>".
std::string load(const std::string& path) {
    // Both outputs start with values a failed load must overwrite, so the checks below fail if it
    // leaves them untouched.
    unsigned char* bytes = reinterpret_cast<unsigned char*>(1);
    size_t size = 99;
    if (!KResource::loadResource(path.c_str(), bytes, size)) {
        EXPECT_EQ(bytes, nullptr) << path;
        EXPECT_EQ(size, 0u) << path;
        return "<failed>";
    }
    // The caller owns the bytes and frees them with delete[]; they are copied by size because they
    // carry no terminator and may contain zeros.
    std::string out(reinterpret_cast<char*>(bytes), size);
    delete[] bytes;
    return out;
}

// The counterpart for wide paths, which turns a failure into the same text so that both kinds
// compare alike.
std::string loadW(const std::wstring& path) {
    unsigned char* bytes = nullptr;
    size_t size = 0;
    if (!KResource::loadResourceW(path.c_str(), bytes, size)) {
        EXPECT_EQ(bytes, nullptr);
        return "<failed>";
    }
    std::string out(reinterpret_cast<char*>(bytes), size);
    delete[] bytes;
    return out;
}

// Closing the log before reading it makes sure that the lines written by the body are in the file.
template <class Body> std::string resourceLogOf(Body body) {
    TempDir dir;
    const std::string path = dir.file("log.txt");
    openLogFile(wideFromUtf8(path), "", "");
    body();
    closeLogFile();
    return TempDir::read(path);
}

// An open file over bytes in memory, as a packed archive would hand out.
class MemoryFile : public KResourceFile {
public:
    explicit MemoryFile(std::string bytes) : m_bytes(std::move(bytes)) {}
    // Origins 0, 1 and 2 count from the start, the current position and the end. Over ten bytes,
    // origin 2 with offset -3 gives 7. A target before the start is refused and the position stays
    // where it was.
    int seek(int origin, long offset) override {
        const long base = origin == 0 ? 0 : origin == 1 ? m_at : long(m_bytes.size());
        if (base + offset < 0) return K_RES_IO_ERROR;
        m_at = base + offset;
        return K_RES_OK;
    }
    int tell(long& position) override {
        position = m_at;
        return K_RES_OK;
    }
    // Reads in full or not at all: at position 8 of 10 bytes, a request for 3 fails, copies
    // nothing and does not move the position.
    int read(void* buffer, size_t size) override {
        if (size_t(m_at) + size > m_bytes.size()) return K_RES_IO_ERROR;
        std::memcpy(buffer, m_bytes.data() + m_at, size);
        m_at += long(size);
        return K_RES_OK;
    }

private:
    std::string m_bytes;
    // Offset of the next read from the start, never negative because seek refuses such targets.
    long m_at = 0;
};

// An archive registered in the layer's archive list for its lifetime; it records what it is asked.
class FakeArchive : public KResourceArchive {
public:
    // Registers on construction, so a plain local variable is in force from its declaration to the
    // end of its block. The optional flag has to outlive the archive, since the destructor writes
    // to it.
    explicit FakeArchive(std::initializer_list<std::pair<const std::string, std::string>> files,
                         bool* deleted = nullptr)
        : m_files(files), m_deleted(deleted) {
        KList<KResourceArchive>::instance().add(this);
    }
    ~FakeArchive() override {
        // Leaving the list here keeps later loads from calling an object that is gone, whoever
        // deletes it.
        KList<KResourceArchive>::instance().remove(this);
        if (m_deleted) *m_deleted = true;
    }
    int reserved1(const char*, void*, void*) override { return 0; }
    bool reserved2(const char*, void*, void*) override { return false; }
    bool getFileInfo(const char*, KResourceFileInfo&) override { return false; }
    // The path is noted before the lookup, so misses are recorded as well. A hit hands out a new
    // object with its own copy of the bytes, which the caller has to delete.
    KResourceFile* openFile(const char* path) override {
        asked.push_back(path);
        auto it = m_files.find(path);
        return it == m_files.end() ? nullptr : new MemoryFile(it->second);
    }
    // The array comes from new[] to match the delete[] in the load helpers. A miss leaves both
    // outputs as they were.
    bool loadFile(const char* path, unsigned char*& bytes, size_t& size) override {
        asked.push_back(path);
        auto it = m_files.find(path);
        if (it == m_files.end()) return false;
        bytes = new unsigned char[it->second.size()];
        std::memcpy(bytes, it->second.data(), it->second.size());
        size = it->second.size();
        return true;
    }
    // Leaves a mark when called, so a wide load that went to the archives would show in the list.
    bool loadFileW(const wchar_t*, unsigned char*&, size_t&) override {
        asked.push_back("<wide>");
        return false;
    }
    // The paths exactly as the layer passed them, in the order of the calls; tests clear it to
    // look at a single load.
    std::vector<std::string> asked;

private:
    std::map<std::string, std::string> m_files;
    // May be null; then nobody wants to know about the deletion.
    bool* m_deleted;
};

// The cast matters because toupper is undefined for negative values, which a plain char can hold
// for bytes beyond ASCII.
std::string upper(std::string s) {
    for (char& c : s)
        c = char(std::toupper((unsigned char)c));
    return s;
}

} // namespace

TEST(KResourceLoad, SeparatorsAndParentStepsReachTheSameFile) {
    TempDir dir;
    dir.write("data/y.png", "target");
    // The file is there only to create the folder "x", so that paths stepping out of it pass
    // through something real.
    dir.write("data/x/keep", "");
    dir.write("data/a..b/f.bin", "inner");
    // A ".." inside a name is no parent step: a path cleaner that took it for one would land here.
    dir.write("f.bin", "decoy");
    const std::string root = dir.path();
    struct Case {
        std::string path, expected;
    };
    // The row ending in "y.png/.." cleans to the folder "data/", so it fails as a folder and not
    // as a missing file.
    const std::vector<Case> cases = {
        {root + "/data/y.png", "target"},
        {root + "/data/x/../y.png", "target"},
        {root + "\\data\\x\\..\\y.png", "target"},
        {root + "/data/nothere/../y.png", "target"}, // cleaned before the file system sees it
        {root + "/DATA/X/../Y.PNG", "target"},       // letter case does not matter
        {root + "/data/a..b/f.bin", "inner"},
        {root + "/data/a..b/../a..b/f.bin", "inner"},
        {root + "/data/y.png/..", "<failed>"}, // a folder is not a file
        {root + "/data/missing.png", "<failed>"},
        {root + "/data", "<failed>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(load(c.path), c.expected) << c.path;
}

// The answer for a set of names agrees with loading them one by one: false only when none loads.
TEST(KResourceLoad, MayLoadAnyAgreesWithLoadingEachName) {
    TempDir dir;
    dir.write("pics/_Mask.png", "m");
    dir.write("pics/plain.png", "p");
    dir.write("Other/deep/y.bmp", "y");
    dir.write("pics/sub/keep", "");
    const std::string root = dir.path();
    // The rows differ in where a match lies: in an early or late name, behind a folder in another
    // case, in a second folder, behind a parent step, or nowhere. The empty set must answer false,
    // as there is nothing to load.
    const struct {
        const char* name;
        std::vector<std::string> paths;
    } cases[] = {
        {"none there", {root + "/pics/_plain.png", root + "/pics/plain_.png", root + "/pics/plain_.gif"}},
        {"one there as written", {root + "/pics/x.gif", root + "/pics/_Mask.png"}},
        {"one there in another case", {root + "/pics/_mask.PNG", root + "/pics/x.gif"}},
        {"folder in another case", {root + "/PICS/_MASK.png"}},
        {"folder in another case, none there", {root + "/PICS/_plain.png", root + "/Pics/plain_.png"}},
        {"nested folders in another case", {root + "/other/DEEP/Y.BMP"}},
        {"missing folder", {root + "/nothing/_x.png", root + "/nothing/x_.png"}},
        {"two folders, the file in the second", {root + "/pics/none.png", root + "/other/deep/y.bmp"}},
        {"two folders, none there", {root + "/pics/none.png", root + "/other/deep/none.bmp"}},
        {"parent steps", {root + "/pics/sub/../_Mask.png"}},
        {"parent steps, none there", {root + "/pics/sub/../none.png"}},
        {"backslashes", {root + "\\pics\\plain.png"}},
        {"empty set", {}},
    };
    // The expected answer comes from real loads, so the table holds no results that could drift
    // away from what loading does.
    for (const auto& c : cases) {
        bool anyLoads = false;
        for (const std::string& path : c.paths)
            anyLoads = anyLoads || load(path) != "<failed>";
        // A false answer must never hide a file; a true one is exact for these plain files too.
        EXPECT_EQ(KResource::mayLoadAny(c.paths), anyLoads) << c.name;
    }
    // A folder's name is in the listing: the answer is yes although it does not load as a file.
    EXPECT_TRUE(KResource::mayLoadAny({root + "/pics/sub"}));
    // The two answers differ on purpose: a yes from mayLoadAny is no promise, so callers still
    // have to handle a failed load.
    EXPECT_EQ(load(root + "/pics/sub"), "<failed>");
    // A file made after a miss was answered is found by the next question.
    const std::vector<std::string> late = {root + "/pics/_late.png", root + "/pics/late_.png"};
    // This miss comes first so that an answer remembered from it would be caught once the file
    // exists. The file is then written in another letter case, so the renewed look must ignore
    // case too.
    EXPECT_FALSE(KResource::mayLoadAny(late));
    dir.write("pics/LATE_.png", "l");
    EXPECT_TRUE(KResource::mayLoadAny(late));
    // Archives and verbose logging are asked or told about every name: the answer is yes.
    const std::vector<std::string> absent = {root + "/pics/absent.png"};
    {
        // Even an archive without files turns the answer to yes, because it is not searched for
        // the question. The block ends its registration before the next check.
        FakeArchive archive({});
        EXPECT_TRUE(KResource::mayLoadAny(absent));
    }
    KResource::setVerbose(true);
    EXPECT_TRUE(KResource::mayLoadAny(absent));
    KResource::setVerbose(false);
    // The same name answers no again, so neither the archive nor verbose mode left anything
    // behind.
    EXPECT_FALSE(KResource::mayLoadAny(absent));
}

TEST(KResourceLoad, EmptyFileLoadsWithSizeZero) {
    TempDir dir;
    dir.write("empty.txt", "");
    unsigned char* bytes = nullptr;
    // A starting value other than 0 shows that the load really sets the size.
    size_t size = 7;
    ASSERT_TRUE(KResource::loadResource(dir.file("empty.txt").c_str(), bytes, size));
    EXPECT_EQ(size, 0u);
    // delete[] accepts null as well as an array of length zero, so the test need not know which
    // one an empty file yields.
    delete[] bytes;
    ASSERT_TRUE(KResource::loadResourceW(wideFromUtf8(dir.file("empty.txt")).c_str(), bytes, size));
    EXPECT_EQ(size, 0u);
    delete[] bytes;
}

TEST(KResourceLoad, BinaryBytesArriveUnchanged) {
    TempDir dir;
    std::string bytes;
    // i * 7 alone would repeat after 256 bytes. The added i >> 8 shifts each such run by one, so
    // byte 0 is 0 but byte 256 is 1, and blocks that are swapped or read twice are noticed. Zeros
    // and line ends occur as well, which a text-mode read could spoil.
    for (int i = 0; i < 70000; ++i)
        bytes += char(i * 7 + (i >> 8));
    dir.write("blob.bin", bytes);
    EXPECT_EQ(load(dir.file("blob.bin")), bytes);
    EXPECT_EQ(loadW(wideFromUtf8(dir.file("blob.bin"))), bytes);
}

// Links are followed to what they name; what is neither a regular file nor a folder loads as the
// C library's streams read it (a device with no size loads empty).
TEST(KResourceLoad, LinksAndDevicesLoadAsWhatTheyName) {
    TempDir dir;
    dir.write("data/real.bin", "real");
    const std::string root = dir.path();
    std::error_code ec;
    // The link's name has a capital letter that its target lacks, so asking for "linked.bin" tests
    // the search without case on the link itself.
    std::filesystem::create_symlink(root + "/data/real.bin", root + "/data/Linked.bin", ec);
    // Without the link the rows below would fail for a misleading reason, so the test stops here.
    ASSERT_FALSE(ec) << ec.message();
    std::filesystem::create_directory_symlink(root + "/data", root + "/folder-link", ec);
    ASSERT_FALSE(ec) << ec.message();
    struct Case {
        std::string path, expected;
    };
    const std::vector<Case> cases = {
        {root + "/data/Linked.bin", "real"},
        {root + "/data/linked.bin", "real"}, // letter case still does not matter
        {root + "/folder-link/real.bin", "real"},
        {root + "/folder-link", "<failed>"}, // a link to a folder is a folder
        {"/dev/null", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(load(c.path), c.expected) << c.path;
}

TEST(KResourceLoad, PathsAreCutTo259Characters) {
    TempDir dir;
    // Sized so that folder, separator and name come to exactly 259 characters: a folder path of 20
    // leaves a name of 238.
    const size_t nameLength = 259 - dir.path().size() - 1;
    // Common file systems allow 255 bytes for one name. If the folder path alone were too long,
    // the unsigned subtraction would wrap to a huge number and be stopped here as well.
    ASSERT_LT(nameLength, 255u) << "temporary folder too deep for this test";
    const std::string name(nameLength, 'n');
    dir.write(name, "cut");
    const std::string exact = dir.file(name);
    ASSERT_EQ(exact.size(), 259u);

    EXPECT_EQ(load(exact), "cut");
    // The cut falls exactly at the end of the real name, so whatever follows is ignored and the
    // file still loads.
    EXPECT_EQ(load(exact + ".extension-beyond-the-cut"), "cut");
    // Here even a separator lies beyond the cut, so the file is not taken for a folder.
    EXPECT_EQ(loadW(wideFromUtf8(exact + "/more/beyond")), "cut");
    KResource handle;
    EXPECT_EQ(handle.open((exact + "zzz").c_str()), K_RES_OK);
    // One character short of the file's name names nothing.
    EXPECT_EQ(load(exact.substr(0, 258)), "<failed>");
}

TEST(KResourceLoad, WidePathsAreUtf8OnDiskAndKeepParentSteps) {
    TempDir dir;
    // The names are written as UTF-8 bytes, so the wide loads succeed only if they convert to the
    // same bytes.
    dir.write("caf\xC3\xA9/\xE2\x98\x83.txt", "snow");
    dir.write("plain.txt", "plain");
    EXPECT_EQ(loadW(wideFromUtf8(dir.path()) + L"\\caf\u00e9\\\u2603.txt"), "snow");
    EXPECT_EQ(loadW(wideFromUtf8(dir.path()) + L"/CAF\u00e9/\u2603.TXT"), "snow");
    // Wide paths only change their separators, so a ".." after a missing folder stays unresolved.
    EXPECT_EQ(loadW(wideFromUtf8(dir.path()) + L"/caf\u00e9/../plain.txt"), "plain");
    // The file system must walk through "nothere" to resolve the step and fails. The narrow load
    // on the next line removes the pair beforehand and finds the file.
    EXPECT_EQ(loadW(wideFromUtf8(dir.path()) + L"/nothere/../plain.txt"), "<failed>");
    EXPECT_EQ(load(dir.path() + "/nothere/../plain.txt"), "plain");
    EXPECT_EQ(loadW(wideFromUtf8(dir.path()) + L"/missing.txt"), "<failed>");
    unsigned char* bytes = nullptr;
    size_t size = 0;
    // Null paths are reported as a failed load in both forms.
    EXPECT_FALSE(KResource::loadResourceW(nullptr, bytes, size));
    EXPECT_FALSE(KResource::loadResource(nullptr, bytes, size));
}

TEST(KResourceArchives, AreAskedFirstWithPathsRelativeToTheDataPath) {
    const std::string data = KMiscTools::getDataPath();
    // The archive knows the file by its relative name alone, so a path passed on with the data
    // folder still in front would miss.
    FakeArchive archive({{"sounds/x.ogg", "from archive"}});
    struct Case {
        std::string path, asked;
    };
    // The rows vary how the data folder is joined and spelled: slash, backslash, upper case, a
    // colon as separator, and no folder at all. Each must reduce to the same relative name with
    // forward slashes.
    const std::vector<Case> cases = {
        {data + "/sounds/x.ogg", "sounds/x.ogg"},
        {data + "\\sounds\\x.ogg", "sounds/x.ogg"},
        {upper(data) + "/sounds/x.ogg", "sounds/x.ogg"},
        {data + ":sounds/x.ogg", "sounds/x.ogg"},
        {"sounds\\x.ogg", "sounds/x.ogg"},
    };
    for (const Case& c : cases) {
        archive.asked.clear();
        EXPECT_EQ(load(c.path), "from archive") << c.path;
        // Comparing the whole list also shows that the archive was asked once and not tried with
        // several spellings.
        EXPECT_EQ(archive.asked, std::vector<std::string>{c.asked}) << c.path;
    }
}

TEST(KResourceArchives, FirstArchiveThatHasTheFileWinsThenTheFileSystem) {
    TempDir dir;
    dir.write("disk.txt", "disk");
    // Archives are asked in the order they were registered, so declaration order decides who wins
    // "both.txt".
    FakeArchive first({{"both.txt", "first"}});
    FakeArchive second({{"both.txt", "second"}, {"only2.txt", "second only"}});
    EXPECT_EQ(load("both.txt"), "first");
    EXPECT_EQ(load("only2.txt"), "second only");
    // Earlier loads are cleared away, so the count below belongs to the disk file alone: one
    // question, one miss, then the file system.
    second.asked.clear();
    EXPECT_EQ(load(dir.file("disk.txt")), "disk");
    EXPECT_EQ(second.asked.size(), 1u);

    // Wide loads come from the file system alone.
    first.asked.clear();
    // The name exists in both archives, so failing here shows that neither was used.
    EXPECT_EQ(loadW(L"both.txt"), "<failed>");
    EXPECT_TRUE(first.asked.empty());
}

TEST(KResourceArchives, HandleOpensFromAnArchive) {
    FakeArchive archive({{"fonts/a.ttf", "0123456789"}});
    KResource handle;
    ASSERT_EQ(handle.open("fonts\\a.ttf"), K_RES_OK);
    char buffer[4] = {};
    // Three bytes before the end of ten is position 7, hence "789".
    EXPECT_EQ(handle.seek(2, -3), K_RES_OK);
    EXPECT_EQ(handle.read(buffer, 3), K_RES_OK);
    EXPECT_EQ(std::string(buffer, 3), "789");
    // The failed open has already let go of the first file, so the read that follows finds nothing
    // open and does not continue in the old one.
    EXPECT_EQ(handle.open("fonts/missing.ttf"), K_RES_NOT_FOUND);
    EXPECT_EQ(handle.read(buffer, 1), K_RES_NOT_OPEN);
}

TEST(KResourceHandle, ReadsSeeksAndTells) {
    TempDir dir;
    dir.write("file.bin", "0123456789");
    KResource handle;
    ASSERT_EQ(handle.open(dir.file("file.bin").c_str()), K_RES_OK);
    struct Step {
        int origin;
        long offset;
        long position;
        std::string next3;
    };
    // The steps build on each other, because origin 1 counts from where the previous read stopped.
    // Reading "456" ends at 7, and -2 leads to 5; reading "567" ends at 8, where two bytes are
    // left. Steps cannot be reordered without working out their positions anew.
    const std::vector<Step> steps = {
        {0, 0, 0, "012"}, {0, 4, 4, "456"},  {1, -2, 5, "567"},
        {1, 0, 8, "89"},  {2, -3, 7, "789"}, {2, -10, 0, "012"},
    };
    for (const Step& s : steps) {
        ASSERT_EQ(handle.seek(s.origin, s.offset), K_RES_OK) << s.origin << " " << s.offset;
        long at = -1;
        ASSERT_EQ(handle.tell(at), K_RES_OK);
        EXPECT_EQ(at, s.position);
        char buffer[3] = {};
        const int status = handle.read(buffer, 3);
        // An expected text shorter than three marks a step whose read must fail. The step after it
        // seeks from the end, so it does not depend on where the failed read stopped.
        if (s.next3.size() == 3) {
            EXPECT_EQ(status, K_RES_OK);
            EXPECT_EQ(std::string(buffer, 3), s.next3);
        } else {
            EXPECT_EQ(status, K_RES_IO_ERROR); // fewer bytes remain than asked
        }
    }
    // A position before the start and an unknown origin are both refused.
    EXPECT_EQ(handle.seek(0, -1), K_RES_IO_ERROR);
    EXPECT_EQ(handle.seek(7, 0), K_RES_IO_ERROR);
    // With nothing to read the buffer is not needed, so null is accepted.
    EXPECT_EQ(handle.read(nullptr, 0), K_RES_OK);
}

TEST(KResourceHandle, ReadingPastTheEndAnswers1002) {
    TempDir dir;
    dir.write("five.bin", "abcde");
    KResource handle;
    ASSERT_EQ(handle.open(dir.file("five.bin").c_str()), K_RES_OK);
    char buffer[8];
    EXPECT_EQ(handle.read(buffer, 6), K_RES_IO_ERROR);
    // Goes back to a known position, because the test makes no assumption about where the failed
    // read left the file.
    ASSERT_EQ(handle.seek(0, 0), K_RES_OK);
    EXPECT_EQ(handle.read(buffer, 5), K_RES_OK);
    // All five bytes have been read, so even one more is an error and not a short success.
    EXPECT_EQ(handle.read(buffer, 1), K_RES_IO_ERROR);
}

TEST(KResourceHandle, ClosedHandleAnswers1000AndFailedOpenCloses) {
    TempDir dir;
    dir.write("a.bin", "a");
    KResource handle;
    char buffer[1];
    long at = 0;
    // The handle has never been opened here; below, the same answer is expected after an open that
    // failed.
    EXPECT_EQ(handle.read(buffer, 1), K_RES_NOT_OPEN);
    EXPECT_EQ(handle.seek(0, 0), K_RES_NOT_OPEN);
    EXPECT_EQ(handle.tell(at), K_RES_NOT_OPEN);

    ASSERT_EQ(handle.open(dir.file("a.bin").c_str()), K_RES_OK);
    // The failed open also closes the file that was open before, as the next read shows.
    EXPECT_EQ(handle.open(dir.file("b.bin").c_str()), K_RES_NOT_FOUND);
    EXPECT_EQ(handle.read(buffer, 1), K_RES_NOT_OPEN);
    EXPECT_EQ(handle.open(dir.path().c_str()), K_RES_NOT_FOUND); // a folder
    EXPECT_EQ(handle.open(nullptr), K_RES_NOT_FOUND);
}

TEST(KResourceHandle, OwnsOneOpenFileAtATime) {
    TempDir dir;
    dir.write("a.bin", "a");
    dir.write("b.bin", "b");
    auto& open = KList<KResourceFileDirect>::instance();
    // Counted against a starting value, since files opened elsewhere in the process may be in the
    // same list.
    const int before = open.count();
    {
        KResource handle;
        ASSERT_EQ(handle.open(dir.file("a.bin").c_str()), K_RES_OK);
        ASSERT_EQ(handle.open(dir.file("b.bin").c_str()), K_RES_OK);
        // One more than before and not two: the second open released the first file.
        EXPECT_EQ(open.count(), before + 1);
        char c = 0;
        EXPECT_EQ(handle.read(&c, 1), K_RES_OK);
        EXPECT_EQ(c, 'b');
    }
    // The handle's destructor has closed the last file, with no explicit call.
    EXPECT_EQ(open.count(), before);
}

TEST(KResourceFileDirect, WithoutStreamEverythingFailsButEmptyReads) {
    // A file object without a stream must report errors, not crash; a read of zero bytes succeeds
    // because it has nothing to do.
    KResourceFileDirect file(nullptr);
    long at = 0;
    char c;
    EXPECT_EQ(file.seek(0, 0), K_RES_IO_ERROR);
    EXPECT_EQ(file.tell(at), K_RES_IO_ERROR);
    EXPECT_EQ(file.read(&c, 0), K_RES_OK);
    EXPECT_EQ(file.read(&c, 1), K_RES_IO_ERROR);
}

TEST(KResourceFileSize, AnswersSizeOrZero) {
    TempDir dir;
    dir.write("five.bin", "abcde");
    dir.write("empty.bin", "");
    dir.write("sub/x", "x");
    // Zero stands for an empty file, a missing one and a folder alike, so a caller cannot use it
    // to tell whether a file exists.
    const std::vector<std::pair<std::string, long>> cases = {
        {dir.file("five.bin"), 5},    {dir.file("FIVE.BIN"), 5}, {dir.file("empty.bin"), 0},
        {dir.file("missing.bin"), 0}, {dir.file("sub"), 0},
    };
    for (const auto& [path, size] : cases)
        EXPECT_EQ(getFileSize(path.c_str()), size) << path;
    EXPECT_EQ(getFileSize(nullptr), 0);
}

TEST(KResourceArchiveDirect, DescribesFilesAndFolders) {
    TempDir dir;
    dir.write("sub/five.bin", "abcde");
    KResourceArchiveDirect archive;
    KResourceFileInfo info;
    ASSERT_TRUE(archive.getFileInfo(dir.file("sub/five.bin").c_str(), info));
    EXPECT_EQ(info.isFolder, 0);
    EXPECT_EQ(info.reserved, 0);
    EXPECT_EQ(info.size, 5u);
    EXPECT_GT(info.modified, 1600000000); // written just now
    // The same structure is filled again, so the folder flag must be written each time and not
    // merely left at its old value.
    ASSERT_TRUE(archive.getFileInfo(dir.file("SUB").c_str(), info));
    EXPECT_EQ(info.isFolder, 1);
    EXPECT_FALSE(archive.getFileInfo(dir.file("none").c_str(), info));
    EXPECT_EQ(archive.reserved1("x", nullptr, nullptr), 1000);
    EXPECT_TRUE(archive.reserved2("x", nullptr, nullptr));
    // A file that is not there yields null, which the caller has to check before use.
    EXPECT_EQ(archive.openFile(dir.file("none").c_str()), nullptr);
}

TEST(KResourceVerbose, LogsEveryOutcomeWhenOn) {
    TempDir dir;
    dir.write("here.txt", "x");
    const std::string here = dir.file("here.txt");
    const std::string missing = dir.file("gone.txt");
    // Seven loads or opens run here, but the first and the last happen with verbose off, so five
    // lines are expected.
    const std::string log = resourceLogOf([&] {
        load(here); // verbose is off: nothing
        KResource::setVerbose(true);
        load(here);
        load(missing);
        {
            // The block limits the archive to a single load, so the loads after it are again
            // answered by the file system.
            FakeArchive archive({{"packed.txt", "p"}});
            load("packed.txt");
        }
        KResource handle;
        handle.open(here.c_str());
        // A failed wide load is logged in the same words as a narrow one, with the path turned
        // back to UTF-8.
        loadW(wideFromUtf8(missing));
        KResource::setVerbose(false);
        load(missing);
    });
    const std::string expected[] = {
        "Resource: opened '" + here + "' (filesystem)", "Resource: failed to open '" + missing + "'",
        "Resource: opened 'packed.txt' (archive)",      "Resource: opened '" + here + "' (filesystem)",
        "Resource: failed to open '" + missing + "'",
    };
    std::vector<std::string> got;
    // Each piece runs from "Resource: " up to the line end, which drops the time in front. The
    // next search starts at that line end, so the loop moves forward and cannot find the same line
    // twice.
    for (size_t at = 0; (at = log.find("Resource: ", at)) != std::string::npos;) {
        const size_t end = log.find('\n', at);
        got.push_back(log.substr(at, end - at));
        at = end;
    }
    EXPECT_EQ(got, std::vector<std::string>(std::begin(expected), std::end(expected)));
}

// Shutting the layer down is for the end of the process, so it runs in a child process.
TEST(KResourceShutdownDeathTest, DeletesEveryArchiveAndStopsLoading) {
    TempDir dir;
    dir.write("f.txt", "f");
    const std::string path = dir.file("f.txt");
    // The child counts its own failures and returns the number as its exit code, so 0 means that
    // each check held. The archive is created with new and never deleted here, because shutdown
    // takes over that job; its destructor sets the flag and leaves the list, which the checks that
    // follow rely on.
    EXPECT_EXIT(
        {
            bool deleted = false;
            new FakeArchive({}, &deleted);
            KResource::setVerbose(true);
            int failures = 0;
            if (load(path) != "f") ++failures;
            KResource::shutdown();
            if (!deleted) ++failures;
            if (KList<KResourceArchive>::instance().count() != 0) ++failures;
            if (KList<KResourceArchiveDirect>::instance().count() != 0) ++failures;
            if (load(path) != "<failed>") ++failures;
            KResource handle;
            if (handle.open(path.c_str()) != K_RES_NOT_FOUND) ++failures;
            // Verbose logging was switched off: the failed load above logged nothing.
            std::exit(failures);
        },
        ::testing::ExitedWithCode(0), "");
}

// The background loader and the main thread load at the same time; each must get its own file.
TEST(KResourceLoad, ThreadsLoadingAtOnceEachGetTheirOwnFile) {
    TempDir dir;
    // Thread t has a file of 100 + t bytes filled with the letter 'a' + t, so both length and
    // content tell whose file arrived.
    constexpr int kThreads = 4;
    for (int t = 0; t < kThreads; ++t)
        dir.write("sub/../file" + std::to_string(t) + ".txt", std::string(100 + t, char('a' + t)));
    // Atomic because the workers count in it together; the main thread reads it once they have
    // finished.
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The number is captured by value because the loop variable goes on changing while the
        // thread runs. The rest is captured by reference and stays alive until the joins below.
        threads.emplace_back([&, t] {
            // Each thread's path has its own length and needs cleaning, so a shared buffer would mix them.
            const std::string path =
                dir.path() + "/x" + std::string(size_t(t), 'y') + "/../file" + std::to_string(t) + ".txt";
            // For thread 2 the path goes through "xyy/../" and must yield 102 times the letter
            // 'c'.
            const std::string expected(100 + t, char('a' + t));
            // Many rounds make it likely that the threads overlap within a load; a single pass
            // could succeed by luck of timing.
            for (int i = 0; i < 300; ++i) {
                if (load(path) != expected) ++wrong;
                KResource handle;
                char c = 0;
                // The checks are chained so that the byte is looked at only after a successful
                // open and read. The handle is local to the round, so its file is closed before
                // the next one.
                if (handle.open(path.c_str()) != K_RES_OK || handle.read(&c, 1) != K_RES_OK || c != 'a' + t)
                    ++wrong;
            }
        });
    }
    // The joins come before the final check and before the folder, the counter and the thread
    // objects are destroyed; destroying a thread that is still joinable would end the program.
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(wrong.load(), 0);
}
