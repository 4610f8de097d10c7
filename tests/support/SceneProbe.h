#pragma once
#include "framework/BaseGameObj.h"
#include "tests/support/SceneMouseLog.h"

#include <string>
#include <vector>

namespace testsupport {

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

} // namespace testsupport
