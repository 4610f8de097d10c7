// The city embankment entered at every saved step, on the real scene of the sample tree: the opening
// cut-scene, the newspaper, the window and its door part, the statue and the morning star, the
// juke-box's game and the door's game (not started, in play, won but not complete, won on the first
// and on a later return). The look (which catchers answer, which pictures show, which hint actions
// are done) is rebuilt from the saved steps alone, and no entry holds the input.
#include "content/chapter1/CH1_CityEmbankment.h"

#include "core/NamedValueStore.h"
#include "hints/HintSystem.h"
#include "hud/JournalSystem.h"
#include "scenes/SceneManager.h"
#include "scenes/VaoDoors.h"
#include "tests/support/SceneRevisit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

using Tide::CH1_CityEmbankment;

namespace {

// The saved steps of one entry; the door's and the juke-box's games are -1 when never visited.
struct EmbankmentSteps {
    bool firstLoadDone = false;
    bool newspaper = false;
    bool windowMovie = false;
    bool doorPart = false;
    bool pearls = false;
    bool morgen = false;
    int jukeBox = -1;
    int doorGame = -1;
    bool doorWinSeen = false; // the win's once-flag and the door's opened flag, from an earlier return
};

// What the entry shows.
struct EmbankmentShown {
    // Catchers that answer.
    bool start = true, morgenCatcher = false, statue = true, newspaperCu = true, window = true;
    bool house = false, jukeBoxWay = true, doorGameWay = true;
    // Pictures seen.
    bool crowd = true, paper = true, doorPartOutside = true, curtain = true, light = true;
    bool jukeBoxPatch = true, lockPatch = true, morgenIdle = true, morgenFallen = false;
    // The house door: its click area answers, it opens by itself now.
    bool doorArea = false, doorOpensNow = false;
    std::vector<int> hintsDone;
};

struct EmbankmentLookCase {
    const char* name;
    EmbankmentSteps steps;
    EmbankmentShown look;
};

class EmbankmentEntry : public testsupport::SceneRevisit<CH1_CityEmbankment> {
protected:
    // Enters the embankment at the saved steps `s`: the test's first entry starts the game, a later
    // one plays on in it from a new player's state.
    void Enter(const EmbankmentSteps& s) {
        ASSERT_NO_FATAL_FAILURE(Revisit("embankment", "CH1-CityEmbankment", [&] {
            const std::wstring scene = L"CH1-CityEmbankment_";
            if (s.firstLoadDone) Tide::SetProfileBool(scene + L"isSceneFirstLoad", false);
            Tide::SetProfileBool(scene + L"isNewspaperUsed", s.newspaper);
            Tide::SetProfileBool(scene + L"isWindowMovePlayed", s.windowMovie);
            Tide::SetProfileBool(scene + L"isDoorPartPickUp", s.doorPart);
            Tide::SetProfileBool(scene + L"isPearlsUsed", s.pearls);
            Tide::SetProfileBool(scene + L"isMorgenPickUp", s.morgen);
            if (s.jukeBox >= 0) Tide::SetProfileInt(L"CH1-CityEmbankment-JukeBoxMG_GAME_STATE", s.jukeBox);
            if (s.doorGame >= 0)
                Tide::SetProfileInt(L"CH1-CityEmbankment-DoloresDoorMG_GAME_STATE", s.doorGame);
            if (s.doorWinSeen) {
                Tide::SetProfileBool(scene + L"CH1-CityEmbankment-DoloresDoorMG_log_GAME_WIN", true);
                Tide::SetProfileBool(scene + L"isSceneLoadFromGame", true);
            }
        }));
    }
    bool Seen(const char* name) {
        EXPECT_NE(m_scene->FindObject(name), nullptr) << name;
        return Shows(name);
    }
};

class EmbankmentLook : public EmbankmentEntry {
protected:
    // Enters at the row's saved step, in the game the first row started, and checks what the
    // row expects; a fatal failure ends only this row.
    void ExpectRow(const EmbankmentLookCase& c) {
        ASSERT_NO_FATAL_FAILURE(Enter(c.steps));
        const EmbankmentShown& l = c.look;
        EXPECT_EQ(Answers("CATHCER_CLICK_START_SCENE"), l.start);
        EXPECT_EQ(Answers("CATCHER_CLICK_MORGENSHTERN"), l.morgenCatcher);
        EXPECT_EQ(Answers("CATCHER_STATUE_CU"), l.statue);
        EXPECT_EQ(Answers("CATCHER_NEWSPAPER_CU"), l.newspaperCu);
        EXPECT_EQ(Answers("CATCHER_WINDOW_CU"), l.window);
        EXPECT_EQ(Answers("CATCHER_HOUSE_UP"), l.house);
        EXPECT_EQ(Answers("CATCHER_UP_JUKE_MG"), l.jukeBoxWay);
        EXPECT_EQ(Answers("CATCHER_UP_CITY_MG"), l.doorGameWay);
        // The street to the outskirts and the one that leads nowhere always answer.
        EXPECT_TRUE(Answers("CATCHER_UP_OUTSKIRTS"));
        EXPECT_TRUE(Answers("CATHCER_NO_PASS"));

        EXPECT_EQ(Seen("PersonsIdle_VAO"), l.crowd);
        EXPECT_EQ(Seen("CH1-CityEmbankment_paper_f"), l.paper);
        EXPECT_EQ(Seen("CH1-CityEmbankment_door-part_f"), l.doorPartOutside);
        EXPECT_EQ(Seen("CH1-CityEmbankment_curtain-patch_f"), l.curtain);
        EXPECT_EQ(Seen("CH1-CityEmbankment_window-light-02_lm2"), l.light);
        EXPECT_EQ(Seen("CH1-CityEmbankment_juke-box-mg-patch_f"), l.jukeBoxPatch);
        EXPECT_EQ(Seen("CH1-CityEmbankment_door-dolores-mg-patch_f"), l.lockPatch);
        EXPECT_EQ(Seen("MorgenshternIdle_VAO"), l.morgenIdle);
        EXPECT_EQ(Seen("FallenMorgenshtern_VAO"), l.morgenFallen);

        Tide::VaoDoors* door = m_scene->GetHouseDoor();
        ASSERT_NE(door, nullptr);
        EXPECT_EQ(door->GetClickArea()->IsMouseEnabled(), l.doorArea);
        EXPECT_EQ(door->IsScripted(), l.doorOpensNow);
        if (l.doorOpensNow) {
            EXPECT_TRUE(Tide::GetProfileBool(L"CH1-CityEmbankment_isSceneLoadFromGame", false));
        }
        // A game won but not complete leaves the win's once-flag for the later win.
        if (c.steps.doorGame != 1) {
            EXPECT_FALSE(Tide::GetProfileBool(
                L"CH1-CityEmbankment_CH1-CityEmbankment-DoloresDoorMG_log_GAME_WIN", false));
        }

        Tide::HintSystem& hints = *m_game->app().GetHintSystem();
        for (int id : {0, 1, 2, 3}) {
            const bool expected = std::find(l.hintsDone.begin(), l.hintsDone.end(), id) != l.hintsDone.end();
            EXPECT_EQ(hints.IsDone(id), expected) << "hint " << id;
        }
        // The arrival's note is added at every entry.
        EXPECT_NE(Tide::JournalSystem::GetNoteState(CH1_CityEmbankment::kNoteArrival), 0);

        EXPECT_EQ(m_scene->GetGuiLevel(), 0);
        ASSERT_TRUE(m_player->WaitTicks(30));
        EXPECT_EQ(m_game->app().GetSceneManager()->GetCurrentScene(), m_scene);
    }
};

EmbankmentShown After(std::initializer_list<void (*)(EmbankmentShown&)> changes) {
    EmbankmentShown l;
    for (auto change : changes)
        change(l);
    return l;
}

void CutSceneSeen(EmbankmentShown& l) {
    l.start = false;
    l.crowd = false;
}
void NewspaperRead(EmbankmentShown& l) {
    l.newspaperCu = false;
    l.paper = false;
    l.hintsDone.push_back(1);
}
void WindowSeen(EmbankmentShown& l) {
    l.curtain = false;
    l.light = false;
}
void DoorPartTaken(EmbankmentShown& l) {
    l.window = false;
    l.doorPartOutside = false;
    l.hintsDone.push_back(0);
}
void PearlsSet(EmbankmentShown& l) {
    l.morgenCatcher = true;
    l.statue = false;
    l.morgenIdle = false;
    l.morgenFallen = true;
    l.hintsDone.push_back(3);
}
void MorgenTaken(EmbankmentShown& l) {
    l.morgenCatcher = false;
    l.morgenFallen = false;
}
void DoorUnlocked(EmbankmentShown& l) {
    l.lockPatch = false;
}
void HouseOpen(EmbankmentShown& l) {
    l.lockPatch = false;
    l.doorGameWay = false;
    l.house = true;
    l.doorArea = true;
}

const EmbankmentLookCase kEmbankmentSteps[] = {
    EmbankmentLookCase{"FirstVisit", {}, EmbankmentShown{}},
    EmbankmentLookCase{"CutSceneSeen", {.firstLoadDone = true}, After({CutSceneSeen})},
    EmbankmentLookCase{
        "NewspaperRead", {.firstLoadDone = true, .newspaper = true}, After({CutSceneSeen, NewspaperRead})},
    EmbankmentLookCase{
        "WindowMovieSeen", {.firstLoadDone = true, .windowMovie = true}, After({CutSceneSeen, WindowSeen})},
    EmbankmentLookCase{"DoorPartTaken",
                       {.firstLoadDone = true, .windowMovie = true, .doorPart = true},
                       After({CutSceneSeen, WindowSeen, DoorPartTaken})},
    // Left while the morning star fell: it lies there on the last frame, ready to be taken.
    EmbankmentLookCase{
        "PearlsInTheStatue", {.firstLoadDone = true, .pearls = true}, After({CutSceneSeen, PearlsSet})},
    EmbankmentLookCase{"MorgenTaken",
                       {.firstLoadDone = true, .pearls = true, .morgen = true},
                       After({CutSceneSeen, PearlsSet, MorgenTaken})},
    EmbankmentLookCase{"JukeBoxNotStarted", {.firstLoadDone = true, .jukeBox = 2}, After({CutSceneSeen})},
    EmbankmentLookCase{"JukeBoxInPlay", {.firstLoadDone = true, .jukeBox = 0}, After({CutSceneSeen})},
    EmbankmentLookCase{"JukeBoxWonRewardTaken",
                       {.firstLoadDone = true, .jukeBox = 4},
                       After({CutSceneSeen, [](EmbankmentShown& l) { l.jukeBoxPatch = false; }})},
    EmbankmentLookCase{"JukeBoxWon",
                       {.firstLoadDone = true, .jukeBox = 1},
                       After({CutSceneSeen,
                              [](EmbankmentShown& l) {
                                  l.jukeBoxPatch = false;
                                  l.jukeBoxWay = false;
                              }})},
    EmbankmentLookCase{
        "DoorGameInPlay", {.firstLoadDone = true, .doorGame = 0}, After({CutSceneSeen, DoorUnlocked})},
    EmbankmentLookCase{
        "DoorGameWonNotComplete", {.firstLoadDone = true, .doorGame = 3}, After({CutSceneSeen})},
    EmbankmentLookCase{"DoorGameWonFirstReturn",
                       {.firstLoadDone = true, .doorGame = 1},
                       After({CutSceneSeen, HouseOpen, [](EmbankmentShown& l) { l.doorOpensNow = true; }})},
    EmbankmentLookCase{"DoorGameWonLaterReturn",
                       {.firstLoadDone = true, .doorGame = 1, .doorWinSeen = true},
                       After({CutSceneSeen, HouseOpen})},
    EmbankmentLookCase{"EverythingDone",
                       {.firstLoadDone = true,
                        .newspaper = true,
                        .windowMovie = true,
                        .doorPart = true,
                        .pearls = true,
                        .morgen = true,
                        .jukeBox = 1,
                        .doorGame = 1,
                        .doorWinSeen = true},
                       After({CutSceneSeen, NewspaperRead, WindowSeen, DoorPartTaken, PearlsSet, MorgenTaken,
                              HouseOpen, [](EmbankmentShown& l) {
                                  l.jukeBoxPatch = false;
                                  l.jukeBoxWay = false;
                              }})}};

TEST_F(EmbankmentLook, EverySavedStepRebuildsTheSameLook) {
    for (const EmbankmentLookCase& c : kEmbankmentSteps) {
        SCOPED_TRACE(c.name);
        ExpectRow(c);
    }
}

} // namespace
