/*
 * Turns the widget's mouse and key events into calls on scene objects. A mouse event passes
 * through RouteMouse, which picks the dispatcher by GUI level; the dispatcher fills the shared
 * hit, blocker and leaving lists, and DeliverMouse consumes them. Delivery first drops what lies
 * under the topmost blocker, then calls the listeners, and for moves and drags finally updates the
 * hover flags. Key events skip this routing and go to the registered key listeners.
 */
#include "scenes/QuenScene.h"

#include "framework/BaseGameObj.h"
#include "framework/ObjMouseListener.h"
#include "scenes/QuenSceneInternal.h"

namespace Tide {

using namespace quenscene;

namespace {

bool IsHoverEvent(int type) {
    return type == QuenScene::kMouseMove || type == QuenScene::kMouseDrag;
}

// Clears the hover flag and tells the listener.
void Unhover(BaseGameObj* obj) {
    // Cleared before the call, so an event routed from inside the listener does not report the
    // same leave again.
    obj->mHovered = false;
    if (ObjMouseListener* listener = obj->GetMouseListener()) listener->OnMouseLeave(obj);
}

} // namespace

// ---- Widget mouse and key events ----

void QuenScene::OnMouseDown(int x, int y, int button, int clicks) {
    if (m_closing) return;
    m_lastScreenPointerX = x;
    m_lastScreenPointerY = y;
    RouteMouse(x, y, button, clicks, kMouseDown);
}

void QuenScene::OnMouseUp(int x, int y, int button, int clicks) {
    if (m_closing) return;
    m_lastScreenPointerX = x;
    m_lastScreenPointerY = y;
    RouteMouse(x, y, button, clicks, kMouseUp);
}

void QuenScene::MouseMove(int x, int y) {
    if (m_closing) return;
    // A real move postpones the re-hover test that Update makes for a resting pointer.
    m_reHoverDue = float(m_guiClock + 0.15);
    m_lastScreenPointerX = x;
    m_lastScreenPointerY = y;
    // Every second move is routed: a busy pointer costs half the hit tests.
    const int before = m_moveToggle;
    // Starting from 0, the first move is only recorded and the second is routed. The position is
    // stored either way, so the wheel and the re-hover test use the newest one.
    m_moveToggle ^= 1;
    if (before == 1) RouteMouse(x, y, 0, 0, kMouseMove);
}

void QuenScene::MouseDrag(int x, int y) {
    if (m_closing) return;
    m_lastScreenPointerX = x;
    m_lastScreenPointerY = y;
    m_reHoverDue = float(m_guiClock + 0.15);
    // Unlike moves, drags are all routed.
    RouteMouse(x, y, 0, 0, kMouseDrag);
}

void QuenScene::MouseWheel(int amount) {
    if (m_closing) return;
    // The wheel event carries no position, so the last known one is used; the amount travels in
    // the clicks argument.
    RouteMouse(m_lastScreenPointerX, m_lastScreenPointerY, 0, amount, kMouseWheel);
}

void QuenScene::MouseEnter() {
    m_mouseInside = true;
}

void QuenScene::MouseLeave() {
    m_mouseInside = false;
    ReleasePressed(true);
}

void QuenScene::KeyChar(int character) {
    // Listeners are called whatever the GUI level, from a copy, so one may unregister during the
    // call.
    for (BaseGameObj* obj : Snapshot(m_keyListeners))
        obj->KeyChar(character);
}

void QuenScene::KeyDown(int key) {
    Widget::KeyDown(key);
    for (BaseGameObj* obj : Snapshot(m_keyListeners))
        obj->KeyDown(key);
}

void QuenScene::KeyUp(int key) {
    for (BaseGameObj* obj : Snapshot(m_keyListeners))
        obj->KeyUp(key);
}

// ---- Routing ----

void QuenScene::RouteMouse(int sx, int sy, int button, int clicks, int type) {
    // At level 0 the HUD and then the world are tested; at a higher level only that level's own
    // objects are.
    if (m_guiLevel == 0)
        DispatchMouse(sx, sy, button, clicks, type);
    else
        DispatchMouseModal(sx, sy, button, clicks, type);
}

void QuenScene::CollectHit(BaseGameObj* obj, int sx, int sy, float x, float y, bool hoverEvent) {
    if (obj->HitTest(float(sx), float(sy), x, y, false)) {
        m_hits.push_back(obj);
        if (obj->mMouseBlocker) m_blockers.push_back(obj);
    } else if (hoverEvent && obj->mHovered) {
        m_leaving.push_back(obj);
    }
}

void QuenScene::DispatchMouse(int sx, int sy, int button, int clicks, int type) {
    const bool hover = IsHoverEvent(type);
    m_hudCapture = false;
    std::list<BaseGameObj*>& hud = GuiList(4);
    if (!hud.empty()) {
        // HUD objects are tested in GUI view coordinates; the world below gets its own conversion
        // through the world camera.
        const FPoint g = ObjScene::ScreenToScene(float(sx), float(sy), true);
        for (BaseGameObj* obj : Snapshot(hud)) {
            if (!obj->IsMouseEnabled()) continue;
            if (obj->HitTest(float(sx), float(sy), g.x, g.y, false)) {
                m_hits.push_back(obj);
                if (obj->mMouseBlocker) m_blockers.push_back(obj);
                m_hudCapture = true;
            } else if (hover && obj->mHovered) {
                m_leaving.push_back(obj);
                // A HUD object the pointer has just left also claims this event, so its leave call
                // is delivered; the world is tested again from the next event on.
                m_hudCapture = true;
            }
        }
        if (m_hudCapture) {
            // The HUD has the pointer: the world lets go of it and is not tested.
            for (BaseGameObj* obj : Snapshot(m_mouseList))
                if (!obj->IsRemoved() && obj->mHovered) Unhover(obj);
            DeliverMouse(sx, sy, g.x, g.y, button, clicks, type);
            return;
        }
    }
    const FPoint s = ObjScene::ScreenToScene(float(sx), float(sy), false);
    for (BaseGameObj* obj : Snapshot(m_mouseList))
        CollectHit(obj, sx, sy, s.x, s.y, hover);
    DeliverMouse(sx, sy, s.x, s.y, button, clicks, type);
}

void QuenScene::DispatchMouseModal(int sx, int sy, int button, int clicks, int type) {
    const bool hover = IsHoverEvent(type);
    m_hudCapture = false;
    const FPoint g = ObjScene::ScreenToScene(float(sx), float(sy), true);
    // Neither the world nor other levels are tested, which makes the current level modal.
    for (BaseGameObj* obj : Snapshot(GuiList(m_guiLevel)))
        if (obj->IsMouseEnabled()) CollectHit(obj, sx, sy, g.x, g.y, hover);
    DeliverMouse(sx, sy, g.x, g.y, button, clicks, type);
}

void QuenScene::DeliverMouse(int, int, float x, float y, int button, int clicks, int type) {
    // These are GUI coordinates when the HUD or a GUI level handled the event, and world
    // coordinates otherwise.
    m_lastScenePointerX = x;
    m_lastScenePointerY = y;
    lastMouseScene = FPoint{x, y};
    const bool hover = IsHoverEvent(type);
    // The work lists are taken over here, so that a listener that routes another event meanwhile
    // starts from empty lists and this delivery is not disturbed.
    std::vector<BaseGameObj*> hits, blockers, leaving, entering;
    hits.swap(m_hits);
    blockers.swap(m_blockers);
    leaving.swap(m_leaving);
    entering.swap(m_entering);

    if (!blockers.empty()) {
        // Finds the topmost blocker; hits it is drawn above are dropped, while the blocker and
        // those above it stay. With hits on world layers 5, 9 and 12 and a blocker on 9, layers 5
        // and 9 are kept and 12 is dropped.
        BaseGameObj* top = blockers.front();
        for (BaseGameObj* b : blockers)
            if (b != top && IsDrawnAbove(b, top)) top = b;
        std::vector<BaseGameObj*> kept;
        for (BaseGameObj* h : hits) {
            if (h != top && IsDrawnAbove(top, h)) {
                // A hovered object now covered by the blocker counts as left, although the point
                // still hits it.
                if (hover && h->mHovered) leaving.push_back(h);
                continue;
            }
            kept.push_back(h);
        }
        hits.swap(kept);
    }

    // Taken from the back, so the object collected last is called first.
    while (!hits.empty()) {
        BaseGameObj* obj = hits.back();
        hits.pop_back();
        // An earlier listener in this loop may have removed this object or switched off its mouse
        // input.
        if (obj->IsRemoved() || !obj->IsMouseEnabled()) continue;
        ObjMouseListener* listener = obj->GetMouseListener();
        switch (type) {
        case kMouseMove:
            listener->OnMouseMove(obj, x, y);
            break;
        case kMouseDrag:
            listener->OnMouseDrag(obj, x, y);
            break;
        case kMouseDown:
            listener->OnMouseDown(obj, x, y, button, clicks);
            break;
        case kMouseUp:
            listener->OnMouseUp(obj, x, y, button, clicks);
            break;
        case kMouseWheel:
            // Being under the pointer is not enough: the object must already have been entered.
            if (obj->mHovered) listener->OnMouseWheel(obj, clicks);
            break;
        default:
            break;
        }
        // Only queued here, so a newly hit object gets its move or drag call before its enter
        // call.
        if (hover && !obj->mHovered) entering.push_back(obj);
    }

    if (!hover) return;
    // All leave calls come before the first enter call. The hover flag is checked again because a
    // listener may have changed it through a nested event.
    while (!leaving.empty()) {
        BaseGameObj* obj = leaving.back();
        leaving.pop_back();
        if (obj->IsRemoved() || !obj->IsMouseEnabled() || !obj->mHovered) continue;
        Unhover(obj);
    }
    while (!entering.empty()) {
        BaseGameObj* obj = entering.back();
        entering.pop_back();
        // One that was removed or lost its mouse input inside its own move call is not entered.
        if (obj->IsRemoved() || !obj->IsMouseEnabled() || obj->mHovered) continue;
        obj->mHovered = true;
        obj->GetMouseListener()->OnMouseEnter(obj);
    }
}

bool QuenScene::IsDrawnAbove(BaseGameObj* a, BaseGameObj* b) const {
    if (a == nullptr || b == nullptr) return false;
    // Within a GUI level, list order is drawing order: whichever object is met first lies below.
    // If b is not in a's level the answer is false.
    if (a->mRenderGroup >= 1 && a->mRenderGroup <= 4) {
        for (BaseGameObj* obj : GetGuiLevelObjects(a->mRenderGroup)) {
            if (obj == a) return false;
            if (obj == b) return true;
        }
        return false;
    }
    // Lower layers are drawn later, so layer 3 is above layer 7; within one layer the later
    // position is above.
    if (a->GetLayer() < b->GetLayer()) return true;
    if (a->GetLayer() > b->GetLayer()) return false;
    const std::vector<BaseGameObj*>& layer = GetLayer(a->GetLayer());
    auto ia = std::find(layer.begin(), layer.end(), a);
    auto ib = std::find(layer.begin(), layer.end(), b);
    // An object not yet placed in its layer has no position to compare.
    if (ia == layer.end() || ib == layer.end()) return false;
    return ia > ib;
}

void QuenScene::ReleasePressed(bool) {
    // Only the level in force is walked, so callers changing the level must call this before
    // storing the new one. It clears hover and sends leave calls; the argument is ignored.
    if (m_guiLevel > 0) {
        for (BaseGameObj* obj : Snapshot(GuiList(m_guiLevel)))
            if (obj->IsMouseEnabled() && obj->mHovered) Unhover(obj);
        return;
    }
    for (BaseGameObj* obj : Snapshot(m_mouseList))
        if (obj->mHovered) Unhover(obj);
}

} // namespace Tide
