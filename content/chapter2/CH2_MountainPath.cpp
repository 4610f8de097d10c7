/*
 * Drives a mountain location whose progress lives in saved flags. A click, a pickup, a closing
 * close-up or the end of an animation writes its flag and then calls the update routine of the
 * place concerned, which sets up both the scene and the open close-up from the flags again. Two of
 * those routines also start an animation when a step has begun but not ended; the end of the
 * animation saves a second flag and runs the routine once more. Entry calls the same routines with
 * no fade, so a loaded game and a step just made give the same picture. A chain of monologue and
 * movie callbacks plays the rock fall on the way in.
 */
#include "content/chapter2/CH2_MountainPath.h"

#include "core/CommonHelpers.h"
#include "core/NamedValueStore.h"
#include "content/shared/LocationState.h"
#include "content/shared/MacheteUse.h"
#include "framework/EaseType.h"
#include "framework/SoundEffectTable.h"
#include "framework/cHeavenClouds.h"
#include "hud/HoMsg.h"
#include "hud/InventoryPanel.h"
#include "hud/JournalSystem.h"
#include "hud/MapLocationTable.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/DifficultyMode.h"
#include "scenes/MagicParticleEffect_ext.h"
#include "scenes/MotionCatcher.h"
#include "scenes/MovieObj.h"
#include "scenes/SceneAmbient.h"
#include "scenes/VertexAnimObj.h"

#include <vector>

namespace Tide {

namespace MountainPathNames {

constexpr const char* kExitBlurb = "CATCHER_EXIT_BB";
constexpr const char* kBeesBlurb = "CATCHER_BEES_BB";
constexpr const char* kStoneBlockageCatcher = "CATCHER_CU_STONE_BLOCKAGE";
constexpr const char* kTentCatcher = "CATCHER_CU_CLOSED_TENT";
constexpr const char* kBeeHiveCatcher = "CATCHER_CU_BEE_HIVE";
constexpr const char* kFireplaceCatcher = "CATCHER_CU_FIRE_PLACE";
constexpr const char* kCampSearchWay = "CATHCER_TELEPORT_HO";

constexpr const char* kRockFallMovie = "MOV_ROCKFALL";

// The stone blockage.
constexpr const char* kStone1 = "CU1_STONE1";
constexpr const char* kStone2 = "CU1_STONE2";
constexpr const char* kBoard = "CU1_BOARD";
constexpr const char* kNoteCatcher = "CU1_CATCHER_NOTE";
constexpr const char* kNoteClose = "CU2_NOTE_CLOSE";
constexpr const char* kScoopPickUp = "inv_CH2-CSOOP-PART_o";

// The tent.
constexpr const char* kTentPatch = "CU2_CATCHER_TENT_PATCH";
constexpr const char* kLetterCatcher = "CU2_CATCHER_LETTER";
constexpr const char* kLetterPage = "CU2_CATCHER";
constexpr const char* kCryptBoxWay = "CU2_CATHCER_TELEPORT_MG";
constexpr const char* kMacheteVao = "VAO_MACHETE";

// The fireplace and the hive.
constexpr const char* kBushPlace = "CU3_CATCHER_BUSH";
constexpr const char* kFlintPlace = "CU3_CATCHER_FLINT";
constexpr const char* kIgnitionVao = "VAO_IGNITES_FIRE";
constexpr const char* kHiveBees = "CU4_CATCHER";
constexpr const char* kHoneycombPickUp = "inv_CH2-HONEYCOMB_o";

// The held item is compared with this word to recognise an empty hand, so an empty hand is a value
// of its own and not an empty string.
constexpr const wchar_t* kNothing = L"NOTHING";
constexpr const wchar_t* kScoopPart = L"CH2-CSOOP-PART";
constexpr const wchar_t* kResistor = L"CH2-RESISTOR";
constexpr const wchar_t* kHoneycomb = L"CH2-HONEYCOMB";
constexpr const wchar_t* kSilverMan = L"CH2-SILVER-MAN";
constexpr const wchar_t* kSaw = L"CH2-SAW";
constexpr const wchar_t* kBush = L"CH2-BUSH";
constexpr const wchar_t* kFlint = L"CH2-FLINT";

constexpr const wchar_t* kNatureAmbient = L"Res/Sounds/Music/ambients/ambient_nature.ogg";
constexpr const wchar_t* kRockFallAmbient = L"Res/Sounds/Music/ambients2/rock_fall.ogg";
constexpr const char* kFireLoop = "CH2-MountainPath/camp_fire_loop";
constexpr const char* kBeeLoop = "CH2-MountainPath/bee_loop";

constexpr const wchar_t* kOtherItemLine = L"bb_you_must_try_something_else";

// The ignition animation's markers: sparks in the scene, smoke and a small flame in the close-up.
constexpr int kSparkMarkers[] = {-210, -220, -240};
constexpr int kSmokeMarker = -230;
constexpr int kSmallFlameMarker = -250;

// A step that was never saved reads as false, so a new game starts with its steps still to do.
bool Flag(const wchar_t* key) {
    return GetSceneBool(key, false);
}

// Writes only true: steps move forward and are not taken back, which is why the update routines
// can run any number of times on the same flags.
void SetFlag(const wchar_t* key) {
    SetSceneBool(key, true);
}

// A particle effect of a close-up, started or stopped when the close-up has it.
void StartCloseUpEffect(CloseUpLoaderBase* closeUp, const char* name, int loopMode) {
    // Callers may pass the result of OpenedCloseUp without a check, as OnVaoEventBegin does, so a
    // null close-up simply means nothing to start.
    if (closeUp == nullptr) return;
    if (MagicParticleEffect_ext* effect = closeUp->FindParticleEffectExt(name)) {
        // A negative loop mode leaves the effect's own mode alone. The ignition markers pass -1
        // for this, while the big flame passes 1.
        if (loopMode >= 0) effect->SetLoopMode(loopMode);
        effect->Start();
    }
}

void StopCloseUpEffect(CloseUpLoaderBase* closeUp, const char* name) {
    if (closeUp == nullptr) return;
    if (MagicParticleEffect_ext* effect = closeUp->FindParticleEffectExt(name)) effect->Stop(true);
}

// Used for pickups that lie in view but must not be taken yet, such as the scoop part under the
// stones or the honeycomb among the bees.
void SetCloseUpMouse(CloseUpLoaderBase* closeUp, const char* name, bool on) {
    if (closeUp == nullptr) return;
    if (BaseGameObj* obj = closeUp->FindObject(name)) obj->SetMouseEnabled(on);
}

} // namespace MountainPathNames

using namespace MountainPathNames;

CH2_MountainPath::CH2_MountainPath(TideAppBase* app, const std::string& backSceneId)
    : KeySceneBase(app, backSceneId, true) {}

QuenScene* CH2_MountainPath::Create(TideAppBase* app) {
    return new CH2_MountainPath(app, kBackSceneId);
}

// An unsaved state reads as kLetterNotOpened. A click adds one to the state and the closing code
// tests it with >=, so the three letter constants must stay consecutive and in the order not
// opened, opened, read.
int CH2_MountainPath::GetLetterClickState() {
    return GetSceneInt(kLetterStateKey, kLetterNotOpened);
}

void CH2_MountainPath::SetLetterClickState(int state) {
    SetSceneInt(kLetterStateKey, state);
}

// ---- Entering ----

void CH2_MountainPath::InitScene() {
    KeySceneBase::InitScene();
    PlayAmbientLoop(kNatureAmbient, true);

    // The flag is set inside the block, so the map and profile values are written on the first
    // entry only.
    if (!Flag(kFirstVisitKey)) {
        SetFlag(kFirstVisitKey);
        SetProfileBool(kMapUnlockKey, true);
        SetProfileBool(kFirstVisitProfileKey, true);
        SetOtherMapLocationsState(kSceneId, false);
    }
    if (Flag(kRockFallEndKey)) {
        // The rock fall's lines were done but the game was quit as they faded: their note now.
        JournalSystem::AddNote(true, kNoteRockFall, this);
    } else {
        // A line without text that waits until the movie stops it.
        const std::vector<MonologLine> lines = {MonologLine{L"", 1000.0f, -1.0f, true, -1.0f}};
        // This monologue carries the rock fall from step to step: its first line starts the movie,
        // the end of the movie stops the waiting line, the end of the lines saves kRockFallEndKey,
        // and its closing adds the note and brings back the nature ambient. The scene passes
        // itself in and handles those steps in the OnMonolog and OnMovieFinished methods.
        auto* monolog =
            new CutSceneMonolog(this, 2, kRockFallMonolog, lines, this, false, false, true, false);
        // The reference is kept because OnMovieFinished needs it later to release the waiting
        // line.
        m_monolog = monolog->GetRef();
    }
    // The burning branch makes the same two sound calls as EndIgnition, so a loaded game sounds as
    // it did after the fire was lit.
    if (Flag(kFireBurnsKey)) {
        LoopSound(kFireLoop, 5.0f);
        FadeOutLoopingSound(kBeeLoop, 5.0f);
    } else {
        LoopSound(kBeeLoop, 5.0f);
    }

    CreateClouds();
    // A fade time of zero makes steps from earlier visits appear finished at once instead of
    // fading again on entry.
    UpdateStoneBlockage(0.0f);
    UpdateClosedTent(0.0f);
    UpdateFireplace(0.0f);
    UpdateBeeHive();
    CheckCampHoDone();
    UpdateCryptBox(0.0f);
}

// Start() comes last so that the clouds begin with their images, count, layer, height and speed
// already set.
void CH2_MountainPath::CreateClouds() {
    auto* clouds = new cHeavenClouds(this);
    clouds->AddCloudImage({"IMAGE_OUTDOOR_CLOUDS_3", 286.0f, 118.0f, false});
    clouds->AddCloudImage({"IMAGE_OUTDOOR_CLOUDS_5", 426.0f, 230.0f, false});
    // Added twice: the spawner picks a template at random, so this one comes twice as often.
    clouds->AddCloudImage({"IMAGE_OUTDOOR_CLOUDS_7", 458.0f, 296.0f, false});
    clouds->AddCloudImage({"IMAGE_OUTDOOR_CLOUDS_7", 458.0f, 296.0f, false});
    clouds->SetInitialCount(5);
    clouds->mSpawnDelayMin = 20.0f;
    clouds->mSpawnDelayMax = 30.0f;
    clouds->SetCloudLayer(29);
    clouds->SetHeightRange(10.0f, 60.0f);
    clouds->SetSpeedRange(0.02f, 0.03f);
    clouds->Start();
}

// ---- Update routines ----

void CH2_MountainPath::UpdateStoneBlockage(float fadeTime) {
    // The rune of this blockage is never offered: its step counts as done from the first entry.
    SetFlag(kRuneTakenKey);
    MarkHintDone(kHintRune);
    const bool s1 = Flag(kFirstStoneKey);
    const bool s2 = Flag(kSecondStoneKey);
    const bool board = Flag(kBoardKey);
    const bool scoop = Flag(kScoopPartTakenKey);
    const bool rune = Flag(kRuneTakenKey);
    const bool note = Flag(kNoteReadKey);
    // The lily shell counts too, although it is a collectible and no item. With the scoop part
    // taken and the note read but the shell left behind, the close-up stays open and its catcher
    // in the scene stays active.
    const bool done = scoop && note && rune && Flag(kLilyShellKey);

    if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kStoneBlockageCloseUp)) {
        closeUp->HideObject("CH2-BOREAN-RUNE-1", 0.0f);
        // The blockage is cleared in a fixed order: first stone, second stone, board. Both later
        // catchers start disabled and the blocks below walk through the chain, each undoing what
        // the one before enabled. With both stones gone, the second stone's catcher is enabled by
        // the first block and disabled by the next, which leaves the board's active. Changing the
        // order of the blocks would leave the wrong catcher on.
        closeUp->DisableCatcher(kStone2);
        closeUp->DisableCatcher(kBoard);
        if (s1) {
            closeUp->DisableCatcher(kStone1);
            closeUp->EnableCatcher(kStone2);
            closeUp->HideObject("CH2-MountainPath-StoneBlockageCU_stone-1_f", fadeTime);
        }
        if (s2) {
            closeUp->DisableCatcher(kStone2);
            closeUp->EnableCatcher(kBoard);
            closeUp->HideObject("CH2-MountainPath-StoneBlockageCU_stone-2_f", fadeTime);
        }
        // The note and the scoop part need both stones gone but not the board, which can stay
        // where it is.
        if (s1 && s2) {
            if (!note) closeUp->EnableCatcher(kNoteCatcher);
            if (!scoop) SetCloseUpMouse(closeUp, kScoopPickUp, true);
        } else {
            closeUp->DisableCatcher(kNoteCatcher);
            SetCloseUpMouse(closeUp, kScoopPickUp, false);
        }
        if (board) {
            closeUp->DisableCatcher(kBoard);
            closeUp->HideObject("CH2-MountainPath-StoneBlockageCU_board_f", fadeTime);
        }
        if (note) {
            closeUp->DisableCatcher(kNoteCatcher);
            closeUp->HideObject("CH2-MountainPath-StoneBlockageCU_paper_f", fadeTime);
        }
        if (done) closeUp->CloseAfterDelay(0.0f);
    }

    if (s1 && s2) HideObject("CH2-MountainPath_abatis_f", fadeTime, 0.0f);
    if (scoop) HideObject("CH2-MountainPath_showel-part_f", fadeTime, 0.0f);
    if (note) HideObject("CH2-MountainPath_paper_f", 0.0f, 0.0f);
    if (rune) HideObject("CH2-MountainPath_borean-rune-1_f", 0.0f, 0.0f);
    if (done) DisableCatcher(kStoneBlockageCatcher);
    HideObject("CH2-MountainPath_rezister-patch_f", 0.0f, 0.0f);
}

void CH2_MountainPath::UpdateClosedTent(float fadeTime) {
    const bool cut = Flag(kMacheteUsedKey);
    // The cut has two flags: one saved at the click, one when the animation ends. The first
    // without the second means that the cut is under way or was interrupted.
    const bool open = Flag(kMacheteEndKey);
    const int letter = GetLetterClickState();
    const bool letterRead = letter == kLetterRead;
    const bool resistor = Flag(kResistorTakenKey);
    const bool silverMan = Flag(kSilverManTakenKey);
    const bool saw = Flag(kSawTakenKey);
    const bool boxSolved = MiniGameState(kCryptBoxId) == 1;
    const bool done = letterRead && boxSolved && resistor && silverMan && saw;

    // The first two states decide whether the second part of the letter is visible. A click moves
    // the state on and comes back here; once it has passed kLetterOpened, the letter closes and
    // OnCloseUpClosed does the rest.
    if (CloseUpLoaderBase* letterCloseUp = OpenedCloseUp(kLetterCloseUp)) {
        if (letter == kLetterNotOpened || letter == kLetterOpened) {
            for (const char* name : {"CH2-MountainPath-ClosedTentCUletter_letter-patch-2_f",
                                     "CH2-MountainPath-ClosedTentCUletter_letter-2_f", "TEXT_2"}) {
                if (letter == kLetterNotOpened)
                    letterCloseUp->HideObject(name, 0.0f);
                else
                    letterCloseUp->ShowObject(name, 0.0f);
            }
        } else {
            letterCloseUp->CloseAfterDelay(0.0f);
        }
    }

    if (CloseUpLoaderBase* tent = OpenedCloseUp(kTentCloseUp)) {
        // Reached right after the click and also when the tent is opened again after an
        // interrupted cut, which is then played from the start. The raised GUI level lasts until
        // EndMacheteCut sets it back to 0.
        if (cut && !open) {
            PlaySound("CH2-MountainPath/machete_cloth");
            SetGuiLevel(1);
            // Looked up first so that a missing animation can be told from one that will report
            // its end. In that case EndMacheteCut saves the end flag and calls this routine again;
            // this call must then return, because its local copy of the flag is out of date.
            const bool animated = tent->FindVertexAnimObj(kMacheteVao) != nullptr;
            tent->PlayVao(kMacheteVao, 0.0f);
            // Without the animation the cut ends at once rather than holding the input.
            if (!animated) return EndMacheteCut();
        }
        if (open) {
            tent->HideObject("CH2-MountainPath-ClosedTentCU_vao-patch_f", fadeTime);
            tent->DisableCatcher(kTentPatch);
        }
        // The letter can be reached only after the resistor has been taken.
        if (resistor)
            tent->EnableCatcher(kLetterCatcher);
        else
            tent->DisableCatcher(kLetterCatcher);
        // The way to the crypt box opens when the silver figure is taken and shuts again when the
        // box is solved.
        if (silverMan && !boxSolved)
            tent->EnableCatcher(kCryptBoxWay);
        else
            tent->DisableCatcher(kCryptBoxWay);
        // Must come after the resistor test, which would otherwise leave the letter's catcher
        // enabled for a letter already read.
        if (letterRead) {
            tent->HideObject("CH2-MountainPath-ClosedTentCU_letter_f", 0.0f);
            tent->DisableCatcher(kLetterCatcher);
        }
        if (done) tent->CloseAfterDelay(0.0f);
    }

    if (open) HideObject("CH2-MountainPath_close-tent_f", fadeTime, 0.0f);
    if (saw) HideObject("CH2-MountainPath_saw_f", 0.0f, 0.0f);
    if (resistor) HideObject("CH2-MountainPath_rezister-patch_f", fadeTime, 0.0f);
    if (silverMan) HideObject("CH2-MountainPath_silver-man_f", fadeTime, 0.0f);
    if (letterRead) {
        HideObject("CH2-MountainPath1_letter_f", 0.0f, 0.0f);
        // Nesting this under letterRead loses nothing, since done already includes it.
        if (done) DisableCatcher(kTentCatcher);
    }
}

// Clears the scene's fire objects as a starting point. UpdateFireplace calls this first and then
// shows again only what the flags call for, the brushwood and the burning fire, so the other
// objects stay hidden.
void CH2_MountainPath::HideFireObjects() {
    for (const char* name :
         {"CH2-MountainPath_brushwood_f", "CH2-MountainPath_fire_lm2", "CH2-MountainPath_burning-coals_f",
          "CH2-MountainPath_with-fire_f", "CH2-MountainPath_water_f"})
        HideObject(name, 0.0f, 0.0f);
}

// These objects are hidden at each update of the close-up and not shown again here. The close-up
// must not be null; the caller has checked it.
void CH2_MountainPath::HideFireplaceExtras(CloseUpLoaderBase* closeUp) {
    for (const char* name :
         {"CH2-MountainPath-FireplaceCU_flag_f", "CH2-MountainPath-FireplaceCU_bowler-patch-cold_f",
          "CH2-MountainPath-FireplaceCU_bowler-cold_f", "CH2-MountainPath-FireplaceCU_handle-up_f",
          "CH2-MountainPath-FireplaceCU_handle-down_f", "CH2-MountainPath-FireplaceCU_bowler-patch_f",
          "CH2-MountainPath-FireplaceCU_ice_f", "CH2-MountainPath-FireplaceCU_water_f",
          "CH2-MountainPath-FireplaceCU_bowler_f"})
        closeUp->HideObject(name, 0.0f);
}

// Three flags follow each other: bush laid, flint used, fire burning. The first two are saved by
// clicks and the third by EndIgnition.
void CH2_MountainPath::UpdateFireplace(float fadeTime) {
    const bool bush = Flag(kBushUsedKey);
    const bool flint = Flag(kFlintUsedKey);
    const bool fire = Flag(kFireBurnsKey);

    HideFireObjects();
    if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kFireplaceCloseUp)) {
        HideFireplaceExtras(closeUp);
        // Laying the bush hands the click area over from the bush to the flint, so the flint
        // cannot be used before there is something to light.
        if (bush) {
            closeUp->HideObject("CH2-MountainPath-FireplaceCU_no-cust_f", fadeTime);
            closeUp->DisableCatcher(kBushPlace);
            closeUp->EnableCatcher(kFlintPlace);
        }
        if (flint && !fire) {
            PlaySound("CH2-MountainPath/flint");
            SetGuiLevel(1);
            // The markers are added before the animation starts, because OnVaoEventBegin answers
            // to these numbers. The list repeats the three spark markers, the smoke and the small
            // flame; a number changed in those constants must be changed here as well.
            VertexAnimObj* ignition = closeUp->FindVertexAnimObj(kIgnitionVao);
            if (ignition != nullptr)
                for (int marker : {-210, -220, -230, -240, -250})
                    ignition->AddMarker(marker, nullptr);
            closeUp->PlayVao(kIgnitionVao, 0.0f);
            // Without the animation no end would be reported, so the ignition is ended directly.
            // EndIgnition saves the fire flag and runs this routine again, and this call returns
            // because its flags are out of date.
            if (ignition == nullptr) return EndIgnition();
        }
        if (fire) {
            // Only the first showing of the fire fades. EndIgnition passes kStepFade, 'no-fire'
            // fades out over that time and the flag is saved; an update after that uses 0.
            const bool first = !Flag(kFireShownKey);
            SetFlag(kFireShownKey);
            closeUp->HideObject("CH2-MountainPath-FireplaceCU_no-fire_f", first ? fadeTime : 0.0f);
            StartCloseUpEffect(closeUp, "PTC_BIG_FLAME", 1);
            closeUp->DisableCatcher(kFlintPlace);
            // EndIgnition has just lowered the GUI level to 0. It is raised again while the flames
            // are shown, and OnEvent lowers it when the event posted here with a delay of 2.0
            // arrives.
            SetGuiLevel(1);
            PostSceneEvent(kEventFireScene, 2.0f);
        }
    }

    // The scene's objects were hidden at the top of the routine, so these must be shown on each
    // call and not only when the step is made.
    if (bush) ShowObject("CH2-MountainPath_brushwood_f", 0.0f, 0.0f);
    if (fire) {
        ShowObject("CH2-MountainPath_fire_lm2", 0.0f, 0.0f);
        ShowObject("CH2-MountainPath_burning-coals_f", 0.0f, 0.0f);
        for (const char* name : {"PTC_FIRE", "PTC_SMOKE"}) {
            if (auto* effect = FindObjectAs<MagicParticleEffect_ext>(name)) {
                effect->SetLoopMode(2);
                effect->Start();
            }
        }
        DisableCatcher(kFireplaceCatcher);
    }
}

// The fire alone decides whether the bees are gone: both smoke flags are derived from it here and
// no click sets them. Before the fire the bees' blurb is active, afterwards the hive itself.
void CH2_MountainPath::UpdateBeeHive() {
    const bool honeycomb = Flag(kHoneycombTakenKey);
    if (Flag(kFireBurnsKey)) {
        SetFlag(kBeesSmokedKey);
        SetFlag(kSmokeEndedKey);
        if (!honeycomb) EnableCatcher(kBeeHiveCatcher);
        DisableCatcher(kBeesBlurb);
    } else {
        EnableCatcher(kBeesBlurb);
        DisableCatcher(kBeeHiveCatcher);
    }
    // Read after the block above, which may have just set both flags; read earlier, they would
    // miss the fire on this call.
    const bool smoked = Flag(kBeesSmokedKey);
    const bool smokeEnded = Flag(kSmokeEndedKey);

    if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kBeeHiveCloseUp)) {
        if (smoked) {
            closeUp->DisableCatcher(kHiveBees);
            StopCloseUpEffect(closeUp, "PTC_CU_BEES");
            StopCloseUpEffect(closeUp, "PTC_KILL_SMOKE");
            // The honeycomb becomes clickable only after the bees have been smoked out.
            if (!honeycomb) SetCloseUpMouse(closeUp, kHoneycombPickUp, true);
        } else {
            SetCloseUpMouse(closeUp, kHoneycombPickUp, false);
        }
        if (honeycomb) closeUp->CloseAfterDelay(0.0f);
    }

    if (smokeEnded)
        if (auto* bees = FindObjectAs<MagicParticleEffect_ext>("PTC_BEES")) bees->Stop(true);
    if (honeycomb) {
        DisableCatcher(kBeeHiveCatcher);
        HideObject("CH2-MountainPath_honey-patch_f", 0.0f, 0.0f);
    }
}

void CH2_MountainPath::UpdateCryptBox(float fadeTime) {
    const int state = MiniGameState(kCryptBoxId);
    // Other states leave the box as it looks now. State 0 hides only the closing patch, state 4
    // also the panel patch, and state 1, which UpdateClosedTent treats as solved, the sphere patch
    // too and marks the hint done.
    if (state != 0 && state != 1 && state != 4) return;
    CloseUpLoaderBase* tent = OpenedCloseUp(kTentCloseUp);
    if (tent != nullptr) {
        tent->HideObject("CH2-MountainPath-ClosedTentCU_mg-close-patch_f", fadeTime);
        if (state != 0) tent->HideObject("CH2-MountainPath-ClosedTentCU_panel-for-spher-patch_f", fadeTime);
        if (state == 1) tent->HideObject("CH2-MountainPath-ClosedTentCU_spher-patch_f", fadeTime);
    }
    HideObject("CH2-MountainPath_close-mg-patch_f", fadeTime, 0.0f);
    if (state != 0) HideObject("CH2-MountainPath_no-win-mg_f", fadeTime, 0.0f);
    if (state == 1) MarkHintDone(kHintCryptBox);
}

// The result is read from the profile and not from the scene's flags. A missing value reads as 0,
// which leaves the way into the search open.
void CH2_MountainPath::CheckCampHoDone() {
    // Only the value the search writes when it ends counts: anything else is a damaged save, and
    // the way in stays open so that the search can be played to its reward.
    if (GetProfileInt(StringToWString(kCampSearchId) + L"_complete_no_object_name", 0) != 1) return;
    DisableCatcher(kCampSearchWay);
    MarkHintDone(kHintCampSearch);
}

// ---- Timed events ----

void CH2_MountainPath::OnEvent(int /*id*/) {
    // The one event posted here ends the fire scene.
    SetGuiLevel(0);
    // The close-up is looked up again because the event arrives later and must not rely on it
    // still being open.
    if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kFireplaceCloseUp)) closeUp->CloseAfterDelay(0.0f);
    if (GetHardMode() == 0) HoMsg::ShowText(L"BB_CH2_MOUNTAIN_PATH_AFTER_FIRE", 0.0f);
    // The hive is updated only now, so during play it opens when the fire scene is over and not at
    // the moment of ignition. After a reload, InitScene makes the same call.
    UpdateBeeHive();
}

// ---- Clicks ----

void CH2_MountainPath::OnCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCatcherClick(name, success);
    if (name == kExitBlurb)
        HoMsg::ShowText(L"BB_CH2_CANYON_CANT_GO_BACK", 0.0f);
    else if (name == kBeesBlurb)
        HoMsg::ShowWrongItem(L"BB_CH2_MOUNTAIN_PATH_CATCHER_BEES_BB", 0.0f);
}

// Each step follows one pattern: check the hand, save the flag, then run the update routine that
// shows the result. Stones, board and letter want an empty hand; the tent, the bush and the flint
// want their item, answer an empty hand with a line of their own and any other item with the
// common one.
void CH2_MountainPath::OnCloseUpCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCloseUpCatcherClick(name, success);
    const std::wstring held = HeldItem();
    const bool empty = held == kNothing;
    auto other = [] { HoMsg::ShowText(kOtherItemLine, 0.0f); };

    if (name == kStone1 || name == kStone2 || name == kBoard) {
        if (!empty) return other();
        PlaySound(name == kBoard ? "CH2-MountainPath/wood_away" : "CH2-MountainPath/rock_away");
        if (name == kStone1) {
            SetFlag(kFirstStoneKey);
            MarkHintDone(kHintFirstStone);
        } else if (name == kStone2) {
            SetFlag(kSecondStoneKey);
            MarkHintDone(kHintSecondStone);
        } else {
            SetFlag(kBoardKey);
        }
        UpdateStoneBlockage(kStepFade);
    } else if (name == kNoteClose) {
        // Only closes the note. That it was read is saved in OnCloseUpClosed, so closing it in
        // another way counts as well.
        if (!empty) return other();
        if (CloseUpLoaderBase* closeUp = GetCurrentCloseUp()) closeUp->CloseAfterDelay(0.0f);
    } else if (name == kTentPatch) {
        if (held == kMacheteItem) {
            SetFlag(kMacheteUsedKey);
            // The machete is only hidden during the cut and not consumed as the bush is;
            // EndMacheteCut finishes its use. The flag is already saved by then, so a game left in
            // the middle of the cut can replay it.
            if (auto* panel = dynamic_cast<InventoryPanel*>(GetInventoryPanel())) panel->HideHandItem(0.25f);
            UpdateClosedTent(kStepFade);
            MarkHintDone(kHintMachete);
        } else if (empty) {
            PlaySound("CH2-MountainPath/cloth_01");
            HoMsg::ShowWrongItem(L"BB_CH2_MOUNTAIN_PATH_USE_MACHETE", 0.0f);
        } else {
            other();
        }
    } else if (name == kLetterPage) {
        if (!empty) return other();
        // A letter already read ignores the click, which keeps the addition below from running
        // past kLetterRead.
        const int letter = GetLetterClickState();
        if (letter != kLetterNotOpened && letter != kLetterOpened) return;
        SetLetterClickState(letter + 1);
        UpdateClosedTent(0.0f);
    } else if (name == kBushPlace) {
        if (held == kBush) {
            PlaySound("CH2-MountainPath/put_branch");
            SetFlag(kBushUsedKey);
            if (InventoryPanelBase* panel = GetInventoryPanel()) panel->ConsumeHandItem();
            UpdateFireplace(kStepFade);
            MarkHintDone(kHintBush);
        } else if (empty) {
            PlaySound("CH2-MountainPath/click_coal_fireplace");
            HoMsg::ShowWrongItem(L"BB_CH2_MOUNTAIN_PATH_USE_BUSH", 0.0f);
        } else {
            other();
        }
    } else if (name == kFlintPlace) {
        // The derived panel type is needed for HasFullItem. If there is no such panel, a held
        // flint is answered like any other item.
        auto* panel = dynamic_cast<InventoryPanel*>(GetInventoryPanel());
        if (held == kFlint && panel != nullptr && panel->HasFullItem(kFlint)) {
            SetFlag(kFlintUsedKey);
            // Consumed before the update, because UpdateFireplace can go straight on to
            // EndIgnition when there is no animation.
            panel->ConsumeHandItem();
            UpdateFireplace(kStepFade);
            MarkHintDone(kHintFlint);
        } else if (empty) {
            PlaySound("CH2-MountainPath/click_coal_fireplace");
            HoMsg::ShowWrongItem(L"BB_CH2_MOUNTAIN_PATH_USE_FLINT", 0.0f);
        } else {
            // One flint piece is not enough: it counts as another item.
            other();
        }
    }
}

void CH2_MountainPath::OnCloseUpOpened(const std::string& closeUpName) {
    KeySceneBase::OnCloseUpOpened(closeUpName);
    if (closeUpName == kStoneBlockageCloseUp) {
        HoMsg::ShowText(L"BB_CH2_MOUNTAIN_PATH_CU_STONE_BLOCKAGE", 0.0f);
        UpdateStoneBlockage(0.0f);
    } else if (closeUpName == kTentCloseUp) {
        HoMsg::ShowText(L"BB_CH2_MOUNTAIN_PATH_CU_CLOSE_TENT", 0.0f);
        UpdateClosedTent(0.0f);
        // The box's patches inside the tent can only be hidden while the tent is open, so the call
        // made on entry is repeated here.
        UpdateCryptBox(0.0f);
    } else if (closeUpName == kBeeHiveCloseUp) {
        HoMsg::ShowText(L"BB_CH2_MOUNTAIN_PATH_CU_HIVE", 0.0f);
        UpdateBeeHive();
    } else if (closeUpName == kFireplaceCloseUp) {
        HoMsg::ShowText(L"BB_CH2_MOUNTAIN_PATH_CU_FIREPLACE", 0.0f);
        UpdateFireplace(0.0f);
    } else if (closeUpName == kLetterCloseUp) {
        // Opening moves the letter straight to kLetterOpened, so the update below shows its second
        // part at once. kLetterReadKey is set here too, but the tent waits for the state
        // kLetterRead, which comes from a click or from closing.
        SetLetterClickState(kLetterOpened);
        SetFlag(kLetterReadKey);
        MarkHintDone(kHintLetter);
        UpdateClosedTent(kStepFade);
    }
}

void CH2_MountainPath::OnCloseUpClosed(std::string closeUpId) {
    KeySceneBase::OnCloseUpClosed(closeUpId);
    if (closeUpId == kLetterCloseUp) {
        // Closing the letter, even at once, counts as reading it; the tent closes with it.
        if (GetLetterClickState() >= kLetterOpened) {
            // After a click in the letter the state is already kLetterRead; closed without one, it
            // is still kLetterOpened. Both cases end up here with the same result.
            SetLetterClickState(kLetterRead);
            JournalSystem::AddNote(true, kNoteLetter, this);
            MarkHintDone(kHintLetter);
            if (CloseUpLoaderBase* closeUp = GetCurrentCloseUp()) closeUp->CloseAfterDelay(0.0f);
        }
        UpdateClosedTent(kStepFade);
    } else if (closeUpId == kPaperCloseUp) {
        // The note counts as read when it is closed, not when it is opened, so its paper
        // disappears only after the player has left it.
        SetFlag(kNoteReadKey);
        JournalSystem::AddNote(true, kNoteStones, this);
        MarkHintDone(kHintNote);
        UpdateStoneBlockage(kStepFade);
    }
}

// Taking an item can open the next step through the update: the resistor frees the letter, the
// silver figure the way to the crypt box. The last missing item also closes the close-up, so the
// flag has to be saved before the update runs.
void CH2_MountainPath::OnItemPickedUp(PickUpObject* object, std::wstring itemId) {
    KeySceneBase::OnItemPickedUp(object, itemId);
    if (itemId == kScoopPart) {
        SetFlag(kScoopPartTakenKey);
        MarkHintDone(kHintScoopPart);
        UpdateStoneBlockage(kStepFade);
    } else if (itemId == kResistor) {
        SetFlag(kResistorTakenKey);
        MarkHintDone(kHintResistor);
        UpdateClosedTent(kStepFade);
    } else if (itemId == kHoneycomb) {
        SetFlag(kHoneycombTakenKey);
        MarkHintDone(kHintHoneycomb);
        UpdateBeeHive();
    } else if (itemId == kSilverMan) {
        SetFlag(kSilverManTakenKey);
        MarkHintDone(kHintSilverMan);
        UpdateClosedTent(kStepFade);
    } else if (itemId == kSaw) {
        SetFlag(kSawTakenKey);
        MarkHintDone(kHintSaw);
        UpdateClosedTent(kStepFade);
    }
}

void CH2_MountainPath::OnCollectibleTaken(BaseGameObj* obj) {
    KeySceneBase::OnCollectibleTaken(obj);
    // Only this one shell matters to the blockage; other collectibles get the base handling alone.
    if (obj == nullptr || obj->GetName() != StringToWString(kMoneyShell)) return;
    SetFlag(kLilyShellKey);
    // If the shell was the last thing missing, this call closes the blockage and disables its
    // catcher.
    UpdateStoneBlockage(0.0f);
}

// ---- Animations, the movie and the rock fall ----

void CH2_MountainPath::OnVaoFinished(VertexAnimObj* obj) {
    if (obj == nullptr) return;
    KeySceneBase::OnVaoFinished(obj);
    // With no close-up open the end is not recorded. The step then keeps its first flag without
    // the second, and the next opening of its close-up plays the animation again.
    if (GetCurrentCloseUp() == nullptr) return;
    if (obj->GetName() == StringToWString(kMacheteVao))
        EndMacheteCut();
    else if (obj->GetName() == StringToWString(kIgnitionVao))
        EndIgnition();
}

void CH2_MountainPath::EndMacheteCut() {
    // One end per cut, also when a replayed cut and a new click meet.
    if (Flag(kMacheteEndKey)) return;
    // The end flag must be saved before UpdateClosedTent runs below. Otherwise that routine would
    // find the cut still unfinished and start it over, and without an animation the two would call
    // each other endlessly.
    SetFlag(kMacheteEndKey);
    if (CloseUpLoaderBase* tent = OpenedCloseUp(kTentCloseUp)) tent->HideObject(kMacheteVao, 0.0f);
    SetGuiLevel(0);
    // By its id: a cut replayed after the game was closed half-way finds the machete back in the
    // panel, and whatever the hand holds then is left alone.
    FinishMacheteUse(GetInventoryPanel(), 0.25f);
    UpdateClosedTent(kStepFade);
}

void CH2_MountainPath::EndIgnition() {
    if (Flag(kFireBurnsKey)) return;
    LoopSound(kFireLoop, 5.0f);
    FadeOutLoopingSound(kBeeLoop, 5.0f);
    // Saved before the update for the same reason as in EndMacheteCut: the update would otherwise
    // light the fire a second time.
    SetFlag(kFireBurnsKey);
    SetGuiLevel(0);
    UpdateFireplace(kStepFade);
}

void CH2_MountainPath::OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) {
    KeySceneBase::OnVaoEventBegin(obj, marker, eventId, frame);
    if (obj == nullptr || obj->GetName() != StringToWString(kIgnitionVao)) return;
    // May be null here. The sparks do not need it, and StartCloseUpEffect accepts null.
    CloseUpLoaderBase* closeUp = OpenedCloseUp(kFireplaceCloseUp);
    for (int spark : kSparkMarkers)
        if (eventId == spark)
            if (auto* sparks = FindObjectAs<MagicParticleEffect_ext>("PTC_FIRE_SPARK")) sparks->Start();
    if (eventId == kSmokeMarker) StartCloseUpEffect(closeUp, "PTC_SMOKE", -1);
    if (eventId == kSmallFlameMarker) StartCloseUpEffect(closeUp, "PTC_SMALL_FLAME", -1);
}

// The monologue's line has no text and would wait for up to 1000.0, so the end of the movie is
// what lets it finish.
void CH2_MountainPath::OnMovieFinished(MovieObj* movie) {
    KeySceneBase::OnMovieFinished(movie);
    if (movie != nullptr && movie->GetName() == StringToWString(kRockFallMovie))
        m_monolog.StopAfterCurrentLine();
}

void CH2_MountainPath::OnMonologFirstLine(int id) {
    KeySceneBase::OnMonologFirstLine(id);
    if (id != kRockFallMonolog) return;
    // The nature ambient started by InitScene is stopped first, so that the rock fall sound
    // replaces it rather than joining it.
    Tide::StopAmbient();
    PlayAmbientLoop(kRockFallAmbient, true);
    PlayMovie(kRockFallMovie, 0.0f);
}

void CH2_MountainPath::OnMonologLinesDone(int id) {
    KeySceneBase::OnMonologLinesDone(id);
    m_monolog.StopAfterCurrentLine();
    if (id != kRockFallMonolog) return;
    // Saved when the lines end, before the monologue has closed. From here on a new entry no
    // longer plays the rock fall.
    SetFlag(kRockFallEndKey);
    SetProfileBool(kRockFallEndProfileKey, true);
    // The fade and the stop are given the same time, 0.2, so the picture is gone when the movie
    // stops.
    if (auto* movie = FindObjectAs<MovieObj>(kRockFallMovie)) {
        movie->FadeTo(0, 0.2f, Linear);
        movie->StopMovie(0.2f);
    }
}

// The last link of the rock fall: only after the monologue has closed do the note, the music and
// the text follow, and the ambient changes back to the one InitScene had started.
void CH2_MountainPath::OnMonologClosed(int id) {
    KeySceneBase::OnMonologClosed(id);
    if (id != kRockFallMonolog) return;
    JournalSystem::AddNote(true, kNoteRockFall, this);
    PlayActionMusic();
    HoMsg::ShowText(L"BB_CH2_MOUNTAIN_PATH_AFTER_ROCKFALL", 0.0f);
    Tide::StopAmbient();
    PlayAmbientLoop(kNatureAmbient, true);
}

} // namespace Tide
