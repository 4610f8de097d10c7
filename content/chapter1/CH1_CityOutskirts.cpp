/*
 * Runs the outskirts scene from a set of saved flags. A click in a close-up comes to
 * OnCloseUpCatcherClick, which compares the held item with the flags, writes the new flag and
 * then, directly or at the end of the showcase movie, calls the refresh routine that turns flags
 * into pictures and click areas. Closing a close-up refreshes the main view, so progress made
 * inside it shows outside. The museum door depends on the mini-game's state instead, read again at
 * each refresh of the main view. Two steps raise the GUI level to 1 and rely on a later callback
 * to lower it to 0: the showcase movie and the closing of the newspaper or the ticket.
 */
#include "content/chapter1/CH1_CityOutskirts.h"

#include "core/NamedValueStore.h"
#include "content/shared/LocationState.h"
#include "framework/EaseType.h"
#include "framework/SoundEffectTable.h"
#include "framework/cHeavenClouds.h"
#include "hud/HoMsg.h"
#include "hud/JournalSystem.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/InventoryPanelBase.h"
#include "scenes/MotionCatcher.h"
#include "scenes/MovieObj.h"
#include "scenes/SceneAmbient.h"
#include "scenes/VaoDoors.h"

namespace Tide {

namespace {

// Click areas of the main view. The last two start disabled at every entry and are enabled by the
// refresh routines once their conditions hold.
constexpr const char* kOutskirtsBoxCatcher = "CATCHER_BOX_CU";
constexpr const char* kOutskirtsShowcaseCatcher = "CATCHER_SHOWCASE_CU";
constexpr const char* kOutskirtsMiniGameCatcher = "CATCHER_CITYOUTSCIRTS_MG";
constexpr const char* kHidenSceneCatcher = "CATCHER_CITYOUTSCIRTS_HO";
constexpr const char* kMuseumCatcher = "CATCHER_TO_MUSEUM_UP";

// Pictures of the main view, handed to HideObject and ShowObject of the scene itself and not of a
// close-up.
constexpr const char* kBoxClosed = "CH1-CityOutskirts_box-close_f";
constexpr const char* kBoxOpen = "CH1-CityOutskirts_box-open_f";
constexpr const char* kBoxKey = "CH1-CityOutskirts_box-key_f";
constexpr const char* kGlassesOutside = "CH1-CityOutskirts_glasses_f";
constexpr const char* kLeverOutside = "CH1-Outskirts-ity_lever-jack-patch_f";
constexpr const char* kNetOutside = "CH1-CityOutskirts_net-patch_f";
constexpr const char* kPlanks = "CH1-CityOutskirts_planks_f";
constexpr const char* kPlanksFloor = "CH1-CityOutskirts_planksfloor_f";
constexpr const char* kDoorClosed = "CH1-CityOutskirts_door-close-mg_f";
constexpr const char* kLockPatch = "CH1-CityOutskirts_mg-ley-patch_f";

// Names inside the close-ups. They are used through the close-up that is current, so a refresh
// routine has to check which one is open before it touches them.
constexpr const char* kOutskirtsLeverClick = "CATCHER_LEVER_CLICK";
constexpr const char* kBoxClick = "CATCHER_BOX_CLICK";
constexpr const char* kNetClick = "CATCHER_NET_CLICK";
constexpr const char* kOutskirtsLever = "CH1-Outskirts-ity-Box_CH1-LEVER-JACK_o";
constexpr const char* kLockPlate = "CH1-CityOutskirts-BoxCU_box-patch_f";
constexpr const char* kLid = "CH1-CityOutskirts-BoxCU_box-open-patch_f";
constexpr const char* kOutskirtsNet = "CH1-CityOutskirts-BoxCU_CH1-NET_O";
constexpr const char* kMorgenClick = "CATCHER_MORGEN_CLICK";
constexpr const char* kShowcaseMovie = "SHOWCASE_MOV";
constexpr const char* kOutskirtsBoltClick = "CATCHER_CLICK_BOLT";
constexpr const char* kOutskirtsBolt = "CH1-CityOutskirts-WarningCU_CH1-BOLT_o";
constexpr const char* kGlasses = "CH1-CityOutskirts-WarningCU_CH1-GLASSES_O";
constexpr const char* kOutskirtsNewspaperClick = "CATCHER_CLICK_NEWSPAPER";
constexpr const char* kPhotoClick = "CATCHER_CLICK_PHOTO";

// Item ids. The oysters and the morning star are consumed from the hand, while the lever jack, the
// net and the bolt are given. HeldItem() is compared with the last one to recognise an empty hand.
constexpr const wchar_t* kOysters = L"CH1-IMAGE-OYSTERS";
constexpr const wchar_t* kOutskirtsMorgenstern = L"CH1-MORGENSTERNHAND";
constexpr const wchar_t* kLeverJack = L"CH1-LEVER-JACK";
constexpr const wchar_t* kNetItem = L"CH1-NET";
constexpr const wchar_t* kBoltItem = L"CH1-BOLT";
constexpr const wchar_t* kOutskirtsNothing = L"NOTHING";

constexpr const wchar_t* kOutskirtsCityAmbient = L"Res/Sounds/Music/ambients/ambient_city.ogg";
constexpr const char* kWaterWheel = "CH1-CityOutskirts/water_wheel_loop";

// The two mini-game states acted on here. With any other value the closed door, its lock patch and
// the mini-game's click area stay as they are.
constexpr int kOutskirtsMiniGameWon = 1;
constexpr int kOutskirtsMiniGameInPlay = 0;

} // namespace

CH1_CityOutskirts::CH1_CityOutskirts(TideAppBase* app, const std::string& backSceneId)
    : KeySceneBase(app, backSceneId, true) {}

QuenScene* CH1_CityOutskirts::Create(TideAppBase* app) {
    return new CH1_CityOutskirts(app, kBackSceneId);
}

// Adds nothing when the scene has no inventory panel.
void CH1_CityOutskirts::GiveItem(const wchar_t* id) {
    if (InventoryPanelBase* panel = GetInventoryPanel()) panel->AddItem(id, 0.0f, 0.0f, 0.0f, 0.0f, false);
}

// ---- Entering ----

void CH1_CityOutskirts::InitScene() {
    KeySceneBase::InitScene();
    PlayAmbientLoop(kOutskirtsCityAmbient, true);
    PlaySound(kWaterWheel);
    LoopSound(kWaterWheel, 2.0f);

    auto* clouds = new cHeavenClouds(this);
    // Odd numbers get the small size and even numbers the large one: image 1 is 172 x 86, image 2
    // is 336 x 94, which makes four of each.
    for (int i = 1; i <= 8; ++i) {
        const bool small = i % 2 == 1;
        clouds->AddCloudImage({"IMAGE_OUTDOOR_CLOUDS_" + std::to_string(i), small ? 172.0f : 336.0f,
                               small ? 86.0f : 94.0f, false});
    }
    clouds->SetInitialCount(10);
    clouds->mSpawnDelayMin = 20.0f;
    clouds->mSpawnDelayMax = 30.0f;
    clouds->SetCloudLayer(30);
    clouds->SetHeightRange(50.0f, 250.0f);
    clouds->SetSpeedRange(0.05f, 0.1f);
    clouds->Start();

    // The museum door: it swings open under the pointer once the way in is open.
    m_museumDoor = new VaoDoors(this, L"DoorMuseum", 26, FindCatcher(kOutskirtsMiniGameCatcher), nullptr);
    m_museumDoor->SetLayer(23);
    // The door has to exist before RefreshOutside runs below, because that call makes the click
    // area visible again when the mini-game is won.
    m_museumDoor->SetClickAreaVisible(false);

    // Both ways on start closed, and the refresh calls below open those already earned. Disabling
    // them after the refreshes would shut them again.
    DisableCatcher(kMuseumCatcher);
    DisableCatcher(kHidenSceneCatcher);

    const int miniGame = MiniGameState(kMiniGameId);
    RefreshOutside(0.0f);
    RefreshShowcase(0.0f);
    // RefreshOutside hides this picture only for a won game; at entry it goes for a game still in
    // play as well.
    if (miniGame == kOutskirtsMiniGameInPlay || miniGame == kOutskirtsMiniGameWon)
        HideObject(kDoorClosed, 0.0f, 0.0f);
    // The win is asked for first, so that call is made at every entry whatever the flag says. The
    // flag is saved before the door starts to swing, which limits the opening to a single entry.
    if (TakeMiniGameWinOnce(kMiniGameId) && !GetSceneBool(kDoorOpenedKey, false)) {
        SetSceneBool(kDoorOpenedKey, true);
        m_museumDoor->OpenAfter(0.5f);
    }
}

// ---- Refresh routines ----

void CH1_CityOutskirts::RefreshBox(float fadeTime) {
    // Also called after clicks that close the close-up, so it must do nothing when the box is no
    // longer the current one.
    CloseUpLoaderBase* closeUp = GetCurrentCloseUp();
    if (closeUp == nullptr || GetCurrentCloseUpName() != kBoxCloseUp) return;
    // The net lies under the lid: it is seen and taken only while the box stands open.
    closeUp->DisableCatcher(kNetClick);
    // The lid's click area starts off and comes on only once the lever is taken, so the plate
    // can't be set before that. With the lever and oysters flags saved, the plate is hidden and
    // the area stays on for the opening click; with the box flag saved too, the lid is hidden and
    // the area goes off again.
    closeUp->DisableCatcher(kBoxClick);
    closeUp->HideObject(kOutskirtsNet, 0.0f);
    if (GetSceneBool(kLeverPickUpKey, false)) {
        closeUp->HideObject(kOutskirtsLever, fadeTime);
        closeUp->DisableCatcher(kOutskirtsLeverClick);
        closeUp->EnableCatcher(kBoxClick);
    }
    if (GetSceneBool(kOystersUsedKey, false)) closeUp->HideObject(kLockPlate, fadeTime);
    if (GetSceneBool(kBoxOpenKey, false)) {
        closeUp->HideObject(kLid, fadeTime);
        closeUp->DisableCatcher(kBoxClick);
        if (!GetSceneBool(kNetPickUpKey, false)) {
            closeUp->ShowObject(kOutskirtsNet, fadeTime);
            closeUp->EnableCatcher(kNetClick);
        }
    }
    if (GetSceneBool(kNetPickUpKey, false)) {
        closeUp->HideObject(kOutskirtsNet, fadeTime);
        closeUp->DisableCatcher(kNetClick);
    }
}

// Starts from the unopened box and applies the saved steps in order, so it can run any number of
// times. For example, with the oysters used but the box not yet opened, the key picture is hidden
// and the closed box stays.
void CH1_CityOutskirts::RefreshOutside(float fadeTime) {
    HideObject(kBoxOpen, 0.0f, 0.0f);
    HideObject(kGlassesOutside, 0.0f, 0.0f);
    if (GetSceneBool(kLeverPickUpKey, false)) HideObject(kLeverOutside, 0.0f, 0.0f);
    if (GetSceneBool(kOystersUsedKey, false)) HideObject(kBoxKey, fadeTime, 0.0f);
    if (GetSceneBool(kBoxOpenKey, false)) {
        HideObject(kBoxClosed, fadeTime, 0.0f);
        ShowObject(kBoxOpen, fadeTime, 0.0f);
    }
    if (GetSceneBool(kNetPickUpKey, false)) {
        HideObject(kNetOutside, fadeTime, 0.0f);
        // The net is the last thing to take, so the box can't be opened for a closer look any
        // more.
        DisableCatcher(kOutskirtsBoxCatcher);
    }
    const int miniGame = MiniGameState(kMiniGameId);
    // A win swaps the click areas: the one leading to the mini-game goes off and the one to the
    // museum comes on, together with the door's own.
    if (miniGame == kOutskirtsMiniGameWon) {
        DisableCatcher(kOutskirtsMiniGameCatcher);
        EnableCatcher(kMuseumCatcher);
        HideObject(kDoorClosed, fadeTime, 0.0f);
        HideObject(kLockPatch, fadeTime, 0.0f);
        if (m_museumDoor != nullptr) m_museumDoor->SetClickAreaVisible(true);
    } else if (miniGame == kOutskirtsMiniGameInPlay) {
        HideObject(kLockPatch, 0.0f, 0.0f);
    }
}

// Works on the main view, although it is also called when the showcase close-up opens. Until the
// planks are broken it changes nothing. Afterwards the search's click area replaces the
// showcase's, and once the search is complete neither is enabled and the hint is marked done
// instead.
void CH1_CityOutskirts::RefreshShowcase(float fadeTime) {
    if (!GetSceneBool(kMorgenUsedKey, false)) return;
    HideObject(kPlanks, fadeTime, 0.0f);
    HideObject(kPlanksFloor, fadeTime, 0.0f);
    DisableCatcher(kOutskirtsShowcaseCatcher);
    if (!IsHidenSceneComplete(kHidenSceneId))
        EnableCatcher(kHidenSceneCatcher);
    else
        MarkHintDone(kHintSearchDone);
}

void CH1_CityOutskirts::RefreshWarning(float fadeTime) {
    CloseUpLoaderBase* closeUp = GetCurrentCloseUp();
    if (closeUp == nullptr || GetCurrentCloseUpName() != kWarningCloseUp) return;
    // The glasses are hidden here whatever the saved state, as their picture outside is in
    // RefreshOutside.
    closeUp->HideObject(kGlasses, 0.0f);
    if (GetSceneBool(kBoltUsedKey, false)) {
        closeUp->HideObject(kOutskirtsBolt, fadeTime);
        closeUp->DisableCatcher(kOutskirtsBoltClick);
    }
}

// ---- Timed events ----

void CH1_CityOutskirts::OnEvent(int id) {
    // Ends the wait begun in OnCloseUpClosed.
    if (id == kEventInputBack) SetGuiLevel(0);
}

// ---- Clicks ----

void CH1_CityOutskirts::OnCloseUpCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCloseUpCatcherClick(name, success);
    const std::wstring held = HeldItem();
    InventoryPanelBase* panel = GetInventoryPanel();
    CloseUpLoaderBase* closeUp = GetCurrentCloseUp();
    if (name == kBoxClick) {
        // The box takes two clicks: the first with the oysters in hand saves the plate as set, the
        // second with an empty hand opens the lid. An empty hand before the plate is set only
        // brings a message, and any other item is refused.
        if (held == kOysters) {
            MarkHintDone(kHintOysters);
            SetSceneBool(kOystersUsedKey, true);
            if (panel != nullptr) panel->ConsumeHandItem();
            RefreshBox(kStepFade);
            PlaySound("CH1-CityOutskirts/insert_metal_detail_2");
        } else if (held == kOutskirtsNothing && GetSceneBool(kOystersUsedKey, false)) {
            SetSceneBool(kBoxOpenKey, true);
            RefreshBox(kStepFade);
            PlaySound("CH1-CityOutskirts/open_old_chest");
        } else if (held == kOutskirtsNothing) {
            HoMsg::ShowWrongItem(L"BB_CH1_CITYOUTSKIRTS_BOX_CLICK_EMPTY_CU", 0.0f);
        } else {
            SayWrongItem();
        }
    } else if (name == kOutskirtsLeverClick) {
        // Taken once: a second click while it fades gives nothing more.
        if (held != kOutskirtsNothing || GetSceneBool(kLeverPickUpKey, false)) return;
        SetSceneBool(kLeverPickUpKey, true);
        MarkHintDone(kHintLever);
        GiveItem(kLeverJack);
        RefreshBox(kStepFade);
    } else if (name == kNetClick) {
        if (held != kOutskirtsNothing || GetSceneBool(kNetPickUpKey, false)) return;
        MarkHintDone(kHintNet);
        SetSceneBool(kNetPickUpKey, true);
        GiveItem(kNetItem);
        if (closeUp != nullptr) closeUp->Close();
        RefreshBox(kStepFade);
    } else if (name == kMorgenClick) {
        if (held == kOutskirtsMorgenstern) {
            PlaySound("CH1-CityOutskirts/break_wood");
            if (panel != nullptr) panel->ConsumeHandItem();
            if (closeUp != nullptr) closeUp->DisableCatcher(kMorgenClick);
            MarkHintDone(kHintMorgen);
            // Saved before the movie plays, so the planks count as broken at the next entry even
            // if the movie never reaches its end.
            SetSceneBool(kMorgenUsedKey, true);
            // Stays at 1 until ShowcaseMovieDone sets it back to 0, so both branches below have to
            // lead there.
            SetGuiLevel(1);
            if (closeUp != nullptr && closeUp->FindMovieObj(kShowcaseMovie) != nullptr)
                closeUp->PlayMovie(kShowcaseMovie, 0.0f);
            else
                ShowcaseMovieDone(); // without the movie the planks are broken at once
        } else if (held == kOutskirtsNothing) {
            HoMsg::ShowWrongItem(L"BB_CH1_CITYOUTSKIRTS_SHOWCASE_CLICK_EMPTY_CU", 0.0f);
            PlaySound("CH1-CityOutskirts/click_wood");
        } else {
            SayWrongItem();
            PlaySound("CH1-CityOutskirts/click_wood");
        }
    } else if (name == kOutskirtsBoltClick) {
        if (held != kOutskirtsNothing || GetSceneBool(kBoltUsedKey, false)) return;
        SetSceneBool(kBoltUsedKey, true);
        MarkHintDone(kHintBolt);
        GiveItem(kBoltItem);
        RefreshWarning(kStepFade);
    } else if (name == kOutskirtsNewspaperClick || name == kPhotoClick) {
        if (closeUp != nullptr) closeUp->Close();
    }
}

void CH1_CityOutskirts::OnCloseUpOpened(const std::string& closeUpName) {
    KeySceneBase::OnCloseUpOpened(closeUpName);
    if (closeUpName == kBoxCloseUp) {
        HoMsg::ShowWrongItem(L"BB_CH1_CITYOUTSKIRTS_BOX_OPEN_CU", 0.0f);
        RefreshBox(0.0f);
    } else if (closeUpName == kWarningCloseUp) {
        HoMsg::ShowText(L"BB_CH1_CITYOUTSKIRTS_WARNING_OPEN_CU", 0.0f);
        RefreshWarning(0.0f);
    } else if (closeUpName == kShowcaseCloseUp) {
        HoMsg::ShowWrongItem(L"BB_CH1_CITYOUTSKIRTS_SHOWCASE_OPEN_CU", 0.0f);
        RefreshShowcase(0.0f);
    } else if (closeUpName == kNewspaperCloseUp) {
        HoMsg::ShowText(L"BB_CH1_CITYOUTSKIRTS_NEWSPAPER_OPEN_CU", 0.0f);
    } else if (closeUpName == kTicketCloseUp) {
        HoMsg::ShowText(L"BB_CH1_CITYOUTSKIRTS_TICKET_OPEN_CU", 0.0f);
    }
}

// The main view is brought up to date here, at once and without a fade, since the clicks inside a
// close-up refresh only the close-up. The newspaper and the ticket share one journal note; the GUI
// level is raised while it is added and lowered 0.3 seconds later by the posted event.
void CH1_CityOutskirts::OnCloseUpClosed(std::string closeUpId) {
    KeySceneBase::OnCloseUpClosed(closeUpId);
    RefreshOutside(0.0f);
    if (closeUpId == kNewspaperCloseUp || closeUpId == kTicketCloseUp) {
        SetGuiLevel(1);
        JournalSystem::AddNote(true, kNoteBoard, this);
        PostSceneEvent(kEventInputBack, 0.3f);
    }
}

// ---- The showcase's movie ----

void CH1_CityOutskirts::ShowcaseMovieDone() {
    SetGuiLevel(0);
    CloseUpLoaderBase* closeUp = GetCurrentCloseUp();
    // Closes the showcase only if it is still the current close-up; another one is left alone.
    if (closeUp != nullptr && GetCurrentCloseUpName() == kShowcaseCloseUp) closeUp->CloseAfterDelay(0.5f);
    RefreshShowcase(kStepFade);
    Tide::StopAmbient();
    PlayAmbientLoop(kOutskirtsCityAmbient, true);
}

void CH1_CityOutskirts::OnMovieFinished(MovieObj* movie) {
    KeySceneBase::OnMovieFinished(movie);
    // The name is wide here and narrow in kShowcaseMovie, so the two must be changed together. If
    // they differed, the GUI level would stay at 1 after the movie and the planks would stay up.
    if (movie != nullptr && movie->GetName() == L"SHOWCASE_MOV") ShowcaseMovieDone();
}

} // namespace Tide
