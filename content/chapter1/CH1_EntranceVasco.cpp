/*
 * Runs the scene before the residence as a set of saved yes/no steps. A click that completes a
 * step sets its flag first and then brings on a refresh routine, which reads the flags again and
 * sets pictures and click areas to match. RefreshScene does this for the scene, the other three
 * for a close-up while it is open. Closing a close-up leads back to RefreshScene, so a step made
 * inside shows outside too. The bridge is tied to time instead: a movie and a monologue run side
 * by side, and the end of one ends the other.
 */
#include "content/chapter1/CH1_EntranceVasco.h"

#include "core/NamedValueStore.h"
#include "content/shared/LocationState.h"
#include "framework/SoundEffectTable.h"
#include "framework/TextML.h"
#include "framework/cHeavenClouds.h"
#include "hints/HintGraph.h"
#include "hud/HoMsg.h"
#include "hud/JournalSystem.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/InventoryPanelBase.h"
#include "scenes/MotionCatcher.h"
#include "scenes/MovieObj.h"
#include "scenes/SceneAmbient.h"
#include "scenes/VaoDoors.h"

#include <vector>

namespace Tide {

namespace {

constexpr const char* kEntranceRingCatcher = "CATCHER_RING_CU";
constexpr const char* kCarCatcher = "CATCHER_CAR_CU";
constexpr const char* kEntranceDoorCatcher = "CATCHER_DOOR_CU";
constexpr const char* kBoomerangCatcher = "CATCHER_CLICK_BOOMERANG";
constexpr const char* kCastleUpCatcher = "CATCHER_CASTLE_UP";
// The room's click areas that the door's close-up lies over and that may still answer while it is
// open. A close-up opens in its catcher's layer, and the door's catcher lies in a layer under them:
// while the door's close-up is open they are shut, so that it takes every click inside it.
constexpr const char* kEntranceUnderTheDoorCloseUp[] = {kEntranceRingCatcher, kCarCatcher};

// These areas lie inside the close-ups. Their clicks arrive in OnCloseUpCatcherClick, not in
// OnCatcherClick.
constexpr const char* kClickRing = "CATCHER_CLICK_RING";
constexpr const char* kRingLetter = "CATCHER_RING_LETTER";
constexpr const char* kClickLetter = "CATCHER_CLICK_LETTER";
constexpr const char* kClickHose = "CATCHER_CLICK_HOSE";
constexpr const char* kClickPour = "CATCHER_CLICK_HOSE_NO_CONNECT";
constexpr const char* kClickPickCan = "CATCHER_CLICK_PICK_JERRYCAN";
constexpr const char* kEntranceDoorClick = "CATCHER_DOOR_CLICK";

constexpr const char* kBridgeUp = "CH1-EntranceVasco_most-up_f";
constexpr const char* kBridgeDown = "CH1-EntranceVasco_most-down_f";
constexpr const char* kLeverClosed = "CH1-EntranceVasco_lever-close_f";
constexpr const char* kLeverOpen = "CH1-EntranceVasco_lever-open_f";
constexpr const char* kLetterInScene = "CH1-EntranceVasco_paper-list_f";
constexpr const char* kNoHose = "CH1-EntranceVasco_no-hose_f";
constexpr const char* kNoCan = "CH1-EntranceVasco_no-jerrycan_f";
constexpr const char* kCan = "CH1-EntranceVasco_jerrycan_f";
constexpr const char* kSharkSocket = "CH1-EntranceVasco_shark-patch_f";
constexpr const char* kWhaleSocket = "CH1-EntranceVasco_whale-patch_f";

constexpr const char* kRingInCloseUp = "CH1-DOLPHIN-RING";
constexpr const char* kTankCan = "CH1-EntranceVasco-GasolineTankCU_jerrycan_f";
constexpr const char* kTankNoHose = "CH1-EntranceVasco-GasolineTankCU_no-hose_f";
constexpr const char* kTankLooseHose = "CH1-EntranceVasco-GasolineTankCU_hose-no-connect_f";
constexpr const char* kDoorWhaleSocket = "CH1-EntranceVasco-DoorCU_patch1_f";
constexpr const char* kDoorSharkSocket = "CH1-EntranceVasco-DoorCU_patch2_f";
constexpr const char* kDoorLock = "CH1-EntranceVasco-DoorCU_door-patch_f";
constexpr const char* kLetterText = "TEXT_BODY1";

constexpr const char* kWheelMovie = "WHEEL_MOV";
constexpr const char* kEntranceBridgeMovie = "BRIDGE_MOV";
// The same name as kEntranceBridgeMovie in wide characters: the narrow one plays and finds the
// movie, this one is compared with the movie's GetName. The two must stay equal, or the end of the
// movie goes unnoticed.
constexpr const wchar_t* kBridgeMovieName = L"BRIDGE_MOV";
constexpr const wchar_t* kStartMovieName = L"START_MOV";

constexpr const wchar_t* kTankShell =
    L"CH1-EntranceVasco-GasolineTankCU_CH1-EntranceVasco-GasolineTankCU-shell_v";
constexpr const wchar_t* kRingShell = L"CH1-EntranceVasco-RingCU_CH1-EntranceVasco-RingCU-shell_v";

constexpr const wchar_t* kEntranceBoomerang = L"CH1-BOOMERANG";
constexpr const wchar_t* kHose = L"CH1-HOSE";
constexpr const wchar_t* kEmptyCan = L"CH3-EMPTY-CAN";
constexpr const wchar_t* kFilledCan = L"CH3-CAN-WITH-FUEL";
constexpr const wchar_t* kRing = L"CH1-DOLPHIN-RING";
constexpr const wchar_t* kEntranceShark = L"CH1-SHARK-FIGURINE";
constexpr const wchar_t* kEntranceWhale = L"CH1-SPERM-WHALE-FIGURINE";
// What HeldItem gives for an empty hand. Taking the ring, pouring and taking the filled can all
// require it.
constexpr const wchar_t* kEntranceNothing = L"NOTHING";

constexpr const wchar_t* kEntranceNatureAmbient = L"Res/Sounds/Music/ambients/ambient_nature.ogg";
constexpr const wchar_t* kBridgeSound = L"Res/Sounds/Music/movies/MOST.ogg";
constexpr const char* kEntranceWaterLoop = "CH1-EntranceVasco/water_stream_station";
constexpr const char* kDoorSound = "CH1-EntranceVasco/door_open_residence";
constexpr const wchar_t* kEntranceDoorAnimation = L"VascoDoorHouse";

// A key that was never saved reads as false, so a step counts as not done until it is set.
// kFirstFadeKey needs the default true and is therefore read with GetSceneBool directly.
bool EntranceFlag(const wchar_t* key) {
    return GetSceneBool(key, false);
}

} // namespace

CH1_EntranceVasco::CH1_EntranceVasco(TideAppBase* app, const std::string& backSceneId)
    : KeySceneBase(app, backSceneId, true) {}

QuenScene* CH1_EntranceVasco::Create(TideAppBase* app) {
    return new CH1_EntranceVasco(app, kBackSceneId);
}

// ---- Entering ----

void CH1_EntranceVasco::InitScene() {
    KeySceneBase::InitScene();
    PlayAmbientLoop(kEntranceNatureAmbient, true);
    LoopSound(kEntranceWaterLoop, 5.0f);

    auto* clouds = new cHeavenClouds(this);
    // The flag is set in the same step, so the link between the two scenes is opened in the hint
    // graph on the first entry and not again.
    if (!EntranceFlag(kFirstVisitKey)) {
        SetSceneBool(kFirstVisitKey, true);
        HintGraph::OpenBothWays(L"CH1-FishingVillage", L"CH1-EntranceVasco");
    }
    clouds->AddCloudImage({"IMAGE_OUTDOOR_CLOUDS_2", 120.0f, 82.0f, false});
    clouds->AddCloudImage({"IMAGE_OUTDOOR_CLOUDS_4", 384.0f, 214.0f, false});
    clouds->AddCloudImage({"IMAGE_OUTDOOR_CLOUDS_4", 384.0f, 214.0f, false});
    clouds->SetInitialCount(5);
    clouds->mSpawnDelayMin = 20.0f;
    clouds->mSpawnDelayMax = 30.0f;
    clouds->SetCloudLayer(27);
    clouds->SetHeightRange(10.0f, 60.0f);
    clouds->SetSpeedRange(0.02f, 0.03f);
    clouds->Start();

    // The door opens while the pointer rests on it, once the way up is open.
    m_door = new VaoDoors(this, kEntranceDoorAnimation, 26, FindCatcher(kCastleUpCatcher), nullptr);
    m_door->SetLayer(25);
    m_door->SetClickAreaVisible(false);
    m_door->SetSound(kDoorSound);

    // No fade on entry: steps done earlier appear finished at once.
    RefreshScene(0.0f);
    PlayMovie(kWheelMovie, 0.0f);
}

// ---- Refresh routines ----

void CH1_EntranceVasco::RefreshScene(float fadeTime) {
    const bool boomerangUsed = EntranceFlag(kBoomerangUsedKey);
    const bool letterRead = EntranceFlag(kLetterReadKey);
    const bool letterShell = EntranceFlag(kLetterShellKey);
    const bool hoseUsed = EntranceFlag(kHoseUsedKey);
    const bool canUsed = EntranceFlag(kCanUsedKey);
    const bool firstFade = GetSceneBool(kFirstFadeKey, true);
    const bool poured = EntranceFlag(kFuelPouredKey);
    const bool canTaken = EntranceFlag(kCanTakenKey);
    const bool carShell = EntranceFlag(kCarShellKey);
    const bool shark = EntranceFlag(kSharkUsedKey);
    const bool whale = EntranceFlag(kWhaleUsedKey);

    // Start from the look of a scene with nothing done; the flags below then bring back what has
    // been reached. This lets the routine run any number of times. The ring's and the car's areas
    // are not reset here: once shut, they are opened again by the closing of the door's close-up.
    HideObject(kCan, 0.0f, 0.0f);
    HideObject(kBridgeDown, 0.0f, 0.0f);
    HideObject(kLeverOpen, 0.0f, 0.0f);
    DisableCatcher(kCastleUpCatcher);
    DisableCatcher(kEntranceDoorCatcher);

    // The ring's close-up holds both the letter and a shell. Its area stays open until both are
    // dealt with, since shutting it after one would leave the other out of reach.
    if (letterShell && letterRead) {
        DisableCatcher(kEntranceRingCatcher);
        HideObject(kLetterInScene, fadeTime, 0.0f);
    }
    if (hoseUsed) HideObject(kNoHose, fadeTime, 0.0f);
    if (canUsed) {
        // The can was hidden above, so it is shown anew at each refresh. The saved flag keeps the
        // fade of 0.5 to the first showing; later refreshes pass 0 and the can does not fade in
        // again.
        ShowObject(kCan, firstFade ? kCanFirstFade : 0.0f, 0.0f);
        SetSceneBool(kFirstFadeKey, false);
    }
    if (poured) {
        HideObject(kNoCan, fadeTime, 0.0f);
        // The can's used flag stays set after the can is taken, so the block above has just shown
        // it again. This hide has to come after that one.
        if (canTaken) HideObject(kCan, fadeTime, 0.0f);
        // The car's close-up also holds a shell, so an empty filler alone does not shut the area.
        if (canTaken && carShell) DisableCatcher(kCarCatcher);
    }
    if (boomerangUsed) {
        ShowObject(kBridgeDown, 0.0f, 0.0f);
        HideObject(kBridgeUp, 0.0f, 0.0f);
        DisableCatcher(kBoomerangCatcher);
        // The door can be reached once the bridge is down; until then its area stays shut from the
        // reset above.
        EnableCatcher(kEntranceDoorCatcher);
        ShowObject(kLeverOpen, 0.0f, 0.0f);
        HideObject(kLeverClosed, 0.0f, 0.0f);
    }
    if (shark) HideObject(kSharkSocket, 0.0f, 0.0f);
    if (whale) HideObject(kWhaleSocket, 0.0f, 0.0f);
    // Must follow the boomerang's block, which opens the door's area. With both figurines in, that
    // area gives way to the way up, and in the other order both would be open.
    if (shark && whale) {
        DisableCatcher(kEntranceDoorCatcher);
        EnableCatcher(kCastleUpCatcher);
        if (m_door != nullptr) m_door->SetClickAreaVisible(true);
    }
}

void CH1_EntranceVasco::RefreshRingCloseUp(float fadeTime) {
    CloseUpLoaderBase* closeUp = OpenedCloseUp(kRingCloseUp);
    // Without the close-up there is nothing to set, so callers may call this at any time. The
    // close-up is brought up to date when it opens.
    if (closeUp == nullptr) return;
    // The ring lies on the letter: the letter's area stays shut until the ring's flag is set.
    closeUp->DisableCatcher(kRingLetter);
    if (!EntranceFlag(kRingTakenKey)) return;
    closeUp->EnableCatcher(kRingLetter);
    closeUp->DisableCatcher(kClickRing);
    closeUp->HideObject(kRingInCloseUp, fadeTime);
    // The picture may still be fading out, so it is also taken out of the mouse's reach.
    if (BaseGameObj* ring = closeUp->FindObject(kRingInCloseUp)) ring->SetMouseEnabled(false);
    // With the letter read and the shell taken nothing is left here. Its closing runs
    // RefreshScene, which shuts the ring's area by the same two flags.
    if (EntranceFlag(kLetterShellKey) && EntranceFlag(kLetterReadKey)) closeUp->CloseAfterDelay(0.0f);
}

void CH1_EntranceVasco::RefreshTankCloseUp(float fadeTime) {
    CloseUpLoaderBase* closeUp = OpenedCloseUp(kTankCloseUp);
    if (closeUp == nullptr) return;
    const bool hoseUsed = EntranceFlag(kHoseUsedKey);
    const bool canUsed = EntranceFlag(kCanUsedKey);
    const bool canTaken = EntranceFlag(kCanTakenKey);

    // Same plan as RefreshScene: hide and shut the later steps first, then let the flags open them
    // one by one.
    closeUp->HideObject(kTankCan, 0.0f);
    closeUp->DisableCatcher(kClickPour);
    closeUp->DisableCatcher(kClickPickCan);
    if (hoseUsed) closeUp->HideObject(kTankNoHose, fadeTime);
    if (canUsed) {
        closeUp->ShowObject(kTankCan, GetSceneBool(kFirstFadeKey, true) ? kCanFirstFade : 0.0f);
        // Clearing the flag here also decides the scene's own can picture: a RefreshScene that
        // follows finds it false and shows that can without a fade.
        SetSceneBool(kFirstFadeKey, false);
    }
    // One area is open at a time along the chain. Hose and can both in: pouring. Fuel poured:
    // picking up the can. Can taken: none of the three. With just one of the two items in, the
    // hose area stays open for the other.
    if (hoseUsed && canUsed) {
        closeUp->DisableCatcher(kClickHose);
        closeUp->EnableCatcher(kClickPour);
        if (EntranceFlag(kFuelPouredKey)) {
            closeUp->HideObject(kTankLooseHose, fadeTime);
            closeUp->DisableCatcher(kClickPour);
            closeUp->EnableCatcher(kClickPickCan);
            if (canTaken) {
                closeUp->HideObject(kTankCan, fadeTime);
                closeUp->DisableCatcher(kClickPickCan);
            }
        }
    }
    // Checked outside the chain because the shell can be taken before or after the can; whichever
    // comes last closes the close-up.
    if (EntranceFlag(kCarShellKey) && canTaken) closeUp->Close();
}

void CH1_EntranceVasco::RefreshDoorCloseUp(float fadeTime) {
    CloseUpLoaderBase* closeUp = OpenedCloseUp(kDoorCloseUp);
    if (closeUp == nullptr) return;
    const bool shark = EntranceFlag(kSharkUsedKey);
    const bool whale = EntranceFlag(kWhaleUsedKey);
    if (shark) closeUp->HideObject(kDoorSharkSocket, fadeTime);
    if (whale) closeUp->HideObject(kDoorWhaleSocket, fadeTime);
    // The lock goes when both figurines are in, whichever was placed first.
    if (shark && whale) closeUp->HideObject(kDoorLock, fadeTime);
}

// ---- Timed events ----

void CH1_EntranceVasco::OnEvent(int id) {
    // Ends the GUI level 1 that UseFigurine and OnCloseUpClosed set. Each of them posts this event
    // right after raising the level; without it the level would stay at 1.
    if (id == kEventInputBack)
        SetGuiLevel(0);
    else if (id == kEventRefresh)
        RefreshScene(0.0f);
}

// ---- Clicks ----

void CH1_EntranceVasco::OnCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCatcherClick(name, success);
    if (name != kBoomerangCatcher) return;
    const std::wstring held = HeldItem();
    if (held == kEntranceBoomerang) {
        // A second throw while the bridge comes down starts no second movie.
        if (EntranceFlag(kBoomerangUsedKey)) return;
        // Saved before the movie starts, so leaving the scene midway still finds the bridge down
        // at the next entry.
        SetSceneBool(kBoomerangUsedKey, true);
        MarkHintDone(kHintBoomerang);
        if (InventoryPanelBase* panel = GetInventoryPanel()) panel->ConsumeHandItem();
        // The pictures change half a second later, not at once, with the movie already started.
        PostSceneEvent(kEventRefresh, 0.5f);
        PlayMovie(kEntranceBridgeMovie, 0.0f);
        // The nature loop is stopped before the bridge's sound starts. OnMonologLinesDone makes
        // the opposite change.
        Tide::StopAmbient();
        PlayAmbientLoop(kBridgeSound, true);
        // One clickable line without text covers the scene while the bridge comes down.
        const std::vector<MonologLine> lines = {MonologLine{L"", 1000.0f, -1.0f, true, -1.0f}};
        // The scene passes itself as listener, and kBridgeMonolog is the id by which the two
        // monologue callbacks below know this one.
        auto* monolog = new CutSceneMonolog(this, 2, kBridgeMonolog, lines, this, false, false, true, false);
        // Kept so that OnMovieFinished can end the monologue when the movie runs out first.
        m_bridgeMonolog = monolog->GetRef();
    } else if (held == kEntranceNothing) {
        HoMsg::ShowWrongItem(L"BB_CH1_ENTRANCEVASKO_BOOMERANG_EMPTY_CLICK", 0.0f);
    } else {
        SayWrongItem();
    }
}

// Serves both figurines. `usedKey` is the flag of the one being placed and `otherKey` that of its
// partner, so the order of placing does not matter: the second one finds the other flag set and
// opens the door.
void CH1_EntranceVasco::UseFigurine(const wchar_t* usedKey, const wchar_t* otherKey, int hint,
                                    float inputBackDelay) {
    PlaySound("CH1-EntranceVasco/insert_metal_latch");
    // Must come before RefreshDoorCloseUp, which reads the flags to choose which sockets to hide.
    SetSceneBool(usedKey, true);
    MarkHintDone(hint);
    if (InventoryPanelBase* panel = GetInventoryPanel()) panel->ConsumeHandItem();
    RefreshDoorCloseUp(kStepFade);
    if (!EntranceFlag(otherKey)) return;
    // Both in: the door opens and the close-up goes; the scene refresh after its closing opens the
    // way up.
    if (m_door != nullptr) m_door->OpenAfter(0.5f);
    SetGuiLevel(1);
    // The delay is 1.0 for the shark and 1.1 for the whale, both longer than the 0.5 after which
    // the close-up closes. The GUI level thus comes back after the closing has begun.
    PostSceneEvent(kEventInputBack, inputBackDelay);
    if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kDoorCloseUp)) closeUp->CloseAfterDelay(0.5f);
}

void CH1_EntranceVasco::OnCloseUpCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCloseUpCatcherClick(name, success);
    const std::wstring held = HeldItem();
    auto refreshBoth = [this] {
        // The close-up goes first because it uses up the first-fade flag. When the can is put in,
        // it fades in over 0.5 in the open close-up, and the scene behind shows it at once.
        RefreshTankCloseUp(kStepFade);
        RefreshScene(kStepFade);
    };
    InventoryPanelBase* panel = GetInventoryPanel();

    if (name == kClickLetter) {
        if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kLetterCloseUp)) closeUp->Close();
    } else if (name == kClickRing) {
        // The flag is tested as well as the hand: a further click that arrives before the area is
        // shut gives no second ring.
        if (held != kEntranceNothing || EntranceFlag(kRingTakenKey)) return;
        SetSceneBool(kRingTakenKey, true);
        MarkHintDone(kHintRing);
        if (panel != nullptr) panel->AddItem(kRing, 0.0f, 0.0f, 0.0f, 0.0f, false);
        RefreshRingCloseUp(kStepFade);
    } else if (name == kClickHose) {
        // One area takes the hose and the empty can in either order. RefreshTankCloseUp shuts it
        // once both flags are set.
        if (held == kHose) {
            PlaySound("CH1-EntranceVasco/insert_hose");
            SetSceneBool(kHoseUsedKey, true);
            MarkHintDone(kHintHose);
            if (panel != nullptr) panel->ConsumeHandItem();
            refreshBoth();
        } else if (held == kEmptyCan) {
            PlaySound("CH1-EntranceVasco/set_can");
            SetSceneBool(kCanUsedKey, true);
            MarkHintDone(kHintCan);
            if (panel != nullptr) panel->ConsumeHandItem();
            refreshBoth();
        } else if (held == kEntranceNothing) {
            // The area can be clicked with an empty hand before or after the can is in place, and
            // the message differs accordingly.
            HoMsg::ShowWrongItem(EntranceFlag(kCanUsedKey) ? L"BB_CH1_ENTRANCEVASKO_CAN_EMPTY_CLICK"
                                                           : L"BB_CH1_ENTRANCEVASKO_CAR_EMPTY_CLICK",
                                 0.0f);
        } else {
            SayWrongItem();
        }
    } else if (name == kClickPour) {
        // The pouring area opens once hose and can are both in, so neither flag is tested here.
        if (held != kEntranceNothing || EntranceFlag(kFuelPouredKey)) return;
        PlaySound("CH1-EntranceVasco/pour_fuel");
        SetSceneBool(kFuelPouredKey, true);
        MarkHintDone(kHintPour);
        refreshBoth();
    } else if (name == kClickPickCan) {
        if (held != kEntranceNothing || EntranceFlag(kCanTakenKey)) return;
        // The flag is set before the refresh, which then hides the can in both views and, if the
        // shell is gone too, closes the close-up.
        SetSceneBool(kCanTakenKey, true);
        MarkHintDone(kHintFilledCan);
        if (panel != nullptr) panel->AddItem(kFilledCan, 0.0f, 0.0f, 0.0f, 0.0f, false);
        refreshBoth();
    } else if (name == kEntranceDoorClick) {
        // A figurine whose flag is already set falls through to the wrong-item answer at the end.
        if (held == kEntranceShark && !EntranceFlag(kSharkUsedKey)) {
            UseFigurine(kSharkUsedKey, kWhaleUsedKey, kHintShark, 1.0f);
        } else if (held == kEntranceWhale && !EntranceFlag(kWhaleUsedKey)) {
            UseFigurine(kWhaleUsedKey, kSharkUsedKey, kHintWhale, 1.1f);
        } else if (held == kEntranceNothing) {
            HoMsg::ShowWrongItem(L"BB_CH1_ENTRANCEVASKO_DOOR_EMPTY_CLICK", 0.0f);
        } else {
            SayWrongItem();
        }
    }
}

// ---- Close-ups and shells ----

void CH1_EntranceVasco::OnCloseUpOpened(const std::string& closeUpName) {
    KeySceneBase::OnCloseUpOpened(closeUpName);
    if (closeUpName == kRingCloseUp) {
        HoMsg::ShowTakeItem(L"BB_CH1_ENTRANCEVASKO_RING_OPEN_CU", 0.0f);
        // The close-up is set from the flags as it opens, without a fade, since the refresh
        // routines skip a close-up that is not open.
        RefreshRingCloseUp(0.0f);
    } else if (closeUpName == kLetterCloseUp) {
        HoMsg::ShowWrongItem(L"BB_CH1_ENTRANCEVASKO_LETTER_OPEN_CU", 0.0f);
        if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kLetterCloseUp)) {
            if (TextML* text = closeUp->FindTextML(kLetterText)) {
                text->SetLineSpacingFactor(1.3f);
                // A text fitted to its box is fitted again with the wider lines.
                if (text->GetAutoFit()) text->SetAutoFit(true);
            }
        }
        JournalSystem::AddNote(true, kLetterNote, this);
    } else if (closeUpName == kTankCloseUp) {
        HoMsg::ShowWrongItem(L"BB_CH1_ENTRANCEVASKO_CAR_OPEN_CU", 0.0f);
        RefreshTankCloseUp(0.0f);
    } else if (closeUpName == kDoorCloseUp) {
        for (const char* name : kEntranceUnderTheDoorCloseUp)
            DisableCatcher(name);
        HoMsg::ShowWrongItem(L"BB_CH1_ENTRANCEVASKO_DOOR_OPEN_CU", 0.0f);
        RefreshDoorCloseUp(0.0f);
    }
}

void CH1_EntranceVasco::OnCloseUpClosed(std::string closeUpId) {
    KeySceneBase::OnCloseUpClosed(closeUpId);
    if (closeUpId == kLetterCloseUp) {
        // The letter counts as read when it is closed, not when it is opened.
        SetSceneBool(kLetterReadKey, true);
        MarkHintDone(kHintLetter);
        SetGuiLevel(1);
        PostSceneEvent(kEventInputBack, 1.0f);
        // The ring's close-up may still be open under the letter. If its shell is already taken,
        // this refresh closes it.
        RefreshRingCloseUp(0.0f);
        RefreshScene(0.0f);
    }
    // The areas the door's close-up shut come back, and the saved steps shut again what is done.
    if (closeUpId == kDoorCloseUp)
        for (const char* name : kEntranceUnderTheDoorCloseUp)
            EnableCatcher(name);
    // Runs for every close-up, and has to come after the loop above: for example, with the can and
    // the car's shell taken, the loop opens the car's area and this call shuts it again.
    RefreshScene(0.0f);
}

void CH1_EntranceVasco::OnCollectibleTaken(BaseGameObj* obj) {
    KeySceneBase::OnCollectibleTaken(obj);
    if (obj == nullptr) return;
    const std::wstring name = obj->GetName();
    // The shells count towards closing their close-ups. If the can was taken first, taking the
    // car's shell makes the refresh close the tank's close-up; if not, the close-up stays open for
    // the can.
    if (name == kTankShell) {
        SetSceneBool(kCarShellKey, true);
        RefreshTankCloseUp(0.0f);
    } else if (name == kRingShell) {
        SetSceneBool(kLetterShellKey, true);
        RefreshRingCloseUp(0.0f);
    }
}

// ---- The bridge movie ----

void CH1_EntranceVasco::OnMovieFinished(MovieObj* movie) {
    KeySceneBase::OnMovieFinished(movie);
    if (movie == nullptr) return;
    const std::wstring name = movie->GetName();
    // Other movies of the scene, such as the wheel, must not end the bridge's monologue.
    if (name != kBridgeMovieName && name != kStartMovieName) return;
    movie->StopMovie(-1.0f);
    // The movie has run to its end, so the covering monologue is told to finish as well.
    m_bridgeMonolog.SetFinishFlag();
}

void CH1_EntranceVasco::OnMonologLinesDone(int id) {
    KeySceneBase::OnMonologLinesDone(id);
    if (id != kBridgeMonolog) return;
    // Stops the bridge's sound, which was started as a loop and would not end by itself.
    Tide::StopAmbient();
    // The river is heard again once the bridge is down.
    PlayAmbientLoop(kEntranceNatureAmbient, true);
}

void CH1_EntranceVasco::OnMonologLineDone(int id, int line) {
    KeySceneBase::OnMonologLineDone(id, line);
    if (id != kBridgeMonolog) return;
    // The other way round from OnMovieFinished: when the line is done before the movie, the movie
    // is stopped here. It is looked up by name and may not be found.
    if (auto* movie = FindObjectAs<MovieObj>(kEntranceBridgeMovie)) movie->StopMovie(-1.0f);
    // Brings the lowered bridge and the door's area up to date at once, even if the refresh posted
    // with the throw has not come yet.
    RefreshScene(0.0f);
}

} // namespace Tide
