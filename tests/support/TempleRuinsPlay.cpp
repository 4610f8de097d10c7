#include "tests/support/TempleRuinsPlay.h"

#include "content/bonus/CE_TempleRuinsMGApplyObj.h"
#include "content/bonus/CE_TempleRuinsMGCircle.h"
#include "content/bonus/CE_TempleRuinsMGPoint.h"
#include "tests/support/ScriptedPlayer.h"

#include <gtest/gtest.h>

namespace testsupport {

using Tide::CE_TempleRuinsMG;

namespace {

constexpr int kTempleDragSteps = 6;

} // namespace

Tide::BaseGameObj* FindTemplePart(CE_TempleRuinsMG& game, const std::string& name) {
    if (name == "apply") return game.GetApplyObj();
    if (name.rfind("point:", 0) == 0) return game.FindPoint(std::stoi(name.substr(6)));
    if (name.rfind("circle:", 0) == 0) return game.FindCircle(std::stoi(name.substr(7)));
    return nullptr;
}

void DragTempleButton(ScriptedPlayer& player, CE_TempleRuinsMG& game, int id, float x, float y) {
    CE_TempleRuinsMG::Point* button = game.FindPoint(id);
    ASSERT_NE(button, nullptr) << "button " << id;
    int fromX = 0, fromY = 0, toX = 0, toY = 0;
    ASSERT_TRUE(player.SceneToWindow(button->GetX(), button->GetY(), false, fromX, fromY));
    ASSERT_TRUE(player.SceneToWindow(x, y, false, toX, toY));
    player.DragWindow(fromX, fromY, toX, toY, kTempleDragSteps);
    ASSERT_TRUE(player.WaitTicks(2));
}

} // namespace testsupport
