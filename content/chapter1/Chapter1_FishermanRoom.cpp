/*
 * Runs a room of linked puzzles in which click handlers set saved flags and refresh routines
 * redraw the room and the open close-up from them. The refresh routines also hand out items, close
 * finished close-ups and start animations, and can be called again at various moments, so repeated
 * gifts are kept off by flags. Long steps hold the input with SetGuiLevel(1) and give it back in a
 * later callback: timed events for the fire, animation ends for the figure and the bolts. The
 * draggable wrench in m_wrench is not saved: it goes with the bed's close-up.
 */
#include "content/chapter1/Chapter1_FishermanRoom.h"

#include "core/NamedValueStore.h"
#include "content/shared/LocationState.h"
#include "framework/AnimSprite.h"
#include "framework/EaseType.h"
#include "framework/SoundEffectTable.h"
#include "hud/HoMsg.h"
#include "hud/InventoryPanel.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/DreamInteractiveObjExt.h"
#include "scenes/MagicParticleEffect_ext.h"
#include "scenes/MotionCatcher.h"
#include "scenes/MovieObj.h"
#include "scenes/SceneAmbient.h"
#include "scenes/VertexAnimObj.h"

#include <vector>

namespace Tide {

namespace {

// ---- Room ----
constexpr const char* kFishermanWindowCatcher = "CATCHER_WINDOW_CU";
constexpr const char* kNicheCatcher = "CATCHER_NICHE_CU";
constexpr const char* kShipCatcher = "CATCHER_SHIP_CU";
constexpr const char* kOvenCatcher = "CATCHER_OVEN_CU";
constexpr const char* kBedCatcher = "CATCHER_BED_CU";
constexpr const char* kFishermanSearchCatcher = "CATCHER_HO";

constexpr const char* kOvenLight = "CH1-FishermanRoom_oven-light_lm2";
constexpr const char* kFlamePatch = "CH1-FishermanRoom_patch-for-flame_f";
constexpr const char* kOvenInLight = "CH1-FishermanRoom_with-oven-light_f";
constexpr const char* kRoomFire = "FIRE";
constexpr const char* kRoomLadle = "CH1-FishermanRoom_kovsh_f";
constexpr const char* kOpenNiche = "CH1-FishermanRoom_open-niche_f";
constexpr const char* kRoomShark = "CH1-FishermanRoom_shark_f";
constexpr const char* kRoomPart = "CH1-FishermanRoom_boomerang_f";
constexpr const char* kRoomMermaid = "CH1-FishermanRoom_mermaid_f";
constexpr const char* kRoomBolt = "CH1-FishermanRoom_bolt_f";
constexpr const char* kRoomNewspaper = "CH1-FishermanRoom_newspaper_f";
constexpr const char* kRoomBroken = "CH1-FishermanRoom_bumerang-part1_f";
constexpr const char* kRoomMended = "CH1-FishermanRoom_bumerang-part2_f";
constexpr const char* kRoomWrench = "CH1-FishermanRoom_wrench_f";
constexpr const char* kFishermanWindowMovie = "MOV_WINDOW";

// ---- Close-ups ----
constexpr const char* kBoltCatcher = "CU_BOLT";
constexpr const char* kLockCatcher = "CU_NICHE_CATCHER_ANHOR_APP";
constexpr const char* kTakePartCatcher = "CU_NICHE_CATCHER_TAKE_BOOMERANG";
constexpr const char* kNoKey = "CH1-FishermanRoom-NicheCU_no-key_f";
constexpr const char* kFishermanKeyPatch = "CH1-FishermanRoom-NicheCU_key-patch_f";
constexpr const char* kNicheDoor = "CH1-FishermanRoom-NicheCU_close-box_f";
constexpr const char* kNichePart = "inv_CH1-PART-BOOMERANG_o";

constexpr const char* kSheepCatcher = "CATCHER_CLICK_SHEEP";
constexpr const char* kMermaidVao = "MERMAID";
constexpr const char* kFishermanRope = "CH1-FishermanRoom-SheepCU_tros_f";

constexpr const char* kOvenClick = "CU_OVEN_CATCHER_CLICK";
constexpr const char* kGlassesLight = "CH1-FishermanRoom-OvenCU_glasses-light_f";
constexpr const char* kFishermanGoldPatch = "CH1-FishermanRoom-OvenCU_gold-patch_f";
constexpr const char* kBucket = "CH1-FishermanRoom-OvenCU_empty-bucket_f";
constexpr const char* kGoldLadle = "CH1-FishermanRoom-OvenCU_CH1-LADLE-GOLD_o";
constexpr const char* kFireLight = "CH1-FishermanRoom-OvenCU_fire-light2_lm2";
constexpr const char* kPaperPatch = "CH1-FishermanRoom-OvenCU_papaer-patch_f";
constexpr const char* kFishermanWindowLight = "CH1-FishermanRoom-OvenCU_window-light_lm2";
constexpr const char* kColdOven = "CH1-FishermanRoom-OvenCU_oven-without-light_f";
// These four names may stand for a particle effect or for a plain picture in the close-up;
// StartCloseUpEffect and StopCloseUpEffect look which one is there.
constexpr const char* kSpark = "SPARK";
constexpr const char* kSmoke = "SMOKE";
constexpr const char* kSmallFire = "SMALL_FIRE";
constexpr const char* kBigFire = "BIG_FIRE";

constexpr const char* kFishermanNewspaperCatcher = "CATCHER_NEWSPAPER_CU";
constexpr const char* kClickNewspaper = "CATCHER_CLICK_NEWSPAPER";
constexpr const char* kClickBoomerang = "CATCHER_CLICK_BOOMERANG";
constexpr const char* kClickWrench = "CATCHER_CLICK_WRENCH";
constexpr const char* kBedPaper = "CH1-FishermanRoom-BedCU_paper_f";
constexpr const char* kTextPatch = "CH1-FishermanRoom-BedCU_textpatch_f";
constexpr const char* kBedBroken = "CH1-FishermanRoom-BedCU_bumerang-part1_f";
constexpr const char* kBedPart = "CH1-FishermanRoom-BedCU_bumerang-part2_f";
constexpr const char* kFishermanWrenchPatch = "CH1-FishermanRoom-BedCU_wrenchpatch_f";
constexpr const char* kRightBolt = "CH1-FishermanRoom-BedCU_shadow-right-bigbolt_f-copy";
constexpr const char* kLeftBolt = "CH1-FishermanRoom-BedCU_shadow-left-bigbolt_f";
constexpr const char* kTightening = "TIGHTENING_BOLTS";

constexpr const char* kOvenShell = "CH1-FishermanRoom-OvenCU-shell_v";
constexpr const char* kBedShell = "CH1-FishermanRoom-BedCU-shell_v";

// ---- Items ----
constexpr const wchar_t* kFishermanNothing = L"NOTHING";
constexpr const wchar_t* kFishermanBolt = L"CH1-BOLT";
constexpr const wchar_t* kFishermanKey = L"CH1-KEY-FISHERMAN";
constexpr const wchar_t* kPart = L"CH1-PART-BOOMERANG";
constexpr const wchar_t* kFishermanShark = L"CH1-SHARK-FIGURINE";
constexpr const wchar_t* kFishermanKnife = L"CH1-NAVAJA";
constexpr const wchar_t* kMermaid = L"CH1-MERMAID";
constexpr const wchar_t* kNewspaper = L"CH1-GAZETA";
constexpr const wchar_t* kLadle = L"CH1-LADLE";
constexpr const wchar_t* kFishermanCufflinks = L"CH1-GOLD-CUFFLINKS";
constexpr const wchar_t* kLadleOfGold = L"CH1-LADLE-GOLD";
constexpr const wchar_t* kFishermanWrench = L"CH1-WRENCH";
constexpr const wchar_t* kFishermanBoomerang = L"CH1-BOOMERANG";

// ---- Sounds ----
constexpr const wchar_t* kFishermanHomeAmbient = L"Res/Sounds/Music/ambients/ambient_home.ogg";
constexpr const wchar_t* kFishermanWindowMusic = L"Res/Sounds/Music/movies/Window.ogg";
constexpr const char* kSizzleLoop = "CH1-FishermanRoom/fireplace_sizzle";
constexpr const char* kFireLoop = "CH1-FishermanRoom/fireplace_loop";
constexpr const char* kCloseUpFireLoop = "CH1-FishermanRoom/fireplace_loop_closeup";
constexpr float kFishermanLoopSpeed = 5.0f;

// Adds the room's folder, so Sound("cut_rope") plays CH1-FishermanRoom/cut_rope.
void Sound(const char* effect) {
    PlaySound(std::string("CH1-FishermanRoom/") + effect);
}

// Reads steps stored as integers, with a missing key counting as not done. BoolFlag does the same
// for steps stored as booleans; SetFlag pairs with the first and SetBoolFlag with the second, and
// a key should keep to one pair.
bool FishermanFlag(const wchar_t* key) {
    return GetSceneInt(key, 0) != 0;
}

bool BoolFlag(const wchar_t* key) {
    return GetSceneBool(key, false);
}

// Sets a step and has no way to clear it. The two flags that do go back, kShowWrenchKey and
// kWrenchOnReadyKey, are cleared by direct calls in HideRoomWrench and RefreshBed.
void SetFlag(const wchar_t* key) {
    SetSceneInt(key, 1);
}

void SetBoolFlag(const wchar_t* key) {
    SetSceneBool(key, true);
}

std::wstring Name(const BaseGameObj* obj) {
    return obj != nullptr ? obj->GetName() : std::wstring();
}

} // namespace

Chapter1_FishermanRoom::Chapter1_FishermanRoom(TideAppBase* app, const std::string& backSceneId)
    : KeySceneBase(app, backSceneId, true) {}

QuenScene* Chapter1_FishermanRoom::Create(TideAppBase* app) {
    return new Chapter1_FishermanRoom(app, kBackSceneId);
}

// ---- Small helpers ----

bool Chapter1_FishermanRoom::HoldsFull(const wchar_t* item) const {
    // Having the item in hand is not enough: the inventory panel must also report it as full.
    // Without an InventoryPanel the answer is false, so the step that asked is refused.
    if (HeldItem() != item) return false;
    auto* panel = dynamic_cast<InventoryPanel*>(GetInventoryPanel());
    return panel != nullptr && panel->HasFullItem(item);
}

void Chapter1_FishermanRoom::Give(const wchar_t* item) {
    // Adds the item without looking whether it was given before. A caller that can run again has
    // to guard the call with a flag, as RefreshOven does with kGoldLadleGivenKey. With no panel
    // nothing is added.
    if (InventoryPanelBase* panel = GetInventoryPanel()) panel->AddItem(item, 0.0f, 0.0f, 0.0f, 0.0f, false);
}

void Chapter1_FishermanRoom::ConsumeHeld() {
    if (InventoryPanelBase* panel = GetInventoryPanel()) panel->ConsumeHandItem();
}

void Chapter1_FishermanRoom::CloseOpenCloseUp() {
    if (CloseUpLoaderBase* closeUp = GetCurrentCloseUp()) closeUp->Close();
}

void Chapter1_FishermanRoom::StartCloseUpEffect(CloseUpLoaderBase* closeUp, const char* name) {
    // Starts a real particle effect if the close-up has one under this name and otherwise shows
    // the object of that name. StopCloseUpEffect makes the same choice, so the fire's steps run
    // with either. A null close-up is ignored.
    if (closeUp == nullptr) return;
    if (closeUp->FindParticleEffectExt(name) != nullptr)
        closeUp->StartParticleEffect(name, -1.0f);
    else
        closeUp->ShowObject(name, 0.0f);
}

void Chapter1_FishermanRoom::StopCloseUpEffect(CloseUpLoaderBase* closeUp, const char* name) {
    if (closeUp == nullptr) return;
    if (MagicParticleEffect_ext* effect = closeUp->FindParticleEffectExt(name))
        effect->Stop(false);
    else
        closeUp->HideObject(name, 0.0f);
}

void Chapter1_FishermanRoom::PlayCloseUpVao(CloseUpLoaderBase* closeUp, const char* name) {
    // Plays an animation whose later steps come through OnVaoEventBegin and OnVaoFinished. When
    // the close-up has no animation object of that name, the same steps are called directly from
    // here, before the method returns, so a caller must expect flags and the input level to have
    // changed. RefreshSheep reads kRopeGoneKey again for this reason.
    if (closeUp == nullptr) return;
    if (closeUp->FindVertexAnimObj(name) != nullptr) {
        closeUp->PlayVao(name, 0.0f);
        // Compared as std::string, since two char pointers would compare addresses and not text.
        // The marker makes the animation report the moment the rope falls, which OnVaoEventBegin
        // picks up.
        if (std::string(name) == kMermaidVao)
            closeUp->FindVertexAnimObj(name)->AddMarker(kRopeFallsMarker, nullptr);
        return;
    }
    // Only a picture stands there: the animation's event and end happen at once.
    closeUp->ShowObject(name, 0.0f);
    if (std::string(name) == kMermaidVao) {
        MermaidRopeFalls();
        MermaidFreed();
    } else if (std::string(name) == kTightening) {
        TighteningDone();
    }
}

void Chapter1_FishermanRoom::ShowCloseUpVaoFrame(CloseUpLoaderBase* closeUp, const char* name, bool last) {
    // Shows an animation at rest, without playing it. RefreshBed uses the first frame for bolts
    // just placed and the last for tightened ones. If there is just a picture, it is shown in both
    // cases.
    if (closeUp == nullptr) return;
    if (closeUp->FindVertexAnimObj(name) == nullptr)
        closeUp->ShowObject(name, 0.0f);
    else if (last)
        closeUp->ShowVaoLastFrame(name, 0.0f);
    else
        closeUp->ShowVaoFirstFrame(name, 0.0f);
}

void Chapter1_FishermanRoom::FadeCloseUpObject(CloseUpLoaderBase* closeUp, const char* name, int alpha,
                                               float seconds) {
    if (closeUp == nullptr) return;
    if (BaseGameObj* obj = closeUp->FindObject(name)) {
        obj->FadeTo(alpha, seconds, Linear);
        // The mouse goes off whatever the target alpha is, so a piece faded in to 255, such as the
        // oven's fire light, does not take clicks either.
        obj->SetMouseEnabled(false);
    }
}

// ---- Entering ----

void Chapter1_FishermanRoom::InitScene() {
    KeySceneBase::InitScene();
    PlayAmbientLoop(kFishermanHomeAmbient, true);
    PlaySound(kSizzleLoop);
    LoopSound(kSizzleLoop, kFishermanLoopSpeed);

    // Rebuilds the room from the saved flags; entering is false, so no opening message appears. If
    // the oven was lit on an earlier visit, RefreshOven starts the fire and its loop again here.
    RefreshSheep(false);
    RefreshOven(false);
    RefreshNiche(0.0f, false);
    RefreshNewspaper(false);
    RefreshBed(false);
    RefreshWindow();
    RefreshHiddenObjectCatchers();
}

// ---- Refresh routines ----

void Chapter1_FishermanRoom::RefreshWindow() {
    if (!BoolFlag(kBoltTakenKey)) return;
    if (CloseUpLoaderBase* window = OpenedCloseUp(kWindowCloseUp)) window->Close();
    DisableCatcher(kFishermanWindowCatcher);
    HideObject(kRoomBolt, 0.0f, 0.0f);
}

void Chapter1_FishermanRoom::RefreshHiddenObjectCatchers() {
    // Deals with two stages. Until the search is complete it switches the oven's catcher off if
    // both the gold ladle and the shell are taken; a missing shell keeps the oven open to the
    // player. Once the search is complete, its own catcher goes off.
    if (!IsHidenSceneComplete(kHidenSceneId)) {
        if (FishermanFlag(kGoldLadleTakenKey) && BoolFlag(kOvenShellKey)) DisableCatcher(kOvenCatcher);
        return;
    }
    DisableCatcher(kFishermanSearchCatcher);
    MarkHintDone(kHintSearch);
}

void Chapter1_FishermanRoom::RefreshNiche(float fadeTime, bool entering) {
    // Read once at the start. partTaken stays false for the whole call that hands out the part,
    // although kPartTakenKey is set near the end, so the part is given once: the next call reads
    // true and skips Give.
    const bool sharkTaken = BoolFlag(kSharkTakenKey);
    const bool partTaken = FishermanFlag(kPartTakenKey);
    HideObject(kRoomShark, fadeTime, 0.0f);
    if (partTaken) HideObject(kRoomPart, 0.0f, 0.0f);
    if (!FishermanFlag(kNicheOpenKey)) {
        HideObject(kOpenNiche, 0.0f, 0.0f);
        HideObject(kRoomPart, 0.0f, 0.0f);
    } else {
        if (!sharkTaken) ShowObject(kRoomShark, fadeTime, 0.0f);
        if (!partTaken)
            ShowObject(kRoomPart, 0.0f, 0.0f);
        else
            HideObject(kRoomPart, 0.0f, 0.0f);
        ShowObject(kOpenNiche, 0.0f, 0.0f);
    }

    if (entering) {
        if (!BoolFlag(kOpenDoorKey))
            HoMsg::ShowWrongItem(L"BB_CH1_FISHERMAN_ROOM_NICHE_CU", 0.0f);
        else
            HoMsg::ShowTakeItem(L"BB_CH1_FISHERMAN_ROOM_NICHE_CU", 0.0f);
    }

    if (CloseUpLoaderBase* niche = OpenedCloseUp(kNicheCloseUp)) {
        niche->DisableCatcher(kTakePartCatcher);
        const bool keyIn = FishermanFlag(kKeyInKey);
        const bool turned = FishermanFlag(kKeyTurnedKey);
        const bool sequenceRun = FishermanFlag(kNicheSequenceKey);
        if (keyIn && !turned && !sequenceRun) niche->HideObject(kNoKey, 0.0f);
        // This middle stage of the key is where kNicheUnlockedKey gets set, and ClickNiche needs
        // that flag to open the door. Before it, with the key fitted but not turned, just the
        // no-key picture goes. After it, with kNicheSequenceKey set, the same two pictures are
        // removed at once, without the 0.5 second fade.
        if (keyIn && turned && !sequenceRun) {
            niche->HideObject(kNoKey, 0.0f);
            niche->HideObject(kFishermanKeyPatch, 0.5f);
            SetFlag(kNicheUnlockedKey);
        }
        if (keyIn && turned && sequenceRun) {
            niche->HideObject(kNoKey, 0.0f);
            niche->HideObject(kFishermanKeyPatch, 0.0f);
        }
        // The door's picture goes only after the turning sequence has been saved, which the click
        // before the opening one does. The lock's catcher then gives way to the one for taking the
        // part.
        if (FishermanFlag(kNicheOpenKey) && sequenceRun) {
            niche->HideObject(kFishermanKeyPatch, 0.0f);
            niche->HideObject(kNicheDoor, 0.0f);
            niche->DisableCatcher(kLockCatcher);
            niche->EnableCatcher(kTakePartCatcher);
            SetBoolFlag(kOpenDoorKey);
        }
        if (FishermanFlag(kCanTakePartKey)) {
            if (!partTaken) Give(kPart);
            // With the shark gone too, the niche is empty and closes for good. Otherwise it stays
            // open with just the part's picture and catcher removed, so the shark can still be
            // taken; picking it up runs this routine again and ends here in the closing branch.
            if (sharkTaken) {
                DisableCatcher(kNicheCatcher);
                niche->Close();
            } else {
                niche->HideObject(kNichePart, 0.0f);
                niche->DisableCatcher(kTakePartCatcher);
            }
            HideObject(kRoomPart, 0.3f, 0.0f);
            SetFlag(kPartTakenKey);
            MarkHintDone(kHintPartTaken);
        }
        return;
    }
    if (partTaken) {
        if (sharkTaken) DisableCatcher(kNicheCatcher);
        HideObject(kRoomPart, 0.0f, 0.0f);
    }
}

void Chapter1_FishermanRoom::RefreshSheep(bool entering) {
    if (entering) {
        if (!BoolFlag(kUseNavajaKey))
            HoMsg::ShowWrongItem(L"BB_CH1_FISHERMAN_ROOM_SHEEP_CU", 0.0f);
        else
            HoMsg::ShowTakeItem(L"BB_CH1_FISHERMAN_ROOM_SHEEP_CU", 0.0f);
    }
    if (CloseUpLoaderBase* sheep = OpenedCloseUp(kSheepCloseUp)) {
        MotionCatcher* figure = sheep->FindCatcher(kSheepCatcher);
        if (!FishermanFlag(kRopeCutKey)) {
            if (figure != nullptr) figure->SetCursorKind(MotionCatcher::kCursorWork);
        } else {
            if (figure != nullptr) figure->SetCursorKind(MotionCatcher::kCursorTake);
            // The rope is cut but has not fallen yet: hold the input and play the figure coming
            // free. If that was interrupted, kRopeGoneKey is still unset and the next opening of
            // the close-up plays it again.
            if (!FishermanFlag(kRopeGoneKey)) {
                SetGuiLevel(1);
                SetFlag(kMermaidFreeKey);
                PlayCloseUpVao(sheep, kMermaidVao);
            }
        }
        // The animation may have ended at once (and closed nothing): the close-up is still this one.
        if (FishermanFlag(kRopeGoneKey)) {
            sheep->HideObject(kFishermanRope, 0.0f);
            SetGuiLevel(0);
        }
        if (FishermanFlag(kMermaidTakenKey)) {
            Give(kMermaid);
            sheep->DisableCatcher(kSheepCatcher);
            DisableCatcher(kShipCatcher);
            HideObject(kRoomMermaid, 0.0f, 0.0f);
            sheep->Close();
        }
        return;
    }
    if (FishermanFlag(kMermaidTakenKey)) {
        DisableCatcher(kShipCatcher);
        HideObject(kRoomMermaid, 0.0f, 0.0f);
    }
}

void Chapter1_FishermanRoom::RefreshOven(bool entering) {
    if (!FishermanFlag(kOvenFiredKey)) {
        for (const char* name : {kOvenLight, kFlamePatch, kOvenInLight})
            HideObject(name, 0.0f, 0.0f);
    } else {
        LoopSound(kFireLoop, kFishermanLoopSpeed);
        StartParticleEffect(kRoomFire, -1.0f);
        for (const char* name : {kOvenLight, kFlamePatch, kOvenInLight})
            ShowObject(name, 0.0f, 0.0f);
    }
    if (entering) HoMsg::ShowWrongItem(L"BB_CH1_FISHERMAN_ROOM_OVEN_CU", 0.0f);
    if (FishermanFlag(kLadleInKey))
        ShowObject(kRoomLadle, 0.0f, 0.0f);
    else
        HideObject(kRoomLadle, 0.0f, 0.0f);
    if (FishermanFlag(kGoldLadleTakenKey)) HideObject(kRoomLadle, 0.0f, 0.0f);
    if (FishermanFlag(kGoldLadleTakenKey) && BoolFlag(kOvenShellKey)) DisableCatcher(kOvenCatcher);

    CloseUpLoaderBase* oven = OpenedCloseUp(kOvenCloseUp);
    if (oven == nullptr) return;
    StartCloseUpEffect(oven, kSpark);
    // The stage pictures are cleared first, and the blocks below build them up in turn: newspaper,
    // ladle, cufflinks, gold ladle taken. A later stage overrides an earlier one, for example the
    // ladle stage shows the gold patch and the cufflinks stage hides it again, so the blocks must
    // keep this order.
    for (const char* name : {kGlassesLight, kFishermanGoldPatch, kBucket, kGoldLadle, kFireLight})
        oven->HideObject(name, 0.0f);
    // Stand-in pictures of the fire's effects show only while their effect runs.
    for (const char* name : {kSmoke, kSmallFire, kBigFire})
        if (oven->FindParticleEffectExt(name) == nullptr) oven->HideObject(name, 0.0f);

    if (FishermanFlag(kNewspaperInOvenKey)) {
        MarkHintDone(kHintNewspaperInOven);
        oven->HideObject(kPaperPatch, 0.0f);
        // First refresh after the newspaper went in: the input is held and the fire is lit by a
        // chain of events. Smoke comes after 0.2 seconds, small flames after 1.7 and the big fire
        // after 3.2, where OnEvent returns the input.
        if (!FishermanFlag(kOvenFiredKey)) {
            SetGuiLevel(1);
            PostSceneEvent(kEventSmoke, 0.2f);
            // Set as soon as the chain starts, so a later refresh takes the other branch and shows
            // the burning oven at once instead of starting the chain again.
            SetFlag(kOvenFiredKey);
        } else {
            oven->HideObject(kFishermanWindowLight, 0.0f);
            StartCloseUpEffect(oven, kBigFire);
            oven->HideObject(kGlassesLight, 0.0f);
            oven->HideObject(kColdOven, 0.0f);
            oven->ShowObject(kFireLight, 0.0f);
            for (const char* name : {kOvenLight, kFlamePatch, kOvenInLight})
                ShowObject(name, 0.0f, 0.0f);
        }
    }
    if (FishermanFlag(kLadleInKey)) {
        MarkHintDone(kHintLadleIn);
        for (const char* name : {kFishermanGoldPatch, kBucket, kGoldLadle})
            oven->ShowObject(name, 0.0f);
    }
    if (FishermanFlag(kCufflinksInKey)) {
        MarkHintDone(kHintCufflinksIn);
        oven->HideObject(kFishermanGoldPatch, 0.0f);
        // The bucket fades over 3.3 seconds the first time and leaves the gold ladle in view.
        // ClickOven sets kBucketFadedKey right after that refresh, so later openings remove the
        // bucket with a fade of 0.
        FadeCloseUpObject(oven, kBucket, 0, FishermanFlag(kBucketFadedKey) ? 0.0f : 3.3f);
        if (MotionCatcher* click = oven->FindCatcher(kOvenClick))
            click->SetCursorKind(MotionCatcher::kCursorTake);
    }
    if (FishermanFlag(kGoldLadleTakenKey)) {
        MarkHintDone(kHintGoldLadle);
        if (!BoolFlag(kGoldLadleGivenKey)) {
            Give(kLadleOfGold);
            SetBoolFlag(kGoldLadleGivenKey);
        }
        oven->DisableCatcher(kOvenClick);
        for (const char* name : {kGoldLadle, kBucket, kFishermanGoldPatch})
            oven->HideObject(name, 0.0f);
        RefreshHiddenObjectCatchers();
        if (BoolFlag(kOvenShellKey)) oven->Close();
    }
}

void Chapter1_FishermanRoom::RefreshNewspaper(bool entering) {
    if (entering) HoMsg::ShowText(L"BB_CH1_FISHERMAN_ROOM_NEWSPAPER_CU", 0.0f);
    const bool taken = FishermanFlag(kNewspaperTakenKey);
    // The newspaper can be taken from its own close-up or from the bed's, so either one being open
    // leads here. With neither open, the paper is hidden in the room and nothing is given.
    if (OpenedCloseUp(kNewspaperCloseUp) != nullptr || OpenedCloseUp(kBedCloseUp) != nullptr) {
        if (!taken) return;
        if (!BoolFlag(kNewspaperGivenKey)) {
            // Written before the close-up closes: its closing hook runs this routine again.
            SetBoolFlag(kNewspaperGivenKey);
            Give(kNewspaper);
        }
        if (CloseUpLoaderBase* newspaper = OpenedCloseUp(kNewspaperCloseUp)) newspaper->Close();
        HideObject(kRoomNewspaper, 0.3f, 0.0f);
        if (CloseUpLoaderBase* open = GetCurrentCloseUp()) open->DisableCatcher(kFishermanNewspaperCatcher);
        RefreshBed(false);
        return;
    }
    if (taken) HideObject(kRoomNewspaper, 0.3f, 0.0f);
}

void Chapter1_FishermanRoom::HideRoomWrench() {
    // Clears the saved flag along with the picture; with the flag left at 1, the next RefreshBed
    // would show the wrench in the room again.
    SetSceneInt(kShowWrenchKey, 0);
    HideObject(kRoomWrench, 0.0f, 0.0f);
}

void Chapter1_FishermanRoom::RefreshBed(bool entering) {
    // Handles the room's view of the bed first and the close-up after that. The repair can go in
    // two orders. Part, bolts, wrench: the wrench click sets kCanMountKey and the bolts tighten by
    // themselves. Wrench before the bolts: it waits as a picture, and when the part and bolts are
    // on it turns into a draggable wrench that has to be dropped on them.
    HideObject(kRoomWrench, 0.0f, 0.0f);
    if (GetSceneInt(kShowWrenchKey, 0) != 0) ShowObject(kRoomWrench, 0.0f, 0.0f);
    if (entering) HoMsg::ShowWrongItem(L"BB_CH1_FISHERMAN_ROOM_BED_CU", 0.0f);

    const bool newspaperTaken = FishermanFlag(kNewspaperTakenKey);
    const bool partFitted = FishermanFlag(kPartFittedKey);
    const bool done = BoolFlag(kBoomerangDoneKey);
    if (done && BoolFlag(kBedShellKey)) DisableCatcher(kBedCatcher);
    if (newspaperTaken) {
        ShowObject(kRoomMended, 0.0f, 0.0f);
        if (partFitted) HideObject(kRoomBroken, 0.0f, 0.0f);
        if (done) HideObject(kRoomMended, 0.0f, 0.0f);
    } else {
        HideObject(kRoomMended, 0.0f, 0.0f);
    }

    // A boomerang finished by a wrench alone (a game saved before the order was kept) leaves the
    // part's and the bolts' steps nothing to wait for.
    if (done) {
        MarkHintDone(kHintPartFitted);
        MarkHintDone(kHintBoltsPlaced);
    }

    CloseUpLoaderBase* bed = OpenedCloseUp(kBedCloseUp);
    if (bed == nullptr) return;
    if (newspaperTaken) MarkHintDone(kHintBedRefreshed);
    const bool wrenchUsed = FishermanFlag(kWrenchUsedKey);
    if (!wrenchUsed) bed->HideObject(kFishermanWrenchPatch, 0.0f);
    HideRoomWrench();
    if (!partFitted) bed->HideObject(kBedPart, 0.0f);
    if (BaseGameObj* column = bed->FindObject("TEXT_BODY3_BED")) column->SetRotation(345.0f);
    if (!wrenchUsed && !partFitted && !FishermanFlag(kBoltsUsedKey)) bed->DisableCatcher(kClickWrench);

    // Read once, so at most one of the next two blocks runs in a call. The first refresh after the
    // newspaper is taken finds 0, opens the boomerang's catcher and saves 1; the local copy stays
    // 0, so the block for later refreshes further down is skipped as well this time.
    const int secondTime = GetSceneInt(kBedRefreshedKey, 0);
    if (secondTime != 0 && newspaperTaken) {
        for (const char* name : {kBedPaper, "TEXT_BODY1_BED", "TEXT_BODY3_BED"})
            bed->HideObject(name, 0.0f);
        bed->DisableCatcher(kFishermanNewspaperCatcher);
    }
    if (secondTime == 0 && newspaperTaken) {
        for (const char* name : {kBedPaper, "TEXT_BODY1_BED", "TEXT_BODY3_BED", kTextPatch})
            bed->HideObject(name, 0.0f);
        HideObject(kRoomNewspaper, 0.3f, 0.0f);
        SetSceneInt(kBedRefreshedKey, 1);
        bed->EnableCatcher(kClickBoomerang);
        bed->DisableCatcher(kFishermanNewspaperCatcher);
    }
    if (partFitted) {
        MarkHintDone(kHintPartFitted);
        bed->ShowObject(kBedPart, 0.0f);
    }
    const bool boltsOn = FishermanFlag(kBoltsOnPartKey);
    if (wrenchUsed) {
        MarkHintDone(kHintWrenchApplied);
        bed->EnableCatcher(kClickWrench);
        // Part, bolts and wrench are all on. kCanMountKey at 0 means the wrench was used before
        // the bolts, so the player has to drag it: the fixed picture is hidden, kWrenchOnReadyKey
        // is taken back and CreateWrench makes the movable one. At 1 the wrench came last and no
        // dragging is needed.
        if (boltsOn && partFitted && newspaperTaken) {
            bed->DisableCatcher(kClickBoomerang);
            if (GetSceneInt(kCanMountKey, 0) == 0) {
                SetSceneBool(kWrenchOnReadyKey, false);
                bed->HideObject(kFishermanWrenchPatch, 0.0f);
                SetSceneInt(kShowWrenchKey, 1);
                ShowObject(kRoomWrench, 0.0f, 0.0f);
                CreateWrench(bed);
            } else {
                bed->HideObject(kFishermanWrenchPatch, 0.0f);
                HideRoomWrench();
            }
        } else {
            bed->ShowObject(kFishermanWrenchPatch, 0.0f);
            ShowObject(kRoomWrench, 0.0f, 0.0f);
            SetSceneInt(kShowWrenchKey, 1);
        }
    }
    if (!boltsOn) {
        bed->HideObject(kRightBolt, 0.0f);
        bed->HideObject(kLeftBolt, 0.0f);
    }
    if (FishermanFlag(kBoltsUsedKey) && boltsOn) {
        MarkHintDone(kHintBoltsPlaced);
        bed->ShowObject(kRightBolt, 0.0f);
        bed->ShowObject(kLeftBolt, 0.0f);
        ShowCloseUpVaoFrame(bed, kTightening, false);
        // This is set by the refresh and not by the click that places the bolts. ClickBoomerang
        // looks at it when the wrench is used, so it records that the bolts were there first.
        SetFlag(kReadyForMountKey);
    }
    if (secondTime != 0 && newspaperTaken)
        for (const char* name : {kTextPatch, "TEXT_BODY1", "TEXT_BODY2", "TEXT_BODY3", kBedPaper})
            bed->HideObject(name, 0.0f);
    if (done) {
        MarkHintDone(kHintBoomerangTaken);
        // The boomerang is given under its own flag, since this block runs in each refresh of the
        // open close-up after the repair is done.
        if (!BoolFlag(kBoomerangGivenKey)) {
            Give(kFishermanBoomerang);
            SetBoolFlag(kBoomerangGivenKey);
        }
        for (const char* name : {kRightBolt, kLeftBolt, kBedBroken, kBedPart, kTightening})
            bed->HideObject(name, 0.0f);
        for (const char* name : {kClickBoomerang, kFishermanNewspaperCatcher, kClickWrench})
            bed->DisableCatcher(name);
    }
    if (done && BoolFlag(kBedShellKey)) {
        DisableCatcher(kBedCatcher);
        bed->Close();
        return;
    }
    if (GetSceneInt(kCanMountKey, 0) != 0) {
        MarkHintDone(kHintTightening);
        bed->DisableCatcher(kClickBoomerang);
        HideRoomWrench();
        if (GetSceneInt(kTighteningPlayedKey, 0) == 0) {
            // The tightening plays once, with the input held until it ends.
            SetGuiLevel(1);
            // Saved before the animation starts, so if it is cut short the next refresh goes to
            // the last frame and gives the input back.
            SetSceneInt(kTighteningPlayedKey, 1);
            PlayCloseUpVao(bed, kTightening);
        } else {
            if (!done) ShowCloseUpVaoFrame(bed, kTightening, true);
            SetGuiLevel(0);
        }
    }
    // Covers the dragged wrench. When the bed is opened again after the drop, kCanMountKey is
    // still 0, and the block above may have just made a new wrench and shown the room's one. Here
    // both are taken away again, and the bolts stand on their last frame unless the boomerang is
    // done.
    const bool dropped = BoolFlag(kWrenchDroppedKey);
    if (dropped) {
        MarkHintDone(kHintTightening);
        if (m_wrench != nullptr) m_wrench->FadeOut(0.0f);
        bed->DisableCatcher(kClickBoomerang);
        if (!done) ShowCloseUpVaoFrame(bed, kTightening, true);
        HideRoomWrench();
    }
}

// ---- The draggable wrench ----

void Chapter1_FishermanRoom::CreateWrench(CloseUpLoaderBase* bed) {
    // One wrench for the close-up however often it is refreshed while open.
    if (m_wrench != nullptr) return;
    AnimSprite* source = bed->FindAnimSprite(kFishermanWrenchPatch);
    MotionCatcher* target = bed->FindCatcher(kClickWrench);
    if (source == nullptr || target == nullptr) return;
    // It stays in the close-up's layer, where the bed's sprite lay: a world layer below it would put
    // the wrench under the close-up, out of sight and out of reach.
    m_wrench = new DreamInteractiveObjExt(this, source, target, this);
}

void Chapter1_FishermanRoom::RemoveWrench() {
    if (m_wrench == nullptr) return;
    // The object is taken down through Remove, and the pointer is cleared so that the next opening
    // makes a new wrench and OnDropped no longer accepts the old one.
    m_wrench->Remove();
    m_wrench = nullptr;
}

void Chapter1_FishermanRoom::OnDropped(DreamInteractiveObj* object) {
    // The null test comes first because m_wrench can be null as well, and two null pointers would
    // compare equal.
    if (object == nullptr || object != m_wrench) return;
    MarkHintDone(kHintTightening);
    // ClickWrench accepts the bolts as tightened from this flag alone. The input is then held
    // until TighteningDone gives it back at the end of the animation.
    SetBoolFlag(kWrenchDroppedKey);
    SetGuiLevel(1);
    m_wrench->FadeOut(0.3f);
    HideRoomWrench();
    PlayCloseUpVao(OpenedCloseUp(kBedCloseUp), kTightening);
}

void Chapter1_FishermanRoom::OnReturned(DreamInteractiveObj* object) {
    // Home again in the close-up's layer, ready to be taken up again.
    if (object == nullptr || object != m_wrench) return;
    if (AnimSprite* source = m_wrench->GetSource()) m_wrench->SetLayer(source->GetLayer());
}

// ---- Close-ups opened and closed ----

void Chapter1_FishermanRoom::OnCloseUpOpened(const std::string& closeUpName) {
    KeySceneBase::OnCloseUpOpened(closeUpName);
    if (closeUpName == kNewspaperCloseUp) {
        RefreshNewspaper(true);
    } else if (closeUpName == kBedCloseUp) {
        RefreshBed(true);
    } else if (closeUpName == kNicheCloseUp) {
        RefreshNiche(0.0f, true);
    } else if (closeUpName == kOvenCloseUp) {
        // If the fire is already burning, the close-up loop is started on opening and the room's
        // loop on closing. A fire lit while the close-up is open gets its loop from kEventFireLoop
        // instead.
        if (FishermanFlag(kOvenFiredKey)) {
            FadeOutLoopingSound(kFireLoop, kFishermanLoopSpeed);
            LoopSound(kCloseUpFireLoop, kFishermanLoopSpeed);
        }
        RefreshOven(true);
    } else if (closeUpName == kSheepCloseUp) {
        RefreshSheep(true);
    } else if (closeUpName == kWindowCloseUp) {
        RefreshWindow();
    }
}

void Chapter1_FishermanRoom::OnCloseUpClosed(std::string closeUpId) {
    KeySceneBase::OnCloseUpClosed(closeUpId);
    if (closeUpId == kBedCloseUp) {
        // The wrench is the scene's, not the close-up's: it goes with the close-up.
        RemoveWrench();
        RefreshBed(false);
    } else if (closeUpId == kNewspaperCloseUp) {
        // Closing the newspaper with an empty hand after the cut-scene counts as taking it. When
        // RefreshNewspaper itself closes the close-up this can run inside that call, and
        // kNewspaperGivenKey prevents a second newspaper.
        if (HeldItem() == kFishermanNothing && BoolFlag(kCutSceneSeenKey)) {
            SetFlag(kNewspaperTakenKey);
            MarkHintDone(kHintNewspaperTaken);
            RefreshNewspaper(false);
        }
    } else if (closeUpId == kOvenCloseUp) {
        if (FishermanFlag(kOvenFiredKey)) {
            FadeOutLoopingSound(kCloseUpFireLoop, kFishermanLoopSpeed);
            LoopSound(kFireLoop, kFishermanLoopSpeed);
        }
    }
}

void Chapter1_FishermanRoom::OnCollectibleTaken(BaseGameObj* obj) {
    KeySceneBase::OnCollectibleTaken(obj);
    const std::wstring name = Name(obj);
    const std::string oven = std::string(kOvenCloseUp) + "_" + kOvenShell;
    const std::string bed = std::string(kBedCloseUp) + "_" + kBedShell;
    if (name == std::wstring(oven.begin(), oven.end())) {
        SetBoolFlag(kOvenShellKey);
        // Taking the shell can be the last open step: with the gold ladle already taken, this
        // refresh closes the oven's close-up. The bed's branch works the same way with the
        // finished boomerang.
        RefreshOven(true);
    } else if (name == std::wstring(bed.begin(), bed.end())) {
        SetBoolFlag(kBedShellKey);
        RefreshBed(true);
    }
}

void Chapter1_FishermanRoom::OnItemPickedUp(PickUpObject* object, std::wstring itemId) {
    KeySceneBase::OnItemPickedUp(object, itemId);
    if (itemId == kFishermanShark) {
        MarkHintDone(kHintShark);
        SetBoolFlag(kSharkTakenKey);
        RefreshNiche(0.0f, false);
    } else if (itemId == kFishermanBolt) {
        MarkHintDone(kHintBolt);
    } else if (itemId == kFishermanBoomerang) {
        MarkHintDone(kHintBoomerangTaken);
    }
}

// ---- Close-up clicks ----

void Chapter1_FishermanRoom::OnCloseUpCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCloseUpCatcherClick(name, success);
    const std::wstring held = HeldItem();
    if (name == kBoltCatcher) {
        if (held != kFishermanNothing || BoolFlag(kBoltTakenKey)) return;
        Give(kFishermanBolt);
        MarkHintDone(kHintBolt);
        SetBoolFlag(kBoltTakenKey);
        RefreshWindow();
    } else if (name == kLockCatcher) {
        ClickNiche(held);
    } else if (name == kTakePartCatcher) {
        if (!FishermanFlag(kNicheOpenKey)) return;
        SetFlag(kCanTakePartKey);
        RefreshNiche(0.3f, false);
    } else if (name == kSheepCatcher) {
        ClickSheep(held);
    } else if (name == kOvenClick) {
        ClickOven(held);
    } else if (name == kClickNewspaper) {
        ClickNewspaper(held);
    } else if (name == kClickBoomerang) {
        ClickBoomerang(held);
    } else if (name == kClickWrench) {
        ClickWrench(held);
    }
}

void Chapter1_FishermanRoom::ClickNiche(const std::wstring& held) {
    // Opening takes the key and two empty-handed clicks. The first click finds kNicheUnlockedKey
    // unset and just turns the key; its first refresh sets that flag, and the sequence flag is
    // saved before the second refresh. The second click finds the niche unlocked, sets
    // kNicheOpenKey, and the refresh removes the door.
    if (held == kFishermanKey) {
        Sound("key_small_insert");
        SetFlag(kKeyInKey);
        MarkHintDone(kHintKeyIn);
        ConsumeHeld();
        RefreshNiche(0.3f, false);
    } else if (held == kFishermanNothing && FishermanFlag(kKeyInKey)) {
        if (FishermanFlag(kNicheUnlockedKey)) {
            Sound("open_screen_frame");
            SetFlag(kNicheOpenKey);
            MarkHintDone(kHintNicheOpen);
        } else {
            Sound("key_small_turn");
        }
        SetFlag(kKeyTurnedKey);
        RefreshNiche(0.3f, false);
        // Has to come after the first refresh: with the sequence already set, that refresh would
        // skip the stage that unlocks the niche.
        SetFlag(kNicheSequenceKey);
        RefreshNiche(0.3f, false);
    } else if (held == kFishermanNothing) {
        Sound("closed_glass_frame");
        HoMsg::ShowWrongItem(L"BB_CH1_FISHERMAN_ROOM_APP_ANHORS", 0.0f);
    } else {
        HoMsg::ShowText(L"bb_you_must_try_something_else", 0.0f);
    }
}

void Chapter1_FishermanRoom::ClickSheep(const std::wstring& held) {
    if (held == kFishermanKnife) {
        Sound("cut_rope");
        auto* panel = dynamic_cast<InventoryPanel*>(GetInventoryPanel());
        // The knife is not used up: ConsumeHeld is not called. It is hidden, put back with
        // CancelHandItem, and the hand is shown again.
        if (panel != nullptr) panel->HideHandItem(0.25f);
        if (InventoryPanelBase* base = GetInventoryPanel()) base->CancelHandItem();
        if (panel != nullptr) panel->ShowHandItem(0.25f);
        SetFlag(kRopeCutKey);
        MarkHintDone(kHintRopeCut);
        RefreshSheep(false);
        SetBoolFlag(kUseNavajaKey);
    } else if (held == kFishermanNothing && FishermanFlag(kMermaidFreeKey)) {
        SetFlag(kMermaidTakenKey);
        MarkHintDone(kHintMermaid);
        RefreshSheep(false);
    } else if (held == kFishermanNothing) {
        Sound("click_rope");
        HoMsg::ShowWrongItem(L"BB_CH1_FISHERMAN_ROOM_USE_NAVAJA", 0.0f);
    } else {
        HoMsg::ShowText(L"bb_you_must_try_something_else", 0.0f);
    }
}

void Chapter1_FishermanRoom::ClickOven(const std::wstring& held) {
    // The steps are forced into one order: newspaper, ladle, cufflinks, then an empty-handed click
    // for the gold ladle. A ladle or cufflinks out of turn bring a message and are not consumed; a
    // newspaper that is not full falls through to the last branch.
    const bool newspaperIn = FishermanFlag(kNewspaperInOvenKey);
    const bool ladleIn = FishermanFlag(kLadleInKey);
    const bool cufflinksIn = FishermanFlag(kCufflinksInKey);
    if (held == kNewspaper && HoldsFull(kNewspaper) && !newspaperIn) {
        Sound("insert_paper_fire");
        PostSceneEvent(kEventFireLoop, 2.0f);
        SetFlag(kNewspaperInOvenKey);
        ConsumeHeld();
        RefreshOven(false);
    } else if (held == kLadle && newspaperIn) {
        Sound("insert_metal_hard");
        SetFlag(kLadleInKey);
        ConsumeHeld();
        RefreshOven(false);
    } else if (held == kLadle) {
        HoMsg::ShowText(L"BB_CH1_FISHERMAN_ROOM_NO_FIRE_APPLYCATION", 0.0f);
    } else if (held == kFishermanCufflinks && ladleIn) {
        Sound("insert_gold");
        SetFlag(kCufflinksInKey);
        ConsumeHeld();
        RefreshOven(false);
        SetSceneInt(kBucketFadedKey, 1);
        SetGuiLevel(1);
        SetGuiLevel(0);
    } else if (held == kFishermanCufflinks) {
        HoMsg::ShowText(L"BB_CH1_FISHERMAN_ROOM_NO_FIRE_APPLYCATION", 0.0f);
    } else if (held == kFishermanNothing && cufflinksIn) {
        SetFlag(kGoldLadleTakenKey);
        RefreshOven(false);
    } else if (held == kFishermanNothing && newspaperIn && !ladleIn) {
        HoMsg::ShowWrongItem(L"BB_CH1_FISHERMAN_ROOM_USE_LADLE", 0.0f);
    } else if (held == kFishermanNothing && newspaperIn && ladleIn) {
        HoMsg::ShowWrongItem(L"BB_CH1_FISHERMAN_ROOM_USE_CUFFLINKS", 0.0f);
    } else if (held == kFishermanNothing) {
        HoMsg::ShowWrongItem(L"BB_CH1_FISHERMAN_ROOM_USE_NEWSPAPER", 0.0f);
    } else {
        HoMsg::ShowText(L"bb_you_must_try_something_else", 0.0f);
    }
}

void Chapter1_FishermanRoom::ClickNewspaper(const std::wstring& held) {
    if (held != kFishermanNothing) return;
    if (BoolFlag(kCutSceneSeenKey)) {
        SetFlag(kNewspaperTakenKey);
        MarkHintDone(kHintNewspaperTaken);
        RefreshNewspaper(false);
        return;
    }
    // A click while the cut-scene runs starts no second one.
    if (m_monolog) return;
    const std::vector<MonologLine> lines = {
        MonologLine{L"CH1_FISHERMAN_ROOM_NEWSPAPER_CU_CUT_SCENE", 1000.0f, -1.0f, true, -1.0f}};
    auto* monolog = new CutSceneMonolog(this, 2, kWindowMonolog, lines, this, false, false, true, false);
    m_monolog = monolog->GetRef();
}

void Chapter1_FishermanRoom::ClickBoomerang(const std::wstring& held) {
    const bool partFitted = FishermanFlag(kPartFittedKey);
    if (held == kFishermanBolt && HoldsFull(kFishermanBolt)) {
        // Bolts need the part in place and are not consumed until then. The wrench has no such
        // test, so it can be put on first.
        if (!partFitted) {
            HoMsg::ShowWrongItem(L"BB_CH1_FISHERMAN_ROOM_CANT_USE_BOLTS", 0.0f);
            return;
        }
        Sound("insert_wood_handle");
        SetFlag(kBoltsUsedKey);
        SetFlag(kBoltsOnPartKey);
        ConsumeHeld();
        RefreshBed(false);
    } else if (held == kPart) {
        Sound("key_metal_insert");
        SetFlag(kPartFittedKey);
        ConsumeHeld();
        RefreshBed(false);
    } else if (held == kFishermanWrench) {
        Sound("use_wrench");
        SetFlag(kWrenchUsedKey);
        // Decides between the two ways of tightening. With part and bolts on, RefreshBed has set
        // kReadyForMountKey to 1, so kCanMountKey becomes 1 and the refresh plays the animation.
        // With the wrench first it is still 0, and the wrench will have to be dragged.
        if (GetSceneInt(kReadyForMountKey, 0) != 0) SetFlag(kCanMountKey);
        ConsumeHeld();
        RefreshBed(false);
        SetBoolFlag(kWrenchOnReadyKey);
    } else if (held == kFishermanNothing) {
        if (!partFitted)
            HoMsg::ShowWrongItem(L"BB_CH1_FISHERMAN_ROOM_USE_PART_BOOMERANG", 0.0f);
        else if (!FishermanFlag(kBoltsUsedKey))
            HoMsg::ShowWrongItem(L"BB_CH1_FISHERMAN_ROOM_USE_BOLT", 0.0f);
        else if (!FishermanFlag(kWrenchUsedKey))
            HoMsg::ShowWrongItem(L"BB_CH1_FISHERMAN_ROOM_USE_WRENCH", 0.0f);
    } else {
        HoMsg::ShowText(L"bb_you_must_try_something_else", 0.0f);
    }
}

void Chapter1_FishermanRoom::ClickWrench(const std::wstring& held) {
    if (held != kFishermanNothing) return;
    // The boomerang is finished only once the wrench has tightened the bolts: dragged onto them, or
    // put on after them. A wrench put on first waits there for the part and the bolts.
    const bool tightened =
        BoolFlag(kWrenchDroppedKey) || (BoolFlag(kWrenchOnReadyKey) && FishermanFlag(kCanMountKey));
    if (tightened) {
        SetBoolFlag(kBoomerangDoneKey);
        RefreshBed(false);
    } else if (FishermanFlag(kPartFittedKey) && FishermanFlag(kWrenchUsedKey)) {
        HoMsg::ShowWrongItem(L"BB_CH1_FISHERMAN_ROOM_USE_WRENCH_ON_BOOMERANG", 0.0f);
    }
}

// ---- The fire ----

void Chapter1_FishermanRoom::OnEvent(int id) {
    KeySceneBase::OnEvent(id);
    // The fire's steps in the close-up act only while the oven is the open close-up.
    CloseUpLoaderBase* oven = OpenedCloseUp(kOvenCloseUp);
    switch (id) {
    case kEventFireLoop:
        LoopSound(kCloseUpFireLoop, kFishermanLoopSpeed);
        break;
    case kEventSmoke:
        StartCloseUpEffect(oven, kSmoke);
        // Posted even when the oven has been closed, like the event of the next step, so the chain
        // still reaches kEventBigFire, which gives the input back. The effect helpers ignore a
        // null close-up.
        PostSceneEvent(kEventSmallFire, 1.5f);
        break;
    case kEventSmallFire:
        StartCloseUpEffect(oven, kSmallFire);
        PostSceneEvent(kEventBigFire, 1.5f);
        break;
    case kEventBigFire:
        StartCloseUpEffect(oven, kBigFire);
        // The smoke and the small flames stop after the big fire has started, so the oven is not
        // left without flames in between.
        StopCloseUpEffect(oven, kSmoke);
        StopCloseUpEffect(oven, kSmallFire);
        if (oven != nullptr) {
            oven->HideObject(kGlassesLight, 0.0f);
            oven->HideObject(kFishermanWindowLight, 0.0f);
        }
        // The cold oven fades out while the fire light fades in, both over 3.3 seconds. The input
        // comes back below without waiting for that.
        FadeCloseUpObject(oven, kColdOven, 0, 3.3f);
        FadeCloseUpObject(oven, kFireLight, 255, 3.3f);
        for (const char* name : {kOvenLight, kFlamePatch, kOvenInLight})
            ShowObject(name, 0.0f, 0.0f);
        StartParticleEffect(kRoomFire, -1.0f);
        SetGuiLevel(0);
        break;
    default:
        break;
    }
}

// ---- Animations, the movie and the window cut-scene ----

void Chapter1_FishermanRoom::MermaidRopeFalls() {
    if (CloseUpLoaderBase* sheep = OpenedCloseUp(kSheepCloseUp))
        FadeCloseUpObject(sheep, kFishermanRope, 0, 0.0f);
    // Tells RefreshSheep that the rope is gone, so it hides the rope at the next refresh and does
    // not play the animation again.
    SetFlag(kRopeGoneKey);
}

void Chapter1_FishermanRoom::MermaidFreed() {
    SetGuiLevel(0);
}

void Chapter1_FishermanRoom::TighteningDone() {
    // Ends the wait that RefreshBed or OnDropped began with SetGuiLevel(1). The take cursor on the
    // wrench's catcher shows that the next click there is the one that finishes the boomerang.
    if (CloseUpLoaderBase* bed = OpenedCloseUp(kBedCloseUp))
        if (MotionCatcher* wrench = bed->FindCatcher(kClickWrench))
            wrench->SetCursorKind(MotionCatcher::kCursorTake);
    SetGuiLevel(0);
}

void Chapter1_FishermanRoom::OnVaoFinished(VertexAnimObj* obj) {
    KeySceneBase::OnVaoFinished(obj);
    const std::wstring name = Name(obj);
    // The wide names repeat kMermaidVao and kTightening and must change with them. An end that
    // arrives when its close-up is not open is ignored.
    if (name == L"MERMAID" && OpenedCloseUp(kSheepCloseUp) != nullptr)
        MermaidFreed();
    else if (name == L"TIGHTENING_BOLTS" && OpenedCloseUp(kBedCloseUp) != nullptr)
        TighteningDone();
}

void Chapter1_FishermanRoom::OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* marker, int eventId,
                                             int frame) {
    KeySceneBase::OnVaoEventBegin(obj, marker, eventId, frame);
    if (Name(obj) == L"MERMAID") MermaidRopeFalls();
}

void Chapter1_FishermanRoom::OnMovieFinished(MovieObj* movie) {
    KeySceneBase::OnMovieFinished(movie);
    if (Name(movie) == L"MOV_WINDOW") m_monolog.StopAfterCurrentLine();
}

void Chapter1_FishermanRoom::OnMonologFirstLine(int id) {
    KeySceneBase::OnMonologFirstLine(id);
    if (id != kWindowMonolog) return;
    // Film and music start with the first line, and the home ambient is stopped before the music
    // begins; OnMonologClosed makes the reverse change.
    PlayMovie(kFishermanWindowMovie, 0.3f);
    Tide::StopAmbient();
    PlayAmbientLoop(kFishermanWindowMusic, false);
}

void Chapter1_FishermanRoom::OnMonologClosed(int id) {
    KeySceneBase::OnMonologClosed(id);
    if (id != kWindowMonolog) return;
    // From here on a click on the newspaper, or closing it with an empty hand, takes it instead of
    // starting the cut-scene.
    SetBoolFlag(kCutSceneSeenKey);
    if (auto* movie = FindObjectAs<MovieObj>(kFishermanWindowMovie)) {
        movie->FadeTo(0, 0.2f, Linear);
        movie->StopMovie(0.2f);
    }
    Tide::StopAmbient();
    PlayAmbientLoop(kFishermanHomeAmbient, true);
}

} // namespace Tide
