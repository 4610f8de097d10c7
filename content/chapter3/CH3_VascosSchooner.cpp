/*
 * Drives a scene with two independent puzzles, each kept in saved flags and redrawn by its own
 * refresh routine. In the rescue equipment, clearing the rope and the jacket in either order frees
 * the smoke bomb; in the source device, reading the paper opens the place for the signet, which in
 * turn opens the way to the crystal. Handlers set the flag first and refresh afterwards, since the
 * refresh routines look at nothing else to decide what is shown, clickable or closed. Each
 * close-up also holds a shell, and closes itself only when that shell and the puzzle's reward are
 * both taken.
 */
#include "content/chapter3/CH3_VascosSchooner.h"

#include "core/CommonHelpers.h"
#include "core/NamedValueStore.h"
#include "content/shared/LocationState.h"
#include "content/shared/SharedSceneFlags.h"
#include "framework/SoundEffectTable.h"
#include "hud/HoMsg.h"
#include "hud/InventoryPanel.h"
#include "scenes/CloseUpLoaderBase.h"

namespace Tide {

namespace schooner {

// Scene catchers and pictures.
constexpr const char* kEquipmentCatcher = "CATCHER_CU_RESQUE_EQUIPMENT";
constexpr const char* kDeviceCatcher = "CATCHER_CU_SOURCE_DEVICE";
constexpr const char* kRope = "CH3-VascosSchooner_rope_f";
constexpr const char* kJacket = "CH3-VascosSchooner_life-jacket_f";
constexpr const char* kSmokeBombPicture = "CH3-VascosSchooner_smoke-bomb_f";
constexpr const char* kPaper = "CH3-VascosSchooner_paper_f";
constexpr const char* kPatchOpen = "CH3-VascosSchooner_patch-open_f";
constexpr const char* kPatchCrystal = "CH3-VascosSchooner_patch-cryctal_f";

// The rescue equipment's close-up.
constexpr const char* kRopeCatcher = "CU1_CATHCER_ROPE";
// These names are lookup keys used as spelled, so they have to change together with the objects
// they refer to.
constexpr const char* kJacketCatcher = "CU1_CATHCER_JACKET";
constexpr const char* kCloseUpJacket = "CH3-VascosSchooner-RescueEquipmentCU_life-jacket_f";
constexpr const char* kCloseUpRope = "CH3-VascosSchooner-RescueEquipmentCU_rope_f";
constexpr const char* kSmokeBombPickUp = "inv_CH3-SMOKE-BOMB_o";

// The source device's close-up and its paper.
constexpr const char* kPaperCatcher = "CU2_CATHCER_PAPER";
constexpr const char* kRingCatcher = "CU2_CATHCER_RING_PATCH";
constexpr const char* kTakeCatcher = "CU2_CATHCER_TAKE";
constexpr const char* kPaperCloseCatcher = "CU3_PAPER_CLOSE";
constexpr const char* kCloseUpPaper = "CH3-VascosSchooner-SourceDeviceCU_paper_f";
constexpr const char* kCloseUpRing = "CH3-VascosSchooner-SourceDeviceCU_ring_f";
constexpr const char* kCloseUpLid = "CH3-VascosSchooner-SourceDeviceCU_close_f";
constexpr const char* kCloseUpCrystal = "CH3-VascosSchooner-SourceDeviceCU_crystal_o";

// Stands for an empty hand in comparisons with HeldItem(); most catchers below refuse a click
// while anything is held.
constexpr const wchar_t* kNothing = L"NOTHING";
constexpr const wchar_t* kOtherItemLine = L"bb_you_must_try_something_else";

} // namespace schooner

using namespace schooner;

CH3_VascosSchooner::CH3_VascosSchooner(TideAppBase* app, const std::string& backSceneId)
    : KeySceneBase(app, backSceneId, true) {}

QuenScene* CH3_VascosSchooner::Create(TideAppBase* app) {
    return new CH3_VascosSchooner(app, kBackSceneId);
}

// The getters below read false for a flag not yet saved, and the setters only ever write true, so
// progress never runs backwards in this scene.
bool CH3_VascosSchooner::IsRopeClicked() {
    return GetSceneBool(kRopeKey, false);
}

void CH3_VascosSchooner::SetRopeClicked() {
    SetSceneBool(kRopeKey, true);
}

bool CH3_VascosSchooner::IsJacketClicked() {
    return GetSceneBool(kJacketKey, false);
}

void CH3_VascosSchooner::SetJacketClicked() {
    SetSceneBool(kJacketKey, true);
}

bool CH3_VascosSchooner::IsSmokeBombTaken() {
    return GetSceneBool(kSmokeBombKey, false);
}

void CH3_VascosSchooner::SetSmokeBombTaken() {
    SetSceneBool(kSmokeBombKey, true);
}

bool CH3_VascosSchooner::IsVascoRingUsed() {
    return GetSceneBool(kRingKey, false);
}

void CH3_VascosSchooner::SetVascoRingUsed() {
    SetSceneBool(kRingKey, true);
}

bool CH3_VascosSchooner::IsEarthTaken() {
    return GetSceneBool(kEarthKey, false);
}

void CH3_VascosSchooner::SetEarthTaken() {
    SetSceneBool(kEarthKey, true);
}

// ---- Entering ----

void CH3_VascosSchooner::InitScene() {
    KeySceneBase::InitScene();
    // No step is replayed on entry: both routines rebuild the scene from the flags, with a zero
    // fade so that finished steps show at once.
    RefreshRescueEquipment(0.0f);
    RefreshSourceDevice(0.0f);
    LoopSound("CH3-VascosSchooner/waves_loop", 5.0f);
}

// ---- Refresh routines ----

void CH3_VascosSchooner::RefreshRescueEquipment(float fadeTime) {
    const bool rope = IsRopeClicked();
    const bool jacket = IsJacketClicked();
    const bool bomb = IsSmokeBombTaken();
    if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kEquipmentCloseUp)) {
        if (jacket) {
            closeUp->DisableCatcher(kJacketCatcher);
            closeUp->HideObject(kCloseUpJacket, fadeTime);
        }
        if (rope) {
            closeUp->DisableCatcher(kRopeCatcher);
            closeUp->HideObject(kCloseUpRope, fadeTime);
        }
        // The bomb can be clicked only when nothing lies over it. Rope gone but jacket left keeps
        // it off, both gone turns it on, and once it is taken the setting is left alone.
        if (BaseGameObj* pickUp = closeUp->FindObject(kSmokeBombPickUp)) {
            if (jacket && rope && !bomb)
                pickUp->SetMouseEnabled(true);
            else if (!jacket || !rope)
                pickUp->SetMouseEnabled(false);
        }
        // The shell may be taken before or after the bomb, so both are required; closing on the
        // bomb alone would cut the player off from a shell still inside.
        if (bomb && IsLilyShellTaken()) closeUp->Close();
    }
    if (rope) HideObject(kRope, 0.0f, 0.0f);
    if (jacket) HideObject(kJacket, 0.0f, 0.0f);
    if (bomb) {
        HideObject(kSmokeBombPicture, 0.0f, 0.0f);
        if (IsLilyShellTaken()) DisableCatcher(kEquipmentCatcher);
    }
}

// The three blocks for the paper, the ring and the crystal must keep this order, because each
// later one overrides catchers set by the earlier. With all three done, the ring and take catchers
// are each enabled and then disabled again, ending off.
void CH3_VascosSchooner::RefreshSourceDevice(float fadeTime) {
    const bool read = IsNoteReaded();
    const bool ring = IsVascoRingUsed();
    const bool earth = IsEarthTaken();
    if (CloseUpLoaderBase* closeUp = OpenedCloseUp(kDeviceCloseUp)) {
        if (read) {
            closeUp->DisableCatcher(kPaperCatcher);
            closeUp->EnableCatcher(kRingCatcher);
            closeUp->HideObject(kCloseUpPaper, 0.0f);
        } else {
            // Until the paper is read the place for the ring does not respond, so the signet
            // cannot be used early.
            closeUp->DisableCatcher(kRingCatcher);
        }
        if (ring) {
            closeUp->DisableCatcher(kRingCatcher);
            closeUp->EnableCatcher(kTakeCatcher);
            closeUp->ShowObject(kCloseUpRing, fadeTime);
            if (BaseGameObj* lid = closeUp->FindObject(kCloseUpLid))
                lid->FadeToDelayed(fadeTime, 0, fadeTime);
        } else {
            closeUp->DisableCatcher(kTakeCatcher);
            closeUp->HideObject(kCloseUpRing, 0.0f);
        }
        if (earth) {
            closeUp->DisableCatcher(kTakeCatcher);
            closeUp->HideObject(kCloseUpCrystal, 0.0f);
        }
        // The paper, the crystal and the second shell must all be dealt with before the device
        // closes by itself.
        if (earth && read && IsLilyShell2Taken()) closeUp->Close();
    }
    if (read) HideObject(kPaper, 0.0f, 0.0f);
    if (ring) HideObject(kPatchOpen, 0.0f, 0.0f);
    if (earth) {
        HideObject(kPatchCrystal, 0.0f, 0.0f);
        if (IsLilyShell2Taken()) DisableCatcher(kDeviceCatcher);
    }
}

// ---- Clicks ----

void CH3_VascosSchooner::OnCloseUpCatcherClick(const std::string& name, bool success) {
    KeySceneBase::OnCloseUpCatcherClick(name, success);
    const std::wstring held = HeldItem();
    InventoryPanelBase* panel = GetInventoryPanel();
    // Rope and jacket are separate steps with no order between them; whichever comes second makes
    // the refresh enable the smoke bomb.
    if (name == kRopeCatcher) {
        if (held != kNothing) {
            HoMsg::ShowText(kOtherItemLine, 0.0f);
            return;
        }
        PlaySound("CH3-VascosSchooner/remove_nets");
        SetRopeClicked();
        RefreshRescueEquipment(kStepFade);
        MarkHintDone(kHintRope);
    } else if (name == kJacketCatcher) {
        if (held != kNothing) {
            HoMsg::ShowText(kOtherItemLine, 0.0f);
            return;
        }
        SetJacketClicked();
        RefreshRescueEquipment(kStepFade);
        MarkHintDone(kHintJacket);
    } else if (name == kPaperCloseCatcher) {
        if (held != kNothing) {
            HoMsg::ShowText(kOtherItemLine, 0.0f);
            return;
        }
        // No flag is set here. Closing the paper leads to OnCloseUpClosed, which records it as
        // read, so closing it in another way counts too.
        if (CloseUpLoaderBase* closeUp = GetCurrentCloseUp()) closeUp->Close();
    } else if (name == kRingCatcher) {
        if (held == kSignet) {
            PlaySound("CH3-VascosSchooner/insert_seahorse_ring");
            // The flag is saved before the refresh, which then swaps the ring catcher for the take
            // catcher and fades the lid.
            SetVascoRingUsed();
            if (panel != nullptr) panel->ConsumeHandItem();
            RefreshSourceDevice(kStepFade);
            MarkHintDone(kHintRing);
        } else if (held == kNothing) {
            HoMsg::ShowWrongItem(L"BB_CH3_VASCOS_SCHOONER_CU_DEVICE_USE_RING", 0.0f);
        } else {
            HoMsg::ShowText(kOtherItemLine, 0.0f);
        }
    } else if (name == kTakeCatcher) {
        if (held != kNothing) {
            HoMsg::ShowText(kOtherItemLine, 0.0f);
            return;
        }
        // The crystal is given once: a click while the close-up closes gives nothing more.
        if (IsEarthTaken()) return;
        HideObject(kPatchCrystal, 0.0f, 0.0f);
        if (panel != nullptr) panel->AddItem(kEarth, 0.0f, 0.0f, 0.0f, 0.0f, false);
        // The flag both blocks a second crystal and lets the refresh below hide it and close the
        // device if the shell is already taken.
        SetEarthTaken();
        MarkHintDone(kHintEarth);
        RefreshSourceDevice(0.0f);
    }
}

void CH3_VascosSchooner::OnItemPickedUp(PickUpObject* object, std::wstring itemId) {
    KeySceneBase::OnItemPickedUp(object, itemId);
    // The smoke bomb is the only pick-up object handled here; the crystal is given through its
    // catcher instead.
    if (itemId != kSmokeBomb) return;
    SetSmokeBombTaken();
    MarkHintDone(kHintSmokeBomb);
    RefreshRescueEquipment(0.0f);
}

// ---- Close-ups and shells ----

void CH3_VascosSchooner::OnCloseUpOpened(const std::string& closeUpName) {
    KeySceneBase::OnCloseUpOpened(closeUpName);
    // The entry refresh skips a close-up that is not open, so its contents are brought up to date
    // here, each time it opens.
    if (closeUpName == kDeviceCloseUp) {
        HoMsg::ShowWrongItem(L"BB_CH3_VASCOS_SCHOONER_CU_DEVICE_OPEN", 0.0f);
        RefreshSourceDevice(0.0f);
    } else if (closeUpName == kEquipmentCloseUp) {
        HoMsg::ShowWrongItem(L"BB_CH3_VASCOS_SCHOONER_CU_EQUIPMENT_OPEN", 0.0f);
        RefreshRescueEquipment(0.0f);
    }
}

void CH3_VascosSchooner::OnCloseUpClosed(std::string closeUpId) {
    KeySceneBase::OnCloseUpClosed(closeUpId);
    // Only the paper's closing is a step. The note flag set next is what lets the refresh enable
    // the ring catcher.
    if (closeUpId != kPaperCloseUp) return;
    SetNoteReaded();
    MarkHintDone(kHintPaper);
    // The paper was opened from the device, which is the open close-up again now.
    RefreshSourceDevice(0.0f);
}

void CH3_VascosSchooner::OnCollectibleTaken(BaseGameObj* obj) {
    KeySceneBase::OnCollectibleTaken(obj);
    if (obj == nullptr) return;
    // The name is narrowed once to compare it with both shell names. Each shell refreshes only its
    // own area, where it may be the last thing that keeps the close-up open.
    const std::string name = WStringToString(obj->GetName());
    if (name == kEquipmentShell) {
        SetLilyShellTaken();
        RefreshRescueEquipment(0.0f);
    } else if (name == kDeviceShell) {
        SetLilyShell2Taken();
        RefreshSourceDevice(0.0f);
    }
}

} // namespace Tide
