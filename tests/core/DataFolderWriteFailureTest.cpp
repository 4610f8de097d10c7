// A data folder that refuses the game's writes: the first refused write of a run is logged with its
// file and shown to the player in one message box; later ones of the same run only log their own
// lines; the values stay in memory and the caller goes on.
#include "core/DataFolderWriteFailure.h"

#include "core/TideProperties.h"
#include "core/TidePropertiesWriter.h"
#include "platform/AtomicFile.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ProfileSandbox.h"
#include "tests/support/RecordingMessageBoxSink.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using testsupport::LogCapture;
using testsupport::ProfileSandbox;
using testsupport::RecordingMessageBoxSink;
using Tide::DataFolderWriteFailure;

namespace {

namespace fs = std::filesystem;

std::string ReportLine(const std::string& file) {
    return "Tide::DataFolderWriteFailure::Report : ERROR : Cannot save into the data folder (\"" + file +
           "\" could not be written: the folder is read-only or its disk is full). Play goes on; settings "
           "and "
           "progress are not saved.";
}

// A new player is saved, then the settings; then a new run saves again.
void SaveIntoARefusingFolder(ProfileSandbox& box) {
    DataFolderWriteFailure::Reset();
    RecordingMessageBoxSink boxes;
    LogCapture log;
    const std::string profileFile = box.userFile(0);
    const std::string settingsFile = box.appData() + "settings.xml";

    EXPECT_FALSE(box.profile().NewUser(0, L"Ann"));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].caption, DataFolderWriteFailure::kCaption);
    EXPECT_EQ(boxes.boxes[0].text, DataFolderWriteFailure::MessageText(profileFile));
    EXPECT_NE(boxes.boxes[0].text.find(profileFile), std::string::npos);
    EXPECT_TRUE(log.contains(ReportLine(profileFile)));
    EXPECT_TRUE(log.contains("Tide::Profile::WriteXML : ERROR : Cannot write \"" + profileFile +
                             "\"; the previous file is kept."));
    EXPECT_TRUE(DataFolderWriteFailure::WasReported());
    // The player goes on with the values in memory.
    EXPECT_EQ(box.profile().GetString(L"UserName", L""), L"Ann");

    // The settings are refused too: their own line, no second box, no second report.
    Tide::TideProperties settings;
    settings.SetInteger(L"MusicVolume", 40);
    Tide::TidePropertiesWriter writer;
    writer.SetProperties(&settings);
    EXPECT_FALSE(writer.WritePropertiesFile(testsupport::wide(settingsFile)));
    EXPECT_FALSE(box.profile().Save());
    EXPECT_EQ(boxes.boxes.size(), 1u);
    const std::vector<std::string> lines = log.lines();
    EXPECT_EQ(std::count_if(
                  lines.begin(), lines.end(),
                  [](const std::string& l) { return l.find("DataFolderWriteFailure") != std::string::npos; }),
              1);
    EXPECT_FALSE(fs::exists(profileFile));
    EXPECT_FALSE(fs::exists(settingsFile));

    // The next run tells again.
    DataFolderWriteFailure::Reset();
    EXPECT_FALSE(writer.WritePropertiesFile(testsupport::wide(settingsFile)));
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[1].text, DataFolderWriteFailure::MessageText(settingsFile));
    EXPECT_TRUE(log.contains(ReportLine(settingsFile)));
}

} // namespace

TEST(DataFolderWriteFailure, AReadOnlyFolderIsToldOnceARun) {
    // Permissions do not stop the superuser; the next test refuses the writes another way.
    if (geteuid() == 0) GTEST_SKIP() << "running as root, whom a read-only folder does not stop";
    ProfileSandbox box;
    fs::create_directories(box.appData() + "users/bcp");
    for (const char* folder : {"users/bcp", "users", ""})
        chmod((box.appData() + folder).c_str(), 0555);
    SaveIntoARefusingFolder(box);
    for (const char* folder : {"", "users", "users/bcp"})
        chmod((box.appData() + folder).c_str(), 0755);
}

TEST(DataFolderWriteFailure, AFolderWhoseFilesCannotBeReplacedIsToldOnceARun) {
    // A folder stands where each file's new content would be written first, as a full disk
    // refuses it, whoever runs the game.
    ProfileSandbox box;
    for (const std::string& file : {box.userFile(0), box.appData() + "settings.xml"})
        fs::create_directories(platform::AtomicFile::temporaryPath(file));
    SaveIntoARefusingFolder(box);
}

TEST(DataFolderWriteFailure, AWritableFolderTellsNothing) {
    DataFolderWriteFailure::Reset();
    ProfileSandbox box;
    RecordingMessageBoxSink boxes;
    EXPECT_TRUE(box.profile().NewUser(0, L"Ann"));
    EXPECT_TRUE(fs::exists(box.userFile(0)));
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_FALSE(DataFolderWriteFailure::WasReported());
}
