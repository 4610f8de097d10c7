#include "game/VelkorApp.h"

#include "app/AppScreenState.h"
#include "app/FrameLimitedRun.h"
#include "core/CommandLine.h"
#include "core/CommonHelpers.h"
#include "core/GameNames.h"
#include "core/GeometryHelpers.h"
#include "core/MTRand.h"
#include "core/NamedValueStore.h"
#include "core/Profile.h"
#include "app/SplashShowerWidget.h"
#include "content/bonus/BonusScenes.h"
#include "content/chapter1/Chapter1Scenes.h"
#include "content/chapter2/Chapter2Scenes.h"
#include "content/chapter3/Chapter3Scenes.h"
#include "content/hidden_object/HiddenObjectScenes.h"
#include "content/sample/SampleMiniGame.h"
#include "content/sample/SampleScenes.h"
#include "core/StreamingServiceConfiguration.h"
#include "core/TideProperties.h"
#include "core/UserAccounts.h"
#include "engine/KEvent.h"
#include "engine/KInput.h"
#include "engine/KLog.h"
#include "engine/KWindow.h"
#include "engine/KSound.h"
#include "extras/Aquarium.h"
#include "extras/CeMain.h"
#include "extras/Dolphin.h"
#include "extras/SeaCreatures.h"
#include "framework/AtlasParser.h"
#include "framework/MusicManager.h"
#include "framework/ResourceManager.h"
#include "framework/WidgetManager.h"
#include "hud/AchievementsScene.h"
#include "hud/GameMenuBtn.h"
#include "hud/LoadInventoryItemImages.h"
#include "hud/LoadMapObjects.h"
#include "game/GameSceneHooks.h"
#include "menus/CreditsScene.h"
#include "menus/DialogSeams.h"
#include "menus/GamePauseMenu.h"
#include "menus/LoadingScene.h"
#include "menus/MainMenuScene.h"
#include "menus/MenuMarineInhabitants.h"
#include "platform/EndRequest.h"
#include "platform/FileSystem.h"
#include "platform/SdlWindow.h"
#include "platform/WinRand.h"
#include "scenes/CreateParticleBatch.h"
#include "scenes/HoGameScene.h"
#include "scenes/MP_Device_WRAP.h"
#include "scenes/MP_Manager.h"
#include "scenes/MP_Platform_QUEN.h"
#include "scenes/MiniGameSkipSwitch.h"
#include "scenes/MovieWidget.h"
#include "scenes/SceneManager.h"
#include "scenes/ShadowSceneWidget.h"
#include "scenes/StopVoice.h"
#include "scenes/Tutorial.h"
#include "scenes/VertexAnimationManager.h"

#include <algorithm>

namespace Tide {

namespace {

constexpr float kMusicFadeSpeed = 0.3f;
constexpr float kDuckSeconds = 0.3f;
constexpr float kScreenFadeMs = 600.0f;
constexpr float kScreenFadeDelayMs = 100.0f;
constexpr float kDimMs = 400.0f;
constexpr int kDefaultVoiceVolume = 50;
constexpr int kCursorNone = 11;
constexpr int kCursorHand = 1;

struct MusicTrack {
    int id;
    const wchar_t* file;
};

// In the order they are loaded.
constexpr MusicTrack kMusicTable[] = {
    {4, L"menu_theme_1_1.ogg"},
    {8, L"movies/first.ogg"},
    {5, L"city_theme_1_1.ogg"},
    {6, L"ho_theme_1_1.ogg"},
    {7, L"theme_1_1.ogg"},
    {17, L"game_theme_1_1.ogg"},
    {18, L"game_theme_2_1.ogg"},
    {19, L"game_theme_3_1.ogg"},
    {20, L"game_theme_4_1.ogg"},
    {21, L"game_theme_5_1.ogg"},
    {22, L"game_theme_6_1.ogg"},
    {23, L"game_theme_7_1.ogg"},
    {9, L"act_1_theme_indoors_1_2.ogg"},
    {10, L"act_1_theme_outdoors_1_1.ogg"},
    {11, L"act_2_theme_2_1.ogg"},
    {12, L"act_2_theme_1_1.ogg"},
    {13, L"act_3_theme_indoors_2_1.ogg"},
    {14, L"act_3_theme_outdoors_1_1.ogg"},
    {15, L"ce_theme_1_1.ogg"},
    {16, L"action_theme_1_1.ogg"},
};

// The resource groups start-up loads at once, in this order.
constexpr const wchar_t* kStartupGroups[] = {L"map", L"achieveWnd", L"SeaInhabitant", L"TutorialWindow",
                                             L"menu_marine_inhabitants"};

bool IsControlHeld() {
    return KInput::isKeyDown(K_VK_L_CONTROL) || KInput::isKeyDown(K_VK_R_CONTROL);
}

// The scene the player's game continues at; a profile that names none (or an empty one) starts at
// the first island. A profile that names the map's pseudo-scene (written by hand or by a tool: the
// game never stores it, the map being a window over a scene) continues at the last location
// entered, the one the map would have been opened from; its folder is no scene and its entry would
// fail with a box. The healed id is stored at once: the first scene of a run is made without the
// scene manager storing its id.
std::string CurrentSceneFromProfile() {
    const std::string stored = WStringToString(GetProfileString(kCurrentSceneKey, L""));
    if (stored.empty()) return kFirstSceneId;
    if (stored != kMapSceneId) return stored;
    std::string location = WStringToString(GetProfileString(L"CURRENT_KEY_SCENE_LOCATION_NAME", L""));
    if (location.empty() || location == kMapSceneId) location = kFirstSceneId;
    logMessage("Tide::VelkorApp : the saved scene \"%s\" is the map, not a scene; the game continues at "
               "\"%s\"",
               stored.c_str(), location.c_str());
    SetProfileString(kCurrentSceneKey, StringToWString(location));
    return location;
}

// A stream that was never loaded is not playing; asked this way the manager logs nothing for it.
bool IsStreamPlaying(MusicManager* music, int id) {
    return music != nullptr && music->GetSoundInstance(id) != nullptr && music->IsStreamPlaying(id);
}

TideImage* ResourceImage(TideAppBase* app, const std::wstring& id) {
    ResourceManager* resources = app->GetResourceManager();
    return resources != nullptr ? resources->GetImage(id).Get() : nullptr;
}

// The game behind an application handed to a static helper, or null.
GameAppServices* GameOf(TideAppBase* app) {
    return dynamic_cast<GameAppServices*>(app);
}

} // namespace

void VelkorApp::ChooseWindowSize(int desktopWidth, int desktopHeight, int& width, int& height, bool& wide) {
    // The ratio is taken in single precision and compared with double constants, so ratios right at
    // a threshold fall the way the float value lies.
    const float ratio =
        desktopHeight > 0 ? static_cast<float>(desktopWidth) / static_cast<float>(desktopHeight) : 0.0f;
    wide = static_cast<double>(ratio) > 1.4;
    if (!wide) {
        width = 1024;
        height = 768;
    } else if (static_cast<double>(ratio) > 1.7) {
        if (desktopWidth >= 1600) {
            width = 1360;
            height = 768;
        } else if (desktopWidth > 1360) {
            width = 1280;
            height = 720;
        } else {
            width = 1024;
            height = 600;
        }
    } else if (desktopWidth > 1280) {
        width = 1280;
        height = 768;
    } else {
        width = 1024;
        height = 640;
    }
}

VelkorApp::VelkorApp() : mFirstMovieListener(this) {
    SetVersion(L"1.0");
    SetTitle(L"Hollow Runes: Velkor' Legacy Collector's Edition");
    SetAppDataFolderName(L"HollowRunes_VelkorLegacy_ce");

    // The video connection made here is held until the game ends: the window size chosen from the
    // desktop, the question whether a window of that size fits on it and the window itself then
    // all come from one connection, and a display that refuses a later connection for a moment
    // cannot change the window mode of this start.
    int desktopWidth = 0, desktopHeight = 0;
    mVideoHeld = platform::SdlWindow::startVideo();
    if (mVideoHeld) {
        const platform::DisplayMode desktop = platform::SdlWindow::desktopMode();
        desktopWidth = desktop.width;
        desktopHeight = desktop.height;
    }
    int width = 0, height = 0;
    ChooseWindowSize(desktopWidth, desktopHeight, width, height, mWideScreen);
    SetSize(width, height);

    SetDepth(32);
    mWaitForVSync = false;
    mAlphaTestThreshold = 1;
    mDebugMode = false;
    mLoadingThreadWanted = false;
    mScreenState = kScreenGame;
    mFadeInNextScreen = false;

    mParticleDevice = std::make_unique<MP_Device_WRAP>(this);
    mParticleDevice->Create();
    mParticlePlatform = std::make_unique<MP_Platform_QUEN>();
    MP_Manager::GetInstance().Initialization(mParticlePlatform.get(), 1.0f, 0.1f);
    g_miniGameSkipSwitch = false;

    InitInvSqrtTable();
    GameAppServices::Register(this);
    MainMenuScene::SetIntroMovieListener(&mFirstMovieListener);
    MainMenuScene::SetExtrasOpener(&CeMain::Open);
    mPlayerHud = std::make_unique<GameSceneHooks>();
    // The hint service answers the scenes' hint requests and the map's hint markers.
    SceneHintService::Register(&mHintSystem);
    MapHintSource::Register(&mHintSystem);
    // The HUD's strategy-guide button opens the guide window.
    RegisterDialogSeams();
    // The HUD's menu button opens the pause menu.
    GameMenuBtn::SetPauseMenuOpener(&GamePauseMenu::Open);
}

VelkorApp::~VelkorApp() {
    GameMenuBtn::SetPauseMenuOpener(nullptr);
    MainMenuScene::SetIntroMovieListener(nullptr);
    MainMenuScene::SetExtrasOpener(nullptr);
    UnregisterDialogSeams();
    MapHintSource::Unregister(&mHintSystem);
    SceneHintService::Unregister(&mHintSystem);
    mPlayerHud.reset();
    GameAppServices::Unregister(this);
    if (&GetAccountSettings() == mAppProperties) SetAccountSettings(nullptr);
    ReleaseParticleBatch();
    delete mVertexAnimationManager;
    mVertexAnimationManager = nullptr;
    MP_Manager::GetInstance().Destroy();
    if (mVideoHeld) platform::SdlWindow::stopVideo();
}

void VelkorApp::ApplyStartupOptions() {
    ApplyStreamingWindowedLock(mWindowedLocked);
    ApplyStreamingLogOptions(mLogFolder, mLoggingEnabled);
    ApplyStreamingSilentMode();
}

bool VelkorApp::Init() {
    // Both generators from the same second: the Mersenne Twister and the rand that sprites, clouds
    // and particles draw from.
    MTRand::SetSeed(platform::WinRand::seedFromTime());
    if (!TideAppBase::Init()) return false;

    LoadPreEndSymbols();
    // The sea-life menu's album area opens the sea-creature album.
    MenuMarineInhabitants::SetAlbumOpener(&OpenSeaCreatures);
    // The accounts keep the last player in the settings that are written at exit.
    SetAccountSettings(mAppProperties);
    // The check answers whether an account had to be set aside: the profiles are valid when none was.
    mProfilesValid = !CheckUserProfiles();
    mNeedsUserName = !LoadLastUser();
    LoadMusicTable();
    LoadResources(std::wstring());
    if (!GetMissingManifest().empty()) {
        // Without its data the game can show nothing: it says what it could not find and stops.
        logMessage("System: the game's data is missing: \"%s\" not found in %s",
                   WStringToString(GetMissingManifest()).c_str(),
                   platform::FileSystem::currentFolder().c_str());
        mInitFailure = InitFailure::DataMissing;
        Quit();
        return false;
    }
    // The load is the long part of the start (tens of seconds on a machine busy with other work):
    // a request to end is heard between its resources, and the game then ends as a close does.
    const auto stopLoading = [] {
        FrameLimitedRun::SlowLoadStepIfRequested();
        return platform::EndRequest::requested();
    };
    if (mResourceManager != nullptr)
        for (const wchar_t* group : kStartupGroups)
            if (!mResourceManager->LoadResourcesUntilStopped(group, stopLoading) &&
                platform::EndRequest::requested())
                break;
    if (platform::EndRequest::requested()) return EndDuringStart();
    LoadInventoryItemImages(mResourceManager, L"Res/images/InvItems/", mStringManager);

    mVertexAnimationManager = new VertexAnimationManager();
    for (const std::wstring& folder : GetSceneFolderPaths())
        mVertexAnimationManager->AddCompileFolder(folder + L"/VAO");
    mVertexAnimationManager->ScanAll();
    AtlasParser::SetUseBinaryForm(true);
    if (platform::EndRequest::requested()) return EndDuringStart();

    ApplyStreamingFrameRate(mFrameCap);
    if (mAppProperties != nullptr) ApplyStreamingDefaultCursor(*mAppProperties);

    // The logos add themselves to the widget manager and start the intro when they are done.
    mSplashWidget = new SplashShowerWidget(this, [this] { StartIntro(); });

    LoadMapObjects();
    CreateParticleBatch();
    return true;
}

bool VelkorApp::EndDuringStart() {
    logMessage("System: the game was asked to end during its start; the start stops here and the game ends "
               "as a close does");
    // The window's close, which the loop finds before its first frame.
    if (mWindow != nullptr) mWindow->setQuitRequested(true);
    return true;
}

void VelkorApp::LoadMusicTable() {
    if (mMusicManager == nullptr || !KSound::isSystemInitialised()) return;
    for (const MusicTrack& track : kMusicTable)
        mMusicManager->LoadStream(track.id, std::wstring(L"Res/Sounds/Music/") + track.file);
}

void VelkorApp::StartIntro() {
    new ShadowSceneWidget(ShadowSceneWidget::kFadeOut, nullptr, &VelkorApp::OnIntroFadeDone, kScreenFadeMs,
                          kScreenFadeDelayMs);
}

void VelkorApp::OnIntroFadeDone() {
    auto* app = dynamic_cast<VelkorApp*>(TideAppBase::GetApp());
    if (app == nullptr) return;
    app->RemoveSplashWidget();
    app->EnsureSceneManager();
    app->HideSystemCursorForScenes();
    app->PlayMusicStream(kMenuMusicStream, kMusicFadeSpeed, true, false);
    MovieWidget::Open(MovieWidget::Screen::kStudioLogo, app);
    app->mIntroPlaying = true;
}

void VelkorApp::OnMovieFinished() {
    mIntroPlaying = false;
    if (mMusicManager != nullptr) mMusicManager->FadeOutAllStreams(kMusicFadeSpeed);
    auto* loading = new LoadingScene(this);
    AddScreen(loading);
    new ShadowSceneWidget(ShadowSceneWidget::kFadeIn, nullptr, nullptr, kScreenFadeMs, kScreenFadeDelayMs);
    if (mMusicManager != nullptr) mMusicManager->StopStream(kIntroMovieMusicStream);
    PlayMusicStream(kMenuMusicStream, kMusicFadeSpeed, true, false);
}

void VelkorApp::OnMovieClosing() {
    new ShadowSceneWidget(ShadowSceneWidget::kFadeOut, nullptr, nullptr, kScreenFadeMs, kScreenFadeDelayMs);
}

void VelkorApp::FirstQuenMovieListener::OnMovieFinished() {
    StopVoice();
    mOwner->mIntroPlaying = false;
    // The menu hid behind the story's intro and asked for the game: it closes now and the screen
    // switch enters the game at the profile's scene.
    if (mOwner->mMainMenu != nullptr) {
        mOwner->mMainMenu->mIntroSeen = true;
        mOwner->mMainMenu->m_closing = true;
    }
}

void VelkorApp::FirstQuenMovieListener::OnMovieClosing() {
    mOwner->OnMovieClosing();
}

void VelkorApp::RemoveSplashWidget() {
    if (mSplashWidget == nullptr) return;
    if (mWidgetManager != nullptr) mWidgetManager->RemoveWidget(mSplashWidget);
    SafeDeleteWidget(mSplashWidget);
    mSplashWidget = nullptr;
}

void VelkorApp::EnterCurrentScene(Widget* loadingScreen) {
    if (loadingScreen != nullptr) {
        if (mWidgetManager != nullptr) mWidgetManager->RemoveWidget(loadingScreen);
        SafeDeleteWidget(loadingScreen);
    }
    EnsureSceneManager();
    HideSystemCursorForScenes();
    mSceneManager->RequestSceneChange(CurrentSceneFromProfile(), 0.0f);
}

void VelkorApp::EnsureSceneManager() {
    if (mSceneManager != nullptr) return;
    mSceneManager = new SceneManager();
    RegisterContentScenes(*mSceneManager);
    mSceneManager->Resize(0, 0, 0, 0);
    if (mWidgetManager != nullptr) mWidgetManager->AddWidget(mSceneManager);
}

std::span<const VelkorApp::SceneRegistration> VelkorApp::GetSceneRegistrations() {
    static constexpr SceneRegistration kRegistrations[] = {RegisterChapter1Scenes, RegisterHiddenObjectScenes,
                                                           RegisterChapter2Scenes, RegisterChapter3Scenes,
                                                           RegisterBonusScenes,    RegisterSampleScenes};
    return kRegistrations;
}

void VelkorApp::RegisterContentScenes(SceneManager& scenes) {
    for (SceneRegistration registration : GetSceneRegistrations())
        registration(scenes);
    SampleMiniGame::Register(scenes);
}

void VelkorApp::HideSystemCursorForScenes() {
    SetCursorImage(0, ResourceImage(this, L"IMAGE_CURSOR_NONE"));
    SetCursor(0);
    KInput::hidePointer();
}

void VelkorApp::AddScreen(Widget* screen) {
    screen->Resize(0, 0, GetWidth(), GetHeight());
    if (mWidgetManager == nullptr) return;
    mWidgetManager->AddWidget(screen);
    mWidgetManager->SetFocus(screen);
}

void VelkorApp::SetNextScreen(int state, bool fadeIn) {
    mScreenState = state;
    mFadeInNextScreen = fadeIn;
}

void VelkorApp::ChangeScreen(Widget* closing) {
    // A playable scene gives back the resources, vertex animations and frame animations of its folders.
    if (auto* playable = dynamic_cast<HoGameScene*>(closing)) playable->ReleaseSceneVaos();
    if (mSceneManager != nullptr) mSceneManager->OnScreenClosing(closing);
    if (closing != nullptr && dynamic_cast<MainMenuScene*>(closing) != nullptr) {
        if (mResourceManager != nullptr) mResourceManager->DeleteResources(L"mainmenu");
        if (mMainMenu == closing) mMainMenu = nullptr;
    }

    // The tutorial's steps on screen belong to the game being left.
    if (mScreenState == kScreenMainMenu || mScreenState == kScreenCredits) Tutorial::ClearActiveSteps();
    switch (mScreenState) {
    case kScreenGame:
        EnsureSceneManager();
        mSceneManager->CreatePendingScene();
        break;
    case kScreenContinue:
        EnsureSceneManager();
        mSceneManager->RequestSceneChange(CurrentSceneFromProfile(), 0.0f);
        mScreenState = kScreenGame;
        break;
    case kScreenMainMenu:
        mMainMenu = new MainMenuScene(this);
        AddScreen(mMainMenu);
        break;
    case kScreenCredits:
        AddScreen(new CreditsScene(this));
        break;
    case kScreenAchievements:
        AddScreen(new AchievementsScene(this));
        break;
    case kScreenAquarium:
        AddScreen(new Aquarium(this));
        break;
    case kScreenDolphin:
        AddScreen(new Dolphin(this));
        break;
    default:
        break;
    }

    if (mFadeInNextScreen) {
        new ShadowSceneWidget(ShadowSceneWidget::kFadeIn, nullptr, nullptr, kScreenFadeMs,
                              kScreenFadeDelayMs);
        mFadeInNextScreen = false;
    }
    if (closing != nullptr) {
        if (mWidgetManager != nullptr) mWidgetManager->RemoveWidget(closing);
        SafeDeleteWidget(closing);
    }
}

void VelkorApp::PlayMusicStream(int id, float fadeSpeed, bool loop, bool sfxVolume) {
    QuenApp::PlayMusicStream(id, fadeSpeed, loop, sfxVolume);
}

void VelkorApp::PlayMusic(int id) {
    if (mIntroPlaying || id == kAmbientStream || id == kVoiceStream) return;
    PlayMusicStream(id, kMusicFadeSpeed, true, false);
}

void VelkorApp::FadeMusicTo(int volume, float seconds) {
    if (mMusicManager == nullptr) return;
    bool any = false;
    int loudest = 0;
    for (int id = kFirstMusicStream; id <= kLastMusicStream; ++id) {
        if (!IsStreamPlaying(mMusicManager, id)) continue;
        const int current = mMusicManager->GetCurrentStreamVolume(id);
        loudest = any ? std::max(loudest, current) : current;
        any = true;
    }
    if (!any) return;
    mMusicFadeStart = loudest;
    mMusicFadeTarget = volume;
    mMusicFadeElapsed = 0;
    mMusicFadeDuration = seconds;
    mMusicFadeActive = true;
}

void VelkorApp::DuckMusic() {
    FadeMusicTo(std::min(GetMusicVolume(), GetMusicDuckLevel()), kDuckSeconds);
}

void VelkorApp::RestoreMusic() {
    FadeMusicTo(GetMusicVolume(), kDuckSeconds);
}

void VelkorApp::DuckMusic(TideAppBase* app) {
    if (GameAppServices* game = GameOf(app)) game->DuckMusic();
}

void VelkorApp::RestoreMusic(TideAppBase* app) {
    if (GameAppServices* game = GameOf(app)) game->RestoreMusic();
}

void VelkorApp::UpdateF(float step) {
    TideAppBase::UpdateF(step);
    if (!mMusicFadeActive) return;
    mMusicFadeElapsed += step * 0.01f;
    if (mMusicFadeDuration <= mMusicFadeElapsed) {
        mMusicFadeActive = false;
        mMusicFadeElapsed = mMusicFadeDuration;
    }
    const float t = mMusicFadeDuration > 0 ? mMusicFadeElapsed / mMusicFadeDuration : 1.0f;
    float level;
    if (t < 0)
        level = static_cast<float>(mMusicFadeStart);
    else if (t >= 1)
        level = static_cast<float>(mMusicFadeTarget);
    else
        level =
            static_cast<float>(mMusicFadeStart) + static_cast<float>(mMusicFadeTarget - mMusicFadeStart) * t;
    const int volume = static_cast<int>(level);
    if (mMusicManager == nullptr) return;
    for (int id = kFirstMusicStream; id <= kLastMusicStream; ++id)
        if (IsStreamPlaying(mMusicManager, id)) mMusicManager->SetStreamVolume(id, volume);
}

void VelkorApp::SetMusicVolume(int volume, bool temporary) {
    QuenApp::SetMusicVolume(volume, temporary);
    if (mMusicManager == nullptr) return;
    if (IsStreamPlaying(mMusicManager, kAmbientStream))
        mMusicManager->SetStreamVolume(kAmbientStream, GetSfxVolume());
    if (IsStreamPlaying(mMusicManager, kVoiceStream))
        mMusicManager->SetStreamVolume(kVoiceStream, GetVoiceVolume());
}

void VelkorApp::SetSfxVolume(int volume, bool temporary) {
    TideAppBase::SetSfxVolume(volume, temporary);
    if (mMusicManager == nullptr) return;
    if (IsStreamPlaying(mMusicManager, kAmbientStream))
        mMusicManager->SetStreamVolume(kAmbientStream, GetSfxVolume());
    if (IsStreamPlaying(mMusicManager, kVoiceStream))
        mMusicManager->SetStreamVolume(kVoiceStream, GetVoiceVolume());
}

void VelkorApp::SetVoiceVolume(int volume) {
    SetAppPropertyInt(L"VoiceVolume", volume, false);
    if (IsStreamPlaying(mMusicManager, kVoiceStream)) mMusicManager->SetStreamVolume(kVoiceStream, volume);
}

int VelkorApp::GetVoiceVolume() {
    int volume = kDefaultVoiceVolume;
    if (!GetAppPropertyInt(L"VoiceVolume", &volume)) volume = kDefaultVoiceVolume;
    return volume;
}

bool VelkorApp::DebugKeyDown(int key) {
    if (QuenApp::DebugKeyDown(key)) return true;
    if (!IsControlHeld()) return false;
    switch (key) {
    case K_VK_Q:
        mDeveloperFlags[0] = !mDeveloperFlags[0];
        return true;
    case K_VK_W:
        mDeveloperFlags[1] = !mDeveloperFlags[1];
        return true;
    case K_VK_E:
        mDeveloperFlags[2] = !mDeveloperFlags[2];
        return true;
    case K_VK_S:
        mFourthDeveloperFlag = !mFourthDeveloperFlag;
        return true;
    default:
        return false;
    }
}

void VelkorApp::OnDeactivated() {
    TideAppBase::OnDeactivated();
    auto* dim = new ShadowSceneWidget(ShadowSceneWidget::kDim, nullptr, nullptr, kDimMs, kScreenFadeDelayMs);
    dim->UpdateF(0.0f);
}

void VelkorApp::SaveAndRelease() {
    if (Profile* profile = Profile::GetInstance()) profile->Save();
    // The settings table goes with the application; the accounts fall back to a table of their own.
    if (&GetAccountSettings() == mAppProperties) SetAccountSettings(nullptr);
    if (mWidgetManager != nullptr) {
        mWidgetManager->RemoveAllWidgets(true, false);
        mSceneManager = nullptr;
        mMainMenu = nullptr;
        mSplashWidget = nullptr;
    }
    if (mResourceManager != nullptr) mResourceManager->DeleteResources(std::wstring());
}

void VelkorApp::SaveBeforeAbruptEnd() {
    // The player's profile (with its backup) and then the settings, in the order a close saves them.
    if (Profile* profile = Profile::GetInstance()) profile->Save();
    QuenApp::SaveBeforeAbruptEnd();
}

void VelkorApp::SetCustomCursorsEnabled(bool enabled) {
    SetAppPropertyBool(kCustomCursorsSetting, enabled, false);
}

bool VelkorApp::IsCustomCursorsEnabled() {
    if (IsStreamingMode()) {
        const StreamingServiceConfiguration& config = GetStreamingConfig();
        if (config.forceCustomCursorEnabled) return true;
        if (config.forceSystemCursorEnabled) return false;
    }
    bool enabled = false;
    return GetAppPropertyBool(kCustomCursorsSetting, &enabled) && enabled;
}

void VelkorApp::UseSystemArrowCursor() {
    EnableCustomCursor(false);
    SetCursor(0);
    KInput::showPointer();
}

void VelkorApp::UseSystemHandCursor() {
    EnableCustomCursor(false);
    SetCursor(kCursorHand);
    KInput::showPointer();
}

void VelkorApp::UseSystemWalkCursor(int direction) {
    SetCursor(0);
    KInput::showPointer();
    SetCursorImage(0, ResourceImage(this, StrFormatW(L"IMAGE_NOT_CUSTOM_WALK_%d", direction)));
    EnableCustomCursor(true);
    SetCursor(0);
    KInput::showPointer();
}

void VelkorApp::UseSystemZoomCursor() {
    SetCursor(0);
    KInput::showPointer();
    SetCursorImage(0, ResourceImage(this, L"IMAGE_NOT_CUSTOM_ZOOM"));
    EnableCustomCursor(true);
    SetCursor(0);
    KInput::showPointer();
}

void VelkorApp::UseCustomCursor() {
    EnableCustomCursor(false);
    SetCursor(kCursorNone);
    KInput::hidePointer();
}

void VelkorApp::SetCustomCursorsEnabled(TideAppBase* app, bool enabled) {
    if (GameAppServices* game = GameOf(app)) game->SetCustomCursorsEnabled(enabled);
}

bool VelkorApp::IsCustomCursorsEnabled(TideAppBase* app) {
    GameAppServices* game = GameOf(app);
    return game != nullptr && game->IsCustomCursorsEnabled();
}

void VelkorApp::UseSystemArrowCursor(TideAppBase* app) {
    if (GameAppServices* game = GameOf(app)) game->UseSystemArrowCursor();
}

void VelkorApp::UseSystemHandCursor(TideAppBase* app) {
    if (GameAppServices* game = GameOf(app)) game->UseSystemHandCursor();
}

void VelkorApp::UseSystemWalkCursor(TideAppBase* app, int direction) {
    if (GameAppServices* game = GameOf(app)) game->UseSystemWalkCursor(direction);
}

void VelkorApp::UseSystemZoomCursor(TideAppBase* app) {
    if (GameAppServices* game = GameOf(app)) game->UseSystemZoomCursor();
}

void VelkorApp::UseCustomCursor(TideAppBase* app) {
    if (GameAppServices* game = GameOf(app)) game->UseCustomCursor();
}

} // namespace Tide
