/*
 * Runs a carving puzzle whose whole progress is one saved number, the wood state, next to the game
 * state and one saved flag per tool. While the game is locked, PutIn takes the items that open a
 * door, add a tool and lay in the wood, and StartIfReady then switches to playing. Each dropped
 * tool goes through OnDropped and ApplyTool into an animation, whose marker events swap wood
 * pieces and whose end raises the wood state by one. A wrong tool breaks the work, and a timed
 * event resets it. RefreshWood redraws the wood and tools from the saved values, so a saved value
 * has to be written before it is called.
 */
#include "content/chapter2/CH2_WhistleMG.h"

#include "core/CommonHelpers.h"
#include "core/NamedValueStore.h"
#include "content/chapter2/CH2_WhistleMGApplyObj.h"
#include "content/shared/LocationState.h"
#include "engine/KLog.h"
#include "framework/AnimSprite.h"
#include "framework/SoundEffectTable.h"
#include "framework/TextML.h"
#include "hud/HoMsg.h"
#include "hud/InventoryPanel.h"
#include "scenes/DreamInteractiveObjExt.h"
#include "scenes/InventoryPanelBase.h"
#include "scenes/MotionCatcher.h"
#include "scenes/MotionCatcherTeleport.h"
#include "scenes/SceneAmbient.h"
#include "scenes/VertexAnimObj.h"

#include <algorithm>

namespace Tide {

namespace {

constexpr const wchar_t* kWhistleNothing = L"NOTHING";
constexpr float kWhistleLeaveDelay = 0.2f;
constexpr float kWhistleItemFade = 0.25f;
constexpr float kWhistleDoorFade = 0.5f;
constexpr float kWhistleDoorEventDelay = 1.0f;
constexpr float kWhistleBreakDelay = 1.0f;
constexpr float kWhistleResetSeconds = 1.0f;
constexpr float kWhistleSkipSeconds = 1.0f;
constexpr const char* kWhistleAnimationPart = "Tool_vao_";

bool WhistleNameHas(const std::string& name, const char* part) {
    return name.find(part) != std::string::npos;
}

} // namespace

// ---- Names ----

const char* CH2_WhistleMG::WorkSound(int tool) {
    static const char* const sounds[kToolCount] = {
        "CH2-Shore2/wood_work_first", "CH2-Shore2/wood_work_second", "CH2-Shore2/wood_work_third",
        "CH2-Shore2/wood_work_fourth", "CH2-Shore2/paint_wood"};
    return tool >= 0 && tool < kToolCount ? sounds[tool] : "";
}

// Code indexes tools from 0, while scene object names count from 1: tool 0 is
// "CH2-WhistleMG_tool-1_a" and its animation "Tool_vao_1". The saved flag in ToolAddedKey keeps
// the index from 0, so the same tool has "isToolAdded_0".
std::string CH2_WhistleMG::ToolName(int tool) {
    return StrFormat("CH2-WhistleMG_tool-%d_a", tool + 1);
}

std::string CH2_WhistleMG::ToolShadowName(int tool) {
    return StrFormat("CH2-WhistleMG_tool-%d_s", tool + 1);
}

std::string CH2_WhistleMG::ToolAnimationName(int tool) {
    return StrFormat("Tool_vao_%d", tool + 1);
}

std::wstring CH2_WhistleMG::ToolAddedKey(int tool) {
    return StringToWString(StrFormat("isToolAdded_%d", tool));
}

// ---- The carving's rules ----

bool CH2_WhistleMG::ParseWoodName(const std::string& name, WoodPiece& piece) {
    // The last four characters carry the numbers: a tool digit, one character that is not checked,
    // and a two-digit step. A name ending in "_action_2_07" gives tool 2, step 7. The tool number
    // counts from 1 here, unlike the indexes in m_tools.
    if (!WhistleNameHas(name, "wood_")) return false;
    const bool action = WhistleNameHas(name, "_action_");
    const bool trash = WhistleNameHas(name, "_trash_");
    // Equal flags mean the name holds both words or neither, so the piece's kind is undecided. The
    // length test has to come before the reads counted back from the end.
    if (action == trash || name.size() < 4) return false;
    const char digit = name[name.size() - 4];
    const char tens = name[name.size() - 2], ones = name[name.size() - 1];
    if (digit < '1' || digit > '5' || tens < '0' || tens > '9' || ones < '0' || ones > '9') return false;
    piece.action = action;
    piece.tool = digit - '0';
    piece.step = (tens - '0') * 10 + (ones - '0');
    return true;
}

std::vector<int> CH2_WhistleMG::MarkerEvents(int tool) {
    // Tool 1 works in nine steps, tools 2 and 3 in ten, tools 4 and 5 in one.
    static const int steps[kToolCount] = {9, 10, 10, 1, 1};
    std::vector<int> ids;
    if (tool < 0 || tool >= kToolCount) return ids;
    // Step 1 gives id -210 and step 10 gives -300. InitScene registers these ids as markers on the
    // tool's animation, and OnVaoEventBegin turns an id back into its step.
    for (int s = 1; s <= steps[tool]; ++s)
        ids.push_back(-200 - 10 * s);
    return ids;
}

// ---- Construction ----

CH2_WhistleMG::CH2_WhistleMG(TideAppBase* app) : MiniGameSceneBase(app, kBackSceneId, true) {
    ForgetOnDelete(m_applyObj);
    ForgetOnDelete(m_tools);
}

CH2_WhistleMG::~CH2_WhistleMG() = default;

QuenScene* CH2_WhistleMG::Create(TideAppBase* app) {
    return new CH2_WhistleMG(app);
}

BaseGameObj* CH2_WhistleMG::CreateObject(const std::string& objectName, const SceneNodeRecord& node) {
    // Collects the names while the scene creates its objects, so the wood routines can search them
    // later. The test is loose on purpose of speed only in the sense that ParseWoodName still
    // rejects names that do not fit the full pattern.
    if (WhistleNameHas(objectName, "wood_")) m_woodNames.push_back(objectName);
    return MiniGameSceneBase::CreateObject(objectName, node);
}

// ---- Entering ----

void CH2_WhistleMG::CreateTools() {
    m_tools.clear();
    MotionCatcher* target = FindCatcher(kWoodCatcher);
    if (target == nullptr)
        logMessage("CH2_WhistleMG::CreateTools : WARNING : the scene has no catcher %s; the tools have no "
                   "target.",
                   kWoodCatcher);
    for (int i = 0; i < kToolCount; ++i) {
        AnimSprite* source = FindAnimSprite(ToolName(i));
        if (source == nullptr) {
            logMessage("CH2_WhistleMG::CreateTools : WARNING : the scene has no tool %s; it is left out.",
                       ToolName(i).c_str());
            // The empty slot keeps the position in m_tools equal to the tool index, which
            // OnDropped and RefreshWood rely on. Every user of the list therefore has to check for
            // null.
            m_tools.push_back(nullptr);
            continue;
        }
        auto* tool = new DreamInteractiveObjExt(this, source, target, this);
        if (BaseGameObj* shadow = FindObject(ToolShadowName(i))) tool->SetShadow(shadow);
        m_tools.push_back(tool);
    }
}

void CH2_WhistleMG::BuildToolOrder() {
    m_toolOrder.clear();
    // Maps a wood state to the tool index it needs: state 1 wants tool 0, state 5 wants tool 4.
    for (int w = 1; w <= kToolCount; ++w)
        m_toolOrder[w] = w - 1;
}

void CH2_WhistleMG::InitScene() {
    MiniGameSceneBase::InitScene();
    // Together with the loop below, this grants tools 0, 1, 3 and 4 at every entry. Tool 2 is left
    // out, so its flag and the wood decide whether IsReady can hold.
    SetToolAdded(3);
    PlayAmbientLoop(kAmbient, true);
    if (TextML* caption = GetPanelCaption()) caption->SetTextId(kRulesText);
    CreateTools();
    BuildToolOrder();
    for (int tool : {0, 1, 4})
        SetToolAdded(tool);

    // A saved stage that does not fit the game's state is damaged: the work starts afresh.
    const int state = GetGameState();
    // The game state wins over the wood state when the two disagree. For example, a playing game
    // with a wood state above kToolCount goes back to kBlank, while a solved one is set to
    // kWhistleTaken. The repair is saved before RefreshWood draws from it.
    const int wood = GetWoodState();
    int fresh = wood;
    if (state == kSolved)
        fresh = kWhistleTaken;
    else if (state == kHandedBack)
        fresh = kWhistleReady;
    else if (state == kPlaying && (wood < kBlank || wood > kToolCount))
        fresh = kBlank;
    else if (state == kLocked && !IsValidWoodState(wood))
        fresh = kBlank;
    else if (state == kLocked && wood > kBlank)
        fresh = kBlank;
    if (fresh != wood) {
        logMessage("CH2_WhistleMG::InitScene : WARNING : the saved wood state %d does not fit the game state "
                   "%d; it is %d now.",
                   wood, state, fresh);
        SetSceneInt(kWoodKey, fresh);
    }

    if (GetSceneBool(kDoorKey, false)) {
        HideObject(kSpherePatch, 0.0f, 0.0f);
        HideObject(kDoorClosed, 0.0f, 0.0f);
        HideObject(kDoorOpen, 0.0f, 0.0f);
        ShowVaoLastFrame(kControlPanel, 0.0f);
    }
    RefreshWood(0.0f);
    for (int i = 0; i < kToolCount; ++i) {
        auto* animation = FindObjectAs<VertexAnimObj>(ToolAnimationName(i));
        if (animation == nullptr) {
            logMessage("CH2_WhistleMG::InitScene : WARNING : the scene has no animation %s; its tool carves "
                       "nothing.",
                       ToolAnimationName(i).c_str());
            continue;
        }
        for (int id : MarkerEvents(i))
            animation->AddMarker(id, nullptr);
    }
    switch (state) {
    case kLocked:
        // Exists only while the game is locked; StartIfReady removes it and clears the pointer.
        m_applyObj = new ApplyObj(this);
        break;
    case kSolved:
        SetGuiLevel(1);
        PostSceneEvent(kEventLeave, kWhistleLeaveDelay);
        break;
    case kHandedBack:
        SetToolsMouse(false);
        break;
    default:
        break;
    }
}

// ---- The lock ----

void CH2_WhistleMG::PutIn(const std::wstring& item) {
    InventoryPanelBase* panel = GetInventoryPanel();
    // The sphere starts a chain: kEventOpenDoor plays the control panel, the end of that animation
    // fades the doors, and kEventDoorOpened uses up the item. kDoorKey is saved only in that last
    // step, so leaving earlier keeps the door closed for the next entry.
    if (item == kSphere) {
        // The sphere stays in the hand, unseen, while the door opens; the click does not send it back.
        if (auto* inventory = dynamic_cast<InventoryPanel*>(panel)) inventory->HideHandItem(kWhistleItemFade);
        SuppressNextInventoryClick();
        SetGuiLevel(1);
        HideObject(kSpherePatch, kWhistleItemFade, 0.0f);
        PostSceneEvent(kEventOpenDoor, kWhistleItemFade);
        PlaySound(kLockSound);
    } else if (item == kChisel) {
        if (panel != nullptr) panel->ConsumeHandItem();
        MarkHintDone(kHintChisel);
        // The flag is set before RefreshWood, because that routine fades in just the tools whose
        // flag is set.
        SetToolAdded(kChiselTool);
        RefreshWood(kWhistleItemFade);
        SetGuiLevel(1);
        SetGuiLevelDelayed(0, kWhistleItemFade);
        PlaySound(kToolInSound);
    } else if (item == kStaff) {
        if (panel != nullptr) panel->ConsumeHandItem();
        MarkHintDone(kHintStaff);
        SetSceneInt(kWoodKey, kBlank);
        RefreshWood(kWhistleItemFade);
        SetGuiLevel(1);
        SetGuiLevelDelayed(0, kWhistleItemFade);
        PlaySound(kStaffInSound);
    }
}

void CH2_WhistleMG::StartIfReady() {
    // A null m_applyObj means the game is already past the lock, so repeated calls do nothing.
    if (m_applyObj == nullptr || !IsReady()) return;
    SetGameState(kPlaying);
    m_applyObj->Remove();
    m_applyObj = nullptr;
}

bool CH2_WhistleMG::IsToolAdded(int tool) const {
    return GetSceneBool(ToolAddedKey(tool), false);
}

void CH2_WhistleMG::SetToolAdded(int tool) {
    SetSceneBool(ToolAddedKey(tool), true);
}

bool CH2_WhistleMG::IsReady() const {
    for (int i = 0; i < kToolCount; ++i)
        if (!IsToolAdded(i)) return false;
    return GetWoodState() != kNoBlank;
}

int CH2_WhistleMG::GetWoodState() const {
    return GetSceneInt(kWoodKey, kNoBlank);
}

// ---- The work ----

void CH2_WhistleMG::OnDropped(DreamInteractiveObj* object) {
    const auto found = std::find(m_tools.begin(), m_tools.end(), object);
    // A missing tool is stored as null in m_tools, so a null object could be found there; the
    // explicit null test rules that out.
    if (object == nullptr || found == m_tools.end()) return;
    m_currentTool = int(found - m_tools.begin());
    // Hides the dragged tool while its animation plays. Finish is called on it later, either when
    // the animation ends or when kEventBroken arrives.
    object->FadeOut(0.0f);
    ApplyTool(m_currentTool);
}

void CH2_WhistleMG::ApplyTool(int tool) {
    // The verdict is fixed at the drop, but a wrong tool still starts its animation and breaks at
    // the first marker event. With wood state 3, tool index 2 is right and index 3 is wrong.
    m_correct = tool == m_toolOrder[GetWoodState()];
    if (m_correct) PlaySound(WorkSound(tool));
    SetGuiLevel(1);
    PlayVao(ToolAnimationName(tool), 0.0f);
    m_broken = false;
}

void CH2_WhistleMG::OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) {
    MiniGameSceneBase::OnVaoEventBegin(obj, marker, eventId, frame);
    // Once the work is broken, further markers are ignored until the next ApplyTool clears
    // m_broken.
    if (obj == nullptr || m_broken) return;
    const std::string name = WStringToString(obj->GetName());
    if (!WhistleNameHas(name, kWhistleAnimationPart)) return;
    if (!m_correct) {
        obj->StopAnimation(false);
        HideObject(name, 1.0f, 0.0f);
        ShowMistake();
        PlaySound(kBreakSound);
        return;
    }
    // The last character of "Tool_vao_3" is the tool number counted from 1, the same numbering as
    // in the wood names. This reads one digit, so it holds only for tool numbers up to 9.
    const int tool = name.back() - '0';
    const int step = StepOfEvent(eventId);
    const std::string action = FindWoodObject(true, tool, step);
    const std::string trash = FindWoodObject(false, tool, step);
    const float fade = tool == 4 || tool == 5 ? 1.0f : 0.25f;
    // Tool 4 adds its action pieces to the wood, while the other tools take theirs away. For tool
    // 2 at step 3, the action piece 2/03 is hidden and the trash piece 2/03 is shown.
    if (tool == 4)
        ShowObject(action, fade, 0.0f);
    else
        HideObject(action, fade, 0.0f);
    ShowObject(trash, fade, 0.0f);
}

void CH2_WhistleMG::ShowMistake() {
    ShowObject(kWrongPicture, 0.25f, 0.0f);
    HoMsg::ShowText(kMistakeText, 0.0f);
    m_broken = true;
    PostSceneEvent(kEventBroken, kWhistleBreakDelay);
}

void CH2_WhistleMG::OnVaoFinished(VertexAnimObj* obj) {
    MiniGameSceneBase::OnVaoFinished(obj);
    if (obj == nullptr) return;
    const std::string name = WStringToString(obj->GetName());
    if (name == kControlPanel) {
        HideObject(kDoorClosed, kWhistleDoorFade, 0.0f);
        HideObject(kDoorOpen, kWhistleDoorFade, kWhistleDoorFade);
        // The delay of 1.0 is twice kWhistleDoorFade, so the door counts as open only after both
        // fades have had their time.
        PostSceneEvent(kEventDoorOpened, kWhistleDoorEventDelay);
        return;
    }
    // A broken animation must not advance the wood; kEventBroken finishes the tool in that case.
    if (!WhistleNameHas(name, kWhistleAnimationPart) || m_broken) return;
    SetGuiLevel(0);
    const int old = GetWoodState();
    SetSceneInt(kWoodKey, old + 1);
    RefreshWood(0.0f);
    if (m_currentTool >= 0 && m_currentTool < int(m_tools.size()) &&
        m_tools[size_t(m_currentTool)] != nullptr)
        m_tools[size_t(m_currentTool)]->Finish();
    // The old value is compared, so this is the end of the last tool's work: with five tools, the
    // state has just gone from 5 to 6. The whistle is then ready to take and the tools stop
    // reacting to the mouse.
    if (old == kToolCount) {
        SetGameState(kHandedBack);
        MarkHintDone(kHintFinished);
        SetToolsMouse(false);
    }
}

void CH2_WhistleMG::SetToolsMouse(bool on) {
    for (DreamInteractiveObjExt* tool : m_tools)
        if (tool != nullptr) tool->SetMouseEnabled(on);
}

// ---- The wood ----

std::string CH2_WhistleMG::FindWoodObject(bool action, int tool, int step) const {
    // Returns the first match in creation order, or an empty string when no piece fits the kind,
    // tool and step.
    for (const std::string& name : m_woodNames) {
        WoodPiece piece;
        if (ParseWoodName(name, piece) && piece.action == action && piece.tool == tool && piece.step == step)
            return name;
    }
    return std::string();
}

void CH2_WhistleMG::HideWoodObjects(bool action, int tool, float fade) {
    for (const std::string& name : m_woodNames) {
        WoodPiece piece;
        if (ParseWoodName(name, piece) && piece.action == action && piece.tool == tool)
            HideObject(name, fade, 0.0f);
    }
}

void CH2_WhistleMG::ShowWoodObjects(bool action, int tool, float fade) {
    for (const std::string& name : m_woodNames) {
        WoodPiece piece;
        if (ParseWoodName(name, piece) && piece.action == action && piece.tool == tool)
            ShowObject(name, fade, 0.0f);
    }
}

void CH2_WhistleMG::RefreshWood(float fade) {
    // Hides everything first and then adds layers by threshold, so the picture depends on the wood
    // state alone. At state 3, tools 1 and 2 show trash, while tools 3 and 5 still show their
    // action pieces. From 7 on, the whistle and tool 4's action pieces are gone and only the trash
    // remains.
    const int w = GetWoodState();
    if (w == kWhistleReady)
        if (MotionCatcher* catcher = FindCatcher(kWoodCatcher))
            catcher->SetCursorKind(MotionCatcher::kCursorTake);
    HideObject(kWrongPicture, fade, 0.0f);
    HideObject(kWhistleInWork, fade, 0.0f);
    for (int tool = 1; tool <= kToolCount; ++tool) {
        HideWoodObjects(true, tool, fade);
        HideWoodObjects(false, tool, fade);
    }
    if (w >= 1) {
        for (int tool : {1, 2, 3, 5})
            ShowWoodObjects(true, tool, fade);
        ShowObject(kWhistleInWork, fade, 0.0f);
    }
    for (int tool = 1; tool <= 3; ++tool)
        if (w >= tool + 1) {
            HideWoodObjects(true, tool, fade);
            ShowWoodObjects(false, tool, fade);
        }
    if (w >= 5) {
        ShowWoodObjects(true, 4, fade);
        ShowWoodObjects(false, 4, fade);
    }
    if (w >= 6) {
        HideWoodObjects(true, 5, fade);
        ShowWoodObjects(false, 5, fade);
    }
    if (w >= 7) {
        HideObject(kWhistleInWork, fade, 0.0f);
        HideWoodObjects(true, 4, fade);
    }
    for (int i = 0; i < int(m_tools.size()); ++i) {
        DreamInteractiveObjExt* tool = m_tools[size_t(i)];
        if (tool == nullptr) continue;
        if (IsToolAdded(i))
            tool->FadeIn(fade);
        else
            tool->FadeOut(fade);
    }
}

// ---- Skip, reset, events ----

void CH2_WhistleMG::Skip() {
    MiniGameSceneBase::Skip();
    // Jumps straight to the state that finishing the last tool reaches, with the same hint and the
    // tools' mouse switched off.
    SetGameState(kHandedBack);
    SetGuiLevel(1);
    SetGuiLevelDelayed(0, kWhistleSkipSeconds);
    SetSceneInt(kWoodKey, kWhistleReady);
    RefreshWood(kWhistleSkipSeconds);
    MarkHintDone(kHintFinished);
    SetToolsMouse(false);
}

void CH2_WhistleMG::Reset() {
    SetGuiLevel(1);
    SetGuiLevelDelayed(0, kWhistleResetSeconds);
    // Returns to the uncarved wood, so one mistake costs all carving steps. The tools' flags and
    // the game state stay as they are.
    SetSceneInt(kWoodKey, kBlank);
    RefreshWood(kWhistleResetSeconds);
}

void CH2_WhistleMG::OnEvent(int id) {
    switch (id) {
    case kEventLeave:
        Leave();
        break;
    case kEventOpenDoor:
        PlayVao(kControlPanel, 0.0f);
        break;
    case kEventDoorOpened: {
        MarkHintDone(kHintDoorOpen);
        InventoryPanelBase* panel = GetInventoryPanel();
        // The hand item was hidden in PutIn, so it is shown again before it is consumed.
        if (auto* inventory = dynamic_cast<InventoryPanel*>(panel)) inventory->ShowHandItem(kWhistleItemFade);
        if (panel != nullptr) panel->ConsumeHandItem();
        SetSceneBool(kDoorKey, true);
        SetGuiLevel(0);
        break;
    }
    case kEventBroken:
        if (m_currentTool >= 0 && m_currentTool < int(m_tools.size()) &&
            m_tools[size_t(m_currentTool)] != nullptr)
            m_tools[size_t(m_currentTool)]->Finish();
        Reset();
        break;
    default:
        MiniGameSceneBase::OnEvent(id);
        break;
    }
}

void CH2_WhistleMG::Leave() {
    MotionCatcherTeleport* back = GetBackCatcher();
    // Leaves by sending a mouse press to the back catcher, so the exit takes the same path as a
    // player's click. Nothing happens if that catcher is missing, disabled or has no listener.
    if (back == nullptr || !back->IsMouseEnabled() || back->GetMouseListener() == nullptr) return;
    back->GetMouseListener()->OnMouseDown(back, back->GetX(), back->GetY(), 0, 1);
}

// ---- The whistle ----

void CH2_WhistleMG::OnCatcherClick(const std::string& name, bool success) {
    MiniGameSceneBase::OnCatcherClick(name, success);
    if (name != kWoodCatcher) return;
    InventoryPanelBase* panel = GetInventoryPanel();
    // The whistle can be taken only with an empty hand, which the panel reports as the item id
    // "NOTHING".
    if (panel == nullptr || panel->GetHandItem() != kWhistleNothing) return;
    if (GetWoodState() != kWhistleReady) {
        HoMsg::ShowWrongItem(kNotReadyText, 0.0f);
        return;
    }
    panel->AddItem(kWhistle, 0.0f, 0.0f, 0.0f, 0.0f, false);
    AdvanceAchievement(kWhistleCounter, kWhistleShowMode);
    // The wood state is saved before RefreshWood so that the whistle disappears from the scene,
    // and kSolved makes a later entry leave by itself.
    SetSceneInt(kWoodKey, kWhistleTaken);
    RefreshWood(kWhistleItemFade);
    SetGameState(kSolved);
    MarkHintDone(kHintTaken);
}

void CH2_WhistleMG::OnItemReceived(std::wstring id) {
    MiniGameSceneBase::OnItemReceived(id);
    // Leaving waits until the whistle has been received, then runs the leave event at once instead
    // of through a timer.
    if (id == kWhistle) OnEvent(kEventLeave);
}

} // namespace Tide
