/*
 * Fills a sky with cloud sprites that drift across the view and are removed when their move ends.
 * Start scatters the first clouds over the view and then calls OnTimer, which spawns one at the
 * edge and sets timer 0 again, so the chain keeps itself going. Templates must be added before
 * Start, which otherwise returns without starting the timer.
 */
#include "framework/cHeavenClouds.h"

#include "core/MTRand.h"
#include "engine/KLog.h"
#include "framework/ObjScene.h"
#include "framework/Sprite.h"
#include "platform/WinRand.h"

namespace Tide {

namespace {

// 2^-23: a fixed spawn x at or below it counts as unset.
constexpr float kFixedSpawnEpsilon = 1.1920929e-7f;

// A uniform value in 0 .. 1 from the program's Mersenne Twister.
float Uniform() {
    return float(MTRand::Next()) / 2147483647.0f;
}

} // namespace

cHeavenClouds::cHeavenClouds(ObjScene* scene) : BaseGameObj(scene) {
    AddToRender(0);
}

void cHeavenClouds::Start() {
    if (mTemplates.empty()) {
        logMessage("Tide::cHeavenClouds::Start : ERROR : No cloud images added; the sky stays empty.");
        return;
    }
    for (int32_t i = 0; i < mInitialCount; ++i)
        SpawnCloud(false);
    OnTimer(0);
}

void cHeavenClouds::OnTimer(int id) {
    if (id != 0) return;
    // Without a template there is nothing to pick from; the chain stops here rather than
    // dividing by the template count.
    if (mTemplates.empty()) {
        logMessage("Tide::cHeavenClouds::OnTimer : ERROR : No cloud images added; no cloud spawned.");
        return;
    }
    // Drawn before SpawnCloud, which takes from the same generator for its mirror choice, so
    // swapping the two would change the sequence. With delays of 2 to 6, a value halfway to kMax
    // gives 4.
    const int r = platform::WinRand::next();
    SpawnCloud(true);
    SetTimer(mSpawnDelayMin + (mSpawnDelayMax - mSpawnDelayMin) * float(r) / float(platform::WinRand::kMax),
             0);
}

void cHeavenClouds::SpawnCloud(bool atEdge) {
    if (mTemplates.empty()) return;
    const CloudTemplate& cloud = mTemplates[size_t(MTRand::Next()) % mTemplates.size()];
    const float cx = mScene->worldView.offsetX;
    const float viewWidth = mScene->designWidth;
    float startX;
    if (mFixedSpawnX > kFixedSpawnEpsilon)
        startX = mFixedSpawnX + mX;
    else if (atEdge)
        startX = cx + viewWidth / 2.0f + cloud.width / 2.0f;
    else
        startX = cx - viewWidth / 2.0f + Uniform() * viewWidth;
    const float y = mHeightMin + Uniform() * (mHeightMax - mHeightMin);
    const float speed = mSpeedMin + Uniform() * (mSpeedMax - mSpeedMin);
    // Half a cloud past the left edge: with offsetX 0, a view 800 wide and a cloud 100 wide this
    // is -450, the mirror image of the 450 where an edge spawn starts.
    const float endX = cx - viewWidth / 2.0f - cloud.width / 2.0f;

    Sprite* sprite = AddSceneSprite(mScene, cloud.imageId, startX, y, cloud.width, cloud.height, mCloudLayer);
    const float time = sprite->MoveTo(speed, true, endX, sprite->GetY());
    sprite->RemoveAfter(time);
    sprite->SetMirror((platform::WinRand::next() & 1) != 0, false);
    if (cloud.additive) sprite->mAdditive = true;
}

} // namespace Tide
