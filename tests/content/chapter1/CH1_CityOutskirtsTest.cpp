// The city outskirts entered at every saved step, on the real scene of the sample tree: the box (lever
// jack, oyster plate, opened, net), the showcase (planks broken, the search complete), the notice
// board's bolt and the mermaid's game (not started, in play, won but not complete, won on the first
// and on a later return). The look outside and inside the box's and the board's close-ups is rebuilt
// from the saved steps alone; the box and the showcase each answer an empty hand with their own text.
#include "content/chapter1/CH1_CityOutskirts.h"

#include "core/NamedValueStore.h"
#include "hints/HintSystem.h"
#include "hud/InventoryPanel.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/DifficultyMode.h"
#include "scenes/MotionCatcher.h"
#include "scenes/SceneManager.h"
#include "scenes/VaoDoors.h"
#include "tests/support/LocationRevisit.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using Tide::CH1_CityOutskirts;

namespace {

// The saved steps of one entry; the mermaid's game is -1 when never visited.
struct Steps {
    bool lever = false, oysters = false, boxOpen = false, net = false;
    bool morgen = false, searchDone = false, bolt = false;
    int miniGame = -1;
    bool winSeen = false; // the win's once-flag and the door's opened flag, from an earlier return
};

void WriteOutskirtsSteps(const Steps& s) {
    const std::wstring scene = L"CH1-CityOutskirts_";
    Tide::SetProfileBool(scene + L"isLeverPickUp", s.lever);
    Tide::SetProfileBool(scene + L"isOystersUsed", s.oysters);
    Tide::SetProfileBool(scene + L"isSecondBoxClick", s.boxOpen);
    Tide::SetProfileBool(scene + L"isNetPickUp", s.net);
    Tide::SetProfileBool(scene + L"isMorgenUsed", s.morgen);
    Tide::SetProfileBool(scene + L"isBoltUsed", s.bolt);
    if (s.searchDone) Tide::SetProfileInt(L"CH1-CityOutskirts-HO_complete_no_object_name", 1);
    if (s.miniGame >= 0) Tide::SetProfileInt(L"CH1-CityOutscirts-MermaidMG_GAME_STATE", s.miniGame);
    if (s.winSeen) {
        Tide::SetProfileBool(scene + L"CH1-CityOutscirts-MermaidMG_log_GAME_WIN", true);
        Tide::SetProfileBool(scene + L"isSceneLoadFromGame", true);
    }
}

// What the entry shows outside.
struct Look {
    bool box = true, showcase = true, search = false, mermaidWay = true, museum = false;
    bool boxClosed = true, boxOpen = false, boxKey = true, lever = true, net = true;
    bool planks = true, doorClosed = true, lockPatch = true;
    bool doorArea = false, doorOpensNow = false;
    bool searchHintDone = false;
};

struct OutskirtsLookCase {
    const char* name;
    Steps steps;
    Look look;
};

class OutskirtsEntry : public testsupport::LocationRevisit {
protected:
    void Arrive(const Steps& s, std::vector<std::wstring> items = {}) {
        ASSERT_NO_FATAL_FAILURE(Revisit("outskirts", CH1_CityOutskirts::kSceneId, items, kAllHintsOpen,
                                        [&] { WriteOutskirtsSteps(s); }));
        ASSERT_NE(Here<CH1_CityOutskirts>(), nullptr) << "the outskirts' own class plays them";
    }
    bool Seen(const std::string& name) {
        EXPECT_NE(Find(name), nullptr) << name;
        return Shows(name);
    }
    bool CloseUpAnswers(const char* catcher) {
        Tide::CloseUpLoaderBase* closeUp = m_scene->GetCurrentCloseUp();
        auto* c = closeUp != nullptr ? dynamic_cast<Tide::MotionCatcher*>(closeUp->FindObject(catcher)) : nullptr;
        EXPECT_NE(c, nullptr) << catcher;
        return c != nullptr && !c->IsDisabled();
    }
};

class OutskirtsLook : public OutskirtsEntry {
protected:
    // Enters at the row's saved step, in the game the first row started, and checks what the
    // row expects; a fatal failure ends only this row.
    void ExpectRow(const OutskirtsLookCase& c) {
        ASSERT_NO_FATAL_FAILURE(Arrive(c.steps));
        const Look& l = c.look;
        EXPECT_EQ(Answers("CATCHER_BOX_CU"), l.box);
        EXPECT_EQ(Answers("CATCHER_SHOWCASE_CU"), l.showcase);
        EXPECT_EQ(Answers("CATCHER_CITYOUTSCIRTS_HO"), l.search);
        EXPECT_EQ(Answers("CATCHER_CITYOUTSCIRTS_MG"), l.mermaidWay);
        EXPECT_EQ(Answers("CATCHER_TO_MUSEUM_UP"), l.museum);
        // The notice board and the road down to the village always answer.
        EXPECT_TRUE(Answers("CATCHER_WARNING_CU"));
        EXPECT_TRUE(Answers("CATCHER_UP_FISHINGVILLAGE"));

        EXPECT_EQ(Seen("CH1-CityOutskirts_box-close_f"), l.boxClosed);
        EXPECT_EQ(Seen("CH1-CityOutskirts_box-open_f"), l.boxOpen);
        EXPECT_EQ(Seen("CH1-CityOutskirts_box-key_f"), l.boxKey);
        EXPECT_EQ(Seen("CH1-Outskirts-ity_lever-jack-patch_f"), l.lever);
        EXPECT_EQ(Seen("CH1-CityOutskirts_net-patch_f"), l.net);
        EXPECT_EQ(Seen("CH1-CityOutskirts_planks_f"), l.planks);
        EXPECT_EQ(Seen("CH1-CityOutskirts_planksfloor_f"), l.planks);
        EXPECT_EQ(Seen("CH1-CityOutskirts_door-close-mg_f"), l.doorClosed);
        EXPECT_EQ(Seen("CH1-CityOutskirts_mg-ley-patch_f"), l.lockPatch);
        EXPECT_FALSE(Seen("CH1-CityOutskirts_glasses_f"));

        Tide::VaoDoors* door = Here<CH1_CityOutskirts>()->GetMuseumDoor();
        ASSERT_NE(door, nullptr);
        EXPECT_EQ(door->GetClickArea()->IsMouseEnabled(), l.doorArea);
        EXPECT_EQ(door->IsScripted(), l.doorOpensNow);
        if (l.doorOpensNow) {
            EXPECT_TRUE(Tide::GetProfileBool(L"CH1-CityOutskirts_isSceneLoadFromGame", false));
        }
        if (c.steps.miniGame != 1) {
            EXPECT_FALSE(
                Tide::GetProfileBool(L"CH1-CityOutskirts_CH1-CityOutscirts-MermaidMG_log_GAME_WIN", false));
        }
        EXPECT_EQ(Done(CH1_CityOutskirts::kHintSearchDone), l.searchHintDone);

        EXPECT_EQ(m_scene->GetGuiLevel(), 0);
        ASSERT_TRUE(m_player->WaitTicks(30));
        EXPECT_EQ(m_game->CurrentScene(), m_scene);
    }
};

Look OutskirtsWith(std::initializer_list<void (*)(Look&)> changes) {
    Look l;
    for (auto change : changes)
        change(l);
    return l;
}
void LeverTaken(Look& l) {
    l.lever = false;
}
void PlateSet(Look& l) {
    l.boxKey = false;
}
void BoxOpened(Look& l) {
    l.boxClosed = false;
    l.boxOpen = true;
}
void NetTaken(Look& l) {
    l.net = false;
    l.box = false;
}
void PlanksBroken(Look& l) {
    l.planks = false;
    l.showcase = false;
    l.search = true;
}
void SearchDone(Look& l) {
    l.search = false;
    l.searchHintDone = true;
}
// The game in play: its lock patch is gone and the closed door with it, the way stays the game's.
void Unlocked(Look& l) {
    l.lockPatch = false;
    l.doorClosed = false;
}
void MuseumOpen(Look& l) {
    l.mermaidWay = false;
    l.museum = true;
    l.doorClosed = false;
    l.lockPatch = false;
    l.doorArea = true;
}

const OutskirtsLookCase kOutskirtsSteps[] = {
    OutskirtsLookCase{"FirstVisit", {}, Look{}},
    OutskirtsLookCase{"LeverTaken", {.lever = true}, OutskirtsWith({LeverTaken})},
    OutskirtsLookCase{"PlateSet", {.lever = true, .oysters = true}, OutskirtsWith({LeverTaken, PlateSet})},
    OutskirtsLookCase{"BoxOpen",
                      {.lever = true, .oysters = true, .boxOpen = true},
                      OutskirtsWith({LeverTaken, PlateSet, BoxOpened})},
    OutskirtsLookCase{"NetTaken",
                      {.lever = true, .oysters = true, .boxOpen = true, .net = true},
                      OutskirtsWith({LeverTaken, PlateSet, BoxOpened, NetTaken})},
    // Left while the planks broke: they are gone and the search is open.
    OutskirtsLookCase{"PlanksBroken", {.morgen = true}, OutskirtsWith({PlanksBroken})},
    OutskirtsLookCase{
        "SearchComplete", {.morgen = true, .searchDone = true}, OutskirtsWith({PlanksBroken, SearchDone})},
    OutskirtsLookCase{"BoltTaken", {.bolt = true}, Look{}},
    OutskirtsLookCase{"MermaidNotStarted", {.miniGame = 2}, Look{}},
    OutskirtsLookCase{"MermaidInPlay", {.miniGame = 0}, OutskirtsWith({Unlocked})},
    OutskirtsLookCase{"MermaidWonNotComplete", {.miniGame = 3}, Look{}},
    OutskirtsLookCase{"MermaidWonRewardTaken", {.miniGame = 4}, Look{}},
    OutskirtsLookCase{"MermaidWonFirstReturn",
                      {.miniGame = 1},
                      OutskirtsWith({MuseumOpen, [](Look& l) { l.doorOpensNow = true; }})},
    OutskirtsLookCase{
        "MermaidWonLaterReturn", {.miniGame = 1, .winSeen = true}, OutskirtsWith({MuseumOpen})}};

TEST_F(OutskirtsLook, EverySavedStepRebuildsTheSameLook) {
    for (const OutskirtsLookCase& c : kOutskirtsSteps) {
        SCOPED_TRACE(c.name);
        ExpectRow(c);
    }
}

// ---- Inside the box ----

struct BoxCase {
    const char* name;
    Steps steps;
    // Catchers of the close-up that answer, and whether the net is seen.
    bool lever, box, net, netSeen, leverSeen, plateSeen, lidSeen;
};

void PrintTo(const BoxCase& c, std::ostream* os) {
    *os << c.name;
}

class OutskirtsBox : public OutskirtsEntry, public ::testing::WithParamInterface<BoxCase> {};

// The net lies under the lid: its catcher answers only while the box stands open with the net in it,
// so no click takes a net nobody can see.
TEST_P(OutskirtsBox, TheBoxOpensOnItsSavedStep) {
    const BoxCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Arrive(c.steps));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_BOX_CU", CH1_CityOutskirts::kBoxCloseUp));
    EXPECT_EQ(CloseUpAnswers("CATCHER_LEVER_CLICK"), c.lever);
    EXPECT_EQ(CloseUpAnswers("CATCHER_BOX_CLICK"), c.box);
    EXPECT_EQ(CloseUpAnswers("CATCHER_NET_CLICK"), c.net);
    EXPECT_EQ(Seen("shelf:CH1-CityOutskirts-BoxCU_CH1-NET_O"), c.netSeen);
    EXPECT_EQ(Seen("shelf:CH1-Outskirts-ity-Box_CH1-LEVER-JACK_o"), c.leverSeen);
    EXPECT_EQ(Seen("shelf:CH1-CityOutskirts-BoxCU_box-patch_f"), c.plateSeen);
    EXPECT_EQ(Seen("shelf:CH1-CityOutskirts-BoxCU_box-open-patch_f"), c.lidSeen);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, OutskirtsBox,
    ::testing::Values(
        // name, steps | lever, box, net catchers | net, lever, plate, lid seen
        BoxCase{"LeverOnTheLid", {}, true, false, false, false, true, true, true},
        BoxCase{"LeverTaken", {.lever = true}, false, true, false, false, false, true, true},
        BoxCase{"PlateSet", {.lever = true, .oysters = true}, false, true, false, false, false, false, true},
        BoxCase{"BoxOpen", {.lever = true, .oysters = true, .boxOpen = true}, false, false, true, true, false, false,
                false}),
    [](const ::testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

// ---- Empty hands ----

struct EmptyHandCase {
    const char* name;
    const char* closeUpCatcher;
    const char* closeUp;
    const char* catcher;
    Steps steps;
    const wchar_t* text;
};

void PrintTo(const EmptyHandCase& c, std::ostream* os) {
    *os << c.name;
}

class OutskirtsEmptyHand : public OutskirtsEntry, public ::testing::WithParamInterface<EmptyHandCase> {};

// In casual mode the box and the showcase each say what is missing in their own words.
TEST_P(OutskirtsEmptyHand, EachSaysItsOwnText) {
    const EmptyHandCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Arrive(c.steps));
    ASSERT_EQ(Tide::GetHardMode(), Tide::kHardModeCasual);
    ASSERT_NO_FATAL_FAILURE(Open(c.closeUpCatcher, c.closeUp));
    ASSERT_TRUE(m_player->Click(std::string("shelf:") + c.catcher)) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(ExpectMessage(c.text));
    // Nothing changed.
    EXPECT_FALSE(Tide::GetProfileBool(L"CH1-CityOutskirts_isSecondBoxClick", false));
    EXPECT_FALSE(Tide::GetProfileBool(L"CH1-CityOutskirts_isMorgenUsed", false));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, OutskirtsEmptyHand,
    ::testing::Values(EmptyHandCase{"Box", "CATCHER_BOX_CU", CH1_CityOutskirts::kBoxCloseUp, "CATCHER_BOX_CLICK",
                                    {.lever = true}, L"BB_CH1_CITYOUTSKIRTS_BOX_CLICK_EMPTY_CU"},
                      EmptyHandCase{"Showcase", "CATCHER_SHOWCASE_CU", CH1_CityOutskirts::kShowcaseCloseUp,
                                    "CATCHER_MORGEN_CLICK", {}, L"BB_CH1_CITYOUTSKIRTS_SHOWCASE_CLICK_EMPTY_CU"}),
    [](const ::testing::TestParamInfo<EmptyHandCase>& info) { return std::string(info.param.name); });

// ---- The notice board ----

TEST_F(OutskirtsEntry, TheBoardKeepsTheBoltUntilTakenAndNeverShowsTheGlasses) {
    for (bool bolt : {false, true}) {
        SCOPED_TRACE(bolt ? "bolt taken" : "bolt there");
        ASSERT_NO_FATAL_FAILURE(Arrive({.bolt = bolt}));
        ASSERT_NO_FATAL_FAILURE(Open("CATCHER_WARNING_CU", CH1_CityOutskirts::kWarningCloseUp));
        EXPECT_EQ(MessageKey(), L"BB_CH1_CITYOUTSKIRTS_WARNING_OPEN_CU");
        EXPECT_EQ(CloseUpAnswers("CATCHER_CLICK_BOLT"), !bolt);
        EXPECT_EQ(Seen("shelf:CH1-CityOutskirts-WarningCU_CH1-BOLT_o"), !bolt);
        EXPECT_FALSE(Seen("shelf:CH1-CityOutskirts-WarningCU_CH1-GLASSES_O"));
    }
}

} // namespace
