/*
 * Runs an adventure scene as a set of one-way saved flags: a handler sets a flag, then calls the
 * refresh routine that derives pictures, catchers and close-up contents from the flags. Using an
 * item in a close-up takes two stages: the click starts an animation through HoldApplied, and
 * OnVaoFinished saves the step and settles the held item through EndApplied. RefreshCatchers and
 * RefreshChain both switch the side ways, so the one called last decides. Close-up contents are
 * refreshed only while that close-up is open, which is why OnCloseUpOpened runs the same routines
 * as InitScene.
 */
#include "content/chapter3/CH3_Underwater_Plateau.h"

#include "core/NamedValueStore.h"
#include "content/shared/LocationState.h"
#include "framework/SoundEffectTable.h"
#include "hud/HoMsg.h"
#include "hud/InventoryPanel.h"
#include "hud/JournalSystem.h"
#include "hud/MapLocationTable.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/MagicParticleEffect.h"
#include "scenes/MotionCatcher.h"
#include "scenes/SceneAmbient.h"
#include "scenes/VertexAnimObj.h"

namespace Tide {

namespace underwater_plateau {

// Scene catchers.
constexpr const char* kCoralCatcher = "CATCHER_CORALL";
// The catcher and picture names below are lookup keys passed on exactly as spelled, so a spelling
// changed here alone would no longer match the scene's objects.
constexpr const char* kOutOfReach = "BB_CANT_REACH";
constexpr const char* kChainCatcher = "CATCHER_CU_CHAIN";
constexpr const char* kRaspCatcher = "CATCHER_CU_RASP";
constexpr const char* kSkeletonCatcher = "CATCHER_CU_SCELETON";
constexpr const char* kSearchCatcher = "CATHCER_TELEPORT_HO";
constexpr const char* kLeftWay = "CATCHER_TP_LEFT";
constexpr const char* kRightWay = "CATCHER_TP_RIGHT";

// Scene pictures.
constexpr const char* kCoralPicture = "CH3-CORAL-BRANCH";
constexpr const char* kChainPicture = "CH3-Underwater-plateau_chain_f";
constexpr const char* kStuckRasp = "CH3-Underwater-plateau_rasp1_f";
constexpr const char* kFreeRasp = "CH3-Underwater-plateau_rasp_f";
constexpr const char* kSaw = "CH3-Underwater-plateau_saw_f";
constexpr const char* kSaw2 = "CH3-Underwater-plateau_saw2_f";
constexpr const char* kSaw3 = "CH3-Underwater-plateau_saw3_f";
constexpr const char* kSawBelow = "CH3-UnderwaterPlateau_saw-below_f";
constexpr const char* kSculptureScepter = "CH3-Underwater-plateau_image_f";
constexpr const char* kSculpturePatch = "CH3-Underwater-plateau_sculpture-patch_f";
constexpr const char* kFishLight = "CH3-Underwater-plateau_fish-llight_f";
constexpr const char* kLampLight = "CH3-Underwater-plateau_lamp-light_f";
constexpr const char* kWithoutOctopus = "CH3-UnderwaterPlateau_without-octopus_F";

// The chain's close-up.
constexpr const char* kCuChainCatcher = "CU1_CATCHER_CHAIN";
constexpr const char* kCuChainRaspVao = "CU1_VAO_RASP";
constexpr const char* kCuLegVao = "CU1_VAO_LEG";
constexpr const char* kCuLeg = "CH3-Underwater-plateau-CUchain_leg_f";
constexpr const char* kCuShackles = "CH3-Underwater-plateau-CUchain_shackles-normal_f";
constexpr const char* kCuShacklesBroken = "CH3-Underwater-plateau-CUchain_shackles-broken_f";
constexpr const char* kCuChain = "CH3-Underwater-plateau-CUchain_chain_o";
constexpr const char* kCuChainBroken = "CH3-Underwater-plateau-CUchain_chain-broken_f";

// The rasp's close-up.
constexpr const char* kCuCoralCatcher = "CU2_CATCHER_CORALL";
constexpr const char* kCuCoralVao = "CU2_VAO_CORALL";
constexpr const char* kCuStuckRasp = "CH3-Underwater-plateau-RaspCU_rasp_f";
constexpr const char* kCuRaspPickUp = "inv_CH3-RASP_o";

// The skeleton's close-up.
constexpr const char* kCuSkullCatcher = "CU3_CATCHER_SKULL_CLICK";
constexpr const char* kCuSawVao = "CU3_VAO_RASP";
constexpr const char* kCuSawShadowVao = "CU3_VAO_RASP_SHADOW";
constexpr const char* kCuSword = "CH3-Underwater-plateau-skeletonCU_bone-sword_f";
constexpr const char* kCuSwordPatch = "CH3-Underwater-plateau-skeletonCU_bone-sward-patch_f";
constexpr const char* kCuSwordShadow = "CH3-Underwater-plateau-skeletonCU_sword-shadow_f";
constexpr const char* kCuSwordPickUp = "inv_CH3-BONE-SWORD_o";

// Compared with HeldItem() to recognise an empty hand. The click handlers sort the hand into the
// item they want, this value, or anything else, which gets the kPlateauElse line.
constexpr const wchar_t* kPlateauNothing = L"NOTHING";
constexpr const wchar_t* kPlateauElse = L"bb_you_must_try_something_else";
constexpr const wchar_t* kPlateauAmbient = L"Res/Sounds/Music/ambients/underwater_amb.ogg";
constexpr const wchar_t* kPlateauVoice = L"Res/Sounds/voices/CH3-UnderwaterPlateau/Velkor_01.ogg";
constexpr int kRaspMarkerEvent = -211;

// Widens character by character, which is right for plain ASCII names such as the constants above
// but does not decode UTF-8. The pointer must not be null, since the length is found by scanning
// to the terminator.
std::wstring PlateauWide(const char* text) {
    return std::wstring(text, text + std::char_traits<char>::length(text));
}

} // namespace underwater_plateau

using namespace underwater_plateau;

CH3_Underwater_Plateau::CH3_Underwater_Plateau(TideAppBase* app, const std::string& backSceneId)
    : KeySceneBase(app, backSceneId, true) {}

QuenScene* CH3_Underwater_Plateau::Create(TideAppBase* app) {
    return new CH3_Underwater_Plateau(app, kBackSceneId);
}

// A step that was never saved reads as false, so a new game starts with every step open without
// any set-up.
bool CH3_Underwater_Plateau::Step(const wchar_t* key) {
    return GetSceneBool(key, false);
}

// Steps go from false to true and are not cleared in this class, so a refresh routine has to cope
// with moving forward only.
void CH3_Underwater_Plateau::SetStep(const wchar_t* key) {
    SetSceneBool(key, true);
}

// ---- Entering ----

void CH3_Underwater_Plateau::InitScene() {
    KeySceneBase::InitScene();
    PlayAmbientLoop(kPlateauAmbient, true);
    // The flag reads true while absent and is cleared inside the block, so the chapter switch, the
    // removal of the crystal and the map change happen on the first entry and not again.
    if (GetSceneBool(kFirstRunKey, true)) {
        SetProfileInt(kInChapter3Key, 1);
        SetSceneBool(kFirstRunKey, false);
        if (InventoryPanelBase* panel = GetInventoryPanel()) panel->RemoveItem(kCaveCrystal);
        SetOtherMapLocationsState(kSceneId, true);
    }
    if (MagicParticleEffect* dust = GetDustEffect()) dust->Stop(true);
    SetProfileBool(kChapter3Key, true);
    // The arrival has its own flag, separate from the first-run one, so the note, the line and the
    // voice are given once even though InitScene runs at every entry.
    if (!Step(kArrivalKey)) {
        SetStep(kArrivalKey);
        JournalSystem::AddNote(true, kNoteArrival, this);
        HoMsg::ShowText(L"BB_CH3_UNDERWATER_PLATEAU_CU_CHAIN", 0.0f);
        PlayVoice(kPlateauVoice);
    }
    if (GetProfileBool(kOctopusGoneKey, false))
        ShowObject(kWithoutOctopus, 0.0f, 0.0f);
    else
        HideObject(kWithoutOctopus, 0.0f, 0.0f);
    LoopSound("CH3-Underwater-plateau/underwater_bubbles_loop", 5.0f);
    // The catchers first: on entering again the side ways stay shut until the chain is taken.
    RefreshCatchers();
    // With the shackles cut and the chain still there, RefreshCatchers has just opened the side
    // ways and this call shuts them again. Swapping the two would leave them open on entry.
    RefreshChain(0.0f);
    RefreshRasp(0.0f);
    RefreshSkeleton(0.0f);
    RefreshSculpture();
}

// ---- Refresh routines ----

void CH3_Underwater_Plateau::RefreshCatchers() {
    // Everything that depends on progress is switched off first, so the early return below leaves
    // the coral and the out-of-reach catcher as the only ones this routine has not shut.
    for (const char* catcher :
         {kSkeletonCatcher, kSearchCatcher, kRaspCatcher, kChainCatcher, kLeftWay, kRightWay})
        DisableCatcher(catcher);
    if (!Step(kCoralTakenKey)) return;
    DisableCatcher(kOutOfReach);
    DisableCatcher(kCoralCatcher);
    HideObject(kCoralPicture, 0.0f, 0.0f);
    // The skeleton, the search and the side ways wait for the shackles to be cut, whereas the rasp
    // and chain catchers further down need only the coral.
    if (Step(kRaspUsedKey)) {
        if (!Step(kSwordTakenKey)) EnableCatcher(kSkeletonCatcher);
        // A missing value counts as 0, so the search can be entered until its completion is
        // recorded; RefreshSculpture handles the value 1.
        if (GetProfileInt(PlateauWide(kSearchId) + L"_complete_no_object_name", 0) == 0)
            EnableCatcher(kSearchCatcher);
        EnableCatcher(kLeftWay);
        EnableCatcher(kRightWay);
    }
    if (!Step(kRaspTakenKey)) EnableCatcher(kRaspCatcher);
    // The chain's close-up holds both the chain and a shell, so its catcher goes only when both
    // are taken. With the chain taken and the shell left, it stays enabled.
    if (!(Step(kChainTakenKey) && Step(kShellTakenKey))) EnableCatcher(kChainCatcher);
}

// Each call made before the chain is taken shuts the side ways, including the calls for opening
// the close-up and taking the shell. A caller that wants them open after the shackles are cut must
// run RefreshCatchers afterwards.
void CH3_Underwater_Plateau::RefreshChain(float fadeTime) {
    const bool chainTaken = Step(kChainTakenKey);
    const bool shellTaken = Step(kShellTakenKey);
    const bool raspUsed = Step(kRaspUsedKey);
    CloseUpLoaderBase* closeUp = OpenedCloseUp(kChainCloseUp);
    if (closeUp != nullptr) {
        closeUp->HideObject(kCuChainBroken, 0.0f);
        if (chainTaken) {
            closeUp->HideObject(kCuChain, 0.0f);
            closeUp->DisableCatcher(kCuChainCatcher);
        }
        if (chainTaken && shellTaken) closeUp->Close();
        // Once the rasp has been used, the leg and both shackle pictures go together with the
        // leg's animation, leaving the chain to be picked up.
        if (raspUsed)
            for (const char* name : {kCuLegVao, kCuLeg, kCuShackles, kCuShacklesBroken})
                closeUp->HideObject(name, 0.0f);
    }
    if (chainTaken) {
        HideObject(kChainPicture, fadeTime, 0.0f);
        EnableCatcher(kLeftWay);
        EnableCatcher(kRightWay);
        if (shellTaken) DisableCatcher(kChainCatcher);
    } else {
        // The same catcher serves for cutting and for taking, so the cursor changes to the take
        // kind once a click would give the chain.
        if (closeUp != nullptr && raspUsed)
            if (MotionCatcher* chain = closeUp->FindCatcher(kCuChainCatcher))
                chain->SetCursorKind(MotionCatcher::kCursorTake);
        DisableCatcher(kLeftWay);
        DisableCatcher(kRightWay);
    }
}

// The rasp passes through three states: stuck until the coral is used, free until picked up, then
// gone. The coral and rasp flags pick the state for the scene and the close-up alike.
void CH3_Underwater_Plateau::RefreshRasp(float fadeTime) {
    const bool coralUsed = Step(kCoralUsedKey);
    const bool raspTaken = Step(kRaspTakenKey);
    if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kRaspCloseUp)) {
        if (coralUsed) {
            closeUp->DisableCatcher(kCuCoralCatcher);
            closeUp->ShowObject(kCuRaspPickUp, 0.0f);
            closeUp->HideObject(kCuStuckRasp, 0.0f);
        } else {
            closeUp->ShowObject(kCuStuckRasp, 0.0f);
            closeUp->HideObject(kCuRaspPickUp, 0.0f);
        }
        // Closing comes after the close-up's objects are set and is safe to skip when it is not
        // open, because the scene part below does not depend on it.
        if (raspTaken) closeUp->Close();
    }
    if (coralUsed) {
        HideObject(kStuckRasp, fadeTime, 0.0f);
        if (!raspTaken) ShowObject(kFreeRasp, fadeTime, 0.0f);
    } else {
        HideObject(kFreeRasp, fadeTime, 0.0f);
    }
    // This runs after the block above so that a taken rasp ends up hidden whatever the coral flag
    // says.
    if (raspTaken) {
        DisableCatcher(kRaspCatcher);
        HideObject(kFreeRasp, fadeTime, 0.0f);
    }
}

// Two flags give three looks: before the sawing the sword is attached, after it the pick-up is
// shown, and once the sword is taken both are gone.
void CH3_Underwater_Plateau::RefreshSkeleton(float fadeTime) {
    const bool sawn = Step(kRaspOnFishKey);
    const bool swordTaken = Step(kSwordTakenKey);
    const bool shell2 = Step(kShell2TakenKey);
    if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kSkeletonCloseUp)) {
        if (sawn) {
            closeUp->HideObject(kCuSword, fadeTime);
            closeUp->HideObject(kCuSwordPatch, fadeTime);
            closeUp->DisableCatcher(kCuSkullCatcher);
            if (!swordTaken) {
                closeUp->ShowObject(kCuSwordPickUp, fadeTime);
            } else {
                closeUp->HideObject(kCuSwordShadow, 0.0f);
                closeUp->HideObject(kCuSwordPickUp, 0.0f);
            }
        } else {
            closeUp->HideObject(kCuSwordPickUp, 0.0f);
        }
        if (swordTaken && shell2) closeUp->Close();
    }
    // All four saw pictures are cleared before one is chosen, so no two can remain together: kSaw
    // before the sawing, kSaw3 between sawing and pick-up, and none after that.
    for (const char* saw : {kSawBelow, kSaw3, kSaw2, kSaw})
        HideObject(saw, 0.0f, 0.0f);
    if (!sawn)
        ShowObject(kSaw, 0.0f, 0.0f);
    else if (!swordTaken)
        ShowObject(kSaw3, 0.0f, 0.0f);
    if (swordTaken && shell2) DisableCatcher(kSkeletonCatcher);
}

// Later blocks override earlier ones: the scepter starts hidden, appears once its profile flag is
// set, and is hidden again when the search is complete. The patch stays hidden from the moment the
// scepter is set.
void CH3_Underwater_Plateau::RefreshSculpture() {
    HideObject(kSculptureScepter, 0.0f, 0.0f);
    if (GetProfileBool(kLampFishKey, false)) {
        ShowObject(kFishLight, 0.0f, 0.0f);
        ShowObject(kLampLight, 0.0f, 0.0f);
    } else {
        HideObject(kFishLight, 0.0f, 0.0f);
        HideObject(kLampLight, 0.0f, 0.0f);
    }
    if (GetProfileBool(kScepterKey, false)) {
        HideObject(kSculpturePatch, 0.0f, 0.0f);
        ShowObject(kSculptureScepter, 0.0f, 0.0f);
    }
    if (GetProfileInt(PlateauWide(kSearchId) + L"_complete_no_object_name", 0) == 1) {
        HideObject(kSculptureScepter, 0.0f, 0.0f);
        DisableCatcher(kSearchCatcher);
        MarkHintDone(kHintSearch);
    }
}

// ---- Clicks ----

void CH3_Underwater_Plateau::OnCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCatcherClick(name, success);
    const std::wstring held = HeldItem();
    if (name == kCoralCatcher) {
        // The coral can be taken only with an empty hand; holding an item gives a message and
        // changes no state.
        if (held != kPlateauNothing) {
            HoMsg::ShowText(kPlateauElse, 0.0f);
            return;
        }
        HideObject(kCoralPicture, 0.0f, 0.0f);
        if (InventoryPanelBase* panel = GetInventoryPanel())
            panel->AddItem(kCoral, 0.0f, 0.0f, 0.0f, 0.0f, false);
        DisableCatcher(kOutOfReach);
        MarkHintDone(kHintTakeCoral);
        // The step must be saved before RefreshCatchers, which returns early without it and would
        // leave the rasp and chain catchers disabled.
        SetStep(kCoralTakenKey);
        RefreshCatchers();
    } else if (name == kOutOfReach) {
        if (held == kPlateauNothing) {
            PlaySound("CH3-Underwater-plateau/click_chain");
            HoMsg::ShowWrongItem(L"BB_CH3_UNDERWATER_PLATEAU_CANT_REACH_ANYTHING", 0.0f);
        } else {
            HoMsg::ShowText(kPlateauElse, 0.0f);
        }
    }
}

// First half of using an item: the GUI level is raised and the held item faded out while the
// animation plays. No step is saved here, so the animation's end must reach OnVaoFinished, where
// EndApplied undoes both.
void CH3_Underwater_Plateau::HoldApplied(const char* vao, CloseUpLoaderBase* closeUp) {
    SetGuiLevel(1);
    if (auto* panel = dynamic_cast<InventoryPanel*>(GetInventoryPanel())) panel->HideHandItem(kHandFade);
    closeUp->PlayVao(vao, 0.0f);
}

void CH3_Underwater_Plateau::OnCloseUpCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCloseUpCatcherClick(name, success);
    const std::wstring held = HeldItem();
    CloseUpLoaderBase* closeUp = GetCurrentCloseUp();
    if (closeUp == nullptr) return;
    if (name == kCuChainCatcher) {
        // The chain's catcher has two phases. Until the rasp is used it accepts only the rasp;
        // afterwards it accepts only an empty hand and gives the chain.
        if (!Step(kRaspUsedKey)) {
            if (held == kRasp) {
                PlaySound("CH3-Underwater-plateau/rasp_chain");
                // The marker is added before HoldApplied starts the animation, so it is in place
                // from the first frame.
                if (VertexAnimObj* rasp = closeUp->FindVertexAnimObj(kCuChainRaspVao))
                    rasp->AddMarker(kRaspMarkerEvent, nullptr);
                HoldApplied(kCuChainRaspVao, closeUp);
            } else if (held == kPlateauNothing) {
                PlaySound("CH3-Underwater-plateau/click_chain");
                HoMsg::ShowWrongItem(L"BB_CH3_UNDERWATER_PLATEAU_CU_CHAIN_USE_RASP", 0.0f);
            } else {
                HoMsg::ShowText(kPlateauElse, 0.0f);
            }
        } else if (held == kPlateauNothing) {
            // The chain is given once: a second click while the close-up changes gives nothing more.
            if (Step(kChainTakenKey)) return;
            if (InventoryPanelBase* panel = GetInventoryPanel())
                panel->AddItem(kChain, 0.0f, 0.0f, 0.0f, 0.0f, false);
            MarkHintDone(kHintTakeChain);
            SetStep(kChainTakenKey);
            // The chain flag is already set, so RefreshChain opens the side ways, and
            // RefreshCatchers opens them again because the rasp was used. The order does not
            // matter here, unlike after the cutting.
            RefreshChain(0.0f);
            RefreshCatchers();
        } else {
            HoMsg::ShowText(kPlateauElse, 0.0f);
        }
    } else if (name == kCuCoralCatcher) {
        if (held == kCoral) {
            PlaySound("CH3-Underwater-plateau/take_rasp");
            HoldApplied(kCuCoralVao, closeUp);
            // The still picture is hidden as the animation starts, so the stuck rasp is not shown
            // beside it; RefreshRasp brings in the pick-up when it ends.
            closeUp->HideObject(kCuStuckRasp, 0.0f);
        } else if (held == kPlateauNothing) {
            HoMsg::ShowWrongItem(L"BB_CH3_UNDERWATER_PLATEAU_CU_RASP_USE_CORALL", 0.0f);
        } else {
            HoMsg::ShowText(kPlateauElse, 0.0f);
        }
    } else if (name == kCuSkullCatcher) {
        if (held == kRasp) {
            PlaySound("CH3-Underwater-plateau/bone_saw");
            HoldApplied(kCuSawVao, closeUp);
            // The shadow plays alongside the saw, but OnVaoFinished reacts only to kCuSawVao, so
            // the step is completed once.
            closeUp->PlayVao(kCuSawShadowVao, 0.0f);
        } else if (held == kPlateauNothing) {
            PlaySound("CH3-Underwater-plateau/click_bone");
            HoMsg::ShowWrongItem(L"BB_CH3_UNDERWATER_PLATEAU_CU_SCELETON_USE_RASP_ON_FISH", 0.0f);
        } else {
            HoMsg::ShowText(kPlateauElse, 0.0f);
        }
    }
}

// ---- Animations, pick-ups and close-ups ----

void CH3_Underwater_Plateau::EndApplied(bool consume) {
    // The level is restored before the panel is checked, so a missing panel cannot leave the GUI
    // at the raised level.
    SetGuiLevel(0);
    auto* panel = dynamic_cast<InventoryPanel*>(GetInventoryPanel());
    if (panel == nullptr) return;
    panel->ShowHandItem(kHandFade);
    if (consume)
        panel->ConsumeHandItem();
    else
        panel->CancelHandItem();
}

void CH3_Underwater_Plateau::OnVaoFinished(VertexAnimObj* obj) {
    KeySceneBase::OnVaoFinished(obj);
    if (obj == nullptr) return;
    const std::wstring name = obj->GetName();
    if (name == PlateauWide(kCuChainRaspVao)) {
        SetStep(kRaspUsedKey);
        // The rasp goes back to the panel until it has cut the sword off the sawfish as well.
        EndApplied(Step(kRaspOnFishKey));
        if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kChainCloseUp))
            if (MotionCatcher* chain = closeUp->FindCatcher(kCuChainCatcher))
                chain->SetCursorKind(MotionCatcher::kCursorTake);
        // The chain before the catchers: the side ways stay open until the plateau is left.
        RefreshChain(kStepFade);
        RefreshCatchers();
        MarkHintDone(kHintRaspOnChain);
    } else if (name == PlateauWide(kCuCoralVao)) {
        SetStep(kCoralUsedKey);
        EndApplied(true);
        RefreshRasp(kStepFade);
        MarkHintDone(kHintUseCoral);
    } else if (name == PlateauWide(kCuSawVao)) {
        if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kSkeletonCloseUp)) {
            closeUp->HideObject(kCuSawVao, 0.0f);
            closeUp->HideObject(kCuSawShadowVao, 0.0f);
        }
        SetStep(kRaspOnFishKey);
        // The mirror of the rule for the chain: the second of the two uses consumes the rasp.
        // Chain first finds the fish flag false and returns it; the fish then finds kRaspUsedKey
        // true and uses it up.
        EndApplied(Step(kRaspUsedKey));
        RefreshSkeleton(kStepFade);
        MarkHintDone(kHintRaspOnFish);
    }
}

void CH3_Underwater_Plateau::OnItemPickedUp(PickUpObject* object, std::wstring itemId) {
    KeySceneBase::OnItemPickedUp(object, itemId);
    if (itemId == kRasp) {
        SetStep(kRaspTakenKey);
        MarkHintDone(kHintTakeRasp);
        // With the rasp now marked as taken, this refresh also closes its close-up and disables
        // the catcher leading to it.
        RefreshRasp(0.0f);
    } else if (itemId == kBoneSword) {
        SetStep(kSwordTakenKey);
        MarkHintDone(kHintTakeSword);
        RefreshSkeleton(0.0f);
    }
}

void CH3_Underwater_Plateau::OnCloseUpOpened(const std::string& closeUpName) {
    KeySceneBase::OnCloseUpOpened(closeUpName);
    if (closeUpName == kChainCloseUp) {
        RefreshChain(0.0f);
    } else if (closeUpName == kRaspCloseUp) {
        RefreshRasp(0.0f);
        HoMsg::ShowWrongItem(L"BB_CH3_UNDERWATER_PLATEAU_CU_RASP", 0.0f);
    } else if (closeUpName == kSkeletonCloseUp) {
        RefreshSkeleton(0.0f);
        HoMsg::ShowText(L"BB_CH3_UNDERWATER_PLATEAU_CU_SCELETON", 0.0f);
    }
}

void CH3_Underwater_Plateau::OnCollectibleTaken(BaseGameObj* obj) {
    KeySceneBase::OnCollectibleTaken(obj);
    // Other collectibles are left to the base class; only the shell in the chain's close-up counts
    // as a step here.
    if (obj == nullptr || obj->GetName() != PlateauWide(kChainShell)) return;
    SetStep(kShellTakenKey);
    RefreshChain(0.0f);
    CloseUpLoaderBase* closeUp = OpenedCloseUp(kChainCloseUp);
    if (closeUp != nullptr && Step(kChainTakenKey)) closeUp->Close();
}

} // namespace Tide
