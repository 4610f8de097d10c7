/*
 * Runs a wharf location whose look is rebuilt from saved bools rather than from members. Entering
 * first turns the harpoon game's result into a saved step, then draws the submarine, the girder
 * and the trawler from what is saved. A click in the trawler's close-up saves its step before
 * UpdateTrawlerCloseUp redraws, because that routine reads the saved steps back. The engine button
 * leads through a timed event to a monologue that carries the battle movie: the monologue's
 * callbacks start and stop the movie, and the movie's end finishes the monologue.
 */
#include "content/chapter3/CH3_Wharf.h"

#include "core/CommonHelpers.h"
#include "core/NamedValueStore.h"
#include "content/shared/LocationState.h"
#include "engine/KLog.h"
#include "framework/EaseType.h"
#include "framework/SoundEffectTable.h"
#include "framework/cHeavenClouds.h"
#include "hints/HintGraph.h"
#include "hud/HoMsg.h"
#include "hud/InventoryPanel.h"
#include "hud/JournalSystem.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/DifficultyMode.h"
#include "scenes/MagicParticleEffect_ext.h"
#include "scenes/MovieObj.h"
#include "scenes/SceneAmbient.h"
#include "scenes/VertexAnimObj.h"

#include <vector>

namespace Tide {

namespace wharf {

// Scene catchers.
constexpr const char* kBridgeCatcher = "CATCHER_BROKEN_BRIDGE";
constexpr const char* kBoatCatcher = "CATCHER_BOAT";
constexpr const char* kHarpoonCatcher = "HARPOON_MG";
constexpr const char* kSearchCatcher = "CATCHER_HO";
constexpr const char* kTrawlerCatcher = "CATCHER_TRALSHIK_CU";
constexpr const char* kVillageTeleport = "FISHING_VILLAGE_TELEPORT";
constexpr const char* kSchoonerTeleport = "FISHING_VASCOS_SCHOONER_TELEPORT";

// Pictures and animations of the wharf.
constexpr const char* kHarpoonBefore = "CH3-Wharf_harpoon1_f";
constexpr const char* kHarpoonAfter = "CH3-Wharf_harpoon2_f";
constexpr const char* kGirder = "CH3-Wharf_balka-after-mg_f";
constexpr const char* kStickVao = "Stick_VAO";
constexpr const char* kSubmarineVao = "Submarine_VAO";
constexpr const char* kSubmarineIdleVao = "SubmarineIdle_VAO";
constexpr const char* kStairs = "CH3-Wharf_stairs_f";
constexpr const char* kDrownStairs = "CH3-Wharf_drown-stairs_f";
// What goes with the trawler.
constexpr const char* kTrawlerParts[] = {"Mine_VAO", "CH3-Wharf_lodka_f", "CH3-Wharf_lamp-light_lm2",
                                         "CH3-Wharf_ball-light_lm2", "EntourageFlag"};
constexpr const char* kBattleMovie = "BATTLE";

// The trawler's close-up.
constexpr const char* kAddItemsCatcher = "CATHCER_ADD_ITEMS";
constexpr const char* kPushCatcher = "CATHCER_PUSH_BTN";
constexpr const char* kPressedButton = "CH3-Wharf-CU-tralshik_pressed-button_f";
constexpr const char* kMapPicture = "CH3-Wharf-CU-tralshik_map_f";
constexpr const char* kFuelPatch = "CH3-Wharf-CU-tralshik_fuel-patch_f";
constexpr const char* kRedLamp = "CH3-Wharf-CU-tralshik_red-lamp_lm2";
constexpr const char* kGreenLamp = "CH3-Wharf-CU-tralshik_green-lamp_lm2";
constexpr const char* kCanisterVao = "Canister_VAO";
constexpr const char* kLiquidVao = "Liqid_VAO";
constexpr const char* kFuelParticles = "Fuel";

// HeldItem is compared with this to find out whether the hand is empty.
constexpr const wchar_t* kNothing = L"NOTHING";
constexpr const wchar_t* kNatureAmbient = L"Res/Sounds/Music/ambients/ambient_nature.ogg";
constexpr const wchar_t* kTrawlerMusic = L"Res/Sounds/Music/ambients2/tralshik.ogg";

// The states of the harpoon game as ReactToHarpoonGame receives them. The values do not follow the
// order of play: 0 is in play, 1 is won and 2 is not started.
constexpr int kStateNotStarted = 2;
constexpr int kStateInPlay = 0;
constexpr int kStateWonWithoutInventory = 3;
constexpr int kStateWonWithInventory = 4;
constexpr int kStateWon = 1;
constexpr int kHardcore = 2;
constexpr float kStepFade = 0.25f;

// A step that was never saved counts as not done.
bool Step(const wchar_t* key) {
    return GetSceneBool(key, false);
}

} // namespace wharf

using namespace wharf;

CH3_Wharf::CH3_Wharf(TideAppBase* app, const std::string& backSceneId)
    : KeySceneBase(app, backSceneId, true) {}

QuenScene* CH3_Wharf::Create(TideAppBase* app) {
    return new CH3_Wharf(app, kBackSceneId);
}

// ---- Entering ----

void CH3_Wharf::InitScene() {
    KeySceneBase::InitScene();
    PlayAmbientLoop(kNatureAmbient, true);
    LoopSound("CH3-Wharf/water_laps_boat_loop", 1.0f);
    // Read before ShowSubmarine, which sets this key on the first arrival. Read later, it would be
    // true on that visit too, and the note would come at once instead of at the end of the
    // surfacing animation.
    const bool surfacedBefore = Step(kSubmarineKey);
    // Must run before ShowHarpoonResult: a fresh win is saved here and read there.
    ReactToHarpoonGame();
    ShowSubmarine();
    ShowHarpoonResult();
    if (IsHidenSceneComplete(kSearchId)) {
        DisableCatcher(kSearchCatcher);
        MarkHintDone(kHintSearch);
    }
    CreateClouds();
    UpdateTrawlerCloseUp(0.0f, false);
    // The submarine's arrival cut short by a quit gives its note now.
    if (surfacedBefore) JournalSystem::AddNote(true, kNoteSubmarine, this);
}

// Only kStateWon saves the win key, the one ShowHarpoonResult goes by; the two inventory states
// just switch off the broken bridge's catcher.
void CH3_Wharf::ReactToHarpoonGame() {
    // Each state of the harpoon game is answered once per saved game.
    switch (TakeMiniGameStateOnce(kMiniGameId)) {
    case kStateNotStarted:
        break;
    case kStateInPlay:
        SetSceneBool(kMiniGameSeenKey, true);
        break;
    case kStateWonWithoutInventory:
    case kStateWonWithInventory:
        DisableCatcher(kBridgeCatcher);
        break;
    case kStateWon:
        SetSceneBool(kHarpoonWonKey, true);
        HintGraph::Close(L"CH1-VascoResidence", L"CH1-VascoRoom");
        break;
    default:
        break;
    }
}

void CH3_Wharf::ShowSubmarine() {
    // The submarine waits off the wharf from the theft of the source until the sea hall is entered.
    if (GetProfileBool(kSeaHallVisitedKey, false) || !GetProfileBool(kSourceStolenKey, false)) return;
    if (!Step(kSubmarineKey)) {
        // Saved when the animation starts, not when it ends, so an arrival broken off by a quit is
        // not played again: the next entry goes straight to the idle animation.
        SetSceneBool(kSubmarineKey, true);
        PlayVao(kSubmarineVao, 0.0f);
        HoMsg::ShowWrongItem(L"BB_C3_WHARF_SUBMARINE_ARRIVES", 0.0f);
    } else {
        PlayVao(kSubmarineIdleVao, 0.0f);
    }
}

// Sets both outcomes in full, since it runs at each entry. The girder and the way to the village
// go together: the teleport is enabled only along with the girder.
void CH3_Wharf::ShowHarpoonResult() {
    if (Step(kHarpoonWonKey)) {
        HideObject(kHarpoonBefore, 0.0f, 0.0f);
        ShowObject(kHarpoonAfter, 0.0f, 0.0f);
        DisableCatcher(kHarpoonCatcher);
        ShowObject(kGirder, 0.0f, 0.0f);
        EnableCatcher(kVillageTeleport);
        HideObject(kStickVao, 0.0f, 0.0f);
        DisableCatcher(kBridgeCatcher);
    } else {
        ShowObject(kHarpoonBefore, 0.0f, 0.0f);
        HideObject(kHarpoonAfter, 0.0f, 0.0f);
        HideObject(kGirder, 0.0f, 0.0f);
        DisableCatcher(kVillageTeleport);
    }
}

void CH3_Wharf::CreateClouds() {
    auto* clouds = new cHeavenClouds(this);
    clouds->AddCloudImage({"IMAGE_OUTDOOR_CLOUDS_4", 384.0f, 214.0f, false});
    clouds->AddCloudImage({"IMAGE_OUTDOOR_CLOUDS_5", 426.0f, 230.0f, false});
    clouds->AddCloudImage({"IMAGE_OUTDOOR_CLOUDS_7", 458.0f, 296.0f, false});
    clouds->SetInitialCount(5);
    clouds->mSpawnDelayMin = 20.0f;
    clouds->mSpawnDelayMax = 30.0f;
    clouds->SetCloudLayer(29);
    clouds->SetHeightRange(10.0f, 60.0f);
    clouds->SetSpeedRange(0.02f, 0.03f);
    clouds->Start();
}

// ---- The trawler ----

void CH3_Wharf::UpdateTrawlerCloseUp(float fadeTime, bool announce) {
    const bool map = Step(kMapAddedKey);
    const bool fuel = Step(kFuelAddedKey);
    // The greeting is left out in one case only: hardcore with both the map and the fuel in.
    // Hardcore with just the map still greets, and so do the other modes even when both are in.
    if (announce && (GetHardMode() != kHardcore || !(map && fuel)))
        HoMsg::ShowWrongItem(L"BB_C3_WHARF_TRALSHIK_CU_OPEN", 0.0f);

    CloseUpLoaderBase* closeUp = OpenedCloseUp(kTrawlerCloseUp);
    if (closeUp != nullptr) {
        closeUp->HideObject(kPressedButton, 0.0f);
        // The push catcher starts disabled on each call and comes back below only when map and
        // fuel are both in, whichever came first.
        closeUp->DisableCatcher(kPushCatcher);
    }
    DisableCatcher(kSchoonerTeleport);
    HideObject(kDrownStairs, 0.0f, 0.0f);
    if (closeUp != nullptr) {
        if (map)
            closeUp->ShowObject(kMapPicture, fadeTime);
        else
            closeUp->HideObject(kMapPicture, 0.0f);
        if (fuel) {
            closeUp->HideObject(kRedLamp, 0.0f);
            closeUp->ShowObject(kGreenLamp, 0.0f);
            // The liquid stands at the end of its animation, so a close-up opened later shows the
            // fuel already poured.
            closeUp->ShowVaoLastFrame(kLiquidVao, 0.0f);
        } else {
            closeUp->ShowObject(kRedLamp, 0.0f);
            closeUp->HideObject(kGreenLamp, 0.0f);
        }
        if (map && fuel) {
            // With both items in, the two catchers change places: nothing more can be added and
            // the button can be pushed.
            closeUp->DisableCatcher(kAddItemsCatcher);
            closeUp->EnableCatcher(kPushCatcher);
        }
    }
    // Up to the button the reset above stands: the way to the schooner stays shut and the drowned
    // stairs stay hidden.
    if (!Step(kButtonPushedKey)) return;
    if (closeUp != nullptr) closeUp->Close();
    DisableCatcher(kTrawlerCatcher);
    // From here on the trawler has left: its parts, its catcher and the boat's go, the drowned
    // stairs replace the whole ones, and the schooner's teleport opens.
    EnableCatcher(kSchoonerTeleport);
    ShowObject(kDrownStairs, 0.0f, 0.0f);
    HideObject(kStairs, 0.0f, 0.0f);
    for (const char* part : kTrawlerParts)
        HideObject(part, 0.0f, 0.0f);
    DisableCatcher(kBoatCatcher);
}

// ---- Clicks ----

void CH3_Wharf::OnCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCatcherClick(name, success);
    // These texts answer an empty hand only; a click with an item in hand ends with the base
    // class's handling.
    if (HeldItem() != kNothing) return;
    if (name == kBridgeCatcher)
        HoMsg::ShowText(L"BB_C3_WHARF_BROKEN_BRIDGE", 0.0f);
    else if (name == kBoatCatcher)
        HoMsg::ShowText(L"BB_C3_WHARF_TRALSHIK_BOAT", 0.0f);
}

void CH3_Wharf::OnCloseUpCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCloseUpCatcherClick(name, success);
    CloseUpLoaderBase* closeUp = OpenedCloseUp(kTrawlerCloseUp);
    // The catchers below belong to the trawler's close-up, so a click from another one stops here.
    if (closeUp == nullptr) return;
    const std::wstring held = HeldItem();
    InventoryPanelBase* panel = GetInventoryPanel();
    if (name == kAddItemsCatcher) {
        if (held == kMap) {
            if (panel != nullptr) panel->ConsumeHandItem();
            PlaySound("CH3-Wharf/insert_card");
            SetGuiLevel(1);
            SetGuiLevelDelayed(0, kStepFade);
            // The step has to be saved before the update, which reads it back. If the fuel is
            // already in, this same call enables the engine button.
            SetSceneBool(kMapAddedKey, true);
            MarkHintDone(kHintMap);
            UpdateTrawlerCloseUp(kStepFade, false);
        } else if (held == kFuel) {
            if (panel != nullptr) panel->ConsumeHandItem();
            PlaySound("CH3-Wharf/pour_gasoline");
            // Saved at the start of the pouring, so a quit halfway keeps the fuel that has left
            // the inventory. The lamp stays red until EndPouring runs the update.
            SetSceneBool(kFuelAddedKey, true);
            MarkHintDone(kHintFuel);
            // Level 1 lasts until EndPouring, which is reached when the canister's animation
            // finishes.
            SetGuiLevel(1);
            closeUp->PlayVao(kCanisterVao, 0.0f);
            closeUp->PlayVao(kLiquidVao, 0.0f);
            PostSceneEvent(kEventFuel, 1.5f);
            if (closeUp->FindVertexAnimObj(kCanisterVao) == nullptr) {
                // Without the canister's animation nothing would end the pouring: it ends at once.
                logMessage(
                    "CH3_Wharf : WARNING : the trawler's close-up has no \"%s\"; the fuel is in at once",
                    kCanisterVao);
                EndPouring();
            }
        } else if (held == kNothing) {
            // The catcher is switched off once both items are in, so with the fuel in only the map
            // can be missing. The general text covers both the untouched trawler and one that has
            // only the map.
            HoMsg::ShowWrongItem(Step(kFuelAddedKey) ? L"BB_C3_WHARF_TRALSHIK_CU_ADD_MAP"
                                                     : L"BB_C3_WHARF_TRALSHIK_CU_ADD_ITEMS",
                                 0.0f);
        } else {
            SayWrongItem();
        }
    } else if (name == kPushCatcher) {
        // The engine is started once: a second click while the trawler leaves does nothing more.
        if (held != kNothing || Step(kButtonPushedKey)) return;
        PlaySound("CH3-Wharf/button_boat");
        // Saved before the movie starts: if the game is quit during it, the next InitScene shows
        // the wharf with the trawler gone and the way to the schooner open.
        SetSceneBool(kButtonPushedKey, true);
        MarkHintDone(kHintButton);
        SetGuiLevel(1);
        closeUp->ShowObject(kPressedButton, kStepFade);
        // The half second leaves time for the pressed button's 0.25 second fade before the
        // close-up is closed.
        PostSceneEvent(kEventDeparture, 0.5f);
    }
}

void CH3_Wharf::OnCloseUpOpened(const std::string& closeUpName) {
    KeySceneBase::OnCloseUpOpened(closeUpName);
    if (closeUpName != kTrawlerCloseUp) return;
    // The fuel patch is only a picture; with the mouse off it does not take the clicks meant for
    // the catchers.
    if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kTrawlerCloseUp))
        if (BaseGameObj* patch = closeUp->FindObject(kFuelPatch)) patch->SetMouseEnabled(false);
    UpdateTrawlerCloseUp(0.0f, true);
}

void CH3_Wharf::OnItemPickedUp(PickUpObject* object, std::wstring itemId) {
    KeySceneBase::OnItemPickedUp(object, itemId);
    if (itemId == kBait)
        MarkHintDone(kHintBait);
    else if (itemId == kDecoder)
        MarkHintDone(kHintDecoder);
}

// ---- Animations and timed events ----

void CH3_Wharf::EndPouring() {
    SetGuiLevel(0);
    UpdateTrawlerCloseUp(0.0f, false);
}

void CH3_Wharf::OnVaoFinished(VertexAnimObj* obj) {
    KeySceneBase::OnVaoFinished(obj);
    if (obj == nullptr) return;
    const std::wstring name = obj->GetName();
    // Object names are wide strings while the constants are narrow, hence the conversion before
    // each comparison.
    if (name == StringToWString(kSubmarineVao)) {
        JournalSystem::AddNote(true, kNoteSubmarine, this);
        HideObject(kSubmarineVao, 0.0f, 0.0f);
        // The arrival gives way to the same idle animation that later entries start with.
        PlayVao(kSubmarineIdleVao, 0.0f);
    } else if (name == StringToWString(kCanisterVao)) {
        EndPouring();
    }
}

void CH3_Wharf::OnEvent(int id) {
    if (id == kEventFuel) {
        // Looked up afresh, because the close-up may have been closed in the 1.5 seconds since the
        // fuel was used.
        if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kTrawlerCloseUp))
            if (MagicParticleEffect_ext* fuel = closeUp->FindParticleEffectExt(kFuelParticles)) fuel->Start();
    } else if (id == kEventDeparture) {
        SetGuiLevel(0);
        if (CloseUpLoaderBase* closeUp = GetCurrentCloseUp()) closeUp->Close();
        // One line is enough, as it only has to last as long as the movie: OnMovieFinished ends it
        // through the finish flag.
        const std::vector<MonologLine> lines = {MonologLine{L"", 10000.0f, -1.0f, true, -1.0f}};
        auto* monolog =
            new CutSceneMonolog(this, 2, kDepartureMonolog, lines, this, false, true, true, false);
        // The reference is stored before the line is shown, so that the movie's end can reach the
        // monologue.
        m_monolog = monolog->GetRef();
        monolog->ShowLineText();
    }
}

// ---- The departure ----

void CH3_Wharf::OnMonologFirstLine(int id) {
    KeySceneBase::OnMonologFirstLine(id);
    if (id != kDepartureMonolog) return;
    if (BaseGameObj* movie = FindObject(kBattleMovie)) {
        RemoveFromRender(movie);
        AddToRender(movie, 1);
    }
    PlayMovie(kBattleMovie, kStepFade);
    PlayAmbientLoop(kTrawlerMusic, false);
}

void CH3_Wharf::OnMovieFinished(MovieObj* movie) {
    KeySceneBase::OnMovieFinished(movie);
    // Only the battle movie ends the monologue; other movies in this scene leave it alone.
    if (movie != nullptr && movie->GetName() == StringToWString(kBattleMovie)) m_monolog.SetFinishFlag();
}

void CH3_Wharf::OnMonologLinesDone(int id) {
    KeySceneBase::OnMonologLinesDone(id);
    if (id != kDepartureMonolog) return;
    if (auto* movie = FindObjectAs<MovieObj>(kBattleMovie)) {
        movie->FadeTo(0, kStepFade, Linear);
        movie->StopMovie(kStepFade);
    }
    // The pushed button is already saved, so this call removes the trawler and opens the way out,
    // at once and while the movie is still fading over 0.25 seconds.
    UpdateTrawlerCloseUp(0.0f, false);
}

void CH3_Wharf::OnMonologClosed(int id) {
    KeySceneBase::OnMonologClosed(id);
    if (id != kDepartureMonolog) return;
    // The text after the departure is for hard mode 0 only.
    if (GetHardMode() == 0) HoMsg::ShowText(L"BB_C3_WHARF_TRALSHIK_AFTER_BB", 0.0f);
    PlayActionMusic();
    // Brings back the wharf's ambient loop, which the trawler's music replaced when the movie
    // began.
    PlayAmbientLoop(kNatureAmbient, true);
}

} // namespace Tide
