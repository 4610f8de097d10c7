#pragma once
#include "core/Color.h"
#include "core/FPoint.h"
#include "core/FRect.h"
#include "framework/EaseType.h"

#include <cstdint>
#include <list>
#include <string>
#include <vector>

namespace Tide {

class Graphics;
class ObjActionListener;
class ObjMouseListener;
class ObjScene;

// The base of everything that lives inside a scene: centre position and size in scene units,
// colour, rotation and mirroring, a world layer and a render group, attached children, a mouse
// listener with polygon or mask hit tests, and timed actions and timers that run on the clock of
// its render group. The scene owns it: `Remove` only marks it and hands it to the scene, which
// deletes it at its next safe point, so an object may remove itself from inside its own hooks.
class BaseGameObj {
public:
    // One timer: due time on the object's clock, id, name. Timers fire in the order they were set.
    struct ObjTimer {
        float time = 0.0f;
        int32_t id = 0;
        std::string name;
    };
    struct DelayedFade {
        bool cancelled = false;
        float time = 0.0f;
        uint8_t alpha = 0;
        float duration = 0.0f;
        int32_t ease = 0;
    };

    explicit BaseGameObj(ObjScene* scene);
    virtual ~BaseGameObj();
    BaseGameObj(const BaseGameObj&) = delete;
    BaseGameObj& operator=(const BaseGameObj&) = delete;

    virtual void KeyChar(int character);
    virtual void KeyDown(int key);
    virtual void KeyUp(int key);
    virtual void SetPosition(float x, float y);
    virtual void SetSize(float width, float height);
    virtual void SetMouseEnabled(bool enabled);
    virtual void Update(float now);
    virtual void UpdateActions(float step);
    virtual void Remove();
    virtual void Resume();
    virtual void Pause();
    virtual void Draw(Graphics& g);
    virtual void DrawDebug(Graphics& g);
    virtual void OnMoveFinished();
    virtual void OnWaypointReached();
    virtual void OnNamedTimer(int id, const std::string& name);
    virtual void OnTimer(int id);
    virtual void OnRotateFinished();
    virtual void OnSizeFinished();
    virtual void OnFadeFinished();
    virtual void OnColorFinished();
    virtual void SetBrightness(float factor);
    virtual void OnAddedToRender();
    virtual void OnRemovedFromScene();
    virtual void OnScreenResized();
    virtual void OnEventName(const char* name);
    virtual void HandleEvent(std::string name);

    // Placement and appearance.
    void SetWidth(float w) { SetSize(w, mHeight); }
    void Place(int layer, float x, float y, float w, float h);
    void SetRotation(float degrees);
    void SetMirror(bool mirrorX, bool mirrorY);
    void SetVisible(bool visible);
    void SetHighlight(bool highlight);
    void SetColor(int32_t r, int32_t g, int32_t b, int32_t a);
    void SetColorRGBA(int32_t r, int32_t g, int32_t b, int32_t a) { SetColor(r, g, b, a); }
    void SetAlpha(int32_t a) { SetColor(mRed, mGreen, mBlue, a); }
    void SetClipRect(float centreX, float centreY, float w, float h);
    void SetName(const std::string& name);
    std::wstring GetName() const { return mName; }

    // Layers and rendering.
    void SetLayer(int layer);
    void AddToRender(int group);
    void RegisterPausable();
    float GetTime() const;
    FPoint GetScreenPosition() const;
    bool IsGui() const { return mRenderGroup >= 1; }

    // Mouse.
    void SetMouseListener(ObjMouseListener* listener);
    bool IsMouseEnabled() const { return mMouseEnabled && mMouseListener != nullptr; }
    void SetClickable(bool blocker);
    bool HitTest(float sx, float sy, float wx, float wy, bool loose);
    bool HitTestShape(float wx, float wy) const;
    FPoint WorldToLocal(float x, float y) const;
    FPoint LocalToWorld(float u, float v) const;
    // The mask bytes stay the caller's (the resource manager's); they are stored column by column.
    void SetCollisionMask(const uint8_t* bytes, int32_t width, int32_t height);
    void SetPolygon(const std::vector<FPoint>& points) { mPolygon = points; }

    // Attachment.
    bool AttachTo(BaseGameObj* parent, bool followRotation, bool followMirror, bool inheritColor,
                  bool removeWithParent, float offsetU, float offsetV);
    bool AttachToPixelAligned(BaseGameObj* parent, bool followRotation, bool followMirror, bool inheritColor,
                              float offsetU, float offsetV);
    void Detach();
    BaseGameObj* GetParent() const { return mParent; }
    const std::list<BaseGameObj*>& GetChildren() const { return mChildren; }

    // Events and removal.
    void SendEvent(const std::string& name) { HandleEvent(name); }
    bool IsRemoved() const { return mRemoved; }

    // The first half of the scene's draw step: screen position, size and bounding rectangle.
    void ComputeScreenRect();
    // Whether the draw step would draw the object into the view rectangle (screen units).
    bool WouldDraw(const FRect& view) const;
    // The scene's draw step for this object: screen rectangle, clip, culling, Draw and DrawDebug.
    void DrawStep(const FRect& view, Graphics& g);

    // Timed actions and timers; durations and delays in seconds of the object's clock.
    void ColorTo(int32_t r, int32_t g, int32_t b, int32_t a, float duration);
    void FadeTo(int32_t alpha, float duration, int32_t ease);
    void StartPulse(int32_t firstAlpha, int32_t secondAlpha, float frequency, float frequencyRate);
    void StopPulse() { mPulseRunning = false; }
    // The strongest alpha a running fade or pulse gives the object (the larger end of the fade, the
    // stronger of the pulse's two alphas), what a player sees of it once it has come in or at the top
    // of its pulse; -1 when neither runs.
    int32_t GetAlphaAnimationPeak() const;
    void SizeTo(float duration, int32_t ease, float width, float height);
    float MoveTo(float speed, bool clear, float x, float y);
    void ClearPath();
    void MoveToEased(int32_t ease, float duration, float x, float y);
    void RotateTo(float angle, float duration, int32_t ease);
    void FadeToDelayed(float delay, int32_t alpha, float duration);
    void CancelDelayedFades() { mDelayedFades.clear(); }
    void SetTimer(float delay, int id);
    void SetTimer(float delay, const std::string& name);
    bool KillTimer(int id);
    void CancelAllTimers() { mTimerDropCount = static_cast<int32_t>(mTimers.size()); }
    void RemoveAfter(float delay);
    void SetActionListener(ObjActionListener* listener) { mActionListener = listener; }
    // An attached child that inherits colour takes only the parent's alpha.
    void SetInheritAlphaOnly(bool on) { mInheritAlphaOnly = on; }
    static float Interpolate(int32_t ease, float from, float to, float t);

    // Read access for scenes and derived classes.
    float GetX() const { return mX; }
    float GetY() const { return mY; }
    float GetWidth() const { return mWidth; }
    float GetHeight() const { return mHeight; }
    float GetHalfHeight() const { return mHalfHeight; }
    // The depth sort nudges a tie apart by moving the centre down a little for good.
    void NudgeY(float dy) { mY += dy; }
    ObjMouseListener* GetMouseListener() const { return mMouseListener; }
    float GetRotation() const { return mRotation; }
    Color GetColor() const { return Color{mRed, mGreen, mBlue, mAlpha}; }
    int GetLayer() const { return mLayer; }
    // Stores the layer without asking the scene (the scene's own placement uses it).
    void StoreLayer(int layer) { mLayer = layer; }
    bool IsVisible() const { return mVisible; }
    bool IsPathRunning() const { return mPathRunning; }
    size_t PendingTimers() const { return mTimers.size(); }
    const FRect& GetScreenRect() const { return mScreenRect; }

    // What the scene's draw step reads of every object, declared first so that it lies together at
    // the object's start: the walk over a scene's layers meets each object cold.
    int32_t mRenderGroup = 0;
    float mRotationCentreX = 0.0f, mRotationCentreY = 0.0f;
    bool mDrawnWhileWorldHidden = false;
    bool mRotateAboutCentre = true;
    bool mCull = true;
    bool mViewportClip = true;
    bool mHighlight = false;
    uint8_t mHighlightStrength = 96;
    bool mAdditive = false;
    bool mDebugHover = false, mDebugPulse = false;

protected:
    ObjScene* mScene;
    float mX = 0.0f, mY = 0.0f;
    float mWidth = 50.0f, mHeight = 50.0f;
    float mRotation = 0.0f;
    int32_t mRed = 255, mGreen = 255, mBlue = 255, mAlpha = 255;
    float mScreenX = 0.0f, mScreenY = 0.0f;
    float mScreenWidth = 0.0f, mScreenHeight = 0.0f;
    float mHalfScreenWidth = 0.0f, mHalfScreenHeight = 0.0f;
    FRect mScreenRect{0.0f, 0.0f, 50.0f, 50.0f};
    bool mVisible = true;
    bool mMirrorX = false, mMirrorY = false;
    bool mClipOn = false;
    bool mRemoved = false;

public:
    // Kept by the scene (render lists, layer lists, hover, mouse dispatch).
    bool mInRender = false;
    bool mEverRendered = false;
    bool mRenderRemovalPending = false;
    bool mPlacedInLayer = false;
    bool mHovered = false;
    int32_t mRemovalGuiLevel = -1;
    int32_t mMouseMark = -1;
    int32_t mOrderKey = 10000;
    bool mMouseBlocker = false;
    bool mUsesGuiClock = false;
    // Queued for placement and not yet placed.
    bool mPendingAdd = false;
    // Given by the scene when a world object is placed; breaks order-key ties.
    uint32_t mInsertionNumber = 0;
    // Depth sort key = y + half height x depth factor.
    float mDepthFactor = 0.0f;
    // Placement next to another object: just before it, or just after it.
    BaseGameObj* mPlaceReference = nullptr;
    bool mPlaceAfter = false;
    bool mKeyListener = false;

    // Set directly by owning code.
    float mSpin = 0.0f;              // degrees per update step
    float mActionTimeFactor = 0.01f; // seconds per update step
    bool mHorizontalOnly = false;
    bool mDisabled = false;
    Color mDebugColor{255, 0, 0, 255};
    float mFactors[2] = {1.0f, 1.0f};
    float mLimits[4] = {2000.0f, 2000.0f, -2000.0f, -2000.0f};
    float mPathSpeedFactor = 1.0f;
    int32_t mFacing = 0;
    float mDirectionAngle = 0.0f;
    std::wstring mTypeTag = L"BGO";

protected:
    void PlaceChild(BaseGameObj* child);
    void SetFacingFrom(float dx, float dy);
    void PathStep(float step);

    std::wstring mName;
    float mHalfWidth = 25.0f, mHalfHeight = 25.0f;
    int32_t mLayer = 0;
    float mRotSin = 0.0f, mRotCos = 0.0f;
    bool mMouseEnabled = false;
    std::vector<FPoint> mPolygon;
    const uint8_t* mMask = nullptr;
    int32_t mMaskWidth = 0, mMaskHeight = 0;
    float mAttachU = 0.0f, mAttachV = 0.0f;
    BaseGameObj* mParent = nullptr;
    std::list<BaseGameObj*> mChildren;
    bool mFollowRotation = false;
    bool mFollowMirror = false;
    bool mInheritColor = false;
    bool mInheritAlphaOnly = false;
    bool mRemoveWithParent = false;
    float mClipX = 0.0f, mClipY = 0.0f, mClipWidth = 0.0f, mClipHeight = 0.0f;
    ObjMouseListener* mMouseListener = nullptr;
    ObjActionListener* mActionListener = nullptr;

    // Path move.
    bool mPathRunning = false;
    bool mSnapAtEnd = true;
    float mPathTargetX = 0.0f, mPathTargetY = 0.0f;
    float mPathSpeed = 0.0f;
    float mVelocityX = 0.0f, mVelocityY = 0.0f;
    std::vector<FPoint> mWaypoints;
    std::vector<float> mSpeeds;
    bool mInsideStep = false;
    // Delayed fades.
    std::list<DelayedFade> mDelayedFades;
    // Colour action.
    Color mColorStart{0, 0, 0, 255}, mColorTarget{0, 0, 0, 255};
    float mColorElapsed = 0.0f, mColorDuration = 0.0f;
    int32_t mColorEase = 0;
    bool mColorRunning = false;
    // Fade action.
    uint8_t mFadeStart = 0, mFadeTarget = 0;
    float mFadeElapsed = 0.0f, mFadeDuration = 0.0f;
    int32_t mFadeEase = 0;
    bool mFadeRunning = false;
    // Pulse.
    uint8_t mPulseSecond = 0, mPulseFirst = 0;
    float mPulseFrequency = 0.0f, mPulseStart = 0.0f, mPulseRate = 0.0f;
    bool mPulseRunning = false;
    // Size action.
    float mSizeElapsed = 0.0f, mSizeDuration = 0.0f;
    int32_t mSizeEase = 0;
    float mSizeStartW = 0.0f, mSizeStartH = 0.0f, mSizeTargetW = 0.0f, mSizeTargetH = 0.0f;
    bool mSizeRunning = false;
    // Eased move.
    float mEaseStartX = 0.0f, mEaseStartY = 0.0f, mEaseTargetX = 0.0f, mEaseTargetY = 0.0f;
    bool mEaseRunning = false;
    float mEaseElapsed = 0.0f, mEaseDuration = 0.0f;
    int32_t mEaseX = 0, mEaseY = 0;
    // Rotation action.
    float mRotStart = 0.0f, mRotTarget = 0.0f;
    bool mRotRunning = false;
    float mRotElapsed = 0.0f, mRotDuration = 0.0f;
    int32_t mRotEase = 0;
    // Self-removal.
    bool mRemoveArmed = false;
    float mRemoveTime = 0.0f;
    // Timers.
    int32_t mTimerDropCount = 0;
    std::list<ObjTimer> mTimers;
    std::vector<int32_t> mKillRequests;
};

} // namespace Tide
