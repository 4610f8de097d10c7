/*
 * Moves the claw on two levels: m_col and m_row change at once, while the picture glides after
 * them, so rules are tested on the cell and not on the drawn position. Grab sorts out whether it
 * closed on nothing, a free stone or a blocked one and posts the events for what follows.
 * LiftStone and Jiggle then find the stone through the scene's grabbed stone, which Grab must have
 * set.
 */
#include "content/bonus/CE_Cleft_PortableRadioMGElevator.h"

#include "content/bonus/CE_Cleft_PortableRadioMGAction.h"
#include "content/bonus/CE_Cleft_PortableRadioMGBoard.h"
#include "content/bonus/CE_Cleft_PortableRadioMGStone.h"
#include "framework/EaseType.h"
#include "hud/HoMsg.h"

namespace Tide {

namespace portable_radio {

using Claw = CE_Cleft_PortableRadioMG::Elevator;

// A picture of the claw, riding on it at a place given in halves of the claw's size.
Sprite* MakePart(CE_Cleft_PortableRadioMG* scene, Claw* claw, const std::string& picture, float width,
                 float height, int layer, float u, float v) {
    auto* part = new Sprite(scene);
    part->SetImage(picture);
    part->SetSize(width, height);
    part->SetLayer(layer);
    part->AttachTo(claw, false, false, false, true, u, v);
    scene->AddToRender(part, 0);
    return part;
}

// The tongs turn about a point beside their hinge.
void SetHinge(Sprite* tongs, float u, float v) {
    tongs->mRotationCentreX = u;
    tongs->mRotationCentreY = v;
    tongs->mRotateAboutCentre = false;
}

} // namespace portable_radio

using portable_radio::MakePart;
using portable_radio::SetHinge;

CE_Cleft_PortableRadioMG::Elevator::Elevator(CE_Cleft_PortableRadioMG* scene)
    : Sprite(scene), m_owner(scene) {
    mTypeTag = L"CE_Cleft_PortableRadioMG::Elevator";
    const FPoint start = CellToPos(kStartColumn, kStartRow);
    Place(kLayer, start.x, start.y, kWidth, kHeight);
    scene->AddToRender(this, 0);
    m_left = MakePart(scene, this, kTongsPictures[kBlack][0], 36.0f, 42.0f, 12, -0.8f, 0.3f);
    m_right = MakePart(scene, this, kTongsPictures[kBlack][1], 36.0f, 42.0f, 12, 0.8f, 0.3f);
    m_rod = MakePart(scene, this, kTongsPictures[kBlack][2], 30.0f, 424.0f, 17, 0.0f, -5.5f);
    m_cross = MakePart(scene, this, Action::kCrossPicture, 78.0f, 78.0f, 14, 0.0f, 0.0f);
    m_cross->SetAlpha(0);
    SetHinge(m_left, 1.3f, -0.5f);
    SetHinge(m_right, -1.3f, -0.5f);
    // The tongs mirror each other, so their angles have opposite signs: open is plus on the left
    // and minus on the right, closed is the reverse.
    m_left->SetRotation(kOpenAngle);
    m_right->SetRotation(-kOpenAngle);
}

// ---- The steps ----

bool CE_Cleft_PortableRadioMG::Elevator::CanExecute(int type) const {
    const Board* board = m_owner->GetBoard();
    if (board == nullptr) return false;
    return CanStep(type, m_col, m_row, board->GetFreeGrid());
}

// Called after the cell has changed. The glide lasts kMoveSeconds, the same time Run allots to a
// move, so it ends as the next step falls due.
void CE_Cleft_PortableRadioMG::Elevator::GlideToCell() {
    const FPoint p = CellToPos(m_col, m_row);
    MoveToEased(SineInOut, kMoveSeconds, p.x, p.y);
}

void CE_Cleft_PortableRadioMG::Elevator::SetAt(float x, float y) {
    MoveToEased(Linear, 0.0f, x, y);
    SetPosition(x, y);
}

// Like the other moves, this checks no border or stone; CanExecute must have allowed the step
// first.
void CE_Cleft_PortableRadioMG::Elevator::MoveLeft() {
    --m_col;
    GlideToCell();
}

void CE_Cleft_PortableRadioMG::Elevator::MoveRight() {
    ++m_col;
    GlideToCell();
}

void CE_Cleft_PortableRadioMG::Elevator::MoveDown() {
    ++m_row;
    GlideToCell();
}

void CE_Cleft_PortableRadioMG::Elevator::Grab() {
    m_left->RotateTo(-kOpenAngle, kTongsSeconds, SineInOut);
    m_right->RotateTo(kOpenAngle, kTongsSeconds, SineInOut);
    Board* board = m_owner->GetBoard();
    // The stone is looked for one row below the claw. From the bottom row that is outside the
    // grid, where StoneAt gives 0, so the tongs close on nothing.
    Stone* stone = board != nullptr ? board->GetStoneAt(m_col, m_row + 1) : nullptr;
    if (stone == nullptr) {
        // The tongs close on nothing.
        m_owner->SetGrabbedStone(nullptr);
        m_owner->PostSceneEvent(kEventProgramEnd, 1.0f);
        return;
    }
    const FPoint p = CellToPos(m_col, m_row);
    MoveToEased(SineInOut, kTongsSeconds, p.x, p.y + kGrabDrop);
    m_owner->SetGrabbedStone(stone);
    m_owner->PostSceneEvent(kEventLiftSound, 0.5f);
    // For a free stone, the lift at 0.5 s and the return at 2.0 s both start within the 2.5 s that
    // Run allots to a grab.
    if (board->IsStoneFree(stone)) {
        m_owner->PostSceneEvent(kEventLift, 0.5f);
        m_owner->PostSceneEvent(kEventReturnToStart, 2.0f);
        SetTongsColor(kOrange);
        return;
    }
    SetTongsColor(kRed);
    ShowCross(true);
    HoMsg::ShowText(kBlockedText, 0.0f);
    // Makes the first Jiggle go up; the second one brings claw and stone back down.
    m_jiggleUp = true;
    m_owner->PostSceneEvent(kEventJiggle, 0.5f);
    m_owner->PostSceneEvent(kEventProgramEnd, 1.0f);
}

// ---- Looks and ways back ----

void CE_Cleft_PortableRadioMG::Elevator::OpenTongs() {
    m_left->RotateTo(kOpenAngle, kTongsSeconds, SineInOut);
    m_right->RotateTo(-kOpenAngle, kTongsSeconds, SineInOut);
}

// Claw and stone rise by the same kLiftHeight with the same time and easing, so they stay
// together. The claw's target includes kGrabDrop because Grab had lowered it by that much.
void CE_Cleft_PortableRadioMG::Elevator::LiftStone() {
    const FPoint p = CellToPos(m_col, m_row);
    MoveToEased(SineInOut, kLiftSeconds, p.x, p.y + kGrabDrop - kLiftHeight);
    Stone* stone = m_owner->GetGrabbedStone();
    if (stone == nullptr) return;
    stone->MoveToEased(SineInOut, kLiftSeconds, stone->GetHomeX(), stone->GetHomeY() - kLiftHeight);
    // Presence changes as the lift begins, not when it ends, and the cells must be refreshed with
    // it or the stone's place would still count as covered.
    stone->SetPresent(false);
    if (Board* board = m_owner->GetBoard()) board->UpdateCells();
}

void CE_Cleft_PortableRadioMG::Elevator::Jiggle() {
    // Measured from where the claw closed and from the stone's own place, so that the shake leaves
    // both where they were.
    const float clawY = CellToPos(m_col, m_row).y + kGrabDrop;
    const float clawX = CellToPos(m_col, m_row).x;
    Stone* stone = m_owner->GetGrabbedStone();
    const float lift = m_jiggleUp ? kJiggleHeight : 0.0f;
    MoveToEased(Linear, kJiggleSeconds, clawX, clawY - lift);
    if (stone != nullptr)
        stone->MoveToEased(Linear, kJiggleSeconds, stone->GetHomeX(), stone->GetHomeY() - lift);
    // Only the upward half posts another jiggle, so the shake is one rise and one fall and then
    // stops.
    if (m_jiggleUp) m_owner->PostSceneEvent(kEventJiggle, kJiggleSeconds);
    m_jiggleUp = !m_jiggleUp;
}

void CE_Cleft_PortableRadioMG::Elevator::SetTongsColor(TongsColour colour) {
    m_colour = colour;
    m_left->SetImage(std::string(kTongsPictures[colour][0]));
    m_right->SetImage(std::string(kTongsPictures[colour][1]));
    m_rod->SetImage(std::string(kTongsPictures[colour][2]));
}

void CE_Cleft_PortableRadioMG::Elevator::ReturnToStart() {
    const FPoint start = CellToPos(kStartColumn, kStartRow);
    // The claw jumps to a place high above the start cell and comes down from there, so it never
    // glides across the wall from where it lifted the stone.
    SetAt(start.x, start.y - kLiftHeight);
    MoveToEased(SineInOut, kReturnSeconds, start.x, start.y);
    SetTongsColor(kBlack);
    OpenTongs();
    m_col = kStartColumn;
    m_row = kStartRow;
}

// First leg of the way back after an abort: up to row 0 in its own column, with the claw-home
// event posted for when it gets there. The target is worked out before m_col is reset; the other
// way round the claw would head for the start column at once.
void CE_Cleft_PortableRadioMG::Elevator::ReturnUp() {
    const FPoint top = CellToPos(m_col, 0);
    MoveToEased(Linear, kReturnSeconds, top.x, top.y);
    m_owner->PostSceneEvent(kEventClawHome, kReturnSeconds);
    OpenTongs();
    m_col = kStartColumn;
    m_row = kStartRow;
}

// Glides to the start cell and clears the colour and cross of a blocked grab. It leaves the cell
// and the tongs' angle alone, since ReturnUp has already reset both.
void CE_Cleft_PortableRadioMG::Elevator::GoHome() {
    const FPoint start = CellToPos(kStartColumn, kStartRow);
    MoveToEased(Linear, kReturnSeconds, start.x, start.y);
    SetTongsColor(kBlack);
    ShowCross(false);
}

void CE_Cleft_PortableRadioMG::Elevator::ShowCross(bool shown) {
    m_cross->SetAlpha(shown ? 255 : 0);
}

} // namespace Tide
