// Builds a playable scene from outside bytes read as its scene file: every node becomes its object
// through the factory, the scene places them, runs a second of ticks and frames with a click in the
// middle, and is destroyed. Whatever the nodes hold (sizes, layers, outlines, types), nothing may
// crash or leak.
#include "FuzzSilence.h"
#include "framework/BaseGameObj.h"
#include "framework/Graphics.h"
#include "scenes/HoGameScene.h"
#include "scenes/SceneFileReader.h"

#include <cstddef>
#include <cstdint>

using namespace Tide;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::SilenceMessageBoxes();
    std::vector<SceneNodeRecord> nodes;
    if (!SceneFileReader::ReadSceneData(data, size, "fuzz.btl", nodes)) return 0;
    HoGameScene scene(nullptr, "SCENE_NONE");
    for (const SceneNodeRecord& node : nodes) {
        BaseGameObj* obj = HoGameScene::CreateSceneObject(&scene, L"", node);
        obj->SetName(node.objectName);
        scene.AddToRender(obj, 0);
    }
    scene.FlushPendingObjects();
    Graphics g;
    for (int tick = 0; tick < 100; ++tick) {
        scene.Update();
        scene.UpdateF(1.0f);
        if (tick == 50) {
            scene.Draw(g);
            scene.OnMouseDown(512, 384, 0, 1);
            scene.OnMouseUp(512, 384, 0, 1);
        }
    }
    return 0;
}
