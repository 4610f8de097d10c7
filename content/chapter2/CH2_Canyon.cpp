/*
 * Runs a scene whose puzzles progress through stored flags rather than through the pictures on
 * screen. A click, a finished animation, a dropped object or a pick-up sets a flag and then calls
 * the matching refresh routine, which rebuilds the pictures and catchers from the flags. The same
 * routines run on entering the scene and on opening a close-up, so play and restore share one
 * path. A flag must therefore be set before its refresh is called. The only state outside the
 * flags is the pair of draggable objects, which last no longer than one opening of the table
 * close-up.
 */
#include "content/chapter2/CH2_Canyon.h"

#include "core/NamedValueStore.h"
#include "content/shared/LocationState.h"
#include "framework/AnimSprite.h"
#include "framework/SoundEffectTable.h"
#include "framework/cHeavenClouds.h"
#include "hud/HoMsg.h"
#include "hud/InventoryPanel.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/DreamInteractiveObjExt.h"
#include "scenes/MagicParticleEffect_ext.h"
#include "scenes/MotionCatcher.h"
#include "scenes/SceneAmbient.h"
#include "scenes/VertexAnimObj.h"

namespace Tide {

namespace canyon {

// ---- The location ----
constexpr const char* kMirrorCatcher = "CATCHER_CU_MIRROR";
constexpr const char* kFlintCatcher = "CATCHER_CU_FLINT";
constexpr const char* kTableCatcher = "CATCHER_CU_TABLE";
// The identifier is matched as text, so its spelling has to stay the same as in the scene's data;
// changing it here alone would make the lookup miss.
constexpr const char* kLiftCatcher = "CATHCER_TELEPORT_MG";
constexpr const char* kForwardCatcher = "CATCHER_TP_FORWARD";

constexpr const char* kLiftStart = "CH2-Canyon_mg-start_f";
constexpr const char* kLiftWin = "CH2-Canyon_mg-win_f";
constexpr const char* kClearMirror = "CH2-Canyon_clear-mirror_f";
constexpr const char* kDirtyMirror = "CH2-Canyon_mirror_f";
constexpr const char* kStones = "CH2-Canyon_stones_f";
constexpr const char* kSceneRune = "CH2-Canyon_CH2-BOREAN-RUNE-2_f";
constexpr const char* kSceneBootOnTable = "CH2-Canyon_botinok-na-stole_f";
constexpr const char* kSceneBootBrought = "CH2-Canyon_botinok-prinosim_f";
constexpr const char* kSceneBoots = "CH2-Canyon_CLIMBING-BOOTS_f";
constexpr const char* kSceneTeeth = "CH2-Canyon_zybi-botinki_f";
constexpr const char* kSceneRake = "CH2-Canyon_grabli_f";
constexpr const char* kSceneSawnRake = "CH2-Canyon_grabli-zaplatka_f";
constexpr const char* kSceneVice = "CH2-Canyon_tiski-close-grabli_f";
constexpr const char* kSceneTape = "CH2-Canyon_izolenta_f";
constexpr const char* kSceneShovel = "CH2-Canyon_stic-piece_f";
constexpr const char* kSceneHandle = "CH2-Canyon_stick_f";
constexpr const char* kSceneScoop = "CH2-Canyon_piece-of-shovel_f";
constexpr const char* kSceneMachete = "CH2-Canyon_machete_f";

// ---- The mirror ----
constexpr const char* kMirrorClick = "CU1_CATCHER_MIRROR";
constexpr const char* kFlagVao = "CU1_VAO_FLAG";
// The layers go in reverse order during the wiping: dirt 3 at the first marker, dirt 2 at the
// second and dirt 1 at the last.
constexpr const char* kDirt1 = "CH2-Canyon-MirrorCU_dirt-01_f";
constexpr const char* kDirt2 = "CH2-Canyon-MirrorCU_dirt-02_f";
constexpr const char* kDirt3 = "CH2-Canyon-MirrorCU_dirt-03_f";

// ---- The flint vein ----
constexpr const char* kLavaClick = "CU2_CATCHER";
constexpr const char* kWaterVao = "VAO_WATER_STONES";
constexpr const char* kWaterEffect = "PTC_WATER";
constexpr const char* kSmokeEffect = "PTC_WATER_SMOKE";
constexpr const char* kLavaEffect = "PTC_LAVA";
constexpr const char* kCooledLava = "CH2-Canyon-FlintVeinCU_slow-fade-after-wather_f";
constexpr const char* kRunePickUp = "inv_CH2-BOREAN-RUNE-2_o";

// ---- The miners' table ----
constexpr const char* kShovelPlace = "CU3_CATCHER";
constexpr const char* kViceClick = "CU3_CATHER_TISKI";
constexpr const char* kBootPlace = "CU3_CATHER_BOOTS";
constexpr const char* kMacheteClick = "CU3_TAKE_MACHETE";
constexpr const char* kSawVao = "CU3_VAO_SAW";
constexpr const char* kTableBackground = "CH2-Canyon-MinersTableCU_background_f";
constexpr const char* kScoop = "CH2-Canyon-MinersTableCU_sovok_f";
constexpr const char* kHandle = "CH2-Canyon-MinersTableCU_palka_f";
constexpr const char* kWholeShovel = "CH2-Canyon-MinersTableCU_lopata-polnaya_f";
constexpr const char* kTapedShovel = "CH2-Canyon-MinersTableCU_izolenta-lopata_f";
// The roll and its shadow are separate objects, so each place that hides one has to hide the other
// as well.
constexpr const char* kTapeRoll = "CH2-Canyon-MinersTableCU_izolenta_a";
constexpr const char* kTapeShadow = "CH2-Canyon-MinersTableCU_izolenta_s";
constexpr const char* kTableRake = "CH2-Canyon-MinersTableCU_grabli_f";
constexpr const char* kToothlessRake = "CH2-Canyon-MinersTableCU_gabli-bez-zubov_f";
constexpr const char* kTeeth = "CH2-Canyon-MinersTableCU_zybi-botinki_a";
constexpr const char* kTeethShadow = "CH2-Canyon-MinersTableCU_zybi-botinki_s";
constexpr const char* kOpenVice = "CH2-Canyon-MinersTableCU_tiski-open_f";
constexpr const char* kClosedVice = "CH2-Canyon-MinersTableCU_tiski-close-grabli_f";
constexpr const char* kTableBoot = "CH2-Canyon-MinersTableCU_botinok-na-stole_f";
constexpr const char* kTableBootBrought = "CH2-Canyon-MinersTableCU_botinok-prinosim_f";
constexpr const char* kShovelPickUp = "inv_CH2-CSOOP_o";
constexpr const char* kBootsPickUp = "inv_CH2-CLIMBING-BOOTS_o";
constexpr const char* kMachetePickUp = "inv_CH2-MACHETE_o";

// The text that HeldItem is compared with to recognise an empty hand; an empty string would not
// match it.
constexpr const wchar_t* kNothing = L"NOTHING";
constexpr const wchar_t* kAmbient = L"Res/Sounds/Music/ambients/ambient_nature.ogg";
constexpr const char* kRopeLoop = "CH2-Canyon/creak_metal_rope_loop";
constexpr const char* kLavaLoop = "CH2-Canyon/lava_closeup_loop";
// Passed both when a loop is started and when the lava loop is faded out.
constexpr float kLoopSpeed = 5.0f;
constexpr float kHeldFade = 0.25f;
constexpr const wchar_t* kOtherItemLine = L"bb_you_must_try_something_else";

// A key that was never written reads as false, so a fresh game starts with each step undone and
// needs no set-up.
bool Flag(const wchar_t* key) {
    return GetSceneBool(key, false);
}

// Can only raise a flag, so a puzzle step moves forward and is not undone. The two "loaded" keys,
// which do have to fall back to false, are written with SetSceneBool directly.
void SetFlag(const wchar_t* key) {
    SetSceneBool(key, true);
}

// Adds the scene's folder: "put_tape" is played as "CH2-Canyon/put_tape". The loop constants
// already contain that folder and go straight to LoopSound, so they must not be passed through
// here.
void Sound(const char* effect) {
    PlaySound(std::string("CH2-Canyon/") + effect);
}

void WrongItemLine(const wchar_t* key) {
    HoMsg::ShowWrongItem(key, 0.0f);
}

// The close-up's particle effect, or the picture that stands in for it where the close-up has only
// a picture under the name.
void StartEffect(CloseUpLoaderBase* closeUp, const char* name, int loopMode) {
    // A loop mode of 0 leaves the effect's own mode alone; the lava passes 2, while the water and
    // its smoke pass 0. The mode is set before Start.
    if (MagicParticleEffect_ext* effect = closeUp->FindParticleEffectExt(name)) {
        if (loopMode > 0) effect->SetLoopMode(loopMode);
        effect->Start();
    } else {
        closeUp->ShowObject(name, 0.0f);
    }
}

// Mirrors StartEffect: a name that has no particle effect is hidden as a picture, and atOnce then
// plays no part because the picture goes without a fade.
void StopEffect(CloseUpLoaderBase* closeUp, const char* name, bool atOnce) {
    if (MagicParticleEffect_ext* effect = closeUp->FindParticleEffectExt(name))
        effect->Stop(atOnce);
    else
        closeUp->HideObject(name, 0.0f);
}

// Accepts null, so callers can pass the result of a lookup, or a draggable object that has not
// been built yet, without testing it first.
void SetMouseOf(BaseGameObj* obj, bool on) {
    if (obj != nullptr) obj->SetMouseEnabled(on);
}

} // namespace canyon

using namespace canyon;

CH2_Canyon::CH2_Canyon(TideAppBase* app, const std::string& backSceneId)
    : KeySceneBase(app, backSceneId, true) {}

QuenScene* CH2_Canyon::Create(TideAppBase* app) {
    return new CH2_Canyon(app, kBackSceneId);
}

// Returns the close-up only while it is the current one, has the asked name and is not closing;
// otherwise null. The closing test matters because the refresh routines call Close themselves: a
// second refresh during the closing then skips the close-up and updates just the scene.
CloseUpLoaderBase* CH2_Canyon::OpenedCloseUp(const char* id) const {
    CloseUpLoaderBase* closeUp = GetCurrentCloseUp();
    return closeUp != nullptr && !closeUp->IsClosing() && GetCurrentCloseUpName() == id ? closeUp : nullptr;
}

// Does nothing when there is no inventory panel.
void CH2_Canyon::Give(const wchar_t* item) {
    if (InventoryPanelBase* panel = GetInventoryPanel()) panel->AddItem(item, 0.0f, 0.0f, 0.0f, 0.0f, false);
}

void CH2_Canyon::ConsumeHeld() {
    if (InventoryPanelBase* panel = GetInventoryPanel()) panel->ConsumeHandItem();
}

// Hiding and showing the held item belong to the concrete InventoryPanel, hence the cast. A
// missing panel or one of another type gives null and the call is skipped.
void CH2_Canyon::HideHeld() {
    if (auto* panel = dynamic_cast<InventoryPanel*>(GetInventoryPanel())) panel->HideHandItem(kHeldFade);
}

void CH2_Canyon::ShowHeld() {
    if (auto* panel = dynamic_cast<InventoryPanel*>(GetInventoryPanel())) panel->ShowHandItem(kHeldFade);
}

// Opens the stretch during which input is held: GUI level 1 stays until FlagWiped or WaterPoured
// puts it back to 0. The item is only hidden here and is used up at the end, so each caller must
// make sure that one of those two gets called, even if the animation cannot be found.
void CH2_Canyon::StartItemAnimation(const char* sound) {
    Sound(sound);
    SetGuiLevel(1);
    HideHeld();
}

// ---- Entering ----

void CH2_Canyon::InitScene() {
    KeySceneBase::InitScene();
    PlayAmbientLoop(kAmbient, true);
    m_tape = nullptr;
    m_teeth = nullptr;
    // These two keys live in the scene's store and not in the object, so one could still be true
    // from an earlier visit. With the pointers just set to null, a key left true would stop the
    // tape or the teeth from being built again.
    SetSceneBool(kTapeLoadedKey, false);
    SetSceneBool(kTeethLoadedKey, false);
    LoopSound(kRopeLoop, kLoopSpeed);

    // From here on the scene is rebuilt from the flags. The fades are 0 so that the finished steps
    // stand there at once instead of playing out again.
    CreateClouds();
    UpdateMirror();
    UpdateFlintVein(0.0f);
    UpdateMinersTable(0.0f);
    UpdateElevatorMg();
}

// Sets up the drifting clouds completely before Start. The scene keeps no pointer of its own to
// them; it only hands itself to their constructor.
void CH2_Canyon::CreateClouds() {
    auto* clouds = new cHeavenClouds(this);
    clouds->AddCloudImage({"IMAGE_OUTDOOR_CLOUDS_1", 368.0f, 140.0f, false});
    clouds->AddCloudImage({"IMAGE_OUTDOOR_CLOUDS_6", 400.0f, 236.0f, false});
    clouds->AddCloudImage({"IMAGE_OUTDOOR_CLOUDS_4", 384.0f, 214.0f, false});
    clouds->AddCloudImage({"IMAGE_OUTDOOR_CLOUDS_7", 458.0f, 296.0f, false});
    clouds->SetInitialCount(5);
    clouds->mSpawnDelayMin = 20.0f;
    clouds->mSpawnDelayMax = 30.0f;
    clouds->SetCloudLayer(29);
    clouds->SetHeightRange(10.0f, 60.0f);
    clouds->SetSpeedRange(0.02f, 0.03f);
    clouds->Start();
}

// ---- Restore routines ----

void CH2_Canyon::UpdateElevatorMg() {
    const int state = MiniGameState(kMiniGameId);
    // The way forward is shut first and opened again only in the won state, so a game that is
    // unplayed or still in play leaves it closed.
    DisableCatcher(kForwardCatcher);
    if (state == kMiniGameInPlay) {
        HideObject(kLiftStart, 0.0f, 0.0f);
    } else if (state == kMiniGameWon) {
        EnableCatcher(kForwardCatcher);
        DisableCatcher(kLiftCatcher);
        HideObject(kLiftStart, 0.0f, 0.0f);
        HideObject(kLiftWin, 0.0f, 0.0f);
    }
}

// Rebuilds the mirror from two flags. Wiped but not taken shows the clear mirror in the scene;
// taken hides both the clear and the dirty one. The taken block has to come last, since it
// overrides the picture that the wiped flag has just shown.
void CH2_Canyon::UpdateMirror() {
    const bool wiped = Flag(kFlagUsedKey);
    const bool taken = Flag(kMirrorTakenKey);
    if (CloseUpLoaderBase* mirror = OpenedCloseUp(kMirrorCloseUp)) {
        if (wiped) {
            for (const char* dirt : {kDirt1, kDirt2, kDirt3})
                mirror->HideObject(dirt, 0.0f);
            if (MotionCatcher* click = mirror->FindCatcher(kMirrorClick))
                click->SetCursorKind(MotionCatcher::kCursorTake);
        }
        // Asks for the closing from the flag. After a click on the wiped mirror the close-up is
        // normally closing already, OpenedCloseUp gives null and this line is not reached twice.
        if (taken) mirror->Close();
    }
    if (wiped)
        ShowObject(kClearMirror, 0.0f, 0.0f);
    else
        HideObject(kClearMirror, 0.0f, 0.0f);
    if (taken) {
        HideObject(kClearMirror, 0.0f, 0.0f);
        HideObject(kDirtyMirror, 0.0f, 0.0f);
        DisableCatcher(kMirrorCatcher);
    }
}

// Rebuilds the vein from the poured and rune flags. The fade applies only to the cooled lava:
// WaterPoured passes 0.5 so that it comes in gradually, while opening the close-up or entering the
// scene passes 0.
void CH2_Canyon::UpdateFlintVein(float fade) {
    const bool poured = Flag(kWaterUsedKey);
    const bool runeTaken = Flag(kRuneTakenKey);
    if (CloseUpLoaderBase* vein = OpenedCloseUp(kFlintVeinCloseUp)) {
        if (poured) {
            FadeOutLoopingSound(kLavaLoop, kLoopSpeed);
            vein->HideObject(kWaterVao, 0.0f);
            // With this catcher gone, clicks reach the rune that lies beneath it, so pouring the
            // water is what makes the rune obtainable.
            vein->DisableCatcher(kLavaClick);
            vein->ShowObject(kCooledLava, fade);
            if (!runeTaken) SetMouseOf(vein->FindObject(kRunePickUp), true);
            StopEffect(vein, kLavaEffect, true);
        } else {
            // Loop mode 2 is set on each refresh before the water is poured; the same effect is
            // stopped at once in the branch above.
            StartEffect(vein, kLavaEffect, 2);
            // The lava's catcher lies over the rune and takes its clicks until the water is poured.
            SetMouseOf(vein->FindObject(kRunePickUp), true);
            vein->HideObject(kCooledLava, 0.0f);
        }
        if (runeTaken) vein->Close();
    }
    if (poured) HideObject(kStones, 0.0f, 0.0f);
    if (runeTaken) {
        HideObject(kSceneRune, 0.0f, 0.0f);
        DisableCatcher(kFlintCatcher);
    }
}

// The close-up part needs the table to be open, while the scene part runs in any case, so the
// wider view stays in step with what is done in the close-up.
void CH2_Canyon::UpdateMinersTable(float fade) {
    if (CloseUpLoaderBase* table = OpenedCloseUp(kTableCloseUp)) UpdateMinersTableCloseUp(table, fade);
    UpdateMinersTableScene();
}

// Rebuilds the table from eleven flags, in three chains: scoop, handle, tape and shovel; rake, saw
// and teeth; boot, teeth and boots. The blocks run in story order and a later one overrides an
// earlier one, so moving a block can bring back a picture of a step already passed. The steps of
// different chains can be done in any order as far as the flags allow.
void CH2_Canyon::UpdateMinersTableCloseUp(CloseUpLoaderBase* table, float fade) {
    const bool scoopPlaced = Flag(kScoopPartUsedKey);
    const bool handleFitted = Flag(kHandleFittedKey);
    const bool tapePlaced = Flag(kTapeUsedKey);
    const bool tapeFitted = Flag(kTapeFittedKey);
    const bool shovelTaken = Flag(kShovelTakenKey);
    const bool rakeClamped = Flag(kRakeUsedKey);
    const bool sawn = Flag(kSawUsedKey);
    const bool bootPlaced = Flag(kBootUsedKey);
    const bool teethFitted = Flag(kTeethFittedKey);
    const bool bootsTaken = Flag(kBootsTakenKey);
    const bool macheteTaken = Flag(kMacheteTakenKey);

    // Starts from nothing shown for the later stages; the blocks below bring back only what the
    // flags call for. Skipping this would leave the picture of the previous stage beside the new
    // one.
    for (const char* name : {kWholeShovel, kTapedShovel, kShovelPickUp, kTapeRoll, kTapeShadow})
        table->HideObject(name, 0.0f);

    // The tape, dragged onto the shovel once the handle is in.
    if (tapePlaced && !tapeFitted) {
        // The refresh runs after many clicks, so the key lets the draggable roll be built once per
        // opening. Closing the close-up clears the key and removes the object together; if only
        // one of them were reset, the roll would either not come back or be kept from the old
        // close-up.
        if (!GetSceneBool(kTapeLoadedKey, false)) {
            SetSceneBool(kTapeLoadedKey, true);
            AnimSprite* roll = table->FindAnimSprite(kTapeRoll);
            MotionCatcher* target = table->FindCatcher(kShovelPlace);
            // It keeps the close-up's layer where the roll lay: a world layer would put it under the
            // close-up, out of sight and out of reach.
            if (roll != nullptr && target != nullptr && m_tape == nullptr) {
                roll->SetAlpha(255);
                m_tape = new DreamInteractiveObjExt(this, roll, target, this);
            }
        }
        // The tape may be laid down before the handle is in. With tape placed and handle not
        // fitted, the roll is visible but does not react to the mouse; fitting the handle runs
        // this line again and makes it draggable.
        SetMouseOf(m_tape, handleFitted);
    } else {
        table->HideObject(kTapeRoll, 0.0f);
        table->HideObject(kTapeShadow, 0.0f);
    }

    // The shovel put together.
    if (scoopPlaced)
        table->ShowObject(kScoop, fade);
    else
        table->HideObject(kScoop, 0.0f);
    // The joined shovel replaces its two parts. This must follow the scoop block above, which
    // shows the scoop again whenever its flag is set.
    if (handleFitted) {
        table->HideObject(kScoop, fade);
        table->HideObject(kHandle, fade);
        table->ShowObject(kWholeShovel, fade);
    }
    // Once taped, the shovel becomes something to pick up. With handle and tape fitted and the
    // shovel not yet taken, the block above shows the joined shovel and this one swaps it for the
    // pick-up.
    if (tapeFitted && !shovelTaken) {
        table->DisableCatcher(kShovelPlace);
        table->HideObject(kWholeShovel, fade);
        table->ShowObject(kShovelPickUp, fade);
        SetMouseOf(table->FindObject(kShovelPickUp), true);
    } else {
        table->HideObject(kShovelPickUp, 0.0f);
    }
    // Needed because the handle flag remains set after the shovel is taken, so the block above has
    // shown the joined shovel again.
    if (shovelTaken) {
        table->HideObject(kShovelPickUp, 0.0f);
        table->HideObject(kWholeShovel, 0.0f);
    }
    if (!tapePlaced && !tapeFitted) SetMouseOf(m_tape, false);

    // The rake and its teeth.
    table->HideObject(kTableRake, 0.0f);
    table->HideObject(kToothlessRake, 0.0f);
    // The teeth are kept out of sight except between the sawing and their fitting into the boot,
    // the only stretch in which they lie loose.
    if (!(sawn && !teethFitted)) {
        table->HideObject(kTeeth, 0.0f);
        table->HideObject(kTeethShadow, 0.0f);
    }
    if (rakeClamped) table->HideObject(kOpenVice, fade);
    if (rakeClamped && !sawn) {
        table->ShowObject(kClosedVice, fade);
        table->ShowObject(kTableRake, fade);
    } else if (rakeClamped) {
        // Same pattern as the tape: one draggable object per opening, guarded by the key and the
        // pointer. A null sprite or target leaves the pointer null, and SetMouseOf below accepts
        // that.
        if (!GetSceneBool(kTeethLoadedKey, false) && !teethFitted) {
            SetSceneBool(kTeethLoadedKey, true);
            AnimSprite* teeth = table->FindAnimSprite(kTeeth);
            MotionCatcher* target = table->FindCatcher(kBootPlace);
            if (teeth != nullptr && target != nullptr && m_teeth == nullptr) {
                teeth->SetAlpha(255);
                m_teeth = new DreamInteractiveObjExt(this, teeth, target, this);
            }
            // Hides the close-up's own teeth and shadow once the draggable object stands in their
            // place, so that they are not seen twice.
            table->HideObject(kTeeth, 0.0f);
            table->HideObject(kTeethShadow, 0.0f);
        }
        // The teeth can be sawn off before the boot is brought; until it stands on the table they
        // cannot be dragged, since there is nothing to fit them into.
        if (!teethFitted) SetMouseOf(m_teeth, bootPlaced);
        table->HideObject(kSawVao, 0.0f);
        table->ShowObject(kToothlessRake, 0.0f);
        // The rake can be sawn only once: with the catcher off, no later click reaches ClickVice.
        table->DisableCatcher(kViceClick);
    } else {
        table->HideObject(kClosedVice, 0.0f);
    }

    // The boot.
    table->HideObject(kTableBoot, 0.0f);
    if (bootPlaced) table->ShowObject(kTableBoot, fade);
    if (teethFitted) {
        table->DisableCatcher(kBootPlace);
        table->HideObject(kTableBootBrought, fade);
        // The boot flag stays set after the boots are taken, so the boot shown a few lines above
        // has to be hidden again here.
        if (!bootsTaken) {
            table->ShowObject(kBootsPickUp, fade);
        } else {
            table->HideObject(kTableBoot, 0.0f);
            table->HideObject(kTableBootBrought, 0.0f);
        }
    } else {
        table->HideObject(kBootsPickUp, 0.0f);
    }

    // Holds for both ways of getting the machete, the catcher click and the pick-up, as both set
    // the same flag.
    if (macheteTaken) {
        table->DisableCatcher(kMacheteClick);
        table->HideObject(kMachetePickUp, 0.0f);
    }
    // Leaves only when all three finds are gone. With boots and shovel taken but the machete still
    // there, the close-up stays open.
    if (bootsTaken && shovelTaken && macheteTaken) table->Close();
}

// The table as seen from the scene, built from the same flags without needing the close-up. As
// there, pictures are hidden first and then shown by stage, and the blocks for taken items come
// after those for finished ones.
void CH2_Canyon::UpdateMinersTableScene() {
    const bool scoopPlaced = Flag(kScoopPartUsedKey);
    const bool tapePlaced = Flag(kTapeUsedKey);
    const bool tapeFitted = Flag(kTapeFittedKey);
    const bool shovelTaken = Flag(kShovelTakenKey);
    const bool rakeClamped = Flag(kRakeUsedKey);
    const bool sawn = Flag(kSawUsedKey);
    const bool bootPlaced = Flag(kBootUsedKey);
    const bool teethFitted = Flag(kTeethFittedKey);
    const bool bootsTaken = Flag(kBootsTakenKey);
    const bool macheteTaken = Flag(kMacheteTakenKey);

    HideObject(kSceneBootOnTable, 0.0f, 0.0f);
    HideObject(kSceneBoots, 0.0f, 0.0f);
    if (bootPlaced && !teethFitted) ShowObject(kSceneBootOnTable, 0.0f, 0.0f);
    if (teethFitted) {
        HideObject(kSceneBootBrought, 0.0f, 0.0f);
        if (!bootsTaken) ShowObject(kSceneBoots, 0.0f, 0.0f);
    }

    for (const char* name : {kSceneTeeth, kSceneRake, kSceneSawnRake, kSceneVice})
        HideObject(name, 0.0f, 0.0f);
    // Clamped only shows the whole rake; clamped and sawn shows the sawn rake, with the teeth
    // beside it until they are fitted. The vice in its rake state is shown in both cases.
    if (rakeClamped) {
        if (sawn) {
            ShowObject(kSceneSawnRake, 0.0f, 0.0f);
            if (!teethFitted) ShowObject(kSceneTeeth, 0.0f, 0.0f);
        } else {
            ShowObject(kSceneRake, 0.0f, 0.0f);
        }
        ShowObject(kSceneVice, 0.0f, 0.0f);
    }

    for (const char* name : {kSceneTape, kSceneShovel, kSceneScoop})
        HideObject(name, 0.0f, 0.0f);
    if (scoopPlaced) ShowObject(kSceneScoop, 0.0f, 0.0f);
    if (tapePlaced && !tapeFitted) ShowObject(kSceneTape, 0.0f, 0.0f);
    // The taped shovel is one picture, so the scoop shown just above and the loose handle must go
    // before it appears.
    if (tapeFitted) {
        HideObject(kSceneScoop, 0.0f, 0.0f);
        HideObject(kSceneHandle, 0.0f, 0.0f);
        ShowObject(kSceneShovel, 0.0f, 0.0f);
    }
    if (shovelTaken) {
        for (const char* name : {kSceneHandle, kSceneShovel, kSceneScoop})
            HideObject(name, 0.0f, 0.0f);
    }

    HideObject(kSceneMachete, 0.0f, 0.0f);
    // Uses the same three flags that close the close-up, so the table cannot be opened again once
    // it has nothing left to give.
    if (bootsTaken && shovelTaken && macheteTaken) DisableCatcher(kTableCatcher);
}

// ---- Close-ups opened and closed ----

void CH2_Canyon::OnCloseUpOpened(const std::string& closeUpName) {
    KeySceneBase::OnCloseUpOpened(closeUpName);
    if (closeUpName == kMirrorCloseUp) {
        // The text is the same before and after the wiping; the flag decides whether it appears as
        // a take-item or as a wrong-item message.
        if (Flag(kFlagUsedKey))
            HoMsg::ShowTakeItem(L"BB_CH2_CANYON_CU_MIRROR", 0.0f);
        else
            HoMsg::ShowWrongItem(L"BB_CH2_CANYON_CU_MIRROR", 0.0f);
        UpdateMirror();
    } else if (closeUpName == kFlintVeinCloseUp) {
        // Once the water is poured the loop is not started at all; the refresh two lines below
        // would only fade it out again.
        if (!Flag(kWaterUsedKey)) LoopSound(kLavaLoop, kLoopSpeed);
        HoMsg::ShowText(L"BB_CH2_CANYON_CU_FLINT_VEIN", 0.0f);
        UpdateFlintVein(0.0f);
    } else if (closeUpName == kTableCloseUp) {
        if (CloseUpLoaderBase* table = OpenedCloseUp(kTableCloseUp)) {
            BaseGameObj* saw = table->FindObject(kSawVao);
            BaseGameObj* background = table->FindObject(kTableBackground);
            // The saw is drawn only over the table.
            if (saw != nullptr && background != nullptr)
                saw->SetClipRect(background->GetX(), background->GetY(), background->GetWidth() - 16.0f,
                                 background->GetHeight() - 20.0f);
        }
        HoMsg::ShowWrongItem(L"BB_CH2_CANYON_CU_TABLE", 0.0f);
        // Runs after the clip is set, and is also what builds the tape or the teeth if the game
        // was left with one of them still loose.
        UpdateMinersTable(0.0f);
    }
}

// Goes through the addresses of the two members, so that each pointer is cleared along with the
// removal of its object. The null test covers the usual case in which the tape or the teeth were
// not built during this opening.
void CH2_Canyon::RemoveCopies() {
    for (DreamInteractiveObjExt** copy : {&m_tape, &m_teeth}) {
        if (*copy == nullptr) continue;
        (*copy)->Remove();
        *copy = nullptr;
    }
}

// Runs for whichever close-up closes, which is harmless for the mirror and the vein: the keys are
// then false already and the pointers null. For the table it lets the next opening build the
// objects anew from that close-up's sprite and catcher.
void CH2_Canyon::OnCloseUpClosed(std::string closeUpId) {
    KeySceneBase::OnCloseUpClosed(closeUpId);
    SetSceneBool(kTapeLoadedKey, false);
    SetSceneBool(kTeethLoadedKey, false);
    RemoveCopies();
}

// ---- Close-up clicks ----

void CH2_Canyon::OnCloseUpCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCloseUpCatcherClick(name, success);
    // Read once, before any branch uses up or adds an item, so the whole click is judged by what
    // was in the hand when it came.
    const std::wstring held = HeldItem();
    if (name == kMirrorClick) {
        CloseUpLoaderBase* mirror = OpenedCloseUp(kMirrorCloseUp);
        if (held == kFlag) {
            StartItemAnimation("clean_glass");
            VertexAnimObj* flag = mirror != nullptr ? mirror->FindVertexAnimObj(kFlagVao) : nullptr;
            if (flag == nullptr) {
                // Without the animation the wiping ends at once rather than holding the input.
                FlagWiped();
                return;
            }
            // The markers must be in place before PlayVao; OnVaoEventBegin answers each one by
            // fading one layer of dirt over half a second.
            for (int marker : {-210, -220, -230})
                flag->AddMarker(marker, nullptr);
            mirror->PlayVao(kFlagVao, 0.0f);
        } else if (held == kNothing && !Flag(kFlagUsedKey)) {
            Sound("click_dust");
            WrongItemLine(L"BB_CH2_CANYON_USE_FLAG");
        } else if (held == kNothing) {
            // Reached only with an empty hand and the wiped flag set, as the branch above catches
            // the unwiped mirror.
            MarkHintDone(kHintMirror);
            Give(kMirror);
            if (mirror != nullptr) mirror->Close();
            SetFlag(kMirrorTakenKey);
            UpdateMirror();
        } else {
            HoMsg::ShowText(kOtherItemLine, 0.0f);
        }
    } else if (name == kLavaClick) {
        if (held == kWater) {
            StartItemAnimation("water_pour_on_fire");
            CloseUpLoaderBase* vein = OpenedCloseUp(kFlintVeinCloseUp);
            VertexAnimObj* water = vein != nullptr ? vein->FindVertexAnimObj(kWaterVao) : nullptr;
            // Covers a missing close-up as well as a missing animation, so the vein is known to
            // exist below. WaterPoured runs here directly because no finished event would come to
            // release the GUI level.
            if (water == nullptr) {
                WaterPoured();
                return;
            }
            // May be null if the close-up has only a picture under this name; StartEffect then
            // shows that picture when the first marker is reached.
            BaseGameObj* spray = vein->FindParticleEffectExt(kWaterEffect);
            water->AddMarker(-210, spray);
            water->AddMarker(-220, spray);
            vein->PlayVao(kWaterVao, 0.0f);
        } else if (held == kNothing) {
            Sound("click_lava");
            WrongItemLine(L"BB_CH2_CANYON_USE_KNIFE_ICE");
        } else {
            HoMsg::ShowText(kOtherItemLine, 0.0f);
        }
    } else if (name == kShovelPlace) {
        ClickShovelPlace(held);
    } else if (name == kViceClick) {
        ClickVice(held);
    } else if (name == kBootPlace) {
        ClickBootPlace(held);
    } else if (name == kMacheteClick) {
        if (held == kNothing) {
            // Given once: the catcher goes with the restore below.
            if (Flag(kMacheteTakenKey)) return;
            // The flag is set before the refresh, since the refresh reads it to switch off the
            // catcher and hide the picture.
            Give(kMachete);
            SetFlag(kMacheteTakenKey);
            MarkHintDone(kHintMachete);
            UpdateMinersTable(0.0f);
        } else {
            HoMsg::ShowText(kOtherItemLine, 0.0f);
        }
    }
}

// One catcher serves three steps, told apart by the hand: the scoop part, the tape, or nothing for
// the handle. The last needs no item because the handle already lies on the table. The fourth
// step, taping, is done by dragging and arrives in OnDroppedOnTarget.
void CH2_Canyon::ClickShovelPlace(const std::wstring& held) {
    if (held == kScoopPart) {
        Sound("put_shovel");
        ConsumeHeld();
        SetFlag(kScoopPartUsedKey);
        UpdateMinersTable(0.0f);
        MarkHintDone(kHintScoopPart);
    } else if (held == kTape) {
        // Accepted whether or not the handle is in. Laid down early, the roll waits on the table
        // until the handle is fitted.
        Sound("put_tape");
        ConsumeHeld();
        SetFlag(kTapeUsedKey);
        UpdateMinersTable(0.0f);
        MarkHintDone(kHintTape);
    } else if (held == kNothing && Flag(kScoopPartUsedKey) && !Flag(kHandleFittedKey)) {
        Sound("insert_wood_handle");
        SetFlag(kHandleFittedKey);
        UpdateMinersTable(0.0f);
        MarkHintDone(kHintHandle);
    } else if (held == kNothing) {
        // Names the first step still missing. With scoop and handle done but no tape it asks for
        // the tape; with the tape lying there it asks to put it on the shovel. The handle needs no
        // line of its own, as an empty-handed click fits it in the branch above.
        if (!Flag(kScoopPartUsedKey))
            WrongItemLine(L"BB_CH2_CANYON_USE_CSOOP_PART");
        else if (!Flag(kTapeUsedKey))
            WrongItemLine(L"BB_CH2_CANYON_USE_TAPE");
        else if (!Flag(kTapeFittedKey))
            WrongItemLine(L"BB_CH2_CANYON_USE_TAPE_ON_SHOVEL");
    } else {
        HoMsg::ShowText(kOtherItemLine, 0.0f);
    }
}

// The rake must be clamped before the saw works. A saw brought too early gets the line about the
// rake and stays in the hand; the saw is used up in TeethSawn, after the cut.
void CH2_Canyon::ClickVice(const std::wstring& held) {
    const bool clamped = Flag(kRakeUsedKey);
    if (held == kRake) {
        Sound("vice_turn");
        ConsumeHeld();
        SetFlag(kRakeUsedKey);
        UpdateMinersTable(0.0f);
        MarkHintDone(kHintRake);
    } else if (held == kSaw && clamped) {
        Sound("saw_metal");
        HideHeld();
        SetGuiLevel(1);
        CloseUpLoaderBase* table = OpenedCloseUp(kTableCloseUp);
        // TeethSawn is the only place that lowers the GUI level raised just above, so it is called
        // directly when there is no animation to finish.
        if (table == nullptr || table->FindVertexAnimObj(kSawVao) == nullptr) {
            TeethSawn();
            return;
        }
        // Both rake pictures are cleared for the length of the animation; the refresh in TeethSawn
        // then shows the toothless one.
        table->HideObject(kToothlessRake, 0.0f);
        table->HideObject(kTableRake, 0.0f);
        table->PlayVao(kSawVao, 0.0f);
    } else if (held == kSaw) {
        WrongItemLine(L"BB_CH2_CANYON_USE_BROKE_RAKE");
    } else if (held == kNothing) {
        if (!clamped)
            WrongItemLine(L"BB_CH2_CANYON_USE_BROKE_RAKE");
        else if (!Flag(kSawUsedKey))
            WrongItemLine(L"BB_CH2_CANYON_USE_SAW");
    } else {
        HoMsg::ShowText(kOtherItemLine, 0.0f);
    }
}

// Takes the boot by hand, but the teeth only by dragging. With the boot placed, an empty-handed
// click just reminds the player of the teeth; once they are fitted the refresh switches this
// catcher off.
void CH2_Canyon::ClickBootPlace(const std::wstring& held) {
    if (held == kBoot) {
        Sound("insert_shoe");
        ConsumeHeld();
        SetFlag(kBootUsedKey);
        UpdateMinersTable(0.0f);
        MarkHintDone(kHintBoot);
    } else if (held == kNothing) {
        if (!Flag(kBootUsedKey))
            WrongItemLine(L"BB_CH2_CANYON_USE_ONE_BOOT");
        else if (!Flag(kTeethFittedKey))
            WrongItemLine(L"BB_CH2_CANYON_USE_TOOTH_ON_BOOT");
    } else {
        HoMsg::ShowText(kOtherItemLine, 0.0f);
    }
}

// ---- The item animations ----

void CH2_Canyon::OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) {
    KeySceneBase::OnVaoEventBegin(obj, marker, eventId, frame);
    if (obj == nullptr) return;
    if (CloseUpLoaderBase* mirror = OpenedCloseUp(kMirrorCloseUp)) {
        // The scene receives events from any animation, so one that is not the flag is left alone,
        // even if its marker has the same number.
        if (obj != mirror->FindVertexAnimObj(kFlagVao)) return;
        // The dirt goes layer by layer as the flag wipes.
        if (eventId == -210) mirror->HideObject(kDirt3, 0.5f);
        if (eventId == -220) mirror->HideObject(kDirt2, 0.5f);
        if (eventId == -230) mirror->HideObject(kDirt1, 0.5f);
    } else if (CloseUpLoaderBase* vein = OpenedCloseUp(kFlintVeinCloseUp)) {
        if (obj != vein->FindVertexAnimObj(kWaterVao)) return;
        if (eventId == -210) {
            // The water leaves the bowler where the marker is and follows it from there.
            MagicParticleEffect_ext* spray = vein->FindParticleEffectExt(kWaterEffect);
            if (spray != nullptr && marker != nullptr) {
                // The offset is worked out in the marker's own space, so attaching does not make
                // the spray jump. For a marker that is only shifted, to 100, 50, a spray at 120,
                // 80 gets the offset 20, 30.
                const FPoint offset = marker->WorldToLocal(spray->GetX(), spray->GetY());
                spray->AttachTo(marker, false, false, false, false, offset.x, offset.y);
            }
            StartEffect(vein, kWaterEffect, 0);
            StartEffect(vein, kSmokeEffect, 0);
            StopEffect(vein, kLavaEffect, true);
        } else if (eventId == -220) {
            // The water and the smoke are stopped with atOnce false, unlike the lava, which is
            // stopped at once when the pouring begins.
            StopEffect(vein, kWaterEffect, false);
            StopEffect(vein, kSmokeEffect, false);
        }
    }
}

void CH2_Canyon::OnVaoFinished(VertexAnimObj* obj) {
    // Matches the animation against the close-up that is open, then passes to the closing step
    // that records the result. If the close-up is already closing, OpenedCloseUp gives null and
    // that step is not run from here.
    KeySceneBase::OnVaoFinished(obj);
    if (obj == nullptr) return;
    if (CloseUpLoaderBase* mirror = OpenedCloseUp(kMirrorCloseUp)) {
        if (obj == mirror->FindVertexAnimObj(kFlagVao)) FlagWiped();
    } else if (CloseUpLoaderBase* vein = OpenedCloseUp(kFlintVeinCloseUp)) {
        if (obj == vein->FindVertexAnimObj(kWaterVao)) WaterPoured();
    } else if (CloseUpLoaderBase* table = OpenedCloseUp(kTableCloseUp)) {
        if (obj == table->FindVertexAnimObj(kSawVao)) TeethSawn();
    }
}

// Ends the wiping that StartItemAnimation began, whether or not an animation was played. The flag
// is recorded first, so the refresh at the end sees the mirror as wiped.
void CH2_Canyon::FlagWiped() {
    SetFlag(kFlagUsedKey);
    if (CloseUpLoaderBase* mirror = OpenedCloseUp(kMirrorCloseUp)) mirror->HideObject(kFlagVao, 0.0f);
    SetGuiLevel(0);
    MarkHintDone(kHintFlag);
    // The item was hidden but still held during the animation, so its hidden state is undone
    // before it is used up.
    ShowHeld();
    ConsumeHeld();
    UpdateMirror();
}

// The same closing steps as FlagWiped, for the water. The refresh at the end fades in the cooled
// lava and, by switching off the lava's catcher, frees the rune.
void CH2_Canyon::WaterPoured() {
    SetFlag(kWaterUsedKey);
    if (CloseUpLoaderBase* vein = OpenedCloseUp(kFlintVeinCloseUp)) vein->HideObject(kWaterVao, 0.0f);
    ShowHeld();
    ConsumeHeld();
    MarkHintDone(kHintWater);
    SetGuiLevel(0);
    UpdateFlintVein(0.5f);
}

// Counterpart of the saw branch in ClickVice. Its refresh is what builds the loose teeth, as they
// need the sawn flag, and they can be dragged straight away if the boot is already there.
void CH2_Canyon::TeethSawn() {
    SetGuiLevel(0);
    SetFlag(kSawUsedKey);
    if (CloseUpLoaderBase* table = OpenedCloseUp(kTableCloseUp)) table->HideObject(kSawVao, 0.0f);
    MarkHintDone(kHintSaw);
    ShowHeld();
    ConsumeHeld();
    UpdateMinersTable(0.0f);
}

// ---- The tape and the teeth dragged onto their places ----

void CH2_Canyon::OnDroppedOnTarget(DreamInteractiveObj* object) {
    // Tells the two objects apart by pointer, so a drop counts only for the ones built during the
    // current opening. The null test has to come first: with no tape built, m_tape is null too and
    // a null object would match it.
    if (object == nullptr) return;
    if (object == m_tape) {
        Sound("mask_tape");
        // Faded out at once but not removed: the object is in the middle of reporting its drop,
        // and RemoveCopies takes it away when the close-up closes.
        m_tape->FadeOut(0.0f);
        SetFlag(kTapeFittedKey);
        if (CloseUpLoaderBase* table = OpenedCloseUp(kTableCloseUp)) table->DisableCatcher(kShovelPlace);
        MarkHintDone(kHintTapeFitted);
        UpdateMinersTable(0.0f);
    } else if (object == m_teeth) {
        Sound("insert_metal_in_shoe");
        m_teeth->FadeOut(0.0f);
        // After this the refresh no longer touches the mouse state of the teeth; it switches off
        // the boot's catcher and offers the finished boots.
        SetFlag(kTeethFittedKey);
        if (CloseUpLoaderBase* table = OpenedCloseUp(kTableCloseUp)) table->DisableCatcher(kBootPlace);
        MarkHintDone(kHintTeeth);
        UpdateMinersTable(0.0f);
    }
}

// ---- Items picked up ----

void CH2_Canyon::OnItemPickedUp(PickUpObject* object, std::wstring itemId) {
    // The pick-ups end each chain: the flag goes first, then the hint, then the refresh that hides
    // what was taken and, after the last find, closes the close-up.
    KeySceneBase::OnItemPickedUp(object, itemId);
    if (itemId == kShovel) {
        SetFlag(kShovelTakenKey);
        MarkHintDone(kHintShovel);
        UpdateMinersTable(0.0f);
    } else if (itemId == kBoots) {
        SetFlag(kBootsTakenKey);
        MarkHintDone(kHintBoots);
        UpdateMinersTable(0.0f);
    } else if (itemId == kRune) {
        SetFlag(kRuneTakenKey);
        MarkHintDone(kHintRune);
        UpdateFlintVein(0.0f);
    } else if (itemId == kMachete) {
        // Records the machete under the same flag as the catcher click, so whichever way comes
        // first stops the other from giving a second one.
        SetFlag(kMacheteTakenKey);
        MarkHintDone(kHintMachete);
        UpdateMinersTable(0.0f);
    }
}

} // namespace Tide
