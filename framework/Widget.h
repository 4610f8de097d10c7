#pragma once
#include "core/Color.h"
#include "framework/WidgetContainer.h"

#include <vector>

namespace Tide {

// A node of the widget tree that takes input: visibility, enabling, focus, a colour table, mouse
// insets, tab links and the input hooks, all empty by default. Every screen is a Widget. Mouse
// coordinates given to the hooks are local to the widget.
class Widget : public WidgetContainer {
public:
    Widget();
    ~Widget() override;

    virtual void OrderChanged();
    virtual void ScreenSizeChanged(int width, int height);
    virtual void SetVisible(bool visible);
    virtual void SetColors(const int32_t colors[][4], int count);
    virtual void SetColors(const int32_t colors[][3], int count);
    virtual void SetColor(int index, const Color& color);
    virtual Color GetColor(int index, const Color& fallback);
    virtual const Color& GetColor(int index);
    virtual void SetDisabled(bool disabled);
    virtual void ShowHandCursor(bool show);
    virtual void Resize(const Rect& r);
    virtual void Resize(int x, int y, int w, int h);
    virtual void Move(int x, int y);
    virtual bool WantsFocus();
    virtual void DrawOverlay(Graphics& g, int priority);
    virtual void DrawOverlay(Graphics& g);
    virtual void GotFocus();
    virtual void LostFocus();
    virtual void AppResumed();
    virtual void AppPaused();
    virtual void KeyChar(int character);
    virtual void KeyDown(int key);
    virtual void KeyUp(int key);
    virtual void MouseEnter();
    virtual void MouseLeave();
    virtual void MouseMove(int x, int y);
    virtual void OnMouseDown(int x, int y, int button, int clicks);
    virtual void MouseDown(int x, int y, int clickCode);
    virtual void OnMouseUp(int x, int y, int button, int clicks);
    virtual void MouseUp(int x, int y, int clickCode);
    virtual void MouseReleased(int x, int y);
    virtual void MouseDrag(int x, int y);
    virtual void MouseWheel(int notches);
    virtual bool IsPointVisible(int x, int y);
    virtual int CountDigits(int value);
    virtual bool Contains(int x, int y);
    virtual Rect GetInsetRect();

    bool mVisible = true;
    bool mMouseVisible = true;
    bool mDisabled = false;
    bool mHasFocus = false;
    bool mIsDown = false;
    bool mIsOver = false;
    bool mHasTransparencies = false;
    std::vector<Color> mColors;
    int32_t mMouseInsetLeft = 0, mMouseInsetTop = 0, mMouseInsetRight = 0, mMouseInsetBottom = 0;
    bool mDoFinger = false; // hand cursor on hover
    bool mWantsFocus = false;
    Widget* mTabPrev = nullptr;
    Widget* mTabNext = nullptr;
};

} // namespace Tide
