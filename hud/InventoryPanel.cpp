/*
 * Runs the inventory panel on the HUD level: builds its parts, slides it open and closed, follows
 * the pointer and performs the moves, fades and attachments that the operation processor asks for.
 * Mouse handlers and item calls feed the processor's queue, Update starts waiting operations and
 * decides about sliding, and timer steps come back through OnTimer. The model holds the item list,
 * the hand and the pin, while m_cells maps item ids to the sprites on the strip. The strip moves
 * beside the panel instead of being attached to it, so each vertical move has to be given to both.
 */
#include "hud/InventoryPanel.h"

#include "engine/KLog.h"
#include "framework/EaseType.h"
#include "framework/SoundEffectTable.h"
#include "framework/Text.h"
#include "hud/InventoryItemKeys.h"
#include "hud/InventoryPanelCongratulationWindow.h"
#include "hud/InventoryPanelItemInInventory.h"
#include "hud/InventoryPanelScrollBtnListener.h"
#include "hud/InventoryPanelSpider.h"
#include "hud/LoadInventoryItemImages.h"
#include "scenes/HoGameScene.h"
#include "scenes/MotionCatcherTeleport.h"
#include "scenes/QuenScene.h"
#include "scenes/Tutorial.h"

#include <algorithm>
#include <cmath>

namespace Tide {

namespace {

constexpr float kDiaphragmX[8] = {394.0f, 463.0f, 534.0f, 604.0f, 675.0f, 744.0f, 814.0f, 885.0f};
// Counted in halves of the panel's height, as kStripV is: the part stands at the panel's Y plus
// this value times kHeight / 2.
constexpr float kDiaphragmV = 0.537f;
constexpr float kDiaphragmWidth = 70.0f, kDiaphragmHeight = 76.0f;
constexpr float kStripWidth = 10000.0f;
constexpr float kStripV = 0.46f;
constexpr float kHintHiddenY = -10000.0f;
constexpr float kArrowWidth = 54.0f, kArrowHeight = 40.0f;
// Screen places for the closed panel; the arrows are attached while it stands there and ride along
// with it afterwards.
constexpr float kWestArrowX = 329.0f, kEastArrowX = 951.0f, kArrowY = 813.0f;
constexpr float kPanelLightSize = 56.0f;
constexpr float kSpiderWidth = 76.0f, kSpiderHeight = 66.0f;
constexpr float kSpiderU = -0.01f, kSpiderV = -0.039f;
constexpr float kPickUpFade = 0.5f;
constexpr int kHeldCellAlpha = 100;
// With kTick taken off per idle update, this lasts about a hundred updates.
constexpr float kSnapOpenDelay = 1.0f;
constexpr float kMergeFade = 0.25f;
constexpr float kTick = 0.01f;
constexpr float kPlaceTolerance = 0.01f;
constexpr int kEaseSlide = SineInOut;
constexpr int kIdleStep = 0;
// The height of the way back's band along the top edge of a pinned panel.
constexpr float kWayBackBand = 30.0f;

// Attaches `child` to `parent` where it stands now.
void AttachWhereItIs(BaseGameObj* child, BaseGameObj* parent, bool inheritColor) {
    // The child must already stand where it belongs relative to the parent's present place,
    // because that offset is frozen into the attachment.
    const FPoint local = parent->WorldToLocal(child->GetX(), child->GetY());
    child->AttachTo(parent, false, true, inheritColor, true, local.x, local.y);
}

// An eased move that also works with no time at all.
void MoveObject(BaseGameObj* obj, int ease, float duration, float x, float y) {
    if (duration <= 0.0f)
        obj->SetPosition(x, y);
    else
        obj->MoveToEased(ease, duration, x, y);
}

} // namespace

// ---- Construction ----

InventoryPanel::InventoryPanel(QuenScene* scene)
    : AnimSprite(scene), m_quenScene(scene), m_processor(m_model, *this) {
    mTypeTag = L"InventoryPanel";
    // Must come before Load, which attaches cells to the strip and may place both the panel and
    // the strip open.
    CreateParts();
    InventoryPanelBase::SetCurrent(this);
    m_closeDelay = 0.0f;
    m_clickRequest = false;
    m_clickConsumed = false;
    Load();
    // Items beyond the eighth have no diaphragm: 3 items open the indices 0 to 2, 10 items open 0
    // to 7.
    const int opened = std::min(m_model.ItemCount(), InventoryOpProcessor::kDiaphragms);
    for (int i = 0; i < opened; ++i)
        m_processor.OpenDiaphragm(i, true);
}

// A panel deleted with its scene hands its parts over here; one removed during play did so when it
// was removed.
InventoryPanel::~InventoryPanel() {
    InventoryPanelBase::ForgetCurrent(this);
    // Does nothing when OnRemovedFromScene has already released the parts.
    ReleaseParts();
    // The arrows point at these listeners, so they are deleted only after the arrows have been
    // removed.
    delete m_westListener;
    delete m_eastListener;
}

void InventoryPanel::OnRemovedFromScene() {
    // From now on the panel is on its way out: nobody reaches it as the current one.
    InventoryPanelBase::ForgetCurrent(this);
    ReleaseParts();
    AnimSprite::OnRemovedFromScene();
}

void InventoryPanel::ReleaseParts() {
    // Both the removal from the scene and the destructor come here, and the sprites must be
    // removed only once. The flag also stops PlaceWayBack and KeepArrowsInFront from touching
    // parts that are gone.
    if (m_partsReleased) return;
    m_partsReleased = true;
    // Cells off the strip while a removal plays, the removed cell, items still to arrive, the
    // window, the hand, the label, then the strip with its cells and the parts attached to the panel.
    for (const auto& entry : m_cells)
        entry.second->Remove();
    m_cells.clear();
    // ReleaseCell took this cell out of m_cells, so the loop above did not reach it.
    if (m_removedCell != nullptr) m_removedCell->Remove();
    m_removedCell = nullptr;
    if (BaseGameObj* arriving = m_processor.GetArrivingSprite()) arriving->Remove();
    for (const InventoryOp& op : m_model.Queue())
        if (op.sprite != nullptr) op.sprite->Remove();
    // A copy, because ForgetItem erases from m_fading and would invalidate the loop if an item
    // reported itself while being removed.
    const std::vector<ItemInInventory*> fading = m_fading;
    for (ItemInInventory* item : fading)
        item->Remove();
    m_fading.clear();
    if (m_window != nullptr) m_window->Remove();
    m_hand->Remove();
    m_hintLabel->Remove();
    m_strip->Remove();
    // Copied as well, so that a child leaving the panel's list while it is removed does not
    // disturb the loop.
    const std::list<BaseGameObj*> children = GetChildren();
    for (BaseGameObj* child : children)
        child->Remove();
}

// The comparison matters when an older window finishes closing after a newer one has opened: the
// old one's report must not clear the pointer to the new one.
void InventoryPanel::ForgetWindow(CongratulationWindow* window) {
    if (m_window == window) m_window = nullptr;
}

// Keeps m_fading free of items that have already gone, which ReleaseParts would otherwise try to
// remove again. An item that is not in the list changes nothing.
void InventoryPanel::ForgetItem(ItemInInventory* item) {
    std::erase(m_fading, item);
}

AnimSprite* InventoryPanel::MakePart(const std::wstring& image, float x, float y, float width, float height) {
    auto* part = new AnimSprite(mScene);
    part->SetImage(image);
    part->SetPosition(x, y);
    part->SetSize(width, height);
    part->SetLayer(0);
    mScene->AddToRender(part, kHudLevel);
    return part;
}

// Lays everything out for the closed, unscrolled panel. Load then moves it to the saved state, and
// the attached parts follow.
void InventoryPanel::CreateParts() {
    SetImage(L"IMAGE_GAME_SCENE_INVENTARY");
    SetPosition(kCentreX, kClosedY);
    SetSize(kWidth, kHeight);
    SetLayer(0);
    mScene->AddToRender(this, kHudLevel);
    SetClickable(true);

    for (int i = 0; i < InventoryOpProcessor::kDiaphragms; ++i) {
        AnimSprite* diaphragm = MakePart(L"", kDiaphragmX[i], kClosedY + kDiaphragmV * kHeight / 2.0f,
                                         kDiaphragmWidth, kDiaphragmHeight);
        diaphragm->PlayAnimation(std::wstring(L"ANIM_inventory_diafragm_closed"), true);
        AttachWhereItIs(diaphragm, this, false);
        m_diaphragms[i] = diaphragm;
    }
    m_frame = MakePart(L"IMAGE_GAME_SCENE_INVENTARY_TOP", kCentreX, kClosedY, kWidth, kHeight);
    m_frame->AttachTo(this, false, true, false, true, 0.0f, 0.0f);

    // The strip is moved with the panel, not attached: scrolling moves it on its own.
    m_strip = new BaseGameObj(mScene);
    const float left = kCentreX - kWidth / 2.0f;
    // The strip's centre when nothing is scrolled, with its left edge on the panel's left edge.
    // Scrolling by n cells puts the centre n * kCellPitch to the left of this, so every scroll
    // place is worked out from here.
    m_stripBaseX = left + kStripWidth / 2.0f;
    // The strip's distance from the panel's centre; it has to be added whenever the strip is sent
    // to one of the panel's heights.
    m_stripOffset = kStripV * kHeight / 2.0f;
    m_strip->SetSize(kStripWidth, kHeight);
    m_strip->SetPosition(m_stripBaseX, kClosedY + m_stripOffset);
    m_strip->SetLayer(0);
    mScene->AddToRender(m_strip, kHudLevel);

    m_hintLabel = new Text(mScene);
    m_hintLabel->SetLayer(0);
    mScene->AddToRender(m_hintLabel, kHudLevel);
    m_hintLabel->SetFont(L"FONT_MINION24", -1.0f);
    m_hintLabel->SetOutlineFont(L"FONT_MINION24_OUTLINE");
    m_hintLabel->SetAlignment(1);
    m_hintLabel->SetColor(237, 217, 143, 255);
    m_hintLabel->SetSize(1.0f, 30.0f);
    m_hintLabel->SetPosition(kCentreX, kHintHiddenY);
    m_hintLabel->SetVisible(false);

    m_westListener = new ScrollBtnListener(this, true);
    m_eastListener = new ScrollBtnListener(this, false);
    m_westArrow = MakePart(L"IMAGE_INVENTORY_ARROW_W", kWestArrowX, kArrowY, kArrowWidth, kArrowHeight);
    m_eastArrow = MakePart(L"IMAGE_INVENTORY_ARROW_E", kEastArrowX, kArrowY, kArrowWidth, kArrowHeight);
    for (AnimSprite* arrow : {m_westArrow, m_eastArrow}) {
        arrow->SetMouseListener(arrow == m_westArrow ? static_cast<ObjMouseListener*>(m_westListener)
                                                     : static_cast<ObjMouseListener*>(m_eastListener));
        arrow->SetClickable(true);
        AttachWhereItIs(arrow, this, false);
    }
    m_westLight = MakePart(L"IMAGE_inv_arrow_light", kWestArrowX, kArrowY, kPanelLightSize, kPanelLightSize);
    m_eastLight = MakePart(L"IMAGE_inv_arrow_light", kEastArrowX, kArrowY, kPanelLightSize, kPanelLightSize);
    m_westLight->SetAlpha(0);
    m_eastLight->SetAlpha(0);
    m_westLight->AttachTo(m_westArrow, false, true, false, true, 0.0f, 0.0f);
    m_eastLight->AttachTo(m_eastArrow, false, true, false, true, 0.0f, 0.0f);

    m_spider = new Spider(mScene, this);
    m_spider->SetSize(kSpiderWidth, kSpiderHeight);
    m_spider->SetLayer(0);
    mScene->AddToRender(m_spider, kHudLevel);
    m_spider->AttachTo(this, false, true, false, true, kSpiderU, kSpiderV);

    // One sprite serves for whatever item is held. It never enters m_cells, and it takes no mouse
    // input, since it travels with the pointer.
    m_hand = new ItemInInventory(mScene, this, kInventoryNothing);
    m_hand->SetSize(ItemLargeSize(), ItemLargeSize());
    m_hand->SetLayer(0);
    mScene->AddToRender(m_hand, kHudLevel);
    m_hand->SetMouseEnabled(false);
    m_hand->SetAlpha(0);
    m_hand->SetCountLabelShown(false);
}

// The cell is only created and placed: the caller attaches it to the strip and enters it in
// m_cells.
InventoryPanel::ItemInInventory* InventoryPanel::MakeCell(const std::wstring& id, float x, float y) {
    auto* cell = new ItemInInventory(mScene, this, id);
    cell->SetImage(ItemSmallPicture(id));
    cell->SetSize(ItemSmallSize(), ItemSmallSize());
    cell->SetPosition(x, y);
    cell->SetLayer(0);
    mScene->AddToRender(cell, kHudLevel);
    return cell;
}

void InventoryPanel::Load() {
    // Taken before the model loads. Cells are built only if the model was empty, so loading again
    // does not make a second set for the same items.
    const bool hadItems = m_model.ItemCount() > 0;
    const InventoryModel::Saved saved = m_model.Load();
    m_closeDelay = saved.closeDelay;
    if (!hadItems) {
        const std::vector<std::wstring>& items = m_model.Items();
        for (size_t n = 0; n < items.size(); ++n) {
            // Centre of cell n on the unscrolled strip: 432.08 for the first, 516.25 for the
            // second, 600.42 for the third. The strip must still be at its base place here, which
            // is why the saved scroll is applied after the loop.
            const float x = InventoryOpProcessor::kStripLeft + InventoryOpProcessor::kCellPitch / 2.0f +
                            float(n) * InventoryOpProcessor::kCellPitch;
            ItemInInventory* cell = MakeCell(items[n], x, m_strip->GetY());
            cell->SetInPanel(true);
            AttachWhereItIs(cell, m_strip, true);
            m_cells[items[n]] = cell;
        }
    }
    if (saved.open) PlaceOpen();
    SetScrollNow(saved.scrollPos);
    m_model.SetPinned(InventoryModel::ReadPinned());
}

// Scrolls without animation and without an operation. With six items or fewer all cells fit and
// the call is ignored; a negative index counts as 0. Index 2 puts the strip 168.33 left of its
// base place.
void InventoryPanel::SetScrollNow(int index) {
    if (m_model.ItemCount() < 7) return;
    index = std::max(index, 0);
    m_processor.SetFirstVisible(index);
    m_strip->SetPosition(m_stripBaseX - float(index) * InventoryOpProcessor::kCellPitch, m_strip->GetY());
}

// ---- Ticks and frames ----

void InventoryPanel::Update(float now) {
    AnimSprite::Update(now);
    // Runs before the state is read, so that an operation started in this update already keeps the
    // panel from sliding below.
    m_processor.ProcessNextOp();
    const InventoryPanelState state = m_processor.GetState();
    const bool idle = state == InventoryPanelState::Idle;
    // A pinned panel is treated as if the pointer were always on it: it opens by itself and its
    // delay never runs down.
    if (m_model.IsPinned() && m_enabled) {
        m_closeDelay = kCloseDelay;
        m_hovered = true;
    }
    if (m_hovered)
        m_closeDelay = kCloseDelay;
    else if (idle)
        m_closeDelay = std::max(m_closeDelay - kTick, 0.0f);
    // An operation being played refills the delay, so the panel stays open for the full time after
    // it ends. A slide is left out, or closing would refill it too.
    if (!idle && state != InventoryPanelState::Moving) m_closeDelay = kCloseDelay;

    // Both slides start only from Idle. If the pointer leaves or comes back during a slide, that
    // slide finishes first and the next idle update starts the opposite one.
    if (m_hovered && idle && !IsOpen()) {
        StartOpen();
        m_processor.SetState(InventoryPanelState::Moving);
        ScheduleStep(kIdleStep, kSlideTime);
    } else if (!m_hovered && idle && !IsClosed() && m_closeDelay < 0.01f) {
        StartClose();
        m_processor.SetState(InventoryPanelState::Moving);
        ScheduleStep(kIdleStep, kSlideTime);
    }

    // MouseDown only asks for the return; the decision waits until here so that the order of the
    // click's handlers does not matter. A click on a cell sets the request and PickUp sets
    // m_clickConsumed, so the item just taken is not sent straight back. Both flags are cleared on
    // each update and so concern only clicks since the last one.
    if (m_clickRequest && !m_clickConsumed) ReturnHeldItem(false);
    m_clickRequest = false;
    m_clickConsumed = false;
}

void InventoryPanel::UpdateActions(float step) {
    AnimSprite::UpdateActions(step);
    if (m_enabled) KeepPartsInFront();
    PlaceWayBack();
    // Waits until the queue is empty and the panel idle, because cells that are still moving would
    // make the label jump between items.
    if (m_enabled && m_pointerOnCell && m_processor.IsIdle()) KeepHintOnItemUnderPointer();
    // The label is only hidden while operations wait; m_hintShown keeps its value, so the label
    // can reappear when the queue is empty.
    m_hintLabel->SetVisible(m_hintShown && m_model.Queue().empty());

    const int first = m_processor.GetFirstVisible();
    if (first == 0) {
        // At once: a hover's fade is cancelled.
        m_westLight->FadeTo(0, 0.0f, Linear);
        m_westArrow->SetMouseEnabled(false);
    } else {
        m_westArrow->SetMouseEnabled(true);
    }
    // The right arrow works while cells lie beyond the sixth visible one: with 9 items for first
    // cells 0 to 2. With six items or fewer the difference is zero or negative, which turns it
    // off.
    if (first < m_model.ItemCount() - InventoryOpProcessor::kVisibleCells) {
        m_eastArrow->SetMouseEnabled(true);
    } else {
        m_eastLight->FadeTo(0, 0.0f, Linear);
        m_eastArrow->SetMouseEnabled(false);
    }
    // Returning is excepted so that the sprite stays visible on its flight back, even if the
    // model's hand is already empty.
    if (m_model.IsHandEmpty() && m_processor.GetState() != InventoryPanelState::Returning)
        m_hand->SetAlpha(0);
}

// Each call puts its part before the ones brought up earlier, so the order here is the drawing
// order from back to front. The hand and then the label must come last.
void InventoryPanel::KeepPartsInFront() {
    BaseGameObj* order[] = {m_frame, m_westArrow, m_eastArrow, m_westLight, m_eastLight, m_spider};
    for (BaseGameObj* part : order)
        m_quenScene->BringToFront(part);
    for (AnimSprite* diaphragm : m_diaphragms)
        m_quenScene->BringToFront(diaphragm);
    m_quenScene->BringToFront(m_hand);
    m_quenScene->BringToFront(m_hintLabel);
}

void InventoryPanel::KeepArrowsInFront() {
    // A closed panel's arrows lie below the screen, under no button.
    if (!m_enabled || m_partsReleased || IsClosed()) return;
    for (BaseGameObj* part : {m_westArrow, m_eastArrow, m_westLight, m_eastLight})
        m_quenScene->BringToFront(part);
    // The hand and its label stay the frontmost.
    m_quenScene->BringToFront(m_hand);
    m_quenScene->BringToFront(m_hintLabel);
}

void InventoryPanel::KeepArrowsInFrontIn(QuenScene* scene) {
    auto* panel = dynamic_cast<InventoryPanel*>(InventoryPanelBase::GetCurrent());
    if (panel != nullptr && scene != nullptr && panel->GetQuenScene() == scene) panel->KeepArrowsInFront();
}

// Only a way back in one of its two places is moved: one that the location has put elsewhere (out
// of view, say) is the location's to place.
void InventoryPanel::PlaceWayBack() {
    if (m_partsReleased) return;
    auto* scene = dynamic_cast<HoGameScene*>(m_quenScene);
    MotionCatcherTeleport* back = scene != nullptr ? scene->GetBackCatcher() : nullptr;
    if (back == nullptr) return;
    // Centre of the band, 15 above the top edge of the open panel, so that the band's lower edge
    // touches the panel.
    const float bandY = kOpenY - kHeight / 2.0f - kWayBackBand / 2.0f;
    auto sitsAt = [back](float y, float height) {
        return std::fabs(back->GetX() - HoGameScene::kBackCatcherX) < kPlaceTolerance &&
               std::fabs(back->GetY() - y) < kPlaceTolerance &&
               std::fabs(back->GetHeight() - height) < kPlaceTolerance;
    };
    // Each branch first checks that the catcher sits in the other place. That makes the call
    // harmless on every frame: once moved, the catcher no longer matches and is left alone until
    // the pin or m_enabled changes.
    const bool alongTheTop = m_enabled && m_model.IsPinned();
    if (alongTheTop && sitsAt(HoGameScene::kBackCatcherY, HoGameScene::kBackCatcherHeight)) {
        back->SetPosition(HoGameScene::kBackCatcherX, bandY);
        back->SetSize(HoGameScene::kBackCatcherWidth, kWayBackBand);
    } else if (!alongTheTop && sitsAt(bandY, kWayBackBand)) {
        back->SetPosition(HoGameScene::kBackCatcherX, HoGameScene::kBackCatcherY);
        back->SetSize(HoGameScene::kBackCatcherWidth, HoGameScene::kBackCatcherHeight);
    }
}

void InventoryPanel::OnTimer(int id) {
    // The slide's time is up: it ends where it was going, so that the panel counts as open or closed
    // when it is idle again (the frame that would end the move may come after this tick).
    if (id == kIdleStep && m_processor.GetState() == InventoryPanelState::Moving) FinishSlide();
    // Told only after the slide has been finished, because entering Idle saves and may start the
    // next operation at once, and both should find the panel in its final place. Step 0 also ends
    // a scroll, hence the check for Moving above.
    m_processor.OnTimer(id);
    AnimSprite::OnTimer(id);
}

// ---- Mouse ----

void InventoryPanel::MouseMove(float x, float y) {
    // Remembered even while the panel is disabled, since KeepHintOnItemUnderPointer looks for the
    // cell there without a new mouse move.
    m_pointerX = x;
    m_pointerY = y;
    if (m_enabled) UpdateHover(x, y);
    // The hand is flying back to its cell and must not be pulled to the pointer.
    if (m_processor.GetState() == InventoryPanelState::Returning) return;
    float hx = x, hy = y;
    const std::wstring held = m_model.GetHandItem();
    if (held == L"SCREWDRIVER") {
        // Puts the sprite's left edge 18 left of the pointer and its centre 55 below it, so the
        // tool is held near a corner and not by its middle. With a hand 100 wide the centre is at
        // x + 32.
        hx = x + m_hand->GetWidth() / 2.0f - 18.0f;
        hy = y + 55.0f;
    } else if (held == L"WRENCH") {
        hx = x + m_hand->GetWidth() / 2.0f - 16.0f;
        hy = y + 48.0f;
    }
    m_hand->SetPosition(hx, hy);
}

void InventoryPanel::MouseDown(float /*x*/, float /*y*/, int button, int clicks) {
    const InventoryPanelState state = m_processor.GetState();
    // m_handClicks is off while HideHandItem has the hand hidden, so a click cannot send back an
    // item that is not on show. Repeated clicks of a double click are ignored.
    if (!m_enabled || !m_handClicks || clicks > 1) return;
    if (state != InventoryPanelState::Idle && state != InventoryPanelState::Moving) return;
    // Button 0 only leaves a request for Update, because a cell or an arrow may claim the same
    // click; button 1 returns the item at once and fast.
    if (button == 0)
        m_clickRequest = true;
    else if (button == 1)
        ReturnHeldItem(true);
}

void InventoryPanel::UpdateHover(float /*x*/, float y) {
    if (!m_enabled) return;
    // Measured from where the panel is now: the zone is low while the panel is closed and grows as
    // it rises. Only the height counts, so the pointer may be at any x, and a GUI level other than
    // 0 means no hover.
    const float top = GetY() - GetHeight() / 2.0f;
    m_hovered = m_quenScene->GetGuiLevel() == 0 && y >= top + kHoverMargin;
}

// ---- Items ----

void InventoryPanel::AddItem(std::wstring objectName, float x, float y, float width, float height,
                             bool silent) {
    if (!silent) PlaySound("misc/item_recieve");
    const std::wstring id = ItemIdFromObjectName(objectName);
    // This same sprite goes through the whole arrival: hidden while it waits in the queue, with
    // the large picture, then either adopted as the item's cell or faded out when it merges.
    auto* sprite = new ItemInInventory(mScene, this, id);
    sprite->SetSize(width, height);
    sprite->SetPosition(x, y);
    sprite->SetImage(ItemLargePicture(id));
    sprite->SetLayer(0);
    mScene->AddToRender(sprite, kHudLevel);
    sprite->SetMouseEnabled(false);
    sprite->SetVisible(false);
    sprite->SetCountLabelShown(false);
    m_processor.QueueAdd(id, sprite, silent);
}

bool InventoryPanel::HasItem(std::wstring id) {
    return m_model.HasItem(id);
}

float InventoryPanel::GetItemCellX(std::wstring id) {
    ItemInInventory* cell = GetCell(id);
    return cell == nullptr ? 0.0f : cell->GetX();
}

std::wstring InventoryPanel::GetHandItem() {
    return m_model.GetHandItem();
}

FPoint InventoryPanel::GetHandItemSize() {
    // The hand sprite exists even with an empty hand and keeps its last size and place, so the
    // model has to be asked first. GetHandItemPos does the same.
    if (m_model.IsHandEmpty()) return FPoint{0.0f, 0.0f};
    return FPoint{m_hand->GetWidth(), m_hand->GetHeight()};
}

FPoint InventoryPanel::GetHandItemPos() {
    if (m_model.IsHandEmpty()) return FPoint{0.0f, 0.0f};
    return FPoint{m_hand->GetX(), m_hand->GetY()};
}

void InventoryPanel::ConsumeHandItem() {
    m_processor.ConsumeHandItem();
}

bool InventoryPanel::RemoveItem(std::wstring id) {
    return m_processor.QueueRemove(id);
}

bool InventoryPanel::IsIdle() {
    return m_processor.IsIdle();
}

// Works until the end of the next Update, which clears the flag.
void InventoryPanel::SuppressNextClick() {
    m_clickConsumed = true;
}

void InventoryPanel::CancelHandItem() {
    // Without this, a click made in the same tick would let Update ask for a second, slow return.
    SuppressNextClick();
    ReturnHeldItem(true);
}

void InventoryPanel::ReturnHeldItem(bool fast) {
    if (!m_model.IsHandEmpty()) m_processor.QueueReturnHeld(fast);
}

// Null for an unknown id, and also for a cell that ReleaseCell has taken out while its sprite
// still fades.
InventoryPanel::ItemInInventory* InventoryPanel::GetCell(const std::wstring& id) const {
    auto found = m_cells.find(id);
    return found == m_cells.end() ? nullptr : found->second;
}

InventoryPanel::ItemInInventory* InventoryPanel::GetArrivingSprite() const {
    return dynamic_cast<ItemInInventory*>(m_processor.GetArrivingSprite());
}

AnimSprite* InventoryPanel::GetDiaphragm(int index) const {
    return index < 0 || index >= InventoryOpProcessor::kDiaphragms ? nullptr : m_diaphragms[index];
}

// ---- Picking up ----

void InventoryPanel::PickUp(ItemInInventory* cell, int button, int clicks) {
    const InventoryPanelState state = m_processor.GetState();
    if (!m_enabled || (state != InventoryPanelState::Idle && state != InventoryPanelState::Moving)) return;
    // An item can be taken only when nothing is queued, so that the cell cannot be removed or
    // shifted by a waiting operation just as it is picked up.
    if (!m_model.Queue().empty() || !m_model.IsHandEmpty() || button != 0 || clicks != 1) return;
    if (cell == m_hand) return;
    cell->SetMouseEnabled(false);
    m_clickConsumed = true;
    // The sprite is reused for every held item, so size, id and picture are all set anew.
    m_hand->SetSize(ItemLargeSize(), ItemLargeSize());
    m_hand->SetItemId(cell->GetItemId());
    m_hand->SetImage(ItemLargePicture(cell->GetItemId()));
    m_hand->FadeTo(255, kPickUpFade, Linear);
    m_model.SetHandItem(cell->GetItemId());
    // The cell stays in its slot, dimmed and deaf to the mouse, until the item returns or is used
    // up.
    cell->FadeTo(kHeldCellAlpha, kPickUpFade, Linear);
}

void InventoryPanel::ShowHandItem(float fadeTime) {
    m_handClicks = true;
    if (!m_model.IsHandEmpty()) m_hand->FadeTo(255, fadeTime, Linear);
}

// The item stays in the model's hand; only the sprite fades and clicks stop returning it.
// ShowHandItem undoes both.
void InventoryPanel::HideHandItem(float fadeTime) {
    m_handClicks = false;
    if (!m_model.IsHandEmpty()) m_hand->FadeTo(0, fadeTime, Linear);
}

// ---- Scrolling and the pin ----

void InventoryPanel::OnScrollClick(bool left, int button, int clicks) {
    if (!m_enabled || button != 0 || clicks > 1) return;
    // Claimed even if the state below allows no scroll, so that pressing an arrow never sends the
    // held item back. Scrolling is accepted as a state so that several pages can be queued.
    m_clickConsumed = true;
    const InventoryPanelState state = m_processor.GetState();
    if (state == InventoryPanelState::Idle || state == InventoryPanelState::Scrolling)
        m_processor.QueueScroll(left);
}

void InventoryPanel::OnSpiderClick(int button, int clicks) {
    if (button != 0 || clicks != 1) return;
    // Cel 1 shows the pinned panel and cel 0 the free one, so the picture itself is the switch.
    // The choice is also written out, which lets Load and Show read it back.
    const int cel = m_spider->GetCel() == 1 ? 0 : 1;
    m_spider->SetCel(cel);
    m_model.SetPinned(cel == 1);
    InventoryModel::WritePinned(cel == 1);
    // The spider is what the tutorial's inventory lesson shows: a click on it ends that lesson.
    Tutorial::EndStep(kSpiderTutorialStep);
    Tutorial::DisableStep(kSpiderTutorialStep);
}

// ---- Showing and hiding ----

void InventoryPanel::Hide() {
    m_spider->SetMouseEnabled(false);
    m_closeDelay = 0.0f;
    // Unpinned only in the model; the written setting stays, and Show reads it again. With the
    // delay at zero and no hover, the next idle update closes the panel.
    m_model.SetPinned(false);
    m_enabled = false;
    m_hovered = false;
}

void InventoryPanel::Show() {
    // Does not open the panel by itself: Update does that once the pointer is on it or the pin is
    // set.
    m_enabled = true;
    m_spider->SetMouseEnabled(true);
    m_model.SetPinned(InventoryModel::ReadPinned());
}

void InventoryPanel::SnapOpen() {
    PlaceOpen();
    m_closeDelay = kSnapOpenDelay;
}

// Judged by position, not by a flag: during a slide neither IsOpen nor IsClosed holds, apart from
// its very ends.
bool InventoryPanel::IsOpen() const {
    return std::fabs(GetY() - kOpenY) < kPlaceTolerance;
}

bool InventoryPanel::IsClosed() const {
    return std::fabs(GetY() - kClosedY) < kPlaceTolerance;
}

void InventoryPanel::StartOpen() {
    // Kept so that FinishSlide knows where to end when the timer comes. The strip keeps its own x,
    // which holds the scroll.
    m_slideTargetY = kOpenY;
    MoveToEased(kEaseSlide, kSlideTime, kCentreX, kOpenY);
    m_strip->MoveToEased(kEaseSlide, kSlideTime, m_strip->GetX(), kOpenY + m_stripOffset);
}

void InventoryPanel::StartClose() {
    m_slideTargetY = kClosedY;
    MoveToEased(kEaseSlide, kSlideTime, kCentreX, kClosedY);
    m_strip->MoveToEased(kEaseSlide, kSlideTime, m_strip->GetX(), kClosedY + m_stripOffset);
}

void InventoryPanel::FinishSlide() {
    for (BaseGameObj* obj : {static_cast<BaseGameObj*>(this), m_strip}) {
        // The move without duration ends one that is still running, and SetPosition then sets the
        // exact place that IsOpen and IsClosed compare with.
        obj->MoveToEased(kEaseSlide, 0.0f, obj->GetX(),
                         m_slideTargetY + (obj == m_strip ? m_stripOffset : 0.0f));
        obj->SetPosition(obj->GetX(), m_slideTargetY + (obj == m_strip ? m_stripOffset : 0.0f));
    }
}

// A slide still running (the panel closing as an item arrives at once) ends here, open: left
// running it would carry the panel and its strip down under the arriving item.
void InventoryPanel::PlaceOpen() {
    // The target changes too, because the timer of an interrupted slide may still come: its
    // FinishSlide then places the panel open again instead of closed.
    m_slideTargetY = kOpenY;
    FinishSlide();
}

// ---- The hint label ----

void InventoryPanel::ShowItemHint(const std::wstring& id) {
    // Leaves the label parked off the screen; PlaceItemHint has to follow to bring it to the
    // pointer.
    m_hintItem = id;
    m_pointerOnCell = true;
    m_hintLabel->SetText(ItemTextOr(ItemHintTextKey(id), id));
    m_hintShown = true;
    m_hintLabel->SetPosition(kCentreX, kHintHiddenY);
}

void InventoryPanel::PlaceItemHint(float x, float y) {
    const float half = m_hintLabel->GetTextWidth() / 2.0f;
    // Keeps the whole text within a width of 1024: a text 200 wide is centred between 100 and 924.
    // For one 1200 wide, 1024 - 600 would be 424, less than the lower bound 600, and std::clamp
    // needs its bounds in order, so the maximum makes both 600.
    const float right = std::max(half, 1024.0f - half);
    m_hintLabel->SetPosition(std::clamp(x, half, right), y - 20.0f);
}

// m_pointerOnCell stays as it is, so that KeepHintOnItemUnderPointer still searches when the named
// cell has slid away from under a resting pointer.
void InventoryPanel::HideItemHint() {
    m_hintShown = false;
    m_hintItem.clear();
    m_hintLabel->SetPosition(kCentreX, kHintHiddenY);
}

// Moving the pointer onto or off a cell tells the cell, but a cell that slides in or out under a
// still pointer (an item used up or combined, the strip paged) does not, or tells it only that it
// left: once the strip's changes have played, the label names the cell under a pointer that came
// onto a cell, or goes when none is there any more.
void InventoryPanel::KeepHintOnItemUnderPointer() {
    const ItemInInventory* under = nullptr;
    for (const auto& entry : m_cells) {
        const ItemInInventory* cell = entry.second;
        // Skips cells that could not be clicked now: the held item's dimmed cell, fading ones and
        // those cut off at the strip's ends.
        if (!cell->IsInPanel() || !cell->IsMouseEnabled() || cell->IsPartlyHidden()) continue;
        if (std::fabs(m_pointerX - cell->GetX()) <= cell->GetWidth() / 2.0f &&
            std::fabs(m_pointerY - cell->GetY()) <= cell->GetHeight() / 2.0f)
            under = cell;
    }
    if (under == nullptr) {
        HideItemHint();
        m_pointerOnCell = false;
    } else if (!m_hintShown || under->GetItemId() != m_hintItem) {
        ShowItemHint(under->GetItemId());
        PlaceItemHint(m_pointerX, m_pointerY);
    }
}

// ---- The view the operation processing drives ----

void InventoryPanel::ScheduleStep(int step, float delay) {
    // The step number serves as the timer's id, which is how it comes back in OnTimer and how
    // KillStep finds it.
    SetTimer(delay, step);
}

void InventoryPanel::KillStep(int step) {
    KillTimer(step);
}

float InventoryPanel::GetArrowY() {
    return m_westArrow->GetY();
}

float InventoryPanel::GetStripX() {
    return m_strip->GetX();
}

void InventoryPanel::MoveStripTo(float x, float duration, int ease) {
    MoveObject(m_strip, ease, duration, x, m_strip->GetY());
}

// A missing cell gives 0, 0, which cannot be told from a real place, so callers should know that
// the item is there.
FPoint InventoryPanel::GetCellPosition(const std::wstring& id) {
    ItemInInventory* cell = GetCell(id);
    return cell == nullptr ? FPoint{0.0f, 0.0f} : FPoint{cell->GetX(), cell->GetY()};
}

// In the strip's own coordinates, which do not change when the strip scrolls or slides. They are
// what AttachCell expects, so a cell can be put back exactly into a recorded slot.
FPoint InventoryPanel::GetCellStripPosition(const std::wstring& id) {
    ItemInInventory* cell = GetCell(id);
    return cell == nullptr ? FPoint{0.0f, 0.0f} : m_strip->WorldToLocal(cell->GetX(), cell->GetY());
}

void InventoryPanel::FadeOutCell(const std::wstring& id, float duration) {
    ItemInInventory* cell = GetCell(id);
    if (cell == nullptr) return;
    // Switched off before the fade, so that a vanishing cell cannot be picked up.
    cell->SetMouseEnabled(false);
    if (duration <= 0.0f) {
        // A fade still running would go on changing the alpha after it has been set.
        cell->StopFade();
        cell->SetAlpha(0);
    } else {
        cell->FadeTo(0, duration, Linear);
    }
}

// Takes the cell out of the map but keeps its sprite until RemoveReleasedCell. From here on
// GetCell no longer finds the id, so the layout can go on without it.
void InventoryPanel::ReleaseCell(const std::wstring& id) {
    auto found = m_cells.find(id);
    if (found == m_cells.end()) return;
    // A removal that overlaps another leaves nothing behind.
    if (m_removedCell != nullptr) m_removedCell->Remove();
    m_removedCell = found->second;
    m_cells.erase(found);
}

void InventoryPanel::RemoveReleasedCell() {
    if (m_removedCell == nullptr) return;
    m_removedCell->Remove();
    m_removedCell = nullptr;
}

// A detached cell no longer follows the strip and can be moved on its own; AttachCell ties it to
// the strip again.
void InventoryPanel::DetachCell(const std::wstring& id) {
    if (ItemInInventory* cell = GetCell(id)) cell->Detach();
}

void InventoryPanel::AttachCell(const std::wstring& id, FPoint stripPosition) {
    ItemInInventory* cell = GetCell(id);
    if (cell == nullptr) return;
    cell->Detach();
    cell->AttachTo(m_strip, false, true, true, true, stripPosition.x, stripPosition.y);
}

void InventoryPanel::MoveCellBy(const std::wstring& id, float dx, float duration, int ease) {
    if (ItemInInventory* cell = GetCell(id))
        MoveObject(cell, ease, duration, cell->GetX() + dx, cell->GetY());
}

// Undoes both the dimming of PickUp and FadeOutCell, including the mouse setting, and stops a fade
// that would otherwise carry on.
void InventoryPanel::ShowCellNow(const std::wstring& id) {
    ItemInInventory* cell = GetCell(id);
    if (cell == nullptr) return;
    cell->StopFade();
    cell->SetAlpha(255);
    cell->SetMouseEnabled(true);
}

void InventoryPanel::OpenItemReceivedWindow(const std::wstring& id, bool silent) {
    // A window still closing when the next one opens keeps going by itself.
    m_window = new CongratulationWindow(m_quenScene, this, id, silent);
}

void InventoryPanel::FlyItem(BaseGameObj* sprite, float duration, bool notify, float x, float y) {
    if (auto* item = dynamic_cast<ItemInInventory*>(sprite)) item->Fly(duration, notify, x, y);
}

// Has to be called before the model counts the new item, because the slot is derived from the
// present item count.
void InventoryPanel::AdoptArrivingItem(BaseGameObj* sprite, const std::wstring& id) {
    auto* cell = dynamic_cast<ItemInInventory*>(sprite);
    if (cell == nullptr) return;
    cell->SetInPanel(true);
    cell->SetVisible(true);
    // Into its own slot, the one after the last item, wherever the flight ended: the strip may have
    // moved since the flight's target was taken.
    // (Slot x is counted with the strip at its base place.)
    const float slotX = InventoryOpProcessor::kStripLeft + InventoryOpProcessor::kCellPitch / 2.0f +
                        float(m_model.ItemCount()) * InventoryOpProcessor::kCellPitch;
    // Adds the present scroll to the slot. With 8 items and the strip scrolled by 3 cells, the
    // slot's 1105.42 becomes 852.92, the sixth visible cell.
    const FPoint slot = m_strip->WorldToLocal(slotX + m_strip->GetX() - m_stripBaseX, m_strip->GetY());
    cell->AttachTo(m_strip, false, true, true, true, slot.x, slot.y);
    // An id already in the map (never expected) loses its old cell rather than leaking it.
    if (ItemInInventory* old = GetCell(id); old != nullptr && old != cell) old->Remove();
    m_cells[id] = cell;
    cell->SetCountLabelShown(true);
    cell->SetMouseEnabled(true);
    // The flight used the large picture; in the strip the item shows the small one like the other
    // cells.
    cell->SetImage(ItemSmallPicture(id));
}

// For a piece that merges into an item already there: its sprite never becomes a cell. It is
// listed in m_fading so that ReleaseParts can remove it if the panel goes before the fade is over.
void InventoryPanel::DropArrivingItem(BaseGameObj* sprite) {
    auto* item = dynamic_cast<ItemInInventory*>(sprite);
    if (item == nullptr) return;
    item->FadeTo(0, kMergeFade, Linear);
    item->RemoveAfter(kMergeFade);
    m_fading.push_back(item);
}

BaseGameObj* InventoryPanel::GetHandSprite() {
    return m_hand;
}

// The id PickUp last gave the sprite. It can differ from the model's hand, which may already be
// empty while the sprite is still on its way.
std::wstring InventoryPanel::GetHandSpriteItem() {
    return m_hand->GetItemId();
}

void InventoryPanel::RotateHand(float degrees, float duration) {
    m_hand->RotateTo(degrees, duration, SineInOut);
}

void InventoryPanel::HideHandNow() {
    m_hand->StopFade();
    m_hand->SetAlpha(0);
}

// An index outside 0 to 7 is ignored, so callers may pass the place of a ninth or later item.
void InventoryPanel::PlayDiaphragm(int index, const std::string& animation) {
    if (AnimSprite* diaphragm = GetDiaphragm(index)) diaphragm->PlayAnimation(animation, true);
}

} // namespace Tide
