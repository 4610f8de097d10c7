#pragma once
#include "framework/Widget.h"

#include <map>
#include <string>
#include <vector>

namespace Tide {

class QuenScene;
class TideAppBase;

// Builds one new scene for the application; the caller owns it.
using SceneCreator = QuenScene* (*)(TideAppBase* app);

// The game world's scene keeper: the registry of every scene folder under "Res/Scenes/" with its
// creator, kind and parent, and the switch from one game scene to the next. A change is asked for by
// id (ChangeScene); the current scene fades to black, a countdown of the requested delay runs in
// fixed ticks, the old scene tears itself down and hands itself to the game's screen switch, which
// has the manager create the new scene through its creator, load it, start its music and store its
// id in the player's profile (kCurrentSceneKey). A game scene may also leave for another screen of
// the application (LeaveToScreen).
//
// There is one manager per run: a zero-size widget the application adds to its widget manager so
// that it gets the fixed tick. The first one made is the instance the free functions and the hint
// system reach; a second one says so in a message box but is still fully built.
class SceneManager : public Widget {
public:
    // Kinds of registered scenes.
    enum SceneKind { kLocation = 0, kMiniGame = 1, kHiddenObjectScene = 2 };

    // Scans the scene folders, registers the game's scene table, and lists every scene id.
    SceneManager();
    ~SceneManager() override;

    // The process-wide manager, or null.
    static SceneManager* GetInstance();

    // ---- Switching ----

    // The current scene (if any) starts to leave; `sceneId` becomes pending and is switched to after
    // delay x 100 fixed ticks (truncated; a delay of 0 switches at the next tick, and so does a
    // negative one, with a log line). A new request while counting down replaces the pending id and
    // the countdown. A request while a scene leaves for another screen (LeaveToScreen) is dropped
    // with a log line.
    void RequestSceneChange(const std::string& sceneId, float delay);
    // The fixed tick: counts a requested change down and carries it out.
    void Update() override;
    // Creates the scene for `sceneId` through its creator (the default scene's when the id has
    // none), sizes it to the window, loads it and starts its music. Null, with a log line, when
    // neither the id nor "SCENE_DEFAULT" has a creator.
    QuenScene* CreateScene(const std::string& sceneId);
    // The game's screen switch calls this when the next screen is the game: creates the pending
    // scene (or "SCENE_DEFAULT" when none is pending), stores the pending id in the profile, adds the
    // scene to the widget manager, focuses it and saves the profile. The old scene is removed by the
    // screen switch. When no scene can be made the game goes back to the main menu.
    void CreatePendingScene();
    // Leaves the current game scene for the application screen `state` (AppScreenState) with a fade;
    // nothing without a current scene. A switch counting down is dropped, and so is every request
    // until the leaving scene has closed.
    void LeaveToScreen(int state);

    // The game's screen switch tells the manager of every screen it closes: a current scene that
    // closed by another way than a switch (a fade of its own, a screen it left for) is forgotten, so
    // the next request does not reach a deleted scene.
    void OnScreenClosing(Widget* closing);

    QuenScene* GetCurrentScene() const { return m_currentScene; }
    // The id the current scene was asked for (also when the default scene stands in for it).
    const std::string& GetCurrentSceneId() const { return m_currentSceneId; }
    const std::string& GetPendingSceneId() const { return m_pendingSceneId; }
    // Fixed ticks left before a requested switch; -1 when none is pending.
    int GetCountdown() const { return m_countdown; }
    // How many scenes have been made current so far: tells a new scene from an old one that a new
    // one took the memory of.
    unsigned GetScenesMade() const { return m_scenesMade; }

    // ---- Registry ----

    // Gives every folder under "Res/Scenes/" the default creator (see ScanSceneFolderCallback).
    void ScanSceneFolders();
    // Registers every row of the game's scene table (SceneRegistryTable) in order, with the default
    // creator: the content libraries install the creators of their classes afterwards.
    void RegisterAllScenes();
    // Does nothing for an id without a scene folder. Otherwise replaces its creator, stores the
    // parent when `parent` is not empty, and stores the kind. A null creator keeps the one it has.
    void RegisterScene(const std::string& sceneId, SceneCreator creator, int kind, const std::string& parent);
    // The registered kind; kLocation for an id without one.
    int GetSceneKind(const std::string& sceneId) const;
    // The registered parent; the id itself when it has none.
    std::wstring GetSceneParent(const std::string& sceneId) const;
    // The creator of `sceneId`, or null when the id is no scene.
    SceneCreator GetSceneCreator(const std::string& sceneId) const;
    bool HasScene(const std::string& sceneId) const { return m_creators.count(sceneId) != 0; }
    // Every scene id (every id with a creator), in ascending byte order.
    const std::vector<std::wstring>& GetAllSceneIds() const { return m_allSceneIds; }
    std::vector<std::string> GetRegisteredSceneIds() const;

    // ---- Music ----

    // The music stream of a location scene: the location-music table's entry for `location`, or the
    // stream of scenes without one (5).
    static int GetLocationMusicStream(const std::string& location);
    // The stream a newly made scene plays: 7 for a mini-game, 6 for a hidden-object scene, else the
    // location's; decided by the scene object itself, not by the registered kind.
    static int GetSceneMusicStream(QuenScene* scene, const std::string& location);

private:
    // No scene could be made: back to the main menu at the next tick.
    void FallBackToMainMenu(const std::string& sceneId);

    QuenScene* m_currentScene = nullptr;
    int m_countdown = -1;
    unsigned m_scenesMade = 0;
    std::map<std::string, SceneCreator> m_creators;
    std::string m_pendingSceneId;
    std::map<std::string, int> m_kinds;
    std::map<std::string, std::string> m_parents;
    std::vector<std::wstring> m_allSceneIds;
    std::string m_currentSceneId;
    // The scene that leaves for another screen, until the screen switch closes it.
    QuenScene* m_leavingScene = nullptr;
    bool m_backToMenuPending = false;
};

// Asks the one manager for a scene change; nothing without a manager.
void ChangeScene(const std::string& sceneId, float delay);
// Leaves the current game scene of the one manager for the application screen `state`.
void LeaveToScreen(int state);

// The default creator: the default scene (SCENE_DEFAULT) for the folder's id.
QuenScene* CreateSceneDefault(TideAppBase* app);

// Keeps a folder entry of "Res/Scenes/" that is a folder, is neither "." nor ".." and is not ".svn"
// in any letter case: appends its name to the scanned ids and "Res/Scenes/" + name to the folder
// paths. Always answers true (go on).
bool ScanSceneFolderCallback(const char* name, bool isFolder, void* userData);
// The scene ids the last scan found, in listing order.
const std::vector<std::string>& GetScannedSceneIds();
// The scene folders under "Res/Scenes/", each as "Res/Scenes/" + its name, in listing order.
std::vector<std::wstring> GetSceneFolderPaths();

} // namespace Tide
