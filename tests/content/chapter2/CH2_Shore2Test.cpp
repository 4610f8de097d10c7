// The second shore entered at every saved step of its places, on the real scene of the sample tree:
// the pantheon (the note read, the staff and the cylinder taken, in either order), the stream (the
// bowler filled), the search (complete), the whistle carving (its door opened, won, skipped) and the
// whistle (blown). The look (which catchers answer, which pictures show) and the hint button's answer
// are rebuilt from the saved steps and the items brought alone; every entry says the shore has been
// seen, and a blown whistle's hint action is done although the whistle stays in the inventory.
#include "content/chapter2/CH2_Shore2.h"

#include "core/NamedValueStore.h"
#include "hints/HintObj.h"
#include "tests/support/LocationRevisit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using Tide::CH2_Shore2;

namespace {

const std::vector<std::string> kShore2Catchers = {
    "CATCHER_CU_PANTHEON", "CATCHER_CU_WATER",    "CATHCER_TELEPORT_HO",
    "CATHCER_TELEPORT_MG", "CATHCER_USE_WHISTLE", "CATCHER_TP_FORWARD",
};

const std::vector<std::string> kShore2Pictures = {
    "CH2-Shore2_staff-patch_f", "CH2-Shore2_cylinder-patch_f", "CH2-Shore2_note_f", "CH2-Shore2_close-mg_f",
    "CH2-Shore2_rog-patch_f",   "CH2-Shore2_rog1_f",           "CH2-Shore2_rog2_f",
};

// What the carving's saved state and door are.
struct CarvingState {
    int state; // -1: never entered (nothing saved)
    bool doorOpen;
};

struct Shore2LookCase {
    const char* name;
    std::vector<std::wstring> steps; // the shore's saved steps set true
    bool searchComplete;
    CarvingState carving;
    std::vector<std::wstring> items;   // the inventory brought
    std::vector<int> done;             // the shore's hint actions already done
    std::vector<int> openElsewhere;    // hint actions of other scenes left open
    std::vector<std::string> catchers; // the catchers that answer; the others do not
    std::vector<std::string> hidden;   // the pictures hidden; the others are shown
    int hint;                          // the hint's action, 0 when it points on the way to another
                                       // scene, -1 when it is not asked
    const char* hintNode;
    const char* hintScene;
    bool whistleHintDone; // after the entry
};

const std::vector<std::string> kOpening = {"CATCHER_CU_PANTHEON", "CATCHER_CU_WATER", "CATHCER_TELEPORT_HO",
                                           "CATHCER_TELEPORT_MG", "CATHCER_USE_WHISTLE"};
const std::vector<std::string> kPantheonDone = {"CH2-Shore2_staff-patch_f", "CH2-Shore2_cylinder-patch_f",
                                                "CH2-Shore2_note_f"};
const std::vector<std::wstring> kPantheonSteps = {L"PM_isNoteReaded", L"IS_WOODEN_STAFF_TAKEN",
                                                  L"IS_CYLINDER_TAKEN"};

std::vector<std::string> Without(std::vector<std::string> list, const std::vector<std::string>& remove) {
    for (const std::string& name : remove)
        list.erase(std::remove(list.begin(), list.end(), name), list.end());
    return list;
}

std::vector<std::wstring> Plus(std::vector<std::wstring> list, const std::vector<std::wstring>& add) {
    list.insert(list.end(), add.begin(), add.end());
    return list;
}

std::vector<std::string> PlusNames(std::vector<std::string> list, const std::vector<std::string>& add) {
    list.insert(list.end(), add.begin(), add.end());
    return list;
}

// The pantheon emptied, the bowler filled and the search complete.
const std::vector<std::string> kAfterPantheonAndWater =
    Without(kOpening, {"CATCHER_CU_PANTHEON", "CATCHER_CU_WATER", "CATHCER_TELEPORT_HO"});
const std::vector<std::wstring> kBeforeTheCarving = Plus(kPantheonSteps, {L"IS_BOWLER_ADDED"});
const std::vector<std::string> kHorns = {"CH2-Shore2_close-mg_f", "CH2-Shore2_rog-patch_f",
                                         "CH2-Shore2_rog1_f", "CH2-Shore2_rog2_f"};

const Shore2LookCase kShore2Cases[] = {
    // The search and the bowler come first; the note before the staff and the cylinder.
    {"first visit",
     {},
     false,
     {-1, false},
     {L"CH2-BOWLER"},
     {},
     {},
     kOpening,
     {},
     176,
     "CATHCER_TELEPORT_HO",
     "",
     false},
    {"search complete",
     {},
     true,
     {-1, false},
     {L"CH2-BOWLER", L"CH2-CHISEL"},
     {176},
     {},
     Without(kOpening, {"CATHCER_TELEPORT_HO"}),
     {},
     177,
     "CATCHER_CU_WATER",
     "",
     false},
    {"bowler filled",
     {L"IS_BOWLER_ADDED"},
     true,
     {-1, false},
     {L"CH2-BOWLER-WATER"},
     {176, 177},
     {},
     Without(kOpening, {"CATHCER_TELEPORT_HO", "CATCHER_CU_WATER"}),
     {},
     178,
     "CATCHER_CU_PANTHEON",
     "",
     false},
    {"note read",
     {L"IS_BOWLER_ADDED", L"PM_isNoteReaded"},
     true,
     {-1, false},
     {},
     {176, 177, 178},
     {},
     Without(kOpening, {"CATHCER_TELEPORT_HO", "CATCHER_CU_WATER"}),
     {"CH2-Shore2_note_f"},
     173,
     "CATCHER_CU_PANTHEON",
     "",
     false},
    {"cylinder taken before the staff",
     {L"IS_BOWLER_ADDED", L"PM_isNoteReaded", L"IS_CYLINDER_TAKEN"},
     true,
     {-1, false},
     {},
     {174, 176, 177, 178},
     {},
     Without(kOpening, {"CATHCER_TELEPORT_HO", "CATCHER_CU_WATER"}),
     {"CH2-Shore2_note_f", "CH2-Shore2_cylinder-patch_f"},
     173,
     "CATCHER_CU_PANTHEON",
     "",
     false},
    // Both things taken before the note was read: the pantheon shuts with the note still lying there.
    {"staff and cylinder taken, note unread",
     {L"IS_WOODEN_STAFF_TAKEN", L"IS_CYLINDER_TAKEN"},
     false,
     {-1, false},
     {},
     {173, 174},
     {},
     Without(kOpening, {"CATCHER_CU_PANTHEON"}),
     {"CH2-Shore2_staff-patch_f", "CH2-Shore2_cylinder-patch_f"},
     176,
     "CATHCER_TELEPORT_HO",
     "",
     false},
    // With the sphere from the slope the carving's lock is next.
    {"pantheon and stream done",
     kBeforeTheCarving,
     true,
     {-1, false},
     {L"CH2-ALTAR-SHPER", L"CH2-WOODEN-STAFF", L"CH2-CHISEL"},
     {173, 174, 176, 177, 178},
     {231},
     kAfterPantheonAndWater,
     kPantheonDone,
     0,
     "CATHCER_TELEPORT_MG",
     "CH2-WhistleMG",
     false},
    // The carving's door is open before the game is won: its door picture goes at once.
    {"carving door open",
     kBeforeTheCarving,
     true,
     {0, true},
     {L"CH2-WOODEN-STAFF", L"CH2-CHISEL"},
     {173, 174, 176, 177, 178},
     {232, 233},
     kAfterPantheonAndWater,
     PlusNames(kPantheonDone, {"CH2-Shore2_close-mg_f"}),
     0,
     "CATHCER_TELEPORT_MG",
     "CH2-WhistleMG",
     false},
    // A skipped carving is not won for this shore: its way stays open and the horns stay.
    {"carving skipped",
     kBeforeTheCarving,
     true,
     {3, true},
     {},
     {173, 174, 176, 177, 178},
     {},
     kAfterPantheonAndWater,
     PlusNames(kPantheonDone, {"CH2-Shore2_close-mg_f"}),
     -1,
     "",
     "",
     false},
    {"carving won",
     kBeforeTheCarving,
     true,
     {1, true},
     {L"CH2-WHISTLE"},
     {173, 174, 176, 177, 178},
     {},
     Without(kAfterPantheonAndWater, {"CATHCER_TELEPORT_MG"}),
     PlusNames(kPantheonDone, kHorns),
     175,
     "CATHCER_USE_WHISTLE",
     "",
     false},
    // Blown: the way back to the first shore is open, and the whistle's hint action is done although
    // the whistle is still in the inventory (a saved game from before the action was marked).
    {"whistle blown",
     Plus(kBeforeTheCarving, {L"PM_isWhistleUsed"}),
     true,
     {1, true},
     {L"CH2-WHISTLE"},
     {173, 174, 176, 177, 178},
     {},
     {"CATCHER_TP_FORWARD"},
     PlusNames(kPantheonDone, kHorns),
     -1,
     "",
     "",
     true},
};

class Shore2Look : public testsupport::LocationRevisit {
protected:
    void ExpectRow(const Shore2LookCase& c) {
        ASSERT_NO_FATAL_FAILURE(Revisit("shore2", CH2_Shore2::kSceneId, c.items, {173, 178}, [&] {
            Tide::SetProfileBool(CH2_Shore2::kVisitedKey, false);
            for (const std::wstring& key : c.steps)
                Tide::SetProfileBool(L"CH2-Shore2_" + key, true);
            if (c.searchComplete) Tide::SetProfileInt(L"CH2-Shore2HO_complete_no_object_name", 1);
            if (c.carving.state >= 0) Tide::SetProfileInt(L"CH2-WhistleMG_GAME_STATE", c.carving.state);
            Tide::SetProfileBool(CH2_Shore2::kMiniGameDoorKey, c.carving.doorOpen);
            MarkHintsDone(c.done);
            for (int id : c.openElsewhere)
                Tide::SetProfileInt(Tide::HintObj::DoneKey(id), 0);
        }));
        ASSERT_NE(Here<CH2_Shore2>(), nullptr) << "the second shore's own class plays it";
        EXPECT_TRUE(Tide::GetProfileBool(CH2_Shore2::kVisitedKey, false)) << "every entry is a visit";
        for (const std::string& name : kShore2Catchers) {
            const bool on = std::find(c.catchers.begin(), c.catchers.end(), name) != c.catchers.end();
            EXPECT_EQ(Answers(name), on) << name;
        }
        for (const std::string& name : kShore2Pictures) {
            const bool hidden = std::find(c.hidden.begin(), c.hidden.end(), name) != c.hidden.end();
            if (hidden)
                EXPECT_EQ(Alpha(name), 0) << name << " is hidden";
            else
                EXPECT_GT(Alpha(name), 0) << name << " is shown";
        }
        EXPECT_EQ(m_scene->GetGuiLevel(), 0) << "no entry holds the input";
        EXPECT_EQ(DoneSaved(CH2_Shore2::kHintWhistle), c.whistleHintDone);
        if (c.hint > 0) {
            ASSERT_NO_FATAL_FAILURE(ExpectHint(c.hint, c.hintNode));
        } else if (c.hint == 0) {
            ASSERT_NO_FATAL_FAILURE(ExpectHintToward(c.hintScene, c.hintNode));
        }
        ASSERT_TRUE(m_player->WaitTicks(60));
        EXPECT_EQ(m_game->CurrentScene(), m_scene) << "nothing here starts a scene change";
    }
};

TEST_F(Shore2Look, EverySavedStepRebuildsTheSameLookAndHint) {
    for (const Shore2LookCase& c : kShore2Cases) {
        SCOPED_TRACE(c.name);
        ExpectRow(c);
    }
    ExpectNoDataGaps();
}

} // namespace
