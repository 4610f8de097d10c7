#pragma once
// A location HUD for scene tests: every location gets the one recording inventory panel, which is
// also made the current panel as the real HUD does. The panel keeps the items given to it and the
// times it was hidden and shown, and holds whatever item the test puts in its hand.
#include "scenes/KeySceneHud.h"
#include "tests/support/NullInventoryPanel.h"

#include <string>
#include <vector>

namespace testsupport {

class RecordingInventoryPanel : public NullInventoryPanel {
public:
    struct Added {
        std::wstring objectName;
        float x, y, width, height;
        bool silent;
    };

    void AddItem(std::wstring objectName, float x, float y, float width, float height, bool silent) override {
        added.push_back({objectName, x, y, width, height, silent});
    }
    void Hide() override { switches.push_back("Hide"); }
    void Show() override { switches.push_back("Show"); }

    std::vector<Added> added;
    std::vector<std::string> switches;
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
