// The house ship entered at every saved step of its three puzzles (the ladder and the box, the
// windmill, the album), on the real scene of the sample tree: which pictures show, which catchers
// answer, and what the windmill and album close-ups let the player click once opened, all rebuilt from
// the saved steps alone. Also what an entry does after the map was taken (the map step of the
// tutorial comes back until it was done) and after the clamp was taken (the journal note).
#include "content/chapter1/Chapter1_HouseShip.h"
#include "content/chapter1/Chapter1_HouseShipTDelegater.h"
#include "content/chapter1/Chapter1_HouseShipTutorialListener.h"

#include "core/NamedValueStore.h"
#include "hud/InventoryPanel.h"
#include "hud/InventoryPanelCongratulationWindow.h"
#include "hud/InventoryPanelItemInInventory.h"
#include "hud/JournalSystem.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/SceneManager.h"
#include "scenes/Tutorial.h"
#include "tests/support/KeySceneLookup.h"
#include "tests/support/SceneRevisit.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>
#include <string>

using testsupport::AnsweringIn;
using testsupport::ShownIn;
using testsupport::Words;
using Tide::Chapter1_HouseShip;

namespace {

// The saved flags in the order the player sets them; a case saves the first `steps` of them.
const wchar_t* const kShipFlags[] = {L"isLadderAdded",  L"isTakeBattery",       L"IS_UNCHARGED-BATTERY_ADDED",
                                     L"IS_SHAFT_ADDED", L"IS_LEVER_TURNED",     L"IS_BUTTERY_TAKEN",
                                     L"IS_PEARL_TAKEN", L"IS_MEDALLION_ADDED",  L"IS_SNAP_OPEN",
                                     L"IS_ALBUM_OPEN",  L"IS_SECOND_PAGE_OPEN", L"IS_MAP_TAKEN",
                                     L"IS_CLAMP_TAKEN"};

constexpr const char* kShipSceneCatchers[] = {"ADD_LADDER", "BOX_CU",     "WINDMILL_CU",
                                              "ALBUM_CU",   "CATHCER_HO", "GARBAGE_HEAP_CLICK"};
constexpr const char* kShipPictures[] = {"CH1-HouseShip_ladder_f",
                                         "CH1-HouseShip_without-shaft-patch_f",
                                         "CH1-HouseShip_light3_lm2",
                                         "CH1-HouseShip_light4_lm2",
                                         "CH1-HouseShip_pearl_f",
                                         "CH1-HouseShip_without-medalion-patch_f",
                                         "CH1-HouseShip_close-book-patch_f",
                                         "CH1-HouseShip_map_f",
                                         "CH1-HouseShip_clamp_f"};
constexpr const char* kWindmillCatchers[] = {"ADD_ITEMS", "LEVER", "BUTTERY"};
constexpr const char* kAlbumCatchers[] = {"ALBUM",      "MAP",         "CLAMP",    "LEFT_FOTO",
                                          "RIGHT_FOTO", "CENTER_FOTO", "LAST_FOTO"};

// One saved step and the look it must give: the names (space-separated) of the scene catchers that
// answer, the pictures that show, and the catchers of each close-up that answer once it is opened
// (a close-up whose way is off is not opened).
struct ShipLookCase {
    const char* name;
    int steps;
    const char* catchers;
    const char* pictures;
    const char* windmill;
    const char* album;
};

class HouseShipEntry : public testsupport::SceneRevisit<Chapter1_HouseShip> {
protected:
    // Lets `prepare` write the saved steps and enters the ship: the test's first entry starts the game,
    // a later one plays on in it from a new player's state.
    void Enter(const std::function<void()>& prepare) {
        ASSERT_NO_FATAL_FAILURE(Revisit("house-ship", "CH1-HouseShip", prepare));
        ASSERT_NE(m_panel, nullptr);
    }
    // The names of findInKeyScene, and "close-up exit".
    Tide::BaseGameObj* Find(const std::string& name) override {
        if (name == "close-up exit") {
            Tide::CloseUpLoaderBase* closeUp = m_scene->GetCurrentCloseUp();
            return closeUp != nullptr ? closeUp->GetCloseButton() : nullptr;
        }
        return m_panel != nullptr ? testsupport::findInKeyScene(*m_scene, *m_panel, name) : nullptr;
    }
    static void SaveSteps(int steps) {
        for (int i = 0; i < steps; ++i)
            Tide::SetProfileBool(std::wstring(L"CH1-HouseShip_") + kShipFlags[i], true);
    }
    // Opens the close-up through its way and answers which of `names` answer there.
    template <size_t N>
    std::set<std::string> OpenAndRead(const char* way, const char* closeUp, const char* const (&names)[N]) {
        std::set<std::string> on;
        EXPECT_TRUE(m_player->Click(way)) << m_player->LastError();
        EXPECT_TRUE(m_player->WaitUntil(
            [&] {
                return m_scene->GetCurrentCloseUp() != nullptr && m_scene->GetCurrentCloseUpName() == closeUp;
            },
            100, std::string("the close-up ") + closeUp + " opens"))
            << m_player->LastError();
        Tide::CloseUpLoaderBase* open = m_scene->GetCurrentCloseUp();
        if (open == nullptr) return on;
        on = AnsweringIn(*open, names);
        EXPECT_TRUE(m_player->Click("close-up exit")) << m_player->LastError();
        EXPECT_TRUE(m_player->WaitUntil([&] { return m_scene->GetCurrentCloseUp() == nullptr; }, 150,
                                        "the close-up closes"))
            << m_player->LastError();
        EXPECT_TRUE(m_player->WaitTicks(40));
        return on;
    }
};

class HouseShipLook : public HouseShipEntry {
protected:
    // Enters at the row's saved step, in the game the first row started, and checks what the
    // row expects; a fatal failure ends only this row.
    void ExpectRow(const ShipLookCase& c) {
        ASSERT_NO_FATAL_FAILURE(Enter([&] {
            SaveSteps(c.steps);
            // The map step of the tutorial is behind: its blocker would hold the close-ups' ways.
            Tide::Tutorial::DisableStep(Chapter1_HouseShip::kMapTutorialStep);
        }));
        EXPECT_EQ(AnsweringIn(*m_scene, kShipSceneCatchers), Words(c.catchers));
        EXPECT_EQ(ShownIn(*m_scene, kShipPictures), Words(c.pictures));
        EXPECT_EQ(m_scene->GetGuiLevel(), 0);
        // The comics of the album's story are hidden at every entry.
        for (const char* comic : {"HouseShipComics1_VAO", "HouseShipComics2_VAO", "HouseShipComics3_VAO"})
            EXPECT_FALSE(Shows(comic)) << comic;
        // The clamp's note is in the journal exactly when the clamp has been taken.
        EXPECT_EQ(Tide::JournalSystem::GetNoteState(Chapter1_HouseShip::kNoteClamp) != 0, c.steps >= 13);

        if (Answers("WINDMILL_CU")) {
            EXPECT_EQ(OpenAndRead("WINDMILL_CU", Chapter1_HouseShip::kWindmillCloseUp, kWindmillCatchers),
                      Words(c.windmill));
        }
        if (Answers("ALBUM_CU")) {
            EXPECT_EQ(OpenAndRead("ALBUM_CU", Chapter1_HouseShip::kAlbumCloseUp, kAlbumCatchers),
                      Words(c.album));
        }
        // Nothing here starts a scene change.
        ASSERT_TRUE(m_player->WaitTicks(30));
        EXPECT_EQ(m_game->app().GetSceneManager()->GetCurrentScene(), m_scene);
    }
};

#define ALBUM_CLOSED                                                                                         \
    "CH1-HouseShip_pearl_f CH1-HouseShip_without-medalion-patch_f CH1-HouseShip_close-book-patch_f "
#define ON_PAGES "CH1-HouseShip_map_f CH1-HouseShip_clamp_f"

const ShipLookCase kShipSteps[] = {
    // name, steps | scene catchers, pictures, windmill close-up, album close-up
    ShipLookCase{"Arrival", 0, "ADD_LADDER WINDMILL_CU ALBUM_CU",
                 "CH1-HouseShip_without-shaft-patch_f CH1-HouseShip_light3_lm2 " ALBUM_CLOSED ON_PAGES,
                 "ADD_ITEMS", ""},
    ShipLookCase{"LadderSet", 1, "BOX_CU WINDMILL_CU ALBUM_CU",
                 "CH1-HouseShip_ladder_f CH1-HouseShip_without-shaft-patch_f "
                 "CH1-HouseShip_light3_lm2 " ALBUM_CLOSED ON_PAGES,
                 "ADD_ITEMS", ""},
    ShipLookCase{"BatteryPicked", 2, "WINDMILL_CU ALBUM_CU",
                 "CH1-HouseShip_ladder_f CH1-HouseShip_without-shaft-patch_f "
                 "CH1-HouseShip_light3_lm2 " ALBUM_CLOSED ON_PAGES,
                 "ADD_ITEMS", ""},
    ShipLookCase{"BatteryFitted", 3, "WINDMILL_CU ALBUM_CU",
                 "CH1-HouseShip_ladder_f CH1-HouseShip_without-shaft-patch_f "
                 "CH1-HouseShip_light3_lm2 " ALBUM_CLOSED ON_PAGES,
                 "ADD_ITEMS", ""},
    ShipLookCase{"ShaftFitted", 4, "WINDMILL_CU ALBUM_CU",
                 "CH1-HouseShip_ladder_f CH1-HouseShip_light4_lm2 " ALBUM_CLOSED ON_PAGES, "LEVER", ""},
    ShipLookCase{"Charged", 5, "WINDMILL_CU ALBUM_CU",
                 "CH1-HouseShip_ladder_f CH1-HouseShip_light4_lm2 " ALBUM_CLOSED ON_PAGES, "BUTTERY", ""},
    ShipLookCase{"ChargedBatteryTaken", 6, "ALBUM_CU",
                 "CH1-HouseShip_ladder_f CH1-HouseShip_light4_lm2 " ALBUM_CLOSED ON_PAGES, "", ""},
    ShipLookCase{"PearlsTaken", 7, "ALBUM_CU",
                 "CH1-HouseShip_ladder_f CH1-HouseShip_light4_lm2 CH1-HouseShip_without-medalion-patch_f "
                 "CH1-HouseShip_close-book-patch_f " ON_PAGES,
                 "", "ALBUM"},
    ShipLookCase{"HeartSet", 8, "ALBUM_CU",
                 "CH1-HouseShip_ladder_f CH1-HouseShip_light4_lm2 CH1-HouseShip_close-book-patch_f " ON_PAGES,
                 "", "ALBUM"},
    ShipLookCase{"ClaspOpen", 9, "ALBUM_CU",
                 "CH1-HouseShip_ladder_f CH1-HouseShip_light4_lm2 CH1-HouseShip_close-book-patch_f " ON_PAGES,
                 "", "ALBUM"},
    ShipLookCase{"AlbumOpen", 10, "ALBUM_CU", "CH1-HouseShip_ladder_f CH1-HouseShip_light4_lm2 " ON_PAGES, "",
                 "ALBUM LEFT_FOTO RIGHT_FOTO"},
    ShipLookCase{"PageTurned", 11, "ALBUM_CU", "CH1-HouseShip_ladder_f CH1-HouseShip_light4_lm2 " ON_PAGES,
                 "", "MAP CENTER_FOTO"},
    ShipLookCase{"MapTaken", 12, "ALBUM_CU",
                 "CH1-HouseShip_ladder_f CH1-HouseShip_light4_lm2 CH1-HouseShip_clamp_f", "",
                 "CLAMP CENTER_FOTO LAST_FOTO"},
    ShipLookCase{"ClampTaken", 13, "", "CH1-HouseShip_ladder_f CH1-HouseShip_light4_lm2", "", ""}};
#undef ALBUM_CLOSED
#undef ON_PAGES

TEST_F(HouseShipLook, EverySavedStepRebuildsTheSameLook) {
    for (const ShipLookCase& c : kShipSteps) {
        SCOPED_TRACE(c.name);
        ExpectRow(c);
    }
}

TEST_F(HouseShipEntry, AnEntryAfterTheMapStartsTheMapStepUntilItWasDone) {
    ASSERT_NO_FATAL_FAILURE(Enter([] {
        SaveSteps(12);
        Tide::SetProfileInt(L"IS_MAP_BTN_INIT", 1);
    }));
    EXPECT_TRUE(Tide::Tutorial::IsStepActive(Chapter1_HouseShip::kMapTutorialStep));
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "only the step's objects take clicks";
    Chapter1_HouseShip::TutorialListener* teacher = m_scene->GetTutorialListener();
    ASSERT_NE(teacher->GetWindow(), nullptr);
    EXPECT_EQ(teacher->GetWindow()->GetStep(), Chapter1_HouseShip::kMapTutorialStep);
    ASSERT_NE(teacher->GetRelay(), nullptr);
    Tide::BaseGameObj* compass = m_scene->GetHud().mapButton;
    ASSERT_NE(compass, nullptr);
    EXPECT_EQ(teacher->GetRelay()->GetAttached(), compass);
    EXPECT_FLOAT_EQ(teacher->GetRelay()->GetX(), compass->GetX());
    EXPECT_FLOAT_EQ(teacher->GetRelay()->GetY(), compass->GetY());
    ASSERT_NE(teacher->GetArrow(), nullptr);
    EXPECT_FLOAT_EQ(teacher->GetArrow()->GetTo().x, 292.71f);
    EXPECT_FLOAT_EQ(teacher->GetArrow()->GetTo().y, 558.0f);
    // A click on the album's way is kept by the blocker.
    ASSERT_TRUE(m_player->Click("ALBUM_CU")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(40));
    EXPECT_EQ(m_scene->GetCurrentCloseUp(), nullptr);
}

TEST_F(HouseShipEntry, AnEntryAfterTheMapStepWasDoneStartsNothing) {
    ASSERT_NO_FATAL_FAILURE(Enter([] {
        SaveSteps(12);
        Tide::Tutorial::DisableStep(Chapter1_HouseShip::kMapTutorialStep);
    }));
    EXPECT_FALSE(Tide::Tutorial::IsAnyStepActive());
    EXPECT_EQ(m_scene->GetTutorialListener()->GetWindow(), nullptr);
    EXPECT_EQ(m_scene->GetGuiLevel(), 0);
}

} // namespace
