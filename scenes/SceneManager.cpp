#include "scenes/SceneManager.h"

#include "app/core/CommonHelpers.h"
#include "app/core/NamedValueStore.h"
#include "app/QuenApp.h"
#include "app/StandInScreen.h"
#include "app/core/GameNames.h"
#include "engine/KMiscTools.h"
#include "framework/WidgetManager.h"

namespace Tide {

namespace {
const Color kSceneColor{40, 70, 60, 255};
} // namespace

SceneManager::SceneManager() = default;

SceneManager::~SceneManager() = default;

void SceneManager::CreatePendingScene() {
    QuenApp* app = dynamic_cast<QuenApp*>(TideAppBase::GetApp());
    WidgetManager* manager = app != nullptr ? app->GetWidgetManager() : nullptr;
    const std::string id = mPendingSceneId.empty() ? std::string(kFirstSceneId) : mPendingSceneId;
    mPendingSceneId.clear();
    mCountdown = -1;

    if (mCurrentScene != nullptr) {
        if (manager != nullptr) manager->RemoveWidget(mCurrentScene);
        if (app != nullptr) app->SafeDeleteWidget(mCurrentScene);
        mCurrentScene = nullptr;
    }
    auto* scene = new StandInScreen(app, L"scene " + StringToWString(id), kSceneColor, false);
    if (app != nullptr) scene->Resize(0, 0, app->GetWidth(), app->GetHeight());
    mCurrentScene = scene;
    mCurrentSceneId = id;
    SetProfileString(kCurrentSceneKey, StringToWString(id));
    if (manager != nullptr) {
        manager->AddWidget(scene);
        manager->SetFocus(scene);
    }
}

void SceneManager::RequestSceneChange(const std::string& sceneId, float delay) {
    mPendingSceneId = sceneId;
    mCountdown = static_cast<int>(delay * 100.0f);
}

void SceneManager::Update() {
    Widget::Update();
    if (mCountdown < 0) return;
    if (mCountdown == 0)
        CreatePendingScene();
    else
        --mCountdown;
}

void SceneManager::RegisterScene(const std::string& sceneId, int kind, const std::string& parent) {
    if (!parent.empty()) mParents[sceneId] = parent;
    mKinds[sceneId] = kind;
}

int SceneManager::GetSceneKind(const std::string& sceneId) const {
    const auto it = mKinds.find(sceneId);
    return it != mKinds.end() ? it->second : kLocation;
}

std::wstring SceneManager::GetSceneParent(const std::string& sceneId) const {
    const auto it = mParents.find(sceneId);
    return StringToWString(it != mParents.end() ? it->second : sceneId);
}

std::vector<std::string> SceneManager::GetRegisteredSceneIds() const {
    std::vector<std::string> ids;
    for (const auto& [id, kind] : mKinds)
        ids.push_back(id);
    return ids;
}

namespace {
bool CollectFolder(const wchar_t* name, bool isFolder, void* userData) {
    const std::wstring entry(name);
    if (isFolder && entry != L"." && entry != L"..")
        static_cast<std::vector<std::wstring>*>(userData)->push_back(L"Res/Scenes/" + entry);
    return true;
}
} // namespace

std::vector<std::wstring> GetSceneFolderPaths() {
    std::vector<std::wstring> folders;
    KMiscTools::enumerateFolderW(L"Res/Scenes/", CollectFolder, &folders);
    return folders;
}

} // namespace Tide
