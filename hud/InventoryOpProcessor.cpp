/*
 * Plays the queued changes of an inventory panel one at a time: requests append to the model's
 * queue, ProcessNextOp starts the front one when the state allows, and timer steps coming in
 * through OnTimer carry it on. The view does the moving and fading, the model holds the list, and
 * m_state keeps a second operation from starting meanwhile. An operation that ends sets Idle,
 * saves and starts the next; adds and removals tell the listeners in between. m_firstVisible, the
 * index of the leftmost visible cell, is shared by scrolling, flights and removal.
 */
#include "hud/InventoryOpProcessor.h"

#include "engine/KMiscTools.h"
#include "framework/EaseType.h"
#include "hud/InventoryItemKeys.h"
#include "hud/InventoryModel.h"
#include "hud/InventoryPanelView.h"
#include "scenes/InventoryPanelListener.h"

#include <algorithm>
#include <cstdio>

namespace Tide {

namespace {

// Timer steps, in the order an operation passes through them.
enum Step {
    kStepIdle = 0,
    kStepShakeLeft = 1,
    kStepShakeRight = 2,
    kStepShakeBack = 3,
    kStepReturnFlight = 4,
    kStepReturnLanded = 5,
    kStepNewItemFlight = 6,
    kStepNewItemLanded = 7,
    kStepPieceFlight = 8,
    kStepPieceMerged = 9,
    kStepRemoveGap = 10,
    kStepRemoveEnd = 11,
};

constexpr float kSlideTime = 0.3f;
constexpr float kScrollTime = 0.3f;
constexpr float kFlightTime = 0.3f;
constexpr float kRemovalTime = 0.5f;
constexpr float kShakeTime = 0.15f;
constexpr float kShakeAngle = 15.0f;
// Longer than the 0.3 s flight, so a piece is merged about 0.25 s after it arrives.
constexpr float kPieceMergeDelay = 0.55f;
constexpr size_t kMaxQueuedScrolls = 3;
constexpr int kEaseMove = Sigmoid;
constexpr int kEaseScroll = SineInOut;

} // namespace

InventoryOpProcessor::InventoryOpProcessor(InventoryModel& model, InventoryPanelView& view)
    : m_model(model), m_view(view) {}

// ---- Queueing ----

void InventoryOpProcessor::QueueAdd(const std::wstring& id, BaseGameObj* sprite, bool silent) {
    InventoryOp op;
    op.kind = InventoryOpKind::Add;
    op.item = id;
    op.sprite = sprite;
    op.silent = silent;
    m_model.Queue().push_back(op);
    // The saved state includes queued operations, so the item is in the profile from here on,
    // before it has been shown.
    Save();
    // A silent add starts now if the state allows; any other waits for the next ProcessNextOp.
    if (silent) ProcessNextOp();
}

bool InventoryOpProcessor::QueueRemove(const std::wstring& id) {
    // Looks at the list only: an item whose add is still queued is refused.
    if (!m_model.HasItem(id)) return false;
    InventoryOp op;
    op.kind = InventoryOpKind::Remove;
    op.item = id;
    m_model.Queue().push_back(op);
    Save();
    return true;
}

void InventoryOpProcessor::ConsumeHandItem() {
    if (m_model.IsHandEmpty()) return;
    InventoryOp op;
    op.kind = InventoryOpKind::Remove;
    op.item = m_model.GetHandItem();
    m_model.Queue().push_back(op);
    // Emptied only after the id was copied into the operation. A return still waiting in the queue
    // then finds an empty hand and does nothing, while the item stays in the list until its
    // removal plays.
    m_model.SetHandItem(kInventoryNothing);
    m_view.HideHandNow();
    Save();
}

void InventoryOpProcessor::QueueReturnHeld(bool fast) {
    // Nothing is saved here: the hand is not part of the saved state, and the held item has stayed
    // in the list.
    if (m_model.IsHandEmpty()) return;
    InventoryOp op;
    op.kind = InventoryOpKind::ReturnHeld;
    op.fast = fast;
    m_model.Queue().push_back(op);
}

void InventoryOpProcessor::QueueScroll(bool left) {
    const auto& queue = m_model.Queue();
    const size_t scrolls = size_t(std::count_if(queue.begin(), queue.end(), [](const InventoryOp& op) {
        return op.kind == InventoryOpKind::Scroll;
    }));
    // Tested before the push: with three scrolls waiting a fourth still goes in, with four the
    // request is dropped. A scroll already playing has left the queue and does not count.
    if (scrolls > kMaxQueuedScrolls) return;
    InventoryOp op;
    op.kind = InventoryOpKind::Scroll;
    op.left = left;
    m_model.Queue().push_back(op);
}

// ---- Processing ----

void InventoryOpProcessor::SetState(InventoryPanelState state) {
    m_state = state;
    // Saved before ProcessNextOp can start another operation and change the state again.
    if (state == InventoryPanelState::Idle) Save();
    ProcessNextOp();
}

// The panel is idle and saved before its listeners hear of the operation's end; the next operation
// starts after they have, so that one queued behind a removal begins once the removal is told.
void InventoryOpProcessor::FinishOp() {
    m_state = InventoryPanelState::Idle;
    Save();
}

bool InventoryOpProcessor::IsIdle() const {
    return m_model.Queue().empty() && m_state == InventoryPanelState::Idle;
}

void InventoryOpProcessor::Save() {
    InventoryModel::PanelPlace place;
    place.open = m_view.IsPanelOpen();
    place.firstVisible = m_firstVisible;
    place.closeDelay = m_view.GetCloseDelay();
    m_model.Save(place);
}

void InventoryOpProcessor::ProcessNextOp() {
    if (m_state != InventoryPanelState::Idle && m_state != InventoryPanelState::Moving) return;
    auto& queue = m_model.Queue();
    if (queue.empty()) return;
    // Each start takes its operation off the queue before it acts, so that a save made on the way
    // never counts it twice.
    switch (queue.front().kind) {
    // The one kind not popped here: while the panel is Moving a removal stays at the front and
    // holds back whatever is queued behind it.
    case InventoryOpKind::Remove:
        // A removal waits for the end of a slide.
        if (m_state == InventoryPanelState::Idle) StartRemove();
        break;
    case InventoryOpKind::Add: {
        const InventoryOp op = queue.front();
        queue.pop_front();
        StartAdd(op);
        break;
    }
    case InventoryOpKind::ReturnHeld: {
        const InventoryOp op = queue.front();
        queue.pop_front();
        StartReturnHeld(op);
        break;
    }
    case InventoryOpKind::Scroll: {
        const InventoryOp op = queue.front();
        queue.pop_front();
        StartScroll(op);
        break;
    }
    }
}

void InventoryOpProcessor::OnTimer(int step) {
    switch (step) {
    case kStepIdle:
        SetState(InventoryPanelState::Idle);
        break;
    case kStepShakeLeft:
        // The hand turns to one side, to the other and back to 0, each turn 0.15 s, so the return
        // flight starts 0.45 s after the shake began.
        m_view.RotateHand(-kShakeAngle, kShakeTime);
        m_view.ScheduleStep(kStepShakeRight, kShakeTime);
        break;
    case kStepShakeRight:
        m_view.RotateHand(kShakeAngle, kShakeTime);
        m_view.ScheduleStep(kStepShakeBack, kShakeTime);
        break;
    case kStepShakeBack:
        m_view.RotateHand(0.0f, kShakeTime);
        m_view.ScheduleStep(kStepReturnFlight, kShakeTime);
        break;
    case kStepReturnFlight:
        FlyHandBack();
        break;
    case kStepReturnLanded:
        LandHand();
        break;
    case kStepNewItemFlight:
        FlyNewItem();
        break;
    case kStepNewItemLanded:
        LandNewItem();
        break;
    case kStepPieceFlight:
        FlyPiece();
        break;
    case kStepPieceMerged:
        MergePiece();
        break;
    case kStepRemoveGap:
        RemoveGap();
        break;
    case kStepRemoveEnd:
        RemoveEnd();
        break;
    default:
        break;
    }
}

// ---- Removing ----

void InventoryOpProcessor::StartRemove() {
    const InventoryOp op = m_model.Queue().front();
    m_model.Queue().pop_front();
    const int index = m_model.IndexOf(op.item);
    // Already gone (removed twice, or never there).
    if (index < 0) return;

    const auto& items = m_model.Items();
    const int count = int(items.size());
    m_removedId = op.item;
    // The same two steps run either way; with the panel closed their waits are 0 instead of 0.5 s
    // each.
    m_removalDuration = m_view.IsPanelClosed() ? 0.0f : kRemovalTime;
    m_view.FadeOutCell(op.item, m_removalDuration);
    // Kept as an id because indices change with the removal: taking B out of A, B, C, D records C,
    // which is then found at index 1. When the last item goes, its own id is recorded, is no
    // longer found later, and no cell is shifted.
    m_firstShiftedId = index + 1 < count ? items[size_t(index) + 1] : op.item;
    m_recordedPositions.clear();
    for (const std::wstring& id : items)
        m_recordedPositions.push_back(m_view.GetCellStripPosition(id));
    // Whichever item goes, the row gets shorter at its end, so the diaphragm closed is that of the
    // last occupied cell, index 3 for four items.
    if (count >= 1) CloseDiaphragm(count - 1);
    m_view.ReleaseCell(op.item);
    // The operation has left the queue, so the list must lose the item now; a save during the
    // animation would otherwise store it again.
    m_model.RemoveItem(op.item);
    m_view.ScheduleStep(kStepRemoveGap, m_removalDuration);
    m_state = InventoryPanelState::Removing;
}

void InventoryOpProcessor::RemoveGap() {
    m_view.ScheduleStep(kStepRemoveEnd, m_removalDuration);
    const auto& items = m_model.Items();
    const int count = int(items.size());
    const int shifted = m_model.IndexOf(m_firstShiftedId);
    // The view would end in an empty cell at its right: the strip comes right by one cell instead.
    const bool stripMoves = count - m_firstVisible <= 5 && count > 5;
    // The count is already the reduced one: with 7 left and first visible 2, 7 - 2 = 5, so the
    // strip moves and cells 1 to 6 are shown. With five or fewer left the cells close the gap
    // instead.
    if (stripMoves) {
        m_view.MoveStripTo(m_view.GetStripX() + kCellPitch, m_removalDuration, kEaseMove);
        --m_firstVisible;
    }
    if (shifted < 0) return;
    for (int i = shifted; i < count; ++i) {
        // The cells after the gap leave the strip until RemoveEnd. If the strip moves they get no
        // move of their own; otherwise each goes left by one pitch.
        m_view.DetachCell(items[size_t(i)]);
        if (!stripMoves) m_view.MoveCellBy(items[size_t(i)], -kCellPitch, m_removalDuration, kEaseMove);
    }
}

void InventoryOpProcessor::RemoveEnd() {
    const auto& items = m_model.Items();
    const int shifted = m_model.IndexOf(m_firstShiftedId);
    // Positions were recorded with the removed item still listed, so the same index now names the
    // place one cell further left: C at index 1 takes the place B had.
    if (shifted >= 0)
        for (int i = shifted; i < int(items.size()) && i < int(m_recordedPositions.size()); ++i)
            m_view.AttachCell(items[size_t(i)], m_recordedPositions[size_t(i)]);
    m_view.RemoveReleasedCell();
    const std::wstring removed = m_removedId;
    m_recordedPositions.clear();
    FinishOp();
    NotifyItemRemoved(removed);
    ProcessNextOp();
}

// ---- Adding ----

void InventoryOpProcessor::StartAdd(const InventoryOp& op) {
    // An add may start while the panel is Moving; a kStepIdle still pending would set Idle in the
    // middle of it and let the next operation in.
    m_view.KillStep(kStepIdle);
    m_state = InventoryPanelState::Adding;
    m_arriving = op.sprite;
    m_arrivingId = op.item;
    // Off the queue but not in the panel yet: a save made meanwhile still counts it.
    m_model.SetArrivingItem(op.item);
    if (op.silent)
        m_view.PlaceOpen();
    else
        m_view.StartOpen();
    m_view.OpenItemReceivedWindow(op.item, op.silent);
}

void InventoryOpProcessor::FlyNewItem() {
    ScrollToEnd();
    const auto& items = m_model.Items();
    const int count = int(items.size());
    const float y = kOpenY + m_view.GetStripOffset();
    // With six or more items ScrollToEnd leaves the rightmost visible cell free, and that is the
    // target. An empty panel uses the first cell, one to five items the place right of the last.
    float x = kStripRight - kCellPitch / 2.0f;
    if (count == 0)
        x = kStripLeft + kCellPitch / 2.0f;
    else if (count < kVisibleCells)
        x = m_view.GetCellPosition(items.back()).x + kCellPitch;
    m_view.FlyItem(m_arriving, kFlightTime, true, x, y);
    // The new item's cell has index count. Past the last diaphragm nothing is opened, which also
    // keeps OpenDiaphragm from reporting a bad index.
    const int n = std::min(count, kDiaphragms);
    if (n < kDiaphragms) OpenDiaphragm(n, false);
}

void InventoryOpProcessor::LandNewItem() {
    // Copied because a listener may queue a silent add, which can start at once and overwrite
    // m_arrivingId while the others are still being told.
    const std::wstring id = m_arrivingId;
    // Must be cleared before FinishOp saves: with the id both listed and arriving, the saved count
    // would be 2 instead of 1.
    m_model.SetArrivingItem(std::wstring());
    m_view.AdoptArrivingItem(m_arriving, id);
    m_model.AppendItem(id);
    m_model.SetItemCount(id, 1);
    m_arriving = nullptr;
    FinishOp();
    NotifyItemAdded(id);
    ProcessNextOp();
}

void InventoryOpProcessor::FlyPiece() {
    // EnsureVisible runs first and starts any scroll; its sign tells FlightTarget which way the
    // strip went.
    const FPoint target = FlightTarget(m_arrivingId, EnsureVisible(m_model.IndexOf(m_arrivingId)));
    m_view.FlyItem(m_arriving, kFlightTime, false, target.x, target.y);
    m_view.ScheduleStep(kStepPieceMerged, kPieceMergeDelay);
}

void InventoryOpProcessor::MergePiece() {
    const std::wstring id = m_arrivingId;
    // Cleared before the save for the same reason as in LandNewItem: one piece held and one merged
    // would be stored as 3.
    m_model.SetArrivingItem(std::wstring());
    m_model.SetItemCount(id, m_model.GetItemCount(id) + 1);
    m_view.DropArrivingItem(m_arriving);
    m_arriving = nullptr;
    FinishOp();
    NotifyItemAdded(id);
    ProcessNextOp();
}

FPoint InventoryOpProcessor::FlightTarget(const std::wstring& id, int scrolled) {
    // While the strip moves, the cell's present position is not where it will stop. EnsureVisible
    // scrolls just far enough, so the cell ends at the right edge after a scroll right and at the
    // left edge after a scroll left.
    if (scrolled > 0) return FPoint{kStripRight - kCellPitch / 2.0f, m_view.GetArrowY()};
    if (scrolled < 0) return FPoint{kStripLeft + kCellPitch / 2.0f, m_view.GetArrowY()};
    return m_view.GetCellPosition(id);
}

// ---- Returning the held item ----

void InventoryOpProcessor::StartReturnHeld(const InventoryOp& op) {
    if (m_model.IsHandEmpty()) return;
    // The model's hand is empty from here on, so the later steps take the id from the hand sprite.
    m_model.SetHandItem(kInventoryNothing);
    m_state = InventoryPanelState::Returning;
    m_view.KillStep(kStepIdle);
    // Read before StartOpen, which may change the answer; a panel that was not open gets 0.3 s to
    // slide out first.
    const bool wasOpen = m_view.IsPanelOpen();
    m_view.StartOpen();
    m_view.ScheduleStep(op.fast ? kStepReturnFlight : kStepShakeLeft, wasOpen ? 0.0f : kSlideTime);
}

void InventoryOpProcessor::FlyHandBack() {
    const std::wstring id = m_view.GetHandSpriteItem();
    const int index = m_model.IndexOf(id);
    // An item no longer listed has no cell to fly to, but the landing step is still scheduled, or
    // the panel would stay in Returning.
    if (index >= 0) {
        const FPoint target = FlightTarget(id, EnsureVisible(index));
        m_view.FlyItem(m_view.GetHandSprite(), kFlightTime, false, target.x, target.y);
    }
    m_view.ScheduleStep(kStepReturnLanded, kFlightTime);
}

void InventoryOpProcessor::LandHand() {
    m_view.HideHandNow();
    const std::wstring id = m_view.GetHandSpriteItem();
    if (m_model.HasItem(id)) m_view.ShowCellNow(id);
    SetState(InventoryPanelState::Idle);
}

// ---- Scrolling ----

void InventoryOpProcessor::StartScroll(const InventoryOp& op) {
    const int index = op.left ? PageLeftIndex() : PageRightIndex();
    // With nothing to scroll the state stays as it was and no step is scheduled.
    if (!ScrollTo(index, kScrollTime)) return;
    m_state = InventoryPanelState::Scrolling;
    m_view.ScheduleStep(kStepIdle, kScrollTime);
}

bool InventoryOpProcessor::ScrollTo(int index, float duration) {
    if (m_model.ItemCount() <= kVisibleCells || index == m_firstVisible) return false;
    m_view.MoveStripTo(m_view.GetStripBaseX() - float(index) * kCellPitch, duration, kEaseScroll);
    // Set when the move starts, not when it ends, so saves and later index sums use the
    // destination.
    m_firstVisible = index;
    return true;
}

int InventoryOpProcessor::EnsureVisible(int index) {
    if (index < 0) return 0;
    if (index < m_firstVisible) {
        ScrollTo(index, kScrollTime);
        return -1;
    }
    // With first visible 2, cells 2 to 7 show; index 9 scrolls to 4, which shows 4 to 9.
    if (index > m_firstVisible + 5) {
        ScrollTo(index - 5, kScrollTime);
        return 1;
    }
    return 0;
}

// Unlike ScrollTo this moves with six items too: the arriving item needs the empty seventh cell.
void InventoryOpProcessor::ScrollToEnd() {
    const int count = m_model.ItemCount();
    if (count < kVisibleCells) return;
    // Six items give 1, so cells 1 to 6 show and the last of them is the empty one.
    m_firstVisible = count - 5;
    m_view.MoveStripTo(m_view.GetStripBaseX() - float(m_firstVisible) * kCellPitch, kScrollTime, kEaseScroll);
}

int InventoryOpProcessor::PageLeftIndex() const {
    // A full page or what is left of it: 8 goes to 2, 4 goes to 0.
    return std::max(m_firstVisible - kVisibleCells, 0);
}

int InventoryOpProcessor::PageRightIndex() const {
    const int count = m_model.ItemCount();
    // The last page is kept full: of 20 items, 6 goes to 12, and 12 goes to 14 instead of 18. With
    // fewer than six items the result is negative, but ScrollTo refuses to move then.
    return m_firstVisible + 2 * kVisibleCells < count ? m_firstVisible + kVisibleCells
                                                      : count - kVisibleCells;
}

// ---- Diaphragms ----

void InventoryOpProcessor::OpenDiaphragm(int index, bool alreadyOpen) {
    if (index < 0 || index >= kDiaphragms) {
        char text[64];
        std::snprintf(text, sizeof text, "Open diafragm with index %d", index);
        KMiscTools::messageBox("Inventory error", text);
        return;
    }
    m_view.PlayDiaphragm(index,
                         alreadyOpen ? "ANIM_inventory_diafragm_opened" : "ANIM_inventory_diafragm_open");
}

void InventoryOpProcessor::CloseDiaphragm(int index) {
    // StartRemove passes its index unclamped, so one past the last diaphragm is ordinary here and
    // is skipped without a message.
    if (index < 0 || index >= kDiaphragms) return;
    m_view.PlayDiaphragm(index, "ANIM_inventory_diafragm_close");
}

// ---- Listeners ----
// Told in turn from a copy, so that a listener may come or go while they are told.

void InventoryOpProcessor::AddListener(InventoryPanelListener* listener) {
    // Null and repeated listeners are ignored, so one registered twice is told once.
    if (listener != nullptr &&
        std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
        m_listeners.push_back(listener);
}

void InventoryOpProcessor::RemoveListener(InventoryPanelListener* listener) {
    // A round of telling runs on its own copy: a listener removed meanwhile is still called in it
    // and must live until it ends.
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener), m_listeners.end());
}

void InventoryOpProcessor::NotifyItemReceived(const std::wstring& id) {
    const std::vector<InventoryPanelListener*> listeners = m_listeners;
    for (InventoryPanelListener* listener : listeners)
        listener->OnItemReceived(id);
}

void InventoryOpProcessor::NotifyItemAdded(const std::wstring& id) {
    const std::vector<InventoryPanelListener*> listeners = m_listeners;
    for (InventoryPanelListener* listener : listeners)
        listener->OnItemAdded(id);
}

void InventoryOpProcessor::NotifyItemRemoved(const std::wstring& id) {
    // When RemoveEnd calls this the panel is idle and saved, and the id has left the list since
    // StartRemove.
    const std::vector<InventoryPanelListener*> listeners = m_listeners;
    for (InventoryPanelListener* listener : listeners)
        listener->OnItemRemoved(id);
}

} // namespace Tide
