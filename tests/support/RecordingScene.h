/*
 * Counts a scene's update hooks and logs its other hooks into a list owned by the test. A test
 * steps the scene with Tick, or draws it with DrawOnce, and then reads the counters or compares
 * the entries.
 */
#pragma once
#include "framework/Graphics.h"
#include "scenes/QuenScene.h"
#include "tests/support/SceneMouseLog.h"

#include <cstdio>
#include <string>
#include <vector>

namespace testsupport {

// A scene that logs its hooks as "Scene.<hook> ..." (clock values with two decimals).
class RecordingScene : public Tide::QuenScene {
public:
    explicit RecordingScene(Tide::TideAppBase* app, std::vector<std::string>* log = nullptr)
        : QuenScene(app), m_log(log) {}

    void OnSceneAdded() override { Add("Scene.OnSceneAdded"); }
    // The counter rises on every call, but the text is added only with logClockHooks set, so long
    // runs can be counted without filling the log.
    void UpdateScene(double clock) override {
        ++sceneUpdates;
        if (logClockHooks) Add("Scene.UpdateScene " + Clock(clock));
    }
    void UpdateSceneAlways(double clock) override {
        ++alwaysUpdates;
        if (logClockHooks) Add("Scene.UpdateSceneAlways " + Clock(clock));
    }
    void OnSecondTick(double clock) override { Add("Scene.OnSecondTick " + Clock(clock)); }
    // The hook receives no time, so the clock is read as it runs: event 7 at 1.5 logs
    // "Scene.OnEvent 7 at 1.50".
    void OnEvent(int id) override {
        Add("Scene.OnEvent " + std::to_string(id) + " at " + Clock(GetGuiClock()));
    }
    // The quotes keep an empty name visible, as ''.
    void OnNamedEvent(int id, const std::string& name) override {
        Add("Scene.OnNamedEvent " + std::to_string(id) + " '" + name + "'");
    }
    void OnPauseChanged(bool paused) override {
        Add(std::string("Scene.OnPauseChanged ") + (paused ? "1" : "0"));
    }
    void OnObjectDeleted(Tide::BaseGameObj* obj) override {
        Add("Scene.OnObjectDeleted " + SceneMouseLog::NameOf(obj));
    }

    // Rounding hides tiny differences from summed ticks: 0.3 and 0.30000000000000004 both give
    // "0.30".
    static std::string Clock(double v) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", v);
        return text;
    }
    void Add(const std::string& entry) {
        if (m_log != nullptr) m_log->push_back(entry);
    }
    // Runs `n` ticks.
    void Tick(int n = 1) {
        // A count of zero or less runs no tick.
        for (int i = 0; i < n; ++i)
            Update();
    }
    // Draws once without a window, which records every object's screen rectangle for hit tests.
    void DrawOnce() {
        Tide::Graphics g;
        Draw(g);
    }

    int sceneUpdates = 0;
    int alwaysUpdates = 0;
    bool logClockHooks = false;

private:
    std::vector<std::string>* m_log;
};

} // namespace testsupport
