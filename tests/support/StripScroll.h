#pragma once
#include "hud/InventoryOpProcessor.h"
#include "hud/InventoryPanel.h"
#include "scenes/QuenScene.h"
#include "tests/support/ScriptedPlayer.h"

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

// The panel shows six cells of its strip at a time. Opens the panel under the pointer of `player`
// (whose lookup must know "panel") and clicks its arrows until the cell of `id` is in view, so that
// the item can then be taken up. The arrows are clicked, with real mouse events, by a player of
// their own on the same scene. Meant to be wrapped in ASSERT_NO_FATAL_FAILURE.
inline void ScrollStripTo(Tide::QuenApp& app, Tide::QuenScene& scene, ScriptedPlayer& player,
                          Tide::InventoryPanel& panel, const std::wstring& id) {
    ASSERT_TRUE(player.MoveTo("panel")) << player.LastError();
    ASSERT_TRUE(player.WaitUntil([&] { return panel.IsOpen() && panel.IsIdle(); }, 80, "the panel opens"))
        << player.LastError();
    ScriptedPlayer arrows(app, scene, [&panel](const std::string& name) -> Tide::BaseGameObj* {
        return panel.GetArrow(name == "west arrow");
    });
    constexpr int kVisible = Tide::InventoryOpProcessor::kVisibleCells;
    for (int click = 0; click < 40; ++click) {
        const int index = panel.GetModel().IndexOf(id);
        ASSERT_GE(index, 0) << "the panel does not hold the item";
        const int first = panel.GetFirstVisible();
        if (index >= first && index < first + kVisible) return;
        ASSERT_TRUE(arrows.Click(index < first ? "west arrow" : "east arrow")) << arrows.LastError();
        ASSERT_TRUE(arrows.WaitUntil([&] { return panel.GetFirstVisible() != first && panel.IsIdle(); }, 120,
                                     "the strip scrolls"))
            << arrows.LastError();
    }
    FAIL() << "the strip never showed the item";
}

} // namespace testsupport
