/*
 * Runs a puzzle in two stages, a dial code and then a board of chips, which opens a safe whose two
 * items lead on to a movie and the next scene. The saved game state picks the set-up in InitScene,
 * and within kPlaying the profile flag kOpenSafeKey tells which of the two locks is up. Input
 * changes the dial angle, the history of found figures or the slot order of m_chips at once, while
 * the slower visual steps follow as delayed events that OnEvent handles. The angle and board rules
 * are static functions on plain numbers, called by the members that own the scene state.
 */
#include "content/bonus/CE_VascoRoom_SafeMG.h"

#include "core/CommonHelpers.h"
#include "core/GeometryHelpers.h"
#include "core/NamedValueStore.h"
#include "content/bonus/CE_VascoRoom_SafeMGApplyObj.h"
#include "content/bonus/CE_VascoRoom_SafeMGBigObj.h"
#include "content/bonus/CE_VascoRoom_SafeMGChip.h"
#include "content/bonus/CE_VascoRoom_SafeMGHandelSafe.h"
#include "content/shared/LocationState.h"
#include "engine/KLog.h"
#include "framework/AnimSprite.h"
#include "framework/EaseType.h"
#include "framework/SoundEffectTable.h"
#include "framework/Sprite.h"
#include "framework/TextML.h"
#include "hud/MonologLine.h"
#include "scenes/InventoryPanelBase.h"
#include "scenes/MovieObj.h"
#include "scenes/NodeSprite.h"
#include "scenes/PickUpObject.h"
#include "scenes/SceneAmbient.h"
#include "scenes/SceneManager.h"
#include "scenes/SceneNodeRecord.h"
#include "scenes/SceneRegistryTable.h"

#include <algorithm>
#include <cmath>

namespace Tide {

namespace vasco_safe {

constexpr double kPi = 3.14159265358979323846;
constexpr float kDesignWidth = 1280.0f;
constexpr float kDesignHeight = 768.0f;
constexpr float kCodeFade = 0.3f;
constexpr float kPressFade = 0.3f;
constexpr float kStopFade = 0.2f;
constexpr float kFourthFigureDelay = 0.5f;
constexpr float kSlideSpeed = 2.0f;
constexpr float kPictureOutY = -500.0f;
// Used twice: the slide event moves the dial here, and ArrangeByState puts it here directly once
// the code lock is open, so both ways end at the same height.
constexpr float kDialOutY = -450.0f;
constexpr float kLockFade = 0.3f;
constexpr float kLightFade = 0.3f;
constexpr float kChipFade = 0.3f;
constexpr float kOpenDelay = 0.5f;
constexpr float kDoorFade = 0.2f;
constexpr float kDoorDelay = 0.2f;
constexpr float kSkipFade = 0.2f;
constexpr float kSkipDelay = 0.5f;
constexpr float kSkipHomeDelay = 0.6f;
constexpr float kSkipShowDelay = 0.1f;
constexpr float kSkipFadeOut = 0.1f;
// Longer than kResetTurn, so the gui level drops back to 0 only after the dial has finished
// turning home.
constexpr float kResetLock = 0.5f;
constexpr float kResetTurn = 0.2f;
constexpr int kResetEase = 1;
constexpr float kMovieFade = 0.25f;
constexpr float kLeaveDelay = 0.35f;
constexpr float kKrakenLine = 10000.0f;

// The figure each stop of the code accepts: the open bounds of its angle, and whether it wraps
// around 0.
struct FigureStop {
    float low;
    float high;
    bool wraps;
};
// Indexed by the number of figures already found, in the same order as kCodeFigures: entry 0, 310
// to 320, belongs to kFigure2. Reordering one table without the other would light the wrong
// figure. In the last entry low is greater than high, which is why it needs the wraps flag.
constexpr FigureStop kStops[CE_VascoRoom_SafeMG::kFigures] = {
    {310.0f, 320.0f, false}, {40.0f, 50.0f, false}, {130.0f, 140.0f, false}, {355.0f, 5.0f, true}};

// The rows of the board: first slot and count.
constexpr int kRows[3][2] = {{0, 2}, {2, 4}, {6, 5}};
// Parallel to kRows: green stands for slots 0-1, blue for 2-5 and red for 6-10, which together
// cover the 11 slots of kChips.
constexpr const char* kRowLightNames[3] = {CE_VascoRoom_SafeMG::kGreenLight, CE_VascoRoom_SafeMG::kBlueLight,
                                           CE_VascoRoom_SafeMG::kRedLight};

} // namespace vasco_safe

namespace vsafe = vasco_safe;

// ---- Keys ----

std::wstring CE_VascoRoom_SafeMG::ChipKey(const char* value, int slot) {
    // Joins the value name and the slot with one space, so slot 3 gives "FISHKA_POS_ID 3".
    // SaveChips and LoadChips both build their keys here; a change of format would cut off boards
    // that are already saved.
    return StringToWString(StrFormat("%s %d", value, slot));
}

// ---- The rules ----

float CE_VascoRoom_SafeMG::MouseAngle(float dialX, float dialY, float mouseX, float mouseY) {
    // The vector points from the mouse to the dial, so with the mouse straight below, -v.y is 1
    // and the arc cosine gives 0. The clamp keeps a rounding error just beyond 1 from turning the
    // result into NaN.
    const FPoint v = NormalizeVector2(dialX - mouseX, dialY - mouseY);
    double a = std::acos(std::clamp(double(-v.y), -1.0, 1.0)) * 180.0 / vsafe::kPi;
    // The arc cosine covers only 0 to 180, so the sign of x decides the half. With the mouse to
    // the right, v is (-1, 0), acos gives 90 and the result becomes 270.
    if (v.x < 0.0f) a = 360.0 - a;
    return float(a);
}

// One correction is enough: the stored angle lies in 0..360 and the two mouse angles differ by at
// most 360, so the sum stays within -360..720. It also absorbs the jump of the mouse angle at 0:
// stored 5, grabbed at 350 and now at 10 gives 5 - 340 = -335, which becomes 25, a turn of 20
// degrees.
float CE_VascoRoom_SafeMG::TurnedAngle(float stored, float mouseAngle, float grabAngle) {
    const float r = stored + (mouseAngle - grabAngle);
    if (r >= 360.0f) return r - 360.0f;
    if (r <= 0.0f) return r + 360.0f;
    return r;
}

// After all four figures are found the index is out of range and the answer is false, so no
// further stop can count. The wrapping stop accepts 358 as well as 3, and also 360, which
// TurnedAngle returns in place of 0.
bool CE_VascoRoom_SafeMG::IsNextFigure(int found, float angle) {
    if (found < 0 || found >= kFigures) return false;
    const vsafe::FigureStop& stop = vsafe::kStops[found];
    if (stop.wraps) return angle > stop.low || angle < stop.high;
    return angle > stop.low && angle < stop.high;
}

// Compares only the slots that exist, so a board with fewer chips can still be solved, and an
// empty list counts as solved.
bool CE_VascoRoom_SafeMG::IsSolvedBoard(const std::vector<int>& cells) {
    for (size_t i = 0; i < cells.size(); ++i)
        if (cells[i] != int(i)) return false;
    return true;
}

std::array<bool, 3> CE_VascoRoom_SafeMG::RowLights(const std::vector<int>& cells) {
    std::array<bool, 3> lit{};
    for (int row = 0; row < 3; ++row) {
        const int first = vsafe::kRows[row][0];
        const int count = vsafe::kRows[row][1];
        // A row that reaches past the end of the board stays dark, and this test also keeps the
        // loop below inside the vector. On the starting board slot 1 holds cell 5, so row 0 is
        // dark; exchanging slots 1 and 5 completes it.
        bool complete = first + count <= int(cells.size());
        for (int slot = first; complete && slot < first + count; ++slot)
            if (cells[size_t(slot)] != slot) complete = false;
        lit[size_t(row)] = complete;
    }
    return lit;
}

// With the right count, every cell in range and none repeated, the list must be a permutation of
// 0..chips-1. LoadChips relies on that when it looks for a chip for each slot. The text in why is
// written only on failure.
bool CE_VascoRoom_SafeMG::IsPlausible(const std::vector<int>& cells, int chips, std::string& why) {
    if (int(cells.size()) != chips) {
        why = StrFormat("%d chips are saved for a board of %d", int(cells.size()), chips);
        return false;
    }
    std::vector<bool> seen(size_t(chips), false);
    for (size_t i = 0; i < cells.size(); ++i) {
        const int cell = cells[i];
        // Must come before the lookup in seen, which uses the cell as an index.
        if (cell < 0 || cell >= chips) {
            why = StrFormat("slot %d holds chip %d, which the board does not have", int(i), cell);
            return false;
        }
        if (seen[size_t(cell)]) {
            why = StrFormat("chip %d is saved in two slots", cell);
            return false;
        }
        seen[size_t(cell)] = true;
    }
    return true;
}

// ---- Construction ----

CE_VascoRoom_SafeMG::CE_VascoRoom_SafeMG(TideAppBase* app, const std::string& backSceneId)
    : MiniGameSceneBase(app, backSceneId, true) {
    ForgetOnDelete(m_applyObj);
    ForgetOnDelete(m_dial);
    ForgetOnDelete(m_capture);
    ForgetOnDelete(m_chips);
    ForgetOnDelete(m_lights);
}

CE_VascoRoom_SafeMG::~CE_VascoRoom_SafeMG() {
    // The vectors hold plain pointers, so clearing them deletes no chip and no light.
    m_chips.clear();
    m_lights.clear();
    m_history.clear();
}

QuenScene* CE_VascoRoom_SafeMG::Create(TideAppBase* app) {
    const SceneRegistryTable::Row* row = SceneRegistryTable::Find(kSceneId);
    // Falls back to kBackSceneId when the registry has no row for this scene or the row names no
    // back scene.
    return new CE_VascoRoom_SafeMG(app, row != nullptr && row->backScene[0] != '\0' ? row->backScene
                                                                                    : kBackSceneId);
}

BaseGameObj* CE_VascoRoom_SafeMG::CreateObject(const std::string& name, const SceneNodeRecord& node) {
    if (name.find(kDialNode) != std::string::npos) {
        m_dial = new HandelSafe(this, node);
        return m_dial;
    }
    if (name.find(kChipPart) != std::string::npos) {
        // The counter numbers the chips in order of creation, and push_back fills the slots in the
        // same order. RowLights and IsSolvedBoard compare the two, so the scene has to create its
        // chip nodes in solved order.
        auto* chip = new Chip(this, node, m_chipCounter++);
        m_chips.push_back(chip);
        return chip;
    }
    // The name part is shared by the three row lights and by kDialGlow, so m_lights holds more
    // than the row lights. That is why UpdateRowLights finds its lights by name instead of by
    // index.
    if (name.find(kLightPart) != std::string::npos) {
        auto* light = NodeSprite::Make<Sprite>(this, node, 0);
        m_lights.push_back(light);
        return light;
    }
    return MiniGameSceneBase::CreateObject(name, node);
}

// ---- Set-up ----

void CE_VascoRoom_SafeMG::InitScene() {
    MiniGameSceneBase::InitScene();
    PlayAmbientLoop(kAmbient, true);
    if (TextML* caption = GetPanelCaption()) caption->SetTextId(kRulesText);
    m_clicks = 0;
    m_history.clear();
    m_grabAngle = 0.0f;
    m_krakenStarts = 0;
    if (m_dial == nullptr)
        logMessage("CE_VascoRoom_SafeMG::InitScene : WARNING : the scene has no node \"%s\"; the code lock "
                   "cannot be turned.",
                   kDialNode);
    if (int(m_chips.size()) != kChips)
        logMessage("CE_VascoRoom_SafeMG::InitScene : WARNING : the board has %d chips of %d; the exchanges "
                   "past its end are left out.",
                   int(m_chips.size()), kChips);

    for (const char* name : {kCrownNode, kLeverNode, kPictureShadow, kDoorOpen1, kDoorOpen2})
        HideObject(name, 0.0f, 0.0f);
    HideLitFigures(0.0f);
    for (Sprite* light : m_lights)
        if (light != nullptr) light->SetAlpha(0);
    for (Chip* chip : m_chips)
        if (chip != nullptr) chip->SetAlpha(0);
    m_capture = new BigObj(this);
    // Runs before the saved board is read, because LoadChips takes the current order as the
    // fallback for values that are not saved.
    ScrambleChips();
    HideObject(kLeftLockOpen, 0.0f, 0.0f);
    HideObject(kRightLockOpen, 0.0f, 0.0f);

    int state = GetGameState();
    // A state outside the four known ones would match no case below and leave the scene half
    // arranged. It is replaced by kLocked, which is also stored.
    if (state != kPlaying && state != kSolved && state != kLocked && state != kHandedBack) {
        logMessage(
            "CE_VascoRoom_SafeMG::InitScene : WARNING : the saved game state %d is none of the safe's; "
            "the safe starts locked.",
            state);
        SetGameState(kLocked);
        state = kLocked;
    }
    BaseGameObj* crown = FindObject(kCrownNode);
    switch (state) {
    case kPlaying:
        // The order matters: LoadChips settles slots and positions, then ArrangeByState either
        // shows the chips or, while the code is still unsolved, switches off their mouse.
        LoadChips();
        ArrangeByState(0.0f);
        m_capture->SetMouseEnabled(false);
        if (crown != nullptr) crown->SetMouseEnabled(false);
        break;
    // Reached when the crown piece was taken but the next scene was not entered: both items are
    // hidden again and the cut-scene starts anew.
    case kSolved:
        SetGuiLevel(1);
        ShowSafeParts();
        HideObject(kCrownNode, 0.0f, 0.0f);
        HideObject(kLeverNode, 0.0f, 0.0f);
        StartKrakenMonolog();
        break;
    case kLocked:
        m_capture->SetMouseEnabled(false);
        HideObject(kCode, 0.0f, 0.0f);
        m_applyObj = new ApplyObj(this);
        break;
    case kHandedBack: {
        ShowSafeParts();
        if (m_dial != nullptr) m_dial->SetMouseEnabled(false);
        m_capture->SetMouseEnabled(false);
        const bool lever = GetProfileBool(kLeverTakenKey, false);
        const bool crownTaken = GetProfileBool(kCrownTakenKey, false);
        // ShowSafeParts has just shown both items, so those already taken have to be hidden after
        // it. The crown piece answers the mouse only between the two pick-ups, once the lever is
        // gone.
        if (lever) HideObject(kLeverNode, 0.0f, 0.0f);
        if (crownTaken) HideObject(kCrownNode, 0.0f, 0.0f);
        if (crown != nullptr) crown->SetMouseEnabled(lever && !crownTaken);
        SetGuiLevel(0);
        break;
    }
    default:
        break;
    }
}

// ---- The paper ----

void CE_VascoRoom_SafeMG::OnPaperApplied() {
    if (InventoryPanelBase* panel = GetInventoryPanel()) panel->ConsumeHandItem();
    // Storing kPlaying means that a later visit takes the branch of InitScene that creates no
    // ApplyObj, so the paper is needed once.
    SetGameState(kPlaying);
    ShowObject(kCode, vsafe::kCodeFade, 0.0f);
    // The chips stay deaf to the mouse until CheckDialStop accepts the fourth figure.
    SetChipsMouse(false);
    PlaySound(kPaperSound);
    MarkHintDone(kHintPaper);
    if (m_applyObj != nullptr) m_applyObj->Remove();
    m_applyObj = nullptr;
}

// ---- The code lock ----

void CE_VascoRoom_SafeMG::HideLitFigures(float fade) {
    for (const char* name : kCodeFigures)
        HideObject(name, fade, 0.0f);
}

void CE_VascoRoom_SafeMG::OnDialPressed(bool left, float x, float y) {
    // Happens for any press, before the button is checked, so the figure lit by the last stop
    // fades as soon as the dial is touched.
    HideLitFigures(vsafe::kPressFade);
    if (!left || m_dial == nullptr) return;
    // Remembers where the turn began. Dragging then adds only the mouse's way since this point, so
    // the dial does not jump to the mouse when grabbed.
    m_grabAngle = MouseAngle(m_dial->GetX(), m_dial->GetY(), x, y);
    if (m_capture != nullptr) m_capture->SetMouseEnabled(true);
}

void CE_VascoRoom_SafeMG::OnDialDragged(float x, float y) {
    if (m_dial == nullptr) return;
    const float a = MouseAngle(m_dial->GetX(), m_dial->GetY(), x, y);
    // Starts from the stored angle on each call and leaves it unchanged, so the steps of a drag do
    // not add up rounding errors. Only OnDialReleased stores the new angle.
    m_dial->SetRotation(TurnedAngle(m_dial->GetDialAngle(), a, m_grabAngle));
}

void CE_VascoRoom_SafeMG::OnDialReleased() {
    if (m_capture != nullptr) m_capture->SetMouseEnabled(false);
    if (m_dial == nullptr) return;
    m_dial->SetDialAngle(m_dial->GetRotation());
    CheckDialStop();
}

void CE_VascoRoom_SafeMG::CheckDialStop() {
    if (m_dial == nullptr) return;
    // The size of the history is the progress through the code. The angles in it are cut to whole
    // degrees and play no part in judging the next stop.
    const int found = int(m_history.size());
    const float s = m_dial->GetDialAngle();
    // A wrong stop only fades the lit figures; the history is kept, so the player goes on from the
    // same figure. From a fresh start a stop at 315 lights kFigure2, and the next one has to fall
    // between 40 and 50.
    if (!IsNextFigure(found, s)) {
        HideLitFigures(vsafe::kStopFade);
        return;
    }
    const char* figure = kCodeFigures[size_t(found)];
    if (found < kFigures - 1) {
        ShowObject(figure, vsafe::kStopFade, 0.0f);
        m_history.push_back(int(s));
        PlaySound(kTurnSound);
        return;
    }
    ShowObject(figure, vsafe::kStopFade, 0.0f);
    ShowObject(kDialGlow, vsafe::kStopFade, 0.0f);
    ShowObject(kDialNode, vsafe::kStopFade, 0.0f);
    SetGuiLevel(1);
    // The gui level raised above stays at 1 until OnDialSlidOut lowers it. The half second leaves
    // the fourth figure and the glow in view before the picture moves.
    PostSceneEvent(kEventSlide, vsafe::kFourthFigureDelay);
    SetProfileBool(kCodeOpenKey, true);
    SetChipsMouse(true);
    for (Chip* chip : m_chips)
        if (chip != nullptr) chip->SetAlpha(255);
    m_history.push_back(int(s));
}

void CE_VascoRoom_SafeMG::OnDialSlidOut() {
    // Skip can change the state to kHandedBack while the dial is still sliding. Without this test
    // the late arrival would bring the chips back at full alpha over the opened safe.
    if (GetGameState() != kPlaying) return;
    SetGuiLevel(0);
    ArrangeByState(0.0f);
}

// ---- The chip lock ----

void CE_VascoRoom_SafeMG::SetChipsMouse(bool on) {
    for (Chip* chip : m_chips)
        if (chip != nullptr) chip->SetMouseEnabled(on);
}

void CE_VascoRoom_SafeMG::FadeChips(int alpha, float seconds) {
    for (Chip* chip : m_chips)
        if (chip != nullptr) chip->FadeTo(alpha, seconds, Linear);
}

void CE_VascoRoom_SafeMG::FadeLights(int alpha, float seconds) {
    for (Sprite* light : m_lights)
        if (light != nullptr) light->FadeTo(alpha, seconds, Linear);
}

std::vector<int> CE_VascoRoom_SafeMG::GetCells() const {
    std::vector<int> cells;
    // A missing chip counts as -1, which equals no slot number, so such a board is never taken as
    // solved or its row as complete.
    for (const Chip* chip : m_chips)
        cells.push_back(chip != nullptr ? chip->GetCell() : -1);
    return cells;
}

CE_VascoRoom_SafeMG::Chip* CE_VascoRoom_SafeMG::FindChip(int cell) const {
    for (Chip* chip : m_chips)
        if (chip != nullptr && chip->GetCell() == cell) return chip;
    return nullptr;
}

bool CE_VascoRoom_SafeMG::AllChipsInPlace() const {
    return IsSolvedBoard(GetCells());
}

void CE_VascoRoom_SafeMG::SwapChips(int a, int b) {
    // Also catches the -1 that OnChipClicked starts its search with, and the fixed exchanges that
    // reach past a short board: with 9 chips the pair 2 and 9 is left out.
    if (a < 0 || b < 0 || size_t(a) >= m_chips.size() || size_t(b) >= m_chips.size() || a == b) return;
    Chip*& ca = m_chips[size_t(a)];
    Chip*& cb = m_chips[size_t(b)];
    if (ca != nullptr && cb != nullptr) {
        const float ax = ca->GetX(), ay = ca->GetY();
        ca->SetPosition(cb->GetX(), cb->GetY());
        cb->SetPosition(ax, ay);
    }
    // Both names are references into m_chips, so this exchanges the slots themselves. Positions
    // and slots have to change together, or the board on screen would no longer match the one that
    // is judged.
    std::swap(ca, cb);
}

void CE_VascoRoom_SafeMG::ScrambleChips() {
    // Turns the solved order into 0 5 9 7 8 1 6 3 4 2 10. The pairs share no slot, so running it a
    // second time would undo it; call it only on a board in solved order.
    for (const auto& [a, b] : kScramble)
        SwapChips(a, b);
}

void CE_VascoRoom_SafeMG::RestoreChipHomes() {
    for (Chip* chip : m_chips)
        if (chip != nullptr) chip->SetPosition(chip->GetHomeX(), chip->GetHomeY());
    // Sorting by cell puts the slots back in solved order to match the home positions set above.
    // Missing chips count as -1 and move to the front.
    std::stable_sort(m_chips.begin(), m_chips.end(), [](const Chip* a, const Chip* b) {
        return (a != nullptr ? a->GetCell() : -1) < (b != nullptr ? b->GetCell() : -1);
    });
}

void CE_VascoRoom_SafeMG::UpdateRowLights() {
    const std::array<bool, 3> lit = RowLights(GetCells());
    for (int row = 0; row < 3; ++row)
        if (BaseGameObj* light = FindObject(vsafe::kRowLightNames[row]))
            light->FadeTo(lit[size_t(row)] ? 255 : 0, vsafe::kLightFade, Linear);
}

void CE_VascoRoom_SafeMG::SaveChips() {
    for (size_t i = 0; i < m_chips.size(); ++i) {
        const Chip* chip = m_chips[i];
        if (chip == nullptr) continue;
        const int slot = int(i);
        // The key carries the slot and the value carries the cell: on the starting board
        // "FISHKA_POS_ID 1" is 5. Positions are stored without their fraction.
        SetSceneInt(ChipKey("FISHKA_POS_ID", slot), chip->GetCell());
        SetSceneInt(ChipKey("FISHKA_POS_X", slot), int(chip->GetX()));
        SetSceneInt(ChipKey("FISHKA_POS_Y", slot), int(chip->GetY()));
    }
}

void CE_VascoRoom_SafeMG::LoadChips() {
    const std::vector<int> current = GetCells();
    std::vector<int> cells(current.size());
    for (size_t i = 0; i < current.size(); ++i)
        cells[i] = GetSceneInt(ChipKey("FISHKA_POS_ID", int(i)), current[i]);
    std::string why;
    if (!IsPlausible(cells, int(m_chips.size()), why)) {
        logMessage(
            "CE_VascoRoom_SafeMG::LoadChips : WARNING : the saved board is damaged (%s); the chips start "
            "from the starting board.",
            why.c_str());
        // The homes come first, since ScrambleChips expects the solved order. Saving right away
        // replaces the damaged values, so the next visit does not meet them again.
        RestoreChipHomes();
        ScrambleChips();
        SaveChips();
        return;
    }
    for (size_t i = 0; i < cells.size(); ++i) {
        // Slots before i are already settled, so the search starts at i. If slot 0 should hold
        // cell 5 and that chip stands in slot 1, the two pointers change places and slot 0 is
        // done. No position moves here; the saved ones are applied below.
        for (size_t j = i; j < m_chips.size(); ++j)
            if (m_chips[j] != nullptr && m_chips[j]->GetCell() == cells[i]) {
                std::swap(m_chips[i], m_chips[j]);
                break;
            }
        Chip* chip = m_chips[i];
        if (chip == nullptr) continue;
        const int slot = int(i);
        const float x = float(GetSceneInt(ChipKey("FISHKA_POS_X", slot), int(chip->GetX())));
        const float y = float(GetSceneInt(ChipKey("FISHKA_POS_Y", slot), int(chip->GetY())));
        // IsPlausible checks only the cells, so a damaged position is limited here to the design
        // area of 1280 by 768.
        chip->SetPosition(std::clamp(x, 0.0f, vsafe::kDesignWidth),
                          std::clamp(y, 0.0f, vsafe::kDesignHeight));
    }
}

void CE_VascoRoom_SafeMG::OnChipClicked(Chip* chip) {
    if (chip == nullptr || GetGameState() != kPlaying) return;
    ++m_clicks;
    PlaySound(kClickSound);
    // Counts clicks within one exchange: 1 means a chip is picked and waiting, and the second
    // click brings it back to 0 whether it exchanges or cancels.
    if (m_clicks == 1) {
        if (!chip->IsSelected()) {
            chip->SetSelected(true);
            chip->SetHighlight(true);
        }
    } else {
        // A second click on the picked chip cancels the choice. The board has not changed, so the
        // return skips the check, the lights and the saving.
        if (chip->IsSelected()) {
            chip->SetSelected(false);
            chip->SetHighlight(false);
            m_clicks = 0;
            return;
        }
        chip->SetSelected(true);
        // Exactly two chips are selected now, so the lowest and the highest selected slot are the
        // pair, whichever was clicked first.
        int first = -1, last = -1;
        for (size_t i = 0; i < m_chips.size(); ++i) {
            if (m_chips[i] == nullptr || !m_chips[i]->IsSelected()) continue;
            if (first < 0) first = int(i);
            last = int(i);
        }
        SwapChips(first, last);
        PlaySound(kMoveSound);
        m_clicks = 0;
        for (Chip* c : m_chips) {
            if (c == nullptr) continue;
            c->SetSelected(false);
            c->SetHighlight(false);
        }
    }
    if (AllChipsInPlace()) {
        SetGuiLevel(1);
        HideObject(kLeftLock, vsafe::kLockFade, 0.0f);
        ShowObject(kLeftLockOpen, vsafe::kLockFade, 0.0f);
        HideObject(kRightLock, vsafe::kLockFade, 0.0f);
        ShowObject(kRightLockOpen, vsafe::kLockFade, 0.0f);
        ShowObject(kCrownNode, 0.0f, 0.0f);
        ShowObject(kLeverNode, 0.0f, 0.0f);
        // From here on further chip clicks are ignored, and a player who leaves before the door
        // animation ends finds the safe open on the next visit.
        SetGameState(kHandedBack);
        if (BaseGameObj* crown = FindObject(kCrownNode)) crown->SetMouseEnabled(false);
        FadeChips(255, vsafe::kChipFade);
        PostSceneEvent(kEventDoorOpens, vsafe::kOpenDelay);
        PlaySound(kOpenSound);
    }
    UpdateRowLights();
    SaveChips();
}

// ---- The look ----

void CE_VascoRoom_SafeMG::ArrangeByState(float fade) {
    // The flag is set when the slide begins, so this branch serves both the end of the slide and a
    // later visit: it puts everything directly where the animation would leave it, without using
    // fade.
    if (GetProfileBool(kOpenSafeKey, false)) {
        for (Sprite* light : m_lights)
            if (light != nullptr) light->SetAlpha(0);
        for (Chip* chip : m_chips)
            if (chip != nullptr) chip->SetAlpha(255);
        if (m_dial != nullptr) m_dial->SetPosition(m_dial->GetX(), vsafe::kDialOutY);
        for (const char* name : {kPicture, kPictureShadow, kDoorOpen1, kDoorOpen2, kCode, kDialGlow})
            HideObject(name, 0.0f, 0.0f);
        HideLitFigures(0.0f);
        // The dial's hotspot went with the dial; it stays away on a later visit too.
        HideObject(kDialHotspot, 0.0f, 0.0f);
        return;
    }
    SetChipsMouse(false);
    for (const char* name : {kPictureShadow, kDoorOpen1, kDoorOpen2})
        HideObject(name, fade, 0.0f);
}

void CE_VascoRoom_SafeMG::ShowSafeParts() {
    HideObject(kLeftLock, 0.0f, 0.0f);
    HideObject(kRightLock, 0.0f, 0.0f);
    ShowObject(kLeftLockOpen, 0.0f, 0.0f);
    ShowObject(kRightLockOpen, 0.0f, 0.0f);
    HideObject(kPicture, 0.0f, 0.0f);
    if (m_dial != nullptr) m_dial->SetAlpha(0);
    HideLitFigures(0.0f);
    for (const char* name : {kCode, kDialHotspot, kPictureShadow, kPicture, kBackground2, kDoorOpen1})
        HideObject(name, 0.0f, 0.0f);
    ShowObject(kDoorOpen2, 0.0f, 0.0f);
    HideObject(kDialGlow, 0.0f, 0.0f);
    for (Sprite* light : m_lights) {
        if (light == nullptr) continue;
        light->SetAlpha(0);
        light->SetClickable(false);
    }
    for (Chip* chip : m_chips) {
        if (chip == nullptr) continue;
        chip->SetAlpha(0);
        chip->SetClickable(false);
        chip->SetMouseEnabled(false);
    }
    // Shows both items whatever has been taken; callers that know better hide them afterwards. The
    // crown piece stays disabled because the lever has to go first.
    ShowObject(kCrownNode, 0.0f, 0.0f);
    ShowObject(kLeverNode, 0.0f, 0.0f);
    if (BaseGameObj* crown = FindObject(kCrownNode)) crown->SetMouseEnabled(false);
}

// ---- Items and the cut-scene ----

void CE_VascoRoom_SafeMG::OnItemPickedUp(PickUpObject* object, std::wstring itemId) {
    MiniGameSceneBase::OnItemPickedUp(object, itemId);
    if (itemId == kLeverItem) {
        MarkHintDone(kHintLever);
        SetProfileBool(kLeverTakenKey, true);
        if (BaseGameObj* crown = FindObject(kCrownNode)) crown->SetMouseEnabled(true);
    } else if (itemId == kCrownItem) {
        MarkHintDone(kHintCrown);
        SetProfileBool(kCrownTakenKey, true);
        // Stored at the pick-up, not when the item lands, so leaving in between still brings the
        // player to the cut-scene on return.
        SetGameState(kSolved);
    }
}

void CE_VascoRoom_SafeMG::OnItemAdded(std::wstring id) {
    MiniGameSceneBase::OnItemAdded(id);
    // Both landings may see both flags when the crown piece is taken while the lever still flies:
    // the cut-scene starts at the first of them only.
    if (GetProfileBool(kLeverTakenKey, false) && GetProfileBool(kCrownTakenKey, false)) StartKrakenMonolog();
}

void CE_VascoRoom_SafeMG::StartKrakenMonolog() {
    // The counter is needed besides the reference: it keeps its value after the monologue is gone,
    // so a second landing cannot start the cut-scene again. InitScene sets it back to 0.
    if (m_monolog || m_krakenStarts > 0) return;
    // The monologue frames the movie: its first line starts the movie, the end of the movie stops
    // the monologue, and its closing changes the scene. The single line therefore need not match
    // the movie's length.
    const std::vector<MonologLine> lines = {MonologLine{L"", vsafe::kKrakenLine, -1.0f, true, -1.0f}};
    auto* monolog = new CutSceneMonolog(this, 2, kKrakenMonolog, lines, this, false, false, true, false);
    m_monolog = monolog->GetRef();
    ++m_krakenStarts;
}

void CE_VascoRoom_SafeMG::OnMovieFinished(MovieObj* movie) {
    MiniGameSceneBase::OnMovieFinished(movie);
    if (movie != nullptr && movie->GetName() == StringToWString(kMovie)) m_monolog.StopAfterCurrentLine();
}

void CE_VascoRoom_SafeMG::OnMonologFirstLine(int id) {
    MiniGameSceneBase::OnMonologFirstLine(id);
    if (id != kKrakenMonolog) return;
    if (BaseGameObj* movie = FindObject(kMovie)) {
        RemoveFromRender(movie);
        AddToRender(movie, 1);
    }
    StopAmbient();
    PlayAmbientLoop(kKrakenMusic, false);
    PlayMovie(kMovie, vsafe::kMovieFade);
}

void CE_VascoRoom_SafeMG::OnMonologLinesDone(int id) {
    MiniGameSceneBase::OnMonologLinesDone(id);
    if (id != kKrakenMonolog) return;
    if (auto* movie = FindObjectAs<MovieObj>(kMovie)) {
        // Fade and stop take the same quarter of a second, so the picture is gone when the movie
        // ends.
        movie->FadeTo(0, vsafe::kMovieFade, Linear);
        movie->StopMovie(vsafe::kMovieFade);
    }
}

void CE_VascoRoom_SafeMG::OnMonologClosed(int id) {
    MiniGameSceneBase::OnMonologClosed(id);
    if (id == kKrakenMonolog) ChangeScene(kNextSceneId, vsafe::kLeaveDelay);
}

// ---- Panel buttons and events ----

void CE_VascoRoom_SafeMG::Skip() {
    MiniGameSceneBase::Skip();
    SetGuiLevel(1);
    for (const char* name : {kPicture, kPictureShadow, kCode})
        HideObject(name, vsafe::kSkipFade, 0.0f);
    // Stored before the animation runs, so leaving during the skip still leads to the opened safe
    // next time.
    SetGameState(kHandedBack);
    if (m_dial != nullptr) {
        m_dial->SetAlpha(0);
        m_dial->SetMouseEnabled(false);
    }
    FadeChips(0, vsafe::kSkipFade);
    PostSceneEvent(kEventAfterSkip, vsafe::kSkipDelay);
}

void CE_VascoRoom_SafeMG::Reset() {
    // Before the paper is laid on there is nothing to reset, and after the safe has opened a new
    // scramble would undo the solved puzzle.
    if (GetGameState() != kPlaying) return;
    SetGuiLevel(1);
    SetGuiLevelDelayed(0, vsafe::kResetLock);
    if (m_dial != nullptr) {
        m_dial->SetDialAngle(0.0f);
        m_dial->RotateTo(0.0f, vsafe::kResetTurn, vsafe::kResetEase);
    }
    m_history.clear();
    m_clicks = 0;
    for (Chip* chip : m_chips) {
        if (chip == nullptr) continue;
        chip->SetSelected(false);
        chip->SetHighlight(false);
    }
    // Must run before ScrambleChips: exchanging slots on a board already played on would give some
    // other order than the fixed starting one.
    RestoreChipHomes();
    ScrambleChips();
    SetProfileBool(kOpenSafeKey, false);
    // The scrambled board is stored at once, so that the next visit shows the board the player saw
    // rather than the one of the last click before the reset.
    SaveChips();
}

void CE_VascoRoom_SafeMG::OnEvent(int id) {
    const bool open = GetProfileBool(kOpenSafeKey, false);
    switch (id) {
    case kEventLeave:
        ClickBackCatcher();
        break;
    case kEventDoorOpens:
        ShowObject(kDoorOpen1, 0.0f, 0.0f);
        HideObject(kBackground2, 0.0f, 0.0f);
        FadeLights(0, vsafe::kDoorFade);
        FadeChips(0, vsafe::kDoorFade);
        for (Chip* chip : m_chips) {
            if (chip == nullptr) continue;
            chip->SetMouseEnabled(false);
            chip->SetClickable(false);
        }
        // The first door picture stands for 0.2 seconds, the same time the lights and chips take
        // to fade, before kEventDoorOpen replaces it and frees the gui level.
        PostSceneEvent(kEventDoorOpen, vsafe::kDoorDelay);
        break;
    case kEventDoorOpen:
        HideObject(kDoorOpen1, 0.0f, 0.0f);
        ShowObject(kDoorOpen2, 0.0f, 0.0f);
        SetGuiLevel(0);
        break;
    case kEventAfterSkip:
        SetGuiLevel(1);
        // With the code lock already open, the chips are shown in their solved places for 0.6
        // seconds before the safe appears. Otherwise the board was never in view, and the safe
        // follows after 0.1 seconds.
        if (open) {
            RestoreChipHomes();
            FadeChips(255, vsafe::kChipFade);
            PostSceneEvent(kEventSafeShown, vsafe::kSkipHomeDelay);
        } else {
            PostSceneEvent(kEventSafeShown, vsafe::kSkipShowDelay);
        }
        break;
    case kEventSafeShown:
        if (open) FadeChips(0, vsafe::kSkipFadeOut);
        ShowSafeParts();
        SetGuiLevel(0);
        break;
    case kEventSlide: {
        PlaySound(kSlideSound);
        HideObject(kDialGlow, 0.0f, 0.0f);
        // Set before the movement starts, so a player who leaves during the slide returns to the
        // chip board and not to the dial.
        SetProfileBool(kOpenSafeKey, true);
        if (BaseGameObj* picture = FindObject(kPicture))
            picture->MoveTo(vsafe::kSlideSpeed, true, picture->GetX(), vsafe::kPictureOutY);
        if (m_dial != nullptr) m_dial->MoveTo(vsafe::kSlideSpeed, true, m_dial->GetX(), vsafe::kDialOutY);
        HideLitFigures(0.0f);
        HideObject(kCode, 0.0f, 0.0f);
        HideObject(kDialHotspot, 0.0f, 0.0f);
        break;
    }
    default:
        MiniGameSceneBase::OnEvent(id);
        break;
    }
}

} // namespace Tide
