/*
 * Plays billiards rounds with the scene's Physics alone, either to replay a given list of drags or
 * to search for a list that wins. Both entry points build a Table with NewTable and put each drag
 * through PlayTurn, which checks the press, fires the ball, runs the table to rest and then lets
 * the house answer. The house's random generator is part of the Table, so the same level, seed and
 * drags repeat the same round. A drag list therefore holds only for its seed and in its own order.
 */
#include "tests/support/BilliardsPlayData.h"

#include <cmath>
#include <numbers>
#include <random>

namespace testsupport {

namespace {

using DataPhysics = Tide::CH1_VaskoRoomBilliards_MG::Physics;
using DataBody = DataPhysics::Body;

// The drags that win each round against kBilliardsSeed, found by SearchBilliardsRound (the seed was
// the one of the first sixty whose rounds the search wins in the fewest turns).
const std::vector<BilliardsDrag> kRound1 = {{10, 613, 623}, {7, 528, 622}, {4, 492, 627}};
const std::vector<BilliardsDrag> kRound2 = {{12, 766, 622}, {8, 595, 617}, {2, 481, 606}};
// The repeated 11 need not be the same ball: the index is a position among the balls still on the
// table at that turn, and it moves down when an earlier ball leaves.
const std::vector<BilliardsDrag> kRound3 = {{11, 732, 627}, {11, 1006, 561}, {4, 472, 653}, {3, 836, 147}};

// The part of the screen a press may use: the 4:3 window's columns, above the bottom interface.
constexpr float kWindowLeft = 128.0f;
constexpr float kWindowRight = 1151.0f;
constexpr float kWindowBottom = 767.0f;
// Limits the press only. The release may lie lower, down to kWindowBottom, as in the kept drag
// that ends at (472, 653).
constexpr float kInterfaceTop = 590.0f;
// Distance from the ball's centre to every release point the search tries; only the direction
// varies.
constexpr float kPull = 140.0f;
// Cap on one run: balls still moving after this many ticks are judged where they are.
constexpr int kMaxShotTicks = 5000;

// A table being played: its balls (the list holds those still on it) and the house's generator.
struct Table {
    std::vector<DataBody> bodies;
    // Indexes into `bodies`, which never loses an entry. Indexes rather than pointers let a copied
    // Table refer to its own balls, which the search's trials depend on.
    std::vector<size_t> onTable;
    std::mt19937 random;

    // Pointers into this table's `bodies`, in the order that a drag's `ball` counts. They must not
    // outlive the table or a growth of the vector.
    std::vector<DataBody*> List() {
        std::vector<DataBody*> list;
        for (size_t i : onTable)
            list.push_back(&bodies[i]);
        return list;
    }
    // Ticks until every ball is still; the outcome then.
    DataPhysics::Outcome Run() {
        const auto walls = DataPhysics::Walls();
        for (int tick = 0; tick < kMaxShotTicks; ++tick) {
            std::vector<DataBody*> list = List();
            DataPhysics::Tick(list, walls);
            // Balls that went during this tick are dropped before the stillness check and the next
            // tick; the others keep their order.
            std::vector<size_t> kept;
            for (size_t i : onTable)
                if (!bodies[i].gone) kept.push_back(i);
            onTable.swap(kept);
            if (DataPhysics::AllStopped(List())) break;
        }
        return DataPhysics::Judge(List());
    }
    // The house's shot and its run; kContinue when it had nothing to shoot at.
    DataPhysics::Outcome HouseTurn() {
        DataBody* shooter = nullptr;
        float vx = 0.0f, vy = 0.0f;
        // The shift turns the generator's 32-bit draw into 31 bits, so the int is never negative:
        // 0xFFFFFFFF becomes 0x7FFFFFFF.
        if (!DataPhysics::HouseShot(
                List(), [this] { return int(random() >> 1); }, shooter, vx, vy))
            return DataPhysics::Judge(List());
        shooter->vx = vx;
        shooter->vy = vy;
        return Run();
    }
    int Count(int type) {
        int n = 0;
        for (size_t i : onTable)
            n += bodies[i].type == type ? 1 : 0;
        return n;
    }
};

Table NewTable(int level, uint32_t seed) {
    Table table;
    for (const DataPhysics::Spot& spot : DataPhysics::Layout(level)) {
        DataBody body;
        body.x = spot.x;
        body.y = spot.y;
        body.type = spot.type;
        table.onTable.push_back(table.bodies.size());
        table.bodies.push_back(body);
    }
    // Each level gets its own sequence: with seed 11, levels 0, 1 and 2 start from 11, 12 and 13.
    table.random.seed(seed + uint32_t(level));
    return table;
}

// The player's drag and the house's answer; the outcome of the turn.
DataPhysics::Outcome PlayTurn(Table& table, const BilliardsDrag& drag, bool& bad) {
    std::vector<DataBody*> list = table.List();
    // The order matters: a negative index is refused before the cast to size_t, and the range is
    // checked before IsPressable uses the index. A bad drag leaves the table and its generator
    // untouched.
    bad = drag.ball < 0 || size_t(drag.ball) >= list.size() || !IsPressable(list, size_t(drag.ball));
    if (bad) return DataPhysics::kContinue;
    DataBody& ball = *list[size_t(drag.ball)];
    const DataPhysics::Shot shot = DataPhysics::Slingshot(
        Tide::FPoint{ball.x, ball.y}, Tide::FPoint{float(drag.pointerX), float(drag.pointerY)});
    bad = !shot.armed;
    if (bad) return DataPhysics::kContinue;
    ball.vx = shot.vx;
    ball.vy = shot.vy;
    ball.frozen = false;
    const DataPhysics::Outcome outcome = table.Run();
    // A round the player's shot has ended gets no answer from the house.
    if (outcome != DataPhysics::kContinue) return outcome;
    return table.HouseTurn();
}

} // namespace

const std::vector<BilliardsDrag>& BilliardsWinningDrags(int level) {
    static const std::vector<BilliardsDrag> none;
    switch (level) {
    case 0:
        return kRound1;
    case 1:
        return kRound2;
    case 2:
        return kRound3;
    default:
        return none;
    }
}

bool IsPressable(const std::vector<DataBody*>& balls, size_t index) {
    const DataBody& ball = *balls[index];
    if (ball.type != DataPhysics::kRed || ball.gone || ball.falling) return false;
    if (ball.x < kWindowLeft + 10.0f || ball.x > kWindowRight - 10.0f || ball.y < 10.0f ||
        ball.y > kInterfaceTop)
        return false;
    // Another ball's picture is centred on its position plus its offset. A press within that
    // rectangle, widened by 2 on each side, is refused whichever picture is on top.
    for (size_t i = 0; i < balls.size(); ++i) {
        if (i == index) continue;
        const DataBody& other = *balls[i];
        const float left = other.x + other.offsetX - DataPhysics::kSpriteWidth / 2.0f;
        const float top = other.y + other.offsetY - DataPhysics::kSpriteHeight / 2.0f;
        if (ball.x >= left - 2.0f && ball.x <= left + DataPhysics::kSpriteWidth + 2.0f &&
            ball.y >= top - 2.0f && ball.y <= top + DataPhysics::kSpriteHeight + 2.0f)
            return false;
    }
    return true;
}

BilliardsRoundPlay SimulateBilliardsRound(int level, const std::vector<BilliardsDrag>& drags, uint32_t seed) {
    BilliardsRoundPlay play;
    Table table = NewTable(level, seed);
    if (level == Tide::CH1_VaskoRoomBilliards_MG::kLastLevel) {
        play.outcome = table.HouseTurn();
        if (play.outcome != DataPhysics::kContinue) return play;
    }
    for (const BilliardsDrag& drag : drags) {
        // Counted before the turn is played, so a bad drag or the one that ends the round is
        // included; a round ended by the house's opening shot reports 0.
        ++play.dragsUsed;
        play.outcome = PlayTurn(table, drag, play.badDrag);
        if (play.badDrag || play.outcome != DataPhysics::kContinue) return play;
    }
    return play;
}

// Greedy search, one turn deep: every candidate is played on a copy of the table, the best one is
// then played for real, and earlier turns are never reconsidered. An empty result thus means this
// search found no win, not that none exists.
std::vector<BilliardsDrag> SearchBilliardsRound(int level, int maxTurns, uint32_t seed) {
    Table table = NewTable(level, seed);
    if (level == Tide::CH1_VaskoRoomBilliards_MG::kLastLevel && table.HouseTurn() != DataPhysics::kContinue)
        return {};
    std::vector<BilliardsDrag> drags;
    for (int turn = 0; turn < maxTurns; ++turn) {
        const std::vector<DataBody*> list = table.List();
        bool found = false;
        int bestScore = 0;
        BilliardsDrag best{};
        DataPhysics::Outcome bestOutcome = DataPhysics::kContinue;
        for (size_t index = 0; index < list.size(); ++index) {
            if (!IsPressable(list, index)) continue;
            for (int degrees = 0; degrees < 360; degrees += 2) {
                const float radians = float(degrees) * std::numbers::pi_v<float> / 180.0f;
                // The release lies opposite the wanted direction: for a ball at (600, 300) and 0
                // degrees it is (460, 300), and the ball runs right. Rounding comes before the
                // trial, so the trial uses exactly the point that is kept.
                const int px = int(std::lround(list[index]->x - kPull * std::cos(radians)));
                const int py = int(std::lround(list[index]->y - kPull * std::sin(radians)));
                if (px < int(kWindowLeft) || px > int(kWindowRight) || py < 0 || py > int(kWindowBottom))
                    continue;
                const BilliardsDrag drag{int(index), px, py};
                Table trial = table;
                bool bad = false;
                const DataPhysics::Outcome outcome = PlayTurn(trial, drag, bad);
                if (bad) continue;
                // A yellow ball weighs as much as two reds: 5 red and 3 yellow score -100, 4 red
                // and 2 yellow score 0. A win ranks far above such scores and a lost round far
                // below them.
                int score = 0;
                if (outcome == DataPhysics::kRoundWon)
                    score = 100000 + trial.Count(DataPhysics::kRed);
                else if (outcome != DataPhysics::kContinue)
                    score = -100000;
                else
                    score = 100 * (trial.Count(DataPhysics::kRed) - 2 * trial.Count(DataPhysics::kYellow));
                // Only a strictly better score replaces the best, so ties go to the lowest index
                // and then the smallest angle.
                if (!found || score > bestScore) {
                    found = true;
                    bestScore = score;
                    best = drag;
                    bestOutcome = outcome;
                }
            }
        }
        if (!found) return {};
        bool bad = false;
        // The real table still has the generator state its trial copy started with, so this
        // repeats the trial and ends in bestOutcome.
        PlayTurn(table, best, bad);
        drags.push_back(best);
        if (bestOutcome == DataPhysics::kRoundWon) return drags;
        if (bestOutcome != DataPhysics::kContinue) return {};
    }
    return {};
}

} // namespace testsupport
