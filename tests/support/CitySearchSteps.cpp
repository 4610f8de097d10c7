/*
 * Turns a list of search steps into clicks on a running dynamic search. Each step is either a
 * find, which brings an object into the panel, or a use, which takes it up and clicks a spot.
 * Progress is read from the object states in the panel and from the scene's saved flags, so steps
 * already done are passed over and a half-played search can be continued. The last function clicks
 * the completion window away and leaves the scene change pending.
 */
#include "tests/support/CitySearchSteps.h"

#include "app/QuenApp.h"
#include "core/NamedValueStore.h"
#include "hud/HidenCompleteWindow.h"
#include "scenes/DynamicHidenPanel.h"
#include "scenes/DynamicHidenScene.h"
#include "scenes/DynamicObject.h"
#include "scenes/SceneManager.h"
#include "tests/support/ScriptedPlayer.h"

#include <gtest/gtest.h>

namespace testsupport {

namespace {

// These are upper limits: a wait ends as soon as its condition holds. A use gets twice the time of
// a find, since its flag comes only when the animation has ended.
constexpr int kFindTicks = 300;
constexpr int kUseTicks = 600;
// The window takes its first click a second after it opened.
constexpr int kWindowLockTicks = 110;

// Widens character by character, which fits plain ASCII names such as scene names.
std::wstring Wide(const std::string& text) {
    return std::wstring(text.begin(), text.end());
}

// Gives -1 for a name the panel does not know, so a wrong name shows up as a failed state check
// and not as a null access.
int StateOf(Tide::DynamicHidenScene& scene, const std::string& step) {
    Tide::DynamicObject* object = scene.GetPanel()->FindObjectByName(step);
    return object != nullptr ? object->GetState() : -1;
}

bool Settled(Tide::DynamicHidenScene& scene) {
    return scene.GetGuiLevel() == 0 && !scene.GetPanel()->IsReturning();
}

void Find(ScriptedPlayer& player, Tide::DynamicHidenScene& scene, const std::string& step) {
    // Relies on the order of the states: found, or anything beyond it, needs no click.
    if (StateOf(scene, step) >= Tide::DynamicObject::kFound) return;
    ASSERT_EQ(StateOf(scene, step), Tide::DynamicObject::kFindable) << step << " cannot be found yet";
    ASSERT_TRUE(player.Click(step + "_hi")) << player.LastError();
    ASSERT_TRUE(player.WaitUntil(
        [&] {
            // The find that ends the search starts the completion, and the scene need not settle
            // after that, so a pending completion is accepted in its place.
            return StateOf(scene, step) == Tide::DynamicObject::kFound &&
                   (Settled(scene) || scene.IsCompletionPending());
        },
        kFindTicks, step + " lands in the panel"))
        << player.LastError();
}

void Use(ScriptedPlayer& player, Tide::DynamicHidenScene& scene, const CitySearchStep& step) {
    if (!step.object.empty()) {
        // An object that comes by itself (collected at an animation's end) is waited for.
        ASSERT_TRUE(player.WaitUntil(
            [&] { return StateOf(scene, step.object) == Tide::DynamicObject::kFound && Settled(scene); },
            kFindTicks, step.object + " waits in the panel"))
            << player.LastError();
        ASSERT_TRUE(player.Click(step.object + "_is")) << player.LastError();
        // Checked before the spot is clicked, so that a missed pick-up is reported here and not as
        // a use that never ends.
        ASSERT_EQ(scene.GetPanel()->GetSelectedName(), step.object) << "taken up from the panel";
    }
    ASSERT_TRUE(player.Click(step.catcher)) << player.LastError();
    // The flag alone is not enough: the next step clicks at once, so the scene must also take
    // input and no picture may be flying back.
    ASSERT_TRUE(player.WaitUntil([&] { return CitySearchFlag(scene, step.flag) && Settled(scene); },
                                 kUseTicks, step.catcher + " is used"))
        << player.LastError();
    if (!step.object.empty()) {
        EXPECT_EQ(StateOf(scene, step.object), Tide::DynamicObject::kUsed) << step.object;
        EXPECT_FALSE(scene.GetPanel()->HasSelection());
    }
}

} // namespace

bool CitySearchFlag(const Tide::DynamicHidenScene& scene, const std::wstring& flag) {
    // The key is the scene's name, an underscore and the flag. A key never saved reads as false,
    // so its step counts as not done.
    return Tide::GetProfileBool(Wide(scene.GetSceneName()) + L"_" + flag, false);
}

void PlayCitySearchSteps(ScriptedPlayer& player, Tide::DynamicHidenScene& scene,
                         const std::vector<CitySearchStep>& steps) {
    for (const CitySearchStep& step : steps) {
        SCOPED_TRACE(step.object + " " + step.catcher);
        // Only uses are passed over by their flag; a find has none and looks at the object's state
        // itself.
        if (step.catcher.empty()) {
            ASSERT_NO_FATAL_FAILURE(Find(player, scene, step.object));
        } else if (!CitySearchFlag(scene, step.flag)) {
            ASSERT_NO_FATAL_FAILURE(Use(player, scene, step));
        }
    }
}

Tide::DynamicHidenScene* CurrentCitySearch(Tide::QuenApp& /*app*/) {
    Tide::SceneManager* manager = Tide::SceneManager::GetInstance();
    auto* scene =
        manager != nullptr ? dynamic_cast<Tide::DynamicHidenScene*>(manager->GetCurrentScene()) : nullptr;
    if (scene == nullptr) ADD_FAILURE() << "the game shows no dynamic search";
    return scene;
}

void ClickCitySearchWindowAway(ScriptedPlayer& player, Tide::DynamicHidenScene& scene) {
    Tide::HidenCompleteWindow* window = nullptr;
    // Looks the window up anew on each call and clears the pointer first, so a window removed in
    // the meantime is never used.
    auto find = [&] {
        window = nullptr;
        for (Tide::BaseGameObj* obj : scene.GetGuiLevelObjects(Tide::HidenCompleteWindow::kHudLevel))
            if (auto* w = dynamic_cast<Tide::HidenCompleteWindow*>(obj); w != nullptr && !w->IsRemoved())
                window = w;
        return window != nullptr;
    };
    ASSERT_TRUE(player.WaitUntil(find, 200, "the completion window")) << player.LastError();
    // find() has to stand first: the lock is asked only when it has just set the pointer.
    ASSERT_TRUE(player.WaitUntil([&] { return find() && !window->IsClickLocked(); }, kWindowLockTicks,
                                 "the window takes the click"))
        << player.LastError();
    int x = 0, y = 0;
    // The window is clicked at its own position, turned from scene into window coordinates, and
    // not by an object name.
    ASSERT_TRUE(player.SceneToWindow(window->GetX(), window->GetY(), true, x, y));
    player.ClickAtWindow(x, y);
    EXPECT_EQ(Tide::SceneManager::GetInstance()->GetPendingSceneId(), scene.GetBackSceneId());
}

} // namespace testsupport
