// A monkey in the real game on the sample tree: every chapter 1 scene that has a class of its own is
// entered from a new profile, with the items its hint actions use in the inventory, and again with
// its hint actions done; each time a fixed, seeded stream of real mouse events is fired at it: clicks
// on its named objects and on those of the close-up it has open, clicks and drags anywhere in the
// world, items taken from the inventory and clicked on things, the close-up's exit and waits. Nothing
// may crash (the sanitizers watch), the scene must stay current or lead to a registered scene (the
// monkey then comes back), and the log must not show an error. One test a scene; the list below must
// name exactly the chapter 1 scenes the game registers a class for, so a class is covered from the
// day it is registered. The same seed gives the same run; TIDE_MONKEY_SEED plays another.
#include "app/core/GameNames.h"
#include "app/core/NamedValueStore.h"
#include "hints/HintObj.h"
#include "hints/HintRecords.h"
#include "hud/InventoryPanel.h"
#include "hud/InventoryPanelCongratulationWindow.h"
#include "hud/InventoryPanelItemInInventory.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/HoGameScene.h"
#include "scenes/KeySceneBase.h"
#include "scenes/SceneManager.h"
#include "tests/support/KeySceneLookup.h"
#include "tests/support/LocationPlay.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

using testsupport::narrow;
using testsupport::wide;

namespace {

// Steps of the stream each entry plays, and the frames (10 ms of game time each, walks and
// cut-scenes included) after which an entry ends all the same.
constexpr int kStepsPerEntry = 16;
constexpr int kFrameCap = 800;

// The chapter 1 scenes with a class of their own.
const char* const kScenes[] = {
    "CH1-SmallIsland", "CH1-Shore", "CH1-HouseShip", "CH1-Dam", "CH1-CityEmbankment", "CH1-CityOutskirts",
    "CH1-FishingVillage", "CH1-Museum", "CH1-DoloresHouse", "CH1-FishermanRoom", "CH1-EntranceVasco",
    "CH1-VascoResidence", "CH1-VascoRoom",
    // mini-games
    "CH1-DamMG", "CH1-CityEmbankment-DoloresDoorMG", "CH1-CityEmbankment-JukeBoxMG", "CH1-CityOutscirts-MermaidMG",
    "CH1-FishingVillage-DolphinCageMG", "CH1-VascoResidence-CrystalMG", "CH1-VaskoRoomMGBilliards",
    "CH1-VaskoRoom-FarvaterMG",
    // searches
    "CH1-SmallIsland-HO", "CH1-HouseShip-HO", "CH1-CityOutskirts-HO", "CH1-Museum-HO", "CH1-DoloresHouse-HO",
    "CH1-FishermanRoomHO",
};

unsigned Seed() {
    const char* text = std::getenv("TIDE_MONKEY_SEED");
    return text != nullptr ? unsigned(std::strtoul(text, nullptr, 10)) : 20261213u;
}

// A seed of its own for each scene and entry, the same in every build.
unsigned SeedFor(const std::string& id, int entry) {
    uint32_t hash = 2166136261u;
    for (char c : id)
        hash = (hash ^ uint8_t(c)) * 16777619u;
    return Seed() ^ hash ^ (uint32_t(entry) * 0x9e3779b9u);
}

class Chapter1Monkey : public testsupport::LocationPlay {
protected:
    // The chapter 1 scenes the game gives a class of their own, in the registry's order.
    std::vector<std::string> RegisteredChapter1Classes() {
        std::vector<std::string> ids;
        Tide::SceneManager* scenes = m_game->app().GetSceneManager();
        for (const std::string& id : scenes->GetRegisteredSceneIds())
            if (id.rfind("CH1-", 0) == 0 && scenes->GetSceneCreator(id) != &Tide::CreateSceneDefault)
                ids.push_back(id);
        return ids;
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
    Tide::QuenScene* Settle(const Tide::QuenScene* from) {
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
    // each time, for kFramesPerEntry frames.
    void PlayMonkey(const std::string& id, unsigned seed) {
        SCOPED_TRACE(id + ", seed " + std::to_string(seed));
        std::mt19937 random(seed);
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
        int frames = 0, steps = 0, walks = 0;
        auto player = MakePlayer(*scene);
        ASSERT_TRUE(player->WaitForEntry()) << player->LastError();
        while (steps < kStepsPerEntry && frames + player->FramesRun() < kFrameCap) {
            if (Scenes().GetCountdown() >= 0 || scene->IsClosing() || m_game->CurrentScene() != scene) {
                // A click led on: the next scene must be a registered one; then back.
                frames += player->FramesRun();
                player.reset();
                Tide::QuenScene* next = Settle(scene);
                ASSERT_NE(next, nullptr);
                ++walks;
                if (Scenes().GetCurrentSceneId() != id) {
                    Tide::ChangeScene(id, 0.0f);
                    next = Settle(next);
                    ASSERT_NE(next, nullptr);
                    ASSERT_EQ(Scenes().GetCurrentSceneId(), id);
                }
                scene = next;
                player = MakePlayer(*scene);
                ASSERT_TRUE(player->WaitForEntry()) << player->LastError();
                continue;
            }
            Step(*player, *scene, random);
            ++steps;
        }
        EXPECT_EQ(steps, kStepsPerEntry) << "the stream was cut short after " << frames + player->FramesRun()
                                         << " frames and " << walks << " walks";
    }

private:
    Tide::KeySceneBase* Location(Tide::QuenScene& scene) { return dynamic_cast<Tide::KeySceneBase*>(&scene); }

    std::unique_ptr<testsupport::ScriptedPlayer> MakePlayer(Tide::QuenScene& scene) {
        return std::make_unique<testsupport::ScriptedPlayer>(
            m_game->app(), scene, [this, &scene](const std::string& name) -> Tide::BaseGameObj* {
                Tide::KeySceneBase* location = Location(scene);
                auto* panel = location != nullptr
                                  ? dynamic_cast<Tide::InventoryPanel*>(location->GetInventoryPanel())
                                  : nullptr;
                if (location != nullptr && panel != nullptr)
                    return testsupport::findInKeyScene(*location, *panel, name);
                auto* file = dynamic_cast<Tide::XmlScene*>(&scene);
                return file != nullptr ? file->FindObject(name) : nullptr;
            });
    }

    // The names a click may go to: the open close-up's objects, else the scene's.
    static std::vector<std::string> Targets(Tide::QuenScene& scene) {
        std::vector<std::string> names;
        auto* playable = dynamic_cast<Tide::HoGameScene*>(&scene);
        Tide::CloseUpLoaderBase* closeUp = playable != nullptr ? playable->GetCurrentCloseUp() : nullptr;
        if (closeUp != nullptr) {
            for (const Tide::SceneNodeRecord& node : closeUp->GetNodes())
                names.push_back("shelf:" + node.objectName);
            names.push_back("close-up exit");
        } else if (auto* file = dynamic_cast<Tide::XmlScene*>(&scene)) {
            for (Tide::BaseGameObj* obj : file->GetCreatedObjects())
                names.push_back(file->GetObjectName(obj));
        }
        return names;
    }

    // Whether a window point lies on a HUD button that leads out of the location's play (the pause
    // menu could end the game; the journal and the map are windows of their own).
    static bool OnHudButton(testsupport::ScriptedPlayer& player, Tide::QuenScene& scene, int x, int y) {
        auto* playable = dynamic_cast<Tide::HoGameScene*>(&scene);
        if (playable == nullptr) return false;
        const auto& hud = playable->GetHud();
        for (Tide::BaseGameObj* button : {hud.menuButton, hud.journalButton, hud.mapButton}) {
            if (button == nullptr) continue;
            int left = 0, top = 0, right = 0, bottom = 0;
            const float w = button->GetWidth() / 2 + 8, h = button->GetHeight() / 2 + 8;
            if (!player.SceneToWindow(button->GetX() - w, button->GetY() - h, true, left, top) ||
                !player.SceneToWindow(button->GetX() + w, button->GetY() + h, true, right, bottom))
                continue;
            if (x >= left && x <= right && y >= top && y <= bottom) return true;
        }
        return false;
    }

    void Step(testsupport::ScriptedPlayer& player, Tide::QuenScene& scene, std::mt19937& random) {
        const int width = m_game->app().GetWidth(), height = m_game->app().GetHeight();
        auto anyX = [&] { return int(random() % unsigned(width)); };
        auto anyY = [&] { return int(random() % unsigned(height)); };
        const std::vector<std::string> names = Targets(scene);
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
            const int x = anyX(), y = anyY();
            if (!OnHudButton(player, scene, x, y)) player.ClickAtWindow(x, y);
            break;
        }
        case 6: {
            const int x0 = anyX(), y0 = anyY(), x1 = anyX(), y1 = anyY();
            if (!OnHudButton(player, scene, x0, y0) && !OnHudButton(player, scene, x1, y1))
                player.DragWindow(x0, y0, x1, y1, 1 + int(random() % 6));
            break;
        }
        case 7:
        case 8: {
            // An item from the inventory, then a click on something.
            Tide::KeySceneBase* location = Location(scene);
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
};

} // namespace

TEST_F(Chapter1Monkey, TheListOfScenesIsTheRegisteredChapter1Classes) {
    // The registry is the game's scene manager, there once the game world is entered.
    ASSERT_NO_FATAL_FAILURE(ArriveAt("chapter1-monkey-list", "CH1-SmallIsland", {}, kAllHintsOpen));
    std::vector<std::string> registered = RegisteredChapter1Classes();
    std::vector<std::string> listed(std::begin(kScenes), std::end(kScenes));
    std::sort(registered.begin(), registered.end());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, registered) << "the monkey's list and the registered chapter 1 classes differ";
}

class Chapter1SceneMonkey : public Chapter1Monkey, public ::testing::WithParamInterface<const char*> {};

TEST_P(Chapter1SceneMonkey, TakesASeededStreamOfClicksWithoutCrashOrError) {
    const std::string id = GetParam();
    // A new profile with the items the scene's actions use.
    ASSERT_NO_FATAL_FAILURE(StartGame("chapter1-monkey"));
    SetInventory(ItemsOf(id));
    testsupport::LogCapture log;
    ASSERT_NO_FATAL_FAILURE(PlayMonkey(id, SeedFor(id, 0)));
    // The same scene with its actions done.
    MarkActionsOfSceneDone(id);
    ASSERT_NO_FATAL_FAILURE(PlayMonkey(id, SeedFor(id, 1)));
    for (const std::string& line : log.lines())
        EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
}

static std::string SceneName(const ::testing::TestParamInfo<const char*>& info) {
    std::string name;
    for (const char* c = info.param; *c != '\0'; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
}

INSTANTIATE_TEST_SUITE_P(Chapter1, Chapter1SceneMonkey, ::testing::ValuesIn(kScenes), SceneName);
