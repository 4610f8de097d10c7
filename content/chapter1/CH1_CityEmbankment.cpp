/*
 * Runs the embankment as a set of saved steps: a click or a finished animation sets a saved flag,
 * then a refresh routine reads the flags and hides, shows, enables or disables what belongs to
 * that step. InitScene runs the same routines with no fade, so a return visit and a live step end
 * in the same look. Flags therefore have to be set before the refresh is called. Longer sequences
 * (the falling star, the window movie, the opening monolog) pass through timed events and finish
 * callbacks, and the first two hold the GUI level at 1 until their last callback puts it back to
 * 0.
 */
#include "content/chapter1/CH1_CityEmbankment.h"

#include "core/NamedValueStore.h"
#include "content/shared/LocationState.h"
#include "framework/EaseType.h"
#include "framework/SoundEffectTable.h"
#include "framework/cHeavenClouds.h"
#include "hud/HoMsg.h"
#include "hud/InventoryPanel.h"
#include "hud/JournalSystem.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/DifficultyMode.h"
#include "scenes/MotionCatcher.h"
#include "scenes/MovieObj.h"
#include "scenes/SceneAmbient.h"
#include "scenes/StopVoice.h"
#include "scenes/VaoDoors.h"
#include "scenes/VertexAnimObj.h"

#include <vector>

namespace Tide {

namespace {

// Catcher names are compared as exact text with the name a click reports, so the spelling CATHCER
// in the first two has to stay as it is.
constexpr const char* kStartCatcher = "CATHCER_CLICK_START_SCENE";
constexpr const char* kNoPassCatcher = "CATHCER_NO_PASS";
constexpr const char* kMorgenCatcher = "CATCHER_CLICK_MORGENSHTERN";
constexpr const char* kStatueCatcher = "CATCHER_STATUE_CU";
constexpr const char* kEmbankmentNewspaperCatcher = "CATCHER_NEWSPAPER_CU";
constexpr const char* kEmbankmentWindowCatcher = "CATCHER_WINDOW_CU";
constexpr const char* kHouseCatcher = "CATCHER_HOUSE_UP";
constexpr const char* kJukeBoxCatcher = "CATCHER_UP_JUKE_MG";
constexpr const char* kDoorMiniGameCatcher = "CATCHER_UP_CITY_MG";

constexpr const char* kPersonsVao = "PersonsIdle_VAO";
constexpr const char* kMorgenIdleVao = "MorgenshternIdle_VAO";
constexpr const char* kMorgenFallenVao = "FallenMorgenshtern_VAO";
constexpr const char* kDoorVao = "DoorOpen_VAO";
constexpr const char* kStartMovie = "START_MOV";
constexpr const char* kPaper = "CH1-CityEmbankment_paper_f";
constexpr const char* kDoorPartOutside = "CH1-CityEmbankment_door-part_f";
constexpr const char* kCurtainPatch = "CH1-CityEmbankment_curtain-patch_f";
constexpr const char* kJukeBoxPatch = "CH1-CityEmbankment_juke-box-mg-patch_f";
constexpr const char* kDoorLockPatch = "CH1-CityEmbankment_door-dolores-mg-patch_f";
constexpr const char* kEmbankmentWindowLight = "CH1-CityEmbankment_window-light-02_lm2";

constexpr const char* kDoorPartCatcher = "CATCHER_CLICK_DOOR_PART";
constexpr const char* kEmbankmentWindowMovie = "DOLORES_MOV";
constexpr const char* kDoorPart = "CH1-CH1-VIOLET-DOOR-PART_o";
constexpr const char* kCurtainOpen = "CH1-CityEmbankment-WindowCU_curtain-open_f";
constexpr const char* kEmbankmentNewspaperClick = "CATCHER_CLICK_NEWSPAPER";
constexpr const char* kStatueClick = "CATCHER_CLICK_STATUE";
constexpr const char* kStatuePatch1 = "CH1-CityEmbankment-StatueCU_patch-01_f";
constexpr const char* kStatuePatch2 = "CH1-CityEmbankment-StatueCU_patch-02_f";

constexpr const wchar_t* kEmbankmentPearls = L"CH1-PEARLS";
constexpr const wchar_t* kEmbankmentMorgenstern = L"CH1-MORGENSTERNHAND";
constexpr const wchar_t* kVioletDoorPart = L"CH1-VIOLET-DOOR-PART";
constexpr const wchar_t* kGazeta = L"CH1-GAZETA";
// HeldItem is compared with this text to tell an empty hand from a held item.
constexpr const wchar_t* kEmbankmentNothing = L"NOTHING";

constexpr const wchar_t* kEmbankmentCityAmbient = L"Res/Sounds/Music/ambients/ambient_city.ogg";
constexpr const wchar_t* kEmbankmentWindowMusic = L"Res/Sounds/Music/movies/Vasko_Dolores.ogg";
constexpr const wchar_t* kEmbankmentCutSceneMusic =
    L"Res/Sounds/Music/ambients2/CH1_CityEmbankment_dol_bazar.ogg";
constexpr const wchar_t* kEmbankmentVoices[] = {L"Res/Sounds/voices/dolores_06.ogg",
                                                L"Res/Sounds/voices/vasco_04.ogg"};

// Mini-game states as RefreshHouse reads them. A value that matches none of these leaves the
// patches and catchers untouched.
constexpr int kEmbankmentMiniGameWon = 1;
constexpr int kEmbankmentMiniGameInPlay = 0;
constexpr int kJukeBoxWonWithReward = 4;

} // namespace

CH1_CityEmbankment::CH1_CityEmbankment(TideAppBase* app, const std::string& backSceneId)
    : KeySceneBase(app, backSceneId, true) {}

QuenScene* CH1_CityEmbankment::Create(TideAppBase* app) {
    return new CH1_CityEmbankment(app, kBackSceneId);
}

// Does nothing when there is no inventory panel.
void CH1_CityEmbankment::GiveItem(const wchar_t* id) {
    if (InventoryPanelBase* panel = GetInventoryPanel()) panel->AddItem(id, 0.0f, 0.0f, 0.0f, 0.0f, false);
}

// ---- Entering ----

void CH1_CityEmbankment::InitScene() {
    KeySceneBase::InitScene();
    PlayAmbientLoop(kEmbankmentCityAmbient, true);

    auto* clouds = new cHeavenClouds(this);
    clouds->AddCloudImage({"IMAGE_OUTDOOR_CLOUDS_1", 172.0f, 86.0f, false});
    clouds->AddCloudImage({"IMAGE_OUTDOOR_CLOUDS_2", 336.0f, 94.0f, false});
    clouds->AddCloudImage({"IMAGE_OUTDOOR_CLOUDS_3", 172.0f, 86.0f, false});
    clouds->AddCloudImage({"IMAGE_OUTDOOR_CLOUDS_4", 336.0f, 94.0f, false});
    clouds->SetInitialCount(10);
    clouds->mSpawnDelayMin = 20.0f;
    clouds->mSpawnDelayMax = 30.0f;
    clouds->SetCloudLayer(30);
    clouds->SetHeightRange(0.0f, 70.0f);
    clouds->SetSpeedRange(0.05f, 0.1f);
    clouds->Start();

    // Dolores's door: it swings open under the pointer once the way into the house is open.
    m_houseDoor = new VaoDoors(this, L"DoorOpen", 26, FindCatcher(kHouseCatcher), nullptr);
    m_houseDoor->SetLayer(28);
    // The click area stays off until RefreshHouse finds the door mini-game won.
    m_houseDoor->SetClickAreaVisible(false);

    // A missing flag counts as true, so a new game starts here as a first visit. The flag is
    // cleared in OnMonologLinesDone, so leaving before the cut-scene ends brings the crowd back
    // next time.
    if (GetSceneBool(kFirstLoadKey, true)) {
        HoMsg::ShowText(L"BB_CH1_CITYEMBANKMEN_OPEN_LOC", 0.0f);
        PlayVao(kPersonsVao, 0.0f);
    } else {
        // The cut-scene is over: the crowd that watched it has gone.
        DisableCatcher(kStartCatcher);
        HideObject(kPersonsVao, 0.0f, 0.0f);
    }
    // Both catchers start off and have to be switched off before the refreshes below, which turn
    // them on again when the saved steps allow it.
    DisableCatcher(kMorgenCatcher);
    DisableCatcher(kHouseCatcher);
    JournalSystem::AddNote(true, kNoteArrival, this);

    // The win is asked for first, so it is taken even if the door has already swung open once. The
    // saved flag then keeps the opening swing from being repeated on later entries.
    if (TakeMiniGameWinOnce(kDoorMiniGameId) && !GetSceneBool(kDoorOpenedKey, false)) {
        SetSceneBool(kDoorOpenedKey, true);
        m_houseDoor->OpenAfter(0.5f);
    }

    // A fade of 0 puts the saved look in place at once, without replaying the steps on entry.
    RefreshNewspaper(0.0f);
    RefreshStatue(0.0f);
    RefreshHouse(0.0f);
    RefreshWindow();
    // Dolores's movie at the window cut short by a quit on an earlier visit gives its note now.
    if (GetSceneBool(kWindowMoviePlayedKey, false)) JournalSystem::AddNote(true, kNoteWindow, this);
}

// ---- Refresh routines ----

void CH1_CityEmbankment::RefreshNewspaper(float fadeTime) {
    if (!GetSceneBool(kNewspaperUsedKey, false)) return;
    DisableCatcher(kEmbankmentNewspaperCatcher);
    HideObject(kPaper, fadeTime, 0.0f);
    MarkHintDone(kHintNewspaper);
}

// Two flags give three looks. No pearls: the fallen star is hidden. Pearls set: the idle star
// goes, the fallen one shows its last frame and can be clicked. Star taken as well: both are
// hidden and the catcher is off.
void CH1_CityEmbankment::RefreshStatue(float fadeTime) {
    if (!GetSceneBool(kPearlsUsedKey, false)) {
        // The morning star still stands on the statue: nothing lies on the ground yet.
        HideObject(kMorgenFallenVao, 0.0f, 0.0f);
    } else {
        EnableCatcher(kMorgenCatcher);
        DisableCatcher(kStatueCatcher);
        HideObject(kMorgenIdleVao, 0.0f, 0.0f);
        ShowVaoLastFrame(kMorgenFallenVao, 0.0f);
        MarkHintDone(kHintPearls);
    }
    // Has to come after the block above: once the star is taken the pearls flag is still set, so
    // that block has just shown the fallen star and enabled its catcher, and this one undoes both.
    if (GetSceneBool(kMorgenPickUpKey, false)) {
        HideObject(kMorgenFallenVao, fadeTime, 0.0f);
        HideObject(kMorgenIdleVao, fadeTime, 0.0f);
        DisableCatcher(kMorgenCatcher);
    }
}

void CH1_CityEmbankment::RefreshHouse(float fadeTime) {
    if (GetSceneBool(kWindowMoviePlayedKey, false)) {
        HideObject(kCurtainPatch, fadeTime, 0.0f);
        HideObject(kEmbankmentWindowLight, fadeTime, 0.0f);
    }
    // State 1 removes the patch and switches the catcher off. State 4 removes the patch too but
    // leaves the catcher on, so the juke-box can still be clicked.
    const int jukeBox = MiniGameState(kJukeBoxMiniGameId);
    if (jukeBox == kEmbankmentMiniGameWon || jukeBox == kJukeBoxWonWithReward)
        HideObject(kJukeBoxPatch, fadeTime, 0.0f);
    if (jukeBox == kEmbankmentMiniGameWon) DisableCatcher(kJukeBoxCatcher);

    const int door = MiniGameState(kDoorMiniGameId);
    // A win swaps the catchers: the mini-game's goes off and the house's comes on, along with the
    // click area of the swinging door. In state 0 just the lock patch goes, and the mini-game
    // catcher stays as it was, so the player can return to it.
    if (door == kEmbankmentMiniGameWon) {
        HideObject(kDoorLockPatch, 0.0f, 0.0f);
        DisableCatcher(kDoorMiniGameCatcher);
        EnableCatcher(kHouseCatcher);
        if (m_houseDoor != nullptr) m_houseDoor->SetClickAreaVisible(true);
        HideObject(kDoorVao, 0.0f, 0.0f);
    } else if (door == kEmbankmentMiniGameInPlay) {
        HideObject(kDoorLockPatch, 0.0f, 0.0f);
    }
}

// Works on two levels: the inside of the window close-up, if that is the one open, and the
// embankment outside. InitScene, the close-up callbacks and the pick-up share it, so the close-up
// pointer is checked first.
void CH1_CityEmbankment::RefreshWindow() {
    const bool taken = GetSceneBool(kDoorPartPickUpKey, false);
    CloseUpLoaderBase* closeUp = GetCurrentCloseUp();
    if (closeUp != nullptr && GetCurrentCloseUpName() == kWindowCloseUp &&
        GetSceneBool(kWindowMoviePlayedKey, false)) {
        closeUp->HideObject(kCurtainOpen, 0.0f);
        // Once the movie has been seen the door part lies there until it is taken: shown and
        // clickable, never a click area over nothing.
        if (taken) {
            closeUp->HideObject(kDoorPart, 0.0f);
            closeUp->DisableCatcher(kDoorPartCatcher);
        } else {
            closeUp->ShowObject(kDoorPart, 0.0f);
            closeUp->EnableCatcher(kDoorPartCatcher);
        }
    }
    if (taken) {
        DisableCatcher(kEmbankmentWindowCatcher);
        // This routine takes no fade time, so the part outside fades over kStepFade on entry as
        // well.
        HideObject(kDoorPartOutside, kStepFade, 0.0f);
        MarkHintDone(kHintDoorPart);
    }
}

// ---- Timed events ----

void CH1_CityEmbankment::OnEvent(int id) {
    // Posted one second after the pearls are set. The close-up is shut so the fall can be watched
    // in the scene, and the idle star vanishes as the falling one starts.
    if (id != kEventMorgenFalls) return;
    if (CloseUpLoaderBase* closeUp = GetCurrentCloseUp()) closeUp->Close();
    if (BaseGameObj* idle = FindObject(kMorgenIdleVao)) idle->FadeTo(0, 0.0f, Linear);
    // Both ways lead to MorgenLanded, here directly or through OnVaoFinished. Without that call
    // the GUI level would stay at 1 and the star could not be picked up.
    if (FindObjectAs<VertexAnimObj>(kMorgenFallenVao) != nullptr)
        PlayVao(kMorgenFallenVao, 0.0f);
    else
        MorgenLanded(); // without the animation the star lies there at once
}

// ---- Clicks ----

void CH1_CityEmbankment::OnCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCatcherClick(name, success);
    const std::wstring held = HeldItem();
    if (name == kMorgenCatcher) {
        // Taken once: a second click while it fades away gives nothing more.
        if (held != kEmbankmentNothing || GetSceneBool(kMorgenPickUpKey, false)) return;
        MarkHintDone(kHintMorgen);
        // Set before RefreshStatue, which reads the flag to hide the star and switch its catcher
        // off.
        SetSceneBool(kMorgenPickUpKey, true);
        GiveItem(kEmbankmentMorgenstern);
        RefreshStatue(kStepFade);
    } else if (name == kNoPassCatcher) {
        HoMsg::ShowText(L"BB_CH1_CITYEMBANKMEN_GO_TO_BACK", 0.0f);
    } else if (name == kStartCatcher) {
        // One cut-scene at a time: a click while it runs starts no second one.
        if (GetSceneBool(kFirstLoadKey, false) || held != kEmbankmentNothing || m_monolog) return;
        // The line count is tied to kEmbankmentVoices and to the line < 2 check in
        // OnMonologLineShown; a further line needs changes there too.
        const std::vector<MonologLine> lines = {
            MonologLine{L"BB_CH1_CITYEMBANKMEN_CUT_SCENE", 8.0f, 5.0f, true, 1.0f},
            MonologLine{L"BB_CH1_CITYEMBANKMEN_CUT_SCENE_2", 1000.0f, -1.0f, true, -1.0f},
        };
        auto* monolog = new CutSceneMonolog(this, 2, kOpeningMonolog, lines, this, false, true, true, false);
        monolog->ShowLineText();
        // Kept while the cut-scene runs: it blocks a second start above, and OnMovieFinished uses
        // it to end the monolog. OnMonologClosed resets it.
        m_monolog = monolog->GetRef();
    }
}

void CH1_CityEmbankment::OnCloseUpCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCloseUpCatcherClick(name, success);
    const std::wstring held = HeldItem();
    CloseUpLoaderBase* closeUp = GetCurrentCloseUp();
    if (name == kEmbankmentNewspaperClick) {
        if (held != kEmbankmentNothing) return;
        // The newspaper itself is not given here: OnCloseUpClosed does that and writes the note,
        // so closing by this click and closing in another way have the same result.
        if (closeUp != nullptr) closeUp->Close();
        SetSceneBool(kNewspaperUsedKey, true);
        RefreshNewspaper(kStepFade);
    } else if (name == kStatueClick) {
        auto* panel = dynamic_cast<InventoryPanel*>(GetInventoryPanel());
        // Pearls that do not pass HasFullItem, or a panel that is not an InventoryPanel, end in
        // the last branch with the wrong-item answer.
        if (held == kEmbankmentPearls && panel != nullptr && panel->HasFullItem(kEmbankmentPearls)) {
            PlaySound("CH1-CityEmbankment/jewel_insert");
            // Saved before the star falls: if the player quits during the delay, RefreshStatue
            // shows it already on the ground at the next entry.
            SetSceneBool(kPearlsUsedKey, true);
            // Stays at 1 through the delay and the fall; MorgenLanded sets it back to 0.
            SetGuiLevel(1);
            panel->ConsumeHandItem();
            if (closeUp != nullptr) {
                closeUp->HideObject(kStatuePatch2, kStepFade);
                closeUp->HideObject(kStatuePatch1, kStepFade);
            }
            PostSceneEvent(kEventMorgenFalls, 1.0f);
        } else if (held == kEmbankmentNothing) {
            HoMsg::ShowWrongItem(L"BB_CH1_CITYEMBANKMEN_STATUE_CLICK_EMPTY_CU", 0.0f);
        } else {
            SayWrongItem();
        }
    } else if (name == kDoorPartCatcher) {
        // Taken once: a click while the close-up fades out gives nothing more.
        if (held != kEmbankmentNothing || GetSceneBool(kDoorPartPickUpKey, false)) return;
        // Set before RefreshWindow, which then hides the part and disables its catcher while the
        // close-up is still fading.
        SetSceneBool(kDoorPartPickUpKey, true);
        GiveItem(kVioletDoorPart);
        if (closeUp != nullptr && GetCurrentCloseUpName() == kWindowCloseUp)
            closeUp->CloseAfterDelay(kStepFade);
        RefreshWindow();
    }
}

void CH1_CityEmbankment::OnCloseUpOpened(const std::string& closeUpName) {
    KeySceneBase::OnCloseUpOpened(closeUpName);
    CloseUpLoaderBase* closeUp = GetCurrentCloseUp();
    if (closeUpName == kWindowCloseUp) {
        // Hidden first in every case; the branches below decide whether it is shown again.
        if (closeUp != nullptr) closeUp->HideObject(kDoorPart, 0.0f);
        if (!GetSceneBool(kWindowMoviePlayedKey, false)) {
            SetGuiLevel(1);
            if (closeUp != nullptr) {
                closeUp->ShowObject(kDoorPart, 0.0f);
                // The part is visible during the movie but cannot be taken until WindowMovieDone
                // enables its catcher.
                closeUp->DisableCatcher(kDoorPartCatcher);
            }
            // Saved at the start of the movie, not at its end. After a quit halfway, the next
            // opening goes straight to the door part, and InitScene adds the note that
            // WindowMovieDone would have written.
            SetSceneBool(kWindowMoviePlayedKey, true);
            Tide::StopAmbient();
            PlayAmbientLoop(kEmbankmentWindowMusic, false);
            if (closeUp != nullptr && closeUp->FindMovieObj(kEmbankmentWindowMovie) != nullptr)
                closeUp->PlayMovie(kEmbankmentWindowMovie, 0.3f);
            else
                WindowMovieDone(); // without the movie the window is seen at once
        } else {
            HoMsg::ShowWrongItem(L"BB_CH1_CITYEMBANKMEN_WINDOW_OPEN_CU", 0.0f);
            RefreshWindow();
        }
    } else if (closeUpName == kNewspaperCloseUp) {
        HoMsg::ShowText(L"BB_CH1_CITYEMBANKMEN_NEWSPAPER_OPEN_CU", 0.0f);
    } else if (closeUpName == kStatueCloseUp) {
        HoMsg::ShowWrongItem(L"BB_CH1_CITYEMBANKMEN_STATUE_OPEN_CU", 0.0f);
    }
}

// Giving the newspaper has no check of its own for a second time; it relies on RefreshNewspaper
// having disabled the catcher that leads to the close-up.
void CH1_CityEmbankment::OnCloseUpClosed(std::string closeUpId) {
    KeySceneBase::OnCloseUpClosed(closeUpId);
    if (closeUpId == kNewspaperCloseUp) {
        // Reading the newspaper or only looking at it keeps it; its close-up does not open again.
        SetSceneBool(kNewspaperUsedKey, true);
        JournalSystem::AddNote(true, kNoteNewspaper, this);
        GiveItem(kGazeta);
        RefreshNewspaper(kStepFade);
    } else if (closeUpId == kWindowCloseUp) {
        // Brings the curtain patch and window light outside into line with the movie flag,
        // whichever way the close-up was left.
        RefreshHouse(0.0f);
    }
}

// ---- Animations and movies ----

void CH1_CityEmbankment::MorgenLanded() {
    SetGuiLevel(0);
    // The pearls flag is already set by now, so this enables the star's catcher, holds the last
    // frame of the fall and marks the hint done.
    RefreshStatue(0.0f);
}

void CH1_CityEmbankment::OnVaoFinished(VertexAnimObj* obj) {
    KeySceneBase::OnVaoFinished(obj);
    // The wide text has to match kMorgenFallenVao; if the two differ, the end of the fall goes
    // unnoticed and the GUI level stays at 1.
    if (obj != nullptr && obj->GetName() == L"FallenMorgenshtern_VAO") MorgenLanded();
}

// Reached from OnMovieFinished, or directly from OnCloseUpOpened when the movie is missing. It
// undoes what the opening set up: the GUI level returns to 0, the door part becomes clickable and
// the city ambient replaces the window music.
void CH1_CityEmbankment::WindowMovieDone() {
    SetGuiLevel(0);
    CloseUpLoaderBase* closeUp = GetCurrentCloseUp();
    if (closeUp != nullptr && GetCurrentCloseUpName() == kWindowCloseUp) {
        closeUp->EnableCatcher(kDoorPartCatcher);
        if (MovieObj* movie = closeUp->FindMovieObj(kEmbankmentWindowMovie)) {
            movie->StopMovie(-1.0f);
            // The stopped movie fades over a quarter of a second, uncovering the window beneath
            // it.
            movie->FadeTo(0, 0.25f, Linear);
        }
    }
    HoMsg::ShowText(L"BB_CH1_CITYEMBANKMEN_WINDOW_OPEN_CU", 0.0f);
    JournalSystem::AddNote(true, kNoteWindow, this);
    RefreshHouse(kStepFade);
    RefreshWindow();
    Tide::StopAmbient();
    PlayAmbientLoop(kEmbankmentCityAmbient, false);
}

void CH1_CityEmbankment::OnMovieFinished(MovieObj* movie) {
    KeySceneBase::OnMovieFinished(movie);
    if (movie == nullptr) return;
    if (movie->GetName() == L"DOLORES_MOV") {
        WindowMovieDone();
    } else if (movie->GetName() == L"START_MOV") {
        // The end of the movie only flags the monolog as finished; clearing up the scene is left
        // to OnMonologLinesDone.
        m_monolog.SetFinishFlag();
        Tide::StopAmbient();
        PlayAmbientLoop(kEmbankmentCityAmbient, false);
    }
}

// ---- The opening cut-scene ----

void CH1_CityEmbankment::OnMonologFirstLine(int id) {
    KeySceneBase::OnMonologFirstLine(id);
    if (id != kOpeningMonolog) return;
    hideWorld = false;
    PlayMovie(kStartMovie, 0.0f);
    Tide::StopAmbient();
    PlayAmbientLoop(kEmbankmentCutSceneMusic, false);
}

void CH1_CityEmbankment::OnMonologLineShown(int id, int line) {
    KeySceneBase::OnMonologLineShown(id, line);
    // The range check protects the two-element voice array.
    if (id == kOpeningMonolog && line >= 0 && line < 2) PlayVoice(kEmbankmentVoices[line]);
}

void CH1_CityEmbankment::OnMonologLineDone(int id, int line) {
    KeySceneBase::OnMonologLineDone(id, line);
    // Not limited to the opening monolog: the voice is stopped after a line of any monolog in this
    // scene.
    StopVoice();
}

void CH1_CityEmbankment::OnMonologLinesDone(int id) {
    KeySceneBase::OnMonologLinesDone(id);
    if (id != kOpeningMonolog) return;
    hideWorld = false;
    // The one place that clears the first-visit flag; from here on InitScene takes its other
    // branch.
    SetSceneBool(kFirstLoadKey, false);
    // The lines can be over while the movie is still running, so it is stopped before it is
    // hidden.
    if (auto* movie = FindObjectAs<MovieObj>(kStartMovie)) movie->StopMovie(-1.0f);
    HideObject(kStartMovie, 0.0f, 0.0f);
    if (auto* persons = FindObjectAs<VertexAnimObj>(kPersonsVao)) persons->StopAnimation(false);
    HideObject(kPersonsVao, 0.0f, 0.0f);
    DisableCatcher(kStartCatcher);
    if (GetHardMode() == 0) HoMsg::ShowText(L"BB_CH1_CITYEMBANKMEN_OPEN_LOC_AFTER_CUT_SCENE", 0.0f);
    Tide::StopAmbient();
    PlayAmbientLoop(kEmbankmentCityAmbient, true);
    JournalSystem::AddNote(true, kNoteCutScene, this);
    PlayActionMusic();
}

void CH1_CityEmbankment::OnMonologClosed(int id) {
    KeySceneBase::OnMonologClosed(id);
    // Releasing the reference ends the block on the start catcher's click.
    if (id == kOpeningMonolog) m_monolog.Reset();
    // Stops a voice still playing if the monolog is closed in the middle of a line.
    StopVoice();
}

} // namespace Tide
