/*
 * Flies a ball among the table's walls and ends it in a win or a loss. Each Update runs Advance,
 * which repeats Step and reports the bounces and the outcome; Lose or Finish then acts on it. Step
 * and Advance work on a Flight and a wall list alone, and the sprite follows the position they
 * leave. m_finished and m_lost shut each other out, so a ball ends one way.
 */
#include "content/chapter1/CH1_CityEmbankmentJukeBox_MGBall.h"

#include "core/GeometryHelpers.h"
#include "framework/EaseType.h"
#include "framework/SoundEffectTable.h"

#include <algorithm>

namespace Tide {

namespace {

constexpr int kGlideEase = 4;

} // namespace

CH1_CityEmbankmentJukeBox_MG::Ball::Ball(CH1_CityEmbankmentJukeBox_MG* scene, FPoint direction, FPoint start,
                                         float lifetime)
    : Sprite(scene), m_scene(scene) {
    mTypeTag = L"CH1_CityEmbankmentJukeBox_MG::Ball";
    // Normalized, so the length of `direction` has no effect on the speed.
    m_flight.velocity = NormalizeVector2(direction.x, direction.y);
    m_flight.position = start;
    scene->AddToRender(this, 0);
    SetLayer(kLayer);
    SetPosition(start.x, start.y);
    SetSize(kWidth, kHeight);
    SetImage(std::string(kImage));
    scene->OnBallFired(this);
    SetTimer(lifetime, kTimerLifetime);
}

// ---- The rules ----

bool CH1_CityEmbankmentJukeBox_MG::Ball::InPocket(FPoint p) {
    return p.x >= kPocketLeft && p.x <= kPocketRight && p.y >= kPocketTop && p.y <= kPocketBottom;
}

CH1_CityEmbankmentJukeBox_MG::Ball::Outcome
CH1_CityEmbankmentJukeBox_MG::Ball::Step(const WallList& walls, Flight& flight, bool& bounced) {
    bounced = false;
    Outcome outcome = kFlying;
    // Only the first wall in the list that the move crosses counts, enabled or not.
    for (const WallSegment& wall : walls) {
        if (!MoveCrossesWall(flight.position, flight.velocity, wall)) continue;
        if (BounceOffWall(flight.position, flight.velocity, wall)) {
            bounced = true;
            // Counted before this wall's id is added, or the first bounce off it would already
            // lose. With hits {4, 7} a bounce off 4 counts one and loses; a bounce off 9 counts
            // none and flies on.
            if (std::count(flight.hits.begin(), flight.hits.end(), wall.id) > 0) outcome = kLost;
            flight.hits.push_back(wall.id);
        }
        break;
    }
    flight.position.x += flight.velocity.x;
    flight.position.y += flight.velocity.y;
    return outcome;
}

CH1_CityEmbankmentJukeBox_MG::Ball::Outcome
CH1_CityEmbankmentJukeBox_MG::Ball::Advance(const WallList& walls, Flight& flight, int& bounces) {
    bounces = 0;
    for (int i = 0; i < kStepsPerTick; ++i) {
        bool bounced = false;
        const Outcome outcome = Step(walls, flight, bounced);
        if (bounced) ++bounces;
        // A lost ball flies no further, and never reaches the pocket.
        if (outcome == kLost) return kLost;
    }
    // Tested once a tick, at the place the fifth step leaves; the places passed on the way are not
    // looked at.
    return InPocket(flight.position) ? kInPocket : kFlying;
}

// ---- In the scene ----

void CH1_CityEmbankmentJukeBox_MG::Ball::Update(float now) {
    Sprite::Update(now);
    if (m_finished || m_lost) return;
    int bounces = 0;
    const Outcome outcome = Advance(m_scene->GetWalls(), m_flight, bounces);
    for (int i = 0; i < bounces; ++i)
        PlaySound(kImpactSound);
    SetPosition(m_flight.position.x, m_flight.position.y);
    if (outcome == kLost)
        Lose();
    else if (outcome == kInPocket)
        Finish();
}

void CH1_CityEmbankmentJukeBox_MG::Ball::Finish() {
    if (m_finished || m_lost) return;
    KillTimer(kTimerLifetime);
    SetTimer(kGlideSeconds, kTimerWin);
    // Update stops stepping the ball from here on, so the glide alone moves it.
    m_finished = true;
    MoveToEased(kGlideEase, kGlideSeconds, kHoleX, kHoleY);
}

void CH1_CityEmbankmentJukeBox_MG::Ball::Lose() {
    // A ball in the pocket has won; a lost one is told only once.
    if (m_finished || m_lost) return;
    // Set before OnMistake, so a call back into Lose from there returns at once.
    m_lost = true;
    KillTimer(kTimerLifetime);
    m_scene->OnMistake(this);
    Remove();
}

void CH1_CityEmbankmentJukeBox_MG::Ball::OnTimer(int id) {
    Sprite::OnTimer(id);
    if (id == kTimerLifetime) {
        Lose();
    } else if (id == kTimerWin) {
        m_scene->Win();
        // The ball fades and shrinks to 13 by 16 in the same half second, and is removed as both
        // end.
        FadeTo(0, kGlideSeconds, EaseType::Linear);
        SizeTo(kGlideSeconds, EaseType::Linear, kWidth / 2.0f, kHeight / 2.0f);
        RemoveAfter(kGlideSeconds);
    }
}

} // namespace Tide
