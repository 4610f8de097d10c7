#pragma once
#include "framework/BaseGameObj.h"
#include "framework/LeftClickListener.h"

#include <string>
#include <vector>

namespace Tide {

class AnimSprite;
class MotionCatcherEventListener;
class MotionCatcherHost;
class QuenScene;

// The angle of a unit direction in degrees, 0 .. 360: with screen y pointing down, right is 0, down
// 90, left 180 and up 270.
float VectorAngleDegrees(float x, float y);

// An invisible clickable region of a scene: it reacts to a plain left click or to a mouse gesture
// drawn over it (a drag along its arrow, back and forth, or in circles), changes the cursor while
// hovered, can carry a hint point (a glint point or a hint particle) and one passage of the hint
// graph, and reports to its event listener, or to its own OnActivated and OnProgress when it has
// none. The catcher is its own mouse listener; a gesture runs on a large capture object laid over
// the scene from the press on, so that the drag is followed anywhere.
class MotionCatcher : public BaseGameObj, public LeftClickListener {
public:
    enum GestureKind {
        kGestureDrag = 0,       // drag along the arrow
        kGestureClick = 1,      // plain click
        kGestureBackForth = 2,  // drag back and forth along the arrow
        kGestureCircle = 3,     // turn in circles
        kGestureCircleLong = 4, // turn in circles, long
    };
    enum CursorKind {
        kCursorZoom = 0,
        kCursorWalk = 1,
        kCursorArrowWork = 2,
        kCursorWork = 3,
        kCursorTake = 4,
        kCursorBack = 5,
    };
    // Timers of the catcher.
    static constexpr int kTimerCoolDown = 0;
    static constexpr int kTimerTurnPause = 111;
    static constexpr int kTimerEnable = 112;
    // A gesture succeeds when more than this share of its points were drawn well.
    static constexpr float kSuccessShare = 0.75f;

    MotionCatcher(ObjScene* scene, const std::wstring& contextName, MotionCatcherEventListener* listener,
                  const std::string& eventName, int gestureKind, float arrowAngle, bool hint);
    ~MotionCatcher() override;

    // ---- BaseGameObj ----

    void UpdateActions(float step) override;
    void Remove() override;
    void Draw(Graphics& g) override;
    void OnTimer(int id) override;
    void OnAddedToRender() override;

    // ---- Own hooks ----

    // Called instead of the listener's drag and click calls when there is no listener.
    virtual void OnProgress(float progress) { (void)progress; }
    virtual void OnActivated(bool success) { (void)success; }
    // The cursor resource shown while hovered; sets the cursor hotspot.
    virtual std::string GetCursorName();

    // ---- Mouse ----

    void OnMouseDrag(BaseGameObj* obj, float x, float y) override;
    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;
    void OnLeftButtonDown(BaseGameObj* obj, float x, float y) override;
    void OnLeftButtonUp(BaseGameObj* obj, float x, float y) override;

    // ---- Enabling ----

    void Enable();
    // Stops the hints and the arrow; with `hide` the mouse is switched off as well.
    void Disable(bool hide);
    bool IsDisabled() const { return m_disabled; }

    // ---- Settings ----

    void SetEventListener(MotionCatcherEventListener* listener) { m_listener = listener; }
    MotionCatcherEventListener* GetEventListener() const { return m_listener; }
    const std::string& GetEventName() const { return m_eventName; }
    const std::wstring& GetContextName() const { return m_contextName; }
    int GetGestureKind() const { return m_gestureKind; }
    int GetPointCount() const { return m_pointCount; }
    void SetCursorKind(int kind) { m_cursorKind = kind; }
    int GetCursorKind() const { return m_cursorKind; }
    void SetWalkDirection(int direction) { m_walkDirection = direction; }
    int GetWalkDirection() const { return m_walkDirection; }
    void SetSetCursor(bool on) { m_setCursor = on; }
    void SetGlint(bool on) { m_glint = on; }
    bool HasHint() const { return m_hint; }
    void SetCloseUp(bool closeUp) { m_closeUp = closeUp; }
    bool IsCloseUp() const { return m_closeUp; }
    void SetParticleHint(bool on) { m_particleHint = on; }
    void SetIndoor(bool indoor) { m_indoor = indoor; }
    void SetHintPointOffset(float u, float v) {
        m_hintOffsetX = u;
        m_hintOffsetY = v;
    }
    void SetHintGraphEdge(const std::wstring& from, const std::wstring& to) {
        m_edgeFrom = from;
        m_edgeTo = to;
    }
    FPoint GetCursorHotspot() const { return FPoint{m_hotspotX, m_hotspotY}; }
    float GetArrowAngle() const { return m_arrowAngle; }
    AnimSprite* GetArrow() const { return m_arrow; }
    BaseGameObj* GetHintParticle() const { return m_hintParticle; }
    BaseGameObj* GetCaptureObject() const { return m_capture; }
    int GetSampleCount() const { return m_sampleCount; }
    bool IsArrowTurned() const { return m_arrowTurned; }

    // Whether `good` well-drawn points of a gesture of `points` points pass (more than 75 %).
    static bool IsGestureSuccess(int good, int points);

protected:
    // Tints the arrow by the result and reports it; a failure with the arrow turned turns it back.
    void FinishGesture(bool success);
    // The gesture is over: capture object gone, mouse off until the cool-down timer, arrow faded.
    void EndGesture(float coolDown);
    void StartCapture(float x, float y);
    void RemoveCapture();
    void HideArrow(int sizeEase);
    void RestoreDefaultCursor();
    void SetSceneCursor(const std::string& name);
    void TellHover(bool on);
    void TellProgress(float progress);
    // Well-drawn points among points first .. last - 1.
    int CountCovered(int first, int last) const;
    MotionCatcherHost* Host() const;
    QuenScene* Scene() const;

    std::wstring m_contextName;
    bool m_setCursor = true;
    bool m_glint = true;
    bool m_hint = false;
    BaseGameObj* m_hintParticle = nullptr;
    AnimSprite* m_arrow = nullptr;
    std::string m_arrowAnimation;
    int m_hardModeSnapshot = 0;
    BaseGameObj* m_capture = nullptr;
    int m_sampleCount = 0;
    bool m_paused = false;
    bool m_arrowTurned = false;
    float m_refY = 0.0f, m_refX = 0.0f;
    float m_lastY = 0.0f, m_lastX = 0.0f;
    float m_dirX = 0.0f, m_dirY = 0.0f;
    int m_pointCount = 1;
    std::vector<bool> m_covered;
    std::vector<float> m_angles;
    float m_arrowAngle = 0.0f;
    std::wstring m_defaultCursor = L"ANIM_CURSOR_ARROW";
    int m_arrowAlpha = 255;
    MotionCatcherEventListener* m_listener = nullptr;
    std::string m_eventName;
    bool m_closeUp = false;
    bool m_particleHint = false;
    float m_hotspotX = 28.0f, m_hotspotY = 29.0f;
    std::wstring m_edgeFrom, m_edgeTo;
    bool m_indoor = false;
    float m_hintOffsetX = 0.0f, m_hintOffsetY = 0.0f;
    int m_walkDirection = 2;
    int m_gestureKind = kGestureClick;
    int m_cursorKind = kCursorArrowWork;
    bool m_disabled = false;
};

} // namespace Tide
