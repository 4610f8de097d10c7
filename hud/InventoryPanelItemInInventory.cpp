/*
 * Runs the sprite of one inventory item: its count label, its cropping at the ends of the strip,
 * its flights and its mouse events. While the sprite is in the panel, each update first crops it
 * and then refreshes the label, which relies on the crop's result in m_partlyHidden. Fly starts a
 * flight, and the end of the move lands it and may wake the operation processing. Mouse events are
 * passed on to the panel, which decides what they do.
 */
#include "hud/InventoryPanelItemInInventory.h"

#include "framework/ObjScene.h"
#include "framework/Text.h"
#include "hud/InventoryItemKeys.h"
#include "hud/LoadInventoryItemImages.h"

#include <cmath>
#include <cstdio>

namespace Tide {

namespace {

constexpr float kCountFontSize = 17.0f;
constexpr float kCountSpacing = 2.0f;
constexpr float kCountU = -0.3f, kCountV = 0.5f;
constexpr int kLandStep = 7;

} // namespace

InventoryPanel::ItemInInventory::ItemInInventory(ObjScene* scene, InventoryPanel* panel,
                                                 const std::wstring& id)
    : AnimSprite(scene), m_id(id), m_panel(panel) {
    mTypeTag = L"ItemInInventory";
    SetMouseListener(this);
    SetClickable(true);
}

InventoryPanel::ItemInInventory::~ItemInInventory() = default;

// ---- Rendering ----

void InventoryPanel::ItemInInventory::OnAddedToRender() {
    AnimSprite::OnAddedToRender();
    // The sprite can be added to rendering more than once but keeps a single label.
    if (m_countLabel != nullptr) return;
    m_countLabel = new Text(mScene);
    m_countLabel->SetLayer(GetLayer());
    mScene->AddToRender(m_countLabel, mRenderGroup);
    m_countLabel->SetSize(GetWidth(), GetHeight() / 2.0f);
    m_countLabel->SetFont(L"FONT_MINION24", kCountFontSize);
    m_countLabel->SetAlignment(1);
    m_countLabel->SetSpacing(kCountSpacing);
    // Starts centred across the cell; UpdateCountLabel moves it to kCountU once there is a count
    // to show.
    m_countLabel->AttachToPixelAligned(this, false, true, false, 0.0f, kCountV);
    m_countLabel->SetVisible(false);
}

void InventoryPanel::ItemInInventory::OnRemovedFromScene() {
    // The label goes with the sprite, and so does the copy of a flight on its way.
    m_countLabel = nullptr;
    if (AnimSprite* copy = m_flight.GetCopy(); copy != nullptr && !copy->IsRemoved()) copy->Remove();
    // The panel holds plain pointers to item sprites, so it must drop them before this one is
    // deleted.
    m_panel->ForgetItem(this);
    AnimSprite::OnRemovedFromScene();
}

void InventoryPanel::ItemInInventory::UpdateActions(float step) {
    // The base goes first, so the crop follows the position reached in this step.
    AnimSprite::UpdateActions(step);
    if (!m_inPanel) return;
    ClipToStripWindow();
    UpdateCountLabel();
}

// Cuts off the part of the cell beyond the strip's window and keeps the cell from the mouse until
// it is wholly inside. A cell 100 wide whose left edge lies 25 before kStripLeft gets 1 - 25/100 =
// 0.75, the share left on its right side. A width of zero takes the last branch, which avoids
// dividing by it.
void InventoryPanel::ItemInInventory::ClipToStripWindow() {
    const float width = GetWidth();
    const float left = GetX() - width / 2.0f;
    const float right = GetX() + width / 2.0f;
    if (width > 0.0f && left < InventoryOpProcessor::kStripLeft) {
        SetMouseEnabled(false);
        CropToRight(1.0f - (InventoryOpProcessor::kStripLeft - left) / width);
        m_partlyHidden = true;
    } else if (width > 0.0f && right > InventoryOpProcessor::kStripRight) {
        SetMouseEnabled(false);
        CropToLeft(1.0f - (right - InventoryOpProcessor::kStripRight) / width);
        m_partlyHidden = true;
    } else {
        SetMouseEnabled(true);
        // The full picture has to be restored here, or a cell scrolled back into view would stay
        // cropped.
        SetCrop(0.0f, 0.0f, 1.0f, 1.0f);
        m_partlyHidden = false;
    }
}

// Shows how many pieces are held out of those needed, such as 2/3; an item that needs fewer than
// two gets an empty label.
void InventoryPanel::ItemInInventory::UpdateCountLabel() {
    if (m_countLabel == nullptr) return;
    const int required = GetRequiredItemCount(m_id);
    if (required < 2) {
        m_countLabel->SetText(L"");
    } else {
        // Two ints of up to 11 characters, the slash and the terminator take 24 at most.
        wchar_t text[32];
        std::swprintf(text, 32, L"%d/%d", m_panel->GetItemCount(m_id), required);
        m_countLabel->SetText(text);
        // Under the cell's left part, where the picture leaves room.
        if (m_countLabel->GetParent() == this) {
            const FPoint at = LocalToWorld(kCountU, kCountV);
            // The half-pixel tolerance allows for the rounding of a pixel-aligned attachment, so
            // the label is not attached anew on every update.
            if (std::fabs(at.x - m_countLabel->GetX()) > 0.5f) {
                m_countLabel->Detach();
                m_countLabel->AttachToPixelAligned(this, false, true, false, kCountU, kCountV);
            }
        }
    }
    if (m_countLabelShown) {
        // The crop applies to the sprite alone, so the label of a partly hidden cell is hidden
        // whole instead of sticking out past the strip.
        m_countLabel->SetVisible(!m_partlyHidden);
    } else {
        m_countLabel->SetVisible(false);
        m_countLabel->SetText(L"");
    }
    m_countLabel->SetSize(GetWidth(), GetHeight() / 2.0f);
}

// ---- Flights ----

void InventoryPanel::ItemInInventory::Fly(float duration, bool notify, float x, float y) {
    m_flight.Start(mScene, this, ItemSmallPicture(m_id), ItemSmallSize(), duration, notify, x, y);
}

void InventoryPanel::ItemInInventory::OnMoveFinished() {
    AnimSprite::OnMoveFinished();
    // Ordinary moves, such as a cell shifting along the strip, end here too and have nothing to
    // land.
    if (!m_flight.IsFlying()) return;
    // Land's result decides whether the processor hears of the landing, so a flight can end
    // without advancing the operation.
    if (m_flight.Land(this)) m_panel->GetProcessor().OnTimer(kLandStep);
}

// ---- Mouse ----

void InventoryPanel::ItemInInventory::OnMouseDown(BaseGameObj* /*obj*/, float /*x*/, float /*y*/, int button,
                                                  int clicks) {
    m_panel->PickUp(this, button, clicks);
}

void InventoryPanel::ItemInInventory::OnMouseMove(BaseGameObj* /*obj*/, float x, float y) {
    if (m_inPanel) m_panel->PlaceItemHint(x, y);
}

void InventoryPanel::ItemInInventory::OnMouseEnter(BaseGameObj* /*obj*/) {
    if (m_inPanel) m_panel->ShowItemHint(m_id);
}

void InventoryPanel::ItemInInventory::OnMouseLeave(BaseGameObj* /*obj*/) {
    // Unlike the other two hint calls this does not depend on m_inPanel: a sprite taken out of the
    // panel under the pointer must still be able to clear its hint.
    m_panel->HideItemHint();
}

} // namespace Tide
