/*
 * Builds scene objects from node records or an animation name, switches light maps, and offers two
 * pure helpers for crossing segments and numbered names. The Create functions queue the new object
 * in the scene's list 0 themselves and return the pointer only for further setup, so a caller must
 * not queue it again.
 */
#include "content/shared/MiniGamePieces.h"

#include "framework/AnimSprite.h"
#include "framework/EaseType.h"
#include "scenes/NodeSprite.h"
#include "scenes/QuenScene.h"
#include "scenes/SceneLightMap.h"
#include "scenes/SceneNodeRecord.h"
#include "scenes/VertexAnimObj.h"

namespace Tide {

// ---- Objects made in code ----

SceneLightMap* CreateSceneLightMap(QuenScene* scene, const SceneNodeRecord& node) {
    auto* light = new SceneLightMap(scene);
    scene->AddToRender(light, 0);
    NodeSprite::Dress(light, node);
    // The masks keep the low byte of each level: 250 passes unchanged, while 256 would become 0.
    light->SetRegularFlicker(static_cast<uint8_t>(node.baseAlpha & 0xFF),
                             static_cast<uint8_t>(node.flickedAlpha & 0xFF), node.flickerTime, node.tickTime);
    // Paused and transparent: the first fade of the cycle, started when it was queued, goes too.
    light->Pause();
    light->FadeTo(0, 0.0f, Linear);
    return light;
}

void SwitchLightMap(SceneLightMap* light, bool on, float fadeSeconds) {
    if (light == nullptr) return;
    // Steps of the cycle still pending could otherwise fire after the switch and light up a map
    // just turned off.
    light->CancelAllTimers();
    if (on) {
        light->Resume();
    } else {
        light->Pause();
        light->FadeTo(0, fadeSeconds, Linear);
    }
}

VertexAnimObj* CreateSceneVao(QuenScene* scene, const std::wstring& animation) {
    auto* vao = new VertexAnimObj(scene);
    vao->SetName(std::string(animation.begin(), animation.end()));
    vao->SetVertexAnimationName(animation);
    // Started and stopped at once, before the fitting, so that the object rests on the first frame
    // without running.
    vao->PlayAnimation(0.0f);
    vao->StopAnimation(true);
    vao->FitToAnimation();
    scene->AddToRender(vao, 0);
    return vao;
}

AnimSprite* CreateSceneSprite(QuenScene* scene, const SceneNodeRecord& node) {
    auto* sprite = new AnimSprite(scene);
    scene->AddToRender(sprite, 0);
    NodeSprite::Dress(sprite, node);
    return sprite;
}

// ---- Geometry and names ----

bool SegmentsCross(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) {
    // The sign of d1 and d2 tells on which side of line P3P4 the points P1 and P2 lie; d3 and d4
    // do the same for P3 and P4 against P1P2. Example: (0,0)-(2,2) and (0,2)-(2,0) give d1 = -4,
    // d2 = 4, d3 = 4, d4 = -4; both products are -16, so they cross.
    const float d1 = (x4 - x3) * (y1 - y3) - (y4 - y3) * (x1 - x3);
    const float d2 = (x4 - x3) * (y2 - y3) - (y4 - y3) * (x2 - x3);
    // Not strictly on opposite sides (zero, same side or not a number).
    if (!(d1 * d2 < 0.0f)) return false;
    const float d3 = (x2 - x1) * (y3 - y1) - (y2 - y1) * (x3 - x1);
    const float d4 = (x2 - x1) * (y4 - y1) - (y2 - y1) * (x4 - x1);
    return d3 * d4 < 0.0f;
}

int ParseTrailingIndex(const std::string& name, int digits, int fromEnd) {
    // Requiring fromEnd to be at least digits keeps the whole run inside the name. Example:
    // "lamp_12_on" with digits 2 and fromEnd 5 starts at index 5, reads 12 and returns 11. A
    // written zero also comes out as -1, just like no number.
    if (digits <= 0 || fromEnd < digits || static_cast<size_t>(fromEnd) > name.size()) return -1;
    const size_t start = name.size() - static_cast<size_t>(fromEnd);
    int value = 0;
    for (size_t i = start; i < start + static_cast<size_t>(digits); ++i) {
        const char c = name[i];
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value - 1;
}

} // namespace Tide
