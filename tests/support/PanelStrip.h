#pragma once
#include "hud/InventoryOpProcessor.h"
#include "hud/InventoryPanel.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testsupport {

// Whether the cell of `id` lies in the visible part of the panel's strip (six cells wide).
inline bool InPanelView(const Tide::InventoryPanel& panel, const std::wstring& id) {
    const int index = panel.GetModel().IndexOf(id);
    const int first = panel.GetFirstVisible();
    return index >= first && index < first + Tide::InventoryOpProcessor::kVisibleCells;
}

// Opens the panel with the pointer (through `player`) and takes `id` from its cell into the hand; the
// cell must be in view (ShowInPanel). Asserts; wrap the call in ASSERT_NO_FATAL_FAILURE.
inline void HoldFromPanel(ScriptedPlayer& player, Tide::InventoryPanel& panel, const std::wstring& id) {
    ASSERT_TRUE(player.MoveTo("panel")) << player.LastError();
    ASSERT_TRUE(player.WaitUntil([&] { return panel.IsOpen(); }, 80, "the panel opens")) << player.LastError();
    ASSERT_TRUE(player.Click("cell:" + narrow(id))) << player.LastError();
    ASSERT_EQ(panel.GetHandItem(), id);
}

// Opens the panel with the pointer (through `player`) and pages its strip with clicks on its arrows
// until every one of `ids` is in view, as a player looks for the items a place wants. The strip's
// place is saved with the panel, so a scene entered next shows the same cells. Asserts; wrap the call
// in ASSERT_NO_FATAL_FAILURE.
inline void ShowInPanel(Tide::QuenApp& app, Tide::QuenScene& scene, ScriptedPlayer& player,
                        Tide::InventoryPanel& panel, const std::vector<std::wstring>& ids) {
    auto allInView = [&] {
        for (const std::wstring& id : ids)
            if (!InPanelView(panel, id)) return false;
        return true;
    };
    for (const std::wstring& id : ids)
        ASSERT_TRUE(panel.HasItem(id)) << narrow(id) << " is not in the panel";
    if (allInView()) return;
    ASSERT_TRUE(player.MoveTo("panel")) << player.LastError();
    ASSERT_TRUE(player.WaitUntil([&] { return panel.IsOpen() && panel.IsIdle(); }, 100, "the panel opens"))
        << player.LastError();
    ScriptedPlayer arrows(app, scene, [&](const std::string& name) -> Tide::BaseGameObj* {
        return panel.GetArrow(name == "west");
    });
    for (int page = 0; !allInView(); ++page) {
        ASSERT_LT(page, 8) << "the strip never shows them all at once";
        bool west = false;
        for (const std::wstring& id : ids)
            if (panel.GetModel().IndexOf(id) < panel.GetFirstVisible()) west = true;
        ASSERT_TRUE(arrows.Click(west ? "west" : "east")) << arrows.LastError();
        ASSERT_TRUE(player.WaitUntil([&] { return panel.IsIdle(); }, 100, "the strip moves"))
            << player.LastError();
    }
}

} // namespace testsupport
