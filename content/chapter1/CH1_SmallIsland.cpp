/*
 * Runs a scene where the player takes a medallion from a hand, cleans a spade on a stone, digs
 * away the sand and leaves by whistling to the dolphin. Progress lives in saved scene values, a
 * medallion flag and a shovel state, which the refresh routines turn into catchers, visible
 * objects, hints and tutorial steps. Clicks start a monologue or an animation; the callbacks at
 * its end write the new state, and a refresh follows. Cleaning and digging raise the GUI level to
 * 1 at the start, and their finishing methods put it back to 0. ContinueTutorial then picks the
 * next tutorial step from what has been done.
 */
#include "content/chapter1/CH1_SmallIsland.h"

#include "app/GameAppServices.h"
#include "core/NamedValueStore.h"
#include "content/chapter1/CH1_SmallIslandTutorialListener.h"
#include "content/shared/LocationState.h"
#include "framework/EaseType.h"
#include "framework/SoundEffectTable.h"
#include "hints/HintSystem.h"
#include "hud/HoMsg.h"
#include "hud/InventoryPanel.h"
#include "menus/YesNoDlg.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/MagicParticleEffect.h"
#include "scenes/MovieObj.h"
#include "scenes/SceneAmbient.h"
#include "scenes/SceneManager.h"
#include "scenes/Tutorial.h"
#include "scenes/VertexAnimObj.h"

#include <vector>

namespace Tide {

namespace {

// The click handlers compare these as whole strings with the name they receive, so the odd
// spelling CATHCER has to stay as it is.
constexpr const char* kMedallionCatcher = "CATHCER_MEDALLION";
constexpr const char* kIslandCatcher = "CATHCER_ISLAND";
constexpr const char* kSandCatcher = "CATCHER_SAND";
constexpr const char* kShovelCloseUpCatcher = "CATCHER_SHOVELCU";
constexpr const char* kIslandHoCatcher = "CATCHER_HO";
constexpr const char* kDolphinCatcher = "CATCHER_DOLPHIN";
constexpr const char* kStoneCatcher = "CATCHER_STONE";

constexpr const char* kShovelPickUp = "inv_CH1-SPADE-WITH-SHELL_o";
constexpr const char* kHand = "CH1-SmallIsland_hand_f";
constexpr const char* kHandVao = "HANDWITHAMEDALLION_VAO";
constexpr const char* kHandVao2 = "HANDWITHAMEDALLIONPART2_VAO";
// OnVaoFinished and OnVaoEventBegin compare against wide literals of this name and of SPADE_VAO,
// so a rename must be made there too or the digging and cleaning would never finish.
constexpr const char* kDigVao = "PILESPADE_VAO";
constexpr const char* kDigParticles = "PILESPADE_PTC";
constexpr const char* kSpadeVao = "SPADE_VAO";
constexpr const char* kIslandMovie = "PAMYT_MOVIE";
constexpr const char* kCloseUpBackground = "CH1-SmallIsland-ShovelCU_background_f";

// All five patches are hidden once the sand is dug. The first, sand-1-1, belongs to none of the
// digging's events, so it goes only with that final refresh.
constexpr const char* kSandPatches[] = {"CH1-Small-Island_sand-1-1_f", "CH1-Small-Island_sand-1-2_f",
                                        "CH1-Small-Island_sand-2-1_f", "CH1-Small-Island_sand-2-2_f",
                                        "CH1-Small-Island_sand-2-3_f"};
// InitScene turns the mouse off for these so that they don't take clicks meant for the catchers.
// The close-up's spade animation is not in the list, because RefreshShovel does the same for it
// when the close-up opens.
constexpr const char* kQuietObjects[] = {"DOLPHIN_VAO",
                                         "SEAGULL_VAO",
                                         kDigVao,
                                         "SMALLISLANDENTOURAGE_VAO",
                                         kHandVao,
                                         kHandVao2,
                                         "SmallIslandIdleWater_VAO",
                                         kIslandMovie};

constexpr const wchar_t* kIslandMedallion = L"CH1-MEDALLION";
constexpr const wchar_t* kSpadeWithShell = L"CH1-SPADE-WITH-SHELL";
constexpr const wchar_t* kSpade = L"CH1-SPADE";
constexpr const wchar_t* kIslandWhistle = L"CH1-WHISTLE";
// What HeldItem is compared with for an empty hand. It separates a plain look, which gets its own
// remark, from trying an unsuitable item, which gets SayWrongItem.
constexpr const wchar_t* kIslandNothing = L"NOTHING";

constexpr const wchar_t* kIslandNatureAmbient = L"Res/Sounds/Music/ambients/ambient_nature.ogg";
constexpr const wchar_t* kIslandMemoryMusic = L"Res/Sounds/Music/movies/Pamyat.ogg";

// The digging's events: the sand patches each hides, the animation's new layer (0 keeps it) and
// where the thrown sand starts.
struct DigEvent {
    // Registered on the animation with AddMarker and matched again when OnVaoEventBegin reports
    // it.
    int id;
    std::vector<const char*> patches;
    int layer;
    float x, y;
};

// Built once on the first call and shared by the click that registers the markers and the callback
// that answers them, so the two can't disagree about the ids.
const std::vector<DigEvent>& DigEvents() {
    static const std::vector<DigEvent> events = {
        {-210, {"CH1-Small-Island_sand-2-3_f"}, 25, 931.76f, 350.0f},
        {-220, {"CH1-Small-Island_sand-1-2_f"}, 0, 871.53f, 385.0f},
        {-230, {"CH1-Small-Island_sand-2-2_f"}, 23, 841.41f, 378.0f},
        {-240, {"CH1-Small-Island_sand-1-2_f", "CH1-Small-Island_sand-2-1_f"}, 0, 813.18f, 405.0f},
    };
    return events;
}

// A fade to 0 that takes no time. A null object is accepted, so the result of FindObject can be
// passed straight in.
void FadeOutAtOnce(BaseGameObj* obj) {
    if (obj != nullptr) obj->FadeTo(0, 0.0f, Linear);
}

} // namespace

CH1_SmallIsland::CH1_SmallIsland(TideAppBase* app, const std::string& backSceneId)
    : KeySceneBase(app, backSceneId, true) {
    // The listener places itself in the HUD level and goes with the scene.
    m_tutorialListener = new TutorialListener(this);
}

QuenScene* CH1_SmallIsland::Create(TideAppBase* app) {
    return new CH1_SmallIsland(app, kBackSceneId);
}

// A scene with no saved value counts as kShovelNone. The state moves on to kShovelTaken at the
// pick-up, kShovelClean after the stone and kSandDug after the digging.
int CH1_SmallIsland::GetShovelState() {
    return GetSceneInt(kShovelStateKey, kShovelNone);
}

// Only stores the value. The caller has to run RefreshShovel afterwards, and RefreshHoCatcher as
// well once the sand is dug, or the catchers stay as they were for the old state.
void CH1_SmallIsland::SetShovelState(int value) {
    SetSceneInt(kShovelStateKey, value);
}

bool CH1_SmallIsland::IsMedallionTaken() {
    return GetSceneBool(kMedallionTakenKey, false);
}

// Reopens a hint that was marked done earlier. RefreshHoCatcher needs this because it closes the
// search hint for as long as the search can't be entered. Without the services or a hint system
// nothing happens.
void CH1_SmallIsland::MarkHintUndone(int id) {
    GameAppServices* game = GameAppServices::Get();
    if (game == nullptr) return;
    if (HintSystem* hints = game->GetHintSystem()) hints->SetUndone(id);
}

// ---- Entering ----

void CH1_SmallIsland::InitScene() {
    KeySceneBase::InitScene();
    PlayAmbientLoop(kIslandNatureAmbient, true);
    PlaySound("CH1-SmallIsland/waves_loop");
    LoopSound("CH1-SmallIsland/waves_loop", 5.0f);

    // The memory movie plays above the world, inside the monologue.
    if (BaseGameObj* movie = FindObject(kIslandMovie)) {
        RemoveFromRender(movie);
        AddToRender(movie, 1);
    }
    // Names that are not found in the scene are skipped.
    for (const char* name : kQuietObjects)
        if (BaseGameObj* obj = FindObject(name)) obj->SetMouseEnabled(false);

    // What the digging's event markers are attached to.
    m_markerAnchor = new BaseGameObj(this);
    AddToRender(m_markerAnchor, 0);
    m_markerAnchor->SetSize(1.0f, 1.0f);

    // The scene is rebuilt from the saved values with no fade, so a return after the digging shows
    // the sand already gone.
    RefreshShovel(0.0f, false);
    RefreshHoCatcher();
    RefreshMedallion();

    // Without the medallion there is no tutorial yet; OnItemReceived makes the same first-run
    // choice when the medallion arrives.
    if (!IsMedallionTaken()) return;
    if (GetSceneBool(kFirstRunKey, true)) {
        // The GUI level stays at 1 until kEventAskTutorial puts it back to 0. The flag is cleared
        // before the event is posted, so the pause happens once, and later entries go straight to
        // ContinueTutorial.
        SetGuiLevel(1);
        SetSceneBool(kFirstRunKey, false);
        PostSceneEvent(kEventAskTutorial, kAskDelay);
    } else {
        ContinueTutorial();
    }
}

// ---- Refresh routines ----

void CH1_SmallIsland::RefreshShovel(float fadeTime, bool closeUpOpened) {
    if (!IsMedallionTaken()) {
        DisableCatcher(kShovelCloseUpCatcher);
        DisableCatcher(kSandCatcher);
        return;
    }
    if (closeUpOpened) {
        HoMsg::ShowWrongItem(L"BB_CH1_SMALLISLAND_SHOVEL_OPEN", 0.0f);
        CloseUpLoaderBase* closeUp = GetCurrentCloseUp();
        if (closeUp != nullptr && closeUp->GetCloseUpName() == kShovelCloseUp) {
            if (BaseGameObj* spade = closeUp->FindObject(kSpadeVao)) {
                spade->SetLayer(3);
                float width = 0.0f, height = 0.0f;
                if (BaseGameObj* background = closeUp->FindObject(kCloseUpBackground)) {
                    // The clip area is the background less a margin: a background of 800 by 600
                    // would give 775 by 571. If the background is not found, both sizes stay 0.
                    width = background->GetWidth() - 25.0f;
                    height = background->GetHeight() - 29.0f;
                }
                spade->SetClipRect(433.0f, 317.0f, width, height);
                spade->SetMouseEnabled(false);
            }
        }
    }
    switch (GetShovelState()) {
    case kShovelNone:
    case kShovelTaken:
        // The close-up can be opened even before the spade is picked up. The sand also takes
        // clicks early, and OnCatcherClick answers them with a remark until the clean spade is
        // used.
        EnableCatcher(kSandCatcher);
        EnableCatcher(kShovelCloseUpCatcher);
        break;
    case kShovelClean:
        // The cleaning is done, so the close-up is shut off and only the sand is left to work on.
        DisableCatcher(kShovelCloseUpCatcher);
        EnableCatcher(kSandCatcher);
        break;
    case kSandDug:
        for (const char* patch : kSandPatches)
            HideObject(patch, fadeTime, 0.0f);
        DisableCatcher(kShovelCloseUpCatcher);
        DisableCatcher(kSandCatcher);
        break;
    default:
        break;
    }
}

// Opens the search only when the sand is dug and the search is not complete. Since it reads the
// shovel state, it must run after SetShovelState.
void CH1_SmallIsland::RefreshHoCatcher() {
    if (!IsMedallionTaken()) {
        DisableCatcher(kIslandHoCatcher);
        return;
    }
    const bool open = !IsHidenSceneComplete(kHidenScene) && GetShovelState() == kSandDug;
    if (open) {
        EnableCatcher(kIslandHoCatcher);
        // The else branch marks this hint done even while the sand is still undug, so it has to be
        // reopened here. Tutorial step 5 is switched off and on in the same way, except that a
        // nonzero skip value in the profile keeps it off.
        MarkHintUndone(kHintSearch);
        if (GetProfileInt(kTutorialSkippedIntKey, 0) == 0) Tutorial::EnableStep(5);
    } else {
        DisableCatcher(kIslandHoCatcher);
        MarkHintDone(kHintSearch);
        Tutorial::DisableStep(5);
    }
}

// Before the medallion is taken this shows the hand, starts its two animations and blocks the
// spade's pick-up. Afterwards it only puts the medallion's catcher and the animations away; the
// pick-up gets its mouse back in OnItemReceived.
void CH1_SmallIsland::RefreshMedallion() {
    if (!IsMedallionTaken()) {
        HoMsg::ShowText(L"BB_CH1_SMALLISLAND_AFTER_FIRST_BLASH_BK", 0.0f);
        if (BaseGameObj* shovel = FindObject(kShovelPickUp)) shovel->SetMouseEnabled(false);
        PlayVao(kHandVao2, 0.0f);
        PlayVao(kHandVao, 0.0f);
        EnableCatcher(kMedallionCatcher);
        ShowObject(kHand, 0.0f, 0.0f);
    } else {
        DisableCatcher(kMedallionCatcher);
        FadeOutAtOnce(FindObject(kHandVao));
        FadeOutAtOnce(FindObject(kHandVao2));
    }
}

// ---- Timed events ----

void CH1_SmallIsland::OnEvent(int id) {
    switch (id) {
    case kEventAskTutorial:
        SetGuiLevel(0);
        ContinueTutorial();
        break;
    case kEventLeave:
        ChangeScene(kNextScene, 0.35f);
        break;
    case kEventCleaned:
        FinishCleaning();
        break;
    default:
        break;
    }
}

// ---- Clicks ----

void CH1_SmallIsland::OnCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCatcherClick(name, success);
    const std::wstring held = HeldItem();
    if (name == kDolphinCatcher) {
        // The whistle works only after the digging. Used earlier, it fails this test, is not the
        // empty hand either, and so ends in SayWrongItem.
        if (GetShovelState() == kSandDug && held == kIslandWhistle) {
            PlaySound("whistle");
            MarkHintDone(kHintWhistle);
            // The whistle is let go, not consumed as the spade is after digging. The scene changes
            // only when kEventLeave arrives.
            if (InventoryPanelBase* panel = GetInventoryPanel()) panel->CancelHandItem();
            PostSceneEvent(kEventLeave, kLeaveDelay);
        } else if (held == kIslandNothing) {
            HoMsg::ShowWrongItem(L"BB_CH1_SMALLISLAND_DOLPHIN_CLICK", 0.0f);
        } else {
            SayWrongItem();
        }
    } else if (name == kSandCatcher) {
        if (GetShovelState() == kShovelClean && held == kSpade) {
            PlaySound("CH1-SmallIsland/shovel_sand");
            if (auto* panel = dynamic_cast<InventoryPanel*>(GetInventoryPanel()))
                panel->HideHandItem(kHandItemFade);
            SetGuiLevel(1);
            auto* dig = FindObjectAs<VertexAnimObj>(kDigVao);
            if (dig != nullptr) {
                // The markers go on before playback starts, so that the first event is not missed.
                // They share one anchor because OnVaoEventBegin tells them apart by id alone.
                for (const DigEvent& event : DigEvents())
                    dig->AddMarker(event.id, m_markerAnchor);
                dig->PlayAnimation(0.0f);
            } else {
                // Without the animation the digging ends at once rather than holding the input.
                FinishDigging(nullptr);
            }
            Tutorial::EndStep(4);
            Tutorial::DisableStep(4);
        } else if (held == kSpadeWithShell) {
            PlaySound("CH1-SmallIsland/click_ground");
            HoMsg::ShowWrongItem(L"BB_CH1_SMALLISLAND_SAND_CLICK_SPADE_WITH_SHELL", 0.0f);
        } else if (held == kIslandNothing) {
            PlaySound("CH1-SmallIsland/click_ground");
            HoMsg::ShowWrongItem(L"BB_CH1_SMALLISLAND_SAND_CLICK", 0.0f);
        } else {
            SayWrongItem();
        }
    } else if (name == kIslandCatcher) {
        HoMsg::ShowText(L"BB_CH1_SMALLISLAND_ISLAND_CLICK", 0.0f);
    } else if (name == kMedallionCatcher) {
        const std::vector<MonologLine> lines = {MonologLine{L"", 1000.0f, -1.0f, true, -1.0f}};
        auto* monolog =
            new CutSceneMonolog(this, 2, kMedallionMonolog, lines, this, false, false, true, false);
        // Kept so that OnMovieFinished can end this monologue when the memory movie is over.
        m_monolog = monolog->GetRef();
    }
}

void CH1_SmallIsland::OnCloseUpCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCloseUpCatcherClick(name, success);
    if (name != kStoneCatcher) return;
    const std::wstring held = HeldItem();
    if (held == kSpadeWithShell) {
        CloseUpLoaderBase* closeUp = GetCurrentCloseUp();
        // The stone is worked only inside the shovel close-up, whose spade animation is needed
        // below. Otherwise the click is dropped before the GUI level or the hand item is touched.
        if (closeUp == nullptr || closeUp->GetCloseUpName() != kShovelCloseUp) return;
        PlaySound("CH1-SmallIsland/shovel_clean");
        Tutorial::EndStep(3);
        Tutorial::DisableStep(3);
        SetGuiLevel(1);
        if (auto* panel = dynamic_cast<InventoryPanel*>(GetInventoryPanel()))
            panel->HideHandItem(kHandItemFade);
        // Both branches lead to FinishCleaning: through OnVaoFinished when SPADE_VAO ends, or
        // through kEventCleaned.
        if (closeUp->FindVertexAnimObj(kSpadeVao) != nullptr) {
            closeUp->PlayVao(kSpadeVao, 0.0f);
            BaseGameObj* spade = closeUp->FindObject(kSpadeVao);
            RemoveFromRender(spade);
            AddToRender(spade, 1);
        } else {
            // A close-up without the animation: the knock takes its usual time, then ends as the
            // animation's end would, so the input lock does not outlive the step.
            PostSceneEvent(kEventCleaned, kCleanSeconds);
        }
    } else if (held == kIslandNothing) {
        PlaySound("CH1-SmallIsland/click_rock");
        HoMsg::ShowWrongItem(L"BB_CH1_SMALLISLAND_SHOVEL_CLICK", 0.0f);
    } else {
        SayWrongItem();
    }
}

void CH1_SmallIsland::OnCloseUpOpened(const std::string& closeUpName) {
    KeySceneBase::OnCloseUpOpened(closeUpName);
    if (closeUpName != kShovelCloseUp) return;
    Tutorial::EndStep(2);
    // Step 2 has to be disabled before ContinueTutorial, which takes the first step still
    // available and would otherwise start step 2 again instead of reaching step 3.
    Tutorial::DisableStep(2);
    ContinueTutorial();
    RefreshShovel(0.0f, true);
}

void CH1_SmallIsland::OnItemPickedUp(PickUpObject* object, std::wstring itemId) {
    KeySceneBase::OnItemPickedUp(object, itemId);
    if (itemId != kSpadeWithShell) return;
    // The state is stored before the refresh that reads it. The hint marked here is also what lets
    // ContinueTutorial offer steps 2 and 3.
    SetShovelState(kShovelTaken);
    MarkHintDone(kHintTakeSpade);
    RefreshShovel(0.0f, false);
    Tutorial::EndStep(0);
    Tutorial::DisableStep(0);
}

void CH1_SmallIsland::OnItemReceived(std::wstring id) {
    KeySceneBase::OnItemReceived(id);
    if (id == kIslandMedallion) {
        // These refreshes branch on the saved medallion flag, so they open up the island only once
        // OnMonologClosed has set it.
        RefreshShovel(0.0f, false);
        RefreshHoCatcher();
        RefreshMedallion();
        if (BaseGameObj* shovel = FindObject(kShovelPickUp)) shovel->SetMouseEnabled(true);
        if (GetSceneBool(kFirstRunKey, true)) {
            SetGuiLevel(1);
            SetSceneBool(kFirstRunKey, false);
            PostSceneEvent(kEventAskTutorial, kAskDelay);
        } else {
            ContinueTutorial();
        }
    } else if (id == kSpade || id == kSpadeWithShell) {
        // Receiving either spade moves the tutorial on. For the clean one, FinishCleaning has
        // already marked the hint that step 4 waits for.
        ContinueTutorial();
    }
}

// ---- Animations and the movie ----

void CH1_SmallIsland::FinishCleaning() {
    MarkHintDone(kHintCleanSpade);
    auto* panel = dynamic_cast<InventoryPanel*>(GetInventoryPanel());
    if (panel != nullptr) {
        panel->ConsumeHandItem();
        // Undoes the HideHandItem made when the stone was clicked, after the old spade has been
        // consumed.
        panel->ShowHandItem(kHandItemFade);
        panel->AddItem(kSpade, 0.0f, 0.0f, 0.0f, 0.0f, false);
    }
    CloseUpLoaderBase* closeUp = GetCurrentCloseUp();
    const bool shovelOpen = closeUp != nullptr && closeUp->GetCloseUpName() == kShovelCloseUp;
    if (shovelOpen)
        if (BaseGameObj* spade = closeUp->FindObject(kSpadeVao)) spade->FadeTo(0, kHandItemFade, Linear);
    SetGuiLevel(0);
    SetShovelState(kShovelClean);
    RefreshShovel(0.0f, false);
    // Closed last, after the spade's fade has been started and the new state is stored.
    if (shovelOpen) closeUp->Close();
}

void CH1_SmallIsland::OnVaoFinished(VertexAnimObj* obj) {
    KeySceneBase::OnVaoFinished(obj);
    if (obj == nullptr) return;
    if (obj->GetName() == L"SPADE_VAO")
        FinishCleaning();
    else if (obj->GetName() == L"PILESPADE_VAO")
        FinishDigging(obj);
}

// The animation may be null when the scene has none; then only its fade is skipped, and the spade,
// state, hints and tutorial are handled as usual.
void CH1_SmallIsland::FinishDigging(VertexAnimObj* dig) {
    if (InventoryPanelBase* panel = GetInventoryPanel()) panel->ConsumeHandItem();
    if (dig != nullptr) dig->FadeTo(0, kHandItemFade, Linear);
    SetGuiLevel(0);
    MarkHintDone(kHintDig);
    SetShovelState(kSandDug);
    RefreshShovel(0.0f, false);
    // Must come before ContinueTutorial: it enables tutorial step 5, which was off while the sand
    // covered the search.
    RefreshHoCatcher();
    Tutorial::EndStep(4);
    Tutorial::DisableStep(4);
    ContinueTutorial();
}

void CH1_SmallIsland::OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) {
    KeySceneBase::OnVaoEventBegin(obj, marker, eventId, frame);
    if (obj == nullptr || obj->GetName() != L"PILESPADE_VAO") return;
    // An id that is not in the table changes nothing. Event -240, for example, hides sand-1-2 and
    // sand-2-1, keeps the layer and moves the thrown sand to 813.18, 405.
    for (const DigEvent& event : DigEvents()) {
        if (event.id != eventId) continue;
        for (const char* patch : event.patches)
            HideObject(patch, 0.25f, 0.0f);
        if (event.layer != 0) obj->SetLayer(event.layer);
        // One particle effect serves all the events, so it is moved to the event's own place each
        // time.
        StartParticleEffect(kDigParticles, 1.0f);
        if (auto* sand = FindObjectAs<MagicParticleEffect>(kDigParticles)) {
            sand->SetPositionXY(event.x, event.y);
            sand->SetTimeJump(2.0f);
        }
    }
}

void CH1_SmallIsland::OnMovieFinished(MovieObj* movie) {
    KeySceneBase::OnMovieFinished(movie);
    // The movie's end is what finishes the monologue, and the monologue's later callbacks then
    // clear the movie away and hand over the medallion.
    if (movie != nullptr && movie->GetName() == L"PAMYT_MOVIE") m_monolog.SetFinishFlag();
}

// ---- The medallion's memory ----

void CH1_SmallIsland::OnMonologFirstLine(int id) {
    KeySceneBase::OnMonologFirstLine(id);
    if (id != kMedallionMonolog) return;
    PlayMovie(kIslandMovie, 0.3f);
    PlayAmbientLoop(kIslandMemoryMusic, false);
    // The medallion flag is not set until the monologue closes, so this normally takes the untaken
    // branch and plays the hand's animations again.
    RefreshMedallion();
}

void CH1_SmallIsland::OnMonologLinesDone(int id) {
    KeySceneBase::OnMonologLinesDone(id);
    if (id != kMedallionMonolog) return;
    FadeOutAtOnce(FindObject(kHandVao));
    FadeOutAtOnce(FindObject(kHandVao2));
    if (auto* movie = FindObjectAs<MovieObj>(kIslandMovie)) {
        movie->FadeTo(0, 0.4f, Linear);
        movie->StopMovie(0.5f);
    }
    HoMsg::ShowText(L"BB_CH1_SMALLISLAND_START", 0.0f);
    // The memory music is stopped first, then the nature loop takes over again.
    Tide::StopAmbient();
    PlayAmbientLoop(kIslandNatureAmbient, true);
}

void CH1_SmallIsland::OnMonologClosed(int id) {
    KeySceneBase::OnMonologClosed(id);
    if (id != kMedallionMonolog) return;
    if (InventoryPanelBase* panel = GetInventoryPanel())
        panel->AddItem(kIslandMedallion, 0.0f, 0.0f, 0.0f, 0.0f, false);
    // From here on the scene counts as past its opening. The catchers are not refreshed here but
    // in OnItemReceived, when the medallion reaches the inventory.
    SetSceneBool(kMedallionTakenKey, true);
    MarkHintDone(kHintMedallion);
}

// ---- The tutorial ----

void CH1_SmallIsland::ContinueTutorial() {
    if (!IsMedallionTaken()) return;
    if (!GetProfileBool(kTutorialAskedKey, false)) {
        m_tutorialDialog = new YesNoDlg(this, 1, kTutorialDialog, this, L"TT_TUTORIAL_DLG_CAPTION",
                                        L"TT_TUTORIAL_QUERY_DLG_TEXT", L"TT_YES", L"TT_NO");
        // Nothing starts until the question is answered; OnYesNo calls back in here.
        return;
    }
    if (GetProfileBool(kTutorialSkippedKey, false)) return;
    auto available = [](int step) { return !Tutorial::IsStepDisabled(step); };
    auto done = [](int id) {
        GameAppServices* game = GameAppServices::Get();
        HintSystem* hints = game != nullptr ? game->GetHintSystem() : nullptr;
        // Without a hint system nothing counts as done, so only steps 0 and 1 could start.
        return hints != nullptr && hints->IsDone(id);
    };
    if (available(0)) {
        Tutorial::StartStep(0, "");
    } else if (available(1)) {
        Tutorial::StartStep(1, "");
    } else if (available(2) && done(kHintTakeSpade)) {
        Tutorial::StartStep(2, "");
    } else if (available(3) && done(kHintTakeSpade)) {
        CloseUpLoaderBase* closeUp = GetCurrentCloseUp();
        // Step 3 needs the shovel close-up open. If it is not, no step starts, and steps 4 and 5
        // are not tried either.
        if (closeUp != nullptr && closeUp->GetCloseUpName() == kShovelCloseUp) Tutorial::StartStep(3, "");
    } else if (available(4) && done(kHintCleanSpade)) {
        Tutorial::StartStep(4, "");
    } else if (available(5) && done(kHintDig)) {
        Tutorial::StartStep(5, "");
    }
}

void CH1_SmallIsland::OnYesNo(int id, bool yes) {
    (void)id;
    m_tutorialDialog = nullptr;
    // Stored before ContinueTutorial runs, which would otherwise open the same question again.
    SetProfileBool(kTutorialAskedKey, true);
    if (!yes) Tutorial::SkipTutorial();
    ContinueTutorial();
}

} // namespace Tide
