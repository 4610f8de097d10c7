// The bonus chapter played with real mouse events on the sample tree, from the main game chapter 3's
// playthrough won and kept: the main menu tells of the bonus, its extras menu starts the bonus game
// in its own save slot, and the chapter is played in parts, each a test that continues the game the
// part before it kept (ctest runs them in order):
//   1. the menu into the Aquapolis house: the table, the note and its video, the closet search, the
//      sea horse, the window; the centre's opening, the trident and the anchor; the parquet's board;
//      the board over the gap, the girl's coat of arms and the Atlantis device, into the ancestral
//      hall.
// The order is the one the hint button gives: it is asked before every step and on the way between
// locations; after each visit the chapter's hint actions done are checked as an exact set, and at the
// end of each part the inventory. Every mini-game and search on the way is played by its rules.
#include "tests/support/AquapolisHouseSteps.h"
#include "tests/support/BonusAquapolisCenterSteps.h"
#include "tests/support/BonusStartSteps.h"

#include <gtest/gtest.h>

#include "hints/HintRecords.h"

#include <set>
#include <string>
#include <vector>

namespace {

class BonusPlay : public testsupport::BonusStartSteps,
                  public testsupport::AquapolisHouseSteps,
                  public testsupport::BonusAquapolisCenterSteps {
protected:
    // After a visit: the chapter's hint actions done so far are exactly those of the visits before
    // and `hints`.
    void Visited(const std::vector<int>& hints) {
        m_hintsDone.insert(hints.begin(), hints.end());
        std::set<int> done;
        for (const Tide::HintRecord& row : Tide::AllHintRecords())
            if (std::wstring(row.scene).rfind(L"CE-", 0) == 0 && DoneSaved(row.id)) done.insert(row.id);
        EXPECT_EQ(done, m_hintsDone) << "the chapter's hint actions done";
    }
    // The chapter's actions done by the parts before this one.
    void DoneBefore(std::initializer_list<std::vector<int>> parts) {
        for (const std::vector<int>& ids : parts)
            m_hintsDone.insert(ids.begin(), ids.end());
        Visited({});
    }
    std::set<int> m_hintsDone;
};

} // namespace

TEST_F(BonusPlay, Part1FromTheMainMenuIntoTheAncestralHall) {
    ASSERT_NO_FATAL_FAILURE(StartTheBonusFromTheMenu("chapter3-7", "bonus-1"));
    Visited({});
    // ---- The Aquapolis house: the table and the note, the closet, the sea horse, the window ----
    ASSERT_NO_FATAL_FAILURE(HouseTableAndNote());
    ASSERT_NO_FATAL_FAILURE(HouseClosetSearch());
    ASSERT_NO_FATAL_FAILURE(HouseSeaHorseAndShell());
    Visited({346, 347, 348, 349, 350, 351, 352, 356, 357, 358, 365});
    ASSERT_NO_FATAL_FAILURE(HouseWindowToTheCentre());
    Visited({366, 367});

    // ---- The centre: the opening, the trident and the anchor ----
    ASSERT_NO_FATAL_FAILURE(CentreOpening());
    ASSERT_NO_FATAL_FAILURE(CentreTridentAndAnchor());
    Visited({368, 373});
    // ---- Back in the house: the parquet's board ----
    ASSERT_NO_FATAL_FAILURE(CentreToTheHouse());
    ASSERT_NO_FATAL_FAILURE(HouseParquetBoard());
    Visited({363, 364});
    // ---- The centre: the board over the gap, the girl's coat of arms, the Atlantis device ----
    ASSERT_NO_FATAL_FAILURE(HouseToTheCentre());
    ASSERT_NO_FATAL_FAILURE(CentreBoardAndGirl());
    Visited({375, 376});
    ASSERT_NO_FATAL_FAILURE(CentreAtlantisGame());
    Visited({454, 455, 456});
    ASSERT_NO_FATAL_FAILURE(CentreToTheAncestralHall());
    ExpectInventory({L"CE-VELKOR-PHOTO", L"CE-SEA-HORSE1", L"CE-ANCHOR-IMAGE"});
    ASSERT_NO_FATAL_FAILURE(QuitAndKeep("bonus-1"));
}
