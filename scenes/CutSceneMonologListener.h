#pragma once

namespace Tide {

// Told of the course of a cut-scene monologue (the typed, voiced overlay of the menus): it begins,
// shows its first line, has shown all its lines, has closed (the GUI level restored), and of each
// line shown, done and fully typed. Every call carries the monologue id. All do nothing by default.
class CutSceneMonologListener {
public:
    virtual ~CutSceneMonologListener() = default;
    virtual void OnMonologBegin(int id) { (void)id; }
    virtual void OnMonologFirstLine(int id) { (void)id; }
    virtual void OnMonologLinesDone(int id) { (void)id; }
    virtual void OnMonologClosed(int id) { (void)id; }
    virtual void OnMonologLineShown(int id, int line) { (void)id, (void)line; }
    virtual void OnMonologLineDone(int id, int line) { (void)id, (void)line; }
    virtual void OnMonologLineTextComplete(int id, int line) { (void)id, (void)line; }
};

} // namespace Tide
