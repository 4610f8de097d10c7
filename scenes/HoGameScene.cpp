/*
 * Builds and runs what surrounds the picture of a playable scene: the entry fade, the inventory
 * glow, the HUD, the back catcher, the close-up stack and operations on objects by name. LoadScene
 * brings in the folders' resources and animations before the base loads the scene, and
 * ReleaseSceneVaos lets them go again. HUD objects are owned through m_hudObjects: KeepHudObject
 * enters them, DeleteObject takes one out and the destructor deletes the rest. Other members point
 * at some of the same objects without owning them; DeleteObject sets those to null, which is why
 * they are tested before use.
 */
#include "scenes/HoGameScene.h"

#include "app/AppScreenState.h"
#include "app/GameAppServices.h"
#include "app/TideAppBase.h"
#include "core/CommonHelpers.h"
#include "core/GameNames.h"
#include "core/MTRand.h"
#include "core/NamedValueStore.h"
#include "core/Profile.h"
#include "engine/KMiscTools.h"
#include "framework/AnimSprite.h"
#include "framework/AppServices.h"
#include "framework/EaseType.h"
#include "framework/MusicManager.h"
#include "framework/ResourceManager.h"
#include "platform/FileSystem.h"
#include "scenes/AnimSpriteExt.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/CrossFadeLightMap.h"
#include "scenes/ImagePlayer.h"
#include "scenes/MagicParticleEffect_ext.h"
#include "scenes/MotionCatcher.h"
#include "scenes/MotionCatcherTeleport.h"
#include "scenes/MovieObj.h"
#include "scenes/QuenSceneInternal.h"
#include "scenes/PickUpObject.h"
#include "scenes/PlayableSceneHooks.h"
#include "scenes/SceneAmbient.h"
#include "scenes/SceneManager.h"
#include "scenes/SceneFileReader.h"
#include "scenes/SceneLightMap.h"
#include "scenes/ScenePopupViewer.h"
#include "scenes/VertexAnimObj.h"
#include "scenes/VertexAnimationManager.h"

#include <algorithm>

namespace Tide {

namespace {

constexpr int kHoHudLevel = 4;
constexpr float kHoScreenCentreX = 640.0f;
constexpr float kHoScreenCentreY = 384.0f;
constexpr float kHoScreenWidth = 1280.0f;
constexpr float kHoScreenHeight = 768.0f;
constexpr int kActionMusicStream = 16;
constexpr float kActionMusicFadeSpeed = 0.3f;
// The ambient dust of every playable scene: world layer 7, looping, already spread when first drawn.
constexpr const wchar_t* kDustEffect = L"dust_micro_in";
constexpr int kDustLayer = 7;
constexpr float kDustTimeJump = 10.0f;
constexpr int kHoLoopOn = 1;
constexpr const wchar_t* kSceneVaoGroup = L"SceneVAO";
// The inventory lights fade between these alphas (the second is the brighter one), each fade lasting
// 3.0 to 3.3 s.
constexpr uint8_t kInventoryLightHigh = 200;
constexpr uint8_t kInventoryLightLow = 250;
constexpr float kInventoryLightTime = 3.0f;
constexpr float kInventoryLightExtraTime = 0.3f;

// Folder entries the walks skip: the folder itself, its parent and version-control folders.
bool IsSkippedEntry(const std::string& name) {
    if (name == "." || name == "..") return true;
    std::string lower = name;
    // Lower-casing makes ".SVN" match as well. The unsigned char parameter matters, because
    // tolower is undefined for negative char values such as the bytes of accented letters.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return lower == ".svn";
}

// Accepts null so that callers can pass the result of FindShadow directly. Any delay above
// kNoDelay takes the delayed fade, and other values start a linear fade at once.
void HoFade(BaseGameObj* obj, int alpha, float fadeTime, float delay) {
    if (obj == nullptr) return;
    if (delay > HoGameScene::kNoDelay)
        obj->FadeToDelayed(delay, alpha, fadeTime);
    else
        obj->FadeTo(alpha, fadeTime, EaseType::Linear);
}

void NotFound(const char* kind, const std::string& name) {
    KMiscTools::messageBox("HoGameScene Error", (std::string(kind) + name + " not found!").c_str());
}

} // namespace

// ---- Construction ----

HoGameScene::HoGameScene(TideAppBase* app, const std::string& backSceneId)
    : XmlScene(app), m_backSceneId(backSceneId) {
    SetPopupsEnabled(true);
    PlayableSceneHooks& hooks = PlayableSceneHooks::Get();
    hooks.RebuildHints();
    m_glints = new GlintsDistribute(this);
    hooks.ClearTutorialSteps();

    // The black fade of entering: it covers the screen and takes the clicks until it has faded.
    m_fadeSprite = new AnimSprite(this);
    m_fadeSprite->AddToRender(kHoHudLevel);
    m_fadeSprite->SetPosition(kHoScreenCentreX, kHoScreenCentreY);
    m_fadeSprite->SetSize(kHoScreenWidth, kHoScreenHeight);
    m_fadeSprite->SetLayer(0);
    m_fadeSprite->SetImage(std::string("IMAGE_FG_BLACK"));
    m_fadeSprite->FadeTo(0, kFadeInSeconds, EaseType::Linear);
    // Fading to alpha 0 does not end the blocking by itself; UpdateScene switches the sprite's
    // mouse off once the game clock reaches kFadeInSeconds.
    m_fadeSprite->SetClickable(true);
    KeepHudObject(m_fadeSprite);

    m_customCursor = true;
    SetCursorName(L"ANIM_CURSOR_ARROW", 28.0f, 29.0f);
    CreateInventoryLights();
    m_hud = hooks.CreateHud(*this);
    // The HUD may leave any of these parts null. Those it made pass into the scene's ownership
    // here and are deleted with it.
    for (BaseGameObj* obj : {m_hud.messageLine, m_hud.mapButton, m_hud.journalButton, m_hud.menuButton})
        if (obj != nullptr) KeepHudObject(obj);
    // In the replay slot the three buttons are moved out of view instead of deleted, so the
    // pointers in m_hud stay valid for code that uses them.
    if (Profile::GetInstance()->GetSaveSlot() == kReplaySaveSlot)
        for (BaseGameObj* button : {m_hud.mapButton, m_hud.journalButton, m_hud.menuButton})
            if (button != nullptr) button->SetPosition(kOutOfViewX, 0.0f);
}

void HoGameScene::CreateInventoryLights() {
    // The warm glow that breathes over both ends of the inventory strip.
    struct Light {
        const char* image;
        float x, y, width, height;
    };
    const Light lights[] = {{"IMAGE_inv_light-left_f", 214.0f, 666.0f, 314.0f, 204.0f},
                            {"IMAGE_inv_light-right_f", 1044.0f, 661.0f, 350.0f, 214.0f}};
    // The size of m_inventoryLights drives the loop, so the table above needs at least as many
    // rows as that array has places.
    for (size_t i = 0; i < m_inventoryLights.size(); ++i) {
        auto* light = new SceneLightMap(this);
        light->SetImage(std::string(lights[i].image));
        light->SetPosition(lights[i].x, lights[i].y);
        light->SetSize(lights[i].width, lights[i].height);
        light->SetLayer(0);
        light->mAdditive = true;
        light->SetRegularFlicker(kInventoryLightHigh, kInventoryLightLow, kInventoryLightTime,
                                 kInventoryLightExtraTime);
        light->AddToRender(kHoHudLevel);
        KeepHudObject(light);
        m_inventoryLights[i] = light;
    }
}

HoGameScene::~HoGameScene() {
    // Objects of the scene file that a scene moved onto a GUI level (a cut-scene's movie drawn above
    // the hidden world) are still the scene's: they go with the HUD level's, unless the world's
    // lists still hold them.
    for (BaseGameObj* obj : GetCreatedObjects())
        if (obj->IsGui() && !quenscene::ListHas(m_worldObjects, obj) &&
            !quenscene::ListHas(m_pendingDeletions, obj) && !quenscene::ListHas(m_hudObjects, obj))
            m_hudObjects.push_back(obj);
    // The HUD level's objects are the scene's own; the world's go with the scene base, which must
    // then find none of these in its lists.
    for (BaseGameObj* obj : m_hudObjects) {
        // An object can be waiting in several of these lists at once, for example added and
        // mouse-enabled in the same tick, so each list is searched.
        std::erase(m_pendingAdditions, obj);
        std::erase(m_pendingRemovals, obj);
        std::erase(m_pendingMouseEnables, obj);
        std::erase(m_pendingMouseDisables, obj);
        for (std::list<BaseGameObj*>& level : m_guiLists)
            level.remove(obj);
    }
    // Deleting is a pass of its own, after the lists have been cleared of every HUD object, so a
    // destructor that walks those lists meets no object deleted a moment earlier.
    for (BaseGameObj* obj : m_hudObjects)
        delete obj;
    m_hudObjects.clear();
}

// Hands the object to the scene, which deletes it in its destructor unless DeleteObject takes it
// out first. Pass each object once: there is no check for duplicates, and a second entry would be
// deleted twice.
void HoGameScene::KeepHudObject(BaseGameObj* obj) {
    m_hudObjects.push_back(obj);
}

void HoGameScene::DeleteObject(BaseGameObj* obj) {
    // The erase count tells whether the object was one of the kept HUD objects. Only then can it
    // be a HUD part, the fade sprite, an inventory light or the back catcher, since all of these
    // are registered through KeepHudObject. The dust effect and the glints are not, so they are
    // compared separately below.
    if (obj != nullptr && std::erase(m_hudObjects, obj) > 0) {
        for (BaseGameObj** kept :
             {&m_hud.messageLine, &m_hud.mapButton, &m_hud.journalButton, &m_hud.menuButton})
            if (*kept == obj) *kept = nullptr;
        if (obj == m_fadeSprite) m_fadeSprite = nullptr;
        for (SceneLightMap*& light : m_inventoryLights)
            if (obj == light) light = nullptr;
        if (obj == m_backCatcher) m_backCatcher = nullptr;
    }
    if (obj != nullptr && obj == static_cast<BaseGameObj*>(m_dustEffect)) m_dustEffect = nullptr;
    if (obj != nullptr && obj == static_cast<BaseGameObj*>(m_glints)) m_glints = nullptr;
    if (obj != nullptr) {
        // A close-up deleted while still open leaves the stack; its objects leave its maps.
        if (auto* closeUp = dynamic_cast<CloseUpLoaderBase*>(obj)) RemoveCloseUp(closeUp);
        for (CloseUpLoaderBase* closeUp : m_closeUps)
            closeUp->ForgetObject(obj);
    }
    // The base call comes last because the dynamic_cast above needs the object still intact, and
    // because no member should point at it once the base has dealt with it.
    XmlScene::DeleteObject(obj);
}

void HoGameScene::CreateBackCatcher() {
    if (m_backSceneId.empty() || m_backSceneId == "SCENE_NONE") return;
    // A repeated call replaces the catcher. DeleteObject also clears m_backCatcher and drops the
    // old entry from m_hudObjects, so nothing is left to delete twice.
    if (m_backCatcher != nullptr) DeleteObject(m_backCatcher);
    auto* catcher = new MotionCatcherTeleport(this, L"", StringToWString(m_backSceneId), 2, false, false, 1,
                                              std::string("CATHER_NONE"));
    catcher->SetPosition(kBackCatcherX, kBackCatcherY);
    catcher->SetSize(kBackCatcherWidth, kBackCatcherHeight);
    catcher->SetLayer(0);
    catcher->AddToRender(kHoHudLevel);
    catcher->SetCursorKind(MotionCatcher::kCursorBack);
    catcher->SetClickable(true);
    m_backCatcher = catcher;
    KeepHudObject(catcher);
}

// Acts as a single left click (button 0, one click) on the middle of the back catcher. It does
// nothing when there is no catcher, its mouse is off or it has no listener, so a disabled way back
// cannot be taken through this call.
void HoGameScene::ClickBackCatcher() {
    MotionCatcherTeleport* back = m_backCatcher;
    if (back == nullptr || !back->IsMouseEnabled() || back->GetMouseListener() == nullptr) return;
    back->GetMouseListener()->OnMouseDown(back, back->GetX(), back->GetY(), 0, 1);
}

// ---- Loading ----

void HoGameScene::LoadSceneVaos() {
    m_sceneVaoFolderList.clear();
    // The location's own folder must stay first: LoadScene gives index 0 special treatment, and
    // the close-up folders follow it.
    m_sceneVaoFolderList.push_back(StringToWString(m_locationName));
    std::vector<platform::FileSystem::Entry> entries;
    platform::FileSystem::listFolder("Res/Scenes/" + m_locationName + "/closeups/", entries);
    for (const platform::FileSystem::Entry& entry : entries) {
        if (!entry.isFolder || IsSkippedEntry(entry.name)) continue;
        m_sceneVaoFolderList.push_back(StringToWString(m_locationName + "/closeups/" + entry.name));
    }
}

// Needs m_locationName set beforehand, because the folders, the vertex animations and the frame
// animations are found through it, while the base loads by sceneName. The resources come first so
// that they are in place when the base loads the scene.
void HoGameScene::LoadScene(const std::string& sceneName) {
    LoadSceneVaos();
    ResourceManager* resources = AppServices::GetResourceManager();
    if (resources != nullptr) resources->SetResourceFolder(L"Res/Scenes/");
    for (size_t i = 0; i < m_sceneVaoFolderList.size(); ++i) {
        if (resources != nullptr) resources->LoadFolderResources(m_sceneVaoFolderList[i]);
        // The vertex animation group is added once, from the location's VAO folder; the close-up
        // folders contribute resources only.
        if (i == 0)
            if (VertexAnimationManager* vaos = VertexAnimationManager::GetInstance())
                vaos->AddGroup(kSceneVaoGroup, L"Res/Scenes/" + StringToWString(m_locationName) + L"/VAO/");
    }
    if (resources != nullptr) resources->PrepareDeferredImages();
    LoadSceneAnimations(m_locationName);
    XmlScene::LoadScene(sceneName);
    // Other scenes leave the stored name alone, so the profile keeps naming the last key location
    // that was loaded.
    if (IsKeyLocation()) {
        SetProfileString(L"CURRENT_KEY_SCENE_LOCATION_NAME", StringToWString(sceneName));
        PlayableSceneHooks::Get().OnLocationLoaded(sceneName);
    }
}

void HoGameScene::ReleaseSceneVaos() {
    // Walks the list that LoadScene worked from instead of reading the disk again, so the folders
    // released are the ones loaded. The list is emptied afterwards, and a second call then has no
    // folder left to release.
    if (ResourceManager* resources = AppServices::GetResourceManager())
        for (const std::wstring& folder : m_sceneVaoFolderList)
            resources->DeleteFolderResources(folder);
    m_sceneVaoFolderList.clear();
    if (VertexAnimationManager* vaos = VertexAnimationManager::GetInstance())
        vaos->ReleaseGroup(kSceneVaoGroup);
    m_animations.clear();
}

void HoGameScene::LoadSceneAnimations(const std::string& location) {
    const std::string folder = "Res/Scenes/" + location + "/Animations/";
    std::vector<platform::FileSystem::Entry> entries;
    // A location whose animation folder cannot be listed simply has no animations; no error is
    // shown.
    if (!platform::FileSystem::listFolder(folder, entries)) return;
    const std::string extension = ".btl";
    for (const platform::FileSystem::Entry& entry : entries) {
        if (entry.isFolder || IsSkippedEntry(entry.name)) continue;
        // The size test keeps the subtraction from going below zero and also drops a file called
        // just ".btl". For "door.btl" the size is 8, the last 4 characters match and the animation
        // is stored as "door". Unlike the folder check, this comparison is case-sensitive.
        if (entry.name.size() <= extension.size() ||
            entry.name.compare(entry.name.size() - extension.size(), extension.size(), extension) != 0)
            continue;
        const std::string name = entry.name.substr(0, entry.name.size() - extension.size());
        m_animations[name] = LoadAnimationFile(location, name);
    }
}

std::vector<SceneAnimationFrame> HoGameScene::LoadAnimationFile(const std::string& location,
                                                                const std::string& name) {
    std::vector<SceneAnimationFrame> frames;
    // A failed read may leave some frames behind, so they are thrown away. LoadSceneAnimations
    // still stores the empty list under the name, and FindAnimation then returns a pointer to an
    // empty list, not null.
    if (!SceneFileReader::ReadAnimationFile(SceneFileReader::AnimationFilePath(location, name), frames)) {
        frames.clear();
        KMiscTools::messageBox("Error",
                               StrFormat("can't open \"%s\" animation file", location.c_str()).c_str());
    }
    return frames;
}

// The result points into the scene's own table and must not be kept past ReleaseSceneVaos, which
// empties it. Null means that no such file was loaded.
const std::vector<SceneAnimationFrame>* HoGameScene::FindAnimation(const std::string& name) const {
    auto it = m_animations.find(name);
    return it != m_animations.end() ? &it->second : nullptr;
}

void HoGameScene::InitScene() {
    m_dustEffect = CreateParticleEffect(kDustEffect, kDustLayer, kHoLoopOn, 0);
    m_dustEffect->SetTimeJump(kDustTimeJump);
}

// Pairs each cross-fade with two sprites named after it: "lamp" looks for "lamp-1_sm" and
// "lamp-2_sm". If either is missing, both are looked up again with the ending "_sma", so the two
// endings are never mixed within a pair. A cross-fade without a full pair is reported and left
// unlinked, and the loop goes on.
void HoGameScene::LinkCrossFades() {
    for (BaseGameObj* obj : m_createdObjects) {
        auto* crossFade = dynamic_cast<CrossFadeLightMap*>(obj);
        if (crossFade == nullptr) continue;
        const std::string name = GetObjectName(obj);
        AnimSprite* first = FindAnimSprite(name + "-1_sm");
        AnimSprite* second = FindAnimSprite(name + "-2_sm");
        if (first == nullptr || second == nullptr) {
            first = FindAnimSprite(name + "-1_sma");
            second = FindAnimSprite(name + "-2_sma");
        }
        if (first == nullptr || second == nullptr) {
            KMiscTools::messageBox(name.c_str(), "No initialized crossfade sprites detected in there!");
            continue;
        }
        crossFade->Link(first, second);
    }
}

// ---- Entering and leaving ----

void HoGameScene::UpdateScene(double gameClock) {
    XmlScene::UpdateScene(gameClock);
    // The flag makes this happen once. Without it, every later tick would switch the sprite's
    // mouse off again and undo what BeginLeave turns on for the closing fade.
    if (!m_fadeFinished && gameClock >= double(kFadeInSeconds)) {
        if (m_fadeSprite != nullptr) m_fadeSprite->SetMouseEnabled(false);
        m_fadeFinished = true;
    }
}

void HoGameScene::BeginLeave() {
    if (m_fadeSprite != nullptr) {
        m_fadeSprite->SetMouseEnabled(true);
        m_fadeSprite->SetVisible(true);
        m_fadeSprite->FadeTo(255, kFadeOutSeconds, EaseType::SineIn);
    }
    // A separate sheet takes the clicks even when the fade sprite is already gone. Centred on
    // (640, 384) with a size of 1280 by 768, it spans the screen from (0, 0). Each call adds
    // another one, kept until the scene goes.
    auto* blocker = new BaseGameObj(this);
    blocker->SetPosition(kHoScreenCentreX, kHoScreenCentreY);
    blocker->SetSize(kHoScreenWidth, kHoScreenHeight);
    blocker->SetLayer(0);
    blocker->AddToRender(kHoHudLevel);
    blocker->SetClickable(true);
    KeepHudObject(blocker);
}

// ---- Listeners ----

bool HoGameScene::OnHintRequest(bool& handled, FPoint& point) {
    // The default answer reports the charge as spent and the origin as a place to show. Scenes
    // with something to find override it, as the hidden-object base does.
    handled = true;
    point = FPoint{0.0f, 0.0f};
    return true;
}

// Glints stay off from the first line of a monologue until OnMonologClosed turns them on again, so
// the two calls have to come in pairs.
void HoGameScene::OnMonologFirstLine(int) {
    if (m_glints != nullptr) m_glints->SetEnabled(false);
}

void HoGameScene::OnMonologClosed(int) {
    if (m_glints != nullptr) m_glints->SetEnabled(true);
}

// ---- What the catchers ask ----

void HoGameScene::AddGlintPoint(const std::wstring& name, float x, float y, const std::wstring& context) {
    // m_glints is null once the glint object has been deleted; adding a point is then silently
    // dropped.
    if (m_glints != nullptr) m_glints->AddPoint(name, context, x, y);
}

void HoGameScene::RemoveGlintPoint(const std::wstring& name) {
    if (m_glints != nullptr) m_glints->RemovePoint(name);
}

BaseGameObj* HoGameScene::CreateHintParticle(const std::string& effect, int layer, int renderGroup) {
    return CreateParticleEffect(StringToWString(effect), layer, kHoLoopOn, renderGroup);
}

void HoGameScene::SetHintParticleRunning(BaseGameObj* particle, bool running) {
    auto* effect = dynamic_cast<MagicParticleEffect*>(particle);
    // A null particle or an object of another class fails the cast and is ignored.
    if (effect == nullptr) return;
    // A stopped hint lets its living particles fade away.
    if (running)
        effect->Start();
    else
        effect->Stop(false);
}

void HoGameScene::OpenHintGraphEdge(const std::wstring& from, const std::wstring& to) {
    PlayableSceneHooks::Get().SetHintGraphEdge(from, to, true);
}

void HoGameScene::CloseHintGraphEdge(const std::wstring& from, const std::wstring& to) {
    PlayableSceneHooks::Get().SetHintGraphEdge(from, to, false);
}

bool HoGameScene::IsHandEmpty() const {
    return PlayableSceneHooks::Get().IsHandEmpty();
}

void HoGameScene::SuppressNextInventoryClick() {
    PlayableSceneHooks::Get().SuppressNextInventoryClick();
}

void HoGameScene::OpenCloseUp(const std::string& frameType, const std::string& closeUpId, int layer,
                              int renderGroup, bool noFrame) {
    auto* closeUp = new CloseUpLoaderBase(this);
    // Pushed before it loads, so that whatever runs during Load already finds this close-up as
    // m_currentCloseUp.
    PushCloseUp(closeUp);
    closeUp->Load(closeUpId, layer, renderGroup, noFrame, frameType);
}

// ---- Close-ups ----

void HoGameScene::PushCloseUp(CloseUpLoaderBase* closeUp) {
    if (closeUp == nullptr) return;
    m_currentCloseUp = closeUp;
    m_closeUps.push_back(closeUp);
}

// Takes a close-up off the stack without deleting it, from any position. With A, B and C open,
// removing B leaves C current, and removing C after that makes A current. False means it was not
// on the stack, which lets DeleteObject call this for a close-up that has already left.
bool HoGameScene::RemoveCloseUp(CloseUpLoaderBase* closeUp) {
    auto it = std::find(m_closeUps.begin(), m_closeUps.end(), closeUp);
    if (it == m_closeUps.end()) return false;
    m_closeUps.erase(it);
    m_currentCloseUp = m_closeUps.empty() ? nullptr : m_closeUps.back();
    return true;
}

CloseUpLoaderBase* HoGameScene::FindCloseUp(const std::string& id) const {
    // Searched from the top, so when two open close-ups share a name, the one opened last is
    // returned.
    for (auto it = m_closeUps.rbegin(); it != m_closeUps.rend(); ++it)
        if ((*it)->GetCloseUpName() == id) return *it;
    return nullptr;
}

void HoGameScene::StopAmbient() {
    // The namespace prefix is needed: without it the name would find this method and call itself
    // without end.
    Tide::StopAmbient();
}

void HoGameScene::GoToMainMenu() {
    LeaveToScreen(kScreenMainMenu);
}

// ---- Named objects ----

void HoGameScene::HideObject(const std::string& name, float fadeTime, float delay) {
    BaseGameObj* obj = FindObject(name);
    if (obj == nullptr) return;
    // A light's flicker is itself a run of alpha changes, so it is paused before the fade to keep
    // the two from competing.
    if (auto* light = dynamic_cast<SceneLightMap*>(obj)) light->Pause();
    HoFade(obj, 0, fadeTime, delay);
    HoFade(FindShadow(name), 0, fadeTime, delay);
    // The mouse goes off at once, even when the fade is delayed, so an object on its way out takes
    // no more clicks.
    obj->SetMouseEnabled(false);
    if (auto* item = dynamic_cast<PickUpObject*>(obj)) item->UnregisterGlint();
}

void HoGameScene::ShowObject(const std::string& name, float fadeTime, float delay) {
    BaseGameObj* obj = FindObject(name);
    if (obj == nullptr) return;
    if (auto* light = dynamic_cast<SceneLightMap*>(obj)) light->Resume();
    HoFade(obj, 255, fadeTime, delay);
    // The shadow of a scene object fades out when the object comes back.
    HoFade(FindShadow(name), 0, fadeTime, delay);
    // Clicks are accepted from this moment, before the delay and the fade have run, so the object
    // can be used while still faint.
    obj->SetMouseEnabled(true);
    if (auto* item = dynamic_cast<PickUpObject*>(obj)) item->RegisterGlint();
}

MotionCatcher* HoGameScene::FindCatcher(const std::string& name) const {
    return FindObjectAs<MotionCatcher>(name);
}

// A missing catcher is passed over quietly, unlike in the play operations below, so callers may
// name one that the scene does not have.
void HoGameScene::EnableCatcher(const std::string& name) {
    if (MotionCatcher* catcher = FindCatcher(name)) catcher->Enable();
}

void HoGameScene::DisableCatcher(const std::string& name) {
    if (MotionCatcher* catcher = FindCatcher(name)) catcher->Disable(true);
}

// Each play operation finds the object of its class by name; a missing one (or one of another class)
// shows the error box and nothing else happens.

void HoGameScene::PlayMovie(const std::string& name, float fadeTime) {
    if (auto* movie = FindObjectAs<MovieObj>(name))
        movie->PlayFadingIn(fadeTime);
    else
        NotFound("MovieObj: ", name);
}

void HoGameScene::PlayVao(const std::string& name, float fadeTime) {
    ShowVao(name, fadeTime, VertexAnimObj::ShowMode::kPlay);
}

void HoGameScene::ShowVaoFirstFrame(const std::string& name, float fadeTime) {
    ShowVao(name, fadeTime, VertexAnimObj::ShowMode::kFirstFrame);
}

void HoGameScene::ShowVaoLastFrame(const std::string& name, float fadeTime) {
    ShowVao(name, fadeTime, VertexAnimObj::ShowMode::kLastFrame);
}

// The shared step behind the three calls above, which differ only in the mode they pass.
void HoGameScene::ShowVao(const std::string& name, float fadeTime, VertexAnimObj::ShowMode mode) {
    if (auto* vao = FindObjectAs<VertexAnimObj>(name))
        vao->FadeInAndShow(fadeTime, mode);
    else
        NotFound("VertexAnimObj: ", name);
}

void HoGameScene::StartParticleEffect(const std::string& name, float stopDelay) {
    auto* effect = FindObjectAs<MagicParticleEffect_ext>(name);
    if (effect == nullptr) {
        NotFound("MagicParticleEffect: ", name);
        return;
    }
    effect->Start();
    // With a delay of zero or less no stop is scheduled, and the effect runs on until something
    // else ends it.
    if (stopDelay > 0.0f) effect->StopAfter(stopDelay);
}

void HoGameScene::PlayImagePlayer(const std::string& name, float fadeTime) {
    if (auto* player = FindObjectAs<ImagePlayer>(name))
        player->PlayFadingIn(fadeTime);
    else
        NotFound("ImagePlayer: ", name);
}

void HoGameScene::ShowImagePlayerLastFrame(const std::string& name, float fadeTime) {
    if (auto* player = FindObjectAs<ImagePlayer>(name))
        player->ShowLastFrameFadingIn(fadeTime);
    else
        NotFound("ImagePlayer: ", name);
}

void HoGameScene::ShowAnimSpriteExt(const std::string& name, float fadeTime) {
    AnimSpriteExt* sprite = FindAnimSpriteExt(name);
    if (sprite == nullptr) {
        NotFound("AnimSpriteExt: ", name);
        return;
    }
    // Starting from 0 makes the fade run its full range even if the sprite was already partly
    // visible.
    sprite->SetAlpha(0);
    sprite->FadeTo(255, fadeTime, EaseType::Linear);
    sprite->PlayAnimation(sprite->GetAnimationId(), true);
}

void HoGameScene::SayWrongItem() {
    static const char* const kLines[3] = {"bb_you_must_try_something_else", "bb_this_wont_help",
                                          "bb_its_not_what_i_need"};
    // The remainder picks an index from 0 to 2: a draw of 7 gives 1, "bb_this_wont_help". The
    // divisor must follow the length of kLines if lines are added.
    PlayableSceneHooks::Get().ShowMessageLine(kLines[MTRand::Next() % 3], 0.0f);
}

// Fades out every music stream that is playing and brings in the action music at the same fade
// speed. The sweep has to come first: run afterwards, it could catch the new stream too if its
// number lies in the swept range. Without an app or a music manager the sweep is skipped, but the
// new stream is still requested.
void PlayActionMusic() {
    TideAppBase* app = TideAppBase::GetApp();
    if (MusicManager* music = app != nullptr ? app->GetMusicManager() : nullptr)
        for (int id = kFirstMusicStream; id <= kLastMusicStream; ++id)
            if (music->GetSoundInstance(id) != nullptr && music->IsStreamPlaying(id))
                music->FadeOutStream(id, kActionMusicFadeSpeed);
    if (GameAppServices* game = GameAppServices::Get())
        game->PlayMusicStream(kActionMusicStream, kActionMusicFadeSpeed, true, false);
}

// ---- Achievements ----

void HoGameScene::AdvanceAchievement(int counter, int showMode) {
    // Without a popup viewer the step is dropped and not kept for later.
    if (ScenePopupViewer* viewer = GetPopupViewer()) viewer->AdvanceAchievement(counter, showMode);
}

} // namespace Tide
