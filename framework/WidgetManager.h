#pragma once
#include "core/Rect.h"
#include "framework/Widget.h"

#include <cstdint>
#include <list>
#include <vector>

namespace Tide {

// Sees input before the widget tree; answering true ends the offer. Nothing in the game installs
// one, but tools and tests may.
class WidgetInputFilter {
public:
    virtual ~WidgetInputFilter() = default;
    virtual bool FilterMouseUp(int, int, int) { return false; }
    virtual bool FilterMouseDown(int, int, int) { return false; }
    virtual bool FilterMouseMove(int, int) { return false; }
    virtual bool FilterMouseDrag(int, int) { return false; }
    virtual bool FilterMouseWheel(int) { return false; }
    virtual bool FilterKeyChar(int) { return false; }
    virtual bool FilterKeyDown(int) { return false; }
    virtual bool FilterKeyUp(int) { return false; }
    virtual void UpdateF(float) {}
};

// The root of the widget tree and the one place input enters it. Keeps the hovered, pressed and
// focused widgets and the keys held, and never keeps a reference to a widget past its removal from
// the tree (ForgetWidget), so a removed widget can be deleted safely after the frame.
class WidgetManager : public WidgetContainer {
public:
    explicit WidgetManager(void* app);
    ~WidgetManager() override;

    void SetScreenRects(const Rect& offset, const Rect& screen);
    Widget* GetWidgetAt(int x, int y, int* localX, int* localY);
    bool UpdateFrame();
    bool UpdateFrameF(float fraction);
    bool DrawScreen(Graphics& g);
    // Draws the deferred overlays, lowest priority first, until the next one is at the limit.
    void FlushDeferredOverlayWidgets(int maxPriority);
    bool MouseMove(int x, int y);
    bool MouseDrag(int x, int y);
    bool MouseDown(int x, int y, int clickCode);
    bool MouseUp(int x, int y, int clickCode);
    bool MouseWheel(int notches);
    bool KeyChar(int character);
    bool KeyDown(int key);
    bool KeyUp(int key);
    void MouseExit();
    void UpdateMouseOver(int x, int y);
    void RefreshMouseOver();
    void ForgetWidget(Widget* w) override;
    void SetFocus(Widget* w) override;

    // Makes w the base modal widget: the widgets behind it get the below-modal masks (by default
    // no mouse) until RemoveBaseModal restores the previous state.
    void AddBaseModal(Widget* w, int32_t belowAdd, int32_t belowRemove);
    void AddBaseModal(Widget* w);
    void RemoveBaseModal(Widget* w);
    // Queues w's DrawOverlay for after the tree, at the given priority.
    void DeferOverlay(Widget* w, int priority);
    void AddInputFilter(WidgetInputFilter* filter);
    void RemoveInputFilter(WidgetInputFilter* filter);
    bool IsKeyDown(int key) const { return key >= 0 && key < kKeyCount && mKeyDown[key]; }
    int32_t GetPassFlags() const;
    WidgetFlagsMod BuildFlagsMod() const;
    // Drops w from the pre-modal records (called while w leaves the tree).
    void ForgetPreModal(Widget* w);

    static constexpr int kKeyCount = 255;
    static constexpr int32_t kDefaultWidgetFlags = 0x3D;

    struct PreModalInfo {
        Widget* baseModalWidget = nullptr;
        Widget* prevBaseModalWidget = nullptr;
        Widget* prevFocusWidget = nullptr;
        int32_t prevBelowModalFlagsAdd = 0;
        int32_t prevBelowModalFlagsRemove = 0;
    };
    struct DeferredOverlay {
        Widget* widget = nullptr;
        int32_t priority = 0;
    };

    std::list<WidgetInputFilter*> mInputFilters;
    Widget* mDefaultTab = nullptr;
    Graphics* mCurG = nullptr;
    void* mApp = nullptr;
    Widget* mPopupCommandWidget = nullptr;
    std::vector<DeferredOverlay> mDeferredOverlayWidgets;
    int32_t mMinDeferredOverlayPriority = 2147483647;
    bool mHasFocus = true;
    Widget* mFocusWidget = nullptr;
    Widget* mLastDownWidget = nullptr; // the pressed widget
    Widget* mOverWidget = nullptr;
    Widget* mBaseModalWidget = nullptr;
    int32_t mLostFocusFlagsAdd = 0, mLostFocusFlagsRemove = 0;
    int32_t mBelowModalFlagsAdd = 0, mBelowModalFlagsRemove = 0;
    int32_t mDefaultBelowModalFlagsAdd = 0, mDefaultBelowModalFlagsRemove = 0x30;
    std::list<PreModalInfo> mPreModalInfoList;
    Rect mOffsetRect;
    Rect mScreenRect;
    bool mMouseIn = false;
    int32_t mLastMouseX = 0, mLastMouseY = 0;
    int32_t mDownButtons = 0;       // held on the pressed widget
    int32_t mActualDownButtons = 0; // physically down
    int32_t mLastInputUpdateCnt = 0;
    bool mKeyDown[kKeyCount] = {};
    int32_t mLastDownButtonId = 0;
    int32_t mWidgetFlags = kDefaultWidgetFlags;

private:
    void LeaveOverWidget();
    void EnterOverWidget(Widget* w);
};

} // namespace Tide
