/*
 * Places, draws, hit-tests and animates one object of a scene together with the objects attached
 * to it. Geometry goes from local units, where -1 to 1 spans the object, through world coordinates
 * to the screen, and setters pass their change down to the children. The To methods mostly just
 * record a start, a target and a duration; UpdateActions then carries the running ones on and
 * calls the finish hook and the action listener at the end. Update handles what hangs on the
 * clock: removal, timers, delayed fades and the pulse. DrawStep refreshes the screen rectangle
 * that WouldDraw and HitTest read.
 */
#include "framework/BaseGameObj.h"

#include "core/GeometryHelpers.h"
#include "engine/KMiscTools.h"
#include "framework/Graphics.h"
#include "framework/ObjActionListener.h"
#include "framework/ObjMouseListener.h"
#include "framework/ObjScene.h"

#include <algorithm>
#include <cmath>

namespace Tide {

namespace {

constexpr float kNear = 1e-8f;
constexpr float kGameObjPi = 3.14159265358979323846f;
constexpr float kTwoPi = 6.2831854820251465f;
constexpr float kEuler = 2.7182819843292236f;
// Seconds per update step of a path move's travel time.
constexpr float kStepSeconds = 0.01f;

bool IsNearZero(float x) {
    return std::fabs(x) < kNear;
}
bool IsNearlyEqual(float a, float b) {
    return std::fabs(a - b) < kNear;
}

// Listener given to clickable objects that have none, so that the scene hit-tests them.
ObjMouseListener gSilentListener;

// An ease the curves do not know keeps the start value until the action ends.
float EaseValue(int32_t ease, float from, float to, float t) {
    if (ease < Linear || ease > Bounce) return from;
    return BaseGameObj::Interpolate(ease, from, to, t);
}

// The common end test of timed actions. A duration of zero or below ends on the first step rather
// than dividing by it (a zero duration would otherwise give NaN and never end).
bool ActionEnds(float elapsed, float duration, float& t) {
    // t is written only for a positive duration, so callers read it only after a false result.
    if (!(duration > 0.0f)) return true;
    t = elapsed / duration;
    return t > 1.0f || IsNearlyEqual(t, 1.0f);
}

uint8_t LowByte(float v) {
    // Wraps instead of limiting: the fraction is cut off and the lowest eight bits stay, so 199.9
    // gives 199 and 300 gives 44.
    return static_cast<uint8_t>(static_cast<int32_t>(v) & 0xFF);
}

} // namespace

BaseGameObj::BaseGameObj(ObjScene* scene) : mScene(scene) {}

BaseGameObj::~BaseGameObj() {
    // Nothing may point at a deleted object: the scene deletes detached objects, but an owner that
    // deletes one directly must not leave its relatives with a dangling link.
    for (BaseGameObj* child : mChildren)
        if (child->mParent == this) child->mParent = nullptr;
    // The parent walks its child list on each change of place, size or colour, so this entry has
    // to go before the memory does.
    if (mParent != nullptr) {
        auto& siblings = mParent->mChildren;
        auto it = std::find(siblings.begin(), siblings.end(), this);
        if (it != siblings.end()) siblings.erase(it);
    }
}

void BaseGameObj::KeyChar(int) {}
void BaseGameObj::KeyDown(int) {}
void BaseGameObj::KeyUp(int) {}

// Moving an object from outside ends its path, while the moves of PathStep, marked by mInsideStep,
// do not. The children follow through PlaceChild, which calls this method on them, so a path of
// their own ends as well when the parent moves. An eased move is not stopped here: its next step
// sets the position again.
void BaseGameObj::SetPosition(float x, float y) {
    if (!mInsideStep) mPathRunning = false;
    mX = x;
    mY = y;
    for (BaseGameObj* child : mChildren)
        PlaceChild(child);
}

// Attach offsets count in halves of this object's size, so the children move when it changes: a
// child at offset 1 goes from 50 to 80 units off the centre when the width grows from 100 to 160.
void BaseGameObj::SetSize(float width, float height) {
    mWidth = width;
    mHeight = height;
    mHalfWidth = width * 0.5f;
    mHalfHeight = height * 0.5f;
    for (BaseGameObj* child : mChildren)
        PlaceChild(child);
}

// Does nothing without a listener. For an interface object the flag alone counts; an object of the
// world has to be entered in the scene's mouse list or taken out of it.
void BaseGameObj::SetMouseEnabled(bool enabled) {
    if (mMouseListener == nullptr) return;
    if (IsGui()) {
        mMouseEnabled = enabled;
        return;
    }
    if (enabled) {
        mScene->EnableObjectMouse(this);
        mMouseEnabled = true;
        return;
    }
    // The listener hears that the pointer left while the object is still in the list. The flag
    // goes first, so a second call from inside the handler sends no second leave.
    if (mHovered) {
        mHovered = false;
        mMouseListener->OnMouseLeave(this);
    }
    mScene->DisableObjectMouse(this);
    mMouseEnabled = false;
}

void BaseGameObj::Resume() {}
void BaseGameObj::Pause() {}
void BaseGameObj::Draw(Graphics&) {}
void BaseGameObj::OnMoveFinished() {}
void BaseGameObj::OnWaypointReached() {}
void BaseGameObj::OnNamedTimer(int, const std::string&) {}
void BaseGameObj::OnTimer(int) {}
void BaseGameObj::OnRotateFinished() {}
void BaseGameObj::OnSizeFinished() {}
void BaseGameObj::OnFadeFinished() {}
void BaseGameObj::OnColorFinished() {}
void BaseGameObj::SetBrightness(float) {}
void BaseGameObj::OnAddedToRender() {}
void BaseGameObj::OnRemovedFromScene() {}
void BaseGameObj::OnScreenResized() {}
void BaseGameObj::OnEventName(const char*) {}
void BaseGameObj::HandleEvent(std::string) {}

// Goes through the setters, so it ends a running path and takes attached children along.
void BaseGameObj::Place(int layer, float x, float y, float w, float h) {
    SetPosition(x, y);
    SetSize(w, h);
    SetLayer(layer);
}

// Takes an absolute angle. Sine and cosine are stored before the children are placed because
// LocalToWorld reads them. A child with mFollowRotation takes the same angle in place of its own;
// the others keep theirs and are only moved to their turned offset.
void BaseGameObj::SetRotation(float degrees) {
    mRotation = degrees;
    const float radians = degrees * kGameObjPi / 180.0f;
    mRotSin = std::sin(radians);
    mRotCos = std::cos(radians);
    for (BaseGameObj* child : mChildren) {
        if (child->mFollowRotation) child->SetRotation(degrees);
        PlaceChild(child);
    }
}

// A mirrored parent carries its children to the other side, since LocalToWorld flips the offsets:
// with mirrorX an offset of 0.5 is placed as -0.5. Only children with mFollowMirror are flipped
// themselves.
void BaseGameObj::SetMirror(bool mirrorX, bool mirrorY) {
    mMirrorX = mirrorX;
    mMirrorY = mirrorY;
    for (BaseGameObj* child : mChildren) {
        if (child->mFollowMirror) child->SetMirror(mirrorX, mirrorY);
        PlaceChild(child);
    }
}

// Visibility has no link flag of its own: it passes down with mFollowMirror, and so does the
// highlight. A child attached without that flag stays visible when its parent is hidden.
void BaseGameObj::SetVisible(bool visible) {
    mVisible = visible;
    for (BaseGameObj* child : mChildren)
        if (child->mFollowMirror) child->SetVisible(visible);
}

void BaseGameObj::SetHighlight(bool highlight) {
    mHighlight = highlight;
    for (BaseGameObj* child : mChildren)
        if (child->mFollowMirror) child->SetHighlight(highlight);
}

// A child without mInheritColor ends the chain, so its own children see nothing of the change
// either. With mInheritAlphaOnly the child keeps its red, green and blue and takes just the alpha,
// so a fade still reaches a child with a tint of its own.
void BaseGameObj::SetColor(int32_t r, int32_t g, int32_t b, int32_t a) {
    mRed = r;
    mGreen = g;
    mBlue = b;
    mAlpha = a;
    for (BaseGameObj* child : mChildren) {
        if (!child->mInheritColor) continue;
        if (child->mInheritAlphaOnly)
            child->SetColor(child->mRed, child->mGreen, child->mBlue, a);
        else
            child->SetColor(r, g, b, a);
    }
}

// Takes the centre but stores the left top corner: centre 100, 100 with 40 by 20 gives 80, 90. The
// values are in scene units, which DrawStep turns into pixels, and the rectangle does not move
// with the object.
void BaseGameObj::SetClipRect(float centreX, float centreY, float w, float h) {
    mClipX = centreX - w / 2.0f;
    mClipY = centreY - h / 2.0f;
    mClipWidth = w;
    mClipHeight = h;
    mClipOn = true;
}

void BaseGameObj::SetName(const std::string& name) {
    // Narrow names widen byte by byte.
    mName.clear();
    for (unsigned char c : name)
        mName.push_back(static_cast<wchar_t>(c));
}

// Before the object is in a layer the number is just remembered. After that the scene must move it
// first, and mLayer changes only if that worked, so the two agree.
void BaseGameObj::SetLayer(int layer) {
    if (!mPlacedInLayer) {
        mLayer = layer;
        return;
    }
    if (mScene->SetObjectLayer(this, layer)) {
        mLayer = layer;
        mScene->OnObjectLayerChanged(this, layer);
    } else {
        KMiscTools::messageBox("Err", "Error BaseGameObj::SetLayer");
    }
}

void BaseGameObj::AddToRender(int group) {
    mScene->AddToRender(this, group);
}

void BaseGameObj::RegisterPausable() {
    mScene->RegisterPausable(this);
}

// Deadlines of timers, delayed fades and RemoveAfter are absolute times on this clock. Update
// compares them with its argument, so that argument has to come from the same clock.
float BaseGameObj::GetTime() const {
    if (mRenderGroup == 4) return mScene->thirdClock;
    if ((mRenderGroup >= 1 && mRenderGroup <= 3) || mUsesGuiClock) return mScene->guiClock;
    return mScene->gameClock;
}

FPoint BaseGameObj::GetScreenPosition() const {
    return mScene->SceneToScreen(mX, mY, IsGui());
}

// Null is ignored, so a listener can be replaced here but not taken away. Interface objects are
// not entered in the scene's mouse list.
void BaseGameObj::SetMouseListener(ObjMouseListener* listener) {
    if (listener == nullptr) return;
    mMouseListener = listener;
    mMouseEnabled = true;
    if (!IsGui() && !mScene->EnableObjectMouse(this))
        KMiscTools::messageBox("Err", "BaseGameObj::SetMouseListener- Failed add obj to MouseEventSceneList");
}

void BaseGameObj::SetClickable(bool blocker) {
    mMouseBlocker = blocker;
    if (mMouseListener == nullptr) SetMouseListener(&gSilentListener);
}

// The cheap test against the screen rectangle comes first, then the exact one in local units. The
// rectangle is as old as the last ComputeScreenRect. In the loose test, an object 80 wide with the
// pointer 60 from its centre is tested at 30 and still hit.
bool BaseGameObj::HitTest(float sx, float sy, float wx, float wy, bool loose) {
    if (loose && mHovered) {
        // A hovered object keeps a release up to twice as far from its centre.
        wx = mX + (wx - mX) / 2.0f;
        wy = mY + (wy - mY) / 2.0f;
        const FPoint s = mScene->SceneToScreen(wx, wy, IsGui());
        sx = static_cast<float>(static_cast<int32_t>(s.x));
        sy = static_cast<float>(static_cast<int32_t>(s.y));
    }
    if (!FRect::Contains(mScreenRect, sx, sy)) return false;
    return HitTestShape(wx, wy);
}

// Uses the collision mask when there is one, else the polygon, else the full square. The point is
// turned into local units first, so rotation, mirroring and size are already dealt with. A polygon
// of fewer than three points is treated as none.
bool BaseGameObj::HitTestShape(float wx, float wy) const {
    const FPoint p = WorldToLocal(wx, wy);
    const float u = p.x, v = p.y;
    if (mMask != nullptr && mMaskWidth > 0 && mMaskHeight > 0) {
        // Written so that NaN (an object of size 0) misses too.
        if (!(u >= -1.0f && u <= 1.0f && v >= -1.0f && v <= 1.0f)) return false;
        // Maps -1 to 1 onto a mask column and row. In a mask 64 wide and 32 high the centre gives
        // column 32 and row 16; u = 1 gives 64 and is clamped to 63.
        int32_t c = static_cast<int32_t>((u + 1.0f) * 0.5f * static_cast<float>(mMaskWidth));
        int32_t r = static_cast<int32_t>((v + 1.0f) * 0.5f * static_cast<float>(mMaskHeight));
        c = std::clamp(c, 0, mMaskWidth - 1);
        r = std::clamp(r, 0, mMaskHeight - 1);
        // The mask lies column by column, so the index is column times height plus row: 32 * 32 +
        // 16 = 1040 for that centre. Values up to 10 count as a miss.
        return mMask[static_cast<size_t>(c) * static_cast<size_t>(mMaskHeight) + static_cast<size_t>(r)] > 10;
    }
    static const std::vector<FPoint> kUnitSquare{{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}};
    const std::vector<FPoint>& poly = mPolygon.size() >= 3 ? mPolygon : kUnitSquare;
    // Even-odd rule: each edge crossed on the lower-u side of the point flips the answer.
    bool inside = false;
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
        const FPoint& pi = poly[i];
        const FPoint& pj = poly[i == 0 ? n - 1 : i - 1];
        const float lo = std::min(pi.y, pj.y), hi = std::max(pi.y, pj.y);
        // The upper end is left out, so a corner where the outline passes through counts once. A
        // level edge, where lo equals hi, is skipped, which keeps the division below from being by
        // zero.
        if (v >= lo && v < hi) {
            const float cross = pi.x + (pj.x - pi.x) * (v - pi.y) / (pj.y - pi.y);
            if (cross < u) inside = !inside;
        }
    }
    return inside;
}

// Mirrors, then scales, then turns about the rotation centre, which is itself in local units and
// is not mirrored. At 90 degrees, with that centre at 0, 0, a point 10 along +x lands 10 along +y.
FPoint BaseGameObj::LocalToWorld(float u, float v) const {
    if (mMirrorX) u = -u;
    if (mMirrorY) v = -v;
    FPoint p{mX + mHalfWidth * u, mY + mHalfHeight * v};
    if (!IsNearZero(mRotation)) {
        const float cx = mX + mHalfWidth * mRotationCentreX;
        const float cy = mY + mHalfHeight * mRotationCentreY;
        const float dx = p.x - cx, dy = p.y - cy;
        p = FPoint{cx + dx * mRotCos - dy * mRotSin, cy + dy * mRotCos + dx * mRotSin};
    }
    return p;
}

// Undoes the steps of LocalToWorld in reverse order, with the sign of the sine swapped. A half
// size of zero gives an infinity or NaN here, which HitTestShape turns into a miss.
FPoint BaseGameObj::WorldToLocal(float x, float y) const {
    float px = x, py = y;
    if (std::fabs(mRotation) > 0.00001f) {
        const float cx = mX + mHalfWidth * mRotationCentreX;
        const float cy = mY + mHalfHeight * mRotationCentreY;
        const float dx = x - cx, dy = y - cy;
        px = cx + dx * mRotCos + dy * mRotSin;
        py = cy + dy * mRotCos - dx * mRotSin;
    }
    float u = (px - mX) / mHalfWidth;
    float v = (py - mY) / mHalfHeight;
    if (mMirrorX) u = -u;
    if (mMirrorY) v = -v;
    return FPoint{u, v};
}

// Keeps the pointer without copying: the bytes have to stay alive as long as the object may be
// hit-tested, and there must be width * height of them in column order. Null or a size of zero
// brings the polygon test back.
void BaseGameObj::SetCollisionMask(const uint8_t* bytes, int32_t width, int32_t height) {
    mMask = bytes;
    mMaskWidth = width;
    mMaskHeight = height;
}

void BaseGameObj::PlaceChild(BaseGameObj* child) {
    const FPoint p = LocalToWorld(child->mAttachU, child->mAttachV);
    // Such a child keeps its own y and follows its parent sideways only.
    if (child->mHorizontalOnly)
        child->SetPosition(p.x, child->mY);
    else
        child->SetPosition(p.x, p.y);
}

// An object has at most one parent: a second attach fails until Detach is called. Offsets are in
// the parent's local units, with 0, 0 at its centre and 1 at half its width or height away.
bool BaseGameObj::AttachTo(BaseGameObj* parent, bool followRotation, bool followMirror, bool inheritColor,
                           bool removeWithParent, float offsetU, float offsetV) {
    if (parent == nullptr || mParent != nullptr) return false;
    // Attaching into one's own subtree would make placing recurse without end.
    for (BaseGameObj* p = parent; p != nullptr; p = p->mParent)
        if (p == this) return false;
    // The flags and offsets are stored before anything is passed on, as PlaceChild and the
    // parent's later setters read them.
    mFollowRotation = followRotation;
    mFollowMirror = followMirror;
    mInheritColor = inheritColor;
    mRemoveWithParent = removeWithParent;
    mAttachU = offsetU;
    mAttachV = offsetV;
    mParent = parent;
    parent->mChildren.push_back(this);
    parent->PlaceChild(this);
    if (followRotation) SetRotation(parent->mRotation);
    if (followMirror) {
        SetMirror(parent->mMirrorX, parent->mMirrorY);
        SetVisible(parent->mVisible);
    }
    if (inheritColor) {
        if (mInheritAlphaOnly)
            SetAlpha(parent->mAlpha);
        else
            SetColor(parent->mRed, parent->mGreen, parent->mBlue, parent->mAlpha);
    }
    return true;
}

// The child is always removed with its parent, since true is passed for that flag. As for the
// snapping, offset 0.5 on a parent 101 wide lies 75.75 units from the left edge, is cut to 75 and
// becomes about 0.485.
bool BaseGameObj::AttachToPixelAligned(BaseGameObj* parent, bool followRotation, bool followMirror,
                                       bool inheritColor, float offsetU, float offsetV) {
    if (!AttachTo(parent, followRotation, followMirror, inheritColor, true, offsetU, offsetV)) return false;
    // Snap the offset to the parent's pixel grid; a parent of no size has no grid.
    if (parent->mWidth > 0.0f)
        mAttachU = static_cast<float>(static_cast<int32_t>((offsetU + 1.0f) * parent->mWidth / 2.0f)) /
                       parent->mWidth * 2.0f -
                   1.0f;
    if (parent->mHeight > 0.0f)
        mAttachV = static_cast<float>(static_cast<int32_t>((offsetV + 1.0f) * parent->mHeight / 2.0f)) /
                       parent->mHeight * 2.0f -
                   1.0f;
    parent->PlaceChild(this);
    return true;
}

// Only the link goes; position, rotation and colour stay as they were last set.
void BaseGameObj::Detach() {
    if (mParent == nullptr) return;
    auto& siblings = mParent->mChildren;
    auto it = std::find(siblings.begin(), siblings.end(), this);
    if (it != siblings.end()) siblings.erase(it);
    mParent = nullptr;
}

void BaseGameObj::Remove() {
    if (mRemoved) return;
    // Set first, so a nested or repeated call returns at once and DrawStep skips the object from
    // now on.
    mRemoved = true;
    // Children that go with their parent are handed to the scene, their own such children first;
    // every other child stays alive, detached.
    auto removeTree = [this](BaseGameObj* child, auto& self) -> void {
        for (BaseGameObj* grandChild : child->mChildren)
            if (grandChild->mRemoveWithParent && !grandChild->mRemoved) self(grandChild, self);
        // Detaching waits until the loop over the children is done, because Detach erases from
        // that very list. Taking the front each time works since every call shortens it.
        while (!child->mChildren.empty())
            child->mChildren.front()->Detach();
        mScene->DeleteObject(child);
        child->mRemoved = true;
    };
    for (BaseGameObj* child : mChildren)
        if (child->mRemoveWithParent && !child->mRemoved) removeTree(child, removeTree);
    while (!mChildren.empty())
        mChildren.front()->Detach();
    // Unlinked from its own parent before it is handed over, so the parent's setters no longer
    // reach it.
    Detach();
    mScene->DeleteObject(this);
}

// Has to run before WouldDraw and HitTest can judge the object by where it is now; DrawStep calls
// it each time.
void BaseGameObj::ComputeScreenRect() {
    const FPoint s = GetScreenPosition();
    const ObjScene::View& view = IsGui() ? mScene->guiView : mScene->worldView;
    mScreenX = s.x;
    mScreenY = s.y;
    mScreenWidth = mWidth * view.scaleX;
    mScreenHeight = mHeight * view.scaleY;
    mHalfScreenWidth = mScreenWidth * 0.5f;
    mHalfScreenHeight = mScreenHeight * 0.5f;
    if (IsNearZero(mRotation)) {
        mScreenRect =
            FRect{mScreenX - mHalfScreenWidth, mScreenY - mHalfScreenHeight, mScreenWidth, mScreenHeight};
        return;
    }
    // A turned object gets the upright box around its four corners: 100 by 100 at 45 degrees and
    // scale 1 gives about 141 by 141. HitTestShape later rules out the empty corners of that box.
    static const FPoint kCorners[4] = {{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}};
    float left = 0, top = 0, right = 0, bottom = 0;
    for (int i = 0; i < 4; ++i) {
        const FPoint w = LocalToWorld(kCorners[i].x, kCorners[i].y);
        const FPoint p = mScene->SceneToScreen(w.x, w.y, IsGui());
        if (i == 0 || p.x < left) left = p.x;
        if (i == 0 || p.x > right) right = p.x;
        if (i == 0 || p.y < top) top = p.y;
        if (i == 0 || p.y > bottom) bottom = p.y;
    }
    mScreenRect = FRect{left, top, right - left, bottom - top};
}

// Objects with mCull off are drawn wherever they are. For the others the rectangles must truly
// overlap; sharing just an edge is not enough.
bool BaseGameObj::WouldDraw(const FRect& view) const {
    if (mRemoved) return false;
    if (mRenderGroup == 0 && mScene->hideWorld && !mDrawnWhileWorldHidden) return false;
    if (!mCull) return true;
    const FRect& r = mScreenRect;
    return r.x < view.x + view.width && view.x < r.x + r.width && r.y < view.y + view.height &&
           view.y < r.y + r.height;
}

// ---- timed actions and timers ----

float BaseGameObj::Interpolate(int32_t ease, float from, float to, float t) {
    // w is the share of the way from start to end; with Bounce it can leave the range 0 to 1.
    float w = 0.0f;
    switch (ease) {
    case Linear:
        if (t <= 0.0f) return from;
        if (t >= 1.0f) return to;
        w = t;
        break;
    case Sigmoid: {
        // No early return: the curve never quite reaches its ends.
        const float s = std::clamp((t - 0.5f) * 2.0f, -1.0f, 1.0f);
        // s runs from -1 to 1. At t = 0.5 w is 0.5, and at t = 0.6, where s is 0.2, it is already
        // about 0.95.
        w = std::clamp(1.0f / (std::pow(kEuler, -15.0f * s) + 1.0f), 0.0f, 1.0f);
        break;
    }
    default:
        if (ease < Linear || ease > Bounce) return from;
        // Makes both ends exact, which Bounce by itself would miss by a little: its formula gives
        // about -0.008 at t = 0.
        if (t <= 0.0f) return from;
        if (t >= 1.0f) return to;
        switch (ease) {
        case SineInOut:
            w = (std::sin((t - 0.5f) * kGameObjPi) + 1.0f) * 0.5f;
            break;
        case SineArc:
            // Climbs to half the way at t = 0.5 and sinks back from there.
            w = std::sin(t * kGameObjPi) * 0.5f;
            break;
        case SineIn:
            w = std::sin((t - 1.0f) * 0.5f * kGameObjPi) + 1.0f;
            break;
        case SineOut:
            w = std::sin(t * 0.5f * kGameObjPi);
            break;
        default: { // Bounce: a damped oscillation that overshoots before settling
            const float d = (t + 0.08f) * 10.0f;
            // At t = 0.234 d is about pi and w about 1.56, so a move from 0 to 100 stands at 156
            // then.
            w = 1.0f - (2.0f / std::pow(1.9f, 0.63f * d)) * std::cos(d);
            break;
        }
        }
    }
    return (1.0f - w) * from + w * to;
}

// Starts from the colour held now, so a call in the middle of a change goes on without a jump. The
// earlier change ends without its finish hook.
void BaseGameObj::ColorTo(int32_t r, int32_t g, int32_t b, int32_t a, float duration) {
    mColorStart = Color{mRed, mGreen, mBlue, mAlpha};
    mColorTarget = Color{r, g, b, a};
    mColorElapsed = 0.0f;
    mColorDuration = duration;
    mColorEase = 0;
    mColorRunning = true;
}

void BaseGameObj::FadeTo(int32_t alpha, float duration, int32_t ease) {
    mFadeElapsed = 0.0f;
    // Too short to animate: the alpha is set at once, and neither OnFadeFinished nor the listener
    // is called.
    if (duration < 0.001f) {
        SetColor(mRed, mGreen, mBlue, alpha);
        mFadeRunning = false;
        return;
    }
    mFadeStart = static_cast<uint8_t>(mAlpha & 0xFF);
    mFadeTarget = static_cast<uint8_t>(alpha & 0xFF);
    mFadeDuration = duration;
    mFadeEase = ease;
    mFadeRunning = true;
}

void BaseGameObj::StartPulse(int32_t firstAlpha, int32_t secondAlpha, float frequency, float frequencyRate) {
    mPulseFirst = static_cast<uint8_t>(firstAlpha & 0xFF);
    mPulseSecond = static_cast<uint8_t>(secondAlpha & 0xFF);
    mPulseFrequency = frequency;
    mPulseRate = frequencyRate;
    // The pulse is worked out in Update from the time since this start, not from added steps as
    // the other actions are.
    mPulseStart = GetTime();
    mPulseRunning = true;
}

// -1 means that neither a fade nor a pulse is running. A fade from 0 to 200 together with a pulse
// between 50 and 255 gives 255.
int32_t BaseGameObj::GetAlphaAnimationPeak() const {
    int32_t peak = -1;
    if (mFadeRunning) peak = std::max<int32_t>(mFadeStart, mFadeTarget);
    if (mPulseRunning) peak = std::max<int32_t>({peak, mPulseFirst, mPulseSecond});
    return peak;
}

void BaseGameObj::SizeTo(float duration, int32_t ease, float width, float height) {
    // Finishes inside this call, hooks included, so a caller must be ready for OnSizeFinished
    // before SizeTo returns.
    if (IsNearZero(duration)) {
        SetSize(width, height);
        mSizeRunning = false;
        mSizeElapsed = 0.0f;
        OnSizeFinished();
        if (mActionListener != nullptr) mActionListener->OnSizeFinished(this);
        return;
    }
    mSizeStartW = mWidth;
    mSizeStartH = mHeight;
    mSizeTargetW = width;
    mSizeTargetH = height;
    mSizeElapsed = 0.0f;
    mSizeDuration = duration;
    mSizeEase = ease;
    mSizeRunning = true;
}

// Expects a direction of length 1. acos covers only 0 to 180 degrees, so a negative dy mirrors the
// angle into the other half: 0, -1 gives 90 and then 270.
void BaseGameObj::SetFacingFrom(float dx, float dy) {
    float angle = std::acos(std::clamp(dx, -1.0f, 1.0f)) * 180.0f / kGameObjPi;
    if (dy < 0.0f) angle = 360.0f - angle;
    mDirectionAngle = angle;
    // The facing numbers lie as on a number pad with +y towards 2: +x gives 6 and -x gives 4. The
    // straight directions get 30 degrees each and the slanting ones 60, so 20 degrees is already
    // 3.
    if (angle >= 345.0f || angle <= 15.0f)
        mFacing = 6;
    else if (angle <= 75.0f)
        mFacing = 3;
    else if (angle <= 105.0f)
        mFacing = 2;
    else if (angle <= 165.0f)
        mFacing = 1;
    else if (angle <= 195.0f)
        mFacing = 4;
    else if (angle <= 255.0f)
        mFacing = 7;
    else if (angle <= 285.0f)
        mFacing = 8;
    else
        mFacing = 9;
}

namespace {
// Travel time in seconds of one path segment; 0 for a segment shorter than one step. A speed of
// zero arrives on the next step, so it takes no time either (rather than an infinite one).
float SegmentTime(float fromX, float fromY, float toX, float toY, float speed) {
    const float dx = toX - fromX, dy = toY - fromY;
    const FPoint dir = NormalizeVector2(dx, dy);
    const float vx = dir.x * speed, vy = dir.y * speed;
    const float distance = std::sqrt(dx * dx + dy * dy);
    const float velocity = std::sqrt(vx * vx + vy * vy);
    if (distance < 0.0001f || IsNearZero(velocity)) return 0.0f;
    // Speed is distance per unit of step, and a unit is taken as kStepSeconds: 300 units at speed
    // 2 are 150 steps, so 1.5 seconds. mPathSpeedFactor is left out of this estimate.
    const float steps = distance / velocity;
    if (steps < 1.0f) return 0.0f;
    return steps * kStepSeconds;
}
} // namespace

// Starts a path, or adds a point to the running one unless clear is set. An eased move is
// cancelled, since both would set the position. The result is the travel time of the added segment
// alone, not of the whole path.
float BaseGameObj::MoveTo(float speed, bool clear, float x, float y) {
    mEaseRunning = false;
    mSnapAtEnd = true;
    if (clear) {
        mWaypoints.clear();
        mSpeeds.clear();
        mPathRunning = false;
    }
    if (mPathRunning) {
        // A queued segment begins where the path so far will end, not where the object is now.
        const FPoint from = mWaypoints.empty() ? FPoint{mPathTargetX, mPathTargetY} : mWaypoints.back();
        mWaypoints.push_back(FPoint{x, y});
        mSpeeds.push_back(speed);
        return SegmentTime(from.x, from.y, x, y, speed);
    }
    // The first target is put into the lists too, because PathStep drops the front entry on
    // arrival before it looks for the next point.
    mWaypoints.push_back(FPoint{x, y});
    mSpeeds.push_back(speed);
    mPathSpeed = speed;
    mPathTargetX = x;
    mPathTargetY = y;
    const FPoint dir = NormalizeVector2(x - mX, y - mY);
    mVelocityX = dir.x * speed;
    mVelocityY = dir.y * speed;
    const float time = SegmentTime(mX, mY, x, y, speed);
    SetFacingFrom(dir.x, dir.y);
    mPathRunning = true;
    return time;
}

// A running path is not stopped: the object still travels on to its present target.
void BaseGameObj::ClearPath() {
    mWaypoints.clear();
    mSpeeds.clear();
}

// Arrival is noticed after the target has been passed. With speed 4, a step of 1 and the target at
// 10 the object stands at 0, 4, 8 and 12; the next step finds the target behind it and, at the end
// of a path, sets it back to 10.
void BaseGameObj::PathStep(float step) {
    mInsideStep = true;
    const float moveX = mVelocityX * mPathSpeedFactor * step;
    const float moveY = mVelocityY * mPathSpeedFactor * step;
    const FPoint moveDir = NormalizeVector2(moveX, moveY);
    const FPoint toDir = NormalizeVector2(mPathTargetX - mX, mPathTargetY - mY);
    // A dot product of zero or below means that the target is no longer ahead. A speed of zero
    // counts as arrived, as it would never get there.
    const bool arrived = (IsNearZero(mVelocityX) && IsNearZero(mVelocityY)) ||
                         moveDir.x * toDir.x + moveDir.y * toDir.y <= 0.0f;
    if (!arrived) {
        SetPosition(mX + moveX, mY + moveY);
        mInsideStep = false;
        return;
    }
    // Both lists are shortened together, so a speed stays next to its point.
    if (!mWaypoints.empty()) mWaypoints.erase(mWaypoints.begin());
    if (!mSpeeds.empty()) mSpeeds.erase(mSpeeds.begin());
    if (!mWaypoints.empty() && !mSpeeds.empty()) {
        mPathTargetX = mWaypoints.front().x;
        mPathTargetY = mWaypoints.front().y;
        mPathSpeed = mSpeeds.front();
        // The next leg is aimed from where the object really is, so passing a waypoint a little
        // causes no jump.
        const FPoint dir = NormalizeVector2(mPathTargetX - mX, mPathTargetY - mY);
        mVelocityX = dir.x * mPathSpeed;
        mVelocityY = dir.y * mPathSpeed;
        SetFacingFrom(dir.x, dir.y);
        // Cleared before the hook, so a SetPosition made there counts as one from outside and ends
        // the path.
        mInsideStep = false;
        OnWaypointReached();
        return;
    }
    // Cleared before the hooks, so a MoveTo made in one of them starts a fresh path instead of
    // queuing onto this one.
    mPathRunning = false;
    if (mSnapAtEnd) SetPosition(mPathTargetX, mPathTargetY);
    mInsideStep = false;
    OnWaypointReached();
    OnMoveFinished();
    if (mActionListener != nullptr) mActionListener->OnMoveFinished(this);
}

// Takes over from a running path. Nothing moves before the next UpdateActions, even with a
// duration of zero, which jumps to the target there.
void BaseGameObj::MoveToEased(int32_t ease, float duration, float x, float y) {
    mEaseStartX = mX;
    mEaseStartY = mY;
    mEaseTargetX = x;
    mEaseTargetY = y;
    mEaseElapsed = 0.0f;
    mEaseDuration = duration;
    mEaseX = ease;
    mEaseY = ease;
    mPathRunning = false;
    mEaseRunning = true;
}

// Runs straight through the numbers and not the shorter way round: from 350 to 10 it turns back
// through 180.
void BaseGameObj::RotateTo(float angle, float duration, int32_t ease) {
    if (IsNearZero(duration)) {
        SetRotation(angle);
        mRotRunning = false;
        mRotElapsed = 0.0f;
        OnRotateFinished();
        if (mActionListener != nullptr) mActionListener->OnRotateFinished(this);
        return;
    }
    mRotStart = mRotation;
    mRotTarget = angle;
    mRotElapsed = 0.0f;
    mRotDuration = duration;
    mRotEase = ease;
    mRotRunning = true;
}

// The starting alpha is read when the fade begins, not now, so changes made during the delay
// count.
void BaseGameObj::FadeToDelayed(float delay, int32_t alpha, float duration) {
    DelayedFade entry;
    entry.time = GetTime() + delay;
    entry.alpha = static_cast<uint8_t>(alpha & 0xFF);
    entry.duration = duration;
    mDelayedFades.push_back(entry);
}

// The warning does not stop the timer from being set. GetTime picks its clock by the render group,
// so a deadline taken before the object joined its group may be on another clock than the one it
// is later compared with.
void BaseGameObj::SetTimer(float delay, int id) {
    if (!mEverRendered)
        KMiscTools::messageBox("Warning", "BaseGameObj::SetTimer called before add to render");
    mTimers.push_back(ObjTimer{GetTime() + delay, id, std::string()});
}

// Named timers carry id 0 and numbered ones an empty name; Update calls both hooks for either
// kind.
void BaseGameObj::SetTimer(float delay, const std::string& name) {
    if (!mEverRendered)
        KMiscTools::messageBox("Warning", "BaseGameObj::SetTimer called before add to render");
    mTimers.push_back(ObjTimer{GetTime() + delay, 0, name});
}

// Only files a request; the next Update erases the first timer with that id. A timer set in
// between with the same id goes to the end of the list and so survives.
bool BaseGameObj::KillTimer(int id) {
    for (const ObjTimer& t : mTimers) {
        if (t.id == id) {
            mKillRequests.push_back(id);
            return true;
        }
    }
    return false;
}

// There is a single deadline, so a second call replaces the first.
void BaseGameObj::RemoveAfter(float delay) {
    mRemoveArmed = true;
    mRemoveTime = GetTime() + delay;
}

// Each timed action writes its value first and adds the step afterwards, so the first call shows
// the start value. With duration 1, a time factor of 1 and steps of 0.25, t is 0, 0.25, 0.5 and
// 0.75, and the fifth call ends the action.
void BaseGameObj::UpdateActions(float step) {
    float t = 0.0f;
    if (mColorRunning) {
        if (ActionEnds(mColorElapsed, mColorDuration, t)) {
            // Cleared before the hooks, here and in the actions below, so a hook can start the
            // same action again.
            mColorRunning = false;
            // The present alpha is passed on, which leaves it to a fade or pulse running beside
            // this action.
            SetColor(mColorTarget.r, mColorTarget.g, mColorTarget.b, mAlpha);
            OnColorFinished();
            if (mActionListener != nullptr) mActionListener->OnColorFinished(this);
        } else {
            const int32_t r = LowByte(EaseValue(mColorEase, float(mColorStart.r), float(mColorTarget.r), t));
            const int32_t g = LowByte(EaseValue(mColorEase, float(mColorStart.g), float(mColorTarget.g), t));
            const int32_t b = LowByte(EaseValue(mColorEase, float(mColorStart.b), float(mColorTarget.b), t));
            SetColor(r, g, b, mAlpha);
            mColorElapsed += mActionTimeFactor * step;
        }
    }
    if (mFadeRunning) {
        if (ActionEnds(mFadeElapsed, mFadeDuration, t)) {
            mFadeRunning = false;
            SetColor(mRed, mGreen, mBlue, mFadeTarget);
            OnFadeFinished();
            if (mActionListener != nullptr) mActionListener->OnFadeFinished(this);
        } else {
            SetColor(mRed, mGreen, mBlue, LowByte(EaseValue(mFadeEase, mFadeStart, mFadeTarget, t)));
            mFadeElapsed += mActionTimeFactor * step;
        }
    }
    if (mPathRunning) PathStep(step);
    if (mSizeRunning) {
        if (ActionEnds(mSizeElapsed, mSizeDuration, t)) {
            mSizeRunning = false;
            SetSize(mSizeTargetW, mSizeTargetH);
            OnSizeFinished();
            if (mActionListener != nullptr) mActionListener->OnSizeFinished(this);
        } else {
            SetSize(EaseValue(mSizeEase, mSizeStartW, mSizeTargetW, t),
                    EaseValue(mSizeEase, mSizeStartH, mSizeTargetH, t));
            mSizeElapsed += mActionTimeFactor * step;
        }
    }
    if (mEaseRunning) {
        if (ActionEnds(mEaseElapsed, mEaseDuration, t)) {
            mEaseRunning = false;
            // Sets the target itself, since the last eased value usually lies off it.
            SetPosition(mEaseTargetX, mEaseTargetY);
            OnMoveFinished();
            if (mActionListener != nullptr) mActionListener->OnMoveFinished(this);
        } else {
            SetPosition(EaseValue(mEaseX, mEaseStartX, mEaseTargetX, t),
                        EaseValue(mEaseY, mEaseStartY, mEaseTargetY, t));
            mEaseElapsed += mActionTimeFactor * step;
        }
    }
    if (mRotRunning) {
        if (ActionEnds(mRotElapsed, mRotDuration, t)) {
            mRotRunning = false;
            SetRotation(mRotTarget);
            OnRotateFinished();
            if (mActionListener != nullptr) mActionListener->OnRotateFinished(this);
        } else {
            SetRotation(EaseValue(mRotEase, mRotStart, mRotTarget, t));
            mRotElapsed += mActionTimeFactor * step;
        }
    } else if (!IsNearZero(mSpin)) {
        // Turns steadily by mSpin degrees per unit of step, but not while a RotateTo runs. The
        // angle is not brought back into 0 to 360.
        SetRotation(mRotation + step * mSpin);
    }
}

void BaseGameObj::Update(float now) {
    if (mScene->inspectObjects) {
        const FPoint m = mScene->SceneToScreen(mScene->lastMouseScene.x, mScene->lastMouseScene.y, IsGui());
        mDebugHover = FRect::Contains(mScreenRect, m.x, m.y);
    }
    // Comes before the rest and returns, so an object removed here fires no timer and starts no
    // fade.
    if (mRemoveArmed && mRemoveTime <= now) {
        mRemoveArmed = false;
        Remove();
        return;
    }
    // Kill requests first, newest first, so a killed timer never fires after KillTimer.
    for (auto k = mKillRequests.rbegin(); k != mKillRequests.rend(); ++k) {
        int32_t index = 0;
        for (auto it = mTimers.begin(); it != mTimers.end(); ++it, ++index) {
            if (it->id == *k) {
                // mTimerDropCount counts timers at the front that are to be dropped. If one of
                // those is killed here the count shrinks with it, say from 3 to 2, or the loop
                // below would take a newer timer.
                if (index < mTimerDropCount) --mTimerDropCount;
                mTimers.erase(it);
                break;
            }
        }
    }
    mKillRequests.clear();
    while (mTimerDropCount > 0 && !mTimers.empty()) {
        mTimers.pop_front();
        --mTimerDropCount;
    }
    mTimerDropCount = 0;
    // At most one timer fires per call, the first due one in the order they were set; a second one
    // that is due waits for the next Update. Leaving the loop is needed as well, because the hooks
    // may change the list and the iterator is already invalid.
    for (auto it = mTimers.begin(); it != mTimers.end(); ++it) {
        if (it->time <= now) {
            // Out of the list before the hooks run: they may set, kill or cancel timers.
            ObjTimer fired = std::move(*it);
            mTimers.erase(it);
            OnTimer(fired.id);
            OnNamedTimer(fired.id, fired.name);
            break;
        }
    }
    // The due fades are collected first, so the list is no longer being walked when FadeTo runs.
    // If several are due at once, the one added last decides.
    std::vector<DelayedFade> due;
    for (auto it = mDelayedFades.begin(); it != mDelayedFades.end();) {
        if (it->time <= now) {
            due.push_back(*it);
            it = mDelayedFades.erase(it);
        } else {
            ++it;
        }
    }
    for (const DelayedFade& d : due)
        if (!d.cancelled) FadeTo(d.alpha, d.duration, 0);
    if (mPulseRunning) {
        // The sine starts at 0, so the alpha starts halfway: between 100 and 200 it begins at 150,
        // reaches 200 after a quarter of a cycle at a steady frequency and then falls to 100.
        const float t = now - mPulseStart;
        const float f = mPulseFrequency + mPulseRate * t;
        const float a = (std::sin(kTwoPi * f * t) + 1.0f) * 0.5f *
                            static_cast<float>(static_cast<int32_t>(mPulseSecond) - mPulseFirst) +
                        static_cast<float>(mPulseFirst);
        SetColor(mRed, mGreen, mBlue, LowByte(a));
    }
}

void BaseGameObj::DrawStep(const FRect& view, Graphics& g) {
    // Both early returns come before the clip is set, so they leave nothing to undo.
    if (mRemoved) return;
    if (mRenderGroup == 0 && mScene->hideWorld && !mDrawnWhileWorldHidden) return;
    ComputeScreenRect();
    if (mClipOn) {
        const ObjScene::View& v = IsGui() ? mScene->guiView : mScene->worldView;
        // The corner goes through the view like any scene point, while width and height are only
        // scaled.
        const FPoint corner = mScene->SceneToScreen(mClipX, mClipY, IsGui());
        g.SetClipRect(static_cast<int>(corner.x), static_cast<int>(corner.y),
                      static_cast<int>(mClipWidth * v.scaleX), static_cast<int>(mClipHeight * v.scaleY));
        if (!mViewportClip) g.clipViewport = false;
    }
    if (WouldDraw(view)) {
        Draw(g);
        if (mDebugHover || mDebugPulse) DrawDebug(g);
    }
    // Undone for whatever is drawn next, also when this object lay outside the view.
    if (mClipOn) g.ResetClipRect();
    g.clipViewport = true;
}

void BaseGameObj::DrawDebug(Graphics& g) {
    if (!mDebugHover && !mDebugPulse) return;
    const Rect box{static_cast<int>(mScreenRect.x), static_cast<int>(mScreenRect.y),
                   static_cast<int>(mScreenRect.width), static_cast<int>(mScreenRect.height)};
    // Saved and restored around the debug shapes, so their colours do not reach the next object
    // drawn.
    g.PushState();
    if (mDebugHover) {
        g.SetColor(Color{255, 100, 100, 120});
        g.DrawRect(box);
        if (!IsNearZero(mRotation)) {
            static const FPoint kCorners[4] = {{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}};
            FPoint screen[4];
            for (int i = 0; i < 4; ++i) {
                const FPoint w = LocalToWorld(kCorners[i].x, kCorners[i].y);
                screen[i] = mScene->SceneToScreen(w.x, w.y, IsGui());
            }
            g.SetColor(Color{255, 255, 255, 120});
            for (int i = 0; i < 4; ++i) {
                const FPoint& a = screen[i];
                const FPoint& b = screen[(i + 1) % 4];
                g.DrawLine(static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x),
                           static_cast<int>(b.y));
            }
        }
    }
    if (mDebugPulse) {
        // Climbs from 50 to 149 and starts over, three times per unit of the clock.
        const int32_t a = static_cast<int32_t>(GetTime() * 300.0f) % 100 + 50;
        g.SetColor(Color{100, 255, 100, a});
        g.FillRect(box);
    }
    g.PopState();
}

} // namespace Tide
