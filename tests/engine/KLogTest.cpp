#include "engine/KLog.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <ctime>
#include <sstream>
#include <thread>

using testsupport::TempDir;
using testsupport::wide;

namespace {

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        out.push_back(l);
    return out;
}

// Strips the "HH:MM:SS: " prefix after checking its shape.
std::string body(const std::string& line) {
    const bool stamped = line.size() >= 10 && std::isdigit((unsigned char)line[0]) &&
                         std::isdigit((unsigned char)line[1]) && line[2] == ':' &&
                         std::isdigit((unsigned char)line[3]) && std::isdigit((unsigned char)line[4]) &&
                         line[5] == ':' && std::isdigit((unsigned char)line[6]) &&
                         std::isdigit((unsigned char)line[7]) && line[8] == ':' && line[9] == ' ';
    EXPECT_TRUE(stamped) << line;
    return line.size() >= 10 ? line.substr(10) : line;
}

// Leaves the log closed with an empty pending buffer.
class KLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        openLogFile(wide(m_dir.file("drain.txt")), "", "");
        closeLogFile();
    }
    void TearDown() override { closeLogFile(); }
    TempDir m_dir;
};

} // namespace

TEST_F(KLogTest, StartLineThenEarlierLinesInOrder) {
    logMessage("System: first %d", 1);
    logMessage("System: second");
    const std::string path = m_dir.file("log.txt");
    openLogFile(wide(path), "Hollow", "1.0");
    logMessage("after");
    closeLogFile();
    auto l = lines(TempDir::read(path));
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(body(l[0]), "Start log: Hollow 1.0");
    EXPECT_EQ(body(l[1]), "System: first 1");
    EXPECT_EQ(body(l[2]), "System: second");
    EXPECT_EQ(body(l[3]), "after");
    EXPECT_EQ(body(l[4]), "End log");
}

// Seconds since midnight of a line's "HH:MM:SS: " stamp.
int stampSeconds(const std::string& line) {
    return std::stoi(line.substr(0, 2)) * 3600 + std::stoi(line.substr(3, 2)) * 60 +
           std::stoi(line.substr(6, 2));
}

// Lines logged before the file opens keep their own times; the start line goes first, so it carries
// the first of those times, and no line of the file is stamped before the one above it.
TEST_F(KLogTest, LinesLoggedBeforeTheFileOpensStayInTimeOrder) {
    logMessage("System: before the file");
    // Into the next second of the clock, so that a start line stamped when the file opens would
    // stand after a line stamped earlier.
    const time_t logged = time(nullptr);
    while (time(nullptr) == logged)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const std::string path = m_dir.file("log.txt");
    openLogFile(wide(path), "Hollow", "1.0");
    logMessage("after");
    closeLogFile();
    const auto l = lines(TempDir::read(path));
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(body(l[0]), "Start log: Hollow 1.0");
    EXPECT_EQ(body(l[1]), "System: before the file");
    for (size_t i = 1; i < l.size(); ++i) {
        int step = stampSeconds(l[i]) - stampSeconds(l[i - 1]);
        if (step < -43200) step += 86400; // past midnight
        EXPECT_GE(step, 0) << l[i - 1] << "\n" << l[i];
    }
}

TEST_F(KLogTest, LongMessageIsCutTo2047Characters) {
    const std::string path = m_dir.file("log.txt");
    openLogFile(wide(path), "a", "b");
    logMessage("%s", std::string(3000, 'x').c_str());
    closeLogFile();
    auto l = lines(TempDir::read(path));
    ASSERT_GE(l.size(), 2u);
    EXPECT_EQ(body(l[1]), std::string(2047, 'x'));
}

TEST_F(KLogTest, PendingBufferKeepsFirst8192Bytes) {
    // Each line is 10 + 990 + 1 = 1001 bytes: eight fit whole, the ninth is cut at byte 8192.
    for (int i = 0; i < 12; ++i)
        logMessage("%c%s", 'a' + i, std::string(989, '.').c_str());
    const std::string path = m_dir.file("log.txt");
    openLogFile(wide(path), "x", "y");
    closeLogFile();
    const std::string text = TempDir::read(path);
    const size_t start = text.find('\n') + 1;
    const size_t endLine = text.rfind(":", text.size() - 2); // the "End log" line's time
    const std::string pending = text.substr(start, endLine - 8 - start);
    EXPECT_EQ(pending.size(), 8192u);
    EXPECT_NE(pending.find("h..."), std::string::npos);    // eighth line whole
    EXPECT_NE(pending.find(": i...."), std::string::npos); // ninth line begun
    EXPECT_EQ(pending.find(": j"), std::string::npos);     // tenth line dropped
    // The cut line ends the buffer with a line break, so "End log" stands on a line of its own.
    EXPECT_EQ(pending.back(), '\n');
    const auto l = lines(text);
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(body(l.back()), "End log");
}

TEST_F(KLogTest, ReopeningEndsTheFirstFile) {
    const std::string one = m_dir.file("one.txt"), two = m_dir.file("two.txt");
    openLogFile(wide(one), "1", "1");
    openLogFile(wide(two), "2", "2");
    logMessage("in two");
    closeLogFile();
    closeLogFile(); // harmless twice
    auto a = lines(TempDir::read(one));
    auto b = lines(TempDir::read(two));
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(body(a[1]), "End log");
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(body(b[1]), "in two");
}

TEST_F(KLogTest, UnopenableFileKeepsLinesWaiting) {
    logMessage("waiting");
    openLogFile(wide(m_dir.file("no/such/folder/log.txt")), "a", "b");
    const std::string path = m_dir.file("log.txt");
    openLogFile(wide(path), "a", "b");
    closeLogFile();
    auto l = lines(TempDir::read(path));
    ASSERT_GE(l.size(), 2u);
    EXPECT_EQ(body(l[1]), "waiting");
}

TEST_F(KLogTest, LinesFromManyThreadsArriveWhole) {
    const std::string path = m_dir.file("log.txt");
    openLogFile(wide(path), "a", "b");
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i)
                logMessage("thread %d line %03d %s", t, i, std::string(100, 'a' + t).c_str());
        });
    for (auto& th : threads)
        th.join();
    closeLogFile();
    auto l = lines(TempDir::read(path));
    ASSERT_EQ(l.size(), 802u);
    // Each line must be exactly one thread's text: its number, then 100 copies of its letter.
    for (size_t i = 1; i + 1 < l.size(); ++i) {
        const std::string text = body(l[i]);
        ASSERT_EQ(text.size(), 118u) << l[i];
        ASSERT_EQ(text.compare(0, 7, "thread "), 0) << l[i];
        const int t = text[7] - '0';
        ASSERT_TRUE(t >= 0 && t < 4) << l[i];
        ASSERT_EQ(text.substr(8, 6), " line ") << l[i];
        ASSERT_EQ(text.substr(18), std::string(100, char('a' + t))) << l[i];
    }
}
