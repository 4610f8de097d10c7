#pragma once
#include "engine/KEvent.h"
#include "engine/KFactories.h"
#include "engine/KInput.h"
#include "engine/KWindow.h"
#include "engine/d3d/KWindowD3D.h"
#include "engine/d3d/KWindowD3D9.h"
#include "platform/SdlEvents.h"
#include "platform/SdlWindow.h"
#include "platform/WinMessages.h"
#include "tests/support/FailingDirect3D.h"
#include "tests/support/FakeClock.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// What the tests of both Direct3D windows share: a window of either version opened on the failing
// device layer, with the log captured, the device loops' waits recorded instead of slept (they move
// the fake clock), and the failed-check report recorded instead of ending the process.
namespace kwindowd3dtest {

// Every wait the window asked for, in milliseconds.
inline std::vector<int>& sleeps() {
    static std::vector<int> recorded;
    return recorded;
}
inline testsupport::FakeClock*& fakeClock() {
    static testsupport::FakeClock* clock = nullptr;
    return clock;
}
inline void recordSleep(int ms) {
    sleeps().push_back(ms);
    if (fakeClock()) fakeClock()->advance(ms);
}

struct AssertReport {
    std::string source;
    int line = 0;
};
inline std::vector<AssertReport>& asserts() {
    static std::vector<AssertReport> reports;
    return reports;
}
inline void recordAssert(const char* source, int line) {
    asserts().push_back({source ? source : "", line});
}

inline std::vector<KEvent>& events() {
    static std::vector<KEvent> recorded;
    return recorded;
}
inline bool recordEvent(KEvent* e) {
    events().push_back(*e);
    return true;
}

// Counts of a log line among the captured ones.
inline int countLines(const testsupport::LogCapture& log, const std::string& line) {
    const std::vector<std::string> all = log.lines();
    return int(std::count(all.begin(), all.end(), line));
}

// Index of the first line equal to `line` at or after `from`; the line count when there is none.
inline size_t indexOfLine(const std::vector<std::string>& lines, const std::string& line, size_t from = 0) {
    for (size_t i = from; i < lines.size(); ++i)
        if (lines[i] == line) return i;
    return lines.size();
}

// Sets TIDE_RENDERER (or removes it) for one scope and puts the old value back.
class RendererSetting {
public:
    explicit RendererSetting(const char* value) {
        if (const char* old = std::getenv("TIDE_RENDERER")) m_old = old;
        if (value)
            setenv("TIDE_RENDERER", value, 1);
        else
            unsetenv("TIDE_RENDERER");
    }
    ~RendererSetting() {
        if (m_old)
            setenv("TIDE_RENDERER", m_old->c_str(), 1);
        else
            unsetenv("TIDE_RENDERER");
    }

private:
    std::optional<std::string> m_old;
};

// The hooks of one test: waits and failed checks recorded, the clock faked.
class WindowHooks {
public:
    WindowHooks() {
        sleeps().clear();
        asserts().clear();
        events().clear();
        fakeClock() = &m_clock;
        KWindowD3DBase::setSleeper(recordSleep);
        KWindowD3DBase::setAssertHandler(recordAssert);
    }
    ~WindowHooks() {
        KWindowD3DBase::setSleeper(nullptr);
        KWindowD3DBase::setAssertHandler(nullptr);
        fakeClock() = nullptr;
    }
    testsupport::FakeClock& clock() { return m_clock; }

private:
    testsupport::FakeClock m_clock{1000};
};

// A window of version 9 or 8 made by the factory (so that pictures and batches match it), on the
// failing layer. Members are declared in the order they must go: the window before the layer.
class D3DWindowFixture {
public:
    explicit D3DWindowFixture(int version) : m_version(version) {}
    ~D3DWindowFixture() { window.reset(); }

    // Opens a windowed game window of the size; false when it cannot be opened.
    bool open(int width = 320, int height = 240, bool windowed = true) {
        window.reset(static_cast<KWindowD3DBase*>(createKWindow(m_version == 9 ? K_RENDERER_D3D9 : K_RENDERER_D3D8)));
        if (!window) return false;
        return window->createGameWindow(width, height, 32, windowed, "d3d window test");
    }
    // Opens `window` (owned from here on), made outside the factory, with the factory's renderer
    // chosen for its version so that pictures and batches match it.
    bool openWindow(KWindowD3DBase* made, int width = 320, int height = 240, bool windowed = true) {
        window.reset();
        delete createKWindow(m_version == 9 ? K_RENDERER_D3D9 : K_RENDERER_D3D8);
        window.reset(made);
        return window->createGameWindow(width, height, 32, windowed, "d3d window test");
    }
    const char* prefix() const { return m_version == 9 ? "D3D9: " : "D3D8: "; }
    testsupport::FailingDirect3D::Control& control() { return layer.control(); }

    testsupport::LogCapture log;
    WindowHooks hooks;
    testsupport::ScopedFailingDirect3D layer;
    std::unique_ptr<KWindowD3DBase> window;

private:
    int m_version;
};

// A window whose fields a test sets directly, for the arithmetic that needs no device.
template <class Window> class FieldWindow : public Window {
public:
    void setGame(int width, int height, bool fullScreen, bool aspectCorrection) {
        this->m_gameWidth = width;
        this->m_gameHeight = height;
        this->m_fullScreen = fullScreen;
        this->m_aspectCorrection = aspectCorrection;
    }
    float scale() const { return this->m_gameScale; }
};

// A window that counts how often it minimised itself (the offscreen driver keeps no such state).
template <class Window> class MinimizeCounter : public Window {
public:
    void minimize() override {
        ++minimized;
        Window::minimize();
    }
    int minimized = 0;
};

} // namespace kwindowd3dtest
