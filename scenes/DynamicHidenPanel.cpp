/*
 * Keeps the ordered list of step objects and the one object held on the pointer, and derives the
 * cells from both. List order decides nearly everything: which objects show, which step the hint
 * prefers and which find ends the scene. A find starts a flight, the arrival lays the cells out
 * again, and a click in a cell makes the object the selection until it is used, replaced or back
 * home. The scene hears of each find, arrival and selection through its hooks, and its GUI level
 * is raised while a found picture flies.
 */
#include "scenes/DynamicHidenPanel.h"

#include "framework/SoundEffectTable.h"
#include "scenes/DynamicCatcher.h"
#include "scenes/DynamicHidenScene.h"
#include "scenes/DynamicObject.h"

namespace Tide {

namespace {

constexpr int kDhoPanelHudLevel = 4;
constexpr const char* kPanelImage = "IMAGE_MenuInventory_menu-basis-center_f";
constexpr const char* kCellsImage = "IMAGE_MenuInventory_hidden-cells_f";
constexpr float kDhoPanelX = 643.0f, kDhoPanelY = 690.0f, kDhoPanelWidth = 816.0f, kDhoPanelHeight = 164.0f;
constexpr float kCellsX = 638.0f, kCellsY = 722.0f, kCellsWidth = 576.0f, kCellsHeight = 92.0f;
constexpr const char* kFoundSound = "misc/ho_found";

} // namespace

DynamicHidenPanel::DynamicHidenPanel(DynamicHidenScene* scene) : AnimSprite(scene), m_dynamicScene(scene) {
    mTypeTag = L"DynamicHidenPanel";
    SetImage(std::string(kPanelImage));
    SetPosition(kDhoPanelX, kDhoPanelY);
    SetSize(kDhoPanelWidth, kDhoPanelHeight);
    SetLayer(0);
    scene->AddToRender(this, kDhoPanelHudLevel);
    SetClickable(true);

    m_cells = new AnimSprite(scene);
    m_cells->SetImage(std::string(kCellsImage));
    m_cells->SetPosition(kCellsX, kCellsY);
    m_cells->SetSize(kCellsWidth, kCellsHeight);
    m_cells->SetLayer(0);
    scene->AddToRender(m_cells, kDhoPanelHudLevel);
    scene->AdoptHudObject(m_cells);
}

FPoint DynamicHidenPanel::CellPosition(int index) {
    // Six cells have five gaps: (877.18 - 399.82) / 5 = 95.472, so index 2 lies at 399.82 +
    // 190.944 = 590.764.
    const float step = (kLastCellX - kFirstCellX) / float(kCellCount - 1);
    return FPoint{kFirstCellX + step * float(index), kCellY};
}

void DynamicHidenPanel::AddObject(DynamicObject* object) {
    if (object != nullptr) m_objects.push_back(object);
}

DynamicObject* DynamicHidenPanel::FindObjectByName(const std::string& name) const {
    for (DynamicObject* object : m_objects)
        if (object->GetObjectName() == name) return object;
    return nullptr;
}

void DynamicHidenPanel::Layout(float moveTime) {
    int cell = 0;
    for (DynamicObject* object : m_objects) {
        // A used object takes no cell number, so the objects after it close up by one.
        if (object->GetState() == DynamicObject::kUsed) {
            object->HideFromPanel(moveTime);
            continue;
        }
        if (cell >= kCellCount)
            object->HideFromPanel(moveTime);
        else
            object->ShowInPanel(moveTime);
        // Objects past the sixth are moved as well, though hidden: the seventh waits at cell 6, x
        // 972.652, one step right of the last visible cell.
        object->MoveToCell(cell, moveTime);
        ++cell;
    }
}

// ---- What the content calls ----

void DynamicHidenPanel::ActivateObject(const std::string& name) {
    DynamicObject* object = FindObjectByName(name);
    // Only a step not yet findable changes, so a repeated call cannot set a found or used one
    // back.
    if (object == nullptr || object->GetState() != DynamicObject::kNotFindable) return;
    object->SetState(DynamicObject::kFindable);
    // Only an object in the panel view may be clicked in the picture.
    if (IsObjectInView(name)) object->ShowInPanel(0.0f);
}

void DynamicHidenPanel::CollectObject(const std::string& name) {
    // Does nothing for a step that is already findable or further on. While another object is held
    // the find below is refused, and the step is left findable.
    ActivateObject(name);
    if (DynamicObject* object = FindObjectByName(name)) OnObjectFound(object);
}

void DynamicHidenPanel::UseSelected(float fadeTime) {
    DynamicObject* used = m_selected;
    if (used == nullptr) return;
    // The state must change before Layout runs, since Layout skips used objects to close the gap.
    // The selection is cleared before the scene is told, so its hook already sees an empty hand.
    used->SetState(DynamicObject::kUsed);
    used->SetDragAlpha(0);
    m_selected = nullptr;
    m_selectionHidden = false;
    m_dynamicScene->OnObjectDeselected(used);
    Layout(fadeTime);
}

void DynamicHidenPanel::UseLastObject() {
    if (m_objects.empty()) return;
    DynamicObject* last = m_objects.back();
    last->SetState(DynamicObject::kUsed);
    // The last step may be the held one; then the selection goes too, or the pointer would keep a
    // used object.
    if (m_selected == last) {
        last->SetDragAlpha(0);
        m_selected = nullptr;
        m_selectionHidden = false;
    }
    Layout(kUseLastSeconds);
}

void DynamicHidenPanel::HideSelectedObject() {
    if (m_selected == nullptr) return;
    m_selected->SetDragAlpha(0);
    // The object stays selected while faded out; this flag is what keeps a click from dropping it.
    m_selectionHidden = true;
}

void DynamicHidenPanel::ShowSelectedObject() {
    if (m_selected == nullptr) return;
    m_selected->SetDragAlpha(255);
    m_selectionHidden = false;
}

std::string DynamicHidenPanel::GetSelectedName() const {
    return m_selected != nullptr ? m_selected->GetObjectName() : std::string();
}

bool DynamicHidenPanel::IsObjectInView(const std::string& name) const {
    // Must count cells just as Layout does. With the first two steps used, the eighth of the list
    // has cell 5 and is in view, the ninth has cell 6 and is not.
    int cell = 0;
    for (DynamicObject* object : m_objects) {
        if (object->GetState() == DynamicObject::kUsed) continue;
        if (cell >= kCellCount) return false;
        if (object->GetObjectName() == name) return true;
        ++cell;
    }
    return false;
}

void DynamicHidenPanel::Select(DynamicObject* object) {
    const FPoint pointer = m_dynamicScene->GetLastMousePosition();
    Select(object, pointer.x, pointer.y);
}

void DynamicHidenPanel::Select(DynamicObject* object, float x, float y) {
    // Also covers null with nothing held, and keeps a second click on the held object from picking
    // it up again.
    if (object == m_selected) return;
    if (DynamicObject* held = m_selected) {
        // Let go of the held one at once: it shows in its cell again.
        held->SetDragAlpha(0);
        m_selected = nullptr;
        m_selectionHidden = false;
        Layout(0.0f);
        m_dynamicScene->OnObjectDeselected(held);
    }
    if (object == nullptr) return;
    object->HideLabel();
    m_selected = object;
    m_selectionHidden = false;
    // The pick-up happens inside a click that OnSceneClick still gets to see; the flag stops that
    // same click from dropping the object.
    m_justSelected = true;
    m_dynamicScene->OnObjectSelected(object);
    object->Pick(x, y);
}

// ---- Flow ----

void DynamicHidenPanel::OnObjectFound(DynamicObject* object) {
    // Nothing can be found while an object is held.
    if (object == nullptr || HasSelection()) return;
    // Found once: a second click in the same frame finds nothing more.
    if (object->GetState() >= DynamicObject::kFound) return;
    PlaySound(kFoundSound);
    // Set before the hook and the flight, so that a further call for the same step stops at the
    // check above.
    object->SetState(DynamicObject::kFound);
    m_dynamicScene->OnObjectFound(object);
    object->StartFly();
    m_dynamicScene->SetGuiLevel(1);
    // Compares with the last list entry and does not count finds: finding the last step completes
    // the scene whatever state the others are in.
    if (!m_objects.empty() && object == m_objects.back()) m_dynamicScene->OnAllFound();
}

void DynamicHidenPanel::OnObjectArrived(DynamicObject* object) {
    Layout(kArriveLayoutSeconds);
    m_dynamicScene->OnObjectArrived(object);
    // While the completion is on its way the scene stays closed to the player.
    if (!m_dynamicScene->IsCompletionPending()) m_dynamicScene->SetGuiLevel(0);
    // The flying picture is hidden only after Layout has started to show the object in its cell.
    if (AnimSprite* fly = object->GetFlySprite()) fly->SetAlpha(0);
}

void DynamicHidenPanel::OnReturned(DynamicObject* object) {
    // An object that is no longer the held one must not clear the selection of another.
    if (m_selected != object) return;
    m_selected = nullptr;
    m_selectionHidden = false;
    m_dynamicScene->OnObjectDeselected(object);
}

void DynamicHidenPanel::OnSceneClick(int button, int clicks) {
    // Read and cleared before any return, so the flag covers one click only. The picking click
    // sees true and keeps the object; the next left single click sees false and sends it back.
    const bool justSelected = m_justSelected;
    m_justSelected = false;
    if (button != 0 || clicks != 1 || m_selected == nullptr) return;
    if (m_selectionHidden || justSelected || m_selected->IsReturning()) return;
    m_selected->ReturnToPanel();
}

void DynamicHidenPanel::OnPointerMoved(float x, float y) {
    if (m_selected != nullptr) m_selected->FollowPointer(x, y);
}

bool DynamicHidenPanel::IsReturning() const {
    return m_selected != nullptr && m_selected->IsReturning();
}

// ---- Hint ----

bool DynamicHidenPanel::FindHintTarget(FPoint& point) {
    for (DynamicObject* object : m_objects) {
        const int state = object->GetState();
        if (state == DynamicObject::kFindable && object->GetHiddenObject() != nullptr) {
            point = FPoint{object->GetHiddenObject()->GetX(), object->GetHiddenObject()->GetY()};
            return true;
        }
        // Steps not yet findable and used ones offer nothing to point at. A found one counts only
        // if an active catcher wants it, otherwise the search goes on down the list.
        if (state != DynamicObject::kFound) continue;
        DynamicCatcher* catcher = m_dynamicScene->FindCatcherForObject(object->GetObjectName());
        if (catcher == nullptr || !catcher->IsActive()) continue;
        point = FPoint{catcher->GetX(), catcher->GetY()};
        // The second effect shows which object the catcher wants.
        const BaseGameObj* cell = object->GetSilhouette() != nullptr
                                      ? static_cast<BaseGameObj*>(object->GetSilhouette())
                                      : static_cast<BaseGameObj*>(object);
        // This effect starts here, while the catcher's point goes back to the caller for the main
        // one.
        m_dynamicScene->ShowHintEffectAt(cell->GetX(), cell->GetY());
        return true;
    }
    // Reached only when no step gave a target: a plain click on a catcher that needs no object may
    // be what moves the scene on.
    for (DynamicCatcher* catcher : m_dynamicScene->GetCatchers())
        if (catcher->IsActive() && catcher->GetRequiredObject().empty()) {
            point = FPoint{catcher->GetX(), catcher->GetY()};
            return true;
        }
    return false;
}

} // namespace Tide
