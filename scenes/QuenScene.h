#pragma once
#include "core/FPoint.h"
#include "framework/ObjScene.h"
#include "framework/SharedItemRef.h"
#include "framework/Widget.h"
#include "scenes/SceneEvent.h"

#include <array>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

namespace Tide {

class AnimSprite;
class BaseGameObj;
class Graphics;
class Sprite;
class TideAppBase;
class TideFont;

// The base of every screen: a widget that owns a retained set of scene objects. World objects
// (GUI level 0) live in 32 layers drawn from layer 31 down to layer 0 through the world camera;
// interface objects live in GUI levels 1 to 3 (drawn up to the current level, only the current one
// takes the mouse) and in the HUD level 4 (drawn after the world, hit-tested before it). Objects
// are placed, removed and deleted only at the flush at the end of each tick, so no list changes
// while it is walked. The scene ticks 100 times a second and keeps a GUI clock (always runs), a
// game clock (stops while paused) and a HUD-level clock, and delivers timed scene events, at most
// one a tick. A scene whose closing flag is set tears itself down at its next tick and hands
// itself to the game's screen switch.
class QuenScene : public Widget, public ObjScene {
public:
    // What CreateAnimObject needs: a looped animation at a place.
    struct AnimObjectRecord {
        std::wstring id;
        float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
        int layer = 0;
    };
    // What CreateSpriteObject needs: an image cel at a place.
    struct SpriteObjectRecord {
        std::wstring id;
        int cel = 0;
        float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
        int layer = 0;
    };

    // Per-layer ordering applied before a layer is drawn.
    enum SortMode { kSortNone = 0, kSortDepth = 1, kSortOrderKey = 5 };
    // Event types of the mouse routing.
    enum MouseEventType { kMouseMove = 0, kMouseDrag = 1, kMouseDown = 2, kMouseUp = 3, kMouseWheel = 6 };

    static constexpr int kLayerCount = 32;
    static constexpr int kGuiLevelCount = 4;

    // Sized to the application's window; `app` may be null in tools and tests that have no
    // application (the default font is then not looked up).
    explicit QuenScene(TideAppBase* app);
    ~QuenScene() override;

    // ---- Widget overrides ----

    void Update() override;
    void UpdateF(float elapsed) override;
    void Draw(Graphics& g) override;
    void InitOnAdd() override;
    using Widget::Resize;
    void Resize(int x, int y, int width, int height) override;
    void AppResumed() override;
    void AppPaused() override;
    void KeyChar(int character) override;
    void KeyDown(int key) override;
    void KeyUp(int key) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseMove(int x, int y) override;
    void OnMouseDown(int x, int y, int button, int clicks) override;
    void OnMouseUp(int x, int y, int button, int clicks) override;
    void MouseDrag(int x, int y) override;
    void MouseWheel(int amount) override;
    // Resize at (0, 0).
    virtual void SetSize(int width, int height);

    // ---- Scene hooks (in slot order) ----

    virtual void SetCursor(const std::wstring& name, float offsetX, float offsetY, float width, float height);
    virtual void OnSceneAdded() {}
    virtual void UpdateScene(double gameClock) { (void)gameClock; }
    virtual void UpdateSceneAlways(double guiClock) { (void)guiClock; }
    virtual void OnSecondTick(double gameClock) { (void)gameClock; }
    // Deferred removal and deletion; an object handed over twice is deleted once, and the flush
    // takes it out of every list of the scene before it deletes it.
    void DeleteObject(BaseGameObj* obj) override;
    void OnObjectLayerChanged(BaseGameObj*, int) override {}
    virtual void DispatchMouse(int sx, int sy, int button, int clicks, int type);
    virtual void DispatchMouseModal(int sx, int sy, int button, int clicks, int type);
    virtual void DeliverMouse(int sx, int sy, float x, float y, int button, int clicks, int type);
    virtual void ReleasePressed(bool all);
    virtual void OnObjectDeleted(BaseGameObj*) {}
    virtual void OnNamedEvent(int id, const std::string& name) { (void)id, (void)name; }
    virtual void OnEvent(int id) { (void)id; }
    virtual void OnCameraMoveFinished() {}
    virtual void OnPauseChanged(bool paused) { (void)paused; }

    // ---- Objects ----
    // Every request is applied at the next flush; each returns false for a null object.

    bool AddToRender(BaseGameObj* obj, int guiLevel) override;
    // Placed next to `reference` (same GUI level and layer): just before it, or just after it.
    bool AddToRenderRelative(BaseGameObj* obj, BaseGameObj* reference, bool after);
    // Takes the object out without deleting it. Within one tick the later request wins: an object
    // queued and then removed is not placed, one removed and then queued is placed.
    bool RemoveFromRender(BaseGameObj* obj);
    using WidgetContainer::BringToFront;
    bool BringToFront(BaseGameObj* obj);
    // Moves a placed world object to the end of another layer; the caller stores the layer.
    bool SetObjectLayer(BaseGameObj* obj, int layer) override;
    bool EnableObjectMouse(BaseGameObj* obj) override;
    void DisableObjectMouse(BaseGameObj* obj) override;
    void AddKeyListener(BaseGameObj* obj) override;
    void RemoveKeyListener(BaseGameObj* obj);
    void RegisterPausable(BaseGameObj* obj) override;
    void RemovePausableObject(BaseGameObj* obj);
    // Applies the pending mouse enables, mouse disables, removals, additions and deletions.
    void FlushPendingObjects();
    void SetLayerSortMode(int layer, int mode);
    int GetLayerSortMode(int layer) const;
    // Convenience builders: the object is made for this scene and queued in the world.
    AnimSprite* CreateAnimObject(const AnimObjectRecord& record);
    Sprite* CreateSpriteObject(const SpriteObjectRecord& record);

    // Read access to the lists (drawing and update order).
    const std::list<BaseGameObj*>& GetWorldObjects() const { return m_worldObjects; }
    const std::vector<BaseGameObj*>& GetLayer(int layer) const;
    const std::list<BaseGameObj*>& GetGuiLevelObjects(int level) const;
    const std::list<BaseGameObj*>& GetMouseList() const { return m_mouseList; }
    const std::list<BaseGameObj*>& GetKeyListeners() const { return m_keyListeners; }
    bool HasPendingChanges() const;
    // The after-cursor list: drawn after the cursor, updated on the GUI clock while not paused,
    // never owned, hit-tested or layered. Scenes change it directly.
    std::list<BaseGameObj*>& AfterCursorObjects() { return m_afterCursor; }

    // ---- Input ----

    bool IsDrawnAbove(BaseGameObj* a, BaseGameObj* b) const;
    bool IsMouseInside() const { return m_mouseInside; }
    bool IsHudCapture() const { return m_hudCapture; }
    FPoint GetLastScenePointer() const { return FPoint{m_lastScenePointerX, m_lastScenePointerY}; }
    int GetLastScreenPointerX() const { return m_lastScreenPointerX; }
    int GetLastScreenPointerY() const { return m_lastScreenPointerY; }

    // ---- Clocks and timed events ----

    void PostSceneEvent(int id, float delay);
    bool CancelEvent(int id);
    void ClearEvents();
    bool RemoveEvent(int id);
    void ProcessTimedEvents(float now);
    const std::list<SceneEvent>& GetEvents() const { return m_events; }
    void SetPaused(bool paused);
    bool IsPaused() const { return m_paused; }
    bool IsHudLevelPaused() const { return m_hudLevelPaused; }
    // Levels outside 0 .. 4 are refused with a log line.
    void SetGuiLevel(int level);
    void SetGuiLevelDelayed(int level, float delay);
    int GetGuiLevel() const { return m_guiLevel; }
    bool HasDelayedGuiLevel() const { return m_delayedGuiLevelPending; }
    double GetGameClock() const { return m_gameClock; }
    double GetGuiClock() const { return m_guiClock; }
    double GetHudLevelClock() const { return m_hudLevelClock; }

    // ---- Views ----
    // A world or GUI view of width x height design pixels shown over the whole widget; the camera
    // centre is the design point shown at the middle of the widget.

    void SetViewSize(float width, float height);
    void SetGuiViewSize(float width, float height);
    void SetCameraCentre(float x, float y);
    void SetGuiCameraCentre(float x, float y);
    FPoint GetViewSize() const { return FPoint{m_worldViewWidth, m_worldViewHeight}; }
    FPoint GetGuiViewSize() const { return FPoint{m_guiViewWidth, m_guiViewHeight}; }
    FPoint GetCameraCentre() const { return FPoint{worldView.cameraX, worldView.cameraY}; }
    FPoint GetGuiCameraCentre() const { return FPoint{guiView.cameraX, guiView.cameraY}; }
    // screen = (design - (camera centre - half view)) x scale, and back.
    using ObjScene::SceneToScreen;
    using ObjScene::ScreenToScene;
    FPoint ScreenToScene(bool gui, float x, float y) const { return ObjScene::ScreenToScene(x, y, gui); }

    // ---- Cursor ----

    // SetCursor(name, offset x, offset y, 64, 64); the last two values are not used.
    void SetCursorName(const std::wstring& name, float offsetX, float offsetY, float unusedA = 0.0f,
                       float unusedB = 0.0f);
    const std::wstring& GetCursorName() const { return m_cursorName; }
    AnimSprite* GetCursorSprite() const { return m_cursorSprite; }
    FPoint GetCursorOffset() const { return FPoint{m_cursorOffsetX, m_cursorOffsetY}; }
    FPoint GetCursorPosition() const { return FPoint{m_cursorX, m_cursorY}; }

    // ---- State ----

    TideAppBase* GetApp() const { return m_app; }
    TideFont* GetDefaultFont() const { return m_defaultFont.Get(); }
    bool IsClosing() const { return m_closing; }

    // Set directly by the scene manager, the fade overlay, the scenes and the HUD.
    bool m_closing = false;
    bool m_customCursor = false;
    bool m_cursorFrozen = false;

protected:
    // Applied by the flush.
    bool AddObjectNow(BaseGameObj* obj);
    bool RemoveObjectNow(BaseGameObj* obj);
    void AddToMouseList(BaseGameObj* obj);
    // The closing tick: tears the scene down and hands it to the game's screen switch.
    void CloseNow();
    void CreateCursorSprite();
    void SortLayer(int layer);
    void RecomputeScales();
    void NotifyResized();
    std::list<BaseGameObj*>& GuiList(int level);
    // Adds `obj` to a dispatch's hit and blocker lists when the point hits it, or to the leaving
    // list when it is hovered and missed on a hover event.
    void CollectHit(BaseGameObj* obj, int sx, int sy, float x, float y, bool hoverEvent);
    void RouteMouse(int sx, int sy, int button, int clicks, int type);
    void SyncClocks();

    TideAppBase* m_app = nullptr;
    SharedItemRef<TideFont> m_defaultFont;
    std::list<BaseGameObj*> m_keyListeners;
    uint32_t m_insertionCounter = 0;
    double m_gameClock = 0.0;
    double m_guiClock = 0.0;
    bool m_paused = false;
    bool m_hudLevelPaused = false;
    double m_hudLevelClock = 0.0;
    int m_moveToggle = 0;
    std::list<BaseGameObj*> m_pausable;
    std::list<BaseGameObj*> m_worldObjects;
    std::array<std::vector<BaseGameObj*>, kLayerCount> m_layers;
    std::list<BaseGameObj*> m_mouseList;
    std::vector<BaseGameObj*> m_entering, m_leaving, m_hits, m_blockers;
    std::vector<BaseGameObj*> m_pendingDeletions, m_pendingRemovals, m_pendingAdditions;
    std::vector<BaseGameObj*> m_pendingMouseDisables, m_pendingMouseEnables;
    std::array<int, kLayerCount> m_layerSortModes{};
    bool m_mouseInside = false;
    int m_guiLevel = 0;
    std::array<std::list<BaseGameObj*>, kGuiLevelCount> m_guiLists;
    bool m_delayedGuiLevelPending = false;
    float m_delayedGuiLevelDue = 0.0f;
    int m_delayedGuiLevel = 0;
    int m_dropCount = 0;
    std::vector<int> m_cancelQueue;
    std::list<SceneEvent> m_events;
    AnimSprite* m_cursorSprite = nullptr;
    bool m_cursorCreated = false;
    // The closing teardown has run.
    bool m_closed = false;
    std::wstring m_cursorName;
    float m_cursorOffsetX = 28.0f, m_cursorOffsetY = 29.0f;
    float m_cursorX = 0.0f, m_cursorY = 0.0f;
    float m_cursorWidth = 64.0f, m_cursorHeight = 64.0f;
    std::list<BaseGameObj*> m_afterCursor;
    bool m_hudCapture = false;
    float m_worldViewWidth = 1024.0f, m_worldViewHeight = 768.0f;
    float m_guiViewWidth = 1024.0f, m_guiViewHeight = 768.0f;
    float m_lastScenePointerX = 512.0f, m_lastScenePointerY = 384.0f;
    int m_lastScreenPointerX = 0, m_lastScreenPointerY = 0;
    float m_nextSecondTick = 2.0f;
    float m_reHoverDue = 0.0f;
};

} // namespace Tide
