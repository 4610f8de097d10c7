#pragma once
#include "framework/BaseGameObj.h"
#include "framework/Graphics.h"
#include "framework/ObjMouseListener.h"
#include "scenes/QuenScene.h"

#include <cstdio>
#include <string>
#include <vector>

namespace testsupport {

// Formats a float the way the logs below write coordinates: no decimals when whole.
inline std::string SceneNumber(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(v));
    return text;
}

// A scene object that writes what the scene does to it into a shared log as "<name>.<what>".
// `deleted` (when given) is set by its destructor, so a test can see a deferred delete happen
// without touching the object afterwards.
class SceneProbe : public Tide::BaseGameObj {
public:
    SceneProbe(Tide::ObjScene* scene, const std::string& name, std::vector<std::string>* log = nullptr,
               bool* deleted = nullptr)
        : BaseGameObj(scene), m_tag(name), m_log(log), m_deleted(deleted) {
        SetName(name);
    }
    ~SceneProbe() override {
        Add("deleted");
        if (m_deleted != nullptr) *m_deleted = true;
    }

    void Update(float now) override {
        ++updates;
        lastNow = now;
        if (logUpdates) Add("Update " + SceneNumber(now));
        BaseGameObj::Update(now);
    }
    void UpdateActions(float step) override {
        ++actionSteps;
        BaseGameObj::UpdateActions(step);
    }
    void Draw(Tide::Graphics&) override { Add("Draw"); }
    void Pause() override { Add("Pause"); }
    void Resume() override { Add("Resume"); }
    void OnScreenResized() override { Add("OnScreenResized"); }
    void OnAddedToRender() override { Add("OnAddedToRender"); }
    void OnRemovedFromScene() override { Add("OnRemovedFromScene"); }
    void KeyChar(int c) override { Add("KeyChar " + std::to_string(c)); }
    void KeyDown(int k) override { Add("KeyDown " + std::to_string(k)); }
    void KeyUp(int k) override { Add("KeyUp " + std::to_string(k)); }
    void Remove() override {
        Add("Remove");
        BaseGameObj::Remove();
    }

    void Add(const std::string& entry) {
        if (m_log != nullptr) m_log->push_back(m_tag + "." + entry);
    }
    const std::string& Tag() const { return m_tag; }

    int updates = 0;
    int actionSteps = 0;
    float lastNow = -1.0f;
    bool logUpdates = false;

private:
    std::string m_tag;
    std::vector<std::string>* m_log;
    bool* m_deleted;
};

// A mouse listener that logs every call as "<object name> <call> ..." with the coordinates.
class SceneMouseLog : public Tide::ObjMouseListener {
public:
    explicit SceneMouseLog(std::vector<std::string>* log) : m_log(log) {}

    static std::string NameOf(Tide::BaseGameObj* obj) {
        const std::wstring w = obj->GetName();
        return std::string(w.begin(), w.end());
    }
    void OnMouseDown(Tide::BaseGameObj* o, float x, float y, int button, int clicks) override {
        Add(NameOf(o) + " Down " + SceneNumber(x) + "," + SceneNumber(y) + " b" + std::to_string(button) +
            " c" + std::to_string(clicks));
    }
    void OnMouseUp(Tide::BaseGameObj* o, float x, float y, int button, int clicks) override {
        Add(NameOf(o) + " Up " + SceneNumber(x) + "," + SceneNumber(y) + " b" + std::to_string(button) +
            " c" + std::to_string(clicks));
    }
    void OnMouseMove(Tide::BaseGameObj* o, float x, float y) override {
        Add(NameOf(o) + " Move " + SceneNumber(x) + "," + SceneNumber(y));
    }
    void OnMouseDrag(Tide::BaseGameObj* o, float x, float y) override {
        Add(NameOf(o) + " Drag " + SceneNumber(x) + "," + SceneNumber(y));
    }
    void OnMouseWheel(Tide::BaseGameObj* o, int amount) override {
        Add(NameOf(o) + " Wheel " + std::to_string(amount));
    }
    void OnMouseEnter(Tide::BaseGameObj* o) override { Add(NameOf(o) + " Enter"); }
    void OnMouseLeave(Tide::BaseGameObj* o) override { Add(NameOf(o) + " Leave"); }

    void Add(const std::string& entry) {
        if (m_log != nullptr) m_log->push_back(entry);
    }

private:
    std::vector<std::string>* m_log;
};

// A scene that logs its hooks as "Scene.<hook> ..." (clock values with two decimals).
class RecordingScene : public Tide::QuenScene {
public:
    explicit RecordingScene(Tide::TideAppBase* app, std::vector<std::string>* log = nullptr)
        : QuenScene(app), m_log(log) {}

    void OnSceneAdded() override { Add("Scene.OnSceneAdded"); }
    void UpdateScene(double clock) override {
        ++sceneUpdates;
        if (logClockHooks) Add("Scene.UpdateScene " + Clock(clock));
    }
    void UpdateSceneAlways(double clock) override {
        ++alwaysUpdates;
        if (logClockHooks) Add("Scene.UpdateSceneAlways " + Clock(clock));
    }
    void OnSecondTick(double clock) override { Add("Scene.OnSecondTick " + Clock(clock)); }
    void OnEvent(int id) override {
        Add("Scene.OnEvent " + std::to_string(id) + " at " + Clock(GetGuiClock()));
    }
    void OnNamedEvent(int id, const std::string& name) override {
        Add("Scene.OnNamedEvent " + std::to_string(id) + " '" + name + "'");
    }
    void OnPauseChanged(bool paused) override {
        Add(std::string("Scene.OnPauseChanged ") + (paused ? "1" : "0"));
    }
    void OnObjectDeleted(Tide::BaseGameObj* obj) override {
        Add("Scene.OnObjectDeleted " + SceneMouseLog::NameOf(obj));
    }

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
