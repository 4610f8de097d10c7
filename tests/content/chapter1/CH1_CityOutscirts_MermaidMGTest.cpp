// The mermaid's elevator's rules without a game: the grid's screen points, the corridor rides, the
// throws (taking the nearest gem, putting the carried one on the farthest free cell, riding back), the
// turns and the blocked moves, the win test, and the line of play the whole-game test presses.
#include "content/chapter1/CH1_CityOutscirts_MermaidMG.h"

#include "tests/support/MermaidElevatorPlay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Tide::CH1_CityOutscirts_MermaidMG;
using MermaidGame = CH1_CityOutscirts_MermaidMG;
using Layout = CH1_CityOutscirts_MermaidMG::Layout;

namespace {

// An empty shaft.
const std::string E = ".......";

int ColourOf(char c) {
    return c == 'G'   ? MermaidGame::kGreen
           : c == 'B' ? MermaidGame::kBlue
           : c == 'V' ? MermaidGame::kViolet
                      : 0;
}

char LetterOf(int colour) {
    return colour == MermaidGame::kGreen    ? 'G'
           : colour == MermaidGame::kBlue   ? 'B'
           : colour == MermaidGame::kViolet ? 'V'
                                            : '.';
}

// A board from its three shafts, rows 0 to 6 ("." empty; row 3 is the corridor), the carriage's
// column and claws ('d' down, 'u' up) and what it carries ('.' nothing).
Layout Board(const std::string& left, const std::string& middle, const std::string& right, int column = 5,
             char claws = 'd', char carried = '.') {
    Layout layout;
    int next = 0;
    const std::string shafts[] = {left, middle, right};
    for (int shaft = 0; shaft < 3; ++shaft)
        for (int row = 0; row < MermaidGame::kRows; ++row)
            if (ColourOf(shafts[shaft][size_t(row)]) != 0 && next < MermaidGame::kGemCount)
                layout.gems[size_t(next++)] =
                    Layout::Spot{row, shaft * 5, ColourOf(shafts[shaft][size_t(row)])};
    if (carried != '.' && next < MermaidGame::kGemCount) {
        // The carried gem keeps a cell that is free now: the corridor's, which never holds a gem.
        layout.gems[size_t(next)] = Layout::Spot{MermaidGame::kCorridorRow, 1, ColourOf(carried)};
        layout.carried = next++;
    }
    // Spare gems (a test board with fewer than twelve) lie out of the grid.
    for (; next < MermaidGame::kGemCount; ++next)
        layout.gems[size_t(next)] = Layout::Spot{-10, -10, MermaidGame::kGreen};
    layout.elevatorColumn = column;
    layout.direction = claws == 'u' ? MermaidGame::kClawsUp : MermaidGame::kClawsDown;
    return layout;
}

// The board as Board writes it: "left|middle|right @column claws carried".
std::string Describe(const Layout& layout) {
    std::string text;
    for (int column : {0, 5, 10}) {
        if (!text.empty()) text += '|';
        for (int row = 0; row < MermaidGame::kRows; ++row)
            text += LetterOf(layout.ColourAt(row, column));
    }
    text += " @" + std::to_string(layout.elevatorColumn) +
            (layout.direction == MermaidGame::kClawsUp ? 'u' : 'd');
    text += layout.carried >= 0 ? LetterOf(layout.gems[size_t(layout.carried)].colour) : '.';
    return text;
}

Layout::Outcome Press(Layout& layout, char move) {
    switch (move) {
    case 'L':
        return layout.Ride(MermaidGame::kLeft);
    case 'R':
        return layout.Ride(MermaidGame::kRight);
    case 'T':
        return layout.Turn();
    default:
        return layout.Throw();
    }
}

} // namespace

TEST(CH1_CityOutscirts_MermaidMG, GridPointsLieOnTheShaftsAndTheCorridor) {
    struct Case {
        int row, column;
        float x, y;
    };
    const Case cases[] = {{0, 0, 274.0f, 108.0f},  {3, 5, 532.5f, 291.0f}, {2, 6, 586.6f, 230.0f},
                          {6, 10, 795.0f, 474.0f}, {4, 1, 325.7f, 352.0f}, {5, 9, 742.9f, 413.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " column " << c.column);
        const Tide::FPoint at = MermaidGame::GridPosition(c.row, c.column);
        EXPECT_NEAR(at.x, c.x, 0.01f);
        EXPECT_NEAR(at.y, c.y, 0.01f);
    }
}

TEST(CH1_CityOutscirts_MermaidMG, TheStartingLayoutHasTwoGemsAtTheOuterEndOfEveryHalfShaft) {
    EXPECT_EQ(Describe(Layout::Initial()), "GV...BG|VB...GV|BV...GB @5d.");
    EXPECT_EQ(Describe(Layout::Initial(MermaidGame::kClawsUp)), "GV...BG|VB...GV|BV...GB @5u.");
    // Index order as the saved keys number the gems.
    const auto& layout = MermaidGame::InitialLayout();
    EXPECT_EQ(layout[0].column, 0);
    EXPECT_EQ(layout[0].row, 0);
    EXPECT_EQ(layout[7].column, 5);
    EXPECT_EQ(layout[7].row, 6);
    EXPECT_EQ(layout[7].colour, MermaidGame::kViolet);
    EXPECT_EQ(layout[11].colour, MermaidGame::kBlue);
}

TEST(CH1_CityOutscirts_MermaidMG, CorridorRidesStopAtTheNextShaft) {
    struct Case {
        int from, side, to;
    };
    const Case cases[] = {{5, MermaidGame::kLeft, 0},  {5, MermaidGame::kRight, 10},
                          {0, MermaidGame::kRight, 5}, {10, MermaidGame::kLeft, 5},
                          {0, MermaidGame::kLeft, -1}, {10, MermaidGame::kRight, -1},
                          {7, MermaidGame::kLeft, 5},  {3, MermaidGame::kRight, 5},
                          {4, MermaidGame::kLeft, 0},  {6, MermaidGame::kRight, 10}};
    for (const Case& c : cases)
        EXPECT_EQ(MermaidGame::RideTarget(c.from, c.side), c.to) << "from " << c.from << " side " << c.side;
}

// Each row: a board, the buttons pressed, what the last press did, and the board after it.
TEST(CH1_CityOutscirts_MermaidMG, MovesChangeTheBoardAsTheButtonsSay) {
    struct Case {
        const char* what;
        Layout board;
        const char* moves;
        Layout::Outcome last;
        const char* after;
    };
    const Case cases[] = {
        {"an empty carriage rides down to row 4 and takes the row 5 gem back up", Layout::Initial(), "X",
         Layout::kMoved, "GV...BG|VB....V|BV...GB @5dG"},
        {"a second throw puts it back on row 5", Layout::Initial(), "XX", Layout::kMoved,
         "GV...BG|VB...GV|BV...GB @5d."},
        {"a gem right below the corridor is taken without a ride", Board(E, "VB..GGV", E), "X",
         Layout::kMoved, ".......|VB...GV|....... @5dG"},
        {"over an empty lower half the gem goes to row 6", Board(E, "VB.....", E, 5, 'd', 'G'), "X",
         Layout::kMoved, ".......|VB....G|....... @5d."},
        {"with only row 6 taken it goes to row 5", Board(E, "VB....V", E, 5, 'd', 'G'), "X", Layout::kMoved,
         ".......|VB...GV|....... @5d."},
        {"with rows 5 and 6 taken it goes to row 4 without a ride", Board(E, "VB...GV", E, 5, 'd', 'B'), "X",
         Layout::kMoved, ".......|VB..BGV|....... @5d."},
        {"claws up take from the upper half", Layout::Initial(), "RTX", Layout::kMoved,
         "GV...BG|VB...GV|B....GB @10uV"},
        {"an empty carriage over an empty half-shaft does nothing", Board(E, "VB.....", E), "X",
         Layout::kNothing, ".......|VB.....|....... @5d."},
        {"left rides from the middle to the left shaft", Layout::Initial(), "L", Layout::kMoved,
         "GV...BG|VB...GV|BV...GB @0d."},
        {"left at the left shaft does nothing", Layout::Initial(), "LL", Layout::kNothing,
         "GV...BG|VB...GV|BV...GB @0d."},
        {"right at the right shaft does nothing", Layout::Initial(), "RR", Layout::kNothing,
         "GV...BG|VB...GV|BV...GB @10d."},
        {"a turn with a gem on the claws swings it above", Board(E, "VB.....", E, 5, 'd', 'G'), "T",
         Layout::kMoved, ".......|VB.....|....... @5uG"},
        {"a turn the upper neighbour blocks", Board(E, "VBG....", E, 5, 'd', 'G'), "T", Layout::kBlocked,
         ".......|VBG....|....... @5dG"},
        {"a ride to a shaft whose cell below the corridor is taken",
         Board("GV..BBG", "VB.....", E, 5, 'd', 'G'), "L", Layout::kBlocked, "GV..BBG|VB.....|....... @5dG"},
        {"an empty carriage rides to that shaft", Board("GV..BBG", "VB.....", E), "L", Layout::kMoved,
         "GV..BBG|VB.....|....... @0d."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Layout board = c.board;
        Layout::Outcome outcome = Layout::kNothing;
        for (const char* move = c.moves; *move != '\0'; ++move)
            outcome = Press(board, *move);
        EXPECT_EQ(outcome, c.last);
        EXPECT_EQ(Describe(board), c.after);
        EXPECT_EQ(board.elevatorRow, MermaidGame::kCorridorRow) << "every press ends in the corridor";
    }
}

TEST(CH1_CityOutscirts_MermaidMG, TheWinNeedsEveryPairInItsShaftsColour) {
    const Layout solved = Board("BB...BB", "GG...GG", "VV...VV");
    const auto colourAt = [](const Layout& layout) {
        return [&layout](int row, int column) { return layout.ColourAt(row, column); };
    };
    EXPECT_TRUE(MermaidGame::IsSorted(colourAt(solved)));
    EXPECT_FALSE(MermaidGame::IsSorted(colourAt(Layout::Initial())));
    // One gem wrong or missing anywhere: no win.
    int nearMisses = 0;
    for (int gem = 0; gem < MermaidGame::kGemCount; ++gem)
        for (int colour : {MermaidGame::kViolet, MermaidGame::kBlue, MermaidGame::kGreen, 0}) {
            Layout missed = solved;
            const int right = missed.gems[size_t(gem)].colour;
            if (colour == right) continue;
            if (colour == 0)
                missed.gems[size_t(gem)].row = MermaidGame::kCorridorRow; // lifted out of its pair
            else
                missed.gems[size_t(gem)].colour = colour;
            EXPECT_FALSE(MermaidGame::IsSorted(colourAt(missed))) << "gem " << gem << " colour " << colour;
            ++nearMisses;
        }
    EXPECT_EQ(nearMisses, 36);
    // A sorted pair sitting one cell further in (rows 4 and 5) is no pair.
    EXPECT_FALSE(MermaidGame::IsSorted(colourAt(Board("BB..BB.", "GG...GG", "VV...VV"))));
}

TEST(CH1_CityOutscirts_MermaidMG, TheWinIsJudgedAtTheEndOfARideOnly) {
    // The last violet gem put into its pair: judged once the carriage is back in the corridor.
    Layout board = Board("BB...BB", "GG...GG", "VV....V", 10, 'd', 'V');
    EXPECT_FALSE(board.won);
    EXPECT_EQ(board.Throw(), Layout::kMoved);
    EXPECT_EQ(Describe(board), "BB...BB|GG...GG|VV...VV @10d.");
    EXPECT_TRUE(board.won);
    // A sorted board is not judged by a turn, which is no ride; the next ride judges it.
    Layout sorted = Board("BB...BB", "GG...GG", "VV...VV", 5);
    EXPECT_EQ(sorted.Turn(), Layout::kMoved);
    EXPECT_FALSE(sorted.won);
    EXPECT_EQ(sorted.Ride(MermaidGame::kLeft), Layout::kMoved);
    EXPECT_TRUE(sorted.won);
    // A gem on the claws is not judged at the cell it came from.
    Layout lifted = Board("BB...BB", "GG...GG", "VV...VV", 10, 'u');
    EXPECT_EQ(lifted.Throw(), Layout::kMoved);
    EXPECT_FALSE(lifted.won) << "the inner violet gem hangs on the claws";
}

TEST(CH1_CityOutscirts_MermaidMG, TheKeptLineOfPlaySortsTheBoardWithItsLastPress) {
    ASSERT_FALSE(testsupport::kMermaidElevatorSolution.empty());
    Layout board = Layout::Initial();
    size_t pressed = 0;
    for (char move : testsupport::kMermaidElevatorSolution) {
        ASSERT_FALSE(board.won) << "won before press " << pressed;
        EXPECT_EQ(Press(board, move), Layout::kMoved) << "press " << pressed << " (" << move << ")";
        ++pressed;
    }
    EXPECT_TRUE(board.won);
    EXPECT_EQ(Describe(board).substr(0, 23), "BB...BB|GG...GG|VV...VV");
}
