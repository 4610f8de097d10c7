// The crystal cave entered at every saved step of its two places, on the real scene of the sample
// tree: the explorer's skeleton (knife, gold figurine, letter, money shell) and the forces-of-nature
// box at the back (locked, in play, won, skipped, skipped and entered again; the figurines gone into
// it one by one). The look (which catchers answer, which pictures show, the skeleton's close-up) and
// the hint button's answer are rebuilt from the saved steps alone.
#include "content/chapter2/CH2_CrystalCave.h"

#include "core/NamedValueStore.h"
#include "tests/support/LocationRevisit.h"
#include "tests/support/SceneLook.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using Tide::CH2_CrystalCave;

namespace {

using Cave = CH2_CrystalCave;

const std::vector<std::string> kCaveCatchers = {"CU_CATCHER_SCELETON", "CATHCER_TELEPORT_MG"};
const std::vector<std::string> kCavePictures = {
    "CH2-CrystalCave_pocket-knife_f", "CH2-CrystalCave_gold-mancu_f",    "CH2-CrystalCave_copper-man_f",
    "CH2-CrystalCave_silver-man_f",   "CH2-CrystalCave_gold-man_f",      "CH2-CrystalCave_mg_f",
    "CH2-CrystalCave_mg-plate_f",     "CH2-CrystalCave_crystal-patch_f",
};

// The skeleton emptied: knife, figurine, letter read through, shell.
const std::vector<const wchar_t*> kSkeletonDone = {Cave::kKnifeTakenKey, Cave::kGoldManTakenKey,
                                                   Cave::kLetterReadKey, Cave::kLilyShellKey};

// The figurines the box takes: the cave's hint points to the box while they are held, and while
// its crystal waits.
const std::vector<std::wstring> kFigurines = {L"CH2-GOLD-MAN", L"CH2-SILVER-MAN", L"CH2-COPPER-MAN"};

constexpr int kCaveHintToBox = -1;    // the hint points into the box
constexpr int kCaveHintNotAsked = -2; // nothing of the cave is left to point at

struct CaveLookCase {
    const char* name;
    std::vector<const wchar_t*> steps;  // scene bools of the cave set true
    int letterPage;                     // the letter's saved page
    int box;                            // the box's saved state; -1: never opened (nothing saved)
    std::vector<const wchar_t*> placed; // figurines the box has taken
    std::vector<std::wstring> items;
    const char* catchersOn;
    const char* shown;
    int hint;
    const char* hintNode;
    int bookAnswers; // in the skeleton's close-up: 1 the letter answers, 0 it is gone, -1 not opened
};

const CaveLookCase kCaveCases[] = {
    {"arrived",
     {},
     0,
     -1,
     {},
     {},
     "CU_CATCHER_SCELETON CATHCER_TELEPORT_MG",
     "CH2-CrystalCave_pocket-knife_f CH2-CrystalCave_gold-mancu_f "
     "CH2-CrystalCave_copper-man_f CH2-CrystalCave_silver-man_f CH2-CrystalCave_gold-man_f "
     "CH2-CrystalCave_mg_f CH2-CrystalCave_mg-plate_f",
     Cave::kHintKnife,
     "CU_CATCHER_SCELETON",
     1},
    {"knife taken",
     {Cave::kKnifeTakenKey},
     0,
     -1,
     {},
     {Cave::kPocketKnife},
     "CU_CATCHER_SCELETON CATHCER_TELEPORT_MG",
     "CH2-CrystalCave_gold-mancu_f CH2-CrystalCave_copper-man_f "
     "CH2-CrystalCave_silver-man_f CH2-CrystalCave_gold-man_f CH2-CrystalCave_mg_f "
     "CH2-CrystalCave_mg-plate_f",
     Cave::kHintGoldMan,
     "CU_CATCHER_SCELETON",
     -1},
    {"figurine taken, the letter on its second page",
     {Cave::kKnifeTakenKey, Cave::kGoldManTakenKey},
     1,
     -1,
     {},
     {},
     "CU_CATCHER_SCELETON CATHCER_TELEPORT_MG",
     "CH2-CrystalCave_copper-man_f CH2-CrystalCave_silver-man_f CH2-CrystalCave_gold-man_f "
     "CH2-CrystalCave_mg_f CH2-CrystalCave_mg-plate_f",
     Cave::kHintLetter,
     "CU_CATCHER_SCELETON",
     1},
    {"letter read, the shell still there",
     {Cave::kKnifeTakenKey, Cave::kGoldManTakenKey, Cave::kLetterReadKey},
     2,
     -1,
     {},
     kFigurines,
     "CU_CATCHER_SCELETON CATHCER_TELEPORT_MG",
     "CH2-CrystalCave_copper-man_f CH2-CrystalCave_silver-man_f CH2-CrystalCave_gold-man_f "
     "CH2-CrystalCave_mg_f CH2-CrystalCave_mg-plate_f",
     kCaveHintToBox,
     "CATHCER_TELEPORT_MG",
     0},
    {"skeleton emptied, the box locked",
     kSkeletonDone,
     2,
     2,
     {},
     kFigurines,
     "CATHCER_TELEPORT_MG",
     "CH2-CrystalCave_copper-man_f CH2-CrystalCave_silver-man_f CH2-CrystalCave_gold-man_f "
     "CH2-CrystalCave_mg_f CH2-CrystalCave_mg-plate_f",
     kCaveHintToBox,
     "CATHCER_TELEPORT_MG",
     -1},
    {"box in play",
     kSkeletonDone,
     2,
     0,
     {},
     kFigurines,
     "CATHCER_TELEPORT_MG",
     "CH2-CrystalCave_copper-man_f CH2-CrystalCave_silver-man_f CH2-CrystalCave_gold-man_f "
     "CH2-CrystalCave_mg_f",
     kCaveHintToBox,
     "CATHCER_TELEPORT_MG",
     -1},
    {"box in play, the copper figurine in it",
     kSkeletonDone,
     2,
     0,
     {Cave::kCopperManKey},
     {L"CH2-GOLD-MAN", L"CH2-SILVER-MAN"},
     "CATHCER_TELEPORT_MG",
     "CH2-CrystalCave_silver-man_f CH2-CrystalCave_gold-man_f CH2-CrystalCave_mg_f",
     kCaveHintToBox,
     "CATHCER_TELEPORT_MG",
     -1},
    {"box in play, every figurine in it",
     kSkeletonDone,
     2,
     0,
     {Cave::kCopperManKey, Cave::kSilverManKey, Cave::kGoldManKey},
     {},
     "CATHCER_TELEPORT_MG",
     "CH2-CrystalCave_mg_f",
     kCaveHintToBox,
     "CATHCER_TELEPORT_MG",
     -1},
    {"box won, its crystal taken",
     kSkeletonDone,
     2,
     1,
     {Cave::kCopperManKey, Cave::kSilverManKey, Cave::kGoldManKey},
     {},
     "",
     "",
     kCaveHintNotAsked,
     nullptr,
     -1},
    {"box skipped, not entered again",
     kSkeletonDone,
     2,
     3,
     {},
     {},
     "CATHCER_TELEPORT_MG",
     "CH2-CrystalCave_copper-man_f CH2-CrystalCave_silver-man_f CH2-CrystalCave_gold-man_f "
     "CH2-CrystalCave_mg_f CH2-CrystalCave_mg-plate_f",
     kCaveHintNotAsked,
     nullptr,
     -1},
    {"box skipped and entered again: the crystal waits",
     kSkeletonDone,
     2,
     4,
     {},
     {},
     "CATHCER_TELEPORT_MG",
     "CH2-CrystalCave_copper-man_f CH2-CrystalCave_silver-man_f CH2-CrystalCave_gold-man_f "
     "CH2-CrystalCave_crystal-patch_f",
     kCaveHintNotAsked,
     nullptr,
     -1},
    {"box won with the skeleton untouched",
     {},
     0,
     1,
     {},
     {},
     "CU_CATCHER_SCELETON",
     "CH2-CrystalCave_pocket-knife_f CH2-CrystalCave_gold-mancu_f CH2-CrystalCave_copper-man_f "
     "CH2-CrystalCave_silver-man_f CH2-CrystalCave_gold-man_f",
     Cave::kHintKnife,
     "CU_CATCHER_SCELETON",
     1},
};

class CrystalCaveLook : public testsupport::LocationRevisit {
protected:
    void ExpectRow(const CaveLookCase& c) {
        // The cave's and the box's actions are open, the chapter's others done.
        ASSERT_NO_FATAL_FAILURE(Revisit("crystal-cave-look", Cave::kSceneId, c.items, {144, 492}, [&] {
            MarkHintsDone(testsupport::HintRange(147, 193));
            MarkHintsDone(testsupport::HintRange(197, 491));
            for (const wchar_t* key : c.steps)
                Tide::SetProfileBool(std::wstring(L"CH2-CrystalCave_") + key, true);
            Tide::SetProfileInt(L"CH2-CrystalCave_PM_onLetterClick", c.letterPage);
            // Each step is saved with the hint action playing it marks; the letter's mark is left
            // for the entry to give.
            for (const wchar_t* key : c.steps) {
                if (std::wstring(key) == Cave::kKnifeTakenKey) MarkHintsDone({Cave::kHintKnife});
                if (std::wstring(key) == Cave::kGoldManTakenKey) MarkHintsDone({Cave::kHintGoldMan});
            }
            if (c.box >= 0) Tide::SetProfileInt(L"CH2-ForcesofNatureMG_GAME_STATE", c.box);
            if (c.box == 1 || c.box == 3 || c.box == 4) MarkHintsDone({194, 195, 196, 492});
            // A figurine placed in the box, with its action there.
            const std::pair<const wchar_t*, int> figureHints[] = {
                {Cave::kGoldManKey, 194}, {Cave::kSilverManKey, 195}, {Cave::kCopperManKey, 196}};
            for (const wchar_t* figure : c.placed) {
                Tide::SetProfileInt(figure, 1);
                for (const auto& [key, hint] : figureHints)
                    if (std::wstring(key) == figure) MarkHintsDone({hint});
            }
        }));
        ASSERT_NE(Here<Cave>(), nullptr) << "the cave's own class plays it";
        EXPECT_EQ(testsupport::AnsweringIn(*m_scene, kCaveCatchers), testsupport::Words(c.catchersOn));
        EXPECT_EQ(testsupport::ShownIn(*m_scene, kCavePictures), testsupport::Words(c.shown));
        bool letterRead = false;
        for (const wchar_t* key : c.steps)
            letterRead = letterRead || std::wstring(key) == Cave::kLetterReadKey;
        EXPECT_EQ(Done(Cave::kHintLetter), letterRead) << "the read letter's action is marked at entry";
        if (c.hint >= 0) {
            ASSERT_NO_FATAL_FAILURE(ExpectHint(c.hint, c.hintNode));
        } else if (c.hint == kCaveHintToBox) {
            ASSERT_NO_FATAL_FAILURE(ExpectHintToward(Cave::kBoxGameId, c.hintNode));
        }
        if (c.bookAnswers >= 0) {
            ASSERT_NO_FATAL_FAILURE(Open("CU_CATCHER_SCELETON", Cave::kSkeletonCloseUp));
            EXPECT_EQ(CloseUpAnswers("CU_CATCHER_BOOK"), c.bookAnswers == 1);
            EXPECT_EQ(Alpha("shelf:CH2-CrystalCave-ExplorersSkeletonCU_list_f"),
                      c.bookAnswers == 1 ? 255 : 0);
            if (c.bookAnswers == 1 && c.letterPage == Cave::kSecondPage) {
                // A letter left on its second page opens there.
                ASSERT_NO_FATAL_FAILURE(Open("shelf:CU_CATCHER_BOOK", Cave::kLetterCloseUp));
                for (const char* page :
                     {"shelf:CH2-CrystalCave-ExplorersSkeletonCUletter_sheet2_f", "shelf:TEXT_2"})
                    EXPECT_EQ(Alpha(page), 255) << page;
                for (const char* page :
                     {"shelf:CH2-CrystalCave-ExplorersSkeletonCUletter_sheet1_f", "shelf:TEXT_1"})
                    EXPECT_EQ(Alpha(page), 0) << page;
            }
        }
    }
};

TEST_F(CrystalCaveLook, EverySavedStepRebuildsTheSameLook) {
    for (const CaveLookCase& c : kCaveCases) {
        SCOPED_TRACE(c.name);
        ExpectRow(c);
    }
}

} // namespace
