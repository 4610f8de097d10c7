#pragma once
#include "core/GeometryHelpers.h"

#include <string>

namespace Tide {

class AnimSprite;
class QuenScene;
class SceneLightMap;
class VertexAnimObj;
struct SceneNodeRecord;

// Small helpers the mini-games share: objects made in code rather than by the scene file, the light
// switch, and the geometry of the games in which something travels across the board.

// ---- Objects made in code ----

// A light map queued in the scene's world list from a node's place, image, levels and times (250/20
// and 1.3/0.5 s unless the node says otherwise), flickering regularly once switched on; until then it
// is paused and transparent.
SceneLightMap* CreateSceneLightMap(QuenScene* scene, const SceneNodeRecord& node);
// Turns a light map on (its cycle starts 0.1 s later with a fade up) or off (paused, its alpha fading
// to 0 over `fadeSeconds`). Pending steps of its cycle are dropped both ways.
void SwitchLightMap(SceneLightMap* light, bool on, float fadeSeconds);
// A vertex animation named after itself, standing on its first frame in the box the animation gives
// it, queued in the scene's world list. The caller sets its layer.
VertexAnimObj* CreateSceneVao(QuenScene* scene, const std::wstring& animation);
// A still picture queued in the scene's world list with a node's place, layer and image.
AnimSprite* CreateSceneSprite(QuenScene* scene, const SceneNodeRecord& node);

// ---- Geometry and names ----

// Whether segment P1P2 crosses segment P3P4 strictly: touching at an end point or lying on the same
// line is no crossing.
bool SegmentsCross(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4);
// (NormalizeVector2 comes with the geometry helpers included above.)
// The number written in the `digits` characters that start `fromEnd` characters before the end of
// the name, minus one: one-based numbers of node names as zero-based indices. -1 when the name is
// too short or the characters are no number.
int ParseTrailingIndex(const std::string& name, int digits, int fromEnd);

} // namespace Tide
