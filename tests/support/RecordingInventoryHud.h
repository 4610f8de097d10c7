#pragma once
// A location HUD for scene tests: every location gets the one recording inventory panel, which is
// also made the current panel as the real HUD does. The panel keeps the items given to it and the
// times it was hidden and shown, and holds whatever item the test puts in its hand.
#include "scenes/InventoryPanelBase.h"
#include "scenes/KeySceneHud.h"

#include <string>
#include <vector>

namespace testsupport {

class RecordingInventoryPanel : public Tide::InventoryPanelBase {
public:
    struct Added {
        std::wstring objectName;
        float x, y, width, height;
        bool silent;
    };

    void MouseMove(float, float) override {}
    void MouseDown(float, float, int, int) override {}
    void UpdateHover(float, float) override {}
    void AddItem(std::wstring objectName, float x, float y, float width, float height, bool silent) override {
        added.push_back({objectName, x, y, width, height, silent});
    }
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
    void Hide() override { switches.push_back("Hide"); }
    void Show() override { switches.push_back("Show"); }

    std::vector<Added> added;
    std::vector<std::string> switches;
    std::wstring hand = L"NOTHING";
};

// Registered for its lifetime; with `withPanel` false locations get no panel.
class RecordingInventoryHud : public Tide::KeySceneHud {
public:
    RecordingInventoryHud() { Register(this); }
    ~RecordingInventoryHud() override {
        Unregister(this);
        Tide::InventoryPanelBase::ForgetCurrent(&panel);
    }
    RecordingInventoryHud(const RecordingInventoryHud&) = delete;
    RecordingInventoryHud& operator=(const RecordingInventoryHud&) = delete;

    Tide::InventoryPanelBase* CreateInventoryPanel(Tide::KeySceneBase&,
                                                   Tide::InventoryPanelListener*) override {
        if (!withPanel) return nullptr;
        Tide::InventoryPanelBase::SetCurrent(&panel);
        return &panel;
    }

    RecordingInventoryPanel panel;
    bool withPanel = true;
};

} // namespace testsupport
