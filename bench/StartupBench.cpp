// How long the game takes to show its first frame, and what one frame of the splash logos costs,
// each beside a bare baseline:
//   gameStartToFirstFrame   the game program started on the sample tree, stopping after its first
//                           frame (TIDE_TEST_FRAMES=1): process start, start-up, one frame, exit;
//   bareStartToFirstSwap    a bare program that opens an SDL window with an OpenGL context of the
//                           same size, clears it, presents once and exits;
//   bareStartSameWork       a bare program doing the game's start-up work with the raw libraries:
//                           the same window and sound device, the same files read, parsed and decoded
//                           (the list recorded from one untimed start of the game), the first
//                           frame with the first logo uploaded and drawn as the game draws it, the
//                           same files written (see BareStartSameWork.cpp);
//   splashFrame             one frame of the running game on its first logo, fully shown (the
//                           application's RunFrame: update, widget drawing, present), with the frame
//                           cap lifted; the logo is held for the whole measurement in the
//                           benchmark's own copy of the sample tree (see ScreenHold.h);
//   bareTexturedQuadFrame   one bare OpenGL frame drawing a 4:3 picture of the same size as a
//                           single textured quad over the window, then presenting;
//   bareFourTileFrame       one bare OpenGL frame doing the splash frame's work: the logo's own
//                           pixels in four textures of the sizes, targets, formats and filters the
//                           engine gives a 1024 x 768 picture (two 512 x 512 two-dimensional ones,
//                           two 512 x 256 rectangle ones), the background cleared, one blended quad
//                           per texture placed as the splash screen places the logo, presenting.
//                           When splashFrame ran before it in the same program, it reads its frame
//                           back and counts the pixels that differ from the game's (`differing`);
//   splashFrameBesideBare   the two above side by side in one run, in alternating slices of 100
//                           frames (see PairedSlices.h): each side's CPU and wall time a frame and
//                           the median CPU ratio of the slices, as counters.
// The three frame rows run for at least a quarter second of the benchmark thread's CPU time: the
// thread spends only a few per cent of a frame's wall time (the rasteriser's threads spend the rest),
// so that is about a thousand frames and five seconds. Their spread between runs is far wider than
// any one run's, so compare them over repetitions, or side by side.
// Both processes are started through the shell, so both carry the same small overhead. The two
// start-up rows report the started processes' CPU time (user and system, all their threads) per run
// as the counter cpu_ms beside the wall time. Runs headless on SDL's offscreen driver (Mesa's
// software renderer), as the tests do.
#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "app/SplashShowerWidget.h"
#include "app/TideAppBase.h"
#include "game/VelkorApp.h"
#include "bench/BarePngDecode.h"
#include "bench/PairedSlices.h"
#include "bench/ScreenHold.h"
#include "tools/SampleDataWriter.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// The sample tree with the game beside it, and a home folder, made once per run of the program.
// The held copy is the same tree with the first logo held on screen for a day.
struct Tree {
    fs::path root;
    bool ok = false;

    Tree() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        root = fs::temp_directory_path() / ("startup-bench-" + std::to_string(getpid()));
        std::error_code ec;
        fs::remove_all(root, ec);
        fs::create_directories(root / "home", ec);
        sampledata::SampleDataWriter writer;
        if (!writer.write((root / "game").string())) {
            std::fprintf(stderr, "sample tree: %s\n", writer.errorText().c_str());
            return;
        }
        fs::create_hard_link(GAME_EXECUTABLE, root / "game" / "HollowRunes", ec);
        if (ec) fs::copy_file(GAME_EXECUTABLE, root / "game" / "HollowRunes", ec);
        if (ec) return;
        fs::copy(root / "game", root / "held", fs::copy_options::recursive, ec);
        ok = !ec && benchhold::HoldFirstLogo(root / "held");
    }
    ~Tree() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    std::string home() const { return (root / "home").string(); }
    std::string game() const { return (root / "game").string(); }
    std::string held() const { return (root / "held").string(); }
};

Tree& tree() {
    static Tree t;
    return t;
}

double childCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// Runs a command through the shell and times it: the wall time, and the CPU time (user and system)
// of the processes it started, which the system adds to this process's children once they have
// been waited for. False when it failed.
bool timeCommand(const std::string& command, double& seconds, double& cpuSeconds) {
    const double cpuBegin = childCpuSeconds();
    const auto begin = std::chrono::steady_clock::now();
    const int status = std::system(command.c_str());
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    cpuSeconds = childCpuSeconds() - cpuBegin;
    return status == 0;
}

// The child's CPU time per run, in milliseconds, as a counter beside the wall time.
void reportCpu(benchmark::State& state, double cpuSeconds) {
    state.counters["cpu_ms"] = benchmark::Counter(cpuSeconds * 1e3, benchmark::Counter::kAvgIterations);
}

void gameStartToFirstFrame(benchmark::State& state) {
    Tree& t = tree();
    if (!t.ok) {
        state.SkipWithError("no sample tree");
        return;
    }
    const std::string command =
        "cd '" + t.game() + "' && HOME='" + t.home() +
        "' XDG_DATA_HOME= XDG_CONFIG_HOME= TIDE_TEST_FRAMES=1 ./HollowRunes >/dev/null 2>&1";
    // A game that finds another instance of itself running (its single-instance socket is
    // system-wide) exits quietly without a window and without a log; its run is no figure.
    const fs::path log = fs::path(t.home()) / ".local/share/QuenGames/HollowRunes_VelkorLegacy_ce/log.txt";
    double cpuTotal = 0;
    for (auto _ : state) {
        std::error_code ec;
        fs::remove(log, ec);
        double seconds = 0, cpu = 0;
        if (!timeCommand(command, seconds, cpu)) {
            state.SkipWithError("the game did not run");
            return;
        }
        if (!fs::exists(log)) {
            state.SkipWithError("the game wrote no log: another instance of it is running");
            return;
        }
        state.SetIterationTime(seconds);
        cpuTotal += cpu;
    }
    reportCpu(state, cpuTotal);
}
BENCHMARK(gameStartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void bareStartToFirstSwap(benchmark::State& state) {
    const std::string command = std::string("'") + BARE_WINDOW_PROBE + "' " + std::to_string(kWidth) + " " +
                                std::to_string(kHeight) + " >/dev/null 2>&1";
    double cpuTotal = 0;
    for (auto _ : state) {
        double seconds = 0, cpu = 0;
        if (!timeCommand(command, seconds, cpu)) {
            state.SkipWithError("the bare program did not run");
            return;
        }
        state.SetIterationTime(seconds);
        cpuTotal += cpu;
    }
    reportCpu(state, cpuTotal);
}
BENCHMARK(bareStartToFirstSwap)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The width of a PNG file from its header, or 0.
int pngWidth(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header) || header[1] != 'P' || header[2] != 'N') return 0;
    return int(header[16]) << 24 | int(header[17]) << 16 | int(header[18]) << 8 | int(header[19]);
}

// The picture the game's first frame draws: of the first logo's pictures (read from the splash
// list by the game's own reader), the narrowest at least as wide as the window, else the widest.
std::string firstLogoPicture(const Tree& t) {
    const std::string list = t.game() + "/splashes.xml";
    const auto logos = Tide::SplashShowerWidget::ReadSplashesFile(std::wstring(list.begin(), list.end()));
    if (logos.empty()) return {};
    std::vector<std::wstring> names{logos[0].fileName};
    names.insert(names.end(), logos[0].additionalFileNames.begin(), logos[0].additionalFileNames.end());
    std::vector<std::pair<int, std::string>> pictures;
    for (const std::wstring& name : names) {
        const std::string narrow(name.begin(), name.end());
        if (const int width = pngWidth(fs::path(t.game()) / narrow); width > 0) pictures.emplace_back(width, narrow);
    }
    std::stable_sort(pictures.begin(), pictures.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [width, name] : pictures)
        if (width >= kWidth) return name;
    return pictures.empty() ? std::string() : pictures.back().second;
}

// The work list of the same-work baseline, made before timing from one start of the game recorded
// with strace: every file of the game's tree and home folder the game opened, in order, by kind
// (see BareStartSameWork.cpp), and the files it wrote with the sizes they ended with, to be written
// to a folder of the bare program's own. Empty, with the reason in `error`, when it cannot be made.
std::string recordSameWorkList(const Tree& t, std::string& error) {
    // One file per thread (strace -ff), so that no call is split over two lines by another
    // thread's; the main thread, which opens the game's files, has the lowest id.
    const fs::path traces = t.root / "start-trace";
    const fs::path list = t.root / "same-work-list.txt";
    const std::string environment = "cd '" + t.game() + "' && HOME='" + t.home() +
                                    "' XDG_DATA_HOME= XDG_CONFIG_HOME= TIDE_TEST_FRAMES=1 ";
    // The first start writes the settings every later start reads; the second is recorded.
    if (std::system((environment + "./HollowRunes >/dev/null 2>&1").c_str()) != 0 ||
        !fs::create_directories(traces) ||
        std::system((environment + "strace -ff -qq -e trace=openat -o '" + (traces / "thread").string() +
                     "' ./HollowRunes >/dev/null 2>&1")
                        .c_str()) != 0) {
        error = "could not record a start of the game (strace is needed)";
        return {};
    }
    std::vector<std::pair<long, fs::path>> threads;
    for (const auto& entry : fs::directory_iterator(traces))
        threads.emplace_back(std::atol(entry.path().extension().string().c_str() + 1), entry.path());
    std::sort(threads.begin(), threads.end());
    std::string recorded;
    for (const auto& [id, file] : threads) {
        std::ifstream thread(file);
        recorded.append(std::istreambuf_iterator<char>(thread), std::istreambuf_iterator<char>());
    }
    std::istringstream in(recorded);
    std::ofstream out(list);
    const std::string home = t.home() + "/";
    const fs::path bareHome = t.root / "bare-home";
    int entries = 0;
    std::string line;
    std::vector<std::string> writes;
    while (std::getline(in, line)) {
        const size_t open = line.find("openat(AT_FDCWD, \"");
        if (open == std::string::npos) continue;
        const size_t begin = open + 18;
        const size_t end = line.find('"', begin);
        const size_t result = line.rfind(") = ");
        if (end == std::string::npos || result == std::string::npos || line.compare(result + 4, 1, "-") == 0)
            continue;
        const std::string path = line.substr(begin, end - begin);
        const std::string flags = line.substr(end, result - end);
        if (path.empty()) continue;
        const bool inHome = path.compare(0, home.size(), home) == 0;
        if (flags.find("O_DIRECTORY") != std::string::npos || (path[0] == '/' && !inHome)) continue;
        if (flags.find("O_WRONLY") != std::string::npos || flags.find("O_RDWR") != std::string::npos) {
            if (inHome) writes.push_back(path);
            continue;
        }
        const std::string extension = fs::path(path).extension().string();
        const char* kind = extension == ".xml" ? "xml"
                           : extension == ".png" ? "png"
                           : extension == ".ogg" ? (path.find("/music/") != std::string::npos ? "stream" : "sample")
                                                 : "read";
        out << kind << ' ' << path << '\n';
        ++entries;
    }
    const std::string logo = firstLogoPicture(t);
    if (!logo.empty()) out << "logo " << logo << '\n';
    for (const std::string& path : writes) {
        std::string final = path;
        if (final.size() > 4 && final.compare(final.size() - 4, 4, ".tmp") == 0) final.resize(final.size() - 4);
        std::error_code ec;
        const auto size = fs::file_size(final, ec);
        if (ec) continue;
        const fs::path target = bareHome / final.substr(home.size());
        fs::create_directories(target.parent_path(), ec);
        out << "write " << target.string() << ' ' << size << '\n';
        ++entries;
    }
    if (entries == 0 || !out) {
        error = "the recorded start opened no files";
        return {};
    }
    return list.string();
}

void bareStartSameWork(benchmark::State& state) {
    Tree& t = tree();
    if (!t.ok) {
        state.SkipWithError("no sample tree");
        return;
    }
    static std::string error;
    static const std::string list = recordSameWorkList(t, error);
    if (list.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::string command = "cd '" + t.game() + "' && HOME='" + t.home() +
                                "' XDG_DATA_HOME= XDG_CONFIG_HOME= '" + BARE_START_SAME_WORK + "' " +
                                std::to_string(kWidth) + " " + std::to_string(kHeight) + " '" + list +
                                "' >/dev/null 2>&1";
    double cpuTotal = 0;
    for (auto _ : state) {
        double seconds = 0, cpu = 0;
        if (!timeCommand(command, seconds, cpu)) {
            state.SkipWithError("the bare program did not run through its list");
            return;
        }
        state.SetIterationTime(seconds);
        cpuTotal += cpu;
    }
    reportCpu(state, cpuTotal);
}
BENCHMARK(bareStartSameWork)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The frame just presented, read back from the window (RGBA, rows from the bottom). The offscreen
// driver's window keeps its one buffer across a present, so this is the frame the loop drew.
std::vector<unsigned char> readFrame() {
    std::vector<unsigned char> pixels(size_t(kWidth) * kHeight * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// The last frame splashFrame drew, for bareFourTileFrame to compare its own with.
std::vector<unsigned char>& gameFrame() {
    static std::vector<unsigned char> frame;
    return frame;
}

// The game application with the frame cap lifted, so that a frame costs what it costs and not
// the cap's 2 ms.
class UncappedApp : public Tide::VelkorApp {
public:
    void LiftFrameCap() { mFrameCap = 1000000; }
};

// The running game held on its first logo, fully shown, with the frame cap lifted; started by
// Start and shut down when it goes out of scope.
class SplashGame {
public:
    // Starts the game on the benchmark's copy of the sample tree and runs it to its first logo; false
    // (the benchmark skipped) when it cannot.
    bool Start(benchmark::State& state) {
        Tree& t = tree();
        if (!t.ok) {
            state.SkipWithError("no sample tree");
            return false;
        }
        setenv("HOME", t.home().c_str(), 1);
        unsetenv("XDG_DATA_HOME");
        unsetenv("XDG_CONFIG_HOME");
        const std::string game = t.held();
        Tide::TideAppBase::SetExecutableFolder(std::wstring(game.begin(), game.end()));
        m_app = new UncappedApp();
        if (!m_app->Init()) {
            delete m_app;
            m_app = nullptr;
            state.SkipWithError("the game did not start");
            return false;
        }
        m_window = SDL_GL_GetCurrentWindow();
        m_context = SDL_GL_GetCurrentContext();
        m_app->LiftFrameCap();
        m_app->PreLoop();
        m_splash = dynamic_cast<Tide::SplashShowerWidget*>(m_app->GetSplashWidget());
        // Past the initial wait to the first logo fully shown, then a few frames more: the first
        // frames upload the logo's pictures.
        bool ready = benchhold::RunFramesUntil(*m_app, [this] { return Shown(); });
        for (int i = 0; ready && i < 10; ++i)
            m_app->RunFrame();
        if (!ready || !Shown()) {
            state.SkipWithError("the first logo never came fully on screen");
            return false;
        }
        m_watch = std::make_unique<benchhold::ScreenWatch>(*m_app, [splash = m_splash] {
            return "logo " + std::to_string(splash->GetIndex()) + " in state " +
                   std::to_string(splash->GetState()) + " at alpha " + std::to_string(splash->GetAlpha());
        });
        return true;
    }
    ~SplashGame() {
        if (!m_app) return;
        Enter();
        m_app->Shutdown();
        delete m_app;
    }
    // Makes the game's window and context current again (after a bare frame's).
    void Enter() const { SDL_GL_MakeCurrent(m_window, m_context); }
    // One frame of the game, finished.
    void Frame() const {
        m_app->RunFrame();
        glFinish();
    }
    // Empty while the logo is still on show as it was at the start; else what changed.
    std::string Changes() const { return m_watch ? m_watch->Changes() : "the game was not started"; }

private:
    bool Shown() const {
        return m_splash && m_splash->GetState() == Tide::SplashShowerWidget::kStateShowing &&
               m_splash->GetIndex() == 0;
    }

    UncappedApp* m_app = nullptr;
    Tide::SplashShowerWidget* m_splash = nullptr;
    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
    std::unique_ptr<benchhold::ScreenWatch> m_watch;
};

void splashFrame(benchmark::State& state) {
    SplashGame game;
    if (!game.Start(state)) return;
    for (auto _ : state)
        game.Frame();
    gameFrame() = readFrame();
    const std::string changes = game.Changes();
    if (!changes.empty()) state.SkipWithError(("the logo did not last the measurement: " + changes).c_str());
}
BENCHMARK(splashFrame)->Unit(benchmark::kMicrosecond)->MinTime(0.25);

// The bare frames' window: SDL's video, a window of the game's size and an OpenGL context with no
// wait for the display, closed again when it goes out of scope.
struct BareWindow {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool video = false;

    bool Open(benchmark::State& state) {
        video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (!video) {
            state.SkipWithError("no video");
            return false;
        }
        window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                                  SDL_WINDOW_OPENGL);
        context = window ? SDL_GL_CreateContext(window) : nullptr;
        if (!context) {
            state.SkipWithError("no OpenGL window");
            return false;
        }
        SDL_GL_SetSwapInterval(0);
        return true;
    }
    // The window's pixels as the view, the top-left pixel's corner at (0, 0).
    void SetPixelView() const {
        glViewport(0, 0, kWidth, kHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, kWidth, kHeight, 0, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    ~BareWindow() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

void bareTexturedQuadFrame(benchmark::State& state) {
    BareWindow bare;
    if (!bare.Open(state)) return;
    SDL_Window* window = bare.window;
    // A picture of the logo's size in a power-of-two texture, as the engine uploads it.
    const int texW = 1024, texH = 1024;
    std::vector<uint32_t> pixels(size_t(texW) * texH, 0xFF2470D6u);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texW, texH, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    bare.SetPixelView();
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const float u = float(kWidth) / texW, v = float(kHeight) / texH;
    for (auto _ : state) {
        glClearColor(0.0f, 53.0f / 255.0f, 101.0f / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glBegin(GL_QUADS);
        glTexCoord2f(0, 0);
        glVertex2f(0, 0);
        glTexCoord2f(u, 0);
        glVertex2f(float(kWidth), 0);
        glTexCoord2f(u, v);
        glVertex2f(float(kWidth), float(kHeight));
        glTexCoord2f(0, v);
        glVertex2f(0, float(kHeight));
        glEnd();
        SDL_GL_SwapWindow(window);
        glFinish();
    }
    glDeleteTextures(1, &texture);
}
BENCHMARK(bareTexturedQuadFrame)->Unit(benchmark::kMicrosecond)->MinTime(0.25);

// The bare four-tile frame's stage: a window and context of its own, the first logo's pixels in
// four textures as the engine keeps a 1024 x 768 picture, and the view and blending its frames draw
// with.
class FourTileLogo {
public:
    // Decodes the logo, opens the window (its context current) and uploads the textures; false (the
    // benchmark skipped) when it cannot.
    bool Open(benchmark::State& state) {
        Tree& t = tree();
        if (!t.ok) {
            state.SkipWithError("no sample tree");
            return false;
        }
        // The logo the game shows first, decoded straight into RGBA.
        const std::string name = firstLogoPicture(t);
        std::ifstream file(fs::path(t.game()) / name, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        std::unique_ptr<unsigned char[]> logo;
        std::vector<png_bytep> rows;
        if (name.empty() || bytes.size() < 26 || bytes[25] != 6 || !benchpng::bareDecode(bytes, logo, rows) ||
            pngWidth(fs::path(t.game()) / name) != kWidth || rows.size() != size_t(kHeight)) {
            state.SkipWithError("the first logo is not a 1024 x 768 RGBA picture");
            return false;
        }
        if (!m_bare.Open(state)) return false;
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, kWidth);
        for (Tile& tile : m_tiles) {
            glGenTextures(1, &tile.texture);
            glBindTexture(tile.target, tile.texture);
            glTexParameteri(tile.target, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(tile.target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(tile.target, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(tile.target, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glTexImage2D(tile.target, 0, GL_RGBA8, tile.width, tile.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         rows[size_t(tile.y)] + size_t(tile.x) * 4);
        }
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        m_bare.SetPixelView();
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glColor4ub(255, 255, 255, 255);
        return true;
    }
    ~FourTileLogo() {
        if (!m_bare.context) return;
        Enter();
        for (const Tile& tile : m_tiles)
            if (tile.texture) glDeleteTextures(1, &tile.texture);
    }
    // Makes the stage's window and context current again (after the game's frames).
    void Enter() const { SDL_GL_MakeCurrent(m_bare.window, m_bare.context); }
    // One frame: the background cleared, one blended quad per texture, presented and finished.
    void Frame() const {
        // The splash screen shows the logo over the window's full width and its height less one
        // row, centred on the row boundary at 383 (half of 767 rounded down): from -0.5 to 766.5.
        const float sy = float(kHeight - 1) / float(kHeight), y0 = -0.5f;
        glClearColor(0.0f, 53.0f / 255.0f, 101.0f / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        for (const Tile& tile : m_tiles) {
            const bool rectangle = tile.target == GL_TEXTURE_RECTANGLE_ARB;
            const float u = rectangle ? float(tile.width) : 1.0f, v = rectangle ? float(tile.height) : 1.0f;
            const float left = float(tile.x), right = float(tile.x + tile.width);
            const float top = y0 + float(tile.y) * sy, bottom = y0 + float(tile.y + tile.height) * sy;
            glEnable(tile.target);
            glBindTexture(tile.target, tile.texture);
            glBegin(GL_QUADS);
            glTexCoord2f(0, 0);
            glVertex2f(left, top);
            glTexCoord2f(u, 0);
            glVertex2f(right, top);
            glTexCoord2f(u, v);
            glVertex2f(right, bottom);
            glTexCoord2f(0, v);
            glVertex2f(left, bottom);
            glEnd();
            glDisable(tile.target);
        }
        SDL_GL_SwapWindow(m_bare.window);
        glFinish();
    }

private:
    // The four quarters of the picture (the lower two 256 rows high), each in a texture of its own:
    // a square one is a two-dimensional texture, the others rectangle textures, addressed in texels.
    struct Tile {
        int x, y, width, height;
        GLenum target;
        GLuint texture;
    };
    BareWindow m_bare;
    Tile m_tiles[4] = {{0, 0, 512, 512, GL_TEXTURE_2D, 0},
                       {512, 0, 512, 512, GL_TEXTURE_2D, 0},
                       {0, 512, 512, 256, GL_TEXTURE_RECTANGLE_ARB, 0},
                       {512, 512, 512, 256, GL_TEXTURE_RECTANGLE_ARB, 0}};
};

void bareFourTileFrame(benchmark::State& state) {
    FourTileLogo stage;
    if (!stage.Open(state)) return;
    for (auto _ : state)
        stage.Frame();
    if (gameFrame().size() == size_t(kWidth) * kHeight * 4) {
        const std::vector<unsigned char> frame = readFrame();
        size_t differing = 0;
        for (size_t i = 0; i < frame.size(); i += 4)
            differing += std::memcmp(&frame[i], &gameFrame()[i], 3) != 0 ? 1 : 0;
        state.counters["differing"] = double(differing);
    }
}
BENCHMARK(bareFourTileFrame)->Unit(benchmark::kMicrosecond)->MinTime(0.25);

// The splash frame and the bare four-tile frame side by side in one run, each in its own window and
// context, in alternating slices of 100 frames (see PairedSlices.h).
void splashFrameBesideBare(benchmark::State& state) {
    SplashGame game;
    if (!game.Start(state)) return;
    FourTileLogo stage;
    if (!stage.Open(state)) return;
    const benchpair::Side ours{[&game] { game.Enter(); }, [&game] { game.Frame(); }};
    const benchpair::Side bare{[&stage] { stage.Enter(); }, [&stage] { stage.Frame(); }};
    benchpair::Result result;
    for (auto _ : state)
        result = benchpair::Run(ours, bare, 20, 100);
    game.Enter();
    const std::string changes = game.Changes();
    if (!changes.empty()) {
        state.SkipWithError(("the logo did not last the measurement: " + changes).c_str());
        return;
    }
    benchpair::Report(state, result);
}
BENCHMARK(splashFrameBesideBare)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
