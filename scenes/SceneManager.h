#pragma once
#include "framework/Widget.h"

#include <string>
#include <vector>

namespace Tide {

// The game world's screen keeper: creates the scene a change asked for and stores its id in the
// player's profile ("CURENT_SCENE"). The application sizes it (0, 0, 0, 0) and adds it to the
// widget manager when the game world is first entered.
// This is the least form until the scene framework is built: a scene is a stand-in panel named
// after its id, and a change replaces it once the requested delay has run out.
class SceneManager : public Widget {
public:
    static constexpr const char* kDefaultScene = "CH1-SmallIsland";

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

private:
    Widget* mCurrentScene = nullptr;
    std::string mCurrentSceneId;
    std::string mPendingSceneId;
    int mCountdown = -1;
};

// The scene folders under "Res/Scenes/", each as "Res/Scenes/" + its name, in listing order.
std::vector<std::wstring> GetSceneFolderPaths();

} // namespace Tide
