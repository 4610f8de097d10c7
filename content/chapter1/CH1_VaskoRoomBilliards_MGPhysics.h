#pragma once
#include "core/FPoint.h"
#include "content/chapter1/CH1_VaskoRoomBilliards_MG.h"
#include "content/shared/WallSegment.h"

#include <functional>
#include <vector>

namespace Tide {

// The rules of the billiard table as plain arithmetic, without pictures: how a ball runs and slows,
// how balls and walls bounce, when a ball falls off, what a slingshot pull fires, whom the house aims
// at, and how a turn ends. The scene moves its ball sprites by these rules once a tick; the same
// rules played without a scene tell what a drag will do.
class CH1_VaskoRoomBilliards_MG::Physics {
public:
    // One ball's physical state; the sprite is drawn at position + offset.
    struct Body {
        float x = 0.0f;
        float y = 0.0f;
        float vx = 0.0f;
        float vy = 0.0f;
        // The velocity a drag has prepared, and whether the pull is long enough to fire it.
        float shotX = 0.0f;
        float shotY = 0.0f;
        bool armed = false;
        float offsetX = 5.0f;
        float offsetY = 15.0f;
        float friction = 0.35f;
        float radius = 30.0f;
        float mass = 1.0f;
        // 0 yellow (the house), 1 red (the player).
        int type = 1;
        bool gone = false;
        bool frozen = false;
        bool stopped = false;
        bool falling = false;

        // One step of `dt` seconds: the pull off the table once falling, friction, motion, the stop
        // below the least speed, and the edges that make it fall.
        void Step(float dt);
        float Speed() const;
    };

    // What the pointer of a slingshot drag fires.
    struct Shot {
        float vx = 0.0f;
        float vy = 0.0f;
        bool armed = false;
        // How much of the arrow shows, 0 .. 1.
        float fraction = 0.0f;
    };

    // The ball that starts a layout.
    struct Spot {
        float x;
        float y;
        int type;
    };

    // What one tick did: impacts to sound, and the balls that left the table (taken off the list).
    struct TickResult {
        int ballImpacts = 0;
        int wallImpacts = 0;
        std::vector<Body*> left;
    };

    enum Outcome { kContinue = 0, kRoundWon = 1, kHouseWon = 2, kDeadHeat = 3 };
    enum Colour { kYellow = 0, kRed = 1 };

    static constexpr float kStep = 0.01f;
    static constexpr float kStopSpeed = 20.0f;
    static constexpr float kFrictionBoostBelow = 60.0f;
    static constexpr float kTopEdge = 20.0f;
    static constexpr float kBottomEdge = 583.0f;
    static constexpr float kMiddleLine = 297.0f;
    static constexpr float kFallPull = 100.0f;
    static constexpr float kViewHeight = 768.0f;
    static constexpr float kSpriteWidth = 66.0f;
    static constexpr float kSpriteHeight = 86.0f;
    static constexpr float kArrowLength = 132.0f;
    static constexpr float kArmFraction = 0.3f;
    static constexpr float kShotSpeed = 500.0f;
    static constexpr float kHouseSpeed = 500.0f;
    // Two red balls closer than this draw the house's aim to their middle.
    static constexpr float kPairDistance = 84.0f;
    static constexpr int kShuffleRounds = 100;
    // The walls along the table's long sides.
    static constexpr float kLeftWallX = 257.88f;
    static constexpr float kRightWallX = 1026.82f;

    // ---- Layouts ----

    // The balls of round `level` (0, 1, 2): the yellow row first, then the red one; none from 3 on.
    static std::vector<Spot> Layout(int level);
    // The two walls, each with its normal pointing into the table.
    static std::vector<WallSegment> Walls();
    // A wall from P1 to P2 whose normal is P1 - P2 turned a quarter and negated.
    static WallSegment MakeWall(float x1, float y1, float x2, float y2);

    // ---- Collisions ----

    static bool Overlap(const Body& a, const Body& b);
    // Elastic exchange along the line of the centres, only while the two approach each other.
    static void CollideBalls(Body& a, Body& b);
    // True when the wall was hit: the ball is pushed out of it and, running into it, mirrored.
    static bool CollideWall(Body& ball, const WallSegment& wall);
    // Past the top or the bottom of the view by a sprite's height.
    static bool HasLeft(const Body& ball);
    // One tick of the table in its order: every ball's step, then Resolve.
    static TickResult Tick(std::vector<Body*>& balls, const std::vector<WallSegment>& walls);
    // The rest of a tick after the steps: every overlapping pair, every ball against every wall, and
    // the balls that left taken off the list (gone and frozen set), in list order.
    static TickResult Resolve(std::vector<Body*>& balls, const std::vector<WallSegment>& walls);
    // No ball on the list is moving.
    static bool AllStopped(const std::vector<Body*>& balls);
    static Outcome Judge(const std::vector<Body*>& balls);

    // ---- Shots ----

    // The arrow from `start` toward `end`, at most its own length: the part of it that shows.
    static float ArrowFraction(const FPoint& start, const FPoint& end);
    // The slingshot: the pointer at `pointer` pulls the ball at `centre`; the shot flies the other way.
    static Shot Slingshot(const FPoint& centre, const FPoint& pointer);
    // The house's shot: the shuffled list, the target (the middle of two close red balls, or a red
    // ball), the nearest yellow ball and its velocity, turned by less than half a degree. False when
    // one colour is missing. `random` gives values from 0 up, as rand() does.
    static bool HouseShot(const std::vector<Body*>& balls, const std::function<int()>& random, Body*& shooter,
                          float& vx, float& vy);
};

} // namespace Tide
