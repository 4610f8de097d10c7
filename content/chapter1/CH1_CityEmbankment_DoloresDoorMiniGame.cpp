/*
 * Takes the door puzzle from locked through playing to solved. InitScene builds the board and sets
 * the scene up for the state it finds; placing the second part moves on to playing and opens the
 * cover. Steps that take time are chained by posted events: an arrow moves the board and posts the
 * end of the move, which posts the win when the board is solved, which posts the leaving. The GUI
 * level is raised to 1 at the start of such a step, and input stays blocked until a later step
 * lowers it.
 */
#include "content/chapter1/CH1_CityEmbankment_DoloresDoorMiniGame.h"

#include "core/NamedValueStore.h"
#include "content/chapter1/CH1_CityEmbankment_DoloresDoorMiniGameApplyObj.h"
#include "content/chapter1/CH1_CityEmbankment_DoloresDoorMiniGameBoard.h"
#include "content/shared/LocationState.h"
#include "content/shared/MiniGamePieces.h"
#include "framework/AnimSprite.h"
#include "framework/EaseType.h"
#include "framework/SoundEffectTable.h"
#include "framework/TextML.h"
#include "scenes/InventoryPanelBase.h"
#include "scenes/MgToolButtonExt.h"
#include "scenes/MotionCatcherTeleport.h"
#include "scenes/SceneAmbient.h"
#include "scenes/SceneLightMap.h"
#include "scenes/SceneNodeRecord.h"
#include "scenes/VertexAnimObj.h"

#include <vector>

namespace Tide {

namespace {

using DoorGame = CH1_CityEmbankment_DoloresDoorMiniGame;

// The arrows' slots in the scene: left, right, up, down.
int ButtonSlot(int id) {
    switch (id) {
    case DoorGame::kButtonLeft:
        return 0;
    case DoorGame::kButtonRight:
        return 1;
    case DoorGame::kButtonUp:
        return 2;
    case DoorGame::kButtonDown:
        return 3;
    default:
        // GetButton tests for this before it indexes m_buttons.
        return -1;
    }
}

// An arrow takes the pointer in a diamond touching the middles of its four sides.
const std::vector<FPoint> kButtonShape{
    {-0.010f, -1.000f}, {1.000f, -0.005f}, {0.010f, 1.000f}, {-1.000f, 0.015f}};

bool DoorGameHas(const std::string& name, const char* part) {
    return name.find(part) != std::string::npos;
}

} // namespace

DoorGame::CH1_CityEmbankment_DoloresDoorMiniGame(TideAppBase* app)
    : MiniGameSceneBase(app, kParentId, false) {
    // The board is not registered here; DeleteObject clears m_board by hand.
    ForgetOnDelete(m_applyObj);
    ForgetOnDelete(m_buttons);
    DropOnDelete(m_finishLamps);
    ForgetOnDelete(m_chipLight);
    ForgetOnDelete(m_coverLight);
    ForgetOnDelete(m_final);
}

DoorGame::~CH1_CityEmbankment_DoloresDoorMiniGame() {
    m_finishLamps.clear();
}

QuenScene* DoorGame::Create(TideAppBase* app) {
    return new CH1_CityEmbankment_DoloresDoorMiniGame(app);
}

// ---- Building ----

BaseGameObj* DoorGame::CreateObject(const std::string& objectName, const SceneNodeRecord& node) {
    const std::pair<const char*, int> buttons[] = {{"right-button-in", kButtonRight},
                                                   {"left-button-in", kButtonLeft},
                                                   {"top-button-in", kButtonUp},
                                                   {"lower-button-in", kButtonDown}};
    // The first part found in the name decides. All four ids have a slot, so ButtonSlot cannot
    // give -1 here.
    for (const auto& [part, id] : buttons) {
        if (!DoorGameHas(objectName, part)) continue;
        auto* button = new MgToolButtonExt(objectName, this, this, MgToolButtonExt::kFade, node, 0);
        m_buttons[static_cast<size_t>(ButtonSlot(id))] = button;
        return button;
    }
    if (DoorGameHas(objectName, "texture-pearl_f-")) {
        m_pearlTemplate = CreateSceneSprite(this, node);
        m_pearlTemplate->SetAlpha(0);
        return m_pearlTemplate;
    }
    if (DoorGameHas(objectName, "-from-cover_lm2")) {
        // Not darkened here, unlike the lights below; InitScene does it.
        m_coverLight = CreateSceneLightMap(this, node);
        return m_coverLight;
    }
    if (DoorGameHas(objectName, "_chip-light_lm2")) {
        m_chipLight = CreateSceneLightMap(this, node);
        Darken(m_chipLight);
        return m_chipLight;
    }
    if (DoorGameHas(objectName, "-finish-lamp_lm2")) {
        SceneLightMap* lamp = CreateSceneLightMap(this, node);
        Darken(lamp);
        m_finishLamps.push_back(lamp);
        return lamp;
    }
    return nullptr;
}

// Stops the light and takes it to alpha 0 at once. CancelAllTimers and Resume, as in OnPartPlaced
// and the win, set it going again.
void DoorGame::Darken(SceneLightMap* light) {
    if (light == nullptr) return;
    light->CancelAllTimers();
    light->Pause();
    light->FadeTo(0, 0.0f, Linear);
}

void DoorGame::InitScene() {
    MiniGameSceneBase::InitScene();
    PlayAmbientLoop(kAmbient, true);
    if (TextML* caption = GetPanelCaption()) caption->SetTextId(kRulesText);
    Darken(m_coverLight);

    m_yellowPart = FindAnimSprite(kYellowSprite);
    m_violetPart = FindAnimSprite(kVioletSprite);
    m_final = CreateSceneVao(this, kFinalAnimation);
    m_final->SetLayer(kFinalLayer);
    m_coverLeft = FindAnimSprite(kCoverLeft);
    m_coverRight = FindAnimSprite(kCoverRight);

    const std::pair<int, int> ids[] = {{kButtonDown, kButtonDown},
                                       {kButtonUp, kButtonUp},
                                       {kButtonRight, kButtonRight},
                                       {kButtonLeft, kButtonLeft}};
    for (const auto& [slotId, id] : ids) {
        MgToolButtonExt* button = GetButton(slotId);
        if (button == nullptr) continue;
        button->SetId(id);
        button->SetDuration(kMoveSeconds);
        button->SetActionDelay(kMoveSeconds);
        button->SetPolygon(kButtonShape);
    }

    // Made before the switch, whose three states save or load it.
    m_board = new Board(this);

    switch (GetGameState()) {
    case kLocked:
        // The sprite shows while its part is missing and is hidden once that part is placed.
        if (m_yellowPart != nullptr) m_yellowPart->SetAlpha(IsPartPlaced(true) ? 0 : 255);
        if (m_violetPart != nullptr) m_violetPart->SetAlpha(IsPartPlaced(false) ? 0 : 255);
        m_applyObj = new ApplyObj(this);
        // Stores the starting layout, so a later visit in the playing state has one to load even
        // if no move was made.
        m_board->Save();
        break;
    case kPlaying:
        if (m_yellowPart != nullptr) m_yellowPart->SetAlpha(0);
        if (m_violetPart != nullptr) m_violetPart->SetAlpha(0);
        // The negative time opens the cover without a slide and gives input back at once.
        OpenCover(-1.0f);
        m_board->Load();
        break;
    case kSolved:
        if (m_yellowPart != nullptr) m_yellowPart->SetAlpha(0);
        if (m_violetPart != nullptr) m_violetPart->SetAlpha(0);
        // Nothing is left to play: input is blocked while the scene waits to leave by itself.
        SetGuiLevel(1);
        m_board->Load();
        PostSceneEvent(kEventLeave, kSolvedLeaveDelay);
        break;
    default:
        break;
    }
}

void DoorGame::DeleteObject(BaseGameObj* obj) {
    if (obj != nullptr) {
        // The board is forgotten before it is asked to forget the object.
        if (obj == static_cast<BaseGameObj*>(m_board)) m_board = nullptr;
        // Runs before the base call, so the board lets go of the object first.
        if (m_board != nullptr) m_board->Forget(obj);
    }
    MiniGameSceneBase::DeleteObject(obj);
}

MgToolButtonExt* DoorGame::GetButton(int id) const {
    const int slot = ButtonSlot(id);
    return slot >= 0 ? m_buttons[static_cast<size_t>(slot)] : nullptr;
}

// ---- The locked door ----

bool DoorGame::IsPartPlaced(bool yellow) {
    return GetSceneBool(yellow ? kYellowPlacedKey : kVioletPlacedKey, false);
}

void DoorGame::OnPartPlaced(bool yellow) {
    PlaySound(kInsertSound);
    if (InventoryPanelBase* panel = GetInventoryPanel()) panel->ConsumeHandItem();
    MarkHintDone(yellow ? kYellowHint : kVioletHint);
    // Written before the test below, which reads both flags back: the first part placed returns
    // there, the second goes on to open the cover.
    SetSceneBool(yellow ? kYellowPlacedKey : kVioletPlacedKey, true);
    if (AnimSprite* part = yellow ? m_yellowPart : m_violetPart) part->FadeTo(0, kPartFadeSeconds, Linear);
    if (!IsPartPlaced(true) || !IsPartPlaced(false)) return;
    // Stays blocked through the delay and the slide, until OpenCover has the level lowered.
    SetGuiLevel(1);
    // Set before the cover moves. InitScene opens the cover at once in this state, so an opening
    // cut short need not be repeated.
    SetGameState(kPlaying);
    if (m_coverLight != nullptr) {
        m_coverLight->CancelAllTimers();
        m_coverLight->Resume();
    }
    if (m_applyObj != nullptr) m_applyObj->Remove();
    PostSceneEvent(kEventOpenCover, kCoverDelay);
}

// `seconds` above 0 slides the halves; 0 or less puts them in place at once. The light fades over
// the same time, with a negative value taken as 0.
void DoorGame::OpenCover(float seconds) {
    if (m_yellowPart != nullptr) m_yellowPart->SetAlpha(0);
    if (m_violetPart != nullptr) m_violetPart->SetAlpha(0);
    if (m_coverLight != nullptr) {
        m_coverLight->Pause();
        m_coverLight->CancelAllTimers();
        m_coverLight->FadeTo(0, seconds > 0.0f ? seconds : 0.0f, Linear);
    }
    // The plate and the light travel with the halves.
    const std::pair<const char*, AnimSprite*> riders[] = {{kCoverPatch, m_coverLeft},
                                                          {kCoverLight, m_coverRight}};
    for (const auto& [name, half] : riders) {
        BaseGameObj* rider = FindObject(name);
        // A rider that already has a parent is left alone, so a second call attaches nothing
        // twice.
        if (rider == nullptr || half == nullptr || rider->GetParent() != nullptr) continue;
        // Taken while the half is still where it stood, before the loop below moves it, so the
        // rider keeps its place on it.
        const FPoint offset = half->WorldToLocal(rider->GetX(), rider->GetY());
        rider->AttachTo(half, false, false, false, false, offset.x, offset.y);
    }
    const std::pair<AnimSprite*, float> halves[] = {{m_coverLeft, kCoverLeftX}, {m_coverRight, kCoverRightX}};
    for (const auto& [half, x] : halves) {
        if (half == nullptr) continue;
        if (seconds > 0.0f) {
            half->MoveToEased(Linear, seconds, x, kCoverY);
        } else {
            half->MoveToEased(Linear, 0.0f, x, kCoverY);
            half->SetPosition(x, kCoverY);
        }
    }
    // A negative time gives input back now; otherwise it comes back when the slide ends.
    if (seconds < 0.0f)
        SetGuiLevel(0);
    else
        SetGuiLevelDelayed(0, seconds);
}

// ---- Play ----

void DoorGame::OnToolButtonAction(int id, MgToolButtonExt* /*button*/) {
    PlaySound(kButtonSound);
    SetGuiLevel(1);
    if (m_board != nullptr) m_board->Move(id, kMoveSeconds);
    // Due when the move ends. It is posted even without a board, so that the raised level is
    // lowered again.
    PostSceneEvent(kEventMoveDone, kMoveSeconds);
}

void DoorGame::OnEvent(int id) {
    switch (id) {
    case kEventMoveDone:
        // A solved board keeps input blocked into the win; otherwise the arrows are freed for the
        // next move. The layout is saved in both cases.
        if (m_board != nullptr && m_board->IsSolved()) {
            PostSceneEvent(kEventWin, 0.0f);
        } else {
            SetGuiLevel(0);
        }
        if (m_board != nullptr) m_board->Save();
        break;
    case kEventWin:
        // Reached from a winning move or from Skip. Both have blocked input, and it is not given
        // back here.
        SetGameState(kSolved);
        PlaySound(kOpenSound);
        MarkHintDone(kWinHint);
        for (SceneLightMap* lamp : m_finishLamps) {
            lamp->CancelAllTimers();
            lamp->Resume();
        }
        if (m_final != nullptr) {
            m_final->SetAlpha(255);
            m_final->PlayAnimation(0.0f);
        }
        PostSceneEvent(kEventLeave, kLeaveDelay);
        break;
    case kEventLeave:
        PressBackCatcher();
        break;
    case kEventOpenCover:
        OpenCover(kCoverSeconds);
        break;
    default:
        break;
    }
}

void DoorGame::PressBackCatcher() {
    MotionCatcherTeleport* back = GetBackCatcher();
    // Goes on only if the catcher is there, enabled and has a listener; the listener is then
    // called as for a single press at the catcher's own place.
    if (back == nullptr || back->IsDisabled() || back->GetMouseListener() == nullptr) return;
    back->GetMouseListener()->OnMouseDown(back, back->GetX(), back->GetY(), 0, 1);
}

void DoorGame::Skip() {
    MiniGameSceneBase::Skip();
    // A move still running ends here: the win follows the skip alone.
    CancelEvent(kEventMoveDone);
    SetGuiLevel(1);
    if (m_board != nullptr) {
        m_board->CollectAll(kSkipSeconds);
        m_board->Save();
    }
    // Timed to the end of the collecting. It goes straight to the win, without asking the board
    // whether it is solved.
    PostSceneEvent(kEventWin, kSkipSeconds);
}

void DoorGame::Reset() {
    // A move still running gives no input back before the pieces are home.
    CancelEvent(kEventMoveDone);
    SetGuiLevel(1);
    // Scheduled before the board is checked, so input returns even without one.
    SetGuiLevelDelayed(0, kResetSeconds);
    if (m_board == nullptr) return;
    m_board->ResetPieces(kResetSeconds);
    m_board->Save();
    m_board->UpdateStops();
}

} // namespace Tide
