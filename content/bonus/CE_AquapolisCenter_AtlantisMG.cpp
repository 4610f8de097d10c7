/*
 * Runs a light puzzle of three levels: pieces standing on cells send rays along fixed directions,
 * and a level is won when every cell is lit. The static functions work out rays and lit cells from
 * constant tables and touch no scene state. The scene part moves the saved game state from locked
 * to playing to solved, while the board object holds the pieces and the current level. Steps that
 * must wait for a fade or a door run as timed events, with the GUI level raised to 1 until the
 * board may take input again at 0.
 */
#include "content/bonus/CE_AquapolisCenter_AtlantisMG.h"

#include "core/CommonHelpers.h"
#include "core/GeometryHelpers.h"
#include "core/NamedValueStore.h"
#include "core/Profile.h"
#include "content/bonus/CE_AquapolisCenter_AtlantisMGApplyObj.h"
#include "content/bonus/CE_AquapolisCenter_AtlantisMGBoard.h"
#include "content/bonus/CE_AquapolisCenter_AtlantisMGBoardCell.h"
#include "content/bonus/CE_AquapolisCenter_AtlantisMGFakeDraggerObj.h"
#include "content/bonus/CE_AquapolisCenter_AtlantisMGGameObj.h"
#include "content/shared/LocationState.h"
#include "engine/KLog.h"
#include "framework/EaseType.h"
#include "framework/SoundEffectTable.h"
#include "framework/TextML.h"
#include "scenes/InventoryPanelBase.h"
#include "scenes/SceneAmbient.h"
#include "scenes/VertexAnimObj.h"

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <cmath>

namespace Tide {

namespace atlantis {

constexpr float kUnlockDelay = 0.5f;
constexpr float kCoatFade = 0.4f;
constexpr float kLeaveSolvedDelay = 0.2f;
constexpr float kLevelChangeTime = 0.5f;
constexpr float kInputAfterCheck = 0.1f;
constexpr float kFinishFade = 0.1f;
constexpr float kLightShowFade = 0.25f;
constexpr float kLeaveAfterDoors = 0.75f;
constexpr float kFinalLightFade = 0.5f;
constexpr float kSkipSolveTime = 0.5f;
// Longer than the 0.5 seconds the board gets to show the solution, so the finish does not cut into
// it.
constexpr float kSkipFinishDelay = 0.7f;
constexpr float kResetTime = 0.5f;
// Slightly longer than kResetTime, so input comes back only after the reset's own 0.5 seconds have
// run out.
constexpr float kResetInputDelay = 0.55f;
// The two water layers cross-fade for as long as the scene exists.
constexpr int kWaterLow = 128;
constexpr float kWater1Fade = 0.7f;
constexpr float kWater2Fade = 1.0f;
// As long as the slower of the two fades, so both layers reach their target before the next phase
// turns them round.
constexpr float kWaterPhase = 1.0f;

using Cell = CE_AquapolisCenter_AtlantisMG::CellSpec;

// Each entry is column, row, x and y. A cell's position in its list is the index used by the ray,
// lit and occupied lists, so reordering entries changes what those indexes mean. Column plus row
// keeps one parity per level (even, even, odd), which puts neighbours in a row two columns apart
// and leaves gaps the rays must pass over.
const std::vector<Cell> kCells[CE_AquapolisCenter_AtlantisMG::kLevels] = {
    {
        {0, 0, 409, 219},
        {2, 0, 557, 221},
        {4, 0, 695, 219},
        {6, 0, 846, 219},
        {1, 1, 483, 306},
        {3, 1, 630, 308},
        {5, 1, 770, 307},
        {0, 2, 407, 397},
        {4, 2, 695, 396},
        {6, 2, 846, 397},
        {3, 3, 623, 480},
        {7, 3, 918, 477},
        {2, 4, 544, 568},
    },
    {
        {0, 0, 426, 212},
        {2, 0, 572, 212},
        {4, 0, 718, 212},
        {6, 0, 869, 212},
        {1, 1, 498, 297},
        {0, 2, 426, 384},
        {2, 2, 571, 383},
        {4, 2, 718, 385},
        {6, 2, 868, 385},
        {1, 3, 498, 471},
        {0, 4, 426, 556},
        {2, 4, 570, 556},
        {4, 4, 718, 556},
        {6, 4, 868, 554},
    },
    {
        {3, 0, 537, 173}, {0, 1, 332, 250}, {2, 1, 469, 253}, {4, 1, 601, 252}, {1, 2, 395, 328},
        {5, 2, 670, 331}, {9, 2, 950, 325}, {0, 3, 322, 406}, {2, 3, 465, 406}, {6, 3, 742, 406},
        {8, 3, 879, 406}, {1, 4, 392, 486}, {3, 4, 536, 487}, {5, 4, 677, 487}, {7, 4, 811, 489},
        {9, 4, 956, 488}, {2, 5, 462, 570}, {4, 5, 604, 571}, {6, 5, 745, 571}, {8, 5, 879, 569},
    },
};

// Column and row steps for each piece type; rows grow downwards, so {1, 1} is down and to the
// right. Type 0 shines six ways, types 1 and 2 along one diagonal each, type 3 along both and type
// 4 along the row. No type shines straight up or down.
const std::vector<std::pair<int, int>> kDirections[CE_AquapolisCenter_AtlantisMG::kPieceTypes] = {
    {{-1, -1}, {1, 1}, {-1, 0}, {1, 0}, {1, -1}, {-1, 1}},
    {{-1, -1}, {1, 1}},
    {{1, -1}, {-1, 1}},
    {{-1, -1}, {1, 1}, {1, -1}, {-1, 1}},
    {{-1, 0}, {1, 0}},
};

// Read as type, column and row, each line lights its whole level. On the first, type 1 at (0,0)
// and type 2 at (2,0) cover the left side, and type 0 at (5,1) reaches the rest of the 13 cells.
// The third line needs rays of at least six steps, since (1,4) is lit only from (7,4). Check this
// again after changing cells, directions or ray length.
constexpr CE_AquapolisCenter_AtlantisMG::PieceSetup kSetups[CE_AquapolisCenter_AtlantisMG::kLevels]
                                                           [CE_AquapolisCenter_AtlantisMG::kPieces] = {
                                                               {{1, 0, 0}, {2, 2, 0}, {0, 5, 1}},
                                                               {{4, 2, 4}, {0, 2, 2}, {4, 2, 0}},
                                                               {{3, 1, 2}, {0, 7, 4}, {4, 2, 5}},
};

// About the screen from x 120 to 1180 and y 95 to the bottom edge.
const std::vector<FPoint> kDropArea = {
    {-0.516f, -0.753f}, {0.633f, -0.728f}, {0.751f, -0.450f}, {0.840f, -0.098f}, {0.796f, 0.426f},
    {0.643f, 1.000f},   {-0.486f, 1.000f}, {-0.717f, 0.712f}, {-0.810f, 0.049f}, {-0.692f, -0.532f},
};

// The lookups return references, so a bad index needs an empty list that outlives the call.
const std::vector<Cell> kNoCells;
const std::vector<std::pair<int, int>> kNoDirections;

} // namespace atlantis

// ---- The rules ----

std::wstring CE_AquapolisCenter_AtlantisMG::PieceKey(int id) {
    return StrFormatW(L"Obj-%d", id);
}

const std::vector<CE_AquapolisCenter_AtlantisMG::CellSpec>&
CE_AquapolisCenter_AtlantisMG::LevelCells(int level) {
    // A level out of range gives the empty list, so the searches built on it find nothing instead
    // of reading past the table.
    return level >= 0 && level < kLevels ? atlantis::kCells[level] : atlantis::kNoCells;
}

// Returns -1 where the level has a gap. On level 0, (4,2) is index 8, while (2,2) has no cell.
int CE_AquapolisCenter_AtlantisMG::CellIndex(int level, int col, int row) {
    const std::vector<CellSpec>& cells = LevelCells(level);
    for (size_t i = 0; i < cells.size(); ++i)
        if (cells[i].col == col && cells[i].row == row) return int(i);
    return -1;
}

const std::vector<std::pair<int, int>>& CE_AquapolisCenter_AtlantisMG::Directions(int type) {
    return type >= 0 && type < kPieceTypes ? atlantis::kDirections[type] : atlantis::kNoDirections;
}

CE_AquapolisCenter_AtlantisMG::PieceSetup CE_AquapolisCenter_AtlantisMG::LevelSetup(int level, int piece) {
    // The type of -1 has no directions, so such a setup lights nothing.
    if (level < 0 || level >= kLevels || piece < 0 || piece >= kPieces) return PieceSetup{-1, -1, -1};
    return atlantis::kSetups[level][piece];
}

// Walks every direction from the piece and collects the cells met, each once. Type 1 at (0,0) on
// level 0 gives indexes 0, 4 and 10 for (0,0), (1,1) and (3,3). The start is not checked: from
// (-1,-1) the same type would still reach (0,0), so pass only pieces that stand on a cell.
std::vector<int> CE_AquapolisCenter_AtlantisMG::RayCells(int level, int type, int col, int row) {
    std::vector<int> cells;
    for (const auto& [dx, dy] : Directions(type))
        for (int k = 0; k <= kRaySteps; ++k) {
            // Step 0 is the piece's own cell, which every direction meets again; the search below
            // keeps it single. A gap is skipped and does not stop the ray.
            const int index = CellIndex(level, col + k * dx, row + k * dy);
            if (index >= 0 && std::find(cells.begin(), cells.end(), index) == cells.end())
                cells.push_back(index);
        }
    return cells;
}

std::vector<bool> CE_AquapolisCenter_AtlantisMG::LitCells(int level,
                                                          const std::vector<Placement>& placements) {
    std::vector<bool> lit(LevelCells(level).size(), false);
    for (const Placement& p : placements)
        for (int index : RayCells(level, p.type, p.col, p.row))
            lit[size_t(index)] = true;
    return lit;
}

bool CE_AquapolisCenter_AtlantisMG::LightsWholeLevel(int level, const std::vector<Placement>& placements) {
    const std::vector<bool> lit = LitCells(level, placements);
    // Without the empty check a level out of range would count as won, as it has no dark cell to
    // find.
    return !lit.empty() && std::find(lit.begin(), lit.end(), false) == lit.end();
}

// Takes x and y in the units of the cell table and sets no limit on distance, so a far-away point
// still gets a cell. On level 0 the point (500, 230) gives index 1, about 58 away; with that one
// occupied it gives index 4, about 78 away. The result is -1 when every cell is taken.
int CE_AquapolisCenter_AtlantisMG::NearestFreeCell(int level, float x, float y,
                                                   const std::vector<bool>& occupied) {
    const std::vector<CellSpec>& cells = LevelCells(level);
    int best = -1;
    float bestDistance = FLT_MAX;
    for (size_t i = 0; i < cells.size(); ++i) {
        // Cells beyond the end of a shorter occupied list count as free.
        if (i < occupied.size() && occupied[i]) continue;
        const float dx = cells[i].x - x, dy = cells[i].y - y;
        const float distance = std::sqrt(dx * dx + dy * dy);
        // The strict comparison gives a tie to the cell listed first.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = int(i);
        }
    }
    return best;
}

int CE_AquapolisCenter_AtlantisMG::PackCell(int col, int row) {
    // Column in the high byte, row in the low one: (5,1) becomes 1281. The masks keep a negative
    // row from spilling into the column, so (-1,-1) becomes 65535.
    return ((col & 255) << 8) | (row & 255);
}

std::pair<int, int> CE_AquapolisCenter_AtlantisMG::UnpackCell(int value) {
    // The cast to int8_t brings the sign back, so 65535 unpacks to (-1,-1). Values from -128 to
    // 127 survive the round trip.
    return {int(static_cast<int8_t>((value >> 8) & 255)), int(static_cast<int8_t>(value & 255))};
}

const std::vector<FPoint>& CE_AquapolisCenter_AtlantisMG::DropArea() {
    return atlantis::kDropArea;
}

// The point is in the polygon's units, which run from about -0.8 to 1, and not in the hundreds
// used by the cell table.
bool CE_AquapolisCenter_AtlantisMG::InDropArea(float localX, float localY) {
    return PointInPolygon(FPoint{localX, localY}, atlantis::kDropArea.data(),
                          int(atlantis::kDropArea.size()));
}

// ---- Construction ----

CE_AquapolisCenter_AtlantisMG::CE_AquapolisCenter_AtlantisMG(TideAppBase* app)
    : MiniGameSceneBase(app, kBackSceneId, false) {
    ForgetOnDelete(m_applyObj);
    ForgetOnDelete(m_finalLight);
    m_dragger = new FakeDraggerObj(this);
}

// Defined here, where the board's full type is known, because the unique_ptr holding it has to
// delete it.
CE_AquapolisCenter_AtlantisMG::~CE_AquapolisCenter_AtlantisMG() = default;

QuenScene* CE_AquapolisCenter_AtlantisMG::Create(TideAppBase* app) {
    return new CE_AquapolisCenter_AtlantisMG(app);
}

BaseGameObj* CE_AquapolisCenter_AtlantisMG::CreateObject(const std::string& name,
                                                         const SceneNodeRecord& node) {
    // These nodes are plain pictures, whatever their names ask of the factory.
    if (name.find("finish") != std::string::npos || name.find("part_a") != std::string::npos) return nullptr;
    return MiniGameSceneBase::CreateObject(name, node);
}

void CE_AquapolisCenter_AtlantisMG::DeleteObject(BaseGameObj* obj) {
    if (obj != nullptr) {
        // The dragger is forgotten before it is asked to forget the object.
        if (obj == static_cast<BaseGameObj*>(m_dragger)) m_dragger = nullptr;
        if (m_dragger != nullptr) m_dragger->Forget(obj);
        // The board exists only from InitScene on, while the dragger is made in the constructor,
        // so each needs its own null check. Both let go of the object before the base class
        // deletes it.
        if (m_board != nullptr) m_board->Forget(obj);
    }
    MiniGameSceneBase::DeleteObject(obj);
}

// ---- Set-up ----

void CE_AquapolisCenter_AtlantisMG::InitScene() {
    MiniGameSceneBase::InitScene();
    PlayAmbientLoop(kAmbient, true);
    if (TextML* caption = GetPanelCaption()) caption->SetTextId(kRulesText);
    m_finalLight = FindObject(kFinalLight);
    if (m_finalLight != nullptr) m_finalLight->SetAlpha(0);
    // Must come before the state switch below, since all three states use the board at once.
    m_board = std::make_unique<Board>(this);
    // The extras' replay starts at level 0 with every piece at home.
    if (Profile::GetInstance() != nullptr && Profile::GetInstance()->GetSaveSlot() == kReplaySaveSlot) {
        m_board->SetLevel(0, 0.0f);
        // Saved right away because the playing and solved cases below load the board again.
        m_board->Save();
    }
    // Starts the water: the two water events post each other from here on.
    PostSceneEvent(kEventWaterA, 0.0f);
    const int state = GetGameState();
    if (state != kLocked && state != kPlaying && state != kSolved) {
        // A skip is stored as solved, so no other state is ever saved: the game starts locked again,
        // and the sockets say how far it had come.
        logMessage("CE_AquapolisCenter_AtlantisMG::InitScene : WARNING : the saved game state %d is not one "
                   "this game stores; the game is locked.",
                   state);
        SetGameState(kLocked);
    }
    // Read again rather than taken from the local value, which is out of date if the game has just
    // been locked.
    switch (GetGameState()) {
    case kLocked:
        m_board->SetLevel(0, 0.0f);
        m_applyObj = new ApplyObj(this);
        m_board->Save();
        if (GetSceneBool(kLeftKey, false) && GetSceneBool(kRightKey, false)) {
            // Both coats are in but the game was never opened: the doors open now rather than wait for
            // an item the player no longer has.
            logMessage("CE_AquapolisCenter_AtlantisMG::InitScene : WARNING : both coats of arms are in "
                       "while the game is locked; the doors open.");
            // Needs the apply object made above, as unlocking also removes it.
            Unlock();
        }
        break;
    case kPlaying:
        // Rebuilds at once what the opening event leaves behind: doors at their last frame, and
        // the closed picture and both coats hidden.
        ShowVaoLastFrame(kDoorRight, 0.0f);
        ShowVaoLastFrame(kDoorLeft, 0.0f);
        HideObject(kDoors, 0.0f, 0.0f);
        HideObject(kCoat1Picture, 0.0f, 0.0f);
        HideObject(kCoat2Picture, 0.0f, 0.0f);
        m_board->Load();
        break;
    case kSolved:
        ShowVaoLastFrame(kDoorRight, 0.0f);
        ShowVaoLastFrame(kDoorLeft, 0.0f);
        SetGuiLevel(1);
        m_board->Load();
        // A game already won is only shown for a moment, with input held off, and then left.
        PostSceneEvent(kEventLeave, atlantis::kLeaveSolvedDelay);
        break;
    default:
        break;
    }
}

// ---- The coats of arms ----

void CE_AquapolisCenter_AtlantisMG::InsertCoat(const std::wstring& item) {
    // Anything that is not kCoat2 is handled as the other coat, so callers must pass one of the
    // two. kCoat2 goes with the left key and kCoat1Picture.
    const bool left = item == kCoat2;
    MarkHintDone(left ? kHintCoat2 : kHintCoat1);
    PlaySound(kInsertCoatSound);
    if (InventoryPanelBase* panel = GetInventoryPanel()) panel->ConsumeHandItem();
    ShowObject(left ? kCoat1Picture : kCoat2Picture, atlantis::kCoatFade, 0.0f);
    SetSceneBool(left ? kLeftKey : kRightKey, true);
    // The coat's own flag is already set, so the coats can come in either order and the second one
    // unlocks the game.
    if (GetSceneBool(left ? kRightKey : kLeftKey, false)) Unlock();
}

void CE_AquapolisCenter_AtlantisMG::Unlock() {
    PostSceneEvent(kEventOpenDoors, atlantis::kUnlockDelay);
    // The state changes at once, not when the doors have opened: a player who leaves during the
    // delay comes back to an open board. Input stays off until OnDoorsDone.
    SetGameState(kPlaying);
    if (m_applyObj != nullptr) m_applyObj->Remove();
    m_applyObj = nullptr;
    SetGuiLevel(1);
}

// ---- Timed events ----

void CE_AquapolisCenter_AtlantisMG::FadeObject(const char* name, int alpha, float seconds) {
    if (BaseGameObj* obj = FindObject(name)) obj->FadeTo(alpha, seconds, Linear);
}

void CE_AquapolisCenter_AtlantisMG::OnEvent(int id) {
    switch (id) {
    case kEventFinish: {
        PlaySound(kCloseSound);
        // Set before the doors start, because OnDoorsDone reads the state to tell this closing
        // from the opening after the unlock.
        SetGameState(kSolved);
        MarkHintDone(kHintWon);
        if (m_board != nullptr) m_board->FadeOut(atlantis::kFinishFade);
        for (const char* name : {kDoorRight, kDoorLeft}) {
            auto* door = FindObjectAs<VertexAnimObj>(name);
            if (door == nullptr) continue;
            door->SetReverse(true);
            // Backwards play starts at the last frame: 30 frames start at 29. The max keeps an
            // animation without frames from starting at -1.
            door->PlayAnimation(float(std::max(0, door->GetFrameCount() - 1)));
        }
        ShowObject(kLevelLights[2], atlantis::kLightShowFade, 0.0f);
        if (FindObjectAs<VertexAnimObj>(kDoorRight) == nullptr) {
            // Without the right door nothing tells of the doors' end: the game ends as if it had closed.
            logMessage("CE_AquapolisCenter_AtlantisMG::OnEvent : WARNING : no \"%s\" in the scene; the game "
                       "ends without the doors.",
                       kDoorRight);
            OnDoorsDone();
        }
        break;
    }
    case kEventOpenDoors:
        // The still pictures go in the same step that starts the door animations, so they do not
        // stay over the moving doors.
        HideObject(kDoors, 0.0f, 0.0f);
        HideObject(kCoat1Picture, 0.0f, 0.0f);
        HideObject(kCoat2Picture, 0.0f, 0.0f);
        PlayVao(kDoorRight, 0.0f);
        PlayVao(kDoorLeft, 0.0f);
        PlaySound(kOpenSound);
        if (FindObjectAs<VertexAnimObj>(kDoorRight) == nullptr) {
            logMessage("CE_AquapolisCenter_AtlantisMG::OnEvent : WARNING : no \"%s\" in the scene; the board "
                       "takes input at once.",
                       kDoorRight);
            OnDoorsDone();
        }
        break;
    case kEventLeave:
        ClickBackCatcher();
        break;
    case kEventDropCheck:
        OnDropCheck();
        break;
    case kEventWaterA:
        // One layer sinks to 128 while the other rises to 255; the next phase swaps them.
        FadeObject(kWater1, atlantis::kWaterLow, atlantis::kWater1Fade);
        FadeObject(kWater2, 255, atlantis::kWater2Fade);
        PostSceneEvent(kEventWaterB, atlantis::kWaterPhase);
        break;
    case kEventWaterB:
        FadeObject(kWater2, atlantis::kWaterLow, atlantis::kWater2Fade);
        FadeObject(kWater1, 255, atlantis::kWater1Fade);
        PostSceneEvent(kEventWaterA, atlantis::kWaterPhase);
        break;
    default:
        MiniGameSceneBase::OnEvent(id);
        break;
    }
}

// Judges the board after a drop. A lit last level ends the game, another lit level leads to the
// next, and anything else just gives input back. Each way ends with a save, so an unfinished
// arrangement is kept too.
void CE_AquapolisCenter_AtlantisMG::OnDropCheck() {
    if (m_board == nullptr) return;
    if (m_board->IsLevelLit()) {
        if (m_board->GetLevel() >= kLevels - 1) {
            // Called directly instead of posted, so the game is already solved when the board is
            // saved.
            OnEvent(kEventFinish);
            m_board->Save();
            return;
        }
        PlaySound(kNextLevelSound);
        m_board->NextLevel(atlantis::kLevelChangeTime);
        SetGuiLevelDelayed(0, atlantis::kLevelChangeTime);
        // Saved after NextLevel, so that the new level is stored and not the one just won.
        m_board->Save();
        return;
    }
    SetGuiLevelDelayed(0, atlantis::kInputAfterCheck);
    m_board->Save();
}

void CE_AquapolisCenter_AtlantisMG::OnVaoFinished(VertexAnimObj* obj) {
    MiniGameSceneBase::OnVaoFinished(obj);
    // Both doors play together, but only the right one is watched, so their end is handled once.
    // The null check keeps a null object from matching a door that is not in the scene.
    if (obj != nullptr && obj == FindObject(kDoorRight)) OnDoorsDone();
}

void CE_AquapolisCenter_AtlantisMG::OnDoorsDone() {
    if (GetGameState() == kSolved) {
        // The light needs 0.5 seconds to reach full strength, so it is fully up before the scene
        // is left at 0.75.
        PostSceneEvent(kEventLeave, atlantis::kLeaveAfterDoors);
        if (m_finalLight != nullptr) m_finalLight->FadeTo(255, atlantis::kFinalLightFade, Linear);
        return;
    }
    // The doors have opened after the unlock: the board takes input.
    SetGuiLevel(0);
}

// ---- Panel buttons ----

void CE_AquapolisCenter_AtlantisMG::Skip() {
    // Solves only the level on the board and then finishes the whole game, so later levels are not
    // played. The lights of all levels are shown, where a normal finish adds just the last one.
    MiniGameSceneBase::Skip();
    SetGuiLevel(1);
    if (m_board != nullptr) m_board->SolveLevel(atlantis::kSkipSolveTime);
    for (const char* light : kLevelLights)
        ShowObject(light, atlantis::kLightShowFade, 0.0f);
    PostSceneEvent(kEventFinish, atlantis::kSkipFinishDelay);
}

void CE_AquapolisCenter_AtlantisMG::Reset() {
    if (m_board == nullptr) return;
    SetGuiLevel(1);
    // Input is blocked by the line above and returns by this delayed call once the pieces have had
    // time to move.
    SetGuiLevelDelayed(0, atlantis::kResetInputDelay);
    // Passes the current level again, so a reset on a later level does not send the player back to
    // the first.
    m_board->SetLevel(m_board->GetLevel(), atlantis::kResetTime);
    m_board->ResetLevel(atlantis::kResetTime);
    m_board->Save();
}

} // namespace Tide
