/*
 * Turns the steps of a hidden-object search into clicks and waits on one scene. A step goes
 * through the panel's states findable, found and used: Find clicks the picture and waits for it to
 * land, Use picks it from its cell and clicks a catcher, and WaitUsed waits for the end of what
 * the catcher starts. LeaveThroughCompletion comes last, after the find that opens the completion
 * window. The waits are counted in ticks and fail the test when they run out.
 */
#include "tests/support/DynamicSearchPlay.h"

#include "hud/HidenCompleteWindow.h"
#include "scenes/DynamicHidenPanel.h"
#include "scenes/DynamicHidenScene.h"
#include "scenes/DynamicObject.h"
#include "scenes/MotionCatcherTeleport.h"
#include "scenes/SceneManager.h"
#include "tests/support/ScriptedVelkorGame.h"

#include <gtest/gtest.h>

namespace testsupport {

namespace {

constexpr int kDynamicHudLevel = 4;
// The completion window lets the player go only after its first second.
constexpr int kWindowTicks = 110;

} // namespace

DynamicSearchPlay::DynamicSearchPlay(ScriptedVelkorGame& game, Tide::DynamicHidenScene& scene)
    : m_game(game), m_scene(scene) {
    // The lookup captures this, so the helper must stay at its address while the player is in use.
    // The cast gives both returns of the lambda the same type.
    m_player = std::make_unique<ScriptedPlayer>(game.app(), scene, [this](const std::string& name) {
        if (name == "back") return static_cast<Tide::BaseGameObj*>(m_scene.GetBackCatcher());
        return m_scene.FindObject(name);
    });
}

void DynamicSearchPlay::WaitForEntry() {
    ASSERT_TRUE(m_player->WaitForEntry()) << m_player->LastError();
    ASSERT_TRUE(m_game.WaitForScreenFades());
}

int DynamicSearchPlay::State(const std::string& step) const {
    Tide::DynamicObject* object = m_scene.GetPanel()->FindObjectByName(step);
    // A name the panel does not know gives -1 instead of a null access.
    return object != nullptr ? object->GetState() : -1;
}

void DynamicSearchPlay::WaitFor(const std::function<bool()>& condition, int maxTicks, const std::string& what) {
    ASSERT_TRUE(m_player->WaitUntil(condition, maxTicks, what)) << m_player->LastError();
}

void DynamicSearchPlay::Find(const std::string& step) {
    ASSERT_EQ(State(step), Tide::DynamicObject::kFindable) << step << " can be found";
    ASSERT_TRUE(m_player->Click(step + "_hi")) << m_player->LastError();
    EXPECT_EQ(State(step), Tide::DynamicObject::kFound) << step;
    ASSERT_NO_FATAL_FAILURE(WaitLanded(step));
}

void DynamicSearchPlay::WaitLanded(const std::string& step) {
    Tide::DynamicObject* object = m_scene.GetPanel()->FindObjectByName(step);
    ASSERT_NE(object, nullptr) << step;
    ASSERT_NO_FATAL_FAILURE(WaitFor(
        [&] {
            // A step without a fly sprite, or with one faded to alpha 0, counts as landed; the GUI
            // level of 0 shows that clicks are accepted again.
            const Tide::AnimSprite* fly = object->GetFlySprite();
            return object->GetState() == Tide::DynamicObject::kFound && (fly == nullptr || fly->GetColor().a == 0) &&
                   m_scene.GetGuiLevel() == 0;
        },
        150, step + " lands in the panel"));
}

void DynamicSearchPlay::Pick(const std::string& step) {
    ASSERT_TRUE(m_player->Click(step + "_is")) << m_player->LastError();
    ASSERT_EQ(m_scene.GetPanel()->GetSelectedName(), step) << "picked up from its cell";
}

// Returns right after the click on the catcher; a caller that needs the effect finished calls
// WaitUsed next.
void DynamicSearchPlay::Use(const std::string& step, const std::string& catcher) {
    ASSERT_NO_FATAL_FAILURE(Pick(step));
    ASSERT_TRUE(m_player->Click(catcher)) << m_player->LastError();
}

void DynamicSearchPlay::WaitUsed(const std::string& step, int maxTicks) {
    ASSERT_NO_FATAL_FAILURE(WaitFor(
        [&] {
            return State(step) == Tide::DynamicObject::kUsed && m_scene.GetGuiLevel() == 0 &&
                   !m_scene.GetPanel()->HasSelection();
        },
        maxTicks, step + " is used up"));
}

Tide::HidenCompleteWindow* DynamicSearchPlay::CompletionWindow() const {
    // A window marked as removed is skipped even if the level still lists it.
    for (Tide::BaseGameObj* obj : m_scene.GetGuiLevelObjects(kDynamicHudLevel))
        if (auto* window = dynamic_cast<Tide::HidenCompleteWindow*>(obj); window != nullptr && !window->IsRemoved())
            return window;
    return nullptr;
}

void DynamicSearchPlay::LeaveThroughCompletion(const std::string& backScene) {
    ASSERT_NO_FATAL_FAILURE(WaitFor([&] { return CompletionWindow() != nullptr; }, 200, "the completion window"));
    ASSERT_TRUE(m_player->WaitTicks(kWindowTicks));
    m_game.ClickAtWindow(300, 300);
    Tide::SceneManager* scenes = Tide::SceneManager::GetInstance();
    ASSERT_NE(scenes, nullptr);
    // The id is read while the change of scene is still pending; the next scene is not waited for
    // here.
    EXPECT_EQ(scenes->GetPendingSceneId(), backScene) << "the window leads back";
}

} // namespace testsupport
