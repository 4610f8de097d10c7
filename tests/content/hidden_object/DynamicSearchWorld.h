#pragma once
// A dynamic search of the sample tree played on its own: its scene folder, as the sample tree has it,
// copied into the game folder of a started application with a scene manager (SceneWorld); the
// search's class registered under its id; a HUD that writes down the completion windows it is asked
// for; and the message line the scene speaks through. Each case writes the saved state it needs,
// enters the search and plays it with real mouse events through the scripted player.
#include "core/NamedValueStore.h"
#include "framework/TextML.h"
#include "hud/HoMsg.h"
#include "platform/FileSystem.h"
#include "scenes/DynamicCatcher.h"
#include "scenes/DynamicHidenPanel.h"
#include "scenes/DynamicObject.h"
#include "scenes/KeySceneHud.h"
#include "scenes/SceneManager.h"
#include "scenes/SceneRegistryTable.h"
#include "scenes/VertexAnimObj.h"
#include "tests/support/SampleTreeTest.h"
#include "tests/support/SceneMediaFiles.h"
#include "tests/support/SceneWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

class DynamicSearchHud : public Tide::KeySceneHud {
public:
    void OpenHidenCompleteWindow(Tide::HoGameScene&, const std::string& itemId) override {
        windows.push_back(itemId);
    }
    std::vector<std::string> windows;
};

template <class Search> class DynamicSearchWorld : public SampleTreeTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(TreeWritten());
        ASSERT_TRUE(m_world.ok()) << m_world.error();
        namespace fs = std::filesystem;
        const fs::path from = fs::path(TreePath()) / "res" / "scenes" / Search::kSceneId;
        ASSERT_TRUE(fs::is_directory(from)) << from;
        const fs::path to = fs::path(platform::FileSystem::resolve("Res/Scenes")) / Search::kSceneId;
        std::error_code ec;
        fs::create_directories(to, ec);
        fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
        ASSERT_FALSE(ec) << ec.message();
        // The particle effects the scene names.
        fs::create_directories(platform::FileSystem::resolve("res/particles"), ec);
        fs::copy(fs::path(TreePath()) / "res" / "particles", platform::FileSystem::resolve("res/particles"),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
        ASSERT_FALSE(ec) << ec.message();
        Tide::KeySceneHud::Register(&m_hud);
        m_world.StartManager().RegisterScene(Search::kSceneId, &Search::Create,
                                             Tide::SceneManager::kHiddenObjectScene, "");
    }
    void TearDown() override {
        m_player.reset();
        Tide::KeySceneHud::Unregister(&m_hud);
    }

    // Writes `steps` (step name and state) and the scene bools `flags` (every other of `allFlags`
    // cleared), enters the search (again), puts a player on it and gives it a message line.
    void Enter(const std::vector<std::pair<std::string, int>>& steps = {},
               const std::vector<std::wstring>& flags = {}, const std::vector<std::wstring>& allFlags = {}) {
        m_player.reset();
        for (const std::string& step : Tide::SceneRegistryTable::DynamicHidenSteps(Search::kSceneId))
            Tide::SetProfileInt(Wide(step), 0);
        for (const auto& [step, state] : steps)
            Tide::SetProfileInt(Wide(step), state);
        for (const std::wstring& key : allFlags)
            Tide::SetProfileBool(Scoped(key), false);
        for (const std::wstring& key : flags)
            Tide::SetProfileBool(Scoped(key), true);
        m_scene = dynamic_cast<Search*>(m_world.Enter(Search::kSceneId));
        ASSERT_NE(m_scene, nullptr) << "the search's own class plays it";
        if (Tide::HoMsg::GetCurrent() == nullptr) m_scene->AdoptHudObject(new Tide::HoMsg(m_scene));
        m_player = std::make_unique<ScriptedPlayer>(m_world.app(), *m_scene, [this](const std::string& name) {
            return m_scene->FindObject(name);
        });
        ASSERT_TRUE(m_player->WaitForEntry()) << m_player->LastError();
    }

    static std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }
    static std::wstring Scoped(const std::wstring& key) { return Wide(Search::kSceneId) + L"_" + key; }
    static bool Saved(const std::wstring& key) { return Tide::GetProfileBool(Scoped(key), false); }
    int State(const std::string& step) const {
        Tide::DynamicObject* object = m_scene->GetPanel()->FindObjectByName(step);
        return object != nullptr ? object->GetState() : -1;
    }
    int Alpha(const std::string& name) const {
        Tide::BaseGameObj* obj = m_scene->FindObject(name);
        return obj != nullptr ? obj->GetColor().a : -1;
    }
    // A step's picture in the scene that a click finds.
    bool Findable(const std::string& step) const {
        Tide::BaseGameObj* obj = m_scene->FindObject(step + "_hi");
        return obj != nullptr && obj->IsMouseEnabled() && obj->GetColor().a > 0;
    }
    bool Active(const std::string& catcher) const {
        Tide::DynamicCatcher* c = m_scene->FindDynamicCatcher(catcher);
        return c != nullptr && c->IsActive();
    }
    // The animation stands on its last frame, shown.
    bool AtLastFrame(const std::string& vao) const {
        auto* obj = dynamic_cast<Tide::VertexAnimObj*>(m_scene->FindObject(vao));
        return obj != nullptr && obj->GetColor().a == 255 && !obj->IsPlaying() &&
               int(obj->GetFrame()) == obj->GetFrameCount() - 1;
    }
    static std::wstring MessageKey() {
        Tide::HoMsg* line = Tide::HoMsg::GetCurrent();
        return line != nullptr && line->GetText() != nullptr ? line->GetText()->GetTextId() : L"";
    }

    // The media and the HUD outlive the world, whose scene tells them of its end.
    MediaWorld m_media;
    DynamicSearchHud m_hud;
    // A small window draws faster.
    SceneWorld m_world{std::string("search-") + Search::kSceneId, 512, 384};
    Search* m_scene = nullptr;
    std::unique_ptr<ScriptedPlayer> m_player;
};

} // namespace testsupport
