#pragma once
#include "core/FPoint.h"
#include "hud/InventoryOp.h"

#include <string>
#include <vector>

namespace Tide {

class BaseGameObj;
class InventoryModel;
class InventoryPanelListener;
class InventoryPanelView;

// Plays an inventory panel's queued operations one at a time: it starts the front operation when
// the panel is idle, carries it on through the panel's timer steps, changes the model as the items
// land or leave, saves when the panel is idle again and tells the panel's listeners. The panel owns
// it beside its model and forwards its timers (OnTimer) and update ticks (ProcessNextOp).
//
// Timer steps: 0 back to idle after a slide or a scroll; 1 to 3 the shake of a slow return; 4 the
// held item's flight back and 5 its landing; 6 a new item's flight and 7 its landing; 8 a further
// piece's flight and 9 its merging; 10 the cells closing the gap of a removal and 11 its end.
class InventoryOpProcessor {
public:
    static constexpr float kCellPitch = 84.16666f;
    static constexpr float kStripLeft = 390.0f;
    static constexpr float kStripRight = 895.0f;
    static constexpr float kOpenY = 690.0f;
    static constexpr int kVisibleCells = 6;
    static constexpr int kDiaphragms = 8;

    InventoryOpProcessor(InventoryModel& model, InventoryPanelView& view);

    // ---- Queueing ----
    // What the panel's operations put in the queue; each saves where the panel saves.

    // An arriving item's sprite (hidden, owned by the scene); a silent one starts at once.
    void QueueAdd(const std::wstring& id, BaseGameObj* sprite, bool silent);
    // False when the item is not in the panel.
    bool QueueRemove(const std::wstring& id);
    // The held item is used up: it leaves the panel and the hand is empty at once.
    void ConsumeHandItem();
    // Sends the held item back; nothing with an empty hand.
    void QueueReturnHeld(bool fast);
    // A page scroll; at most four wait at a time.
    void QueueScroll(bool left);

    // ---- Processing ----

    InventoryPanelState GetState() const { return m_state; }
    // Entering Idle saves; the next queued operation then starts at once.
    void SetState(InventoryPanelState state);
    // Starts the front operation when the panel can take it (also called on every update tick).
    void ProcessNextOp();
    void OnTimer(int step);
    // The queue is empty and the panel idle.
    bool IsIdle() const;
    void Save();
    // The sprite of the Add in progress, null between adds.
    BaseGameObj* GetArrivingSprite() const { return m_arriving; }

    // ---- Scrolling ----

    int GetFirstVisible() const { return m_firstVisible; }
    void SetFirstVisible(int index) { m_firstVisible = index; }
    // Moves the strip so that `index` is the first visible cell; only with more than six items and a
    // new index. True when it moved.
    bool ScrollTo(int index, float duration);
    // Scrolls the cell of `index` into view: -1 when the view moved left, 1 right, 0 when it was visible.
    int EnsureVisible(int index);
    // With six items or more the last five and an empty cell are shown.
    void ScrollToEnd();
    int PageLeftIndex() const;
    int PageRightIndex() const;

    // ---- Diaphragms ----

    void OpenDiaphragm(int index, bool alreadyOpen);
    void CloseDiaphragm(int index);

    // ---- Listeners ----

    void AddListener(InventoryPanelListener* listener);
    void RemoveListener(InventoryPanelListener* listener);
    void NotifyItemReceived(const std::wstring& id);

private:
    void FinishOp();
    void StartRemove();
    void StartAdd(const InventoryOp& op);
    void StartReturnHeld(const InventoryOp& op);
    void StartScroll(const InventoryOp& op);

    void RemoveGap();
    void RemoveEnd();
    void FlyNewItem();
    void LandNewItem();
    void FlyPiece();
    void MergePiece();
    void FlyHandBack();
    void LandHand();

    // Where an item that scrolled into view at a side, or stayed visible, flies to.
    FPoint FlightTarget(const std::wstring& id, int scrolled);
    void NotifyItemAdded(const std::wstring& id);
    void NotifyItemRemoved(const std::wstring& id);

    InventoryModel& m_model;
    InventoryPanelView& m_view;
    InventoryPanelState m_state = InventoryPanelState::Idle;
    int m_firstVisible = 0;
    // The Add in progress.
    BaseGameObj* m_arriving = nullptr;
    std::wstring m_arrivingId;
    // The Remove in progress.
    std::wstring m_removedId;
    std::wstring m_firstShiftedId;
    float m_removalDuration = 0.0f;
    std::vector<FPoint> m_recordedPositions;
    std::vector<InventoryPanelListener*> m_listeners;
};

} // namespace Tide
