#pragma once
// An inventory panel that does nothing: it holds no item, is always idle and takes every call
// without a trace. Test panels derive from it and override what they record; the hand holds
// whatever the test puts there.
#include "scenes/InventoryPanelBase.h"

#include <string>

namespace testsupport {

class NullInventoryPanel : public Tide::InventoryPanelBase {
public:
    void MouseMove(float, float) override {}
    void MouseDown(float, float, int, int) override {}
    void UpdateHover(float, float) override {}
    void AddItem(std::wstring, float, float, float, float, bool) override {}
    bool HasItem(std::wstring) override { return false; }
    float GetItemCellX(std::wstring) override { return 0.0f; }
    std::wstring GetHandItem() override { return hand; }
    Tide::FPoint GetHandItemSize() override { return {}; }
    Tide::FPoint GetHandItemPos() override { return {}; }
    void ConsumeHandItem() override {}
    bool RemoveItem(std::wstring) override { return false; }
    bool IsIdle() override { return true; }
    void SuppressNextClick() override {}
    void CancelHandItem() override {}
    void Hide() override {}
    void Show() override {}

    std::wstring hand = L"NOTHING";
};

} // namespace testsupport
