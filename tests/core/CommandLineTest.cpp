/*
 * Tests the streaming mode that the "-streaming" switch in the stored command line turns on. In
 * that mode the first question about an option reads streaming_config.xml from the current folder
 * into one shared record, which then answers later questions until ResetStreamingConfig forgets
 * it. The Is functions report which options the player may change, and the Apply functions
 * overwrite a caller's value and return whether they did. Tests therefore write the file first,
 * then store the command line, then ask, and reset the record before trying another file.
 */
#include "core/CommandLine.h"

#include "core/TideProperties.h"
#include "core/UserAccounts.h"
#include "engine/KMiscTools.h"
#include "tests/support/ProfileSandbox.h"
#include "tests/support/RecordingMessageBoxSink.h"
#include "tests/support/ScopedCurrentDir.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Tide;
using testsupport::RecordingMessageBoxSink;
using testsupport::ScopedCurrentDir;
using testsupport::TempDir;

namespace {

// Every test runs in a fresh folder that plays the program's folder, with the configuration record
// forgotten and message boxes recorded.
class StreamingTest : public ::testing::Test {
protected:
    // The record and the silent flag belong to the whole process, so they are cleared before a
    // test as well as after it.
    void SetUp() override {
        ResetStreamingConfig();
        KMiscTools::setSilentMode(false);
    }
    void TearDown() override {
        // An empty line switches streaming mode off, so tests that run later do not inherit it.
        StoreCommandLine("");
        ResetStreamingConfig();
        KMiscTools::setSilentMode(false);
    }

    // The configuration is looked up by its bare name, so it is found because this folder is also
    // the current one.
    void writeConfig(const std::string& body) { dir.write("streaming_config.xml", body); }
    void streaming() { StoreCommandLine("-streaming"); }

    // The order of these members matters: cwd is built from dir, so dir has to come first, and cwd
    // is destroyed before the folder it points into.
    TempDir dir;
    ScopedCurrentDir cwd{dir.path()};
    RecordingMessageBoxSink boxes;
};

// Each setting differs from its default, so a key that is not read shows up as a default.
// ForceSystemCursorEnabled uses 2 to show that a number other than 0 or 1 also switches a flag on,
// and the splash screens are listed out of order on purpose.
const char* kFullConfig = R"(<?xml version="1.0" encoding="utf-8"?>
<StreamingServiceConfiguration>
    <FPS>60</FPS>
    <CursorConfiguration>
        <DefaultCursorIsCustom enabled="0"/>
        <ForceCustomCursorEnabled enabled="1"/>
        <ForceSystemCursorEnabled enabled="2"/>
        <UseRightBottomImagesOnSystemCursor enabled="1"/>
    </CursorConfiguration>
    <SplashScreens>
        <SplashScreen order="2">publisher.png</SplashScreen>
        <SplashScreen order="1">studio.png</SplashScreen>
    </SplashScreens>
    <OptionsMenuButton enabled="0">
        <SoundVolumeEnabled enabled="0"/>
        <MusicVolumeEnabled enabled="0"/>
        <FullScreenEnabled enabled="0"/>
    </OptionsMenuButton>
    <EternalLinksEnabled enabled="0"/>
    <DefaultUserNamePrefix>Guest</DefaultUserNamePrefix>
    <Logs enabled="0" path="stream/logs"/>
</StreamingServiceConfiguration>
)";

} // namespace

TEST(CommandLine, StreamingModeIsACaseSensitiveSubstringAnywhere) {
    struct Case {
        const char* line;
        bool streaming;
    };
    // The leading dash is part of the match, so "streaming" alone does not count, while
    // "x-streamingx" does because word boundaries are not looked at.
    for (const Case& c :
         {Case{"-window -streaming", true}, Case{"-Streaming", false}, Case{"x-streamingx", true},
          Case{"-streaming", true}, Case{"streaming", false}, Case{"", false}}) {
        StoreCommandLine(c.line);
        EXPECT_EQ(IsStreamingMode(), c.streaming) << c.line;
    }
    // A null line counts as an empty one and replaces the line stored before it.
    StoreCommandLine(nullptr);
    EXPECT_FALSE(IsStreamingMode());
}

TEST_F(StreamingTest, OutsideStreamingModeEverythingIsOrdinaryAndTheFileIsNeverRead) {
    // The file switches these options off, so the answers below would be false if it had been
    // consulted.
    writeConfig(kFullConfig);
    StoreCommandLine("-window");
    EXPECT_TRUE(IsOptionsMenuButtonEnabled());
    EXPECT_TRUE(IsSoundVolumeOptionEnabled());
    EXPECT_TRUE(IsMusicVolumeOptionEnabled());
    EXPECT_TRUE(IsFullScreenOptionEnabled());
    EXPECT_TRUE(IsCustomCursorOptionEnabled());
    EXPECT_EQ(Parser::GenerateUserName(), L"");

    // The Apply calls get recognisable starting values, so a change made alongside a false result
    // would be noticed.
    int frameCap = 500;
    EXPECT_FALSE(ApplyStreamingFrameRate(frameCap));
    EXPECT_EQ(frameCap, 500);
    std::wstring logFolder = L"unchanged";
    bool logging = true;
    EXPECT_FALSE(ApplyStreamingLogOptions(logFolder, logging));
    EXPECT_EQ(logFolder, L"unchanged");
    EXPECT_TRUE(logging);
    EXPECT_FALSE(ApplyStreamingSilentMode());
    EXPECT_FALSE(KMiscTools::isSilentMode());
    bool locked = false;
    EXPECT_FALSE(ApplyStreamingWindowedLock(locked));
    EXPECT_FALSE(locked);
    TideProperties settings;
    EXPECT_FALSE(ApplyStreamingDefaultCursor(settings));
    // The settings table must not even contain the key; a stored value equal to the default would
    // already be a change.
    EXPECT_FALSE(settings.HasBoolean(L"custom_cursors"));

    // Nothing above read the file: removing it now and asking in streaming mode finds it missing.
    std::filesystem::remove(dir.file("streaming_config.xml"));
    streaming();
    GetStreamingConfig();
    // Had the record been filled earlier, this request would have been answered from it without
    // looking for the file, and no box would appear.
    ASSERT_EQ(boxes.boxes.size(), 1u);
}

TEST_F(StreamingTest, EveryKeyOfTheFileReachesItsField) {
    writeConfig(kFullConfig);
    streaming();
    const StreamingServiceConfiguration& config = GetStreamingConfig();
    EXPECT_EQ(config.fps, 60);
    EXPECT_FALSE(config.defaultCursorIsCustom);
    EXPECT_TRUE(config.forceCustomCursorEnabled);
    // The file says enabled="2" here.
    EXPECT_TRUE(config.forceSystemCursorEnabled);
    EXPECT_TRUE(config.useRightBottomImagesOnSystemCursor);
    ASSERT_EQ(config.splashScreens.size(), 2u);
    // File order, not sorted: ordering is the splash screens' business.
    EXPECT_EQ(config.splashScreens[0].order, 2);
    EXPECT_EQ(config.splashScreens[0].fileName, L"publisher.png");
    EXPECT_EQ(config.splashScreens[1].order, 1);
    EXPECT_EQ(config.splashScreens[1].fileName, L"studio.png");
    EXPECT_FALSE(config.optionsMenuButton);
    EXPECT_FALSE(config.soundVolumeEnabled);
    EXPECT_FALSE(config.musicVolumeEnabled);
    EXPECT_FALSE(config.fullScreenEnabled);
    EXPECT_FALSE(config.eternalLinksEnabled);
    EXPECT_EQ(config.defaultUserNamePrefix, L"Guest");
    EXPECT_FALSE(config.logsEnabled);
    EXPECT_EQ(config.logsPath, L"stream/logs");
    EXPECT_TRUE(boxes.boxes.empty());

    EXPECT_FALSE(IsOptionsMenuButtonEnabled());
    EXPECT_FALSE(IsSoundVolumeOptionEnabled());
    EXPECT_FALSE(IsMusicVolumeOptionEnabled());
    EXPECT_FALSE(IsFullScreenOptionEnabled());
    // Off because the file forces a cursor, and a forced cursor leaves the player nothing to
    // choose.
    EXPECT_FALSE(IsCustomCursorOptionEnabled());

    int frameCap = 500;
    EXPECT_TRUE(ApplyStreamingFrameRate(frameCap));
    EXPECT_EQ(frameCap, 60);
    std::wstring logFolder;
    bool logging = true;
    EXPECT_TRUE(ApplyStreamingLogOptions(logFolder, logging));
    EXPECT_EQ(logFolder, L"stream/logs");
    EXPECT_FALSE(logging);
    bool locked = false;
    // Follows from FullScreenEnabled being 0: when full screen is not allowed, the window is
    // locked to windowed mode.
    EXPECT_TRUE(ApplyStreamingWindowedLock(locked));
    EXPECT_TRUE(locked);
    // Silent mode stays on for the whole process after this call, until TearDown clears it.
    EXPECT_TRUE(ApplyStreamingSilentMode());
    EXPECT_TRUE(KMiscTools::isSilentMode());
}

TEST_F(StreamingTest, AMinimalFileKeepsEveryDefault) {
    writeConfig("<StreamingServiceConfiguration></StreamingServiceConfiguration>");
    streaming();
    const StreamingServiceConfiguration& config = GetStreamingConfig();
    // The value -1 stands for no rate given; ApplyStreamingFrameRate then leaves the caller's cap
    // as it is.
    EXPECT_EQ(config.fps, -1);
    EXPECT_TRUE(config.defaultCursorIsCustom);
    EXPECT_FALSE(config.forceCustomCursorEnabled);
    EXPECT_FALSE(config.forceSystemCursorEnabled);
    EXPECT_FALSE(config.useRightBottomImagesOnSystemCursor);
    EXPECT_TRUE(config.splashScreens.empty());
    EXPECT_TRUE(config.optionsMenuButton && config.soundVolumeEnabled && config.musicVolumeEnabled &&
                config.fullScreenEnabled && config.eternalLinksEnabled && config.logsEnabled);
    EXPECT_EQ(config.defaultUserNamePrefix, L"Keeper");
    EXPECT_EQ(config.logsPath, L"");
    EXPECT_TRUE(IsCustomCursorOptionEnabled());
    EXPECT_TRUE(IsFullScreenOptionEnabled());
    bool locked = false;
    // Full screen is allowed by default, so there is nothing to lock: the call returns false and
    // leaves the variable alone.
    EXPECT_FALSE(ApplyStreamingWindowedLock(locked));
    EXPECT_FALSE(locked);
}

TEST_F(StreamingTest, AMissingFileShowsOneBoxAndKeepsTheDefaults) {
    // No file is written here, so the first request for the record finds nothing to open.
    streaming();
    KMiscTools::setSilentMode(true); // the wide box shows all the same
    const StreamingServiceConfiguration& config = GetStreamingConfig();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].caption, "Streaming error");
    EXPECT_EQ(boxes.boxes[0].text, "Can't open streaming file: streaming_config.xml");
    EXPECT_EQ(config.fps, -1);
    EXPECT_EQ(config.defaultUserNamePrefix, L"Keeper");
    // Filled once: asking again neither reads nor complains again.
    GetStreamingConfig();
    // Option queries use the same record, so they are answered from the defaults and do not add a
    // second box.
    EXPECT_TRUE(IsSoundVolumeOptionEnabled());
    EXPECT_EQ(boxes.boxes.size(), 1u);
}

TEST_F(StreamingTest, TheRecordIsReadOnceAndNeverReloaded) {
    writeConfig("<StreamingServiceConfiguration><FPS>30</FPS></StreamingServiceConfiguration>");
    streaming();
    EXPECT_EQ(GetStreamingConfig().fps, 30);
    // The new file is ignored because the record is already filled; reading 90 would take a
    // ResetStreamingConfig first.
    writeConfig("<StreamingServiceConfiguration><FPS>90</FPS></StreamingServiceConfiguration>");
    EXPECT_EQ(GetStreamingConfig().fps, 30);
}

TEST_F(StreamingTest, ACorruptFileKeepsWhatWasReadBeforeTheError) {
    // The damage sits in the Logs element. FPS and the name prefix come before it and are kept,
    // while OptionsMenuButton comes after it and is not reached, so it stays on although the file
    // says 0.
    writeConfig(
        "<StreamingServiceConfiguration><FPS>45</FPS><DefaultUserNamePrefix>Tom</DefaultUserNamePrefix>"
        "<Logs enabled=\"0\"<<<<</Broken><OptionsMenuButton enabled=\"0\"/>");
    streaming();
    const StreamingServiceConfiguration& config = GetStreamingConfig();
    EXPECT_EQ(config.fps, 45);
    EXPECT_EQ(config.defaultUserNamePrefix, L"Tom");
    EXPECT_TRUE(config.optionsMenuButton);
    EXPECT_TRUE(IsOptionsMenuButtonEnabled());
    // Broken contents do not show a box, unlike a file that cannot be opened.
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(StreamingTest, TheFrameCapTakesOnlyAPositiveFps) {
    struct Case {
        const char* text;
        int cap;
    };
    // A cap of 500 marks a case in which the caller's value must survive. "0x20" shows that
    // hexadecimal is understood and gives 32.
    for (const Case& c :
         {Case{"60", 60}, Case{"0", 500}, Case{"-1", 500}, Case{"fast", 500}, Case{"0x20", 32}}) {
        // Without the reset, the later cases would all be answered with the 60 of the first one.
        ResetStreamingConfig();
        writeConfig(std::string("<StreamingServiceConfiguration><FPS>") + c.text +
                    "</FPS></StreamingServiceConfiguration>");
        streaming();
        int frameCap = 500;
        // The return value must agree with the effect: true exactly when the cap was replaced.
        EXPECT_EQ(ApplyStreamingFrameRate(frameCap), c.cap != 500) << c.text;
        EXPECT_EQ(frameCap, c.cap) << c.text;
    }
    ResetStreamingConfig();
    writeConfig("<StreamingServiceConfiguration><FPS>fast</FPS></StreamingServiceConfiguration>");
    // The element is present, so its unreadable text replaces the default -1 with 0. Neither is
    // positive, so the frame cap is left alone in both cases. The command line stored in the loop
    // still holds.
    EXPECT_EQ(GetStreamingConfig().fps, 0); // a text the number reader rejects
}

TEST_F(StreamingTest, AMissingEnabledAttributeKeepsTheFlagAndALaterElementWins) {
    // An element without the attribute leaves the flag at its default, whether that is on or off.
    // Where an element is repeated the last one counts: the system cursor goes from 1 to 0, and
    // FPS from 20 to 25.
    writeConfig(R"(<StreamingServiceConfiguration>
        <CursorConfiguration>
            <DefaultCursorIsCustom/>
            <ForceSystemCursorEnabled enabled="1"/>
            <ForceSystemCursorEnabled enabled="0"/>
            <ForceCustomCursorEnabled/>
        </CursorConfiguration>
        <OptionsMenuButton><SoundVolumeEnabled/></OptionsMenuButton>
        <FPS>20</FPS><FPS>25</FPS>
        <ForceCustomCursorEnabled enabled="1"/>
    </StreamingServiceConfiguration>)");
    streaming();
    const StreamingServiceConfiguration& config = GetStreamingConfig();
    EXPECT_TRUE(config.defaultCursorIsCustom);
    EXPECT_FALSE(config.forceSystemCursorEnabled);
    // Only inside CursorConfiguration does the element count.
    EXPECT_FALSE(config.forceCustomCursorEnabled);
    EXPECT_TRUE(config.optionsMenuButton);
    EXPECT_TRUE(config.soundVolumeEnabled);
    EXPECT_EQ(config.fps, 25);
    // Neither cursor ends up forced, so the player keeps the choice.
    EXPECT_TRUE(IsCustomCursorOptionEnabled());
}

TEST_F(StreamingTest, EitherForcedCursorDisablesTheCursorOption) {
    // One flag is set at a time, to show that either of them is enough by itself.
    for (const char* element : {"ForceCustomCursorEnabled", "ForceSystemCursorEnabled"}) {
        ResetStreamingConfig();
        writeConfig(std::string("<StreamingServiceConfiguration><CursorConfiguration><") + element +
                    " enabled=\"1\"/></CursorConfiguration></StreamingServiceConfiguration>");
        streaming();
        EXPECT_FALSE(IsCustomCursorOptionEnabled()) << element;
    }
}

TEST_F(StreamingTest, LogsWithoutEnabledTurnLoggingOnAndAMissingPathIsEmpty) {
    struct Case {
        const char* element;
        bool enabled;
        const wchar_t* path;
    };
    // The attributes are left out in turn: the first case has no enabled and the second has no
    // path.
    for (const Case& c : {Case{"<Logs path=\"L\"/>", true, L"L"}, Case{"<Logs enabled=\"0\"/>", false, L""},
                          Case{"<Logs enabled=\"1\" path=\"a/b\"/>", true, L"a/b"}}) {
        ResetStreamingConfig();
        writeConfig(std::string("<StreamingServiceConfiguration>") + c.element +
                    "</StreamingServiceConfiguration>");
        streaming();
        std::wstring folder = L"before";
        // Starts as the opposite of the expected result, so the check passes only if the call
        // really writes the flag.
        bool logging = !c.enabled;
        EXPECT_TRUE(ApplyStreamingLogOptions(folder, logging));
        EXPECT_EQ(logging, c.enabled) << c.element;
        // A missing path still replaces "before" with an empty text; the old folder is not kept.
        EXPECT_EQ(folder, c.path) << c.element;
    }
}

TEST_F(StreamingTest, SplashEntriesAccumulateInFileOrder) {
    // Covers an element with another name, a missing order, a missing file name and a negative
    // order. The second SplashScreens block adds to the list and does not replace it, which makes
    // four entries.
    writeConfig(R"(<StreamingServiceConfiguration>
        <SplashScreens>
            <Logo/>
            <SplashScreen>first.png</SplashScreen>
            <SplashScreen order="7"/>
        </SplashScreens>
        <SplashScreens><SplashScreen order="-3">third.png</SplashScreen></SplashScreens>
    </StreamingServiceConfiguration>)");
    streaming();
    const auto& splashes = GetStreamingConfig().splashScreens;
    ASSERT_EQ(splashes.size(), 4u);
    EXPECT_EQ(splashes[0].order, 0); // any element inside SplashScreens adds an entry
    EXPECT_EQ(splashes[0].fileName, L"");
    EXPECT_EQ(splashes[1].fileName, L"first.png");
    EXPECT_EQ(splashes[2].order, 7);
    EXPECT_EQ(splashes[2].fileName, L"");
    EXPECT_EQ(splashes[3].order, -3);
    EXPECT_EQ(splashes[3].fileName, L"third.png");
}

TEST_F(StreamingTest, TheDefaultCursorChoiceIsWrittenOncePerSettingsTable) {
    writeConfig(R"(<StreamingServiceConfiguration><CursorConfiguration>
        <DefaultCursorIsCustom enabled="0"/></CursorConfiguration></StreamingServiceConfiguration>)");
    streaming();
    TideProperties settings;
    EXPECT_TRUE(ApplyStreamingDefaultCursor(settings));
    // The fallback is the opposite of the expected value, here and in the next check, so a key
    // that was not stored cannot pass by accident.
    EXPECT_FALSE(settings.GetBoolean(L"custom_cursors", true));
    EXPECT_TRUE(settings.GetBoolean(L"streaming_default_cursor", false));

    // The player turns custom cursors on; the next start keeps that choice.
    settings.SetBoolean(L"custom_cursors", true);
    // The streaming_default_cursor mark set by the first call stops the second from overwriting
    // the player's choice.
    EXPECT_FALSE(ApplyStreamingDefaultCursor(settings));
    EXPECT_TRUE(settings.GetBoolean(L"custom_cursors", false));

    TideProperties notYet;
    // The mark is judged by its value, not by its presence: stored as false it still lets the
    // default be written, and the player's true becomes false.
    notYet.SetBoolean(L"streaming_default_cursor", false);
    notYet.SetBoolean(L"custom_cursors", true);
    EXPECT_TRUE(ApplyStreamingDefaultCursor(notYet));
    EXPECT_FALSE(notYet.GetBoolean(L"custom_cursors", true));
}

TEST_F(StreamingTest, GeneratedNamesSkipTakenNamesWhateverTheirCase) {
    testsupport::ProfileSandbox sandbox;
    // An empty root element is a valid file, so the default prefix "Keeper" applies and no box is
    // shown.
    writeConfig("<StreamingServiceConfiguration/>");
    streaming();
    EXPECT_EQ(Parser::GenerateUserName(), L"Keeper");
    // Generating a name does not reserve it, so the account has to be created before the next name
    // can differ.
    ASSERT_TRUE(CreateUser(L"Keeper"));
    EXPECT_EQ(Parser::GenerateUserName(), L"Keeper2");
    ASSERT_TRUE(CreateUser(L"keeper2"));
    // The bare prefix is tried first, then numbers from 2 upwards. "Keeper2" is passed over
    // although the existing account is spelled "keeper2".
    EXPECT_EQ(Parser::GenerateUserName(), L"Keeper3");

    // Needed for the new prefix to be seen, since the record already holds the old file.
    ResetStreamingConfig();
    writeConfig("<StreamingServiceConfiguration><DefaultUserNamePrefix>Ann</DefaultUserNamePrefix>"
                "</StreamingServiceConfiguration>");
    EXPECT_EQ(Parser::GenerateUserName(), L"Ann");
    ASSERT_TRUE(CreateUser(L"ANN"));
    ASSERT_TRUE(CreateUser(L"ann3"));
    // The lowest free number is used, not one past the highest: "ANN" blocks the bare prefix and
    // "ann3" is taken, but 2 is still free.
    EXPECT_EQ(Parser::GenerateUserName(), L"Ann2");
}
