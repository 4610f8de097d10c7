/*
 * Builds a small game folder with a font and its manifest, then starts the application on it step
 * by step. The first step that fails sets the error and returns with ok() false. The destructor
 * undoes the process-wide settings.
 */
#include "tests/support/ScriptedGame.h"

#include "core/CommonHelpers.h"
#include "framework/ResourceManager.h"
#include "platform/FileSystem.h"
#include "platform/TextCodec.h"
#include "tests/support/BitmapFontFixture.h"

#include <unistd.h>

namespace testsupport {

ScriptedGame::ScriptedGame(const std::string& tag, int width, int height) {
    Tide::ResetFolderCaches();
    // Read before start-up can change the current folder, so the destructor can put it back.
    m_savedFolder = platform::FileSystem::currentFolder();
    Tide::TideAppBase::SetExecutableFolder(platform::TextCodec::fromUtf8(m_game.path()));
    m_game.write("res/resdb/.keep", "");
    writeBitmapFont(m_game, "defaultfont");
    // The manifest's default path is the game folder itself, where defaultfont is written.
    m_game.write("res/resdb/resources.xml",
                 "<?xml version=\"1.0\"?>\n<ResourceManifest>\n  <Resources id=\"scripted\">\n"
                 "    <SetDefaults path=\"" +
                     m_game.path() +
                     "\"/>\n"
                     "    <Font id=\"FONT_DEFAULT\" path=\"defaultfont.xml\"/>\n"
                     "  </Resources>\n</ResourceManifest>\n");
    m_app = std::make_unique<ScriptedApp>();
    m_app->SetAppDataFolderName("ScriptedGameTest");
    // The process id keeps titles apart when test processes run at once.
    m_app->SetTitle(("ScriptedGame-" + tag + "-" + std::to_string(getpid())).c_str());
    m_app->SetSize(width, height);
    if (!m_app->Init()) {
        m_error = "the application did not start";
        return;
    }
    if (m_app->GetWindow() == nullptr || m_app->GetResourceManager() == nullptr) {
        m_error = "the application has no window or no resource manager";
        return;
    }
    if (!m_app->GetResourceManager()->ParseResourcesFile(L"res/resdb/resources.xml")) {
        m_error = "the default font's manifest did not parse";
        return;
    }
    // Reached once the window, the resource manager and the font manifest are all in place.
    m_app->PreLoop();
    m_ok = true;
}

ScriptedGame::~ScriptedGame() {
    // The application goes first, while its folder is still current; the folder is left before
    // m_game is destroyed.
    m_app.reset();
    platform::FileSystem::setCurrentFolder(m_savedFolder);
    Tide::TideAppBase::SetExecutableFolder(L"");
    Tide::SetAppDataFolderNameGlobal(L"");
    Tide::ResetFolderCaches();
}

} // namespace testsupport
