/*
 * Moves and judges the balls as plain bodies, with no state of its own between calls. Tick first
 * steps each ball and then lets Resolve handle ball pairs, walls and departures, so collisions see
 * the positions after the motion. Resolve shortens the caller's list, and AllStopped and Judge are
 * meant to read that shortened list. Slingshot and HouseShot only compute velocities; applying
 * them to a body is left to the caller.
 */
#include "content/chapter1/CH1_VaskoRoomBilliards_MGPhysics.h"

#include "content/shared/MiniGamePieces.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace Tide {

namespace {

using Physics = CH1_VaskoRoomBilliards_MG::Physics;

float Length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

float Distance(const Physics::Body& a, const Physics::Body& b) {
    return Length(a.x - b.x, a.y - b.y);
}

// A row of `count` balls of one colour from (x1, y1) to (x2, y2).
void AddRow(std::vector<Physics::Spot>& spots, int count, float x1, float y1, float x2, float y2, int type) {
    for (int i = 0; i < count; ++i) {
        // The first and last balls sit exactly on the row's ends; a single ball takes the start,
        // which also avoids dividing by zero.
        const float t = count > 1 ? float(i) / float(count - 1) : 0.0f;
        spots.push_back({x1 + (x2 - x1) * t, y1 + (y2 - y1) * t, type});
    }
}

// The rows of the three rounds: the house's yellow row grows by one ball a round.
constexpr int kYellowCounts[] = {7, 8, 9};
constexpr int kRedCount = 7;
// Nine balls on this row stand 481.88 / 8 = 60.24 apart, just over two radii of 30. A tenth would
// make neighbours overlap from the start.
constexpr float kYellowRow[] = {388.71f, 108.0f, 870.59f, 108.0f};
constexpr float kRedRow[] = {406.59f, 487.0f, 887.53f, 487.0f};

} // namespace

// ---- One ball ----

float Physics::Body::Speed() const {
    return Length(vx, vy);
}

void Physics::Body::Step(float dt) {
    if (gone || frozen) return;
    // Over an edge the ball is drawn off the table, away from the middle line.
    if (falling) vy += y > kMiddleLine ? dt * kFallPull : dt * -kFallPull;
    float fx = dt * friction * -vx;
    float fy = dt * friction * -vy;
    // The limit is compared with this step's change of velocity, not with the speed: at speed 500
    // and dt 0.01 the change is 1.75, so it is doubled to 3.5.
    if (Length(fx, fy) < kFrictionBoostBelow) {
        fx *= 2.0f;
        fy *= 2.0f;
    }
    // Friction may only slow the ball. A change as large as the speed itself would stop or reverse
    // it, so the velocity is set to zero instead.
    if (Length(fx, fy) < Speed()) {
        vx += fx;
        vy += fy;
    } else {
        vx = 0.0f;
        vy = 0.0f;
    }
    x += dt * vx;
    y += dt * vy;
    // The flag is renewed by each step. Collisions change velocities without touching it, so a
    // resting ball that is struck still counts as stopped until its next step.
    if (Speed() < kStopSpeed) {
        vx = 0.0f;
        vy = 0.0f;
        stopped = true;
    } else {
        stopped = false;
    }
    // Checked after the motion, so the pull starts with the next step, adding 1 to the outward
    // speed per 0.01 s. Nothing in Step clears the flag again.
    if (y < kTopEdge || y > kBottomEdge) falling = true;
}

// ---- Layouts ----

std::vector<Physics::Spot> Physics::Layout(int level) {
    std::vector<Spot> spots;
    // Also guards the index into kYellowCounts: raising kLastLevel past 2 needs another count
    // there.
    if (level < 0 || level > kLastLevel) return spots;
    AddRow(spots, kYellowCounts[level], kYellowRow[0], kYellowRow[1], kYellowRow[2], kYellowRow[3], kYellow);
    AddRow(spots, kRedCount, kRedRow[0], kRedRow[1], kRedRow[2], kRedRow[3], kRed);
    return spots;
}

WallSegment Physics::MakeWall(float x1, float y1, float x2, float y2) {
    const FPoint along = NormalizeVector2(x1 - x2, y1 - y2);
    WallSegment wall;
    // A quarter turn, (x, y) to (-y, x), then the other way round: into the table.
    wall.Set(x1, y1, x2, y2, along.y, -along.x);
    return wall;
}

std::vector<WallSegment> Physics::Walls() {
    // The order of the ends decides the normal: the left wall runs from y 768 to 0 and gets (1,
    // 0), the right one runs the other way and gets (-1, 0).
    std::vector<WallSegment> walls{MakeWall(kLeftWallX, kViewHeight, kLeftWallX, 0.0f),
                                   MakeWall(kRightWallX, 0.0f, kRightWallX, kViewHeight)};
    for (size_t i = 0; i < walls.size(); ++i)
        walls[i].SetId(int(i));
    return walls;
}

// ---- Collisions ----

bool Physics::Overlap(const Body& a, const Body& b) {
    return Distance(a, b) < a.radius + b.radius;
}

// Changes velocities only and leaves the overlap in place. The approach test, which looks one
// kStep ahead, keeps a pair that is already parting from bouncing again on the next tick. With
// equal masses the speeds along the centre line swap: a ball at 100 hitting a resting one head-on
// stops, and the other leaves at 100.
void Physics::CollideBalls(Body& a, Body& b) {
    const float now = Distance(a, b);
    const float next =
        Length(a.x + kStep * a.vx - (b.x + kStep * b.vx), a.y + kStep * a.vy - (b.y + kStep * b.vy));
    // Only balls that still close in on each other bounce.
    if (!(now > next)) return;
    const FPoint n = NormalizeVector2(a.x - b.x, a.y - b.y);
    const float an = a.vx * n.x + a.vy * n.y;
    const float bn = b.vx * n.x + b.vy * n.y;
    const float total = a.mass + b.mass;
    const float an2 = ((a.mass - b.mass) * an + 2.0f * b.mass * bn) / total;
    const float bn2 = ((b.mass - a.mass) * bn + 2.0f * a.mass * an) / total;
    a.vx += (an2 - an) * n.x;
    a.vy += (an2 - an) * n.y;
    b.vx += (bn2 - bn) * n.x;
    b.vy += (bn2 - bn) * n.y;
}

// Probes from the centre one radius against the normal. A centre already past the wall is not
// caught, because the probe then points away from it, so a step must stay shorter than the radius;
// at speed 500 it is 5.
bool Physics::CollideWall(Body& ball, const WallSegment& wall) {
    if (!wall.enabled) return false;
    const float px = ball.x - ball.radius * wall.normalX;
    const float py = ball.y - ball.radius * wall.normalY;
    if (!SegmentsCross(ball.x, ball.y, px, py, wall.startX, wall.startY, wall.endX, wall.endY)) return false;
    // Where the probe from the centre crosses the wall.
    const float dx = px - ball.x, dy = py - ball.y;
    const float wx = wall.endX - wall.startX, wy = wall.endY - wall.startY;
    const float denom = dx * wy - dy * wx;
    const float t =
        denom != 0.0f ? ((wall.startX - ball.x) * wy - (wall.startY - ball.y) * wx) / denom : 0.0f;
    const float ix = ball.x + t * dx, iy = ball.y + t * dy;
    // Leaves the centre one unit more than a radius from the wall: at x 280 by the left wall the
    // crossing is 22.12 away, the push is 7.88 + 1, and the ball ends at 288.88.
    const float push = std::fabs(ball.radius - Length(ball.x - ix, ball.y - iy)) + 1.0f;
    ball.x += wall.normalX * push;
    ball.y += wall.normalY * push;
    const float into = ball.vx * wall.normalX + ball.vy * wall.normalY;
    // A ball already moving away keeps its velocity, though it is still pushed out and reported as
    // a hit.
    if (into < 0.0f) {
        ball.vx -= 2.0f * into * wall.normalX;
        ball.vy -= 2.0f * into * wall.normalY;
    }
    return true;
}

// With the present sizes this means y below -86 or above 854, well after the ball began to fall.
bool Physics::HasLeft(const Body& ball) {
    return ball.y < -kSpriteHeight || ball.y > kViewHeight + kSpriteHeight;
}

Physics::TickResult Physics::Tick(std::vector<Body*>& balls, const std::vector<WallSegment>& walls) {
    for (Body* ball : balls)
        ball->Step(kStep);
    return Resolve(balls, walls);
}

Physics::TickResult Physics::Resolve(std::vector<Body*>& balls, const std::vector<WallSegment>& walls) {
    TickResult result;
    for (size_t i = 0; i < balls.size(); ++i)
        for (size_t j = i + 1; j < balls.size(); ++j)
            if (Overlap(*balls[i], *balls[j])) {
                CollideBalls(*balls[i], *balls[j]);
                // Counts each overlapping pair, including one whose velocities CollideBalls left
                // unchanged.
                ++result.ballImpacts;
            }
    for (Body* ball : balls)
        for (const WallSegment& wall : walls)
            if (CollideWall(*ball, wall)) ++result.wallImpacts;
    // The survivors are gathered in a second list, so nothing is erased during the loop and their
    // order is kept. The bodies themselves are not deleted.
    std::vector<Body*> kept;
    for (Body* ball : balls) {
        if (HasLeft(*ball)) {
            ball->gone = true;
            ball->frozen = true;
            result.left.push_back(ball);
        } else {
            kept.push_back(ball);
        }
    }
    balls.swap(kept);
    return result;
}

// An empty list counts as stopped.
bool Physics::AllStopped(const std::vector<Body*>& balls) {
    for (const Body* ball : balls)
        if (!ball->stopped) return false;
    return true;
}

// Only which colours remain matters, not how many; an empty list is a dead heat.
Physics::Outcome Physics::Judge(const std::vector<Body*>& balls) {
    bool red = false, yellow = false;
    for (const Body* ball : balls)
        (ball->type == kRed ? red : yellow) = true;
    if (red && yellow) return kContinue;
    if (red) return kRoundWon;
    if (yellow) return kHouseWon;
    return kDeadHeat;
}

// ---- Shots ----

float Physics::ArrowFraction(const FPoint& start, const FPoint& end) {
    const float length = Length(end.x - start.x, end.y - start.y);
    return (length > kArrowLength ? kArrowLength : length) / kArrowLength;
}

// The pointer is mirrored through the centre to measure the arrow. A pull of 66 straight down
// gives fraction 0.5 and the velocity (0, -250); it arms only beyond 0.3 * 132 = 39.6.
Physics::Shot Physics::Slingshot(const FPoint& centre, const FPoint& pointer) {
    const float pullX = pointer.x - centre.x, pullY = pointer.y - centre.y;
    Shot shot;
    shot.fraction = ArrowFraction(centre, FPoint{centre.x - pullX, centre.y - pullY});
    shot.armed = shot.fraction > kArmFraction;
    const FPoint unit = NormalizeVector2(pullX, pullY);
    shot.vx = -unit.x * shot.fraction * kShotSpeed;
    shot.vy = -unit.y * shot.fraction * kShotSpeed;
    return shot;
}

bool Physics::HouseShot(const std::vector<Body*>& balls, const std::function<int()>& random, Body*& shooter,
                        float& vx, float& vy) {
    shooter = nullptr;
    // Must come before the shuffle, where an empty list would mean a remainder by zero.
    if (balls.empty()) return false;
    std::vector<Body*> order = balls;
    const int count = int(order.size());
    // Shuffles a copy, so the choice among several pairs or equally near shooters varies while the
    // caller's order stays.
    for (int round = 0; round < kShuffleRounds; ++round) {
        const int i = random() % count;
        const int j = random() % count;
        if (i != j) std::swap(order[size_t(i)], order[size_t(j)]);
    }
    // From here on there is at least one ball of each colour, which guarantees a target and a
    // non-null shooter below. On failure shooter stays null and vx and vy are not written.
    if (Judge(order) != kContinue) return false;

    // The target: two red balls close together, else the first red ball.
    FPoint target{0.0f, 0.0f};
    bool found = false;
    for (size_t j = 0; j < order.size() && !found; ++j) {
        if (order[j]->type != kRed) continue;
        for (size_t k = j + 1; k < order.size(); ++k) {
            // Neighbours in the starting red row are about 80.16 apart, so they already count as a
            // pair.
            if (order[k]->type != kRed || Distance(*order[j], *order[k]) >= kPairDistance) continue;
            target = FPoint{(order[j]->x + order[k]->x) / 2.0f, (order[j]->y + order[k]->y) / 2.0f};
            found = true;
            break;
        }
    }
    for (size_t j = 0; j < order.size() && !found; ++j)
        if (order[j]->type == kRed) {
            target = FPoint{order[j]->x, order[j]->y};
            found = true;
        }

    float best = 0.0f;
    for (Body* ball : order) {
        if (ball->type != kYellow) continue;
        const float d = Length(target.x - ball->x, target.y - ball->y);
        if (shooter == nullptr || d < best) {
            shooter = ball;
            best = d;
        }
    }
    const FPoint unit = NormalizeVector2(target.x - shooter->x, target.y - shooter->y);
    // The remainder 0 to 999 becomes -0.5 to 0.499 degrees; 750 gives 0.25. The rotation below
    // changes the direction but not the speed.
    const float degrees = float(random() % 1000) * 0.001f - 0.5f;
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float ux = unit.x * kHouseSpeed, uy = unit.y * kHouseSpeed;
    vx = ux * std::cos(radians) - uy * std::sin(radians);
    vy = ux * std::sin(radians) + uy * std::cos(radians);
    return true;
}

} // namespace Tide
