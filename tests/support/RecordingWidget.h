/*
 * Logs the input, focus, drawing and update calls a widget receives. KeyDown, GotFocus, LostFocus
 * and Update write their entry first and then call Tide::Widget, so whatever the base call causes
 * is logged after it. The other hooks only log and replace the base behaviour. Widgets given one
 * list interleave their entries in call order, told apart by name.
 */
#pragma once
#include "framework/Graphics.h"
#include "framework/Widget.h"

#include <string>
#include <vector>

namespace testsupport {

// A widget that writes every hook it receives into a shared log as "<name>.<hook> <args>", so a
// test can compare the exact order of calls across several widgets.
class RecordingWidget : public Tide::Widget {
public:
    RecordingWidget(std::string name, std::vector<std::string>* log, int x = 0, int y = 0, int w = 0,
                    int h = 0)
        : mName(std::move(name)), mLog(log) {
        // The bounds are written straight into the base fields, so placing the widget adds no
        // entry to the log.
        mX = x;
        mY = y;
        mWidth = w;
        mHeight = h;
    }

    void MouseEnter() override { Add("MouseEnter"); }
    void MouseLeave() override { Add("MouseLeave"); }
    void MouseMove(int x, int y) override { Add("MouseMove " + Args({x, y})); }
    void MouseDrag(int x, int y) override { Add("MouseDrag " + Args({x, y})); }
    void OnMouseDown(int x, int y, int button, int clicks) override {
        Add("OnMouseDown " + Args({x, y, button, clicks}));
    }
    void OnMouseUp(int x, int y, int button, int clicks) override {
        Add("OnMouseUp " + Args({x, y, button, clicks}));
    }
    void MouseWheel(int notches) override { Add("MouseWheel " + Args({notches})); }
    void KeyChar(int c) override { Add("KeyChar " + Args({c})); }
    void KeyDown(int key) override {
        Add("KeyDown " + Args({key}));
        Tide::Widget::KeyDown(key);
    }
    void KeyUp(int key) override { Add("KeyUp " + Args({key})); }
    void GotFocus() override {
        Add("GotFocus");
        Tide::Widget::GotFocus();
    }
    void LostFocus() override {
        Add("LostFocus");
        Tide::Widget::LostFocus();
    }
    // The entry is shorter than the method's name: expect "HandCursor on", not "ShowHandCursor
    // on".
    void ShowHandCursor(bool show) override { Add(show ? "HandCursor on" : "HandCursor off"); }
    // Logs where the drawing context's origin lies when the widget draws.
    void Draw(Tide::Graphics& g) override {
        // The casts cut fractions toward zero, so an origin of 10.9 is logged as 10.
        Add("Draw " + Args({static_cast<int>(g.transX), static_cast<int>(g.transY)}));
    }
    void DrawOverlay(Tide::Graphics& g, int priority) override {
        // The priority comes before the origin: priority 1 at 40,20 logs "DrawOverlay 1,40,20".
        Add("DrawOverlay " + Args({priority, static_cast<int>(g.transX), static_cast<int>(g.transY)}));
    }
    void Update() override {
        Add("Update");
        Tide::Widget::Update();
    }

    void Add(const std::string& entry) {
        // A null log turns recording off, while the hooks that call the base class still do so.
        if (mLog != nullptr) mLog->push_back(mName + "." + entry);
    }
    // The comma goes before each value but the first, which finds the string still empty: {3, 4,
    // 1} gives "3,4,1".
    static std::string Args(std::initializer_list<int> values) {
        std::string s;
        for (int v : values)
            s += (s.empty() ? "" : ",") + std::to_string(v);
        return s;
    }

    std::string mName;
    std::vector<std::string>* mLog;
};

} // namespace testsupport
