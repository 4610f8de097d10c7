#pragma once
#include "scenes/MotionCatcher.h"
#include "scenes/MotionCatcherEventListener.h"
#include "scenes/MotionCatcherHost.h"
#include "tests/support/SceneTestObjects.h"

#include <string>
#include <vector>

namespace testsupport {

// Writes every catcher report into a log as "<operation> <name> [value]".
class CatcherEventLog : public Tide::MotionCatcherEventListener {
public:
    void OnCatcherHover(const std::string& n, bool on) override { Add("Hover " + n + (on ? " on" : " off")); }
    void OnCatcherClick(const std::string& n, bool ok) override {
        Add("Click " + n + (ok ? " ok" : " failed"));
    }
    void OnCatcherDrag(const std::string& n, float p) override { Add("Drag " + n + " " + SceneNumber(p)); }
    void OnCloseUpCatcherHover(const std::string& n, bool on) override {
        Add("CloseUpHover " + n + (on ? " on" : " off"));
    }
    void OnCloseUpCatcherClick(const std::string& n, bool ok) override {
        Add("CloseUpClick " + n + (ok ? " ok" : " failed"));
    }
    void OnCloseUpCatcherDrag(const std::string& n, float p) override {
        Add("CloseUpDrag " + n + " " + SceneNumber(p));
    }
    void OnCatcherMouseEnter(const std::string& n) override { Add("Enter " + n); }
    void OnCatcherMouseLeave(const std::string& n) override { Add("Leave " + n); }
    void OnCloseUpCatcherMouseEnter(const std::string& n) override { Add("CloseUpEnter " + n); }
    void OnCloseUpCatcherMouseLeave(const std::string& n) override { Add("CloseUpLeave " + n); }

    void Add(const std::string& entry) { log.push_back(entry); }
    // The entries that begin with `prefix`.
    std::vector<std::string> Only(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& e : log)
            if (e.rfind(prefix, 0) == 0) found.push_back(e);
        return found;
    }
    std::vector<std::string> log;
};

// A scene of 1024 x 768 (scene points are screen points) that offers catchers the playable scene's
// services and writes each request into `hostLog`. Hint particles are probes named after their
// effect.
class CatcherTestScene : public RecordingScene, public Tide::MotionCatcherHost {
public:
    CatcherTestScene() : RecordingScene(nullptr) { SetSize(1024, 768); }

    void AddGlintPoint(const std::wstring& name, float x, float y, const std::wstring& context) override {
        Add("AddGlintPoint " + Narrow(name) + " " + SceneNumber(x) + "," + SceneNumber(y) + " '" +
            Narrow(context) + "'");
    }
    void RemoveGlintPoint(const std::wstring& name) override { Add("RemoveGlintPoint " + Narrow(name)); }
    Tide::BaseGameObj* CreateHintParticle(const std::string& effect, int layer, int renderGroup) override {
        Add("CreateHintParticle " + effect + " " + std::to_string(layer) + " " + std::to_string(renderGroup));
        auto* particle = new SceneProbe(this, effect);
        particle->SetLayer(layer);
        AddToRender(particle, renderGroup);
        return particle;
    }
    void SetHintParticleRunning(Tide::BaseGameObj* particle, bool running) override {
        Add("HintParticle " + Narrow(particle->GetName()) + (running ? " on" : " off"));
    }
    void OpenHintGraphEdge(const std::wstring& from, const std::wstring& to) override {
        Add("OpenHintGraphEdge " + Narrow(from) + " " + Narrow(to));
    }
    void CloseHintGraphEdge(const std::wstring& from, const std::wstring& to) override {
        Add("CloseHintGraphEdge " + Narrow(from) + " " + Narrow(to));
    }
    void OnCatcherHit() override { Add("OnCatcherHit"); }
    bool IsHandEmpty() const override { return handEmpty; }
    void SuppressNextInventoryClick() override { Add("SuppressNextInventoryClick"); }
    void OnCloseUpOpening(const std::wstring& id) override { Add("OnCloseUpOpening " + Narrow(id)); }
    void OpenCloseUp(const std::string& frameType, const std::string& id, int layer, int renderGroup,
                     bool noFrame) override {
        Add("OpenCloseUp " + frameType + " " + id + " " + std::to_string(layer) + " " +
            std::to_string(renderGroup) + (noFrame ? " noframe" : " frame"));
    }
    void StopAmbient() override { Add("StopAmbient"); }
    void GoToMainMenu() override { Add("GoToMainMenu"); }

    static std::string Narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }
    void Add(const std::string& entry) { hostLog.push_back(entry); }
    // The entries that begin with `prefix`.
    std::vector<std::string> HostOnly(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& e : hostLog)
            if (e.rfind(prefix, 0) == 0) found.push_back(e);
        return found;
    }

    // One tick (objects placed or deleted at its end) and a drawing, so that hit tests see every
    // object where it now is.
    void Settle() {
        Tick();
        DrawOnce();
    }
    // `n` frames of 10 ms: the fixed tick (clocks, timers, the flush) and the frame step (timed
    // actions).
    void Run(int n) {
        for (int i = 0; i < n; ++i) {
            Tick();
            UpdateF(1.0f);
        }
    }
    // A press and release of the left button at a screen point.
    void Click(int x, int y) {
        OnMouseDown(x, y, 0, 1);
        OnMouseUp(x, y, 0, 1);
    }
    // A pointer move that the scene routes (it routes every second move).
    void Hover(int x, int y) {
        MouseMove(x, y);
        MouseMove(x, y);
    }

    bool handEmpty = true;
    std::vector<std::string> hostLog;
};

} // namespace testsupport
