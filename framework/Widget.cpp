/*
 * Supplies the default behaviour of a widget: state changes that keep redrawing and the mouse-over
 * state up to date, and input hooks that mostly do nothing. Setters that change something visible
 * mark the widget dirty through its container, and those that can change what lies under the mouse
 * also tell the manager, if there is one. Raw click codes arrive in MouseDown and MouseUp, which
 * split them into a button and a click count for the OnMouse hooks.
 */
#include "framework/Widget.h"

#include "engine/KEvent.h"
#include "framework/WidgetManager.h"

#include <cstddef>

namespace Tide {

namespace {
const Color kOpaqueBlack{0, 0, 0, 255};

// Click codes of the application: 1 left, 2 left double, -1 right, -2 right double, 3 middle.
void SplitClickCode(int code, int& button, int& clicks) {
    // Buttons come out as 0 left, 1 right and 2 middle: code -2 gives button 1 with 2 clicks. The
    // middle code must be tested first, or it would count as three left clicks.
    if (code == 3) {
        button = 2;
        clicks = 1;
    } else if (code < 0) {
        button = 1;
        clicks = -code;
    } else {
        button = 0;
        clicks = code;
    }
}
} // namespace

Widget::Widget() = default;
Widget::~Widget() = default;

void Widget::OrderChanged() {}
void Widget::ScreenSizeChanged(int, int) {}

void Widget::SetVisible(bool visible) {
    if (mVisible == visible) return;
    mVisible = visible;
    // A hidden widget uncovers what was behind it, so hiding needs the full marking, which also
    // walks the siblings behind.
    if (visible)
        MarkDirty();
    else
        MarkDirtyFull();
    if (mWidgetManager != nullptr) mWidgetManager->RefreshMouseOver();
}

void Widget::SetColors(const int32_t colors[][4], int count) {
    mColors.clear();
    for (int i = 0; i < count; ++i)
        SetColor(i, Color{colors[i][0], colors[i][1], colors[i][2], colors[i][3]});
    MarkDirty();
}

void Widget::SetColors(const int32_t colors[][3], int count) {
    mColors.clear();
    for (int i = 0; i < count; ++i)
        SetColor(i, Color{colors[i][0], colors[i][1], colors[i][2], 255});
    MarkDirty();
}

void Widget::SetColor(int index, const Color& color) {
    if (index < 0) return;
    // Gaps are filled with opaque black: setting index 3 in an empty table makes four entries,
    // with 0 to 2 black.
    if (static_cast<size_t>(index) >= mColors.size())
        mColors.resize(static_cast<size_t>(index) + 1, kOpaqueBlack);
    mColors[static_cast<size_t>(index)] = color;
    MarkDirty();
}

Color Widget::GetColor(int index, const Color& fallback) {
    if (index < 0 || static_cast<size_t>(index) >= mColors.size()) return fallback;
    return mColors[static_cast<size_t>(index)];
}

// The reference points into the table, so it must not be kept across a call that grows or clears
// the colours.
const Color& Widget::GetColor(int index) {
    if (index < 0 || static_cast<size_t>(index) >= mColors.size()) return kOpaqueBlack;
    return mColors[static_cast<size_t>(index)];
}

void Widget::SetDisabled(bool disabled) {
    if (mDisabled == disabled) return;
    mDisabled = disabled;
    if (disabled && mWidgetManager != nullptr) mWidgetManager->ForgetWidget(this);
    MarkDirty();
    // Lets the manager update the hover state from the last known mouse position instead of
    // waiting for the next mouse move.
    if (!disabled && mWidgetManager != nullptr &&
        Contains(mWidgetManager->mLastMouseX, mWidgetManager->mLastMouseY))
        mWidgetManager->UpdateMouseOver(mWidgetManager->mLastMouseX, mWidgetManager->mLastMouseY);
}

void Widget::ShowHandCursor(bool) {}

void Widget::Resize(const Rect& r) {
    Resize(r.x, r.y, r.width, r.height);
}

void Widget::Resize(int x, int y, int w, int h) {
    if (mX == x && mY == y && mWidth == w && mHeight == h) return;
    // The old area is redrawn first, then the new one.
    MarkDirtyFull();
    mX = x;
    mY = y;
    // A negative width or height keeps the present one: a 50 by 20 widget resized with w = -1 and
    // h = 30 becomes 50 by 30.
    if (w >= 0) mWidth = w;
    if (h >= 0) mHeight = h;
    MarkDirty();
    if (mWidgetManager != nullptr) mWidgetManager->RefreshMouseOver();
}

void Widget::Move(int x, int y) {
    Resize(x, y, mWidth, mHeight);
}

bool Widget::WantsFocus() {
    return mWantsFocus;
}

void Widget::DrawOverlay(Graphics& g, int) {
    DrawOverlay(g);
}
void Widget::DrawOverlay(Graphics&) {}
// Overrides must call this version or set mHasFocus themselves, as nothing else here turns it on.
void Widget::GotFocus() {
    mHasFocus = true;
}
void Widget::LostFocus() {
    mHasFocus = false;
}
void Widget::AppResumed() {}
void Widget::AppPaused() {}
void Widget::KeyChar(int) {}

void Widget::KeyDown(int key) {
    if (key != K_VK_TAB || mWidgetManager == nullptr) return;
    const bool shift = mWidgetManager->IsKeyDown(K_VK_L_SHIFT) || mWidgetManager->IsKeyDown(K_VK_R_SHIFT);
    Widget* target = shift ? mTabPrev : mTabNext;
    if (target != nullptr) mWidgetManager->SetFocus(target);
}

void Widget::KeyUp(int) {}
void Widget::MouseEnter() {}
void Widget::MouseLeave() {}
void Widget::MouseMove(int, int) {}
void Widget::OnMouseDown(int, int, int, int) {}

void Widget::MouseDown(int x, int y, int clickCode) {
    int button = 0, clicks = 0;
    SplitClickCode(clickCode, button, clicks);
    OnMouseDown(x, y, button, clicks);
}

void Widget::OnMouseUp(int, int, int, int) {}

void Widget::MouseUp(int x, int y, int clickCode) {
    // The release hook runs before OnMouseUp and does not learn which button it was.
    MouseReleased(x, y);
    int button = 0, clicks = 0;
    SplitClickCode(clickCode, button, clicks);
    OnMouseUp(x, y, button, clicks);
}

void Widget::MouseReleased(int, int) {}
void Widget::MouseDrag(int, int) {}
void Widget::MouseWheel(int) {}
// FindWidgetAt asks this with local coordinates; an override returning false lets the search go on
// to the siblings behind.
bool Widget::IsPointVisible(int, int) {
    return true;
}

// Zero and negative values count as one digit; 1234 is divided three times and gives 4.
int Widget::CountDigits(int value) {
    int digits = 1;
    while (value >= 10) {
        value /= 10;
        ++digits;
    }
    return digits;
}

bool Widget::Contains(int x, int y) {
    // The point is in the parent's coordinates, as mX and mY are. Right and bottom edges are
    // outside: x = 10 with width 5 covers 10 to 14.
    return x >= mX && x < mX + mWidth && y >= mY && y < mY + mHeight;
}

// The area FindWidgetAt tests for the mouse. With mX 10, width 100 and insets of 5 left and 15
// right it starts at 15 and is 80 wide; negative insets enlarge it.
Rect Widget::GetInsetRect() {
    return Rect{mX + mMouseInsetLeft, mY + mMouseInsetTop, mWidth - mMouseInsetLeft - mMouseInsetRight,
                mHeight - mMouseInsetTop - mMouseInsetBottom};
}

} // namespace Tide
