#pragma once
#include "framework/AnimSprite.h"
#include "hud/InventoryModel.h"
#include "hud/InventoryOpProcessor.h"
#include "hud/InventoryPanelView.h"
#include "scenes/InventoryPanelBase.h"

#include <map>
#include <string>
#include <vector>

namespace Tide {

class BaseGameObj;
class InventoryPanelListener;
class QuenScene;
class Text;

// The inventory strip at the bottom of every location and mini-game screen. It slides up when the
// mouse comes near the bottom edge and down shortly after it leaves (unless the spider pins it),
// shows six cells at a time and pages by six, names the item under the mouse, and lends one item
// to the cursor: a click on a cell puts its item in hand, the scene's objects see the next click
// with the item held, and an item the scene did not use shakes and flies back. Every change of
// content is queued and played one at a time by the operation processing; the model saves the
// inventory to the profile, so the next scene's panel shows the same items.
//
// The scene owns the panel and its parts (all in the HUD level). The panel made last is the
// current one (InventoryPanelBase::GetCurrent) until its scene lets it go.
class InventoryPanel : public AnimSprite, public InventoryPanelBase, public InventoryPanelView {
public:
    class ItemInInventory;
    class ScrollBtnListener;
    class Spider;
    class CongratulationWindow;

    static constexpr int kHudLevel = 4;
    static constexpr float kCentreX = 643.0f;
    static constexpr float kClosedY = 780.0f;
    static constexpr float kOpenY = 690.0f;
    static constexpr float kWidth = 816.0f;
    static constexpr float kHeight = 164.0f;
    // The mouse opens the panel from this far below its top edge.
    static constexpr float kHoverMargin = 25.0f;
    static constexpr float kCloseDelay = 0.2f;
    static constexpr float kSlideTime = 0.3f;
    // The tutorial step that teaches the spider (pinning the panel open).
    static constexpr int kSpiderTutorialStep = 1;

    explicit InventoryPanel(QuenScene* scene);
    ~InventoryPanel() override;

    // ---- Object hooks ----

    void Update(float now) override;
    void UpdateActions(float step) override;
    void OnTimer(int id) override;
    void OnRemovedFromScene() override;

    // ---- What scenes use ----

    void MouseMove(float x, float y) override;
    void MouseDown(float x, float y, int button, int clicks) override;
    void UpdateHover(float x, float y) override;
    void AddItem(std::wstring objectName, float x, float y, float width, float height, bool silent) override;
    bool HasItem(std::wstring id) override;
    float GetItemCellX(std::wstring id) override;
    std::wstring GetHandItem() override;
    FPoint GetHandItemSize() override;
    FPoint GetHandItemPos() override;
    void ConsumeHandItem() override;
    bool RemoveItem(std::wstring id) override;
    bool IsIdle() override;
    void SuppressNextClick() override;
    void CancelHandItem() override;
    void Hide() override;
    void Show() override;

    // ---- The panel's own operations ----

    void ReturnHeldItem(bool fast);
    // The held item appears or vanishes around a scene's own animation; while hidden it cannot be
    // clicked away.
    void ShowHandItem(float fadeTime);
    void HideHandItem(float fadeTime);
    // Open at once, staying open a second after the mouse leaves.
    void SnapOpen();
    bool IsOpen() const;
    bool IsClosed() const;
    void StartClose();
    int GetItemCount(std::wstring id) const { return m_model.GetItemCount(id); }
    bool HasFullItem(std::wstring id) const { return m_model.HasFullItem(id); }
    void AddListener(InventoryPanelListener* listener) { m_processor.AddListener(listener); }
    void RemoveListener(InventoryPanelListener* listener) { m_processor.RemoveListener(listener); }

    // The scroll arrows and their lights come in front of the HUD buttons drawn over the panel's
    // open place (the guide button lies over the east arrow, the menu button under the west one):
    // those buttons ask for it, for the current panel of their scene, after bringing themselves
    // forward.
    void KeepArrowsInFront();
    static void KeepArrowsInFrontIn(QuenScene* scene);

    // The hint label naming the item under the mouse.
    void ShowItemHint(const std::wstring& id);
    void PlaceItemHint(float x, float y);
    void HideItemHint();

    // ---- What its parts ask of it ----

    // A cell was clicked: its item goes on the cursor when the panel can lend it now.
    void PickUp(ItemInInventory* cell, int button, int clicks);
    // A scroll arrow was clicked.
    void OnScrollClick(bool left, int button, int clicks);
    // The spider was clicked: pins or unpins the panel.
    void OnSpiderClick(int button, int clicks);
    void MarkClickConsumed() { m_clickConsumed = true; }
    QuenScene* GetQuenScene() const { return m_quenScene; }
    bool IsEnabled() const { return m_enabled; }
    bool IsPinned() const { return m_model.IsPinned(); }
    bool IsHovered() const { return m_hovered; }
    bool IsHintShown() const { return m_hintShown; }
    float GetCloseDelayValue() const { return m_closeDelay; }
    InventoryPanelState GetState() const { return m_processor.GetState(); }
    int GetFirstVisible() const { return m_processor.GetFirstVisible(); }
    const InventoryModel& GetModel() const { return m_model; }
    InventoryOpProcessor& GetProcessor() { return m_processor; }
    ItemInInventory* GetCell(const std::wstring& id) const;
    ItemInInventory* GetHand() const { return m_hand; }
    BaseGameObj* GetStrip() const { return m_strip; }
    AnimSprite* GetArrow(bool west) const { return west ? m_westArrow : m_eastArrow; }
    AnimSprite* GetArrowLight(bool west) const { return west ? m_westLight : m_eastLight; }
    Spider* GetSpider() const { return m_spider; }
    AnimSprite* GetDiaphragm(int index) const;
    Text* GetHintLabel() const { return m_hintLabel; }

    // ---- The view the operation processing drives ----

    void ScheduleStep(int step, float delay) override;
    void KillStep(int step) override;
    bool IsPanelOpen() override { return IsOpen(); }
    bool IsPanelClosed() override { return IsClosed(); }
    void StartOpen() override;
    void PlaceOpen() override;
    float GetCloseDelay() override { return m_closeDelay; }
    float GetStripOffset() override { return m_stripOffset; }
    float GetArrowY() override;
    float GetStripX() override;
    float GetStripBaseX() override { return m_stripBaseX; }
    void MoveStripTo(float x, float duration, int ease) override;
    FPoint GetCellPosition(const std::wstring& id) override;
    FPoint GetCellStripPosition(const std::wstring& id) override;
    void FadeOutCell(const std::wstring& id, float duration) override;
    void ReleaseCell(const std::wstring& id) override;
    void RemoveReleasedCell() override;
    void DetachCell(const std::wstring& id) override;
    void AttachCell(const std::wstring& id, FPoint stripPosition) override;
    void MoveCellBy(const std::wstring& id, float dx, float duration, int ease) override;
    void ShowCellNow(const std::wstring& id) override;
    void OpenItemReceivedWindow(const std::wstring& id, bool silent) override;
    void FlyItem(BaseGameObj* sprite, float duration, bool notify, float x, float y) override;
    void AdoptArrivingItem(BaseGameObj* sprite, const std::wstring& id) override;
    void DropArrivingItem(BaseGameObj* sprite) override;
    BaseGameObj* GetHandSprite() override;
    std::wstring GetHandSpriteItem() override;
    void RotateHand(float degrees, float duration) override;
    void HideHandNow() override;
    void PlayDiaphragm(int index, const std::string& animation) override;

    // The arriving item's sprite of the Add in progress (the item-received window shows it).
    ItemInInventory* GetArrivingSprite() const;
    // The open item-received window, null when none is open; the window says when it goes.
    CongratulationWindow* GetWindow() const { return m_window; }
    void ForgetWindow(CongratulationWindow* window);
    // An item sprite has been handed to the scene for deletion.
    void ForgetItem(ItemInInventory* item);

private:
    AnimSprite* MakePart(const std::wstring& image, float x, float y, float width, float height);
    void CreateParts();
    void Load();
    ItemInInventory* MakeCell(const std::wstring& id, float x, float y);
    void KeepPartsInFront();
    void SetScrollNow(int index);
    // Hands every part the panel made to the scene for deletion, once: the panel's parts live in
    // the HUD level, whose objects the scene does not delete by itself.
    void ReleaseParts();
    // Ends a slide at its target at once.
    void FinishSlide();
    // The label names the item under the pointer: when the strip changes under a pointer that stays
    // still, it names the item that came there, or goes when none did.
    void KeepHintOnItemUnderPointer();
    // While the pin keeps the panel open over the scene's way back, the way back's click area is
    // the band along the panel's top edge; otherwise it has its own place.
    void PlaceWayBack();

    QuenScene* m_quenScene;
    InventoryModel m_model;
    InventoryOpProcessor m_processor;
    std::map<std::wstring, ItemInInventory*> m_cells;
    ItemInInventory* m_removedCell = nullptr;
    // Merged pieces fading out before they remove themselves.
    std::vector<ItemInInventory*> m_fading;
    ItemInInventory* m_hand = nullptr;

    AnimSprite* m_diaphragms[8] = {};
    AnimSprite* m_frame = nullptr;
    BaseGameObj* m_strip = nullptr;
    Text* m_hintLabel = nullptr;
    AnimSprite* m_westArrow = nullptr;
    AnimSprite* m_eastArrow = nullptr;
    AnimSprite* m_westLight = nullptr;
    AnimSprite* m_eastLight = nullptr;
    Spider* m_spider = nullptr;
    ScrollBtnListener* m_westListener = nullptr;
    ScrollBtnListener* m_eastListener = nullptr;
    CongratulationWindow* m_window = nullptr;
    bool m_partsReleased = false;
    float m_slideTargetY = kClosedY;

    bool m_enabled = true;
    bool m_handClicks = true;
    bool m_hovered = false;
    float m_closeDelay = 0.0f;
    bool m_clickRequest = false;
    bool m_clickConsumed = false;
    float m_stripBaseX = 0.0f;
    float m_stripOffset = 0.0f;
    bool m_hintShown = false;
    // The item the label names, the last pointer position over the HUD and whether the pointer
    // came onto a cell and has not been seen off the cells since.
    std::wstring m_hintItem;
    float m_pointerX = 0.0f, m_pointerY = 0.0f;
    bool m_pointerOnCell = false;
};

} // namespace Tide
