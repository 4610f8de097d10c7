#pragma once
#include "core/FPoint.h"

#include <string>

namespace Tide {

class BaseGameObj;

// What the inventory's operation processing asks of the panel that shows it: its timers, where the
// panel, the item strip and the cells are, and the animations of cells, flying items, the held item
// and the diaphragms. The inventory panel implements it; the processing decides what happens when
// and where things go, the panel how they look. Positions are interface coordinates unless said.
class InventoryPanelView {
public:
    virtual ~InventoryPanelView() = default;

    // ---- Timers ----
    // Steps come back through InventoryOpProcessor::OnTimer after `delay` seconds of the panel's clock.

    virtual void ScheduleStep(int step, float delay) = 0;
    virtual void KillStep(int step) = 0;

    // ---- The panel ----

    // At its open or its closed height (a sliding panel is neither).
    virtual bool IsPanelOpen() = 0;
    virtual bool IsPanelClosed() = 0;
    // Slides open over 0.3 s, or stands open at once.
    virtual void StartOpen() = 0;
    virtual void PlaceOpen() = 0;
    // Seconds left before the panel closes.
    virtual float GetCloseDelay() = 0;
    // The item strip's centre line below the panel's centre.
    virtual float GetStripOffset() = 0;
    // The height of the scroll arrows.
    virtual float GetArrowY() = 0;

    // ---- The item strip ----

    virtual float GetStripX() = 0;
    // The strip's x with the first cell leftmost.
    virtual float GetStripBaseX() = 0;
    virtual void MoveStripTo(float x, float duration, int ease) = 0;

    // ---- Cells ----

    virtual FPoint GetCellPosition(const std::wstring& id) = 0;
    // The cell's place in the strip's normalized coordinates.
    virtual FPoint GetCellStripPosition(const std::wstring& id) = 0;
    // Mouse input off, fade to alpha 0.
    virtual void FadeOutCell(const std::wstring& id, float duration) = 0;
    // The cell leaves the panel's cell map; the panel keeps it as the removed cell until
    // RemoveReleasedCell takes it out of the scene.
    virtual void ReleaseCell(const std::wstring& id) = 0;
    virtual void RemoveReleasedCell() = 0;
    // Off the strip, staying where it is; back onto it at a place in the strip's coordinates,
    // taking the strip's colour and visibility.
    virtual void DetachCell(const std::wstring& id) = 0;
    virtual void AttachCell(const std::wstring& id, FPoint stripPosition) = 0;
    virtual void MoveCellBy(const std::wstring& id, float dx, float duration, int ease) = 0;
    // Alpha 255 and mouse input on, at once.
    virtual void ShowCellNow(const std::wstring& id) = 0;

    // ---- Flying items ----

    // The item-received window of an arriving item; when dismissed it runs step 6 or step 8.
    virtual void OpenItemReceivedWindow(const std::wstring& id, bool silent) = 0;
    // Flies a sprite to a point, arriving at the small item size; with `notify` the panel runs step 7
    // when it lands.
    virtual void FlyItem(BaseGameObj* sprite, float duration, bool notify, float x, float y) = 0;
    // The landed sprite becomes the item's cell: onto the strip where it is, into the cell map, with
    // its small picture, its count label and mouse input.
    virtual void AdoptArrivingItem(BaseGameObj* sprite, const std::wstring& id) = 0;
    // A piece merged into its cell: the sprite fades out and goes.
    virtual void DropArrivingItem(BaseGameObj* sprite) = 0;

    // ---- The held item ----

    virtual BaseGameObj* GetHandSprite() = 0;
    // The item the hand sprite shows (it keeps it while it flies back).
    virtual std::wstring GetHandSpriteItem() = 0;
    virtual void RotateHand(float degrees, float duration) = 0;
    // Fully transparent at once, cancelling a fade.
    virtual void HideHandNow() = 0;

    // ---- Diaphragms ----

    // Plays an animation on diaphragm 0 .. 7.
    virtual void PlayDiaphragm(int index, const std::string& animation) = 0;
};

} // namespace Tide
