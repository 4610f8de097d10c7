#pragma once
#include "game/VelkorApp.h"
#include "tests/support/GuardedMessageBoxSink.h"
#include "tests/support/SceneMark.h"
#include "tests/support/ScriptedGame.h"
#include "tests/support/TempDir.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Tide {
class QuenScene;
} // namespace Tide

namespace testsupport {

// The game application itself, on a clock the test moves (see ManualClock).
class ScriptedVelkorApp : public Tide::VelkorApp, public ManualClock {
public:
    uint32_t GetAppTime() override { return m_now; }
    void AdvanceClock(uint32_t milliseconds) override { m_now += milliseconds; }
    // The wide window (1360 columns) shows the scenes' wide view, as a wide desktop gives it.
    bool IsWideScreen() const override { return m_wide || Tide::VelkorApp::IsWideScreen(); }
    void SetWideScreen(bool wide) { m_wide = wide; }

private:
    uint32_t m_now = 1000;
    bool m_wide = false;
};

// The game's window: the 4:3 one by default; a width above 1024 is a wide desktop's.
struct GameWindowSize {
    int width = 1024, height = 768;
};

// The game started for real on a data tree the test wrote (the sample tree): a window of the
// offscreen driver, the game's whole start-up, and a home folder of its own. The splash logos are
// taken away at once, so the test opens the first screen it wants. Real mouse events reach the
// screens the way a player's do; scenes are played with ScriptedPlayer.
class ScriptedVelkorGame {
public:
    // `home` is the player's home folder when the test keeps one across two starts (a restart);
    // empty gives the game a fresh one of its own. `expectedBoxes` are the message boxes the test
    // provokes on purpose (see ExpectBox), expected from the start on.
    ScriptedVelkorGame(const std::string& gameFolder, const std::string& tag, const std::string& home = "",
                       const std::vector<std::string>& expectedBoxes = {}, GameWindowSize window = {});
    ~ScriptedVelkorGame();
    ScriptedVelkorGame(const ScriptedVelkorGame&) = delete;
    ScriptedVelkorGame& operator=(const ScriptedVelkorGame&) = delete;

    bool ok() const { return m_ok; }
    const std::string& error() const { return m_error; }
    ScriptedVelkorApp& app() { return *m_app; }

    // Runs `count` frames of 10 ms each.
    void Frames(int count);
    // Draws the game as it stands into the window and presents it, without running a step of it: no
    // event, no update, no time passes. A test that changes what shows (hides a text) reads the
    // window after it; the frame is the one the next step would draw but for that change.
    void Redraw();
    // A left click at a window pixel as a pointer makes it: moves there, presses and releases, one
    // frame per event.
    void ClickAtWindow(int x, int y);
    // Runs frames until no screen fade covers the window (a fade takes the mouse while it runs);
    // false when one still does after `maxFrames`.
    bool WaitForScreenFades(int maxFrames = 300);
    // Ends the game the way its main loop does when the player quits (the profile is saved, the
    // window closed); nothing else may be asked of the game afterwards.
    void Quit();
    // What a player would see as a gap in the data: every message box the game raised and every line
    // of its log so far that tells of a missing resource or text (IsDataGapLine), one line each.
    // Whole-game tests on the sample tree expect none.
    std::vector<std::string> DataGaps() const;
    // Every line of the game's log so far, as written.
    std::vector<std::string> LogLines() const;

    // The scene manager's current scene, or null; handed out with a serial number of its own (see
    // SceneMark).
    Tide::QuenScene* CurrentScene() const;
    // Runs frames until the scene manager has a current scene other than `from` and no switch is
    // pending; that scene, or null after `maxFrames`. A scene handed out is told by its serial number
    // from a newer one that was given its memory, by this game or by another started after it, so
    // waiting on a scene that has gone cannot miss the next.
    Tide::QuenScene* WaitForScene(const SceneMark& from, int maxFrames = 400);
    // The scene `mark` names is still the current one (not one made since in its memory).
    bool IsCurrent(const SceneMark& mark) const;
    // Every message box the game has shown since it started.
    const std::vector<RecordingMessageBoxSink::Box>& Boxes() const { return m_boxes.boxes; }
    // A message box fails the test that is running when the game raises it (GuardedMessageBoxSink):
    // a player would meet a modal window. A test that provokes one on purpose names it here first,
    // by a part of its caption or text.
    void ExpectBox(const std::string& part) { m_boxes.Expect(part); }

private:
    GuardedMessageBoxSink m_boxes;
    TempHome m_home;
    std::string m_savedFolder;
    std::unique_ptr<ScriptedVelkorApp> m_app;
    bool m_ok = false;
    bool m_quit = false;
    std::string m_error;
    // The game's log file, known once it has started.
    std::string m_logPath;
    // This game's number among the games started in the process, the high half of the serial
    // numbers of its scenes.
    uint64_t m_number = 0;
    // The serial number of the current scene: this game's number and the scene manager's count of
    // scenes made current (SceneManager::GetScenesMade), which tells the scenes of one game apart.
    uint64_t CurrentSerial() const;
};

} // namespace testsupport
