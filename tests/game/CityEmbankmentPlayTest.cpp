// The city embankment played with real mouse events on the sample tree, from the arrival after the
// dam's journey (the pearls in the panel) to the street up to the outskirts: the opening cut-scene,
// the window's movie and its door part, the newspaper, the pearls in the statue and the morning star
// that falls. A second play goes through the juke-box's and the door's games (their results written
// as the games store them) to the door opening once into Dolores's house. After every step the hint
// button is asked and must point at the object where the next action really is.
#include "content/chapter1/CH1_CityEmbankment.h"

#include "app/core/NamedValueStore.h"
#include "hud/InventoryItemKeys.h"
#include "hud/InventoryPanel.h"
#include "menus/CutSceneMonolog.h"
#include "scenes/SceneManager.h"
#include "scenes/VaoDoors.h"
#include "tests/support/LocationPlay.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <string>

using Tide::CH1_CityEmbankment;

namespace {

class CityEmbankmentPlay : public testsupport::LocationPlay {
protected:
    CH1_CityEmbankment* Embankment() const { return Here<CH1_CityEmbankment>(); }
    // Arrives from the dam with the pearls (both pieces when `fullPearls`) and the location's own hint
    // actions open.
    void Arrive(const std::string& tag, OpenHints open, std::vector<std::wstring> items,
                const std::function<void()>& prepare = {}) {
        ASSERT_NO_FATAL_FAILURE(ArriveAt(tag, CH1_CityEmbankment::kSceneId, items, open, prepare));
        ASSERT_NE(Embankment(), nullptr) << "the embankment's own class plays it";
    }
    static void BothPearls() { Tide::SetProfileInt(Tide::ItemCountKey(L"CH1-PEARLS"), 2); }
    void WaitInputBack() {
        ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetGuiLevel() == 0; }, 400, "the input comes back"))
            << m_player->LastError();
    }
    void ExpectMessage(const std::wstring& key) {
        ASSERT_TRUE(m_player->WaitUntil([&] { return MessageKey() == key; }, 100, testsupport::narrow(key)))
            << m_player->LastError() << ": " << testsupport::narrow(MessageKey());
    }
};

TEST_F(CityEmbankmentPlay, FromTheArrivalToTheStreetUpToTheOutskirts) {
    ASSERT_NO_FATAL_FAILURE(Arrive("embankment-play", {0, 3}, {L"CH1-PEARLS"}, BothPearls));
    EXPECT_EQ(MessageKey(), L"BB_CH1_CITYEMBANKMEN_OPEN_LOC");
    EXPECT_TRUE(NoteAdded(CH1_CityEmbankment::kNoteArrival));

    // The street that leads nowhere only talks.
    ASSERT_TRUE(m_player->Click("CATHCER_NO_PASS")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(ExpectMessage(L"BB_CH1_CITYEMBANKMEN_GO_TO_BACK"));

    // The opening cut-scene: the crowd and the movie, its two lines clicked through.
    ASSERT_TRUE(m_player->Click("CATHCER_CLICK_START_SCENE")) << m_player->LastError();
    ASSERT_TRUE(Embankment()->GetMonolog()) << "the cut-scene plays in a monologue";
    ASSERT_NO_FATAL_FAILURE(ClickMonologAway());
    EXPECT_FALSE(Tide::GetProfileBool(L"CH1-CityEmbankment_isSceneFirstLoad", true));
    EXPECT_FALSE(Answers("CATHCER_CLICK_START_SCENE"));
    EXPECT_EQ(Find("PersonsIdle_VAO")->GetColor().a, 0);
    EXPECT_TRUE(NoteAdded(CH1_CityEmbankment::kNoteCutScene));

    // The window: Dolores and Vasco once, then the violet door part.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_CityEmbankment::kHintDoorPart, "CATCHER_WINDOW_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_WINDOW_CU", CH1_CityEmbankment::kWindowCloseUp));
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    EXPECT_TRUE(NoteAdded(CH1_CityEmbankment::kNoteWindow));
    EXPECT_TRUE(Tide::GetProfileBool(L"CH1-CityEmbankment_isWindowMovePlayed", false));
    EXPECT_GT(Find("shelf:CH1-CH1-VIOLET-DOOR-PART_o")->GetColor().a, 0);
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_CityEmbankment::kHintDoorPart, "shelf:CATCHER_CLICK_DOOR_PART"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_CLICK_DOOR_PART")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(L"CH1-VIOLET-DOOR-PART"));
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_TRUE(Done(CH1_CityEmbankment::kHintDoorPart));
    EXPECT_FALSE(Answers("CATCHER_WINDOW_CU"));
    EXPECT_EQ(Find("CH1-CityEmbankment_curtain-patch_f")->GetColor().a, 0);

    // The newspaper, read and kept.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_CityEmbankment::kHintNewspaper, "CATCHER_NEWSPAPER_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_NEWSPAPER_CU", CH1_CityEmbankment::kNewspaperCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CH1_CITYEMBANKMEN_NEWSPAPER_OPEN_CU");
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_CLICK_NEWSPAPER")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(L"CH1-GAZETA"));
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_TRUE(Done(CH1_CityEmbankment::kHintNewspaper));
    EXPECT_TRUE(NoteAdded(CH1_CityEmbankment::kNoteNewspaper));
    EXPECT_FALSE(Answers("CATCHER_NEWSPAPER_CU"));

    // The statue: an empty hand only talks; both pearls bring the morning star down.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_CityEmbankment::kHintPearls, "CATCHER_STATUE_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_STATUE_CU", CH1_CityEmbankment::kStatueCloseUp));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_CLICK_STATUE")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(ExpectMessage(L"BB_CH1_CITYEMBANKMEN_STATUE_CLICK_EMPTY_CU"));
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-PEARLS"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_CLICK_STATUE")) << m_player->LastError();
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the world waits for the morning star";
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_FALSE(m_panel->HasItem(L"CH1-PEARLS"));
    EXPECT_TRUE(Done(CH1_CityEmbankment::kHintPearls));
    EXPECT_FALSE(Answers("CATCHER_STATUE_CU"));

    // The morning star, taken from the ground.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_CityEmbankment::kHintMorgen, "CATCHER_CLICK_MORGENSHTERN"));
    ASSERT_TRUE(m_player->Click("CATCHER_CLICK_MORGENSHTERN")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(L"CH1-MORGENSTERNHAND"));
    EXPECT_TRUE(Done(CH1_CityEmbankment::kHintMorgen));
    EXPECT_FALSE(Answers("CATCHER_CLICK_MORGENSHTERN"));

    for (const wchar_t* item : {L"CH1-VIOLET-DOOR-PART", L"CH1-GAZETA", L"CH1-MORGENSTERNHAND"})
        EXPECT_TRUE(m_panel->HasItem(item)) << testsupport::narrow(item);
    ASSERT_NE(LeaveThrough("CATCHER_UP_OUTSKIRTS", "CH1-CityOutskirts"), nullptr);
}

// One pearl is not both: the statue takes it as any other item and keeps its eyes empty.
TEST_F(CityEmbankmentPlay, OnePearlIsNotEnoughForTheStatue) {
    ASSERT_NO_FATAL_FAILURE(Arrive("embankment-one-pearl", {0, 3}, {L"CH1-PEARLS"},
                                   [] { Tide::SetProfileBool(L"CH1-CityEmbankment_isSceneFirstLoad", false); }));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_STATUE_CU", CH1_CityEmbankment::kStatueCloseUp));
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-PEARLS"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_CLICK_STATUE")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil(
        [&] {
            const std::wstring key = MessageKey();
            return key == L"bb_you_must_try_something_else" || key == L"bb_this_wont_help" ||
                   key == L"bb_its_not_what_i_need";
        },
        100, "a wrong-item remark"))
        << m_player->LastError() << ": " << testsupport::narrow(MessageKey());
    EXPECT_FALSE(Tide::GetProfileBool(L"CH1-CityEmbankment_isPearlsUsed", false));
    EXPECT_EQ(m_scene->GetGuiLevel(), 0);
    EXPECT_GT(Find("shelf:CH1-CityEmbankment-StatueCU_patch-01_f")->GetColor().a, 0);
    EXPECT_FALSE(Done(CH1_CityEmbankment::kHintPearls));
}

// The juke-box's game gives the yellow part and the door's game takes both parts; on the first return
// after the door's game is won the door opens by itself, once, and the way into the house is open.
TEST_F(CityEmbankmentPlay, TheDoorsGameOpensTheWayIntoDoloresHouse) {
    ASSERT_NO_FATAL_FAILURE(Arrive("embankment-door", {137, 139}, {L"CH1-VIOLET-DOOR-PART"}, [] {
        Tide::SetProfileBool(L"CH1-CityEmbankment_isSceneFirstLoad", false);
        Tide::SetProfileBool(L"CH1-CityEmbankment_isWindowMovePlayed", true);
        Tide::SetProfileBool(L"CH1-CityEmbankment_isDoorPartPickUp", true);
    }));
    EXPECT_FALSE(Answers("CATCHER_HOUSE_UP"));
    ASSERT_NE(LeaveThrough("CATCHER_UP_JUKE_MG", "CH1-CityEmbankment-JukeBoxMG"), nullptr);
    // The juke-box's game has no class of its own yet: the test writes what it stores when won, and
    // its reward in the panel.
    WriteGameWon("CH1-CityEmbankment-JukeBoxMG");
    AddToInventory(L"CH1-YELLOW-DOOR-PART");
    ASSERT_NO_FATAL_FAILURE(ReturnTo(CH1_CityEmbankment::kSceneId));
    EXPECT_FALSE(Answers("CATCHER_UP_JUKE_MG"));
    EXPECT_EQ(Find("CH1-CityEmbankment_juke-box-mg-patch_f")->GetColor().a, 0);

    // Both parts held: the hint leads into the door's game.
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward("CH1-CityEmbankment-DoloresDoorMG", "CATCHER_UP_CITY_MG"));
    ASSERT_NE(LeaveThrough("CATCHER_UP_CITY_MG", "CH1-CityEmbankment-DoloresDoorMG"), nullptr);
    // The door's game has no class of its own yet: the test writes its win and the parts it used.
    WriteGameWon(CH1_CityEmbankment::kDoorMiniGameId);
    MarkHintsDone({137, 138, 139});
    RemoveFromInventory(L"CH1-YELLOW-DOOR-PART");
    RemoveFromInventory(L"CH1-VIOLET-DOOR-PART");
    ASSERT_NO_FATAL_FAILURE(ReturnTo(CH1_CityEmbankment::kSceneId));
    ASSERT_NE(Embankment()->GetHouseDoor(), nullptr);
    EXPECT_TRUE(Embankment()->GetHouseDoor()->IsScripted()) << "the door opens by itself on this return";
    EXPECT_TRUE(Tide::GetProfileBool(L"CH1-CityEmbankment_isSceneLoadFromGame", false));
    EXPECT_TRUE(Answers("CATCHER_HOUSE_UP"));
    EXPECT_FALSE(Answers("CATCHER_UP_CITY_MG"));

    // A later return shows the open way at once, without opening the door again.
    ASSERT_NO_FATAL_FAILURE(Recharge());
    EXPECT_FALSE(Embankment()->GetHouseDoor()->IsScripted());
    EXPECT_TRUE(Answers("CATCHER_HOUSE_UP"));
    ASSERT_NE(LeaveThrough("CATCHER_HOUSE_UP", "CH1-DoloresHouse"), nullptr);
}

} // namespace
