/*
 * Moves one fish back and forth between random points on the left and right of the tank. Four
 * attached animations share its position, and alpha selects the one that shows: idle or turning,
 * for each direction. Each finished move picks a new target and starts a turn; a timer then ends
 * the turn and starts the next move. A second timer applies the new layer.
 */
#include "extras/AquariumFish.h"

#include "engine/KLog.h"
#include "scenes/VertexAnimObj.h"
#include "scenes/VertexAnimationManager.h"

namespace Tide {

namespace {

constexpr int kFishWorld = 0;
constexpr int kFishLayer = 19;
constexpr int kBehindLayer = 23;
// Aquarium::OnEvent tests for this layer as a plain 24, so both have to change together.
constexpr int kUnderCastleLayer = 24;
constexpr int kBackLayer = 27;
constexpr int kCornerPoint = 5;
const FPoint kCorner{384.94f, 590.0f};
const FPoint kFeederPoints[] = {{852.71f, 274.0f}, {900.47f, 333.0f}};

// Exact comparison of floats works here because targets are copied unchanged from the point
// tables.
bool Same(FPoint a, FPoint b) {
    return a.x == b.x && a.y == b.y;
}

} // namespace

const FPoint Aquarium::Fish::kRightPoints[kPointCount] = {
    {950.82f, 180.0f}, {1040.29f, 300.0f}, {1036.24f, 298.0f}, {1040.12f, 349.0f},
    {1040.0f, 452.0f}, {1019.29f, 471.0f}, {974.12f, 550.0f},
};
const FPoint Aquarium::Fish::kLeftPoints[kPointCount] = {
    {401.88f, 151.0f}, {279.53f, 257.0f}, {241.88f, 382.0f}, {344.47f, 427.0f},
    {300.24f, 511.0f}, {384.94f, 590.0f}, {384.94f, 590.0f},
};

Aquarium::Fish::Fish(Aquarium* aquarium, const std::string& name, bool forward, float speed, FPoint start,
                     FPoint target)
    : BaseGameObj(aquarium), m_aquarium(aquarium), m_start(start), m_target(target), m_forward(forward),
      m_speed(speed) {
    SetName(name);
    Place(kFishLayer, 782, 211, 1, 1);
    aquarium->AddToRender(this, kFishWorld);
    VertexAnimationManager* manager = VertexAnimationManager::GetInstance();
    // If the animation is missing, the object is still made but its animation name stays unset,
    // which is why each play is guarded by a name check.
    auto make = [&](const std::string& suffix, bool looped) {
        auto* vao = new VertexAnimObj(aquarium);
        vao->SetLayer(kFishLayer);
        vao->SetLoop(looped);
        const std::wstring wide(name.begin(), name.end());
        const std::wstring full = wide + std::wstring(suffix.begin(), suffix.end());
        vao->SetName(name + suffix);
        if (manager != nullptr && manager->PeekAnimation(full) != nullptr) {
            vao->SetVertexAnimationName(full);
            vao->FitToAnimation();
        } else {
            logMessage("%s", ("Tide::Aquarium::Fish : WARNING : vertex animation \"" + name + suffix +
                              "\" not found; the fish does not show it.")
                                 .c_str());
            vao->SetPosition(GetX(), GetY());
        }
        aquarium->AddToRender(vao, kFishWorld);
        // The offset is taken from where the fish stands at this moment. The fish must therefore
        // be at its reference position, 782, 211 for the first pair and 780, 210 for the back
        // pair, and may go to its start only after all four are attached.
        const FPoint at = WorldToLocal(vao->GetX(), vao->GetY());
        vao->AttachTo(this, false, false, true, true, at.x, at.y);
        return vao;
    };
    m_idle = make("Idle", true);
    m_turn = make("Turn", false);
    SetPosition(780, 210);
    m_backIdle = make("BackIdle", true);
    m_turnBack = make("TurnBack", false);

    SetPosition(m_start.x, m_start.y);
    MoveToTarget();
    m_idle->SetAlpha(m_forward ? 255 : 0);
    m_backIdle->SetAlpha(m_forward ? 0 : 255);
    m_turn->SetAlpha(0);
    m_turnBack->SetAlpha(0);
    for (VertexAnimObj* vao : {m_idle, m_backIdle})
        if (!vao->GetAnimationName().empty()) vao->PlayAnimation(0.0f);
}

void Aquarium::Fish::MoveToTarget() {
    MoveTo(m_speed, true, m_target.x, m_target.y);
}

void Aquarium::Fish::OnMoveFinished() {
    BaseGameObj::OnMoveFinished();
    const int k = m_aquarium->RandomIndex(kPointCount);
    // The layer now in use decides the next one: after 24 the fish goes to 27, otherwise to 19
    // unless a case below changes it.
    m_depth = m_backIdle->GetLayer() == kUnderCastleLayer ? kBackLayer : kFishLayer;
    const FPoint old = m_target;
    if (m_forward) {
        m_forward = false;
        m_idle->SetAlpha(0);
        m_turn->SetAlpha(255);
        if (!m_turn->GetAnimationName().empty()) m_turn->PlayAnimation(0.0f);
        m_target = kLeftPoints[k];
        // Layer 24 is kept for the route between right point 5 and the left corner. Left points 5
        // and 6 are both that corner, so two of the seven draws match.
        if (Same(old, kRightPoints[kCornerPoint]) && Same(m_target, kCorner)) m_depth = kUnderCastleLayer;
        SetTimer(kTurnSeconds, kToBackTimer);
        // A fish turning back from layer 19 gets 23 or 27 at random; one that has just left 24
        // stays at 27.
        if (m_depth != kUnderCastleLayer && m_depth != kBackLayer)
            m_depth = m_aquarium->RandomIndex(2) == 0 ? kBehindLayer : kBackLayer;
    } else {
        m_forward = true;
        m_backIdle->SetAlpha(0);
        m_turnBack->SetAlpha(255);
        if (!m_turnBack->GetAnimationName().empty()) m_turnBack->PlayAnimation(0.0f);
        m_target = kRightPoints[k];
        if (Same(old, kCorner) && Same(m_target, kRightPoints[kCornerPoint])) m_depth = kUnderCastleLayer;
        SetTimer(kTurnSeconds, kToForwardTimer);
    }
    SetTimer(kDepthSeconds, kDepthTimer);
}

void Aquarium::Fish::OnTimer(int id) {
    switch (id) {
    case kToBackTimer:
        m_turn->StopAnimation(false);
        m_turn->SetAlpha(0);
        m_backIdle->SetAlpha(255);
        MoveToTarget();
        break;
    case kToForwardTimer:
        m_turnBack->StopAnimation(false);
        m_turnBack->SetAlpha(0);
        m_idle->SetAlpha(255);
        MoveToTarget();
        break;
    case kDepthTimer:
        // All four change together, so the layer holds whichever animation shows next, and
        // OnMoveFinished can read it from m_backIdle alone.
        for (VertexAnimObj* vao : {m_idle, m_turn, m_backIdle, m_turnBack})
            vao->SetLayer(m_depth);
        break;
    default:
        break;
    }
}

void Aquarium::Fish::SwimToFeeder() {
    // Storing the point in m_target matters if a turn is still running: its timer calls
    // MoveToTarget, which then continues to the feeder and not to the old target.
    m_target = kFeederPoints[m_aquarium->RandomIndex(2)];
    MoveTo(kFeedSpeed, true, m_target.x, m_target.y);
}

} // namespace Tide
