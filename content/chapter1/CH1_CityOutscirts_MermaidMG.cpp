/*
 * Runs a sorting puzzle: a carriage with claws takes gems out of three shafts and puts them down
 * in others until each shaft holds its own colour, two gems at either end. Applying the mermaid
 * item raises the machine, and the end of that animation starts play. A throw is a chain in
 * Elevator: Act starts a ride, OnMoveFinished lets the claws catch or release, and timers fasten
 * or drop the gem and start the ride back, whose arrival saves and checks the win. The grid rules
 * are static functions fed by callbacks, so the sprites and the plain-data Layout share them. The
 * carriage's logical cell changes as a ride starts, ahead of its picture, so the GUI level is
 * raised meanwhile.
 */
#include "content/chapter1/CH1_CityOutscirts_MermaidMG.h"

#include "core/CommonHelpers.h"
#include "core/NamedValueStore.h"
#include "content/shared/LocationState.h"
#include "engine/KLog.h"
#include "framework/SoundEffectTable.h"
#include "framework/TextML.h"
#include "hud/HoMsg.h"
#include "hud/InventoryPanel.h"
#include "scenes/InventoryPanelBase.h"
#include "scenes/MgToolButtonExt.h"
#include "scenes/MotionCatcherTeleport.h"
#include "scenes/SceneAmbient.h"
#include "scenes/SceneNodeRecord.h"
#include "scenes/VertexAnimObj.h"

#include <algorithm>
#include <cstdio>

namespace Tide {

namespace {

// ---- Names ----

constexpr const char* kPatch = "CH1-CityOutscirts-MermaidMG_marmaid-patch_f";
constexpr const char* kClosePanel = "CH1-CityOutscirts-MermaidMG_close-panel_f";
constexpr const char* kOverlay = "CH1-CityOutscirts-MermaidMG_backBlack_f";
constexpr const char* kPlatformVao = "PLATEFORMERMAID_VAO";
constexpr const char* kBlueLight = "CH1-CityOutscirts-MermaidMG_blue-texture_lm2";
constexpr const char* kGreenLight = "CH1-CityOutscirts-MermaidMG_green-texture_lm2";
constexpr const char* kVioletLight = "CH1-CityOutscirts-MermaidMG_violet-texture_lm2";
constexpr const char* kGemTemplates[] = {"CH1-CityOutscirts-MermaidMG_blue-texture_a",
                                         "CH1-CityOutscirts-MermaidMG_green-texture_a",
                                         "CH1-CityOutscirts-MermaidMG_violet-texture_a"};
// InitScene hides this object, but Elevator still looks it up to take the carriage's width and
// height from it.
constexpr const char* kElevatorTemplate = "CH1-CityOutscirts-MermaidMG_workingball_f";
// The right claw comes first, so Elevator pairs index 1 with the left image and index 0 with the
// right one.
constexpr const char* kClawTemplates[] = {"CH1-CityOutscirts-MermaidMG_claw-right_f",
                                          "CH1-CityOutscirts-MermaidMG_claw-left_f"};
// One scene object serves each board in turn, so it has to be detached from the old carriage
// before that carriage is removed.
constexpr const char* kShadow = "CH1-CityOutscirts-MermaidMG_shadworkingball_f";
constexpr const char* kUnusedButtons[] = {"CH1-CityOutscirts-MermaidMG_button-top_f",
                                          "CH1-CityOutscirts-MermaidMG_button-down_f"};
constexpr const char* kButtonLeft = "CH1-CityOutscirts-MermaidMG_button-left_f";
constexpr const char* kButtonRight = "CH1-CityOutscirts-MermaidMG_button-right_f";
constexpr const char* kButtonRotate = "CH1-CityOutscirts-MermaidMG_button-rotate_f";
constexpr const char* kButtonThrow = "CH1-CityOutscirts-MermaidMG_button-throw_f";

constexpr const char* kElevatorImage = "IMAGE_CH1-CityOutscirts-MermaidMG_workingball_f";
constexpr const char* kClawLeftImage = "IMAGE_CH1-CityOutscirts-MermaidMG_claw-left_f";
constexpr const char* kClawRightImage = "IMAGE_CH1-CityOutscirts-MermaidMG_claw-right_f";

constexpr const char* kSoundInsert = "CH1-CityOutskirts/insert_mermaid";
constexpr const char* kSoundMove = "CH1-CityOutskirts/mg_metal_button_move";
constexpr const char* kSoundTake = "CH1-CityOutskirts/mg_metal_button_take";
constexpr const wchar_t* kMermaidAmbient = L"Res/Sounds/Music/ambients/ambient_city.ogg";
constexpr const wchar_t* kMermaidRulesText = L"CH1_CityOutscirts_MermaidMG";
constexpr const wchar_t* kBlockedText = L"BB_CH1_MERMAID_MG_BLOKED_POS";

// ---- Saved values ----

constexpr const wchar_t* kBoardBuiltKey = L"isGameSta";
constexpr const wchar_t* kTimerUpKey = L"isTimerUp";
constexpr const wchar_t* kMermaidUsedKey = L"isMermaidUsed";
constexpr const wchar_t* kAnimPlayedKey = L"isAnimPlayed";
constexpr const wchar_t* kElevatorColumnKey = L"ElevatorPos_x";
constexpr const wchar_t* kElevatorRowKey = L"ElevatorPos_y";
constexpr const wchar_t* kDirectionKey = L"ElevatorDirection";
constexpr const wchar_t* kCarryingKey = L"ElevatorState";
constexpr const wchar_t* kCaughtKey = L"CatchGemId";

// The index comes before the field name: gem 3 with "GemType" gives "3GemType". Changing the form
// would make LoadBoard miss the values already saved.
std::wstring GemKey(int index, const char* what) {
    return StringToWString(StrFormat("%d", index)) + StringToWString(what);
}

// ---- Timing ----

constexpr int kHintPlatform = 6;
constexpr int kHintWin = 7;
constexpr float kRideSpeed = 4.0f;
constexpr float kNudgeSpeed = 1.0f;
constexpr float kNudge = 10.0f;
// GUI lock for one stage of a carriage move. The start of a throw, the arrival in the shaft and
// the ride back each set it anew, and it outlasts the claw timers of 0.29 and 0.3 seconds.
constexpr float kBusySeconds = 0.65f;
constexpr float kMermaidHandFade = 0.25f;
// Two other delays are tied to this one: Flip puts the shadow back after 0.3 seconds, and the
// rotate button gives the controls back after 0.31. A longer turn needs both raised.
constexpr float kFlipSeconds = 0.3f;
constexpr float kButtonPress = 0.15f;
constexpr float kHoldOffset = 2.1f;

enum MermaidEvent {
    kMermaidEventLeave = 0,
    kMermaidEventRaise = 1,
    kMermaidEventTurned = 70,
    kMermaidEventSolution = 80
};

// Rows are numbered downwards, so claws pointing up work towards smaller rows (-1) and claws
// pointing down towards larger ones (+1). Adding the step to the carriage's row gives the cell in
// front of the claws.
int StepOf(int direction) {
    return direction == CH1_CityOutscirts_MermaidMG::kClawsUp ? -1 : 1;
}

} // namespace

// ---- Rules ----

FPoint CH1_CityOutscirts_MermaidMG::GridPosition(int row, int column) {
    // The column pitch is slightly wider right of the middle shaft. Column 5 lies at 274 + 5 x
    // 51.7 = 532.5 and column 10 at 274 + 10 x 52.1 = 795.
    const float x = 274.0f + float(column) * (column <= 5 ? 51.7f : 52.1f);
    return FPoint{x, 108.0f + 61.0f * float(row)};
}

// The playable cells form the corridor row plus three shafts at columns 0, 5 and 10. Cells between
// the shafts count as blocked, which keeps the carriage from riding up or down there.
bool CH1_CityOutscirts_MermaidMG::IsPlayCell(int row, int column) {
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns) return false;
    return row == kCorridorRow || column == 0 || column == 5 || column == 10;
}

// Sideways rides go from shaft to shaft, not cell by cell; -1 means there is no shaft further on
// that side. A carriage standing between shafts also works: from column 4, left gives 0 and right
// gives 5.
int CH1_CityOutscirts_MermaidMG::RideTarget(int column, int side) {
    if (side == kLeft) {
        if (column <= 0) return -1;
        return column > 5 ? 5 : 0;
    }
    if (side == kRight) {
        if (column >= 10) return -1;
        return column < 5 ? 5 : 10;
    }
    return -1;
}

// Counts how many cells the carriage can advance in its column. The first cell tested lies `reach`
// ahead: 1 for empty claws, 2 with a gem, because the gem already fills the cell in front. With
// the corridor on row 3 and rows 0 to 6, a gem on row 5 stops empty claws after 1 step, on row 4;
// a loaded carriage entering an empty shaft gets 2 steps, to row 5, with its gem on row 6.
int CH1_CityOutscirts_MermaidMG::CountFree(const CellTypeAt& typeAt, int row, int column, int reach,
                                           int step) {
    const int edge = step > 0 ? kRows - 1 : 0;
    if (row == edge) return 0;
    // A ride that starts inside a shaft ends at the corridor. Without this stop the carriage would
    // run on into the free cells of the opposite half.
    const bool limited = row != kCorridorRow;
    int count = 0;
    for (int r = row + reach * step; typeAt(r, column) == kFree; r += step) {
        ++count;
        // This is the carriage's own row after `count` steps, not the cell just tested; with a
        // reach of 2 the two differ by one.
        const int reached = row + count * step;
        if ((limited && reached == kCorridorRow) || reached == edge) break;
    }
    return count;
}

// The order blue, green, violet from left to right is also relied on by PlaceSolution, which deals
// the gems out in that order.
int CH1_CityOutscirts_MermaidMG::ShaftColour(int column) {
    return column == 0 ? kBlue : column == 5 ? kGreen : kViolet;
}

// Requires twelve filled cells, rows 0, 1, 5 and 6 of each shaft. As there are twelve gems and
// both callers leave out the one on the claws, a loaded carriage cannot win.
bool CH1_CityOutscirts_MermaidMG::IsSorted(const GemColourAt& colourAt) {
    for (int column : {0, 5, 10}) {
        const int colour = ShaftColour(column);
        // The inner cell of each pair first, then its outer one.
        for (const auto& [inner, outer] : {std::pair{1, 0}, std::pair{5, 6}}) {
            // An empty cell is reported as colour 0, which matches no shaft colour and so fails
            // here as well.
            if (colourAt(inner, column) != colour || colourAt(outer, column) != colour) return false;
        }
    }
    return true;
}

// Each entry is column, row, colour, and its position in the list becomes the gem's index. Every
// colour occurs four times, exactly what IsSorted needs for the four cells of a shaft; a changed
// layout must keep that balance or it cannot be solved.
const std::array<CH1_CityOutscirts_MermaidMG::GemPlace, CH1_CityOutscirts_MermaidMG::kGemCount>&
CH1_CityOutscirts_MermaidMG::InitialLayout() {
    static const std::array<GemPlace, kGemCount> layout{{
        {0, 0, kGreen},
        {0, 1, kViolet},
        {0, 5, kBlue},
        {0, 6, kGreen},
        {5, 0, kViolet},
        {5, 1, kBlue},
        {5, 5, kGreen},
        {5, 6, kViolet},
        {10, 0, kBlue},
        {10, 1, kViolet},
        {10, 5, kGreen},
        {10, 6, kBlue},
    }};
    return layout;
}

// The direction is passed in because the start layout does not fix it: a reset builds a new
// Elevator, which reads the saved direction and so keeps the claws as they were.
CH1_CityOutscirts_MermaidMG::Layout CH1_CityOutscirts_MermaidMG::Layout::Initial(int direction) {
    Layout layout;
    for (int i = 0; i < kGemCount; ++i) {
        const GemPlace& place = InitialLayout()[size_t(i)];
        layout.gems[size_t(i)] = Spot{place.row, place.column, place.colour};
    }
    layout.direction = direction;
    return layout;
}

// The carried gem keeps the row and column it was taken from until it is put down. Skipping it
// here makes that former cell count as empty.
int CH1_CityOutscirts_MermaidMG::Layout::GemAt(int row, int column) const {
    for (int i = 0; i < kGemCount; ++i)
        if (i != carried && gems[size_t(i)].row == row && gems[size_t(i)].column == column) return i;
    return -1;
}

// Outside the grid gives -1, which is neither free nor occupied: it ends the counting in
// CountFree, but does not make Ride or Turn report a blocked move.
int CH1_CityOutscirts_MermaidMG::Layout::TypeAt(int row, int column) const {
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns) return -1;
    if (!IsPlayCell(row, column)) return kOccupied;
    return GemAt(row, column) >= 0 ? kOccupied : kFree;
}

int CH1_CityOutscirts_MermaidMG::Layout::ColourAt(int row, int column) const {
    const int gem = GemAt(row, column);
    return gem >= 0 ? gems[size_t(gem)].colour : 0;
}

void CH1_CityOutscirts_MermaidMG::Layout::EndRide() {
    if (IsSorted([this](int row, int column) { return ColourAt(row, column); })) won = true;
}

// A loaded carriage may enter a shaft only if the cell where its gem would hang is not occupied.
// The test comes before any change, so a refused ride leaves the layout as it was.
CH1_CityOutscirts_MermaidMG::Layout::Outcome CH1_CityOutscirts_MermaidMG::Layout::Ride(int side) {
    const int target = RideTarget(elevatorColumn, side);
    if (target < 0) return kNothing;
    if (carried >= 0 && TypeAt(elevatorRow + StepOf(direction), target) == kOccupied) return kBlocked;
    elevatorColumn = target;
    EndRide();
    return kMoved;
}

// Turning swings a carried gem to the opposite side of the carriage, hence the minus: the cell
// behind the claws must not be occupied. Empty claws can turn anywhere.
CH1_CityOutscirts_MermaidMG::Layout::Outcome CH1_CityOutscirts_MermaidMG::Layout::Turn() {
    if (carried >= 0 && TypeAt(elevatorRow - StepOf(direction), elevatorColumn) == kOccupied) return kBlocked;
    direction = direction == kClawsDown ? kClawsUp : kClawsDown;
    return kMoved;
}

// Plays a whole throw in one call: ride in, take or put down, ride back. The Elevator spreads the
// same steps over moves and timers, so a rule changed in one has to change in the other. Example
// with the corridor on row 3: at column 0, claws down on the initial layout, the count is 1, the
// carriage reaches row 4, takes the blue gem 2 from row 5 and returns by 1.
CH1_CityOutscirts_MermaidMG::Layout::Outcome CH1_CityOutscirts_MermaidMG::Layout::Throw() {
    const int step = StepOf(direction);
    const auto typeAt = [this](int row, int column) { return TypeAt(row, column); };
    const int count = CountFree(typeAt, elevatorRow, elevatorColumn, carried >= 0 ? 2 : 1, step);
    // Three free steps mean empty claws ran through the shaft without meeting a gem, so nothing
    // moves. A loaded carriage stops sooner, since its gem needs the last cell.
    if (count == 3) return kNothing;
    elevatorRow += count * step;
    const int row = elevatorRow + step;
    if (carried >= 0) {
        gems[size_t(carried)].row = row;
        gems[size_t(carried)].column = elevatorColumn;
        carried = -1;
    } else {
        const int gem = GemAt(row, elevatorColumn);
        // Neither a gem nor a free cell in front: the carriage stands between shafts, and the
        // throw does nothing.
        if (gem < 0 && count == 0) return kNothing;
        carried = gem;
    }
    // A gem directly beside the corridor is handled without a ride. The scene checks for the win
    // only when a move finishes, so EndRide is left out here too.
    if (count == 0) return kMoved;
    // The ride back to the corridor, which ends the throw.
    elevatorRow -= CountFree(typeAt, elevatorRow, elevatorColumn, 1, -step) * step;
    EndRide();
    return kMoved;
}

// Builds a compact text for comparing layouts. Gems enter by colour and not by index, so swapping
// two gems of one colour gives the same key. The carriage's row is not part of it, as a finished
// throw ends in the corridor.
std::string CH1_CityOutscirts_MermaidMG::Layout::Key() const {
    // The colours of every play cell, then the carriage.
    std::string key;
    for (int column : {0, 5, 10})
        for (int row = 0; row < kRows; ++row)
            key += char('0' + (ColourAt(row, column) == 0 ? 0 : ColourAt(row, column) - 10));
    key += char('0' + elevatorColumn / 5);
    key += direction == kClawsDown ? 'd' : 'u';
    key += char('0' + (carried >= 0 ? gems[size_t(carried)].colour - 10 : 0));
    return key;
}

// ---- The scene ----

CH1_CityOutscirts_MermaidMG::CH1_CityOutscirts_MermaidMG(TideAppBase* app)
    : MiniGameSceneBase(app, kParentId, false) {
    ForgetOnDelete(m_applyObj);
    ForgetOnDelete(m_board);
    DropOnDelete(m_buttons);
    DropOnDelete(m_skipGems);
}

CH1_CityOutscirts_MermaidMG::~CH1_CityOutscirts_MermaidMG() {
    m_skipGems.clear();
}

QuenScene* CH1_CityOutscirts_MermaidMG::Create(TideAppBase* app) {
    return new CH1_CityOutscirts_MermaidMG(app);
}

// Objects whose name contains one of the four button names become tool buttons of this scene; the
// rest go to the base class. OnToolButtonAction tells the buttons apart by name, not by the id set
// here.
BaseGameObj* CH1_CityOutscirts_MermaidMG::CreateObject(const std::string& objectName,
                                                       const SceneNodeRecord& node) {
    static const std::pair<const char*, int> kButtons[] = {
        {kButtonLeft, kLeft}, {kButtonRight, kRight}, {kButtonRotate, 8}, {kButtonThrow, 7}};
    for (const auto& [name, id] : kButtons) {
        if (objectName.find(name) == std::string::npos) continue;
        auto* button = new MgToolButtonExt(objectName, this, this, MgToolButtonExt::kFade, node, 0);
        button->SetId(id);
        button->SetDuration(kButtonPress);
        // The machine answers once the press has run its course.
        button->SetActionDelay(kButtonPress);
        m_buttons.push_back(button);
        return button;
    }
    return MiniGameSceneBase::CreateObject(objectName, node);
}

MgToolButtonExt* CH1_CityOutscirts_MermaidMG::GetButton(const std::string& name) const {
    for (MgToolButtonExt* button : m_buttons)
        if (WStringToString(button->GetName()).find(name) != std::string::npos) return button;
    return nullptr;
}

void CH1_CityOutscirts_MermaidMG::InitScene() {
    MiniGameSceneBase::InitScene();
    PlayAmbientLoop(kMermaidAmbient, true);
    if (TextML* caption = GetPanelCaption()) caption->SetTextId(kMermaidRulesText);

    // These objects are hidden but stay in the scene: the lights are later attached to a carried
    // gem, and the carriage and claw models supply sizes.
    for (const char* name : {kBlueLight, kGreenLight, kVioletLight, kElevatorTemplate})
        HideObject(name, 0.0f, 0.0f);
    for (const char* name : kGemTemplates)
        HideObject(name, 0.0f, 0.0f);
    for (const char* name : kClawTemplates)
        HideObject(name, 0.0f, 0.0f);
    for (const char* name : kUnusedButtons)
        HideObject(name, 0.0f, 0.0f);

    // The dark overlay lies over the gems and the carriage while the machine is locked.
    m_overlay = FindObject(kOverlay);
    if (m_overlay != nullptr) {
        m_overlay->SetPosition(640.0f, 384.0f);
        m_overlay->SetSize(1280.0f, 768.0f);
        m_overlay->SetAlpha(150);
        RemoveFromRender(m_overlay);
        AddToRender(m_overlay, 0);
        m_overlay->SetLayer(11);
        // In play the overlay must be invisible from the start. In the locked state it keeps alpha
        // 150 until OnVaoFinished fades it out.
        if (GetGameState() == kPlaying) m_overlay->SetAlpha(0);
    }

    switch (GetGameState()) {
    case kPlaying:
        LoadBoard();
        RestorePlatform();
        break;
    case kSolved:
        SetGuiLevel(1);
        LoadBoard();
        // A solved scene shows its board for 0.2 seconds and then goes back by itself, with the
        // GUI level raised so that Reset and Skip are refused.
        PostSceneEvent(kMermaidEventLeave, 0.2f);
        break;
    case kLocked:
        m_applyObj = new ApplyObj(this);
        break;
    default:
        break;
    }
}

// Brings back the look of a machine already raised, without replaying the animation. OnVaoFinished
// sets both values together, so before that point the scene keeps its closed look.
void CH1_CityOutscirts_MermaidMG::RestorePlatform() {
    if (!GetSceneBool(kMermaidUsedKey, false)) return;
    HideObject(kPatch, 0.0f, 0.0f);
    HideObject(kClosePanel, 0.0f, 0.0f);
    if (GetSceneBool(kAnimPlayedKey, false)) ShowVaoLastFrame(kPlatformVao, 0.0f);
}

// Starts the raising but does not finish it: the state stays locked and the figure stays in the
// inventory until OnVaoFinished. If the player leaves during the animation, the figure can be
// applied again. The board is loaded first, so it is there when the platform moves.
void CH1_CityOutscirts_MermaidMG::OnMermaidMounted() {
    PlaySound(kSoundInsert);
    SetGuiLevel(1);
    if (auto* panel = dynamic_cast<InventoryPanel*>(GetInventoryPanel()))
        panel->HideHandItem(kMermaidHandFade);
    HideObject(kPatch, 0.0f, 0.0f);
    LoadBoard();
    PostSceneEvent(kMermaidEventRaise, 0.2f);
}

void CH1_CityOutscirts_MermaidMG::OnEvent(int id) {
    switch (id) {
    case kMermaidEventLeave:
        // Leaving is done by passing a mouse press to the back area's own listener. If that area
        // is absent, disabled or has no listener, the scene stays open.
        if (MotionCatcherTeleport* back = GetBackCatcher();
            back != nullptr && !back->IsDisabled() && back->GetMouseListener() != nullptr)
            back->GetMouseListener()->OnMouseDown(back, back->GetX(), back->GetY(), 0, 1);
        break;
    case kMermaidEventRaise:
        SetSceneBool(kTimerUpKey, true);
        PlayVao(kPlatformVao, 0.0f);
        HideObject(kClosePanel, 0.0f, 0.0f);
        break;
    case kMermaidEventTurned:
        SetGuiLevel(0);
        break;
    case kMermaidEventSolution:
        PlaceSolution();
        break;
    default:
        MiniGameSceneBase::OnEvent(id);
        break;
    }
}

void CH1_CityOutscirts_MermaidMG::OnVaoFinished(VertexAnimObj* obj) {
    // Animations other than the platform's belong to the base class. The platform's end completes
    // the mounting: it unlocks the GUI, uses up the figure, starts play and saves that the machine
    // is raised.
    if (obj == nullptr || obj->GetName() != StringToWString(kPlatformVao)) {
        MiniGameSceneBase::OnVaoFinished(obj);
        return;
    }
    SetGuiLevel(0);
    MarkHintDone(kHintPlatform);
    if (InventoryPanelBase* panel = GetInventoryPanel()) {
        if (auto* view = dynamic_cast<InventoryPanel*>(panel)) view->ShowHandItem(kMermaidHandFade);
        // The figure is on the mounting for good; should the hand have let it go meanwhile, it
        // leaves the inventory all the same.
        if (panel->GetHandItem() == kMermaidItem)
            panel->ConsumeHandItem();
        else
            panel->RemoveItem(kMermaidItem);
    }
    SetGameState(kPlaying);
    SetSceneBool(kMermaidUsedKey, true);
    SetSceneBool(kAnimPlayedKey, true);
    if (m_overlay != nullptr) m_overlay->FadeTo(0, 0.5f, 0);
}

// Runs after the button's press delay, so the board and the state are checked again at this point.
// Throw plays no sound here because Elevator::Ride plays its own for each trip.
void CH1_CityOutscirts_MermaidMG::OnToolButtonAction(int /*id*/, MgToolButtonExt* button) {
    if (button == nullptr || m_board == nullptr || GetGameState() != kPlaying) return;
    Elevator* elevator = m_board->GetElevator();
    const std::string name = WStringToString(button->GetName());
    if (name.find(kButtonLeft) != std::string::npos) {
        elevator->MoveAlongRow(kLeft);
        PlaySound(kSoundMove);
    } else if (name.find(kButtonRight) != std::string::npos) {
        PlaySound(kSoundMove);
        elevator->MoveAlongRow(kRight);
    } else if (name.find(kButtonRotate) != std::string::npos) {
        PlaySound(kSoundMove);
        elevator->Flip(kFlipSeconds);
        SetGuiLevel(1);
        // Slightly later than the 0.3 second turn and the shadow timer, so the controls come back
        // once both are due. The lock is also taken when Flip refuses a blocked turn.
        PostSceneEvent(kMermaidEventTurned, 0.31f);
    } else if (name.find(kButtonThrow) != std::string::npos) {
        elevator->Act();
    }
}

// The state is set to solved first, which makes Board::CheckWin ignore later arrivals. The scene
// then closes after 1.5 seconds.
void CH1_CityOutscirts_MermaidMG::Win() {
    SetGuiLevel(1);
    SetGameState(kSolved);
    SaveBoard();
    MarkHintDone(kHintWin);
    PostSceneEvent(kMermaidEventLeave, 1.5f);
}

// Refused while a move or another skip holds the GUI level. The gems fade out in 0.5 seconds and
// are remembered in m_skipGems; PlaceSolution moves them at 1.0 second, while they are invisible.
void CH1_CityOutscirts_MermaidMG::Skip() {
    if (GetGuiLevel() != 0) return;
    MiniGameSceneBase::Skip();
    SetGuiLevel(1);
    m_skipGems.clear();
    if (m_board != nullptr)
        for (Gem* gem : m_board->GetGems()) {
            gem->FadeTo(0, 0.5f, 0);
            m_skipGems.push_back(gem);
        }
    for (const char* name : {kBlueLight, kGreenLight, kVioletLight})
        HideObject(name, 0.5f, 0.0f);
    PostSceneEvent(kMermaidEventSolution, 1.0f);
}

void CH1_CityOutscirts_MermaidMG::PlaceSolution() {
    // A carried gem is attached to the carriage, so it must be let go before it is given a
    // position of its own.
    if (m_board != nullptr && m_board->GetElevator()->IsCarrying()) m_board->GetElevator()->DropLoad();
    std::vector<Gem*> sorted;
    for (int colour : {kBlue, kGreen, kViolet})
        for (Gem* gem : m_skipGems)
            if (gem->GetColour() == colour) sorted.push_back(gem);
    static const int kRowsOfShaft[] = {0, 1, 5, 6};
    for (size_t i = 0; i < sorted.size() && i < size_t(kGemCount); ++i) {
        // Four gems per shaft, in the colour order used above. For i = 6, the third green gem, the
        // row is kRowsOfShaft[2] = 5 and the column 1 x 5 = 5, at x 532.5 and y 413.
        const FPoint at = GridPosition(kRowsOfShaft[i % 4], int(i / 4) * 5);
        sorted[i]->SetPosition(at.x, at.y);
        sorted[i]->FadeTo(255, 0.5f, 0);
    }
    Win();
}

// Builds a fresh board and saves it at once, so leaving afterwards cannot bring back the old
// positions. The 0.5 second lock also refuses a second reset during that time.
void CH1_CityOutscirts_MermaidMG::Reset() {
    if (GetGuiLevel() != 0) return;
    PlaySound(kSoundMove);
    SetGuiLevel(1);
    SetGuiLevelDelayed(0, 0.5f);
    RemoveBoard();
    MakeBoard();
    m_board->BuildInitialLayout();
    SaveBoard();
}

void CH1_CityOutscirts_MermaidMG::MakeBoard() {
    m_board = new Board(this);
}

// Takes a board apart, and does nothing without one. The order matters: the load and its light are
// freed first, then the shared shadow, and only then the carriage and gems go, so the scene's own
// objects are no longer attached to what is removed.
void CH1_CityOutscirts_MermaidMG::RemoveBoard() {
    if (m_board == nullptr) return;
    Elevator* elevator = m_board->GetElevator();
    if (elevator->IsCarrying()) elevator->DropLoad();
    if (BaseGameObj* shadow = FindObject(kShadow)) shadow->Detach();
    elevator->Remove();
    for (Gem* gem : m_board->GetGems()) {
        if (gem->GetShadow() != nullptr) gem->GetShadow()->SetAlpha(0);
        gem->Remove();
    }
    // The list holds plain pointers to the gems just removed, so it must not outlive them.
    m_skipGems.clear();
    m_board->Remove();
    m_board = nullptr;
}

void CH1_CityOutscirts_MermaidMG::SaveBoard() {
    if (m_board == nullptr) return;
    for (Gem* gem : m_board->GetGems()) {
        // For gems the key ending in x stores the row and the one ending in y the column, while
        // the carriage's x key stores its column. LoadBoard reads them the same way; swapping one
        // side alone would scatter the gems of existing saves.
        SetSceneInt(GemKey(gem->GetIndex(), "GemPos_x"), gem->GetRow());
        SetSceneInt(GemKey(gem->GetIndex(), "GemPos_y"), gem->GetColumn());
        SetSceneInt(GemKey(gem->GetIndex(), "GemType"), gem->GetColour());
    }
    const Elevator* elevator = m_board->GetElevator();
    SetSceneInt(kElevatorColumnKey, elevator->GetColumn());
    SetSceneInt(kElevatorRowKey, elevator->GetRow());
    SetSceneInt(kDirectionKey, elevator->GetDirection());
    SetSceneBool(kCarryingKey, elevator->IsCarrying());
    // The value -1 stands for empty claws. A carried gem is still saved with the cell it came
    // from, and LoadBoard frees that cell again through Hold.
    SetSceneInt(kCaughtKey, elevator->IsCarrying() && elevator->GetCarried() != nullptr
                                ? elevator->GetCarried()->GetIndex()
                                : -1);
}

void CH1_CityOutscirts_MermaidMG::LoadBoard() {
    RemoveBoard();
    MakeBoard();
    // The first load lays out the start position and saves it; later loads rebuild the board from
    // the saved values. The flag keeps a new game from reading twelve gems that were never
    // written.
    if (!GetSceneBool(kBoardBuiltKey, false)) {
        m_board->BuildInitialLayout();
        SetSceneBool(kBoardBuiltKey, true);
        SaveBoard();
        return;
    }
    for (int i = 0; i < kGemCount; ++i) {
        const int row = GetSceneInt(GemKey(i, "GemPos_x"), 0);
        const int column = GetSceneInt(GemKey(i, "GemPos_y"), 0);
        const int colour = GetSceneInt(GemKey(i, "GemType"), kGreen);
        m_board->AddGem(new Gem(this, row, column, colour, i));
        // CellAt takes the column first, unlike Board::GemAt, which takes the row first. Both are
        // plain integers, so a swapped call would still compile.
        if (Cell* cell = m_board->CellAt(column, row)) cell->type = kOccupied;
    }
    Elevator* elevator = m_board->GetElevator();
    // The board is saved as a throw puts a gem down, while the carriage still rides back out of the
    // shaft; a game closed then finds it there. Every throw ends in the corridor, so it stands there.
    int row = GetSceneInt(kElevatorRowKey, kCorridorRow);
    if (row != kCorridorRow) {
        logMessage("CH1_CityOutscirts_MermaidMG: the carriage was saved on row %d, inside a shaft; it stands "
                   "in the corridor (row %d)",
                   row, kCorridorRow);
        row = kCorridorRow;
    }
    // The direction is not read here, since the Elevator constructor has already taken it from the
    // saved values. The carriage must be placed before the shadow and the carried gem are attached
    // to it.
    elevator->PlaceAt(row, GetSceneInt(kElevatorColumnKey, 4));
    if (BaseGameObj* shadow = FindObject(kShadow)) shadow->Detach();
    elevator->AttachShadow();
    // This comes after the loop above because the index can be resolved only when the gems exist.
    // Hold then also frees the cell that the loop marked as occupied for this gem.
    const int caught = GetSceneInt(kCaughtKey, -1);
    if (caught != -1)
        if (Gem* gem = m_board->GemByIndex(caught)) elevator->Hold(gem);
}

// Copies the sprites' logical state into a Layout, so the rules can be tried without moving
// anything. Without a board the default layout is returned.
CH1_CityOutscirts_MermaidMG::Layout CH1_CityOutscirts_MermaidMG::Snapshot() const {
    Layout layout;
    if (m_board == nullptr) return layout;
    for (Gem* gem : m_board->GetGems())
        if (gem->GetIndex() >= 0 && gem->GetIndex() < kGemCount)
            layout.gems[size_t(gem->GetIndex())] =
                Layout::Spot{gem->GetRow(), gem->GetColumn(), gem->GetColour()};
    const Elevator* elevator = m_board->GetElevator();
    layout.elevatorColumn = elevator->GetColumn();
    layout.elevatorRow = elevator->GetRow();
    layout.direction = elevator->GetDirection();
    layout.carried = elevator->GetCarried() != nullptr ? elevator->GetCarried()->GetIndex() : -1;
    layout.won = GetGameState() == kSolved;
    return layout;
}

// ---- The click area ----

CH1_CityOutscirts_MermaidMG::ApplyObj::ApplyObj(CH1_CityOutscirts_MermaidMG* owner)
    : Tide::ApplyObj(owner), m_game(owner) {}

bool CH1_CityOutscirts_MermaidMG::ApplyObj::IsPart(const std::wstring& item) const {
    return item == kMermaidItem;
}

// The click area removes itself, so the figure cannot be applied a second time while the platform
// rises. A later visit to a still locked scene creates a new one.
void CH1_CityOutscirts_MermaidMG::ApplyObj::OnPartApplied(const std::wstring& /*item*/) {
    // The figure stays held until the platform is up: the click is the machine's, so the panel keeps
    // the figure on the cursor rather than sending it back.
    m_game->SuppressNextInventoryClick();
    Remove();
    m_game->OnMermaidMounted();
}

// ---- Gem ----

CH1_CityOutscirts_MermaidMG::Gem::Gem(CH1_CityOutscirts_MermaidMG* owner, int row, int column, int colour,
                                      int index)
    : AnimSprite(owner), m_row(row), m_column(column), m_colour(colour), m_index(index) {
    // A colour other than blue or violet gets the green pictures.
    const char* name = colour == kBlue ? "blue" : colour == kViolet ? "violet" : "green";
    SetImage(StrFormat("IMAGE_CH1-CityOutscirts-MermaidMG_%s-texture_a", name));
    SetSize(77.0f, 77.0f);
    SetLayer(25);
    const FPoint at = GridPosition(row, column);
    SetPosition(at.x, at.y);
    owner->AddToRender(this, 0);

    m_shadow = new AnimSprite(owner);
    m_shadow->SetImage(StrFormat("IMAGE_CH1-CityOutscirts-MermaidMG_%s-texture_s", name));
    m_shadow->SetSize(66.0f, 66.0f);
    m_shadow->SetLayer(26);
    owner->AddToRender(m_shadow, 0);
    m_shadow->AttachTo(this, false, false, false, true, 0.5f, 0.5f);
}

// Updates the gem's own cell and its picture, but not the board's cell types; the caller has to
// mark the new cell as occupied.
void CH1_CityOutscirts_MermaidMG::Gem::SetCell(int row, int column) {
    m_row = row;
    m_column = column;
    const FPoint at = GridPosition(row, column);
    SetPosition(at.x, at.y);
}

// ---- Elevator ----

CH1_CityOutscirts_MermaidMG::Elevator::Elevator(CH1_CityOutscirts_MermaidMG* owner)
    : AnimSprite(owner), m_owner(owner) {
    // A saved value other than kClawsUp counts as claws down, so a damaged or absent value still
    // gives a valid direction.
    m_direction = GetSceneInt(kDirectionKey, kClawsDown) == kClawsUp ? kClawsUp : kClawsDown;
    BaseGameObj* shadow = owner->FindObject(kShadow);
    if (shadow != nullptr) {
        shadow->Detach();
        shadow->SetLayer(26);
        shadow->AttachTo(this, false, false, false, false, 0.5f, 0.5f);
    }
    SetImage(kElevatorImage);
    if (BaseGameObj* model = owner->FindObject(kElevatorTemplate))
        SetSize(model->GetWidth(), model->GetHeight());
    const FPoint at = GridPosition(kCorridorRow, 5);
    SetPosition(at.x, at.y);

    auto makeClaw = [&](const char* image, const char* model, float u) {
        auto* claw = new AnimSprite(owner);
        claw->SetImage(image);
        const BaseGameObj* shape = owner->FindObject(model);
        claw->SetSize(shape != nullptr ? shape->GetWidth() : claw->GetWidth(), 35.0f);
        claw->SetLayer(25);
        owner->AddToRender(claw, 0);
        claw->AttachTo(this, true, false, false, true, u, 0.4f);
        return claw;
    };
    m_leftClaw = makeClaw(kClawLeftImage, kClawTemplates[1], 1.0f);
    m_rightClaw = makeClaw(kClawRightImage, kClawTemplates[0], -0.9f);
    if (m_direction == kClawsUp) {
        // The shadow is taken off before the half turn so that it does not rotate with the
        // carriage. It is then attached with negated offsets, matching AttachShadow.
        if (shadow != nullptr) shadow->Detach();
        SetRotation(180.0f);
        if (shadow != nullptr) shadow->AttachTo(this, false, false, false, false, -0.5f, -0.5f);
    }
    m_greenLight = owner->FindObject(kGreenLight);
    m_blueLight = owner->FindObject(kBlueLight);
    m_violetLight = owner->FindObject(kVioletLight);
    // The lights are shared scene objects too. They start invisible, and Catch or Hold shows the
    // one that matches the gem's colour.
    for (BaseGameObj* light : {m_greenLight, m_blueLight, m_violetLight})
        if (light != nullptr) light->SetAlpha(0);
    SetLayer(25);
    owner->AddToRender(this, 0);
}

// The counterpart of Layout::TypeAt, read from the stored cell types, which Catch, Hold and the
// release timer must therefore keep up to date. It gives -1 outside the grid or without a board.
int CH1_CityOutscirts_MermaidMG::Elevator::TypeAt(int row, int column) const {
    const Board* board = m_owner->GetBoard();
    const Cell* cell = board != nullptr ? board->CellAt(column, row) : nullptr;
    return cell != nullptr ? cell->type : -1;
}

BaseGameObj* CH1_CityOutscirts_MermaidMG::Elevator::LightFor(int colour) const {
    return colour == kGreen ? m_greenLight : colour == kBlue ? m_blueLight : m_violetLight;
}

void CH1_CityOutscirts_MermaidMG::Elevator::PlaceAt(int row, int column) {
    m_row = row;
    m_column = column;
    const FPoint at = GridPosition(row, column);
    SetPosition(at.x, at.y);
}

// Rides to the next shaft. With m_return false, the arrival goes straight to saving and the win
// check in OnMoveFinished. A gem on the claws blocks the ride when its cell in the target shaft is
// occupied.
void CH1_CityOutscirts_MermaidMG::Elevator::MoveAlongRow(int side) {
    const int target = RideTarget(m_column, side);
    if (target < 0) return;
    if (m_carrying && TypeAt(m_row + StepOf(m_direction), target) == kOccupied) {
        HoMsg::ShowText(kBlockedText, 0.0f);
        return;
    }
    m_owner->SetGuiLevel(1);
    m_owner->SetGuiLevelDelayed(0, kBusySeconds);
    const FPoint at = GridPosition(m_row, target);
    MoveTo(kRideSpeed, true, at.x, at.y);
    // The column changes at once, while the picture is still travelling; the lock set above keeps
    // further moves from starting in between.
    m_column = target;
}

void CH1_CityOutscirts_MermaidMG::Elevator::Act() {
    // Marks the coming arrival as the working end of a throw, so that OnMoveFinished operates the
    // claws instead of ending the move.
    m_return = true;
    if (m_direction == kClawsUp)
        MoveUp(m_carrying ? 2 : 1);
    else
        MoveDown(m_carrying ? 2 : 1);
}

void CH1_CityOutscirts_MermaidMG::Elevator::MoveDown(int reach) {
    Ride(reach, 1);
}

void CH1_CityOutscirts_MermaidMG::Elevator::MoveUp(int reach) {
    Ride(reach, -1);
}

// Serves both trips of a throw. A count of 3 means an empty shaft and cancels it; 0 lets the claws
// work on the spot; otherwise the carriage moves and OnMoveFinished carries on.
void CH1_CityOutscirts_MermaidMG::Elevator::Ride(int reach, int step) {
    PlaySound(kSoundTake);
    m_owner->SetGuiLevel(1);
    m_owner->SetGuiLevelDelayed(0, kBusySeconds);
    const int count =
        CountFree([this](int row, int column) { return TypeAt(row, column); }, m_row, m_column, reach, step);
    if (count == 3) {
        m_return = false;
        return;
    }
    if (count == 0) {
        // Clearing the flag makes the ride-back timer started by Release or Catch do nothing,
        // since the carriage has not left its row.
        m_return = false;
        if (m_carrying)
            Release();
        else
            Catch();
        return;
    }
    m_row += count * step;
    const FPoint at = GridPosition(m_row, m_column);
    MoveTo(kRideSpeed, true, at.x, at.y);
}

// Reached at both ends of a throw and after a sideways ride. The flag is still set at the shaft
// end, where the claws work next; otherwise the move is complete, and the board is saved and
// checked.
void CH1_CityOutscirts_MermaidMG::Elevator::OnMoveFinished() {
    AnimSprite::OnMoveFinished();
    if (m_return) {
        m_owner->SetGuiLevel(1);
        m_owner->SetGuiLevelDelayed(0, kBusySeconds);
        if (m_carrying)
            Release();
        else
            Catch();
        return;
    }
    m_owner->SaveBoard();
    if (Board* board = m_owner->GetBoard()) board->CheckWin();
}

// Takes the gem in front of the claws. It is first nudged 10 units towards the carriage, and
// kTimerHold attaches it at 0.3 seconds. The cell is freed at once, while the gem's own row and
// column stay as they were.
void CH1_CityOutscirts_MermaidMG::Elevator::Catch() {
    const int step = StepOf(m_direction);
    Board* board = m_owner->GetBoard();
    Gem* gem = board != nullptr ? board->GemAt(m_row + step, m_column) : nullptr;
    if (gem != nullptr) {
        m_carried = gem;
        m_carrying = true;
        gem->MoveTo(kNudgeSpeed, true, gem->GetX(), gem->GetY() - kNudge * float(step));
        SetTimer(0.3f, kTimerHold);
        if (Cell* cell = board->CellAt(m_column, m_row + step)) cell->type = kFree;
        m_light = LightFor(gem->GetColour());
        if (m_light != nullptr) {
            m_light->Detach();
            m_light->AttachTo(gem, false, false, false, false, 0.0f, 0.0f);
            m_light->SetAlpha(255);
        }
    }
    // Nothing to take (a carriage off the shafts): it only rides back.
    SetTimer(0.29f, kTimerRideBack);
}

// Only the flag is cleared here; m_carried stays set until kTimerLet, and that combination marks a
// gem being put down.
void CH1_CityOutscirts_MermaidMG::Elevator::Release() {
    m_carrying = false;
    if (m_carried != nullptr) {
        const float step = float(StepOf(m_direction));
        m_carried->MoveTo(kNudgeSpeed, true, m_carried->GetX(), m_carried->GetY() + kNudge * step);
    }
    // The gem must be let go before the carriage leaves. kTimerLet derives the gem's cell from
    // m_row, which the ride back changes at once, so the reverse order would put the gem in the
    // wrong cell.
    SetTimer(0.29f, kTimerLet);
    SetTimer(0.3f, kTimerRideBack);
}

// Restores a saved load in one step, without the nudge and timers of Catch. The gem's row and
// column are those of its former cell, which is freed here.
void CH1_CityOutscirts_MermaidMG::Elevator::Hold(Gem* gem) {
    m_carried = gem;
    m_carrying = true;
    gem->AttachTo(this, true, false, false, false, 0.0f, kHoldOffset);
    m_light = LightFor(gem->GetColour());
    if (m_light != nullptr) {
        m_light->Detach();
        m_light->AttachTo(gem, false, false, false, false, 0.0f, 0.0f);
        m_light->SetAlpha(255);
    }
    if (Board* board = m_owner->GetBoard())
        if (Cell* cell = board->CellAt(gem->GetColumn(), gem->GetRow())) cell->type = kFree;
}

// Lets the gem go without putting it into a cell: neither its row and column nor the cell types
// change. That suits a board about to be removed or gems about to be rearranged, not a normal
// release.
void CH1_CityOutscirts_MermaidMG::Elevator::DropLoad() {
    if (m_light != nullptr) {
        m_light->Detach();
        m_light->SetAlpha(0);
        m_light = nullptr;
    }
    if (m_carried != nullptr) m_carried->Detach();
    m_carried = nullptr;
    m_carrying = false;
}

void CH1_CityOutscirts_MermaidMG::Elevator::OnTimer(int id) {
    switch (id) {
    case kTimerShadow:
        AttachShadow();
        break;
    case kTimerRideBack:
        if (!m_return) break;
        // Cleared before the ride, so that the next arrival ends the throw instead of working the
        // claws again.
        m_return = false;
        // The carriage backs away from the side its claws face. A reach of 1 is right even with a
        // load, because the gem hangs on the other side and the cell ahead is the first to test.
        if (m_direction == kClawsDown)
            MoveUp(1);
        else
            MoveDown(1);
        break;
    case kTimerHold:
        if (m_carried != nullptr && m_carrying) {
            m_carried->AttachTo(this, true, false, false, false, 0.0f, kHoldOffset);
            m_owner->SaveBoard();
        }
        break;
    case kTimerLet:
        // The gem settles in the cell in front of the claws: the cell becomes occupied, the gem
        // gets its new row and column, and its light goes out. The save that follows can still
        // hold a carriage row inside the shaft.
        if (m_carried != nullptr && !m_carrying) {
            const int row = m_row + StepOf(m_direction);
            m_carried->Detach();
            if (Board* board = m_owner->GetBoard())
                if (Cell* cell = board->CellAt(m_column, row)) cell->type = kOccupied;
            m_carried->SetCell(row, m_column);
            m_carried = nullptr;
            if (m_light != nullptr) {
                m_light->SetAlpha(0);
                m_light->Detach();
                m_light = nullptr;
            }
            m_owner->SaveBoard();
        }
        break;
    default:
        AnimSprite::OnTimer(id);
        break;
    }
}

// Turns the carriage by 180 degrees, unless a carried gem would swing into an occupied cell. The
// shadow is detached for the turn and put back by kTimerShadow with the offset for the new
// direction.
void CH1_CityOutscirts_MermaidMG::Elevator::Flip(float seconds) {
    if (m_carrying && TypeAt(m_row - StepOf(m_direction), m_column) == kOccupied) {
        HoMsg::ShowText(kBlockedText, 0.0f);
        return;
    }
    if (BaseGameObj* shadow = m_owner->FindObject(kShadow)) shadow->Detach();
    SetTimer(0.3f, kTimerShadow);
    RotateTo(GetRotation() + 180.0f, seconds, 1);
    m_direction = m_direction == kClawsDown ? kClawsUp : kClawsDown;
    m_owner->SaveBoard();
}

// The offset changes sign with the carriage's half turn, which keeps the shadow on the same side
// on screen. Detaching first allows a call while the shadow is still attached.
void CH1_CityOutscirts_MermaidMG::Elevator::AttachShadow() {
    BaseGameObj* shadow = m_owner->FindObject(kShadow);
    if (shadow == nullptr) return;
    shadow->Detach();
    const float offset = m_direction == kClawsUp ? -0.5f : 0.5f;
    shadow->AttachTo(this, false, false, false, false, offset, offset);
}

// ---- Board ----

CH1_CityOutscirts_MermaidMG::Board::Board(CH1_CityOutscirts_MermaidMG* owner)
    : AnimSprite(owner), m_owner(owner) {
    m_cells.assign(kRows, std::vector<Cell*>(kColumns, nullptr));
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            Cell* cell = new Cell(owner);
            // These cells stay occupied for good, so the vertical rules need no separate test for
            // the gaps between shafts.
            if (!IsPlayCell(row, column)) cell->type = kOccupied;
            m_cells[size_t(row)][size_t(column)] = cell;
        }
    SetAlpha(0);
    owner->AddToRender(this, 0);
    m_elevator = new Elevator(owner);
}

// The cells belong to the board and are deleted here. The gems and the carriage are scene sprites
// that RemoveBoard removes, so their pointers are merely dropped.
CH1_CityOutscirts_MermaidMG::Board::~Board() {
    for (auto& row : m_cells)
        for (Cell* cell : row)
            delete cell;
    m_cells.clear();
    m_gems.clear();
}

CH1_CityOutscirts_MermaidMG::Cell* CH1_CityOutscirts_MermaidMG::Board::CellAt(int column, int row) const {
    if (column < 0 || column >= kColumns || row < 0 || row >= kRows) return nullptr;
    return m_cells[size_t(row)][size_t(column)];
}

// Takes the row first, unlike CellAt. The gem in the claws is skipped, since its stored cell is
// the one it was taken from.
CH1_CityOutscirts_MermaidMG::Gem* CH1_CityOutscirts_MermaidMG::Board::GemAt(int row, int column) const {
    for (Gem* gem : m_gems)
        if (gem->GetRow() == row && gem->GetColumn() == column && gem != m_elevator->GetCarried()) return gem;
    return nullptr;
}

CH1_CityOutscirts_MermaidMG::Gem* CH1_CityOutscirts_MermaidMG::Board::GemByIndex(int index) const {
    for (Gem* gem : m_gems)
        if (gem->GetIndex() == index) return gem;
    return nullptr;
}

void CH1_CityOutscirts_MermaidMG::Board::BuildInitialLayout() {
    for (int i = 0; i < kGemCount; ++i) {
        const GemPlace& place = InitialLayout()[size_t(i)];
        m_gems.push_back(new Gem(m_owner, place.row, place.column, place.colour, i));
        if (Cell* cell = CellAt(place.column, place.row)) cell->type = kOccupied;
    }
}

void CH1_CityOutscirts_MermaidMG::Board::CheckWin() {
    // A gem on the claws is no gem of its former cell.
    const bool sorted = IsSorted([this](int row, int column) {
        const Gem* gem = GemAt(row, column);
        return gem != nullptr ? gem->GetColour() : 0;
    });
    // The state test lets the win happen once: Win sets the solved state, and later arrivals then
    // change nothing.
    if (sorted && m_owner->GetGameState() == kPlaying) m_owner->Win();
}

} // namespace Tide
