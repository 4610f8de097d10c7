#include "scenes/SceneManager.h"

#include "app/AppScreenState.h"
#include "app/GameAppServices.h"
#include "app/TideAppBase.h"
#include "core/CommonHelpers.h"
#include "core/GameNames.h"
#include "core/NamedValueStore.h"
#include "core/Profile.h"
#include "engine/KLog.h"
#include "engine/KMiscTools.h"
#include "engine/KSound.h"
#include "framework/MusicManager.h"
#include "framework/SoundEffectTable.h"
#include "framework/SoundManager.h"
#include "framework/WidgetManager.h"
#include "scenes/DynamicHidenScene.h"
#include "scenes/HidenSceneBase.h"
#include "scenes/HoGameScene.h"
#include "scenes/MiniGameSceneBase.h"
#include "scenes/QuenScene.h"
#include "scenes/PuzzleSceneDefaults.h"
#include "scenes/SCENE_DEFAULT.h"
#include "scenes/SceneRegistryTable.h"
#include "scenes/ShadowSceneWidget.h"
#include "scenes/XmlScene.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace Tide {

namespace {

SceneManager* sInstance = nullptr;

// The folder lists of the last scan, process-wide.
std::vector<std::string> sScannedIds;
std::vector<std::wstring> sScannedPaths;

constexpr const char* kDefaultSceneId = "SCENE_DEFAULT";
constexpr float kMusicFadeSpeed = 0.3f;
constexpr int kDefaultMusicStream = 5;
constexpr int kHiddenObjectMusicStream = 6;
constexpr int kMiniGameMusicStream = 7;
// A fade of LeaveToScreen, in milliseconds.
constexpr float kLeaveFadeMs = 600.0f;
constexpr float kLeaveFadeDelayMs = 100.0f;
// The GUI level that takes a leaving scene's input, so nothing below it reacts any more.
constexpr int kLeavingGuiLevel = 3;

// ---- Location music ----

struct LocationMusic {
    int stream;
    const char* location;
};

const LocationMusic kLocationMusic[] = {
    {9, "CH1-HouseShip"},
    {9, "CH1-DoloresHouse"},
    {9, "CH1-FishingVillage"},
    {9, "CH1-Museum"},
    {9, "CH1-VascoResidence"},
    {9, "CH1-VascoRoom"},
    {10, "CH1-CityEmbankment"},
    {10, "CH1-CityOutskirts"},
    {10, "CH1-Dam"},
    {10, "CH1-EntranceVasco"},
    {10, "CH1-FishermanRoom"},
    {10, "CH1-Shore"},
    {10, "CH1-SmallIsland"},
    {10, "CH2-Canyon"},
    {10, "CH2-CrystalIsland"},
    {10, "CH2-Shore2"},
    {10, "CH3-Underwater-plateau"},
    {10, "CH3-Wharf"},
    {11, "CH2-CrystalCave"},
    {11, "CH2-ShipHouse"},
    {11, "CH3-AquapolisCenter"},
    {11, "CH3-Vascos-prison"},
    {12, "CH2-MountainPath"},
    {12, "CH2-Shore"},
    {12, "CH3-VascosSchooner"},
    {13, "CH3-AncestorsHall"},
    {13, "CH3-Velkor-Room"},
    {13, "CH3-SeaHall"},
    {13, "CE-AncestralHall"},
    {13, "CE-AquapolisCenter"},
    {13, "CE-AquapolisHouse"},
    {13, "CE-Submarine"},
    {13, "CE-VascoFortress"},
    {13, "CE-VascoPrison"},
    {13, "CE-VascoRoom"},
    {14, "CH2-Forest"},
    {14, "CH2-Peak"},
    {14, "CH2-Slope"},
    {14, "CH3-AquapolisEntrance"},
    {14, "CH3-UnderwaterJungle"},
    {15, "CE-AncientCity"},
    {15, "CE-CitySquare"},
    {15, "CE-Cleft"},
    {15, "CE-TempleRuins"},
    {15, "CE-UnderwaterPlateau"},
};

// ---- Playable scenes ----
// The steps of a switch that belong to the playable scene: leaving with a fade to black, the
// location name its folders are found by, and loading its scene file.

void BeginLeave(QuenScene* scene) {
    if (auto* playable = dynamic_cast<HoGameScene*>(scene)) playable->BeginLeave();
}

void PrepareAndLoad(QuenScene* scene, const std::string& sceneId) {
    if (auto* playable = dynamic_cast<HoGameScene*>(scene)) playable->SetLocationName(sceneId);
    if (auto* fileScene = dynamic_cast<XmlScene*>(scene)) fileScene->LoadScene(sceneId);
}

std::string LocationNameOf(QuenScene* scene, const std::string& sceneId) {
    if (auto* playable = dynamic_cast<HoGameScene*>(scene)) return playable->GetLocationName();
    return sceneId;
}

WidgetManager* WidgetsOf(TideAppBase* app) {
    return app != nullptr ? app->GetWidgetManager() : nullptr;
}

std::string UpperCase(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool KeepFolder(const std::string& name, bool isFolder) {
    return isFolder && name != "." && name != ".." && UpperCase(name) != ".SVN";
}

bool CollectPath(const char* name, bool isFolder, void* /*userData*/) {
    if (name != nullptr && KeepFolder(name, isFolder))
        sScannedPaths.push_back(L"Res/Scenes/" + StringToWString(name));
    return true;
}

} // namespace

// ---- Construction ----

SceneManager::SceneManager() {
    if (sInstance == nullptr)
        sInstance = this;
    else
        KMiscTools::messageBox("Err", "second instance of SceneManager not work!!!");
    ScanSceneFolders();
    RegisterAllScenes();
    for (const auto& [id, creator] : m_creators)
        m_allSceneIds.push_back(StringToWString(id));
}

SceneManager::~SceneManager() {
    // A manager that is gone is no longer reachable: the next one made becomes the instance.
    if (sInstance == this) sInstance = nullptr;
}

SceneManager* SceneManager::GetInstance() {
    return sInstance;
}

// ---- Switching ----

void SceneManager::RequestSceneChange(const std::string& sceneId, float delay) {
    if (m_leavingScene != nullptr) {
        // The scene is fading out for another screen; a scene made now would stand beside that screen.
        logMessage("Tide::SceneManager::RequestSceneChange : WARNING : Scene \"%s\" asked for while the game "
                   "leaves for another screen; dropped",
                   sceneId.c_str());
        return;
    }
    if (!(delay >= 0.0f)) {
        logMessage("Tide::SceneManager::RequestSceneChange : WARNING : Delay %f for scene \"%s\" is not a "
                   "time; switching without one",
                   static_cast<double>(delay), sceneId.c_str());
        delay = 0.0f;
    }
    if (m_currentScene != nullptr) BeginLeave(m_currentScene);
    m_pendingSceneId = sceneId;
    // The single-precision delay times 100, truncated: 0.35 gives 34 ticks, 0.3 gives 30.
    m_countdown = static_cast<int>(static_cast<double>(delay) * 100.0);
}

void SceneManager::Update() {
    Widget::Update();
    if (m_backToMenuPending) {
        m_backToMenuPending = false;
        if (GameAppServices* game = GameAppServices::Get()) {
            game->SetNextScreen(kScreenMainMenu, true);
            game->ChangeScreen(nullptr);
        }
    }
    if (m_countdown <= -1) return;
    --m_countdown;
    if (m_countdown > 0) return;
    m_countdown = -1;
    if (m_currentScene != nullptr) {
        // Its next tick tears it down and hands it to the screen switch, which creates the pending
        // scene.
        m_currentScene->m_closing = true;
        return;
    }
    QuenScene* scene = CreateScene(m_pendingSceneId);
    if (scene == nullptr) {
        FallBackToMainMenu(m_pendingSceneId);
        return;
    }
    m_currentScene = scene;
    ++m_scenesMade;
    m_currentSceneId = m_pendingSceneId;
    if (WidgetManager* widgets = WidgetsOf(TideAppBase::GetApp())) {
        widgets->AddWidget(scene);
        widgets->SetFocus(scene);
    }
}

QuenScene* SceneManager::CreateScene(const std::string& sceneId) {
    TideAppBase* app = TideAppBase::GetApp();

    // Sounds of the old scene end; a mini-game's win jingle plays on into the next scene.
    if (app != nullptr && app->GetSoundManager() != nullptr && KSound::isSystemInitialised() &&
        !MovieReplayActive)
        app->GetSoundManager()->FadeOutAllLoopingSamples();
    const std::set<std::string> keep{"MISC/MINIGAME_WIN"};
    StopAllSoundsExcept(&keep);
    ReleaseFinishedSounds();

    std::string id = sceneId;
    SceneCreator creator = GetSceneCreator(id);
    if (creator == nullptr) {
        id = kDefaultSceneId;
        creator = GetSceneCreator(id);
    }
    if (creator == nullptr) {
        logMessage("Tide::SceneManager::CreateScene : ERROR : No scene \"%s\" and no default scene \"%s\" "
                   "under Res/Scenes/",
                   sceneId.c_str(), kDefaultSceneId);
        return nullptr;
    }

    // A puzzle id whose class does not exist yet is played on the base of its kind.
    QuenScene* scene = creator == &CreateSceneDefault ? CreatePuzzleBaseScene(app, id) : nullptr;
    if (scene == nullptr) scene = creator(app);
    if (scene == nullptr) {
        logMessage("Tide::SceneManager::CreateScene : ERROR : The creator of \"%s\" made no scene",
                   id.c_str());
        return nullptr;
    }
    if (app != nullptr) scene->Resize(0, 0, app->GetWidth(), app->GetHeight());
    PrepareAndLoad(scene, id);

    // Music: the old tracks fade out, the scene's own fades in.
    MusicManager* music = app != nullptr ? app->GetMusicManager() : nullptr;
    if (music != nullptr)
        for (int stream = kFirstMusicStream; stream <= kLastMusicStream; ++stream)
            if (music->GetSoundInstance(stream) != nullptr && music->IsStreamPlaying(stream))
                music->FadeOutStream(stream, kMusicFadeSpeed);
    const int stream = GetSceneMusicStream(scene, LocationNameOf(scene, id));
    if (GameAppServices* game = GameAppServices::Get())
        game->PlayMusicStream(stream, kMusicFadeSpeed, true, false);
    return scene;
}

void SceneManager::CreatePendingScene() {
    // The request is carried out now, whatever was left of its countdown.
    m_countdown = -1;
    m_currentScene = nullptr;
    const std::string id = m_pendingSceneId.empty() ? std::string(kDefaultSceneId) : m_pendingSceneId;
    QuenScene* scene = CreateScene(id);
    if (scene == nullptr) {
        FallBackToMainMenu(id);
        return;
    }
    m_currentScene = scene;
    ++m_scenesMade;
    m_currentSceneId = m_pendingSceneId;
    SetProfileString(kCurrentSceneKey, StringToWString(m_pendingSceneId));
    if (WidgetManager* widgets = WidgetsOf(TideAppBase::GetApp())) {
        widgets->AddWidget(scene);
        widgets->SetFocus(scene);
    }
    if (Profile* profile = Profile::GetInstance()) profile->Save();
}

void SceneManager::OnScreenClosing(Widget* closing) {
    if (closing == nullptr) return;
    if (closing == static_cast<Widget*>(m_currentScene)) m_currentScene = nullptr;
    if (closing == static_cast<Widget*>(m_leavingScene)) m_leavingScene = nullptr;
}

void SceneManager::LeaveToScreen(int state) {
    if (m_currentScene == nullptr) return;
    if (GameAppServices* game = GameAppServices::Get()) game->SetNextScreen(state, true);
    m_currentScene->SetGuiLevel(kLeavingGuiLevel);
    // The overlay's end sets the scene's closing flag; the screen switch then opens `state`.
    new ShadowSceneWidget(ShadowSceneWidget::kFadeOut, m_currentScene, nullptr, kLeaveFadeMs,
                          kLeaveFadeDelayMs);
    // Until the scene has closed, no scene change is carried out: a change already counting down is
    // dropped, and later requests are (RequestSceneChange).
    m_leavingScene = m_currentScene;
    m_countdown = -1;
    m_currentScene = nullptr;
}

void SceneManager::FallBackToMainMenu(const std::string& sceneId) {
    logMessage("Tide::SceneManager : ERROR : Scene \"%s\" cannot be made; back to the main menu",
               sceneId.c_str());
    m_currentScene = nullptr;
    m_backToMenuPending = true;
}

void ChangeScene(const std::string& sceneId, float delay) {
    if (SceneManager* manager = SceneManager::GetInstance()) manager->RequestSceneChange(sceneId, delay);
}

void LeaveToScreen(int state) {
    if (SceneManager* manager = SceneManager::GetInstance()) manager->LeaveToScreen(state);
}

// ---- Registry ----

void SceneManager::ScanSceneFolders() {
    sScannedIds.clear();
    sScannedPaths.clear();
    KMiscTools::enumerateFolder("Res/Scenes/", ScanSceneFolderCallback);
    for (const std::string& id : sScannedIds)
        m_creators[id] = &CreateSceneDefault;
}

void SceneManager::RegisterAllScenes() {
    for (const SceneRegistryTable::Row& row : SceneRegistryTable::Rows())
        RegisterScene(row.id, &CreateSceneDefault, row.kind, row.parent);
}

void SceneManager::RegisterScene(const std::string& sceneId, SceneCreator creator, int kind,
                                 const std::string& parent) {
    const auto it = m_creators.find(sceneId);
    if (it == m_creators.end()) return;
    if (creator != nullptr) it->second = creator;
    if (!parent.empty()) m_parents[sceneId] = parent;
    m_kinds[sceneId] = kind;
}

int SceneManager::GetSceneKind(const std::string& sceneId) const {
    const auto it = m_kinds.find(sceneId);
    return it != m_kinds.end() ? it->second : kLocation;
}

std::wstring SceneManager::GetSceneParent(const std::string& sceneId) const {
    const auto it = m_parents.find(sceneId);
    return StringToWString(it != m_parents.end() ? it->second : sceneId);
}

SceneCreator SceneManager::GetSceneCreator(const std::string& sceneId) const {
    const auto it = m_creators.find(sceneId);
    return it != m_creators.end() ? it->second : nullptr;
}

std::vector<std::string> SceneManager::GetRegisteredSceneIds() const {
    std::vector<std::string> ids;
    for (const auto& [id, creator] : m_creators)
        ids.push_back(id);
    return ids;
}

bool ScanSceneFolderCallback(const char* name, bool isFolder, void* /*userData*/) {
    if (name == nullptr || !KeepFolder(name, isFolder)) return true;
    sScannedIds.emplace_back(name);
    sScannedPaths.push_back(L"Res/Scenes/" + StringToWString(name));
    return true;
}

const std::vector<std::string>& GetScannedSceneIds() {
    return sScannedIds;
}

std::vector<std::wstring> GetSceneFolderPaths() {
    sScannedPaths.clear();
    KMiscTools::enumerateFolder("Res/Scenes/", CollectPath);
    return sScannedPaths;
}

// ---- Music ----

int SceneManager::GetLocationMusicStream(const std::string& location) {
    for (const LocationMusic& entry : kLocationMusic)
        if (location == entry.location) return entry.stream;
    return kDefaultMusicStream;
}

int SceneManager::GetSceneMusicStream(QuenScene* scene, const std::string& location) {
    // The mini-game base plays kMiniGameMusicStream and the two hidden-object bases
    // kHiddenObjectMusicStream, asked of the scene object here as those bases exist; every other
    // scene is a location (or the default scene standing in for one).
    if (dynamic_cast<HidenSceneBase*>(scene) != nullptr || dynamic_cast<DynamicHidenScene*>(scene) != nullptr)
        return kHiddenObjectMusicStream;
    if (dynamic_cast<MiniGameSceneBase*>(scene) != nullptr) return kMiniGameMusicStream;
    return GetLocationMusicStream(location);
}

// ---- Default creator ----

QuenScene* CreateSceneDefault(TideAppBase* app) {
    return new SCENE_DEFAULT(app, kDefaultSceneId);
}

} // namespace Tide
