#include "menus/MainMenuSceneRockObj.h"

#include "core/MTRand.h"

#include <cstdlib>

namespace Tide {

namespace {

constexpr int kRockEaseSmooth = 2;

// 5 to 8 s, drawn from the global generator.
float RockSeconds() {
    return 5.0f + 3.0f * static_cast<float>(MTRand::Next()) / 2147483648.0f;
}

} // namespace

MainMenuScene::RockObj::RockObj(ObjScene* scene) : AnimSprite(scene) {}

void MainMenuScene::RockObj::StartRocking(float yA, float yB) {
    m_yA = yA;
    m_yB = yB;
    // The run-time library's own generator picks the end, as for the other small choices of looks.
    const int first = std::rand() % 2 == 0 ? kToB : kToA;
    SetPosition(mX, first == kToB ? yA : yB);
    OnTimer(first);
}

void MainMenuScene::RockObj::OnTimer(int id) {
    if (id != kToB && id != kToA) return;
    const float seconds = RockSeconds();
    MoveToEased(kRockEaseSmooth, seconds, mX, id == kToB ? m_yB : m_yA);
    SetTimer(seconds, id == kToB ? kToA : kToB);
}

} // namespace Tide
