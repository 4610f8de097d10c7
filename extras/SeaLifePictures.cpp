/*
 * Loads the sea-life picture group on demand and builds vertex animation objects, which come out
 * empty, with a warning in the log, when their animation cannot be found.
 */
#include "extras/SeaLifePictures.h"

#include "engine/KLog.h"
#include "framework/AppServices.h"
#include "framework/ResourceManager.h"
#include "scenes/VertexAnimObj.h"
#include "scenes/VertexAnimationManager.h"
#include "scenes/XmlScene.h"

namespace Tide {

void LoadSeaLifePictures() {
    constexpr const wchar_t* kGroup = L"sealife";
    ResourceManager* resources = AppServices::GetResourceManager();
    // The group check lets each screen call this again without a second load.
    if (resources != nullptr && !resources->IsGroupLoaded(kGroup)) resources->LoadResources(kGroup);
}

VertexAnimObj* MakeSeaLifeAnimation(XmlScene* scene, const char* owner, const std::string& name, int layer,
                                    bool looped) {
    auto* vao = new VertexAnimObj(scene);
    vao->SetLayer(layer);
    vao->SetLoop(looped);
    vao->SetName(name);
    VertexAnimationManager* manager = VertexAnimationManager::GetInstance();
    // Widens byte by byte, which is right for plain ASCII names.
    const std::wstring wide(name.begin(), name.end());
    // A null manager counts as not found.
    if (manager != nullptr && manager->PeekAnimation(wide) != nullptr) {
        vao->SetVertexAnimationName(wide);
        vao->FitToAnimation();
    } else {
        logMessage("Tide::%s : WARNING : vertex animation \"%s\" not found; it stays empty.", owner,
                   name.c_str());
    }
    return vao;
}

} // namespace Tide
