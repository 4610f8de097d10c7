/*
 * Advances the scene by one fixed step per Update and keeps its three clocks, its timed events,
 * the pause state and the GUI level. A tick runs interface objects first, then cancellations and
 * at most one due event, then world objects, and ends by flushing queued object changes. Event and
 * level delays are measured on the GUI clock, which also runs while paused, so both still fall due
 * during a pause. UpdateF runs between ticks on elapsed time and follows the same pause rules for
 * its objects.
 */
#include "scenes/QuenScene.h"

#include "app/GameAppServices.h"
#include "engine/KLog.h"
#include "framework/AnimSprite.h"
#include "framework/BaseGameObj.h"
#include "scenes/QuenSceneInternal.h"

#include <algorithm>

namespace Tide {

using namespace quenscene;

namespace {

// Seconds added to a clock per tick, so 100 ticks make one second.
constexpr double kTick = 0.01;

} // namespace

// ---- The tick ----

void QuenScene::SyncClocks() {
    // The objects read their clocks through the scene's shared fields.
    gameClock = float(m_gameClock);
    guiClock = float(m_guiClock);
    thirdClock = float(m_hudLevelClock);
}

void QuenScene::Update() {
    if (!m_cursorCreated) {
        m_cursorCreated = true;
        CreateCursorSprite();
    }
    Widget::Update();
    // Tested before any clock moves, so a closing scene updates no objects and fires no events.
    if (m_closing) {
        CloseNow();
        return;
    }

    m_guiClock += kTick;
    SyncClocks();
    // Hover is released before the level changes, because ReleasePressed walks the list of the
    // level still in force.
    if (m_delayedGuiLevelPending && m_delayedGuiLevelDue <= float(m_guiClock)) {
        if (m_delayedGuiLevel != m_guiLevel) ReleasePressed(true);
        m_guiLevel = m_delayedGuiLevel;
        m_delayedGuiLevelPending = false;
    }
    // Tests a resting pointer again, so objects that moved under it get their enter and leave
    // calls. MouseMove sets the next due time 0.15 s ahead and routes every second call, so a
    // still pointer is hit-tested about every 0.3 s.
    if (m_mouseInside && m_reHoverDue < float(m_guiClock))
        MouseMove(m_lastScreenPointerX, m_lastScreenPointerY);

    // Level 4 is left out here because it runs on its own clock below. An object removed by an
    // earlier one's update is still in the copy, hence the IsRemoved test.
    for (int level = 1; level <= std::min(m_guiLevel, 3); ++level)
        for (BaseGameObj* obj : Snapshot(GuiList(level)))
            if (!obj->IsRemoved()) obj->Update(float(m_guiClock));
    if (!GuiList(4).empty() && !m_hudLevelPaused) {
        for (BaseGameObj* obj : Snapshot(GuiList(4)))
            if (!obj->IsRemoved()) obj->Update(float(m_hudLevelClock));
        // Advances after the objects have run, and stands still while level 4 is empty or paused.
        m_hudLevelClock += kTick;
        SyncClocks();
    }
    UpdateSceneAlways(m_guiClock);

    // Cancellations go before event processing, so an event cancelled since the last tick cannot
    // fire in this one.
    while (!m_cancelQueue.empty()) {
        const int id = m_cancelQueue.back();
        m_cancelQueue.pop_back();
        RemoveEvent(id);
    }
    if (m_dropCount > 0) {
        // Drops only the events that existed when ClearEvents was called: with 3 queued then and 1
        // posted since, the front 3 go and the new one stays.
        for (int i = 0; i < m_dropCount && !m_events.empty(); ++i)
            m_events.pop_front();
        m_dropCount = 0;
    }
    if (!m_events.empty()) ProcessTimedEvents(float(m_guiClock));

    // While paused only world objects on the GUI clock are updated. The flush must still run, or
    // objects added or removed during a pause would wait until it ends.
    if (m_paused) {
        for (BaseGameObj* obj : Snapshot(m_worldObjects))
            if (obj->mUsesGuiClock && !obj->IsRemoved()) obj->Update(float(m_guiClock));
        FlushPendingObjects();
        MarkDirty();
        return;
    }

    m_gameClock += kTick;
    SyncClocks();
    if (m_customCursor && m_cursorSprite != nullptr) m_cursorSprite->Update(float(m_guiClock));
    // This list is changed directly rather than through the flush, so membership is checked again
    // before each call.
    if (!m_afterCursor.empty())
        for (BaseGameObj* obj : Snapshot(m_afterCursor))
            if (ListHas(m_afterCursor, obj)) obj->Update(float(m_guiClock));
    for (BaseGameObj* obj : Snapshot(m_worldObjects))
        if (!obj->IsRemoved()) obj->Update(float(obj->mUsesGuiClock ? m_guiClock : m_gameClock));
    UpdateScene(m_gameClock);
    // The first call comes at about 2 s of game time, later ones a second after the previous call.
    if (m_nextSecondTick <= float(m_gameClock)) {
        OnSecondTick(m_gameClock);
        m_nextSecondTick = float(m_gameClock + 1.0);
    }
    FlushPendingObjects();
}

void QuenScene::CloseNow() {
    // The teardown runs once: a scene kept ticking after it (the screen switch removes it only
    // later) must not be handed over twice.
    if (m_closed) return;
    m_closed = true;
    delete m_cursorSprite;
    m_cursorSprite = nullptr;
    // Places objects still waiting in the queue, so the loops below reach them too; the second
    // flush applies the removals.
    FlushPendingObjects();
    for (auto& list : m_guiLists)
        for (BaseGameObj* obj : Snapshot(list))
            obj->Remove();
    for (BaseGameObj* obj : Snapshot(m_worldObjects))
        obj->Remove();
    FlushPendingObjects();
    if (GameAppServices* game = GameAppServices::Get())
        game->ChangeScreen(this);
    else
        logMessage("Tide::QuenScene::Update : WARNING : A closing scene found no game to hand itself to.");
}

void QuenScene::UpdateF(float elapsed) {
    if (m_closing) return;
    MarkDirty();
    for (int level = 1; level <= std::min(m_guiLevel, 3); ++level)
        for (BaseGameObj* obj : Snapshot(GuiList(level)))
            if (!obj->IsRemoved()) obj->UpdateActions(elapsed);
    if (!m_hudLevelPaused)
        for (BaseGameObj* obj : Snapshot(GuiList(4)))
            if (!obj->IsRemoved()) obj->UpdateActions(elapsed);
    for (BaseGameObj* obj : Snapshot(m_worldObjects))
        if (!obj->IsRemoved() && (!m_paused || obj->mUsesGuiClock)) obj->UpdateActions(elapsed);
}

// ---- Timed events ----

void QuenScene::PostSceneEvent(int id, float delay) {
    SceneEvent event;
    // With the GUI clock at 12.0 and a delay of 1.5, the event falls due at 13.5.
    event.due = float(m_guiClock) + delay;
    event.id = id;
    m_events.push_back(event);
}

bool QuenScene::CancelEvent(int id) {
    auto it =
        std::find_if(m_events.begin(), m_events.end(), [id](const SceneEvent& e) { return e.id == id; });
    if (it == m_events.end()) return false;
    // The event stays listed until the next tick takes it out; true means only that a match was
    // found.
    m_cancelQueue.push_back(id);
    return true;
}

void QuenScene::ClearEvents() {
    if (!m_events.empty()) m_dropCount = int(m_events.size());
}

bool QuenScene::RemoveEvent(int id) {
    int position = 0;
    for (auto it = m_events.begin(); it != m_events.end(); ++it, ++position) {
        if (it->id != id) continue;
        // The erased event was among those ClearEvents marked, so the count shrinks with it;
        // otherwise a newer event would be dropped in its place.
        if (position < m_dropCount) --m_dropCount;
        m_events.erase(it);
        return true;
    }
    return false;
}

void QuenScene::ProcessTimedEvents(float now) {
    for (auto it = m_events.begin(); it != m_events.end(); ++it) {
        if (it->due > now) continue;
        // Copied and erased before the handlers run, so they may post or remove events freely. The
        // first due event in posting order wins, not the earliest due; a second one waits for the
        // next tick.
        const SceneEvent event = *it;
        m_events.erase(it);
        OnEvent(event.id);
        OnNamedEvent(event.id, event.name);
        return;
    }
}

// ---- Pause and GUI level ----

void QuenScene::SetPaused(bool paused) {
    const bool changed = paused != m_paused;
    m_paused = paused;
    m_hudLevelPaused = paused;
    // Handlers see both flags already updated, and repeating the same state does not call them.
    if (changed) OnPauseChanged(paused);
}

void QuenScene::SetGuiLevel(int level) {
    if (level < 0 || level > 4) {
        logMessage("Tide::QuenScene::SetGuiLevel : WARNING : GUI level %d is not 0 .. 4; kept at %d.", level,
                   m_guiLevel);
        return;
    }
    if (level != m_guiLevel) ReleasePressed(true);
    // An immediate change cancels a pending delayed one.
    m_delayedGuiLevelPending = false;
    m_guiLevel = level;
}

void QuenScene::SetGuiLevelDelayed(int level, float delay) {
    if (level < 0 || level > 4) {
        logMessage("Tide::QuenScene::SetGuiLevelDelayed : WARNING : GUI level %d is not 0 .. 4; ignored.",
                   level);
        return;
    }
    // There is one slot: a later request replaces the one still waiting.
    m_delayedGuiLevelPending = true;
    m_delayedGuiLevelDue = float(m_guiClock) + delay;
    m_delayedGuiLevel = level;
}

} // namespace Tide
