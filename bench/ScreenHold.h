// Holding one screen of the game for a whole measurement. A screen benchmark times frames of one
// screen only; if the screen ends during the measurement (the sample logos last a few seconds),
// the figures mix in whatever comes next - the intro movie, the loading screen, the menu. So a
// screen benchmark:
//   1. makes the screen last longer than any measurement, in its own copy of the sample tree
//      (for the logos: `HoldFirstLogo` rewrites "splashes.xml");
//   2. runs frames until the screen is in the state it means to time (`RunFramesUntil`);
//   3. notes the screens with a `ScreenWatch` before timing and asks it afterwards whether the
//      same screen is still there in the same state, and reports an error instead of figures when
//      it is not.
#pragma once

#include "app/TideAppBase.h"
#include "framework/Widget.h"
#include "framework/WidgetManager.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace benchhold {

// A day, in the logos' milliseconds: longer than any benchmark runs.
constexpr int kHoldMs = 24 * 60 * 60 * 1000;

// Rewrites the "splashes.xml" of a game folder so that its first logo (the publisher's, in every
// size the sample has) is fully shown from its first frame and held for a day. The pictures are
// the sample's own.
inline bool HoldFirstLogo(const std::filesystem::path& gameFolder) {
    const std::filesystem::path path = gameFolder / "splashes.xml";
    std::FILE* file = std::fopen(path.string().c_str(), "wb");
    if (!file) return false;
    const std::string text =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<Splashes>\n"
        "    <Splash fileName=\"res/images/splash/publisher.png\" "
        "additionFileName1=\"res/images/splash/publisher_small.png\" showingTime=\"0\" showedTime=\"" +
        std::to_string(kHoldMs) + "\"/>\n</Splashes>\n";
    const bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && ok;
}

// Runs frames until `reached` answers true, for at most `limit` of wall time; false when it never
// did.
inline bool RunFramesUntil(Tide::TideAppBase& app, const std::function<bool()>& reached,
                           std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!reached()) {
        if (std::chrono::steady_clock::now() > end || app.IsQuitting()) return false;
        app.RunFrame();
    }
    return true;
}

// Notes the screens on show (the widget manager's top-level widgets) and a description of the
// state of the one under test, and tells afterwards whether both are unchanged: any screen or
// fade added or removed, or a change of state, spoils the measurement.
class ScreenWatch {
public:
    using Describe = std::function<std::string()>;

    ScreenWatch(Tide::TideAppBase& app, Describe describe)
        : m_app(app), m_describe(std::move(describe)), m_screens(Screens()), m_state(m_describe()) {}

    // Empty when the same screens are on show and the state is the same; else what changed.
    std::string Changes() const {
        if (Screens() != m_screens) return "the screens on show changed";
        const std::string now = m_describe();
        if (now != m_state) return "the screen went from " + m_state + " to " + now;
        return {};
    }

private:
    std::vector<Tide::Widget*> Screens() const {
        Tide::WidgetManager* manager = m_app.GetWidgetManager();
        if (!manager) return {};
        return {manager->Children().begin(), manager->Children().end()};
    }

    Tide::TideAppBase& m_app;
    Describe m_describe;
    std::vector<Tide::Widget*> m_screens;
    std::string m_state;
};

} // namespace benchhold
