#include "platform/MessageBoxSink.h"

#include <SDL.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

bool hasDisplay() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) return false;
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        const char* current = SDL_GetCurrentVideoDriver();
        return current && std::strcmp(current, "offscreen") != 0 && std::strcmp(current, "dummy") != 0;
    }
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

class SdlMessageBoxSink : public MessageBoxSink {
public:
    bool show(const std::string& caption, const std::string& text) override {
        if (!hasDisplay()) return false;
        return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, caption.c_str(), text.c_str(), nullptr) == 0;
    }
};

SdlMessageBoxSink g_default;
std::atomic<MessageBoxSink*> g_current{nullptr};

} // namespace

MessageBoxSink& MessageBoxSink::current() {
    MessageBoxSink* sink = g_current.load();
    return sink ? *sink : g_default;
}

void MessageBoxSink::install(MessageBoxSink* sink) { g_current.store(sink); }

} // namespace platform
