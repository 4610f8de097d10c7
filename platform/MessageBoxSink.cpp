#include "platform/MessageBoxSink.h"

#include "platform/ExitSave.h"
#include "platform/TerminationWatch.h"

#include <SDL.h>
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace platform {
namespace {

// How often the caller's thread looks for a termination request while a box is up.
constexpr auto kTerminationPoll = std::chrono::milliseconds(20);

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

// SDL's X11 box runs in a process of its own, forked by the thread that shows it, which waits for
// it. When the program ends while the box is up, that process must go with it, or the box would
// stay on the desktop with no program behind it: a process forked while a box is being shown is
// killed when the thread that forked it ends (and so when the program does).
thread_local bool t_showingBox = false;
pid_t g_boxParent = 0;

void onForkedChild() {
    if (!t_showingBox) return;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The program may have ended between the fork and the line above.
    if (getppid() != g_boxParent) _exit(1);
}

void registerForkHook() {
    static std::once_flag once;
    std::call_once(once, [] { pthread_atfork(nullptr, nullptr, onForkedChild); });
}

bool showSdlBox(const std::string& caption, const std::string& text) {
    g_boxParent = getpid();
    t_showingBox = true;
    const bool shown =
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, caption.c_str(), text.c_str(), nullptr) == 0;
    t_showingBox = false;
    return shown;
}

// A box shown by a helper thread while the caller's thread waits for its answer. SDL's box blocks
// the thread that shows it in a wait of its own that no signal ends; the caller, free, watches for
// the system's request to end the program and, when it comes, makes the saves a close makes and
// ends the program with the box still up.
class SdlMessageBoxSink : public MessageBoxSink {
public:
    bool show(const std::string& caption, const std::string& text) override {
        // A box the end's own saves raise would hold the end up until the watchdog's time ran out.
        if (!hasDisplay() || ExitSave::isEnding()) return false;
        registerForkHook();
        struct Answer {
            std::mutex lock;
            std::condition_variable done;
            bool answered = false;
            bool shown = false;
        };
        // Shared: a caller that ends the program never joins the helper.
        auto answer = std::make_shared<Answer>();
        TerminationWatch watch;
        std::thread helper;
        try {
            helper = std::thread([answer, caption, text] {
                const bool shown = showSdlBox(caption, text);
                std::lock_guard<std::mutex> guard(answer->lock);
                answer->shown = shown;
                answer->answered = true;
                answer->done.notify_all();
            });
        } catch (const std::system_error&) {
            // No thread to spare: the box is shown here, and only its answer ends it.
            return showSdlBox(caption, text);
        }
        std::unique_lock<std::mutex> lock(answer->lock);
        for (;;) {
            if (TerminationWatch::requested()) {
                lock.unlock();
                ExitSave::saveAndEnd("the system asked the game to end while a message box was up");
            }
            if (answer->answered) break;
            answer->done.wait_for(lock, kTerminationPoll);
        }
        lock.unlock();
        helper.join();
        return answer->shown;
    }
};

SdlMessageBoxSink g_default;
std::atomic<MessageBoxSink*> g_current{nullptr};

} // namespace

MessageBoxSink& MessageBoxSink::current() {
    MessageBoxSink* sink = g_current.load();
    return sink ? *sink : g_default;
}

void MessageBoxSink::install(MessageBoxSink* sink) {
    g_current.store(sink);
}

} // namespace platform
