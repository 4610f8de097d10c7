/*
 * Joins a body from the physics rules to a sprite and to the player's mouse. A press on a playable
 * ball hands it to the scene through BeginShot; OnDrag then stores the prepared shot in the body,
 * and OnDrop passes the ball to OnPlayerShot if that shot was armed. The body holds the true
 * position, and the sprite's place is derived from it after each step.
 */
#include "content/chapter1/CH1_VaskoRoomBilliards_MGBall.h"

namespace Tide {

namespace {

constexpr float kBallCursorHotspotX = 28.0f;
constexpr float kBallCursorHotspotY = 29.0f;

} // namespace

CH1_VaskoRoomBilliards_MG::Ball::Ball(float x, float y, CH1_VaskoRoomBilliards_MG* scene, int type)
    : Sprite(scene), m_scene(scene) {
    mTypeTag = L"CH1_VaskoRoomBilliards_MG::Ball";
    m_body.x = x;
    m_body.y = y;
    m_body.type = type;
    scene->AddToRender(this, 0);
    SetLayer(kLayer);
    SetImage(std::string(type == Physics::kRed ? kRedBallImage : kYellowBallImage));
    SetSize(Physics::kSpriteWidth, Physics::kSpriteHeight);
    // Needs the body's x and y from above; a ball at (100, 200) is drawn at (105, 215).
    PlaceSprite();
    SetMouseListener(this);
    scene->m_balls.push_back(this);
}

void CH1_VaskoRoomBilliards_MG::Ball::PlaceSprite() {
    SetPosition(m_body.x + m_body.offsetX, m_body.y + m_body.offsetY);
}

void CH1_VaskoRoomBilliards_MG::Ball::UpdatePhysics(float dt) {
    if (m_body.gone || m_body.frozen) return;
    m_body.Step(dt);
    PlaceSprite();
}

// ---- Mouse ----

void CH1_VaskoRoomBilliards_MG::Ball::OnMouseDown(BaseGameObj* /*obj*/, float /*x*/, float /*y*/, int button,
                                                  int clicks) {
    if (button != 0 || clicks != 1 || !IsPlayable() || IsRemoved()) return;
    m_scene->BeginShot(this);
}

void CH1_VaskoRoomBilliards_MG::Ball::OnMouseEnter(BaseGameObj* /*obj*/) {
    if (IsPlayable()) m_scene->SetCursorName(L"ANIM_CURSOR_WORK", kBallCursorHotspotX, kBallCursorHotspotY);
}

void CH1_VaskoRoomBilliards_MG::Ball::OnMouseLeave(BaseGameObj* /*obj*/) {
    if (IsPlayable()) m_scene->SetCursorName(L"ANIM_CURSOR_ARROW", kBallCursorHotspotX, kBallCursorHotspotY);
}

// ---- The drag ----

void CH1_VaskoRoomBilliards_MG::Ball::OnDrag(FPoint& value, bool armed) {
    m_body.shotX = value.x;
    m_body.shotY = value.y;
    m_body.armed = armed;
}

void CH1_VaskoRoomBilliards_MG::Ball::OnDrop() {
    if (!m_body.armed) return;
    // Cleared before the scene is told, so a second drop without a new drag fires nothing.
    m_body.armed = false;
    m_scene->OnPlayerShot(this);
}

} // namespace Tide
