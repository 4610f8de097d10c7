/*
 * Runs one scene with four close-ups (fish, toolbox, hatch, crab) and a place for a rope with a
 * hook. A click handler compares the held item with the one its step needs, saves the step as a
 * scene value and starts an animation while input is held. The animation's end or a timed event
 * then releases the input. The Update routines rebuild the scene and the open close-up from the
 * saved values alone, so they serve entry, the opening of a close-up and the moment after a step
 * alike. Most steps are saved before their animation, but the catch of the fish only after it.
 */
#include "content/bonus/CE_VascoFortress.h"

#include "core/CommonHelpers.h"
#include "core/NamedValueStore.h"
#include "content/shared/LocationState.h"
#include "framework/SoundEffectTable.h"
#include "framework/cHeavenClouds.h"
#include "hud/HoMsg.h"
#include "hud/InventoryPanel.h"
#include "hud/MapLocationTable.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/ImagePlayer.h"
#include "scenes/MagicParticleEffect_ext.h"
#include "scenes/SceneAmbient.h"
#include "scenes/VertexAnimObj.h"

#include <algorithm>

namespace Tide {

namespace vasco_fortress {

// HeldItem() is compared with this word to recognise an empty hand. The click handlers use it to
// choose between the hint line of the place and the general wrong-item answer.
constexpr const wchar_t* kFortressNothing = L"NOTHING";
constexpr const wchar_t* kAmbient = L"Res/Sounds/Music/ambients/ambient_nature.ogg";

// The scene.
constexpr const char* kRopeCatcher = "CATCHER_ADD_ROPE_WITH_HOOK";
constexpr const char* kStairsCatcher = "CATCHER_STAIRS_CLICK";
constexpr const char* kSalmonCatcher = "CATCHER_SALMON_FAMILY_CU";
constexpr const char* kToolboxCatcher = "CATCHER_TOOLBOX_CU";
constexpr const char* kHatchCatcher = "CATCHER_RUSTY_HATCH_CU";
constexpr const char* kCrabCatcher = "CATCHER_CRAB_CU";
constexpr const char* kRoomTeleport = "CATCHER_TELEPORT_VascoRoom";
constexpr const char* kPrisonTeleport = "CATCHER_TELEPORT_VascoPrison";
constexpr const char* kGrapnel = "GrapnelIdle_VAO";
constexpr const char* kFishingLine = "FishingLine_VAO";
constexpr const char* kCrabRun = "CrabRun_VAO";
constexpr const char* kFishIdleScene = "FishIdleScene";
constexpr const char* kCrownPatch = "CE-VascoFortress_crown-piece-patch_f";
constexpr const char* kRodPatch = "CE-VascoFortress_without-fish-rod-scene-patch_f";
constexpr const char* kHammerPatch = "CE-VascoFortress_hammer-patch_f";
constexpr const char* kPliersPatch = "CE-VascoFortress_pliers-patch_f";
constexpr const char* kRustPatch = "CE-VascoFortress_rust-scene-patch_f";
constexpr const char* kClosedDoorPatch = "CE-VascoFortress_close-door-patch_f";
constexpr const char* kSceneRightClaw = "SceneClawRightBottomIdle_VAO";
constexpr const char* kSceneLeftClaw = "SceneClawLeftBottomIdle_VAO";
constexpr const char* kSceneCrab[] = {"SceneCrabBaseIdle_VAO",   kSceneRightClaw,        "SceneCrabTakeShell_VAO",
                                      kSceneLeftClaw,            "SceneCrownFalls_VAO", "SceneClawLeftTopIdle_VAO"};

// The salmon family.
constexpr const char* kRodCatcher = "CATCHER_ADD_RAZOR";
constexpr const char* kRodInCloseUp = "CE-VascoFortress-SalmonFamilyCU_without-rod_f";
constexpr const char* kFishIdle = "FishIdle";
constexpr const char* kCatchFish = "CatchFish_VAO";
constexpr const char* kAfterCatch = "AfterCathIdle_VAO";

// The rusty hatch.
constexpr const char* kHandleCatcher = "CATCHER_HANDLE_CLICK";
constexpr const char* kSprayCatcher = "CATCHER_ANTICORROSIAN";
constexpr const char* kHandle = "CE-VascoFortress-RustyHatchCU_door-handle_f";
constexpr const char* kClosedDoor = "CE-VascoFortress-RustyHatchCU_closed-door_f";
constexpr const char* kRust[] = {"CE-VascoFortress-RustyHatchCU_rust-patch-01_f", "CE-VascoFortress-RustyHatchCU_rust-patch-02_f",
                                 "CE-VascoFortress-RustyHatchCU_rust-patch-03_f", "CE-VascoFortress-RustyHatchCU_rust-patch-04_f"};
constexpr const char* kSpray = "Anticorrosian_VAO";
// Markers of the spray animation, added in ClickAnticorrosive and answered in OnVaoEventBegin. An
// id added here needs a case there, or it passes without effect.
constexpr int kSprayEvents[] = {-210, -220, -230, -240, -250, -260};

// The crab.
constexpr const char* kOysterCatcher = "CATCHER_ADD_OYSTER";
constexpr const char* kCrownPickUp = "inv_CE-PIECE-OF-CROWN_o";
constexpr const char* kRightClaw = "ClawRightBottomIdle_VAO";
constexpr const char* kLeftClaw = "ClawLeftBottomIdle_VAO";
constexpr const char* kTakeShell = "CrabTakeShell_VAO";
constexpr const char* kCrownFalls = "CrownFalls_VAO";
constexpr const char* kLeftTopClaw = "ClawLeftTopIdle_VAO";
constexpr const char* kCrabShadow = "CE-VascoFortress-CrabCU_crab-shadow_f";
// The same six parts as kSceneCrab, under their close-up names. Both lists are hidden as a whole
// once the oyster is given, so a new crab part must be added to both.
constexpr const char* kCloseUpCrab[] = {"CrabBaseIdle_VAO", kRightClaw, kTakeShell, kLeftClaw, kCrownFalls, kLeftTopClaw};

// The claws' marker has the same id as the first spray event, so OnVaoEventBegin has to test the
// animation's name together with the id.
constexpr int kMarkerEvent = -210;

// A step that was never saved reads as false, so a new game starts with every step undone.
bool FortressStep(const wchar_t* key) {
    return GetSceneBool(key, false);
}

bool IsFortressVao(const VertexAnimObj* obj, const char* name) {
    // The whole name must match. This keeps the scene's claws apart from the close-up's, as
    // "SceneClawLeftBottomIdle_VAO" ends with the full name of the close-up claw.
    return obj != nullptr && obj->GetName() == StringToWString(name);
}

// A particle effect follows the marker (its mirroring and visibility, not its rotation) at (0, 0); with
// no marker it starts where it stands. A close-up without the effect goes without it.
void AttachEffect(MagicParticleEffect_ext* effect, BaseGameObj* marker) {
    if (effect == nullptr) return;
    if (marker != nullptr) effect->AttachTo(marker, false, true, false, true, 0.0f, 0.0f);
    effect->Start();
}

// A carried object goes with the marker from where it stands now; one already carried stays as it is.
void Carry(BaseGameObj* obj, BaseGameObj* marker) {
    // The parent test makes a repeated marker event harmless: the offset is taken at the first one
    // and not measured again while the object is attached.
    if (obj == nullptr || marker == nullptr || obj->GetParent() != nullptr) return;
    // The world position becomes an offset from the marker, so the object does not jump when
    // attached. With an unturned, unscaled marker at (100, 50), an object at (120, 80) gets the
    // offset (20, 30).
    const FPoint local = marker->WorldToLocal(obj->GetX(), obj->GetY());
    obj->AttachTo(marker, true, true, false, true, local.x, local.y);
}

} // namespace vasco_fortress

using namespace vasco_fortress;

CE_VascoFortress::CE_VascoFortress(TideAppBase* app, const std::string& backSceneId)
    : KeySceneBase(app, backSceneId, true) {}

QuenScene* CE_VascoFortress::Create(TideAppBase* app) {
    return new CE_VascoFortress(app, kBackSceneId);
}

// ---- Entering ----

void CE_VascoFortress::InitScene() {
    KeySceneBase::InitScene();
    PlayAmbientLoop(kAmbient, true);
    LoopSound("CE-VascoFortress/waves_loop", 5.0f);

    // The result of the safe's mini-game is copied into a scene value at entry. This has to come
    // before the blocked-way message and UpdateGrapnel below, which both read that value.
    if (MiniGameState(kSafeGameId) == 1) {
        // The captain's room shows on the map as a new place once its safe is open.
        SetMapLocationLocked("CE-VascoRoom");
        SetMapLocationLocked("CE-Vascos-Room");
        SetSceneBool(kSafeWonKey, true);
    }
    HideObject(kCrownPatch, 0.0f, 0.0f);
    for (const char* name : {"PTC_LeftBigWater", "PTC_RightBigWater"})
        if (auto* effect = FindObjectAs<MagicParticleEffect_ext>(name)) effect->Start();

    auto* clouds = new cHeavenClouds(this);
    clouds->AddCloudImage({"IMAGE_OUTDOOR_CLOUDS_4", 384.0f, 214.0f, false});
    clouds->AddCloudImage({"IMAGE_OUTDOOR_CLOUDS_5", 426.0f, 230.0f, false});
    clouds->AddCloudImage({"IMAGE_OUTDOOR_CLOUDS_7", 458.0f, 296.0f, false});
    clouds->SetInitialCount(5);
    clouds->mSpawnDelayMin = 20.0f;
    clouds->mSpawnDelayMax = 30.0f;
    clouds->SetCloudLayer(28);
    clouds->SetHeightRange(10.0f, 60.0f);
    clouds->SetSpeedRange(0.02f, 0.03f);
    clouds->Start();

    // The claws get their marker event here, with no object given for it. Without the event
    // OnVaoEventBegin would not attach the shell, the crown and the upper claw, and they would not
    // move with the claws.
    for (const char* claw : {kSceneRightClaw, kSceneLeftClaw})
        if (auto* vao = FindObjectAs<VertexAnimObj>(claw)) vao->AddMarker(kMarkerEvent, nullptr);

    // The message that the way is blocked comes by itself only once, at the first entry after the
    // safe is won. Later the player gets a similar line by clicking the rope's place, see
    // ClickRope.
    if (FortressStep(kSafeWonKey) && !FortressStep(kBlockedShownKey)) {
        SetSceneBool(kBlockedShownKey, true);
        HoMsg::ShowText(L"BB_CE_VASCO_FORTRESS_WAY_BLOCKED_FIRST", 0.0f);
    }
    // At entry the routines run without their greeting. They bring the scene to the saved state,
    // whichever steps were done before.
    UpdateSalmonCloseUp(false);
    UpdateToolboxCloseUp(false);
    UpdateRustyHatchCloseUp(false);
    UpdateCrabCloseUp(false);
    UpdateGrapnel(0.0f);
}

// ---- Refresh routines ----

void CE_VascoFortress::UpdateSalmonCloseUp(bool announce) {
    if (announce) HoMsg::ShowText(L"BB_CE_VASCO_FORTRESS_SALMON_FAMILY_CU_OPEN", 0.0f);
    // This is null when the close-up is not open, as the checks below allow for. The scene's own
    // objects are refreshed in either case.
    CloseUpLoaderBase* closeUp = OpenedCloseUp(kSalmonCloseUp);
    if (!FortressStep(kFishCaughtKey)) return;
    if (closeUp != nullptr) {
        closeUp->HideObject(kRodInCloseUp, 0.0f);
        closeUp->HideObject(kFishIdle, 0.0f);
        closeUp->PlayVao(kAfterCatch, 0.0f);
        closeUp->DisableCatcher(kRodCatcher);
    }
    if (auto* fish = FindObjectAs<ImagePlayer>(kFishIdleScene)) fish->Stop();
    HideObject(kFishIdleScene, 0.0f, 0.0f);
    HideObject(kRodPatch, 0.0f, 0.0f);
    PlayVao(kFishingLine, 0.0f);
    // The catch alone does not finish this place, because the shell can still be taken here. Only
    // when it is taken does the close-up close and its catcher go dead.
    if (FortressStep(kShellKey)) {
        if (closeUp != nullptr) closeUp->Close();
        DisableCatcher(kSalmonCatcher);
    }
}

void CE_VascoFortress::UpdateToolboxCloseUp(bool announce) {
    if (announce) HoMsg::ShowText(L"BB_CE_VASCO_FORTRESS_TOOLBOX_CU_OPEN", 0.0f);
    CloseUpLoaderBase* closeUp = OpenedCloseUp(kToolboxCloseUp);
    if (FortressStep(kHammerKey)) HideObject(kHammerPatch, 0.0f, 0.0f);
    if (FortressStep(kPliersKey)) HideObject(kPliersPatch, 0.0f, 0.0f);
    // The two tools can be taken in either order. The close-up stays usable until both are gone.
    if (FortressStep(kHammerKey) && FortressStep(kPliersKey)) {
        if (closeUp != nullptr) closeUp->Close();
        DisableCatcher(kToolboxCatcher);
    }
}

void CE_VascoFortress::UpdateRustyHatchCloseUp(bool announce) {
    // The hatch's greeting is shown as written, whatever the difficulty.
    if (announce) HoMsg::ShowText(L"BB_CE_VASCO_FORTRESS_RUSTY_HATCH_CU_OPEN", 0.0f);
    CloseUpLoaderBase* closeUp = OpenedCloseUp(kHatchCloseUp);
    // The way to the prison is shut first and opened again only if the door is saved as open, so
    // the result does not depend on what the catcher was before.
    DisableCatcher(kPrisonTeleport);
    if (FortressStep(kAnticorrosiveKey)) {
        if (closeUp != nullptr) {
            for (const char* rust : kRust) closeUp->HideObject(rust, 0.0f);
            closeUp->DisableCatcher(kSprayCatcher);
        }
        HideObject(kRustPatch, 0.0f, 0.0f);
    }
    // An opened door makes the close-up useless, so its catcher gives way to the teleport behind
    // it. Closing comes last, after the scene is already right.
    if (FortressStep(kDoorOpenedKey)) {
        HideObject(kClosedDoorPatch, 0.0f, 0.0f);
        DisableCatcher(kHatchCatcher);
        EnableCatcher(kPrisonTeleport);
        if (closeUp != nullptr) closeUp->Close();
    }
}

void CE_VascoFortress::UpdateCrabCloseUp(bool announce) {
    // The crab's greeting is shown as written, whatever the difficulty.
    if (announce) HoMsg::ShowText(L"BB_CE_VASCO_FORTRESS_CRAB_CU_OPEN", 0.0f);
    CloseUpLoaderBase* closeUp = OpenedCloseUp(kCrabCloseUp);
    // The pick-up is hidden on every refresh and shown again only between two steps: the oyster
    // given and the crown piece not yet taken.
    if (closeUp != nullptr) closeUp->HideObject(kCrownPickUp, 0.0f);
    if (FortressStep(kOysterKey)) {
        if (closeUp != nullptr) {
            if (!FortressStep(kCrownKey)) closeUp->ShowObject(kCrownPickUp, 0.0f);
            for (const char* name : kCloseUpCrab) closeUp->HideObject(name, 0.0f);
            closeUp->DisableCatcher(kOysterCatcher);
            closeUp->HideObject(kCrabShadow, 0.0f);
        }
        for (const char* name : kSceneCrab) HideObject(name, 0.0f, 0.0f);
        // The patch shows the crown piece in the scene while it waits to be taken. If it has been
        // taken already, the next block hides the patch again.
        ShowObject(kCrownPatch, 0.0f, 0.0f);
    }
    if (FortressStep(kCrownKey)) {
        if (closeUp != nullptr) closeUp->Close();
        DisableCatcher(kCrabCatcher);
        HideObject(kCrownPatch, 0.0f, 0.0f);
    }
}

void CE_VascoFortress::UpdateGrapnel(float fadeTime) {
    // The routine starts from the state without a rope and lets each saved step change it. The
    // order matters: with both rope and safe saved, the safe's block must run last, so that the
    // grapnel and the teleport end up off and the rope's catcher on.
    HideObject(kGrapnel, 0.0f, 0.0f);
    DisableCatcher(kRoomTeleport);
    if (FortressStep(kRopeKey)) {
        ShowObject(kGrapnel, fadeTime, 0.0f);
        EnableCatcher(kRoomTeleport);
        DisableCatcher(kRopeCatcher);
    }
    if (FortressStep(kSafeWonKey)) {
        // The way up is gone once the safe is open: the rope's place only says so.
        DisableCatcher(kRoomTeleport);
        EnableCatcher(kRopeCatcher);
        HideObject(kGrapnel, 0.0f, 0.0f);
    }
}

// ---- Clicks ----

void CE_VascoFortress::OnCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCatcherClick(name, success);
    if (name == kRopeCatcher)
        ClickRope();
    else if (name == kStairsCatcher)
        HoMsg::ShowText(L"BB_CE_VASCO_FORTRESS_STAIRS_CLICK", 0.0f);
}

void CE_VascoFortress::ClickRope() {
    // This test comes before the held item is looked at, so a rope in the hand is neither used up
    // nor called wrong once the way is blocked.
    if (FortressStep(kSafeWonKey)) {
        HoMsg::ShowText(L"BB_CE_VASCO_FORTRESS_WAY_BLOCKED", 0.0f);
        return;
    }
    const std::wstring held = HeldItem();
    if (held == kRopeWithHook) {
        if (InventoryPanelBase* panel = GetInventoryPanel()) panel->ConsumeHandItem();
        PlaySound("CE-VascoFortress/throw_hook");
        // The step is saved before the refresh because UpdateGrapnel reads it. The fade time makes
        // the grapnel appear gradually here, while at entry it is there at once.
        SetSceneBool(kRopeKey, true);
        MarkHintDone(kHintRope);
        UpdateGrapnel(kHandFade);
    } else if (held == kFortressNothing) {
        HoMsg::ShowWrongItem(L"BB_CE_VASCO_FORTRESS_ADD_ROPE_WITH_HOOK", 0.0f);
    } else {
        SayWrongItem();
    }
}

void CE_VascoFortress::OnCloseUpCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCloseUpCatcherClick(name, success);
    const std::wstring held = HeldItem();
    if (name == kRodCatcher)
        ClickSalmon(held);
    else if (name == kHandleCatcher)
        ClickHandle(held);
    else if (name == kSprayCatcher)
        ClickAnticorrosive(held);
    else if (name == kOysterCatcher)
        ClickOyster(held);
}

void CE_VascoFortress::ClickSalmon(const std::wstring& held) {
    CloseUpLoaderBase* closeUp = OpenedCloseUp(kSalmonCloseUp);
    if (closeUp == nullptr) return;
    // Nothing is saved at this point. If the scene is left during the animation, the step stays
    // undone and the rod is not used up; FinishCatch does both.
    if (held == kFishingRod) {
        // The rod stays on the cursor, unseen, until the fish is out of the water.
        if (auto* panel = dynamic_cast<InventoryPanel*>(GetInventoryPanel())) panel->HideHandItem(kHandFade);
        PlaySound("CE-VascoFortress/take_fish");
        closeUp->HideObject(kRodInCloseUp, kHandFade);
        SetGuiLevel(1);
        if (ImagePlayer* fish = closeUp->FindImagePlayer(kFishIdle)) fish->SetLooped(false);
        if (auto* fish = FindObjectAs<ImagePlayer>(kFishIdleScene)) fish->Stop();
        HideObject(kFishIdleScene, 0.0f, 0.0f);
        // The end of this animation reaches FinishCatch through OnVaoFinished, which also releases
        // the input held above.
        if (closeUp->FindVertexAnimObj(kCatchFish) != nullptr)
            closeUp->PlayVao(kCatchFish, 0.0f);
        else
            FinishCatch(); // without its animation the fish is caught at once rather than holding the input
    } else if (held == kFortressNothing) {
        HoMsg::ShowWrongItem(L"BB_CE_VASCO_FORTRESS_SALMON_FAMILY_CU_ADD_FISHING_ROD_OR_SALMON", 0.0f);
    } else {
        SayWrongItem();
    }
}

void CE_VascoFortress::ClickHandle(const std::wstring& held) {
    CloseUpLoaderBase* closeUp = OpenedCloseUp(kHatchCloseUp);
    if (closeUp == nullptr) return;
    // The rust decides which of the two meanings a click on the handle has: with the rust gone it
    // opens the door, before that it only tries the handle or applies the spray.
    if (FortressStep(kAnticorrosiveKey)) {
        // Once the rust is gone the door opens, whatever is held; the item stays on the cursor.
        SetGuiLevel(1);
        // The door is saved as open before it fades, so leaving during the wait does not undo it.
        // The timed event only releases the input and refreshes the place.
        SetSceneBool(kDoorOpenedKey, true);
        MarkHintDone(kHintHandle);
        PlaySound("CE-VascoFortress/open_door_entrance_metal");
        closeUp->HideObject(kHandle, 0.2f);
        if (BaseGameObj* door = closeUp->FindObject(kClosedDoor)) door->FadeToDelayed(0.5f, 0, 0.25f);
        PostSceneEvent(kDoorOpenedEvent, kDoorOpenSeconds);
        return;
    }
    if (held == kFortressNothing) {
        // The handle gives a little and holds: the rust has to go first.
        SetGuiLevel(1);
        if (BaseGameObj* handle = closeUp->FindObject(kHandle)) {
            handle->FadeTo(0, 0.2f, 0);
            handle->FadeToDelayed(0.5f, 255, 0.2f);
        }
        // The handle is out after 0.2 seconds, starts to return at 0.5 and is back at 0.5 + 0.2 =
        // 0.7, which is when the input is released.
        SetGuiLevelDelayed(0, 0.7f);
        PlaySound("CE-VascoFortress/click_closed_door");
    }
    // Every click on a rusty handle ends here. The anticorrosive therefore works on the handle as
    // well as on the rust, and an empty hand gets the hint line after the handle has moved.
    ClickAnticorrosive(held);
}

void CE_VascoFortress::ClickAnticorrosive(const std::wstring& held) {
    CloseUpLoaderBase* closeUp = OpenedCloseUp(kHatchCloseUp);
    if (closeUp == nullptr) return;
    if (held == kAnticorrosive) {
        // Unlike the fishing rod, this item is used up and its step saved before the animation.
        // Leaving in the middle loses nothing: the next refresh shows the hatch without rust.
        if (InventoryPanelBase* panel = GetInventoryPanel()) panel->ConsumeHandItem();
        PlaySound("CE-VascoFortress/spray_anticor");
        SetSceneBool(kAnticorrosiveKey, true);
        MarkHintDone(kHintAnticorrosive);
        VertexAnimObj* spray = closeUp->FindVertexAnimObj(kSpray);
        if (spray == nullptr) {
            // Without its animation the rust is gone at once.
            UpdateRustyHatchCloseUp(false);
            return;
        }
        // The markers must be on the animation for OnVaoEventBegin to fade the rust and start the
        // effects in time with the spray.
        for (int id : kSprayEvents) spray->AddMarker(id, nullptr);
        closeUp->PlayVao(kSpray, 0.0f);
        SetGuiLevel(1);
    } else if (held == kFortressNothing) {
        HoMsg::ShowWrongItem(L"BB_CE_VASCO_FORTRESS_RUSTY_HATCH_CU_ADD_ANTICORROSIAN", 0.0f);
    } else {
        SayWrongItem();
    }
}

void CE_VascoFortress::ClickOyster(const std::wstring& held) {
    CloseUpLoaderBase* closeUp = OpenedCloseUp(kCrabCloseUp);
    if (closeUp == nullptr) return;
    if (held == kOyster) {
        if (InventoryPanelBase* panel = GetInventoryPanel()) panel->ConsumeHandItem();
        PlaySound("CE-VascoFortress/crab_shell");
        MarkHintDone(kHintOyster);
        // The step is saved here, but with the animation no refresh follows yet. The crab stays in
        // the scene until the crown piece is taken or the close-up is closed.
        SetSceneBool(kOysterKey, true);
        VertexAnimObj* claw = closeUp->FindVertexAnimObj(kLeftClaw);
        if (claw == nullptr) {
            // Without the claw's animation the crown piece lies there at once.
            UpdateCrabCloseUp(false);
            return;
        }
        // The left claw finishes its idle within five frames and lets the crown fall.
        claw->SetLoop(false);
        // A claw of 40 frames jumps to frame 35. One of 3 frames would give -2, so the limit keeps
        // it at 0.
        claw->SetFrame(float(std::max(0, claw->GetFrameCount() - 5)));
        closeUp->PlayVao(kTakeShell, 0.0f);
        SetGuiLevel(1);
    } else if (held == kFortressNothing) {
        HoMsg::ShowWrongItem(L"BB_CE_VASCO_FORTRESS_CRAB_CU_ADD_OYSTER", 0.0f);
        PlaySound("CE-VascoFortress/click_crab_2");
    } else {
        SayWrongItem();
    }
}

// ---- Timed events and animations ----

void CE_VascoFortress::OnEvent(int id) {
    KeySceneBase::OnEvent(id);
    // ClickHandle posts this event when the door opens; other ids are left to the base class.
    if (id != kDoorOpenedEvent) return;
    SetGuiLevel(0);
    UpdateRustyHatchCloseUp(false);
}

void CE_VascoFortress::FinishCatch() {
    SetGuiLevel(0);
    SetSceneBool(kFishCaughtKey, true);
    MarkHintDone(kHintFishingRod);
    auto* inventory = dynamic_cast<InventoryPanel*>(GetInventoryPanel());
    // The rod was hidden in ClickSalmon, so the hand is made visible again before the rod is used
    // up. Otherwise the hiding could outlast the item it was meant for.
    if (inventory != nullptr) inventory->ShowHandItem(kHandFade);
    if (InventoryPanelBase* panel = GetInventoryPanel()) {
        // This uses up whatever is in the hand. It is the rod because input has been held since
        // the click that brought it.
        panel->ConsumeHandItem();
        panel->AddItem(kSalmon, 0.0f, 0.0f, 0.0f, 0.0f, false);
    }
    if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kSalmonCloseUp)) closeUp->HideObject(kCatchFish, 0.0f);
    // The refresh reads the saved catch, so it must follow the SetSceneBool above.
    UpdateSalmonCloseUp(false);
}

void CE_VascoFortress::OnVaoFinished(VertexAnimObj* obj) {
    KeySceneBase::OnVaoFinished(obj);
    if (IsFortressVao(obj, kCatchFish)) {
        FinishCatch();
    } else if (IsFortressVao(obj, kSpray)) {
        SetGuiLevel(0);
        UpdateRustyHatchCloseUp(false);
    } else if (IsFortressVao(obj, kLeftClaw)) {
        CloseUpLoaderBase* closeUp = OpenedCloseUp(kCrabCloseUp);
        if (closeUp == nullptr) return;
        closeUp->PlayVao(kLeftTopClaw, 0.0f);
        if (VertexAnimObj* crown = closeUp->FindVertexAnimObj(kCrownFalls)) {
            // Carry tied the crown to the claw's marker, so it is released before its own fall
            // begins.
            crown->Detach();
            closeUp->PlayVao(kCrownFalls, 0.0f);
        } else {
            // Without the falling crown the piece lies there at once.
            SetGuiLevel(0);
            closeUp->ShowObject(kCrownPickUp, 0.0f);
            closeUp->DisableCatcher(kOysterCatcher);
        }
        // This restores the loop that ClickOyster switched off. Without it the claw's next end
        // would run this branch again and drop the crown a second time.
        obj->SetLoop(true);
        closeUp->PlayVao(kLeftClaw, 0.0f);
    } else if (IsFortressVao(obj, kCrownFalls)) {
        // The input held since ClickOyster is released only now, when the piece can be picked up.
        SetGuiLevel(0);
        if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kCrabCloseUp)) {
            closeUp->ShowObject(kCrownPickUp, 0.0f);
            closeUp->HideObject(kCrownFalls, 0.0f);
            closeUp->DisableCatcher(kOysterCatcher);
        }
    }
}

void CE_VascoFortress::OnVaoEventBegin(VertexAnimObj* obj, BaseGameObj* marker, int eventId, int frame) {
    KeySceneBase::OnVaoEventBegin(obj, marker, eventId, frame);
    // The scene's claws are handled before the close-up is looked up, because they move with no
    // close-up open.
    if (IsFortressVao(obj, kSceneRightClaw) && eventId == kMarkerEvent) {
        Carry(FindObject("SceneCrabTakeShell_VAO"), marker);
        return;
    }
    if (IsFortressVao(obj, kSceneLeftClaw) && eventId == kMarkerEvent) {
        Carry(FindObject("SceneCrownFalls_VAO"), marker);
        Carry(FindObject("SceneClawLeftTopIdle_VAO"), marker);
        return;
    }
    CloseUpLoaderBase* closeUp = GetCurrentCloseUp();
    if (closeUp == nullptr) return;
    if (IsFortressVao(obj, kRightClaw) && eventId == kMarkerEvent) {
        Carry(closeUp->FindObject(kTakeShell), marker);
    } else if (IsFortressVao(obj, kLeftClaw) && eventId == kMarkerEvent) {
        Carry(closeUp->FindObject(kCrownFalls), marker);
        Carry(closeUp->FindObject(kLeftTopClaw), marker);
    } else if (IsFortressVao(obj, kSpray)) {
        // The spray works in three strokes. At -210, -230 and -250 a liquid effect follows the
        // marker; at -220, -240 and -260 the rust fades and smoke rises where it stands. The
        // strokes clear one, two and one patches, which makes the four of kRust.
        switch (eventId) {
        case -210: AttachEffect(closeUp->FindParticleEffectExt("PTC_AnticorrosianLiquid1"), marker); break;
        case -220:
            closeUp->HideObject(kRust[0], 0.4f);
            AttachEffect(closeUp->FindParticleEffectExt("PTC_SmokeRight"), nullptr);
            break;
        case -230: AttachEffect(closeUp->FindParticleEffectExt("PTC_AnticorrosianLiquid2"), marker); break;
        case -240:
            closeUp->HideObject(kRust[1], 0.4f);
            closeUp->HideObject(kRust[2], 0.4f);
            AttachEffect(closeUp->FindParticleEffectExt("PTC_SmokeCenter"), nullptr);
            break;
        case -250: AttachEffect(closeUp->FindParticleEffectExt("PTC_AnticorrosianLiquid3"), marker); break;
        case -260:
            closeUp->HideObject(kRust[3], 0.4f);
            AttachEffect(closeUp->FindParticleEffectExt("PTC_SmokeLeft"), nullptr);
            break;
        default: break;
        }
    }
}

// ---- Pick-ups, the money shell and the close-ups ----

void CE_VascoFortress::OnItemPickedUp(PickUpObject* object, std::wstring itemId) {
    KeySceneBase::OnItemPickedUp(object, itemId);
    if (itemId == kRustyPliers) {
        SetSceneBool(kPliersKey, true);
        MarkHintDone(kHintPliers);
        UpdateToolboxCloseUp(false);
    } else if (itemId == kHammer) {
        SetSceneBool(kHammerKey, true);
        MarkHintDone(kHintHammer);
        UpdateToolboxCloseUp(false);
    } else if (itemId == kPieceOfCrown) {
        // The saved step makes the refresh close the close-up, disable the crab's catcher and
        // remove the patch from the scene.
        SetSceneBool(kCrownKey, true);
        MarkHintDone(kHintCrown);
        UpdateCrabCloseUp(false);
    }
}

void CE_VascoFortress::OnCollectibleTaken(BaseGameObj* obj) {
    KeySceneBase::OnCollectibleTaken(obj);
    // Other collectibles are left to the base class; only the shell of this close-up finishes the
    // salmon place.
    if (obj == nullptr || obj->GetName() != StringToWString(kSalmonShell)) return;
    SetSceneBool(kShellKey, true);
    UpdateSalmonCloseUp(false);
}

void CE_VascoFortress::OnCloseUpOpened(const std::string& closeUpName) {
    KeySceneBase::OnCloseUpOpened(closeUpName);
    if (closeUpName == kSalmonCloseUp) {
        if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kSalmonCloseUp))
            if (BaseGameObj* catchFish = closeUp->FindObject(kCatchFish))
                catchFish->SetClipRect(791.0f, 314.0f, 478.0f, 467.0f);
        UpdateSalmonCloseUp(true);
    } else if (closeUpName == kToolboxCloseUp) {
        UpdateToolboxCloseUp(true);
    } else if (closeUpName == kHatchCloseUp) {
        UpdateRustyHatchCloseUp(true);
    } else if (closeUpName == kCrabCloseUp) {
        // The close-up's claws need the same marker event that InitScene gives to the scene's
        // claws, and they can be reached only while the close-up is open.
        if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kCrabCloseUp))
            for (const char* claw : {kRightClaw, kLeftClaw})
                if (VertexAnimObj* vao = closeUp->FindVertexAnimObj(claw)) vao->AddMarker(kMarkerEvent, nullptr);
        UpdateCrabCloseUp(true);
    }
}

void CE_VascoFortress::OnCloseUpClosed(std::string closeUpId) {
    KeySceneBase::OnCloseUpClosed(closeUpId);
    // The crab runs off only after it has its oyster, and only once in a game, at the first
    // closing of its close-up after that.
    if (closeUpId != kCrabCloseUp || !FortressStep(kOysterKey) || FortressStep(kCrabRunKey)) return;
    SetSceneBool(kCrabRunKey, true);
    PlayVao(kCrabRun, 0.0f);
    PlaySound("CE-VascoFortress/crab_movement");
    // The refresh takes the still crab out of the scene while the running one plays. It is needed
    // here because the player may close the close-up without taking the crown piece.
    UpdateCrabCloseUp(false);
}

} // namespace Tide
