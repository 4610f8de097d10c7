#pragma once
#include "core/FPoint.h"
#include "framework/AnimSprite.h"

#include <string>
#include <vector>

namespace Tide {

class DynamicHidenScene;
class DynamicObject;

// The panel of a dynamic hidden-object scene along the bottom of the screen: six cells showing the
// first six step objects not used yet, as silhouettes until they are found and as pictures
// afterwards. A found object is picked up from its cell with a click and held on the pointer until
// it is used on a catcher or dropped with another click, when it flies back. The panel blocks the
// clicks of the scene picture below it.
class DynamicHidenPanel : public AnimSprite {
public:
    static constexpr int kCellCount = 6;
    static constexpr float kFirstCellX = 399.82f;
    static constexpr float kLastCellX = 877.18f;
    static constexpr float kCellY = 722.0f;
    static constexpr float kArriveLayoutSeconds = 0.1f;
    static constexpr float kUseLastSeconds = 0.25f;

    explicit DynamicHidenPanel(DynamicHidenScene* scene);

    // The centre of cell `index` (0 is the leftmost; indexes beyond the last go on to the right).
    static FPoint CellPosition(int index);

    void AddObject(DynamicObject* object);
    const std::vector<DynamicObject*>& GetObjects() const { return m_objects; }
    DynamicObject* FindObjectByName(const std::string& name) const;
    AnimSprite* GetCells() const { return m_cells; }

    // Every object not used goes to its cell in list order over `moveTime`; the first six show.
    void Layout(float moveTime);

    // ---- What the scene's content calls ----

    // A step not yet findable becomes findable: its hidden object takes clicks.
    void ActivateObject(const std::string& name);
    // Makes the step findable and finds it at once.
    void CollectObject(const std::string& name);
    // The held object is used: it leaves the panel and the others close up over `fadeTime`.
    void UseSelected(float fadeTime);
    // The last step of the list is used (at the completion).
    void UseLastObject();
    void HideSelectedObject();
    void ShowSelectedObject();
    bool HasSelection() const { return m_selected != nullptr; }
    std::string GetSelectedName() const;
    DynamicObject* GetSelected() const { return m_selected; }
    // True when the step is among the first six objects not used.
    bool IsObjectInView(const std::string& name) const;
    // Picks `object` up at (x, y) (a silhouette click), or lets go of the held one without a flight
    // back when null.
    void Select(DynamicObject* object, float x, float y);
    void Select(DynamicObject* object);

    // ---- Flow ----

    // The step's hidden object was clicked.
    void OnObjectFound(DynamicObject* object);
    // Its picture reached the cell.
    void OnObjectArrived(DynamicObject* object);
    // Its dropped picture is back in the cell.
    void OnReturned(DynamicObject* object);
    // The scene's click after its objects had it: a left single click while an object is held
    // (neither faded out nor picked up by this very click) drops it.
    void OnSceneClick(int button, int clicks);
    void BeginClick() { m_justSelected = false; }
    void OnPointerMoved(float x, float y);
    // True while a dropped picture flies back.
    bool IsReturning() const;
    bool IsSelectionHidden() const { return m_selectionHidden; }

    // ---- Hint ----

    // The first step that is findable or found with an active catcher waiting for it, else the first
    // active catcher that needs nothing: its point, and the hint effects flown there. False for none.
    bool FindHintTarget(FPoint& point);

private:
    std::vector<DynamicObject*> m_objects;
    DynamicObject* m_selected = nullptr;
    DynamicHidenScene* m_dynamicScene;
    AnimSprite* m_cells = nullptr;
    bool m_selectionHidden = false;
    bool m_justSelected = false;
};

} // namespace Tide
