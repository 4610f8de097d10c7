/*
 * Runs a hidden-object scene whose steps are solved through a picture panel and click areas. It
 * builds the panel and the catchers, passes pointer and click events to the panel around the base
 * scene's own handling, and hands catcher uses to a receiver. Progress to the end is kept in two
 * stored flags, one for a completion under way and one for a completion done. Finding the last
 * step sets the first and posts a delayed event; the event, or the next InitScene if it never
 * came, sets the second and opens the reward window.
 */
#include "scenes/DynamicHidenScene.h"

#include "core/CommonHelpers.h"
#include "core/NamedValueStore.h"
#include "framework/SoundEffectTable.h"
#include "scenes/DynamicCatcher.h"
#include "scenes/DynamicHidenPanel.h"
#include "scenes/DynamicObject.h"
#include "scenes/HintButtonBase.h"
#include "scenes/KeySceneHud.h"
#include "scenes/MassiveDynamic.h"
#include "scenes/MotionCatcherTeleport.h"
#include "scenes/ObjectNameFields.h"
#include "scenes/SceneManager.h"
#include "scenes/SceneRegistryTable.h"

#include <algorithm>

namespace Tide {

namespace {

constexpr int kDhoHudLevel = 4;
constexpr const wchar_t* kDhoCursorWork = L"ANIM_CURSOR_WORK";
constexpr const wchar_t* kDhoCursorArrow = L"ANIM_CURSOR_ARROW";
constexpr float kDhoCursorHotspotX = 28.0f;
constexpr float kDhoCursorHotspotY = 29.0f;

bool EndsWithCatcherMark(const std::string& name) {
    // The length test comes first because size() - 2 would wrap round for a shorter name. "door_c"
    // matches, "c" does not.
    return name.size() >= 2 && name.compare(name.size() - 2, 2, "_c") == 0;
}

} // namespace

// ---- Construction ----

DynamicHidenScene::DynamicHidenScene(TideAppBase* app, const std::string& backSceneId)
    : HoGameScene(app, backSceneId) {
    m_hintButton = KeySceneHud::Get().CreatePuzzleHintButton(*this, this, true, L"");
    if (m_hintButton != nullptr) KeepHudObject(m_hintButton->GetButtonObject());
    m_panel = new DynamicHidenPanel(this);
    KeepHudObject(m_panel);
    // The HUD's buttons were made before the panel: brought back over it, so that the journal's
    // cover and its word show whole where the panel meets them.
    KeySceneHud::Get().BringHudButtonsToFront(*this);
    // The panel is drawn below the button it meets at the right.
    if (m_hintButton != nullptr) m_hintButton->BringToFront();
    m_receiver = std::make_unique<MassiveDynamic>(this);

    // The back catcher lies in the picture here, below the panel.
    CreateBackCatcher();
    if (m_backCatcher != nullptr) {
        std::erase(m_hudObjects, static_cast<BaseGameObj*>(m_backCatcher));
        RemoveFromRender(m_backCatcher);
        AddToRender(m_backCatcher, 0);
    }
}

DynamicHidenScene::~DynamicHidenScene() = default;

DynamicHidenScene* DynamicHidenScene::CreateFromTable(TideAppBase* app, const std::string& sceneId) {
    const std::vector<std::string> steps = SceneRegistryTable::DynamicHidenSteps(sceneId);
    const SceneRegistryTable::Row* row = SceneRegistryTable::Find(sceneId);
    // An id with steps but no table row gives null as well, since the back scene is read from the
    // row.
    if (steps.empty() || row == nullptr) return nullptr;
    auto* scene = new DynamicHidenScene(app, row->backScene);
    scene->SetObjectList(steps);
    scene->SetRewardItem(SceneRegistryTable::DynamicHidenRewardItem(sceneId));
    return scene;
}

void DynamicHidenScene::MoveIntoHud(BaseGameObj* obj) {
    if (obj == nullptr) return;
    // Taken out of its old level first, so that it is drawn in the HUD level alone.
    RemoveFromRender(obj);
    AddToRender(obj, kDhoHudLevel);
    KeepHudObject(obj);
}

BaseGameObj* DynamicHidenScene::CreateObject(const std::string& objectName, const SceneNodeRecord& node) {
    if (!EndsWithCatcherMark(objectName)) return HoGameScene::CreateObject(objectName, node);
    // The scene is passed twice: as the owner the catcher asks for the panel, and as the listener
    // told of its use.
    auto* catcher = new DynamicCatcher(this, this, objectName);
    catcher->Place(node.layer, node.x, node.y, node.width, node.height);
    catcher->SetImage(node.imageId);
    // Kept in creation order, which decides the catcher that the searches by name or needed object
    // return first.
    m_catchers.push_back(catcher);
    return catcher;
}

void DynamicHidenScene::InitScene() {
    HoGameScene::InitScene();
    // The list order is passed on unchanged; it fixes the cells, the hint's preference and the
    // step that ends the scene.
    for (const std::string& step : m_objectList)
        m_panel->AddObject(new DynamicObject(this, m_panel, step));
    m_panel->Layout(0.0f);
    // A scene completed on an earlier visit has handed its reward and its achievement step over
    // already: nothing is given twice. A completion cut off between the last find and its event
    // finishes now, once.
    if (IsCompletionPending()) {
        // The last step was found but not yet marked used; the completion event would have done
        // this before OnComplete too.
        m_panel->UseLastObject();
        OnComplete();
        return;
    }
    if (!IsCompleted()) return;
    if (GetProfileInt(kPendingRewardKey, 0) != 0) {
        // The window's click is the way out; the pending reward stays what it was.
        const std::wstring item = GetProfileString(kPendingRewardItemKey, L"NOTHING");
        KeySceneHud::Get().OpenHidenCompleteWindow(*this, WStringToString(item));
        return;
    }
    PostSceneEvent(kLeaveCompletedEvent, 0.0f);
}

// ---- Input ----

void DynamicHidenScene::MouseMove(int x, int y) {
    const FPoint p = ScreenToScene(true, float(x), float(y));
    m_lastMouseX = p.x;
    m_lastMouseY = p.y;
    // The panel hears the move before the base class does, so a held object is already at the new
    // place when the scene handles it.
    m_panel->OnPointerMoved(p.x, p.y);
    HoGameScene::MouseMove(x, y);
}

void DynamicHidenScene::OnMouseDown(int x, int y, int button, int clicks) {
    if (clicks == 1) KeySceneHud::Get().HideMessageLine(*this);
    // The whole click is dropped during a return flight, so nothing can be picked, found or used
    // until the object is home.
    if (m_panel->IsReturning()) return;
    // The order matters: clear the just-picked flag, let the objects act, then ask the panel to
    // drop. A click on a cell sets the flag in the middle step, so the last one leaves the object
    // on the pointer. A click on the right catcher may use the object up, and then there is
    // nothing to drop.
    m_panel->BeginClick();
    HoGameScene::OnMouseDown(x, y, button, clicks);
    m_panel->OnSceneClick(button, clicks);
}

void DynamicHidenScene::UpdateScene(double gameClock) {
    HoGameScene::UpdateScene(gameClock);
    const bool overCatcher = std::any_of(m_catchers.begin(), m_catchers.end(), [](const DynamicCatcher* c) {
        return c->IsActive() && c->IsHoveredCatcher();
    });
    if (overCatcher) {
        ChooseCursor(kDhoCursorWork);
        return;
    }
    if (m_backCatcher != nullptr) {
        // The position is the centre, so half the size is allowed each way: a width of 200 at x
        // 640 covers 540 to 740. Inside it no cursor is chosen, which leaves the back catcher's
        // own in place.
        const float halfW = m_backCatcher->GetWidth() / 2.0f, halfH = m_backCatcher->GetHeight() / 2.0f;
        if (std::abs(m_lastMouseX - m_backCatcher->GetX()) <= halfW &&
            std::abs(m_lastMouseY - m_backCatcher->GetY()) <= halfH)
            return;
    }
    ChooseCursor(kDhoCursorArrow);
}

void DynamicHidenScene::ChooseCursor(const std::wstring& name) {
    // Set only when the choice changes: a catcher of another kind (a sign to walk by) keeps the
    // cursor it set meanwhile.
    if (m_cursorChoice == name) return;
    m_cursorChoice = name;
    SetCursorName(name, kDhoCursorHotspotX, kDhoCursorHotspotY);
}

// ---- Catchers ----

DynamicCatcher* DynamicHidenScene::FindDynamicCatcher(const std::string& name) const {
    for (DynamicCatcher* catcher : m_catchers)
        if (catcher->GetCatcherName() == name) return catcher;
    return nullptr;
}

void DynamicHidenScene::EnableCatcher(const std::string& name) {
    if (DynamicCatcher* catcher = FindDynamicCatcher(name)) catcher->SetActive(true);
}

void DynamicHidenScene::DisableCatcher(const std::string& name) {
    if (DynamicCatcher* catcher = FindDynamicCatcher(name)) catcher->SetActive(false);
}

// Inactive catchers are returned too, so the caller has to check IsActive. An empty name would
// match the first catcher that needs nothing.
DynamicCatcher* DynamicHidenScene::FindCatcherForObject(const std::string& objectName) const {
    for (DynamicCatcher* catcher : m_catchers)
        if (catcher->GetRequiredObject() == objectName) return catcher;
    return nullptr;
}

void DynamicHidenScene::OnCatcherUsed(const std::string& catcherName) {
    m_receiver->OnCatcherUsed(catcherName);
}

// ---- Hint ----

bool DynamicHidenScene::OnHintRequest(bool& handled, FPoint& point) {
    // Set before the search, so the achievement step is withheld even when no target is found.
    SetSceneBool(kSkipAchievementKey, true);
    FPoint target{0.0f, 0.0f};
    if (m_panel->FindHintTarget(target)) {
        handled = true;
        point = target;
        return true;
    }
    handled = false;
    point = FPoint{0.0f, 0.0f};
    return false;
}

void DynamicHidenScene::ShowHintEffectAt(float x, float y) {
    if (m_hintButton != nullptr) m_hintButton->ShowHintEffectAt(x, y);
}

// ---- Completion ----

bool DynamicHidenScene::IsCompleted() const {
    return GetSceneInt(kCompleteKey, 0) == 1;
}

bool DynamicHidenScene::IsCompletionPending() const {
    // The event flag alone is not enough, as it may still be 1 after the completion. Event 1 with
    // complete 0 is pending; 1 and 1 is done.
    return GetSceneInt(kCompleteEventKey, 0) == 1 && !IsCompleted();
}

void DynamicHidenScene::OnAllFound() {
    PostSceneEvent(kCompleteEvent, kCompleteDelay);
    SetGuiLevel(1);
    // Stored at once, not when the event fires, so that leaving within the one-second delay still
    // lets InitScene finish the job. It also makes OnObjectArrived keep the GUI level at 1 when
    // the last picture lands.
    SetSceneInt(kCompleteEventKey, 1);
}

void DynamicHidenScene::OnEvent(int id) {
    if (id == kLeaveCompletedEvent) {
        // Without a real back scene the player stays here.
        if (!m_backSceneId.empty() && m_backSceneId != "SCENE_NONE") ChangeScene(m_backSceneId, 0.0f);
        return;
    }
    if (id != kCompleteEvent) return;
    // Drops whatever else is queued, so a duplicate of this event still waiting goes as well.
    ClearEvents();
    m_panel->UseLastObject();
    // A second delivery (the event posted twice) gives nothing more.
    if (!IsCompleted()) OnComplete();
}

void DynamicHidenScene::OnComplete() {
    ClearEvents();
    PlaySound(kCompleteSound);
    // From here on IsCompleted is true, which is what keeps the reward and the achievement step
    // from being given again.
    SetSceneInt(kCompleteKey, 1);
    KeySceneHud::Get().OpenHidenCompleteWindow(*this, WStringToString(ItemIdFromObjectName(m_rewardItem)));
    // One hint request in this scene sets the key, and the counter then stays as it was.
    if (!GetSceneBool(kSkipAchievementKey, false))
        AdvanceAchievement(kAchievementCounter, kAchievementShowMode);
}

} // namespace Tide
