#pragma once
#include "app/QuenApp.h"
#include "tests/support/RecordingMessageBoxSink.h"
#include "tests/support/TempDir.h"

#include <cstdint>
#include <memory>
#include <string>

namespace testsupport {

// An application whose clock the test moves: GetAppTime answers the time the player set, so that
// every frame the player runs advances the game by exactly the step it asks for and a run of
// frames plays the same way on every machine.
class ManualClock {
public:
    virtual ~ManualClock() = default;
    virtual void AdvanceClock(uint32_t milliseconds) = 0;
};

// The game's application layer started for real, in a small game folder of its own with a window
// of the offscreen video driver, and driven by a manual clock. The folder holds the default font
// that every scene looks for. Made by ScriptedGame.
class ScriptedApp : public Tide::QuenApp, public ManualClock {
public:
    uint32_t GetAppTime() override { return m_now; }
    void AdvanceClock(uint32_t milliseconds) override { m_now += milliseconds; }

private:
    // Not 0: the main loop takes a clock of 0 for "no frame yet".
    uint32_t m_now = 1000;
};

// Sets up a game folder and a home folder, starts a ScriptedApp in it (window, managers, the
// default font) and takes it down again. `ok()` says whether the start worked; `error()` why not.
class ScriptedGame {
public:
    explicit ScriptedGame(const std::string& tag, int width = 1024, int height = 768);
    ~ScriptedGame();
    ScriptedGame(const ScriptedGame&) = delete;
    ScriptedGame& operator=(const ScriptedGame&) = delete;

    bool ok() const { return m_ok; }
    const std::string& error() const { return m_error; }
    ScriptedApp& app() { return *m_app; }
    // Message boxes of the run, recorded instead of shown.
    RecordingMessageBoxSink& boxes() { return m_boxes; }

private:
    RecordingMessageBoxSink m_boxes;
    TempHome m_home;
    TempDir m_game;
    std::string m_savedFolder;
    std::unique_ptr<ScriptedApp> m_app;
    bool m_ok = false;
    std::string m_error;
};

} // namespace testsupport
