#pragma once
#include "framework/AnimSprite.h"
#include "framework/ObjMouseListener.h"

#include <vector>

namespace Tide {

class DreamInteractiveObjListener;
class ObjScene;

// An interactive stand-in for a scene sprite: the player takes it up with a click, carries it with
// the mouse and drops it with another click on its target. A drop beside the target, a right click
// while carrying or a reset sends it home with a little wiggle. The replaced sprite stays hidden
// while its stand-in exists; a companion object (its shadow) shows and hides with it. The scene
// learns every step through its DreamInteractiveObjListener.
class DreamInteractiveObj : public AnimSprite, public ObjMouseListener {
public:
    // A catch-all over the whole scene, under the object's listener: while the object is carried
    // its mouse is on, so that a click anywhere reaches the carried object.
    class ReCover : public BaseGameObj {
    public:
        static constexpr float kX = 640.0f, kY = 384.0f;
        static constexpr float kWidth = 12800.0f, kHeight = 7680.0f;
        static constexpr int kOrderKey = -10000;

        ReCover(ObjScene* scene, ObjMouseListener* listener);
    };

    enum State { kIdle = 0, kHeld = 1, kReturning = 2 };
    // The return home: wiggle left, wiggle right, straighten and fly home, arrived.
    enum Timer { kTimerWiggleLeft = 0, kTimerWiggleRight = 1, kTimerFlyHome = 2, kTimerArrived = 3 };
    static constexpr float kWiggleDegrees = 15.0f;
    static constexpr float kWiggleSeconds = 0.1f;
    static constexpr float kWigglePause = 0.15f;
    static constexpr float kHomeSpeed = 15.0f;
    static constexpr int kHeldOrderKey = -1000;
    static constexpr float kCursorHotspotX = 28.0f;
    static constexpr float kCursorHotspotY = 29.0f;

    // Replaces `source` in its scene (hidden, mouse off) with a copy of its image, place, layer and
    // order key, which drops on `target` and reports to `listener` (either may be null).
    DreamInteractiveObj(ObjScene* scene, AnimSprite* source, BaseGameObj* target,
                        DreamInteractiveObjListener* listener);
    ~DreamInteractiveObj() override;

    // ---- Own hooks ----

    virtual void OnPicked() {}
    virtual void OnDropped() {}
    virtual void OnReturned() {}
    // While locked every click is ignored.
    virtual bool IsLocked() { return false; }
    // Fades in (mouse on) or out (mouse off) over `time` seconds, the companion with it.
    virtual void FadeIn(float time);
    virtual void FadeOut(float time);
    // Sends it home with the wiggle.
    virtual void ResetState();
    // Sends it home straight away, without the wiggle, and tells the listener it was rejected.
    void Finish();

    // ---- BaseGameObj ----

    void OnTimer(int id) override;
    // The catch-all and the companion go with the object.
    void Remove() override;

    // ---- Mouse ----

    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseMove(BaseGameObj* obj, float x, float y) override;
    void OnMouseDrag(BaseGameObj* obj, float x, float y) override;
    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;

    // ---- Settings ----

    // Replaces the companion; the old one is removed.
    void SetShadow(BaseGameObj* shadow);
    BaseGameObj* GetCompanion() const { return m_companion; }
    void SetCarryOffset(float x, float y) {
        m_carryOffsetX = x;
        m_carryOffsetY = y;
    }
    // A sprite whose image is shown while carried; null for none.
    void SetHeldLook(AnimSprite* look) { m_heldLook = look; }
    void SetListener(DreamInteractiveObjListener* listener) { m_listener = listener; }
    DreamInteractiveObjListener* GetListener() const { return m_listener; }
    void AddTarget(BaseGameObj* target);
    const std::vector<BaseGameObj*>& GetTargets() const { return m_targets; }

    // ---- State ----

    int GetState() const { return m_state; }
    AnimSprite* GetSource() const { return m_source; }
    ReCover* GetReCover() const { return m_reCover; }
    float GetHomeX() const { return m_homeX; }
    float GetHomeY() const { return m_homeY; }

protected:
    void Pick(float x, float y);
    void Drop(float x, float y);
    void StartReturn(int firstTimer);
    void SetSceneCursor(const wchar_t* name);
    void ShowSourceImage();

    ReCover* m_reCover = nullptr;
    AnimSprite* m_source = nullptr;
    BaseGameObj* m_companion = nullptr;
    float m_homeX = 0.0f, m_homeY = 0.0f;
    float m_carryOffsetX = 0.0f, m_carryOffsetY = 0.0f;
    AnimSprite* m_heldLook = nullptr;
    int m_state = kIdle;
    DreamInteractiveObjListener* m_listener = nullptr;
    std::vector<BaseGameObj*> m_targets;
};

} // namespace Tide
