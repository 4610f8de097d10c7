/*
 * Builds the main menu and routes its buttons, dialogs and timed events to the next screen. The
 * constructor settles missing names and broken profiles first, then adds the pictures and buttons,
 * and last checks the save slots for a finished game. Buttons report to OnButton or OnVaoButton,
 * which open a window over the menu or leave through LeaveFor; dialogs answer through the listener
 * methods. A first play takes its own path, from HardMode through OnModeChosen to StartIntroMovie.
 * The extras opener, the movie listener and the marine menu request are kept outside the scene, so
 * they outlast any one menu.
 */
#include "menus/MainMenuScene.h"

#include "app/AppScreenState.h"
#include "app/GameAppServices.h"
#include "app/TideAppBase.h"
#include "core/CommandLine.h"
#include "core/GameNames.h"
#include "core/NamedValueStore.h"
#include "core/Profile.h"
#include "core/UserAccounts.h"
#include "engine/KLog.h"
#include "framework/AppServices.h"
#include "framework/MusicManager.h"
#include "framework/ResourceManager.h"
#include "framework/Sprite.h"
#include "framework/Text.h"
#include "framework/WidgetManager.h"
#include "hud/MapLocationTable.h"
#include "menus/InfoDlg.h"
#include "menus/MainMenuSceneRockObj.h"
#include "menus/MainMenuSceneTextBtn.h"
#include "menus/MainMenuSceneVaoBtn.h"
#include "menus/MenuMarineInhabitants.h"
#include "menus/ProfilesWindow.h"
#include "menus/SettingsScene.h"
#include "menus/StrategicGuideMenu.h"
#include "menus/UserNameDlg.h"
#include "menus/YesNoDlg.h"
#include "scenes/HardMode.h"
#include "scenes/MagicParticleEffect.h"
#include "scenes/MovieWidget.h"
#include "scenes/SceneAmbient.h"
#include "scenes/SceneLightMap.h"
#include "scenes/ShadowSceneWidget.h"
#include "scenes/VertexAnimObj.h"
#include "scenes/VertexAnimationManager.h"

#include <vector>

namespace Tide {

namespace {

constexpr int kMenuWorld = 0;
// The menu moves between these interface levels: open while it answers clicks, locked during the
// extras fade and while the extras are open, leaving once another screen or the intro has been
// requested.
constexpr int kMenuOpenGuiLevel = 0;
constexpr int kMenuLockedGuiLevel = 1;
constexpr int kMenuLeavingGuiLevel = 3;
constexpr float kMenuMusicFade = 0.3f;
constexpr float kMenuScreenFadeMs = 600.0f;
constexpr float kMenuScreenFadeDelayMs = 100.0f;
// Used both for the fade-out after the extras button and for the delay of kExtrasEvent, so that
// the extras open when the fade is due to end. The two must stay equal.
constexpr float kFadeSeconds = 0.3f;
constexpr int kMenuLoopOn = 1;
constexpr int kMainSlot = 0;
constexpr int kBonusSlot = 1;
constexpr int kExtrasSlot = 2;
constexpr int kReplaySlot = 3;
constexpr const wchar_t* kGameWonKey = L"IS_GAME_WIN_1113";
constexpr const wchar_t* kBonusWonKey = L"IS_GAME_WIN_1113_COLLECTOR";
constexpr const wchar_t* kFirstPlayKey = L"IS_FIRST_PLAY_CLICK";
constexpr const wchar_t* kExtrasGroup = L"ce-main";

// Set by RequestMarineMenu, possibly while no menu exists, and consumed by the constructor of the
// next menu.
bool s_marineMenuRequested = false;
MainMenuScene::ExtrasOpener s_extrasOpener = nullptr;
QuenMovieWidget_Callbacks* s_introListener = nullptr;

struct Picture {
    const char* image;
    float x, y, width, height;
    int layer;
};

constexpr Picture kStaticPictures[] = {
    {"IMAGE_MainMenu_collector-ed_f", 640, 236, 340, 32, 8},
    {"IMAGE_MainMenu_if-not-you-base_f", 640, 598, 236, 48, 12},
    {"IMAGE_MainMenu_velkor-legacy_f", 641, 101, 488, 112, 12},
    {"IMAGE_MainMenu_options-base_f", 661, 459, 168, 54, 12},
    {"IMAGE_MainMenu_exit-base_f", 953, 472, 134, 90, 12},
    {"IMAGE_MainMenu_achivements-base_f", 826, 538, 226, 70, 12},
    {"IMAGE_MainMenu_play-base_f", 353, 468, 206, 114, 12},
    {"IMAGE_MainMenu_credits-base_f", 531, 529, 156, 44, 12},
    {"IMAGE_MainMenu_foreground_f", 640, 384, 1280, 768, 15},
};

// Takes the values two by two as x and y. The second half of the loop condition stops before a
// lone last value, so five values give two points and the fifth is dropped.
std::vector<FPoint> Polygon(std::initializer_list<float> values) {
    std::vector<FPoint> points;
    for (auto it = values.begin(); it != values.end() && it + 1 != values.end(); it += 2)
        points.push_back(FPoint{*it, *(it + 1)});
    return points;
}

TideAppBase* App() {
    return TideAppBase::GetApp();
}

} // namespace

// The opener is a plain static pointer: it holds for menus built later too, and passing null makes
// OpenExtras fall back to the open menu.
void MainMenuScene::SetExtrasOpener(ExtrasOpener opener) {
    s_extrasOpener = opener;
}

void MainMenuScene::SetIntroMovieListener(QuenMovieWidget_Callbacks* listener) {
    s_introListener = listener;
}

void MainMenuScene::RequestMarineMenu() {
    s_marineMenuRequested = true;
}

bool MainMenuScene::IsMarineMenuRequested() {
    return s_marineMenuRequested;
}

// ---- Construction ----

MainMenuScene::MainMenuScene(TideAppBase* app) : XmlScene(app) {
    GameAppServices* game = GameAppServices::Get();
    if (game != nullptr) game->SetMainMenu(this);
    if (MusicManager* music = AppServices::GetMusicManager()) music->FadeOutAllStreams(kMenuMusicFade);
    if (game != nullptr) game->PlayMusicStream(kMenuMusicStream, kMenuMusicFade, true, false);

    // At most one event is posted. If the profiles are broken and a name is needed as well, the
    // notice comes first, and OnInfoDlgClosed asks for the name afterwards.
    if (game != nullptr) {
        if (game->NeedsUserName())
            PostSceneEvent(game->AreProfilesValid() ? kUserNameEvent : kCorruptProfileEvent, 0.0f);
        else if (!game->AreProfilesValid())
            PostSceneEvent(kCorruptProfileEvent, 0.0f);
    }

    m_customCursor = true;
    SetCursorName(L"ANIM_CURSOR_ARROW", 28.0f, 29.0f);
    AddStaticPictures();
    AddLights();
    AddRockingPictures();
    // AddWave reads m_backPicture to attach the wave, so AddRockingPictures has to run before it.
    AddWave(L"wave");
    AddVaoButtons();
    AddWave(L"wave1");
    // The back picture starts to rock only after both waves are attached, so their offsets are
    // measured while it is still at rest. Starting it earlier could bake part of the swing into an
    // offset.
    m_backPicture->StartRocking(260, 270);
    CreateParticleEffect(L"IdleBubbles", 30, kMenuLoopOn, kMenuWorld)->Start();
    AddTextButtons();
    AddPlayerName();
    PlayAmbientLoop(L"Res/Sounds/Music/Main-Menu_amb.ogg", true);

    // Runs after the pictures and buttons are in place, because it may open a notice or hand this
    // scene to the extras opener.
    CheckSaveSlots();
    if (s_marineMenuRequested) {
        // Cleared before the window opens, so that the next main menu does not open it again.
        s_marineMenuRequested = false;
        new MenuMarineInhabitants(this);
    }
}

MainMenuScene::~MainMenuScene() {
    if (ResourceManager* resources = AppServices::GetResourceManager())
        resources->DeleteResources(kExtrasGroup);
    GameAppServices* game = GameAppServices::Get();
    // Takes back the registration only if it is still this scene's. A newer menu may already have
    // registered itself in its constructor, and clearing that would lose it.
    if (game != nullptr && game->GetMainMenu() == this) game->SetMainMenu(nullptr);
}

void MainMenuScene::AddStaticPictures() {
    for (const Picture& p : kStaticPictures)
        AddSceneSprite(this, p.image, p.x, p.y, p.width, p.height, p.layer);
}

void MainMenuScene::AddLights() {
    const Picture lights[] = {
        {"IMAGE_MainMenu_lantern2_lm2", 270, 294, 274, 274, 13},
        {"IMAGE_MainMenu_lantern1_lm2", 1039, 299, 314, 314, 13},
        {"IMAGE_MainMenu_ball_lm2", 645, 447, 1270, 426, 27},
    };
    for (const Picture& p : lights) {
        auto* light = new SceneLightMap(this);
        light->SetImage(std::string(p.image));
        light->mAdditive = true;
        light->Place(p.layer, p.x, p.y, p.width, p.height);
        light->SetRegularFlicker(255, 150, 3.0f, 0.3f);
        AddToRender(light, kMenuWorld);
    }
}

void MainMenuScene::AddRockingPictures() {
    // Returns the picture without starting it, so that the caller picks the moment: the two ball
    // pictures rock at once, the back picture later in the constructor.
    auto rock = [this](const char* image, float x, float y, float width, float height) {
        auto* picture = new RockObj(this);
        picture->SetImage(std::string(image));
        picture->Place(29, x, y, width, height);
        AddToRender(picture, kMenuWorld);
        return picture;
    };
    rock("IMAGE_MainMenu_ball2-programming-animation_f", 1122, 522, 316, 372)->StartRocking(510, 530);
    rock("IMAGE_MainMenu_ball-programming-animation_f", 222, 553, 444, 430)->StartRocking(540, 563);
    m_backPicture = rock("IMAGE_MainMenu_back-programming-animation_f", 640, 265, 1280, 951);
    // Overrides the layer 29 given by the helper, which puts the back picture on a different layer
    // from the two ball pictures.
    m_backPicture->SetLayer(30);
}

void MainMenuScene::AddWave(const wchar_t* name) {
    VertexAnimationManager* manager = VertexAnimationManager::GetInstance();
    if (manager == nullptr || manager->PeekAnimation(name) == nullptr) {
        logMessage("Tide::MainMenuScene : WARNING : vertex animation \"%ls\" not found; the menu goes on "
                   "without it.",
                   name);
        return;
    }
    auto* wave = new VertexAnimObj(this);
    wave->SetLayer(28);
    wave->SetVertexAnimationName(name);
    wave->SetLoop(true);
    wave->FitToAnimation();
    AddToRender(wave, kMenuWorld);
    wave->PlayAnimation(0.0f);
    // The wave's position is read after FitToAnimation, as no Place call sets it here. It is
    // converted into the back picture's own coordinates, which AttachTo needs to keep the wave at
    // the same spot on the picture while that moves.
    const FPoint offset = m_backPicture->WorldToLocal(wave->GetX(), wave->GetY());
    wave->AttachTo(m_backPicture, false, false, false, true, offset.x, offset.y);
}

void MainMenuScene::AddVaoButtons() {
    m_albumButton = new VaoBtn(this, {"IMAGE_MainMenu_album-light_f", 649, 319, 202, 128},
                               {"IMAGE_MainMenu_album-not-push_f", 648, 321, 202, 126},
                               {"IMAGE_MainMenu_album-base_f", 649, 320, 194, 112});
    m_extrasButton = new VaoBtn(this, {"IMAGE_MainMenu_extras-light_f", 432, 313, 210, 134},
                                {"IMAGE_MainMenu_extras-not-push_f", 432, 313, 210, 134},
                                {"IMAGE_MainMenu_extras-base_f", 432, 311, 210, 132});
    m_guideButton = new VaoBtn(this, {"IMAGE_MainMenu_guide-light_f", 887, 331, 238, 152},
                               {"IMAGE_MainMenu_guide-not-push_f", 887, 331, 238, 152},
                               {"IMAGE_MainMenu_guide-base_f", 887, 331, 238, 152});
}

void MainMenuScene::AddTextButtons() {
    m_playButton = new TextBtn(this, "IMAGE_MainMenu_play-light_lm2", "IMAGE_MainMenu_play-not-push_lm2", 352,
                               467, 262, 172);
    // When the options are switched off, a plain picture takes the button's place and
    // m_optionsButton is not assigned here.
    if (IsOptionsMenuButtonEnabled())
        m_optionsButton = new TextBtn(this, "IMAGE_MainMenu_options-light_lm2",
                                      "IMAGE_MainMenu_options-not-push_lm2", 661, 458, 230, 110);
    else
        AddSceneSprite(this, "IMAGE_MainMenu_no-options_f", 662, 454, 190, 84, 0);
    m_exitButton = new TextBtn(this, "IMAGE_MainMenu_exit-light_lm2", "IMAGE_MainMenu_exit-not-push_lm2", 954,
                               471, 188, 148);
    m_achievementsButton = new TextBtn(this, "IMAGE_MainMenu_achievements-light_lm2",
                                       "IMAGE_MainMenu_achievements-not-push_lm2", 825, 539, 294, 134);
    m_creditsButton = new TextBtn(this, "IMAGE_MainMenu_credits-light_lm2",
                                  "IMAGE_MainMenu_credits-not-push_lm2", 530, 528, 216, 104);
    // The outline is given as x and y pairs between -1 and 1, not in screen units. These twelve
    // values make six corners; the profile button's fourteen values below make seven.
    m_creditsButton->SetPolygon(Polygon({-1.000f, -1.000f, 1.000f, -1.000f, 1.000f, -0.316f, 0.766f, 0.265f,
                                         0.103f, 0.469f, -0.997f, 0.347f}));
    m_profileButton = new TextBtn(this, "IMAGE_MainMenu_if-not-you-light_lm2",
                                  "IMAGE_MainMenu_if-not-you-not-push_lm2", 640, 593, 236, 48);
    m_profileButton->SetPolygon(Polygon({-0.908f, 0.545f, -0.727f, -0.099f, -0.010f, -0.528f, 0.417f, -0.462f,
                                         0.884f, 0.083f, 1.000f, 1.000f, -1.000f, 1.000f}));
    // The button's own picture takes no clicks: a larger invisible area below it does.
    DisableObjectMouse(m_profileButton);
    m_profileArea = new BaseGameObj(this);
    m_profileArea->Place(m_profileButton->GetLayer(), 640, 660, 336, 200);
    AddToRender(m_profileArea, kMenuWorld);
    // The area's centre lies 67 units below the button's, 660 against 593. Attaching it with that
    // offset ties it to the button.
    const FPoint offset = m_profileButton->WorldToLocal(640, 660);
    m_profileArea->AttachTo(m_profileButton, false, false, false, true, offset.x, offset.y);
    // The area has no behaviour of its own: the button listens to its mouse events, so hover and
    // clicks on the area act on the profile button.
    m_profileArea->SetMouseListener(m_profileButton);
    m_profileArea->SetClickable(true);
}

void MainMenuScene::AddPlayerName() {
    m_playerName = new Text(this);
    AddToRender(m_playerName, kMenuWorld);
    m_playerName->SetFont(std::string("FONT_Georgia32contour"), 24);
    m_playerName->Place(5, 641, 710, 220, 10);
    m_playerName->SetAlignment(1);
    m_playerName->SetAutoFit(true);
    GameAppServices* game = GameAppServices::Get();
    // While a name is still to be asked for, the text stays empty; OnUserNameEntered fills it
    // later through OnProfileChanged.
    if (game != nullptr && !game->NeedsUserName()) OnProfileChanged();
}

// ---- Save slots ----

void MainMenuScene::CheckSaveSlots() {
    // Without a profile the main slot is assumed. The slot is copied here because the branches
    // below change it.
    Profile* profile = Profile::GetInstance();
    const int slot = profile != nullptr ? profile->GetSaveSlot() : kMainSlot;
    if (slot == kReplaySlot) {
        OpenExtras(true);
    } else if (slot == kMainSlot) {
        // A won main game is recorded in the extras slot as well. The same key is read again after
        // the switch, before it is written, so the notice opens only if that slot did not hold the
        // win yet. Writing first would make the notice never appear.
        if (GetProfileInt(kGameWonKey, 0) == 1) {
            SetSaveSlot(kExtrasSlot);
            const bool told = GetProfileInt(kGameWonKey, 0) == 1;
            SetProfileInt(kGameWonKey, 1);
            if (!told)
                new InfoDlg(this, 1, 0, this, L"TT_COLLECTOR_OPEN_CAPTION", L"TT_COLLECTOR_OPEN_TEXT",
                            L"TT_OK", true);
        }
    } else if (slot == kBonusSlot) {
        if (GetProfileInt(kGameWonKey, 0) == 1) {
            SetSaveSlot(kExtrasSlot);
            // Here the win is remembered under a key of its own in the extras slot, so the
            // completion notice is not shown again on later visits.
            if (GetProfileInt(kBonusWonKey, 0) != 1) {
                SetProfileInt(kBonusWonKey, 1);
                new InfoDlg(this, 1, 0, nullptr, L"TT_COLLECTOR_COMPLETE_CAPTION",
                            L"TT_COLLECTOR_COMPLETE_TEXT", L"TT_OK", true);
            }
        }
    }
    // Asks the profile again instead of using the copy, since a branch may have switched to the
    // extras slot. The method thus ends on the main slot, whose values the play button is meant to
    // read.
    if (profile != nullptr && profile->GetSaveSlot() != kMainSlot) SetSaveSlot(kMainSlot);
}

// Reached from the extras button, after its fade-out, and from CheckSaveSlots when the replay slot
// is active. The resource group is loaded before the opener runs, and the destructor releases it.
void MainMenuScene::OpenExtras(bool miniGames) {
    if (ResourceManager* resources = AppServices::GetResourceManager())
        resources->LoadResources(kExtrasGroup);
    if (TideAppBase* app = App()) app->StartFadeIn(kFadeSeconds, nullptr);
    if (s_extrasOpener == nullptr) {
        logMessage(
            "Tide::MainMenuScene::OpenExtras : WARNING : the extras menu is not part of this build; the "
            "main menu stays.");
        // The extras button locked the menu for its fade; with nothing to open the menu answers again.
        SetGuiLevel(kMenuOpenGuiLevel);
        return;
    }
    SetGuiLevel(kMenuLockedGuiLevel);
    m_extrasOpen = true;
    s_extrasOpener(*this, miniGames);
}

// ---- Events ----

void MainMenuScene::OnEvent(int id) {
    switch (id) {
    // The notice reports back to this scene: closing it runs OnInfoDlgClosed, which goes on to the
    // name question if one is due.
    case kCorruptProfileEvent:
        new InfoDlg(this, 3, 0, this, L"CORRUPT_PROFILE_CAPTION", L"CORRUPT_PROFILE_TEXT", L"TT_OK", true);
        break;
    case kUserNameEvent:
        new UserNameDlg(this, 1, nullptr, this);
        break;
    // Shrinks the scene to one unit left of the screen instead of closing it.
    case kHideEvent:
        // Only the intro movie shows from now on.
        Resize(-100, 0, 1, 1);
        break;
    case kExtrasEvent:
        OpenExtras(false);
        break;
    default:
        break;
    }
}

// ---- Buttons ----

void MainMenuScene::LeaveFor(int screenState) {
    // The first request wins: a second button press during the fade must not replace the chosen
    // screen or start another fade.
    if (m_leaving) return;
    m_leaving = true;
    if (GameAppServices* game = GameAppServices::Get()) game->SetNextScreen(screenState, true);
    SetGuiLevel(kMenuLeavingGuiLevel);
    new ShadowSceneWidget(ShadowSceneWidget::kFadeOut, this, nullptr, kMenuScreenFadeMs,
                          kMenuScreenFadeDelayMs);
}

void MainMenuScene::OnButton(BaseGameObj* button) {
    // Without this check a null argument would match any button field that is itself null.
    if (button == nullptr) return;
    if (button == m_optionsButton) {
        new SettingsScene(this, 1, true, nullptr);
    } else if (button == m_exitButton) {
        new YesNoDlg(this, 1, kExitQuestion, this, L"TT_EXIT", L"TT_EXIT_CONFRM", L"TT_YES", L"TT_NO");
    } else if (button == m_creditsButton) {
        LeaveFor(kScreenCredits);
    } else if (button == m_achievementsButton) {
        LeaveFor(kScreenAchievements);
    } else if (button == m_profileButton) {
        new ProfilesWindow(this, this);
    } else if (button == m_playButton) {
        // Runs on each press of play, also when the replay question follows. After a yes it runs a
        // second time, because OnYesNo calls this method again.
        BuildMapLocationTables();
        // A finished game is not continued directly. Yes resets the profile and presses play
        // again, which relies on the reset clearing this key; otherwise the same question would
        // return.
        if (GetProfileInt(kGameWonKey, 0) == 1) {
            new YesNoDlg(this, 3, kReplayQuestion, this, L"TT_REPLAY_CAPTION", L"TT_REPLAY_TEXT", L"TT_OK",
                         L"TT_CANCEL");
            return;
        }
        // On the first play the menu waits for a mode to be chosen. OnModeChosen then sets this
        // key to 1, so the next press goes straight to LeaveFor.
        if (GetProfileInt(kFirstPlayKey, 0) == 0) {
            if (GameAppServices* game = GameAppServices::Get()) game->SetNextScreen(kScreenContinue, true);
            m_hardMode = new HardMode(this, this);
        } else {
            LeaveFor(kScreenContinue);
        }
    }
}

void MainMenuScene::OnVaoButton(VaoBtn* button) {
    if (button == m_albumButton) {
        new MenuMarineInhabitants(this);
    } else if (button == m_extrasButton) {
        // Locked at once, so that no other button can be pressed during the 0.3 seconds before
        // kExtrasEvent arrives.
        SetGuiLevel(kMenuLockedGuiLevel);
        if (TideAppBase* app = App()) app->StartFadeOut(kFadeSeconds, nullptr);
        PostSceneEvent(kExtrasEvent, kFadeSeconds);
    } else if (button == m_guideButton) {
        new StrategicGuideMenu(this);
    }
}

// ---- Listeners ----

void MainMenuScene::OnProfileChanged() {
    GameAppServices* game = GameAppServices::Get();
    if (game != nullptr && game->NeedsUserName()) return;
    // Needs the text object, so this must not be called before AddPlayerName has created it.
    m_playerName->SetText(GetCurrentUserName());
}

void MainMenuScene::OnProfileWindowClosed() {
    if (TideAppBase* app = App())
        if (WidgetManager* widgets = app->GetWidgetManager()) widgets->SetFocus(this);
}

void MainMenuScene::OnUserNameEntered(const std::wstring& name) {
    if (!CreateUser(name))
        logMessage("Tide::MainMenuScene::OnUserNameEntered : ERROR : the player could not be created.");
    // Must come before OnProfileChanged, which returns without showing the name as long as one is
    // still needed.
    if (GameAppServices* game = GameAppServices::Get()) game->SetNeedsUserName(false);
    OnProfileChanged();
}

void MainMenuScene::OnYesNo(int id, bool yes) {
    // A no leaves everything as it was, for both questions.
    if (!yes) return;
    if (id == kExitQuestion) {
        if (TideAppBase* app = App()) app->Quit();
    } else if (id == kReplayQuestion) {
        ResetCurrentProfile();
        OnButton(m_playButton);
    }
}

void MainMenuScene::OnInfoDlgClosed(int) {
    GameAppServices* game = GameAppServices::Get();
    if (game == nullptr) return;
    // The profiles count as valid from here on, so the next menu does not post the corrupt profile
    // notice again. The name question is then opened directly, without going through the event
    // queue.
    game->SetProfilesValid(true);
    if (game->NeedsUserName()) OnEvent(kUserNameEvent);
}

void MainMenuScene::OnModeChosen() {
    if (m_hardMode != nullptr) {
        m_hardMode->RemoveAfter(0.2f);
        // HardMode removes itself a little later; dropping the pointer now keeps a second call
        // from reaching an object that is already going away.
        m_hardMode = nullptr;
    }
    // The fade below takes 100 ms of delay plus 600 ms, 0.7 seconds in all, so at 0.8 seconds the
    // menu is hidden only after it has gone dark. Longer fade times need a longer delay here.
    PostSceneEvent(kHideEvent, 0.8f);
    SetProfileInt(kFirstPlayKey, 1);
    new ShadowSceneWidget(ShadowSceneWidget::kFadeOut, nullptr, nullptr, kMenuScreenFadeMs,
                          kMenuScreenFadeDelayMs);
    StartIntroMovie();
}

void MainMenuScene::StartIntroMovie() {
    GameAppServices* game = GameAppServices::Get();
    Profile* profile = Profile::GetInstance();
    // A missing profile counts as the main game. Any slot other than the main one gets the bonus
    // intro.
    const bool mainGame = profile == nullptr || profile->GetSaveSlot() == kMainSlot;
    MovieWidget::Open(mainGame ? MovieWidget::Screen::kIntro : MovieWidget::Screen::kBonusIntro,
                      s_introListener);
    if (game != nullptr) game->SetIntroPlaying(true);
    // Only what plays fades: the other tracks stay loaded but silent, and a fade of one would only
    // warn.
    if (MusicManager* music = AppServices::GetMusicManager())
        for (int stream = 4; stream <= 23; ++stream)
            if (music->GetSoundInstance(stream) != nullptr && music->IsStreamPlaying(stream))
                music->FadeOutStream(stream, kMenuMusicFade);
    // The main intro has a voice and its own sound track. The bonus branch stops the current
    // ambient sound before it starts another, and stores the scene in which the bonus game begins.
    if (mainGame) {
        PlayVoice(L"Res/Sounds/voices/vasco_01.ogg");
        PlayAmbientLoop(L"Res/Sounds/Music/movies/Intro.ogg", true);
    } else {
        StopAmbient();
        PlayAmbientLoop(L"Res/Sounds/Music/ambients2/preintro.ogg", true);
        SetProfileString(kCurrentSceneKey, L"CE-AquapolisHouse");
    }
    // Locks the menu as LeaveFor does, but without its fade, since OnModeChosen has already
    // started one.
    SetGuiLevel(kMenuLeavingGuiLevel);
    if (game != nullptr) game->SetNextScreen(kScreenContinue, true);
}

} // namespace Tide
