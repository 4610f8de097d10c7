/*
 * Turns the callbacks of a scene object and of its action listener into lines of text in a list
 * owned by the test. Given the same list, the two classes show by their prefixes whether the
 * object or its listener was told first that a move, fade, rotation, resize or colour change had
 * ended.
 */
#pragma once
#include "framework/BaseGameObj.h"
#include "framework/ObjActionListener.h"
#include "framework/ObjMouseListener.h"

#include <string>
#include <vector>

namespace testsupport {

// A game object that logs its hooks ("Obj.<hook>") into a shared log; optional actions let a test
// remove the object from inside its own hook.
class RecordingGameObj : public Tide::BaseGameObj {
public:
    RecordingGameObj(Tide::ObjScene* scene, std::vector<std::string>* log = nullptr)
        : BaseGameObj(scene), mLog(log) {}

    void Draw(Tide::Graphics&) override { Add("Draw"); }
    void OnMoveFinished() override { Add("OnMoveFinished"); }
    void OnWaypointReached() override { Add("OnWaypointReached"); }
    // The entry is written before Remove(), so anything the removal logs comes after "Obj.OnTimer
    // <id>".
    void OnTimer(int id) override {
        Add("OnTimer " + std::to_string(id));
        if (id == mRemoveOnTimer) Remove();
    }
    void OnNamedTimer(int id, const std::string& name) override {
        Add("OnNamedTimer " + std::to_string(id) + " " + name);
    }
    void OnRotateFinished() override { Add("OnRotateFinished"); }
    void OnSizeFinished() override { Add("OnSizeFinished"); }
    void OnFadeFinished() override { Add("OnFadeFinished"); }
    void OnColorFinished() override { Add("OnColorFinished"); }
    void OnRemovedFromScene() override { Add("OnRemovedFromScene"); }

    // Without a log the entry is dropped, so the object also serves tests that need only its
    // presence.
    void Add(const std::string& entry) {
        if (mLog != nullptr) mLog->push_back("Obj." + entry);
    }

    // Not owned; it must outlive the object, as hooks may still write to it during removal.
    std::vector<std::string>* mLog;
    // The id of the timer whose hook removes the object; -1 matches no id of zero or above.
    int mRemoveOnTimer = -1;
};

// Logs the action listener's calls as "Listener.<hook>".
class RecordingActionListener : public Tide::ObjActionListener {
public:
    // The hooks write through this pointer without a null check, so a list is required here,
    // unlike for the object above.
    explicit RecordingActionListener(std::vector<std::string>* log) : mLog(log) {}
    void OnMoveFinished(Tide::BaseGameObj*) override { mLog->push_back("Listener.OnMoveFinished"); }
    void OnFadeFinished(Tide::BaseGameObj*) override { mLog->push_back("Listener.OnFadeFinished"); }
    void OnRotateFinished(Tide::BaseGameObj*) override { mLog->push_back("Listener.OnRotateFinished"); }
    void OnSizeFinished(Tide::BaseGameObj*) override { mLog->push_back("Listener.OnSizeFinished"); }
    void OnColorFinished(Tide::BaseGameObj*) override { mLog->push_back("Listener.OnColorFinished"); }
    std::vector<std::string>* mLog;
};

} // namespace testsupport
