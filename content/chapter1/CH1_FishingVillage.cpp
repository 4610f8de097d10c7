/*
 * Drives one adventure location whose look is derived from saved flags. Click and pick-up handlers
 * save a flag and then call a refresh routine, which reads the flags back and sets pictures and
 * catchers; InitScene calls the same routines to restore the scene on entry. Movies run inside a
 * monologue: StartMonolog leads to OnMonologFirstLine, which starts the movie and its music,
 * OnMovieFinished stops the monologue, and OnMonologLinesDone saves the outcome and brings the
 * city ambient back. RefreshChapter3 has to run after the bridge and bathyscaphe refreshes,
 * because it overrides some of their results.
 */
#include "content/chapter1/CH1_FishingVillage.h"

#include "core/CommonHelpers.h"
#include "core/NamedValueStore.h"
#include "content/shared/LocationState.h"
#include "framework/EaseType.h"
#include "framework/SoundEffectTable.h"
#include "framework/cHeavenClouds.h"
#include "hud/HoMsg.h"
#include "hud/InventoryPanel.h"
#include "hud/JournalSystem.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/MotionCatcher.h"
#include "scenes/MovieObj.h"
#include "scenes/SceneAmbient.h"
#include "scenes/SceneManager.h"
#include "scenes/VaoDoors.h"
#include "scenes/VertexAnimObj.h"

#include <vector>

namespace Tide {

namespace {

// Scene catchers.
constexpr const char* kMoveForward = "CATCHER_MOVE_FORWARD";
constexpr const char* kTpForward = "CATCHER_TP_FORWARD";
constexpr const char* kMoveRight = "CATCHER_MOVE_RIGHT";
constexpr const char* kTpRight = "CATCHER_TP_RIGHT";
constexpr const char* kTpLeft = "CATCHER_TP_LEFT";
constexpr const char* kBrokenBridge = "CATCHER_BB";
constexpr const char* kDolphinTalk = "CATCHER_DOLPHIN_BB";
constexpr const char* kChapter3DolphinTalk = "CHAPTER3_DOLPHIN_BB";
constexpr const char* kVillageMiniGameCatcher = "CATCHER_MG";
constexpr const char* kBrokenBoatCatcher = "CATCHER_BROKEN_BOAT";
constexpr const char* kShellsCatcher = "CATCHER_SHELLS";

// Close-up catchers and objects.
constexpr const char* kPaintSlotCatcher = "CU1_CATCHER_PAINT_SET";
constexpr const char* kPaintSetPickUp = "inv_CH1-PAINT-SET_o";
constexpr const char* kCloseUpPaintSlot = "CH1-FishingVillage-BrokenBoatCU_without-paint-patch_f";
constexpr const char* kTopShellCatcher = "CU2_CATCHER_TOP_SHELL_CLICK";
constexpr const char* kMidShellCatcher = "CU2_CATCHER_MID_SHELL_CLICK";
constexpr const char* kBotShellCatcher = "CU2_CATCHER_BOT_SHELL_CLICK";
constexpr const char* kPearl1Catcher = "CATCHER_CH1_PEARL_1";
constexpr const char* kPearl2Catcher = "CATCHER_CH1_PEARL_2";
constexpr const char* kPearl1 = "CH1-1PEARL";
constexpr const char* kPearl2 = "CH1-2PEARL";
constexpr const char* kCloseUpTopShell = "CH1-FishingVillage-ShellsCU_shell-top-close-patch_f";
constexpr const char* kCloseUpMidShell = "CH1-FishingVillage-ShellsCU_shell-center-close-patch_f";
constexpr const char* kCloseUpBotShell = "CH1-FishingVillage-ShellsCU_shell-without-pearl-close-patch_f";

// Scene pictures, animations and movies.
constexpr const char* kVillageRope = "CH1-FishingVillage_tros_f";
constexpr const char* kGirder = "CH1-FishingVillage_girder_f";
constexpr const char* kCageLock = "CH1-FishingVillage_mg-open-patch_f";
constexpr const char* kIsinglassPatch = "CH1-FishingVillage_isinglass_f";
constexpr const char* kPaintSlotPatch = "CH1-FishingVillage_without-paint-patch_f";
constexpr const char* kPaintSetPatch = "CH1-FishingVillage_paints-set-patch_f";
constexpr const char* kWheelPatch = "CH1-FishingVillage_wheel-patch_f";
constexpr const char* kTopShellPatch = "CH1-FishingVillage_shell-top-close-patch_f";
constexpr const char* kMidShellPatch = "CH1-FishingVillage_shell-center-close-patch_f";
constexpr const char* kBotShellPatch = "CH1-FishingVillage_shell-without-pearl-close-patch_f";
constexpr const char* kPearl1Patch = "CH1-FishingVillage_pearl-1-patch_f";
constexpr const char* kPearl2Patch = "CH1-FishingVillage_pearl-2-patch_f";
constexpr const char* kDolphinVao = "VAO_DOLPHIN";
constexpr const char* kCageVao = "VAO_DOLPHIN_CAGE";
constexpr const char* kCageOpenVao = "VAO_DOLPHIN_CAGE_OPEN";
constexpr const char* kEagleVao = "VAO_OREL";
constexpr const char* kRaftVao = "VAO_PLOT";
constexpr const char* kBathyscapheVao = "VAO_BATISKAF";
constexpr const char* kRideMovie = "MOV_DOLPHIN";
constexpr const char* kVillageBridgeMovie = "MOV_BROKEN_BRIDGE";
constexpr const char* kTrappedMovie = "Dolfin_trap_COmp3";
constexpr const wchar_t* kVillageDoorAnimation = L"FishVilliageDoor";

// Items.
constexpr const wchar_t* kVillageNothing = L"NOTHING";
constexpr const wchar_t* kVillageWhistle = L"CH1-WHISTLE";
constexpr const wchar_t* kPaint = L"CH1-BANK-PAINT";
constexpr const wchar_t* kVillageKnife = L"CH1-NAVAJA";
constexpr const wchar_t* kVillageIsinglass = L"CH1-ISINGLASS";
constexpr const wchar_t* kPaintSet = L"CH1-PAINT-SET";
constexpr const wchar_t* kVillageWheel = L"CH1-IMAGE-WHEEL";
constexpr const wchar_t* kVillagePearls = L"CH1-PEARLS";

// Sounds and music.
constexpr const wchar_t* kVillageCityAmbient = L"Res/Sounds/Music/ambients/ambient_city.ogg";
constexpr const wchar_t* kRideMusic = L"Res/Sounds/Music/movies/StartVideo.ogg";
constexpr const wchar_t* kBridgeMusic = L"Res/Sounds/Music/movies/broken_bridge.ogg";
constexpr const wchar_t* kTrappedMusic = L"Res/Sounds/Music/movies/Dolfin_trap_COmp3.ogg";
constexpr const char* kVillageWaterLoop = "CH1-FishingVillage/water_laps_boat_loop";
constexpr const char* kTrappedLoop = "CH1-FishingVillage/dolphin_trapped_closeup";

// The forward catchers' places: the chapter 1 road and, in chapter 3, the moved one.
constexpr float kForwardX = 701.0f, kForwardY = 244.0f, kForwardW = 330.0f, kForwardH = 225.0f;
constexpr float kForward3X = 655.0f, kForward3Y = 225.0f, kForward3W = 243.0f, kForward3H = 193.0f;
// Where the pearl flies from.
constexpr float kPearlX = 887.0f, kPearlY = 348.0f, kPearlW = 50.0f, kPearlH = 60.0f;
constexpr int kVillageDoorLayer = 10;
constexpr int kWalkAhead = 8;

} // namespace

CH1_FishingVillage::CH1_FishingVillage(TideAppBase* app, const std::string& backSceneId)
    : KeySceneBase(app, backSceneId, true) {}

QuenScene* CH1_FishingVillage::Create(TideAppBase* app) {
    return new CH1_FishingVillage(app, kBackSceneId);
}

// Fades the object to 0 but leaves it in the scene. A name that is not found is skipped, so the
// refresh routines may call this on each pass, also for pictures that have faded already.
void CH1_FishingVillage::FadeOut(const char* name, float fadeTime) {
    if (BaseGameObj* obj = FindObject(name)) obj->FadeTo(0, fadeTime, Linear);
}

// The fade and the stop are given the same 0.2, so the two values should be changed together.
void CH1_FishingVillage::MovieOut(const char* name) {
    if (auto* movie = FindObjectAs<MovieObj>(name)) {
        movie->FadeTo(0, 0.2f, Linear);
        movie->StopMovie(0.2f);
    }
}

// Used at the end of each monologue, because OnMonologFirstLine has put a movie track in the place
// of the city ambient. The track is stopped first, then the city loop starts again.
void CH1_FishingVillage::RestartAmbient() {
    Tide::StopAmbient();
    PlayAmbientLoop(kVillageCityAmbient, true);
}

// The id is what OnMonologFirstLine and OnMonologLinesDone switch on to pick the movie and the
// outcome. The scene keeps only a reference to the monologue, and OnCatcherClick tests that
// reference to see whether one is already running.
void CH1_FishingVillage::StartMonolog(int id) {
    const std::vector<MonologLine> lines = {MonologLine{L"", 1000.0f, -1.0f, true, -1.0f}};
    auto* monolog = new CutSceneMonolog(this, 2, id, lines, this, false, false, true, false);
    m_monolog = monolog->GetRef();
}

// ---- Entering ----

void CH1_FishingVillage::InitScene() {
    KeySceneBase::InitScene();
    PlayAmbientLoop(kVillageCityAmbient, true);
    LoopSound(kVillageWaterLoop, 5.0f);

    // The ways that open only later stay shut until their step says otherwise: the forward walk
    // until the dolphin has been called, the wharf until chapter 3.
    DisableCatcher(kTpForward);
    DisableCatcher(kTpRight);

    // The bridge's movie begun but not seen to its end (the game was ended under it) plays only once:
    // the note its end gives comes now.
    if (GetSceneBool(kBrokenBridgeKey, false) &&
        JournalSystem::GetNoteState(kNoteBridge) == JournalSystem::kAbsent)
        JournalSystem::AddNote(true, kNoteBridge, this);
    RefreshBridge(0.0f);
    RefreshBrokenBoat(0.0f, false);
    RefreshShells(0.0f, false);
    RefreshDolphinCage(0.0f);
    RefreshBathyscaphe();

    // The fisherman's door opens under the pointer; its click area lies on the way in.
    m_door = new VaoDoors(this, kVillageDoorAnimation, kVillageDoorLayer, FindCatcher(kTpLeft), nullptr);
    m_door->SetClickAreaVisible(true);

    SetSceneBool(kEagleEndKey, true);

    // kFirstPlayKey is saved only when the trapped monologue is done, so a game ended during the
    // movie shows it again on the next entry. The world stays hidden until OnMonologLinesDone
    // clears hideWorld.
    if (!GetSceneBool(kFirstPlayKey, false)) {
        hideWorld = true;
        StartMonolog(kTrappedMonolog);
    }

    // The images, counts, delays, layer and ranges are all set before Start is called.
    auto* clouds = new cHeavenClouds(this);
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

    if (GetSceneBool(kBridgeMovieEndKey, false)) {
        // Only the final pose is shown here. The full raft animation is played from
        // OnMonologLinesDone, when the bridge movie is over.
        ShowVaoLastFrame(kRaftVao, 0.0f);
        // The bridge's movie cut short by a quit on an earlier visit gives its note now.
        JournalSystem::AddNote(true, kNoteBridge, this);
    }

    // Has to follow RefreshBridge, which may have enabled kBrokenBridge, and RefreshBathyscaphe,
    // which may have shown the vessel: in chapter 3 both are switched off again here.
    RefreshChapter3();

    // Reads the harpoon game's state from the profile under the game's id followed by _GAME_STATE.
    // With nothing saved the value is 2, so the girder stays hidden until a 1 has been stored.
    if (GetProfileInt(StrFormatW(L"%s_GAME_STATE", StringToWString(kHarpoonGameId).c_str()), 2) == 1)
        ShowObject(kGirder, 0.0f, 0.0f);
    else
        HideObject(kGirder, 0.0f, 0.0f);
}

// ---- Refresh routines ----

void CH1_FishingVillage::RefreshBridge(float fadeTime) {
    if (GetSceneBool(kBrokenBridgeKey, false)) {
        HideObject(kVillageRope, fadeTime, 0.0f);
        HideObject(kEagleVao, 0.0f, 0.0f);
        EnableCatcher(kBrokenBridge);
        DisableCatcher(kMoveRight);
    } else {
        DisableCatcher(kBrokenBridge);
        ShowObject(kVillageRope, fadeTime, 0.0f);
    }
}

// Applies the boat's flags to the scene and, with closeUpOpened, to the open close-up as well. It
// only reads flags, so a caller must save its own change first. Repeated calls are harmless, since
// each step sets a final look and toggles nothing.
void CH1_FishingVillage::RefreshBrokenBoat(float fadeTime, bool closeUpOpened) {
    const bool isinglass = GetSceneBool(kIsinglassTakenKey, false);
    const bool paintUsed = GetSceneBool(kPaintUsedKey, false);
    const bool paintSet = GetSceneBool(kPaintSetTakenKey, false);
    const bool wheel = GetSceneBool(kWheelTakenKey, false);
    // Four things have to be gone before the boat is finished: isinglass, paint set, wheel and
    // money shell. The used paint is not tested, because the set takes no mouse input until the
    // paint has gone in.
    const bool allTaken = isinglass && paintSet && wheel && GetSceneBool(kLilyShellKey, false);

    if (closeUpOpened) {
        if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kBrokenBoatCloseUp)) {
            BaseGameObj* set = closeUp->FindObject(kPaintSetPickUp);
            if (paintUsed) {
                if (set != nullptr) set->SetMouseEnabled(true);
                closeUp->HideObject(kCloseUpPaintSlot, fadeTime);
                closeUp->DisableCatcher(kPaintSlotCatcher);
            } else if (set != nullptr) {
                set->SetMouseEnabled(false);
            }
            // The close-up waits for the same time as the fade. When the wheel is the last thing
            // taken, for example, it closes after kStepFade, 0.3, and the fade can still be seen.
            if (allTaken) closeUp->CloseAfterDelay(fadeTime);
        }
    }

    if (isinglass) FadeOut(kIsinglassPatch, fadeTime);
    if (paintUsed) HideObject(kPaintSlotPatch, fadeTime, 0.0f);
    if (paintSet) FadeOut(kPaintSetPatch, fadeTime);
    if (wheel) FadeOut(kWheelPatch, fadeTime);
    // With nothing left to take, the boat's catcher is switched off so that the empty close-up is
    // not opened again.
    if (allTaken) DisableCatcher(kBrokenBoatCatcher);
}

// Applies the shell flags to the scene and, with closeUpOpened, to the open close-up. The three
// shells are independent: no order of opening is enforced, and each flag affects only its own row
// of the table below.
void CH1_FishingVillage::RefreshShells(float fadeTime, bool closeUpOpened) {
    const bool pearlTaken = GetSceneBool(kPearlTakenKey, false);
    struct Shell {
        const wchar_t* key;
        const char* closeUpPatch;
        const char* catcher;
        const char* scenePatch;
    };
    // One row ties a shell's saved flag to its close-up patch, its click area and its patch in the
    // scene, so both loops below treat the three shells alike. A new shell also needs its catcher
    // mapped in OnCloseUpCatcherClick.
    const Shell shells[] = {
        {kTopShellKey, kCloseUpTopShell, kTopShellCatcher, kTopShellPatch},
        {kMidShellKey, kCloseUpMidShell, kMidShellCatcher, kMidShellPatch},
        {kBotShellKey, kCloseUpBotShell, kBotShellCatcher, kBotShellPatch},
    };

    FadeOut(kPearl2Patch, fadeTime);

    if (closeUpOpened) {
        if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kShellsCloseUp)) {
            // The shells offer one pearl only.
            closeUp->HideObject(kPearl2, 0.0f);
            closeUp->DisableCatcher(kPearl2Catcher);
            for (const Shell& shell : shells) {
                // A shell that is still shut keeps its patch and catcher. With only kMidShellKey
                // set, the first and third rows are skipped and just the middle patch is hidden
                // and its catcher disabled.
                if (!GetSceneBool(shell.key, false)) continue;
                closeUp->HideObject(shell.closeUpPatch, fadeTime);
                closeUp->DisableCatcher(shell.catcher);
            }
            if (pearlTaken) {
                closeUp->HideObject(kPearl1, fadeTime);
                closeUp->DisableCatcher(kPearl1Catcher);
                closeUp->Close();
            }
        }
    }

    for (const Shell& shell : shells)
        if (GetSceneBool(shell.key, false)) FadeOut(shell.scenePatch, fadeTime);
    // The pearl alone decides when this spot is finished. Its catcher goes off even if some shells
    // were never opened.
    if (pearlTaken) {
        FadeOut(kPearl1Patch, fadeTime);
        DisableCatcher(kShellsCatcher);
    }
}

// With walk set, both forward catchers get the walking cursor and direction. Otherwise only
// kMoveForward gets the work cursor; kTpForward needs none, because the callers that pass false
// have disabled it just before.
void CH1_FishingVillage::SetForwardCursors(bool walk) {
    for (const char* name : {kMoveForward, kTpForward}) {
        MotionCatcher* catcher = FindCatcher(name);
        if (catcher == nullptr) continue;
        if (walk) {
            catcher->SetCursorKind(MotionCatcher::kCursorWalk);
            catcher->SetWalkDirection(kWalkAhead);
        } else if (std::string(name) == kMoveForward) {
            catcher->SetCursorKind(MotionCatcher::kCursorWork);
        }
    }
}

// Chooses the look of the cage, the dolphin and the way forward from the lock's saved state and
// the whistle flag. After a win it runs twice: the first pass starts the opening animation and
// returns early, and OnVaoFinished calls it again to set what follows.
void CH1_FishingVillage::RefreshDolphinCage(float fadeTime) {
    const bool whistleUsed = GetProfileBool(kWhistleUsedKey, false);
    // Until the whistle has been used, the way forward must not act as a plain exit. The
    // walk-through catcher is shut and kMoveForward is left to answer clicks with the work cursor.
    auto forwardRule = [&] {
        if (whistleUsed) return;
        DisableCatcher(kTpForward);
        SetForwardCursors(false);
    };

    switch (MiniGameState(kMiniGameId)) {
    case kMiniGameInPlay:
        HideObject(kDolphinVao, 0.0f, 0.0f);
        HideObject(kCageLock, fadeTime, 0.0f);
        LoopSound(kTrappedLoop, 5.0f);
        forwardRule();
        break;
    case kMiniGameWon: {
        FadeOutLoopingSound(kTrappedLoop, 5.0f);
        DisableCatcher(kVillageMiniGameCatcher);
        DisableCatcher(kDolphinTalk);
        HideObject(kCageLock, 0.0f, 0.0f);
        if (TakeMiniGameWinOnce(kMiniGameId)) {
            // The first return from the won lock: the cage opens; the dolphin comes out when it has.
            SetSceneBool(kCageOpenKey, true);
            SetSceneBool(kDolphinFreeKey, true);
            PlayVao(kCageOpenVao, 0.0f);
            PlaySound("CH1-FishingVillage/open_trap");
            HideObject(kDolphinVao, 0.0f, 0.0f);
            SetSceneBool(kShowDolphinKey, true);
            // The forward catchers and the dolphin are left alone for now. OnVaoFinished repeats
            // the call when the cage animation ends, and that pass goes on below. The flags are
            // saved already, so ending the game during the animation does not lose the win.
            return;
        }
        // Both values are read before the writes below, so this pass acts on the flags as they
        // stood at its start. Shown but not yet entered posts the timed entrance and marks it as
        // done; shown and entered, as on a later visit, puts the dolphin there at once; not shown
        // keeps it hidden.
        const bool showDolphin = GetSceneBool(kShowDolphinKey, false);
        const bool entered = GetSceneBool(kDolphinEnteredKey, false);
        if (GetSceneBool(kDolphinFreeKey, false)) {
            ShowVaoLastFrame(kCageOpenVao, 0.0f);
            SetSceneBool(kShowDolphinKey, true);
        }
        if (showDolphin && !entered) {
            PostSceneEvent(kEventDolphinEnters, 0.5f);
            SetSceneBool(kDolphinEnteredKey, true);
        } else if (showDolphin && entered) {
            ShowObject(kDolphinVao, 0.0f, 0.0f);
        } else {
            HideObject(kDolphinVao, 0.0f, 0.0f);
        }
        if (GetSceneBool(kCageOpenKey, false)) HideObject(kCageVao, fadeTime, 0.0f);
        // Exactly one forward catcher is to be live. After the whistle, kTpForward takes over as a
        // plain walk; before it, kMoveForward stays in charge so that OnCatcherClick can ask for
        // the whistle.
        if (whistleUsed) {
            DisableCatcher(kMoveForward);
            EnableCatcher(kTpForward);
            SetForwardCursors(true);
        } else {
            DisableCatcher(kTpForward);
            SetForwardCursors(false);
        }
        forwardRule();
        break;
    }
    default:
        // Locked, or a value this location does not know (a skipped game's): as locked.
        HideObject(kDolphinVao, 0.0f, 0.0f);
        forwardRule();
        break;
    }
}

// Does nothing until the profile says that the movie has ended. The first entry after that plays
// the animation, later ones show its last frame. The flag is saved before playing, so a visit cut
// short does not play it again.
void CH1_FishingVillage::RefreshBathyscaphe() {
    if (!GetProfileBool(kVascoMovieEndedKey, false)) return;
    if (!GetSceneBool(kBathyscaphePlayedKey, false)) {
        SetSceneBool(kBathyscaphePlayedKey, true);
        PlayVao(kBathyscapheVao, 0.0f);
    } else {
        ShowVaoLastFrame(kBathyscapheVao, 0.0f);
    }
}

// Gives both forward catchers the same rectangle, so the click area does not move when one
// replaces the other. In chapter 3 it is smaller: its right edge lies at 655 + 243 = 898 instead
// of 701 + 330 = 1031. The right side changes from the bridge catchers to the walk to the wharf.
void CH1_FishingVillage::RefreshChapter3() {
    const bool chapter3 = GetProfileBool(kChapter3Key, false);
    for (const char* name : {kMoveForward, kTpForward}) {
        if (BaseGameObj* catcher = FindCatcher(name)) {
            catcher->SetPosition(chapter3 ? kForward3X : kForwardX, chapter3 ? kForward3Y : kForwardY);
            catcher->SetSize(chapter3 ? kForward3W : kForwardW, chapter3 ? kForward3H : kForwardH);
        }
    }
    if (chapter3) {
        EnableCatcher(kChapter3DolphinTalk);
        HideObject(kBathyscapheVao, 0.0f, 0.0f);
        DisableCatcher(kMoveRight);
        DisableCatcher(kBrokenBridge);
        EnableCatcher(kTpRight);
    } else {
        DisableCatcher(kChapter3DolphinTalk);
        DisableCatcher(kTpRight);
    }
}

// ---- Timed events ----

void CH1_FishingVillage::OnEvent(int id) {
    if (id == kEventDolphinEnters) ShowObject(kDolphinVao, 0.5f, 0.0f);
}

// ---- Clicks ----

void CH1_FishingVillage::OnCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCatcherClick(name, success);
    const std::wstring held = HeldItem();
    if (name == kMoveForward) {
        if (GetProfileBool(kWhistleUsedKey, false)) {
            ChangeScene(kNextScene, 0.35f);
        } else if (MiniGameState(kMiniGameId) == kMiniGameWon) {
            if (held == kVillageWhistle) {
                // A second blow while the ride runs starts no second one.
                if (m_monolog) return;
                // HideHandItem is called on InventoryPanel, while GetInventoryPanel is used
                // elsewhere through its base type, hence the cast. The whistle is only hidden from
                // the hand; the paint, by contrast, goes through ConsumeHandItem.
                if (auto* panel = dynamic_cast<InventoryPanel*>(GetInventoryPanel()))
                    panel->HideHandItem(0.25f);
                PlaySound("whistle");
                // Saved before the movie starts. If the game is ended during the ride, the next
                // entry finds the whistle used and opens the plain walk.
                SetProfileBool(kWhistleUsedKey, true);
                MarkHintDone(kHintWhistle);
                StartMonolog(kRideMonolog);
            } else if (held == kVillageNothing) {
                HoMsg::ShowWrongItem(L"BB_CH1_FISHING_VILLAGE_USE_WHISTLE", 0.0f);
            } else {
                HoMsg::ShowText(L"bb_you_must_try_something_else", 0.0f);
            }
        } else if (GetProfileBool(kVascoMovieEndedKey, false)) {
            HoMsg::ShowText(L"BB_CH1_FISHING_VILLAGE_AFTER_BATISKAF", 0.0f);
        } else {
            HoMsg::ShowWrongItem(L"BB_CH1_FISHING_VILLAGE_FORWARD_TP", 0.0f);
        }
    } else if (name == kMoveRight) {
        // Only an empty hand steps onto the bridge, and only once.
        if (held != kVillageNothing || m_monolog) return;
        // The bridge counts as broken from the click on, not from the end of the movie. A game
        // ended in between comes back with the broken bridge, and InitScene makes up for the
        // missing note.
        if (!GetSceneBool(kBrokenBridgeKey, false)) SetSceneBool(kBrokenBridgeKey, true);
        StartMonolog(kBridgeMonolog);
        SetSceneBool(kBridgeMovieEndKey, true);
    } else if (name == kBrokenBridge) {
        if (GetSceneBool(kBrokenBridgeKey, false))
            HoMsg::ShowWrongItem(L"BB_CH1_FISHING_VILLAGE_RIGHT_TP", 0.0f);
    } else if (name == kDolphinTalk) {
        HoMsg::ShowText(L"BB_CH1_FISHING_VILLAGE_DOLPHIN_IN_CAGE", 0.0f);
    } else if (name == kChapter3DolphinTalk) {
        HoMsg::ShowText(L"BB_CH1_FISHING_VILLAGE_DOLPHIN_IN_CHAPTER3", 0.0f);
    }
}

// Handles clicks inside the two close-ups. Each step follows the same order: save the flag, change
// the inventory if needed, then refresh with closeUpOpened set, because the refresh reads the flag
// just saved.
void CH1_FishingVillage::OnCloseUpCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCloseUpCatcherClick(name, success);
    const std::wstring held = HeldItem();
    // Stays null for a catcher that is not a shell, which lets the chain below treat all three
    // shells in one branch.
    const wchar_t* shellKey = nullptr;
    if (name == kTopShellCatcher) shellKey = kTopShellKey;
    if (name == kMidShellCatcher) shellKey = kMidShellKey;
    if (name == kBotShellCatcher) shellKey = kBotShellKey;

    if (name == kPaintSlotCatcher) {
        if (held == kPaint) {
            PlaySound("CH1-FishingVillage/insert_paint");
            SetSceneBool(kPaintUsedKey, true);
            if (InventoryPanelBase* panel = GetInventoryPanel()) panel->ConsumeHandItem();
            RefreshBrokenBoat(kStepFade, true);
            MarkHintDone(kHintPaintUsed);
        } else if (held == kVillageNothing) {
            HoMsg::ShowWrongItem(L"BB_CH1_FISHING_VILLAGE_PAINT_SET_CLICK", 0.0f);
        } else {
            HoMsg::ShowText(L"bb_you_must_try_something_else", 0.0f);
        }
    } else if (shellKey != nullptr) {
        PlaySound("CH1-FishingVillage/open_mid");
        SetSceneBool(shellKey, true);
        RefreshShells(kStepFade, true);
    } else if (name == kPearl1Catcher) {
        // The pearl is given once: a click while the close-up fades out gives nothing more.
        if (GetSceneBool(kPearlTakenKey, false)) return;
        SetSceneBool(kPearlTakenKey, true);
        if (InventoryPanelBase* panel = GetInventoryPanel())
            panel->AddItem(kVillagePearls, kPearlX, kPearlY, kPearlW, kPearlH, false);
        RefreshShells(kStepFade, true);
        MarkHintDone(kHintPearl);
    }
}

// A newly opened close-up is brought in line with the saved flags at once, without a fade, so
// steps done on an earlier opening are not seen happening again.
void CH1_FishingVillage::OnCloseUpOpened(const std::string& closeUpName) {
    KeySceneBase::OnCloseUpOpened(closeUpName);
    if (closeUpName == kBrokenBoatCloseUp) {
        HoMsg::ShowWrongItem(L"BB_CH1_FISHING_VILLAGE_ISINGLASS_NOT_TAKEN", 0.0f);
        RefreshBrokenBoat(0.0f, true);
    } else if (closeUpName == kShellsCloseUp) {
        RefreshShells(0.0f, true);
        HoMsg::ShowWrongItem(L"BB_CH1_FISHING_VILLAGE_PEARLS_NOT_TAKEN", 0.0f);
    }
}

// The close-up is gone, so only the scene's own pictures and catchers are set again, from the
// flags that changed while it was open.
void CH1_FishingVillage::OnCloseUpClosed(std::string closeUpId) {
    KeySceneBase::OnCloseUpClosed(closeUpId);
    if (closeUpId == kBrokenBoatCloseUp)
        RefreshBrokenBoat(0.0f, false);
    else if (closeUpId == kShellsCloseUp)
        RefreshShells(0.0f, false);
}

// Turns a picked-up item into its saved flag. The isinglass refresh passes false and leaves any
// close-up untouched; the paint set and the wheel pass true, so the last of them can close the
// boat's close-up. The knife has no flag here and only completes its hint.
void CH1_FishingVillage::OnItemPickedUp(PickUpObject* object, std::wstring itemId) {
    KeySceneBase::OnItemPickedUp(object, itemId);
    if (itemId == kVillageIsinglass) {
        SetSceneBool(kIsinglassTakenKey, true);
        RefreshBrokenBoat(kStepFade, false);
        MarkHintDone(kHintIsinglass);
    } else if (itemId == kPaintSet) {
        SetSceneBool(kPaintSetTakenKey, true);
        RefreshBrokenBoat(kStepFade, true);
        MarkHintDone(kHintPaintSet);
    } else if (itemId == kVillageWheel) {
        SetSceneBool(kWheelTakenKey, true);
        RefreshBrokenBoat(kStepFade, true);
        MarkHintDone(kHintWheel);
    } else if (itemId == kVillageKnife) {
        MarkHintDone(kHintKnife);
    }
}

// Reacts only to the boat's money shell, matched by its full object name. It counts toward the
// finished boat, but the call passes false, so taking it does not close the close-up.
void CH1_FishingVillage::OnCollectibleTaken(BaseGameObj* obj) {
    KeySceneBase::OnCollectibleTaken(obj);
    if (obj == nullptr || obj->GetName() != StringToWString(kMoneyShell)) return;
    SetSceneBool(kLilyShellKey, true);
    RefreshBrokenBoat(0.0f, false);
}

// ---- Animations and movies ----

void CH1_FishingVillage::OnVaoFinished(VertexAnimObj* obj) {
    KeySceneBase::OnVaoFinished(obj);
    if (obj == nullptr || obj->GetName() != StringToWString(kCageOpenVao)) return;
    RefreshDolphinCage(kStepFade);
    PostSceneEvent(kEventDolphinEnters, 0.5f);
    SetSceneBool(kShowDolphinKey, true);
}

// The end of a movie stops its monologue. The ride and the bridge also refresh their part of the
// scene here, under flags that were saved when the player clicked, so the catchers are already
// switched.
void CH1_FishingVillage::OnMovieFinished(MovieObj* movie) {
    KeySceneBase::OnMovieFinished(movie);
    if (movie == nullptr) return;
    const std::wstring name = movie->GetName();
    if (name == StringToWString(kTrappedMovie)) {
        m_monolog.StopAfterCurrentLine();
    } else if (name == StringToWString(kRideMovie)) {
        m_monolog.StopAfterCurrentLine();
        RefreshDolphinCage(0.0f);
    } else if (name == StringToWString(kVillageBridgeMovie)) {
        m_monolog.StopAfterCurrentLine();
        RefreshBridge(0.0f);
    }
}

// ---- Monologues ----

void CH1_FishingVillage::OnMonologFirstLine(int id) {
    KeySceneBase::OnMonologFirstLine(id);
    // The movie is taken out of rendering before it is added again with 1, so it is not listed
    // twice. The ride and trapped movies need this; the bridge movie is played where it stands.
    auto toInterface = [this](const char* name) {
        if (BaseGameObj* movie = FindObject(name)) {
            RemoveFromRender(movie);
            AddToRender(movie, 1);
        }
    };
    switch (id) {
    case kRideMonolog:
        toInterface(kRideMovie);
        PlayMovie(kRideMovie, 0.0f);
        Tide::StopAmbient();
        PlayAmbientLoop(kRideMusic, false);
        break;
    case kBridgeMonolog:
        PlayMovie(kVillageBridgeMovie, 0.0f);
        Tide::StopAmbient();
        PlayAmbientLoop(kBridgeMusic, false);
        break;
    case kTrappedMonolog:
        toInterface(kTrappedMovie);
        PlayMovie(kTrappedMovie, 0.0f);
        PlayAmbientLoop(kTrappedMusic, false);
        break;
    default:
        break;
    }
}

// Completes what the movie stood for. The outcome flag is saved first in each case, then the movie
// goes and the ambient returns.
void CH1_FishingVillage::OnMonologLinesDone(int id) {
    KeySceneBase::OnMonologLinesDone(id);
    m_monolog.StopAfterCurrentLine();
    switch (id) {
    case kRideMonolog:
        SetSceneBool(kRideMovieEndKey, true);
        MovieOut(kRideMovie);
        // The world is hidden while the movie fades and the scene changes, so the village does not
        // show between the ride and the next scene.
        hideWorld = true;
        ChangeScene(kNextScene, 0.35f);
        RestartAmbient();
        JournalSystem::AddNote(true, kNoteDolphin, this);
        break;
    case kBridgeMonolog:
        SetSceneBool(kBridgeMovieEndKey, true);
        MovieOut(kVillageBridgeMovie);
        // Sets the broken look before the raft animation and the text begin.
        RefreshBridge(0.0f);
        PlaySound("CH1-FishingVillage/parom_away");
        PlayVao(kRaftVao, 0.0f);
        HoMsg::ShowText(L"BB_CH1_FISHING_VILLAGE_AFTER_EAGLE", 0.0f);
        RestartAmbient();
        PlayActionMusic();
        JournalSystem::AddNote(true, kNoteBridge, this);
        break;
    case kTrappedMonolog:
        // Only from here on does InitScene skip the opening movie. hideWorld, set there, is
        // cleared below so that the village appears.
        SetSceneBool(kFirstPlayKey, true);
        MovieOut(kTrappedMovie);
        hideWorld = false;
        HoMsg::ShowText(L"BB_CH1_FISHING_VILLAGE_DOLPHIN_LOCKED", 0.0f);
        RestartAmbient();
        JournalSystem::AddNote(true, kNoteDolphin, this);
        break;
    default:
        break;
    }
}

} // namespace Tide
