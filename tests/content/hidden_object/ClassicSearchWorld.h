#pragma once
// A classic search of the sample tree played on its own: its scene folder, as the sample tree has
// it, copied into the game folder of a started application with a scene manager (SceneWorld); the
// search's class registered under its id; a HUD whose hint button is an object of the scene that a
// player clicks and that records where the hint points and where its second sparkles fly; and the
// message line the scene speaks through. Each case writes the saved steps it needs, enters the
// search and plays it with real mouse events through the scripted player.
#include "core/NamedValueStore.h"
#include "hud/HoMsg.h"
#include "framework/TextML.h"
#include "platform/FileSystem.h"
#include "scenes/DreamInteractiveObjExt.h"
#include "scenes/HidenSceneBase.h"
#include "scenes/HintButtonBase.h"
#include "scenes/KeySceneHud.h"
#include "scenes/MotionCatcher.h"
#include "scenes/SceneManager.h"
#include "scenes/VertexAnimObj.h"
#include "tests/support/SampleTreeTest.h"
#include "tests/support/SceneMediaFiles.h"
#include "tests/support/SceneWorld.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// The hint button: an object of the search's HUD level, asked by a click as the game's button is.
class SearchHintButton : public Tide::HintButtonBase, public Tide::ObjMouseListener {
public:
    static constexpr const char* kName = "hint button";

    SearchHintButton(Tide::HoGameScene& scene, Tide::HintPanelBtn_listener* listener) : m_listener(listener) {
        m_button = new Tide::BaseGameObj(&scene);
        m_button->SetName(kName);
        m_button->SetPosition(1080.0f, 690.0f);
        m_button->SetSize(100.0f, 100.0f);
        m_button->AddToRender(4);
        m_button->SetMouseListener(this);
        m_button->mMouseBlocker = true;
    }
    Tide::BaseGameObj* GetButtonObject() override { return m_button; }
    bool IsHintMode() const override { return true; }
    void SetActive(bool) override {}
    bool IsActive() const override { return true; }
    void BringToFront() override {}
    void ShowHintEffectAt(float x, float y) override { effects.emplace_back(x, y); }
    void OnMouseDown(Tide::BaseGameObj*, float, float, int button, int) override {
        if (button != 0) return;
        bool handled = false;
        Tide::FPoint point;
        answers.push_back(m_listener->OnHintRequest(handled, point));
        points.push_back(point);
    }

    std::vector<bool> answers;
    std::vector<Tide::FPoint> points;
    std::vector<std::pair<float, float>> effects;

private:
    Tide::HintPanelBtn_listener* m_listener;
    Tide::BaseGameObj* m_button = nullptr;
};

class SearchHud : public Tide::KeySceneHud {
public:
    Tide::HintButtonBase* CreatePuzzleHintButton(Tide::HoGameScene& scene, Tide::HintPanelBtn_listener* listener,
                                                 bool, const std::wstring&) override {
        buttons.push_back(std::make_unique<SearchHintButton>(scene, listener));
        return buttons.back().get();
    }
    void OpenHidenCompleteWindow(Tide::HoGameScene&, const std::string& itemId) override {
        windows.push_back(itemId);
    }

    std::vector<std::unique_ptr<SearchHintButton>> buttons;
    std::vector<std::string> windows;
};

template <class Search> class ClassicSearchWorld : public SampleTreeTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(TreeWritten());
        ASSERT_TRUE(m_world.ok()) << m_world.error();
        namespace fs = std::filesystem;
        const fs::path from = fs::path(TreePath()) / "res" / "scenes" / Search::kSceneId;
        ASSERT_TRUE(fs::is_directory(from)) << from;
        std::error_code ec;
        fs::create_directories(fs::path(platform::FileSystem::resolve("Res/Scenes")) / Search::kSceneId, ec);
        fs::copy(from, fs::path(platform::FileSystem::resolve("Res/Scenes")) / Search::kSceneId,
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

    // Enters the search (again) with the saved steps `bools` (scene-scoped names) set and every other
    // step of `all` cleared, puts a player on it and gives it a message line.
    void Enter(const std::vector<const wchar_t*>& bools = {}, const std::vector<const wchar_t*>& all = {}) {
        m_player.reset();
        for (const wchar_t* key : all)
            Tide::SetProfileBool(Scoped(key), false);
        for (const wchar_t* key : bools)
            Tide::SetProfileBool(Scoped(key), true);
        // Cleared steps close their containers again.
        if (!all.empty())
            for (const std::string& name : m_containers)
                Tide::SetProfileBool(Scoped(L"") + std::wstring(name.begin(), name.end()) + L"_inContainer", true);
        m_scene = dynamic_cast<Search*>(m_world.Enter(Search::kSceneId));
        ASSERT_NE(m_scene, nullptr) << "the search's own class plays it";
        if (Tide::HoMsg::GetCurrent() == nullptr) m_scene->KeepWithScene(new Tide::HoMsg(m_scene));
        m_player = std::make_unique<ScriptedPlayer>(m_world.app(), *m_scene, [this](const std::string& name) {
            return Find(name);
        });
        ASSERT_TRUE(m_player->WaitForEntry()) << m_player->LastError();
    }
    // Scene objects by name; a tool's name finds its interactive stand-in, and "hint button" the HUD's
    // button.
    virtual Tide::BaseGameObj* Find(const std::string& name) {
        if (name == SearchHintButton::kName)
            return m_hud.buttons.empty() ? nullptr : m_hud.buttons.back()->GetButtonObject();
        return m_scene->FindObject(name);
    }
    // A tool of the search standing ready at its place, or used up and gone.
    static bool ToolAtHome(Tide::DreamInteractiveObj* tool) {
        return tool != nullptr && tool->GetColor().a == 255 && tool->IsMouseEnabled() &&
               tool->GetState() == Tide::DreamInteractiveObj::kIdle;
    }
    static bool ToolGone(Tide::DreamInteractiveObj* tool) {
        return tool != nullptr && tool->GetColor().a == 0 && !tool->IsMouseEnabled();
    }
    // Whether the object named (its whole node name) is still held in its container.
    static bool InContainer(const char* object) {
        return Tide::GetProfileBool(
            Scoped(L"") + std::wstring(object, object + std::strlen(object)) + L"_inContainer", true);
    }
    static std::wstring Scoped(const wchar_t* key) {
        return std::wstring(Search::kSceneId, Search::kSceneId + std::char_traits<char>::length(Search::kSceneId)) +
               L"_" + key;
    }
    static bool Saved(const wchar_t* key) { return Tide::GetProfileBool(Scoped(key), false); }

    // ---- What the picture shows ----

    bool Answers(const char* catcher) const {
        Tide::MotionCatcher* c = m_scene->FindCatcher(catcher);
        return c != nullptr && !c->IsDisabled();
    }
    int Alpha(const char* name) const {
        Tide::BaseGameObj* obj = m_scene->FindObject(name);
        return obj != nullptr ? obj->GetColor().a : -1;
    }
    // A findable object the mouse reaches.
    bool Findable(const char* name) const {
        Tide::BaseGameObj* obj = m_scene->FindObject(name);
        return obj != nullptr && obj->IsMouseEnabled() && m_scene->IsRemaining(obj);
    }
    bool Playing(const char* vao) const {
        auto* obj = m_scene->template FindObjectAs<Tide::VertexAnimObj>(vao);
        return obj != nullptr && obj->IsPlaying();
    }
    static std::wstring MessageKey() {
        Tide::HoMsg* line = Tide::HoMsg::GetCurrent();
        return line != nullptr && line->GetText() != nullptr ? line->GetText()->GetTextId() : L"";
    }
    SearchHintButton& HintButton() { return *m_hud.buttons.back(); }

    // ---- Playing ----

    // A click at the scene point (x, y), whatever lies there.
    void ClickAtScene(float x, float y) {
        int wx = 0, wy = 0;
        ASSERT_TRUE(m_player->SceneToWindow(x, y, false, wx, wy));
        m_player->ClickAtWindow(wx, wy);
        ASSERT_TRUE(m_player->WaitTicks(1));
    }
    // Takes the tool up with a click and drops it with a click on `target`.
    void Deliver(const std::string& tool, const std::string& target) {
        ASSERT_TRUE(m_player->Click(tool)) << m_player->LastError();
        ASSERT_TRUE(m_player->Click(target)) << m_player->LastError();
    }
    // Waits until the picture takes clicks again.
    void WaitInput(const std::string& what) {
        ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetGuiLevel() == 0; }, 300, what))
            << m_player->LastError();
    }
    // What one press of the hint button gave: its point and the second sparkles it sent.
    struct HintAnswer {
        bool answer = false;
        Tide::FPoint point;
        std::vector<std::pair<float, float>> effects;
    };
    // Presses the hint button until it picks `object` (its pick is random) and returns that press.
    HintAnswer HintUntilPicked(const std::string& object) {
        for (int i = 0; i < 400; ++i) {
            const size_t before = HintButton().effects.size();
            if (!m_player->Click(SearchHintButton::kName)) {
                ADD_FAILURE() << m_player->LastError();
                break;
            }
            if (m_scene->GetHintObjectName() != object) continue;
            HintAnswer press;
            press.answer = HintButton().answers.back();
            press.point = HintButton().points.back();
            press.effects.assign(HintButton().effects.begin() + long(before), HintButton().effects.end());
            return press;
        }
        ADD_FAILURE() << "the hint never picked " << object;
        return {};
    }
    // Clicks every object still to find, one frame after the other.
    void FindAll() {
        std::vector<std::string> names;
        for (Tide::BaseGameObj* obj : m_scene->GetRemaining())
            names.push_back(m_scene->GetObjectName(obj));
        for (const std::string& name : names) {
            ASSERT_TRUE(m_player->Click(name)) << m_player->LastError();
            ASSERT_TRUE(m_player->WaitTicks(2));
        }
    }

    // The media and the HUD outlive the world, whose scene tells them of its end.
    MediaWorld m_media;
    SearchHud m_hud;
    SceneWorld m_world{std::string("search-") + Search::kSceneId};
    // The objects whose containers the steps open, closed again when the steps are cleared.
    std::vector<std::string> m_containers;
    Search* m_scene = nullptr;
    std::unique_ptr<ScriptedPlayer> m_player;
};

} // namespace testsupport
