#include "tests/support/ScriptedVelkorGame.h"

#include "core/CommonHelpers.h"
#include "core/DataFolderWriteFailure.h"
#include "core/Profile.h"
#include "core/UserAccounts.h"
#include "framework/SoundEffectTable.h"
#include "framework/WidgetManager.h"
#include "platform/FileSystem.h"
#include "platform/SdlEvents.h"
#include "platform/TextCodec.h"
#include "scenes/QuenScene.h"
#include "scenes/SceneManager.h"
#include "scenes/ShadowSceneWidget.h"
#include "tests/support/DataGaps.h"

#include <SDL.h>

#include <unistd.h>

#include <fstream>
#include <map>

namespace testsupport {

namespace {

// The player state a fresh process starts with: no account loaded, no values.
void ForgetPlayer() {
    Tide::Profile& profile = *Tide::Profile::GetInstance();
    profile.SetUserId(-1);
    profile.SetSaveSlot(0);
    profile.Clear();
    Tide::CurrentUserId = -1;
}

// The input a fresh process starts with: no key or button held, the pointer at the window's corner
// in unscaled units. The events of a game played before in this process left the pointer where its
// last click was, and the next game's first scene would find it there.
void ForgetInput() {
    platform::SdlEvents::resetInputState();
    platform::SdlEvents::setPointerScale(1.0f, 1.0f);
    platform::SdlEvents::warpPointer(nullptr, 0, 0);
}

void PushMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
}

void PushLeftButton(bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

// The games started in this process so far.
uint64_t g_gamesStarted = 0;

// The serial number each address was last handed out with, by any game of the process: a scene
// remembered from a game that has ended keeps its number, which the next game never gives.
std::map<const Tide::QuenScene*, uint64_t>& HandedOut() {
    static std::map<const Tide::QuenScene*, uint64_t> handedOut;
    return handedOut;
}

} // namespace

SceneMark::SceneMark(const Tide::QuenScene* handedOut) : scene(handedOut) {
    if (handedOut == nullptr) return;
    const auto known = HandedOut().find(handedOut);
    if (known != HandedOut().end()) serial = known->second;
}

ScriptedVelkorGame::ScriptedVelkorGame(const std::string& gameFolder, const std::string& tag,
                                       const std::string& home, const std::vector<std::string>& expectedBoxes,
                                       GameWindowSize window)
    : m_home(home), m_number(++g_gamesStarted) {
    for (const std::string& part : expectedBoxes)
        m_boxes.Expect(part);
    // Each start is a new process as far as the player's state goes: what a game played before in
    // this process left in memory must not reach this one.
    ForgetPlayer();
    ForgetInput();
    // The sound table too: a program reads it once, and its ids count on from the last read.
    Tide::ClearSoundTable();
    Tide::DataFolderWriteFailure::Reset();
    Tide::ResetFolderCaches();
    platform::FileSystem::clearCache();
    m_savedFolder = platform::FileSystem::currentFolder();
    Tide::TideAppBase::SetExecutableFolder(platform::TextCodec::fromUtf8(gameFolder));
    m_app = std::make_unique<ScriptedVelkorApp>();
    // A title of its own: the single-instance lock never meets a running copy of the game.
    m_app->SetTitle(("ScriptedVelkor-" + tag + "-" + std::to_string(getpid())).c_str());
    m_app->SetSize(window.width, window.height);
    m_app->SetWideScreen(window.width > 1024);
    if (!m_app->Init()) {
        m_error = "the game did not start";
        return;
    }
    if (m_app->GetWindow() == nullptr || m_app->GetWidgetManager() == nullptr) {
        m_error = "the game has no window or no widget manager";
        return;
    }
    m_logPath = platform::TextCodec::toUtf8(Tide::GetAppDataFolder()) + "log.txt";
    m_app->PreLoop();
    m_app->RemoveSplashWidget();
    m_ok = true;
}

ScriptedVelkorGame::~ScriptedVelkorGame() {
    if (m_app != nullptr && !m_quit && m_app->GetWidgetManager() != nullptr) {
        m_app->GetWidgetManager()->RemoveAllWidgets(true, false);
        m_app->DeleteQueuedWidgets();
    }
    m_app.reset();
    ForgetPlayer();
    platform::FileSystem::setCurrentFolder(m_savedFolder);
    Tide::TideAppBase::SetExecutableFolder(L"");
    Tide::SetAppDataFolderNameGlobal(L"");
    Tide::ResetFolderCaches();
    platform::FileSystem::clearCache();
}

std::vector<std::string> ScriptedVelkorGame::DataGaps() const {
    std::vector<std::string> gaps;
    // Every message box writes its line into the log too.
    std::ifstream log(m_logPath);
    for (std::string line; std::getline(log, line);)
        if (IsDataGapLine(line)) gaps.push_back(line);
    return gaps;
}

std::vector<std::string> ScriptedVelkorGame::LogLines() const {
    std::vector<std::string> lines;
    std::ifstream log(m_logPath);
    for (std::string line; std::getline(log, line);)
        lines.push_back(line);
    return lines;
}

void ScriptedVelkorGame::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        m_app->AdvanceClock(Tide::TideAppBase::kFixedStepMs);
        m_app->RunFrame();
    }
}

void ScriptedVelkorGame::Redraw() {
    // Widgets draw only when marked dirty, as every update marks them.
    m_app->GetWidgetManager()->MarkAllDirty();
    m_app->Draw(m_app->GetGraphics());
    m_app->DrawOverlay(m_app->GetGraphics());
    m_app->Present();
}

void ScriptedVelkorGame::Quit() {
    if (m_quit || m_app == nullptr) return;
    m_quit = true;
    m_app->Shutdown();
}

void ScriptedVelkorGame::ClickAtWindow(int x, int y) {
    // From the pixel beside, so that the move is not dropped as one to where the pointer is.
    PushMotion(x + 1, y);
    Frames(1);
    PushMotion(x, y);
    Frames(1);
    PushLeftButton(true, x, y);
    Frames(1);
    PushLeftButton(false, x, y);
    Frames(1);
}

bool ScriptedVelkorGame::WaitForScreenFades(int maxFrames) {
    auto fading = [this] {
        for (Tide::Widget* w : m_app->GetWidgetManager()->Children())
            if (dynamic_cast<Tide::ShadowSceneWidget*>(w) != nullptr) return true;
        return false;
    };
    for (int i = 0; i < maxFrames && fading(); ++i)
        Frames(1);
    return !fading();
}

uint64_t ScriptedVelkorGame::CurrentSerial() const {
    const Tide::SceneManager* manager = m_app->GetSceneManager();
    return (m_number << 32) | (manager != nullptr ? manager->GetScenesMade() : 0u);
}

Tide::QuenScene* ScriptedVelkorGame::CurrentScene() const {
    Tide::SceneManager* manager = m_app->GetSceneManager();
    if (manager == nullptr) return nullptr;
    Tide::QuenScene* current = manager->GetCurrentScene();
    if (current != nullptr) HandedOut()[current] = CurrentSerial();
    return current;
}

bool ScriptedVelkorGame::IsCurrent(const SceneMark& mark) const {
    const Tide::SceneManager* manager = m_app->GetSceneManager();
    if (manager == nullptr || mark.scene == nullptr || manager->GetCurrentScene() != mark.scene) return false;
    // An address no game handed out is taken at its word.
    return mark.serial == 0 || mark.serial == CurrentSerial();
}

Tide::QuenScene* ScriptedVelkorGame::WaitForScene(const SceneMark& from, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        Frames(1);
        Tide::SceneManager* manager = m_app->GetSceneManager();
        Tide::QuenScene* current = manager != nullptr ? manager->GetCurrentScene() : nullptr;
        if (current == nullptr || current->IsClosing() || manager->GetCountdown() >= 0) continue;
        if (!IsCurrent(from)) return CurrentScene();
    }
    return nullptr;
}

} // namespace testsupport
