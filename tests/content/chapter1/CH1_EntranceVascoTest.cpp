// The residence entrance entered at every saved step of its four chains, on the real scene of the
// sample tree: the bridge, the ring and its letter, the car's fuel filler and the door's figurines.
// The look (which catchers answer, which pictures show, whether the door answers the pointer) is
// rebuilt from the saved steps alone, and so is the look of each close-up opened with a real click.
#include "content/chapter1/CH1_EntranceVasco.h"

#include "core/NamedValueStore.h"
#include "hints/HintGraph.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/MotionCatcher.h"
#include "scenes/SceneManager.h"
#include "scenes/VaoDoors.h"
#include "tests/support/LocationRevisit.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>

using Tide::CH1_EntranceVasco;

namespace {

// The saved steps, as bits of a row.
enum EntranceStep : unsigned {
    kBoomerang = 1u << 0,
    kRing = 1u << 1,
    kLetter = 1u << 2,
    kRingShell = 1u << 3,
    kHose = 1u << 4,
    kCan = 1u << 5,
    kPoured = 1u << 6,
    kCanTaken = 1u << 7,
    kCarShell = 1u << 8,
    kShark = 1u << 9,
    kWhale = 1u << 10,
    kAllSteps = (1u << 11) - 1,
};

const std::map<unsigned, const wchar_t*>& EntranceStepKeys() {
    static const std::map<unsigned, const wchar_t*> keys{
        {kBoomerang, CH1_EntranceVasco::kBoomerangUsedKey}, {kRing, CH1_EntranceVasco::kRingTakenKey},
        {kLetter, CH1_EntranceVasco::kLetterReadKey},       {kRingShell, CH1_EntranceVasco::kLetterShellKey},
        {kHose, CH1_EntranceVasco::kHoseUsedKey},           {kCan, CH1_EntranceVasco::kCanUsedKey},
        {kPoured, CH1_EntranceVasco::kFuelPouredKey},       {kCanTaken, CH1_EntranceVasco::kCanTakenKey},
        {kCarShell, CH1_EntranceVasco::kCarShellKey},       {kShark, CH1_EntranceVasco::kSharkUsedKey},
        {kWhale, CH1_EntranceVasco::kWhaleUsedKey},
    };
    return keys;
}

std::wstring SceneKey(const wchar_t* name) {
    return std::wstring(L"CH1-EntranceVasco_") + name;
}

void WriteSteps(unsigned steps) {
    for (const auto& [bit, key] : EntranceStepKeys())
        Tide::SetProfileBool(SceneKey(key), (steps & bit) != 0);
}

std::set<std::string> EntranceWords(const char* text) {
    std::set<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        words.insert(word);
    return words;
}

// Short names of the scene's catchers and pictures that a step changes.
const std::map<std::string, std::string> kSceneCatchers{
    {"boomerang", "CATCHER_CLICK_BOOMERANG"},
    {"ring", "CATCHER_RING_CU"},
    {"car", "CATCHER_CAR_CU"},
    {"door", "CATCHER_DOOR_CU"},
    {"up", "CATCHER_CASTLE_UP"},
};
const std::map<std::string, std::string> kScenePictures{
    {"up", "CH1-EntranceVasco_most-up_f"},         {"down", "CH1-EntranceVasco_most-down_f"},
    {"closed", "CH1-EntranceVasco_lever-close_f"}, {"open", "CH1-EntranceVasco_lever-open_f"},
    {"letter", "CH1-EntranceVasco_paper-list_f"},  {"nohose", "CH1-EntranceVasco_no-hose_f"},
    {"nocan", "CH1-EntranceVasco_no-jerrycan_f"},  {"can", "CH1-EntranceVasco_jerrycan_f"},
    {"shark", "CH1-EntranceVasco_shark-patch_f"},  {"whale", "CH1-EntranceVasco_whale-patch_f"},
};

struct SceneCase {
    const char* name;
    unsigned steps;
    bool chapter3;
    // Short names of the catchers that answer and of the pictures seen; every other one of the
    // lists above is off.
    const char* catchers;
    const char* shown;
    // The door swings open under the pointer.
    bool doorAnswers;
};

class EntranceEntry : public testsupport::LocationRevisit {
protected:
    void Enter(const std::string& tag, unsigned steps, bool chapter3 = false) {
        ASSERT_NO_FATAL_FAILURE(Revisit(tag, CH1_EntranceVasco::kSceneId, {}, kAllHintsOpen, [&] {
            WriteSteps(steps);
            Tide::SetProfileBool(L"IS_CHAPTER_3", chapter3);
        }));
        m_here = Here<CH1_EntranceVasco>();
        ASSERT_NE(m_here, nullptr) << "the entrance's own class plays it";
        // The can's first showing fades in over half a second.
        ASSERT_TRUE(m_player->WaitTicks(60));
    }
    int Alpha(const std::string& name) const {
        Tide::BaseGameObj* obj = m_scene->FindObject(name);
        return obj != nullptr ? obj->GetColor().a : -1;
    }
    bool Seen(Tide::BaseGameObj* obj) const { return obj != nullptr && obj->GetColor().a > 0; }
    bool CloseUpAnswers(const std::string& catcher) const {
        Tide::CloseUpLoaderBase* closeUp = m_scene->GetCurrentCloseUp();
        Tide::MotionCatcher* c = closeUp != nullptr ? closeUp->FindCatcher(catcher) : nullptr;
        return c != nullptr && !c->IsDisabled() && c->IsMouseEnabled();
    }

    CH1_EntranceVasco* m_here = nullptr;
};

class EntranceLook : public EntranceEntry {
protected:
    // Enters at the row's saved step, in the game the first row started, and checks what the
    // row expects; a fatal failure ends only this row.
    void ExpectRow(const SceneCase& c) {
        ASSERT_NO_FATAL_FAILURE(Enter("entrance-look", c.steps, c.chapter3));
        const std::set<std::string> catchers = EntranceWords(c.catchers), shown = EntranceWords(c.shown);
        for (const auto& [word, catcher] : kSceneCatchers)
            EXPECT_EQ(Answers(catcher), catchers.count(word) == 1) << catcher;
        for (const auto& [word, picture] : kScenePictures)
            if (shown.count(word) == 1)
                EXPECT_EQ(Alpha(picture), 255) << picture << " is seen";
            else
                EXPECT_EQ(Alpha(picture), 0) << picture << " is hidden";

        ASSERT_NE(m_here->GetDoor(), nullptr);
        EXPECT_EQ(m_here->GetDoor()->GetClickArea()->IsMouseEnabled(), c.doorAnswers);
        EXPECT_EQ(m_here->GetDoor()->GetSound(), "CH1-EntranceVasco/door_open_residence");
        EXPECT_EQ(m_here->GetDoor()->GetLayer(), 25);

        // Every entry marks the first visit and keeps the hint's way to and from the village open.
        EXPECT_TRUE(Tide::GetProfileBool(SceneKey(CH1_EntranceVasco::kFirstVisitKey), false));
        EXPECT_TRUE(Tide::HintGraph::IsOpen(L"CH1-FishingVillage", L"CH1-EntranceVasco"));
        EXPECT_TRUE(Tide::HintGraph::IsOpen(L"CH1-EntranceVasco", L"CH1-FishingVillage"));
        // Once the can has been shown it is never faded in again.
        if ((c.steps & kCan) != 0) {
            EXPECT_FALSE(Tide::GetProfileBool(SceneKey(CH1_EntranceVasco::kFirstFadeKey), true));
        }

        // No input lock, and nothing here starts a scene change.
        EXPECT_EQ(m_scene->GetGuiLevel(), 0);
        EXPECT_EQ(m_game->app().GetSceneManager()->GetCurrentScene(), m_scene);
    }
};

const SceneCase kSceneSteps[] = {
    SceneCase{"FirstVisit", 0, false, "boomerang ring car", "up closed letter nohose nocan shark whale",
              false},
    SceneCase{"BridgeDown", kBoomerang, false, "ring car door", "down open letter nohose nocan shark whale",
              false},
    SceneCase{"SharkIn", kBoomerang | kShark, false, "ring car door", "down open letter nohose nocan whale",
              false},
    SceneCase{"WhaleIn", kBoomerang | kWhale, false, "ring car door", "down open letter nohose nocan shark",
              false},
    SceneCase{"DoorUnlocked", kBoomerang | kShark | kWhale, false, "ring car up",
              "down open letter nohose nocan", true},
    SceneCase{"RingTaken", kRing, false, "boomerang ring car", "up closed letter nohose nocan shark whale",
              false},
    SceneCase{"LetterRead", kRing | kLetter, false, "boomerang ring car",
              "up closed letter nohose nocan shark whale", false},
    SceneCase{"ShellBeforeLetter", kRing | kRingShell, false, "boomerang ring car",
              "up closed letter nohose nocan shark whale", false},
    SceneCase{"LetterReadShellTaken", kRing | kLetter | kRingShell, false, "boomerang car",
              "up closed nohose nocan shark whale", false},
    SceneCase{"HoseIn", kHose, false, "boomerang ring car", "up closed letter nocan shark whale", false},
    SceneCase{"CanIn", kCan, false, "boomerang ring car", "up closed letter nohose nocan can shark whale",
              false},
    SceneCase{"HoseAndCan", kHose | kCan, false, "boomerang ring car",
              "up closed letter nocan can shark whale", false},
    SceneCase{"FuelPoured", kHose | kCan | kPoured, false, "boomerang ring car",
              "up closed letter can shark whale", false},
    SceneCase{"FilledCanTaken", kHose | kCan | kPoured | kCanTaken, false, "boomerang ring car",
              "up closed letter shark whale", false},
    SceneCase{"FilledCanAndShellTaken", kHose | kCan | kPoured | kCanTaken | kCarShell, false,
              "boomerang ring", "up closed letter shark whale", false},
    SceneCase{"Everything", kAllSteps, false, "up", "down open", true},
    // The entrance has no revisit of its own: chapter 3 finds it as chapter 1 left it.
    SceneCase{"Chapter3FirstVisit", 0, true, "boomerang ring car",
              "up closed letter nohose nocan shark whale", false},
    SceneCase{"Chapter3Everything", kAllSteps, true, "up", "down open", true}};

TEST_F(EntranceLook, EverySavedStepRebuildsTheSameLook) {
    for (const SceneCase& c : kSceneSteps) {
        SCOPED_TRACE(c.name);
        ExpectRow(c);
    }
}

// ---- The close-ups ----

const std::map<std::string, std::string> kCloseUpCatchers{
    {"take", "CATCHER_CLICK_RING"},          {"letter", "CATCHER_RING_LETTER"},
    {"hose", "CATCHER_CLICK_HOSE"},          {"pour", "CATCHER_CLICK_HOSE_NO_CONNECT"},
    {"pick", "CATCHER_CLICK_PICK_JERRYCAN"}, {"latch", "CATCHER_DOOR_CLICK"},
};
const std::map<std::string, std::string> kCloseUpPictures{
    {"ring", "CH1-DOLPHIN-RING"},
    {"nohose", "CH1-EntranceVasco-GasolineTankCU_no-hose_f"},
    {"loose", "CH1-EntranceVasco-GasolineTankCU_hose-no-connect_f"},
    {"can", "CH1-EntranceVasco-GasolineTankCU_jerrycan_f"},
    {"whale", "CH1-EntranceVasco-DoorCU_patch1_f"},
    {"shark", "CH1-EntranceVasco-DoorCU_patch2_f"},
    {"lock", "CH1-EntranceVasco-DoorCU_door-patch_f"},
};

struct EntranceCloseUpCase {
    const char* name;
    unsigned steps;
    const char* opener;
    const char* closeUp;
    // Short names of the close-up's catchers that answer and of its pictures seen, among those of
    // this close-up.
    const char* catchers;
    const char* shown;
};

class EntranceCloseUpLook : public EntranceEntry {
protected:
    // Enters at the row's saved step, in the game the first row started, and checks what the
    // row expects; a fatal failure ends only this row.
    void ExpectRow(const EntranceCloseUpCase& c) {
        ASSERT_NO_FATAL_FAILURE(Enter("entrance-close-up", c.steps));
        ASSERT_NO_FATAL_FAILURE(Open(c.opener, c.closeUp));
        ASSERT_TRUE(m_player->WaitTicks(60));
        Tide::CloseUpLoaderBase* closeUp = m_scene->GetCurrentCloseUp();
        ASSERT_NE(closeUp, nullptr) << "the close-up stays open";
        ASSERT_EQ(m_scene->GetCurrentCloseUpName(), c.closeUp);
        const std::set<std::string> catchers = EntranceWords(c.catchers), shown = EntranceWords(c.shown);
        for (const auto& [word, catcher] : kCloseUpCatchers)
            if (closeUp->FindCatcher(catcher) != nullptr) {
                EXPECT_EQ(CloseUpAnswers(catcher), catchers.count(word) == 1) << catcher;
            }
        for (const auto& [word, picture] : kCloseUpPictures)
            if (Tide::BaseGameObj* obj = closeUp->FindObject(picture)) {
                EXPECT_EQ(Seen(obj), shown.count(word) == 1) << picture;
            }
    }
};

const EntranceCloseUpCase kCloseUpSteps[] = {
    EntranceCloseUpCase{"RingLies", 0, "CATCHER_RING_CU", CH1_EntranceVasco::kRingCloseUp, "take", "ring"},
    EntranceCloseUpCase{"RingTaken", kRing, "CATCHER_RING_CU", CH1_EntranceVasco::kRingCloseUp, "letter", ""},
    EntranceCloseUpCase{"LetterReadShellLeft", kRing | kLetter, "CATCHER_RING_CU",
                        CH1_EntranceVasco::kRingCloseUp, "letter", ""},
    EntranceCloseUpCase{"FillerEmpty", 0, "CATCHER_CAR_CU", CH1_EntranceVasco::kTankCloseUp, "hose",
                        "nohose loose"},
    EntranceCloseUpCase{"FillerHoseIn", kHose, "CATCHER_CAR_CU", CH1_EntranceVasco::kTankCloseUp, "hose",
                        "loose"},
    EntranceCloseUpCase{"FillerCanIn", kCan, "CATCHER_CAR_CU", CH1_EntranceVasco::kTankCloseUp, "hose",
                        "nohose loose can"},
    EntranceCloseUpCase{"FillerBothIn", kHose | kCan, "CATCHER_CAR_CU", CH1_EntranceVasco::kTankCloseUp,
                        "pour", "loose can"},
    EntranceCloseUpCase{"FillerPoured", kHose | kCan | kPoured, "CATCHER_CAR_CU",
                        CH1_EntranceVasco::kTankCloseUp, "pick", "can"},
    EntranceCloseUpCase{"FillerCanTakenShellLeft", kHose | kCan | kPoured | kCanTaken, "CATCHER_CAR_CU",
                        CH1_EntranceVasco::kTankCloseUp, "", ""},
    EntranceCloseUpCase{"DoorEmpty", kBoomerang, "CATCHER_DOOR_CU", CH1_EntranceVasco::kDoorCloseUp, "latch",
                        "whale shark lock"},
    EntranceCloseUpCase{"DoorShark", kBoomerang | kShark, "CATCHER_DOOR_CU", CH1_EntranceVasco::kDoorCloseUp,
                        "latch", "whale lock"},
    EntranceCloseUpCase{"DoorWhale", kBoomerang | kWhale, "CATCHER_DOOR_CU", CH1_EntranceVasco::kDoorCloseUp,
                        "latch", "shark lock"}};

TEST_F(EntranceCloseUpLook, EverySavedStepRebuildsTheSameCloseUps) {
    for (const EntranceCloseUpCase& c : kCloseUpSteps) {
        SCOPED_TRACE(c.name);
        ExpectRow(c);
    }
}

// ---- Money shells ----
// The sample tree draws the shells as plain pictures (it has no collectible node), so the scene's
// collectible hook is told of them directly, with the close-up's own object.

struct EntranceShellCase {
    const char* name;
    unsigned steps;
    const char* opener;
    const char* closeUp;
    const char* shell;
    const wchar_t* shellKey;
    // The scene catcher that the closing of the emptied close-up switches off.
    const char* spentCatcher;
};

void PrintTo(const EntranceShellCase& c, std::ostream* os) {
    *os << c.name;
}

class EntranceShell : public EntranceEntry, public ::testing::WithParamInterface<EntranceShellCase> {};

TEST_P(EntranceShell, TheLastThingTakenClosesTheCloseUpForGood) {
    const EntranceShellCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Enter("entrance-shell", c.steps));
    ASSERT_NO_FATAL_FAILURE(Open(c.opener, c.closeUp));
    ASSERT_TRUE(Answers(c.opener)) << "with the shell left the close-up can be opened again";
    Tide::BaseGameObj* shell = m_scene->GetCurrentCloseUp()->FindObject(c.shell);
    ASSERT_NE(shell, nullptr);
    m_here->OnCollectibleTaken(shell);
    EXPECT_TRUE(Tide::GetProfileBool(SceneKey(c.shellKey), false));
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_FALSE(Answers(c.spentCatcher));
    EXPECT_EQ(m_scene->GetGuiLevel(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Shells, EntranceShell,
    ::testing::Values(
        EntranceShellCase{"FillerAfterTheCan", kHose | kCan | kPoured | kCanTaken, "CATCHER_CAR_CU",
                          CH1_EntranceVasco::kTankCloseUp,
                          "CH1-EntranceVasco-GasolineTankCU_CH1-EntranceVasco-GasolineTankCU-shell_v",
                          CH1_EntranceVasco::kCarShellKey, "CATCHER_CAR_CU"},
        EntranceShellCase{"RingAfterTheLetter", kRing | kLetter, "CATCHER_RING_CU",
                          CH1_EntranceVasco::kRingCloseUp,
                          "CH1-EntranceVasco-RingCU_CH1-EntranceVasco-RingCU-shell_v",
                          CH1_EntranceVasco::kLetterShellKey, "CATCHER_RING_CU"}),
    [](const ::testing::TestParamInfo<EntranceShellCase>& info) { return std::string(info.param.name); });

// A shell taken while the close-up still has work leaves it open.
TEST_F(EntranceEntry, AShellTakenBeforeTheCanKeepsTheFillerOpen) {
    ASSERT_NO_FATAL_FAILURE(Enter("entrance-shell-first", kHose | kCan | kPoured));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_CAR_CU", CH1_EntranceVasco::kTankCloseUp));
    m_here->OnCollectibleTaken(m_scene->GetCurrentCloseUp()->FindObject(
        "CH1-EntranceVasco-GasolineTankCU_CH1-EntranceVasco-GasolineTankCU-shell_v"));
    ASSERT_TRUE(m_player->WaitTicks(60));
    EXPECT_EQ(m_scene->GetCurrentCloseUpName(), CH1_EntranceVasco::kTankCloseUp);
    EXPECT_TRUE(CloseUpAnswers("CATCHER_CLICK_PICK_JERRYCAN"));
    EXPECT_TRUE(Answers("CATCHER_CAR_CU"));
}

} // namespace
