#pragma once
#include "framework/Widget.h"

#include <map>
#include <string>
#include <vector>

namespace Tide {

// The game world's screen keeper: creates the scene a change asked for and stores its id in the
// player's profile (kCurrentSceneKey). The application sizes it (0, 0, 0, 0), adds it to the widget
// manager when the game world is first entered, and has the content register its scenes with it.
// This is the least form until the scene framework is built: a scene is a stand-in panel named
// after its id, a change replaces it once the requested delay has run out, and the registry keeps
// each registered scene's kind and parent but no creator yet.
class SceneManager : public Widget {
public:
    // Kinds of registered scenes.
    enum SceneKind { kLocation = 0, kMiniGame = 1, kHiddenObjectScene = 2 };

    SceneManager();
    ~SceneManager() override;

    // Creates the pending scene (or the default one), stores its id in the profile, adds it to the
    // widget manager and gives it the focus.
    void CreatePendingScene();
    // The current scene leaves; `sceneId` becomes pending and is created after delay x 100 ticks.
    void RequestSceneChange(const std::string& sceneId, float delay);
    // The 10 ms tick: counts the delay of a requested change down.
    void Update() override;

    Widget* GetCurrentScene() const { return mCurrentScene; }
    const std::string& GetCurrentSceneId() const { return mCurrentSceneId; }
    const std::string& GetPendingSceneId() const { return mPendingSceneId; }

    // Records a scene's kind and, when `parent` is not empty, its parent location; registering an id
    // again replaces its kind and a parent given again.
    void RegisterScene(const std::string& sceneId, int kind, const std::string& parent);
    // The registered kind; kLocation for an id never registered.
    int GetSceneKind(const std::string& sceneId) const;
    // The registered parent; the id itself when it has none.
    std::wstring GetSceneParent(const std::string& sceneId) const;
    // Every registered id, in ascending byte order.
    std::vector<std::string> GetRegisteredSceneIds() const;

private:
    std::map<std::string, int> mKinds;
    std::map<std::string, std::string> mParents;
    Widget* mCurrentScene = nullptr;
    std::string mCurrentSceneId;
    std::string mPendingSceneId;
    int mCountdown = -1;
};

// The scene folders under "Res/Scenes/", each as "Res/Scenes/" + its name, in listing order.
std::vector<std::wstring> GetSceneFolderPaths();

} // namespace Tide
