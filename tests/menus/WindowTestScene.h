/*
 * Gives window tests a running game with one plain scene and a scripted player, plus a guard
 * object that puts the game into a streaming session read from a temporary configuration file. The
 * fixture builds upwards from game to pictures, scene and player, and takes the player and scene
 * down in reverse. Tests register objects under names, click them by those names, and wait for the
 * windows that follow. Message boxes the game recorded turn into test failures at the end.
 */
#pragma once
#include "core/CommandLine.h"
#include "framework/WidgetManager.h"
#include "scenes/QuenScene.h"
#include "tests/support/ProfileSandbox.h"
#include "tests/support/ScopedCurrentDir.h"
#include "tests/support/ScriptedGame.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/TempDir.h"
#include "tests/support/WindowPictures.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Tide {
class BaseGameObj;
} // namespace Tide

// A streaming session whose configuration switches the options button and every option control off,
// for as long as it lives; then the game is out of streaming mode again.
class StreamingOptionsOff {
public:
    StreamingOptionsOff() {
        m_dir.write("streaming_config.xml", "<StreamingServiceConfiguration>\n"
                                            "    <OptionsMenuButton enabled=\"0\">\n"
                                            "        <SoundVolumeEnabled enabled=\"0\"/>\n"
                                            "        <MusicVolumeEnabled enabled=\"0\"/>\n"
                                            "        <FullScreenEnabled enabled=\"0\"/>\n"
                                            "    </OptionsMenuButton>\n"
                                            "    <CursorConfiguration>\n"
                                            "        <ForceSystemCursorEnabled enabled=\"1\"/>\n"
                                            "    </CursorConfiguration>\n"
                                            "</StreamingServiceConfiguration>\n");
        // The file is already written here, and the reset and the command line come before the
        // read below, so that read sees the new session.
        Tide::ResetStreamingConfig();
        Tide::StoreCommandLine("-streaming");
        // Read once, here, from the session's folder.
        testsupport::ScopedCurrentDir cwd{m_dir.path()};
        // The result is ignored: the call is made for the read itself, while the current folder is
        // still the temporary one.
        Tide::GetStreamingConfig();
    }
    ~StreamingOptionsOff() {
        Tide::StoreCommandLine("");
        Tide::ResetStreamingConfig();
    }
    // A copy's destructor would end the session while the other object still relies on it.
    StreamingOptionsOff(const StreamingOptionsOff&) = delete;
    StreamingOptionsOff& operator=(const StreamingOptionsOff&) = delete;

private:
    testsupport::TempDir m_dir;
};

// A started application with the windows' pictures and texts, one plain scene in it and a player
// on that scene that finds objects by the names the test gives them (`named`, or `find`).
class WindowTestScene : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_game.ok()) << m_game.error();
        m_pictures = std::make_unique<testsupport::WindowPictures>(*m_game.app().GetResourceManager());
        ASSERT_TRUE(m_pictures->parsed);
        // The fixture owns the scene through a raw pointer; TearDown deletes it.
        m_scene = new Tide::QuenScene(&m_game.app());
        m_game.app().GetWidgetManager()->AddWidget(m_scene);
        m_game.app().GetWidgetManager()->SetFocus(m_scene);
        // The lookup runs at click time, so tests may fill `named` or set `find` after SetUp. A
        // name present in `named` wins, even when it maps to null.
        m_player = std::make_unique<testsupport::ScriptedPlayer>(
            m_game.app(), *m_scene, [this](const std::string& n) -> Tide::BaseGameObj* {
                auto it = named.find(n);
                if (it != named.end()) return it->second;
                return find ? find(n) : nullptr;
            });
        ASSERT_TRUE(m_player->WaitTicks(2));
    }
    void TearDown() override {
        m_player.reset();
        // Null when SetUp stopped at an earlier assertion, since TearDown runs even then.
        if (m_scene != nullptr) {
            // Taken out of the manager before the delete, so the manager is not left with a
            // dangling pointer.
            m_game.app().GetWidgetManager()->RemoveWidget(m_scene);
            delete m_scene;
        }
        for (const auto& box : m_game.boxes().boxes)
            ADD_FAILURE() << box.caption << ": " << box.text;
    }

    template <class T> T* FindAtLevel(int level) {
        for (Tide::BaseGameObj* obj : m_scene->GetGuiLevelObjects(level))
            if (auto* found = dynamic_cast<T*>(obj); found != nullptr && !found->IsRemoved()) return found;
        return nullptr;
    }
    void Click(const std::string& name, int settleTicks = 40) {
        // A failed assertion leaves only this helper; the calling test goes on unless it checks
        // for fatal failures.
        ASSERT_TRUE(m_player->Click(name)) << m_player->LastError();
        ASSERT_TRUE(m_player->WaitTicks(settleTicks));
    }
    bool Wait(const std::function<bool()>& condition, const std::string& what) {
        return m_player->WaitUntil(condition, 200, what);
    }

    testsupport::ScriptedGame m_game{"windows"};
    testsupport::ProfileSandbox m_sandbox;
    std::unique_ptr<testsupport::WindowPictures> m_pictures;
    Tide::QuenScene* m_scene = nullptr;
    std::unique_ptr<testsupport::ScriptedPlayer> m_player;
    // Not owned: an entry must not be used once its object is deleted.
    std::map<std::string, Tide::BaseGameObj*> named;
    std::function<Tide::BaseGameObj*(const std::string&)> find;
};
