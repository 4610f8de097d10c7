// The fishing village entered at every saved step, on the real scene of the sample tree: the first
// visit's movie, the bridge, the broken boat and its money shell, the shells and the pearl, the cage's
// lock (locked, in play, skipped, won on a first and on a later return), the whistle, the
// bathyscaphe and the chapter 3 revisit. The look (which catchers answer, which pictures show, where
// the way forward lies and its cursor) is rebuilt from the saved steps alone.
#include "content/chapter1/CH1_FishingVillage.h"

#include "core/NamedValueStore.h"
#include "scenes/MotionCatcher.h"
#include "scenes/VaoDoors.h"
#include "scenes/VertexAnimObj.h"
#include "tests/support/LocationRevisit.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

using Tide::CH1_FishingVillage;

namespace {

const std::vector<std::string> kCatchers = {
    "CATCHER_MOVE_FORWARD", "CATCHER_TP_FORWARD", "CATCHER_MOVE_RIGHT", "CATCHER_BB",
    "CATCHER_TP_RIGHT",     "CATCHER_TP_LEFT",    "CATCHER_DOLPHIN_BB", "CHAPTER3_DOLPHIN_BB",
    "CATCHER_MG",           "CATCHER_BROKEN_BOAT", "CATCHER_SHELLS",
};

const std::vector<std::string> kPictures = {
    "CH1-FishingVillage_tros_f",
    "CH1-FishingVillage_girder_f",
    "CH1-FishingVillage_mg-open-patch_f",
    "CH1-FishingVillage_isinglass_f",
    "CH1-FishingVillage_without-paint-patch_f",
    "CH1-FishingVillage_paints-set-patch_f",
    "CH1-FishingVillage_wheel-patch_f",
    "CH1-FishingVillage_shell-top-close-patch_f",
    "CH1-FishingVillage_shell-center-close-patch_f",
    "CH1-FishingVillage_shell-without-pearl-close-patch_f",
    "CH1-FishingVillage_pearl-1-patch_f",
    "CH1-FishingVillage_pearl-2-patch_f",
    "VAO_DOLPHIN",
    "VAO_DOLPHIN_CAGE",
    "VAO_OREL",
};

// The untouched village once the first movie has been seen: everything in place, the cage locked.
const std::vector<std::string> kArrivedCatchers = {
    "CATCHER_MOVE_FORWARD", "CATCHER_MOVE_RIGHT", "CATCHER_TP_LEFT", "CATCHER_DOLPHIN_BB",
    "CATCHER_MG",           "CATCHER_BROKEN_BOAT", "CATCHER_SHELLS",
};
const std::vector<std::string> kArrivedPictures = {
    "CH1-FishingVillage_tros_f",
    "CH1-FishingVillage_mg-open-patch_f",
    "CH1-FishingVillage_isinglass_f",
    "CH1-FishingVillage_without-paint-patch_f",
    "CH1-FishingVillage_paints-set-patch_f",
    "CH1-FishingVillage_wheel-patch_f",
    "CH1-FishingVillage_shell-top-close-patch_f",
    "CH1-FishingVillage_shell-center-close-patch_f",
    "CH1-FishingVillage_shell-without-pearl-close-patch_f",
    "CH1-FishingVillage_pearl-1-patch_f",
    "VAO_DOLPHIN_CAGE",
    "VAO_OREL",
};

// The list with `add` joined and `remove` taken out.
std::vector<std::string> Edit(std::vector<std::string> list, const std::vector<std::string>& add,
                              const std::vector<std::string>& remove) {
    for (const std::string& name : add)
        if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
    for (const std::string& name : remove)
        list.erase(std::remove(list.begin(), list.end(), name), list.end());
    return list;
}

// The cage's lock won and its opening seen on an earlier return, the dolphin out.
const std::vector<const wchar_t*> kCageOpened = {
    L"FirstPlayAction",      L"CH1-FishingVillage-DolphinCageMG_log_GAME_WIN", L"DOLPHIN_CAGE_IS_OPEN",
    L"DOLPHIN_FREE",         L"SHOW_DOLPHIN1",                                 L"first_time_load_dolphin",
};
const std::vector<std::string> kCageOpenedCatchers =
    Edit(kArrivedCatchers, {}, {"CATCHER_MG", "CATCHER_DOLPHIN_BB"});
const std::vector<std::string> kCageOpenedPictures =
    Edit(kArrivedPictures, {"VAO_DOLPHIN"}, {"CH1-FishingVillage_mg-open-patch_f", "VAO_DOLPHIN_CAGE"});

struct VillageLookCase {
    const char* name;
    std::vector<const wchar_t*> sceneFlags; // scene values of the village set true
    std::vector<const wchar_t*> profileFlags; // profile values set true
    int miniGame;                           // -1: never opened (nothing saved)
    int harpoonGame;                        // -1: nothing saved
    std::vector<std::string> catchersOn;    // every other catcher of kCatchers is off
    std::vector<std::string> shown;         // every other picture of kPictures is hidden
    float forwardX;                         // where the forward catchers stand
    int forwardCursor;                      // the cursor kind over the forward way
};

constexpr int kWork = Tide::MotionCatcher::kCursorWork;
constexpr int kWalk = Tide::MotionCatcher::kCursorWalk;

const VillageLookCase kCases[] = {
    {"arrived", {L"FirstPlayAction"}, {}, -1, -1, kArrivedCatchers, kArrivedPictures, 701.0f, kWork},
    {"bridge broken",
     {L"FirstPlayAction", L"BROKEN_BRIDGE", L"MOV_BROKEN_BRIDGE_END"},
     {},
     -1,
     -1,
     Edit(kArrivedCatchers, {"CATCHER_BB"}, {"CATCHER_MOVE_RIGHT"}),
     Edit(kArrivedPictures, {}, {"CH1-FishingVillage_tros_f", "VAO_OREL"}),
     701.0f,
     kWork},
    {"isinglass taken",
     {L"FirstPlayAction", L"IS_ISINGLASS_TAKEN"},
     {},
     -1,
     -1,
     kArrivedCatchers,
     Edit(kArrivedPictures, {}, {"CH1-FishingVillage_isinglass_f"}),
     701.0f,
     kWork},
    {"paint in the set",
     {L"FirstPlayAction", L"IS_PAINT_BANK_USED"},
     {},
     -1,
     -1,
     kArrivedCatchers,
     Edit(kArrivedPictures, {}, {"CH1-FishingVillage_without-paint-patch_f"}),
     701.0f,
     kWork},
    {"boat emptied but for its money shell",
     {L"FirstPlayAction", L"IS_ISINGLASS_TAKEN", L"IS_PAINT_BANK_USED", L"IS_PAINT_SET_TAKEN",
      L"IS_WHEEL_TAKEN"},
     {},
     -1,
     -1,
     kArrivedCatchers,
     Edit(kArrivedPictures, {},
          {"CH1-FishingVillage_isinglass_f", "CH1-FishingVillage_without-paint-patch_f",
           "CH1-FishingVillage_paints-set-patch_f", "CH1-FishingVillage_wheel-patch_f"}),
     701.0f,
     kWork},
    {"boat emptied",
     {L"FirstPlayAction", L"IS_ISINGLASS_TAKEN", L"IS_PAINT_BANK_USED", L"IS_PAINT_SET_TAKEN",
      L"IS_WHEEL_TAKEN", L"PM_isLilyShellTaken"},
     {},
     -1,
     -1,
     Edit(kArrivedCatchers, {}, {"CATCHER_BROKEN_BOAT"}),
     Edit(kArrivedPictures, {},
          {"CH1-FishingVillage_isinglass_f", "CH1-FishingVillage_without-paint-patch_f",
           "CH1-FishingVillage_paints-set-patch_f", "CH1-FishingVillage_wheel-patch_f"}),
     701.0f,
     kWork},
    {"shells opened",
     {L"FirstPlayAction", L"TOP_SHELL_OPEN", L"MID_SHELL_OPEN", L"BOT_SHELL_OPEN"},
     {},
     -1,
     -1,
     kArrivedCatchers,
     Edit(kArrivedPictures, {},
          {"CH1-FishingVillage_shell-top-close-patch_f", "CH1-FishingVillage_shell-center-close-patch_f",
           "CH1-FishingVillage_shell-without-pearl-close-patch_f"}),
     701.0f,
     kWork},
    {"pearl taken",
     {L"FirstPlayAction", L"TOP_SHELL_OPEN", L"MID_SHELL_OPEN", L"BOT_SHELL_OPEN", L"IS_PEARL_TAKEN"},
     {},
     -1,
     -1,
     Edit(kArrivedCatchers, {}, {"CATCHER_SHELLS"}),
     Edit(kArrivedPictures, {},
          {"CH1-FishingVillage_shell-top-close-patch_f", "CH1-FishingVillage_shell-center-close-patch_f",
           "CH1-FishingVillage_shell-without-pearl-close-patch_f", "CH1-FishingVillage_pearl-1-patch_f"}),
     701.0f,
     kWork},
    {"lock left locked", {L"FirstPlayAction"}, {}, 2, -1, kArrivedCatchers, kArrivedPictures, 701.0f, kWork},
    {"lock in play",
     {L"FirstPlayAction"},
     {},
     0,
     -1,
     kArrivedCatchers,
     Edit(kArrivedPictures, {}, {"CH1-FishingVillage_mg-open-patch_f"}),
     701.0f,
     kWork},
    // A value the lock stores when it was skipped, or any other: as locked.
    {"lock skipped", {L"FirstPlayAction"}, {}, 3, -1, kArrivedCatchers, kArrivedPictures, 701.0f, kWork},
    {"cage opened on an earlier return",
     kCageOpened,
     {},
     1,
     -1,
     kCageOpenedCatchers,
     kCageOpenedPictures,
     701.0f,
     kWork},
    {"dolphin called with the whistle",
     kCageOpened,
     {L"CH1-FishingVillage_USE_WHISTLE"},
     1,
     -1,
     Edit(kCageOpenedCatchers, {"CATCHER_TP_FORWARD"}, {"CATCHER_MOVE_FORWARD"}),
     kCageOpenedPictures,
     701.0f,
     kWalk},
    {"chapter 3",
     kCageOpened,
     {L"CH1-FishingVillage_USE_WHISTLE", L"IS_CHAPTER_3"},
     1,
     2,
     Edit(kCageOpenedCatchers, {"CATCHER_TP_FORWARD", "CATCHER_TP_RIGHT", "CHAPTER3_DOLPHIN_BB"},
          {"CATCHER_MOVE_FORWARD", "CATCHER_MOVE_RIGHT"}),
     kCageOpenedPictures,
     655.0f,
     kWalk},
    {"chapter 3 with the harpoon game won",
     kCageOpened,
     {L"CH1-FishingVillage_USE_WHISTLE", L"IS_CHAPTER_3"},
     1,
     1,
     Edit(kCageOpenedCatchers, {"CATCHER_TP_FORWARD", "CATCHER_TP_RIGHT", "CHAPTER3_DOLPHIN_BB"},
          {"CATCHER_MOVE_FORWARD", "CATCHER_MOVE_RIGHT"}),
     Edit(kCageOpenedPictures, {"CH1-FishingVillage_girder_f"}, {}),
     655.0f,
     kWalk},
};

class VillageEntry : public testsupport::LocationRevisit {
protected:
    void Arrive(const std::function<void()>& prepare) {
        ASSERT_NO_FATAL_FAILURE(Revisit("village", CH1_FishingVillage::kSceneId, {}, kAllHintsOpen, prepare));
        m_village = Here<CH1_FishingVillage>();
        ASSERT_NE(m_village, nullptr) << "the village's own class plays it";
    }
    static void SetSceneFlag(const wchar_t* key) {
        Tide::SetProfileBool(std::wstring(L"CH1-FishingVillage_") + key, true);
    }
    Tide::VertexAnimObj* Vao(const char* name) const {
        return dynamic_cast<Tide::VertexAnimObj*>(m_scene->FindObject(name));
    }
    void ExpectCatchers(const std::vector<std::string>& on) {
        for (const std::string& name : kCatchers) {
            const bool expected = std::find(on.begin(), on.end(), name) != on.end();
            EXPECT_EQ(Answers(name), expected) << name;
        }
    }
    void ExpectPictures(const std::vector<std::string>& shown) {
        for (const std::string& name : kPictures) {
            const bool expected = std::find(shown.begin(), shown.end(), name) != shown.end();
            if (expected)
                EXPECT_GT(Alpha(name), 0) << name << " is shown";
            else
                EXPECT_EQ(Alpha(name), 0) << name << " is hidden";
        }
    }

    CH1_FishingVillage* m_village = nullptr;
};

class VillageLook : public VillageEntry {
protected:
    // Enters at the row's saved step, in the game the first row started, and checks what the
    // row expects; a fatal failure ends only this row.
    void ExpectRow(const VillageLookCase& c) {
        ASSERT_NO_FATAL_FAILURE(Arrive([&] {
            for (const wchar_t* key : c.sceneFlags)
                SetSceneFlag(key);
            for (const wchar_t* key : c.profileFlags)
                Tide::SetProfileBool(key, true);
            if (c.miniGame >= 0)
                Tide::SetProfileInt(L"CH1-FishingVillage-DolphinCageMG_GAME_STATE", c.miniGame);
            if (c.harpoonGame >= 0) Tide::SetProfileInt(L"CH3-Wharf-MG-Harpoon_GAME_STATE", c.harpoonGame);
        }));
        // The dolphin of an earlier return is there at once, not after the half-second entrance.
        ASSERT_TRUE(m_player->WaitTicks(5));
        ExpectCatchers(c.catchersOn);
        ExpectPictures(c.shown);
        EXPECT_FALSE(m_scene->hideWorld);
        EXPECT_EQ(OpenMonolog(), nullptr) << "no movie after the first visit";
        for (const char* name : {"CATCHER_MOVE_FORWARD", "CATCHER_TP_FORWARD"}) {
            Tide::MotionCatcher* forward = m_scene->FindCatcher(name);
            ASSERT_NE(forward, nullptr) << name;
            EXPECT_FLOAT_EQ(forward->GetX(), c.forwardX) << name;
        }
        EXPECT_EQ(m_scene->FindCatcher("CATCHER_MOVE_FORWARD")->GetCursorKind(), c.forwardCursor);
        // Every entry says the eagle has flown; the lock's once-flag is only written by the first return.
        EXPECT_TRUE(Tide::GetProfileBool(L"CH1-FishingVillage_MOV_EAGLE_END", false));
        // The fisherman's door stands on the way to his room and answers the pointer.
        ASSERT_NE(m_village->GetDoor(), nullptr);
        Tide::BaseGameObj* area = m_village->GetDoor()->GetClickArea();
        ASSERT_NE(area, nullptr);
        EXPECT_TRUE(area->IsMouseEnabled());
        EXPECT_FLOAT_EQ(area->GetX(), m_scene->FindCatcher("CATCHER_TP_LEFT")->GetX());
    }
};

TEST_F(VillageLook, EverySavedStepRebuildsTheSameLook) {
    for (const VillageLookCase& c : kCases) {
        SCOPED_TRACE(c.name);
        ExpectRow(c);
    }
}

TEST_F(VillageEntry, TheFirstVisitShowsTheTrappedDolphinWithTheWorldHidden) {
    ASSERT_NO_FATAL_FAILURE(Arrive({}));
    EXPECT_TRUE(m_scene->hideWorld);
    ASSERT_NE(OpenMonolog(), nullptr) << "the trapped dolphin's movie is framed by a monologue";
    ASSERT_TRUE(m_village->GetMonolog());
    ExpectCatchers(kArrivedCatchers);
}

TEST_F(VillageEntry, TheFirstReturnFromTheWonLockOpensTheCageAndTheDolphinComesOutAfter) {
    ASSERT_NO_FATAL_FAILURE(Arrive([] {
        SetSceneFlag(L"FirstPlayAction");
        Tide::SetProfileInt(L"CH1-FishingVillage-DolphinCageMG_GAME_STATE", 1);
    }));
    // The reaction's flags are written at once; the ways keep their state while the cage opens.
    EXPECT_TRUE(Tide::GetProfileBool(L"CH1-FishingVillage_CH1-FishingVillage-DolphinCageMG_log_GAME_WIN", false));
    EXPECT_TRUE(Tide::GetProfileBool(L"CH1-FishingVillage_DOLPHIN_CAGE_IS_OPEN", false));
    EXPECT_TRUE(Tide::GetProfileBool(L"CH1-FishingVillage_DOLPHIN_FREE", false));
    EXPECT_FALSE(Answers("CATCHER_MG"));
    EXPECT_FALSE(Answers("CATCHER_DOLPHIN_BB"));
    EXPECT_FALSE(Answers("CATCHER_TP_FORWARD")) << "the ride comes first";
    EXPECT_TRUE(Answers("CATCHER_MOVE_FORWARD"));
    Tide::VertexAnimObj* opening = Vao("VAO_DOLPHIN_CAGE_OPEN");
    ASSERT_NE(opening, nullptr);
    // The cage opens, then the closed cage goes and the dolphin comes out.
    ASSERT_TRUE(m_player->WaitUntil([&] { return Alpha("VAO_DOLPHIN") > 0; }, 600, "the dolphin comes out"))
        << m_player->LastError();
    EXPECT_FALSE(opening->IsPlaying());
    EXPECT_TRUE(m_player->WaitUntil([&] { return Alpha("VAO_DOLPHIN_CAGE") == 0; }, 100, "the closed cage goes"));
    EXPECT_TRUE(Tide::GetProfileBool(L"CH1-FishingVillage_first_time_load_dolphin", false));
    EXPECT_TRUE(Answers("CATCHER_MOVE_FORWARD"));
    EXPECT_FALSE(Answers("CATCHER_TP_FORWARD"));

    // A second return shows the end at once: nothing plays again.
    ASSERT_NO_FATAL_FAILURE(ReturnTo(CH1_FishingVillage::kSceneId));
    ASSERT_TRUE(m_player->WaitTicks(5));
    EXPECT_FALSE(Vao("VAO_DOLPHIN_CAGE_OPEN")->IsPlaying());
    EXPECT_GT(Alpha("VAO_DOLPHIN"), 0);
    EXPECT_EQ(Alpha("VAO_DOLPHIN_CAGE"), 0);
}

TEST_F(VillageEntry, TheBathyscaphePlaysOnceAfterVascosMovieAndStandsAfterwards) {
    ASSERT_NO_FATAL_FAILURE(Arrive([] {
        SetSceneFlag(L"FirstPlayAction");
        Tide::SetProfileBool(L"MOVIE_WITH_VASCO_AND_DOLORES_ENDED", true);
    }));
    EXPECT_TRUE(Tide::GetProfileBool(L"CH1-FishingVillage_IS_FIRST_TIME_LOADED_SCENE", false));
    ASSERT_NE(Vao("VAO_BATISKAF"), nullptr);
    EXPECT_GT(Alpha("VAO_BATISKAF"), 0);
    ASSERT_NO_FATAL_FAILURE(ReturnTo(CH1_FishingVillage::kSceneId));
    Tide::VertexAnimObj* bathyscaphe = Vao("VAO_BATISKAF");
    ASSERT_NE(bathyscaphe, nullptr);
    EXPECT_FALSE(bathyscaphe->IsPlaying()) << "on its last frame";
    EXPECT_GT(bathyscaphe->GetColor().a, 0);
}

} // namespace
