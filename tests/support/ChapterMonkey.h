#pragma once
// A monkey in the real game on the sample tree, for the scenes of one chapter that have a class of
// their own: each is entered from a new profile, with the items its hint actions use in the
// inventory, and again with its hint actions done; each time a fixed, seeded stream of real mouse
// events is fired at it: clicks on its named objects and on those of the close-up it has open,
// clicks and drags anywhere in the world, items taken from the inventory and clicked on things, the
// close-up's exit and waits. Nothing may crash (the sanitizers watch), the scene must stay current or
// lead to a registered scene (the monkey then comes back), and the log must not show an error. The
// same seed gives the same run; TIDE_MONKEY_SEED plays another.
//
// After each stream the monkey visits the location's close-ups one after the other: it clicks the
// catcher that opens one (for a close-up inside another, first the outer one's), fires a short
// stream at the close-up's own objects and picture and leaves it through its exit. A close-up whose
// catcher is switched off after the first stream is visited after the second, with the actions
// done. A close-up that answers only in the middle of the location's play is visited from a third
// entry, one for each such point of the play: a new player's state with the steps a saved game holds
// there. In the end every close-up the location names must have been opened.
#include "core/GameNames.h"
#include "core/NamedValueStore.h"
#include "hints/HintObj.h"
#include "hints/HintRecords.h"
#include "hud/HintPanelBtn.h"
#include "hud/InventoryItemKeys.h"
#include "hud/InventoryPanel.h"
#include "hud/InventoryPanelCongratulationWindow.h"
#include "hud/InventoryPanelItemInInventory.h"
#include "menus/ButtonWithText.h"
#include "menus/CutSceneMonolog.h"
#include "menus/GamePauseMenu.h"
#include "menus/YesNoDlg.h"
#include "platform/WinRand.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/HoGameScene.h"
#include "scenes/KeySceneBase.h"
#include "scenes/MotionCatcherCloseUpper.h"
#include "scenes/SceneManager.h"
#include "tests/support/FreshPlayer.h"
#include "tests/support/KeySceneLookup.h"
#include "tests/support/LocationPlay.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

class ChapterMonkey : public LocationPlay {
public:
    // Points in the middle of a location's play, each as the steps a saved game holds there, under
    // which close-ups answer that neither the new profile nor the marked hint actions open (marking an
    // action done does not play the location's own steps).
    struct MidPlay {
        const char* scene;
        const char* reaches;
        // The steps kept as flags, each set, and those kept as numbers.
        std::vector<const wchar_t*> flags;
        std::vector<std::pair<const wchar_t*, int>> numbers = {};
    };

    // A test name for a scene id: its letters and digits.
    static std::string SceneParamName(const ::testing::TestParamInfo<const char*>& info) {
        std::string name;
        for (const char* c = info.param; *c != '\0'; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        return name;
    }

protected:
    // Steps of the stream each entry plays, and the frames (10 ms of game time each, walks and
    // cut-scenes included) after which an entry ends all the same.
    static constexpr int kStepsPerEntry = 16;
    static constexpr int kFrameCap = 800;
    // The stream fired inside each close-up, and the frames a visit may take at most.
    static constexpr int kStepsPerCloseUp = 6;
    static constexpr int kCloseUpFrameCap = 400;
    // Ticks a close-up is given to open after its catcher's click, and to close after its exit's.
    static constexpr int kOpenTicks = 60;
    static constexpr int kCloseTicks = 60;

    static unsigned Seed() {
        const char* text = std::getenv("TIDE_MONKEY_SEED");
        return text != nullptr ? unsigned(std::strtoul(text, nullptr, 10)) : 20261213u;
    }
    // A seed of its own for each scene and entry, the same in every build.
    static unsigned SeedFor(const std::string& id, int entry) {
        uint32_t hash = 2166136261u;
        for (char c : id)
            hash = (hash ^ uint8_t(c)) * 16777619u;
        return Seed() ^ hash ^ (uint32_t(entry) * 0x9e3779b9u);
    }
    // The way to one close-up from the location: the catchers clicked one after the other (a
    // close-up's own as "shelf:<name>"), each with the close-up it opens; the last one's is the goal.
    struct CloseUpWay {
        std::vector<std::pair<std::string, std::string>> clicks;
        const std::string& Goal() const { return clicks.back().second; }
    };

    // The game seeds its random numbers from the clock at its start; here from the monkey's seed,
    // so that the same seed plays the same run.
    void SetUp() override {
        platform::WinRand::setTimeSource([] { return int64_t(Seed()); });
        LocationPlay::SetUp();
    }
    void TearDown() override {
        LocationPlay::TearDown();
        platform::WinRand::setTimeSource({});
    }

    // The scenes whose ids start with `prefix` that the game gives a class of their own, in the
    // registry's order.
    std::vector<std::string> RegisteredClasses(const std::string& prefix) {
        std::vector<std::string> ids;
        Tide::SceneManager* scenes = m_game->app().GetSceneManager();
        for (const std::string& id : scenes->GetRegisteredSceneIds())
            if (id.rfind(prefix, 0) == 0 && scenes->GetSceneCreator(id) != &Tide::CreateSceneDefault)
                ids.push_back(id);
        return ids;
    }

    // The whole monkey for one scene: a new profile with the items the scene's actions use, a
    // stream and the close-ups' visits; the same with its actions done; then a visit of the
    // close-ups from each of `midPlay`'s points that name the scene. Every close-up the scene names
    // must have been opened, and the log must show no error.
    void PlayScene(const std::string& id, const std::vector<MidPlay>& midPlay, const std::string& tag) {
        ASSERT_NO_FATAL_FAILURE(StartGame(tag));
        SetInventory(ItemsOf(id));
        LogCapture log;
        ASSERT_NO_FATAL_FAILURE(PlayMonkey(id, SeedFor(id, 0)));
        ASSERT_NO_FATAL_FAILURE(VisitCloseUps(id, SeedFor(id, 2)));
        MarkActionsOfSceneDone(id);
        ASSERT_NO_FATAL_FAILURE(PlayMonkey(id, SeedFor(id, 1)));
        ASSERT_NO_FATAL_FAILURE(VisitCloseUps(id, SeedFor(id, 3)));
        int entry = 4;
        for (const MidPlay& point : midPlay)
            if (id == point.scene) {
                SCOPED_TRACE(std::string("in the middle of the play: ") + point.reaches);
                ASSERT_NO_FATAL_FAILURE(EnterMidPlay(id, point.flags, point.numbers));
                ASSERT_NO_FATAL_FAILURE(VisitCloseUps(id, SeedFor(id, entry++)));
            }
        ExpectEveryCloseUpOpened();
        for (const std::string& line : log.lines())
            EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
    }

    // The items the scene's hint actions use, once each.
    static std::vector<std::wstring> ItemsOf(const std::string& id) {
        std::vector<std::wstring> items;
        std::set<std::wstring> seen;
        for (const Tide::HintRecord& row : Tide::AllHintRecords())
            if (narrow(row.scene) == id && row.requiredItem[0] != L'\0' &&
                seen.insert(row.requiredItem).second)
                items.push_back(row.requiredItem);
        return items;
    }
    static void MarkActionsOfSceneDone(const std::string& id) {
        for (const Tide::HintRecord& row : Tide::AllHintRecords())
            if (narrow(row.scene) == id) Tide::SetProfileInt(Tide::HintObj::DoneKey(row.id), 1);
    }

    Tide::SceneManager& Scenes() { return *m_game->app().GetSceneManager(); }

    // Waits for the scene manager to settle on a scene, which must be a registered one.
    Tide::QuenScene* Settle(const SceneMark& from) {
        Tide::QuenScene* next = m_game->WaitForScene(from, 1500);
        EXPECT_NE(next, nullptr) << "no scene came; current \"" << Scenes().GetCurrentSceneId()
                                 << "\", pending \"" << Scenes().GetPendingSceneId() << "\", countdown "
                                 << Scenes().GetCountdown();
        if (next == nullptr) return nullptr;
        const std::string id = Scenes().GetCurrentSceneId();
        EXPECT_TRUE(Scenes().HasScene(id)) << "led to " << id << ", which is no registered scene";
        return next;
    }

    // Enters `id` and plays the seeded stream at it and at every scene it leads to, coming back
    // each time, for kStepsPerEntry steps or kFrameCap frames.
    void PlayMonkey(const std::string& id, unsigned seed) {
        SCOPED_TRACE(id + ", seed " + std::to_string(seed));
        std::mt19937 random(seed);
        ASSERT_NO_FATAL_FAILURE(Enter(id));
        const int start = FramesSpent(), walks = m_walks;
        int steps = 0;
        while (steps < kStepsPerEntry && FramesSpent() - start < kFrameCap) {
            if (Left()) {
                ASSERT_NO_FATAL_FAILURE(ComeBack(id));
                continue;
            }
            Step(random, false);
            ++steps;
        }
        EXPECT_EQ(steps, kStepsPerEntry) << "the stream was cut short after " << FramesSpent() - start
                                         << " frames and " << m_walks - walks << " walks";
    }

    // Visits every close-up of the location on screen that no visit opened yet and whose way is
    // open in the present state, each with a short seeded stream, and leaves the location with no
    // close-up open.
    void VisitCloseUps(const std::string& id, unsigned seed) {
        SCOPED_TRACE(id + " close-ups, seed " + std::to_string(seed));
        std::mt19937 random(seed);
        ASSERT_NO_FATAL_FAILURE(BackWithoutCloseUp(id));
        NoteNamedCloseUps();
        for (const auto& [catcher, closeUp] : CloseUppers(Playable(), nullptr))
            AddWay(CloseUpWay{{{catcher, closeUp}}});
        // Ways to close-ups inside close-ups join the list as their outer close-ups open.
        for (size_t i = 0; i < m_ways.size(); ++i)
            if (m_visited.count(m_ways[i].Goal()) == 0) {
                const CloseUpWay way = m_ways[i];
                ASSERT_NO_FATAL_FAILURE(Visit(id, way, random));
            }
    }

    // Enters `id` again from a new player's state (in the same started game) with the items its
    // actions use and the steps `flags` and `numbers` written, as a saved game in the middle of its
    // play holds them.
    void EnterMidPlay(const std::string& id, const std::vector<const wchar_t*>& flags,
                      const std::vector<std::pair<const wchar_t*, int>>& numbers) {
        m_spentFrames = FramesSpent();
        m_monkey.reset();
        m_here = nullptr;
        m_hereMark = {};
        ASSERT_TRUE(StartFreshPlayer(*m_game));
        Tide::SetProfileInt(L"HINT_PANEL_BTN_STATE", Tide::HintPanelBtn::kReady);
        Tide::SetProfileFloat(L"HINT_PANEL_BTN_FILL", 360.0f);
        SetInventory(ItemsOf(id));
        for (const wchar_t* key : flags)
            Tide::SetProfileBool(key, true);
        for (const auto& [key, value] : numbers)
            Tide::SetProfileInt(key, value);
        ASSERT_NO_FATAL_FAILURE(Enter(id));
    }

    // Every close-up the location names (its folder's and those its catchers open) was opened, by
    // a visit or by a stream. Which ones the streams open depends on the seed, so another seed than
    // the default one only reports what it missed.
    void ExpectEveryCloseUpOpened() {
        std::string missing;
        for (const std::string& closeUp : m_named)
            if (m_seen.count(closeUp) == 0) missing += " " + closeUp;
        if (std::getenv("TIDE_MONKEY_SEED") != nullptr) {
            if (!missing.empty()) std::cout << "close-ups this seed never opened:" << missing << "\n";
            return;
        }
        EXPECT_TRUE(missing.empty())
            << "close-ups the monkey never opened (a visit opens a close-up by the catcher "
               "that names it; one whose catcher answers only in the middle of the location's "
               "play needs that point in kMidPlay):"
            << missing;
    }

private:
    Tide::KeySceneBase* Location(Tide::QuenScene& scene) { return dynamic_cast<Tide::KeySceneBase*>(&scene); }
    Tide::HoGameScene* Playable() { return dynamic_cast<Tide::HoGameScene*>(m_here); }
    Tide::CloseUpLoaderBase* OpenCloseUp() {
        Tide::HoGameScene* playable = Playable();
        return playable != nullptr ? playable->GetCurrentCloseUp() : nullptr;
    }
    std::string OpenCloseUpName() {
        Tide::CloseUpLoaderBase* closeUp = OpenCloseUp();
        return closeUp != nullptr ? closeUp->GetCloseUpName() : std::string();
    }
    Tide::InventoryPanel* Panel() {
        Tide::KeySceneBase* location = Location(*m_here);
        return location != nullptr ? dynamic_cast<Tide::InventoryPanel*>(location->GetInventoryPanel())
                                   : nullptr;
    }
    // The pause menu while it is open, or null.
    Tide::GamePauseMenu* PauseMenu() {
        for (Tide::BaseGameObj* obj : m_here->GetGuiLevelObjects(Tide::GamePauseMenu::kGuiLevel))
            if (auto* menu = dynamic_cast<Tide::GamePauseMenu*>(obj);
                menu != nullptr && !menu->IsRemoved() && !menu->IsClosing())
                return menu;
        return nullptr;
    }
    // The open question, or null.
    Tide::YesNoDlg* Question() {
        for (int level = 1; level <= Tide::QuenScene::kGuiLevelCount; ++level)
            for (Tide::BaseGameObj* obj : m_here->GetGuiLevelObjects(level))
                if (auto* dlg = dynamic_cast<Tide::YesNoDlg*>(obj); dlg != nullptr && !dlg->IsRemoved())
                    return dlg;
        return nullptr;
    }
    // The monologue on screen, or null.
    Tide::CutSceneMonolog* ShownMonolog() {
        for (int level = 1; level <= Tide::QuenScene::kGuiLevelCount; ++level)
            for (Tide::BaseGameObj* obj : m_here->GetGuiLevelObjects(level))
                if (auto* monolog = dynamic_cast<Tide::CutSceneMonolog*>(obj);
                    monolog != nullptr && !monolog->IsClosed() && !monolog->IsRemoved())
                    return monolog;
        return nullptr;
    }
    // Clears what stands between the monkey and the next click of a visit: the pause menu is left
    // by "continue", a question answered no, a monologue skipped, the window of a new item clicked
    // away, an item in the hand given back (a right click), and a pop-up clicked away or an
    // animation that holds the input waited for.
    void Calm() {
        for (int attempt = 0; attempt < 20 && !Left(); ++attempt) {
            Tide::InventoryPanel* panel = Panel();
            if (PauseMenu() != nullptr) {
                if (!m_monkey->Click("continue")) m_monkey->WaitTicks(20);
                m_monkey->WaitTicks(20);
            } else if (Question() != nullptr) {
                // A question (the tutorial's offer, for one) is answered no.
                m_monkey->WaitTicks(20);
                if (Question() != nullptr && !m_monkey->Click("no")) m_monkey->WaitTicks(20);
            } else if (ShownMonolog() != nullptr) {
                m_monkey->WaitTicks(20);
                if (ShownMonolog() != nullptr && !m_monkey->Click("story")) m_monkey->WaitTicks(20);
            } else if (panel != nullptr && panel->GetWindow() != nullptr) {
                if (!panel->GetWindow()->IsReady() || !m_monkey->Click("window")) m_monkey->WaitTicks(20);
            } else if (panel != nullptr && panel->GetHandItem() != Tide::kInventoryNothing) {
                const int width = m_game->app().GetWidth(), height = m_game->app().GetHeight();
                m_monkey->ClickAtWindow(width / 2, height / 3, 1);
                m_monkey->WaitTicks(20);
            } else if (m_here->GetGuiLevel() != 0) {
                // A pop-up holds the input until a click, or an animation until it ends.
                m_monkey->WaitTicks(20);
                const int width = m_game->app().GetWidth(), height = m_game->app().GetHeight();
                if (m_here->GetGuiLevel() != 0) m_monkey->ClickAtWindow(width / 2, height / 3);
            } else {
                return;
            }
        }
    }
    int FramesSpent() const { return m_spentFrames + (m_monkey != nullptr ? m_monkey->FramesRun() : 0); }

    // The object a name stands for (what findInKeyScene knows, and the open close-up's exit, the
    // pause menu's "continue", a question's "no" and a monologue's skip area "story"); null when
    // there is none or it is on its way out of the scene.
    Tide::BaseGameObj* Lookup(const std::string& name) {
        Tide::BaseGameObj* obj = nullptr;
        Tide::KeySceneBase* location = Location(*m_here);
        Tide::InventoryPanel* panel = Panel();
        if (name == "continue") {
            obj = PauseMenu() != nullptr ? PauseMenu()->GetContinueButton() : nullptr;
        } else if (name == "no") {
            obj = Question() != nullptr ? Question()->GetNoButton() : nullptr;
        } else if (name == "story") {
            obj = ShownMonolog() != nullptr ? ShownMonolog()->GetSkipArea() : nullptr;
        } else if (name == "close-up exit") {
            obj = OpenCloseUp() != nullptr ? OpenCloseUp()->GetCloseButton() : nullptr;
        } else if (location != nullptr && panel != nullptr) {
            obj = findInKeyScene(*location, *panel, name);
        } else if (auto* file = dynamic_cast<Tide::XmlScene*>(m_here)) {
            obj = file->FindObject(name);
        }
        return obj != nullptr && !obj->IsRemoved() ? obj : nullptr;
    }

    void TakeOver(Tide::QuenScene* scene) {
        m_spentFrames = FramesSpent();
        m_here = scene;
        m_hereMark = scene;
        m_monkey = std::make_unique<ScriptedPlayer>(m_game->app(), *scene,
                                                    [this](const std::string& name) { return Lookup(name); });
        ASSERT_TRUE(m_monkey->WaitForEntry()) << m_monkey->LastError();
    }

    // Enters `id`: from the profile when no scene is on yet, else by a change of scene.
    void Enter(const std::string& id) {
        m_spentFrames = FramesSpent();
        m_monkey.reset();
        const Tide::QuenScene* before = m_game->CurrentScene();
        if (before == nullptr) {
            Tide::SetProfileString(Tide::kCurrentSceneKey, wide(id));
            m_game->app().EnterCurrentScene(nullptr);
        } else {
            Tide::ChangeScene(id, 0.0f);
        }
        Tide::QuenScene* scene = Settle(before);
        ASSERT_NE(scene, nullptr);
        ASSERT_EQ(Scenes().GetCurrentSceneId(), id);
        ASSERT_NO_FATAL_FAILURE(TakeOver(scene));
    }

    // Whether a click led on (the scene leaves, or another one is on).
    bool Left() {
        return !m_game->IsCurrent(m_hereMark) || Scenes().GetCountdown() >= 0 || m_here->IsClosing();
    }

    // A click led on: the next scene must be a registered one; then back to `id`.
    void ComeBack(const std::string& id) {
        m_spentFrames = FramesSpent();
        m_monkey.reset();
        Tide::QuenScene* next = Settle(m_hereMark);
        ASSERT_NE(next, nullptr);
        ++m_walks;
        if (Scenes().GetCurrentSceneId() != id) {
            Tide::ChangeScene(id, 0.0f);
            next = Settle(next);
            ASSERT_NE(next, nullptr);
            ASSERT_EQ(Scenes().GetCurrentSceneId(), id);
        }
        ASSERT_NO_FATAL_FAILURE(TakeOver(next));
    }

    // Closes the open close-ups, the newest first, through their exits (a close-up without one
    // through its dark backdrop); back in `id` if a click led on.
    void BackWithoutCloseUp(const std::string& id) {
        for (int attempt = 0; attempt < 8; ++attempt) {
            if (Left()) {
                ASSERT_NO_FATAL_FAILURE(ComeBack(id));
            }
            if (OpenCloseUp() == nullptr) return;
            Calm();
            if (Left()) continue;
            Tide::CloseUpLoaderBase* closeUp = OpenCloseUp();
            if (closeUp == nullptr) return;
            if (!m_monkey->Click("close-up exit")) ClickBackdrop(*closeUp);
            m_monkey->WaitUntil([&] { return Left() || OpenCloseUp() != closeUp; }, kCloseTicks,
                                "the close-up closes");
        }
        if (Left()) {
            ASSERT_NO_FATAL_FAILURE(ComeBack(id));
        }
        EXPECT_EQ(OpenCloseUp(), nullptr) << "the close-up " << OpenCloseUpName() << " does not close";
    }

    // A click on the backdrop just above the close-up's picture.
    void ClickBackdrop(const Tide::CloseUpLoaderBase& closeUp) {
        const Tide::FRect& rect = closeUp.GetContentRect();
        int x = 0, y = 0;
        if (m_monkey->SceneToWindow(rect.x + rect.width / 2, rect.y - 12.0f, closeUp.IsGui(), x, y) &&
            !OnHudButton(x, y))
            m_monkey->ClickAtWindow(x, y);
        else
            m_monkey->WaitTicks(10);
    }

    // The catchers among `objects` of the scene or of `closeUp` that open a close-up, with its id.
    static std::vector<std::pair<std::string, std::string>> CloseUppers(Tide::HoGameScene* scene,
                                                                        Tide::CloseUpLoaderBase* closeUp) {
        std::vector<std::pair<std::string, std::string>> found;
        if (scene == nullptr) return found;
        if (closeUp == nullptr) {
            for (Tide::BaseGameObj* obj : scene->GetCreatedObjects())
                if (auto* catcher = dynamic_cast<Tide::MotionCatcherCloseUpper*>(obj))
                    found.emplace_back(scene->GetObjectName(obj), narrow(catcher->GetCloseUpId()));
        } else {
            for (const Tide::SceneNodeRecord& node : closeUp->GetNodes())
                if (auto* catcher =
                        dynamic_cast<Tide::MotionCatcherCloseUpper*>(closeUp->FindObject(node.objectName)))
                    found.emplace_back("shelf:" + node.objectName, narrow(catcher->GetCloseUpId()));
        }
        return found;
    }

    void AddWay(const CloseUpWay& way) {
        m_named.insert(way.Goal());
        for (const CloseUpWay& known : m_ways)
            if (known.clicks == way.clicks) return;
        m_ways.push_back(way);
    }

    // Every close-up open now was opened, by a visit or by the stream.
    void NoteOpenCloseUps() {
        if (Tide::HoGameScene* playable = Playable())
            for (Tide::CloseUpLoaderBase* closeUp : playable->GetCloseUps())
                m_seen.insert(closeUp->GetCloseUpName());
    }

    // The close-up folders of the location on screen.
    void NoteNamedCloseUps() {
        Tide::HoGameScene* playable = Playable();
        if (playable == nullptr || Location(*m_here) == nullptr) return;
        const std::string prefix = playable->GetLocationName() + "/closeups/";
        for (const std::wstring& folder : playable->GetSceneFolders())
            if (narrow(folder).rfind(prefix, 0) == 0) m_named.insert(narrow(folder).substr(prefix.size()));
    }

    // Opens the way's close-ups one after the other by their catchers; once its goal is open, plays
    // the short stream inside it and leaves every close-up again. A catcher that is switched off, or
    // a close-up that does not come, ends the visit.
    void Visit(const std::string& id, const CloseUpWay& way, std::mt19937& random) {
        SCOPED_TRACE("the way to " + way.Goal());
        ASSERT_NO_FATAL_FAILURE(BackWithoutCloseUp(id));
        const int start = FramesSpent();
        for (const auto& click : way.clicks) {
            const std::string& catcher = click.first;
            const std::string& closeUp = click.second;
            // A pop-up that comes up late (an achievement's, after the step before) takes the click;
            // once it is clicked away the catcher is clicked again.
            bool open = false;
            for (int attempt = 0; attempt < 2 && !open; ++attempt) {
                Calm();
                auto* opener = dynamic_cast<Tide::MotionCatcher*>(Lookup(catcher));
                if (opener == nullptr || opener->IsDisabled() || Left() || !m_monkey->Click(catcher)) break;
                open = m_monkey->WaitUntil([&] { return Left() || OpenCloseUpName() == closeUp; }, kOpenTicks,
                                           "the close-up " + closeUp + " opens") &&
                       !Left();
                if (!open && m_here->GetGuiLevel() == 0) break;
            }
            if (!open) {
                ASSERT_NO_FATAL_FAILURE(BackWithoutCloseUp(id));
                return;
            }
        }
        m_visited.insert(way.Goal());
        NoteOpenCloseUps();
        for (const auto& [catcher, closeUp] : CloseUppers(Playable(), OpenCloseUp())) {
            CloseUpWay inner = way;
            inner.clicks.emplace_back(catcher, closeUp);
            AddWay(inner);
        }
        for (int steps = 0; steps < kStepsPerCloseUp && FramesSpent() - start < kCloseUpFrameCap; ++steps) {
            if (Left() || OpenCloseUp() == nullptr) break;
            Step(random, true);
        }
        ASSERT_NO_FATAL_FAILURE(BackWithoutCloseUp(id));
    }

    // The names a click may go to: the open close-up's objects (and its exit while the stream is not
    // one of a close-up visit, which leaves by it in the end), else the scene's.
    std::vector<std::string> Targets(bool visit) {
        std::vector<std::string> names;
        if (Tide::CloseUpLoaderBase* closeUp = OpenCloseUp()) {
            for (const Tide::SceneNodeRecord& node : closeUp->GetNodes())
                names.push_back("shelf:" + node.objectName);
            if (!visit) names.push_back("close-up exit");
        } else if (auto* file = dynamic_cast<Tide::XmlScene*>(m_here)) {
            for (Tide::BaseGameObj* obj : file->GetCreatedObjects())
                names.push_back(file->GetObjectName(obj));
        }
        return names;
    }

    // Whether a window point lies on a HUD button that leads out of the location's play (the pause
    // menu could end the game; the journal and the map are windows of their own).
    bool OnHudButton(int x, int y) {
        Tide::HoGameScene* playable = Playable();
        if (playable == nullptr) return false;
        const auto& hud = playable->GetHud();
        for (Tide::BaseGameObj* button : {hud.menuButton, hud.journalButton, hud.mapButton}) {
            if (button == nullptr) continue;
            // The button's box around its centre; a corner off the window (the buttons sit at its
            // edges) is the mirror of the opposite one.
            int centreX = 0, centreY = 0, cornerX = 0, cornerY = 0;
            const float w = button->GetWidth() / 2 + 8, h = button->GetHeight() / 2 + 8;
            if (!m_monkey->SceneToWindow(button->GetX(), button->GetY(), true, centreX, centreY) ||
                (!m_monkey->SceneToWindow(button->GetX() - w, button->GetY() - h, true, cornerX, cornerY) &&
                 !m_monkey->SceneToWindow(button->GetX() + w, button->GetY() + h, true, cornerX, cornerY)))
                continue;
            if (std::abs(x - centreX) <= std::abs(cornerX - centreX) &&
                std::abs(y - centreY) <= std::abs(cornerY - centreY))
                return true;
        }
        return false;
    }

    // A window point anywhere; in a close-up visit, anywhere on the open close-up's picture.
    std::pair<int, int> AnyPoint(std::mt19937& random, bool visit) {
        const int width = m_game->app().GetWidth(), height = m_game->app().GetHeight();
        const int x = int(random() % unsigned(width)), y = int(random() % unsigned(height));
        Tide::CloseUpLoaderBase* closeUp = visit ? OpenCloseUp() : nullptr;
        if (closeUp == nullptr) return {x, y};
        const Tide::FRect& rect = closeUp->GetContentRect();
        int wx = 0, wy = 0;
        if (!m_monkey->SceneToWindow(rect.x + rect.width * float(x) / float(width),
                                     rect.y + rect.height * float(y) / float(height), closeUp->IsGui(), wx,
                                     wy))
            return {x, y};
        return {wx, wy};
    }

    // One event of the stream; `visit` keeps it on the open close-up.
    void Step(std::mt19937& random, bool visit) {
        Event(random, visit);
        if (!Left()) NoteOpenCloseUps();
    }
    void Event(std::mt19937& random, bool visit) {
        ScriptedPlayer& player = *m_monkey;
        const std::vector<std::string> names = Targets(visit);
        auto anyName = [&]() -> std::string { return names.empty() ? "" : names[random() % names.size()]; };
        const unsigned kind = random() % 10;
        switch (kind) {
        case 0:
        case 1:
        case 2:
        case 3: {
            const std::string name = anyName();
            if (!name.empty()) player.Click(name);
            break;
        }
        case 4:
        case 5: {
            const auto [x, y] = AnyPoint(random, visit);
            if (!OnHudButton(x, y)) player.ClickAtWindow(x, y);
            break;
        }
        case 6: {
            const auto [x0, y0] = AnyPoint(random, visit);
            const auto [x1, y1] = AnyPoint(random, visit);
            if (!OnHudButton(x0, y0) && !OnHudButton(x1, y1))
                player.DragWindow(x0, y0, x1, y1, 1 + int(random() % 6));
            break;
        }
        case 7:
        case 8: {
            // An item from the inventory, then a click on something.
            Tide::KeySceneBase* location = Location(*m_here);
            auto* panel = location != nullptr
                              ? dynamic_cast<Tide::InventoryPanel*>(location->GetInventoryPanel())
                              : nullptr;
            const std::vector<std::wstring> items = SavedInventory();
            if (panel == nullptr || items.empty()) {
                player.WaitTicks(3);
                break;
            }
            const std::wstring item = items[random() % items.size()];
            if (!player.MoveTo("panel")) break;
            player.WaitTicks(25);
            if (panel->GetCell(item) == nullptr || !player.Click("cell:" + narrow(item))) break;
            const std::string name = anyName();
            if (!name.empty()) player.Click(name);
            break;
        }
        default:
            player.WaitTicks(1 + int(random() % 20));
            break;
        }
    }

    Tide::QuenScene* m_here = nullptr;
    // The scene on screen as a mark: a scene made later in its memory is another one.
    SceneMark m_hereMark;
    std::unique_ptr<ScriptedPlayer> m_monkey;
    // Frames run by the players let go so far, and the scenes a click led to.
    int m_spentFrames = 0;
    int m_walks = 0;
    // The close-ups the location names, the ways to them found so far and those a visit opened.
    std::set<std::string> m_named;
    std::vector<CloseUpWay> m_ways;
    std::set<std::string> m_visited;
    std::set<std::string> m_seen;
};

} // namespace testsupport
