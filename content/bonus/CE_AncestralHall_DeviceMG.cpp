/*
 * Runs a puzzle in which a horse jumps about a square board until all cells are visited, behind a
 * lock that takes two inserted horses. The saved game state steers it: locked, playing, handed
 * back with the clip to take, then solved. InitScene rebuilds the scene for that state, and timed
 * scene events carry it on: a pressed cell moves the horse and posts a check, which leads to a
 * win, new targets or a start-over. The board object holds the cells, marks and horse, and has to
 * exist before the scene's nodes are created, because CreateObject hands nodes to it.
 */
#include "content/bonus/CE_AncestralHall_DeviceMG.h"

#include "core/CommonHelpers.h"
#include "core/NamedValueStore.h"
#include "content/bonus/CE_AncestralHall_DeviceMGApplyObj.h"
#include "content/bonus/CE_AncestralHall_DeviceMGBoard.h"
#include "content/bonus/CE_AncestralHall_DeviceMGBoardCell.h"
#include "content/bonus/CE_AncestralHall_DeviceMGGameObj.h"
#include "content/shared/LocationState.h"
#include "content/shared/MiniGamePieces.h"
#include "engine/KLog.h"
#include "framework/EaseType.h"
#include "framework/SoundEffectTable.h"
#include "framework/TextML.h"
#include "scenes/InventoryPanelBase.h"
#include "scenes/PickUpObject.h"
#include "scenes/SceneAmbient.h"
#include "scenes/SceneLightMap.h"
#include "scenes/SceneNodeRecord.h"

#include <algorithm>

namespace Tide {

namespace {

// Sets the object there at once, ending a glide it may be making.
void PlaceAt(BaseGameObj* obj, float x, float y) {
    obj->MoveToEased(Linear, 0.0f, x, y);
    obj->SetPosition(x, y);
}

// A missing object is skipped, and zero or negative seconds place it at once, which is how a
// re-entered scene shows the open board with no animation.
void GlideTo(BaseGameObj* obj, int32_t ease, float seconds, float x, float y) {
    if (obj == nullptr) return;
    if (seconds > 0.0f)
        obj->MoveToEased(ease, seconds, x, y);
    else
        PlaceAt(obj, x, y);
}

// The two digits at `fromEnd` characters before the end of the name, as a number; -1 when there is
// none.
int TwoDigitsAt(const std::string& name, size_t fromEnd) {
    // Without this test the unsigned subtraction below would wrap for a short name. With fromEnd 5
    // the digits are followed by three more characters, with 4 by two.
    if (name.size() < fromEnd) return -1;
    int value = -1;
    if (!StringToInt(name.substr(name.size() - fromEnd, 2), value)) return -1;
    return value;
}

} // namespace

// ---- Keys ----

std::wstring CE_AncestralHall_DeviceMG::CellKey(int index) {
    return StringToWString(StrFormat("Obj-%d", index));
}

// ---- The rules ----

int CE_AncestralHall_DeviceMG::CellIndex(int x, int y) {
    // Both coordinates are tested before they are combined, since x = -1, y = 1 would otherwise
    // give kSize - 1, the last cell of the row above.
    if (x < 0 || y < 0 || x >= kSize || y >= kSize) return -1;
    return y * kSize + x;
}

// Tries each offset in kJumps from x, y and keeps the cells that are on the board and unmarked, in
// the order of that table. An empty result means there is no jump left from there.
std::vector<int> CE_AncestralHall_DeviceMG::Targets(const Marks& marks, int x, int y) {
    std::vector<int> targets;
    for (const auto& [dx, dy] : kJumps) {
        const int index = CellIndex(x + dx, y + dy);
        if (index >= 0 && !marks[size_t(index)]) targets.push_back(index);
    }
    return targets;
}

// Packs x into the high byte and y into the low one: 3, 5 becomes 3 * 256 + 5 = 773. Coordinates
// above 255 would lose their upper bits.
int CE_AncestralHall_DeviceMG::EncodeHorse(int x, int y) {
    return (x & 0xFF) * 256 + (y & 0xFF);
}

// Reverses EncodeHorse, so 773 splits into 3 and 5. A value outside 16 bits or a cell off the
// board returns false and leaves x and y as the caller set them.
bool CE_AncestralHall_DeviceMG::DecodeHorse(int value, int& x, int& y) {
    if (value < 0 || value > 0xFFFF) return false;
    const int cx = (value >> 8) & 0xFF;
    const int cy = value & 0xFF;
    if (CellIndex(cx, cy) < 0) return false;
    x = cx;
    y = cy;
    return true;
}

// ---- Construction ----

CE_AncestralHall_DeviceMG::CE_AncestralHall_DeviceMG(TideAppBase* app)
    : MiniGameSceneBase(app, kBackSceneId, true) {
    ForgetOnDelete(m_applyObj);
    ForgetOnDelete(m_cellLight);
    m_board = new Board(this);
}

CE_AncestralHall_DeviceMG::~CE_AncestralHall_DeviceMG() {
    // This runs ahead of the base destructor, so the base's own teardown finds the board already
    // gone and no longer reaches this class's DeleteObject.
    delete m_board;
    m_board = nullptr;
}

QuenScene* CE_AncestralHall_DeviceMG::Create(TideAppBase* app) {
    return new CE_AncestralHall_DeviceMG(app);
}

// Picks the object by the tag found in the node's name. Cells and the horse already exist on the
// board, so they take the node and are returned themselves instead of a new object.
BaseGameObj* CE_AncestralHall_DeviceMG::CreateObject(const std::string& name, const SceneNodeRecord& node) {
    if (name.find(kCellLightTag) != std::string::npos) {
        const int index = TwoDigitsAt(name, 5);
        // A name without a readable number arrives here as -1, so the lookup has to answer null
        // for an index outside the board.
        Board::BoardCell* cell = m_board->FindCellByIndex(index);
        SceneLightMap* light = CreateSceneLightMap(this, node);
        if (cell == nullptr)
            logMessage(
                "CE_AncestralHall_DeviceMG::CreateObject : WARNING : the light \"%s\" names no cell of "
                "the board; it stays dark.",
                name.c_str());
        else
            cell->SetVisitedLight(light);
        return light;
    }
    if (name.find(kCellPressedTag) != std::string::npos) {
        const int index = TwoDigitsAt(name, 4);
        if (Board::BoardCell* cell = m_board->FindCellByIndex(index)) {
            cell->TakeNode(node);
            return cell;
        }
        logMessage("CE_AncestralHall_DeviceMG::CreateObject : WARNING : the cell \"%s\" names no cell of the "
                   "board; it is shown as a picture.",
                   name.c_str());
        return MiniGameSceneBase::CreateObject(name, node);
    }
    if (name.find(kHorseTag) != std::string::npos) {
        m_board->GetHorse()->TakeNode(node);
        return m_board->GetHorse();
    }
    if (name.find(kMoveLightTag) != std::string::npos) {
        // Kept as the pattern from which CloneCellLight copies place, size, image and flicker.
        m_cellLight = CreateSceneLightMap(this, node);
        return m_cellLight;
    }
    return MiniGameSceneBase::CreateObject(name, node);
}

void CE_AncestralHall_DeviceMG::DeleteObject(BaseGameObj* obj) {
    // The board drops its pointer first, while the object still exists; after the base call obj
    // may no longer be used.
    if (obj != nullptr && m_board != nullptr) m_board->Forget(obj);
    MiniGameSceneBase::DeleteObject(obj);
}

// ---- Set-up ----

void CE_AncestralHall_DeviceMG::InitScene() {
    MiniGameSceneBase::InitScene();
    PlayAmbientLoop(kAmbient, true);
    if (TextML* caption = GetPanelCaption()) caption->SetTextId(kRulesText);

    // A cell or the horse without its node is still the scene's, so that it goes with it.
    for (Board::BoardCell* cell : m_board->GetCells()) {
        if (cell == nullptr || cell->HasNode()) continue;
        logMessage("CE_AncestralHall_DeviceMG::InitScene : WARNING : cell %d has no node in the scene file; "
                   "it cannot be clicked.",
                   cell->GetIndex());
        AddToRender(cell, 0);
    }
    if (GameObj* horse = m_board->GetHorse(); horse != nullptr && !horse->HasNode()) {
        logMessage("CE_AncestralHall_DeviceMG::InitScene : WARNING : the sea horse has no node in the scene "
                   "file; it cannot be clicked.");
        AddToRender(horse, 0);
    }
    m_board->CreateMoveLights();

    // The switch below reads this local copy, so both corrections change it together with the
    // saved state.
    int state = GetGameState();
    if (state != kLocked && state != kPlaying && state != kSolved && state != kHandedBack) {
        logMessage("CE_AncestralHall_DeviceMG::InitScene : WARNING : the saved game state %d is none of the "
                   "device's; it starts locked.",
                   state);
        SetGameState(kLocked);
        state = kLocked;
    }
    if (state == kLocked && GetSceneBool(kLeftInsertedKey, false) && GetSceneBool(kRightInsertedKey, false)) {
        // Both horses are gone from the inventory: a lock waiting for them could never open.
        logMessage(
            "CE_AncestralHall_DeviceMG::InitScene : WARNING : both sea horses are saved in but the device "
            "is saved locked; the game starts.");
        SetGameState(kPlaying);
        state = kPlaying;
    }
    switch (state) {
    // The only state that makes the object for inserting horses. The starting board is saved here
    // too, with the horse on 0, 0.
    case kLocked:
        TurnClipOff();
        m_board->GetHorse()->MoveTo(0, 0, 0.0f);
        MakeApplyObj();
        SaveBoard();
        break;
    case kPlaying:
        TurnClipOff();
        HidePanels();
        LoadBoard();
        break;
    case kSolved:
        SetGuiLevel(1);
        LoadBoard();
        PostSceneEvent(kEventLeave, kLeaveAtOnce);
        break;
    case kHandedBack:
        OpenBoard(0.0f);
        m_board->HideAll(0.0f);
        HidePanels();
        break;
    default:
        break;
    }
}

// Keeps the clip from being taken before the board has opened; kEventOpen turns it on again. The
// handed-back state doesn't call this, so a player who left without the clip can still take it.
void CE_AncestralHall_DeviceMG::TurnClipOff() {
    if (auto* clip = FindObjectAs<PickUpObject>(kClipPickUp)) {
        clip->SetMouseEnabled(false);
        clip->UnregisterGlint();
    }
}

void CE_AncestralHall_DeviceMG::HidePanels() {
    for (const char* panel : {kLeftEmpty, kRightEmpty, kLeftWithHorse, kRightWithHorse})
        HideObject(panel, 0.0f, 0.0f);
}

void CE_AncestralHall_DeviceMG::MakeApplyObj() {
    if (m_applyObj == nullptr) m_applyObj = new ApplyObj(this);
}

// ---- The lock ----

void CE_AncestralHall_DeviceMG::InsertHorse(bool left) {
    // Called once per side. The first horse only saves its flag and returns at the test of the
    // other side; the second finds that flag set and unlocks the device, so the order of insertion
    // doesn't matter.
    PlaySound(kInsertSound);
    if (left)
        MarkHintDone(kHintLeftHorse);
    else
        MarkHintDone(kHintRightHorse);
    if (InventoryPanelBase* panel = GetInventoryPanel()) panel->ConsumeHandItem();
    ShowObject(left ? kLeftWithHorse : kRightWithHorse, kPanelShowSeconds, 0.0f);
    SetSceneBool(left ? kLeftInsertedKey : kRightInsertedKey, true);
    if (!GetSceneBool(left ? kRightInsertedKey : kLeftInsertedKey, false)) return;
    PostSceneEvent(kEventUnlocked, kUnlockDelay);
    // The state changes before the unlocking animation has played, so a scene rebuilt in between
    // resumes as playing.
    SetGameState(kPlaying);
    if (m_applyObj != nullptr) m_applyObj->Remove();
    m_applyObj = nullptr;
    SetGuiLevel(1);
}

// ---- The board ----

CE_AncestralHall_DeviceMG::Marks CE_AncestralHall_DeviceMG::GetMarks() const {
    return m_board->GetMarks();
}

void CE_AncestralHall_DeviceMG::OpenBoard(float seconds) {
    GlideTo(FindObject(kBoardPart1), Linear, seconds, kPart1OpenX, kPart1OpenY);
    GlideTo(FindObject(kBoardPart2), Linear, seconds, kPart2OpenX, kPart2OpenY);
}

void CE_AncestralHall_DeviceMG::SaveBoard() {
    m_board->Save();
}

// The state test matters: a solved device also loads its board here, and a fully visited board has
// no jumps left, so without the test it would be cleared.
void CE_AncestralHall_DeviceMG::LoadBoard() {
    m_board->Load();
    GameObj* horse = m_board->GetHorse();
    // A played board is never saved full (the last jump wins at once); one on which the horse is
    // stuck was left in the instant before its start-over.
    if (GetGameState() != kPlaying || horse->HasMoves()) return;
    logMessage(
        "CE_AncestralHall_DeviceMG::LoadBoard : WARNING : the saved horse on %d, %d cannot jump on its "
        "board; the board starts over.",
        horse->GetCellX(), horse->GetCellY());
    m_board->ClearAll(0.0f);
    SaveBoard();
}

SceneLightMap* CE_AncestralHall_DeviceMG::CloneCellLight() {
    if (m_cellLight == nullptr) return nullptr;
    auto* light = new SceneLightMap(this);
    AddToRender(light, 0);
    light->Place(m_cellLight->GetLayer(), m_cellLight->GetX(), m_cellLight->GetY(), m_cellLight->GetWidth(),
                 m_cellLight->GetHeight());
    light->SetImage(m_cellLight->GetImageId());
    light->SetRegularFlicker(m_cellLight->GetHighLevel(), m_cellLight->GetLowLevel(),
                             m_cellLight->GetMinTime(), m_cellLight->GetExtraTime());
    // The copy starts paused and faded out, so whoever asked for it has to light it. Without a
    // pattern light the result is null.
    light->Pause();
    light->FadeTo(0, 0.0f, Linear);
    return light;
}

// The jump itself isn't tested here; it relies on only proper targets being clickable. GUI level 1
// holds until the posted check finds further moves or a later event lowers it.
void CE_AncestralHall_DeviceMG::OnCellPressed(int x, int y) {
    PlaySound(kMoveSound);
    SetGuiLevel(1);
    PostSceneEvent(kEventCheck, kCheckDelay);
    m_board->GetHorse()->MoveTo(x, y, kJumpSeconds);
    m_board->SetAllUnavailable(kTargetsOffSeconds);
}

// ---- Events ----

void CE_AncestralHall_DeviceMG::OnEvent(int id) {
    switch (id) {
    case kEventWin:
        PlaySound(kOpenSound);
        // Set before the animations, so a scene rebuilt midway comes back with the board open and
        // the marks hidden.
        SetGameState(kHandedBack);
        m_board->HideAll(kHideSeconds);
        // Waits exactly as long as the hiding takes, so the two board parts slide apart only after
        // that.
        PostSceneEvent(kEventOpen, kHideSeconds);
        break;
    case kEventOpen:
        if (auto* clip = FindObjectAs<PickUpObject>(kClipPickUp)) {
            clip->SetMouseEnabled(true);
            clip->RegisterGlint();
        }
        OpenBoard(kOpenSeconds);
        SetGuiLevelDelayed(0, kOpenSeconds);
        break;
    case kEventLeave:
        ClickBackCatcher();
        break;
    case kEventCheck: {
        GameObj* horse = m_board->GetHorse();
        if (m_board->AreAllVisited()) {
            // Called directly, not posted, so the state is already handed back when the full board
            // is saved below.
            OnEvent(kEventWin);
        } else if (horse->HasMoves()) {
            SetGuiLevel(0);
            horse->ShowMoves(horse->GetCellX(), horse->GetCellY(), kTargetsSeconds);
        } else {
            // The GUI level stays 1 until the start-over. The stuck board is saved meanwhile, and
            // LoadBoard clears it if the scene is rebuilt before that event.
            PostSceneEvent(kEventStartOver, kStuckDelay);
        }
        SaveBoard();
        break;
    }
    case kEventUnlocked:
        PlaySound(kOpenSound);
        SetGuiLevelDelayed(0, kUnlockInputDelay);
        HideObject(kLeftEmpty, 0.0f, 0.0f);
        HideObject(kRightEmpty, 0.0f, 0.0f);
        if (BaseGameObj* left = FindObject(kLeftWithHorse))
            left->MoveToEased(SineInOut, kPanelAwaySeconds, kLeftPanelAwayX, kLeftPanelAwayY);
        if (BaseGameObj* right = FindObject(kRightWithHorse))
            right->MoveToEased(SineInOut, kPanelAwaySeconds, kRightPanelAwayX, kRightPanelAwayY);
        break;
    case kEventStartOver:
        m_board->ClearAll(kStartOverSeconds);
        SetGuiLevel(0);
        SaveBoard();
        break;
    default:
        MiniGameSceneBase::OnEvent(id);
        break;
    }
}

// ---- The clip ----

void CE_AncestralHall_DeviceMG::OnItemPickedUp(PickUpObject* /*object*/, std::wstring itemId) {
    // Other items leave the state alone; only the clip turns handed back into solved and starts
    // the way out.
    if (itemId != kClip) return;
    MarkHintDone(kHintClip);
    SetGameState(kSolved);
    SetGuiLevel(1);
    PostSceneEvent(kEventLeave, kLeaveAfterClip);
}

// ---- Panel buttons ----

void CE_AncestralHall_DeviceMG::Skip() {
    // The base stores the skip as solved with the clip still to take (read back as 4).
    MiniGameSceneBase::Skip();
    SetGuiLevel(1);
    // Marks the whole board and saves it, then posts the same win event as a played game, so
    // hiding, opening and the clip follow one path.
    m_board->VisitAll(kSkipSeconds);
    SaveBoard();
    PostSceneEvent(kEventWin, kSkipWinDelay);
}

void CE_AncestralHall_DeviceMG::Reset() {
    SetGuiLevel(1);
    // The targets lit for the horse's old cell go out with the marks: a click on one of them would
    // jump from the start cell by no knight's move.
    m_board->SetAllUnavailable(kResetSeconds);
    m_board->ClearAll(kResetSeconds);
    // Saves the cleared board at once, so a return to the scene doesn't bring back the marks from
    // before the reset.
    SaveBoard();
    SetGuiLevelDelayed(0, kResetInputDelay);
}

} // namespace Tide
