/*
 * Routes mouse and key input into the widget tree, runs its update and draw passes, and tracks the
 * hovered, pressed, focused and base modal widgets. Input other than MouseExit is offered to the
 * filters first, then goes to the widget chosen by hit search, by an earlier press or by focus.
 * Widget hooks can call back into the manager, so hover and focus are cleared before the hook that
 * reports their loss. Overlays queued while drawing are flushed after the tree.
 */
#include "framework/WidgetManager.h"

#include "engine/KEvent.h"
#include "framework/Graphics.h"

#include <algorithm>
#include <climits>

namespace Tide {

namespace {
// Button bits from click codes: negative is right, 3 is middle, anything else left.
int32_t ButtonBit(int clickCode) {
    if (clickCode < 0) return 2;
    if (clickCode == 3) return 4;
    return 1;
}
} // namespace

WidgetManager::WidgetManager(void* app) : mApp(app) {
    mWidgetManager = this;
}

WidgetManager::~WidgetManager() = default;

void WidgetManager::SetScreenRects(const Rect& offset, const Rect& screen) {
    mOffsetRect = offset;
    mScreenRect = screen;
    mWidth = offset.width + 2 * offset.x;
    mHeight = offset.height + 2 * offset.y;
}

int32_t WidgetManager::GetPassFlags() const {
    int32_t flags = mWidgetFlags;
    if (!mHasFocus) flags = (flags | mLostFocusFlagsAdd) & ~mLostFocusFlagsRemove;
    return flags;
}

WidgetFlagsMod WidgetManager::BuildFlagsMod() const {
    WidgetFlagsMod mod;
    mod.flags = GetPassFlags();
    // With the default masks and focus held, 0x3D loses 0x30 and becomes 0x0D, which takes
    // WIDGETFLAGS_ALLOW_MOUSE from the widgets behind the modal one. With no base modal widget,
    // isOver is true and the normal word is in force from the start.
    mod.belowModalFlags = (mod.flags | mBelowModalFlagsAdd) & ~mBelowModalFlagsRemove;
    mod.isOver = mBaseModalWidget == nullptr;
    return mod;
}

Widget* WidgetManager::GetWidgetAt(int x, int y, int* localX, int* localY) {
    bool found = false;
    int lx = 0, ly = 0;
    Widget* w = FindWidgetAt(x, y, GetPassFlags(), found, lx, ly);
    // A disabled widget turns the hit into null, and the search is not resumed for another widget
    // beneath it. The local coordinates are still written.
    if (w != nullptr && w->mDisabled) w = nullptr;
    if (localX != nullptr) *localX = lx;
    if (localY != nullptr) *localY = ly;
    return w;
}

bool WidgetManager::UpdateFrame() {
    WidgetFlagsMod mod = BuildFlagsMod();
    ++mUpdateCnt;
    mLastWMUpdateCount = mUpdateCnt;
    UpdateAll(mod);
    return mDirty;
}

bool WidgetManager::UpdateFrameF(float fraction) {
    for (WidgetInputFilter* f : mInputFilters)
        f->UpdateF(fraction);
    WidgetFlagsMod mod = BuildFlagsMod();
    UpdateFAll(mod, fraction);
    return mDirty;
}

bool WidgetManager::DrawScreen(Graphics& g) {
    WidgetFlagsMod mod = BuildFlagsMod();
    int dirtyCount = 0;
    for (Widget* w : mWidgets)
        if (w->mDirty) ++dirtyCount;
    mMinDeferredOverlayPriority = INT_MAX;
    mDeferredOverlayWidgets.clear();
    g.PushState();
    mCurG = &g;
    if (dirtyCount > 0) {
        g.PushState();
        g.Translate(-mOffsetRect.x, -mOffsetRect.y);
        for (Widget* w : mWidgets) {
            // This must come before the skip below: a base modal widget that is clean or invisible
            // still has to switch the widgets in front of it to the normal flags.
            if (w == mBaseModalWidget) mod.isOver = true;
            if (!w->mDirty || !w->mVisible) continue;
            g.PushState();
            g.SetLinearFilter(true);
            g.Translate(w->mX, w->mY);
            w->DrawAll(mod, g);
            w->mDirty = false;
            g.PopState();
        }
        g.PopState();
    }
    FlushDeferredOverlayWidgets(INT_MAX);
    mCurG = nullptr;
    g.PopState();
    return dirtyCount > 0;
}

// Each sweep draws the entries at the current minimum and looks for the next higher priority. With
// 5, 2 and 2 queued, the first sweep draws both 2s and the second draws the 5, then the queue is
// cleared. With a limit of 5 it returns after the first sweep and keeps the 5 for a later call.
void WidgetManager::FlushDeferredOverlayWidgets(int maxPriority) {
    for (;;) {
        int32_t nextMin = INT_MAX;
        // By index: an overlay may queue another one while it draws.
        for (size_t i = 0; i < mDeferredOverlayWidgets.size(); ++i) {
            const DeferredOverlay entry = mDeferredOverlayWidgets[i];
            if (entry.widget == nullptr) continue;
            if (entry.priority == mMinDeferredOverlayPriority) {
                Widget* w = entry.widget;
                mDeferredOverlayWidgets[i].widget = nullptr;
                if (mCurG != nullptr) {
                    mCurG->PushState();
                    mCurG->Translate(-mOffsetRect.x, -mOffsetRect.y);
                    mCurG->Translate(w->mX, w->mY);
                    mCurG->SetLinearFilter(true);
                    w->DrawOverlay(*mCurG, entry.priority);
                    mCurG->PopState();
                }
            } else if (entry.priority < nextMin) {
                nextMin = entry.priority;
            }
        }
        mMinDeferredOverlayPriority = nextMin;
        if (nextMin == INT_MAX) {
            mDeferredOverlayWidgets.clear();
            return;
        }
        if (nextMin >= maxPriority) return;
    }
}

void WidgetManager::LeaveOverWidget() {
    Widget* w = mOverWidget;
    // Cleared before the hooks run, so code they call already sees no hovered widget and w is not
    // told to leave twice.
    mOverWidget = nullptr;
    if (w == nullptr) return;
    w->mIsOver = false;
    w->MouseLeave();
    if (w->mDoFinger) w->ShowHandCursor(false);
}

void WidgetManager::EnterOverWidget(Widget* w) {
    mOverWidget = w;
    w->mIsOver = true;
    w->MouseEnter();
    if (w->mDoFinger) w->ShowHandCursor(true);
}

void WidgetManager::UpdateMouseOver(int x, int y) {
    const int32_t oldX = mLastMouseX, oldY = mLastMouseY;
    mLastMouseX = x;
    mLastMouseY = y;
    int lx = 0, ly = 0;
    Widget* w = GetWidgetAt(x, y, &lx, &ly);
    if (w != mOverWidget) {
        LeaveOverWidget();
        if (w == nullptr) return;
        EnterOverWidget(w);
        w->MouseMove(lx, ly);
        return;
    }
    // RefreshMouseOver passes the stored position again, and this test keeps such a repeat from
    // sending a MouseMove when the pointer has not moved.
    if (w == nullptr || (oldX == x && oldY == y)) return;
    w->MouseMove(lx, ly);
}

void WidgetManager::RefreshMouseOver() {
    // While a widget is pressed this can only end a hover, once the pointer is no longer over that
    // widget; no other widget is entered.
    if (mLastDownWidget != nullptr) {
        if (mOverWidget != nullptr &&
            GetWidgetAt(mLastMouseX, mLastMouseY, nullptr, nullptr) != mLastDownWidget)
            LeaveOverWidget();
        return;
    }
    if (mMouseIn) UpdateMouseOver(mLastMouseX, mLastMouseY);
}

void WidgetManager::MouseExit() {
    mLastInputUpdateCnt = mUpdateCnt;
    mMouseIn = false;
    LeaveOverWidget();
}

bool WidgetManager::MouseMove(int x, int y) {
    for (WidgetInputFilter* f : mInputFilters)
        if (f->FilterMouseMove(x, y)) return true;
    mLastInputUpdateCnt = mUpdateCnt;
    // mDownButtons holds the presses recorded by MouseDown, and any of them turns the move into a
    // drag. The filters are then offered the event twice, first as a move and then as a drag.
    if (mDownButtons != 0) return MouseDrag(x, y);
    mMouseIn = true;
    UpdateMouseOver(x, y);
    return true;
}

bool WidgetManager::MouseDrag(int x, int y) {
    for (WidgetInputFilter* f : mInputFilters)
        if (f->FilterMouseDrag(x, y)) return true;
    mLastInputUpdateCnt = mUpdateCnt;
    mMouseIn = true;
    mLastMouseX = x;
    mLastMouseY = y;
    if (mOverWidget != nullptr && mOverWidget != mLastDownWidget) LeaveOverWidget();
    if (mLastDownWidget != nullptr) {
        Widget* pressed = mLastDownWidget;
        const WidgetPoint abs = pressed->GetAbsPos();
        pressed->MouseDrag(x - abs.x, y - abs.y);
        // The drag hook may have released or removed the pressed widget.
        if (mLastDownWidget == nullptr) return true;
        Widget* under = GetWidgetAt(x, y, nullptr, nullptr);
        if (under == mLastDownWidget) {
            if (mOverWidget == nullptr) EnterOverWidget(mLastDownWidget);
        } else if (mOverWidget != nullptr) {
            LeaveOverWidget();
        }
    }
    return true;
}

bool WidgetManager::MouseDown(int x, int y, int clickCode) {
    for (WidgetInputFilter* f : mInputFilters)
        if (f->FilterMouseDown(x, y, clickCode)) return true;
    mLastInputUpdateCnt = mUpdateCnt;
    const int32_t bit = ButtonBit(clickCode);
    mActualDownButtons |= bit;
    // Brings the hover up to date first, so a press with no earlier move still sends MouseEnter
    // before MouseDown.
    UpdateMouseOver(x, y);
    if (mPopupCommandWidget != nullptr && !mPopupCommandWidget->Contains(x, y)) {
        Widget* popup = mPopupCommandWidget;
        // Cleared before the removal, so code run by it finds no popup set. The hit search below
        // comes after the removal, so the same press also goes on to the widget at that point.
        mPopupCommandWidget = nullptr;
        RemoveWidget(popup);
    }
    Widget* receiver = GetWidgetAt(x, y, nullptr, nullptr);
    // A second button while one is held goes where the first went down.
    if (mLastDownWidget != nullptr) receiver = mLastDownWidget;
    mDownButtons |= bit;
    mLastDownButtonId = clickCode < 0 ? -1 : (clickCode == 3 ? 2 : 1);
    mLastDownWidget = receiver;
    if (receiver != nullptr) {
        if (receiver->WantsFocus()) SetFocus(receiver);
        receiver->mIsDown = true;
        const WidgetPoint abs = receiver->GetAbsPos();
        receiver->MouseDown(x - abs.x, y - abs.y, clickCode);
    }
    return true;
}

bool WidgetManager::MouseUp(int x, int y, int clickCode) {
    for (WidgetInputFilter* f : mInputFilters)
        if (f->FilterMouseUp(x, y, clickCode)) return true;
    mLastInputUpdateCnt = mUpdateCnt;
    const int32_t bit = ButtonBit(clickCode);
    mActualDownButtons &= ~bit;
    // A release is delivered only while its press is on record. Once ForgetWidget has released the
    // buttons itself, the real release just updates the masks.
    if (mLastDownWidget != nullptr && (mDownButtons & bit) != 0) {
        Widget* pressed = mLastDownWidget;
        mDownButtons &= ~bit;
        // With left and right both held the mask is 3; releasing right leaves 1, so the widget
        // stays the pressed one and gets the left release too. On the last release the pointer is
        // dropped before the hook runs.
        if (mDownButtons == 0) mLastDownWidget = nullptr;
        pressed->mIsDown = false;
        const WidgetPoint abs = pressed->GetAbsPos();
        pressed->MouseUp(x - abs.x, y - abs.y, clickCode);
    } else {
        mDownButtons &= ~bit;
    }
    UpdateMouseOver(x, y);
    return true;
}

bool WidgetManager::MouseWheel(int notches) {
    for (WidgetInputFilter* f : mInputFilters)
        if (f->FilterMouseWheel(notches)) return true;
    mLastInputUpdateCnt = mUpdateCnt;
    if (mFocusWidget != nullptr)
        mFocusWidget->MouseWheel(notches);
    else if (mOverWidget != nullptr)
        mOverWidget->MouseWheel(notches);
    return true;
}

bool WidgetManager::KeyChar(int character) {
    for (WidgetInputFilter* f : mInputFilters)
        if (f->FilterKeyChar(character)) return true;
    mLastInputUpdateCnt = mUpdateCnt;
    const bool control = IsKeyDown(K_VK_L_CONTROL) || IsKeyDown(K_VK_R_CONTROL);
    if (character == K_VK_TAB && control) {
        // Tab with control held goes to mDefaultTab in place of the focused widget, and is
        // consumed even when no default is set.
        if (mDefaultTab != nullptr) mDefaultTab->KeyChar(K_VK_TAB);
        return true;
    }
    if (mFocusWidget != nullptr) mFocusWidget->KeyChar(character);
    return true;
}

bool WidgetManager::KeyDown(int key) {
    for (WidgetInputFilter* f : mInputFilters)
        if (f->FilterKeyDown(key)) return true;
    mLastInputUpdateCnt = mUpdateCnt;
    if (key >= 0 && key < kKeyCount) mKeyDown[key] = true;
    if (mFocusWidget != nullptr) mFocusWidget->KeyDown(key);
    return true;
}

bool WidgetManager::KeyUp(int key) {
    for (WidgetInputFilter* f : mInputFilters)
        if (f->FilterKeyUp(key)) return true;
    mLastInputUpdateCnt = mUpdateCnt;
    if (key >= 0 && key < kKeyCount) mKeyDown[key] = false;
    const bool control = IsKeyDown(K_VK_L_CONTROL) || IsKeyDown(K_VK_R_CONTROL);
    if (key == K_VK_TAB && control) return true;
    if (mFocusWidget != nullptr) mFocusWidget->KeyUp(key);
    return true;
}

// Sends w the leave, release and focus loss calls it would otherwise miss, then drops the
// references to it. It must run while w is still alive, because these hooks are called on it.
void WidgetManager::ForgetWidget(Widget* w) {
    if (w == nullptr) return;
    if (w == mOverWidget) LeaveOverWidget();
    if (w == mLastDownWidget) {
        mLastDownWidget = nullptr;
        static const int32_t kBits[3] = {1, 2, 4};
        static const int kCodes[3] = {1, -1, 3};
        // Saved and zeroed first, so the hooks see no button held. A mask of 3 gives two MouseUp
        // calls, with codes 1 and -1, the reverse of the mapping in ButtonBit.
        const int32_t held = mDownButtons;
        mDownButtons = 0;
        for (int i = 0; i < 3; ++i) {
            if (held & kBits[i]) {
                w->mIsDown = false;
                w->MouseUp(mLastMouseX - w->mX, mLastMouseY - w->mY, kCodes[i]);
            }
        }
    }
    if (w == mFocusWidget) {
        mFocusWidget = nullptr;
        w->LostFocus();
    }
    if (w == mBaseModalWidget) mBaseModalWidget = nullptr;
    // A widget leaving the tree must not have its overlay drawn after it may have been deleted.
    for (DeferredOverlay& entry : mDeferredOverlayWidgets)
        if (entry.widget == w) entry.widget = nullptr;
}

void WidgetManager::SetFocus(Widget* w) {
    if (w == mFocusWidget) return;
    Widget* old = mFocusWidget;
    // The focus is empty while LostFocus runs, and it stays empty when w is null or does not
    // belong to this manager.
    mFocusWidget = nullptr;
    if (old != nullptr) old->LostFocus();
    if (w != nullptr && w->mWidgetManager == this) {
        mFocusWidget = w;
        if (mHasFocus) w->GotFocus();
    }
}

void WidgetManager::AddBaseModal(Widget* w, int32_t belowAdd, int32_t belowRemove) {
    PreModalInfo info;
    info.baseModalWidget = w;
    // The record holds what was in force before w, so modals nest: with A and then B opened, the
    // record of B names A, and removing B brings back A and its masks.
    info.prevBaseModalWidget = mBaseModalWidget;
    info.prevFocusWidget = mFocusWidget;
    info.prevBelowModalFlagsAdd = mBelowModalFlagsAdd;
    info.prevBelowModalFlagsRemove = mBelowModalFlagsRemove;
    mPreModalInfoList.push_back(info);
    mBaseModalWidget = w;
    mBelowModalFlagsAdd = belowAdd;
    mBelowModalFlagsRemove = belowRemove;
    RefreshMouseOver();
}

void WidgetManager::AddBaseModal(Widget* w) {
    AddBaseModal(w, mDefaultBelowModalFlagsAdd, mDefaultBelowModalFlagsRemove);
}

void WidgetManager::RemoveBaseModal(Widget* w) {
    // Undo the newest record of w and every record stacked on it.
    while (!mPreModalInfoList.empty()) {
        PreModalInfo info = mPreModalInfoList.back();
        mPreModalInfoList.pop_back();
        mBaseModalWidget = info.prevBaseModalWidget;
        mBelowModalFlagsAdd = info.prevBelowModalFlagsAdd;
        mBelowModalFlagsRemove = info.prevBelowModalFlagsRemove;
        // A null previous focus, whether there was none or ForgetPreModal erased it, leaves the
        // present focus alone.
        if (info.prevFocusWidget != nullptr) SetFocus(info.prevFocusWidget);
        if (info.baseModalWidget == w) break;
    }
    RefreshMouseOver();
}

void WidgetManager::ForgetPreModal(Widget* w) {
    for (PreModalInfo& info : mPreModalInfoList) {
        // Keeps RemoveBaseModal from restoring a pointer to a widget that has left the tree.
        // baseModalWidget can stay as it is, since it is only compared and not followed.
        if (info.prevBaseModalWidget == w) info.prevBaseModalWidget = nullptr;
        if (info.prevFocusWidget == w) info.prevFocusWidget = nullptr;
    }
}

void WidgetManager::DeferOverlay(Widget* w, int priority) {
    mDeferredOverlayWidgets.push_back(DeferredOverlay{w, priority});
    if (priority < mMinDeferredOverlayPriority) mMinDeferredOverlayPriority = priority;
}

void WidgetManager::AddInputFilter(WidgetInputFilter* filter) {
    mInputFilters.push_back(filter);
}

void WidgetManager::RemoveInputFilter(WidgetInputFilter* filter) {
    // The input handlers walk this list directly, so a filter must not remove itself from inside a
    // hook after which the loop goes on, such as one that answers false.
    mInputFilters.remove(filter);
}

} // namespace Tide
